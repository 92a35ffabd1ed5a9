// The workbench's run, one user command at a time, with the screen's state
// updated as the page shows it (canvas marks, variables box, console rows,
// buttons); painting is the canvas benchmark's. One Next in step mode on
// Fibonacci and on a 500-node chart, and one Back at node 2000 of a loop.

#include <QLoggingCategory>
#include <memory>

#include "bench_main.h"
#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/workbench_run_view.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "services/examples/examples.h"
#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"

namespace {

struct Screen {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<DesktopFlowchartPage> page;
  ManualRunClock clock;

  Screen() {
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=false"));
    scope = std::make_unique<AppScope>(*prefs);
    scope->setReduceMotion(true);
    page = std::make_unique<DesktopFlowchartPage>(*scope);
    page->resize(1440, 900);
    page->show();
    QApplication::processEvents();
    run().setClock(clock);
  }
  RunController& run() { return page->runView()->run(); }
  FlowchartModel& model() { return page->controller().model(); }
  // Next, answering questions with `answer`; a finished run starts again.
  void next(const QString& answer) {
    if (run().awaitingInput()) run().answerInput(answer);
    else run().stepNext();
    clock.advance(2000);  // the arrow's mark falls due, as its timer would fire
  }
};

void addNode(FlowchartModel& m, NodeId id, QPointF at, const QString& title, FlowNodeShape shape,
             std::optional<QString> payload = std::nullopt) {
  m.addNode(FlowNode(id, at, title, 0xFF64B5F6, shape, payload, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                     true));
}

// Start, i = 0, then statements in a chain and a decision that loops back to
// the second, Stop: 500 nodes with 497 statements.
void fillLoopChart(FlowchartModel& m, int statements) {
  addNode(m, 1, {100, 80}, QStringLiteral("Start"), FlowNodeShape::rounded);
  for (int i = 0; i < statements; ++i) {
    const NodeId id = 2 + i;
    addNode(m, id, {100 + (i % 25) * 155.0, 225 + (i / 25) * 145.0}, QString(), FlowNodeShape::rectangle,
            i == 0 ? QStringLiteral("i = 0") : i == 1 ? QStringLiteral("i = i + 1") : QStringLiteral("x = i * %1").arg(i));
    m.addEdge(Edge(id - 1, id));
  }
  const NodeId decision = 2 + statements, stop = decision + 1;
  addNode(m, decision, {100, 225 + (statements / 25 + 1) * 145.0}, QStringLiteral("i < 1000000"), FlowNodeShape::diamond);
  addNode(m, stop, {400, 225 + (statements / 25 + 1) * 145.0}, QStringLiteral("Stop"), FlowNodeShape::rounded);
  m.addEdge(Edge(decision - 1, decision));
  m.addEdge(Edge(decision, 3, QStringLiteral("Ya")));
  m.addEdge(Edge(decision, stop, QStringLiteral("Tidak")));
}

void BM_StepNextFibonacci(benchmark::State& state) {
  Screen s;
  insertExampleChart(fibonacciExample(), AppLocalizations::indonesian(), s.model(), QPointF(900, 700));
  for (auto _ : state) {
    s.next(QStringLiteral("1000000"));
    if (!s.run().isRunning()) s.run().stepNext();
  }
  state.counters["nodes"] = double(s.run().nodesReached());
}
BENCHMARK(BM_StepNextFibonacci)->Unit(benchmark::kMicrosecond);

void BM_StepNext500Nodes(benchmark::State& state) {
  Screen s;
  fillLoopChart(s.model(), 497);
  for (auto _ : state) {
    s.next(QString());
    if (!s.run().isRunning()) s.run().stepNext();
  }
  state.counters["nodes"] = double(s.run().nodesReached());
}
BENCHMARK(BM_StepNext500Nodes)->Unit(benchmark::kMicrosecond);

void BM_BackAtNode2000(benchmark::State& state) {
  Screen s;
  fillLoopChart(s.model(), 3);
  s.run().stepNext();
  while (s.run().nodesReached() < 2000) s.next(QString());
  for (auto _ : state) {
    s.run().stepBack();  // replays 1999 nodes
    state.PauseTiming();
    s.run().stepNext();
    s.clock.advance(2000);
    state.ResumeTiming();
  }
  state.counters["reached"] = double(s.run().nodesReached());
}
BENCHMARK(BM_BackAtNode2000)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
