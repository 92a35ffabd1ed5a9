/*
 * Decides the first route after the splash from two preferences, a seen flag and the version it
 * was set under, and turns a page position into a slide number. startRouteAfterSplash reads the
 * flag that markOnboardingSeen writes.
 */
#include "services/platform/onboarding_rules.h"

#include <algorithm>
#include <cmath>

#include "services/core/logging.h"
#include "services/core/preferences.h"

QString startRouteAfterSplash(Preferences& prefs) {
  const QString versionKey = QString::fromLatin1(kOnboardingVersionKey);
  const QString seenKey = QString::fromLatin1(kOnboardingSeenKey);
  if (prefs.getInt(versionKey, 0) < kOnboardingVersion) {
    prefs.setBool(seenKey, false);
    prefs.setInt(versionKey, kOnboardingVersion);
    if (!prefs.flush())
      qCWarning(lcApp).noquote() << "[quorvane] onboarding version could not be stored";
  }
  return prefs.getBool(seenKey, false) ? QStringLiteral("/home") : QStringLiteral("/onboarding");
}

bool markOnboardingSeen(Preferences& prefs) {
  prefs.setBool(QString::fromLatin1(kOnboardingSeenKey), true);
  if (prefs.flush()) return true;
  qCWarning(lcApp).noquote() << "[quorvane] onboarding flag could not be stored";
  return false;
}

int onboardingPageIndex(double position) {
  if (!std::isfinite(position)) return 0;
  // The clamp comes before the cast, since an out-of-range double has no defined int value: 1.5
  // gives 2, and 7.2 is cut from 7 to 2.
  const double rounded = std::floor(position + 0.5);
  return static_cast<int>(std::clamp(rounded, 0.0, double(kOnboardingPageCount - 1)));
}
