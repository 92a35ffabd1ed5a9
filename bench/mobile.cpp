// The phone flowchart screen: one frame of a pinch zoom over a 300-node
// chart on the 400 x 850 phone canvas, and one step of its interpreter
// without pacing (and, for comparison, one paced step on a manual clock).

#include <QLoggingCategory>
#include <QMainWindow>
#include <memory>

#include "bench_main.h"
#include "controllers/desktop/run_clock.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "models/flowchart_model.h"
#include "pages/mobile/flowchart_page.h"
#include "pages/mobile/mobile_canvas_touch.h"
#include "services/core/preferences.h"
#include "services/execution/mobile_run_trace.h"
#include "shell/app_scope.h"
#include "widgets/flowchart_canvas.h"

namespace {

// 300 nodes on a 15 x 20 grid joined in reading order, every fifth a
// decision with a second arrow back up.
void fillChart(FlowchartModel& model) {
  constexpr int kNodes = 300, kColumns = 15;
  Json nodes = Json::array(), edges = Json::array();
  const FlowNodeShape shapes[] = {FlowNodeShape::rectangle, FlowNodeShape::diamond, FlowNodeShape::parallelogram,
                                  FlowNodeShape::hexagon, FlowNodeShape::rectangle};
  for (int i = 0; i < kNodes; ++i) {
    const QPointF pos(120 + (i % kColumns) * 240.0, 100 + (i / kColumns) * 140.0);
    const FlowNodeShape shape = i == 0 ? FlowNodeShape::rounded : shapes[i % 5];
    nodes.push_back(FlowNode(i + 1, pos, i == 0 ? QStringLiteral("Start") : QStringLiteral("x = %1").arg(i),
                             0xFF64B5F6, shape, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                             true)
                        .toJson());
  }
  for (int i = 1; i < kNodes; ++i) {
    edges.push_back(Edge(i, i + 1).toJson());
    if (i % 5 == 2 && i > 20) edges.push_back(Edge(i, i - 17, QStringLiteral("Tidak")).toJson());
  }
  model.restoreSnapshot(Json{{"nextId", kNodes + 1}, {"nodes", nodes}, {"edges", edges}});
}

struct Phone {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  ManualRunClock clock;
  QMainWindow window;
  FlowchartPage* page;

  Phone() {
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=false"));
    prefs->setBool("seen_flowchart_tutorial", true);
    prefs->setBool("auto_inserted_example", true);
    scope = std::make_unique<AppScope>(*prefs);
    scope->setReduceMotion(true);
    fillChart(scope->flowchartModel());
    page = new FlowchartPage(*scope, MobileClock::manual(clock));
    window.setCentralWidget(page);
    window.resize(400, 850);
    window.show();
    QCoreApplication::processEvents();
    page->canvas()->settle();
  }
};

void BM_MobilePinchFrame(benchmark::State& state) {
  Phone phone;
  MobileEditorState& s = phone.page->controller().state();
  FlowchartCanvas* canvas = phone.page->canvas();
  const QPointF centre(200, 350);
  // Close up (a few nodes in view) or zoomed out (the whole chart in view).
  const MobileView start = state.range(0) ? MobileView{0.2, 20, 60} : MobileView{0.6, -300, -200};
  s.setView(start);
  benchmark::DoNotOptimize(canvas->viewport()->grab());
  int step = 0;
  for (auto _ : state) {
    // The fingers move 4 px apart or together per frame, as a pinch does.
    const double distance = 200 + 4 * (step % 50) * (step / 50 % 2 ? -1 : 1);
    s.setView(MobileCanvasTouch::pinchedView(start, centre, 200, centre, distance));
    // A frame as the screen draws it: the canvas's viewport painted.
    benchmark::DoNotOptimize(canvas->viewport()->grab());
    ++step;
  }
  state.counters["nodes"] = double(phone.scope->flowchartModel().nodes().size());
  state.SetLabel(state.range(0) ? "whole chart in view" : "close up");
}
BENCHMARK(BM_MobilePinchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A counting loop: i = 1, total = 0; while i <= n: total = total + i,
// i = i + 1; then print total.
void countingLoop(FlowchartModel& model) {
  model.addNode(FlowNode(1, {400, 100}, "Start", 0, FlowNodeShape::rounded));
  model.addNode(FlowNode(2, {400, 240}, "Awal", 0, FlowNodeShape::hexagon, "n = 1000000; i = 1; total = 0"));
  model.addNode(FlowNode(3, {400, 380}, "Ulang", 0, FlowNodeShape::diamond, "i <= n"));
  model.addNode(FlowNode(4, {400, 520}, "Tambah", 0, FlowNodeShape::rectangle, "total = total + i"));
  model.addNode(FlowNode(5, {400, 660}, "Naik", 0, FlowNodeShape::rectangle, "i++"));
  model.addNode(FlowNode(6, {700, 380}, "Hasil", 0, FlowNodeShape::parallelogram, "total", "output"));
  model.addNode(FlowNode(7, {700, 520}, "Stop", 0, FlowNodeShape::rounded));
  for (auto [a, b, l] : std::initializer_list<std::tuple<int, int, const char*>>{
           {1, 2, nullptr}, {2, 3, nullptr}, {3, 4, "Ya"}, {3, 6, "Tidak"}, {4, 5, nullptr}, {5, 3, nullptr},
           {6, 7, nullptr}})
    model.addEdge(Edge(a, b, l ? std::optional<QString>(l) : std::nullopt));
}

void BM_MobileTraceStep(benchmark::State& state) {
  FlowchartModel model;
  countingLoop(model);
  MobileRunTrace trace(false);
  trace.start(model);
  for (auto _ : state) {
    // The trace ends a run at 10,000 lines; a new run starts then.
    if (trace.finished()) {
      state.PauseTiming();
      trace.start(model);
      state.ResumeTiming();
    }
    const FlowNode* node = trace.nodeAboutToRunNode();
    benchmark::DoNotOptimize(trace.runNode(*node));
  }
}
BENCHMARK(BM_MobileTraceStep)->Unit(benchmark::kMicrosecond);

// The same step with the screen's pacing on a manual clock at a 1 ms delay:
// toasts, the view moving, the arrow's edge time, the pulse frames.
void BM_MobileControllerStep(benchmark::State& state) {
  Phone phone;
  FlowchartModel& model = phone.scope->flowchartModel();
  model.clearAll();
  countingLoop(model);
  MobileScreenController& c = phone.page->controller();
  c.state().setStepDelayMs(1);
  c.run().stepNext();
  phone.clock.runAll();
  for (auto _ : state) {
    if (!c.state().isRunning) {
      state.PauseTiming();
      c.run().stepNext();
      phone.clock.runAll();
      state.ResumeTiming();
    }
    c.run().stepNext();
    phone.clock.runAll();
  }
}
BENCHMARK(BM_MobileControllerStep)->Unit(benchmark::kMillisecond);

// A touch on the canvas: the node under it and the arrow near it, at points
// spread over the 300-node chart (the arrows' routes are cached per
// document revision, as on the screen).
void BM_MobileHitTest(benchmark::State& state) {
  FlowchartModel model;
  fillChart(model);
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  ManualRunClock clock;
  MobileScreenController screen(model, *prefs, MobileClock::manual(clock));
  screen.setViewport([] { return std::optional<QSizeF>(QSizeF(400, 650)); }, [] { return QSizeF(400, 650); });
  MobileGestureController& g = screen.gestures();
  benchmark::DoNotOptimize(g.edgeAt(QPointF(0, 0)));
  int i = 0;
  for (auto _ : state) {
    const QPointF p(60 + (i * 97) % 3600, 60 + (i * 53) % 2800);
    benchmark::DoNotOptimize(g.nodeAt(p));
    benchmark::DoNotOptimize(g.edgeAt(p));
    ++i;
  }
  state.counters["nodes"] = double(model.nodes().size());
  state.counters["arrows"] = double(model.edges().size());
}
BENCHMARK(BM_MobileHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN();
