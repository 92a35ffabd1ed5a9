/*
 * Rewrites the import header of a source text, and drives fake debounce timers from a hand-moved
 * clock. The clock and each timer it makes share one entry: the timer sets the due time and
 * callback, and the clock finds the entry and fires it, so no real time passes. A timer refers to
 * its clock and must not be used after it.
 */
#include "support/fake_code_intel.h"

#include <QRegularExpression>
#include <algorithm>

namespace qvtest {

QString FakeAutocomplete::addMissingImports(const QString& source, const QStringList& uris) const {
  static const QRegularExpression headerLine(QStringLiteral("^\\s*(library |import |export |part |$)"));
  static const QRegularExpression importLine(
      QStringLiteral("^\\s*import\\s+['\"]([^'\"]+)['\"]\\s*;?\\s*$"));
  const QStringList lines = source.split(u'\n');
  int header = 0;
  while (header < lines.size() && headerLine.match(lines[header]).hasMatch()) ++header;
  QStringList have;
  for (int i = 0; i < header; ++i) {
    const auto m = importLine.match(lines[i]);
    if (m.hasMatch()) have << m.captured(1);
  }
  bool missing = false;
  for (const QString& u : uris)
    if (!have.contains(u)) missing = true;
  if (!missing) return source;
  QStringList all = have;
  for (const QString& u : uris)
    if (!all.contains(u)) all << u;
  std::sort(all.begin(), all.end());
  QStringList kept;
  int lastLibrary = -1;
  for (int i = 0; i < header; ++i) {
    // Plain imports are dropped here and written back sorted, in single quotes. One with a suffix
    // such as "as p" doesn't match and stays among the kept lines.
    if (importLine.match(lines[i]).hasMatch()) continue;
    kept << lines[i];
    if (lines[i].trimmed().startsWith(u"library ")) lastLibrary = kept.size() - 1;
  }
  QStringList imports;
  for (const QString& u : all) imports << QStringLiteral("import '") + u + QStringLiteral("';");
  QStringList out = kept.mid(0, lastLibrary + 1);
  out << imports << kept.mid(lastLibrary + 1) << lines.mid(header);
  return out.join(u'\n');
}

class ManualTimer : public DebounceTimer {
 public:
  ManualTimer(ManualClock& clock, std::shared_ptr<ManualClock::Entry> entry)
      : clock_(clock), entry_(std::move(entry)) {}
  void start(int ms, std::function<void()> fire) override {
    entry_->due = clock_.now() + ms;
    entry_->fire = std::move(fire);
  }
  void cancel() override { entry_->due = -1; }
  bool isActive() const override { return entry_->due >= 0; }

 private:
  ManualClock& clock_;
  std::shared_ptr<ManualClock::Entry> entry_;
};

std::unique_ptr<DebounceTimer> ManualClock::makeTimer() {
  timers_.push_back(std::make_shared<Entry>());
  return std::make_unique<ManualTimer>(*this, timers_.back());
}

// Fires due timers in order of time, setting now_ to each due time first: with timers at 10 and
// 30, advance(50) runs them at 10 and 30 and ends at 50. A callback that starts its timer again
// within the span fires again in the same call.
void ManualClock::advance(int ms) {
  const int until = now_ + ms;
  while (true) {
    std::shared_ptr<Entry> next;
    for (const auto& t : timers_)
      if (t->due >= 0 && t->due <= until && (!next || t->due < next->due)) next = t;
    if (!next) break;
    now_ = next->due;
    // Cleared before the callback runs, so that a restart from inside it isn't wiped afterwards.
    next->due = -1;
    if (next->fire) next->fire();
  }
  now_ = until;
}

}  // namespace qvtest
