// qrv classroom: the classroom client's calls from a shell, printing the
// records they read as JSON.
//
//   qrv classroom notifs                      the class's notifications
//   qrv classroom login USER                  the password is read from standard input
//   qrv classroom alerts                      the teacher's alerts and phase alerts
//   qrv classroom manage ACTION [FIELD=VALUE…] classes | questions class_id= phase= |
//       results class_id= | create_class class_name= | delete_class class_id= |
//       save_question class_id= phase= question= option=… (repeated) answer= (1-based) |
//       delete_question question_id= | delete_result result_id=
//
// --endpoint URL, --class CODE and --nis N use a profile of this run only
// (nothing of the stored profile changes); --login USER logs in first, in the
// same run, with the password from standard input. The token is never printed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "app/keychain_credential_store.h"
#include "qrv_command.h"
#include "services/core/preferences.h"
#include "services/platform/notification_service.h"
#include "services/platform/quiz_server_client.h"

namespace {

// Runs one classroom request per call and prints the outcome as JSON. runClassroom takes the
// options, swaps in a temporary profile if one is asked for, installs the credential store, logs
// in if told to, and then picks the command. The requests are asynchronous; wait() runs the event
// loop until the callback delivers, and the toJson overloads turn the records into output. Failed
// requests print JSON as well, with exit code 1, while a wrong command line gives 2 and a message
// on the error stream.
Json text(const QString& s) { return qv::toJson(s); }
// An absent value becomes JSON null, which keeps it apart from an empty string.
Json textOrNull(const std::optional<QString>& s) { return s ? text(*s) : Json(nullptr); }

Json toJson(const AppNotification& n) {
  return {{"id", n.id}, {"type", text(n.type)}, {"title", text(n.title)}, {"body", textOrNull(n.body)},
          {"created_at", text(n.createdAt)}};
}
Json toJson(const TeacherAlert& a) {
  return {{"class_name", text(a.className)}, {"class_code", text(a.classCode)}, {"phase", a.phase},
          {"question", text(a.question)},    {"blocked", a.blocked},           {"feedback", textOrNull(a.feedback)},
          {"taken_by", textOrNull(a.takenBy)}};
}
Json toJson(const TeacherPhaseAlert& a) {
  return {{"class_id", a.classId}, {"class_name", text(a.className)}, {"class_code", text(a.classCode)},
          {"phase", a.phase},      {"minutes_open", a.minutesOpen}};
}
Json toJson(const ManagedClass& c) {
  return {{"id", c.id}, {"name", text(c.name)}, {"code", text(c.code)}, {"school", text(c.school)},
          {"students", c.students}};
}
Json toJson(const ManagedQuestion& q) {
  return {{"id", q.id}, {"q", text(q.q)}, {"type", text(q.type)}, {"blocked", q.blocked}, {"mine", q.mine}};
}
// The id, name and phase may be absent and then print as null; the percentage is not stored in the
// record but worked out from score and total.
Json toJson(const ManagedResult& r) {
  return {{"id", r.id ? Json(*r.id) : Json(nullptr)}, {"name", textOrNull(r.name)}, {"score", r.score},
          {"total", r.total}, {"phase", r.phase ? Json(*r.phase) : Json(nullptr)},
          {"percent", classroom::resultPercent(r.score, r.total)}};
}
// The element type selects the toJson overload, so a new record type needs an overload of its own
// before it can be listed.
template <class T>
Json listJson(const QList<T>& items) {
  // Made an array from the start so that an empty list prints [] and not null, which here means
  // failure.
  Json out = Json::array();
  for (const T& item : items) out.push_back(toJson(item));
  return out;
}

// The return value serves as the exit code: print(nullptr, false) writes null and gives 1.
int print(const Json& value, bool ok = true) {
  qrv::out() << qv::dumpJsonString(value, 2) << "\n";
  return ok ? 0 : 1;
}

// Makes a callback-style call blocking. An empty result means the callback did not come in time.
// Where T is itself an optional, an empty inner value is the call's own report of failure, so
// callers test both levels with r && *r.
template <class T>
std::optional<T> wait(const std::function<void(std::function<void(T)>)>& start) {
  // Shared with the callback, so a reply that comes after the wait has ended still has a valid
  // place to write to.
  auto result = std::make_shared<std::optional<T>>();
  start([result](T value) { result->emplace(std::move(value)); });
  // Every call ends by its own time-out (8 s at most); the margin is for the
  // credential store.
  QElapsedTimer clock;
  clock.start();
  // The event loop has to run here, as otherwise the reply could not be delivered. The condition
  // is tested again after each round, up to 30 seconds.
  while (!result->has_value() && clock.elapsed() < 30000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  return *result;
}

// Reads one line without a prompt, ending at a line break or the end of input. Each login consumes
// its own line, so --login together with the login command needs two.
QString readPassword() {
  QByteArray line;
  // An int, not a char, so that EOF stays distinct from every byte value.
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line.append(char(c));
  // Drops the carriage return of a CRLF line, which would otherwise count as part of the password.
  if (line.endsWith('\r')) line.chop(1);
  return QString::fromUtf8(line);
}

std::optional<TeacherLoginResult> login(const QString& user) {
  const QString password = readPassword();
  return wait<TeacherLoginResult>([&](auto done) {
    NotificationService::loginTeacherDetailed(user, password, nullptr, done);
  });
}

// Without a session the object holds only ok and error, and the error is an empty string if the
// service gave none.
Json loginJson(const TeacherLoginResult& r) {
  if (!r.session) return {{"ok", false}, {"error", text(r.error.value_or(QString()))}};
  return {{"ok", true}, {"name", text(r.session->name)}, {"school", textOrNull(r.session->school)},
          {"session_only", r.sessionOnly}};
}

// A missing field reads as an empty string, which fails to parse just as class_id=abc does, so
// both give nullopt. If a field is repeated, its first value counts.
std::optional<qint64> wholeArg(const QMap<QString, QStringList>& fields, const QString& key) {
  bool ok = false;
  const qint64 n = fields.value(key).value(0).toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// Collects the fields first, then runs the one branch that matches the action. The list actions
// rebuild typed records before printing; the others print the server's reply as it came.
int manage(const QString& action, const QStringList& args) {
  QMap<QString, QStringList> fields;
  for (const QString& a : args) {
    const qsizetype eq = a.indexOf(QLatin1Char('='));
    // Refuses both a missing sign (-1) and an empty field name (0). The split is at the first
    // sign, so question=a=b gives the value a=b.
    if (eq <= 0) {
      qrv::err() << "qrv classroom manage: fields are FIELD=VALUE, not \"" << a << "\"" << Qt::endl;
      return 2;
    }
    // Repeated fields pile up in the order given, which is how several option= fields form one
    // list of answers.
    fields[a.left(eq)].append(a.mid(eq + 1));
  }
  using Reply = std::optional<Json>;
  auto replyOut = [](const Reply& r) { return r ? print(*r, true) : print(nullptr, false); };
  // Names the missing field on the error stream; the caller then returns 2 before any request is
  // sent.
  auto need = [&](const QString& key) -> std::optional<qint64> {
    const std::optional<qint64> n = wholeArg(fields, key);
    if (!n) qrv::err() << "qrv classroom manage " << action << ": needs " << key << "=NUMBER" << Qt::endl;
    return n;
  };
  if (action == QLatin1String("classes")) {
    const auto r = wait<std::optional<QList<ManagedClass>>>(
        [](auto done) { NotificationService::fetchManagedClasses(nullptr, done); });
    return r && *r ? print(listJson(**r)) : print(nullptr, false);
  }
  if (action == QLatin1String("questions")) {
    const auto id = need(QStringLiteral("class_id"));
    if (!id) return 2;
    // Phase 1 is used when the field is absent or is not a whole number.
    const qint64 phase = wholeArg(fields, QStringLiteral("phase")).value_or(1);
    const auto r = wait<Reply>([&](auto done) { NotificationService::fetchManagedQuestions(*id, phase, nullptr, done); });
    if (!r || !*r) return print(nullptr, false);
    try {
      // readObjects may throw on a reply of another shape; that ends as a message and exit code 1
      // instead of leaving the command.
      return print(listJson(classroom::readObjects(**r, "questions", &classroom::readManagedQuestion)));
    } catch (const std::exception& e) {
      qrv::err() << "qrv classroom: " << e.what() << Qt::endl;
      return 1;
    }
  }
  if (action == QLatin1String("results")) {
    const auto id = need(QStringLiteral("class_id"));
    if (!id) return 2;
    const auto r = wait<Reply>([&](auto done) { NotificationService::fetchManagedResults(*id, nullptr, done); });
    if (!r || !*r) return print(nullptr, false);
    try {
      return print(listJson(classroom::readObjects(**r, "results", &classroom::readManagedResult)));
    } catch (const std::exception& e) {
      qrv::err() << "qrv classroom: " << e.what() << Qt::endl;
      return 1;
    }
  }
  if (action == QLatin1String("create_class")) {
    const QString name = fields.value(QStringLiteral("class_name")).value(0);
    const auto r = wait<Reply>([&](auto done) { NotificationService::createManagedClass(name, nullptr, done); });
    // Folds a time-out into the same empty Reply that a failed call gives, so both print null. The
    // other changing actions do the same.
    return replyOut(r ? *r : Reply());
  }
  if (action == QLatin1String("delete_class")) {
    const auto id = need(QStringLiteral("class_id"));
    if (!id) return 2;
    const auto r = wait<Reply>([&](auto done) { NotificationService::deleteManagedClass(*id, nullptr, done); });
    return replyOut(r ? *r : Reply());
  }
  if (action == QLatin1String("save_question")) {
    const auto id = need(QStringLiteral("class_id"));
    // Both fields are looked up before either is tested, so one run names everything that is
    // missing.
    const auto answer = need(QStringLiteral("answer"));
    if (!id || !answer) return 2;
    const qint64 phase = wholeArg(fields, QStringLiteral("phase")).value_or(1);
    const QString question = fields.value(QStringLiteral("question")).value(0);
    const QStringList options = fields.value(QStringLiteral("option"));
    const auto r = wait<Reply>([&](auto done) {
      // The shell counts answers from 1 and the service from 0: answer=2 is sent as index 1.
      NotificationService::saveManagedQuestion(*id, phase, question, options, int(*answer - 1), nullptr, done);
    });
    return replyOut(r ? *r : Reply());
  }
  if (action == QLatin1String("delete_question")) {
    const auto id = need(QStringLiteral("question_id"));
    if (!id) return 2;
    const auto r = wait<Reply>([&](auto done) { NotificationService::deleteManagedQuestion(*id, nullptr, done); });
    return replyOut(r ? *r : Reply());
  }
  if (action == QLatin1String("delete_result")) {
    const auto id = need(QStringLiteral("result_id"));
    if (!id) return 2;
    const auto r = wait<Reply>([&](auto done) { NotificationService::deleteManagedResult(*id, nullptr, done); });
    return replyOut(r ? *r : Reply());
  }
  qrv::err() << "qrv classroom manage: unknown action \"" << action << "\"" << Qt::endl;
  return 2;
}

// Returns the usage exit code so that callers can pass it straight on.
int usage() {
  qrv::err() << "usage: qrv classroom notifs | login USER | alerts | manage ACTION [FIELD=VALUE...]"
                " [--endpoint URL] [--class CODE] [--nis N] [--login USER]"
             << Qt::endl;
  return 2;
}

int runClassroom(const QStringList& argsIn) {
  QStringList args = argsIn;
  // Options are taken out before the words are looked at, so they may stand before or after the
  // command.
  const std::optional<QString> endpoint = qrv::takeOption(args, QStringLiteral("--endpoint"));
  const std::optional<QString> classCode = qrv::takeOption(args, QStringLiteral("--class"));
  const std::optional<QString> nis = qrv::takeOption(args, QStringLiteral("--nis"));
  const std::optional<QString> loginFirst = qrv::takeOption(args, QStringLiteral("--login"));
  if (args.isEmpty()) return usage();
  // A profile for this run only, so trying a server changes nothing stored.
  std::unique_ptr<Preferences> runPrefs;
  if (endpoint || classCode || nis) {
    runPrefs.reset(Preferences::createInMemory());
    // Copies the stored values before the swap, so an option replaces only its own setting:
    // --class alone still uses the stored endpoint and student.
    for (const QString& key : {QuizServerClient::kEndpointKey, QuizServerClient::kClassCodeKey,
                               QuizServerClient::kStudentNameKey, QuizServerClient::kStudentNisKey})
      if (auto v = Preferences::shared().string(key)) runPrefs->setString(key, *v);
    // Has to stand between the copying, which reads the stored profile, and the setters, whose
    // changes belong to this run's profile.
    Preferences::setShared(runPrefs.get());
    if (endpoint) QuizServerClient::setEndpoint(*endpoint);
    if (classCode) QuizServerClient::setClassCode(*classCode);
    if (nis) QuizServerClient::setStudentNis(*nis);
  }
  // Installed before the first login or request, since these may need stored credentials.
  installSystemCredentialStore();
  const QString command = args.takeFirst();
  int rc = 0;
  if (loginFirst) {
    const std::optional<TeacherLoginResult> r = login(*loginFirst);
    // A failed login ends the run here, so the command is never sent without the session it was
    // meant to have.
    if (!r || !r->session) {
      // A login that timed out is given the error "network", so the output has the same shape as
      // for a refused one.
      rc = print(loginJson(r.value_or(TeacherLoginResult{QStringLiteral("network"), std::nullopt, false})), false);
      Preferences::shared().flush();
      Preferences::setShared(nullptr);
      return rc;
    }
  }
  // Each branch also checks the number of remaining words, so a stray argument leads to the usage
  // text.
  if (command == QLatin1String("notifs") && args.isEmpty()) {
    const auto r = wait<std::optional<QList<AppNotification>>>([](auto done) {
      NotificationService::fetchStudentNotifications(std::nullopt, QuizServerClient::studentNis(), nullptr, done);
    });
    rc = r && *r ? print(listJson(**r)) : print(nullptr, false);
  } else if (command == QLatin1String("login") && args.size() == 1) {
    const std::optional<TeacherLoginResult> r = login(args[0]);
    // The exit code follows the session: 0 only when the login produced one.
    rc = print(loginJson(r.value_or(TeacherLoginResult{QStringLiteral("network"), std::nullopt, false})),
               r && r->session);
  } else if (command == QLatin1String("alerts") && args.isEmpty()) {
    const auto r =
        wait<std::optional<TeacherAlerts>>([](auto done) { NotificationService::fetchTeacherAlerts(nullptr, done); });
    rc = r && *r ? print({{"count", (*r)->count}, {"alerts", listJson((*r)->alerts)},
                          {"phase_alerts", listJson((*r)->phaseAlerts)}})
                 : print(nullptr, false);
  } else if (command == QLatin1String("manage") && !args.isEmpty()) {
    const QString action = args.takeFirst();
    rc = manage(action, args);
  } else {
    rc = usage();
  }
  // Flushes while the run's profile is still the shared one, then detaches it. runPrefs is
  // destroyed on return, and the shared pointer must not outlive it.
  Preferences::shared().flush();
  if (runPrefs) Preferences::setShared(nullptr);
  return rc;
}

}  // namespace

// Gives the commands only; the options are listed in usage(), so a new one belongs there.
QRV_COMMAND("classroom", "classroom notifs|login USER|alerts|manage ACTION [FIELD=VALUE...]",
            "the classroom client's calls, printing what they read as JSON (password from stdin)", runClassroom);
