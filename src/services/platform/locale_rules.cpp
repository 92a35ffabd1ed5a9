/*
 * Turns locale tags and theme names into values and back. Codes are kept as they stand on reading
 * and made canonical on writing, so an outdated code passes through localeFromTag() and is
 * replaced in localeToTag(). resolveAppLocale() also compares canonical codes and narrows the
 * result to the two interface languages.
 */
#include "services/platform/locale_rules.h"

#include <QLocale>
#include <QStringList>

namespace {
struct CodePair {
  const char* deprecated;
  const char* current;
};
// The replaced subtags that still turn up in system settings and old files.
constexpr CodePair kLanguageCodes[] = {{"in", "id"}, {"iw", "he"}, {"ji", "yi"},
                                       {"jw", "jv"}, {"mo", "ro"}};
constexpr CodePair kCountryCodes[] = {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"},
                                      {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}};

// An exact, case-sensitive match: "iw" in the language table gives "he", while "IW" and unlisted
// codes come back unchanged.
QString replaceCode(const QString& code, const CodePair* begin, const CodePair* end) {
  for (auto* p = begin; p != end; ++p)
    if (code == QLatin1String(p->deprecated)) return QString::fromLatin1(p->current);
  return code;
}
}  // namespace

QString AppLocale::debugName() const {
  return countryCode.isEmpty() ? languageCode : languageCode + QLatin1Char('_') + countryCode;
}

QString canonicalLanguageCode(const QString& code) {
  return replaceCode(code, std::begin(kLanguageCodes), std::end(kLanguageCodes));
}

QString canonicalCountryCode(const QString& code) {
  return replaceCode(code, std::begin(kCountryCodes), std::end(kCountryCodes));
}

AppLocale localeFromTag(const QString& tag) {
  QString normalised = tag;
  normalised.replace(QLatin1Char('-'), QLatin1Char('_'));
  // An empty tag still splits into one empty part, so parts.at(0) exists and the result is an
  // empty language.
  const QStringList parts = normalised.split(QLatin1Char('_'));
  if (parts.size() >= 2 && !parts.at(1).isEmpty()) return {parts.at(0), parts.at(1)};
  return {parts.at(0), {}};
}

// For example, language "in" with country "ID" gives "id_ID".
QString localeToTag(const AppLocale& locale) {
  const QString language = canonicalLanguageCode(locale.languageCode);
  if (locale.countryCode.isEmpty()) return language;
  return language + QLatin1Char('_') + canonicalCountryCode(locale.countryCode);
}

AppLocale resolveAppLocale(const std::optional<AppLocale>& locale) {
  if (locale && canonicalLanguageCode(locale->languageCode) == QLatin1String("en"))
    return {QStringLiteral("en"), {}};
  return {QStringLiteral("id"), {}};
}

// A choice wins even when the interface does not offer it: French chosen on an English system
// gives "id", not "en".
AppLocale effectiveAppLocale(const std::optional<AppLocale>& chosen, const AppLocale& system) {
  return resolveAppLocale(chosen ? chosen : std::optional<AppLocale>(system));
}

AppLocale systemAppLocale() { return localeFromTag(QLocale::system().name()); }

ThemeMode themeModeFromName(const QString& name) {
  if (name == QLatin1String("light")) return ThemeMode::light;
  if (name == QLatin1String("system")) return ThemeMode::system;
  return ThemeMode::dark;
}

QString themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::light: return QStringLiteral("light");
    case ThemeMode::system: return QStringLiteral("system");
    case ThemeMode::dark: break;
  }
  // Dark breaks out of the switch to here, so a value outside the enum also reads as dark.
  return QStringLiteral("dark");
}
