// The chart shown with calls expanded: every call of a known function opened
// into a fresh copy of its body chart, recursion opened once per path.

#include <gtest/gtest.h>

#include "dart_chart_util.h"

using namespace charttest;

TEST(DartChartDisplay, WithoutExpansionTheEntryChartItself) {
  FlowchartAnalysis a = analyzeMain("void f() { print(1); }\nvoid main() {\n  f();\n}\n");
  const FlowChart shown = a.buildDisplay(false);
  EXPECT_EQ(nodeLines(shown.first), nodeLines(a.nodes));
  EXPECT_EQ(edgeLines(shown.second), edgeLines(a.edges));

  // No symbols at all (the entry file is too large to read): nothing to expand.
  FlowchartAnalysis none;
  none.nodes = {FlowNode(1, {}, "Start", 0), FlowNode(2, {}, "Stop", 0)};
  none.edges = {Edge(1, 2)};
  EXPECT_EQ(nodeLines(none.buildDisplay(true).first), (QStringList{"1  Start", "2  Stop"}));
}

TEST(DartChartDisplay, EachCallGetsItsOwnCopyAboveTheEntryIds) {
  FlowchartAnalysis a = analyzeMain(
      "void f(int n) {\n  print(n);\n}\n"
      "void main() {\n  f(1);\n  if (x) {\n    f(2);\n  }\n}\n");
  // 1 Start, 2 f(1), 3 x, 4 f(2), 5 Stop
  ASSERT_EQ(nodeLines(a.nodes), (QStringList{"1 start Start", "2 call f(1)", "3 condition x", "4 call f(2)", "5 stop Stop"}));
  const FlowChart shown = a.buildDisplay(true);
  EXPECT_EQ(nodeLines(shown.first),
            (QStringList{"6 start Start", "7 function main.dart:f(n)", "8 output print(n)", "9 return RETURN",
                         "10 condition x", "11 function main.dart:f(n)", "12 output print(n)", "13 return RETURN",
                         "14 stop Stop"}));
  EXPECT_EQ(edgeLines(shown.second),
            (QStringList{// the bodies first, in node order
                         "7>8", "8>9 RETURN", "11>12", "12>13 RETURN",
                         // then the entry chart's arrows: into the header, out of RETURN with their own labels
                         "10>11 TRUE", "9>10", "6>7", "13>14", "10>14 FALSE"}));
  // Copies keep their metadata.
  EXPECT_EQ(meta(shown.first[1], "symbolKey"), "main.dart:f");
  EXPECT_EQ(shown.first[1].position, QPointF(0, 0));
}

TEST(DartChartDisplay, RecursionOpensOncePerPath) {
  FlowchartAnalysis a = analyzeMain(
      "void f(int n) {\n  f(n - 1);\n  print(n);\n}\n"
      "void g() {\n  h();\n}\n"
      "void h() {\n  g();\n}\n"
      "void main() {\n  f(3);\n  g();\n}\n");
  const FlowChart shown = a.buildDisplay(true);
  EXPECT_EQ(nodeLines(shown.first),
            (QStringList{"5 start Start",
                         // f's body once; its own call of f stays a call node
                         "6 function main.dart:f(n)", "7 call f(n - 1)", "8 output print(n)", "9 return RETURN",
                         // g opens h, whose call of g stays closed
                         "10 function main.dart:g", "11 function main.dart:h", "12 call g()", "13 return RETURN",
                         "14 return RETURN", "15 stop Stop"}));
  EXPECT_EQ(edgeLines(shown.second),
            (QStringList{"7>8", "6>7", "8>9 RETURN", "11>12", "12>13 RETURN", "10>11", "13>14 RETURN", "9>10",
                         "5>6", "14>15"}));
}

TEST(DartChartDisplay, CallerContinuesFromTheCalleesLastNode) {
  FlowchartAnalysis a = analyzeMain(
      "int dua(int x) {\n  return x * 2;\n}\n"
      "void ulang() {\n  while (a) a--;\n}\n"
      "void main() {\n  while (b) {\n    ulang();\n  }\n  dua(1);\n  hilang();\n}\n");
  const FlowChart shown = a.buildDisplay(true);
  EXPECT_EQ(nodeLines(shown.first),
            (QStringList{"7 start Start", "8 loop While: b", "9 function main.dart:ulang", "10 loop While: a",
                         "11 statement a--", "12 return RETURN", "13 function main.dart:dua(x)",
                         "14 return return x * 2;", "15 call hilang()", "16 stop Stop"}));
  EXPECT_EQ(edgeLines(shown.second),
            (QStringList{"11>10 LOOP", "10>11 TRUE", "9>10", "10>12 RETURN", "13>14",
                         // the loop's arrow back leaves RETURN and keeps its LOOP label
                         "12>8 LOOP", "8>9 TRUE", "8>13 FALSE", "14>15", "7>8", "15>16"}));
  EXPECT_EQ(meta(shown.first[8], "resolved"), "false");
}

TEST(DartChartDisplay, BodyFindingsJoinOnceWithTheFirstExpansion) {
  FlowchartAnalysis a = analyzeMain("void f() {\n  hilang();\n}\nvoid main() {\n  f();\n  f();\n}\n");
  EXPECT_TRUE(a.diagnostics.isEmpty());
  a.buildDisplay(false);
  EXPECT_TRUE(a.diagnostics.isEmpty());
  a.buildDisplay(true);
  a.buildDisplay(true);
  EXPECT_EQ(findingLines(a), QStringList{"warning main.dart:2 Unresolved function: hilang"});
  EXPECT_EQ(a.callSites.size(), 2);  // the two calls of f in main
}

TEST(DartChartDisplay, ManyCallPathsAreCappedWithOneFinding) {
  // Each level calls the next twice: opening everything would give 2^40 copies.
  QString src;
  const int levels = 40;
  for (int i = 0; i < levels; ++i) {
    const QString next = i + 1 < levels ? QStringLiteral("f%1();").arg(i + 1) : QStringLiteral("print(1);");
    src += QStringLiteral("void f%1() {\n  %2\n  %2\n}\n").arg(i).arg(next);
  }
  src += QStringLiteral("void main() {\n  f0();\n}\n");
  FlowchartAnalysis a = analyzeMain(src);
  const FlowChart shown = a.buildDisplay(true);
  EXPECT_LE(shown.first.size(), FlowchartAnalysis::kMaxDisplayNodes + 200);
  EXPECT_GE(shown.first.size(), FlowchartAnalysis::kMaxDisplayNodes / 2);
  const QStringList findings = findingLines(a);
  ASSERT_EQ(findings.size(), 1);
  EXPECT_TRUE(findings[0].startsWith("warning main.dart:")) << findings[0].toStdString();
  EXPECT_TRUE(findings[0].contains("Perluasan panggilan dibatasi")) << findings[0].toStdString();
  a.buildDisplay(true);
  EXPECT_EQ(a.diagnostics.size(), 1);

  // A long chain of distinct functions stops opening at the depth limit.
  QString chain;
  for (int i = 0; i < 200; ++i)
    chain += QStringLiteral("void c%1() {\n  c%2();\n}\n").arg(i).arg(i + 1);
  chain += QStringLiteral("void main() {\n  c0();\n}\n");
  FlowchartAnalysis deep = analyzeMain(chain);
  const FlowChart deepShown = deep.buildDisplay(true);
  int headers = 0;
  for (const FlowNode& n : deepShown.first) headers += meta(n, "nodeType") == QLatin1String("function");
  EXPECT_EQ(headers, FlowchartAnalysis::kMaxExpansionDepth);
}
