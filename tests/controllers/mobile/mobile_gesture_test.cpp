// Taps, drags and keys on the phone screen's canvas, on a real document:
// selection, the snapped drop, the group move as one undo step (with the
// undo mirror following), arrows under a touch, and the keys.
#include <gtest/gtest.h>

#include "mobile_fixture.h"

namespace {

// The second argument of onNodeTap says whether Shift is held. A plain tap selects or deselects
// one node, a Shift tap adds the node to the multi-selection or takes it out, and the list keeps
// the order of the taps.
TEST(MobileGestures, TapsSelectAndShiftTogglesTheMultiSelection) {
  MobileFixture f;
  for (NodeId id : {1, 2, 3}) f.add(id, "n", FlowNodeShape::rectangle);
  MobileGestureController& g = f.gestures();
  g.onNodeTap(2, false);
  EXPECT_EQ(f.state().selectedNodeId, 2);
  g.onNodeTap(2, false);
  EXPECT_FALSE(f.state().selectedNodeId) << "a tap on the selected node deselects it";
  g.onNodeTap(1, true);
  g.onNodeTap(2, true);
  g.onNodeTap(3, true);
  EXPECT_EQ(f.state().multiSelection, (QList<NodeId>{1, 2, 3}));
  // Taking node 2 out of the group still makes it the selected node, so selectedNodeId need not be
  // in multiSelection.
  g.onNodeTap(2, true);
  EXPECT_EQ(f.state().multiSelection, (QList<NodeId>{1, 3}));
  EXPECT_EQ(f.state().selectedNodeId, 2) << "still the node tapped last";
  // A double tap replaces the group of two with this node and opens its properties.
  g.onNodeDoubleTap(3);
  EXPECT_EQ(f.state().multiSelection, QList<NodeId>{3});
  EXPECT_EQ(f.state().propertiesNodeId, 3);
  // Far from the three nodes, which stand at x = 400. The press alone clears the selections and
  // closes the properties; no tap has to follow.
  g.onBackgroundDown({3000, 2900});
  EXPECT_FALSE(f.state().selectedNodeId);
  EXPECT_TRUE(f.state().multiSelection.isEmpty());
  EXPECT_FALSE(f.state().propertiesNodeId);
  EXPECT_FALSE(f.state().selectedEdge);
}

// The grid step is 20 and each coordinate goes to the nearest line: 103 to 100, 117 to 120, 113 to
// 120. 250 lies exactly between 240 and 260 and goes up.
TEST(MobileGestures, ADropIsSnappedToTheGridWhileSnappingIsOn) {
  struct Case {
    bool snap;
    QPointF drop, landed;
  } cases[] = {{true, {103, 117}, {100, 120}}, {true, {113, 250}, {120, 260}}, {false, {103, 117}, {103, 117}}};
  for (const Case& c : cases) {
    MobileFixture f;
    f.add(1, "n", FlowNodeShape::rectangle, {}, {}, QPointF(400, 400));
    f.state().snapEnabled = c.snap;
    f.gestures().onNodeMoveUpdate(1, c.drop);
    // While the finger is down the position is held in livePositions, unsnapped even with snapping
    // on. The end of the drag snaps it, writes it to the document and empties the map.
    EXPECT_EQ(f.state().livePositions.value(1), c.drop);
    EXPECT_EQ(f.model.findNode(1)->position, QPointF(400, 400)) << "the document waits for the end of the drag";
    f.gestures().onNodeMoveEnd(1, c.drop);
    EXPECT_EQ(f.model.findNode(1)->position, c.landed);
    EXPECT_TRUE(f.state().livePositions.isEmpty());
  }
}

TEST(MobileGestures, AGroupMoveIsOneUndoStepAndTheMirrorFollows) {
  MobileFixture f;
  // A fresh document whose history is at its start: nothing to undo yet.
  f.model.restoreSnapshot(qv::parseJson(QByteArray(R"({"nextId": 4, "nodes": [
    {"id": 1, "x": 200, "y": 200, "title": "A", "color": 4282557941, "shape": "rectangle"},
    {"id": 2, "x": 500, "y": 200, "title": "B", "color": 4282557941, "shape": "rectangle"},
    {"id": 3, "x": 200, "y": 500, "title": "C", "color": 4282557941, "shape": "rectangle"}], "edges": []})")));
  EXPECT_FALSE(f.state().canUndo);
  MobileGestureController& g = f.gestures();
  // Shift taps put all three nodes into the group, so dragging one moves them all.
  for (NodeId id : {1, 2, 3}) g.onNodeTap(id, true);
  // Node 2 goes from x = 500 to 540, and that step of 40 is applied to the other two nodes as
  // well.
  g.onNodeMoveUpdate(2, {540, 200});
  g.onNodeMoveEnd(2, {540, 200});
  EXPECT_EQ(f.model.findNode(1)->position, QPointF(240, 200));
  EXPECT_EQ(f.model.findNode(2)->position, QPointF(540, 200));
  EXPECT_EQ(f.model.findNode(3)->position, QPointF(240, 500));
  EXPECT_TRUE(f.state().canUndo) << "the mirror is refreshed after the history was committed";
  // True means the key was handled. This one undo must bring back all three nodes.
  EXPECT_TRUE(g.onShortcut(MobileGestureController::Shortcut::undo));
  EXPECT_EQ(f.model.findNode(1)->position, QPointF(200, 200));
  EXPECT_EQ(f.model.findNode(2)->position, QPointF(500, 200));
  EXPECT_EQ(f.model.findNode(3)->position, QPointF(200, 500));
  // Back at the start of the history, which shows that the move took a single step and not one per
  // node.
  EXPECT_FALSE(f.state().canUndo);
  EXPECT_TRUE(f.state().canRedo);
  // Ctrl+Y and Ctrl+Shift+Z are both redo.
  g.onShortcut(MobileGestureController::Shortcut::redo);
  EXPECT_EQ(f.model.findNode(1)->position, QPointF(240, 200));
  // A selected node that is gone is skipped; the dragged one still moves.
  f.model.removeNode(3);
  // Node 2 stands at 540 after the redo, so this is another step of 40 and takes node 1 from 240
  // to 280. No move update came before it; the end of a drag is enough by itself.
  g.onNodeMoveEnd(2, {580, 200});
  EXPECT_EQ(f.model.findNode(1)->position, QPointF(280, 200));
  EXPECT_EQ(f.model.findNode(2)->position, QPointF(580, 200));
}

TEST(MobileGestures, TouchesPickArrowsAndDoubleTapsFitTheView) {
  MobileFixture f;
  f.add(1, "A", FlowNodeShape::rectangle, {}, {}, QPointF(400, 200));
  f.add(2, "B", FlowNodeShape::rectangle, {}, {}, QPointF(400, 600));
  f.arrow(1, 2);
  // In straight mode the arrow is one vertical line, so the distance of a touch is simply its
  // offset from x = 400.
  f.state().edgeMode = EdgeRenderMode::straight;
  QList<Edge> dialogs;
  f.gestures().hooks().editEdgeLabel = [&dialogs](const Edge& e) { dialogs << e; };
  MobileGestureController& g = f.gestures();
  // The arrow runs straight down at x = 400 between the boxes.
  g.onBackgroundDown({411.9, 400});
  ASSERT_TRUE(f.state().selectedEdge);
  // The press picks the arrow and the tap that follows opens the dialog for it. After a press that
  // missed, the same tap does nothing.
  g.onBackgroundTap();
  EXPECT_EQ(dialogs.size(), 1);
  g.onBackgroundDown({412, 400});
  EXPECT_FALSE(f.state().selectedEdge) << "12 away is not on the arrow";
  g.onBackgroundTap();
  EXPECT_EQ(dialogs.size(), 1);
  // A double tap on the arrow opens the dialog once; elsewhere it fits.
  g.onBackgroundDown({400, 400});
  g.onBackgroundDoubleTapDown({400, 400});
  g.onBackgroundDoubleTap();
  EXPECT_EQ(dialogs.size(), 2);
  // A known view to start from, so the fit below has to replace it.
  f.state().setView({1.0, 0, 0});
  g.onBackgroundDoubleTapDown({900, 900});
  g.onBackgroundDoubleTap();
  // The expected view is worked out by fitView itself from the same nodes and viewport, so this
  // checks that the double tap leads there, not the numbers of the fit.
  EXPECT_EQ(f.state().view(), MobileViewControl::fitView(f.model.nodes(), f.viewport));
}

TEST(MobileGestures, MouseDragsPanOnlyInEditModeAndKeysYieldToTextFields) {
  MobileFixture f;
  f.state().setView({1.0, 10, 20});
  f.gestures().onMouseDragPan({30, -5});
  EXPECT_EQ(f.state().view(), (MobileView{1.0, 10, 20})) << "Navigate mode: the canvas pans by itself";
  f.state().panEnabled = false;
  f.gestures().onMouseDragPan({30, -5});
  // The drag is added to the last two values, 10 + 30 = 40 and 20 - 5 = 15; the scale stays at 1.
  EXPECT_EQ(f.state().view(), (MobileView{1.0, 40, 15}));

  int deletes = 0;
  bool typing = true;
  f.gestures().hooks().deleteSelection = [&deletes] { ++deletes; };
  // Read by reference, so clearing `typing` later changes what the controller sees.
  f.gestures().hooks().isEditingText = [&typing] { return typing; };
  // False tells the caller that the key was not used here, so the text field can have it.
  EXPECT_FALSE(f.gestures().onDeleteKey()) << "Delete while typing edits the text";
  EXPECT_FALSE(f.gestures().onShortcut(MobileGestureController::Shortcut::undo));
  typing = false;
  EXPECT_TRUE(f.gestures().onDeleteKey());
  EXPECT_EQ(deletes, 1);
}

// The first tap sets the source and shows a hint. A tap on another node then hands both ids to the
// completeConnect hook, source first, and leaves neither a source nor a selected node behind.
TEST(MobileGestures, ConnectModeTapsChooseASourceThenATarget) {
  MobileFixture f;
  for (NodeId id : {1, 2}) f.add(id, "n", FlowNodeShape::rectangle);
  QList<std::pair<NodeId, NodeId>> joined;
  // Takes the place of the real connection, so the test sees the ids without an arrow being made.
  // `done` is called at once, as if the connection had finished.
  f.gestures().hooks().completeConnect = [&joined](NodeId a, NodeId b, std::function<void()> done) {
    joined << std::pair{a, b};
    done();
  };
  f.state().connectMode = true;
  f.gestures().onNodeTap(1, false);
  EXPECT_EQ(f.state().connectFromId, 1);
  EXPECT_EQ(f.messages, QStringList{"Pilih node tujuan untuk menghubungkan (atau tap lagi untuk batal)"});
  f.gestures().onNodeTap(1, false);
  EXPECT_FALSE(f.state().connectFromId) << "a second tap on the source abandons it";
  f.gestures().onNodeTap(1, false);
  f.gestures().onNodeTap(2, false);
  EXPECT_EQ(joined, (QList<std::pair<NodeId, NodeId>>{{1, 2}}));
  EXPECT_FALSE(f.state().connectFromId);
  EXPECT_FALSE(f.state().selectedNodeId);
}

}  // namespace
