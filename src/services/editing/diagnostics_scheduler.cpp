/*
 * Delays analysis until typing pauses, then keeps the diagnostics, underline ranges, line markers
 * and symbol index in step. schedule() stores the newest text and restarts the timer; when it
 * fires, analyzeNow() calls the source's functions and signals only if the ranges or diagnostics
 * differ or the index was rebuilt. clear() drops the diagnostics but not the index, which
 * schedule() releases itself for a language without symbol analysis.
 */
#include "services/editing/diagnostics_scheduler.h"

#include <algorithm>

#include "services/editing/editor_settings.h"

QtDebounceTimer::QtDebounceTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (fire_) fire_();
  });
}

void QtDebounceTimer::start(int ms, std::function<void()> fire) {
  fire_ = std::move(fire);
  // Starting a running QTimer restarts its interval, so a burst of calls ends in one fire with the
  // last callback.
  timer_.start(ms);
}

void QtDebounceTimer::cancel() { timer_.stop(); }
bool QtDebounceTimer::isActive() const { return timer_.isActive(); }

bool DiagnosticRanges::set(const QList<DartDiagnostic>& diagnostics) {
  QList<TextRange> e, w, i;
  for (const DartDiagnostic& d : diagnostics) {
    const TextRange r{d.offset, d.offset + d.length};
    switch (d.severity) {
      case DiagSeverity::error: e.append(r); break;
      case DiagSeverity::warning: w.append(r); break;
      case DiagSeverity::info: i.append(r); break;
    }
  }
  // The lists are compared in order, so the same ranges in another order count as a change.
  if (e == errors && w == warnings && i == infos) return false;
  errors = e;
  warnings = w;
  infos = i;
  return true;
}

QMap<int, DartDiagnostic> lineMarkers(const QList<DartDiagnostic>& diagnostics, const QString& text) {
  QMap<int, DartDiagnostic> out;
  for (const DartDiagnostic& d : diagnostics) {
    if (d.severity == DiagSeverity::info) continue;
    const int line = d.lineOf(text);
    const auto it = out.constFind(line);
    // A later diagnostic replaces the line's marker only when it is an error and the marker is
    // not.
    if (it == out.constEnd() ||
        (d.severity == DiagSeverity::error && it->severity != DiagSeverity::error))
      out.insert(line, d);
  }
  return out;
}

DiagnosticsScheduler::DiagnosticsScheduler(DiagnosticsSource source,
                                           std::unique_ptr<DebounceTimer> timer, QObject* parent)
    : QObject(parent), source_(std::move(source)), timer_(std::move(timer)) {
  // From here on timer_ is never null, which schedule(), clear() and pending() rely on.
  if (!timer_) timer_ = std::make_unique<QtDebounceTimer>();
}

void DiagnosticsScheduler::setProjectContext(const QSet<QString>& projectFiles,
                                             const QSet<QString>& externalNames) {
  projectFiles_ = projectFiles;
  externalNames_ = externalNames;
}

void DiagnosticsScheduler::schedule(const QString& currentText) {
  pendingText_ = currentText;
  if (!hasSymbolIntelligence(language_)) {
    clear();
    if (index_) {
      index_.reset();
      lastIndexed_.clear();
      Q_EMIT rebuildNeeded();
    }
    return;
  }
  // An unchanged text schedules nothing and leaves a pending run alone.
  if (currentText == lastAnalyzed_) return;
  timer_->cancel();
  // pendingText_ is read when the timer fires, not when it is set.
  timer_->start(delayMs, [this] { analyzeNow(pendingText_); });
}

void DiagnosticsScheduler::analyzeNow(const QString& text) {
  lastAnalyzed_ = text;
  ++runs_;
  QList<DartDiagnostic> found;
  if (source_.diagnose) found = source_.diagnose(language_, text, projectFiles_, externalNames_);
  bool indexRebuilt = false;
  if (hasSymbolIntelligence(language_) && text != lastIndexed_ && source_.index) {
    lastIndexed_ = text;
    index_ = source_.index(language_, text);
    indexRebuilt = true;
  }
  const bool changed = found != diagnostics_;
  diagnostics_ = found;
  markers_ = lineMarkers(found, text);
  // Signals come last, so a slot that reads the diagnostics, markers or index already gets the new
  // ones.
  if (ranges_.set(found)) Q_EMIT rangesChanged();
  if (indexRebuilt || changed) Q_EMIT rebuildNeeded();
}

void DiagnosticsScheduler::clear() {
  timer_->cancel();
  // schedule() comes here on every change in an unsupported language; with nothing to drop, no
  // signal goes out.
  if (ranges_.isEmpty() && diagnostics_.isEmpty()) return;
  diagnostics_.clear();
  markers_.clear();
  ranges_.set({});
  Q_EMIT rangesChanged();
  Q_EMIT rebuildNeeded();
}
