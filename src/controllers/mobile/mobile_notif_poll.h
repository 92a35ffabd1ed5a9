#pragma once
// MobileNotifPoll: the phone screen's bell. Every 120 seconds (and once at
// once, silently) it counts the class's notifications above the stored
// last-seen id; a rise found by the timer's poll shows "🔔 N notifikasi baru —
// token aktif / nilai tersimpan" with "Lihat", which opens the teacher panel.
// Closing the panel polls again silently. Without a class code nothing is
// asked and the count stays. Requests and storage go through hooks (the
// notification service when unset).

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "models/classroom/classroom_records.h"

class MobileEditorState;
class QTimer;

struct MobileNotifHooks {
  using Done = std::function<void(std::optional<QList<AppNotification>>)>;
  std::function<std::optional<QString>()> classCode, studentNis;
  std::function<void(const std::optional<QString>& classCode, const std::optional<QString>& nis, Done done)> fetch;
  std::function<qint64()> lastSeenId;
  // A message that stays until its action is pressed or it is dismissed.
  std::function<void(const QString& text, const QString& action, std::function<void()> onAction)> showPersistent;
  // Opens the teacher panel; `closed` runs when it closes.
  std::function<void(std::function<void()> closed)> openTeacherPanel;
};

class MobileNotifPoll : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPollMs = 120'000;

  explicit MobileNotifPoll(MobileEditorState& state, QObject* parent = nullptr);

  MobileNotifHooks& hooks() { return hooks_; }

  // Restarts the 120-second timer and polls once without the message.
  void startNotifPoll();
  void stop();
  bool isPolling() const;
  // What a tick of the timer does.
  void tick() { pollNotifications(true); }
  void pollNotifications(bool showSnack = false);
  void openTeacherPanel();
  static QString newNotificationsText(int count);

 private:
  MobileEditorState& state_;
  MobileNotifHooks hooks_;
  QTimer* timer_;
};
