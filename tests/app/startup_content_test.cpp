// Start-up reads no teaching content: the tutorials and examples are built
// on their first use, never on the way from the splash to the first frame
// of home.
#include <gtest/gtest.h>

#include <QApplication>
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

// Notes the first paint of the watched screen or of anything on it.
class PaintProbe : public QObject {
 public:
  QWidget* screen = nullptr;
  bool painted = false;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && screen) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && (w == screen || screen->isAncestorOf(w))) painted = true;
    }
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
  PaintProbe probe;
  qApp->installEventFilter(&probe);
  ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentRoute() == "/home"; }, 6000));
  probe.screen = router.currentScreen();
  probe.screen->update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return probe.painted; }, 5000));
  qApp->removeEventFilter(&probe);
  EXPECT_EQ(content::ContentRepository::buildCount(), before);

  // The first look at a tutorial builds it (the counter counts).
  if (before == 0) {
    EXPECT_FALSE(tutorial::tutorialPhases("dart").isEmpty());
    EXPECT_GT(content::ContentRepository::buildCount(), 0);
  }
}
