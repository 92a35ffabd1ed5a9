#pragma once
// What the editing screens and painters need for one arrow: the polyline as
// drawn, grabbing and dropping its tip, the port meant at a point, the tip
// lifted above a finger, and label placement. All pure functions.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"
#include "models/flow_node.h"
#include "models/node_ports.h"

// The points of the arrow as drawn: empty for a self-loop or a missing node.
// In elbow mode the route comes from `routes` (the routeElbowEdges map the
// painter uses) when it holds the edge's key.
Route edgePolyline(const Edge& edge, const QList<FlowNode>& nodes, bool elbow, const RouteMap* routes = nullptr);
// The shortest distance from p to the route's segments; infinity for a route
// of fewer than two points.
double distanceToRoute(const Route& route, QPointF p);
// The edge whose route (looked up by edge key) passes nearest to p, nearer
// than `tolerance`; on a tie the earlier edge. Edges without a route are
// passed over.
std::optional<Edge> edgeNearestTo(const QList<Edge>& edges, const RouteMap& routes, QPointF p, double tolerance);
// Within 16 of the route's last point.
bool grabsEdgeTip(const Route& route, QPointF pointer);
// The port of allPortsFor nearest to the point (the earlier one on a tie).
NodePort nearestPortTo(const FlowNode& node, QPointF point);
// A named port within 8, else a free-port id.
QString manualPortIdAt(const FlowNode& node, QPointF point);
// The edge after its tip was dropped at the point; the same record when
// nothing changes.
Edge retargetEdgeTip(const Edge& edge, QPointF drop, const QList<FlowNode>& nodes);
// The tip raised by up to 76 as it moves 24 away from the anchor.
QPointF liftTipAboveFinger(QPointF tip, QPointF anchor);
// Candidate label centres, best first.
QList<QPointF> edgeLabelCandidates(const Route& route, double offset = 16);
// Whether a label rectangle covers a node or a placed label.
bool labelRectCollides(const QRectF& rect, bool endShapes, NodeId fromId, const QList<FlowNode>& nodes,
                       const QList<QRectF>& placed, NodeId toId);
