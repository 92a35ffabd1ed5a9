/*
 * Holds the run's shared state and creates its services on first request, each accessor making
 * what its service depends on through the other accessors. The constructor loads language and
 * theme at once and only registers the heavier loads, which startupLoads hands out in stage order.
 * Most services are QObject children of the scope, while the rewards, the quiz database and its
 * temporary folder are owned by smart pointers, which makes the order of destruction matter.
 * Language and theme in force are computed from the user's choice and the desktop's values, and
 * changes go out as signals.
 */
#include "shell/app_scope.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>

#include "shell/app_theme.h"
#include "models/flowchart_model.h"
#include "models/progress_model.h"
#include "models/rewards.h"
#include "services/challenges/challenge_service.h"
#include "services/classroom/team_service.h"
#include "services/core/clock.h"
#include "services/gamification/gamification_service.h"
#include "services/learning/module_state.h"
#include "services/l10n/app_localizations.h"
#include "services/core/preferences.h"
#include "services/quiz/question_bank.h"
#include "services/quiz/quiz_database.h"
#include "services/quiz/quiz_state.h"
#include "services/quiz/sumatif_state.h"
#include "shell/platform_plugins.h"

namespace {
// Points to the latest scope made without owning it.
AppScope* currentScope = nullptr;

bool desktopPaletteIsDark() {
  // Qt 6.4 has no colour-scheme query; the desktop's palette tells it.
  const QColor window = QGuiApplication::palette().color(QPalette::Window);
  // Lightness runs from 0 to 255, so 128 is the middle: a window colour of #202020 has 32 and
  // counts as dark.
  return window.lightness() < 128;
}
}  // namespace

AppScope::AppScope(Preferences& prefs, QObject* parent) : AppScope(prefs, Clock::system(), parent) {}

AppScope::AppScope(Preferences& prefs, Clock& clock, QObject* parent)
    : QObject(parent),
      prefs_(prefs),
      locale_(prefs),
      theme_(prefs),
      systemLocale_(systemAppLocale()),
      systemDark_(desktopPaletteIsDark()),
      reduceMotion_(qEnvironmentVariableIntValue("QUORVANE_REDUCE_MOTION") == 1),
      clock_(clock) {
  // Set before the loads below, so current() already names this scope while they run.
  currentScope = this;
  // The store answers at once, so the first frame already shows the stored choice.
  locale_.load();
  theme_.load();
  // Connected after the loads above, so reading the stored choices does not make the scope emit
  // its own signals.
  connect(&locale_, &AppLocaleController::changed, this, &AppScope::languageChanged);
  connect(&theme_, &AppThemeController::changed, this, &AppScope::themeChanged);
  // The stored marks and progress are in memory before the first screen that shows them.
  addStartupLoad(StartupStage::modules, [this] { moduleState().load(); });
  // The holder is made when the load runs, not here; the lambda captures the scope, which must
  // still be alive then.
  addStartupLoad(StartupStage::quizzes, [this] { quizState().load(); });
  addStartupLoad(StartupStage::progress, [this] { progressTracker().load(); });
}

// QObject deletes its children only after the members of this class are gone, and by then the
// database and rewards that both states were given would be destroyed. Deleting them here also
// takes them off the child list, so they are not deleted twice.
AppScope::~AppScope() {
  // The states hold the database; they go first.
  delete quizState_;
  delete sumatif_;
  // A newer scope may have taken the place; its pointer is left alone.
  if (currentScope == this) currentScope = nullptr;
}

// With modules, quizzes and progress registered, another modules load goes in at index 1, right
// after the first.
void AppScope::addStartupLoad(StartupStage stage, StartupLoad load) {
  // Stable: after the loads of earlier and equal stages, before later ones.
  auto at = startupLoads_.begin();
  while (at != startupLoads_.end() && at->first <= stage) ++at;
  startupLoads_.insert(at, {stage, std::move(load)});
}

// Returns a copy without the stages, so a load added later does not alter a list already handed
// out.
QList<AppScope::StartupLoad> AppScope::startupLoads() const {
  QList<StartupLoad> loads;
  for (const auto& [stage, load] : startupLoads_) loads.append(load);
  return loads;
}

GamificationService& AppScope::gamification() {
  if (!gamification_) gamification_ = new GamificationService(prefs_, clock_, this);
  return *gamification_;
}

ChallengeService& AppScope::challenges() {
  if (!challenges_) challenges_ = new ChallengeService(prefs_, gamification(), this);
  return *challenges_;
}

// The recorder looks up the points service when an event comes, so making the team does not make
// that service.
TeamService& AppScope::team() {
  if (!team_) {
    team_ = new TeamService(prefs_, this);
    team_->setEventRecorder([this](const QString& type) { gamification().recordEvent(type); });
  }
  return *team_;
}

ModuleState& AppScope::moduleState() {
  if (!modules_) modules_ = new ModuleState(prefs_, this);
  return *modules_;
}

ProgressTracker& AppScope::progressTracker() {
  if (!progress_) progress_ = new ProgressTracker(prefs_, this);
  return *progress_;
}

// Owned by a unique_ptr and not as a child, so it goes with the members, before the QObject
// children.
RewardManager& AppScope::rewards() {
  if (!rewards_) rewards_ = std::make_unique<RewardManager>(prefs_);
  return *rewards_;
}

// An in-memory store gets a temporary folder, so its quiz data never mixes with the real database.
// quizFolder_ is declared before quizDatabase_ and is therefore destroyed after it, which keeps
// the folder in place until the database is gone.
QuizDatabaseService& AppScope::quizDatabase() {
  if (!quizDatabase_) {
    QString folder;
    if (prefs_.isInMemory()) {
      quizFolder_ = std::make_unique<QTemporaryDir>();
      folder = quizFolder_->path();
    } else {
      folder = PlatformPlugins::instance().sqlite().databaseFolder();
    }
    // The question generator is passed as a function and draws a fresh random source on each call.
    quizDatabase_ = std::make_unique<QuizDatabaseService>(folder, [] {
      QuizRandom random = question_bank::freshRandom();
      return question_bank::generateAllQuestions(random);
    });
  }
  return *quizDatabase_;
}

// The first call also makes the database, the rewards and the progress tracker if they do not
// exist yet.
QuizState& AppScope::quizState() {
  if (!quizState_)
    quizState_ = new QuizState(prefs_, quizDatabase(), rewards(), &progressTracker(), clock_, question_bank::freshRandom(), this);
  return *quizState_;
}

SumatifTestState& AppScope::sumatifState() {
  if (!sumatif_) sumatif_ = new SumatifTestState(prefs_, quizDatabase(), rewards(), clock_, question_bank::freshRandom(), this);
  return *sumatif_;
}

// Does nothing for an empty list or while no handler is installed, so callers can pass on a result
// unchecked.
void AppScope::showBadgeRewards(QWidget* screen, const QList<GamificationBadge>& badges) {
  if (badges.isEmpty() || !badgeRewards_) return;
  badgeRewards_(screen, badges);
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
  // Reached only by a value outside the three modes, which reads as dark.
  return true;
}

const AppTheme& AppScope::theme() const { return AppTheme::forDark(isDark()); }

// Compares the locale in force before and after, so a desktop change that the user's own choice
// overrides is stored but not announced.
void AppScope::setSystemLocale(const AppLocale& locale) {
  const AppLocale before = this->locale();
  systemLocale_ = locale;
  if (this->locale() != before) Q_EMIT languageChanged();
}

// In light mode a switch of the desktop to dark gives false before and after, so no signal goes
// out; the value is kept for when the mode follows the system.
void AppScope::setSystemDark(bool dark) {
  const bool before = isDark();
  systemDark_ = dark;
  if (isDark() != before) Q_EMIT themeChanged();
}
