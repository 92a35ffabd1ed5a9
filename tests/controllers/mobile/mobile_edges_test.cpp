// Arrows on the phone screen: connect mode (taps and drags), decision
// labels, the selected arrow's handles (bend, tip), the arrow dialog's
// reverse and delete with their undo steps, and the automatic layout.
#include <gtest/gtest.h>

#include "controllers/mobile/mobile_auto_layout.h"
#include "controllers/mobile/mobile_edge_controller.h"
#include "mobile_fixture.h"

namespace {

// completeConnect toggles the ordered pair (from, to). 1 to 2 already exists, so the first call
// removes it; the later calls for 2 to 1 and 1 to 2 find no arrow in their own direction and add
// one apiece. Both nodes are rectangles, so no label question comes up.
TEST(MobileEdges, ConnectingAnExistingArrowRemovesItAndEveryConnectionEndsConnectMode) {
  MobileFixture f;
  f.add(1, "A");
  f.add(2, "B");
  f.arrow(1, 2, QStringLiteral("ya"));
  MobileEdgeController& e = f.screen.edges();
  e.toggleConnectMode();
  e.completeConnect(1, 2);
  EXPECT_TRUE(f.model.edges().isEmpty());
  EXPECT_EQ(f.messages.last(), "Edge dihapus");
  EXPECT_FALSE(f.state().connectMode);
  // Connect mode is already off by now, so these two calls also show that completeConnect works
  // without it.
  e.completeConnect(2, 1);
  e.completeConnect(1, 2);
  ASSERT_EQ(f.model.edges().size(), 2) << "the reverse direction is another arrow";
  EXPECT_EQ(f.messages.last(), "Edge dibuat");
}

// A diamond as the source makes completeConnect ask for a label before it adds the arrow. The
// answer is trimmed first: three spaces become an empty label and add nothing, while " ya " is
// stored as "ya".
TEST(MobileEdges, ADecisionAsksItsLabelAndBlanksAddNothing) {
  MobileFixture f;
  f.add(1, "n > 0", FlowNodeShape::diamond);
  f.add(2, "B");
  MobileEdgeController& e = f.screen.edges();
  // Switched on by hand so that the blank answer below can be seen to end it.
  f.state().connectMode = true;
  // The fixture hands out one answer per question, so the first completeConnect gets the blank and
  // the second gets " ya ".
  f.texts = {QString("   "), QString(" ya ")};
  e.completeConnect(1, 2);
  EXPECT_TRUE(f.model.edges().isEmpty());
  EXPECT_FALSE(f.state().connectMode);
  // The fixture records title, label and initial text with bars between them. Nothing follows the
  // last bar, so the field starts empty.
  EXPECT_EQ(f.textQuestions.first(), "Label Edge|Label (mis. ya / tidak)|");
  e.completeConnect(1, 2);
  ASSERT_EQ(f.model.edges().size(), 1);
  EXPECT_EQ(f.model.edges().first().label, "ya");
}

// Three drags from node 1 end on empty canvas, on the source itself and on node 2. The first two
// leave connect mode on, which is why the next drag can start without switching it on again.
TEST(MobileEdges, AConnectDragJoinsTheNodeUnderTheFingerOrSaysWhyNot) {
  MobileFixture f;
  f.add(1, "A", FlowNodeShape::rectangle, {}, {}, QPointF(400, 200));
  f.add(2, "B", FlowNodeShape::rectangle, {}, {}, QPointF(400, 600));
  MobileEdgeController& e = f.screen.edges();
  f.state().connectMode = true;
  e.connectDragStart(1);
  EXPECT_EQ(f.state().multiSelection, QList<NodeId>{1});
  // 300 to the right of B's centre and 300 below it, so no node lies under the finger.
  e.connectDragMove({700, 900});
  e.connectDragEnd();
  EXPECT_TRUE(f.model.edges().isEmpty());
  EXPECT_EQ(f.messages.last(), MobileEdgeController::kNoTarget);
  EXPECT_TRUE(f.state().connectMode) << "a drop on nothing leaves connect mode on";
  EXPECT_FALSE(f.state().selectedNodeId);
  f.messages.clear();
  e.connectDragStart(1);
  e.connectDragMove({410, 210});  // still on the source, close to its centre
  e.connectDragEnd();
  // Dropping back on the source counts as a change of mind and stays silent, unlike a drop on
  // nothing. The list was cleared above so that the earlier kNoTarget message cannot hide a new
  // one.
  EXPECT_TRUE(f.messages.isEmpty());
  e.connectDragStart(1);
  // 30 above B's centre, so the drop need not hit the centre exactly.
  e.connectDragMove({400, 570});
  e.connectDragEnd();
  ASSERT_EQ(f.model.edges().size(), 1);
  const Edge& made = f.model.edges().first();
  EXPECT_EQ(made.to, 2);
  // A dragged connection stores a port at both ends. The ids are optional, so these checks ask
  // whether a port was set and not which one.
  EXPECT_TRUE(made.fromPortId);
  EXPECT_TRUE(made.toPortId);
  EXPECT_FALSE(f.state().connectMode);
}

TEST(MobileEdges, AnAddedBendFreezesTheElbowAndIsOneUndoWithItsDrag) {
  MobileFixture f;
  f.add(1, "A", FlowNodeShape::rectangle, {}, {}, QPointF(300, 200));
  f.add(2, "B", FlowNodeShape::rectangle, {}, {}, QPointF(700, 600));
  f.arrow(1, 2);
  // The elbow mode gives the route inner corners; without them there would be nothing to freeze
  // into bends.
  f.state().edgeMode = EdgeRenderMode::elbow;
  f.state().selectedEdge = f.model.edges().first();
  MobileEdgeController& e = f.screen.edges();
  // Taken before the bend is added, because the expected waypoints are built from the route as it
  // was then.
  const Route route = e.edgeRoute(f.model.edges().first());
  ASSERT_GE(route.size(), 3) << "an elbow with inner corners";
  const int before = f.model.historyIndex();
  e.startAddWaypoint();
  e.dragWaypoint({15, 0});
  // Freezing the corners, inserting the new bend and dragging it by 15 must together raise the
  // history index by one.
  e.endWaypointDrag();
  // The inner corners become bends, the new one in the middle of the list.
  QList<QPointF> expected = route.mid(1, route.size() - 2);
  // The new bend starts halfway along the straight line between the route's ends, then takes the
  // drag offset. With a route of four points the two inner corners stay and the new bend goes in
  // at index 1.
  expected.insert(expected.size() / 2, (route.first() + route.last()) / 2 + QPointF(15, 0));
  EXPECT_EQ(f.model.edges().first().waypoints, expected);
  EXPECT_EQ(f.model.historyIndex(), before + 1);
  EXPECT_TRUE(f.state().canUndo);
  f.model.undo();
  EXPECT_TRUE(f.model.edges().first().waypoints.isEmpty());
}

TEST(MobileEdges, ADraggedTipRisesAboveTheFingerAndMovesTheArrow) {
  MobileFixture f;
  f.add(1, "A", FlowNodeShape::rectangle, {}, {}, QPointF(400, 200));
  f.add(2, "B", FlowNodeShape::rectangle, {}, {}, QPointF(400, 600));
  f.add(3, "C", FlowNodeShape::rectangle, {}, {}, QPointF(900, 600));
  // The arrow gets a bend of its own so that the change of target can be seen to drop it.
  f.model.addEdge(Edge(1, 2, std::nullopt, std::nullopt, std::nullopt, {QPointF(250, 400)}));
  f.state().selectedEdge = f.model.edges().first();
  MobileEdgeController& e = f.screen.edges();
  e.startTipDrag();
  // startTipDrag fills tipDragPos, so the optional can be dereferenced here. The copy is the
  // reference point for the preview below.
  const QPointF origin = *f.state().tipDragPos;
  e.dragTip({0, 12});
  // The finger moved 12 down and the lift is 38 up, so the tip shows 26 above where it began. At
  // full distance the lift is twice that, 76.
  EXPECT_EQ(*e.liveTipPreview(), origin + QPointF(0, 12 - 38)) << "half the lift at half the distance";
  EXPECT_EQ(*e.handles().end, *e.liveTipPreview());
  // dragTip takes a step, not a position, so the step is worked out from where the finger is now.
  // It ends at (900, 680); the full lift of 76 puts the tip at (900, 604), just below C's centre.
  e.dragTip(QPointF(900, 680) - *f.state().tipDragPos);
  e.endTipDrag();
  const Edge& moved = f.model.edges().first();
  EXPECT_EQ(moved.to, 3);
  EXPECT_TRUE(moved.waypoints.isEmpty()) << "bends of the old target go";
  EXPECT_FALSE(f.state().tipDragPos);
  f.model.undo();
  EXPECT_EQ(f.model.edges().first().to, 2);
}

// A reversal removes the arrow and then adds its opposite with the same label, as two history
// entries. One undo therefore leaves no arrow at all and the second brings back the original.
TEST(MobileEdges, ReverseIsTwoUndoStepsAndRefusesAnExistingReverse) {
  MobileFixture f;
  f.add(1, "A");
  f.add(2, "B");
  f.arrow(1, 2, QStringLiteral("ya"));
  MobileEdgeController& e = f.screen.edges();
  f.state().selectedEdge = f.model.edges().first();
  e.applyEdgeAction(f.model.edges().first(), MobileEdgeAction::reverse);
  ASSERT_EQ(f.model.edges().size(), 1);
  EXPECT_EQ(f.model.edges().first().from, 2);
  EXPECT_EQ(f.model.edges().first().label, "ya");
  EXPECT_EQ(f.messages.last(), "Arah panah dibalik");
  EXPECT_FALSE(f.state().selectedEdge);
  f.model.undo();
  EXPECT_TRUE(f.model.edges().isEmpty()) << "first undo: neither direction";
  f.model.undo();
  ASSERT_EQ(f.model.edges().size(), 1);
  EXPECT_EQ(f.model.edges().first().from, 1);

  // The undos left 1 to 2 in place, so adding 2 to 1 makes both directions exist. Reversing either
  // would now create a duplicate, so the request is refused and both arrows stay.
  f.arrow(2, 1, QStringLiteral("ya"));
  e.applyEdgeAction(f.model.edges().first(), MobileEdgeAction::reverse);
  EXPECT_EQ(f.messages.last(), "Arah panah sudah ada");
  EXPECT_EQ(f.model.edges().size(), 2);
  e.applyEdgeAction(f.model.edges().first(), MobileEdgeAction::save, "");
  EXPECT_FALSE(f.model.edges().first().label) << "an emptied label is removed";
  e.applyEdgeAction(f.model.edges().first(), MobileEdgeAction::remove);
  EXPECT_EQ(f.model.edges().size(), 1);
  EXPECT_EQ(f.messages.last(), "Edge dihapus");
}

TEST(MobileEdges, AutoLayoutRowsCentredOnTheWidest) {
  // Node ids follow the order of `nodes`, starting at 1, and the arrows and expected centres rely
  // on that numbering. In the decision case the last row has centres 90 and 370, so the single
  // nodes above it sit at their midpoint, 230.
  struct Case {
    const char* what;
    QList<std::pair<FlowNodeShape, QSizeF>> nodes;
    QList<std::pair<NodeId, NodeId>> arrows;
    QList<QPointF> centres;
  } cases[] = {
      {"chain",
       {{FlowNodeShape::rounded, {}}, {FlowNodeShape::rectangle, {}}, {FlowNodeShape::rounded, {}}},
       {{1, 2}, {2, 3}},
       {{90, 80}, {90, 200}, {90, 320}}},
      {"decision with two branches",
       {{FlowNodeShape::rounded, {}}, {FlowNodeShape::diamond, {}}, {FlowNodeShape::rectangle, {}},
        {FlowNodeShape::rectangle, {}}},
       {{1, 2}, {2, 3}, {2, 4}},
       {{230, 80}, {230, 200}, {90, 320}, {370, 320}}},
      {"two unconnected roots share the first row", {{FlowNodeShape::rectangle, {}}, {FlowNodeShape::rectangle, {}}},
       {}, {{90, 80}, {370, 80}}},
      // Fault mended: a 300-high node no longer reaches into the next row.
      {"tall node", {{FlowNodeShape::rectangle, {180, 300}}, {FlowNodeShape::rectangle, {}}}, {{1, 2}},
       {{90, 150}, {90, 150 + 150 + 50 + 20}}},
  };
  for (const Case& c : cases) {
    MobileFixture f;
    NodeId id = 1;
    for (const auto& [shape, size] : c.nodes) {
      // The nodes start far from the expected places and on different coordinates, node 1 at
      // (1037, 953), so a layout that moves nothing cannot pass.
      f.add(id, "n", shape, {}, {}, QPointF(1000 + 37 * id, 900 + 53 * id));
      // An empty pair of braces gives an invalid QSizeF, which counts as empty, so such nodes keep
      // their default size.
      if (!size.isEmpty()) f.model.updateNode(id, FlowNodeChanges{.customSize = size});
      ++id;
    }
    for (auto [a, b] : c.arrows) f.arrow(a, b);
    const QList<FlowNode> before = f.model.nodes();
    f.screen.autoLayout();
    QList<QPointF> centres;
    for (const FlowNode& n : f.model.nodes()) centres << n.position;
    EXPECT_EQ(centres, c.centres) << c.what;
    EXPECT_EQ(f.messages.last(), "Auto-layout diterapkan");
    EXPECT_TRUE(f.state().canUndo);
    // One undo has to put the whole chart back, so the layout must move all nodes in a single
    // history step.
    f.model.undo();
    for (qsizetype i = 0; i < before.size(); ++i) EXPECT_EQ(f.model.nodes()[i].position, before[i].position) << c.what;
  }
  MobileFixture one;
  one.add(1, "n");
  // A single node leaves nothing to arrange, and the function reports this by returning false.
  EXPECT_FALSE(mobileAutoLayout(one.model));
}

}  // namespace
