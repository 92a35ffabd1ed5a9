// The Pascal interpreter against the same programs built by fpc -Mobjfpc: a
// counting loop to the per-loop limit, recursive fib(25) and a nested-loop
// sum of 4,000,000 steps. Worker/* run each program in a fresh runner worker
// (no spare started ahead: process start-up included), Fpc/* run the fpc build
// as a child process; both are whole-process times, and their ratio is the
// figure. App/* take the application's path: the request goes to a spare
// worker started beforehand (not timed), as a learner waits for a run in the
// application. Interp/* run the interpreter in-process, for the engine alone.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <string>

#include "bench_main.h"
#include "bench_process.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/pascal/pascal_engine.h"
#include "services/runners/pascal/pascal_runner.h"
#include "services/runners/runner_spare.h"

namespace {

const std::map<std::string, QString>& programs() {
  static const std::map<std::string, QString> p = {
      {"loop",
       "var i, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 5000000 do\n    s := s + i;\n  writeln(s);\nend.\n"},
      {"fib",
       "function fib(n: integer): integer;\nbegin\n  if n < 2 then fib := n\n  else fib := fib(n - 1) + fib(n - 2);\n"
       "end;\n\nbegin\n  writeln(fib(25));\nend.\n"},
      {"nested",
       "var i, j, s: integer;\nbegin\n  s := 0;\n  for i := 1 to 2000 do\n    for j := 1 to 2000 do\n"
       "      s := s + (i * j) mod 7;\n  writeln(s);\nend.\n"},
  };
  return p;
}

void interp(benchmark::State& state, const std::string& name) {
  const QString& src = programs().at(name);
  for (auto _ : state) {
    const EngineResult r = pascal::runPascalProgram(src, QString());
    if (r.status != EngineStatus::finished) state.SkipWithError(r.text.toUtf8().constData());
    benchmark::DoNotOptimize(r.text.size());
  }
}

void worker(benchmark::State& state, const std::string& name) {
  qvbench::runFreshWorkers(state, PascalRunner::sourceRequest(programs().at(name), QString()));
}

void app(benchmark::State& state, const std::string& name) {
  qvbench::runOnSpareWorkers(state, PascalRunner::sourceRequest(programs().at(name), QString()));
}

QString fpcBinary(const std::string& name) {
  static QTemporaryDir dir;
  static std::map<std::string, QString> built;
  if (const auto it = built.find(name); it != built.end()) return it->second;
  QString exe;
  if (!QStandardPaths::findExecutable(QStringLiteral("fpc")).isEmpty() && dir.isValid()) {
    const QString src = dir.filePath(QString::fromStdString(name) + QStringLiteral(".pas"));
    QFile f(src);
    if (f.open(QIODevice::WriteOnly)) {
      f.write(programs().at(name).toUtf8());
      f.close();
      QProcess fpc;
      fpc.setWorkingDirectory(dir.path());
      fpc.start(QStringLiteral("fpc"), {QStringLiteral("-Mobjfpc"), QStringLiteral("-v0"), src});
      if (fpc.waitForFinished(120000) && fpc.exitCode() == 0) exe = dir.filePath(QString::fromStdString(name));
    }
  }
  built[name] = exe;
  return exe;
}

void fpcBuild(benchmark::State& state, const std::string& name) {
  const QString exe = fpcBinary(name);
  if (exe.isEmpty()) {
    state.SkipWithError("fpc not found");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) {
    QProcess p;
    p.start(exe, {});
    p.waitForFinished(-1);
    benchmark::DoNotOptimize(p.readAllStandardOutput().size());
  }
}

}  // namespace

BENCHMARK_CAPTURE(worker, loop, std::string("loop"))->Name("BM_Worker/loop")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fpcBuild, loop, std::string("loop"))->Name("BM_Fpc/loop")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(app, loop, std::string("loop"))->Name("BM_App/loop")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(interp, loop, std::string("loop"))->Name("BM_Interp/loop")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worker, fib, std::string("fib"))->Name("BM_Worker/fib")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fpcBuild, fib, std::string("fib"))->Name("BM_Fpc/fib")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(app, fib, std::string("fib"))->Name("BM_App/fib")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(interp, fib, std::string("fib"))->Name("BM_Interp/fib")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(worker, nested, std::string("nested"))->Name("BM_Worker/nested")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fpcBuild, nested, std::string("nested"))->Name("BM_Fpc/nested")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(app, nested, std::string("nested"))->Name("BM_App/nested")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(interp, nested, std::string("nested"))->Name("BM_Interp/nested")->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN();
