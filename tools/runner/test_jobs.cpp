// Jobs for testing the worker itself before any interpreter exists. The worker
// refuses every "test:" language unless QUORVANE_RUNNER_TEST_JOBS=1 is set in
// its environment, so the application's entry points cannot reach them.

#include <signal.h>
#include <unistd.h>

#include <QThread>
#include <cstdlib>
#include <vector>

#include "services/runners/runner_job.h"

namespace {

// Entry text "N": sleeps N seconds (or for ever without a number).
RunnerOutcome sleepJob(const RunnerRequest& r) {
  bool ok = false;
  const int seconds = r.entryText().trimmed().toInt(&ok);
  if (ok) {
    QThread::msleep(unsigned(seconds) * 1000u);
    return RunnerOutcome::finished(QStringLiteral("bangun\n"));
  }
  for (;;) QThread::sleep(60);
}

#pragma GCC diagnostic ignored "-Winfinite-recursion"
int recurse(int depth) {
  volatile char frame[512];
  frame[0] = char(depth);
  return recurse(depth + 1) + frame[0];
}

// Entry text names the crash: "stack", "memory", "segv", "abort", "fpe",
// "exit" (ends without a reply) or "garbage" (an unreadable reply).
RunnerOutcome crashJob(const RunnerRequest& r) {
  const QString how = r.entryText().trimmed();
  if (how == QLatin1String("stack")) return RunnerOutcome::finished(QString::number(recurse(0)));
  if (how == QLatin1String("memory")) {
    // Reserved, not touched: reaches the address-space limit at once.
    std::vector<char*> hoard;
    for (;;) hoard.push_back(new char[256u * 1024 * 1024]);
  }
  if (how == QLatin1String("abort")) std::abort();
  if (how == QLatin1String("fpe")) raise(SIGFPE);
  if (how == QLatin1String("exit")) _exit(5);
  if (how == QLatin1String("garbage")) {
    // The reply descriptor is the one duplicated from stdout: 3 in practice.
    for (int fd = 3; fd < 10; ++fd) (void)!::write(fd, "{not json", 9);
    _exit(0);
  }
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return RunnerOutcome::finished({});
}

// Entry text "N": prints N numbered lines, checking the cap as engines do.
RunnerOutcome printJob(const RunnerRequest& r) {
  const qint64 lines = r.entryText().trimmed().toLongLong();
  QString out;
  for (qint64 k = 0; k < lines; ++k) {
    out += QStringLiteral("baris ") + QString::number(k) + QLatin1Char('\n');
    checkRunnerOutput(out);
  }
  return RunnerOutcome::finished(out);
}

// Like printJob without checking: the worker caps the result.
RunnerOutcome floodJob(const RunnerRequest& r) {
  return RunnerOutcome::finished(QString(r.entryText().trimmed().toLongLong(), QLatin1Char('x')));
}

// Reads lines until end of input, echoing them: the shape of a program that
// reads to end of file.
RunnerOutcome echoJob(const RunnerRequest& r) {
  QString out = r.entryText();
  const QStringList lines = r.stdinText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (const QString& line : lines) out += QStringLiteral("> ") + line + QLatin1Char('\n');
  if (!r.stdinClosed) return RunnerOutcome::inputExhausted(out);
  return RunnerOutcome::finished(out + QStringLiteral("selesai\n"));
}

// Raises the entry text as the error; the standard input stands for what the
// program printed before it.
RunnerOutcome throwJob(const RunnerRequest& r) { throw RunnerError(r.entryText(), r.stdinText); }

RunnerOutcome emptyJob(const RunnerRequest&) { return RunnerOutcome::finished({}); }

// Entry text "N": writes a whole reply, then stays N seconds before ending,
// the way a large worker is still being torn down after it has answered.
RunnerOutcome lingerJob(const RunnerRequest& r) {
  static const char reply[] = "{\"status\":\"finished\",\"text\":\"tetap\\n\"}";
  // The reply descriptor is the one duplicated from stdout: 3 in practice.
  for (int fd = 3; fd < 10; ++fd) (void)!::write(fd, reply, sizeof reply - 1);
  QThread::msleep(unsigned(r.entryText().trimmed().toInt()) * 1000u);
  _exit(0);
}

}  // namespace

QUORVANE_RUNNER_ENGINE("test:sleep", sleepJob);
QUORVANE_RUNNER_ENGINE("test:crash", crashJob);
QUORVANE_RUNNER_ENGINE("test:print", printJob);
QUORVANE_RUNNER_ENGINE("test:flood", floodJob);
QUORVANE_RUNNER_ENGINE("test:echo", echoJob);
QUORVANE_RUNNER_ENGINE("test:throw", throwJob);
QUORVANE_RUNNER_ENGINE("test:empty", emptyJob);
QUORVANE_RUNNER_ENGINE("test:linger", lingerJob);
