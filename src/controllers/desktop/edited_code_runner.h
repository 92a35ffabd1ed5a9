#pragma once
// EditedCodeRunner: runs the code of the workbench's Code tab with prompted
// input. Before the first run it asks for every value the source seems to
// read (one question per input call, with the prompt printed before it);
// when a run ends for lack of input it asks for one more value and runs the
// whole program again with all values so far, until the program has enough
// or the user cancels. One run at a time.

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "services/projects/run_plan.h"
#include "services/translation/target_lang.h"

class ProgramRunners;
struct RunnerResult;

class EditedCodeRunner : public QObject {
  Q_OBJECT
 public:
  using Answer = std::function<void(std::optional<QString>)>;

  EditedCodeRunner(ProgramRunners& runners, QObject* parent = nullptr);

  // Shows the question and calls back with the text, or none when cancelled.
  std::function<void(const QString& text, Answer answer)> ask;
  // Whether the page is still shown (a run that outlives it ends quietly).
  std::function<bool()> isShown;
  // The message for an empty editor.
  std::function<void()> emptyCode;

  // Starts a run of `code`; nothing when one is under way.
  void run(const QString& code, TargetLang lang);
  bool isRunning() const { return running_; }

  // The prompts of the input calls in source order: the text printed before
  // the call (Python's input("...") argument first), else "Input k"; empty
  // for languages without a pattern.
  static QStringList detectStdinPrompts(const QString& source, TargetLang lang);
  // An answer as input lines: "\r\n" read as "\n", a final line break
  // dropped, blanks kept; the empty answer is one empty line.
  static QStringList answerLines(const QString& answer);
  // The runner call for the code in that language.
  static projects::RunPlan planFor(const QString& code, TargetLang lang);

 Q_SIGNALS:
  void runningChanged(bool running);
  // The run's console text, marker removed; written once at the end.
  void finished(const QString& consoleText);

 private:
  void askInitial(int k);
  void runOnce();
  void onResult(const QString& text);
  void end(std::optional<QString> text);
  bool shown() const { return !isShown || isShown(); }

  ProgramRunners& runners_;
  bool running_ = false;
  projects::RunPlan plan_;
  QStringList prompts_;
  QStringList lines_;
  quint64 generation_ = 0;
};
