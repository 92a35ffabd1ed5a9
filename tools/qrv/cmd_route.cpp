/*
 * Loads one flowchart file into a model, takes the polylines for the chosen mode from the model's
 * route cache, and prints a line per edge in the model's own edge order. The edge key joins the
 * two: the edge list gives the order, the route map gives the points. Bad usage exits with 2, a
 * failed load with 1.
 */
#include "flow_file.h"
#include "models/edge_routing.h"
#include "models/flowchart_model.h"
#include "models/route_cache.h"
#include "qrv_command.h"

namespace {

int runRoute(const QStringList& arguments) {
  QStringList args = arguments;
  const QString mode = qrv::takeOption(args, QStringLiteral("--mode")).value_or(QStringLiteral("elbow"));
  const bool showLog = qrv::takeFlag(args, QStringLiteral("--log"));
  if (args.size() != 1 || (mode != QLatin1String("elbow") && mode != QLatin1String("straight"))) {
    qrv::err() << "usage: qrv route FILE [--mode elbow|straight] [--log]\n";
    return 2;
  }
  FlowchartModel model;
  if (!qrv::loadFlowchartFile(args[0], model, showLog)) return 1;
  const EdgeRenderMode renderMode = mode == QLatin1String("elbow") ? EdgeRenderMode::elbow : EdgeRenderMode::straight;
  const RouteMap& polylines = model.routeCache().polylines(renderMode);
  auto& o = qrv::out();
  for (const Edge& e : model.edges()) {
    const QString key = edgeKey(e);
    o << key << ":";
    // An edge with no entry in the map yields an empty polyline, so its key is still printed, with
    // nothing after the colon.
    for (const QPointF& p : polylines.value(key)) o << " (" << QString::number(p.x()) << "," << QString::number(p.y()) << ")";
    o << "\n";
  }
  o.flush();
  return 0;
}

}  // namespace

QRV_COMMAND("route", "route FILE [--mode elbow|straight] [--log]",
            "print each edge key and the polyline it is drawn as", runRoute);
