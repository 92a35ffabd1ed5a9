/*
 * Runs code the user edited, collecting its standard input beforehand. It scans the source for
 * input calls, asks for one answer per call, then runs the program with the collected lines. If
 * the result shows that the program wanted more, it asks once more and runs it again from the
 * start with the longer input. generation_ ties each pending callback to its run, and end() closes
 * a run that got past the checks in run().
 */
#include "controllers/desktop/edited_code_runner.h"

#include <QFuture>
#include <QPointer>
#include <QRegularExpression>

#include "services/projects/program_runners.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/stdin_eof.h"
#include "services/runners/stdin_prompt.h"

namespace {

// The patterns are static, so the returned pointers stay valid after the call. Null means the
// language has no known input call, and no prompts are then detected.
const QRegularExpression* inputCallPattern(TargetLang lang) {
  static const QRegularExpression dart(QStringLiteral(R"(\bstdin\.readLineSync\s*\()"));
  static const QRegularExpression python(QStringLiteral(R"(\binput\s*\()"));
  static const QRegularExpression pascal(QStringLiteral(R"(\breadln\s*\()"));
  static const QRegularExpression c(QStringLiteral(R"(\bscanf\s*\()"));
  static const QRegularExpression cpp(QStringLiteral(R"(\bcin\s*>>|\bscanf\s*\()"));
  switch (lang) {
    case TargetLang::dart: return &dart;
    case TargetLang::python: return &python;
    case TargetLang::pascal: return &pascal;
    case TargetLang::c: return &c;
    case TargetLang::cpp: return &cpp;
    default: return nullptr;
  }
}

}  // namespace

EditedCodeRunner::EditedCodeRunner(ProgramRunners& runners, QObject* parent) : QObject(parent), runners_(runners) {}

// The latest output text with a non-blank literal waits in pending until an input call takes it as
// its question. The scan works on source lines, so a call inside a loop gives one prompt however
// often it runs.
QStringList EditedCodeRunner::detectStdinPrompts(const QString& source, TargetLang lang) {
  const QRegularExpression* calls = inputCallPattern(lang);
  if (!calls) return {};
  // Output calls: stdout.write(ln), print, printf, cout, write and writeln
  // (Pascal prompts are mostly written with write).
  static const QRegularExpression prompt(
      QStringLiteral(R"((?:stdout\.(?:write|writeln)|print|printf|cout|write(?:ln)?)\s*(?:\(|<<)\s*(['"])(.*?)\1)"));
  QString text = source;
  // The pairs must be replaced first, or each CR LF would turn into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList result;
  QString pending;
  for (const QString& raw : text.split(u'\n')) {
    const QString line = raw.trimmed();
    const QRegularExpressionMatch m = prompt.match(line);
    // The output text is read before the input calls of the same line, so cout << "Age: "; cin >>
    // a; gives the prompt "Age:".
    if (m.hasMatch() && !m.captured(2).trimmed().isEmpty()) pending = m.captured(2).trimmed();
    QRegularExpressionMatchIterator it = calls->globalMatch(line);
    while (it.hasNext()) {
      const QRegularExpressionMatch call = it.next();
      // Python prints the prompt of input("...") itself; generated Python asks that way.
      QString own;
      if (lang == TargetLang::python) {
        static const QRegularExpression arg(QStringLiteral(R"(\s*(['"])(.*?)\1)"));
        const QRegularExpressionMatch a =
            arg.match(line, call.capturedEnd(), QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption);
        if (a.hasMatch()) own = a.captured(2).trimmed();
      }
      if (!own.isEmpty()) result << own;
      else result << (pending.isEmpty() ? QStringLiteral("Input %1").arg(result.size() + 1) : pending);
      // A text serves one call only. After print("Age"), two plain input() calls give "Age" and
      // then "Input 2".
      pending.clear();
    }
  }
  return result;
}

// One answer may supply several lines: "3\n4\n" gives "3" and "4". An empty answer still gives one
// empty line, as if only Enter had been pressed.
QStringList EditedCodeRunner::answerLines(const QString& answer) {
  QString text = answer;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Only the final line break goes: blanks and inner empty lines are input too.
  if (text.endsWith(u'\n')) text.chop(1);
  return text.split(u'\n');
}

projects::RunPlan EditedCodeRunner::planFor(const QString& code, TargetLang lang) {
  projects::RunPlan plan;
  plan.singleSource = true;
  switch (lang) {
    case TargetLang::c: plan.kind = projects::RunKind::c; break;
    case TargetLang::cpp: plan.kind = projects::RunKind::cpp; break;
    case TargetLang::python: plan.kind = projects::RunKind::python; break;
    case TargetLang::pascal: plan.kind = projects::RunKind::pascal; break;
    case TargetLang::dart:
      plan.kind = projects::RunKind::dart;
      plan.singleSource = false;
      break;
    // A language not listed gets a plan without entry or files.
    default: return plan;
  }
  plan.entry = lang == TargetLang::dart ? QStringLiteral("main.dart") : generatedFileName(lang);
  plan.files = {{plan.entry, code}};
  return plan;
}

void EditedCodeRunner::run(const QString& code, TargetLang lang) {
  // A second call during a run is ignored, as it would overwrite the plan, prompts and lines in
  // use.
  if (running_) return;
  if (code.trimmed().isEmpty()) {
    if (emptyCode) emptyCode();
    return;
  }
  plan_ = planFor(code, lang);
  prompts_ = detectStdinPrompts(code, lang);
  lines_.clear();
  running_ = true;
  // The new number makes callbacks left from an earlier run return without effect.
  ++generation_;
  Q_EMIT runningChanged(true);
  askInitial(0);
}

// Asks question k and calls itself with k + 1 from the answer, so the interface is not blocked
// between questions. With no prompts left, or none at all, the program runs at once.
void EditedCodeRunner::askInitial(int k) {
  const int n = int(prompts_.size());
  if (k >= n) {
    runOnce();
    return;
  }
  const QString text =
      resolveStdinPrompt(prompts_, k) + QStringLiteral(" (%1/%2)").arg(k + 1).arg(n);
  // The answer may come after this object is gone, so the callback holds a guarded pointer and
  // tests it before anything else.
  QPointer<EditedCodeRunner> self(this);
  const quint64 gen = generation_;
  ask(text, [self, gen, k](std::optional<QString> answer) {
    if (!self || gen != self->generation_ || !self->running_) return;
    // A cancelled first round runs nothing and leaves the console as it was.
    if (!answer || !self->shown()) return self->end(std::nullopt);
    self->lines_ << answerLines(*answer);
    self->askInitial(k + 1);
  });
}

void EditedCodeRunner::runOnce() {
  // Every line ends with its line break, so an empty last answer is a line.
  const std::optional<QString> input =
      lines_.isEmpty() ? std::nullopt : std::optional<QString>(lines_.join(u'\n') + u'\n');
  QPointer<EditedCodeRunner> self(this);
  const quint64 gen = generation_;
  QFuture<RunnerResult> future;
  try {
    future = runners_.run(plan_, input);
  } catch (const std::exception& e) {
    onResult(QStringLiteral("[v1] Error: ") + QString::fromUtf8(e.what()));
    return;
  }
  // Passing this as context runs the continuation in this object's thread. Taking the future
  // rather than its value lets the try block below catch a failed run and show it as text.
  future.then(this, [self, gen](QFuture<RunnerResult> f) {
    if (!self || gen != self->generation_) return;
    QString text;
    try {
      text = f.result().text;
    } catch (const std::exception& e) {
      text = QStringLiteral("[v1] Error: ") + QString::fromUtf8(e.what());
    } catch (...) {
      text = QStringLiteral("[v1] Error: unknown");
    }
    self->onResult(text);
  });
}

// The outcome is dropped when the console is no longer shown. Otherwise the text either ends the
// run or leads to another question.
void EditedCodeRunner::onResult(const QString& text) {
  if (!shown()) return end(std::nullopt);
  if (!qrvWantsMoreInput(text)) return end(text);
  // One more value, then the whole program again from the start.
  QPointer<EditedCodeRunner> self(this);
  const quint64 gen = generation_;
  // The index is the number of lines already given, not of answers, so an answer of two lines
  // moves two prompts on.
  ask(resolveStdinPrompt(prompts_, lines_.size()), [self, gen, text](std::optional<QString> answer) {
    if (!self || gen != self->generation_ || !self->running_) return;
    if (!self->shown()) return self->end(std::nullopt);
    // Cancelling here still shows the output so far, unlike a cancel in the first round, because
    // the program has already run.
    if (!answer) return self->end(text);
    self->lines_ << answerLines(*answer);
    self->runOnce();
  });
}

// Without a text the run ends silently and finished is not sent. running_ is cleared before the
// signals, so their receivers may start a new run.
void EditedCodeRunner::end(std::optional<QString> text) {
  running_ = false;
  // Answers and results still on their way now carry an old number and are ignored.
  ++generation_;
  Q_EMIT runningChanged(false);
  if (text) Q_EMIT finished(qrvStripStdinEofMarker(*text));
}
