#include "services/projects/interactive_run.h"

#include "services/projects/stdin_prompts.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/stdin_eof.h"
#include "services/runners/stdin_prompt.h"

InteractiveRun::InteractiveRun(QStringList prompts) : prompts_(std::move(prompts)) {}

std::optional<QString> InteractiveRun::input() const {
  if (collected_.isEmpty()) return std::nullopt;
  // Every line ends with its line break, so an empty last answer is a line.
  return collected_.join(u'\n') + u'\n';
}

QString InteractiveRun::shownTextOf(const QString& text) {
  if (!text.contains(QString::fromUtf16(kQrvStdinEofMarker))) return text;
  return qrvStripStdinEofMarker(text);
}

bool InteractiveRun::wantsInput(const RunnerResult& result) {
  if (result.status == RunStatus::needsInput) return true;
  if (result.status != RunStatus::error) return false;
  // The Dart runner explains a read past the input inside its error line's
  // message; only text after the last error tag is the runner's own.
  const qsizetype tag = result.text.lastIndexOf(QStringLiteral("] Error: "));
  if (tag < 0) return false;
  return QStringView(result.text).mid(tag).contains(QString::fromUtf16(kQrvInputExhaustedPhrase));
}

InteractiveRun::Step InteractiveRun::feed(const QString& text, bool wantsInput) {
  if (step_ != Step::run) return step_;
  ++passes_;
  shown_ = wantsInput ? shownTextOf(text) : text;
  if (!wantsInput || passes_ >= kMaxPasses) return step_ = Step::done;
  if (!queued_.isEmpty()) {
    collected_.append(queued_.takeFirst());
    return step_ = Step::run;
  }
  question_ = resolveStdinPrompt(prompts_, collected_.size());
  return step_ = Step::ask;
}

InteractiveRun::Step InteractiveRun::answer(const QString& submitted) {
  if (step_ != Step::ask) return step_;
  QStringList lines = projects::splitStdinLines(submitted);
  collected_.append(lines.takeFirst());
  queued_.append(lines);
  question_.clear();
  return step_ = Step::run;
}

InteractiveRun::Step InteractiveRun::cancel() {
  if (step_ == Step::done) return step_;
  question_.clear();
  return step_ = Step::done;
}
