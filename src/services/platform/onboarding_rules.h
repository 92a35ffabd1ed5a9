#pragma once
// The rule that decides whether the introduction is shown, and the small
// decisions of the introduction itself.

#include <QString>

class Preferences;

// The version of the introduction; a stored flag of an older one is reset.
inline constexpr int kOnboardingVersion = 3;
inline constexpr const char* kOnboardingSeenKey = "onboarding_seen";
inline constexpr const char* kOnboardingVersionKey = "onboarding_version";
inline constexpr int kOnboardingPageCount = 3;

// After the splash: brings the stored flag up to the current version (a
// version below 3 writes onboarding_seen = false, then the version) and gives
// "/home" when the flag is set, else "/onboarding". A store that cannot be
// written still gives an answer.
QString startRouteAfterSplash(Preferences& prefs);

// Records that the introduction was finished or skipped; false when the store
// could not be written (the flag still holds for this run).
bool markOnboardingSeen(Preferences& prefs);

// The slide a page position counts as: rounded half up, clamped to the slides.
int onboardingPageIndex(double position);
