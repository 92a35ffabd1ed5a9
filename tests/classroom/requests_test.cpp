// The classroom requests against the class simulator: what each sends, in
// order, and how replies that fail are read. Secrets are recorded masked.
#include <QElapsedTimer>

#include "classroom_fixture.h"

namespace {

using Fields = qvtest::Fields;
using Reply = std::optional<Json>;

// The part of a recorded request that these tests compare. The defaulted comparison covers method,
// path and fields together.
struct Sent {
  QByteArray method;
  QString path;
  Fields fields;
  bool operator==(const Sent&) const = default;
};

// GoogleTest finds this through the namespace of Sent, so it has to stay beside the type. A failed
// comparison then prints a readable request instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  os << s.method.constData() << ' ' << s.path.toStdString();
  for (const auto& [k, v] : s.fields) os << ' ' << k.toStdString() << '=' << v.toStdString();
  return os;
}

// A GET carries its fields in the query and the other requests in the form body. Picking the right
// one here lets a single table describe both kinds.
QList<Sent> sent(const qvtest::FakeClassroomServer& server) {
  QList<Sent> out;
  for (const qvtest::RecordedRequest& r : server.requests())
    out.append({r.method, r.path, r.method == "GET" ? r.query : r.form});
  return out;
}

const QString kManage = QStringLiteral("/api/teacher_manage.php");

}  // namespace

class Requests : public ClassroomFixture {
 protected:
  // Fixes the reply type once for the management calls. An empty result means the call failed; a
  // refusal by the server still arrives as an object, so tests have to look at "ok" as well.
  Reply manage(const std::function<void(NotificationService::ReplyDone)>& call) {
    return await<Reply>([&](auto done) { call(done); });
  }
};

TEST_F(Requests, EveryRequestSendsItsFieldsInOrderWithSecretsMasked) {
  // Set in lower case on purpose. The notification request below passes no class of its own, and
  // it is expected to go out with "RPL-XA".
  QuizServerClient::setClassCode(QString("rpl-xa"));
  await<std::optional<ClassInfo>>([&](auto done) { QuizServerClient::fetchClassInfo("RPL-XA", &context, done); });
  await<std::optional<QuizTokenState>>([&](auto done) { QuizServerClient::fetchToken("RPL-XA", 3, &context, done); });
  await<std::optional<QList<AppNotification>>>([&](auto done) {
    // The missing class is taken from the stored code, while the student number is sent as given.
    // The expected entry also has after_id 0, which the call does not pass.
    NotificationService::fetchStudentNotifications(std::nullopt, QString("24A007"), &context, done);
  });
  // The teacher requests that follow need the token from this login, which is itself the fourth
  // request in the expected list.
  ASSERT_TRUE(login().session);
  await<std::optional<TeacherAlerts>>([&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); });
  await<std::optional<QList<ManagedClass>>>(
      [&](auto done) { NotificationService::fetchManagedClasses(&context, done); });
  // No language is passed, yet the request is expected to carry lang=dart.
  manage([&](auto done) { NotificationService::fetchManagedQuestions(7, 2, &context, done); });
  manage([&](auto done) { NotificationService::fetchManagedResults(7, &context, done); });
  manage([&](auto done) { NotificationService::createManagedClass("XI RPL C", &context, done); });
  // The simulator assigns the id of the new class, so it is read back here, both for the delete
  // call and for the expected list.
  const qint64 created = sim.classes().last().id;
  manage([&](auto done) { NotificationService::deleteManagedClass(created, &context, done); });
  // Answer index 0 with three options: "answer" 1 and option[0..2].
  manage([&](auto done) {
    NotificationService::saveManagedQuestion(7, 2, "Hasil 5 % 2?", {"1", "2", "0"}, 0, &context, done);
  });
  manage([&](auto done) { NotificationService::deleteManagedQuestion(201, &context, done); });
  manage([&](auto done) { NotificationService::deleteManagedResult(1001, &context, done); });

  const QString masked = qvtest::FakeClassroomServer::kMasked;
  // The entries stand in the order of the calls above. Adding, removing or moving a call means
  // changing the same position here.
  const QList<Sent> expected = {
      {"GET", "/api/quiz_class_info.php", {{"class", "RPL-XA"}}},
      {"GET", "/api/quiz_token.php", {{"class", "RPL-XA"}, {"phase", "3"}}},
      {"GET", "/api/notifications.php", {{"class", "RPL-XA"}, {"nis", "24A007"}, {"after_id", "0"}}},
      {"POST", "/api/teacher_login.php", {{"username", kTeacher}, {"password", masked}}},
      {"GET", "/api/teacher_notifications.php", {{"token", masked}}},
      {"GET", kManage, {{"action", "classes"}, {"token", masked}}},
      {"GET", kManage, {{"action", "questions"}, {"token", masked}, {"class_id", "7"}, {"phase", "2"}, {"lang", "dart"}}},
      {"GET", kManage, {{"action", "results"}, {"token", masked}, {"class_id", "7"}}},
      {"POST", kManage, {{"action", "create_class"}, {"token", masked}, {"class_name", "XI RPL C"}}},
      {"POST", kManage, {{"action", "delete_class"}, {"token", masked}, {"class_id", QString::number(created)}}},
      {"POST", kManage,
       {{"action", "save_question"}, {"token", masked}, {"class_id", "7"}, {"phase", "2"}, {"lang", "dart"},
        {"type", "pg"}, {"question", "Hasil 5 % 2?"}, {"answer", "1"}, {"option[0]", "1"}, {"option[1]", "2"},
        {"option[2]", "0"}}},
      {"POST", kManage, {{"action", "delete_question"}, {"token", masked}, {"question_id", "201"}}},
      {"POST", kManage, {{"action", "delete_result"}, {"token", masked}, {"result_id", "1001"}}},
  };
  const QList<Sent> actual = sent(server);
  // Stops the test when the sizes differ, because the loop below indexes both lists with the same
  // i.
  ASSERT_EQ(actual.size(), expected.size());
  for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "request " << i;
  // The simulator acted on every one (the token it issued came back each time).
  EXPECT_EQ(sim.questions().constLast().options, QStringList({"1", "2", "0"}));
  // The stored answer counts from 1: the call passed index 0, which names the first option.
  EXPECT_EQ(sim.questions().constLast().answer, 1);
  EXPECT_TRUE(std::none_of(sim.results().begin(), sim.results().end(), [](const auto& r) { return r.id == 1001; }));
}

// Nobody has logged in here. Each call must still invoke its callback with an empty result, and
// must give up before anything reaches the server, not after a refusal.
TEST_F(Requests, WithoutATokenNoTeacherRequestIsSent) {
  EXPECT_FALSE(await<std::optional<TeacherAlerts>>(
      [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); }));
  EXPECT_FALSE(await<std::optional<QList<ManagedClass>>>(
      [&](auto done) { NotificationService::fetchManagedClasses(&context, done); }));
  EXPECT_FALSE(manage([&](auto done) { NotificationService::deleteManagedResult(1001, &context, done); }));
  EXPECT_FALSE(manage([&](auto done) {
    NotificationService::saveManagedQuestion(7, 1, "q", {"a", "b"}, 0, &context, done);
  }));
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Requests, PlusAmpersandBlanksAndBracketsSurviveTheRoundTrip) {
  ASSERT_TRUE(login().session);
  // Each of these characters can be lost in a form body: an unescaped + is read as a blank, &
  // starts a new field, and = separates name from value. The doubled blanks show whether runs of
  // blanks are kept.
  const QString question = QStringLiteral("Nilai a+b & c  =  ? (pakai option[0])");
  // " spasi " keeps its outer blanks, and the value "option[0]" has to stay distinct from the
  // field of that name.
  const QStringList options = {"a + b", "x&y=z", " spasi ", "option[0]"};
  const Reply saved =
      manage([&](auto done) { NotificationService::saveManagedQuestion(7, 3, question, options, 3, &context, done); });
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)["ok"], true);
  const auto& stored = sim.questions().constLast();
  // The simulator stores the question trimmed. This one has no outer blanks, so the expected text
  // equals what was sent.
  EXPECT_EQ(stored.q, question.trimmed());
  EXPECT_EQ(stored.options, options);
  // Index 3 was passed, so the stored number is 4.
  EXPECT_EQ(stored.answer, 4);
  // The second half of the trip: the text comes back in a JSON reply and has to survive the
  // client's reader too.
  const Reply listed = manage([&](auto done) { NotificationService::fetchManagedQuestions(7, 3, &context, done); });
  ASSERT_TRUE(listed);
  const QList<ManagedQuestion> questions = classroom::readObjects(*listed, "questions", &classroom::readManagedQuestion);
  EXPECT_TRUE(std::any_of(questions.begin(), questions.end(), [&](const auto& q) { return q.q == question; }));
  // A class name and a student number with the same characters.
  const Reply created =
      manage([&](auto done) { NotificationService::createManagedClass("XII A&B + C", &context, done); });
  ASSERT_TRUE(created);
  EXPECT_EQ(sim.classes().constLast().name, "XII A&B + C");
}

TEST_F(Requests, AFieldOfTheWrongKindFailsTheWholeCall) {
  QuizServerClient::setClassCode(QString("RPL-XA"));
  ASSERT_TRUE(login().session);
  struct Case {
    const char* what;
    QString path;
    Json body;
    // Makes the call that reads the scripted path and returns true when its result is empty.
    std::function<bool()> fails;
  };
  auto notes = [&] {
    return !await<std::optional<QList<AppNotification>>>([&](auto done) {
      NotificationService::fetchStudentNotifications(std::nullopt, std::nullopt, &context, done);
    });
  };
  auto alerts = [&] {
    return !await<std::optional<TeacherAlerts>>(
        [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); });
  };
  auto classes = [&] {
    return !await<std::optional<QList<ManagedClass>>>(
        [&](auto done) { NotificationService::fetchManagedClasses(&context, done); });
  };
  // The first case puts a valid notification before the faulty one. The call must still give
  // nothing at all, not a list holding the good entry.
  const QList<Case> cases = {
      {"a title that is a number", "/api/notifications.php",
       {{"ok", true}, {"notifications", Json::array({{{"id", 1}, {"title", "a"}}, {{"id", 2}, {"title", 5}}})}},
       notes},
      {"an id that is text", "/api/notifications.php",
       {{"ok", true}, {"notifications", Json::array({{{"id", "9"}, {"title", "a"}}})}}, notes},
      {"data that is not an object", "/api/notifications.php",
       {{"ok", true}, {"notifications", Json::array({{{"id", 1}, {"data", "x"}}})}}, notes},
      {"a phase that is text", "/api/teacher_notifications.php",
       {{"ok", true}, {"alerts", Json::array({{{"phase", "2"}, {"question", "q"}}})}}, alerts},
      {"feedback that is a number", "/api/teacher_notifications.php",
       {{"ok", true}, {"alerts", Json::array({{{"feedback", 3}}})}}, alerts},
      {"minutes open that are text", "/api/teacher_notifications.php",
       {{"ok", true}, {"alerts", Json::array()}, {"phase_alerts", Json::array({{{"minutes_open", "15"}}})}}, alerts},
      {"a class name that is a number", kManage,
       {{"ok", true}, {"classes", Json::array({{{"id", 7}, {"name", 12}}})}}, classes},
  };
  for (const Case& c : cases) {
    // The script replaces the simulator's answer for this path. It is cleared after each case,
    // because several cases share a path and the next one must see its own body.
    server.replyJson(c.path, c.body);
    EXPECT_TRUE(c.fails()) << c.what;
    server.clearScripts();
  }
  // The login's own rule: a wrong kind is "network".
  server.replyJson("/api/teacher_login.php", {{"ok", true}, {"token", 42}, {"name", "Sari"}});
  // Login reports failures through an error text instead of an empty result, so the scripted
  // numeric token shows up as "network".
  EXPECT_EQ(login().error, QString("network"));
}

TEST_F(Requests, StatusNonJsonAndRefusalsEachFail) {
  QuizServerClient::setClassCode(QString("RPL-XA"));
  // The login has to come before the replies are scripted, since the teacher call needs a token to
  // send its request at all.
  ASSERT_TRUE(login().session);
  // The bodies are chosen so that one thing is wrong at a time. The status 500 reply has a body
  // that would otherwise be accepted, and the last one has a number where the boolean true is
  // required.
  const QList<std::pair<const char*, qvtest::ScriptedReply>> replies = {
      {"status 500", qvtest::ScriptedReply(500, R"({"ok":true,"notifications":[],"alerts":[],"classes":[]})")},
      {"not JSON", qvtest::ScriptedReply(200, "<html>maintenance</html>")},
      {"a JSON list", qvtest::ScriptedReply(200, "[]")},
      {"a refusal", qvtest::ScriptedReply(200, R"({"ok":false,"error":"invalid_token"})")},
      {"ok as the number 1", qvtest::ScriptedReply(200, R"({"ok":1,"notifications":[],"alerts":[]})")},
  };
  for (const auto& [what, reply] : replies) {
    // Both paths get the same reply, so the student and the teacher call are tested against each
    // of the five.
    for (const char* path : {"/api/notifications.php", "/api/teacher_notifications.php"}) server.reply(path, reply);
    EXPECT_FALSE(await<std::optional<QList<AppNotification>>>([&](auto done) {
      NotificationService::fetchStudentNotifications(std::nullopt, std::nullopt, &context, done);
    })) << what;
    EXPECT_FALSE(await<std::optional<TeacherAlerts>>(
        [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); }))
        << what;
    server.clearScripts();
  }
  // Management senders hand back a refusal as an object; the callers read "ok".
  const Reply refused = manage([&](auto done) { NotificationService::deleteManagedQuestion(205, &context, done); });
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["ok"], false);
  EXPECT_EQ((*refused)["error"], "not_owner");
  // A failed status is different from a refusal: even with ok true in the body, the result is
  // empty.
  server.reply(kManage, qvtest::ScriptedReply(500, R"({"ok":true})"));
  EXPECT_FALSE(manage([&](auto done) { NotificationService::deleteManagedResult(1002, &context, done); }));
}

TEST_F(Requests, ADelayedReplyFailsWithinItsLimitPlusOneSecond) {
  QuizServerClient::setClassCode(QString("RPL-XA"));
  ASSERT_TRUE(login().session);
  // Every limit a quarter: 6 s become 1.5 s, 8 s become 2 s.
  HttpClient::setTimeoutScaleForTesting(0.25);
  // The limits in this table are already scaled, so they must change together with the factor
  // above.
  struct Case {
    QString path;
    int limitMs;
    std::function<bool()> failed;
  };
  const QList<Case> cases = {
      {"/api/notifications.php", 1500,
       [&] {
         return !await<std::optional<QList<AppNotification>>>([&](auto done) {
           NotificationService::fetchStudentNotifications(std::nullopt, std::nullopt, &context, done);
         });
       }},
      {"/api/teacher_notifications.php", 1500,
       [&] {
         return !await<std::optional<TeacherAlerts>>(
             [&](auto done) { NotificationService::fetchTeacherAlerts(&context, done); });
       }},
      {kManage, 2000,
       [&] { return !manage([&](auto done) { NotificationService::fetchManagedResults(7, &context, done); }); }},
      {"/api/teacher_login.php", 2000, [&] { return login().error == QString("network"); }},
  };
  for (const Case& c : cases) {
    // The delay of 6000 ms is longer than the largest bound checked below, 2000 + 1000 ms. A call
    // that waited for the reply would therefore miss its bound.
    server.delayHandler(c.path, 6000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(c.failed()) << c.path.toStdString();
    // The extra second leaves room for a slow machine: a notification call has to fail in under
    // 2500 ms and a management call in under 3000 ms.
    EXPECT_LT(clock.elapsed(), c.limitMs + 1000) << c.path.toStdString();
    server.clearScripts();
  }
}
