#pragma once
// The application scope: the one object through which screens reach the
// global state of the run — the preferences store, the interface language,
// the theme, the navigator and the long-lived state holders and services
// (the clock, points, challenges, module marks, module progress and rewards). Made once at
// start-up. The other process-wide objects are services with an instance()
// of their own, made on first use: the platform plug-ins (PlatformPlugins),
// the file hand-over (OpenFileService), the desktop link
// (DesktopShortcutService) and the system's credential store
// (CredentialStore).

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "shell/router.h"
#include "services/gamification/gamification_state.h"
#include "services/platform/app_settings.h"

class AppLocalizations;
class AppTheme;
class ChallengeService;
class TeamService;
class Clock;
class FlowchartModel;
class GamificationService;
class ModuleState;
class Preferences;
class ProgressTracker;
class QTemporaryDir;
class QuizDatabaseService;
class QuizState;
class QWidget;
class RewardManager;
class SumatifTestState;

// The loads the splash runs before it leaves, in this order of stages. Each
// holder registers its load with its stage when it is made; loads of one
// stage run in the order they were added.
//   modules   ModuleState
//   quizzes   the module quiz state, which runs rewards().load() first
//   progress  ProgressTracker::load (registered by the scope itself)
enum class StartupStage { modules, quizzes, progress };

class AppScope : public QObject {
  Q_OBJECT
 public:
  // Makes the scope of the run over `prefs` and reads the stored language and
  // theme. The latest scope made is current().
  // `clock`: the wall clock of the services (the system clock unless a test
  // gives another).
  explicit AppScope(Preferences& prefs, QObject* parent = nullptr);
  AppScope(Preferences& prefs, Clock& clock, QObject* parent = nullptr);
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

  // Loads the splash runs, one after another, before it leaves (see
  // StartupStage for the order).
  using StartupLoad = std::function<void()>;
  void addStartupLoad(StartupStage stage, StartupLoad load);
  QList<StartupLoad> startupLoads() const;

  // ---- services of the run, made on first use ----------------------------------------
  Clock& clock() { return clock_; }
  GamificationService& gamification();
  ChallengeService& challenges();
  // The student's team and team challenges; tells the points service of
  // help given and finished team phases.
  TeamService& team();
  // Loaded by the splash (StartupStage::modules).
  ModuleState& moduleState();
  // Loaded by the splash (StartupStage::progress).
  ProgressTracker& progressTracker();
  RewardManager& rewards();
  // The quiz database, in SqlitePlugin::databaseFolder() — or, over a store
  // that forgets (tests, qrv), in a temporary folder that goes with the scope.
  QuizDatabaseService& quizDatabase();
  // Loaded by the splash (StartupStage::quizzes).
  QuizState& quizState();
  // Loaded by its page each time the page opens.
  SumatifTestState& sumatifState();

  // The short message that names newly earned badges. Screens call it with
  // what recordEvent() and its kin gave back; the message itself is the
  // badge widget's, which installs it with setBadgeRewardsHandler(). Without
  // a handler nothing shows, and the badges still wait in the points
  // service's pending celebrations.
  using BadgeRewardsHandler = std::function<void(QWidget* screen, const QList<GamificationBadge>& badges)>;
  void showBadgeRewards(QWidget* screen, const QList<GamificationBadge>& badges);
  void setBadgeRewardsHandler(BadgeRewardsHandler handler) { badgeRewards_ = std::move(handler); }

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
  QList<std::pair<StartupStage, StartupLoad>> startupLoads_;
  Clock& clock_;
  GamificationService* gamification_ = nullptr;
  ChallengeService* challenges_ = nullptr;
  TeamService* team_ = nullptr;
  ModuleState* modules_ = nullptr;
  ProgressTracker* progress_ = nullptr;
  std::unique_ptr<RewardManager> rewards_;
  std::unique_ptr<QTemporaryDir> quizFolder_;
  std::unique_ptr<QuizDatabaseService> quizDatabase_;
  QuizState* quizState_ = nullptr;
  SumatifTestState* sumatif_ = nullptr;
  BadgeRewardsHandler badgeRewards_;
};
