// Tutorial progress in the preferences: visited lessons as a set, which
// lessons complete a phase, the best exam score and the resets.
#include <gtest/gtest.h>

#include <memory>

#include "services/core/preferences.h"
#include "services/tutorial/tutorial_progress.h"

namespace {

class ProgressTest : public ::testing::Test {
 protected:
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  using S = TutorialProgressService;
};

}  // namespace

TEST_F(ProgressTest, VisitedLessonsAreASetThatCompletesAPhase) {
  prefs->setStringList("tut_visited_dart_0", {"2", "x", "2"});
  EXPECT_EQ(S::visitedLessons(*prefs, "dart", 0), QList<int>({2}));
  S::markLessonVisited(*prefs, "dart", 0, 0);
  S::markLessonVisited(*prefs, "dart", 0, 0);
  EXPECT_EQ(prefs->getStringList("tut_visited_dart_0"), QStringList({"2", "0"}));
  EXPECT_FALSE(S::isPhaseComplete(*prefs, "dart", 0, 3));
  S::markLessonVisited(*prefs, "dart", 0, 1);
  EXPECT_TRUE(S::isPhaseComplete(*prefs, "dart", 0, 3));
  EXPECT_FALSE(S::isPhaseComplete(*prefs, "dart", 0, 0));
  EXPECT_FALSE(S::isPhaseComplete(*prefs, "dart", 1, 1));
  // Languages and phases keep apart.
  EXPECT_TRUE(S::visitedLessons(*prefs, "python", 0).isEmpty());
}

TEST_F(ProgressTest, BestScoreOnlyRises) {
  S::setBestScore(*prefs, "c", 1, 0);
  EXPECT_FALSE(prefs->containsKey("tut_score_c_1"));
  EXPECT_EQ(S::bestScore(*prefs, "c", 1), 0);
  const std::pair<int, int> steps[] = {{5, 5}, {3, 5}, {5, 5}, {6, 6}};
  for (const auto& [score, best] : steps) {
    S::setBestScore(*prefs, "c", 1, score);
    EXPECT_EQ(S::bestScore(*prefs, "c", 1), best) << score;
  }
  const TutorialPhaseStats none = S::phaseStats(*prefs, "c", 2, 4);
  EXPECT_EQ(none.visitedCount, 0);
  EXPECT_FALSE(none.complete);
  EXPECT_EQ(none.bestScore, 0);
}

TEST_F(ProgressTest, ResetsTouchOnlyTutorialKeys) {
  S::markLessonVisited(*prefs, "dart", 0, 1);
  S::setBestScore(*prefs, "dart", 0, 4);
  S::markLessonVisited(*prefs, "dart", 1, 1);
  S::markLessonVisited(*prefs, "pascal", 0, 1);
  prefs->setBool("tutorial_minimized", true);
  S::resetPhase(*prefs, "dart", 0);
  EXPECT_FALSE(prefs->containsKey("tut_visited_dart_0"));
  EXPECT_FALSE(prefs->containsKey("tut_score_dart_0"));
  EXPECT_TRUE(prefs->containsKey("tut_visited_dart_1"));
  S::resetAll(*prefs);
  EXPECT_EQ(prefs->keys(), QStringList({"tutorial_minimized"}));
}

// Indices outside the phase (left from a longer lesson list, or written by
// hand) stay stored but neither count nor complete the phase.
TEST_F(ProgressTest, OnlyLessonsOfThePhaseCount) {
  prefs->setStringList("tut_visited_dart_0", {"7", "-1", "0", "12"});
  EXPECT_FALSE(S::isPhaseComplete(*prefs, "dart", 0, 3));
  const TutorialPhaseStats stats = S::phaseStats(*prefs, "dart", 0, 3);
  EXPECT_EQ(stats.visitedCount, 1);
  EXPECT_FALSE(stats.complete);
  S::markLessonVisited(*prefs, "dart", 0, 1);
  S::markLessonVisited(*prefs, "dart", 0, 2);
  EXPECT_TRUE(S::isPhaseComplete(*prefs, "dart", 0, 3));
  EXPECT_EQ(S::phaseStats(*prefs, "dart", 0, 3).visitedCount, 3);
  EXPECT_EQ(prefs->getStringList("tut_visited_dart_0"), QStringList({"7", "-1", "0", "12", "1", "2"}));
  // A longer list later counts the stored index again.
  EXPECT_EQ(S::phaseStats(*prefs, "dart", 0, 8).visitedCount, 4);
}

TEST_F(ProgressTest, TheBestScoreKeepsTheQuestionCountItWasMadeOf) {
  EXPECT_FALSE(S::bestScoreTotal(*prefs, "python", 1));
  S::setBestScore(*prefs, "python", 1, 0, 8);  // a first run with nothing right still records its size
  EXPECT_EQ(S::bestScoreTotal(*prefs, "python", 1), 8);
  S::setBestScore(*prefs, "python", 1, 6, 9);
  EXPECT_EQ(S::bestScore(*prefs, "python", 1), 6);
  EXPECT_EQ(S::bestScoreTotal(*prefs, "python", 1), 9);
  S::setBestScore(*prefs, "python", 1, 5, 4);  // a lower score changes neither
  EXPECT_EQ(S::bestScoreTotal(*prefs, "python", 1), 9);
  S::resetPhase(*prefs, "python", 1);
  EXPECT_FALSE(prefs->containsKey("tut_total_python_1"));
  S::setBestScore(*prefs, "c", 0, 2, 3);
  S::resetAll(*prefs);
  EXPECT_FALSE(prefs->containsKey("tut_total_c_0"));
}
