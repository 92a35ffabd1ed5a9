// The splash and the introduction, driven through their controllers without a
// window: where they go, what they store, and that nothing keeps the user there.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "controllers/onboarding_controller.h"
#include "controllers/splash_controller.h"
#include "services/core/preferences.h"
#include "services/l10n/app_localizations.h"
#include "support/test_env.h"

namespace {

// The third value is the safety timer. At 400 it leaves the animation time to finish first, and
// the 450 ms wait in the first test outlasts it.
const SplashController::Timing kFast{40, 30, 400};

// A store whose file can never be written.
std::unique_ptr<Preferences> unwritableStore(QTemporaryDir& dir) {
  // An ordinary file stands where the path needs a directory, so prefs.json can't be created below
  // it, whatever rights the test runs with. The caller keeps dir alive for as long as it uses the
  // store.
  QFile blocker(dir.path() + "/blocker");
  blocker.open(QIODevice::WriteOnly);
  blocker.close();
  return std::make_unique<Preferences>(dir.path() + "/blocker/prefs.json");
}

// The three loads run in the order given. An empty store ends up with version 3 and the
// introduction marked as not seen, which sends the user to /onboarding.
TEST(Splash, FirstStartGoesToTheIntroductionAfterTheAnimation) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  QStringList order;
  SplashController splash(*prefs, {[&] { order << "module"; }, [&] { order << "quiz"; }, [&] { order << "progress"; }},
                          kFast);
  QSignalSpy navigate(&splash, &SplashController::navigate);
  splash.start();
  ASSERT_TRUE(navigate.wait(2000));
  EXPECT_EQ(navigate.at(0).at(0).toString(), "/onboarding");
  EXPECT_EQ(order, (QStringList{"module", "quiz", "progress"}));
  EXPECT_EQ(prefs->getInt("onboarding_version"), 3);
  EXPECT_EQ(prefs->boolean("onboarding_seen"), false);
  EXPECT_DOUBLE_EQ(splash.progress(), 1.0);
  // The safety timer finds the work done.
  QTest::qWait(450);
  // The safety timer has run out by now and must not navigate a second time.
  EXPECT_EQ(navigate.count(), 1);
}

// Version 3 together with the seen flag skips the introduction. Reduced motion must still lead to
// a navigation.
TEST(Splash, SeenIntroductionGoesHome) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setInt("onboarding_version", 3);
  prefs->setBool("onboarding_seen", true);
  SplashController splash(*prefs, {}, kFast);
  QSignalSpy navigate(&splash, &SplashController::navigate);
  splash.start(/*reduceMotion=*/true);
  ASSERT_TRUE(navigate.wait(2000));
  EXPECT_EQ(navigate.at(0).at(0).toString(), "/home");
}

// Failing loads and a store that cannot be written never keep the user on the splash.
TEST(Splash, FailuresStillMoveOn) {
  auto dir = qvtest::makeTempDir();
  auto prefs = unwritableStore(*dir);
  bool progressLoaded = false;
  // The second load throws an int, so catching std::exception alone would not be enough. The third
  // load must still run after both failures.
  SplashController splash(*prefs,
                          {[] { throw std::runtime_error("module db missing"); }, [] { throw 42; },
                           [&] { progressLoaded = true; }},
                          kFast);
  QSignalSpy navigate(&splash, &SplashController::navigate);
  // Called without start, goHome loads and navigates before it returns, so the count can be
  // checked without waiting. Despite its name it leads to /onboarding while the introduction is
  // unseen.
  splash.goHome();
  ASSERT_EQ(navigate.count(), 1);
  EXPECT_EQ(navigate.at(0).at(0).toString(), "/onboarding");
  EXPECT_TRUE(progressLoaded);
}

TEST(Splash, SafetyTimerMovesOnWithoutTheAnimationAndAClosedScreenStays) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  // The first two times are far longer than the 2000 ms wait, so only the safety timer at 50 can
  // cause this navigation.
  SplashController stuck(*prefs, {}, {60000, 60000, 50});
  QSignalSpy moved(&stuck, &SplashController::navigate);
  stuck.start();
  EXPECT_TRUE(moved.wait(2000));

  SplashController closed(*prefs, {}, kFast);
  QSignalSpy none(&closed, &SplashController::navigate);
  closed.start();
  // Closing must silence both the timers already started and a later direct call to goHome.
  closed.close();
  QTest::qWait(150);
  closed.goHome();
  EXPECT_EQ(none.count(), 0);
}

// The scale rises from 0.6 to 1.15 over the first 0.6 of the animation and then settles at 1. The
// text is still fully hidden at 0.6 and appears only after that.
TEST(Splash, AnimationCurvesStartSmallOvershootAndSettle) {
  EXPECT_NEAR(SplashController::logoScale(0), 0.6, 1e-9);
  EXPECT_NEAR(SplashController::logoScale(0.6), 1.15, 1e-6);
  EXPECT_NEAR(SplashController::logoScale(1), 1.0, 1e-9);
  // 0.45 is three quarters of the way to 0.6, where the curve already lies above the 1.15 it ends
  // that part with.
  EXPECT_GT(SplashController::logoScale(0.45), 1.15);  // ease-out-back overshoots
  EXPECT_NEAR(SplashController::logoSwing(0), -0.06, 1e-9);
  EXPECT_NEAR(SplashController::logoSwing(1), 0.06, 1e-9);
  EXPECT_EQ(SplashController::textOpacity(0.6), 0.0);
  EXPECT_NEAR(SplashController::textOpacity(1.0), 1.0, 1e-9);
}

TEST(Onboarding, NextMovesOnThenFinishes) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  OnboardingController c(*prefs);
  QSignalSpy navigate(&c, &OnboardingController::navigate);
  const auto& en = AppLocalizations::english();
  const auto& id = AppLocalizations::indonesian();
  EXPECT_EQ(c.mainButtonLabel(en), "Next");
  EXPECT_EQ(c.mainButtonLabel(id), "Lanjut");
  c.goNext();
  // The position moves over time, so each slide must arrive before the next press. Only the press
  // on the third slide finishes and stores the seen flag.
  EXPECT_TRUE(QTest::qWaitFor([&] { return c.pagePosition() == 1.0; }, 2000));
  EXPECT_EQ(c.pageIndex(), 1);
  EXPECT_EQ(c.pageLabel(), "2/3");
  c.goNext();
  EXPECT_TRUE(QTest::qWaitFor([&] { return c.pagePosition() == 2.0; }, 2000));
  EXPECT_EQ(c.mainButtonLabel(id), "Mulai");
  EXPECT_EQ(navigate.count(), 0);
  c.goNext();
  ASSERT_EQ(navigate.count(), 1);
  EXPECT_EQ(navigate.at(0).at(0).toString(), "/home");
  EXPECT_EQ(prefs->boolean("onboarding_seen"), true);
}

// The index is the position rounded, with a half going up: 1.5 gives index 2 and 0.49 gives 0.
// Label and button text follow the index, even in the middle of a swipe.
TEST(Onboarding, HalfwayCountsAsTheNextSlide) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  OnboardingController c(*prefs);
  c.syncPage(1.5);
  EXPECT_EQ(c.pageIndex(), 2);
  EXPECT_EQ(c.mainButtonLabel(AppLocalizations::english()), "Get started");
  EXPECT_EQ(c.pageLabel(), "3/3");
  c.syncPage(0.49);
  EXPECT_EQ(c.pageIndex(), 0);
}

// Quick repeated taps must not store the flag or leave the page twice. A later goNext adds nothing
// either.
TEST(Onboarding, SkipTwiceWritesOnceAndNavigatesOnce) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  OnboardingController c(*prefs);
  QSignalSpy writes(prefs.get(), &Preferences::changed);
  QSignalSpy navigate(&c, &OnboardingController::navigate);
  c.finish();
  c.finish();
  c.goNext();
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(navigate.count(), 1);
}

// The flag can't be stored here, but finish still navigates, so a full or locked disk can't hold
// the user on the introduction.
TEST(Onboarding, UnwritableStoreStillLeaves) {
  auto dir = qvtest::makeTempDir();
  auto prefs = unwritableStore(*dir);
  OnboardingController c(*prefs);
  QSignalSpy navigate(&c, &OnboardingController::navigate);
  c.finish();
  ASSERT_EQ(navigate.count(), 1);
  EXPECT_EQ(navigate.at(0).at(0).toString(), "/home");
}

// The size is asserted first because the lines below index up to 2, which would be out of bounds
// in a shorter list.
TEST(Onboarding, SlideTextsInBothLanguages) {
  const auto& slides = OnboardingController::slides();
  ASSERT_EQ(slides.size(), 3);
  EXPECT_EQ(slides[0].titleId, "Rancang alur, tanpa ribet");
  EXPECT_EQ(slides[1].bodyId, "Node menyala satu per satu. Variabel berubah real-time.");
  EXPECT_EQ(slides[2].titleEn, "From diagram to code");
  EXPECT_EQ(slides[2].bodyEn, "One flowchart, 11 languages. Copy and learn.");
}

}  // namespace
