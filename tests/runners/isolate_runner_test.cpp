// The worker process and the caller's side, driven through the worker's own
// test jobs (enabled by QUORVANE_RUNNER_TEST_JOBS for the child processes).

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QSocketNotifier>
#include <QTimer>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "services/runners/isolate_runner.h"
#include "services/runners/stdin_eof.h"

namespace {

class RunnerWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override { qputenv("QUORVANE_RUNNER_TEST_JOBS", "1"); }
  void TearDown() override { qunsetenv("QUORVANE_RUNNER_TEST_JOBS"); }

  static RunnerRequest job(const QString& name, const QString& entryText, const QString& input = {}) {
    RunnerRequest r = RunnerRequest::forSource(QStringLiteral("test:") + name, entryText, input, QStringLiteral("main.c"));
    r.banner = QStringLiteral("Quorvane C Runner v1");
    return r;
  }
};

bool processGone(qint64 pid) {
  // Reaped and gone, not merely a zombie.
  return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

// A killed or finished worker is gone within moments; a loaded machine may
// need a little longer to tear it down, so allow a few seconds.
bool processGoneSoon(qint64 pid, int withinMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!processGone(pid)) {
    if (clock.elapsed() > withinMs) return false;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

// One run through the event-driven way, with the worker's end watched through
// a pidfd: how long the whole run took and, when the end was seen, how long
// after it the result came (zero when the result came first).
struct WatchedRun {
  RunnerResult result;
  qint64 totalMs = 0;
  std::optional<qint64> afterEndMs;
};

WatchedRun runWatched(const RunnerRequest& request) {
  WatchedRun run;
  QElapsedTimer clock;
  clock.start();
  IsolateRunner runner(request);
  QEventLoop loop;
  std::optional<qint64> endAt, resultAt;
  bool watching = false;
  int pidfd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
  QObject::connect(&runner, &IsolateRunner::finished, &loop, [&](const RunnerResult& r) {
    run.result = r;
    resultAt = clock.elapsed();
    loop.quit();
  });
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (runner.workerPid() <= 0) return;
    watch.stop();
    pidfd = int(syscall(SYS_pidfd_open, pid_t(runner.workerPid()), 0));
    if (pidfd < 0) return;  // already gone
    watching = true;
    notifier = std::make_unique<QSocketNotifier>(pidfd, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [&] {
      if (!endAt) endAt = clock.elapsed();
      notifier->setEnabled(false);
    });
  });
  watch.start();
  QTimer::singleShot(2 * kRunnerTimeLimitMs, &loop, &QEventLoop::quit);  // never wait forever
  runner.start();
  if (!resultAt) loop.exec();
  run.totalMs = resultAt.value_or(clock.elapsed());
  if (watching) run.afterEndMs = endAt ? std::max<qint64>(0, run.totalMs - *endAt) : 0;
  notifier.reset();
  if (pidfd >= 0) ::close(pidfd);
  return run;
}

TEST_F(RunnerWorkerTest, WorkerIsFoundNextToTheTests) { EXPECT_FALSE(runnerWorkerPath().isEmpty()); }

// The shared libraries an ELF executable names (DT_NEEDED), read from its file.
QStringList neededLibraries(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray elf = f.readAll();
  auto at = [&](qint64 offset, int bytes) -> quint64 {
    quint64 v = 0;
    if (offset < 0 || offset + bytes > elf.size()) return 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | quint8(elf[int(offset + k)]);
    return v;
  };
  if (!elf.startsWith("\x7f" "ELF") || elf.size() < 64 || elf[4] != 2) return {};  // 64-bit only
  const quint64 phoff = at(0x20, 8), phentsize = at(0x36, 2), phnum = at(0x38, 2);
  quint64 dynOffset = 0, dynSize = 0;
  QList<std::array<quint64, 3>> loads;  // vaddr, offset, size
  for (quint64 k = 0; k < phnum; ++k) {
    const qint64 ph = qint64(phoff + k * phentsize);
    const quint64 type = at(ph, 4);
    if (type == 1) loads.append({at(ph + 0x10, 8), at(ph + 0x08, 8), at(ph + 0x20, 8)});
    if (type == 2) dynOffset = at(ph + 0x08, 8), dynSize = at(ph + 0x20, 8);
  }
  quint64 strtab = 0;
  QList<quint64> needed;
  for (quint64 d = dynOffset; d + 16 <= dynOffset + dynSize; d += 16) {
    const quint64 tag = at(qint64(d), 8), val = at(qint64(d + 8), 8);
    if (tag == 0) break;
    if (tag == 1) needed.append(val);
    if (tag == 5) strtab = val;
  }
  qint64 strOffset = -1;
  for (const auto& l : loads)
    if (strtab >= l[0] && strtab < l[0] + l[2]) strOffset = qint64(strtab - l[0] + l[1]);
  QStringList names;
  if (strOffset < 0) return names;
  for (quint64 n : needed) names << QString::fromLatin1(elf.constData() + strOffset + n);
  return names;
}

TEST_F(RunnerWorkerTest, WorkerLoadsNoneOfTheCallersLibraries) {
  // Every run pays the worker's start; the caller's machinery (networking,
  // encryption, the interface) must not be linked into it, or loading those
  // libraries doubles that start.
  const QStringList needed = neededLibraries(runnerWorkerPath());
  ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << needed.join(u' ').toStdString();
  for (const QString& name : needed)
    for (const char* unwanted : {"Network", "Gui", "Widgets", "Sql", "libcrypto", "libssl"})
      EXPECT_FALSE(name.contains(QLatin1String(unwanted))) << name.toStdString();
}

TEST_F(RunnerWorkerTest, ProgramThatReadsToEndOfInputCanFinish) {
  // Input runs out: the marker and the needs-input status; the learner then
  // answers "end of input" and the same program finishes.
  RunnerRequest r = job(QStringLiteral("echo"), QString(), QStringLiteral("1\n2"));
  RunnerResult first = runProgramBlocking(r);
  EXPECT_EQ(first.status, RunStatus::needsInput);
  EXPECT_EQ(first.text, QStringLiteral("> 1\n> 2\n__QRV_STDIN_EOF__:"));
  EXPECT_EQ(qrvStripStdinEofMarker(first.text), QStringLiteral("> 1\n> 2"));

  r.stdinClosed = true;
  RunnerResult second = runProgramBlocking(r);
  EXPECT_EQ(second.status, RunStatus::finished);
  EXPECT_EQ(second.text, QStringLiteral("> 1\n> 2\nselesai\n"));
}

TEST_F(RunnerWorkerTest, ProgramPrintingAnErrorLookalikeIsNotAFailure) {
  const RunnerResult r = runProgramBlocking(job(QStringLiteral("echo"), QStringLiteral("[v1] Error: bohong\n")));
  EXPECT_FALSE(r.isFailure());
  EXPECT_TRUE(r.text.startsWith(QStringLiteral("[v1] Error: bohong\n")));
}

TEST_F(RunnerWorkerTest, RaisedErrorBecomesTheBannerLineWithoutPrefix) {
  const RunnerResult r = runProgramBlocking(job(QStringLiteral("throw"), QStringLiteral("Pembagian dengan nol (division by zero).")));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.failure, QStringLiteral("Pembagian dengan nol (division by zero)."));
  EXPECT_EQ(r.text, QStringLiteral("[Quorvane C Runner v1] Error: Pembagian dengan nol (division by zero)."));
}

TEST_F(RunnerWorkerTest, RaisedErrorKeepsTheOutputPrintedBeforeIt) {
  // The test job raises with its input as what the program printed.
  const QString message = QStringLiteral("Pembagian dengan nol (division by zero).");
  const QString line = QStringLiteral("[Quorvane C Runner v1] Error: ") + message;
  const struct {
    QString printed;
    QString text;
  } cases[] = {
      {QStringLiteral("langkah 1\n"), QStringLiteral("langkah 1\n") + line},
      {QStringLiteral("langkah 1"), QStringLiteral("langkah 1\n") + line},
      {QStringLiteral("a\n\n"), QStringLiteral("a\n\n") + line},
  };
  for (const auto& c : cases) {
    const RunnerResult r = runProgramBlocking(job(QStringLiteral("throw"), message, c.printed));
    EXPECT_EQ(r.status, RunStatus::error);
    EXPECT_EQ(r.failure, message);
    EXPECT_EQ(r.text, c.text);
  }
}

TEST_F(RunnerWorkerTest, CrashIsReportedAtOnceAndNamesItsCause) {
  const QString prefix = QStringLiteral("[Quorvane C Runner v1] Error: program berhenti mendadak: ");
  const struct {
    const char* how;
    QString line;
  } cases[] = {
      {"stack", prefix + "stack habis (kemungkinan rekursi terlalu dalam)."},
      {"memory", prefix + "memori habis (program memakai terlalu banyak memori)."},
      {"segv", prefix + "worker mati karena SIGSEGV."},
      {"abort", prefix + "worker mati karena SIGABRT."},
      {"fpe", prefix + "worker mati karena SIGFPE."},
      {"exit", prefix + "worker berhenti tanpa hasil (kode keluar 5)."},
      {"garbage", prefix + "jawaban worker tidak terbaca."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // The blocking way: the cause is named and the worker is gone.
    IsolateRunner runner(job(QStringLiteral("crash"), QString::fromLatin1(c.how)));
    const RunnerResult r = runner.runBlocking();
    EXPECT_EQ(r.status, RunStatus::crashed);
    EXPECT_EQ(r.text, c.line);
    EXPECT_TRUE(processGoneSoon(runner.workerPid()));

    // At once, not at the time limit: the result follows the worker's end
    // within moments (typically a few ms), however long the crash itself took
    // on a loaded machine. A worker that ended before it could be watched
    // was quick, and then the whole run must stay far below the limit.
    const WatchedRun watched = runWatched(job(QStringLiteral("crash"), QString::fromLatin1(c.how)));
    EXPECT_EQ(watched.result.status, RunStatus::crashed);
    EXPECT_EQ(watched.result.text, c.line);
    if (watched.afterEndMs) {
      EXPECT_LT(*watched.afterEndMs, 1000);
    } else {
      EXPECT_LT(watched.totalMs, kRunnerTimeLimitMs / 2);
    }
  }
}

// A worker that has answered may take a while to be torn down; the result
// must not wait for that, in either way of running.
TEST_F(RunnerWorkerTest, ResultComesWithTheReplyNotWithTheWorkersEnd) {
  const RunnerRequest request = job(QStringLiteral("linger"), QStringLiteral("30"));
  const WatchedRun watched = runWatched(request);
  EXPECT_EQ(watched.result.status, RunStatus::finished);
  EXPECT_EQ(watched.result.text, QStringLiteral("tetap\n"));
  EXPECT_LT(watched.totalMs, 15000);
  if (watched.afterEndMs) {
    EXPECT_EQ(*watched.afterEndMs, 0) << "the result came only after the worker ended";
  }

  QElapsedTimer clock;
  clock.start();
  const RunnerResult blocking = runProgramBlocking(request);
  EXPECT_EQ(blocking.status, RunStatus::finished);
  EXPECT_EQ(blocking.text, QStringLiteral("tetap\n"));
  EXPECT_LT(clock.elapsed(), 15000);
}

// The running workers this process started, by process id.
QList<qint64> childWorkers() {
  QList<qint64> pids;
  const QString self = QString::number(getpid());
  for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    bool number = false;
    const qint64 pid = entry.toLongLong(&number);
    if (!number) continue;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (comm) state ppid ...: the name may hold spaces, so read after its ')'.
    const QString line = QString::fromUtf8(stat.readAll());
    const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
    if (rest.size() > 1 && rest.at(1) == self && rest.at(0) != QLatin1String("Z") && line.contains(QLatin1String("quorvane-run")))
      pids << pid;
  }
  return pids;
}

// Under an event loop the result is delivered, and the loop turns (the
// screen paints it), before the next run's spare worker is started: starting
// one forks this process. The spare starts soon after and serves the next run.
TEST_F(RunnerWorkerTest, NextSpareStartsAfterTheResultAndServesTheNextRun) {
  QObject context;
  QEventLoop loop;
  QList<qint64> atResult;
  qint64 firstWorker = 0;
  IsolateRunner* first = nullptr;
  {
    auto* runner = new IsolateRunner(job(QStringLiteral("echo"), QStringLiteral("A\n")), &context);
    first = runner;
    QObject::connect(runner, &IsolateRunner::finished, &loop, [&](const RunnerResult& r) {
      EXPECT_EQ(r.text, QStringLiteral("A\n__QRV_STDIN_EOF__:"));
      firstWorker = first->workerPid();
      // The loop's next turn, where the screen would paint the result.
      QTimer::singleShot(0, &loop, [&] {
        atResult = childWorkers();
        loop.quit();
      });
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    runner->start();
    loop.exec();
  }
  atResult.removeAll(firstWorker);  // the worker that answered, still ending
  EXPECT_TRUE(atResult.isEmpty()) << "a worker was started before the loop turned after the result";

  // The learner reads the result: the spare starts meanwhile.
  QElapsedTimer clock;
  clock.start();
  QList<qint64> spares;
  while (clock.elapsed() < 5000) {
    QEventLoop wait;
    QTimer::singleShot(20, &wait, &QEventLoop::quit);
    wait.exec();
    spares = childWorkers();
    spares.removeAll(firstWorker);
    if (!spares.isEmpty()) break;
  }
  ASSERT_EQ(spares.size(), 1) << "no spare worker was started after the result";

  IsolateRunner second(job(QStringLiteral("echo"), QStringLiteral("B\n")));
  QEventLoop loop2;
  RunnerResult result;
  qint64 served = 0;
  QObject::connect(&second, &IsolateRunner::finished, &loop2, [&](const RunnerResult& r) {
    result = r;
    served = second.workerPid();
    loop2.quit();
  });
  QTimer::singleShot(20000, &loop2, &QEventLoop::quit);
  second.start();
  loop2.exec();
  EXPECT_EQ(served, spares.first());
  EXPECT_EQ(result.text, QStringLiteral("B\n__QRV_STDIN_EOF__:"));
}

TEST_F(RunnerWorkerTest, OutputIsCappedWithAClosingLine) {
  for (const char* name : {"print", "flood"}) {
    SCOPED_TRACE(name);
    const RunnerResult r = runProgramBlocking(job(QString::fromLatin1(name), QStringLiteral("5000000")));
    EXPECT_EQ(r.status, RunStatus::finished);
    EXPECT_TRUE(r.truncated);
    EXPECT_LE(r.text.size(), kRunnerOutputCap + runnerOutputLimitLine().size() + 1);
    // On a line of its own, also after one long line without a break.
    EXPECT_TRUE(r.text.endsWith(QLatin1Char('\n') + runnerOutputLimitLine()));
  }
  const RunnerResult small = runProgramBlocking(job(QStringLiteral("print"), QStringLiteral("2")));
  EXPECT_EQ(small.text, QStringLiteral("baris 0\nbaris 1\n"));
  EXPECT_FALSE(small.truncated);
}

TEST_F(RunnerWorkerTest, TestJobsAreRefusedOutsideTests) {
  qunsetenv("QUORVANE_RUNNER_TEST_JOBS");
  const RunnerResult r = runProgramBlocking(job(QStringLiteral("empty"), QString()));
  EXPECT_EQ(r.status, RunStatus::error);
  EXPECT_EQ(r.text, QStringLiteral("[Quorvane C Runner v1] Error: bahasa \"test:empty\" tidak dikenal oleh runner."));
}

TEST_F(RunnerWorkerTest, MissingWorkerIsAStartFailureLine) {
  qputenv("QUORVANE_RUNNER", "/nonexistent/quorvane-runner");
  const RunnerResult r = runProgramBlocking(job(QStringLiteral("empty"), QString()));
  qunsetenv("QUORVANE_RUNNER");
  EXPECT_EQ(r.status, RunStatus::startFailed);
  EXPECT_TRUE(r.text.startsWith(QStringLiteral("[Quorvane C Runner v1] Error: runner tidak bisa dijalankan")));
}

TEST_F(RunnerWorkerTest, BackToBackRunsReturnTheirOwnTexts) {
  QFuture<RunnerResult> a = runProgram(job(QStringLiteral("echo"), QStringLiteral("A\n")));
  QFuture<RunnerResult> b = runProgram(job(QStringLiteral("echo"), QStringLiteral("B\n")));
  QEventLoop loop;
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  auto check = [&] {
    if (a.isFinished() && b.isFinished()) loop.quit();
  };
  QFutureWatcher<RunnerResult> wa, wb;
  QObject::connect(&wa, &QFutureWatcherBase::finished, &loop, check);
  QObject::connect(&wb, &QFutureWatcherBase::finished, &loop, check);
  wa.setFuture(a);
  wb.setFuture(b);
  loop.exec();
  ASSERT_TRUE(a.isFinished() && b.isFinished());
  EXPECT_EQ(a.result().text, QStringLiteral("A\n__QRV_STDIN_EOF__:"));
  EXPECT_EQ(b.result().text, QStringLiteral("B\n__QRV_STDIN_EOF__:"));
}

TEST_F(RunnerWorkerTest, DestroyedContextKillsTheRun) {
  auto context = std::make_unique<QObject>();
  bool called = false;
  runProgram(job(QStringLiteral("sleep"), QString()), context.get(), [&](const RunnerResult&) { called = true; });
  auto* runner = context->findChild<IsolateRunner*>();
  ASSERT_NE(runner, nullptr);
  QEventLoop loop;
  QTimer::singleShot(300, &loop, &QEventLoop::quit);
  loop.exec();
  const qint64 pid = runner->workerPid();
  ASSERT_GT(pid, 0);
  context.reset();
  EXPECT_TRUE(processGoneSoon(pid));
  EXPECT_FALSE(called);
}

// The one test that pays the time limit: an endless job is killed after 8 s
// with the fixed line while a second run at the same time is unaffected, and
// the interface thread's event loop keeps turning throughout.
TEST_F(RunnerWorkerTest, EndlessJobIsKilledAtTheTimeLimit) {
  IsolateRunner endless(job(QStringLiteral("sleep"), QString()));
  IsolateRunner quick(job(QStringLiteral("echo"), QStringLiteral("cepat\n")));
  QEventLoop loop;
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(100);
  QObject::connect(&endless, &IsolateRunner::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(15000, &loop, &QEventLoop::quit);
  QElapsedTimer clock;
  clock.start();
  endless.start();
  quick.start();
  loop.exec();
  const qint64 elapsed = clock.elapsed();

  ASSERT_TRUE(endless.isSettled());
  EXPECT_EQ(endless.result().status, RunStatus::timedOut);
  EXPECT_EQ(endless.result().text,
            QStringLiteral("[Quorvane C Runner v1] Error: program tidak selesai dalam 8 detik (kemungkinan loop tak berujung)."));
  // The limit counts from the worker's start, so the run takes at least 8 s;
  // the upper bound allows for a slow start on a loaded machine but stays
  // well below the loop's own 15 s escape.
  EXPECT_GE(elapsed, kRunnerTimeLimitMs);
  EXPECT_LT(elapsed, kRunnerTimeLimitMs + 4000);
  // 80 ticks when idle; a blocked event loop would give next to none.
  EXPECT_GT(ticks, 30);
  ASSERT_TRUE(quick.isSettled());
  EXPECT_EQ(quick.result().text, QStringLiteral("cepat\n__QRV_STDIN_EOF__:"));

  // Killed at once; reaped within moments.
  EXPECT_TRUE(processGoneSoon(endless.workerPid()));
}

}  // namespace
