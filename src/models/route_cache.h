#pragma once
// Routes of a document, kept until the document changes. Routing a whole
// chart is far too slow to repeat on every repaint or mouse move, so the
// elbow routes and the drawn polylines are computed once per document
// revision (and measured-size revision) and render mode, and served from here
// until then. Live drags, which route over positions the document does not
// hold yet, call the routing functions directly.

#include <QPointF>
#include <QString>
#include <memory>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"

class FlowchartModel;

class RouteCache {
 public:
  explicit RouteCache(const FlowchartModel& model) : model_(model) {}

  // routeElbowEdges over the document's nodes and edges.
  const RouteMap& elbowRoutes();
  // The same routes shared, for painters that keep them past the next edit.
  std::shared_ptr<const RouteMap> sharedElbowRoutes();
  // edgePolyline of every edge, by edge key, as drawn in that mode.
  const RouteMap& polylines(EdgeRenderMode mode);
  // edgePolyline of one edge, using the cached elbow routes.
  Route polylineFor(const Edge& edge, EdgeRenderMode mode);

  // The document's one edge hit test: the arrow drawn in that mode nearest
  // to p, nearer than `tolerance` (edgeNearestTo over polylines(mode)).
  std::optional<Edge> edgeAt(QPointF p, EdgeRenderMode mode, double tolerance);

  // How many times the whole chart was routed (for tests and benchmarks).
  int routingRuns() const { return routingRuns_; }

 private:
  struct Stamp {
    quint64 revision = 0;
    quint64 layoutRevision = 0;
    bool operator==(const Stamp&) const = default;
  };
  Stamp currentStamp() const;

  const FlowchartModel& model_;
  std::optional<Stamp> elbowStamp_;
  std::shared_ptr<const RouteMap> elbow_;
  std::optional<Stamp> polylineStamp_[2];
  RouteMap polylines_[2];
  int routingRuns_ = 0;
};
