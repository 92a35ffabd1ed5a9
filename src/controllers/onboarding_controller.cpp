/*
 * Runs the introduction's paging from first slide to exit. Drags and the page animation both go
 * through syncPage(), which alone updates position and index and announces them; settle() and
 * goNext() only choose where the animation heads. finish() and close() set flags that are not
 * reset, so a controller serves one showing.
 */
#include "controllers/onboarding_controller.h"

#include <algorithm>
#include <cmath>

#include "services/l10n/app_localizations.h"
#include "services/platform/onboarding_rules.h"

OnboardingController::OnboardingController(Preferences& prefs, QObject* parent)
    : QObject(parent), prefs_(prefs) {
  pageAnimation_.setDuration(420);
  pageAnimation_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&pageAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& v) { syncPage(v.toDouble()); });
}

const QList<OnboardingSlide>& OnboardingController::slides() {
  static const QList<OnboardingSlide> all = {
      {OnboardingSlide::Icon::connectedBoxes, QStringLiteral("Rancang alur, tanpa ribet"),
       QStringLiteral("Seret node, hubungkan panah. Logika tersusun rapi."),
       QStringLiteral("Design flows, effortlessly"), QStringLiteral("Drag nodes, connect arrows. Logic, neatly mapped.")},
      {OnboardingSlide::Icon::playCircle, QStringLiteral("Simulasi langkah demi langkah"),
       QStringLiteral("Node menyala satu per satu. Variabel berubah real-time."),
       QStringLiteral("Step-by-step simulation"), QStringLiteral("Watch each node light up as variables change.")},
      {OnboardingSlide::Icon::code, QStringLiteral("Dari diagram ke kode"),
       QStringLiteral("Satu flowchart, 11 bahasa. Salin dan pelajari kodenya."),
       QStringLiteral("From diagram to code"), QStringLiteral("One flowchart, 11 languages. Copy and learn.")},
  };
  return all;
}

void OnboardingController::syncPage(double position) {
  const double last = double(slides().size() - 1);
  // Pages may be pulled 0.35 past either end: with three slides 2.9 becomes 2.35. The finite test
  // comes first because clamping would let a NaN through.
  position = std::isfinite(position) ? std::clamp(position, -0.35, last + 0.35) : 0.0;
  const bool moved = position != pagePosition_;
  pagePosition_ = position;
  const int index = onboardingPageIndex(position);
  const bool indexChanged = index != pageIndex_;
  pageIndex_ = index;
  // Reporting the same position again emits nothing, so a widget may echo it back without causing
  // a loop.
  if (moved || indexChanged) Q_EMIT changed();
}

void OnboardingController::settle(double velocity) {
  double target = pagePosition_;
  // A fling beyond 0.6 goes to the neighbour in its direction: 0.3 forwards gives 1, 1.7 backwards
  // gives 1, and exactly 1.0 forwards gives 2. Slower drags round to the nearest page.
  if (velocity > 0.6) target = std::floor(pagePosition_) + 1;
  else if (velocity < -0.6) target = std::ceil(pagePosition_) - 1;
  animateToPage(std::clamp(int(std::lround(target)), 0, int(slides().size()) - 1));
}

void OnboardingController::goNext() {
  // Index 2 is the last of three slides. mainButtonLabel() takes the last index from the list, so
  // this number has to change with the number of slides.
  if (pageIndex_ > 1) {
    finish();
    return;
  }
  animateToPage(pageIndex_ + 1);
}

void OnboardingController::animateToPage(int page) {
  pageAnimation_.stop();
  // Starting from the current position lets a new move take over a drag or a running animation
  // without a jump.
  pageAnimation_.setStartValue(pagePosition_);
  pageAnimation_.setEndValue(double(page));
  pageAnimation_.start();
}

void OnboardingController::finish() {
  if (finishing_) return;
  // Set before the signal goes out, so a listener that calls finish() again returns at once.
  finishing_ = true;
  pageAnimation_.stop();
  // A store that cannot be written costs the introduction at the next start,
  // never the way out of it now.
  markOnboardingSeen(prefs_);
  if (!closed_) Q_EMIT navigate(QStringLiteral("/home"));
}

void OnboardingController::close() {
  closed_ = true;
  pageAnimation_.stop();
}

QString OnboardingController::mainButtonLabel(const AppLocalizations& loc) const {
  return pageIndex_ >= slides().size() - 1 ? loc.tr2(QStringLiteral("Mulai"), QStringLiteral("Get started"))
                                           : loc.tr2(QStringLiteral("Lanjut"), QStringLiteral("Next"));
}

QString OnboardingController::pageLabel() const {
  return QStringLiteral("%1/%2").arg(pageIndex_ + 1).arg(slides().size());
}
