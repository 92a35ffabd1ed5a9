/*
 * Hands out the two interface languages as shared objects and picks one from a name or a locale.
 * The locale functions canonicalise the language code first, while forLocaleName compares the name
 * as given.
 */
#include "services/l10n/app_localizations.h"

#include "services/platform/locale_rules.h"

// The static object is built on the first call and then reused, so the reference stays valid until
// program exit.
const AppLocalizations& AppLocalizations::indonesian() {
  static const AppLocalizationsId instance;
  return instance;
}

const AppLocalizations& AppLocalizations::english() {
  static const AppLocalizationsEn instance;
  return instance;
}

// An exact match is needed: "ID" gives English.
const AppLocalizations& AppLocalizations::forLocaleName(const QString& name) {
  return name == QLatin1String("id") ? indonesian() : english();
}

bool AppLocalizations::isSupported(const AppLocale& locale) {
  const QString language = canonicalLanguageCode(locale.languageCode);
  return language == QLatin1String("id") || language == QLatin1String("en");
}

// Accepts the same two codes as isSupported, so a locale that passes there does not throw here;
// change both together.
const AppLocalizations& lookupAppLocalizations(const AppLocale& locale) {
  const QString language = canonicalLanguageCode(locale.languageCode);
  if (language == QLatin1String("en")) return AppLocalizations::english();
  if (language == QLatin1String("id")) return AppLocalizations::indonesian();
  const QString message =
      QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"") +
       locale.debugName() +
       QStringLiteral("\". Quorvane speaks Indonesian and English only, so the generated "
                      "localisations let a locale through that they cannot serve. Please report "
                      "it with a small program that shows it and the locale settings in use.");
  throw UnsupportedLocaleError(message.toStdString());
}
