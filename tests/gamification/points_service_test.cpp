// Recording points on the device: awards once per type and day, counts,
// streaks across days and zones, badges, the queue entries, the pending
// celebrations, and stored values that do not read.
#include "points_fixture.h"

namespace {
QStringList ids(const QList<GamificationBadge>& badges) {
  QStringList out;
  for (const GamificationBadge& b : badges) out << b.id;
  return out;
}
}  // namespace

TEST_F(PointsTest, FirstEventsOfTheDay) {
  GamificationService& s = service();
  EXPECT_EQ(ids(s.recordEvent("flowchart_run")), QStringList({"first_step"}));
  EXPECT_EQ(s.state().xp, 2);
  EXPECT_EQ(s.state().streak, 1);
  EXPECT_EQ(s.state().lastActive, QString("2024-05-06"));
  EXPECT_EQ(qv::dumpJson(queue()),
            R"([{"t":"flowchart_run","d":"2024-05-06","m":null},{"t":"badge:first_step","d":"2024-05-06"}])");
  EXPECT_EQ(prefs->getStringList(GamificationService::kPendingBadgesKey), QStringList({"first_step"}));

  // The second run of the day: counted, no points, nothing queued.
  EXPECT_TRUE(s.recordEvent("flowchart_run").isEmpty());
  EXPECT_EQ(s.state().xp, 2);
  EXPECT_EQ(s.state().count("flowchart_run"), 2);
  EXPECT_EQ(queue().size(), 2u);
  // The tenth earns "runner" though it earns no points.
  for (int i = 3; i < 10; ++i) s.recordEvent("flowchart_run");
  EXPECT_EQ(ids(s.recordEvent("flowchart_run")), QStringList({"runner"}));
  EXPECT_EQ(s.state().xp, 2);
  EXPECT_EQ(queue().back(), Json({{"t", "badge:runner"}, {"d", "2024-05-06"}}));

  // An unknown type: counted, worth nothing, queued once a day.
  s.recordEvent("help_success_v2");
  s.recordEvent("help_success_v2");
  EXPECT_EQ(s.state().count("help_success_v2"), 2);
  EXPECT_EQ(s.state().xp, 2);
  EXPECT_EQ(queue().size(), 4u);

  // Celebrations are handed out once.
  EXPECT_EQ(ids(s.takePendingCelebrations()), QStringList({"first_step", "runner"}));
  EXPECT_TRUE(s.takePendingCelebrations().isEmpty());
  EXPECT_EQ(s.pendingEventsCount(), 4);
}

TEST_F(PointsTest, QuizAndDailyCheckIn) {
  GamificationService& s = service();
  EXPECT_EQ(ids(s.recordQuiz(8, 8)), QStringList({"first_step", "quiz_1", "quiz_perfect"}));
  EXPECT_EQ(s.state().xp, 75);
  // The meta is a JSON text, not an object.
  EXPECT_EQ(qv::dumpJson(queue()[0]), R"({"t":"quiz_done","d":"2024-05-06","m":"{\"score\":8,\"total\":8}"})");
  EXPECT_EQ(queue()[3], Json({{"t", "quiz_perfect"}, {"d", "2024-05-06"}, {"m", "{\"score\":8,\"total\":8}"}}));

  clock.advance(86400);
  s.recordQuiz(0, 0);
  EXPECT_EQ(s.state().count("quiz_done"), 2);
  EXPECT_EQ(s.state().count("quiz_perfect"), 1);

  EXPECT_EQ(s.maybeDailyCheckIn().size(), 0);  // no new badge
  EXPECT_EQ(s.state().xp, 75 + 50 + 10);
  const Json before = queue();
  EXPECT_TRUE(s.maybeDailyCheckIn().isEmpty());
  EXPECT_EQ(s.state().count("daily"), 1);
  EXPECT_EQ(queue(), before);
}

TEST_F(PointsTest, StreakFollowsTheLearnersCalendarAcrossMidnightZonesAndClockChanges) {
  struct Step {
    QDateTime at;
    qint64 streak;
  };
  const QTimeZone berlin("Europe/Berlin"), makassar("Asia/Makassar");
  ASSERT_TRUE(berlin.isValid() && makassar.isValid()) << "tzdata is missing";
  const auto inBerlin = [&](int m, int d, int h, int mi) { return QDateTime(QDate(2024, m, d), QTime(h, mi), berlin); };
  const QList<QList<Step>> journeys = {
      // 23:59 then two minutes later, the next day.
      {{jakarta(2024, 5, 6, 23, 59), 1}, {jakarta(2024, 5, 7, 0, 1), 2}, {jakarta(2024, 5, 7, 23, 0), 2}},
      // Over the spring change (31 March is 23 hours long) and the autumn one (27 October, 25 hours).
      {{inBerlin(3, 30, 12, 0), 1}, {inBerlin(3, 31, 0, 30), 2}, {inBerlin(4, 1, 0, 10), 3}, {inBerlin(4, 2, 23, 50), 4}},
      {{inBerlin(10, 26, 23, 0), 1}, {inBerlin(10, 27, 23, 59), 2}, {inBerlin(10, 28, 0, 0), 3}},
      // Flying east: 23:10 in Jakarta; twenty minutes later it is still the 6th in
      // Jakarta but 00:30 on the 7th in Makassar, where the learner now is.
      {{jakarta(2024, 5, 6, 23, 10), 1},
       {jakarta(2024, 5, 6, 23, 30).toTimeZone(makassar), 2},
       {QDateTime(QDate(2024, 5, 7), QTime(23, 0), makassar), 2}},
      // A day left out starts again.
      {{jakarta(2024, 5, 6), 1}, {jakarta(2024, 5, 8), 1}},
  };
  for (const QList<Step>& journey : journeys) {
    prefs->clear();
    points.reset();
    for (const Step& step : journey) {
      clock.set(step.at);
      service().recordEvent("flowchart_run");
      EXPECT_EQ(service().state().streak, step.streak) << step.at.toString(Qt::ISODate).toStdString();
    }
  }
}

TEST_F(PointsTest, UnreadableStoredValuesAreKeptAsideAndNothingElseIsLost) {
  // A state with one wrong field keeps the others; its text is kept aside.
  const QString damaged = R"({"xp":"banyak","streak":3,"lastActive":"2024-05-05","badges":["first_step"],"counts":{"daily":4}})";
  prefs->setString(GamificationService::kStateKey, damaged);
  // A queue that is not a list of events starts again empty, its text kept.
  prefs->setString(EventQueue::kKey, "[{\"t\":\"daily\"}, 5");
  GamificationService& s = service();
  EXPECT_EQ(s.state().streak, 3);
  EXPECT_EQ(s.state().count("daily"), 4);
  EXPECT_EQ(s.state().badges, QStringList({"first_step"}));
  EXPECT_EQ(prefs->getString(GamificationService::kStateDamagedKey), damaged);

  s.recordEvent("flowchart_save");
  EXPECT_EQ(s.state().streak, 4);
  EXPECT_EQ(prefs->getString(EventQueue::kDamagedKey), "[{\"t\":\"daily\"}, 5");
  EXPECT_EQ(queue().size(), 3u);  // the save, its badge, and streak_3 (a fourth day)
  EXPECT_EQ(prefs->getString(GamificationService::kStateDamagedKey), damaged);

  // A queue stored as another type is kept as its JSON text.
  prefs->setInt(EventQueue::kKey, 7);
  EXPECT_EQ(s.pendingEventsCount(), 0);
  EXPECT_EQ(prefs->getString(EventQueue::kDamagedKey), "7");
  s.recordEvent("daily");
  EXPECT_EQ(s.pendingEventsCount(), 1);
}
