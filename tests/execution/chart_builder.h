/*
 * Collects nodes and arrows as JSON and turns them into a model by restoring a snapshot, the same
 * way the fixture files are loaded. Calls on the builder can be chained, and nothing is checked
 * until build() hands the finished snapshot to the model. The caller owns the returned model and
 * must keep it alive while an executor or stream uses it.
 */
#pragma once
// Builds small flowchart documents for run tests, and loads the shared chart
// fixtures of tests/data/charts.

#include <memory>
#include <optional>

#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "support/test_env.h"

namespace qvexec {

class ChartBuilder {
 public:
  ChartBuilder& node(NodeId id, const char* shape, const char* title, std::optional<const char*> payload = std::nullopt,
                     std::optional<const char*> ioMode = std::nullopt) {
    Json n = Json::object();
    n["id"] = id;
    n["x"] = 1000;
    // Nodes are stacked by order of creation: the first at y 200, the second at 350.
    n["y"] = 200 + 150 * static_cast<double>(nodes.size());
    n["title"] = title;
    n["color"] = 4282557941u;
    n["shape"] = shape;
    n["payload"] = payload ? Json(*payload) : Json(nullptr);
    n["ioMode"] = ioMode ? Json(*ioMode) : Json(nullptr);
    nodes.push_back(n);
    return *this;
  }
  ChartBuilder& start(NodeId id = 1) { return node(id, "rounded", "Start"); }
  ChartBuilder& stop(NodeId id) { return node(id, "rounded", "Stop"); }
  ChartBuilder& process(NodeId id, const char* title, std::optional<const char*> payload = std::nullopt) {
    return node(id, "rectangle", title, payload);
  }
  ChartBuilder& edge(NodeId from, NodeId to, std::optional<const char*> label = std::nullopt) {
    Json e = Json::object();
    e["from"] = from;
    e["to"] = to;
    // Without a label the key is left out, whereas a node's missing payload is written as null.
    if (label) e["label"] = *label;
    edges.push_back(e);
    return *this;
  }
  // Edges along the ids in order.
  ChartBuilder& chain(std::initializer_list<NodeId> ids) {
    // Points into the initializer list, which lives until the call ends. One id alone adds no
    // arrow.
    const NodeId* prev = nullptr;
    for (const NodeId& id : ids) {
      if (prev) edge(*prev, id);
      prev = &id;
    }
    return *this;
  }
  std::unique_ptr<FlowchartModel> build() const {
    Json snapshot = Json::object();
    // The next id must lie above every used one, in whatever order nodes were added: ids 1, 5, 3
    // give 6, and no nodes give 1.
    NodeId next = 1;
    for (const Json& n : nodes) next = std::max<NodeId>(next, n["id"].get<NodeId>() + 1);
    snapshot["nextId"] = next;
    snapshot["nodes"] = nodes;
    snapshot["edges"] = edges;
    auto model = std::make_unique<FlowchartModel>();
    model->restoreSnapshot(snapshot);
    return model;
  }

 private:
  Json nodes = Json::array();
  Json edges = Json::array();
};

// The chart fixtures are found through this test program's own data folder
// (qvtest::dataPath is compiled into the support library without it).
inline QString chartPath(const char* name) {
  return QStringLiteral(QV_TEST_DATA_DIR "/charts/") + QString::fromUtf8(name);
}

inline std::unique_ptr<FlowchartModel> loadChart(const char* name) {
  auto model = std::make_unique<FlowchartModel>();
  model->restoreSnapshot(qv::parseJson(qvtest::readTextFile(chartPath(name))));
  return model;
}

}  // namespace qvexec
