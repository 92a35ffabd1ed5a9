// The Python interpreter against the distribution's python3 on five programs:
// a counting loop, recursive fib(25), appending and sorting 100,000 numbers,
// string building and counting words in a dictionary; and its memory on two
// more: 1,000,000 small strings and 600,000 class instances kept in a list.
//
//   BM_Python/<program>   python3 FILE, the whole process
//   BM_Worker/<program>   the interpreter's whole process: a runner worker
//                         started for the run (no spare started ahead), as
//                         the application starts one, runs the program
//   BM_Qrv/<program>      qrv run-program python FILE: the developer driver
//                         starts (a QtCore process of its own), then a worker
//   BM_App/<program>      the application's path: the request goes to a spare
//                         worker started beforehand (not timed), as a learner
//                         waits for a run in the application
//   BM_Interp/<program>   the interpreter in this process (no start-up)
//   BM_PythonPeak/<program>  python3 FILE: its peak resident size
//   BM_WorkerPeak/<program>  the runner worker running the program (request
//                         on its standard input): its peak resident size
//
// The ratio BM_Worker / BM_Python is the figure the goal names.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <map>
#include <string>

#include "bench_main.h"
#include "bench_process.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/python/py_engine.h"
#include "services/runners/python/py_runner.h"
#include "services/runners/runner_protocol.h"
#include "services/runners/runner_spare.h"

namespace {

const std::map<std::string, std::string>& programs() {
  static const std::map<std::string, std::string> p = {
      {"loop", "total = 0\nfor i in range(900000):\n    total += i\nprint(total)\n"},
      {"fib", "def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\nprint(fib(25))\n"},
      {"sort",
       "data = []\nx = 12345\nfor i in range(100000):\n    x = (x * 1103515245 + 12345) % 2147483648\n"
       "    data.append(x % 100000)\ndata.sort()\nprint(data[0], data[50000], data[-1], len(data))\n"},
      {"strings",
       "def bangun(n):\n    s = ''\n    for i in range(n):\n        s += str(i % 10)\n    return s\n"
       "def gabung(n):\n    parts = []\n    for i in range(n):\n        parts.append(str(i))\n    return ','.join(parts)\n"
       "s = bangun(100000)\nj = gabung(100000)\nprint(len(s), len(j), s[:20], j[-12:])\n"},
      {"words",
       "kata = ['satu', 'dua', 'tiga', 'empat', 'lima', 'enam', 'tujuh', 'delapan', 'sembilan', 'sepuluh']\n"
       "teks = []\nx = 7\nfor i in range(100000):\n    x = (x * 31 + 17) % 1000003\n    teks.append(kata[x % 10])\n"
       "hitung = {}\nfor w in ' '.join(teks).split():\n    hitung[w] = hitung.get(w, 0) + 1\n"
       "for w in sorted(hitung):\n    print(w, hitung[w])\n"},
  };
  return p;
}

// Programs whose figure is their memory.
const std::map<std::string, std::string>& memoryPrograms() {
  static const std::map<std::string, std::string> p = {
      {"small_strings", "data = []\nfor i in range(1000000):\n    data.append('k' + str(i))\nprint(len(data), data[-1])\n"},
      {"instances",
       "class Titik:\n    def __init__(self, x, y):\n        self.x = x\n        self.y = y\n"
       "data = []\nfor i in range(600000):\n    data.append(Titik(i, i * 2))\nprint(len(data), data[-1].x + data[-1].y)\n"},
  };
  return p;
}

QString programFile(const std::string& name) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromStdString(name) + QStringLiteral(".py"));
  if (!QFile::exists(path)) {
    QFile f(path);
    const auto found = programs().find(name);
    if (f.open(QIODevice::WriteOnly)) f.write((found != programs().end() ? found->second : memoryPrograms().at(name)).c_str());
  }
  return path;
}

QString python3() { return qvbench::distributionPython3(); }

QString qrvPath() { return QStringLiteral(QV_BINARY_DIR "/qrv"); }

void runProcess(benchmark::State& state, const QString& program, const QStringList& args) {
  for (auto _ : state) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    const QByteArray out = p.readAllStandardOutput();
    if (out.isEmpty()) state.SkipWithError("the program printed nothing");
    benchmark::DoNotOptimize(out.size());
  }
}

void BM_Python(benchmark::State& state, const std::string& name) {
  if (python3().isEmpty()) {
    state.SkipWithError("python3 not found");
    for (auto _ : state) {
    }
    return;
  }
  runProcess(state, python3(), {programFile(name)});
}

void BM_Qrv(benchmark::State& state, const std::string& name) {
  runProcess(state, qrvPath(), {QStringLiteral("run-program"), QStringLiteral("python"), programFile(name)});
}

void BM_Worker(benchmark::State& state, const std::string& name) {
  qvbench::runFreshWorkers(state, PyRunner::sourceRequest(QString::fromStdString(programs().at(name)), {}));
}

void BM_App(benchmark::State& state, const std::string& name) {
  qvbench::runOnSpareWorkers(state, PyRunner::sourceRequest(QString::fromStdString(programs().at(name)), {}));
}

void BM_Interp(benchmark::State& state, const std::string& name) {
  const std::string& src = programs().at(name);
  for (auto _ : state) {
    const EngineResult r = pyinterp::runPythonSource(src, "");
    if (r.status != EngineStatus::finished) state.SkipWithError(r.text.toStdString().c_str());
    benchmark::DoNotOptimize(r.text.data());
  }
}

void BM_PythonPeak(benchmark::State& state, const std::string& name) {
  if (python3().isEmpty()) {
    state.SkipWithError("python3 not found");
    for (auto _ : state) {
    }
    return;
  }
  long peak = 0;
  for (auto _ : state) {
    const qvbench::PeakRun run = qvbench::runForPeak(python3(), {programFile(name)});
    if (!run.ok || run.output.empty()) state.SkipWithError("python3 failed");
    peak = std::max(peak, run.peakBytes);
  }
  qvbench::setPeakCounter(state, peak);
}

void BM_WorkerPeak(benchmark::State& state, const std::string& name) {
  const std::string request =
      encodeRunnerRequest(PyRunner::sourceRequest(QString::fromStdString(memoryPrograms().at(name)), {})).toStdString();
  long peak = 0;
  for (auto _ : state) {
    const qvbench::PeakRun run = qvbench::runForPeak(runnerWorkerPath(), {}, request);
    if (!run.ok || run.output.find("\"finished\"") == std::string::npos) state.SkipWithError("the worker failed");
    peak = std::max(peak, run.peakBytes);
  }
  qvbench::setPeakCounter(state, peak);
}

}  // namespace

#define QV_PY_BENCH(NAME)                                                                        \
  BENCHMARK_CAPTURE(BM_Python, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();         \
  BENCHMARK_CAPTURE(BM_Worker, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();         \
  BENCHMARK_CAPTURE(BM_Qrv, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();            \
  BENCHMARK_CAPTURE(BM_App, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();            \
  BENCHMARK_CAPTURE(BM_Interp, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)

QV_PY_BENCH(loop);
QV_PY_BENCH(fib);
QV_PY_BENCH(sort);
QV_PY_BENCH(strings);
QV_PY_BENCH(words);
BENCHMARK_CAPTURE(BM_PythonPeak, small_strings, std::string("small_strings"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WorkerPeak, small_strings, std::string("small_strings"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_PythonPeak, instances, std::string("instances"))->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_WorkerPeak, instances, std::string("instances"))->Unit(benchmark::kMillisecond)->Iterations(3);

QV_BENCHMARK_MAIN();
