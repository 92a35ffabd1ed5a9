#pragma once
// Runners that answer at once from a function of the plan and the input, and
// record every pass.

#include <QFuture>
#include <QPromise>
#include <functional>

#include "services/projects/program_runners.h"

class FakeRunners : public ProgramRunners {
 public:
  using Answer = std::function<RunnerResult(const projects::RunPlan&, const QString& stdinText)>;
  explicit FakeRunners(Answer answer = {}) : answer_(std::move(answer)) {}
  void setAnswer(Answer answer) { answer_ = std::move(answer); }

  QFuture<RunnerResult> run(const projects::RunPlan& plan, const std::optional<QString>& stdinText) override {
    inputs.append(stdinText);
    plans.append(plan);
    if (hold) {
      held = std::make_shared<QPromise<RunnerResult>>();
      held->start();
      return held->future();
    }
    return QtFuture::makeReadyFuture(answer_ ? answer_(plan, stdinText.value_or(QString())) : RunnerResult{});
  }
  // Answers the held pass.
  void release(const RunnerResult& result) {
    auto p = std::move(held);
    p->addResult(result);
    p->finish();
  }

  QList<std::optional<QString>> inputs;
  QList<projects::RunPlan> plans;
  bool hold = false;
  std::shared_ptr<QPromise<RunnerResult>> held;

 private:
  Answer answer_;
};

// A program that reads two numbers and prints their sum: it asks with the
// marker until it has both.
inline RunnerResult twoNumberProgram(const projects::RunPlan&, const QString& in) {
  RunnerResult r;
  QStringList lines = in.isEmpty() ? QStringList() : in.split('\n');
  if (in.endsWith('\n')) lines.removeLast();  // a final line break ends the last line
  if (lines.size() < 2) {
    r.status = RunStatus::needsInput;
    r.text = QStringLiteral("a: ") + (lines.size() == 1 ? QStringLiteral("b: ") : QString()) +
             QStringLiteral("\n__QRV_STDIN_EOF__:\n");
    return r;
  }
  r.text = QStringLiteral("a: b: ") + QString::number(lines[0].toInt() + lines[1].toInt()) + QStringLiteral("\n");
  return r;
}
