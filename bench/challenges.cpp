// The challenge checker on the reference chart of every built-in challenge
// (one check = one run per test input, as the panel's "Cek Jawaban" does), on
// a chart that loops until the interpreter's visit limit, and recording a
// points event with its write to disk.

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include "bench_main.h"
#include "data/builtin_challenges.h"
#include "models/flowchart_model.h"
#include "services/challenges/challenge_checker.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/gamification/gamification_service.h"

namespace {

Json referenceChart(const QString& id) {
  QFile file(QStringLiteral(QV_TEST_DATA_DIR "/challenges/") + id + QStringLiteral(".quorvane"));
  if (!file.open(QIODevice::ReadOnly)) return Json();
  return parseFlowchartJson(file.readAll());
}

void checkOnce(benchmark::State& state, const Json& chart, const FlowchartChallenge& challenge, bool mustPass) {
  for (auto _ : state) {
    const ChallengeCheckResult r = ChallengeChecker::check(chart, challenge);
    if (r.passed != mustPass) state.SkipWithError("unexpected check result");
    benchmark::DoNotOptimize(r.tests.size());
  }
  state.counters["runs"] = double(challenge.tests.size());
}

// "hitung_mundur" drawn with the counter going up: never ends, every test
// stops at the visit limit.
Json endlessChart() {
  Json chart = referenceChart(QStringLiteral("hitung_mundur"));
  for (Json& node : chart["nodes"])
    if (node["payload"] == "i = i - 1") node["payload"] = "i = i + 1";
  return chart;
}

void BM_RecordEvent(benchmark::State& state) {
  QTemporaryDir dir;
  Preferences prefs(dir.filePath(QStringLiteral("preferences.json")));
  // Events queued offline ride along in every write.
  EventQueue queue(prefs);
  Json pending = Json::array();
  for (int i = 0; i < state.range(0); ++i)
    pending.push_back({{"t", "event_" + std::to_string(i)}, {"d", "2024-05-06"}, {"m", nullptr}});
  queue.append(pending);
  // No class profile: nothing is sent.
  Preferences::setShared(&prefs);
  FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(10, 0), QTimeZone("Asia/Jakarta")));
  GamificationService points(prefs, clock);
  for (auto _ : state) benchmark::DoNotOptimize(points.recordEvent(QStringLiteral("flowchart_run")).size());
  Preferences::setShared(nullptr);
}
BENCHMARK(BM_RecordEvent)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

const bool registered = [] {
  for (const FlowchartChallenge& c : builtinChallenges()) {
    benchmark::RegisterBenchmark(("BM_Check/" + c.id.toStdString()).c_str(),
                                 [c](benchmark::State& s) { checkOnce(s, referenceChart(c.id), c, true); })
        ->Unit(benchmark::kMillisecond);
  }
  for (const FlowchartChallenge& c : builtinChallenges())
    if (c.id == QLatin1String("hitung_mundur"))
      benchmark::RegisterBenchmark("BM_CheckEndlessLoop",
                                   [c](benchmark::State& s) { checkOnce(s, endlessChart(), c, false); })
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

QV_BENCHMARK_MAIN();
