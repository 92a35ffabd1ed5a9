#pragma once
// What the points, progress and challenge subcommands share: the store and
// the clock they work on, from `--prefs FILE` (a preferences file, as the
// application keeps it; without it a store in memory that is gone when the
// command ends) and `--now ISO` (a fixed local time, e.g. 2024-03-31T23:59
// or 2024-03-31T23:59+07:00; without it the system clock). The store also
// serves as the class profile (endpoint, class code, name, number).

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Clock;
class Preferences;
class QObject;

namespace qrv {

class PointsEnv {
 public:
  // Takes --prefs and --now out of args; null (after a message) when --now
  // does not read.
  static std::unique_ptr<PointsEnv> fromArgs(QStringList& args, const QString& command);
  ~PointsEnv();

  Preferences& prefs() { return *prefs_; }
  Clock& clock();

 private:
  PointsEnv() = default;
  std::unique_ptr<Preferences> prefs_;
  std::unique_ptr<Clock> clock_;
};

// Runs the event loop until `done()` is true or `timeoutMs` passed.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace qrv
