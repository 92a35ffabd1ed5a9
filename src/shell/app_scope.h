#pragma once
// The application scope: the one object through which screens reach the
// global state of the run — the preferences store, the interface language,
// the theme, the navigator and the long-lived state holders. Made once at
// start-up. The other process-wide objects are services with an instance()
// of their own, made on first use: the platform plug-ins (PlatformPlugins),
// the file hand-over (OpenFileService), the desktop link
// (DesktopShortcutService) and the system's credential store
// (CredentialStore).

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "shell/router.h"
#include "services/platform/app_settings.h"

class AppLocalizations;
class AppTheme;
class FlowchartModel;
class Preferences;

class AppScope : public QObject {
  Q_OBJECT
 public:
  // Makes the scope of the run over `prefs` and reads the stored language and
  // theme. The latest scope made is current().
  explicit AppScope(Preferences& prefs, QObject* parent = nullptr);
  ~AppScope() override;

  static AppScope* current();

  Preferences& preferences() { return prefs_; }

  // Language: the chosen locale (none follows the system) and its holder.
  AppLocaleController& localeController() { return locale_; }
  // The locale in force: Indonesian or English.
  AppLocale locale() const;
  const AppLocalizations& localizations() const;
  // Pick a text of the active language.
  QString tr2(const QString& indonesian, const QString& english) const;

  // Theme: the mode holder and the theme in force ("system" follows the
  // brightness of the desktop's palette).
  AppThemeController& themeController() { return theme_; }
  bool isDark() const;
  const AppTheme& theme() const;

  // The desktop's own language and brightness; tests set them.
  void setSystemLocale(const AppLocale& locale);
  void setSystemDark(bool dark);

  // The one open flowchart document of the run (an empty document at first:
  // no nodes, no edges, next id 1). Made on first use.
  FlowchartModel& flowchartModel();

  // The navigator, once the root application made it.
  Router* router() const { return router_; }
  void setRouter(Router* router) { router_ = router; }

  // Loads the splash runs, one after another, before it leaves: the module,
  // quiz and progress states register theirs here when they are made.
  using StartupLoad = std::function<void()>;
  void addStartupLoad(StartupLoad load) { startupLoads_.append(std::move(load)); }
  const QList<StartupLoad>& startupLoads() const { return startupLoads_; }

  // Whether the system asks for still screens (QUORVANE_REDUCE_MOTION=1).
  bool reduceMotion() const { return reduceMotion_; }
  void setReduceMotion(bool on) { reduceMotion_ = on; }

 Q_SIGNALS:
  void languageChanged();
  void themeChanged();

 private:
  Preferences& prefs_;
  AppLocaleController locale_;
  AppThemeController theme_;
  AppLocale systemLocale_;
  bool systemDark_ = false;
  bool reduceMotion_ = false;
  QPointer<Router> router_;
  FlowchartModel* flowchartModel_ = nullptr;
  QList<StartupLoad> startupLoads_;
};
