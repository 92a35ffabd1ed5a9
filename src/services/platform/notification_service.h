#pragma once
// The student's class notifications: the list the classroom server keeps for
// a class (and a student), and the id of the last one the student has seen.
// The workspace polls the list to offer the teacher panel when something new
// arrived; only the teacher panel moves the last-seen id.
//
// The fetch never throws: no class code, a time-out, a status other than 200,
// a body that is not a JSON object, an "ok" other than true or a field of the
// wrong kind all end as nullopt. The answer runs only while `context` lives.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct HttpResponse;
class QObject;

struct AppNotification {
  int id = 0;
  QString type;
  QString title;
  std::optional<QString> body;
  QString createdAt;
};

class NotificationService {
 public:
  static inline const QString kLastSeenKey = QStringLiteral("app_notif_last_seen_v1");
  static constexpr int kTimeoutMs = 6000;

  // The stored last-seen id, 0 when none.
  static int lastSeenId();
  // Stores `id` only when it is greater than the stored one.
  static void setLastSeenId(int id);

  using Done = std::function<void(std::optional<QList<AppNotification>>)>;
  // A missing class code is taken from the stored profile; with none (or an
  // empty one) the answer is nullopt and nothing is sent.
  static void fetchStudentNotifications(const std::optional<QString>& classCode, const std::optional<QString>& nis,
                                        QObject* context, Done done);
  // How a reply is read (exposed for tests).
  static std::optional<QList<AppNotification>> readStudentNotifications(const HttpResponse& response);
};
