#pragma once
// Interface-language and theme rules: tags as stored in the preferences,
// canonical language codes, the rule that makes every locale Indonesian or
// English, and the theme-mode names.

#include <QString>
#include <optional>

// A language with an optional country. Unlike QLocale it can hold a language
// without a country ("pt") and an empty language, which stored tags can give.
struct AppLocale {
  QString languageCode;
  QString countryCode;  // empty: no country

  bool operator==(const AppLocale&) const = default;
  // "en_US", "id", "pt".
  QString debugName() const;
};

// Deprecated codes read as their current ones: "in" -> "id", "iw" -> "he";
// countries "DD" -> "DE", "BU" -> "MM".
QString canonicalLanguageCode(const QString& code);
QString canonicalCountryCode(const QString& code);

// "en-US" and "en_US" give en/US; "pt_" gives pt; parts after the second are ignored.
AppLocale localeFromTag(const QString& tag);
// Language code, then "_" and the country code when there is one; both canonical.
QString localeToTag(const AppLocale& locale);

// Null and every language but English give Indonesian ("id"); English of any
// country gives plain "en".
AppLocale resolveAppLocale(const std::optional<AppLocale>& locale);
// The locale the interface uses: the chosen one, or the system's when none was
// chosen, through resolveAppLocale.
AppLocale effectiveAppLocale(const std::optional<AppLocale>& chosen, const AppLocale& system);
// The operating system's locale ("en_US" in an English session; "C" gives language "C").
AppLocale systemAppLocale();

enum class ThemeMode { light, dark, system };

// Exactly "light" and "system" are recognised (case-sensitive); anything else is dark.
ThemeMode themeModeFromName(const QString& name);
QString themeModeName(ThemeMode mode);
