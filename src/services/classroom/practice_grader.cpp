/*
 * Runs a task's tests in order through a PracticeRunner and adds up a weighted grade. grade()
 * copies the task and code into a shared state whose next(index) starts one run; each result
 * starts the following index, and the index past the last test delivers the grade. No two tests of
 * one grade() call overlap.
 */
#include "services/classroom/practice_grader.h"

#include <QPointer>
#include <memory>

#include "services/classroom/practice_template.h"

namespace {

class WorkerRunner : public PracticeRunner {
 public:
  void run(practice::Language lang, const QString& code, const QString& stdinText, QObject* context,
           std::function<void(const RunnerResult&)> done) override {
    runProgram(requestFor(lang, code, stdinText), context, std::move(done));
  }
};

}  // namespace

PracticeRunner& PracticeRunner::real() {
  static WorkerRunner runner;
  return runner;
}

RunnerRequest PracticeRunner::requestFor(practice::Language lang, const QString& code, const QString& stdinText) {
  const QString file = practice::editorFileName(lang);
  // Dart is sent as a project holding one file, the other languages as a single source text.
  if (lang == practice::Language::dart)
    return RunnerRequest::forProject(QStringLiteral("dart"), {{file, code}}, file, stdinText);
  return RunnerRequest::forSource(practice::languageKey(lang), code, stdinText, file);
}

bool PracticeGrader::samplePasses(const RunnerResult& run, const QString& expected) {
  return !run.isFailure() && PracticeTemplate::normalizeOutput(run.text) == PracticeTemplate::normalizeOutput(expected);
}

void PracticeGrader::grade(PracticeRunner& runner, const PracticeAssignment& task, const QString& code,
                           practice::Language lang, QObject* context, std::function<void(const PracticeGrade&)> done) {
  struct Run {
    PracticeRunner* runner;
    PracticeAssignment task;
    QString code;
    practice::Language lang;
    QPointer<QObject> context;
    bool hasContext;
    std::function<void(const PracticeGrade&)> done;
    PracticeGrade grade;
    std::function<void(int)> next;
  };
  auto state = std::make_shared<Run>(Run{&runner, task, code, lang, context, context != nullptr, std::move(done), {}, {}});
  // next is stored inside the state it works on, so it holds a weak pointer; the callback given to
  // the runner holds the strong one and keeps the state alive during a run.
  std::weak_ptr<Run> weak = state;
  state->next = [weak](int index) {
    const std::shared_ptr<Run> s = weak.lock();
    if (!s) return;
    // A dead context ends the chain between two tests, and done is then not called.
    if (s->hasContext && !s->context) return;
    if (index >= s->task.tests.size()) {
      // Copied to locals first, since clearing next destroys the closure that is running.
      const auto finish = s->done;
      const PracticeGrade result = s->grade;
      s->next = nullptr;  // ends the cycle that keeps the run alive
      if (finish) finish(result);
      return;
    }
    const PracticeTestCase& test = s->task.tests[index];
    s->runner->run(s->lang, s->code, test.stdinText, s->context.data(),
                   [s, index](const RunnerResult& run) {
                     const PracticeTestCase& t = s->task.tests[index];
                     PracticeCaseOutcome outcome;
                     outcome.output = run.text;
                     outcome.failed = run.isFailure();
                     // Sample and hidden weights are kept apart: a passed sample of weight 2, a
                     // failed one of 3 and a hidden test of 5 give passedWeight 2, totalWeight 5,
                     // hiddenWeight 5.
                     if (t.sample) {
                       s->grade.totalWeight += t.weight;
                       outcome.passed = PracticeGrader::samplePasses(run, t.expected);
                       if (*outcome.passed) s->grade.passedWeight += t.weight;
                     } else {
                       s->grade.hiddenWeight += t.weight;
                     }
                     s->grade.outcomes.append(outcome);
                     if (s->next) s->next(index + 1);
                   });
  };
  state->next(0);
}
