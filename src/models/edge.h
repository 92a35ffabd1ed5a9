#pragma once
// Edge record: an arrow from one node to another, with an optional branch
// label, optional port ids and user-placed waypoints, and its JSON form.
// The ends are not validated here: an edge may name ids no node has.
//
// As with FlowNode, a C++ copy stands for the same record (`isSameRecord`);
// the document finds "this very edge" by that identity.

#include <QList>
#include <QPointF>
#include <QString>
#include <optional>

#include "models/flow_node.h"
#include "services/core/json.h"

// A three-state text for Edge::copyWith: nullopt keeps the current value,
// an empty inner value clears it, a text replaces it.
using EdgeTextChange = std::optional<std::optional<QString>>;
inline const std::optional<QString> kClearText = std::nullopt;  // use as `.label = kClearText`

struct EdgeChanges {
  std::optional<NodeId> toId;  // new value of `to`
  EdgeTextChange label;
  EdgeTextChange fromPortId;
  EdgeTextChange toPortId;
  std::optional<QList<QPointF>> waypoints;
};

class Edge {
 public:
  // An edge from 0 to 0, for containers that need a default value.
  Edge() : Edge(0, 0) {}
  Edge(NodeId from, NodeId to, std::optional<QString> label = std::nullopt,
       std::optional<QString> fromPortId = std::nullopt, std::optional<QString> toPortId = std::nullopt,
       QList<QPointF> waypoints = {});

  NodeId from;
  NodeId to;
  std::optional<QString> label;
  std::optional<QString> fromPortId;
  std::optional<QString> toPortId;
  QList<QPointF> waypoints;

  // `from` never changes.
  Edge copyWith(const EdgeChanges& changes) const;

  bool isSameRecord(const Edge& other) const { return recordId_ == other.recordId_; }
  // Same from id, same to id and same label, an absent label counting as "".
  bool sameEnds(const Edge& other) const;

  // "from", "to", then "label", "fromPort", "toPort", "waypoints" when set.
  Json toJson() const;
  // Throws qv::JsonError for a missing or mistyped field; unusable waypoint
  // elements are skipped.
  static Edge fromJson(const Json& json);

 private:
  quint64 recordId_;
};
