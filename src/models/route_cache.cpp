/*
 * Serves routes from caches stamped with the two model revisions, rebuilding one only when its
 * stamp differs. Straight and elbow polylines have separate slots, and the elbow ones build on the
 * shared elbow routes.
 */
#include "models/route_cache.h"

#include "models/edge_hit_test.h"
#include "models/flowchart_model.h"

RouteCache::Stamp RouteCache::currentStamp() const { return {model_.revision(), model_.layoutRevision()}; }

const RouteMap& RouteCache::elbowRoutes() { return *sharedElbowRoutes(); }

std::shared_ptr<const RouteMap> RouteCache::sharedElbowRoutes() {
  const Stamp now = currentStamp();
  if (elbowStamp_ != now || !elbow_) {
    // Builds a new map instead of changing the old one, so holders of the earlier pointer keep
    // their routes intact.
    elbow_ = std::make_shared<const RouteMap>(routeElbowEdges(model_.nodes(), model_.edges()));
    elbowStamp_ = now;
    ++routingRuns_;
  }
  return elbow_;
}

const RouteMap& RouteCache::polylines(EdgeRenderMode mode) {
  const int slot = mode == EdgeRenderMode::elbow ? 1 : 0;
  const Stamp now = currentStamp();
  if (polylineStamp_[slot] != now) {
    const bool elbow = mode == EdgeRenderMode::elbow;
    const RouteMap* routes = elbow ? &elbowRoutes() : nullptr;
    RouteMap map;
    for (const Edge& e : model_.edges()) map.insert(edgeKey(e), edgePolyline(e, model_.nodes(), elbow, routes));
    // Overwrites the slot in place, so a reference returned earlier for this mode now shows the
    // new routes.
    polylines_[slot] = std::move(map);
    polylineStamp_[slot] = now;
  }
  return polylines_[slot];
}

Route RouteCache::polylineFor(const Edge& edge, EdgeRenderMode mode) {
  const bool elbow = mode == EdgeRenderMode::elbow;
  return edgePolyline(edge, model_.nodes(), elbow, elbow ? &elbowRoutes() : nullptr);
}

std::optional<Edge> RouteCache::edgeAt(QPointF p, EdgeRenderMode mode, double tolerance) {
  // Returns before polylines() could start a rebuild for an empty chart.
  if (model_.edges().isEmpty()) return std::nullopt;
  return edgeNearestTo(model_.edges(), polylines(mode), p, tolerance);
}
