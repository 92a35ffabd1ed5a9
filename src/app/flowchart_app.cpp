/*
 * Builds the program's screens around one QStackedWidget, the window's central widget. The
 * constructor lays a Router over that stack, hands it to the AppScope, registers the badge and
 * team card handlers, and fills the route table with factories that make a page when the router
 * calls them. start() then pushes "/". Until a screen has been pushed the router's depth is 0 and
 * openTeacherPanel() refuses; push taps and the workspace's signal both end in its
 * TeacherPanelArgs overload.
 */
#include "app/flowchart_app.h"

#include <QApplication>
#include <QPointer>
#include <QMainWindow>
#include <QStackedWidget>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/challenges/team_card.h"
#include "pages/classroom/teacher_panel_page.h"
#include "pages/flowchart_animation_page.h"
#include "pages/gamification/gamification_page.h"
#include "pages/home_page.h"
#include "pages/learning/manual_page.h"
#include "pages/onboarding_page.h"
#include "pages/project_editor/project_editor_page.h"
#include "pages/splash_page.h"
#include "services/platform/push_context.h"
#include "services/platform/quiz_server_client.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/qt_translations.h"
#include "shell/router.h"
#include "widgets/badge_celebration_dialog.h"
#include "widgets/cross_fade.h"

// Kept by hand beside the addRoute() calls in the constructor, so a route added or renamed has to
// change in both places. The teacher panel is not listed, because it is pushed as a ready widget
// and not made through the table.
QStringList FlowchartApp::routeNames() {
  return {QStringLiteral("/"),           QStringLiteral("/animation"), QStringLiteral("/project-editor-new"),
          QStringLiteral("/onboarding"), QStringLiteral("/home"),      QStringLiteral("/manual")};
}

FlowchartApp::FlowchartApp(QMainWindow* window, AppScope& scope, QObject* parent)
    : QObject(parent), window_(window), scope_(scope) {
  window_->setWindowTitle(QStringLiteral("Quorvane"));
  auto* navigator = new QStackedWidget(window_);
  navigator->setObjectName(QStringLiteral("navigator"));
  window_->setCentralWidget(navigator);
  router_ = new Router(navigator, this);
  router_->setTransition(crossFade);
  scope_.setRouter(router_);
  // Badges just earned: a short message; on the points page, the celebration.
  scope_.setBadgeRewardsHandler([](QWidget* screen, const QList<GamificationBadge>& badges) { showBadgeRewards(screen, badges); });
  // This handler and the team card maker are set on the class, not on an object, so they capture
  // nothing and ask for the current scope when they run. A null scope counts as no reduced motion
  // here.
  GamificationPage::setCelebrationHandler([](QWidget* page, const QList<GamificationBadge>& badges) {
    const AppScope* current = AppScope::current();
    showBadgeCelebration(page, badges, {}, current && current->reduceMotion());
  });

  // The teacher panel lists the learner's team card among its cards.
  TeacherPanelPage::setTeamCardMaker([](QWidget* parent) -> QWidget* {
    AppScope* current = AppScope::current();
    return current ? makeTeamCard(*current, parent) : nullptr;
  });

  // The factories keep this pointer, so the scope has to outlive the router's use of them.
  AppScope* s = &scope_;
  router_->addRoute(QStringLiteral("/"), [s] { return new SplashPage(*s); });
  router_->addRoute(QStringLiteral("/animation"), [s] { return new FlowchartAnimationPage(*s); });
  router_->addRoute(QStringLiteral("/project-editor-new"), [this, s] {
    // The factory returns a plain QWidget. If it is not a ProjectEditorPage, the page is returned
    // without the teacher panel connection.
    QWidget* page = makeProjectEditorPage(*s);
    // The workspace's rail button, its palette entry and its notification
    // message open the teacher panel for the open file's language and that
    // language's tutorial phases; the progress is read again when it closes.
    if (auto* workspace = qobject_cast<ProjectEditorPage*>(page))
      connect(workspace, &ProjectEditorPage::teacherPanelRequested, this, [this, ws = QPointer(workspace)] {
        if (!ws) return;
        TeacherPanelArgs args;
        args.langKey = ws->state().contentLang();
        args.langLabel = ws->state().tutorialLabel();
        args.phases = ws->state().activePhases();
        QWidget* panel = openTeacherPanel(args);
        if (!panel) return;
        // destroyed fires however the panel was closed. With the workspace as context, the
        // connection goes away if the workspace is destroyed first.
        connect(panel, &QObject::destroyed, ws, [ws] {
          if (ws) ws->state().refreshTutorialProgress();
        });
      });
    return page;
  });
  router_->addRoute(QStringLiteral("/onboarding"), [s] { return new OnboardingPage(*s); });
  router_->addRoute(QStringLiteral("/home"), [s] { return new ResponsiveHomePage(*s); });
  router_->addRoute(QStringLiteral("/manual"), [s] { return new ManualPage(*s); });

  // Qt's own dialogs speak the interface language too.
  new QtTranslations(scope_, this);
  // The first theme is put on without a fade; later changes arrive through themeChanged and do
  // fade.
  applyTheme(false);
  connect(&scope_, &AppScope::themeChanged, this, [this] { applyTheme(true); });
}

void FlowchartApp::start() { router_->pushNamed(QStringLiteral("/")); }

void FlowchartApp::applyTheme(bool animate) {
  // A theme change fades over 200 ms.
  if (animate) crossFade(window_, 200);
  const AppTheme& theme = scope_.theme();
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) theme.applyTo(*app);
  // Starting from the window's present palette leaves its other roles as they are.
  QPalette pal = window_->palette();
  pal.setColor(QPalette::Window, theme.background());
  window_->setPalette(pal);
}

bool FlowchartApp::openTeacherPanel(const PushTapContext& context) {
  TeacherPanelArgs args;
  args.tap = context;
  return openTeacherPanel(args) != nullptr;
}

QWidget* FlowchartApp::openTeacherPanel(const TeacherPanelArgs& args) {
  // Checked before the page is made, so a refusal leaves no unused panel behind. The nullptr
  // becomes false in the push overload, which PushTapHandOver takes as the sign to try again
  // later.
  if (!router_ || router_->depth() == 0) return nullptr;
  auto* panel = new TeacherPanelPage(scope_, args);
  router_->push(panel, QStringLiteral("teacher-panel"));
  return panel;
}
