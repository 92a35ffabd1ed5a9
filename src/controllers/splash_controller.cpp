/*
 * Times the splash screen and leaves it once, by way of goHome(). start() arms a safety timer and
 * runs the animation, whose end starts a follow-up timer; whichever timer fires first calls
 * goHome(), which runs the loads and then emits the route. navigated_ and closed_ are the shared
 * guards: the first prevents a second departure, the second silences everything after close(). The
 * static curve functions turn progress into logo and text values and hold no state.
 */
#include "controllers/splash_controller.h"

#include <QEasingCurve>
#include <QPointF>
#include <cmath>
#include <exception>

#include "services/core/logging.h"
#include "services/platform/onboarding_rules.h"

namespace {
// The two points are the control points; the segment has to end at (1, 1) for QEasingCurve to
// accept it as a full curve.
QEasingCurve cubic(double x1, double y1, double x2, double y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}
// The control value 1.275 lies above 1, so the curve overshoots its target before settling on it.
const QEasingCurve& easeOutBack() {
  static const QEasingCurve c = cubic(0.175, 0.885, 0.32, 1.275);
  return c;
}
const QEasingCurve& easeIn() {
  static const QEasingCurve c = cubic(0.42, 0.0, 1.0, 1.0);
  return c;
}
const QEasingCurve& easeInOut() {
  static const QEasingCurve c = cubic(0.42, 0.0, 0.58, 1.0);
  return c;
}

// An exception ends here as a log line, so the steps after this one still run; the second handler
// takes throws not derived from std::exception.
void runGuarded(const char* what, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    qCWarning(lcApp).noquote() << QStringLiteral("[quorvane] %1 failed: %2")
                                      .arg(QLatin1String(what), QString::fromUtf8(e.what()));
  } catch (...) {
    qCWarning(lcApp).noquote() << QStringLiteral("[quorvane] %1 failed").arg(QLatin1String(what));
  }
}
}  // namespace

SplashController::SplashController(Preferences& prefs, QList<Load> loads, QObject* parent)
    : SplashController(prefs, std::move(loads), Timing{}, parent) {}

SplashController::SplashController(Preferences& prefs, QList<Load> loads, Timing timing, QObject* parent)
    : QObject(parent), prefs_(prefs), loads_(std::move(loads)), timing_(timing) {
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  animation_.setDuration(timing_.animationMs);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    progress_ = v.toDouble();
    Q_EMIT changed();
  });
  connect(&animation_, &QVariantAnimation::finished, this, &SplashController::onAnimationFinished);
  followUp_.setSingleShot(true);
  followUp_.setInterval(timing_.followUpMs);
  connect(&followUp_, &QTimer::timeout, this, &SplashController::goHome);
  safety_.setSingleShot(true);
  safety_.setInterval(timing_.safetyMs);
  connect(&safety_, &QTimer::timeout, this, &SplashController::goHome);
}

void SplashController::start(bool reduceMotion) {
  safety_.start();
  if (reduceMotion) {
    // No animation runs in this case, so its last value and its finished handler are applied by
    // hand; the follow-up delay still passes.
    progress_ = 1.0;
    Q_EMIT changed();
    onAnimationFinished();
  } else {
    animation_.start();
  }
}

void SplashController::onAnimationFinished() {
  progress_ = 1.0;
  if (!closed_) followUp_.start();
}

void SplashController::close() {
  closed_ = true;
  animation_.stop();
  followUp_.stop();
  safety_.stop();
}

void SplashController::goHome() {
  if (navigated_ || closed_) return;
  // Set before the loads run, so a call arriving during one of them returns at once.
  navigated_ = true;
  followUp_.stop();
  safety_.stop();
  for (const Load& load : loads_) runGuarded("start-up load", load);
  // Whatever happens to the store, the user is taken on: to the introduction
  // unless it is known to have been seen.
  QString route = QStringLiteral("/onboarding");
  runGuarded("onboarding check", [&] { route = startRouteAfterSplash(prefs_); });
  // Checked again because a load may have closed the screen in the meantime.
  if (!closed_) Q_EMIT navigate(route);
}

// Grows from 0.6 to 1.15 over the first 60% of the time, briefly passing 1.15 through the
// overshoot, then shrinks to 1.0. At t = 0.8 the second part is half way through its time.
double SplashController::logoScale(double t) {
  t = std::clamp(t, 0.0, 1.0);
  if (t <= 0.6) return 0.6 + (1.15 - 0.6) * easeOutBack().valueForProgress(t / 0.6);
  return 1.15 + (1.0 - 1.15) * easeIn().valueForProgress((t - 0.6) / 0.4);
}

// Runs from -0.06 to 0.06 and crosses 0 at t = 0.5, as the curve is symmetric.
double SplashController::logoSwing(double t) {
  return -0.06 + 0.12 * easeInOut().valueForProgress(std::clamp(t, 0.0, 1.0));
}

// The text stays hidden until the logo starts to shrink at t = 0.6.
double SplashController::textOpacity(double t) {
  if (t <= 0.6) return 0.0;
  return easeIn().valueForProgress(std::min(1.0, (t - 0.6) / 0.4));
}
