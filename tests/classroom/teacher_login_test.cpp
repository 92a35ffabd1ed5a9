// The teacher's login: how each reply is read, where the token goes (only the
// credential store, or memory when there is none) and what is never written
// or logged.
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>

#include "classroom_fixture.h"
#include "services/classroom/teacher_panel_controller.h"

namespace {

// Waits for the asynchronous answer. The dereference unwraps what awaitResult returns; the
// optional left over is the answer itself, empty when no teacher is logged in.
std::optional<TeacherInfo> info(QObject* context) {
  return *qvtest::awaitResult<std::optional<TeacherInfo>>(
      [&](auto done) { NotificationService::teacherInfo(context, done); });
}

}  // namespace

// Adds nothing to the fixture; the separate type gives these tests a suite name of their own.
class TeacherLogin : public ClassroomFixture {};

TEST_F(TeacherLogin, RepliesBecomeErrorCodesAndMessages) {
  struct Case {
    const char* what;
    qvtest::ScriptedReply reply;
    QString code;
    QString message;
  };
  const QString unreachable = QStringLiteral(
      "Tidak bisa terhubung ke server. Periksa koneksi internet atau endpoint di \"Profil, Kelas & Server\".");
  const QString failed = QStringLiteral("Login gagal — periksa username/sandi atau server.");
  // The status outranks the body: the 500 row carries a complete, valid login and still ends as
  // http_error. At status 200 a body that is not JSON counts as network, while JSON of the wrong
  // shape is bad_response.
  const QList<Case> cases = {
      {"ok with an empty token", qvtest::ScriptedReply(200, R"({"ok":true,"token":"","name":"Sari"})"),
       "bad_response", failed},
      {"ok without a name", qvtest::ScriptedReply(200, R"({"ok":true,"token":"t"})"), "bad_response", failed},
      {"refused without a code", qvtest::ScriptedReply(200, R"({"ok":false})"), "bad_response", failed},
      {"refused, rate limited", qvtest::ScriptedReply(200, R"({"ok":false,"error":"rate_limited"})"), "rate_limited",
       "Terlalu banyak percobaan. Tunggu ±5 menit lalu coba lagi."},
      {"refused, not allowed", qvtest::ScriptedReply(200, R"({"ok":false,"error":"not_allowed"})"), "not_allowed",
       "Akun aktif tetapi belum diizinkan masuk Panel Guru. Hubungi admin sekolah."},
      {"status 500", qvtest::ScriptedReply(500, R"({"ok":true,"token":"t","name":"n"})"), "http_error", unreachable},
      {"status 503", qvtest::ScriptedReply(503), "http_error", unreachable},
      {"not JSON", qvtest::ScriptedReply(200, "Bad Gateway"), "network", unreachable},
      {"a JSON list", qvtest::ScriptedReply(200, "[1]"), "bad_response", failed},
      {"a code of its own", qvtest::ScriptedReply(200, R"({"ok":false,"error":"account_locked"})"), "account_locked",
       failed},
      {"no answer", qvtest::ScriptedReply::dropped(), "network", unreachable},
  };
  for (const Case& c : cases) {
    // A standing reply: the network layer may send a request again once when
    // its connection closed without an answer.
    server.reply("/api/teacher_login.php", c.reply);
    const TeacherLoginResult r = login();
    // Without this the dropped reply of the last row would still stand when the simulator's own
    // refusal is wanted after the loop.
    server.clearScripts();
    EXPECT_FALSE(r.session) << c.what;
    EXPECT_EQ(r.error, c.code) << c.what;
    // The message is looked up from the expected code, not from r.error, so a wrong code and a
    // wrong text fail separately. None of these messages names the host, hence the plain "x".
    EXPECT_EQ(TeacherPanelController::loginErrorMessage(c.code, "x"), c.message) << c.what;
  }
  // Nothing was stored by any of them.
  EXPECT_TRUE(keys.secrets.isEmpty());
  EXPECT_FALSE(prefs->containsKey(NotificationService::kTeacherNameKey));
  // The simulator's own refusal of a wrong password names the current host.
  EXPECT_EQ(login(kTeacher, "salah").error, QString("invalid_credentials"));
  EXPECT_EQ(TeacherPanelController::loginErrorMessage("invalid_credentials", "kelas.sch.id"),
            "Username atau sandi salah. Gunakan akun yang sama seperti login di website kelas.sch.id.");
}

TEST_F(TeacherLogin, ATimeOutIsANetworkError) {
  HttpClient::setTimeoutScaleForTesting(0.05);  // 8 s become 0.4 s
  // The 3000 ms delay lies far beyond the scaled limit of 400 ms, so the client gives up before
  // the handler answers.
  server.delayHandler("/api/teacher_login.php", 3000);
  EXPECT_EQ(login().error, QString("network"));
}

TEST_F(TeacherLogin, TheTokenGoesOnlyToTheCredentialStore) {
  const TeacherLoginResult r = login();
  ASSERT_TRUE(r.session);
  EXPECT_FALSE(r.sessionOnly);
  const QString token = r.session->token;
  // The store holds bytes, so the token is compared in its UTF-8 form.
  EXPECT_EQ(keys.secrets.value(NotificationService::kTeacherTokenEntry), token.toUtf8());
  EXPECT_EQ(prefs->getString(NotificationService::kTeacherNameKey), "Sari Wulandari");
  EXPECT_EQ(prefs->getString(NotificationService::kTeacherSchoolKey), "SMK Nusantara 1");
  // Walks the keys that exist rather than the known ones, so a token under an unexpected key, or
  // inside a longer value, is found too.
  for (const QString& key : prefs->keys()) EXPECT_FALSE(prefs->getString(key).contains(token)) << key.toStdString();
  const std::optional<TeacherInfo> who = info(&context);
  ASSERT_TRUE(who);
  EXPECT_EQ(who->name, "Sari Wulandari");

  // A later login without a school removes the stored one.
  server.replyOnce("/api/teacher_login.php",
                   qvtest::ScriptedReply(200, R"({"ok":true,"token":"t2","name":"Sari","school":""})"));
  ASSERT_TRUE(login().session);
  EXPECT_FALSE(prefs->containsKey(NotificationService::kTeacherSchoolKey));
  // A missing school reads as no value, not as an empty string.
  EXPECT_EQ(info(&context)->school, std::nullopt);

  // A name of blanks, or a name whose token is gone, is no login.
  prefs->setString(NotificationService::kTeacherNameKey, "   ");
  // The token of the second login is still in the store here, so the blank name alone makes the
  // answer empty.
  EXPECT_FALSE(info(&context));
  prefs->setString(NotificationService::kTeacherNameKey, "Sari");
  // Now the other half is missing: the name is good again but its token is gone. A login needs
  // both.
  keys.secrets.clear();
  EXPECT_FALSE(info(&context));
  EXPECT_FALSE(await<std::optional<TeacherAlerts>>(
      [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); }));
}

TEST_F(TeacherLogin, WithoutACredentialStoreTheLoginHoldsForThisRunOnly) {
  // A store that is absent is not a store that fails: here the login succeeds and lives in memory,
  // while the test after this one expects a failing store to fail the login.
  keys.available = false;
  const TeacherLoginResult r = login();
  ASSERT_TRUE(r.session);
  EXPECT_TRUE(r.sessionOnly);
  EXPECT_TRUE(keys.secrets.isEmpty());
  EXPECT_FALSE(prefs->containsKey(NotificationService::kTeacherNameKey));
  const std::optional<TeacherInfo> who = info(&context);
  ASSERT_TRUE(who);
  EXPECT_TRUE(who->sessionOnly);
  // The teacher's requests work in this run.
  EXPECT_TRUE(await<std::optional<TeacherAlerts>>(
      [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); }));
  // A new run (nothing in memory) finds no login.
  NotificationService::resetSessionForTesting();
  EXPECT_FALSE(info(&context));
}

TEST_F(TeacherLogin, AStoreThatRefusesFailsTheLoginWithItsOwnMessage) {
  // The server accepts the login, but the token cannot be kept. The result is then an error and no
  // name is written, so name and token stay in step.
  keys.failing = true;
  const TeacherLoginResult r = login();
  EXPECT_FALSE(r.session);
  EXPECT_EQ(r.error, NotificationService::kCredentialStore);
  EXPECT_FALSE(prefs->containsKey(NotificationService::kTeacherNameKey));
  const QString message = TeacherPanelController::loginErrorMessage(*r.error, "x");
  EXPECT_TRUE(message.contains("penyimpanan kunci")) << message.toStdString();
  // This phrase belongs to the message for an unreachable server; it would send the teacher to
  // check the wrong thing.
  EXPECT_FALSE(message.contains("koneksi internet"));
}

TEST_F(TeacherLogin, LogoutForgetsTokenNameAndSchool) {
  ASSERT_TRUE(login().session);
  bool done = false;
  NotificationService::logoutTeacher(&context, [&] { done = true; });
  // Logout reports through its callback, so the stores are looked at once that has run, within 2 s
  // at most.
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
  EXPECT_TRUE(keys.secrets.isEmpty());
  EXPECT_FALSE(prefs->containsKey(NotificationService::kTeacherNameKey));
  EXPECT_FALSE(prefs->containsKey(NotificationService::kTeacherSchoolKey));
  EXPECT_FALSE(info(&context));
}

TEST_F(TeacherLogin, ThePasswordIsSentAsTypedAndNeverFollowsARedirect) {
  sim.teachers()[0].password = QStringLiteral("  sandi dengan spasi ");
  // The same words without the outer blanks are refused and the exact text below is accepted,
  // which shows that the client does not trim the password.
  EXPECT_FALSE(login(kTeacher, "sandi dengan spasi").session);
  EXPECT_TRUE(login(kTeacher, "  sandi dengan spasi ").session);

  // A redirect would carry the password to wherever it points.
  server.replyOnce("/api/teacher_login.php", qvtest::ScriptedReply::redirect("/elsewhere"));
  // The target would answer with a valid login, so following the redirect would show up as a
  // session as well as in the request count.
  server.reply("/elsewhere", qvtest::ScriptedReply(200, R"({"ok":true,"token":"x","name":"y"})"));
  EXPECT_EQ(login().error, QString("http_error"));
  EXPECT_EQ(server.count("/elsewhere"), 0);
}

// The preferences file and everything logged, with every debug line on.
TEST_F(TeacherLogin, NeitherTokenNorPasswordReachesThePreferencesFileOrTheLog) {
  // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing and
  // reaches its list and lock as statics. Messages may come from several threads, hence the lock.
  static QMutex mutex;
  static QStringList logged;
  // Statics outlive the test, so lines from an earlier repetition in the same process are dropped
  // first.
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
    QMutexLocker lock(&mutex);
    logged << m;
  });
  QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=true\nqt.network.*.debug=true"));
  const auto dir = qvtest::makeTempDir();
  Preferences file(dir->path() + "/prefs.json");
  Preferences::setShared(&file);
  // The shared preferences were just swapped for a new file, so the server address and class code
  // are set again before the login.
  QuizServerClient::setEndpoint(server.baseUrl());
  QuizServerClient::setClassCode(QString("RPL-XA"));

  const TeacherLoginResult r = login();
  ASSERT_TRUE(r.session);
  ASSERT_TRUE(await<std::optional<TeacherAlerts>>(
      [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); }));
  // A failing call logs too.
  server.replyOnce("/api/teacher_notifications.php", qvtest::ScriptedReply::dropped());
  // The result is ignored; the call is made for the lines it logs when the connection drops.
  await<std::optional<TeacherAlerts>>([&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); });
  // The file is read back as text below, so pending changes have to be on disk first.
  ASSERT_TRUE(file.flush());

  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  Preferences::setShared(prefs.get());
  const QString stored = qvtest::readTextFile(dir->path() + "/prefs.json");
  // Proves that the login did reach the file; an empty file would pass the checks for secrets
  // without showing anything.
  EXPECT_TRUE(stored.contains("Sari Wulandari"));
  for (const QString& secret : {r.session->token, kPassword}) {
    EXPECT_FALSE(stored.contains(secret));
    for (const QString& line : logged) EXPECT_FALSE(line.contains(secret)) << line.toStdString();
  }
  // The recorded requests are masked as well.
  for (const auto& req : server.requests()) {
    EXPECT_FALSE(req.body.contains(kPassword.toUtf8()));
    // Query and form are searched together, since the token could travel in either one.
    for (const auto& [k, v] : req.query + req.form) EXPECT_NE(v, r.session->token);
  }
}
