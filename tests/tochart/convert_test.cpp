// Whole conversions: the nodes, edges, merges and registry entries a small
// program gives, including the paths of loops inside branches and loops.

#include <gtest/gtest.h>

#include "services/execution/expression_evaluator.h"
#include "services/execution/function_flow.h"
#include "services/translation/code_to_flowchart.h"
#include "program_runs.h"
#include "tochart_print.h"

using namespace c2f;

namespace {

// One letter per shape for the expected strings below. Rounded prints as T, because R already
// stands for rectangle.
QString shapeLetter(FlowNodeShape s) {
  switch (s) {
    case FlowNodeShape::rectangle: return "R";
    case FlowNodeShape::rounded: return "T";
    case FlowNodeShape::diamond: return "D";
    case FlowNodeShape::circle: return "O";
    case FlowNodeShape::parallelogram: return "P";
    case FlowNodeShape::hexagon: return "H";
  }
  return "?";
}

// The outcome of one conversion, printable as text so that a test can compare a whole graph with a
// single string. Both texts keep list order: a converter that adds the same edges in another order
// fails these tests.
struct Chart {
  QList<FlowNode> nodes;
  QList<Edge> edges;
  UserFunctions functions;
  QStringList warnings;

  // "id shape title [payload]" per node, joined by "; ".
  QString nodeText() const {
    QStringList parts;
    for (const FlowNode& n : nodes) {
      // The payload is printed only where it differs from the title, so "4 R i++" covers a node
      // without payload as well as one whose payload is also "i++". A merge node has an empty
      // title and prints as "5 O ".
      parts << QString::number(n.id) + " " + shapeLetter(n.shape) + " " + n.title +
                   (n.payload && *n.payload != n.title ? " [" + *n.payload + "]" : QString());
    }
    return parts.join("; ");
  }
  // "from>to" or "from>to:label" per edge, joined by " ".
  QString edgeText() const {
    QStringList parts;
    for (const Edge& e : edges) {
      // Only an absent label leaves out the colon; a label that is present but empty would print
      // as "1>2:".
      parts << QString::number(e.from) + ">" + QString::number(e.to) + (e.label ? ":" + *e.label : QString());
    }
    return parts.join(' ');
  }
  // Returns a reference into `nodes`, valid while the chart lives. An id that merging has removed
  // throws, which fails the test instead of checking some other node.
  const FlowNode& node(NodeId id) const {
    for (const FlowNode& n : nodes) {
      if (n.id == id) return n;
    }
    throw std::runtime_error("no node");
  }
};

Chart convert(const QString& source) {
  Chart c;
  // The converter fills c.functions while it converts, and the warnings are read only after
  // convert() has run.
  CodeToFlowchartConverter conv(source, c.functions);
  std::tie(c.nodes, c.edges) = conv.convert();
  c.warnings = conv.warnings();
  return c;
}

}  // namespace

TEST(Convert, EmptyTextAndReturnZeroGiveStartAndStop) {
  // Every spelling of a closing "return 0" vanishes, whether bare or inside main. A different
  // value, as in "return 1" below, stays as a statement.
  for (const char* src : {"", "return 0;", "return 0", "return 0.0;", "int main() {\n  return 0;\n}\n"}) {
    const Chart c = convert(src);
    EXPECT_EQ(c.nodeText(), "1 T Start; 2 T Stop") << src;
    EXPECT_EQ(c.edgeText(), "1>2") << src;
  }
  EXPECT_EQ(convert("return 1;").nodeText(), "1 T Start; 2 R Stat [return 1]; 3 T Stop");
}

TEST(Convert, NodeKindsColoursAndRoles) {
  const Chart c = convert(
      "#include <stdio.h>\nint kuadrat(int x) {\n  return x * x;\n}\nint main() {\n  int n;\n  scanf(\"%d\", &n);\n"
      "  printf(\"Hasil: %d\\n\", kuadrat(n));\n  return 0;\n}\n");
  // The declaration "int n" has a node of its own, apart from the input that scanf gives. The
  // printf format and its argument become one expression, with the value of kuadrat(n) joined
  // between the literal parts.
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 T FUNCTION: kuadrat(int x); 3 R n [int n]; 4 P n [Masukkan n:]; "
            "5 P Output ['Hasil: ' + kuadrat(n) + '\\n']; 6 T Stop");
  EXPECT_EQ(c.edgeText(), "1>2 2>3 3>4 4>5 5>6");
  EXPECT_EQ(c.node(1).color, 0xFF4CAF50u);
  EXPECT_EQ(c.node(2).color, 0xFF7E57C2u);
  EXPECT_EQ(c.node(2).metadata->value("role"), "function");
  EXPECT_EQ(c.node(4).color, 0xFF00BCD4u);
  EXPECT_EQ(c.node(4).ioMode, "input");
  EXPECT_EQ(c.node(5).color, 0xFFFF9800u);
  EXPECT_EQ(c.node(5).ioMode, "output");
  EXPECT_EQ(c.node(6).color, 0xFFF44336u);
  ASSERT_TRUE(c.functions.contains("kuadrat"));
  EXPECT_EQ(c.functions["kuadrat"].params, QStringList({"x"}));
  // The body is stored one statement per entry, without the semicolon.
  EXPECT_EQ(c.functions["kuadrat"].body, QStringList({"return x * x"}));
  EXPECT_TRUE(c.warnings.isEmpty());
}

TEST(Convert, ConsecutiveStatementsMerge) {
  const Chart c = convert("int a = 1;\nint b = 2;\nint c = 3;\nprint(a)\n");
  // The three assignments were nodes 2, 3 and 4. The merged node keeps the first id and title, and
  // the freed ids are not given out again, so the output is still 5.
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 H a [int a = 1\nint b = 2\nint c = 3]; 5 P Output [a]; 6 T Stop");
  EXPECT_EQ(c.edgeText(), "1>2 2>5 5>6");
}

TEST(Convert, IfElseWithMergeAndIfWithoutElse) {
  Chart c = convert("if (x > 0) {\n  print('a')\n} else {\n  print('b')\n}\nprint('c')\n");
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 D Kondisi [x > 0]; 3 P Output ['a']; 4 P Output ['b']; 5 O ; 6 P Output ['c']; 7 T Stop");
  // The edges inside the if come before 1>2, the edge that leads into it. Both branches end in
  // merge node 5, and only that node goes on to 6.
  EXPECT_EQ(c.edgeText(), "2>3:Ya 2>4:Tidak 3>5 4>5 1>2 5>6 6>7");
  EXPECT_EQ(c.node(5).metadata->value("role"), "merge");
  EXPECT_EQ(c.node(5).customSize, QSizeF(22, 22));
  EXPECT_EQ(c.node(5).color, 0xFF546E7Au);

  c = convert("if (x > 0) {\n  print('a')\n}\nprint('c')\n");
  // Without an else no merge node is made: the "Tidak" edge of 2 and the end of the branch, 3,
  // both lead straight to 4.
  EXPECT_EQ(c.edgeText(), "2>3:Ya 1>2 2>4:Tidak 3>4 4>5");
  c = convert("if (x > 0) {\n}\nprint('c')\n");
  // An empty branch without an else leaves a single edge out of the test, the one labelled
  // "Tidak".
  EXPECT_EQ(c.edgeText(), "1>2 2>3:Tidak 3>4");
}

TEST(Convert, ElseIfChains) {
  // The middle else-if has an empty body: with a final else its "Ya" joins the merge.
  Chart c = convert("if (a) {\n  print(1)\n} else if (b) {\n} else {\n  print(3)\n}\n");
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 D Kondisi [a]; 3 P Output [1]; 4 D Kondisi [b]; 5 P Output [3]; 6 O ; 7 T Stop");
  // Node 4 tests b. Its empty body has no node to start from, so the edge 4>6 leaves the test
  // itself and carries the label "Ya".
  EXPECT_EQ(c.edgeText(), "2>3:Ya 2>4:Tidak 4>5:Tidak 3>6 5>6 4>6:Ya 1>2 6>7");
  // Without the else it goes on to what follows, not into the next test.
  c = convert("if (a) {\n  print(1)\n} else if (b) {\n} else if (d) {\n  print(3)\n}\nprint(4)\n");
  // Nodes 2, 4 and 5 test a, b and d, and 7 is print(4). Four edges enter 7 directly, since a
  // chain without a final else gets no merge node.
  EXPECT_EQ(c.edgeText(), "2>3:Ya 2>4:Tidak 4>5:Tidak 5>6:Ya 1>2 5>7:Tidak 3>7 6>7 4>7:Ya 7>8");
}

TEST(Convert, WhileAndForLoops) {
  Chart c = convert("while (i < 3) {\n  i = i + 1;\n}\nprint(i)\n");
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 D While [i < 3]; 3 H i [i = i + 1]; 4 P Output [i]; 5 T Stop");
  // 3>2 closes the loop and 2>4:Tidak leaves it.
  EXPECT_EQ(c.edgeText(), "2>3:Ya 3>2 1>2 2>4:Tidak 4>5");

  c = convert("x = 0;\nfor (int i = 0; i < 3; i++) {\n  x = x + i;\n}\n");
  // The loop's start value joins the statement before it (ids 2 and 3), and the step i++ joins the
  // body (5 and 6). The test has to stay separate, because 5>4 returns to it without running "int
  // i = 0" again.
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 H x [x = 0\nint i = 0]; 4 D For [i < 3]; 5 H x [x = x + i\ni++]; 7 T Stop");
  EXPECT_EQ(c.edgeText(), "1>2 2>4 5>4 4>5:Ya 4>7:Tidak");

  c = convert("for (; i < 3; i++) {\n  print(i)\n}\n");
  // With no start value the test follows Start directly. The step can't merge into an output node,
  // so i++ keeps node 4 and the way back runs 3>4, 4>2.
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 D For [i < 3]; 3 P Output [i]; 4 R i++; 5 T Stop");
  EXPECT_EQ(c.edgeText(), "3>4 4>2 2>3:Ya 1>2 2>5:Tidak");
}

TEST(Convert, BreakAndContinueTargets) {
  Chart c = convert("while (1) {\n  if (x) {\n    break;\n  }\n  if (y) {\n    continue;\n  }\n  x = 1;\n}\nprint(2)\n");
  // 2 While, 3 Kondisi, 4 break, 5 Kondisi, 6 continue, 7 x = 1, 8 Output
  EXPECT_EQ(c.node(4).title, "break");
  EXPECT_EQ(c.node(4).color, 0xFFEF6C00u);
  QStringList fromBreak, fromContinue;
  for (const Edge& e : c.edges) {
    if (e.from == 4) fromBreak << QString::number(e.to);
    if (e.from == 6) fromContinue << QString::number(e.to);
  }
  EXPECT_EQ(fromBreak, QStringList({"8"}));
  // In a while loop, continue returns to the test. In the for loop below it must go to the step
  // instead: jumping to the test with i at 2 would skip i++ and never end.
  EXPECT_EQ(fromContinue, QStringList({"2"}));

  c = convert("for (i = 0; i < 5; i++) {\n  if (i == 2) {\n    continue;\n  }\n  print(i)\n}\n");
  for (const Edge& e : c.edges) {
    if (c.node(e.from).title == "continue") {
      EXPECT_EQ(c.node(e.to).payload, "i++");
    }
  }
  // Outside any loop a break is an ordinary statement of its sequence.
  c = convert("break;\nprint(1)\n");
  // Node 2 is the break, and it simply leads on to the output.
  EXPECT_EQ(c.edgeText(), "1>2 2>3 3>4");
}

TEST(Convert, LoopEndingABranchOrALoopBodyLeadsToWhatFollows) {
  // A loop that ends a then-branch leaves to the merge, not into the else branch.
  Chart c = convert("if (a) {\n  while (i < 3) {\n    i++;\n  }\n} else {\n  print(0)\n}\nprint(9)\n");
  // 2 Kondisi, 3 While, 4 i++, 5 Output 0, 6 merge, 7 Output 9
  EXPECT_EQ(c.edgeText(), "3>4:Ya 4>3 2>3:Ya 2>5:Tidak 3>6:Tidak 5>6 1>2 6>7 7>8");
  // An inner loop ending an outer loop's body returns to the outer test.
  c = convert("while (i < 3) {\n  while (j < 3) {\n    j++;\n  }\n}\nprint(9)\n");
  // Node 2 is the outer test and 3 the inner one. 3>2:Tidak starts the next outer round, and only
  // 2>5:Tidak reaches print(9).
  EXPECT_EQ(c.edgeText(), "3>4:Ya 4>3 2>3:Ya 3>2:Tidak 1>2 2>5:Tidak 5>6");
}

TEST(Convert, DoWhileIsAPostTestLoop) {
  const Chart c = convert("i = 0;\ndo {\n  print(i)\n  i++;\n} while (i < 3);\nprint(9)\n");
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 H i [i = 0]; 3 P Output [i]; 4 R Stat [i++]; 5 D While [i < 3]; 6 P Output [9]; 7 T Stop");
  // 2>3 enters the body without passing the test, so the body runs at least once. The test, node
  // 5, comes last and goes back to the body by 5>3:Ya.
  EXPECT_EQ(c.edgeText(), "1>2 3>4 4>5 5>3:Ya 2>3 5>6:Tidak 6>7");
}

TEST(Convert, StrayElseAndDuplicateEdges) {
  const Chart c = convert("while (a) {\n  x = 1;\n}\nelse {\n  y = 2;\n}\n");
  // An else that follows a loop has no if to belong to. Its keyword is kept as statement text and
  // merged with y = 2 (ids 4 and 5), so nothing of the source is lost.
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 D While [a]; 3 H x [x = 1]; 4 R Stat [else\ny = 2]; 6 T Stop");
  EXPECT_EQ(c.edgeText(), "2>3:Ya 3>2 1>2 2>4:Tidak 4>6");
  // A missing label and an empty one count as the same, so the first two edges become one; "Ya"
  // makes the third distinct.
  const QList<Edge> deduped = c2f::dedupeEdges({Edge(1, 2), Edge(1, 2, QString()), Edge(1, 2, QString("Ya"))});
  EXPECT_EQ(deduped.size(), 2);
}

TEST(Convert, MergingStopsAtLabelsAndJoins) {
  // b = 2 is not merged into c = 3, which has two incoming edges; c = 3 and
  // d = 4 are.
  const Chart c = convert("a = 1;\nif (a) {\n  b = 2;\n}\nc = 3;\nd = 4;\n");
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 H a [a = 1]; 3 D Kondisi [a]; 4 H b [b = 2]; 5 H c [c = 3\nd = 4]; 7 T Stop");
  // Node 5 is reached by 3>5:Tidak as well as from b = 2. Had c = 3 been folded into node 4, the
  // path where a is false would have skipped it.
  EXPECT_EQ(c.edgeText(), "1>2 3>4:Ya 2>3 3>5:Tidak 4>5 5>7");
}

TEST(Convert, PythonProgram) {
  const Chart c = convert(
      "def luas(p, l):\n    return p * l\n\nn = int(input())\nfor i in range(1, n + 1):\n    if i % 2 == 0:\n"
      "        print(f\"{i} genap\")\n    else:\n        print(i, \"ganjil\")\nprint(\"luas\", luas(2, 3))\n");
  // range(1, n + 1) becomes a start value, the test i < n + 1 and a step of one, so the end stays
  // exclusive. The f-string turns into a joined expression, and print's comma into ' ' between its
  // arguments.
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 T FUNCTION: luas(p, l); 3 P n [Masukkan n:]; 4 H i = 1; 5 D For [i < n + 1]; "
            "6 D Kondisi [i % 2 == 0]; 7 P Output [(i) + ' genap']; 8 P Output [i + ' ' + \"ganjil\"]; 9 O ; "
            "10 R i = i + 1; 11 P Output [\"luas\" + ' ' + luas(2, 3)]; 12 T Stop");
  EXPECT_EQ(c.functions["luas"].params, QStringList({"p", "l"}));
}

TEST(Convert, PascalProgram) {
  const Chart c = convert(
      "program hitung;\nvar n, i: integer;\nbegin\n  write('N: ');\n  readln(n);\n  for i := 1 to n do\n"
      "    writeln(i * 2);\n  if n > 3 then writeln('besar') else writeln('kecil');\nend.\n");
  // "1 to n" includes its end, hence i <= n where Python's range gives <. The var section gives no
  // node.
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 P Output ['N: ']; 3 P n [Masukkan n:]; 4 H i = 1; 5 D For [i <= n]; 6 P Output [i * 2]; "
            "7 R i = i + 1; 8 D Kondisi [n > 3]; 9 P Output ['besar']; 10 P Output ['kecil']; 11 O ; 12 T Stop");
  // write leaves its line open; writeln does not.
  EXPECT_EQ(c.node(2).metadata->value("end"), "");
  EXPECT_EQ(c.node(6).metadata->value("end"), "\n");
  EXPECT_EQ(c.node(6).metadata->value("format"), "%v");
  EXPECT_EQ(c.node(1).metadata->value("language"), "pascal");
}

TEST(Convert, PythonPromptsAndLineEnds) {
  // The prompt becomes an output node of its own ahead of the input. The input node shows the same
  // standard text with or without a prompt.
  EXPECT_EQ(convert("s = input('Nama: ')\n").nodeText(), "1 T Start; 2 P Output ['Nama: ']; 3 P s [Masukkan s:]; 4 T Stop");
  EXPECT_EQ(convert("s = input()\n").nodeText(), "1 T Start; 2 P s [Masukkan s:]; 3 T Stop");
  const Chart c = convert("n = int(input(\"Masukkan n: \"))\nprint('*', end='')\nprint(1, 2, sep='-')\nprint(n, end='!')\n");
  // The separator '-' is joined between the arguments and end='!' is appended to the expression,
  // while end='' adds nothing. The usual line end isn't shown in the payload; the metadata checked
  // below holds it.
  EXPECT_EQ(c.nodeText(),
            "1 T Start; 2 P Output [\"Masukkan n: \"]; 3 P n [Masukkan n:]; 4 P Output ['*']; "
            "5 P Output [1 + '-' + 2]; 6 P Output [n + '!']; 7 T Stop");
  // Each output records how it prints: format, arguments and line end.
  const auto meta = [&](NodeId id) {
    // A missing key and an empty value read the same here, and the metadata itself has to be
    // present.
    const FlowMetadata& m = *c.node(id).metadata;
    return QString(m.value("format", "") + "|" + m.value("args", "") + "|" + m.value("end", "")).toStdString();
  };
  EXPECT_EQ(meta(2), "Masukkan n: ||");
  EXPECT_EQ(meta(4), "*||");
  // Arguments are kept one per line, so 1 and 2 read as "1\n2", with the separator inside the
  // format.
  EXPECT_EQ(meta(5), "%v-%v|1\n2|\n");
  // The '!' shown in the payload is recorded as the line end, not as part of the format.
  EXPECT_EQ(meta(6), "%v|n|!");
  EXPECT_EQ(c.node(3).metadata->value("type"), "int");  // int(input())
}

TEST(Convert, UnbalancedPrintIsKeptAndReported) {
  const Chart c = convert("print(\"a\"\nx = 1\nprint(x)\n");
  // The unreadable call keeps its text on a node of its own, marked.
  EXPECT_EQ(c.nodeText(), "1 T Start; 2 R ⚠ Stat [print(\"a\"]; 3 H x [x = 1]; 4 P Output [x]; 5 T Stop");
  ASSERT_EQ(c.warnings.size(), 1);
}

TEST(Convert, AllmanBracesOpenFunctionsAndMain) {
  // kuadrat appears first as a prototype; the stored body has to come from the definition further
  // down. Both opening braces stand on lines of their own.
  const Chart c = convert(
      "#include <stdio.h>\nint kuadrat(int x);\n\nint kuadrat(int x)\n{\n    return x * x;\n}\n\nint main()\n{\n"
      "    int n = 3;\n    printf(\"%d\\n\", kuadrat(n));\n    return 0;\n}\n");
  ASSERT_TRUE(c.functions.contains("kuadrat"));
  EXPECT_EQ(c.functions["kuadrat"].body, QStringList({"return x * x"}));
  // Neither the body nor the braces of main become statements of the chart.
  for (const FlowNode& n : c.nodes) {
    // Nodes without a payload count as empty text. The message reads the payload only on failure,
    // when it must hold the text looked for.
    EXPECT_FALSE(n.payload.value_or("").contains("return")) << n.payload->toStdString();
    EXPECT_FALSE(n.payload.value_or("").contains("{")) << n.payload->toStdString();
  }
  EXPECT_TRUE(c.warnings.isEmpty()) << c.warnings.join("; ").toStdString();
}

TEST(Convert, DeepNestingEndsInAWarningInsteadOfACrash) {
  QString source = "int main() {\nint x = 1;\n";
  // Ten thousand nested ifs, deep enough to exhaust the stack of a converter that recursed without
  // a limit.
  for (int i = 0; i < 10000; ++i) source += "if (x > 0) {\n";
  source += "x = 2;\n";
  for (int i = 0; i < 10000; ++i) source += "}\n";
  source += "printf(\"%d\\n\", x);\n}\n";
  const Chart c = convert(source);
  ASSERT_FALSE(c.warnings.isEmpty());
  bool marked = false;
  // The mark counts only if the node has both the sign in its title and a "warning" entry in its
  // metadata.
  for (const FlowNode& n : c.nodes)
    if (n.title.startsWith(QStringLiteral("⚠")) && n.metadata && n.metadata->contains("warning")) marked = true;
  EXPECT_TRUE(marked);
  // Even when it is cut short, the chart is closed with a Stop node.
  EXPECT_EQ(c.nodes.last().title, "Stop");
}

// Functions are charted whole, so loops and switch in them run; the chart
// keeps them on its function nodes, so a saved chart runs without the program.
TEST(Convert, FunctionBodiesBecomeChartsTheRunEnters) {
  const Chart c = convert(
      "#include <stdio.h>\nint jumlah(int n) {\n  int t = 0;\n  for (int i = 1; i <= n; i++) {\n"
      "    if (i == 4) break;\n    t += i;\n  }\n  return t;\n}\n"
      "double separuh(double x) { return x / 2; }\n"
      "int main() { printf(\"%d %g\\n\", jumlah(10), separuh(3)); return 0; }\n");
  ASSERT_TRUE(c.functions.contains("jumlah"));
  const UserFunction& f = c.functions["jumlah"];
  ASSERT_TRUE(f.flow);
  EXPECT_EQ(f.paramTypes, QStringList({"int"}));
  EXPECT_EQ(f.returnType, "int");
  // The break at i == 4 leaves 1 + 2 + 3 = 6; if it were ignored, the sum up to 10 would be 55.
  EXPECT_EQ(evaluateExpression("jumlah(10)", {}, &c.functions, DivisionMode::cSourceStyle), Value::integer(6));
  // "double x" makes the integer argument a real: 3 / 2 is 1.5, not 1.
  EXPECT_EQ(evaluateExpression("separuh(3)", {}, &c.functions, DivisionMode::cSourceStyle), Value::real(1.5));

  // Rebuilt from the nodes alone, as when a saved chart is loaded, without the functions the
  // conversion collected.
  const UserFunctions saved = userFunctionsFromNodes(c.nodes);
  ASSERT_TRUE(saved.contains("jumlah"));
  EXPECT_TRUE(saved["jumlah"].flow);
  // Here the loop ends by its own test, i <= 3, so the sum is again 6.
  EXPECT_EQ(evaluateExpression("jumlah(3)", {}, &saved, DivisionMode::cSourceStyle), Value::integer(6));
  EXPECT_EQ(c.node(1).metadata->value("language"), "c");
}

TEST(Convert, PascalFunctionsKeepTheirResultAndTypes) {
  const Chart c = convert(
      "program p;\nfunction pangkat(a, b: integer): integer;\nvar i, h: integer;\nbegin\n  h := 1;\n"
      "  for i := 1 to b do\n    h := h * a;\n  pangkat := h;\nend;\n"
      "function rata(x, y: real): real;\nbegin\n  rata := (x + y) / 2;\nend;\n"
      "begin\n  writeln(pangkat(2, 5), ' ', rata(1, 2):0:1);\nend.\n");
  ASSERT_TRUE(c.functions.contains("pangkat"));
  // "x, y: real" names the type once, but each parameter gets its own entry.
  EXPECT_EQ(c.functions["rata"].paramTypes, QStringList({"real", "real"}));
  // The result is whatever was assigned to the function's name. h doubles five times from 1: 2, 4,
  // 8, 16, 32.
  EXPECT_EQ(evaluateExpression("pangkat(2, 5)", {}, &c.functions, DivisionMode::pascalStyle), Value::integer(32));
  EXPECT_EQ(evaluateExpression("rata(1, 2)", {}, &c.functions, DivisionMode::pascalStyle), Value::real(1.5));
}

TEST(Convert, PythonPowerIsPow) {
  // Power binds tighter than a minus on its left, so -x ** 2 is -(x ** 2). It also groups from the
  // right, which makes that whole term the exponent of (b + 1).
  EXPECT_EQ(rewritePowerOperators("y = a ** 2 + (b + 1) ** -x ** 2"), "y = pow(a, 2) + pow((b + 1), -pow(x, 2))");
  // Text inside quotes is left alone.
  EXPECT_EQ(rewritePowerOperators("s = '**'"), "s = '**'");
}

TEST(Convert, CastsBecomeExpressions) {
  // A cast covers only the operand right after it. With jumlah 7 and n 2, the factor 1.0 applies
  // before the division and gives 3.5, not 3; the + 1 stays outside trunc.
  EXPECT_EQ(rewriteCasts("r = (double) jumlah / n; k = (int)(x * 2) + 1;"), "r = (jumlah * 1.0) / n; k = trunc((x * 2)) + 1;");
}

TEST(Convert, BracelessBodiesGetBraces) {
  EXPECT_EQ(braceSingleStatements("if (n % i == 0) return 0;\nelse x = 1;"), "if (n % i == 0) { return 0; }\nelse { x = 1; }");
  // The else belongs to the nearest if, so the braces of the for loop have to enclose the if and
  // its else together.
  EXPECT_EQ(braceSingleStatements("for (i = 0; i < n; i++) if (a) b(); else c();"),
            "for (i = 0; i < n; i++) { if (a) { b(); } else { c(); } }");
  // Bodies that already have braces stay as they are, and an if inside a string literal is not
  // taken for code.
  EXPECT_EQ(braceSingleStatements("while (x) { y; } if (s == \"if (a) b;\") { }"), "while (x) { y; } if (s == \"if (a) b;\") { }");
  // The while that closes a do loop has no body, so it must not receive braces.
  EXPECT_EQ(braceSingleStatements("do { i++; } while (i < 3);"), "do { i++; } while (i < 3);");
}

// The stages match without Qt's check of the text; a lone surrogate (which
// typed or pasted text can hold) is read as U+FFFD instead of reaching a
// matcher that must not see it.
TEST(Convert, LoneSurrogatesReadAsReplacementCharacters) {
  // One half of a pair stands in a printf inside a switch and the other in a cout line, with a
  // cast between them, so that different rewriting stages meet the odd characters.
  const QString lone = "int main() {\n  switch (1) { case 1: printf(\"a" + QString(QChar(0xD800)) +
                       "\"); break; }\n  int y = (int) 2.5;\n  cout << \"b" + QString(QChar(0xDC00)) + "\";\n}\n";
  QString replaced = lone;
  replaced.replace(QChar(0xD800), QChar::ReplacementCharacter).replace(QChar(0xDC00), QChar::ReplacementCharacter);
  const Chart a = convert(lone);
  const Chart b = convert(replaced);
  EXPECT_EQ(a.nodeText(), b.nodeText());
  EXPECT_EQ(a.edgeText(), b.edgeText());
  // Equal charts alone would also result if both texts had been dropped, so the replacement
  // character must really appear.
  EXPECT_TRUE(a.nodeText().contains(QChar::ReplacementCharacter)) << a.nodeText().toStdString();
  // A pair stays a pair.
  const QString pair = QString::fromUtf8("int main() {\n  printf(\"\xF0\x9F\x98\x80\");\n}\n");
  // These four UTF-8 bytes are one character, which QString holds as two surrogates; replacing
  // each half by itself would destroy it.
  EXPECT_TRUE(convert(pair).nodeText().contains(QString::fromUtf8("\xF0\x9F\x98\x80")));
}

TEST(Convert, DartStdoutWritePrintsWithoutALineEnd) {
  // The prompt idiom of Dart programs that read input: before this, the
  // chart stopped at stdout.write as an unsupported method.
  const QString source =
      "import 'dart:io';\n"
      "void main() {\n"
      "  stdout.write('Nama? ');\n"
      "  String nama = stdin.readLineSync() ?? '';\n"
      "  stdout.writeln('Halo, $nama!');\n"
      "  stdout.write('a');\n"
      "  stdout.write(1 + 2);\n"
      "}\n";
  const qvtest::ConvertedRun run = qvtest::convertAndRun(source, QStringLiteral("dart"), {QStringLiteral("Ani")});
  EXPECT_FALSE(run.error) << run.error.value_or(QString()).toStdString();
  EXPECT_TRUE(run.warnings.isEmpty()) << run.warnings.join('\n').toStdString();
  // Only writeln ends its line: the answer follows the prompt directly, and "a" and the computed 3
  // run together as "a3".
  EXPECT_EQ(run.output, QStringLiteral("Nama? Halo, Ani!\na3"));

  // An answer worked on as it is read would be stored without the work: said.
  const qvtest::ConvertedRun trimmed = qvtest::convertAndRun(
      "import 'dart:io';\nvoid main() {\n  String s = (stdin.readLineSync() ?? '').trim().toLowerCase();\n  print(s);\n}\n",
      QStringLiteral("dart"), {QStringLiteral(" Dart ")});
  // Exactly one warning is expected, naming .trim, the first method applied to the input, although
  // toLowerCase follows it.
  EXPECT_EQ(trimmed.warnings, QStringList{QStringLiteral("metode \".trim\" pada masukan belum didukung")});
}
