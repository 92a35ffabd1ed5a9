// qrv shot: the screens of the way in — splash, introduction, home.
#include "app/flowchart_app.h"
#include "controllers/onboarding_controller.h"
#include "controllers/splash_controller.h"
#include "pages/onboarding_page.h"
#include "pages/splash_page.h"
#include "shell/router.h"
#include "shot_registry.h"

namespace {

QString showSplash(qrv::ShotContext& ctx) {
  auto* page = qobject_cast<SplashPage*>(ctx.app.router().replaceNamed(QStringLiteral("/")));
  if (!page) return QStringLiteral("the splash route did not build a splash page");
  // Motion is reduced, so the logo stands complete at once; the picture is
  // that last frame, and the splash does not move on to the next screen.
  ctx.ready = [page] {
    if (page->controller().progress() < 1.0) return false;
    page->controller().close();
    return true;
  };
  return {};
}

QStringList onboardingStates() { return {QStringLiteral("slide-1"), QStringLiteral("slide-2"), QStringLiteral("slide-3")}; }

QString showOnboarding(qrv::ShotContext& ctx) {
  auto* page = qobject_cast<OnboardingPage*>(ctx.app.router().replaceNamed(QStringLiteral("/onboarding")));
  if (!page) return QStringLiteral("the introduction route did not build an introduction page");
  const int slide = onboardingStates().indexOf(ctx.state);
  page->controller().animateToPage(slide);
  ctx.ready = [page, slide] { return page->controller().pagePosition() == double(slide); };
  return {};
}

QString showHome(qrv::ShotContext& ctx) {
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("splash"), QStringLiteral("route \"/\": the logo over the gradient, animation done"),
                [] { return QStringList{QStringLiteral("default")}; }, showSplash);
QRV_SHOT_SCREEN(QStringLiteral("onboarding"), QStringLiteral("route \"/onboarding\": the three introduction slides"),
                onboardingStates, showOnboarding);
QRV_SHOT_SCREEN(QStringLiteral("home"), QStringLiteral("route \"/home\": the desktop workbench"),
                [] { return QStringList{QStringLiteral("default")}; }, showHome);
