// The canvas drawing a large chart: one frame of a 500-node, 600-arrow chart
// rendered into an offscreen image (straight and elbow arrows), and finding
// what lies under one pointer position.

#include <QImage>
#include <QLoggingCategory>

#include "bench_main.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/view_transform.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"
#include "widgets/flowchart_canvas.h"

namespace {

// 500 nodes on a 25 x 20 grid, joined in reading order, plus arrows between
// pseudo-random pairs up to 600 in all; the same chart on every run.
void fillChart(FlowchartModel& model) {
  constexpr int kNodes = 500, kEdges = 600, kColumns = 25;
  Json nodes = Json::array(), edges = Json::array();
  const FlowNodeShape shapes[] = {FlowNodeShape::rectangle, FlowNodeShape::diamond, FlowNodeShape::parallelogram,
                                  FlowNodeShape::hexagon, FlowNodeShape::rounded};
  const quint32 colours[] = {0xFF64B5F6, 0xFFBA68C8, 0xFFFFB74D, 0xFF26A69A, 0xFF66BB6A};
  for (int i = 0; i < kNodes; ++i) {
    const QPointF pos(100 + (i % kColumns) * 155.0, 80 + (i / kColumns) * 145.0);
    const int k = i % 5;
    const FlowNode n(i + 1, pos, k == 4 ? QStringLiteral("Mulai") : QStringLiteral("x = %1").arg(i), colours[k], shapes[k],
                     k == 2 ? std::optional<QString>(QStringLiteral("'hasil'")) : std::nullopt,
                     k == 2 ? std::optional<QString>(QStringLiteral("output")) : std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt, true);
    nodes.push_back(n.toJson());
  }
  int count = 0;
  for (int i = 1; i < kNodes && count < kEdges - 100; ++i, ++count)
    edges.push_back(Edge(i, i + 1, i % 5 == 2 ? std::optional<QString>(QStringLiteral("Ya")) : std::nullopt).toJson());
  quint32 seed = 2024;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) & 0x7FFF);
  };
  while (count < kEdges) {
    const int a = next() % kNodes + 1, b = next() % kNodes + 1;
    if (a == b || std::abs(a - b) == 1) continue;
    edges.push_back(Edge(a, b, next() % 2 ? std::optional<QString>(QStringLiteral("Tidak")) : std::nullopt).toJson());
    ++count;
  }
  model.restoreSnapshot(Json{{"nextId", kNodes + 1}, {"nodes", nodes}, {"edges", edges}});
}

struct Scene {
  FlowchartModel model;
  FlowchartCanvas canvas;
  explicit Scene(EdgeRenderMode mode) {
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=false"));
    fillChart(model);
    canvas.resize(1600, 1200);
    canvas.setAnimateAppearance(false);
    canvas.setEdgeRenderMode(mode);
    canvas.setModel(&model);
    canvas.settle();
    canvas.setViewTransform(QTransform(0.4, 0, 0, 0.4, 0, 0));  // the whole canvas in view
  }
};

void BM_CanvasFrame(benchmark::State& state) {
  Scene scene(state.range(0) ? EdgeRenderMode::elbow : EdgeRenderMode::straight);
  benchmark::DoNotOptimize(scene.canvas.renderImage());  // routes once, fills the blur cache
  for (auto _ : state) benchmark::DoNotOptimize(scene.canvas.renderImage());
  state.SetLabel(state.range(0) ? "elbow" : "straight");
  state.counters["nodes"] = double(scene.model.nodes().size());
  state.counters["arrows"] = double(scene.model.edges().size());
}
BENCHMARK(BM_CanvasFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Zoomed in to 1:1 on a quarter of the chart, as when editing.
void BM_CanvasFrameZoomed(benchmark::State& state) {
  Scene scene(EdgeRenderMode::elbow);
  scene.canvas.setViewTransform(QTransform(1, 0, 0, 1, -400, -300));
  benchmark::DoNotOptimize(scene.canvas.renderImage());
  for (auto _ : state) benchmark::DoNotOptimize(scene.canvas.renderImage());
}
BENCHMARK(BM_CanvasFrameZoomed)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What lies under the pointer: a node, else the nearest arrow.
void BM_CanvasHitTest(benchmark::State& state) {
  Scene scene(state.range(0) ? EdgeRenderMode::elbow : EdgeRenderMode::straight);
  const QPointF onEdge = scene.canvas.mapFromCanvas(QPointF(100 + 155 * 10 + 77, 80 + 145 * 7));  // between two nodes
  benchmark::DoNotOptimize(scene.canvas.edgeAt(onEdge));
  for (auto _ : state) {
    auto node = scene.canvas.nodeAt(onEdge);
    if (!node) benchmark::DoNotOptimize(scene.canvas.edgeAt(onEdge));
    benchmark::DoNotOptimize(node);
  }
  state.SetLabel(state.range(0) ? "elbow" : "straight");
}
BENCHMARK(BM_CanvasHitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The workbench: 1600 x 1000 at the zoom that fits the whole chart.
struct Workbench {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  FlowchartModel model;
  FlowchartCanvas canvas;
  std::unique_ptr<WorkbenchController> wb;
  std::unique_ptr<EdgeController> edges;
  std::unique_ptr<CanvasController> controller;
  explicit Workbench(EdgeRenderMode mode) {
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=false"));
    prefs->setString(QStringLiteral("desktop_edge_mode"), mode == EdgeRenderMode::elbow ? "elbow" : "straight");
    fillChart(model);
    wb = std::make_unique<WorkbenchController>(model, *prefs);
    edges = std::make_unique<EdgeController>(*wb);
    controller = std::make_unique<CanvasController>(*wb, *edges);
    canvas.resize(1600, 1000);
    canvas.setAnimateAppearance(false);
    canvas.setEdgeRenderMode(mode);
    canvas.setModel(&model);
    canvas.settle();
    wb->view().setCanvasSize(QSizeF(1600, 1000));
    wb->centerView();
    canvas.setViewTransform(wb->view().matrix());
  }
};

// One frame while a node is dragged: its live position moves, the arrow
// layer repaints (only the dragged node's arrows are routed again) and the
// view is drawn. Reports the arrows routed per frame.
void BM_CanvasDragFrame(benchmark::State& state) {
  const EdgeRenderMode mode = state.range(0) ? EdgeRenderMode::elbow : EdgeRenderMode::straight;
  Workbench w(mode);
  const NodeId dragged = 263;  // inside the chart, with arrows both ways
  const QPointF start = w.model.findNode(dragged)->position;
  benchmark::DoNotOptimize(w.canvas.renderImage());
  int step = 0;
  for (auto _ : state) {
    ++step;
    w.canvas.setLivePosition(dragged, start + QPointF(step % 40, (step / 40) % 40));
    w.canvas.liveRepaint();
    benchmark::DoNotOptimize(w.canvas.renderImage());
  }
  int routed = 0;
  for (const auto& [edge, drawing] : EdgePainter(w.canvas.edgeInputs()).drawings()) routed += drawing.rerouted ? 1 : 0;
  state.counters["routed_per_frame"] = routed;
  state.SetLabel(mode == EdgeRenderMode::elbow ? "elbow" : "straight");
}
BENCHMARK(BM_CanvasDragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The workbench's hit tests at one pointer position: the node under it, then
// the arrow within 28 units (routes from the document's cache).
void BM_WorkbenchHitTest(benchmark::State& state) {
  const EdgeRenderMode mode = state.range(0) ? EdgeRenderMode::elbow : EdgeRenderMode::straight;
  Workbench w(mode);
  const QPointF between(100 + 155 * 10 + 77, 80 + 145 * 7);
  benchmark::DoNotOptimize(w.edges->findEdgeAt(between));  // the cache fills once
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.controller->nodeAt(between));
    benchmark::DoNotOptimize(w.edges->findEdgeAt(between));
  }
  state.SetLabel(mode == EdgeRenderMode::elbow ? "elbow" : "straight");
}
BENCHMARK(BM_WorkbenchHitTest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN();
