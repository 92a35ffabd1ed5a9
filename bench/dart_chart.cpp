// Charting a Dart project of 5,000 lines: the learner programs of
// tests/data/dart, each in its own file with its main renamed, imported and
// called by a main file (parsing every file, indexing, the entry chart), and
// the same with the chart shown with every call expanded.

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "bench_main.h"
#include "services/dartchart/code_flow_analyzer.h"

namespace {

// Reads the programs in name order, so the project is put together the same way on each run. The
// keys of the result are file names and the values their texts. When no program can be read, the
// project is main.dart alone, with an empty main.
QHash<QString, QString> fiveThousandLineProject() {
  const QDir dir(QStringLiteral(QV_TEST_DATA_DIR "/dart"));
  QStringList programs;
  for (const QString& name : dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) programs << QString::fromUtf8(f.readAll());
  }
  // The word boundary keeps a name such as domain( as it is. In program 3, "void main()" becomes
  // "void program3()", which gives main.dart a distinct function to call in each import.
  static const QRegularExpression mainDecl(QStringLiteral("\\bmain\\("));
  QHash<QString, QString> files;
  QString imports, calls;
  int lines = 0;
  // The test for an empty list also guards the remainder below against a division by zero.
  for (int i = 0; lines < 5000 && !programs.isEmpty(); ++i) {
    const QString key = QStringLiteral("program%1.dart").arg(i);
    // When the programs run out before 5,000 lines they start again under new names: with 12 of
    // them, i = 12 takes programs[0] as program12.dart.
    QString text = programs[i % programs.size()];
    text.replace(mainDecl, QStringLiteral("program%1(").arg(i));
    files.insert(key, text);
    imports += QStringLiteral("import '%1';\n").arg(key);
    calls += QStringLiteral("  program%1();\n").arg(i);
    // The 2 stands for the import line and the call line that this program adds to main.dart.
    lines += static_cast<int>(text.count(u'\n')) + 2;
  }
  files.insert(QStringLiteral("main.dart"), imports + QStringLiteral("\nvoid main() {\n") + calls + QStringLiteral("}\n"));
  return files;
}

void BM_AnalyzeProject(benchmark::State& state) {
  const QHash<QString, QString> files = fiveThousandLineProject();
  int nodes = 0;
  for (auto _ : state) {
    // A new analyzer for each iteration, so the parsing is paid for every time; the files were
    // read before the loop.
    FlowchartAnalysis a = CodeFlowAnalyzer(files, QStringLiteral("main.dart"), 200000).analyze();
    nodes = static_cast<int>(a.nodes.size());
    benchmark::DoNotOptimize(a.symbolCount);
  }
  int lines = 0;
  for (const QString& text : files) lines += static_cast<int>(text.count(u'\n'));
  state.counters["files"] = files.size();
  state.counters["lines"] = lines;
  state.counters["nodes"] = nodes;
}
BENCHMARK(BM_AnalyzeProject)->Unit(benchmark::kMillisecond);

void BM_AnalyzeProjectExpanded(benchmark::State& state) {
  const QHash<QString, QString> files = fiveThousandLineProject();
  int nodes = 0;
  for (auto _ : state) {
    FlowchartAnalysis a = CodeFlowAnalyzer(files, QStringLiteral("main.dart"), 200000).analyze();
    nodes = static_cast<int>(a.buildDisplay(true).first.size());
  }
  state.counters["nodes"] = nodes;
}
BENCHMARK(BM_AnalyzeProjectExpanded)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
