/*
 * Checks the geometry behind drawing and dragging edges, and the cache that keeps routes between
 * changes of the document. An edge's polyline is the base for grabbing its tip and placing its
 * label, and a dragged tip ends on a node, a port or the empty canvas. The expected numbers rest
 * on nodes centred on their position, 180 wide and 100 high by default, so a node at (500, 100)
 * covers 410..590 by 50..150. The cache test counts routing runs as it goes, so the order of its
 * calls matters.
 */
#include <gtest/gtest.h>

#include "models/edge_hit_test.h"
#include "models/flowchart_model.h"
#include "models/route_cache.h"

namespace {

FlowNode node(NodeId id, QPointF pos, FlowNodeShape shape = FlowNodeShape::rectangle,
              std::optional<QSizeF> size = std::nullopt) {
  return FlowNode(id, pos, "N", 0, shape, std::nullopt, std::nullopt, std::nullopt, std::nullopt, size, true);
}

Route R(std::initializer_list<QPointF> points) { return Route(points); }

}  // namespace

TEST(EdgeHitTest, PolylineAsDrawn) {
  const QList<FlowNode> nodes{node(1, QPointF(200, 100)), node(2, QPointF(400, 300)), node(4, QPointF(900, 900))};
  EXPECT_TRUE(edgePolyline(Edge(4, 4), nodes, true).isEmpty());
  EXPECT_TRUE(edgePolyline(Edge(1, 9), nodes, true).isEmpty());
  EXPECT_EQ(edgePolyline(Edge(1, 2), nodes, false), R({{200, 150}, {400, 250}}));
  EXPECT_EQ(edgePolyline(Edge(1, 2), nodes, true), R({{200, 150}, {200, 250}, {400, 250}}));
  // Waypoints are routed through in straight mode too.
  const Edge bent(1, 2, std::nullopt, std::nullopt, std::nullopt, {QPointF(300, 200)});
  EXPECT_EQ(edgePolyline(bent, nodes, false), R({{200, 150}, {200, 200}, {300, 200}, {400, 200}, {400, 250}}));
  // In elbow mode the painter's route map is used as it stands.
  RouteMap routes;
  // The key is from|to|label, with nothing after the last bar for an edge without a label. A
  // mapped route of a single point gives an empty polyline, as there is no segment to draw.
  routes.insert("1|2|", R({{1, 1}, {2, 2}}));
  EXPECT_EQ(edgePolyline(Edge(1, 2), nodes, true, &routes), R({{1, 1}, {2, 2}}));
  routes.insert("1|2|", R({{1, 1}}));
  EXPECT_TRUE(edgePolyline(Edge(1, 2), nodes, true, &routes).isEmpty());
}

TEST(EdgeHitTest, TipGrabAndManualPorts) {
  const Route r = R({{0, 0}, {0, 100}});
  EXPECT_TRUE(grabsEdgeTip(r, QPointF(16, 100)));
  EXPECT_FALSE(grabsEdgeTip(r, QPointF(16.01, 100)));
  EXPECT_FALSE(grabsEdgeTip(R({{0, 100}}), QPointF(0, 100)));

  const FlowNode n = node(1, QPointF(100, 100));
  // The right port is at (190, 100): a point 8 away snaps to it, while one 9 away gets a free port
  // written as its place on the border. (194, 54) is about 5.7 from the corner at (190, 50).
  EXPECT_EQ(manualPortIdAt(n, QPointF(198, 100)), "right");
  EXPECT_EQ(manualPortIdAt(n, QPointF(199, 100)), "p@1.000@0.000");
  EXPECT_EQ(manualPortIdAt(n, QPointF(194, 54)), "tr");
  EXPECT_EQ(nearestPortTo(n, QPointF(100, 100)).id, "in");  // equal distances: the earlier port
}

TEST(EdgeHitTest, RetargetingADroppedTip) {
  const QList<FlowNode> nodes{node(1, QPointF(100, 100)), node(2, QPointF(500, 100)), node(3, QPointF(500, 500))};
  const Edge e(1, 2, QString("Ya"), std::nullopt, QString("in"), {QPointF(300, 300)});

  // Moving to another node drops the waypoints, while a new port on the same node keeps them, as
  // the drop at (590, 100) shows.
  const Edge toC = retargetEdgeTip(e, QPointF(500, 450), nodes);
  EXPECT_EQ(toC.to, 3);
  EXPECT_EQ(toC.toPortId, QString("in"));
  EXPECT_TRUE(toC.waypoints.isEmpty());
  EXPECT_EQ(toC.label, QString("Ya"));

  EXPECT_TRUE(retargetEdgeTip(e, QPointF(500, 50), nodes).isSameRecord(e));  // B's current port

  const Edge side = retargetEdgeTip(e, QPointF(590, 100), nodes);
  EXPECT_EQ(side.to, 2);
  EXPECT_EQ(side.toPortId, QString("right"));
  EXPECT_EQ(side.waypoints.size(), 1);

  EXPECT_EQ(retargetEdgeTip(e, QPointF(900, 100), nodes).toPortId, QString("right"));  // empty canvas
  // A drop on the source makes no loop: the edge keeps its target and takes the port facing the
  // point.
  const Edge onSource = retargetEdgeTip(e, QPointF(100, 100), nodes);
  EXPECT_EQ(onSource.to, 2);
  EXPECT_EQ(onSource.toPortId, QString("left"));

  // No port yet: the facing fixed port is set even when it is the drawn one.
  const Edge bare(1, 2);
  EXPECT_EQ(retargetEdgeTip(bare, QPointF(500, -300), nodes).toPortId, QString("in"));
  const Edge missing(1, 9);
  EXPECT_TRUE(retargetEdgeTip(missing, QPointF(500, 100), nodes).isSameRecord(missing));

  // The drop box is 12 larger than the node, half-open on the right and bottom.
  EXPECT_EQ(retargetEdgeTip(Edge(1, 3), QPointF(404, 44), nodes).to, 2);
  EXPECT_EQ(retargetEdgeTip(Edge(1, 3), QPointF(404, 156), nodes).to, 3);
  EXPECT_EQ(retargetEdgeTip(Edge(1, 3), QPointF(596, 100), nodes).to, 3);
  EXPECT_EQ(retargetEdgeTip(Edge(1, 3), QPointF(595.9, 100), nodes).to, 2);
  // A node measured as 0 wide uses 100 for its drop box.
  const QList<FlowNode> zero{node(1, QPointF(100, 100)), node(2, QPointF(500, 100), FlowNodeShape::rectangle, QSizeF(0, 0)),
                             node(3, QPointF(500, 500))};
  // 450..550 grown by 6 ends at 556, which is already outside.
  EXPECT_EQ(retargetEdgeTip(Edge(1, 3), QPointF(555, 100), zero).to, 2);
  EXPECT_EQ(retargetEdgeTip(Edge(1, 3), QPointF(556, 100), zero).to, 3);
}

TEST(EdgeHitTest, LiftAndLabels) {
  // The lift grows with the distance moved: 38 after 12, 76 after 30, and none without movement.
  EXPECT_EQ(liftTipAboveFinger(QPointF(12, 0), QPointF(0, 0)), QPointF(12, -38));
  EXPECT_EQ(liftTipAboveFinger(QPointF(30, 0), QPointF(0, 0)), QPointF(30, -76));
  EXPECT_EQ(liftTipAboveFinger(QPointF(5, 5), QPointF(5, 5)), QPointF(5, 5));

  // Candidates start from the middle of the longest segment: 16 to either side, then the same
  // shifted by 20 along it, and last the middle itself.
  EXPECT_EQ(edgeLabelCandidates(R({{0, 0}, {100, 0}})),
            R({{50, 16}, {50, -16}, {70, 16}, {30, 16}, {70, -16}, {30, -16}, {50, 0}}));
  EXPECT_EQ(edgeLabelCandidates(R({{0, 0}, {0, 10}, {100, 10}, {100, 20}}), 14).first(), QPointF(50, 24));
  EXPECT_EQ(edgeLabelCandidates(R({{0, 0}, {0, 10}, {10, 10}})).first(), QPointF(-16, 5));  // first of equals
  EXPECT_EQ(edgeLabelCandidates(R({{7, 7}, {7, 7}})), R({{7, 7}}));
  EXPECT_EQ(edgeLabelCandidates(R({{7, 7}})), R({{7, 7}}));

  const QList<FlowNode> nodes{node(1, QPointF(100, 100), FlowNodeShape::diamond), node(2, QPointF(500, 100)),
                              node(3, QPointF(100, 400))};
  // Another node's box (10..190 x 350..450), reached only after growing by 4.
  EXPECT_TRUE(labelRectCollides(QRectF(193, 390, 20, 20), true, 1, nodes, {}, 2));
  EXPECT_FALSE(labelRectCollides(QRectF(194, 390, 20, 20), true, 1, nodes, {}, 2));
  // An end node's empty corner: clear against the diamond's shape.
  const QRectF corner(12, 52, 18, 8);
  EXPECT_FALSE(labelRectCollides(corner, true, 1, nodes, {}, 2));
  EXPECT_FALSE(labelRectCollides(corner, false, 1, nodes, {}, 2));
  EXPECT_TRUE(labelRectCollides(corner, false, 9, nodes, {}, 8));  // not an end node: its box counts
  // The flag decides whether the edge's own end nodes, here 1 and 2, count as obstacles. Other
  // nodes count either way, and the rectangles passed in count even when it is false.
  EXPECT_TRUE(labelRectCollides(QRectF(480, 90, 20, 20), true, 1, nodes, {}, 2));
  EXPECT_FALSE(labelRectCollides(QRectF(480, 90, 20, 20), false, 1, nodes, {}, 2));
  EXPECT_TRUE(labelRectCollides(QRectF(1000, 1000, 20, 20), false, 1, nodes, {QRectF(1020, 1000, 5, 5)}, 2));
  EXPECT_FALSE(labelRectCollides(QRectF(1000, 1000, 20, 20), false, 1, nodes, {QRectF(1024, 1000, 5, 5)}, 2));
}

TEST(RouteCache, ServesRoutesUntilTheDocumentChanges) {
  FlowchartModel m;
  for (NodeId id = 1; id <= 4; ++id) m.addNode(node(id, QPointF(300 * double(id), 200 + 150 * double(id % 2))));
  m.addEdge(Edge(1, 2));
  m.addEdge(Edge(2, 3));
  m.addEdge(Edge(3, 1, QString("Ya")));
  RouteCache& cache = m.routeCache();

  const RouteMap& first = cache.elbowRoutes();
  EXPECT_EQ(first.entries(), routeElbowEdges(m.nodes(), m.edges()).entries());
  (void)cache.elbowRoutes();
  (void)cache.polylines(EdgeRenderMode::elbow);
  (void)cache.polylineFor(m.edges()[0], EdgeRenderMode::elbow);
  // Four calls, one routing run; the straight polylines below need none.
  EXPECT_EQ(cache.routingRuns(), 1);
  EXPECT_EQ(cache.polylines(EdgeRenderMode::elbow).value("3|1|Ya"), first.value("3|1|Ya"));
  EXPECT_EQ(cache.polylines(EdgeRenderMode::straight).value("1|2|").size(), 2);
  EXPECT_EQ(cache.routingRuns(), 1);

  // Node 4 has no edges, yet moving it makes the cache route again, because it follows the
  // document and not the edges concerned.
  m.updateNode(4, {.position = QPointF(1500, 900)});
  (void)cache.elbowRoutes();
  EXPECT_EQ(cache.routingRuns(), 2);
  // Measured sizes change routes without a notification.
  m.setSizeRule([](const FlowNode& n) { return n.id == 2 ? QSizeF(300, 60) : kDefaultNodeSize; });
  EXPECT_EQ(cache.elbowRoutes().entries(), routeElbowEdges(m.nodes(), m.edges()).entries());
  EXPECT_EQ(cache.routingRuns(), 3);
  m.undo();
  (void)cache.polylines(EdgeRenderMode::elbow);
  EXPECT_EQ(cache.routingRuns(), 4);
}
