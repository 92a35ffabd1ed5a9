// qrv progress: the module progress tracker on a preferences store: save a
// quiz result, mark a module completed, or show the progress.
#include "models/progress_model.h"
#include "points_env.h"
#include "qrv_command.h"

namespace {

// Loads the tracker from the preferences store, applies at most one change and prints the stored
// text and the progress after it. The tracker must be loaded before it is changed or shown. show
// makes no change and goes straight to the printing that the other two commands also end with.
const char* kUsage = "usage: qrv progress (quiz MODULE SCORE TOTAL | complete MODULE | show) [--prefs FILE] [--now ISO]";

// The whole text has to be an integer: "12" gives 12, while "12x" and an empty text give nullopt.
std::optional<qint64> number(const QString& text) {
  bool ok = false;
  const qint64 n = text.toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

int runProgress(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::unique_ptr<qrv::PointsEnv> env = qrv::PointsEnv::fromArgs(args, QStringLiteral("progress"));
  if (!env) return 2;
  ProgressTracker tracker(env->prefs());
  tracker.load();
  // With no arguments value(0) is an empty string, which matches no command and ends in the usage
  // text.
  const QString what = args.value(0);
  if (what == u"quiz" && args.size() == 4) {
    const auto m = number(args[1]), s = number(args[2]), t = number(args[3]);
    // All three numbers are checked before saving, so a bad one leaves the stored progress
    // unchanged.
    if (!m || !s || !t) {
      qrv::err() << kUsage << Qt::endl;
      return 2;
    }
    tracker.saveQuizScore(*m, *s, *t);
  } else if (what == u"complete" && args.size() == 2) {
    const auto m = number(args[1]);
    if (!m) {
      qrv::err() << kUsage << Qt::endl;
      return 2;
    }
    tracker.markModuleCompleted(*m);
  } else if (what != u"show" || args.size() != 1) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  auto& o = qrv::out();
  o << "stored " << tracker.storedText() << "\n";
  // The overall progress is a fraction, printed as a percentage without decimals: 0.5 gives 50%.
  o << "modules " << tracker.completedModules() << "/" << tracker.totalModules() << " completed ("
    << QString::number(tracker.overallProgress() * 100.0, 'f', 0) << "%)\n";
  for (const ModuleProgress& row : tracker.allProgress())
    o << "  module " << row.moduleId << ": " << (tracker.moduleCompleted().value(row.moduleId) ? "completed" : "open")
      << ", best quiz " << row.bestPercent << "%\n";
  return 0;
}

}  // namespace

QRV_SERVICE_COMMAND("progress", "progress quiz M S T|complete M|show [--prefs F] [--now ISO]",
                 "save a module quiz result, mark a module completed or show module progress", runProgress);
