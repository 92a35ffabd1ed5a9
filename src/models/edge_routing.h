#pragma once
// Orthogonal edge routing: every arrow of a chart as a polyline of horizontal
// and vertical segments from its output port to its input port, routed one
// after another in edge-key order around the nodes and the arrows routed
// before it; back edges run in lanes right of the nodes they pass; arrows
// with waypoints run through them. Also the ends of straight arrows, the
// rounded drawable path, the arrow head and the live connection preview.
//
// All functions are pure and deterministic: the painter and the hit tests get
// identical routes from identical inputs.

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <optional>
#include <utility>

#include "models/edge.h"
#include "models/flow_node.h"
#include "models/node_ports.h"
#include "models/ordered_map.h"

// A route: canvas points from the output port to the input port.
using Route = QList<QPointF>;
// Edge key to route, in routing order.
using RouteMap = OrderedMap<QString, Route>;
// Edge key to the x of a back edge's vertical lane.
using LaneMap = OrderedMap<QString, double>;

// How arrows are drawn: straight segments between ports (routed only where an
// arrow has waypoints) or orthogonal routes.
enum class EdgeRenderMode { straight, elbow };

// "from|to|label" (label empty when none).
QString edgeKey(const Edge& edge);

RouteMap routeElbowEdges(const QList<FlowNode>& nodes, const QList<Edge>& edges);
LaneMap loopLaneXs(const QList<FlowNode>& nodes, const QList<Edge>& edges);

struct RouteOptions {
  std::optional<QString> fromPortId;
  std::optional<QString> toPortId;
  std::optional<double> laneX;
  QList<Route> obstaclePolylines;
  QList<QPointF> waypoints;
};

// The route of one arrow: through its waypoints, else in its lane when that is
// clear, else the best of the fixed candidates.
Route routeOrthogonal(const QList<FlowNode>& nodes, const std::optional<QString>& label, const FlowNode& from,
                      const FlowNode& to, const RouteOptions& options = {});
// The best orthogonal route between two port positions.
Route routeBetween(QPointF start, QPointF end, NodePortSide startSide, NodePortSide endSide,
                   const QList<FlowNode>& nodes, NodeId fromId, NodeId toId,
                   const QList<Route>& obstaclePolylines = {});
Route orthogonalThroughWaypoints(QPointF start, NodePortSide startSide, QPointF end, NodePortSide endSide,
                                 const QList<QPointF>& waypoints);
// Start and end of a straight arrow.
std::pair<QPointF, QPointF> straightEdgeEndpoints(const FlowNode& from, const FlowNode& to,
                                                  const std::optional<QString>& fromPortId = std::nullopt,
                                                  const std::optional<QString>& toPortId = std::nullopt);
// The route with corners rounded (radius at most 8).
QPainterPath buildOrthogonalPath(const Route& route);

struct ArrowGeometry {
  double angle;  // radians, y downwards
  QPointF tip;
};
ArrowGeometry arrowGeometryFor(const Route& route);

// The live route while a new connection is dragged.
Route routePreview(const FlowNode& from, QPointF end, const QList<FlowNode>& nodes, NodePortSide endSide);

// Collision tests; a from or to id of -1 names no node.
bool polylineCollidesNodes(const Route& route, NodeId fromId, const QList<FlowNode>& nodes, NodeId toId);
bool polylinesCollide(const Route& a, const Route& b);
bool collidesObstacles(const Route& route, const QList<Route>& obstacles);
bool routeBlocked(const Route& route, const QList<FlowNode>& nodes, NodeId fromId, const QList<Route>& obstacles,
                  NodeId toId);
double bodyCrossingPenalty(const Route& route, NodeId fromId, const QList<FlowNode>& nodes, NodeId toId);
double segDist(QPointF p1, QPointF p2, QPointF q1, QPointF q2);
double pointSegDist(QPointF p, QPointF a, QPointF b);
double pathLength(const Route& route);
