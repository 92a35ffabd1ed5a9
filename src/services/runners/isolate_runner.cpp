#include "services/runners/isolate_runner.h"

#include <signal.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPromise>
#include <QThread>
#include <QTimer>

#include "services/core/logging.h"
#include "services/runners/runner_protocol.h"
#include "services/runners/runner_spare.h"
#include "services/runners/stdin_eof.h"

namespace {

// A reply can hold kRunnerOutputCap characters, at most six bytes each once
// escaped; anything larger is not a reply of ours.
constexpr qsizetype kMaxReplyBytes = kRunnerOutputCap * 6 + 64 * 1024;

// How long after a result the next run's spare worker starts, under an event
// loop: a frame, so that the result is on the screen before the fork.
constexpr int kSpareStartDelayMs = 20;

// Cheap test before a parse: a complete reply ends with its closing brace.
bool replyMayBeComplete(const QByteArray& reply) {
  qsizetype end = reply.size();
  while (end > 0 && (reply.at(end - 1) == '\n' || reply.at(end - 1) == '\r' || reply.at(end - 1) == ' ')) --end;
  return end > 0 && reply.at(end - 1) == '}';
}

QString signalName(int sig) {
  switch (sig) {
    case SIGSEGV: return QStringLiteral("SIGSEGV");
    case SIGBUS: return QStringLiteral("SIGBUS");
    case SIGFPE: return QStringLiteral("SIGFPE");
    case SIGILL: return QStringLiteral("SIGILL");
    case SIGABRT: return QStringLiteral("SIGABRT");
    case SIGKILL: return QStringLiteral("SIGKILL");
    case SIGXCPU: return QStringLiteral("SIGXCPU");
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGTRAP: return QStringLiteral("SIGTRAP");
    default: return QStringLiteral("sinyal %1").arg(sig);
  }
}

QString stackMessage() {
  return QStringLiteral("program berhenti mendadak: stack habis (kemungkinan rekursi terlalu dalam).");
}
QString memoryMessage() {
  return QStringLiteral("program berhenti mendadak: memori habis (program memakai terlalu banyak memori).");
}
QString signalMessage(int sig) {
  if (sig == SIGXCPU) return QStringLiteral("program berhenti mendadak: batas waktu prosesor habis (SIGXCPU).");
  if (sig == SIGKILL)
    return QStringLiteral("program berhenti mendadak: worker dihentikan oleh sistem (SIGKILL, kemungkinan memori habis).");
  return QStringLiteral("program berhenti mendadak: worker mati karena %1.").arg(signalName(sig));
}

QString applicationDir() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

}  // namespace

const char* runStatusName(RunStatus status) {
  switch (status) {
    case RunStatus::finished: return "finished";
    case RunStatus::error: return "error";
    case RunStatus::needsInput: return "needsInput";
    case RunStatus::timedOut: return "timedOut";
    case RunStatus::crashed: return "crashed";
    case RunStatus::startFailed: return "startFailed";
    case RunStatus::report: return "report";
  }
  return "finished";
}

QString runnerWorkerPath() {
  const QString name = QStringLiteral("quorvane-runner");
  const QString fromEnv = qEnvironmentVariable("QUORVANE_RUNNER");
  if (!fromEnv.isEmpty()) return QFileInfo(fromEnv).isExecutable() ? fromEnv : QString();
  const QString dir = applicationDir();
  for (const QString& candidate : QStringList{dir + QLatin1Char('/') + name, dir + QStringLiteral("/../") + name}) {
    const QFileInfo info(candidate);
    if (info.isFile() && info.isExecutable()) return info.absoluteFilePath();
  }
  return {};
}

void prepareRunnerProcess(QProcess& process, const QString& program) {
  process.setProgram(program);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // The engines run on one thread of their own: one arena in the program's
  // break, grown in huge pages, instead of a thread arena grown page by page.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString tunables = QStringLiteral("glibc.malloc.arena_max=1:glibc.malloc.hugetlb=1");
  const QString own = env.value(QStringLiteral("GLIBC_TUNABLES"));
  env.insert(QStringLiteral("GLIBC_TUNABLES"), own.isEmpty() ? tunables : own + QLatin1Char(':') + tunables);
  process.setProcessEnvironment(env);
}

IsolateRunner::IsolateRunner(RunnerRequest request, QObject* parent)
    : QObject(parent), request_(std::move(request)) {
  banner_ = request_.banner.isEmpty() ? runnerBanner(request_.language) : request_.banner;
  request_.banner = banner_;
}

IsolateRunner::~IsolateRunner() {
  cancelled_ = true;
  releaseProcess();
}

RunnerResult IsolateRunner::failure(RunStatus status, const QString& message, const QString& output) const {
  RunnerResult r;
  r.status = status;
  r.failure = message;
  r.text = runnerTextWithError(output, runnerErrorLine(banner_, message));
  return r;
}

// The message of an engine's own error line: the last line in the banner's
// form (a marker line may follow it). Empty when there is none.
QString IsolateRunner::messageOfErrorLine(const QString& text) const {
  const QString start = runnerErrorLine(banner_, QString());
  const qsizetype at = text.lastIndexOf(start);
  if (at < 0 || (at > 0 && text.at(at - 1) != QLatin1Char('\n'))) return {};
  const qsizetype from = at + start.size();
  const qsizetype end = text.indexOf(QLatin1Char('\n'), from);
  return text.mid(from, end < 0 ? -1 : end - from);
}

void IsolateRunner::start() {
  if (process_ || settled_) return;
  const QString program = runnerWorkerPath();
  if (program.isEmpty()) {
    settle(failure(RunStatus::startFailed,
                   QStringLiteral("runner tidak bisa dijalankan: program quorvane-runner tidak ditemukan.")));
    return;
  }
  process_ = runner_spare::take(program, this);
  const bool warm = process_ != nullptr;
  if (!warm) {
    process_ = new QProcess(this);
    prepareRunnerProcess(*process_, program);
  }
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &IsolateRunner::onTimeout);
  connect(process_, &QProcess::started, this, &IsolateRunner::onStarted);
  connect(process_, &QProcess::readyReadStandardOutput, this, &IsolateRunner::onReadyRead);
  // The worker closes its stdout right after the reply: settle then, without
  // waiting for the process to be torn down.
  connect(process_, &QProcess::readChannelFinished, this, &IsolateRunner::onReplyComplete);
  connect(process_, &QProcess::finished, this,
          [this](int code, QProcess::ExitStatus status) { onFinished(code, int(status)); });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) onStartError();
  });
  program_ = program;
  if (!warm) process_->start(QIODevice::ReadWrite);
  else if (process_->state() == QProcess::Running) onStarted();
}

void IsolateRunner::onStarted() {
  if (requestSent_ || settled_) return;
  requestSent_ = true;
  pid_ = process_->processId();
  // The time limit counts from here: starting the worker is not the program's time.
  timer_->start(kRunnerTimeLimitMs);
  process_->write(encodeRunnerRequest(request_));
  process_->closeWriteChannel();
}

void IsolateRunner::onReadyRead() {
  if (settled_) {
    process_->readAllStandardOutput();
    return;
  }
  reply_ += process_->readAllStandardOutput();
  if (reply_.size() > kMaxReplyBytes) {
    process_->kill();
    settle(failure(RunStatus::crashed, QStringLiteral("program berhenti mendadak: jawaban worker terlalu besar.")));
    return;
  }
  // The reply is one JSON object, and no prefix of it parses: once the whole
  // of it is here the run is settled. QProcess reports the end of the channel
  // only when the worker is gone, and tearing a large worker down takes
  // milliseconds the learner would otherwise wait for.
  if (replyMayBeComplete(reply_)) settleFromReply();
}

void IsolateRunner::onStartError() {
  if (settled_) return;
  settle(failure(RunStatus::startFailed,
                 QStringLiteral("runner tidak bisa dijalankan: ") + process_->errorString()));
}

bool IsolateRunner::settleFromReply() {
  const auto reply = decodeRunnerReply(reply_);
  if (!reply) return false;
  switch (reply->kind) {
    case RunnerReply::Kind::outcome: {
      RunnerResult r;
      r.text = reply->outcome.text;
      switch (reply->outcome.status) {
        case RunnerOutcome::Status::finished: r.status = RunStatus::finished; break;
        case RunnerOutcome::Status::error:
          r.status = RunStatus::error;
          r.failure = messageOfErrorLine(r.text);
          break;
        case RunnerOutcome::Status::needsInput: r.status = RunStatus::needsInput; break;
        case RunnerOutcome::Status::outputLimit:
          r.status = RunStatus::finished;
          r.truncated = true;
          break;
      }
      // An engine that forgot to say so still gets the re-run protocol.
      if (r.status == RunStatus::finished && !r.truncated && qrvWantsMoreInput(r.text))
        r.status = RunStatus::needsInput;
      settle(std::move(r));
      return true;
    }
    case RunnerReply::Kind::failed:
      settle(failure(RunStatus::error, reply->message, reply->output));
      return true;
    case RunnerReply::Kind::crashed:
      if (reply->cause == QLatin1String("stack")) settle(failure(RunStatus::crashed, stackMessage()));
      else if (reply->cause == QLatin1String("memory")) settle(failure(RunStatus::crashed, memoryMessage()));
      else settle(failure(RunStatus::crashed, signalMessage(reply->signal)));
      return true;
  }
  return false;
}

void IsolateRunner::onReplyComplete() {
  if (settled_ || !requestSent_) return;
  reply_ += process_->readAllStandardOutput();
  settleFromReply();
}

void IsolateRunner::onFinished(int exitCode, int exitStatus) {
  if (settled_) return;
  reply_ += process_->readAllStandardOutput();
  if (settleFromReply()) return;
  if (exitStatus == QProcess::CrashExit) {
    // Qt reports the terminating signal as the exit code of a crashed process.
    settle(failure(RunStatus::crashed, signalMessage(exitCode)));
    return;
  }
  settle(failure(RunStatus::crashed,
                 reply_.isEmpty()
                     ? QStringLiteral("program berhenti mendadak: worker berhenti tanpa hasil (kode keluar %1).").arg(exitCode)
                     : QStringLiteral("program berhenti mendadak: jawaban worker tidak terbaca.")));
}

void IsolateRunner::onTimeout() {
  if (settled_) return;
  if (process_) process_->kill();
  settle(failure(RunStatus::timedOut, runnerTimeoutMessage()));
}

void IsolateRunner::settle(RunnerResult result) {
  if (settled_) return;
  settled_ = true;
  if (timer_) timer_->stop();
  result_ = std::move(result);
  if (result_.status == RunStatus::crashed || result_.status == RunStatus::startFailed)
    qCWarning(lcRunner).noquote() << "[runner]" << runStatusName(result_.status) << result_.failure;
  if (cancelled_) return;
  // The next run's worker starts once this result is out, so its start-up is
  // paid while the learner reads the result. Starting it forks this process:
  // under an event loop that waits a frame, so the result is painted first.
  // Nothing of this object is touched after the signal: a receiver may delete it.
  const QString program = program_;
  Q_EMIT finished(result_);
  if (program.isEmpty()) return;
  if (QThread::currentThread()->loopLevel() > 0)
    QTimer::singleShot(kSpareStartDelayMs, [program] { runner_spare::replenish(program); });
  else
    runner_spare::replenish(program);
}

void IsolateRunner::cancel() {
  cancelled_ = true;
  settled_ = true;
  if (timer_) timer_->stop();
  if (process_ && process_->state() != QProcess::NotRunning) process_->kill();
}

void IsolateRunner::releaseProcess() {
  if (!process_) return;
  QProcess* p = process_;
  process_ = nullptr;
  p->disconnect(this);
  // Killed if still running and left to end by itself: waiting here could
  // stall the caller while the system tears down a large worker.
  runner_spare::retire(p);
}

RunnerResult IsolateRunner::runBlocking() {
  start();
  if (settled_) return result_;
  if (!process_->waitForStarted(60000)) {
    if (!settled_) onStartError();
    return result_;
  }
  const QDeadlineTimer deadline(kRunnerTimeLimitMs, Qt::PreciseTimer);
  while (!settled_) {
    const qint64 left = deadline.remainingTime();
    if (left <= 0) {
      onTimeout();
      break;
    }
    if (process_->state() == QProcess::NotRunning) {
      onFinished(process_->exitCode(), int(process_->exitStatus()));
      break;
    }
    // Returns on output, on the end of the reply and on the worker's end.
    if (!process_->waitForReadyRead(int(left)) && !settled_ && process_->state() != QProcess::NotRunning)
      process_->waitForFinished(int(std::max<qint64>(1, deadline.remainingTime())));
  }
  // A worker killed here is waited for, so it is gone when this returns; one
  // that answered is ending by itself and is left to do so.
  if (result_.status == RunStatus::timedOut && process_ && process_->state() != QProcess::NotRunning) {
    process_->kill();
    process_->waitForFinished(5000);
  }
  return result_;
}

QFuture<RunnerResult> runProgram(const RunnerRequest& request) {
  auto promise = std::make_shared<QPromise<RunnerResult>>();
  promise->start();
  auto* runner = new IsolateRunner(request);
  QObject::connect(runner, &IsolateRunner::finished, runner, [promise, runner](const RunnerResult& r) {
    promise->addResult(r);
    promise->finish();
    runner->deleteLater();
  });
  QFuture<RunnerResult> future = promise->future();
  runner->start();
  return future;
}

void runProgram(const RunnerRequest& request, QObject* context,
                std::function<void(const RunnerResult&)> done) {
  // Owned by the context: if it goes away, so does the run and its worker.
  auto* runner = new IsolateRunner(request, context);
  QObject::connect(runner, &IsolateRunner::finished, runner,
                   [runner, done = std::move(done)](const RunnerResult& r) {
                     runner->deleteLater();
                     if (done) done(r);
                   });
  runner->start();
}

RunnerResult runProgramBlocking(const RunnerRequest& request) {
  IsolateRunner runner(request);
  return runner.runBlocking();
}

// The meta-object code of this file's class is compiled here rather than with
// every other class of the engine: a program that runs workers (the light
// qrv) then links this class alone, not the classroom code and the network and
// crypto libraries that the engine's other classes need.
#include "moc_isolate_runner.cpp"
