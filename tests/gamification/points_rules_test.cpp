// The pure rules of the points service: levels, the daily streak, the
// badges a change earns, and reading the stored state.
#include <gtest/gtest.h>

#include "services/gamification/gamification_state.h"

TEST(PointsRules, LevelsFollowTheThresholdsAndStayFiniteForAnyPoints) {
  struct Case {
    qint64 xp, level, into, width;
  };
  const Case cases[] = {
      {-50, 1, -50, 100}, {0, 1, 0, 100},     {99, 1, 99, 100},   {100, 2, 0, 200},   {250, 2, 150, 200},
      {299, 2, 199, 200}, {300, 3, 0, 300},   {600, 4, 0, 400},   {999, 4, 399, 400}, {1000, 5, 0, 500},
      {1500, 6, 0, 600},  {1'000'000'000, 4472, 284'400, 447'200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(levelForXp(c.xp), c.level) << c.xp;
    EXPECT_EQ(xpIntoLevel(c.xp), c.into) << c.xp;
    EXPECT_EQ(xpForNextLevel(levelForXp(c.xp)), c.width) << c.xp;
  }
  // Every level start, and the point before it, over a long range.
  for (qint64 level = 2; level < 200'000; level += 997) {
    const qint64 start = 50 * level * (level - 1);
    EXPECT_EQ(levelForXp(start), level);
    EXPECT_EQ(levelForXp(start - 1), level - 1);
  }
  // Far beyond any stored value: no loop, no overflow.
  EXPECT_EQ(levelForXp(std::numeric_limits<qint64>::max()), 429'496'730);
}

TEST(PointsRules, StreakCountsCalendarDays) {
  struct Case {
    qint64 streak;
    std::optional<QString> last;
    QString today;
    qint64 expected;
  };
  const Case cases[] = {
      {0, std::nullopt, "2024-05-06", 1},  {4, QString(), "2024-05-06", 1},       // no last day
      {4, "2024-05-06", "2024-05-06", 4},                                        // same day
      {4, "2024-05-05", "2024-05-06", 5},                                        // yesterday
      {4, "2024-05-04", "2024-05-06", 1},                                        // a gap
      {4, "2024-05-07", "2024-05-06", 1},                                        // a day in the future
      {4, "kemarin", "2024-05-06", 1},                                           // unreadable
      {4, "2024-02-28", "2024-02-29", 5}, {4, "2024-02-29", "2024-03-01", 5},   // leap day
      {4, "2024-12-31", "2025-01-01", 5},                                        // new year
      // The days around Europe's spring and autumn changes are 23 and 25 hours long.
      {4, "2024-03-30", "2024-03-31", 5}, {4, "2024-03-31", "2024-04-01", 5}, {4, "2024-10-27", "2024-10-28", 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nextStreak(c.streak, c.last, c.today), c.expected) << c.last.value_or("none").toStdString() << " -> "
                                                                   << c.today.toStdString();
}

TEST(PointsRules, NewlyEarnedTakesTheBadgesInListOrder) {
  GamificationState before;
  GamificationState after;
  after.xp = 1000;
  after.streak = 7;
  after.counts.insert("flowchart_run", 10);
  QStringList ids;
  for (const GamificationBadge& b : newlyEarned(before, after)) ids << b.id;
  EXPECT_EQ(ids, QStringList({"first_step", "runner", "streak_3", "streak_7", "xp_500", "level_5"}));

  // A badge already held is not earned again; an unknown id is never met.
  before.badges = {"runner", "xp_500"};
  ids.clear();
  for (const GamificationBadge& b : newlyEarned(before, after)) ids << b.id;
  EXPECT_EQ(ids, QStringList({"first_step", "streak_3", "streak_7", "level_5"}));
  EXPECT_FALSE(badgeMet("zzz", after));
  EXPECT_EQ(allBadges().size(), 15);
  EXPECT_EQ(findBadge("flowchart_creator")->emoji, QString::fromUtf8("\U0001F6E0\uFE0F"));
}

TEST(PointsRules, StoredStateReadsStrictlyOrFieldByField) {
  const Json good = qv::parseJson(QByteArray(
      R"({"xp":120.9,"streak":3,"lastActive":"2024-05-06","badges":["first_step",7,"runner"],"counts":{"daily":2,"flowchart_run":10.5}})"));
  const GamificationState s = GamificationState::fromJson(good);
  EXPECT_EQ(s.xp, 120);
  EXPECT_EQ(s.badges, QStringList({"first_step", "runner"}));
  EXPECT_EQ(s.count("flowchart_run"), 10);
  EXPECT_EQ(s.totalEvents(), 12);
  EXPECT_EQ(qv::dumpJson(s.toJson()),
            R"({"xp":120,"streak":3,"lastActive":"2024-05-06","badges":["first_step","runner"],"counts":{"daily":2,"flowchart_run":10}})");
  EXPECT_EQ(qv::dumpJson(GamificationState().toJson()),
            R"({"xp":0,"streak":0,"lastActive":null,"badges":[],"counts":{}})");

  // One wrong-typed field: the strict reader refuses the whole, the lenient
  // one keeps every other field. Huge numbers are held to 1e9.
  const Json damaged = qv::parseJson(QByteArray(
      R"({"xp":1e300,"streak":"3","lastActive":"2024-05-06","badges":["first_step"],"counts":{"daily":2,"x":"y"}})"));
  EXPECT_THROW(GamificationState::fromJson(damaged), qv::JsonError);
  bool complete = true;
  const GamificationState lenient = GamificationState::readLenient(damaged, &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(lenient.xp, 1'000'000'000);
  EXPECT_EQ(lenient.streak, 0);
  EXPECT_EQ(lenient.lastActive, QString("2024-05-06"));
  EXPECT_EQ(lenient.badges, QStringList({"first_step"}));
  EXPECT_EQ(lenient.count("daily"), 2);
}
