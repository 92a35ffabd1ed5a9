// The module quiz: creating and seeding the quiz database (600 questions in
// one transaction), QuizState's start-up load over a history of 1,000
// attempts, and the quiz page from its push to its first painted frame.

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

#include "bench_main.h"
#include "bench_screen.h"
#include "models/progress_model.h"
#include "models/rewards.h"
#include "pages/quiz/quiz_page.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/quiz/question_bank.h"
#include "services/quiz/quiz_database.h"
#include "services/quiz/quiz_state.h"

namespace {

// The generator is built inside the lambda with the fixed seed 1, so each call starts the same
// random sequence and the runs seed from equal input.
QuizDatabaseService::SeedSource seed() {
  return [] {
    QuizRandom random(1);
    return question_bank::generateAllQuestions(random);
  };
}

void BM_QuizDatabaseCreateAndSeed(benchmark::State& state) {
  for (auto _ : state) {
    // A new directory for each iteration means no database file exists yet; reusing one would time
    // the opening of a seeded file instead. Only database() falls between the clock's start and
    // its reading.
    QTemporaryDir dir;
    QuizDatabaseService db(dir.path(), seed());
    QElapsedTimer clock;
    clock.start();
    const auto opened = db.database();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (!opened) state.SkipWithError(opened.error().toStdString().c_str());
  }
}
BENCHMARK(BM_QuizDatabaseCreateAndSeed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuizStateLoad1000Attempts(benchmark::State& state) {
  QTemporaryDir dir;
  {
    // The inner block destroys this service before the timed loop opens others on the same
    // directory.
    QuizDatabaseService warm(dir.path(), seed());
    warm.database();  // the file exists, as at every start after the first
  }
  QStringList pieces;
  // The remainders keep modules in 1 to 6, levels in 1 to 5 and scores in 0 to 20, never above the
  // total: i = 20 gives module 3, level 1, score 20.
  for (int i = 0; i < 1000; ++i)
    pieces << QStringLiteral("{\"moduleId\":%1,\"level\":%2,\"score\":%3,\"total\":20,\"timestamp\":\"2026-03-05T10:11:12.345\"}")
                  .arg(i % 6 + 1)
                  .arg(i % 5 + 1)
                  .arg(i % 21);
  const QString history = pieces.join(u'|');
  FixedClock fixed(QDateTime(QDate(2026, 3, 5), QTime(12, 0)));
  for (auto _ : state) {
    // Preferences and state are rebuilt untimed each round, so load() never meets an already
    // loaded QuizState.
    std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
    prefs->setString(QuizState::kAttemptsKey, history);
    RewardManager rewards(*prefs);
    ProgressTracker progress(*prefs);
    QuizDatabaseService db(dir.path(), seed());
    QuizState quiz(*prefs, db, rewards, &progress, fixed, QuizRandom(1));
    QElapsedTimer clock;
    clock.start();
    quiz.load();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    // A load that dropped attempts or questions would look faster, so both counts must match the
    // prepared data.
    if (quiz.attempts().size() != 1000 || quiz.questions().size() != 600) state.SkipWithError("load incomplete");
  }
}
BENCHMARK(BM_QuizStateLoad1000Attempts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuizPageFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchShell shell;
    // Runs before firstFrame(), whose returned seconds are the iteration's time.
    shell.scope.quizState().load();  // the splash's load
    state.SetIterationTime(shell.firstFrame("quiz", [&] { return new QuizPage(shell.scope); }));
  }
}
BENCHMARK(BM_QuizPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

QV_BENCHMARK_MAIN();
