// The root application on the offscreen platform: routes, theme, language,
// the way from the splash through the introduction to home, the push hand-over
// and the plug-in registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/flowchart_app.h"
#include "app/push_tap_hand_over.h"
#include "controllers/onboarding_controller.h"
#include "models/flowchart_model.h"
#include "pages/home_page.h"
#include "pages/learning/manual_page.h"
#include "pages/onboarding_page.h"
#include "services/core/preferences.h"
#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "shell/router.h"
#include "widgets/app_bar.h"

namespace {

// Runs a whole FlowchartApp inside a main window and reads the results through its router, scope
// and widgets. Most tests put an in-memory Preferences under a Shell, which joins window, scope
// and app. The store is made outside the Shell and outlives it, so a second Shell on the same
// store behaves like the next start of the program. Constructing a Shell shows no screen: start()
// does that, and the push test depends on the gap between the two. The Shell switches motion and
// transitions off, so a route can be checked right after the call that changes it.
struct Shell {
  explicit Shell(Preferences& prefs) : scope(prefs) {
    scope.setSystemLocale({"id", "ID"});
    scope.setReduceMotion(true);
    window.resize(1000, 700);
    app = std::make_unique<FlowchartApp>(&window, scope);
    app->router().setTransitionMs(0);
  }
  // Members are destroyed in reverse order, so the app goes before the scope and the window it was
  // given. Moving app above them would leave it holding dead objects during its own destruction.
  QMainWindow window;
  AppScope scope;
  std::unique_ptr<FlowchartApp> app;
};

TEST(ShellApp, RouteTableAndPlaceholders) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  Shell shell(*prefs);
  Router& router = shell.app->router();
  // Checked before start(): the routes must be in the table as soon as the app is constructed.
  for (const QString& route : FlowchartApp::routeNames()) EXPECT_TRUE(router.hasRoute(route)) << route.toStdString();
  shell.app->start();
  EXPECT_EQ(router.currentRoute(), "/");
  EXPECT_EQ(shell.window.centralWidget()->objectName(), "navigator");

  auto* manual = qobject_cast<ManualPage*>(router.pushNamed("/manual"));
  ASSERT_TRUE(manual);
  EXPECT_EQ(manual->selectedChapter(), 0);
  EXPECT_TRUE(router.pop());
  EXPECT_EQ(router.currentRoute(), "/");
  // Only the root screen is left now, so pop() must refuse and leave it in place.
  EXPECT_FALSE(router.pop());
}

TEST(ShellApp, ThemeFollowsTheHolder) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  Shell shell(*prefs);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0xFF1A1A2E));  // dark by default
  shell.scope.themeController().setTheme(ThemeMode::light);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), AppTheme::light().scheme().surface);
  // The system flag is set while the light theme is still chosen. It decides the result only once
  // the mode becomes system, on the next line.
  shell.scope.setSystemDark(true);
  shell.scope.themeController().setTheme(ThemeMode::system);
  EXPECT_TRUE(shell.scope.isDark());
  // Choosing a theme also stores it, so the mode is there for the next start.
  EXPECT_EQ(prefs->getString("app_theme_mode"), "system");
}

TEST(ShellApp, OneDocumentForTheRun) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  AppScope scope(*prefs);
  FlowchartModel& doc = scope.flowchartModel();
  // Compares addresses: each call must hand out the same document, not an equal one.
  EXPECT_EQ(&doc, &scope.flowchartModel());
  EXPECT_TRUE(doc.nodes().isEmpty());
  EXPECT_TRUE(doc.edges().isEmpty());
  EXPECT_EQ(doc.nextId(), 1);
}

TEST(ShellApp, LanguageFollowsChoiceThenSystem) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  AppScope scope(*prefs);
  scope.setSystemLocale({"en", "US"});
  EXPECT_EQ(scope.localizations().localeName(), "en");
  // French is not among the app's languages, so the texts fall back to Indonesian.
  scope.setSystemLocale({"fr", "FR"});
  EXPECT_EQ(scope.localizations().localeName(), "id");
  // Created after the system locale changes above, so the count covers only the explicit choice.
  QSignalSpy changed(&scope, &AppScope::languageChanged);
  scope.localeController().setLocale({"en", "GB"});
  EXPECT_EQ(scope.localizations().localeName(), "en");
  EXPECT_EQ(changed.count(), 1);
}

TEST(ShellApp, SplashThenIntroductionThenHomeAndHomeAtTheNextStart) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  {
    Shell shell(*prefs);
    shell.window.show();
    shell.app->start();
    Router& router = shell.app->router();
    // The splash leaves by itself while the event loop runs, so the test polls for the route
    // instead of reading it after start().
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentRoute() == "/onboarding"; }, 5000));
    auto* onboarding = qobject_cast<OnboardingPage*>(router.currentScreen());
    ASSERT_TRUE(onboarding);
    EXPECT_EQ(onboarding->skipButton()->text(), "Lewati");
    EXPECT_EQ(onboarding->mainButton()->text(), "Lanjut");
    EXPECT_EQ(onboarding->pageDots()->accessibleName(), "1/3");
    shell.scope.localeController().setLocale({"en", ""});
    EXPECT_EQ(onboarding->skipButton()->text(), "Skip");
    // The position is fractional, and halfway already counts as the next slide: 1.5 gives index 2,
    // shown as 3/3 with the last slide's button text.
    onboarding->controller().syncPage(1.5);
    EXPECT_EQ(onboarding->mainButton()->text(), "Get started");
    EXPECT_EQ(onboarding->pageDots()->accessibleName(), "3/3");

    QTest::mouseClick(onboarding->skipButton(), Qt::LeftButton);
    EXPECT_EQ(router.currentRoute(), "/home");
    EXPECT_TRUE(qobject_cast<ResponsiveHomePage*>(router.currentScreen()));
    // Home replaces the introduction instead of lying on top of it, so going back cannot reopen
    // the slides.
    EXPECT_EQ(router.depth(), 1);
  }
  // The first Shell is gone and only the store carries over. Skipping must have been recorded
  // there, since nothing is clicked this time and home still has to appear.
  Shell again(*prefs);
  again.window.show();
  again.app->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return again.app->router().currentRoute() == "/home"; }, 5000));
}

// With motion, the logo flies from the splash into the first slide and the
// overlay that carries it goes away when it lands.
TEST(ShellApp, LogoFliesIntoTheIntroduction) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  Shell shell(*prefs);
  // Undoes the Shell's reduced motion, and must come before start() for the flight to take place.
  shell.scope.setReduceMotion(false);
  shell.window.show();
  shell.app->start();
  Router& router = shell.app->router();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router.currentRoute() == "/onboarding"; }, 6000));
  EXPECT_TRUE(shell.window.findChild<QWidget*>("heroFlight"));
  // Setting this variable to a file path saves a picture of the window 150 ms later, while the
  // logo should still be flying. It has no effect on the checks.
  if (qEnvironmentVariableIsSet("QV_SHELL_GRAB")) {
    QTest::qWait(150);
    shell.window.grab().save(qEnvironmentVariable("QV_SHELL_GRAB"));
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shell.window.findChild<QWidget*>("heroFlight"); }, 2000));
}

TEST(ShellApp, PushTapOpensTheTeacherPanelOnlyForItsActionAndRetriesAreBounded) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  Shell shell(*prefs);
  // The callback returns whether the panel opened, and false makes the hand-over try again. The
  // last argument bounds the number of tries.
  PushTapHandOver handOver([&](const PushTapContext& c) { return shell.app->openTeacherPanel(c); }, nullptr, 5, 50);
  handOver.handleTap("something_else", {{"class_id", "12"}});
  EXPECT_FALSE(handOver.pending());

  // No screen yet: the tap waits, then opens once the navigator has one.
  QSignalSpy opened(&handOver, &PushTapHandOver::opened);
  handOver.handleTap("open_teacher_panel", {{"class_id", "12"}, {"class_code", " ab1 "}});
  QTest::qWait(30);
  EXPECT_TRUE(handOver.pending());
  shell.app->start();
  // wait() accepts only a signal emitted after it begins, so the opening has to come from a later
  // retry, not from within start().
  ASSERT_TRUE(opened.wait(1000));
  EXPECT_EQ(shell.app->router().currentRoute(), "teacher-panel");
  // The panel lies on top of the screen that start() showed, which makes two.
  EXPECT_EQ(shell.app->router().depth(), 2);

  int tries = 0;
  // The comma operator counts the call and then yields false, so every try fails.
  PushTapHandOver never([&](const PushTapContext&) { return ++tries, false; }, nullptr, 1, 6);
  QSignalSpy gaveUp(&never, &PushTapHandOver::gaveUp);
  never.handleTap("open_teacher_panel", {});
  ASSERT_TRUE(gaveUp.wait(1000));
  EXPECT_EQ(tries, 6);
  EXPECT_FALSE(never.pending());
}

// The workspace's teacher button opens the teacher panel's screen.
TEST(ShellApp, WorkspaceTeacherButtonOpensTheTeacherPanel) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  Shell shell(*prefs);
  shell.window.show();
  shell.app->start();
  Router& router = shell.app->router();
  QWidget* workspace = router.pushNamed("/project-editor-new");
  ASSERT_TRUE(workspace);
  auto* teacher = workspace->findChild<QToolButton*>("railTeacher");
  ASSERT_TRUE(teacher);
  // click() runs its handlers before it returns, so the new route can be read at once.
  teacher->click();
  EXPECT_EQ(router.currentRoute(), "teacher-panel");
}

// The registry is one object for the whole process. The test resets it first and last so that
// registrations do not pass between tests.
TEST(PlatformPlugins, RegistrationOrderReplacementAndFallback) {
  PlatformPlugins& plugins = PlatformPlugins::instance();
  plugins.reset();
  EXPECT_FALSE(plugins.pushMessaging().isActive());  // unregistered: the Qt one is made
  plugins.reset();
  plugins.registerPlugin(qt_plugins::pushCore());
  plugins.registerPlugin(qt_plugins::pushMessaging());
  plugins.registerPlugin(qt_plugins::pdfRendering());
  plugins.registerPlugin(qt_plugins::printing());
  plugins.registerPlugin(qt_plugins::sharing());
  plugins.registerPlugin(qt_plugins::preferences());
  plugins.registerPlugin(qt_plugins::sqlite());
  plugins.registerPlugin(qt_plugins::urlLauncher());
  plugins.registerPlugin(qt_plugins::webViews());
  plugins.registerPlugin(qt_plugins::device());
  // A second registration under the same name replaces the first in place: url_launcher appears
  // once below and keeps its eighth position.
  plugins.registerPlugin(qt_plugins::urlLauncher());
  EXPECT_EQ(plugins.registered(), (QStringList{"push_core", "push_messaging", "pdf", "printing", "sharing",
                                               "preferences", "sqlite", "url_launcher", "webview", "device"}));
  EXPECT_FALSE(plugins.pushCore().initialize());
  EXPECT_EQ(&plugins.preferences().store(), &Preferences::shared());
  plugins.reset();
}

}  // namespace
