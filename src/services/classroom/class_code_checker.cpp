/*
 * Looks up a class code once typing pauses and publishes the outcome through changed().
 * textChanged() restarts a single pause timer whose end runs checkClassCode(), while start() skips
 * the pause for text that is already there. text_ keeps the field as typed, and sequence_ ties a
 * reply to the request it answers.
 */
#include "services/classroom/class_code_checker.h"

ClassCodeChecker::ClassCodeChecker(ClassroomTimers& timers, Lookup lookup, QObject* parent)
    : QObject(parent), timers_(timers), lookup_(std::move(lookup)) {
  if (!lookup_) lookup_ = &QuizServerClient::fetchClassInfo;
}

ClassCodeChecker::~ClassCodeChecker() { stop(); }

QString ClassCodeChecker::foundText(const ClassInfo& info) {
  QString text = QStringLiteral("✓ Kelas ") + info.className;
  if (info.schoolName && !info.schoolName->isEmpty()) text += QStringLiteral(" — ") + *info.schoolName;
  return text;
}

bool ClassCodeChecker::checkScheduled() const { return pending_ != 0 && timers_.pending(pending_); }

void ClassCodeChecker::start(const QString& fieldText) {
  if (started_) return;
  started_ = true;
  text_ = fieldText;
  if (!text_.trimmed().isEmpty()) scheduleCheckNow();
}

void ClassCodeChecker::textChanged(const QString& fieldText) {
  // Typing counts as a start, so a later start() cannot replace the newer text.
  started_ = true;
  text_ = fieldText;
  // A reply still on its way belongs to an older text: it must not show.
  ++sequence_;
  checking_ = true;
  status_.clear();
  Q_EMIT changed();
  scheduleCheck();
}

void ClassCodeChecker::stop() {
  if (pending_) timers_.cancel(pending_);
  pending_ = 0;
}

void ClassCodeChecker::scheduleCheck() {
  stop();
  pending_ = timers_.after(kPauseMs, this, [this] {
    pending_ = 0;
    checkClassCode();
  });
}

void ClassCodeChecker::scheduleCheckNow() {
  stop();
  checking_ = true;
  status_.clear();
  checkClassCode();
  Q_EMIT changed();
}

void ClassCodeChecker::checkClassCode() {
  const QString code = text_.trimmed().toUpper();
  if (code.isEmpty()) {
    checking_ = false;
    status_.clear();
    Q_EMIT changed();
    return;
  }
  checking_ = true;
  status_.clear();
  // Taking a new number also outdates earlier requests: on a fresh checker textChanged() makes it
  // 1, this request takes 2, and another keystroke makes it 3, so reply 2 is dropped.
  const int mine = ++sequence_;
  lookup_(code, this, [this, mine](std::optional<ClassInfo> info) {
    if (mine != sequence_) return;
    checking_ = false;
    valid_ = info.has_value();
    status_ = info ? foundText(*info) : kNotFoundText;
    Q_EMIT changed();
  });
}
