// Where the splash goes, and what the introduction records, for each stored state.
#include <gtest/gtest.h>

#include <QFile>
#include <memory>

#include "services/core/preferences.h"
#include "services/platform/onboarding_rules.h"
#include "support/test_env.h"

namespace {

// Going home takes both a version of at least 3 and a seen flag that is true. A missing or older
// version is raised to 3 and clears the flag: version 2 with seen true ends as 3 with false.
TEST(OnboardingRules, VersionRuleDecidesTheRoute) {
  struct Case {
    std::optional<qint64> version;
    std::optional<bool> seen;
    const char* route;
    bool seenAfter;
    qint64 versionAfter;
  } cases[] = {
      {std::nullopt, std::nullopt, "/onboarding", false, 3},  // first start
      {2, true, "/onboarding", false, 3},                     // older introduction: shown again
      {std::nullopt, true, "/onboarding", false, 3},
      {3, true, "/home", true, 3},
      {3, std::nullopt, "/onboarding", false, 3},
      {4, true, "/home", true, 4},  // newer version left alone
      {4, false, "/onboarding", false, 4},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
    // Empty optionals leave the key out of the store, so a missing value is tested apart from
    // false or zero.
    if (c.version) prefs->setInt("onboarding_version", *c.version);
    if (c.seen) prefs->setBool("onboarding_seen", *c.seen);
    EXPECT_EQ(startRouteAfterSplash(*prefs), QString::fromLatin1(c.route));
    EXPECT_EQ(prefs->getBool("onboarding_seen", false), c.seenAfter);
    EXPECT_EQ(prefs->getInt("onboarding_version"), c.versionAfter);
    // With a current version and no flag, the decision must not write a flag. The getBool() above
    // cannot show this, because its default is false too.
    if (!c.seen && c.version && *c.version >= 3) {
      EXPECT_FALSE(prefs->containsKey("onboarding_seen"));
    }
  }
}

TEST(OnboardingRules, SeenFlagReachesTheFileAndTheNextStartGoesHome) {
  auto dir = qvtest::makeTempDir();
  const QString path = dir->path() + "/prefs.json";
  {
    // The inner block destroys the first store before a second one opens the same path, so "/home"
    // can only come from the file.
    Preferences prefs(path);
    EXPECT_EQ(startRouteAfterSplash(prefs), "/onboarding");
    EXPECT_TRUE(markOnboardingSeen(prefs));
  }
  Preferences again(path);
  EXPECT_EQ(startRouteAfterSplash(again), "/home");
}

// A store that cannot be written still gives a route and keeps the flag for the run.
TEST(OnboardingRules, UnwritableStoreStillDecides) {
  auto dir = qvtest::makeTempDir();
  // An ordinary file stands where the store's path needs a folder, so prefs.json cannot be created
  // below it.
  QFile blocker(dir->path() + "/not-a-folder");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Preferences prefs(dir->path() + "/not-a-folder/prefs.json");
  EXPECT_EQ(startRouteAfterSplash(prefs), "/onboarding");
  EXPECT_FALSE(markOnboardingSeen(prefs));
  // The failed write is reported, yet the flag in memory already sends the second call home.
  EXPECT_EQ(startRouteAfterSplash(prefs), "/home");
}

TEST(OnboardingRules, PagePositionRoundsHalfUpAndClamps) {
  // The last page has index 2: 2.7 would round to 3 and is held at 2, while -0.8 is held at 0.
  // Halves go up, so 0.5 gives 1 and 1.5 gives 2.
  const std::pair<double, int> cases[] = {{0, 0},   {0.49, 0}, {0.5, 1}, {1.5, 2},
                                          {2.7, 2}, {-0.8, 0}, {1.49, 1}};
  for (auto [position, index] : cases) EXPECT_EQ(onboardingPageIndex(position), index) << position;
}

}  // namespace
