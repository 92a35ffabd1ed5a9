// The largest chart a file may hold (10,000 nodes, chartlimits): drawn as
// `qrv render` and the canvas draw it, and exported as the workbench exports
// it (the whole chart into a picture, then PNG).

#include <QImage>

#include "bench_main.h"
#include "models/chart_limits.h"
#include "models/flowchart_model.h"
#include "pages/desktop/export_controller.h"
#include "widgets/flowchart_canvas.h"

namespace {

// Nodes of every shape on a grid across the canvas, each joined to the next.
Json bigChart(int count) {
  Json nodes = Json::array(), edges = Json::array();
  const char* shapes[] = {"rectangle", "diamond", "parallelogram", "hexagon", "rounded"};
  const int columns = 100;
  for (int i = 0; i < count; ++i) {
    Json n = Json::object();
    n["id"] = i + 1;
    n["x"] = 80 + (i % columns) * 38.4;
    n["y"] = 40 + (i / columns) * 29.2;
    n["title"] = i == 0 ? "Start" : "x = x + " + std::to_string(i);
    n["color"] = 4282557941u;
    n["shape"] = i == 0 ? "rounded" : shapes[i % 5];
    nodes.push_back(n);
    if (i > 0) edges.push_back(Json{{"from", i}, {"to", i + 1}});
  }
  return Json{{"nextId", count + 1}, {"nodes", nodes}, {"edges", edges}};
}

void BM_BigChartRender(benchmark::State& state) {
  const Json snapshot = bigChart(chartlimits::kMaxNodes);
  for (auto _ : state) {
    FlowchartModel model;
    model.restoreSnapshot(snapshot);
    FlowchartCanvas canvas;
    canvas.resize(1200, 900);
    canvas.setAnimateAppearance(false);
    canvas.setEdgeRenderMode(EdgeRenderMode(state.range(0)));
    canvas.setModel(&model);
    canvas.settle();
    canvas.setViewTransform(QTransform(0.28, 0, 0, 0.28, 40, 20));
    const QImage image = canvas.renderImage();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BigChartRender)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BigChartExport(benchmark::State& state) {
  FlowchartModel model;
  model.restoreSnapshot(bigChart(chartlimits::kMaxNodes));
  for (auto _ : state) {
    const QImage image = ExportController::renderChart(model, EdgeRenderMode(state.range(0)), false, false);
    const QByteArray bytes = ExportController::pngBytes(image);
    if (bytes.isEmpty()) state.SkipWithError("no picture");
  }
}
BENCHMARK(BM_BigChartExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

QV_BENCHMARK_MAIN();
