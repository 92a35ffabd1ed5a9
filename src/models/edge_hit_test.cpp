/*
 * Does the geometry for picking, dragging and labelling edges. edgePolyline works out the line an
 * edge follows; such routes feed the distance, tip and label functions, which treat fewer than two
 * points as no line. For a dragged tip, retargetEdgeTip finds the node under the point, chooses a
 * port and returns a changed copy of the edge. Label placement takes two steps:
 * edgeLabelCandidates proposes positions and labelRectCollides tests a rectangle against nodes and
 * labels already placed. The arguments are not modified.
 */
#include "models/edge_hit_test.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double len(QPointF p) { return std::hypot(p.x(), p.y()); }

// The pointer leads into the caller's list and is valid only while that list is unchanged.
const FlowNode* findById(const QList<FlowNode>& nodes, NodeId id) {
  for (const FlowNode& n : nodes)
    if (n.id == id) return &n;
  return nullptr;
}

// Rectangles that merely touch do not overlap: x ranges 0 to 10 and 10 to 20 give false.
bool strictOverlap(const QRectF& a, const QRectF& b) {
  return a.right() > b.left() && b.right() > a.left() && a.bottom() > b.top() && b.bottom() > a.top();
}

}  // namespace

// A route without a segment gives infinity, so it can never be the nearest one.
double distanceToRoute(const Route& route, QPointF p) {
  double best = std::numeric_limits<double>::infinity();
  for (qsizetype i = 1; i < route.size(); ++i) {
    const QPointF a = route[i - 1], ab = route[i] - a;
    const qreal len2 = QPointF::dotProduct(ab, ab);
    // Clamping keeps the closest point on the segment. From (0,0) to (10,0) with p at (13,4), the
    // raw 1.3 becomes 1 and the distance is 5, measured to the end point. A zero-length segment
    // uses its start, which avoids dividing by zero.
    const qreal t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, QLineF(p, a + t * ab).length());
  }
  return best;
}

Route edgePolyline(const Edge& edge, const QList<FlowNode>& nodes, bool elbow, const RouteMap* routes) {
  if (edge.from == edge.to) return {};
  const FlowNode* from = findById(nodes, edge.from);
  const FlowNode* to = findById(nodes, edge.to);
  if (!from || !to) return {};
  Route route;
  // The order of the cases matters: user waypoints win over both the straight style and a stored
  // route, so such an edge is routed orthogonally even when `elbow` is false. A stored route is
  // used before computing a new one.
  if (!edge.waypoints.isEmpty()) {
    route = routeOrthogonal(nodes, edge.label, *from, *to,
                            {.fromPortId = edge.fromPortId, .toPortId = edge.toPortId, .waypoints = edge.waypoints});
  } else if (!elbow) {
    const auto [s, e] = straightEdgeEndpoints(*from, *to, edge.fromPortId, edge.toPortId);
    route = {s, e};
  } else if (const Route* stored = routes ? routes->find(edgeKey(edge)) : nullptr) {
    route = *stored;
  } else {
    route = routeOrthogonal(nodes, edge.label, *from, *to, {.fromPortId = edge.fromPortId, .toPortId = edge.toPortId});
  }
  if (route.size() < 2) return {};
  return route;
}

std::optional<Edge> edgeNearestTo(const QList<Edge>& edges, const RouteMap& routes, QPointF p, double tolerance) {
  std::optional<Edge> best;
  // Starting from the tolerance makes it an exclusive limit: an edge exactly that far away is not
  // found. On a tie the earlier edge in the list stays.
  double bestDist = tolerance;
  for (const Edge& e : edges) {
    const Route* r = routes.find(edgeKey(e));
    if (!r) continue;
    const double d = distanceToRoute(*r, p);
    if (d < bestDist) {
      bestDist = d;
      best = e;
    }
  }
  return best;
}

bool grabsEdgeTip(const Route& route, QPointF pointer) {
  if (route.size() < 2) return false;
  return len(route.last() - pointer) <= 16;
}

// The node must have at least one port, because the search starts from the first. On equal
// distance the earlier port wins.
NodePort nearestPortTo(const FlowNode& node, QPointF point) {
  const QList<NodePort> ports = allPortsFor(node);
  const NodePort* best = &ports.first();
  double bestDist = len(best->worldFor(node) - point);
  for (const NodePort& p : ports) {
    const double d = len(p.worldFor(node) - point);
    if (d < bestDist) {
      bestDist = d;
      best = &p;
    }
  }
  return *best;
}

// A regular port within 8 units, limit included, takes precedence; farther away the id comes from
// freePortAt.
QString manualPortIdAt(const FlowNode& node, QPointF point) {
  const NodePort q = nearestPortTo(node, point);
  if (len(q.worldFor(node) - point) <= 8) return q.id;
  return freePortAt(node, point).id;
}

Edge retargetEdgeTip(const Edge& edge, QPointF p, const QList<FlowNode>& nodes) {
  const FlowNode* target = findById(nodes, edge.to);
  if (!target) return edge;
  const FlowNode* hit = nullptr;
  for (const FlowNode& n : nodes) {
    const QSizeF s = n.effectiveSize();
    const double w = (s.width() == 0 ? 100 : s.width()) + 12;
    const double h = (s.height() == 0 ? 52 : s.height()) + 12;
    const double left = n.position.x() - w / 2, top = n.position.y() - h / 2;
    if (left <= p.x() && p.x() < left + w && top <= p.y() && p.y() < top + h) {
      hit = &n;
      break;
    }
  }
  // The source node counts as no hit, so dropping the tip there does not make a self-loop; the
  // edge keeps its target and gets an input port below.
  if (hit && hit->id != edge.from) {
    const QString portId = manualPortIdAt(*hit, p);
    const bool sameTarget = hit->id == edge.to;
    if (sameTarget && edge.toPortId == portId) return edge;
    EdgeChanges c{.toId = hit->id, .toPortId = std::optional<QString>(portId)};
    // The waypoints led to the old target, so they are dropped for a new one; a move between ports
    // of the same node keeps them.
    if (!sameTarget) c.waypoints = QList<QPointF>();
    return edge.copyWith(c);
  }
  const QString portId = pickInputPort(*target, p).id;
  if (edge.toPortId == portId) return edge;
  return edge.copyWith({.toPortId = std::optional<QString>(portId)});
}

// The lift grows with the distance dragged so the tip does not jump at the start: 0 at the anchor,
// 38 at 12 units, and the full 76 from 24 units on.
QPointF liftTipAboveFinger(QPointF tip, QPointF anchor) {
  const double t = std::clamp(len(tip - anchor) / 24, 0.0, 1.0);
  return QPointF(tip.x(), tip.y() - 76 * t);
}

QList<QPointF> edgeLabelCandidates(const Route& route, double o) {
  if (route.size() < 2) return route;
  qsizetype best = 0;
  double bestLen = -1;
  for (qsizetype i = 0; i + 1 < route.size(); ++i) {
    const double l = len(route[i + 1] - route[i]);
    if (l > bestLen) {
      bestLen = l;
      best = i;
    }
  }
  const QPointF a = route[best], b = route[best + 1];
  // Stops before the division below when even the longest segment has practically no length.
  if (bestLen < 1e-6) return {a};
  const QPointF u = (b - a) / bestLen;
  const QPointF v(-u.y(), u.x());
  const QPointF m = (a + b) / 2;
  // Both sides of the middle come first, then positions shifted 20 along the segment, and last the
  // middle on the line itself. From (0,0) to (100,0) with o = 10 the list starts (50,10),
  // (50,-10), (70,10), (30,10).
  return {m + v * o,          m - v * o,          m + u * 20 + v * o, m - u * 20 + v * o,
          m + u * 20 - v * o, m - u * 20 - v * o, m};
}

bool labelRectCollides(const QRectF& rect, bool endShapes, NodeId fromId, const QList<FlowNode>& nodes,
                       const QList<QRectF>& placed, NodeId toId) {
  // Asks for a gap of 4 units around the label; exactly 4 is enough, since touching is no overlap.
  const QRectF grown = rect.adjusted(-4, -4, 4, 4);
  for (const FlowNode& n : nodes) {
    if (n.id == fromId || n.id == toId) {
      // The edge's own end nodes are tested by their drawn shape, and only on request; other nodes
      // count with their whole bounding rectangle.
      if (endShapes && nodeShapeOverlaps(n, grown)) return true;
      continue;
    }
    if (strictOverlap(grown, n.boundingRect())) return true;
  }
  for (const QRectF& r : placed)
    if (strictOverlap(grown, r)) return true;
  return false;
}
