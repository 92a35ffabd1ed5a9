#include "shell/app_scope.h"

#include <QGuiApplication>
#include <QPalette>

#include "shell/app_theme.h"
#include "models/flowchart_model.h"
#include "services/l10n/app_localizations.h"

namespace {
AppScope* currentScope = nullptr;

bool desktopPaletteIsDark() {
  // Qt 6.4 has no colour-scheme query; the desktop's palette tells it.
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  return window.lightness() < 128;
}
}  // namespace

AppScope::AppScope(Preferences& prefs, QObject* parent)
    : QObject(parent),
      prefs_(prefs),
      locale_(prefs),
      theme_(prefs),
      systemLocale_(systemAppLocale()),
      systemDark_(desktopPaletteIsDark()),
      reduceMotion_(qEnvironmentVariableIntValue("QUORVANE_REDUCE_MOTION") == 1) {
  currentScope = this;
  // The store answers at once, so the first frame already shows the stored choice.
  locale_.load();
  theme_.load();
  connect(&locale_, &AppLocaleController::changed, this, &AppScope::languageChanged);
  connect(&theme_, &AppThemeController::changed, this, &AppScope::themeChanged);
}

AppScope::~AppScope() {
  if (currentScope == this) currentScope = nullptr;
}

AppScope* AppScope::current() { return currentScope; }

FlowchartModel& AppScope::flowchartModel() {
  if (!flowchartModel_) flowchartModel_ = new FlowchartModel(this);
  return *flowchartModel_;
}

AppLocale AppScope::locale() const { return effectiveAppLocale(locale_.value(), systemLocale_); }

const AppLocalizations& AppScope::localizations() const { return lookupAppLocalizations(locale()); }

QString AppScope::tr2(const QString& indonesian, const QString& english) const {
  return localizations().tr2(indonesian, english);
}

bool AppScope::isDark() const {
  switch (theme_.value()) {
    case ThemeMode::light: return false;
    case ThemeMode::dark: return true;
    case ThemeMode::system: return systemDark_;
  }
  return true;
}

const AppTheme& AppScope::theme() const { return AppTheme::forDark(isDark()); }

void AppScope::setSystemLocale(const AppLocale& locale) {
  const AppLocale before = this->locale();
  systemLocale_ = locale;
  if (this->locale() != before) Q_EMIT languageChanged();
}

void AppScope::setSystemDark(bool dark) {
  const bool before = isDark();
  systemDark_ = dark;
  if (isDark() != before) Q_EMIT themeChanged();
}
