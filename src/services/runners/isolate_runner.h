#pragma once
// The caller's side of a program run. Each run starts a fresh quorvane-runner
// process, hands it the request as JSON on its stdin, and waits at most
// kRunnerTimeLimitMs from the moment the process runs for the one reply on its
// stdout. Whatever happens comes back as a RunnerResult: a console text and a
// status beside it, so a failed run is never confused with a program that
// happens to print "[...] Error".
//
// Three ways to run, all safe to use several times at once:
//   - IsolateRunner: a QObject for one run; start(), then finished(result).
//     Needs the event loop of the thread it lives on; never blocks it.
//   - runProgram(request): a QFuture (needs the calling thread's event loop),
//     or runProgram(request, context, callback).
//   - runProgramBlocking(request): waits in place without an event loop; for
//     qrv, tests and worker threads, never for the interface thread.
//
// The failure lines follow the common form "[" + banner + "] Error: " +
// message, after what the program printed before it when the worker could
// send that: the time-out message, the text form of what the job raised, or,
// when the worker dies, an Indonesian line that names the cause (stack,
// memory, signal) and arrives at once rather than at the time limit.

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <functional>

#include "services/runners/runner_job.h"

class QProcess;
class QTimer;

enum class RunStatus {
  finished,     // the program ran to its end
  error,        // the program or its engine failed; text ends with the error line
  needsInput,   // the program read past its input; text ends with the marker line
  timedOut,     // no answer within the time limit; the worker was killed
  crashed,      // the worker died (stack, memory, signal) or answered nonsense
  startFailed,  // the worker could not be started
  report,       // the run did not start: text is a check's report (Dart runner)
};

struct RunnerResult {
  RunStatus status = RunStatus::finished;
  QString text;          // the console text, exactly as the consoles show it: for an
                         // error, what the program printed and then the error line
  QString failure;       // for error/timedOut/crashed/startFailed: the message alone
  bool truncated = false;  // output was cut at the cap

  bool isFailure() const {
    return status != RunStatus::finished && status != RunStatus::needsInput;
  }
};

// "finished", "error", ... as used by qrv and logs.
const char* runStatusName(RunStatus status);

// Where the worker program is: $QUORVANE_RUNNER when set, else next to the
// running program, else in its parent folder (tests live in build/tests/).
// Empty when none exists.
QString runnerWorkerPath();

// Readies `process` to start the worker `program`: its error channel goes to
// ours, and its memory allocator takes one heap in huge pages (a program that
// makes many small texts otherwise pays a page fault per 4 KiB and a system
// call per page its heap grows).
void prepareRunnerProcess(QProcess& process, const QString& program);

class IsolateRunner : public QObject {
  Q_OBJECT
 public:
  explicit IsolateRunner(RunnerRequest request, QObject* parent = nullptr);
  // A worker still running is killed; its reply is never delivered.
  ~IsolateRunner() override;

  // Starts the worker. finished() follows exactly once (unless cancelled),
  // possibly before start() returns when the worker cannot be started.
  void start();
  // Kills the worker; finished() is not emitted.
  void cancel();
  // start() and wait in place for the result, without an event loop.
  RunnerResult runBlocking();

  bool isSettled() const { return settled_; }
  const RunnerResult& result() const { return result_; }
  qint64 workerPid() const { return pid_; }

 Q_SIGNALS:
  void finished(const RunnerResult& result);

 private:
  void onStarted();
  void onReadyRead();
  void onReplyComplete();
  void onFinished(int exitCode, int exitStatus);
  bool settleFromReply();
  void onStartError();
  void onTimeout();
  void settle(RunnerResult result);
  RunnerResult failure(RunStatus status, const QString& message, const QString& output = {}) const;
  QString messageOfErrorLine(const QString& text) const;
  void releaseProcess();

  RunnerRequest request_;
  QString banner_;
  QString program_;
  QProcess* process_ = nullptr;
  QTimer* timer_ = nullptr;
  QByteArray reply_;
  RunnerResult result_;
  bool settled_ = false;
  bool cancelled_ = false;
  bool requestSent_ = false;
  qint64 pid_ = 0;
};

// Runs `request` and completes with its result. Uses the calling thread's
// event loop.
QFuture<RunnerResult> runProgram(const RunnerRequest& request);
// Runs `request` and calls `done` on the calling thread. When `context` is
// destroyed first, the worker is killed and `done` is not called.
void runProgram(const RunnerRequest& request, QObject* context,
                std::function<void(const RunnerResult&)> done);
// Waits in place (no event loop needed).
RunnerResult runProgramBlocking(const RunnerRequest& request);
