// quorvane-runner: runs one learner program in a process of its own.
//
// Reads one JSON request from stdin, runs the job registered for its language
// on a thread with a large stack under address-space limits, and writes one
// JSON reply to stdout (services/runners/runner_protocol.h). A stack overflow,
// exhausted memory or a fatal signal is answered from the signal handler with
// a "crashed" reply before the process dies, so the caller can say at once
// what happened instead of waiting for the time limit.
//
// Kept small on purpose: no QCoreApplication, only QtCore through the engine
// library. The caller pays the start-up on every run of the re-run protocol.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "services/runners/engine_contract.h"
#include "services/runners/runner_protocol.h"
#include "worker_crash.h"

namespace {

bool testJobsAllowed() { return qEnvironmentVariableIntValue("QUORVANE_RUNNER_TEST_JOBS") == 1; }

void setLimit(int resource, rlim_t soft, rlim_t hard) {
  rlimit current{};
  if (getrlimit(resource, &current) == 0) {
    if (current.rlim_max != RLIM_INFINITY) {
      soft = std::min(soft, current.rlim_max);
      hard = std::min(hard, current.rlim_max);
    }
  }
  rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

void applyLimits() {
  setLimit(RLIMIT_AS, kRunnerAddressSpaceBytes, kRunnerAddressSpaceBytes);
  setLimit(RLIMIT_STACK, 8u * 1024 * 1024, 8u * 1024 * 1024);
  setLimit(RLIMIT_CORE, 0, 0);              // a crash must not stop to write a core file
  const rlim_t cpu = kRunnerTimeLimitMs / 1000 + 2;
  setLimit(RLIMIT_CPU, cpu, cpu + 1);       // backstop should the caller be gone
}

// The closing line stands on a line of its own, also after one long line cut
// at the cap; otherwise it would be read (and coloured) as the program's text.
QString withOutputLimitLine(QString output) {
  if (!output.isEmpty() && !output.endsWith(QLatin1Char('\n'))) output += QLatin1Char('\n');
  return output + runnerOutputLimitLine();
}

RunnerReply runJob(const RunnerRequest& request) {
  RunnerReply reply;
  if (request.language.startsWith(QLatin1String("test:")) && !testJobsAllowed()) {
    reply.kind = RunnerReply::Kind::failed;
    reply.message = QStringLiteral("bahasa \"%1\" tidak dikenal oleh runner.").arg(request.language);
    return reply;
  }
  const RunnerEngine engine = findRunnerEngine(request.language);
  if (!engine) {
    reply.kind = RunnerReply::Kind::failed;
    reply.message = QStringLiteral("bahasa \"%1\" tidak dikenal oleh runner.").arg(request.language);
    return reply;
  }
  try {
    reply.outcome = engine(request);
    if (reply.outcome.text.size() > kRunnerOutputCap) {
      const RunnerOutputLimit cut = makeRunnerOutputLimit(reply.outcome.text);
      reply.outcome = {RunnerOutcome::Status::outputLimit, withOutputLimitLine(cut.output)};
    }
  } catch (const RunnerOutputLimit& limit) {
    reply.outcome = {RunnerOutcome::Status::outputLimit, withOutputLimitLine(limit.output)};
  } catch (const RunnerError& e) {
    reply.kind = RunnerReply::Kind::failed;
    reply.message = e.message();
    reply.output = e.output();
  } catch (const std::bad_alloc&) {
    qvrunner::reportCrashAndExit(qvrunner::CrashCause::memory, 0);
  } catch (const std::exception& e) {
    reply.kind = RunnerReply::Kind::failed;
    reply.message = QString::fromUtf8(e.what());
  } catch (...) {
    reply.kind = RunnerReply::Kind::failed;
    reply.message = QStringLiteral("kesalahan tak dikenal di dalam runner.");
  }
  return reply;
}

QByteArray readAll(int fd) {
  QByteArray data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) data.append(buffer, n);
    else if (n == 0 || errno != EINTR) break;
  }
  return data;
}

// Warms the code paths of a run (lazy symbol binding, first page faults)
// while the worker still waits for its request: a spare worker does this in
// its idle time, so the learner does not wait for it.
void warmUp() {
  RunnerRequest sample;
  sample.language = QStringLiteral("warm-up");
  sample.files.append({QStringLiteral("main"), QStringLiteral("x")});
  const auto decoded = decodeRunnerRequest(encodeRunnerRequest(sample));
  RunnerReply reply;
  reply.outcome = RunnerOutcome::finished(decoded ? decoded->entryText() : QString());
  (void)encodeRunnerReply(reply);
  (void)findRunnerEngine(sample.language);
  (void)runnerBanner(sample.language);
  // The watchdogs' timer thread, which every run needs, starts here too.
  std::atomic<bool> unused{false};
  const RunWatchdog watchdog(unused, 60 * 60 * 1000);
}

int gReplyFd = -1;

// The whole run, on the thread with the large stack. Ends the process.
[[noreturn]] void serve() {
  qvrunner::enterEngineThread();
  warmUp();
  const QByteArray input = readAll(STDIN_FILENO);
  QString error;
  auto request = decodeRunnerRequest(input, &error);
  RunnerReply reply;
  if (!request) {
    reply.kind = RunnerReply::Kind::failed;
    reply.message = QStringLiteral("permintaan runner tidak valid: ") + error;
  } else {
    reply = runJob(*request);
  }
  qvrunner::writeReply(gReplyFd, encodeRunnerReply(reply));
  ::close(gReplyFd);  // the caller settles on this end of file
  // Nothing left worth tearing down; skipping destructors keeps runs fast.
  _exit(0);
}

}  // namespace

int main() {
  // Die with the application: a worker must never outlive its caller.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() == 1) return 1;
  applyLimits();

  // The reply goes to the real stdout; anything else that writes there (a
  // stray printf) goes to stderr instead and cannot corrupt the reply.
  gReplyFd = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  qvrunner::installCrashHandlers(gReplyFd);

  // The engine thread is made before the request arrives, off the critical path.
  runOnEngineStack(serve, qvrunner::kEngineGuardBytes);
  _exit(0);
}
