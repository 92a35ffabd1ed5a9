/*
 * Holds the language and the theme in memory and mirrors them in the preferences. load() takes
 * over a stored value and notifies only on a difference. A setter raises chosenByUser_, after
 * which load() returns at once, so a late load cannot undo a choice.
 */
#include "services/platform/app_settings.h"

#include "services/core/preferences.h"

AppLocaleController::AppLocaleController(Preferences& prefs, QObject* parent)
    : QObject(parent), prefs_(prefs) {}

void AppLocaleController::load() {
  if (chosenByUser_) return;
  std::optional<QString> tag = prefs_.string(QString::fromLatin1(kTagKey));
  // The older key counts only while the newer one is absent; setLocale() writes just the newer.
  if (!tag) tag = prefs_.string(QString::fromLatin1(kLegacyKey));
  if (!tag) return;
  const AppLocale locale = localeFromTag(*tag);
  if (value_ == locale) return;
  value_ = locale;
  Q_EMIT changed();
}

void AppLocaleController::setLocale(const AppLocale& locale) {
  chosenByUser_ = true;
  const bool differs = value_ != locale;
  value_ = locale;
  if (differs) Q_EMIT changed();
  prefs_.setString(QString::fromLatin1(kTagKey), localeToTag(locale));
}

AppThemeController::AppThemeController(Preferences& prefs, QObject* parent)
    : QObject(parent), prefs_(prefs) {}

void AppThemeController::load() {
  if (chosenByUser_) return;
  const ThemeMode mode = themeModeFromName(prefs_.getString(QString::fromLatin1(kKey)));
  if (mode == value_) return;
  value_ = mode;
  Q_EMIT changed();
}

void AppThemeController::setTheme(ThemeMode mode) {
  chosenByUser_ = true;
  const bool differs = value_ != mode;
  value_ = mode;
  if (differs) Q_EMIT changed();
  // Written even when nothing differs, so choosing the mode already shown is recorded too.
  prefs_.setString(QString::fromLatin1(kKey), themeModeName(mode));
}

void AppThemeController::toggle() {
  setTheme(value_ == ThemeMode::dark ? ThemeMode::light : ThemeMode::dark);
}
