#pragma once
// The workspace's interactive console over runners that take their whole
// input up front: the program runs with the lines collected so far; when it
// stops for more input, the learner is asked for one more line and the
// program runs again from its start with the longer input. At most 500
// passes per command.
//
// A state machine the caller steps:
//
//   InteractiveRun run(prompts);
//   for (;;) {                        // Step::run
//     result = runner(run.input());   // nullopt on the first pass
//     switch (run.feed(result.text, InteractiveRun::wantsInput(result))) {
//       case Step::run: continue;      // a queued line answered at once
//       case Step::ask: show run.question(), later run.answer(text) or run.cancel()
//       case Step::done: show run.shownText()
//     }
//   }
//
// Lines submitted beyond the first wait in a queue and answer the next
// requests without asking.

#include <QString>
#include <QStringList>
#include <optional>

struct RunnerResult;

class InteractiveRun {
 public:
  static constexpr int kMaxPasses = 500;
  enum class Step { run, ask, done };

  explicit InteractiveRun(QStringList prompts = {});

  Step step() const { return step_; }
  // The standard input of the next pass: none before a line was collected,
  // else the collected lines, each ended by "\n".
  std::optional<QString> input() const;
  const QStringList& collected() const { return collected_; }
  int passes() const { return passes_; }

  // One pass's console text. `wantsInput`: the program stopped for more input.
  Step feed(const QString& text, bool wantsInput);
  // The text the console shows for the last pass (the marker removed).
  const QString& shownText() const { return shown_; }
  // The resolved prompt of the pending request (Step::ask).
  const QString& question() const { return question_; }

  // The learner's text: its first line answers, later lines queue.
  Step answer(const QString& submitted);
  // The learner stopped: the run ends with the last pass's output.
  Step cancel();

  // Whether a result asks for one more line: the runner's needs-input status,
  // or the Dart runner's explanation after its error line. A program that
  // merely prints the phrase does not count.
  static bool wantsInput(const RunnerResult& result);
  // The console text of a pass: the end-of-input marker removed.
  static QString shownTextOf(const QString& text);

 private:
  QStringList prompts_;
  QStringList collected_;
  QStringList queued_;
  QString shown_;
  QString question_;
  int passes_ = 0;
  Step step_ = Step::run;
};
