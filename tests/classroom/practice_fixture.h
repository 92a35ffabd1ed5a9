#pragma once
// A runner that answers practice runs from a table, on the next turn of the
// event loop as the worker would, and records what it was asked.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "services/classroom/practice_grader.h"

struct FakeRun {
  practice::Language lang;
  QString code, stdinText;
};

class FakePracticeRunner : public PracticeRunner {
 public:
  // The answer to one run; by default the input echoed back, finished.
  std::function<RunnerResult(const FakeRun&)> answer = [](const FakeRun& r) {
    RunnerResult out;
    out.text = r.stdinText + QStringLiteral("\n");
    return out;
  };
  int delayMs = 0;
  QList<FakeRun> runs;

  void run(practice::Language lang, const QString& code, const QString& stdinText, QObject* context,
           std::function<void(const RunnerResult&)> done) override {
    const FakeRun r{lang, code, stdinText};
    runs.append(r);
    const RunnerResult result = answer(r);
    const bool hasContext = context != nullptr;
    QPointer<QObject> alive(context);
    QTimer::singleShot(delayMs, [=] {
      if (!hasContext || alive) done(result);
    });
  }

  static RunnerResult printed(const QString& text, RunStatus status = RunStatus::finished) {
    RunnerResult r;
    r.text = text;
    r.status = status;
    return r;
  }
};
