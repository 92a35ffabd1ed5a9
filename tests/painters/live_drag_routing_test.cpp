// A node drag in elbow mode: the arrows of the dragged node are routed again
// at its live position, every other arrow keeps its routed shape.
#include <gtest/gtest.h>

#include "models/edge_routing.h"
#include "painters/flow_painters.h"

TEST(EdgePainterLiveDrag, OnlyTheDraggedNodesArrowsAreRoutedAgain) {
  auto box = [](NodeId id, QPointF p) {
    return FlowNode(id, p, "n", 0xFF64B5F6, FlowNodeShape::rectangle, {}, {}, {}, QSizeF(180, 100), {}, true);
  };
  EdgePaintInputs in;
  in.mode = EdgeRenderMode::elbow;
  in.nodes = {box(1, {200, 200}), box(2, {200, 600}), box(3, {700, 200}), box(4, {700, 600})};
  in.edges = {Edge(1, 2), Edge(3, 4), Edge(2, 4)};
  const auto routes = std::make_shared<const RouteMap>(routeElbowEdges(in.nodes, in.edges));
  in.cachedRoutes = routes;
  in.livePositions = QHash<NodeId, QPointF>{{2, QPointF(260, 640)}};

  QStringList again;
  for (const auto& [edge, drawing] : EdgePainter(in).drawings()) {
    if (drawing.rerouted) again << edgeKey(edge);
    const Route& cached = *routes->find(edgeKey(edge));
    if (edge.from == 3) {
      EXPECT_EQ(drawing.points, cached);  // untouched: as routed before
    } else if (edge.to == 2) {
      EXPECT_NE(drawing.points, cached);  // follows the node
    }
  }
  EXPECT_EQ(again, (QStringList{edgeKey(Edge(1, 2)), edgeKey(Edge(2, 4))}));
}
