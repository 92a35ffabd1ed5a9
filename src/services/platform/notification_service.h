#pragma once
// The classroom server's client for the student and the teacher.
//
//   student      lastSeenId() setLastSeenId() fetchStudentNotifications()
//   login        teacherToken() teacherInfo() loginTeacherDetailed() logoutTeacher()
//   alerts       fetchTeacherAlerts()
//   management   fetchManagedClasses() fetchManagedQuestions() fetchManagedResults()
//                createManagedClass() deleteManagedClass() saveManagedQuestion()
//                deleteManagedQuestion() deleteManagedResult()
//
// No state of its own: every call reads the profile (QuizServerClient), the
// preferences and the credential store anew. The teacher's token lives only
// in the credential store; on a desktop without one a login holds for this
// run only (kept in memory, nothing written). The token is sent where the
// server expects it (field "token") and is never logged, shown or stored in
// the clear.
//
// Nothing throws: no class code or token, a time-out, a status other than
// 200, a body that is not a JSON object, an "ok" other than true where the
// call needs it or a field of the wrong kind all end as nullopt (or, for the
// login, an error code). Answers run only while `context` lives.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/classroom_records.h"
#include "services/core/json.h"
#include "services/net/http_client.h"

class QObject;

class NotificationService {
 public:
  static inline const QString kLastSeenKey = QStringLiteral("app_notif_last_seen_v1");
  static inline const QString kTeacherNameKey = QStringLiteral("teacher_dev_name_v1");
  static inline const QString kTeacherSchoolKey = QStringLiteral("teacher_dev_school_v1");
  // The credential-store entry of the teacher's token.
  static inline const QString kTeacherTokenEntry = QStringLiteral("teacher_token");
  static constexpr int kTimeoutMs = 6000;  // student notifications
  static constexpr int kLoginTimeoutMs = 8000;
  static constexpr int kAlertsTimeoutMs = 6000;
  static constexpr int kManageTimeoutMs = 8000;

  // Login error codes of the client itself; the server's own codes
  // ("invalid_credentials", "not_allowed", "rate_limited", "missing_fields", ...)
  // pass through unchanged.
  static inline const QString kHttpError = QStringLiteral("http_error");
  static inline const QString kBadResponse = QStringLiteral("bad_response");
  static inline const QString kNetwork = QStringLiteral("network");
  // The server accepted the login but the credential store refused the token.
  static inline const QString kCredentialStore = QStringLiteral("credential_store");

  // ---- student --------------------------------------------------------------------
  // The stored last-seen id, 0 when none.
  static qint64 lastSeenId();
  // Stores `id` only when it is greater than the stored one.
  static void setLastSeenId(qint64 id);

  using Done = std::function<void(std::optional<QList<AppNotification>>)>;
  // A missing class code is taken from the stored profile; with none (or an
  // empty one) the answer is nullopt and nothing is sent.
  static void fetchStudentNotifications(const std::optional<QString>& classCode, const std::optional<QString>& nis,
                                        QObject* context, Done done);
  static std::optional<QList<AppNotification>> readStudentNotifications(const HttpResponse& response);

  // ---- teacher login ----------------------------------------------------------------
  // The token, trimmed; nullopt when there is none (or the store cannot be read).
  static void teacherToken(QObject* context, std::function<void(std::optional<QString>)> done);
  // The logged-in teacher: nullopt unless a name (not blank) and a token are
  // both there. A name left without its token counts as logged out.
  static void teacherInfo(QObject* context, std::function<void(std::optional<TeacherInfo>)> done);
  // POST /api/teacher_login.php; the password is sent exactly as given. Only a
  // successful login replaces the stored token, name and school.
  static void loginTeacherDetailed(const QString& username, const QString& password, QObject* context,
                                   std::function<void(TeacherLoginResult)> done);
  // Forgets the token, name and school (the server is not told).
  static void logoutTeacher(QObject* context, std::function<void()> done = {});
  // How a login reply is read, before anything is stored (tests).
  static TeacherLoginResult readLoginReply(const HttpResponse& response);

  // ---- teacher alerts ----------------------------------------------------------------
  // nullopt without a request when there is no token.
  static void fetchTeacherAlerts(QObject* context, std::function<void(std::optional<TeacherAlerts>)> done);
  static std::optional<TeacherAlerts> readTeacherAlerts(const HttpResponse& response);

  // ---- management -------------------------------------------------------------------
  // Each sends "action", "token", then its fields, and answers the reply object
  // (status 200 and a JSON object, whatever its "ok"); nullopt without a token
  // (nothing sent) or on any failure. Callers test "ok" themselves.
  using ReplyDone = std::function<void(std::optional<Json>)>;
  static void teacherManageGet(const QString& action, const HttpFields& extra, QObject* context, ReplyDone done);
  static void teacherManagePost(const QString& action, const HttpFields& fields, QObject* context, ReplyDone done);

  // "ok" true: the class objects of "classes" (an empty list when it holds no
  // list); else nullopt. A class field of the wrong kind fails the call.
  static void fetchManagedClasses(QObject* context, std::function<void(std::optional<QList<ManagedClass>>)> done);
  // The bank is always the Dart track's ("lang" = "dart").
  static void fetchManagedQuestions(qint64 classId, qint64 phase, QObject* context, ReplyDone done);
  static void fetchManagedResults(qint64 classId, QObject* context, ReplyDone done);
  static void createManagedClass(const QString& className, QObject* context, ReplyDone done);
  static void deleteManagedClass(qint64 classId, QObject* context, ReplyDone done);
  // "answer" is sent 1-based; one field "option[i]" per option, in order.
  static void saveManagedQuestion(qint64 classId, qint64 phase, const QString& question, const QStringList& options,
                                  int answerIndex, QObject* context, ReplyDone done);
  static void deleteManagedQuestion(qint64 questionId, QObject* context, ReplyDone done);
  static void deleteManagedResult(qint64 resultId, QObject* context, ReplyDone done);

  // Tests: forget a login held in memory.
  static void resetSessionForTesting();
};
