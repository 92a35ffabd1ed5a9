// Sending the offline queue to the loopback classroom server: the exact
// request, what a failure keeps, batches of 300, one sync at a time, and a
// service that goes away mid-request.
#include <QTcpServer>

#include "points_fixture.h"
#include "support/test_env.h"

namespace {

// An address where nothing listens: the server is down.
QString closedAddress() {
  QTcpServer probe;
  // Port 0 lets the system pick a free port. It has to be read before close(), because a closed
  // QTcpServer reports port 0. Once the probe is closed, connections to that port are refused.
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Runs one sync and turns its callback into a return value. An empty optional means no answer came
// within five seconds, so comparing the result with either true or false then fails. An answer
// given inside syncNow() itself also works, because qWaitFor tests its condition before waiting.
std::optional<bool> syncAndWait(GamificationService& s) {
  std::optional<bool> result;
  s.syncNow(nullptr, [&](bool ok) { result = ok; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
  return result;
}

}  // namespace

TEST_F(PointsTest, SyncSendsTheQueueAsTypedAndEmptiesItOnAcknowledgement) {
  // The name holds +, & and =, which have a meaning of their own in form encoding, and the number
  // has leading zeros and a space that a conversion to an integer would lose. Both must arrive
  // exactly as typed.
  joinClass("Budi + Ani & Co=1", "00 42");
  replyOk();
  // There is no syncNow() call here: recording an event starts the sync by itself.
  service().recordEvent("flowchart_save");
  settle();
  ASSERT_EQ(server.count("/api/gamification_sync.php"), 1);
  const qvtest::RecordedRequest r = server.requests("/api/gamification_sync.php")[0];
  EXPECT_EQ(r.method, "POST");
  // The events travel as one JSON text inside a form field. An ordinary event without details
  // carries "m":null, while a badge entry has no "m" key at all.
  const qvtest::Fields expected = {
      {"class", "X1"},
      {"name", "Budi + Ani & Co=1"},
      {"nis", "00 42"},
      {"events", R"([{"t":"flowchart_save","d":"2024-05-06","m":null},{"t":"badge:first_step","d":"2024-05-06"},)"
                 R"({"t":"badge:flowchart_creator","d":"2024-05-06"}])"}};
  EXPECT_EQ(r.form, expected);
  EXPECT_TRUE(queue().empty());
  EXPECT_EQ(prefs->getString(GamificationService::kLastSyncKey), "2024-05-06T10:00:00.000");
  EXPECT_EQ(service().lastSyncTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
  // Nothing queued: no request, and the answer is false.
  EXPECT_EQ(syncAndWait(service()), false);
  EXPECT_EQ(server.count("/api/gamification_sync.php"), 1);
}

TEST_F(PointsTest, AFailedSyncKeepsEveryEvent) {
  joinClass();
  struct Case {
    const char* what;
    qvtest::ScriptedReply reply;
  };
  // Each reply must be refused for its own reason. A 500 fails although its body is valid, the
  // text "true" is not the boolean, and a wrongly typed xp or badges spoils a reply whose ok is
  // true. The reply delayed by 1500 ms also counts as a failure, so the client has to give up
  // before it arrives.
  const Case cases[] = {
      {"status 500", qvtest::ScriptedReply(500, R"({"ok":true})")},
      {"ok as text", qvtest::ScriptedReply(200, R"({"ok":"true"})")},
      {"ok false", qvtest::ScriptedReply(200, R"({"ok":false})")},
      {"not JSON", qvtest::ScriptedReply(200, "<html>maintenance</html>")},
      {"xp not a number", qvtest::ScriptedReply(200, R"({"ok":true,"xp":"banyak"})")},
      {"badges not a list", qvtest::ScriptedReply(200, R"({"ok":true,"badges":"quiz_1"})")},
      {"too slow", qvtest::ScriptedReply(200, R"({"ok":true})").after(1500)},
      {"connection dropped", qvtest::ScriptedReply::dropped()},
  };
  service().recordEvent("daily");
  settle();
  // Daily and its first_step badge, still queued after the first attempt failed. Comparing with
  // this copy after each case catches lost, doubled and reordered events alike.
  const Json stored = queue();
  ASSERT_EQ(stored.size(), 2u);
  for (const Case& c : cases) {
    server.reply("/api/gamification_sync.php", c.reply);
    EXPECT_EQ(syncAndWait(service()), false) << c.what;
    EXPECT_EQ(queue(), stored) << c.what;
    EXPECT_EQ(service().state().xp, 10) << c.what;
  }
  EXPECT_FALSE(service().lastSyncTime());
  // Without a class code nothing is asked and nothing changes.
  QuizServerClient::setClassCode(std::nullopt);
  // The cases above left their requests in the server's record. Without clearing it, the zero
  // below could not show that no request was sent.
  server.clearRequests();
  EXPECT_EQ(syncAndWait(service()), false);
  EXPECT_EQ(server.count("/api/gamification_sync.php"), 0);
  EXPECT_EQ(queue(), stored);
}

TEST_F(PointsTest, ServerPointsStreakAndBadgesAreMerged) {
  joinClass();
  service().recordEvent("daily");  // offline: the 404 keeps it
  settle();
  // The figures are higher than the local 10 points and streak of 1. The fraction is cut, so 480.7
  // becomes 480. In the badge list the number 7 is skipped, first_step is not doubled, and the
  // unknown id zzz is kept.
  replyOk({{"xp", 480.7}, {"streak", 9}, {"badges", {"quiz_1", 7, "first_step", "zzz"}}});
  EXPECT_EQ(syncAndWait(service()), true);
  const GamificationState& s = service().state();
  EXPECT_EQ(s.xp, 480);
  EXPECT_EQ(s.streak, 9);
  EXPECT_EQ(s.badges, QStringList({"first_step", "quiz_1", "zzz"}));
  EXPECT_EQ(s.count("daily"), 1);
  // Server badges are neither celebrated nor queued.
  EXPECT_EQ(prefs->getStringList(GamificationService::kPendingBadgesKey), QStringList({"first_step"}));
  EXPECT_TRUE(queue().empty());
  // Parses the stored text again to prove that the merged total was saved and is not only held in
  // memory.
  EXPECT_EQ(GamificationState::fromJson(qv::parseJson(prefs->getString(GamificationService::kStateKey))).xp, 480);

  // A bare acknowledgement changes nothing but the sync time.
  replyOk();
  // Moves the clock to 10:01 so that the second sync time can be told from the first.
  clock.advance(60);
  service().recordEvent("flowchart_run");
  settle();
  EXPECT_TRUE(queue().empty());
  // 480 merged from the server plus 2 for the run: new points are added on top of the server's
  // total.
  EXPECT_EQ(service().state().xp, 482);
  EXPECT_EQ(service().lastSyncTime(), QDateTime(QDate(2024, 5, 6), QTime(10, 1)));
}

// Each event needs a type of its own, because a repeated type is queued only once a day and 301
// equal events would leave a single entry. The 302 entries then split into 300 and 2.
TEST_F(PointsTest, ThreeHundredAndOneEventsOfflineAreAllSentInTwoBatches) {
  // No class yet: nothing is sent and nothing is dropped.
  for (int i = 0; i < 301; ++i) service().recordEvent(QStringLiteral("event_%1").arg(i));
  const Json all = queue();
  ASSERT_EQ(all.size(), 302u);  // 301 events and the first badge
  EXPECT_EQ(all[0]["t"], "event_0");
  EXPECT_EQ(server.count("/api/gamification_sync.php"), 0);

  joinClass();
  replyOk();
  // One call drains the whole queue: its callback comes after the second batch, not after the
  // first.
  EXPECT_EQ(syncAndWait(service()), true);
  const QList<Json> batches = sentBatches();
  ASSERT_EQ(batches.size(), 2);
  EXPECT_EQ(batches[0].size(), 300u);
  EXPECT_EQ(batches[1].size(), 2u);
  Json sent = batches[0];
  for (const Json& e : batches[1]) sent.push_back(e);
  EXPECT_EQ(sent, all);  // oldest first, each once
  EXPECT_TRUE(queue().empty());
}

TEST_F(PointsTest, EventsQueuedWhileTheServerIsDownLeaveWithTheNextOne) {
  joinClass();
  // The class is joined, so each recorded event does try to sync. The refused connection is what
  // keeps the events in the queue.
  QuizServerClient::setEndpoint(closedAddress());
  for (const char* type : {"daily", "flowchart_run", "flowchart_save"}) {
    service().recordEvent(type);
    settle();
  }
  EXPECT_EQ(queue().size(), 5u);  // three events, first_step, flowchart_creator

  QuizServerClient::setEndpoint(server.baseUrl());
  replyOk();
  service().recordEvent("quiz_done");
  settle();
  const QList<Json> batches = sentBatches();
  ASSERT_EQ(batches.size(), 1);
  QStringList types;
  for (const Json& e : batches[0]) types << qv::toQString(e["t"].get<std::string>());
  // A badge stands directly behind the event that earned it, and the backlog goes ahead of the new
  // event. The run has no badge behind it because first_step was already earned by daily.
  EXPECT_EQ(types, QStringList({"daily", "badge:first_step", "flowchart_run", "flowchart_save",
                                "badge:flowchart_creator", "quiz_done", "badge:quiz_1"}));
  EXPECT_TRUE(queue().empty());
}

TEST_F(PointsTest, OneSyncAtATimeAndEventsRecordedMeanwhileGoNext) {
  joinClass();
  // The 200 ms delay holds the first request open while the calls below arrive.
  server.reply("/api/gamification_sync.php", qvtest::ScriptedReply(200, R"({"ok":true})").after(200));
  service().recordEvent("daily");  // starts a sync
  ASSERT_TRUE(service().isSyncing());
  std::optional<bool> first, second;
  // A call made during a running sync starts no second request. Its callback waits and is answered
  // when the whole sync ends, follow-up batch included, which is why both batches can be counted
  // right after the wait.
  service().syncNow(nullptr, [&](bool ok) { first = ok; });
  service().syncNow(nullptr, [&](bool ok) { second = ok; });
  service().recordEvent("flowchart_run");  // joins too; goes in the next request
  ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 5000));
  EXPECT_TRUE(*first && *second);
  const QList<Json> batches = sentBatches();
  ASSERT_EQ(batches.size(), 2);
  EXPECT_EQ(batches[0].size(), 2u);  // daily and its badge
  EXPECT_EQ(batches[1].size(), 1u);  // the run
  EXPECT_EQ(batches[1][0]["t"], "flowchart_run");
  EXPECT_TRUE(queue().empty());
}

TEST_F(PointsTest, AServiceGoneBeforeTheReplyLosesNothing) {
  auto dir = qvtest::makeTempDir();
  const QString file = dir->path() + "/preferences.json";
  // The reply is held back for 300 ms so that it falls due after the block below has destroyed the
  // service.
  server.reply("/api/gamification_sync.php", qvtest::ScriptedReply(200, R"({"ok":true})").after(300));
  {
    Preferences onDisk(file);
    // The shared preferences are switched before the class and endpoint are set, so those settings
    // land in the same file. That lets the reopened store sync later without joining again.
    Preferences::setShared(&onDisk);
    joinClass();
    QuizServerClient::setEndpoint(server.baseUrl());
    // Declared after onDisk and so destroyed before it; the service refers to that store for its
    // whole life.
    GamificationService s(onDisk, clock);
    s.recordEvent("practice_done");
    // Waits until the server has the request. Leaving the block earlier would test a request that
    // was never sent rather than one left unanswered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count("/api/gamification_sync.php") == 1; }, 5000));
    // The application quits with the request under way.
  }
  // Longer than the 300 ms delay, so the late reply falls due while no service exists to take it.
  QTest::qWait(400);
  Preferences reopened(file);
  Preferences::setShared(&reopened);
  EXPECT_EQ(EventQueue(reopened).size(), 3);  // the event, first_step, practice_1
  GamificationService s(reopened, clock);
  EXPECT_EQ(s.state().xp, 40);
  std::optional<bool> ok;
  s.syncNow(nullptr, [&](bool r) { ok = r; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ok.has_value(); }, 5000));
  EXPECT_TRUE(*ok);
  const QList<Json> batches = sentBatches();
  // The first service never saw an acknowledgement, so its events stayed queued and the next one
  // repeats them. The server therefore receives the same batch twice.
  ASSERT_EQ(batches.size(), 2);
  EXPECT_EQ(batches[0], batches[1]);  // the batch sent again, whole
  EXPECT_EQ(EventQueue(reopened).size(), 0);
  // reopened is destroyed at the end of this test, so the shared pointer must go back to the
  // fixture's store before that.
  Preferences::setShared(prefs.get());
}
