/*
 * Builds, changes and serialises edges. The constructor takes a new record identity each time, so
 * results of copyWith and fromJson are new records, while a plain C++ copy keeps its identity. The
 * identity is not written to JSON, so it does not survive saving and loading.
 */
#include "models/edge.h"

Edge::Edge(NodeId from_, NodeId to_, std::optional<QString> label_, std::optional<QString> fromPortId_,
           std::optional<QString> toPortId_, QList<QPointF> waypoints_)
    : from(from_),
      to(to_),
      label(std::move(label_)),
      fromPortId(std::move(fromPortId_)),
      toPortId(std::move(toPortId_)),
      waypoints(std::move(waypoints_)),
      recordId_(nextRecordIdentity()) {}

// Even an empty `c` yields a different record. A caller that wants "nothing changed" to keep the
// identity must return the edge itself, as retargetEdgeTip does.
Edge Edge::copyWith(const EdgeChanges& c) const {
  return Edge(from, c.toId.value_or(to), c.label ? *c.label : label, c.fromPortId ? *c.fromPortId : fromPortId,
              c.toPortId ? *c.toPortId : toPortId, c.waypoints ? *c.waypoints : waypoints);
}

// Ports, waypoints and record identity are left out of the comparison.
bool Edge::sameEnds(const Edge& other) const {
  return from == other.from && to == other.to && label.value_or(QString()) == other.label.value_or(QString());
}

Json Edge::toJson() const {
  Json j = Json::object();
  j["from"] = from;
  j["to"] = to;
  if (label) j["label"] = qv::toJson(*label);
  if (fromPortId) j["fromPort"] = qv::toJson(*fromPortId);
  if (toPortId) j["toPort"] = qv::toJson(*toPortId);
  if (!waypoints.isEmpty()) {
    Json a = Json::array();
    for (const QPointF& p : waypoints) a.push_back(Json::array({double(p.x()), double(p.y())}));
    j["waypoints"] = std::move(a);
  }
  return j;
}

Edge Edge::fromJson(const Json& j) {
  if (!j.is_object()) throw qv::JsonError("edge: expected object, got " + std::string(qv::jsonKindName(qv::jsonKind(j))));
  const NodeId from = qv::requireInt(j, "from");
  const NodeId to = qv::requireInt(j, "to");
  auto label = qv::optionalString(j, "label");
  auto fromPort = qv::optionalString(j, "fromPort");
  auto toPort = qv::optionalString(j, "toPort");
  QList<QPointF> points;
  // A "waypoints" value that is not an array is ignored rather than rejected.
  if (auto it = j.find("waypoints"); it != j.end() && it->is_array()) {
    int index = 0;
    for (const Json& e : *it) {
      // The index also counts skipped elements, so an error names the position in the file: in
      // [[1,2], 5, ["a",3]] it is waypoint 2. In the object form a missing coordinate is 0, so
      // {"y": 4} gives (0, 4).
      const QString what = QStringLiteral("waypoint %1").arg(index++);
      if (e.is_array() && e.size() >= 2) {
        points.append(QPointF(qv::expectNumber(e[0], what), qv::expectNumber(e[1], what)));
      } else if (e.is_object()) {
        points.append(QPointF(qv::optionalNumber(e, "x").value_or(0.0), qv::optionalNumber(e, "y").value_or(0.0)));
      }
    }
  }
  return Edge(from, to, std::move(label), std::move(fromPort), std::move(toPort), std::move(points));
}
