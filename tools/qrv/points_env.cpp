/*
 * Builds the store and clock a subcommand works with from its arguments and owns them while the
 * command runs. The same store is set as the shared preferences, and the destructor flushes it and
 * clears that pointer, so two of these objects must not overlap. A separate helper keeps events
 * flowing while a command waits for a result.
 */
#include "points_env.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

#include "qrv_command.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"

namespace qrv {

std::unique_ptr<PointsEnv> PointsEnv::fromArgs(QStringList& args, const QString& command) {
  std::unique_ptr<PointsEnv> env(new PointsEnv);
  const std::optional<QString> prefsPath = takeOption(args, QStringLiteral("--prefs"));
  const std::optional<QString> now = takeOption(args, QStringLiteral("--now"));
  if (now) {
    const QDateTime at = QDateTime::fromString(*now, Qt::ISODateWithMs);
    if (!at.isValid()) {
      err() << "qrv " << command << ": --now \"" << *now << "\" is not an ISO date-time (2024-03-31T23:59)" << Qt::endl;
      return nullptr;
    }
    env->clock_ = std::make_unique<FixedClock>(at);
  }
  if (prefsPath && !prefsPath->isEmpty())
    env->prefs_ = std::make_unique<Preferences>(*prefsPath);
  else
    env->prefs_.reset(Preferences::createInMemory());
  // The class profile is read from the same store.
  Preferences::setShared(env->prefs_.get());
  return env;
}

PointsEnv::~PointsEnv() {
  // The store is still null when fromArgs() gives up on a bad --now.
  if (prefs_) prefs_->flush();
  Preferences::setShared(nullptr);
}

Clock& PointsEnv::clock() { return clock_ ? *clock_ : Clock::system(); }

// The condition is tested before the deadline, so one already met gives true even with a timeout
// of 0.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

}  // namespace qrv
