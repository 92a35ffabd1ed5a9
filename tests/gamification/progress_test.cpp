// Module progress and quiz rewards: the stored text byte for byte, the best
// result as a percentage, partial reads, and rewards that survive damage.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <array>
#include <memory>

#include "models/progress_model.h"
#include "models/rewards.h"
#include "services/core/preferences.h"

namespace {
// The store outlives its trackers, so a new tracker can read what an earlier one wrote. prefs must
// stay declared before tracker, which is built from it.
struct Device {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<ProgressTracker> tracker = std::make_unique<ProgressTracker>(*prefs);
  // The next run of the application over the same store.
  ProgressTracker& restart() {
    // The old tracker is destroyed here, so references taken from it before the call must not be
    // used afterwards.
    tracker = std::make_unique<ProgressTracker>(*prefs);
    tracker->load();
    return *tracker;
  }
};
}  // namespace

TEST(Progress, QuizScoresAndCompletionsAreStoredExactly) {
  Device d;
  ProgressTracker& t = *d.tracker;
  // The spy is connected before load() so that the signal of the load itself is counted. Loading
  // an empty store still signals once.
  QSignalSpy changed(&t, &ProgressTracker::changed);
  t.load();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(t.totalModules(), 0);
  EXPECT_EQ(t.overallProgress(), 0.0);
  EXPECT_TRUE(t.allProgress().isEmpty());
  EXPECT_EQ(t.quizBestScore(3), 0);

  // Saving a score also enters the module as not completed, which is what makes it count in
  // totalModules(). The store keeps the raw 18 and 20, and the 90 is worked out on reading.
  t.saveQuizScore(2, 18, 20);
  EXPECT_EQ(d.prefs->getString(ProgressTracker::kKey),
            R"({"moduleCompleted":{"2":false},"quizBestScores":{"2":18},"quizTotals":{"2":20}})");
  EXPECT_EQ(t.quizBestScore(2), 90);
  EXPECT_EQ(t.totalModules(), 1);
  EXPECT_EQ(t.overallProgress(), 0.0);
  EXPECT_EQ(changed.count(), 2);

  t.saveQuizScore(2, 15, 20);  // lower: best and count stay
  EXPECT_EQ(t.quizBestScore(2), 90);
  EXPECT_EQ(t.quizTotals().value(2), 20);
  // Completing a module without a quiz makes it known too. The score saved next must not reset its
  // mark to false.
  t.markModuleCompleted(5);  // never quizzed
  t.saveQuizScore(5, 1, 3);
  t.saveQuizScore(6, 2, 3);
  EXPECT_EQ(t.quizBestScore(5), 33);
  EXPECT_EQ(t.quizBestScore(6), 67);
  EXPECT_TRUE(t.moduleCompleted().value(5));  // a later score keeps it completed
  EXPECT_EQ(t.completedModules(), 1);
  // Modules 2, 5 and 6 are known and only 5 is completed. The result is a fraction from 0 to 1,
  // not a percentage.
  EXPECT_DOUBLE_EQ(t.overallProgress(), 1.0 / 3.0);
  EXPECT_EQ(t.allProgress(), QList<ModuleProgress>({{2, 90}, {5, 33}, {6, 67}}));
  EXPECT_EQ(d.prefs->getString(ProgressTracker::kKey),
            R"({"moduleCompleted":{"2":false,"5":true,"6":false},"quizBestScores":{"2":18,"5":1,"6":2},)"
            R"("quizTotals":{"2":20,"5":3,"6":3}})");

  // Copied before restart(), because t refers to the tracker which that call destroys.
  const QString stored = t.storedText();
  ProgressTracker& again = d.restart();
  EXPECT_EQ(again.storedText(), stored);
  EXPECT_EQ(again.quizBestScore(2), 90);
}

TEST(Progress, BestResultIsTheBestPercentageWithItsOwnCount) {
  struct Case {
    const char* what;
    QList<std::array<qint64, 2>> attempts;  // score, total
    int percent;
    qint64 best, total;
  };
  // Attempts are compared by percentage, not by right answers: 10 of 10 replaces 18 of 20 although
  // 10 is less than 18, and 5 of 10 does not. Score and total are replaced together, so the pair
  // always belongs to one attempt. With 25 of 20 the percentage stops at 100 while the stored
  // score stays 25.
  const Case cases[] = {
      {"a shorter level after a good long one", {{18, 20}, {5, 10}}, 90, 18, 20},
      {"a better percentage with fewer questions", {{18, 20}, {10, 10}}, 100, 10, 10},
      {"a perfect score", {{18, 20}, {20, 20}}, 100, 20, 20},
      {"the same percentage keeps the first", {{9, 10}, {18, 20}}, 90, 9, 10},
      {"more right answers than questions", {{25, 20}}, 100, 25, 20},
      {"no questions", {{0, 0}}, 0, -1, 0},
      {"half rounds away from zero", {{1, 8}}, 13, 1, 8},
  };
  for (const Case& c : cases) {
    Device d;
    d.tracker->load();
    for (const auto& [score, total] : c.attempts) d.tracker->saveQuizScore(1, score, total);
    EXPECT_EQ(d.tracker->quizBestScore(1), c.percent) << c.what;
    // The default of -1 tells "nothing stored" from a stored 0. An attempt with no questions must
    // leave no entry.
    EXPECT_EQ(d.tracker->quizBestScores().value(1, -1), c.best) << c.what;
    EXPECT_EQ(d.tracker->quizTotals().value(1), c.total) << c.what;
  }
}

// Reading goes section by section and stops at the first one that fails. The key "dua" is not a
// module number, so the scores are dropped, and the totals after them are not taken either,
// although they are well formed.
TEST(Progress, StoredTextReadsAsFarAsItCanAndIsKeptAside) {
  Device d;
  const QString damaged =
      R"({"moduleCompleted":{"1":true,"2":false},"quizBestScores":{"dua":18},"quizTotals":{"1":20}})";
  d.prefs->setString(ProgressTracker::kKey, damaged);
  ProgressTracker& t = *d.tracker;
  QSignalSpy changed(&t, &ProgressTracker::changed);
  t.load();
  EXPECT_TRUE(t.isLoaded());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(t.completedModules(), 1);  // read before the damage
  EXPECT_TRUE(t.quizBestScores().isEmpty());
  EXPECT_TRUE(t.quizTotals().isEmpty());
  EXPECT_EQ(d.prefs->getString(ProgressTracker::kDamagedKey), damaged);

  // A fractional score is cut to 18 rather than treated as damage, and the missing moduleCompleted
  // section does not stop the scores from being read.
  d.prefs->setString(ProgressTracker::kKey, R"({"quizBestScores":{"2":18.7},"quizTotals":{"2":20}})");
  EXPECT_EQ(d.restart().quizBestScores().value(2), 18);

  // A writer before the load loads first: nothing stored is lost.
  Device early;
  early.prefs->setString(ProgressTracker::kKey, R"({"moduleCompleted":{"4":true},"quizBestScores":{},"quizTotals":{}})");
  // Without the load inside the save, this write would replace the stored text and module 4 would
  // be gone. With it the tracker knows two modules, 4 and 2.
  early.tracker->saveQuizScore(2, 5, 10);
  EXPECT_TRUE(early.tracker->moduleCompleted().value(4));
  EXPECT_EQ(early.tracker->totalModules(), 2);
}

TEST(Rewards, LevelsAwardsAndDamagedLists) {
  // Levels 1 to 5 have their own rewards. The values outside that range, 0 and 6, give diamond as
  // well.
  const std::pair<int, const char*> levels[] = {{0, "diamond"}, {1, "bronze"}, {2, "silver"}, {3, "gold"},
                                                {4, "platinum"}, {5, "diamond"}, {6, "diamond"}};
  for (const auto& [level, id] : levels) EXPECT_EQ(RewardManager::rewardIdForLevel(level), id) << level;

  auto prefs = std::unique_ptr<Preferences>(Preferences::createInMemory());
  RewardManager rewards(*prefs);
  rewards.award("gold");
  rewards.award("gold");
  EXPECT_EQ(prefs->getString(RewardManager::kKey), R"(["gold"])");
  // Created after the first two awards, so it sees only the third. Awarding a reward already held
  // must not write to the store at all.
  QSignalSpy writes(prefs.get(), &Preferences::changed);
  rewards.award("gold");
  EXPECT_EQ(writes.count(), 0);

  // One element that is not a text costs only that element.
  prefs->setString(RewardManager::kKey, R"(["gold",5,"bronze","gold"])");
  // The store was changed directly, so a new manager is needed to read it. Loading drops the 5 and
  // the second "gold" and keeps the order of the rest.
  RewardManager mixed(*prefs);
  EXPECT_EQ(mixed.load(), QStringList({"gold", "bronze"}));
  EXPECT_TRUE(mixed.has("bronze"));
  // This award writes the repaired list over the original text, which from then on exists only
  // under kDamagedKey.
  mixed.award("gold_hero");
  EXPECT_EQ(prefs->getString(RewardManager::kKey), R"(["gold","bronze","gold_hero"])");
  EXPECT_EQ(prefs->getString(RewardManager::kDamagedKey), R"(["gold",5,"bronze","gold"])");

  // A list that does not read at all is kept aside before the first award writes.
  prefs->setString(RewardManager::kKey, "[\"gold\", \"sil");
  RewardManager broken(*prefs);
  EXPECT_TRUE(broken.load().isEmpty());
  EXPECT_FALSE(broken.has("gold"));
  broken.award("silver");
  // The key holds one text only: this damaged list has replaced the one kept aside earlier.
  EXPECT_EQ(prefs->getString(RewardManager::kDamagedKey), "[\"gold\", \"sil");
  EXPECT_EQ(prefs->getString(RewardManager::kKey), R"(["silver"])");
}
