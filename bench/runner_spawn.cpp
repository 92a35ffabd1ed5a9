// Cost of the runner worker: spawn-to-reply of an empty job, the re-run
// protocol's 50 passes in a row, and the console line tools over a large
// output (what a console does with a capped 100k-line result).

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <vector>

#include "bench_main.h"
#include "services/runners/console_style.h"
#include "services/runners/isolate_runner.h"

namespace {

RunnerRequest testJob(const QString& name, const QString& stdinText = {}) {
  qputenv("QUORVANE_RUNNER_TEST_JOBS", "1");
  return RunnerRequest::forSource(QStringLiteral("test:") + name, QString(), stdinText, QStringLiteral("main.c"));
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t k = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
  return values[k];
}

// Spawn-to-reply of a job that does nothing. The first argument is 1 for the
// usual case, where a spare worker had time to start while the learner read
// the previous result (100 ms between runs, not timed), and 0 for a worker
// started cold for every run.
void BM_SpawnEmptyJob(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  if (warm) qunsetenv("QUORVANE_RUNNER_NO_SPARE");
  else qputenv("QUORVANE_RUNNER_NO_SPARE", "1");
  const RunnerRequest request = testJob(QStringLiteral("empty"));
  std::vector<double> ms;
  for (auto _ : state) {
    if (warm) {
      state.PauseTiming();
      QThread::msleep(100);
      state.ResumeTiming();
    }
    QElapsedTimer clock;
    clock.start();
    const RunnerResult r = runProgramBlocking(request);
    ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    if (r.status != RunStatus::finished) state.SkipWithError("worker run failed");
  }
  qunsetenv("QUORVANE_RUNNER_NO_SPARE");
  state.counters["median_ms"] = percentile(ms, 0.5);
  state.counters["p95_ms"] = percentile(ms, 0.95);
}
BENCHMARK(BM_SpawnEmptyJob)->ArgName("warm")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(100);

// The re-run protocol: each pass runs from scratch with one more input line,
// back to back (no time for a spare to warm up: the worst case).
void BM_FiftyReruns(benchmark::State& state) {
  for (auto _ : state) {
    QString input;
    for (int pass = 0; pass < 50; ++pass) {
      const RunnerResult r = runProgramBlocking(testJob(QStringLiteral("echo"), input));
      if (r.status != RunStatus::needsInput) state.SkipWithError("unexpected status");
      input += QString::number(pass) + QLatin1Char('\n');
    }
  }
}
BENCHMARK(BM_FiftyReruns)->Unit(benchmark::kMillisecond)->Iterations(5);

// 100k output lines through the tools every console applies per line.
void BM_ConsoleLinesLocalizeAndClassify(benchmark::State& state) {
  QStringList lines;
  for (int k = 0; k < 100000; ++k)
    lines << (k % 1000 == 999 ? QStringLiteral("[Quorvane C Runner v1] Error: Pembagian dengan nol (division by zero).")
                              : QStringLiteral("baris ke-%1\tnilai = %2").arg(k).arg(k * 7));
  for (auto _ : state) {
    int errors = 0;
    for (const QString& line : lines) {
      const QString shown = localizeConsoleLine(expandConsoleTabs(line), QStringLiteral("en"));
      errors += classifyConsoleLine(shown) == ConsoleKind::error;
    }
    benchmark::DoNotOptimize(errors);
  }
}
BENCHMARK(BM_ConsoleLinesLocalizeAndClassify)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
