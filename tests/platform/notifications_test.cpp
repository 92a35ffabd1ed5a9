// The class notifications: how the list is asked for and read, the last-seen
// marker, and the workspace's poll that offers the teacher panel.
#include <QSignalSpy>
#include <QTest>

#include "classroom_fixture.h"
#include "controllers/project_editor/project_editor_state.h"
#include "services/platform/notification_service.h"
#include "services/projects/program_runners.h"

namespace {

using Result = std::optional<QList<AppNotification>>;

// Adds a blocking fetch to the classroom fixture, whose server and context it uses. In a Result,
// no value means that the request failed or was never sent, while an empty list means that it
// worked and there was nothing to report.
class NotificationsTest : public ClassroomTest {
 protected:
  Result fetch(const std::optional<QString>& code, const std::optional<QString>& nis) {
    // A separate flag is needed because an empty result is also a valid answer; without it, a
    // failure would look like a callback that has not come yet.
    bool done = false;
    Result out;
    NotificationService::fetchStudentNotifications(code, nis, &context, [&](const Result& r) {
      out = r;
      done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    return out;
  }
};

TEST_F(NotificationsTest, QueryCarriesClassStudentAndAfterId) {
  // Three entries give two notifications: the id 7.9 is cut to 7, the bare string is skipped, and
  // the object without an id is kept with id 0.
  server.replyJson("/api/notifications.php",
                   {{"ok", true},
                    {"notifications",
                     Json::array({Json{{"id", 7.9}, {"type", "grade_recorded"}, {"title", "Nilai"}, {"body", nullptr},
                                       {"data", {{"x", 1}}}, {"created_at", "2026-12-16 08:00:00"}},
                                  Json("skip me"), Json{{"title", "tanpa id"}}})}});
  // No class code stored and none given: nothing is sent.
  EXPECT_FALSE(fetch(std::nullopt, std::nullopt));
  EXPECT_EQ(server.count("/api/notifications.php"), 0);

  QuizServerClient::setClassCode(QString("kls1"));
  // The stored "kls1" goes out in upper case as "KLS1". An empty student number is treated like a
  // missing one: the query has no nis field.
  const Result r = fetch(std::nullopt, QString(""));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->size(), 2);
  EXPECT_EQ((*r)[0].id, 7);
  EXPECT_EQ((*r)[0].type, "grade_recorded");
  EXPECT_FALSE((*r)[0].body);
  EXPECT_EQ((*r)[0].createdAt, "2026-12-16 08:00:00");
  EXPECT_EQ((*r)[1].id, 0);
  const auto sent = server.requests("/api/notifications.php");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].query, qvtest::Fields({{"class", "KLS1"}, {"after_id", "0"}}));

  // A code passed in takes precedence over the stored one.
  fetch(QString("B2"), QString("1234"));
  EXPECT_EQ(server.requests("/api/notifications.php")[1].query,
            qvtest::Fields({{"class", "B2"}, {"nis", "1234"}, {"after_id", "0"}}));
}

TEST_F(NotificationsTest, RepliesThatFail) {
  struct Case {
    const char* what;
    qvtest::ScriptedReply reply;
    bool list;  // an (empty) list rather than a failure
  };
  // An accepted reply without a usable list reads as an empty list. A title of the wrong type
  // fails the whole reply, unlike the bare string in the test above, which is only skipped.
  const Case cases[] = {
      {"ok without a list", qvtest::ScriptedReply(200, R"({"ok":true})"), true},
      {"notifications not a list", qvtest::ScriptedReply(200, R"({"ok":true,"notifications":{}})"), true},
      {"ok false", qvtest::ScriptedReply(200, R"({"ok":false,"notifications":[]})"), false},
      {"status 500", qvtest::ScriptedReply(500, R"({"ok":true,"notifications":[]})"), false},
      {"not JSON", qvtest::ScriptedReply(200, "<html>"), false},
      {"a title of the wrong kind", qvtest::ScriptedReply(200, R"({"ok":true,"notifications":[{"id":1,"title":5}]})"),
       false},
  };
  for (const Case& c : cases) {
    server.reply("/api/notifications.php", c.reply);
    const Result r = fetch(QString("K"), std::nullopt);
    EXPECT_EQ(r.has_value(), c.list) << c.what;
    if (r) {
      EXPECT_TRUE(r->isEmpty()) << c.what;
    }
  }
}

TEST_F(NotificationsTest, LastSeenIdNeverGoesDown) {
  EXPECT_EQ(NotificationService::lastSeenId(), 0);
  NotificationService::setLastSeenId(5);
  // A lower id is ignored: after 5 and then 3 the marker is still 5, so notifications already seen
  // don't become new again.
  NotificationService::setLastSeenId(3);
  EXPECT_EQ(NotificationService::lastSeenId(), 5);
}

// Satisfies the workspace's need for a runner without starting a program; every run is finished at
// once with a default result.
class NoRunners : public ProgramRunners {
 public:
  QFuture<RunnerResult> run(const projects::RunPlan&, const std::optional<QString>&) override {
    return QtFuture::makeReadyFuture(RunnerResult{});
  }
};

// The workspace polls at start without a message, then every two minutes
// reports what is newer than the last one seen, again and again until read.
TEST_F(NotificationsTest, WorkspacePollReportsUnseenOnTicksOnly) {
  QuizServerClient::setClassCode(QString("K1"));
  QuizServerClient::setStudentNis("99");
  // With the marker at 4, only 5 and 8 of the ids 3, 5 and 8 are new, hence the count of 2
  // expected below.
  NotificationService::setLastSeenId(4);
  server.replyJson("/api/notifications.php",
                   {{"ok", true}, {"notifications", Json::array({Json{{"id", 3}}, Json{{"id", 5}}, Json{{"id", 8}}})}});
  NoRunners runners;
  ProjectEditorState state(*prefs, runners);
  QSignalSpy waiting(&state, &ProjectEditorState::notificationsWaiting);
  state.start();
  EXPECT_EQ(state.notificationTimer().interval(), 120000);
  EXPECT_TRUE(state.notificationTimer().isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.count("/api/notifications.php") == 1; }, 5000));
  // The server has the request by now; this leaves time for its reply to be handled, so that a
  // wrong message would show.
  QTest::qWait(50);
  EXPECT_EQ(waiting.size(), 0);

  for (int tick = 1; tick <= 2; ++tick) {
    // Calls the poll directly instead of waiting two minutes for the timer; passing true asks for
    // the message that the poll at start leaves out.
    state.pollNotifications(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting.size() == tick; }, 5000));
    EXPECT_EQ(waiting.last()[0].toInt(), 2);
  }
  // Reporting does not move the marker, which is why the second tick gives the same count again.
  EXPECT_EQ(NotificationService::lastSeenId(), 4);
  EXPECT_EQ(server.requests("/api/notifications.php")[0].queryValue("nis"), "99");

  // Without a class code no request goes out.
  QuizServerClient::setClassCode(std::nullopt);
  state.pollNotifications(true);
  QTest::qWait(50);
  // One request at the start and two from the ticks make 3; the poll without a class code adds
  // none.
  EXPECT_EQ(server.count("/api/notifications.php"), 3);
}

}  // namespace
