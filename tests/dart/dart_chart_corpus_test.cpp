// Every learner program of tests/data/dart charts cleanly: no error findings,
// one Start and one Stop, arrows only between existing nodes, every node
// reached from Start, and the same with calls expanded. qrv dart-chart prints
// a chart that the flowchart file reader accepts.

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include "dart_chart_util.h"
#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "support/qrv_process.h"
#include "support/test_env.h"

using namespace charttest;

namespace {

// Empty when the chart is well formed, else what is wrong.
QString chartProblems(const FlowChart& chart) {
  QSet<NodeId> ids;
  int starts = 0, stops = 0;
  for (const FlowNode& n : chart.first) {
    if (ids.contains(n.id)) return QStringLiteral("duplicate id %1").arg(n.id);
    ids.insert(n.id);
    starts += meta(n, "nodeType") == QLatin1String("start");
    stops += meta(n, "nodeType") == QLatin1String("stop");
  }
  if (starts != 1 || stops != 1) return QStringLiteral("%1 starts, %2 stops").arg(starts).arg(stops);
  QHash<NodeId, QList<NodeId>> next;
  for (const Edge& e : chart.second) {
    if (!ids.contains(e.from) || !ids.contains(e.to) || e.from == e.to)
      return QStringLiteral("bad arrow %1>%2").arg(e.from).arg(e.to);
    next[e.from].append(e.to);
  }
  QSet<NodeId> seen{chart.first.front().id};
  QList<NodeId> todo{chart.first.front().id};
  while (!todo.isEmpty())
    for (NodeId t : next.value(todo.takeLast()))
      if (!seen.contains(t)) seen.insert(t), todo.append(t);
  for (const FlowNode& n : chart.first)
    if (!seen.contains(n.id)) return QStringLiteral("node %1 (%2) not reached").arg(n.id).arg(n.title);
  return {};
}

// Empty when every arrow joins two existing, different nodes.
QString arrowProblems(const FlowChart& chart) {
  QSet<NodeId> ids;
  for (const FlowNode& n : chart.first) ids.insert(n.id);
  for (const Edge& e : chart.second)
    if (!ids.contains(e.from) || !ids.contains(e.to) || e.from == e.to)
      return QStringLiteral("bad arrow %1>%2").arg(e.from).arg(e.to);
  return {};
}

// A damaged program charts without a crash, with sound arrows, plainly and with calls expanded.
void expectCharts(const QString& source, const std::string& what) {
  FlowchartAnalysis a = analyzeMain(source);
  ASSERT_FALSE(a.nodes.isEmpty()) << what;
  EXPECT_EQ(arrowProblems({a.nodes, a.edges}), QString()) << what;
  EXPECT_EQ(arrowProblems(a.buildDisplay(true)), QString()) << what << " expanded";
}

}  // namespace

TEST(DartChartCorpus, StatementsWithPartsMissingChart) {
  // What the recovering parser leaves of half-typed statements: a branch,
  // body, condition or label target missing.
  const QStringList sources = {
      QStringLiteral("n{if,"),
      QStringLiteral("void main() {\n  if,\n}\n"),
      QStringLiteral("void main() {\n  if (a) print(1); else\n}\n"),
      QStringLiteral("void main() {\n  if (a case ) when\n}\n"),
      QStringLiteral("void main() {\n  while (\n}\n"),
      QStringLiteral("void main() {\n  do while (a);\n}\n"),
      QStringLiteral("void main() {\n  for (var x in ) \n}\n"),
      QStringLiteral("void main() {\n  for (;;\n}\n"),
      QStringLiteral("void main() {\n  l: \n}\n"),
      QStringLiteral("void main() {\n  switch () { case : default }\n}\n"),
      QStringLiteral("void main() {\n  try catch (e) finally\n}\n"),
      QStringLiteral("void main() {\n  x = f(; var = ; break l; continue; return\n}\n"),
      QStringLiteral("void f() { if (a) } void main() { f(); if (b) else f(); }"),
  };
  for (const QString& src : sources) expectCharts(src, src.toStdString());

  // The `if` without a branch: its TRUE way is an empty statement, its FALSE way goes on.
  const FlowchartAnalysis a = analyzeMain(QStringLiteral("void main() {\n  if,\n}\n"));
  EXPECT_GE(a.syntaxErrors(), 1);
  EXPECT_EQ(nodeLines(a.nodes), (QStringList{"1 start Start", "2 condition ", "3 statement ;", "4 stop Stop"}));
  EXPECT_EQ(edgeLines(a.edges), (QStringList{"2>3 TRUE", "1>2", "3>4", "2>4 FALSE"}));
}

TEST(DartChartCorpus, CutAndDamagedProgramsChart) {
  // Every corpus program cut at many points and with a token deleted: the
  // holes that leaves anywhere in a statement never take the chart down.
  const QDir dir(QStringLiteral(QV_TEST_DATA_DIR "/dart"));
  const QStringList names = dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    const QString src = qvtest::readTextFile(dir.filePath(name));
    for (int cut = 0; cut < src.size(); cut += 29) {
      expectCharts(src.left(cut), name.toStdString() + " cut at " + std::to_string(cut));
      // Without the word or bracket at the cut, the rest of the program stays.
      QString damaged = src;
      int end = cut;
      while (end < damaged.size() && (damaged[end].isLetterOrNumber() || damaged[end] == u'_')) ++end;
      damaged.remove(cut, qMax(1, end - cut));
      expectCharts(damaged, name.toStdString() + " damaged at " + std::to_string(cut));
    }
  }
}

TEST(DartChartCorpus, EveryProgramChartsCleanly) {
  const QDir dir(QStringLiteral(QV_TEST_DATA_DIR "/dart"));
  const QStringList names = dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name);
  ASSERT_GE(names.size(), 40);
  for (const QString& name : names) {
    FlowchartAnalysis a = analyze({{name, qvtest::readTextFile(dir.filePath(name))}}, name);
    EXPECT_EQ(a.syntaxErrors() + a.semanticErrors(), 0) << name.toStdString() << "\n"
                                                        << findingLines(a).join('\n').toStdString();
    EXPECT_EQ(meta(a.nodes.front(), "functionName"), "main") << name.toStdString();
    EXPECT_EQ(chartProblems({a.nodes, a.edges}), QString()) << name.toStdString();
    EXPECT_EQ(chartProblems(a.buildDisplay(true)), QString()) << name.toStdString() << " expanded";
  }
}

TEST(DartChartCorpus, QrvPrintsAChartOfATwoFileProject) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  auto dir = qvtest::makeTempDir();
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(dir->filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("main.dart", "import 'hitung.dart';\nvoid main() {\n  int n = 4;\n  cetak(n);\n  hilang();\n}\n");
  write("hitung.dart", "void cetak(int n) {\n  if (n > 2) print('besar');\n}\n");
  const QStringList files{dir->filePath("main.dart"), dir->filePath("hitung.dart")};

  const qvtest::QrvRun text = qvtest::qrv(QStringList{"dart-chart"} + files + QStringList{"--entry", "main.dart"});
  EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
  EXPECT_TRUE(text.out.contains("3 rectangle \"cetak(n)\" [call main.dart:4 -> hitung.dart:cetak]")) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("warning main.dart:5: Unresolved function: hilang")) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("files 2, imports 1, symbols 2, cycles 0; Unresolved: 1, Errors: 0, Semantic: 0"))
      << text.out.toStdString();

  const qvtest::QrvRun json = qvtest::qrv(QStringList{"dart-chart"} + files + QStringList{"--expand", "--json"});
  EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
  EXPECT_TRUE(json.err.contains("Unresolved function: hilang")) << json.err.toStdString();
  FlowchartModel model;
  ASSERT_NO_THROW(model.restoreSnapshot(qv::parseJson(json.out)));
  ASSERT_NE(nodeTitled(model.nodes(), "hitung.dart:cetak(n)"), nullptr);
  EXPECT_NE(nodeTitled(model.nodes(), "print('besar')"), nullptr);
  EXPECT_GT(nodeTitled(model.nodes(), "Stop")->position.y(), nodeTitled(model.nodes(), "Start")->position.y());
}
