#pragma once
// The splash screen's logic: the 1.5-second logo animation, the timers that
// end it, the loads it runs and the decision where to go next. The widget
// only paints progress() and follows navigate().

#include <QObject>
#include <QTimer>
#include <QVariantAnimation>
#include <functional>

class Preferences;

class SplashController : public QObject {
  Q_OBJECT
 public:
  struct Timing {
    int animationMs = 1500;
    int followUpMs = 1500;  // after the animation completes
    int safetyMs = 3000;    // moves on even when the animation never completes
  };
  using Load = std::function<void()>;

  SplashController(Preferences& prefs, QList<Load> loads, QObject* parent = nullptr);
  SplashController(Preferences& prefs, QList<Load> loads, Timing timing, QObject* parent = nullptr);

  // Runs the animation (or completes it at once when motion is reduced) and
  // starts the safety timer.
  void start(bool reduceMotion = false);
  // The screen is gone: timers stop and no navigation follows.
  void close();

  // Runs the loads, applies the introduction-version rule and asks to go to
  // "/home" or "/onboarding". At most once; a failing load or store never
  // keeps the user here.
  void goHome();

  double progress() const { return progress_; }
  bool navigated() const { return navigated_; }

  // The animation curves at controller value t (0..1).
  static double logoScale(double t);
  static double logoSwing(double t);  // the swing value; the turn is sin(pi * swing) * 0.8 rad
  static double textOpacity(double t);

 Q_SIGNALS:
  void changed();
  void navigate(const QString& route);

 private:
  void onAnimationFinished();

  Preferences& prefs_;
  QList<Load> loads_;
  Timing timing_;
  QVariantAnimation animation_;
  QTimer followUp_;
  QTimer safety_;
  double progress_ = 0.0;
  bool navigated_ = false;
  bool closed_ = false;
};
