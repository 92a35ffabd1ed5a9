// The flow of one Dart function as a chart: node kinds, texts and metadata,
// and arrows that follow the program's control flow (switch cases and catches
// fan out, break, continue and return jump).

#include <gtest/gtest.h>

#include "dart_chart_util.h"
#include "services/dartchart/dart_flow_builder.h"

using namespace charttest;

namespace {

// The entry chart of a main whose body is the given text.
FlowchartAnalysis mainWith(const QString& body) {
  return analyzeMain(QStringLiteral("void main() {\n") + body + QStringLiteral("\n}\n"));
}

// The body chart of `f` in a file.
FlowChart bodyOf(FlowchartAnalysis& a, const QString& key = QStringLiteral("main.dart:f")) {
  // Keys join file and function name, as in `main.dart:f`. The analysis is taken by non-const
  // reference because building a body stores its chart in it.
  const FunctionDecl* decl = a.functions.find(key);
  // gtest's ASSERT macros return without a value and don't compile in a function that returns a
  // chart, so a missing key is recorded here and the null check below stops the dereference.
  EXPECT_NE(decl, nullptr) << key.toStdString();
  if (decl == nullptr) return {};
  a.ensureBodyBuilt(*decl);
  return a.bodyCache.value(key);
}

}  // namespace

TEST(DartChartFlow, EmptyBodyIsStartJoinedToStop) {
  const FlowchartAnalysis a = mainWith("");
  EXPECT_EQ(nodeLines(a.nodes), (QStringList{"1 start Start", "2 stop Stop"}));
  EXPECT_EQ(edgeLines(a.edges), QStringList{"1>2"});
}

// Nodes are numbered in source order, but the arrows inside a statement are listed before the
// arrow that leads into it: for the `if` without else, `2>3 TRUE` comes before `1>2`. The lists
// are compared in order, so a change in the order of building fails here even when the chart would
// look the same.
TEST(DartChartFlow, ControlFlowOfTheEntryChart) {
  // Trace of the break and continue row: `break;` is node 4 and its arrow `4>8` goes unlabelled to
  // the print after the loop, while `continue;` is node 6 and returns to the test as `6>2 LOOP`.
  // The `2>8 FALSE` arrow is there although the test is the literal `true`, which is treated like
  // any other condition.
  const struct {
    const char* name;
    const char* body;
    QStringList nodes;
    QStringList edges;
  } cases[] = {
      {"trailing boilerplate returns make no node",
       "  print(1);\n  return 0;",
       {"1 start Start", "2 output print(1)", "3 stop Stop"},
       {"1>2", "2>3"}},
      {"if without else ends in two arrows into Stop",
       "  if (x > 0) {\n    print('a');\n  }",
       {"1 start Start", "2 condition x > 0", "3 output print('a')", "4 stop Stop"},
       {"2>3 TRUE", "1>2", "3>4", "2>4 FALSE"}},
      {"if with else",
       "  if (a) print(1); else print(2);\n  print(3);",
       {"1 start Start", "2 condition a", "3 output print(1)", "4 output print(2)", "5 output print(3)", "6 stop Stop"},
       {"2>3 TRUE", "2>4 FALSE", "3>5", "4>5", "1>2", "5>6"}},
      {"trailing while leaves by FALSE",
       "  while (i < 3) {\n    i++;\n  }",
       {"1 start Start", "2 loop While: i < 3", "3 statement i++", "4 stop Stop"},
       {"3>2 LOOP", "2>3 TRUE", "1>2", "2>4 FALSE"}},
      {"do-while runs its body first",
       "  do {\n    i--;\n  } while (i > 0);",
       {"1 start Start", "2 statement i--", "3 loop While: i > 0", "4 stop Stop"},
       {"2>3 LOOP", "3>2 TRUE", "1>2", "3>4 FALSE"}},
      {"for and for-in",
       "  for (int i = 0; i < 3; i++) print(i);\n  for (final s in daftar) print(s);",
       {"1 start Start", "2 loop For: int i = 0; i < 3; i++", "3 output print(i)", "4 loop ForEach: final s in daftar",
        "5 output print(s)", "6 stop Stop"},
       {"3>2 LOOP", "2>3 TRUE", "5>4 LOOP", "4>5 TRUE", "2>4 FALSE", "1>2", "4>6 FALSE"}},
      {"switch cases fan out from the switch; an empty case shares the next body",
       "  switch (op) {\n    case '+':\n      print('A');\n      break;\n    case '-':\n    case '~':\n"
       "      print('B');\n    default:\n      print('C');\n  }",
       {"1 start Start", "2 condition Switch: op", "3 output print('A')", "4 statement break;", "5 output print('B')",
        "6 output print('C')", "7 stop Stop"},
       {"3>4", "2>3 CASE", "2>5 CASE", "2>6 CASE", "1>2", "4>7", "5>7", "6>7"}},
      {"a switch without default also goes on when no case matches",
       "  switch (n) {\n    case 1:\n      print(1);\n  }\n  print(2);",
       {"1 start Start", "2 condition Switch: n", "3 output print(1)", "4 output print(2)", "5 stop Stop"},
       {"2>3 CASE", "3>4", "2>4", "1>2", "4>5"}},
      {"catches fan out from the try and join the finally",
       "  try {\n    bagi();\n  } on FormatException {\n    print('format');\n  } catch (e) {\n    print(e);\n"
       "  } finally {\n    print('selesai');\n  }",
       {"1 start Start", "2 condition Try", "3 call bagi()", "4 output print('format')", "5 output print(e)",
        "6 output print('selesai')", "7 stop Stop"},
       {"2>3", "2>4 THROW", "2>5 THROW", "3>6", "4>6", "5>6", "1>2", "6>7"}},
      {"break leaves the loop, continue goes back to its test",
       "  while (true) {\n    if (a) break;\n    if (b) continue;\n    print(1);\n  }\n  print(2);",
       {"1 start Start", "2 loop While: true", "3 condition a", "4 statement break;", "5 condition b",
        "6 statement continue;", "7 output print(1)", "8 output print(2)", "9 stop Stop"},
       {"3>4 TRUE", "5>6 TRUE", "3>5 FALSE", "5>7 FALSE", "7>2 LOOP", "2>3 TRUE", "6>2 LOOP", "2>8 FALSE", "4>8",
        "1>2", "8>9"}},
      {"labelled break and continue reach the labelled loop",
       "  luar:\n  for (var i = 0; i < 3; i++) {\n    for (var j = 0; j < 3; j++) {\n      if (j == 1) continue luar;\n"
       "      if (i == 2) break luar;\n    }\n  }",
       {"1 start Start", "2 loop For: var i = 0; i < 3; i++", "3 loop For: var j = 0; j < 3; j++", "4 condition j == 1",
        "5 statement continue luar;", "6 condition i == 2", "7 statement break luar;", "8 stop Stop"},
       {"4>5 TRUE", "6>7 TRUE", "4>6 FALSE", "6>3 LOOP", "3>4 TRUE", "3>2 LOOP", "2>3 TRUE", "5>2 LOOP", "1>2",
        "2>8 FALSE", "7>8"}},
      {"a return in the middle ends the run",
       "  if (n < 0) {\n    print('negatif');\n    return;\n  }\n  print(n);",
       {"1 start Start", "2 condition n < 0", "3 output print('negatif')", "4 output print(n)", "5 stop Stop"},
       {"2>3 TRUE", "2>4 FALSE", "1>2", "4>5", "3>5"}},
      {"a branch that only returns",
       "  if (n < 0) {\n    return;\n  }\n  print(n);",
       {"1 start Start", "2 condition n < 0", "3 statement { return; }", "4 output print(n)", "5 stop Stop"},
       {"2>3 TRUE", "2>4 FALSE", "1>2", "4>5", "3>5"}},
  };
  for (const auto& c : cases) {
    const FlowchartAnalysis a = mainWith(QString::fromUtf8(c.body));
    // EXPECT and not ASSERT, so a bad row shows both its nodes and its edges and the later rows
    // still run; the name tells which row failed.
    EXPECT_EQ(nodeLines(a.nodes), c.nodes) << c.name;
    EXPECT_EQ(edgeLines(a.edges), c.edges) << c.name;
  }
}

TEST(DartChartFlow, VariableDeclarationKinds) {
  const FlowchartAnalysis a = mainWith(
      "  int x;\n"
      "  int y = x + 1, z = hitung(2);\n"
      "  var nama = stdin.readLineSync() ?? '';\n"
      "  var p = new Titik(1, 2);\n"
      "  var q = const [1];\n"
      "  var r = (fungsi)(3);\n"
      "  var t = Titik(1, 2);");
  const QStringList lines = nodeLines(a.nodes);
  EXPECT_EQ(lines, (QStringList{"1 start Start", "2 variable x", "3 variable y, z", "4 input nama", "5 statement p",
                                "6 variable q", "7 statement r", "8 variable t", "9 stop Stop"}));
  // Ids start at 1 and list indexes at 0, so `nodes[1]` is the node with id 2.
  const FlowNode& x = a.nodes[1];
  EXPECT_EQ(x.shape, FlowNodeShape::hexagon);
  EXPECT_EQ(x.color, 0xFF1E88E5u);
  EXPECT_EQ(x.payload.value_or(""), "int x;");
  const FlowNode& nama = a.nodes[3];
  EXPECT_EQ(nama.shape, FlowNodeShape::parallelogram);
  EXPECT_EQ(nama.color, 0xFF00BCD4u);
  EXPECT_EQ(nama.ioMode.value_or(""), "input");
  EXPECT_EQ(a.nodes[4].shape, FlowNodeShape::rectangle);
  EXPECT_EQ(a.nodes[4].color, 0xFF2196F3u);
  EXPECT_EQ(meta(a.nodes[4], "sourceCode"), "var p = new Titik(1, 2);");
}

TEST(DartChartFlow, CallsInputAndOutput) {
  FlowchartAnalysis a = analyze({{"main.dart",
                                  "import 'util.dart';\n"
                                  "void main() {\n"
                                  "  print();\n"
                                  "  print('Halo $nama' );\n"
                                  "  stdout.write('Nama: ');\n"
                                  "  stdin.readLineSync();\n"
                                  "  daftar.add(1);\n"
                                  "  sapa('Ani');\n"
                                  "  hilang();\n"
                                  "}\n"},
                                 {"util.dart", "void sapa(String n) {\n  print(n);\n}\n"}});
  // Start, seven statements and Stop make 9. The ASSERT ends the test here if the count is off,
  // because the fixed indexes below would read the wrong node or run past the list.
  ASSERT_EQ(a.nodes.size(), 9);
  const FlowNode& empty = a.nodes[1];
  EXPECT_EQ(empty.payload.value_or(""), "''");
  const FlowNode& halo = a.nodes[2];
  EXPECT_EQ(meta(halo, "nodeType"), "output");
  EXPECT_EQ(halo.shape, FlowNodeShape::parallelogram);
  EXPECT_EQ(halo.color, 0xFFFF9800u);
  // The argument is kept as source text: the space before the bracket is gone and `$nama` is not
  // replaced.
  EXPECT_EQ(halo.payload.value_or(""), "'Halo $nama'");
  EXPECT_EQ(halo.ioMode.value_or(""), "output");
  const FlowNode& write = a.nodes[3];
  // Entries are compared as an ordered list, so a moved key fails as well as a wrong value.
  // `stdout.write` is external with `dart:io` as its target, not output as `print` is, and its
  // sourceCode leaves out the semicolon.
  EXPECT_EQ(write.metadata->entries(),
            (QList<FlowMetadata::Entry>{{"file", "main.dart"}, {"line", "5"}, {"nodeType", "external"},
                                        {"functionName", "main"}, {"sourceCode", "stdout.write('Nama: ')"},
                                        {"targetFile", "dart:io"}, {"targetFunction", "write"}}));
  EXPECT_EQ(meta(a.nodes[4], "nodeType"), "input");
  EXPECT_EQ(meta(a.nodes[5], "nodeType"), "statement");  // a call on another object
  const FlowNode& sapa = a.nodes[6];
  EXPECT_EQ(sapa.color, 0xFF5C6BC0u);
  // `file` and `line` place the call, while `targetFile` and `symbolKey` point to the declaration,
  // in the same key format that finds a body chart in the cache.
  EXPECT_EQ(sapa.metadata->entries(),
            (QList<FlowMetadata::Entry>{{"file", "main.dart"}, {"line", "8"}, {"nodeType", "call"},
                                        {"functionName", "main"}, {"sourceCode", "sapa('Ani')"},
                                        {"targetFile", "util.dart"}, {"targetFunction", "sapa"},
                                        {"symbolKey", "util.dart:sapa"}, {"resolved", "true"}}));
  const FlowNode& hilang = a.nodes[7];
  EXPECT_EQ(hilang.color, 0xFFEF5350u);
  EXPECT_EQ(meta(hilang, "resolved"), "false");
  EXPECT_FALSE(hilang.metadata->contains("symbolKey"));
  // One finding for seven statements: `daftar.add(1)` is a call on an object and is not reported,
  // although `daftar` is not declared in either file.
  EXPECT_EQ(findingLines(a), QStringList{"warning main.dart:9 Unresolved function: hilang"});
  // Call sites record calls resolved to a function of the project, so `hilang` and the dart:io
  // calls are absent.
  ASSERT_EQ(a.callSites.size(), 1);
  EXPECT_EQ(a.callSites[0].symbolKey, "util.dart:sapa");
}

TEST(DartChartFlow, TitlesAreShortened) {
  for (const int length : {63, 64, 65, 90}) {
    // One `f`, length - 3 times `x` and two brackets give the exact length: for 65, the first
    // length to be cut, that is 1 + 62 + 2.
    const QString call = QStringLiteral("f") + QString(length - 3, u'x') + QStringLiteral("()");
    ASSERT_EQ(call.size(), length);
    const FlowchartAnalysis a = mainWith(QStringLiteral("  ") + call + u';');
    const QString title = a.nodes[1].title;
    if (length <= 64) {
      EXPECT_EQ(title, call);
    } else {
      EXPECT_EQ(title.size(), 64);
      EXPECT_EQ(title, call.left(61) + QStringLiteral("..."));
    }
  }
  // Runs of spaces, tabs and line breaks become one space and the ends are trimmed, so code spread
  // over lines gives a title on one line.
  EXPECT_EQ(dartchart::titleText(QStringLiteral("  a \n\t  b  ")), "a b");
}

TEST(DartChartFlow, NodeMetadataAndLines) {
  const FlowchartAnalysis a = analyzeMain(
      "/// Program utama.\n"
      "void main() {\n"
      "  int n = 3;\n"
      "  if (n > 2) {\n"
      "    print(n);\n"
      "  }\n"
      "}\n");
  ASSERT_EQ(a.nodes.size(), 5);
  EXPECT_EQ(a.nodes[0].metadata->entries(),
            (QList<FlowMetadata::Entry>{{"file", "main.dart"}, {"line", "1"}, {"nodeType", "start"},
                                        {"functionName", "main"}}));
  // The sourceCode is the test without `if` or brackets, and this node has no functionName, unlike
  // Start.
  EXPECT_EQ(a.nodes[2].metadata->entries(),
            (QList<FlowMetadata::Entry>{{"file", "main.dart"}, {"line", "4"}, {"nodeType", "condition"},
                                        {"sourceCode", "n > 2"}}));
  EXPECT_EQ(a.nodes[4].metadata->entries(),
            (QList<FlowMetadata::Entry>{{"file", "main.dart"}, {"line", "7"}, {"nodeType", "stop"}}));
  EXPECT_EQ(a.nodes[0].color, 0xFF4CAF50u);
  EXPECT_EQ(a.nodes[4].color, 0xFFF44336u);
  EXPECT_EQ(a.nodes[2].shape, FlowNodeShape::diamond);
}

// Unlike the entry chart, a body opens with a header node of kind function instead of Start and
// has no Stop. Ids start at 1 in each body.
TEST(DartChartFlow, BodyCharts) {
  FlowchartAnalysis a = analyzeMain(
      "void f() {\n  while (i < 3) i++;\n}\n"
      "int g(int x) {\n  print(x);\n  return x * 2;\n}\n"
      "int h(int n) {\n  if (n <= 1) return 1;\n  return n * h(n - 1);\n}\n"
      "void k() {\n  print(1);\n  return;\n}\n"
      "void e() {}\n"
      "void main() {}\n");

  const FlowChart f = bodyOf(a);
  EXPECT_EQ(nodeLines(f.first), (QStringList{"1 function main.dart:f", "2 loop While: i < 3", "3 statement i++",
                                             "4 return RETURN"}));
  // Leaving the loop for RETURN is labelled RETURN, where the entry chart has FALSE on the arrow
  // into Stop.
  EXPECT_EQ(edgeLines(f.second), (QStringList{"3>2 LOOP", "2>3 TRUE", "1>2", "2>4 RETURN"}));
  EXPECT_EQ(f.first[0].metadata->entries(),
            (QList<FlowMetadata::Entry>{{"file", "main.dart"}, {"line", "1"}, {"nodeType", "function"},
                                        {"functionName", "f"}, {"sourceCode", "void f() {\n  while (i < 3) i++;\n}"},
                                        {"symbolKey", "main.dart:f"}}));

  // Ending in its one return: that return is the last node, no RETURN.
  const FlowChart g = bodyOf(a, "main.dart:g");
  EXPECT_EQ(nodeLines(g.first), (QStringList{"1 function main.dart:g(x)", "2 output print(x)", "3 return return x * 2;"}));
  EXPECT_EQ(edgeLines(g.second), (QStringList{"2>3", "1>2"}));

  // Two returns: both join RETURN, so the caller continues from one node.
  const FlowChart h = bodyOf(a, "main.dart:h");
  EXPECT_EQ(nodeLines(h.first), (QStringList{"1 function main.dart:h(n)", "2 condition n <= 1", "3 return return 1;",
                                             "4 return return n * h(n - 1);", "5 return RETURN"}));
  EXPECT_EQ(edgeLines(h.second), (QStringList{"2>3 TRUE", "2>4 FALSE", "1>2", "3>5 RETURN", "4>5 RETURN"}));

  // The closing bare `return;` makes no node, and RETURN is not added either, so the chart ends at
  // the print. `f` above has no return of its own and does get a RETURN.
  const FlowChart k = bodyOf(a, "main.dart:k");
  EXPECT_EQ(nodeLines(k.first), (QStringList{"1 function main.dart:k", "2 output print(1)"}));

  const FlowChart e = bodyOf(a, "main.dart:e");
  EXPECT_EQ(nodeLines(e.first), QStringList{"1 function main.dart:e"});
  EXPECT_TRUE(e.second.isEmpty());

  // Built once: the cache answers the second request.
  const qsizetype before = a.diagnostics.size();
  // bodyOf built `h` above, so this is the repeated request. That call also checked that the key
  // exists, which the dereference needs.
  a.ensureBodyBuilt(*a.functions.find("main.dart:h"));
  EXPECT_EQ(a.diagnostics.size(), before);
}

TEST(DartChartFlow, DeepNestingIsCutNotACrash) {
  QString src = QStringLiteral("void main() {\n");
  // Each opened block is closed below, so the braces balance and the syntax error expected comes
  // from the depth alone.
  for (int i = 0; i < 5000; ++i) src += QStringLiteral("if (a) {\n");
  src += QStringLiteral("print(1);\n");
  for (int i = 0; i < 5000; ++i) src += u'}';
  src += QStringLiteral("\n}\n");
  const FlowchartAnalysis a = analyzeMain(src);
  EXPECT_GE(a.syntaxErrors(), 1);  // the front end reports the nesting it cut
  // Start and Stop must survive the cut; how many conditions are kept between them is left open.
  EXPECT_GE(a.nodes.size(), 2);
}
