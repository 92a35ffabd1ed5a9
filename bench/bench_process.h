#pragma once
// Peers and whole-process measurements shared by the interpreter benchmarks.
//
//   distributionPython3()  the CPython a learner's machine has: the
//                          distribution's /usr/bin/python3 when it exists (a
//                          build earlier on PATH, pyenv's for one, can be much
//                          slower and would flatter the figures), else the
//                          real executable behind python3 on PATH
//   runForPeak()           runs one process to its end with the given
//                          standard input and answers its peak resident size
//                          (ru_maxrss: the process and the children it waited
//                          for), started through qv_peak_rss so that the
//                          benchmark's own size does not count
//   setPeakCounter()       reports a peak as the counter peak_rss, which
//                          makes the benchmark a memory figure of the table
//   runFreshWorkers()      runs a request again and again, each time in a
//                          runner worker started for it (no spare started
//                          ahead): the interpreter's whole process, start-up
//                          included, started as the application starts it
//   runOnSpareWorkers()    the application's path: before each run (not
//                          timed) a spare worker is started and given the
//                          time a learner takes to read the last result

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include "services/runners/isolate_runner.h"
#include "services/runners/runner_spare.h"

namespace qvbench {

inline QString distributionPython3() {
  static const QString path = [] {
    const QString system = QStringLiteral("/usr/bin/python3");
    if (QFileInfo(system).isExecutable()) return system;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (onPath.isEmpty()) return QString();
    QProcess p;
    p.start(onPath, {QStringLiteral("-c"), QStringLiteral("import sys; print(sys.executable)")});
    p.waitForFinished(30000);
    const QString real = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return real.isEmpty() ? onPath : real;
  }();
  return path;
}

struct PeakRun {
  bool ok = false;       // started, ran to its end, exit status 0
  long peakBytes = 0;    // ru_maxrss of the process (and its waited children)
  std::string output;    // what it wrote to its standard output
};

// Runs `program args` with `input` on its standard input. The input is
// written whole before the output is read: the programs measured here read
// their input to its end before they write.
inline PeakRun runForPeak(const QString& program, const QStringList& args, const std::string& input = {}) {
  PeakRun result;
  char peakFile[] = "/tmp/qv_peak_XXXXXX";
  const int peakFd = mkstemp(peakFile);
  if (peakFd < 0) return result;
  close(peakFd);
  int in[2], out[2];
  if (pipe(in) != 0) {
    unlink(peakFile);
    return result;
  }
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    unlink(peakFile);
    return result;
  }
  std::vector<std::string> storage{QV_BINARY_DIR "/bench/qv_peak_rss", peakFile, program.toStdString()};
  for (const QString& a : args) storage.push_back(a.toStdString());
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    const int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 2);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  if (pid < 0) {
    close(in[1]);
    close(out[0]);
    unlink(peakFile);
    return result;
  }
  for (size_t done = 0; done < input.size();) {
    const ssize_t n = write(in[1], input.data() + done, input.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  close(in[1]);
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) result.output.append(buffer, static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (FILE* f = std::fopen(peakFile, "r")) {
    if (std::fscanf(f, "%ld", &result.peakBytes) != 1) result.peakBytes = 0;
    std::fclose(f);
  }
  unlink(peakFile);
  result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && result.peakBytes > 0;
  return result;
}

inline void setPeakCounter(benchmark::State& state, long peakBytes) {
  state.counters["peak_rss"] = benchmark::Counter(static_cast<double>(peakBytes));
}

inline void runFreshWorkers(benchmark::State& state, const RunnerRequest& request) {
  qputenv("QUORVANE_RUNNER_NO_SPARE", "1");
  for (auto _ : state) {
    const RunnerResult r = runProgramBlocking(request);
    if (r.status != RunStatus::finished) state.SkipWithError(r.text.toUtf8().constData());
    benchmark::DoNotOptimize(r.text.size());
  }
  qunsetenv("QUORVANE_RUNNER_NO_SPARE");
}

inline void runOnSpareWorkers(benchmark::State& state, const RunnerRequest& request) {
  // The application's path: the run is asked for under the event loop and
  // ends when its result is delivered; the next spare starts while the
  // learner reads the result, as the loop runs on.
  qunsetenv("QUORVANE_RUNNER_NO_SPARE");
  QObject context;
  for (auto _ : state) {
    state.PauseTiming();
    runner_spare::replenish(runnerWorkerPath());
    {
      QEventLoop reading;
      QTimer::singleShot(150, &reading, &QEventLoop::quit);  // the spare loads while the learner reads
      reading.exec();
    }
    state.ResumeTiming();
    RunnerResult r;
    QEventLoop loop;
    runProgram(request, &context, [&](const RunnerResult& result) {
      r = result;
      loop.quit();
    });
    loop.exec();
    if (r.status != RunStatus::finished) state.SkipWithError(r.text.toUtf8().constData());
    benchmark::DoNotOptimize(r.text.size());
  }
  {
    QEventLoop settle;  // a spare asked for after the last result
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
  }
  runner_spare::discard();
}

}  // namespace qvbench
