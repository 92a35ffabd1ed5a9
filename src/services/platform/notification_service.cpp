#include "services/platform/notification_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "services/core/json.h"
#include "services/core/preferences.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"

int NotificationService::lastSeenId() {
  return int(Preferences::shared().integer(kLastSeenKey).value_or(0));
}

void NotificationService::setLastSeenId(int id) {
  if (id > lastSeenId()) Preferences::shared().setInt(kLastSeenKey, id);
}

std::optional<QList<AppNotification>> NotificationService::readStudentNotifications(const HttpResponse& response) {
  const std::optional<Json> reply = classroomReply(response);
  if (!reply) return std::nullopt;
  QList<AppNotification> out;
  const auto list = reply->find("notifications");
  if (list == reply->end() || !list->is_array()) return out;
  try {
    for (const Json& element : *list) {
      if (!element.is_object()) continue;
      AppNotification n;
      if (const std::optional<double> id = qv::optionalNumber(element, "id")) n.id = int(std::trunc(*id));
      n.type = qv::optionalString(element, "type").value_or(QString());
      n.title = qv::optionalString(element, "title").value_or(QString());
      n.body = qv::optionalString(element, "body");
      n.createdAt = qv::optionalString(element, "created_at").value_or(QString());
      out.append(n);
    }
  } catch (const std::exception&) {
    // A field of the wrong kind spoils the whole answer.
    return std::nullopt;
  }
  return out;
}

void NotificationService::fetchStudentNotifications(const std::optional<QString>& classCode,
                                                    const std::optional<QString>& nis, QObject* context, Done done) {
  auto finish = [hasContext = context != nullptr, ctx = QPointer<QObject>(context),
                 done = std::move(done)](const std::optional<QList<AppNotification>>& result) {
    if (hasContext && !ctx) return;
    if (done) done(result);
  };
  const QString code = classCode ? classCode->trimmed() : QuizServerClient::classCode().value_or(QString());
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/notifications.php"));
  if (code.isEmpty() || url.isEmpty()) {
    QTimer::singleShot(0, context ? context : QCoreApplication::instance(), [finish] {
      const std::optional<QList<AppNotification>> none;
      finish(none);
    });
    return;
  }
  HttpFields query{{QStringLiteral("class"), code}};
  if (nis && !nis->trimmed().isEmpty()) query.append({QStringLiteral("nis"), nis->trimmed()});
  query.append({QStringLiteral("after_id"), QStringLiteral("0")});
  HttpClient::get(url, query, kTimeoutMs, context,
                  [finish](const HttpResponse& r) { finish(readStudentNotifications(r)); });
}
