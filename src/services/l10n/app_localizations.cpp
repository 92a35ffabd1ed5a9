#include "services/l10n/app_localizations.h"

#include "services/platform/locale_rules.h"

const AppLocalizations& AppLocalizations::indonesian() {
  static const AppLocalizationsId instance;
  return instance;
}

const AppLocalizations& AppLocalizations::english() {
  static const AppLocalizationsEn instance;
  return instance;
}

const AppLocalizations& AppLocalizations::forLocaleName(const QString& name) {
  return name == QLatin1String("id") ? indonesian() : english();
}

bool AppLocalizations::isSupported(const AppLocale& locale) {
  const QString language = canonicalLanguageCode(locale.languageCode);
  return language == QLatin1String("id") || language == QLatin1String("en");
}

const AppLocalizations& lookupAppLocalizations(const AppLocale& locale) {
  const QString language = canonicalLanguageCode(locale.languageCode);
  if (language == QLatin1String("en")) return AppLocalizations::english();
  if (language == QLatin1String("id")) return AppLocalizations::indonesian();
  const QString message =
      QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"") +
       locale.debugName() +
       QStringLiteral("\". This is likely an issue with the localizations generation tool. "
                      "Please file an issue with a reproducible sample app and the "
                      "localizations configuration that was used.");
  throw UnsupportedLocaleError(message.toStdString());
}
