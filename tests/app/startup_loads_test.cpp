// The loads the splash runs before it leaves: module state, then the module
// quiz state (after the rewards), then the progress tracker, whatever order
// their holders were made in.
#include <gtest/gtest.h>

#include <memory>

#include "controllers/splash_controller.h"
#include "models/progress_model.h"
#include "models/rewards.h"
#include "services/core/preferences.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"

// Checks that the splash runs start-up loads by stage, whatever order they were registered in.
// Each load goes to the scope with a StartupStage, the SplashController receives the scope's
// loads, and goHome() runs them before it returns, so the tests read the results without an event
// loop. Loads of the same stage keep their registration order.
TEST(StartupLoads, RunInStageOrderAndLoadTheStoredProgress) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setString("progress_data", R"({"moduleCompleted":{"3":true},"quizBestScores":{},"quizTotals":{}})");
  prefs->setString("earned_rewards_v1", R"(["gold"])");
  AppScope scope(*prefs);
  QStringList order;
  // Holders made later than the scope register in any order.
  scope.addStartupLoad(StartupStage::quizzes, [&] {
    order << QStringLiteral("quiz:%1").arg(scope.rewards().load().join(','));
  });
  scope.addStartupLoad(StartupStage::modules, [&] { order << "modules"; });
  scope.addStartupLoad(StartupStage::quizzes, [&] {
    // Must record 0 here, because the tracker is read only in the later progress stage.
    order << QStringLiteral("summary, progress loaded: %1").arg(int(scope.progressTracker().isLoaded()));
  });
  // Runs after the scope's own progress load, so it already sees the one module stored as
  // completed.
  scope.addStartupLoad(StartupStage::progress, [&] {
    order << QStringLiteral("after progress: %1 done").arg(scope.progressTracker().completedModules());
  });

  SplashController splash(*prefs, scope.startupLoads(), SplashController::Timing{1, 1, 100});
  splash.goHome();
  EXPECT_EQ(order, QStringList({"modules", "quiz:gold", "summary, progress loaded: 0", "after progress: 1 done"}));
  EXPECT_TRUE(scope.progressTracker().isLoaded());
}

TEST(StartupLoads, TheModuleMarksAreReadBeforeTheQuizStage) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setBool("module_completed_4", true);
  AppScope scope(*prefs);
  bool loadedBeforeQuizzes = false;
  // Takes the value while the quiz stage runs. Asking only after goHome() would pass even if the
  // modules were read too late.
  scope.addStartupLoad(StartupStage::quizzes, [&] { loadedBeforeQuizzes = scope.moduleState().isCompleted(4); });
  SplashController splash(*prefs, scope.startupLoads(), SplashController::Timing{1, 1, 100});
  splash.goHome();
  EXPECT_TRUE(loadedBeforeQuizzes);
  EXPECT_TRUE(scope.moduleState().isLoaded());
}
