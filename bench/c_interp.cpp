// The C interpreter against the same programs built natively with gcc -O0:
// a counting loop to the per-loop limit, recursive fib(25), a bubble sort of
// 3,000 numbers and 100,000 printf lines. Interp_* run in-process (no worker
// start-up); Native_* run the gcc build as a child process (its start-up
// included, about a millisecond). The ratio Interp/Native is what matters.
// worker/structs runs an array of a million two-int structs in the runner
// worker (the request on its standard input) for its peak resident size.

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string>

#include "bench_main.h"
#include "bench_process.h"
#include "services/runners/c/c_runner.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/runner_protocol.h"
#include "services/runners/c/c_engine.h"

namespace {

// Runs the same C sources through two paths and measures a third program for memory. The table of
// sources feeds both interp, which hands the text to the interpreter inside this process, and
// native, which starts an executable that nativeBinary has compiled from it. Registration pairs
// the two under one program name, so a source changed here changes both sides of the ratio.
// workerStructs stands apart: it has its own program and reports a peak size through runForPeak as
// well as a time.
const std::map<std::string, std::string>& programs() {
  // Static, so the reference interp takes into the map stays valid. The loop program needs its
  // long long: the sum of 0 to 9,999,999 is 49,999,995,000,000, far beyond a 32-bit int.
  static const std::map<std::string, std::string> p = {
      {"loop",
       "int main(){ long long s = 0; for (int i = 0; i < 10000000; i++) { s += i; } printf(\"%lld\\n\", s); return 0; }"},
      {"fib", "int fib(int n){ if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
              "int main(){ printf(\"%d\\n\", fib(25)); return 0; }"},
      {"sort",
       "int a[3000];\nint main(){ int n = 3000; unsigned int x = 12345;\n"
       " for (int i = 0; i < n; i++) { x = x * 1103515245u + 12345u; a[i] = x % 100000; }\n"
       " for (int i = 0; i < n - 1; i++) for (int j = 0; j < n - 1 - i; j++)\n"
       "   if (a[j] > a[j + 1]) { int t = a[j]; a[j] = a[j + 1]; a[j + 1] = t; }\n"
       " printf(\"%d %d %d\\n\", a[0], a[n / 2], a[n - 1]); return 0; }"},
      {"printf", "int main(){ for (int i = 0; i < 100000; i++) printf(\"%d: %.1f\\n\", i, i * 0.5); return 0; }"},
  };
  return p;
}

void interp(benchmark::State& state, const std::string& name) {
  const std::string& src = programs().at(name);
  for (auto _ : state) {
    const EngineResult r = cinterp::runCProgram(src, "", false);
    if (r.status != EngineStatus::finished) state.SkipWithError(r.text.toStdString().c_str());
    benchmark::DoNotOptimize(r.text.data());
  }
}

QString nativeBinary(const std::string& name) {
  // Both statics last until the program ends, so an executable built for one benchmark call is
  // still on disk for the next. The library may call a benchmark function several times while it
  // settles on an iteration count.
  static QTemporaryDir dir;
  static std::map<std::string, QString> built;
  auto it = built.find(name);
  if (it != built.end()) return it->second;
  const QString gcc = QStandardPaths::findExecutable(QStringLiteral("gcc"));
  QString exe;
  if (!gcc.isEmpty() && dir.isValid()) {
    const QString src = dir.filePath(QString::fromStdString(name) + QStringLiteral(".c"));
    QFile f(src);
    if (f.open(QIODevice::WriteOnly)) {
      // The sources in the table have no include line, and gcc needs the declaration of printf.
      f.write("#include <stdio.h>\n");
      f.write(programs().at(name).c_str());
      f.close();
      const QString out = dir.filePath(QString::fromStdString(name));
      // execute() gives 0 only when gcc started and exited with success; otherwise exe stays
      // empty, which native takes as having nothing to run.
      if (QProcess::execute(gcc, {QStringLiteral("-O0"), QStringLiteral("-w"), QStringLiteral("-o"), out, src}) == 0)
        exe = out;
    }
  }
  // An empty path is stored too, so a failed build is not tried again.
  built[name] = exe;
  return exe;
}

void native(benchmark::State& state, const std::string& name) {
  // Fetched before the loop, which keeps the compilation out of the timing.
  const QString exe = nativeBinary(name);
  if (exe.isEmpty()) {
    state.SkipWithError("gcc not found");
    for (auto _ : state) {
    }
    return;
  }
  for (auto _ : state) {
    QProcess p;
    p.start(exe, {});
    // -1 waits without a limit. QProcess gathers the output during the wait, so the 100,000 lines
    // of the printf program cannot fill the pipe and block the child.
    p.waitForFinished(-1);
    benchmark::DoNotOptimize(p.readAllStandardOutput().size());
  }
}

void workerStructs(benchmark::State& state) {
  const QString program = QStringLiteral(
      "#include <stdio.h>\nstruct P { int x, y; };\nstruct P a[1000000];\n"
      "int main(){ for (int i = 0; i < 1000000; i++) { a[i].x = i; a[i].y = 2 * i; }\n"
      " long long s = 0; for (int i = 0; i < 1000000; i++) s += a[i].x + a[i].y;\n"
      " printf(\"%lld\\n\", s); return 0; }\n");
  // Encoded once, before the loop, as the request is the same for every run.
  const std::string request = encodeRunnerRequest(CRunner::sourceRequest(program, QString(), false)).toStdString();
  long peak = 0;
  for (auto _ : state) {
    const qvbench::PeakRun run = qvbench::runForPeak(runnerWorkerPath(), {}, request);
    // The program adds x + y = 3i for i from 0 to 999,999, which is 3 * 499,999,500,000 =
    // 1,499,998,500,000. Looking for that sum shows that the program really ran, beyond the
    // worker's exit status.
    if (!run.ok || run.output.find("1499998500000") == std::string::npos) state.SkipWithError("the worker failed");
    // The largest peak of the iterations is reported, not their mean.
    peak = std::max(peak, run.peakBytes);
  }
  qvbench::setPeakCounter(state, peak);
}

}  // namespace

BENCHMARK_CAPTURE(interp, loop, std::string("loop"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(native, loop, std::string("loop"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(interp, fib, std::string("fib"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(native, fib, std::string("fib"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(interp, sort, std::string("sort"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(native, sort, std::string("sort"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(interp, printf, std::string("printf"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(native, printf, std::string("printf"))->Unit(benchmark::kMillisecond);

BENCHMARK(workerStructs)->Name("worker/structs")->Unit(benchmark::kMillisecond)->Iterations(3);

QV_BENCHMARK_MAIN();
