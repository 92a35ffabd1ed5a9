#pragma once
// One spare worker per thread: a quorvane-runner started ahead of need and
// idle until its request arrives. Every worker still serves exactly one run
// and is never reused; the spare only moves the start-up (loading the
// libraries, some tens of milliseconds on a busy machine) out of the learner's
// wait, which the re-run protocol pays on every pass.
//
// QUORVANE_RUNNER_NO_SPARE=1 turns it off (every run then starts its worker).

#include <QString>

class QObject;
class QProcess;

namespace runner_spare {

// The spare for `program`, handed over to `parent`; nullptr when there is no
// live spare started for the same program and environment.
QProcess* take(const QString& program, QObject* parent);
// Starts a new spare for `program` on this thread when there is none.
void replenish(const QString& program);
// Stops this thread's spare (the application's end, tests).
void discard();
// Takes a worker that is no longer wanted: kills it if it still runs and
// deletes the object once the process is gone, without waiting for it here.
void retire(QProcess* process);

}  // namespace runner_spare
