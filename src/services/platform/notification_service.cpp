/*
 * Talks to the classroom server for students and teachers and hands back parsed records through
 * callbacks. A call wraps its callback in guarded(), finds the endpoint and, for teacher calls,
 * the token, sends the request through HttpClient, and lets a reader function turn the response
 * into a value, nullopt or an error code. The teacher's login is spread over three places: the
 * token in the credential store, name and school in the preferences, or all of it in
 * memoryLogin(), which is asked first. Login and logout have to keep these three in step.
 */
#include "services/platform/notification_service.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "services/core/preferences.h"
#include "services/platform/credential_store.h"
#include "services/platform/quiz_server_client.h"

namespace {

// A login kept for this run only, when the desktop has no credential store.
std::optional<TeacherSession>& memoryLogin() {
  // The one login held in memory, shared by the functions below; empty means that the credential
  // store and the preferences decide. loginTeacherDetailed() fills it only when the store answers
  // "unavailable".
  static std::optional<TeacherSession> session;
  return session;
}

// Runs `done` only while `context` lives (a null context: always).
template <class F>
auto guarded(QObject* context, F done) {
  // hasContext is recorded at wrapping time, because a null QPointer alone cannot tell "no context
  // was given" from "the context has been destroyed". The first must still answer, the second must
  // not. The wrapper can be copied, so one callback can serve both the early exits and the reply
  // handler of a call.
  return [hasContext = context != nullptr, ctx = QPointer<QObject>(context), done = std::move(done)](auto&&... args) {
    if (hasContext && !ctx) return;
    // An empty callback is allowed and skipped, as with the default argument of logoutTeacher();
    // calling an empty std::function would throw.
    if (done) done(std::forward<decltype(args)>(args)...);
  };
}

// Answers on the next turn of the event loop, as a request would.
void soon(QObject* context, std::function<void()> fn) {
  // With a context as receiver, Qt drops the queued call if that object is destroyed first;
  // without one the application object stands in. Answering later rather than at once means a
  // caller sees the same order of events whether or not a request was sent.
  QTimer::singleShot(0, context ? context : QCoreApplication::instance(), std::move(fn));
}

// Missing, failed and unavailable all become nullopt, so callers cannot tell an unreadable store
// from no login. Stored text is trimmed: " abc\n" gives "abc", and blank text counts as no token.
std::optional<QString> tokenFrom(CredentialStore::ReadStatus status, const QByteArray& secret) {
  if (status != CredentialStore::ReadStatus::found) return std::nullopt;
  const QString token = QString::fromUtf8(secret).trimmed();
  if (token.isEmpty()) return std::nullopt;
  return token;
}

// Runs `withToken` with the stored token, or answers nullopt without one.
void needToken(QObject* context, NotificationService::ReplyDone done,
               std::function<void(const QString& token, NotificationService::ReplyDone done)> withToken) {
  // `done` is called here without a test for emptiness, so it has to be callable; both management
  // calls pass one already wrapped by guarded(). It is handed on as a copy, and exactly one of the
  // two paths below uses it.
  NotificationService::teacherToken(context, [done = std::move(done), withToken = std::move(withToken)](
                                                 std::optional<QString> token) {
    if (!token) {
      done(std::nullopt);
      return;
    }
    withToken(*token, done);
  });
}

std::optional<Json> manageReply(const HttpResponse& r) {
  if (r.status != 200) return std::nullopt;
  return jsonObjectBody(r);
}

}  // namespace

// ---- student --------------------------------------------------------------------------

qint64 NotificationService::lastSeenId() { return Preferences::shared().integer(kLastSeenKey).value_or(0); }

// The mark only moves forward, so answers handled out of order cannot lower it: with 40 stored, 38
// is ignored and 41 is kept. With nothing stored the comparison is against 0, so zero and negative
// ids are not stored.
void NotificationService::setLastSeenId(qint64 id) {
  if (id > lastSeenId()) Preferences::shared().setInt(kLastSeenKey, id);
}

std::optional<QList<AppNotification>> NotificationService::readStudentNotifications(const HttpResponse& response) {
  const std::optional<Json> reply = classroomReply(response);
  if (!reply) return std::nullopt;
  try {
    return classroom::readObjects(*reply, "notifications", &classroom::readNotification);
  } catch (const std::exception&) {
    // A field of the wrong kind spoils the whole answer.
    return std::nullopt;
  }
}

void NotificationService::fetchStudentNotifications(const std::optional<QString>& classCode,
                                                    const std::optional<QString>& nis, QObject* context, Done done) {
  auto finish = guarded(context, std::move(done));
  // Copied into both the early answer and the reply handler below; only one of them runs for a
  // call.
  const QString code = classCode ? classCode->trimmed() : QuizServerClient::classCode().value_or(QString());
  // The stored profile is used only when classCode is nullopt. A code that is given but blank is
  // trimmed to empty and ends in the early exit, without falling back to the profile.
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/notifications.php"));
  if (code.isEmpty() || url.isEmpty()) {
    soon(context, [finish] {
      const std::optional<QList<AppNotification>> none;
      finish(none);
    });
    return;
  }
  HttpFields query{{QStringLiteral("class"), code}};
  // A blank "nis" is left out of the query altogether rather than sent as an empty field.
  if (nis && !nis->trimmed().isEmpty()) query.append({QStringLiteral("nis"), nis->trimmed()});
  // Sent as 0 whatever lastSeenId() holds: the stored mark plays no part in this request.
  query.append({QStringLiteral("after_id"), QStringLiteral("0")});
  HttpClient::get(url, query, kTimeoutMs, context,
                  [finish](const HttpResponse& r) { finish(readStudentNotifications(r)); });
}

// ---- teacher login ------------------------------------------------------------------------

void NotificationService::teacherToken(QObject* context, std::function<void(std::optional<QString>)> done) {
  auto finish = guarded(context, std::move(done));
  // Memory comes before the credential store, so a login made for this run hides a token the store
  // may still hold.
  if (memoryLogin()) {
    // Copied now, because a logout may empty memoryLogin() before the queued answer runs.
    const QString token = memoryLogin()->token;
    soon(context, [finish, token] { finish(std::optional<QString>(token)); });
    return;
  }
  CredentialStore::readSecret(kTeacherTokenEntry, context,
                              [finish](CredentialStore::ReadStatus status, const QByteArray& secret) {
                                finish(tokenFrom(status, secret));
                              });
}

void NotificationService::teacherInfo(QObject* context, std::function<void(std::optional<TeacherInfo>)> done) {
  auto finish = guarded(context, std::move(done));
  if (memoryLogin()) {
    // The last field is true for a login held in memory and false below for one read from the
    // preferences and the credential store.
    const TeacherInfo info{memoryLogin()->name.trimmed(), memoryLogin()->school, true};
    soon(context, [finish, info] { finish(std::optional<TeacherInfo>(info)); });
    return;
  }
  Preferences& prefs = Preferences::shared();
  // The name is looked at first because it is at hand at once; when it is blank, the credential
  // store need not be asked.
  const QString name = prefs.getString(kTeacherNameKey).trimmed();
  if (name.isEmpty()) {
    soon(context, [finish] {
      const std::optional<TeacherInfo> none;
      finish(none);
    });
    return;
  }
  // A name whose token is gone (a reset keyring) is not a login.
  teacherToken(context, [finish, name](std::optional<QString> token) {
    if (!token) {
      const std::optional<TeacherInfo> none;
      finish(none);
      return;
    }
    finish(std::optional<TeacherInfo>(TeacherInfo{name, Preferences::shared().string(kTeacherSchoolKey), false}));
  });
}

// Checks run from the outside in, and the first that fails picks the code: no reply is "network",
// a status other than 200 is "http_error", a body that does not parse is "network" again, and JSON
// that is not an object is "bad_response". Nothing is stored here, which lets the caller decide
// what a session leads to.
TeacherLoginResult NotificationService::readLoginReply(const HttpResponse& r) {
  auto failed = [](const QString& code) {
    TeacherLoginResult out;
    out.error = code;
    return out;
  };
  if (!r.hasReply()) return failed(kNetwork);
  if (r.status != 200) return failed(kHttpError);
  const std::optional<Json> body = jsonBody(r);
  if (!body) return failed(kNetwork);
  if (!body->is_object()) return failed(kBadResponse);
  try {
    const auto ok = body->find("ok");
    // Only a JSON true counts as success. A 1 or the text "true" falls through to the error branch
    // below.
    if (ok != body->end() && ok->is_boolean() && ok->get<bool>()) {
      const std::optional<QString> token = qv::optionalString(*body, "token");
      const std::optional<QString> name = qv::optionalString(*body, "name");
      const std::optional<QString> school = qv::optionalString(*body, "school");
      // A blank name would leave a login that counts as logged out.
      if (!token || token->trimmed().isEmpty() || !name || name->trimmed().isEmpty()) return failed(kBadResponse);
      TeacherLoginResult out;
      out.session = TeacherSession{*token, *name, school};
      return out;
    }
    const std::optional<QString> error = qv::optionalString(*body, "error");
    // {"ok": false, "error": "rate_limited"} gives "rate_limited"; the same reply without "error",
    // or with an empty one, gives "bad_response".
    return failed(error && !error->isEmpty() ? *error : kBadResponse);
  } catch (const std::exception&) {
    // An exception while the fields are read is reported like a body that does not parse.
    return failed(kNetwork);
  }
}

void NotificationService::loginTeacherDetailed(const QString& username, const QString& password, QObject* context,
                                               std::function<void(TeacherLoginResult)> done) {
  // Only the answer is tied to the caller's context; the request and the store write below are
  // given a null context.
  auto finish = guarded(context, std::move(done));
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/teacher_login.php"));
  if (url.isEmpty()) {
    soon(context, [finish] {
      TeacherLoginResult out;
      out.error = kNetwork;
      finish(out);
    });
    return;
  }
  // The request and the storing run to their end even when the caller goes
  // meanwhile, so a login never stops half stored; only the answer is dropped.
  HttpClient::postForm(
      url, {{QStringLiteral("username"), username}, {QStringLiteral("password"), password}}, kLoginTimeoutMs, nullptr,
      [finish](const HttpResponse& r) {
        TeacherLoginResult result = readLoginReply(r);
        if (!result.session) {
          finish(result);
          return;
        }
        // A separate copy, since the failed branch below empties result.session while the callback
        // still owns what it has to store.
        const TeacherSession session = *result.session;
        // The token is stored before the name and school. The other way round, a refused token
        // would leave the new teacher's name beside the previous teacher's token, and
        // teacherInfo() would take the two for one login.
        CredentialStore::writeSecret(
            kTeacherTokenEntry, session.token.toUtf8(), nullptr,
            [finish, result, session](CredentialStore::WriteStatus status) mutable {
              Preferences& prefs = Preferences::shared();
              // Preferences and memoryLogin() are left untouched here, so a login that was there
              // before stays as it was.
              if (status == CredentialStore::WriteStatus::failed) {
                result.session.reset();
                result.error = kCredentialStore;
                finish(result);
                return;
              }
              if (status == CredentialStore::WriteStatus::unavailable) {
                // No store on this desktop: the login holds for this run, and
                // nothing of it is written.
                memoryLogin() = session;
                // A name from an earlier login must not stay behind: memoryLogin() is empty after
                // a restart, and teacherInfo() would then go by the stored name again.
                prefs.remove(kTeacherNameKey);
                prefs.remove(kTeacherSchoolKey);
                result.sessionOnly = true;
                finish(result);
                return;
              }
              // Without this, an earlier login held in memory would go on answering teacherToken()
              // and teacherInfo() in place of the one just stored.
              memoryLogin().reset();
              prefs.setString(kTeacherNameKey, session.name);
              if (session.school && !session.school->isEmpty()) {
                prefs.setString(kTeacherSchoolKey, *session.school);
              } else {
                // Otherwise the previous teacher's school would be shown with the new name.
                prefs.remove(kTeacherSchoolKey);
              }
              finish(result);
            });
      },
      HttpClient::Redirects::refuse);
}

// Memory and preferences are cleared before the function returns, so a teacherInfo() call made
// straight afterwards already answers nullopt. The token goes asynchronously, under a null context
// so that the removal does not depend on the caller staying alive; `done` follows when the store
// has answered.
void NotificationService::logoutTeacher(QObject* context, std::function<void()> done) {
  auto finish = guarded(context, std::move(done));
  memoryLogin().reset();
  Preferences::shared().remove(kTeacherNameKey);
  Preferences::shared().remove(kTeacherSchoolKey);
  CredentialStore::removeSecret(kTeacherTokenEntry, nullptr, [finish](CredentialStore::WriteStatus) { finish(); });
}

// Clears memory only; the preferences and the credential store keep what they hold.
void NotificationService::resetSessionForTesting() { memoryLogin().reset(); }

// ---- teacher alerts -------------------------------------------------------------------------

std::optional<TeacherAlerts> NotificationService::readTeacherAlerts(const HttpResponse& response) {
  const std::optional<Json> reply = classroomReply(response);
  if (!reply) return std::nullopt;
  // Both lists have to be readable: an exception in either one discards the whole result,
  // including a list already read.
  try {
    TeacherAlerts out;
    out.alerts = classroom::readObjects(*reply, "alerts", &classroom::readTeacherAlert);
    out.phaseAlerts = classroom::readObjects(*reply, "phase_alerts", &classroom::readTeacherPhaseAlert);
    // Counts the plain alerts only: 2 alerts and 3 phase alerts give a count of 2.
    out.count = int(out.alerts.size());
    return out;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void NotificationService::fetchTeacherAlerts(QObject* context,
                                             std::function<void(std::optional<TeacherAlerts>)> done) {
  auto finish = guarded(context, std::move(done));
  // Keeping the raw context pointer is sound here, because teacherToken() runs this callback only
  // while a given context lives. That is what allows it to be passed on to HttpClient::get()
  // below.
  teacherToken(context, [context, finish](std::optional<QString> token) {
    const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/teacher_notifications.php"));
    if (!token || url.isEmpty()) {
      const std::optional<TeacherAlerts> none;
      finish(none);
      return;
    }
    HttpClient::get(url, {{QStringLiteral("token"), *token}}, kAlertsTimeoutMs, context,
                    [finish](const HttpResponse& r) { finish(readTeacherAlerts(r)); });
  });
}

// ---- management -----------------------------------------------------------------------------

void NotificationService::teacherManageGet(const QString& action, const HttpFields& extra, QObject* context,
                                           ReplyDone done) {
  // The guard is put on before the token is asked for, so it covers both waits, the one for the
  // token and the one for the reply. The endpoint is built only once the token is there, and so
  // follows the server setting of that moment.
  needToken(context, guarded(context, std::move(done)), [context, action, extra](const QString& token, ReplyDone done) {
    const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/teacher_manage.php"));
    if (url.isEmpty()) {
      done(std::nullopt);
      return;
    }
    HttpFields query{{QStringLiteral("action"), action}, {QStringLiteral("token"), token}};
    // Action and token come first and the caller's fields after them, in the order given.
    query.append(extra);
    HttpClient::get(url, query, kManageTimeoutMs, context, [done](const HttpResponse& r) { done(manageReply(r)); });
  });
}

// Takes the same path as teacherManageGet(), but action, token and fields travel in the form body
// instead of the query.
void NotificationService::teacherManagePost(const QString& action, const HttpFields& fields, QObject* context,
                                            ReplyDone done) {
  needToken(context, guarded(context, std::move(done)), [context, action, fields](const QString& token, ReplyDone done) {
    const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/teacher_manage.php"));
    if (url.isEmpty()) {
      done(std::nullopt);
      return;
    }
    HttpFields form{{QStringLiteral("action"), action}, {QStringLiteral("token"), token}};
    form.append(fields);
    HttpClient::postForm(url, form, kManageTimeoutMs, context, [done](const HttpResponse& r) { done(manageReply(r)); });
  });
}

void NotificationService::fetchManagedClasses(QObject* context,
                                              std::function<void(std::optional<QList<ManagedClass>>)> done) {
  // This lambda is what guarded() sees and tests, not the caller's `done` inside it, so `done`
  // itself must not be empty.
  teacherManageGet(QStringLiteral("classes"), {}, context, [done = std::move(done)](std::optional<Json> reply) {
    if (!reply) return done(std::nullopt);
    const auto ok = reply->find("ok");
    // A refusal becomes nullopt, which keeps it apart from a teacher who has no classes and gets
    // an empty list.
    if (ok == reply->end() || !ok->is_boolean() || !ok->get<bool>()) return done(std::nullopt);
    try {
      done(classroom::readObjects(*reply, "classes", &classroom::readManagedClass));
    } catch (const std::exception&) {
      done(std::nullopt);
    }
  });
}

// The reply object is passed on unread, so taking the questions out of it is the caller's task.
void NotificationService::fetchManagedQuestions(qint64 classId, qint64 phase, QObject* context, ReplyDone done) {
  teacherManageGet(QStringLiteral("questions"),
                   {{QStringLiteral("class_id"), QString::number(classId)},
                    {QStringLiteral("phase"), QString::number(phase)},
                    {QStringLiteral("lang"), QStringLiteral("dart")}},
                   context, std::move(done));
}

void NotificationService::fetchManagedResults(qint64 classId, QObject* context, ReplyDone done) {
  teacherManageGet(QStringLiteral("results"), {{QStringLiteral("class_id"), QString::number(classId)}}, context,
                   std::move(done));
}

void NotificationService::createManagedClass(const QString& className, QObject* context, ReplyDone done) {
  teacherManagePost(QStringLiteral("create_class"), {{QStringLiteral("class_name"), className}}, context,
                    std::move(done));
}

void NotificationService::deleteManagedClass(qint64 classId, QObject* context, ReplyDone done) {
  teacherManagePost(QStringLiteral("delete_class"), {{QStringLiteral("class_id"), QString::number(classId)}}, context,
                    std::move(done));
}

// answerIndex counts from 0 and is not checked against the options, so the caller has to pass an
// index that lies within them.
void NotificationService::saveManagedQuestion(qint64 classId, qint64 phase, const QString& question,
                                              const QStringList& options, int answerIndex, QObject* context,
                                              ReplyDone done) {
  // With options A, B, C and answerIndex 2, the form carries "answer" = 3 beside option[0] = A,
  // option[1] = B and option[2] = C: the answer counts from 1, the option names from 0.
  HttpFields fields{{QStringLiteral("class_id"), QString::number(classId)},
                    {QStringLiteral("phase"), QString::number(phase)},
                    {QStringLiteral("lang"), QStringLiteral("dart")},
                    {QStringLiteral("type"), QStringLiteral("pg")},
                    {QStringLiteral("question"), question},
                    {QStringLiteral("answer"), QString::number(answerIndex + 1)}};
  for (int i = 0; i < options.size(); ++i)
    fields.append({QStringLiteral("option[%1]").arg(i), options[i]});
  teacherManagePost(QStringLiteral("save_question"), fields, context, std::move(done));
}

// The question's id alone names the target; neither class nor phase is sent with it.
void NotificationService::deleteManagedQuestion(qint64 questionId, QObject* context, ReplyDone done) {
  teacherManagePost(QStringLiteral("delete_question"), {{QStringLiteral("question_id"), QString::number(questionId)}},
                    context, std::move(done));
}

// As with questions, the result's own id is enough and no class id is sent.
void NotificationService::deleteManagedResult(qint64 resultId, QObject* context, ReplyDone done) {
  teacherManagePost(QStringLiteral("delete_result"), {{QStringLiteral("result_id"), QString::number(resultId)}},
                    context, std::move(done));
}
