// A counting loop whose test node is entered 2,000 times (the most a node may
// be): run whole, and stepped event by event as a screen pulls it.

#include <QFile>

#include "bench_main.h"
#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "services/execution/flow_executor.h"

namespace {

std::unique_ptr<FlowchartModel> countingChart() {
  QFile file(QStringLiteral(QV_TEST_DATA_DIR "/charts/count_2000.quorvane"));
  file.open(QIODevice::ReadOnly);
  auto model = std::make_unique<FlowchartModel>();
  model->restoreSnapshot(qv::parseJson(file.readAll()));
  return model;
}

void BM_FlowRunWhole(benchmark::State& state) {
  const auto model = countingChart();
  // The model is declared before the executor built on it, so it is destroyed after it.
  const FlowExecutor executor(*model);
  for (auto _ : state) {
    const FlowExecutorResult r = executor.run();
    if (!r.success) state.SkipWithError("run failed");
    benchmark::DoNotOptimize(r.variables.size());
  }
  // This is a fixed figure, not read from the run, so it has to be changed by hand if the chart
  // changes.
  state.counters["visits"] = 4002;
}
BENCHMARK(BM_FlowRunWhole)->Unit(benchmark::kMillisecond);

void BM_FlowRunStepped(benchmark::State& state) {
  const auto model = countingChart();
  const FlowExecutor executor(*model);
  std::int64_t events = 0;
  for (auto _ : state) {
    // Each iteration gets a new controller and stream, because the loop below drains the stream
    // until next() returns nothing. The executor is reused.
    ExecutionStream stream = executor.runStepwise(std::make_shared<StepController>());
    while (auto e = stream.next()) {
      ++events;
      benchmark::DoNotOptimize(e->kind());
    }
  }
  // The events add up over all iterations, and kAvgIterations divides the sum by the iteration
  // count: three runs of 10 events would report 30 / 3 = 10.
  state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FlowRunStepped)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
