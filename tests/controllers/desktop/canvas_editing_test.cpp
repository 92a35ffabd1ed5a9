// Nodes on the workbench canvas: placing palette items with the automatic
// arrow, selection, snapped moves as one history entry, deleting with the
// Start/Stop protection, and the hit box.
#include <gtest/gtest.h>

#include "workbench_fixture.h"

namespace {
QByteArray payload(const QString& title, FlowNodeShape shape, std::optional<QString> io = std::nullopt) {
  return PalettePayload{title, shape, 0xFF42A5F5, io}.toJson();
}
}  // namespace

TEST(CanvasPlacement, DropPositionFollowsSnapping) {
  for (bool snap : {true, false}) {
    Bench b;
    b.wb->updateLayout([snap](WorkbenchLayout& l) { l.snapEnabled = snap; });
    ASSERT_TRUE(b.canvas->dropPayload(payload("Input", FlowNodeShape::parallelogram, "input"), {500, 400}));
    ASSERT_EQ(b.model.nodes().size(), 1);
    EXPECT_EQ(b.model.nodes()[0].position, snap ? QPointF(440, 380) : QPointF(440, 375));
    EXPECT_EQ(b.model.nodes()[0].ioMode, std::optional<QString>("input"));
    EXPECT_EQ(b.wb->lastSnack(), "Input node added");
    EXPECT_EQ(b.wb->selectedIds(), QList<NodeId>{b.model.nodes()[0].id});
  }
}

TEST(CanvasPlacement, SecondStartIsRefusedSilently) {
  Bench b;
  b.start(1, {400, 80});
  b.canvas->onNodeTap(1);
  const QList<NodeId> selected = b.wb->selectedIds();
  EXPECT_FALSE(b.canvas->dropPayload(payload("start", FlowNodeShape::rounded), {800, 400}));
  EXPECT_EQ(b.model.nodes().size(), 1);
  EXPECT_EQ(b.wb->lastSnack(), "");
  EXPECT_EQ(b.wb->selectedIds(), selected);
  EXPECT_EQ(b.wb->autoConnectFromId(), std::optional<NodeId>(1));
  // A payload that is not a palette item places nothing.
  EXPECT_FALSE(b.canvas->dropPayload("[1,2]", {100, 100}));
  EXPECT_FALSE(b.canvas->dropPayload(R"({"t":"X","s":"blob"})", {100, 100}));
}

TEST(CanvasPlacement, AutoConnectChainsAndLabelsDecisionBranches) {
  Bench b;
  b.decision(1, {400, 200});
  b.canvas->onNodeTap(1);
  for (const char* title : {"B", "C", "D"}) {
    b.canvas->onNodeTap(1);  // the decision is the anchor again
    ASSERT_TRUE(b.canvas->dropPayload(payload(title, FlowNodeShape::rectangle), {1000, 1000}));
  }
  EXPECT_EQ(b.labelsFrom(1), (QStringList{"Ya", "Tidak", "<none>"}));

  Bench chain;
  chain.node(1, {400, 200}, "A");
  chain.canvas->onNodeTap(1);
  chain.canvas->dropPayload(payload("B", FlowNodeShape::rectangle), {400, 500});
  chain.canvas->dropPayload(payload("C", FlowNodeShape::rectangle), {400, 800});
  const NodeId bId = chain.model.nodes()[1].id, cId = chain.model.nodes()[2].id;
  EXPECT_TRUE(chain.hasEdge(1, bId) && chain.hasEdge(bId, cId));
  EXPECT_EQ(chain.wb->selectedNodeId(), std::optional<NodeId>(cId));
  EXPECT_EQ(chain.wb->autoConnectFromId(), std::optional<NodeId>(cId));

  Bench off;
  off.node(1, {400, 200}, "A");
  off.wb->setAutoConnect(false);
  off.canvas->onNodeTap(1);
  off.canvas->dropPayload(payload("B", FlowNodeShape::rectangle), {400, 500});
  EXPECT_TRUE(off.model.edges().isEmpty());
  EXPECT_EQ(off.wb->autoConnectFromId(), std::optional<NodeId>(off.model.nodes()[1].id));
}

TEST(CanvasSelection, TapOpensPropertiesDoubleTapKeepsArrow) {
  Bench b;
  b.node(1, {200, 200});
  b.node(2, {200, 500});
  b.model.addEdge(Edge(1, 2));
  b.wb->selectEdge(b.model.edges()[0]);
  b.canvas->onNodeDoubleTap(1);
  EXPECT_EQ(b.wb->layout().sidebarTab, SidebarTab::properties);
  EXPECT_TRUE(b.wb->selectedEdge());
  b.canvas->onNodeTap(2);
  EXPECT_FALSE(b.wb->selectedEdge());
  EXPECT_EQ(b.wb->selectedIds(), QList<NodeId>{2});
  EXPECT_EQ(b.wb->autoConnectFromId(), std::optional<NodeId>(2));
  // Opening the Properties tab by a tap is not a stored change.
  EXPECT_FALSE(b.wb->prefs().pending());
}

TEST(CanvasMove, SnappedGroupMoveIsOneHistoryEntry) {
  Bench b;
  b.node(1, {200, 200});
  b.node(2, {600, 200});
  b.wb->selectNodes({1, 2}, 1);
  const int history = b.model.historyIndex();
  b.canvas->onNodeMoveEnd(1, {133, 247});
  EXPECT_EQ(b.model.findNode(1)->position, QPointF(140, 240));
  EXPECT_EQ(b.model.findNode(2)->position, QPointF(540, 240));
  EXPECT_EQ(b.model.historyIndex(), history + 1);
  ASSERT_TRUE(b.model.undo());
  EXPECT_EQ(b.model.findNode(1)->position, QPointF(200, 200));
  EXPECT_EQ(b.model.findNode(2)->position, QPointF(600, 200));

  // A node outside the selection moves alone and becomes the selection.
  b.wb->selectNodes({1}, 1);
  b.canvas->onNodeMoveEnd(2, {3990, 2990});  // kept inside the scene
  EXPECT_EQ(b.wb->selectedIds(), QList<NodeId>{2});
  const QRectF box = b.model.findNode(2)->boundingRect();
  EXPECT_LE(box.right(), kCanvasWidth);
  EXPECT_LE(box.bottom(), kCanvasHeight);
}

TEST(CanvasDelete, ProtectionArrowFirstAndOneEntryPerCommand) {
  Bench b;
  b.start(1, {400, 80});
  b.node(2, {400, 300});
  b.node(3, {400, 500});
  b.stop(4, {400, 720});
  b.model.addEdge(Edge(1, 2));
  b.model.addEdge(Edge(2, 3));

  b.wb->selectNodes({1, 2}, 2);
  b.canvas->deleteSelected();
  EXPECT_EQ(b.wb->lastSnack(), CanvasController::protectedMessage());
  EXPECT_EQ(b.model.nodes().size(), 4);
  EXPECT_EQ(b.wb->selectedIds(), (QList<NodeId>{1, 2}));

  // An arrow and a node selected (a double tap keeps the arrow): only the arrow goes.
  b.wb->selectNodes({3}, 3);
  b.wb->selectEdge(b.model.edges()[1]);
  b.canvas->deleteSelected();
  EXPECT_EQ(b.model.nodes().size(), 4);
  EXPECT_FALSE(b.hasEdge(2, 3));

  // Two nodes, the primary among them: one Undo brings both back.
  b.wb->selectNodes({2, 3}, 3);
  b.canvas->onNodeTap(2);  // anchor on 2
  b.wb->selectNodes({2, 3}, 3);
  const int history = b.model.historyIndex();
  b.canvas->deleteSelected();
  EXPECT_EQ(b.model.nodes().size(), 2);
  EXPECT_EQ(b.model.historyIndex(), history + 1);
  EXPECT_FALSE(b.wb->autoConnectFromId());  // the anchor went with its node
  ASSERT_TRUE(b.model.undo());
  EXPECT_EQ(b.model.nodes().size(), 4);

  // Nothing happens while a text field has the keyboard.
  b.canvas->setEditingText([] { return true; });
  b.wb->selectNodes({2}, 2);
  b.canvas->deleteSelected();
  EXPECT_EQ(b.model.nodes().size(), 4);
}

TEST(CanvasHitTest, HitBoxEdges) {
  Bench b;
  b.node(1, {200, 200});  // 180 x 100: box from 104 to 296, 144 to 256
  const struct {
    QPointF p;
    bool hit;
  } cases[] = {{{104, 144}, true}, {{295.9, 255.9}, true}, {{296, 200}, false}, {{200, 256}, false}, {{103.9, 200}, false}};
  for (const auto& c : cases) EXPECT_EQ(b.canvas->nodeAt(c.p).has_value(), c.hit) << c.p.x() << "," << c.p.y();
  // A measured width of 0 counts as 100.
  FlowNode zero(2, {1000, 1000}, "z", 0, FlowNodeShape::rectangle, {}, {}, {}, QSizeF(0, 0), {}, true);
  EXPECT_TRUE(nodeHitTest(zero, {1000 - 55.9, 1000 - 31.9}));
  EXPECT_FALSE(nodeHitTest(zero, {1000 + 56, 1000}));
}

TEST(CanvasBackground, TapsOnArrowsAndEmptyCanvas) {
  Bench b;
  b.node(1, {200, 200});
  b.node(2, {200, 800});
  b.model.addEdge(Edge(1, 2));
  b.wb->view().setCanvasSize({800, 600});
  QList<Edge> opened;
  QObject::connect(b.canvas.get(), &CanvasController::editLabelRequested, [&](const Edge& e) { opened << e; });

  // A press on the line selects the arrow; the tap that follows opens its label.
  b.canvas->onBackgroundPress({210, 500});
  EXPECT_TRUE(b.wb->selectedEdge());
  EXPECT_EQ(b.wb->pointerScenePos(), std::optional<QPointF>(QPointF(210, 500)));
  b.canvas->onBackgroundTap();
  EXPECT_EQ(opened.size(), 1);
  // Within a node's 6-unit margin the tap opens nothing, even near an arrow.
  b.canvas->onBackgroundPress({200, 254});
  b.canvas->onBackgroundTap();
  EXPECT_EQ(opened.size(), 1);
  // A double tap on empty canvas fits the chart; on an arrow it opens the label.
  b.canvas->onBackgroundDoubleTap({600, 500});
  EXPECT_EQ(opened.size(), 1);
  EXPECT_NE(b.wb->view().matrix(), QTransform());
  b.canvas->onBackgroundDoubleTap({200, 500});
  EXPECT_EQ(opened.size(), 2);
  // A secondary press finds the arrow for its menu only on the line.
  EXPECT_TRUE(b.canvas->onSecondaryPress({220, 500}));
  EXPECT_FALSE(b.canvas->onSecondaryPress({600, 500}));
}
