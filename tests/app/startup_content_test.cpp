// Start-up reads no teaching content: the tutorials and examples are built
// on their first use, never on the way from the splash to the first frame
// of home.
#include <gtest/gtest.h>

#include <QEvent>
#include <QMainWindow>
#include <QTest>
#include <memory>

#include "app/flowchart_app.h"
#include "data/content_repository.h"
#include "services/core/preferences.h"
#include "services/tutorial/tutorial_catalog.h"
#include "shell/app_scope.h"
#include "shell/router.h"

namespace {

class PaintProbe : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

}  // namespace

TEST(StartupContent, NothingIsBuiltUpToTheFirstFrameOfHome) {
  const int before = content::ContentRepository::buildCount();
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setInt("onboarding_version", 3);
  prefs->setBool("onboarding_seen", true);
  QMainWindow window;
  window.resize(1280, 800);
  AppScope scope(*prefs);
  scope.setReduceMotion(true);
  FlowchartApp app(&window, scope);
  app.router().setTransitionMs(0);
  window.show();
  app.start();
  Router& router = app.router();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentRoute() == "/home"; }, 6000));
  PaintProbe probe;
  router.currentScreen()->installEventFilter(&probe);
  router.currentScreen()->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe.painted; }, 5000));
  EXPECT_EQ(content::ContentRepository::buildCount(), before);

  // The first look at a tutorial builds it (the counter counts).
  if (before == 0) {
    EXPECT_FALSE(tutorial::tutorialPhases("dart").isEmpty());
    EXPECT_GT(content::ContentRepository::buildCount(), 0);
  }
}
