#include "services/l10n/app_localizations.h"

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
