// The Dart interpreter against the distribution's python3 on the same
// algorithms: a counting loop, recursive fib(25), building and sorting 100,000
// ints, and string building. Each Dart program has a Python twin written the
// same way.
//
//   BM_Python/<program>    python3 FILE (the twin), the whole process
//   BM_QrvPy/<program>     qrv run-program python FILE (the twin): the project's
//                          Python interpreter, the whole process
//   BM_Worker/<program>    the Dart interpreter's whole process: a runner
//                          worker started for the run (no spare started
//                          ahead), as the application starts one
//   BM_Qrv/<program>       qrv run-program dart FILE: the developer driver
//                          starts (a QtCore process of its own), then a worker
//   BM_Interp/<program>    the Dart runner's job in this process (no start-up)
//
// The ratio BM_Worker / BM_Python is the figure the goal names.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <string>

#include "bench_main.h"
#include "bench_process.h"
#include "services/runners/dart/dart_runner.h"

namespace {

struct Program {
  std::string dart;
  std::string python;
};

const std::map<std::string, Program>& programs() {
  static const std::map<std::string, Program> p = {
      {"loop",
       {"void main() {\n  int total = 0;\n  for (int i = 0; i < 900000; i++) {\n    total += i;\n  }\n  print(total);\n}\n",
        "total = 0\nfor i in range(900000):\n    total += i\nprint(total)\n"}},
      {"fib",
       {"int fib(int n) {\n  if (n < 2) return n;\n  return fib(n - 1) + fib(n - 2);\n}\nvoid main() {\n  print(fib(25));\n}\n",
        "def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\nprint(fib(25))\n"}},
      {"sort",
       {"void main() {\n  List<int> data = [];\n  int x = 12345;\n  for (int i = 0; i < 100000; i++) {\n"
        "    x = (x * 1103515245 + 12345) % 2147483648;\n    data.add(x % 100000);\n  }\n  data.sort();\n"
        "  print('${data[0]} ${data[50000]} ${data[data.length - 1]} ${data.length}');\n}\n",
        "data = []\nx = 12345\nfor i in range(100000):\n    x = (x * 1103515245 + 12345) % 2147483648\n"
        "    data.append(x % 100000)\ndata.sort()\nprint(data[0], data[50000], data[-1], len(data))\n"}},
      {"strings",
       {"String bangun(int n) {\n  String s = '';\n  for (int i = 0; i < n; i++) {\n    s += (i % 10).toString();\n  }\n  return s;\n}\n"
        "String gabung(int n) {\n  List<String> parts = [];\n  for (int i = 0; i < n; i++) {\n    parts.add(i.toString());\n  }\n"
        "  return parts.join(',');\n}\nvoid main() {\n  String s = bangun(100000);\n  String j = gabung(100000);\n"
        "  print('${s.length} ${j.length} ${s.substring(0, 20)} ${j.substring(j.length - 12)}');\n}\n",
        "def bangun(n):\n    s = ''\n    for i in range(n):\n        s += str(i % 10)\n    return s\n"
        "def gabung(n):\n    parts = []\n    for i in range(n):\n        parts.append(str(i))\n    return ','.join(parts)\n"
        "s = bangun(100000)\nj = gabung(100000)\nprint(len(s), len(j), s[:20], j[-12:])\n"}},
  };
  return p;
}

QString programFile(const std::string& name, bool python) {
  static QTemporaryDir dir;
  const QString path = dir.filePath(QString::fromStdString(name) + (python ? QStringLiteral(".py") : QStringLiteral(".dart")));
  if (!QFile::exists(path)) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(python ? programs().at(name).python.c_str() : programs().at(name).dart.c_str());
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
    if (out.isEmpty() || out.contains("Error")) state.SkipWithError("the program failed");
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
  runProcess(state, python3(), {programFile(name, true)});
}

void BM_QrvPy(benchmark::State& state, const std::string& name) {
  runProcess(state, qrvPath(), {QStringLiteral("run-program"), QStringLiteral("python"), programFile(name, true)});
}

void BM_Qrv(benchmark::State& state, const std::string& name) {
  runProcess(state, qrvPath(), {QStringLiteral("run-program"), QStringLiteral("dart"), programFile(name, false)});
}

RunnerRequest dartRequest(const std::string& name) {
  RunnerRequest request;
  request.language = QStringLiteral("dart");
  request.files = {{QStringLiteral("main.dart"), QString::fromStdString(programs().at(name).dart)}};
  request.entry = QStringLiteral("main.dart");
  return request;
}

void BM_Worker(benchmark::State& state, const std::string& name) { qvbench::runFreshWorkers(state, dartRequest(name)); }

void BM_Interp(benchmark::State& state, const std::string& name) {
  const RunnerRequest request = dartRequest(name);
  for (auto _ : state) {
    const RunnerOutcome r = runDartJob(request);
    if (r.status != RunnerOutcome::Status::finished) state.SkipWithError(r.text.toStdString().c_str());
    benchmark::DoNotOptimize(r.text.size());
  }
}

}  // namespace

#define QV_DART_BENCH(NAME)                                                                \
  BENCHMARK_CAPTURE(BM_Python, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();   \
  BENCHMARK_CAPTURE(BM_QrvPy, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();    \
  BENCHMARK_CAPTURE(BM_Worker, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();   \
  BENCHMARK_CAPTURE(BM_Qrv, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)->UseRealTime();      \
  BENCHMARK_CAPTURE(BM_Interp, NAME, std::string(#NAME))->Unit(benchmark::kMillisecond)

QV_DART_BENCH(loop);
QV_DART_BENCH(fib);
QV_DART_BENCH(sort);
QV_DART_BENCH(strings);

QV_BENCHMARK_MAIN();
