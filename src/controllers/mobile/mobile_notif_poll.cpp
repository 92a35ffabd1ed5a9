/*
 * Keeps state_.unreadCount equal to the number of notifications newer than the last-seen id. Timer
 * ticks, the start call and the closing of the teacher panel all lead to pollNotifications, and
 * its answer arrives later in a callback that updates the shared state.
 */
#include "controllers/mobile/mobile_notif_poll.h"

#include <QPointer>
#include <QTimer>

#include "controllers/mobile/mobile_editor_state.h"
#include "services/platform/notification_service.h"
#include "services/platform/quiz_server_client.h"

MobileNotifPoll::MobileNotifPoll(MobileEditorState& state, QObject* parent)
    : QObject(parent), state_(state), timer_(new QTimer(this)) {
  timer_->setInterval(kPollMs);
  connect(timer_, &QTimer::timeout, this, &MobileNotifPoll::tick);
}

QString MobileNotifPoll::newNotificationsText(int count) {
  return QStringLiteral("🔔 %1 notifikasi baru — token aktif / nilai tersimpan").arg(count);
}

void MobileNotifPoll::startNotifPoll() {
  // A restart never leaves two timers.
  timer_->start();
  pollNotifications(false);
}

void MobileNotifPoll::stop() { timer_->stop(); }

bool MobileNotifPoll::isPolling() const { return timer_->isActive(); }

void MobileNotifPoll::pollNotifications(bool showSnack) {
  // A hidden screen skips this poll only; the timer runs on and the next tick tries again.
  if (!state_.isShown()) return;
  const std::optional<QString> classCode = hooks_.classCode ? hooks_.classCode() : QuizServerClient::classCode();
  if (!classCode) return;
  const std::optional<QString> nis = hooks_.studentNis ? hooks_.studentNis() : QuizServerClient::studentNis();
  QPointer<MobileNotifPoll> self(this);
  auto done = [self, showSnack](std::optional<QList<AppNotification>> list) {
    // The answer may come after this object or the screen is gone. A missing list keeps the old
    // count, while an empty list sets it to 0.
    if (!self || !self->state_.isShown() || !list) return;
    const qint64 seen = self->hooks_.lastSeenId ? self->hooks_.lastSeenId() : NotificationService::lastSeenId();
    int count = 0;
    for (const AppNotification& n : *list)
      if (n.id > seen) ++count;
    MobileEditorState& s = self->state_;
    if (count == s.unreadCount) return;
    // Has to be worked out before unreadCount is overwritten. Going from 2 to 5 is a rise, and the
    // message then names 5, the full count.
    const bool rose = count > s.unreadCount;
    s.unreadCount = count;
    s.notify();
    if (rose && showSnack && s.isShown() && self->hooks_.showPersistent)
      self->hooks_.showPersistent(newNotificationsText(count), s.english ? QStringLiteral("View") : QStringLiteral("Lihat"),
                                  [self] {
                                    if (self) self->openTeacherPanel();
                                  });
  };
  if (hooks_.fetch) hooks_.fetch(classCode, nis, done);
  else NotificationService::fetchStudentNotifications(classCode, nis, this, done);
}

void MobileNotifPoll::openTeacherPanel() {
  if (!hooks_.openTeacherPanel) return;
  // The panel can outlive this object, so its closing callback checks the pointer first.
  QPointer<MobileNotifPoll> self(this);
  hooks_.openTeacherPanel([self] {
    if (self && self->state_.isShown()) self->pollNotifications(false);
  });
}
