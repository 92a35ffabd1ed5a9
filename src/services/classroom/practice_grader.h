#pragma once
// Local test runs of a practice task: every test of the task, one after the
// other, through a runner; a sample test is judged here, a hidden test is
// only run (the server grades it from its output). Runs go to the runner
// worker process, never the interface thread; the answer arrives on the
// thread that asked.
//
// A sample test passes when its run ended without failing (the run's own
// status, not a guess from the printed text) and its normalised output
// equals the normalised expected output. A program that reads past the
// test's input keeps the end-of-input marker line in its output, which then
// takes part in the comparison.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/practice_records.h"
#include "services/runners/isolate_runner.h"

// Where a practice program runs; tests hand the grader a fake.
class PracticeRunner {
 public:
  virtual ~PracticeRunner() = default;
  // Runs `code` with `stdinText`; `done` runs on the calling thread while
  // `context` lives.
  virtual void run(practice::Language lang, const QString& code, const QString& stdinText, QObject* context,
                   std::function<void(const RunnerResult&)> done) = 0;

  // The runner worker: one file named after the language (main.py, main.c,
  // main.cpp, main.pas, or main.dart as a one-file project).
  static PracticeRunner& real();
  static RunnerRequest requestFor(practice::Language lang, const QString& code, const QString& stdinText);
};

struct PracticeCaseOutcome {
  std::optional<bool> passed;  // set for a sample test, none for a hidden one
  QString output;              // the console text of the run
  bool failed = false;         // the run itself failed (error, time-out, crash)

  bool operator==(const PracticeCaseOutcome&) const = default;
};

struct PracticeGrade {
  QList<PracticeCaseOutcome> outcomes;  // one per test, in the task's order
  qint64 passedWeight = 0;
  qint64 totalWeight = 0;   // of the sample tests
  qint64 hiddenWeight = 0;  // of the hidden tests

  bool operator==(const PracticeGrade&) const = default;
};

class PracticeGrader {
 public:
  static void grade(PracticeRunner& runner, const PracticeAssignment& task, const QString& code,
                    practice::Language lang, QObject* context, std::function<void(const PracticeGrade&)> done);
  // The verdict of one sample test on its run.
  static bool samplePasses(const RunnerResult& run, const QString& expected);
};
