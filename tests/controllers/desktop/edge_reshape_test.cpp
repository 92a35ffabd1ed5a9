// Reshaping arrows by dragging: the dead zone, inserting bend points into the
// nearest segment, elbow corners, bend and tip handles, retargeting a dropped
// tip, and one history entry per drag.
#include <gtest/gtest.h>

#include "workbench_fixture.h"

TEST(EdgeReshape, NearestSegmentIndex) {
  const QList<QPointF> pts{{0, 0}, {100, 0}, {100, 100}};
  EXPECT_EQ(EdgeDragController::nearestSegmentIndex(pts, {60, 5}), 0);
  EXPECT_EQ(EdgeDragController::nearestSegmentIndex(pts, {95, 50}), 1);
  EXPECT_EQ(EdgeDragController::nearestSegmentIndex(pts, {150, -50}), 0);  // equally far from both
  EXPECT_EQ(EdgeDragController::nearestSegmentIndex({{5, 5}}, {0, 0}), 0);
}

TEST(EdgeReshape, NavigateModeSelectsWithoutReshaping) {
  Bench b;
  b.node(1, {200, 200});
  b.node(2, {200, 800});
  b.model.addEdge(Edge(1, 2));
  EXPECT_FALSE(b.drag->onLinePress({200, 500}));
  EXPECT_TRUE(b.wb->selectedEdge());
  EXPECT_TRUE(b.drag->handles().isEmpty());
  b.wb->setNavigateMode(false);
  EXPECT_EQ(b.drag->handles().size(), 2);  // start and tip
}

TEST(EdgeReshape, LineDragInsertsABendAfterTheDeadZone) {
  Bench b;
  b.wb->setNavigateMode(false);
  b.node(1, {200, 200});
  b.node(2, {200, 800});
  b.model.addEdge(Edge(1, 2));
  const int history = b.model.historyIndex();
  ASSERT_TRUE(b.drag->onLinePress({205, 500}));
  b.drag->onEdgeDragUpdate({208, 500});  // 3 units: nothing yet
  EXPECT_TRUE(b.model.edges()[0].waypoints.isEmpty());
  b.drag->onEdgeDragUpdate({210, 500});  // 5 units: a bend point
  EXPECT_EQ(b.model.edges()[0].waypoints, QList<QPointF>{QPointF(210, 500)});
  b.drag->onEdgeDragUpdate({300, 520});  // and it follows the pointer
  EXPECT_EQ(b.model.edges()[0].waypoints, QList<QPointF>{QPointF(300, 520)});
  EXPECT_EQ(b.model.historyIndex(), history);
  b.drag->onEdgeDragEnd();
  EXPECT_EQ(b.model.historyIndex(), history + 1);
  ASSERT_TRUE(b.model.undo());
  EXPECT_TRUE(b.model.edges()[0].waypoints.isEmpty());

  // A press within 12 of a bend point drags that point.
  b.model.updateEdge(b.model.edges()[0], EdgeUpdate{.waypoints = QList<QPointF>{{300, 400}, {300, 600}}});
  EXPECT_EQ(b.drag->waypointIndexAt(b.model.edges()[0], {312, 600}), std::optional<int>(1));
  EXPECT_EQ(b.drag->waypointIndexAt(b.model.edges()[0], {312.1, 600}), std::nullopt);
  ASSERT_TRUE(b.drag->onLinePress({300, 590}));
  b.drag->onEdgeDragUpdate({320, 590});
  b.drag->onEdgeDragEnd();
  EXPECT_EQ(b.model.edges()[0].waypoints, (QList<QPointF>{{300, 400}, {320, 590}}));
}

TEST(EdgeReshape, ElbowCornersBecomeBendPoints) {
  Bench b(EdgeRenderMode::elbow);
  b.wb->setNavigateMode(false);
  b.node(1, {200, 200});
  b.node(2, {800, 700});
  b.model.addEdge(Edge(1, 2));
  const Route r = b.drag->edgeRoute(b.model.edges()[0]);
  ASSERT_GE(r.size(), 3);
  const QList<QPointF> corners = r.mid(1, r.size() - 2);
  // Press on the middle of a middle segment and pull it aside: the new
  // point goes in among the corners, in that segment.
  const int s = int(r.size() - 1) / 2;
  const QPointF on = (r[s] + r[s + 1]) / 2;
  ASSERT_TRUE(b.drag->onLinePress(on));
  b.drag->onEdgeDragUpdate(on + QPointF(30, 30));
  QList<QPointF> w = b.model.edges()[0].waypoints;
  ASSERT_EQ(w.size(), corners.size() + 1);
  EXPECT_EQ(w[s], on + QPointF(30, 30));
  w.removeAt(s);
  EXPECT_EQ(w, corners);
  b.drag->onEdgeDragEnd();
}

TEST(EdgeReshape, HandlesMoveTheStartBendsAndTip) {
  Bench b;
  b.wb->setNavigateMode(false);
  b.node(1, {200, 200});
  b.node(2, {200, 800});
  b.node(3, {800, 800});
  b.model.addEdge(Edge(1, 2, std::nullopt, std::nullopt, std::nullopt, {QPointF(400, 500)}));
  b.wb->selectEdge(b.model.edges()[0]);
  QStringList ids;
  for (const auto& h : b.drag->handles()) ids << h.id;
  EXPECT_EQ(ids, (QStringList{"edge-handle-source", "edge-handle-bend-0", "edge-handle-tip"}));

  const int history = b.model.historyIndex();
  b.drag->onHandleDragStart("edge-handle-bend-0");
  b.drag->onHandleDragMove("edge-handle-bend-0", {10, -20});
  b.drag->onEdgeDragEnd();
  EXPECT_EQ(b.model.edges()[0].waypoints, QList<QPointF>{QPointF(410, 480)});
  EXPECT_EQ(b.model.historyIndex(), history + 1);

  // The start along the node's border: another port, undone by one Undo.
  const std::optional<QString> port = b.model.edges()[0].fromPortId;
  b.drag->onHandleDragStart("edge-handle-source");
  b.drag->onHandleDragMove("edge-handle-source", {90, -50});
  b.drag->onEdgeDragEnd();
  EXPECT_NE(b.model.edges()[0].fromPortId, port);
  ASSERT_TRUE(b.model.undo());
  EXPECT_EQ(b.model.edges()[0].fromPortId, port);

  // The tip dropped on another node: the arrow ends there, without bends.
  b.drag->onHandleDragStart("edge-handle-tip");
  const QPointF tip = b.drag->handles().last().point;
  b.drag->onHandleDragMove("edge-handle-tip", QPointF(800, 790) - tip);
  EXPECT_EQ(b.drag->dragTipPos(), std::optional<QPointF>(QPointF(800, 790)));
  b.drag->onEdgeDragEnd();
  ASSERT_EQ(b.model.edges().size(), 1);
  EXPECT_EQ(b.model.edges()[0].to, 3);
  EXPECT_TRUE(b.model.edges()[0].waypoints.isEmpty());
  EXPECT_EQ(b.wb->selectedEdge()->to, 3);
}

TEST(EdgeReshape, TipDropsOnEmptyCanvasKeepTheEnd) {
  Bench b;
  b.wb->setNavigateMode(false);
  b.node(1, {200, 200});
  b.node(2, {200, 800});
  b.model.addEdge(Edge(1, 2));
  const Route r = b.drag->edgeRoute(b.model.edges()[0]);
  // A press near the tip, outside the end node's hit box, starts a tip drag.
  const QPointF nearTip = r.last() + QPointF(10, -8);
  ASSERT_TRUE(b.drag->onLinePress(nearTip));
  EXPECT_TRUE(b.drag->dragTip());
  b.drag->onEdgeDragUpdate(nearTip + QPointF(600, -100));
  EXPECT_TRUE(b.drag->dragMoved());
  b.drag->onEdgeDragEnd();
  EXPECT_EQ(b.model.edges()[0].to, 2);
}
