// Routing a whole chart in elbow mode, as the painter and the hit tests need
// it: cold (every call routes) and through the document's route cache.

#include <QLoggingCategory>

#include "bench_main.h"
#include "models/edge_routing.h"
#include "models/flowchart_model.h"
#include "models/route_cache.h"

namespace {

// A chart of `nodeCount` nodes on a grid, joined in reading order, plus
// `extraEdges` arrows between pseudo-random pairs (forward and back), the same
// on every run.
struct Chart {
  QList<FlowNode> nodes;
  QList<Edge> edges;
};

// With `reach` > 0 the extra arrows join nodes at most `reach` rows apart, as
// in a drawn flowchart; otherwise any pair, so their length grows with the chart.
// `seed` picks the extra arrows.
Chart makeChart(int nodeCount, int extraEdges, int reach = 0, quint32 seed = 12345) {
  Chart c;
  constexpr int kColumns = 25;
  for (int i = 0; i < nodeCount; ++i) {
    const QPointF pos(100 + (i % kColumns) * 160.0, 80 + (i / kColumns) * 120.0);
    const auto shape = i % 7 == 3 ? FlowNodeShape::diamond : FlowNodeShape::rectangle;
    c.nodes << FlowNode(i + 1, pos, QStringLiteral("N%1").arg(i + 1), 0xFF4285F4u, shape, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt, QSizeF(140, 70), true);
  }
  for (int i = 1; i < nodeCount; ++i) c.edges << Edge(i, i + 1);
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  while (c.edges.size() < nodeCount - 1 + extraEdges) {
    const NodeId a = NodeId(next() % nodeCount) + 1;
    NodeId b = NodeId(next() % nodeCount) + 1;
    if (reach > 0) {
      const int span = (2 * reach + 1) * kColumns;
      b = NodeId(int(a) - reach * kColumns + int(next() % span));
      if (b < 1 || b > NodeId(nodeCount)) continue;
    }
    if (a == b) continue;
    c.edges << Edge(a, b, next() % 2 ? std::optional<QString>(QStringLiteral("Ya")) : std::nullopt);
  }
  return c;
}

void fill(FlowchartModel& model, const Chart& chart) {
  Json nodes = Json::array(), edges = Json::array();
  for (const FlowNode& n : chart.nodes) nodes.push_back(n.toJson());
  for (const Edge& e : chart.edges) edges.push_back(e.toJson());
  model.restoreSnapshot(Json{{"nextId", chart.nodes.size() + 1}, {"nodes", nodes}, {"edges", edges}});
}

void BM_RouteElbowEdges(benchmark::State& state) {
  const int n = int(state.range(0)), extra = int(state.range(1));
  const Chart chart = makeChart(n, extra);
  for (auto _ : state) benchmark::DoNotOptimize(routeElbowEdges(chart.nodes, chart.edges));
  state.counters["edges"] = double(chart.edges.size());
}
BENCHMARK(BM_RouteElbowEdges)->Args({50, 10})->Args({100, 20})->Args({200, 40})->Args({500, 100})->Args({500, 101})->Unit(benchmark::kMillisecond);

// The same growth with arrows that stay local: the routing work follows the
// arrows' own length, so this shows the cost per chart element.
void BM_RouteElbowEdgesLocal(benchmark::State& state) {
  const int n = int(state.range(0)), extra = int(state.range(1));
  const Chart chart = makeChart(n, extra, 2);
  for (auto _ : state) benchmark::DoNotOptimize(routeElbowEdges(chart.nodes, chart.edges));
  state.counters["edges"] = double(chart.edges.size());
}
BENCHMARK(BM_RouteElbowEdgesLocal)->Args({100, 20})->Args({500, 100})->Unit(benchmark::kMillisecond);

// The same growth over 16 charts of each size (other extra arrows), routed in
// turn. Routing one chart again and again lets the 100-node chart find its
// input, its tables and its branch outcomes left from the run just before (it
// fits in the second-level cache), which the 500-node chart cannot, and which
// a routing after an edit, between paints, does not get either.
void BM_RouteElbowEdgesLocalVaried(benchmark::State& state) {
  const int n = int(state.range(0)), extra = int(state.range(1));
  std::vector<Chart> charts;
  for (quint32 k = 0; k < 16; ++k) charts.push_back(makeChart(n, extra, 2, 12345 + 7919 * k));
  size_t next = 0;
  for (auto _ : state) {
    const Chart& chart = charts[next++ % charts.size()];
    benchmark::DoNotOptimize(routeElbowEdges(chart.nodes, chart.edges));
  }
  state.counters["edges"] = double(charts.front().edges.size());
}
BENCHMARK(BM_RouteElbowEdgesLocalVaried)->Args({100, 20})->Args({500, 100})->Unit(benchmark::kMillisecond);

// A repaint or a mouse move on an unchanged document: served from the cache.
void BM_RouteCacheUnchanged(benchmark::State& state) {
  QLoggingCategory::setFilterRules(QStringLiteral("quorvane.flow.debug=false"));
  FlowchartModel model;
  fill(model, makeChart(500, 101));
  RouteCache& cache = model.routeCache();
  benchmark::DoNotOptimize(cache.elbowRoutes());
  const int runsBefore = cache.routingRuns();
  for (auto _ : state) benchmark::DoNotOptimize(cache.elbowRoutes());
  state.counters["routings"] = double(cache.routingRuns() - runsBefore);
}
BENCHMARK(BM_RouteCacheUnchanged)->Unit(benchmark::kNanosecond);

// After an edit the next paint routes once.
void BM_RouteCacheAfterEdit(benchmark::State& state) {
  QLoggingCategory::setFilterRules(QStringLiteral("quorvane.flow.debug=false"));
  FlowchartModel model;
  fill(model, makeChart(500, 101));
  RouteCache& cache = model.routeCache();
  double x = 100;
  for (auto _ : state) {
    model.updateNode(1, {.position = QPointF(x, 80)}, false);
    x = x == 100 ? 101 : 100;
    benchmark::DoNotOptimize(cache.elbowRoutes());
  }
}
BENCHMARK(BM_RouteCacheAfterEdit)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
