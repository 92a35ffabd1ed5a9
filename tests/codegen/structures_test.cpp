// Branches, multi-way decisions and loops as the walk recovers them, and the
// dispatch-loop form where nesting cannot express a chart.

#include "chart_builder.h"
#include "services/translation/codegen_text.h"

#include <gtest/gtest.h>

using namespace cgtest;
using namespace codegen;

TEST(TextHelpers, OperatorsLiteralsAndEquality) {
  EXPECT_EQ(mapExpr("a != 0 && b == 1", TargetLang::pascal), "(a <> 0)  and  (b = 1)");
  EXPECT_EQ(mapExpr("!ok || x % 2 == 0", TargetLang::python), " not ok  or  x % 2 == 0");
  EXPECT_EQ(mapExpr("", TargetLang::c), "false");
  EXPECT_EQ(mapExpr("'it''s' + x", TargetLang::java), "\"it\"\"s\" + x");
  EXPECT_EQ(mapExpr("sqrt(x) + pi", TargetLang::js), "Math.sqrt(x) + Math.PI");
  EXPECT_EQ(mapExpr("total + 1", TargetLang::php), "$total + 1");
  EXPECT_EQ(mapCondition("x mod 2 = 0 and not y", TargetLang::c), "x % 2 == 0 && !y");
  struct L { const char* label; bool force; TargetLang lang; const char* out; };
  const L lits[] = {{"007", false, TargetLang::dart, "7"},      {"1.50", false, TargetLang::dart, "1.5"},
                    {"1e3", false, TargetLang::dart, "1000.0"}, {"0x10", false, TargetLang::c, "16"},
                    {"1", true, TargetLang::dart, "'1'"},       {"it's", false, TargetLang::python, "'it\\'s'"},
                    {"a\"b", false, TargetLang::java, "\"a\\\"b\""}};
  for (const L& l : lits) EXPECT_EQ(literalFor(l.label, l.lang, l.force), QString::fromLatin1(l.out)) << l.label;
  EXPECT_EQ(emitEquals(TargetLang::java, true, "x", "p"), "p.equals(\"x\")");
  EXPECT_EQ(emitEquals(TargetLang::c, true, "x", "p"), "strcmp(p, \"x\") == 0");
  EXPECT_EQ(emitEquals(TargetLang::pascal, false, "2", "p"), "p = 2");
  EXPECT_EQ(splitConcatOperands("'a + b' + f(x + 1) + y"), (QStringList{"'a + b'", "f(x + 1)", "y"}));
  EXPECT_EQ(inferType("2.5", TargetLang::pascal), "real");
  EXPECT_EQ(inferType("'x'", TargetLang::cpp), "std::string");
  EXPECT_EQ(inferType("true", TargetLang::java), "boolean");
}

TEST(Branches, MergedTailIsWrittenInBothSides) {
  const QString c = gen({start(1), input(2, "a"), decision(3, "a > 0"), output(4, "'positif'"), output(5, "'negatif'"),
                         output(6, "'selesai'"), stop(7)},
                        {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 5, "Tidak"}, {4, 6}, {5, 6}, {6, 7}}, TargetLang::c);
  EXPECT_EQ(c.count("printf(\"selesai\\n\");"), 2) << qPrintable(c);
  // Both sides end in a return; the frame's own return still follows the
  // closing brace.
  EXPECT_EQ(c.count("return 0;"), 3) << qPrintable(c);
}

TEST(Branches, LabelsDecideWhichSideRunsWhenTheConditionHolds) {
  // "tidak" drawn first: a run still takes the "ya" arrow when the test holds.
  const QString py = gen({start(1), process(2, "x = 7"), decision(3, "x > 5"), output(4, "'kecil'"), output(5, "'besar'"), stop(6)},
                         {{1, 2}, {2, 3}, {3, 4, "tidak"}, {3, 5, "ya"}, {4, 6}, {5, 6}}, TargetLang::python);
  EXPECT_TRUE(py.contains("if (x > 5):\n        print('besar')")) << qPrintable(py);
}

TEST(Branches, MultiWayCasesAreNumbersOnlyWhenEveryCaseLabelIs) {
  const auto arrows = {A{1, 2}, A{2, 3}, A{3, 4, "1"}, A{3, 5, "2"}, A{3, 6, ""}, A{4, 7}, A{5, 7}, A{6, 7}};
  const QString numeric =
      generateCode(*model({start(1), process(2, "k = 2"), decision(3, "k"), output(4, "'satu'"), output(5, "'dua'"),
                           output(6, "'lain'"), stop(7)},
                          arrows),
                   TargetLang::dart);
  EXPECT_TRUE(numeric.contains("switch (k) {\n                case 1:\n")) << qPrintable(numeric);
  EXPECT_TRUE(numeric.contains("                default:\n                        print('lain');\n                        break;\n"))
      << qPrintable(numeric);
  // An input used as text: quoted cases.
  const QString text = generateCode(*model({start(1), input(2, "k"), decision(3, "k"), output(4, "'satu'"),
                                            output(5, "'dua'"), output(6, "'lain'"), stop(7)},
                                           arrows),
                                     TargetLang::dart);
  EXPECT_TRUE(text.contains("case '1':")) << qPrintable(text);
  // Chains: C compares texts with strcmp, Python gives an empty arm "pass",
  // Ruby and VB close with their own words.
  const QString c = generateCode(*model({start(1), input(2, "k"), decision(3, "k"), output(4, "'satu'"), output(5, "'dua'"),
                                         output(6, "'lain'"), stop(7)},
                                        arrows),
                                 TargetLang::c);
  EXPECT_TRUE(c.contains("if (strcmp(k, \"1\") == 0) {")) << qPrintable(c);
  const QString py = gen({start(1), input(2, "k"), decision(3, "k"), output(4, "'satu'"), output(6, "'lain'")},
                         {{1, 2}, {2, 3}, {3, 4, "1"}, {3, 5, "2"}, {3, 6, "default"}}, TargetLang::python);
  EXPECT_TRUE(py.contains("elif (k == '2'):\n        pass\nelse:\n        print('lain')")) << qPrintable(py);
  const QString rb = gen({start(1), input(2, "k"), decision(3, "k"), output(4, "'satu'"), output(5, "'dua'"), output(6, "'lain'")},
                         {{1, 2}, {2, 3}, {3, 4, "1"}, {3, 5, "2"}, {3, 6, "default"}}, TargetLang::ruby);
  EXPECT_TRUE(rb.contains("if (k == '1')\n  puts 'satu'\nelsif (k == '2')\n  puts 'dua'\nelse\n  puts 'lain'\nend\n"))
      << qPrintable(rb);
}

TEST(Loops, DoWhileRegisteredAtTheBodyStart) {
  const QString c = gen({start(1), prep(2, "life = 3"), output(3, "'main'"), process(4, "life = life - 1"), decision(5, "life > 0"), stop(6)},
                        {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 3, "Ya"}, {5, 6, "Tidak"}}, TargetLang::c);
  EXPECT_TRUE(c.contains("        do {\n                printf(\"main\\n\");\n                life = life - 1;\n"
                         "        } while (life > 0);\n        return 0;\n")) << qPrintable(c);
  const QString pas = gen({start(1), prep(2, "life = 3"), output(3, "'main'"), process(4, "life = life - 1"), decision(5, "life > 0"), stop(6)},
                          {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 3, "Ya"}, {5, 6, "Tidak"}}, TargetLang::pascal);
  EXPECT_TRUE(pas.contains("  repeat\n    writeln('main');\n    life := life - 1;\n  until not (life > 0);\n")) << qPrintable(pas);
}

TEST(Loops, LoopOnTheNoArrowRunsWhileTheConditionFails) {
  const QString c = gen({start(1), input(2, "n"), decision(3, "n <= 0"), output(4, "n"), process(5, "n = n - 1"), stop(6)},
                        {{1, 2}, {2, 3}, {3, 6, "Ya"}, {3, 4, "Tidak"}, {4, 5}, {5, 3}}, TargetLang::c);
  EXPECT_TRUE(c.contains("while (!(n <= 0)) {")) << qPrintable(c);
}

TEST(Loops, ForHeaderNeverTakesTheIncrementAsItsStart) {
  // The back arrow was drawn before the arrow from "i = 0": the increment
  // comes first among the decision's predecessors.
  const QString c = gen({start(1), prep(2, "i = 0"), decision(3, "i < 3"), output(4, "i"), process(5, "i = i + 1"), stop(6)},
                        {{1, 2}, {5, 3}, {2, 3}, {3, 4, "Ya"}, {3, 6, "Tidak"}, {4, 5}}, TargetLang::c);
  EXPECT_TRUE(c.contains("for (i = 0; i < 3; i = i + 1) {")) << qPrintable(c);
  // Several statements in the counting node: no for header, a while loop.
  const QString fib = gen({start(1), prep(2, "a = 1; b = 0; i = 1"), decision(3, "i <= 5"),
                           process(4, "c = a + b; a = b; b = c; i = i + 1"), output(5, "b"), stop(6)},
                          {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 5, "Tidak"}, {4, 3}, {5, 6}}, TargetLang::java);
  EXPECT_TRUE(fib.contains("while (i <= 5) {\n                        var c = a + b;\n")) << qPrintable(fib);
}

TEST(Loops, TestInsideALoopIsABranchAndAStopThereEndsTheProgram) {
  const auto prime = model({start(1), input(2, "Input n", "Masukkan n (angka):"), decision(3, "n < 2"), output(4, "Bukan Prima"),
                            prep(5, "i = 2"), decision(6, "i <= sqrt(n)"), decision(7, "n % i == 0"), process(8, "i = i + 1"),
                            output(9, "Bukan Prima"), output(10, "Bilangan Prima"), stop(11)},
                           {{1, 2}, {2, 3}, {3, 4, "Ya"}, {4, 11}, {3, 5, "Tidak"}, {5, 6}, {6, 7, "Ya"}, {6, 10, "Tidak"},
                            {10, 11}, {7, 9, "Ya"}, {9, 11}, {7, 8, "Tidak"}, {8, 6}});
  const QString c = generateCode(*prime, TargetLang::c);
  EXPECT_EQ(c.count("for ("), 1) << qPrintable(c);
  EXPECT_TRUE(c.contains("int n; scanf(\"%d\", &n);")) << qPrintable(c);  // n % i needs a whole number
  EXPECT_TRUE(c.contains("printf(\"Bukan Prima\\n\");")) << qPrintable(c);
  const QString py = generateCode(*prime, TargetLang::python);
  EXPECT_TRUE(py.startsWith("from math import *\n")) << qPrintable(py);
  EXPECT_TRUE(py.contains("                        print('Bukan Prima')\n                        raise SystemExit\n")) << qPrintable(py);
}

TEST(Loops, CycleWithoutAControllingDecisionBecomesAnEndlessLoop) {
  // Asking again after an invalid answer: the loop starts at the input.
  const QString java = gen({start(1), input(2, "angka"), decision(3, "angka > 0"), output(4, "'lagi'"), output(5, "angka"), stop(6)},
                           {{1, 2}, {2, 3}, {3, 5, "Ya"}, {3, 4, "Tidak"}, {4, 2}, {5, 6}}, TargetLang::java);
  EXPECT_TRUE(java.contains("while (true) {")) << qPrintable(java);
  EXPECT_TRUE(java.contains("System.exit(0);")) << qPrintable(java);
  EXPECT_FALSE(java.contains("_sc.close();")) << qPrintable(java);  // unreachable after the loop
  EXPECT_TRUE(java.contains("Double.parseDouble(_sc.nextLine().trim())")) << qPrintable(java);
}

// Arrows may name nodes that are gone: an arrow to one ends the run there
// (inside a loop, the program), and one from such an id still joins the
// cycle it closes without making the walk stray.
TEST(Loops, ArrowsNamingMissingNodes) {
  const std::initializer_list<N> nodes = {start(1), prep(2, "i = 0"), decision(3, "i < 3"), decision(4, "i == 2"),
                                          process(5, "i = i + 1"), output(6, "i"), stop(7)};
  const std::initializer_list<A> arrows = {{1, 2}, {2, 3},  {3, 4, "Ya"}, {3, 6, "Tidak"}, {4, 98, "Ya"}, {4, 5, "Tidak"},
                                           {5, 3}, {6, 7}, {97, 3},      {5, 97}};
  const QString py = gen(nodes, arrows, TargetLang::python);
  EXPECT_TRUE(py.contains("i = 0\nwhile (i < 3):\n        if (i == 2):\n                raise SystemExit\n        else:\n"
                          "                i = i + 1\nprint(i)\n"))
      << qPrintable(py);
  // Outside a loop an arrow to a missing node just ends the program there.
  const QString c = gen({start(1), process(2, "x = 1"), output(3, "x")}, {{1, 2}, {2, 99}, {3, 1}}, TargetLang::c);
  EXPECT_TRUE(c.contains("int main() {\n        int x = 1;\n        return 0;\n}")) << qPrintable(c);
}

TEST(Loops, JumpOutOfAnInnerLoopUsesTheDispatchForm) {
  // The inner loop's test sends the run straight to the outer increment: a
  // "continue" of the outer loop, which nested loops cannot say.
  const QString py = gen({start(1), prep(2, "i = 0"), decision(3, "i < 3"), prep(4, "j = 0"), decision(5, "j < 3"),
                          decision(6, "j == 1"), process(7, "i = i + 1"), process(8, "j = j + 1"), output(9, "i"), stop(10),
                          output(11, "j")},
                         {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 9, "Tidak"}, {4, 5}, {5, 6, "Ya"}, {5, 7, "Tidak"}, {6, 7, "Ya"},
                          {6, 11, "Tidak"}, {11, 8}, {8, 5}, {7, 3}, {9, 10}},
                         TargetLang::python);
  EXPECT_TRUE(py.contains("# Alur bagan ini tidak bisa ditulis dengan if/while bertingkat; setiap langkah ditulis sebagai satu kasus.\n"))
      << qPrintable(py);
  EXPECT_TRUE(py.contains("_node = 1\nwhile _node != 0:\n        if _node == 1:\n                _node = 2\n")) << qPrintable(py);
  EXPECT_TRUE(py.contains("        elif _node == 6:\n                if (j == 1):\n                        _node = 7\n"
                          "                else:\n                        _node = 11\n")) << qPrintable(py);
}

TEST(Loops, DuplicatedTailsAreBoundedByTheDispatchForm) {
  // Twenty if/else that meet again: 2^20 copies of the tail when nested.
  auto m = std::make_unique<FlowchartModel>();
  m->addNode(FlowNode(1, QPointF(100, 100), "Mulai", 0xFF66BB6Au, FlowNodeShape::rounded, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt, true));
  qint64 prev = 1, id = 2;
  for (int k = 0; k < 20; ++k) {
    const qint64 d = id++, a = id++, b = id++, j = id++;
    m->addNode(FlowNode(d, QPointF(100, 100), "Kondisi", 0u, FlowNodeShape::diamond, QString("x > %1").arg(k), std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, true));
    m->addNode(FlowNode(a, QPointF(100, 100), "P", 0u, FlowNodeShape::rectangle, QString("x = x + 1"), std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, true));
    m->addNode(FlowNode(b, QPointF(100, 100), "P", 0u, FlowNodeShape::rectangle, QString("x = x + 2"), std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, true));
    m->addNode(FlowNode(j, QPointF(100, 100), "Output", 0u, FlowNodeShape::parallelogram, QString("x"), QString("output"),
                        std::nullopt, std::nullopt, std::nullopt, true));
    m->addEdge(Edge(prev, d));
    m->addEdge(Edge(d, a, QString("Ya")));
    m->addEdge(Edge(d, b, QString("Tidak")));
    m->addEdge(Edge(a, j));
    m->addEdge(Edge(b, j));
    prev = j;
  }
  const QString c = generateCode(*m, TargetLang::c);
  EXPECT_LT(c.size(), 20000) << c.size();
  EXPECT_TRUE(c.contains("terlalu bercabang")) << qPrintable(c.left(400));
}

TEST(Faults, TypesDeclarationsAndLiterals) {
  // A type the learner wrote is kept.
  const QString c = gen({start(1), prep(2, "double y = 5"), output(3, "y / 2"), stop(4)}, {{1, 2}, {2, 3}, {3, 4}}, TargetLang::c);
  EXPECT_TRUE(c.contains("double y = 5;")) << qPrintable(c);
  EXPECT_TRUE(c.contains("printf(\"%.16g\\n\", y / 2);")) << qPrintable(c);
  // Wrapping a numeric input leaves the text in quotes alone.
  const QString dart = gen({start(1), input(2, "n"), output(3, "'n = ' + n"), output(4, "n * 2"), stop(5)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, TargetLang::dart);
  EXPECT_TRUE(dart.contains("print('n = ' + n.toString());")) << qPrintable(dart);
  // Declared once: a later input or assignment assigns.
  const QString java = gen({start(1), process(2, "n = 0"), input(3, "n"), output(4, "n * 2"), input(5, "n"), stop(6)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, TargetLang::java);
  EXPECT_EQ(java.count("var n") + java.count("int n"), 1) << qPrintable(java);
  EXPECT_TRUE(java.contains("n = Integer.parseInt(_sc.nextLine().trim());")) << qPrintable(java);
  const QString cc = gen({start(1), input(2, "n"), output(3, "n * 2"), input(4, "n"), stop(5)}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}},
                         TargetLang::c);
  EXPECT_EQ(cc.count("double n;"), 1) << qPrintable(cc);
  // A variable set in both sides of a branch and read after a loop is
  // declared before the body in block-scoped languages.
  const QString cpp = gen({start(1), prep(2, "i = 0"), decision(3, "i < 3"), process(4, "last = i * 10"), process(5, "i = i + 1"),
                           output(6, "last"), stop(7)},
                          {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 6, "Tidak"}, {4, 5}, {5, 3}, {6, 7}}, TargetLang::cpp);
  EXPECT_TRUE(cpp.contains("        int last = 0;\n")) << qPrintable(cpp);
  EXPECT_TRUE(cpp.contains("last = i * 10;")) << qPrintable(cpp);
}

TEST(Faults, OwnSyntaxForRubyVbAndPhp) {
  const auto chart = model({start(1), input(2, "a"), decision(3, "a > 0"), output(4, "'positif'"), output(5, "'negatif'"), stop(6)},
                           {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 5, "Tidak"}, {4, 6}, {5, 6}});
  const QString rb = generateCode(*chart, TargetLang::ruby);
  EXPECT_TRUE(rb.contains("if (a > 0)\n  puts 'positif'\n  # stop\nelse\n  puts 'negatif'\n  # stop\nend\n")) << qPrintable(rb);
  EXPECT_TRUE(rb.contains("a = _num(gets&.chomp)")) << qPrintable(rb);
  const QString vb = generateCode(*chart, TargetLang::vb);
  EXPECT_TRUE(vb.contains("    If (a > 0) Then\n      Console.WriteLine(\"positif\")\n      ' stop\n    Else\n")) << qPrintable(vb);
  EXPECT_TRUE(vb.contains("    End If\n")) << qPrintable(vb);
  const QString php = generateCode(*chart, TargetLang::php);
  EXPECT_TRUE(php.contains("if ($a > 0) {")) << qPrintable(php);
}

// The analysis of the last chart is kept for the next language; an edit of
// any text or arrow must be seen, and the same chart gives the same program.
TEST(SharedAnalysis, EditsAreSeenAndRepeatsAgree) {
  auto m = model({start(1), input(2, "n"), decision(3, "n > 2"), output(4, "'besar'"), output(5, "'kecil'"), stop(6)},
                 {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 5, "Tidak"}, {4, 6}, {5, 6}});
  const QString first = generateCode(*m, TargetLang::python);
  EXPECT_EQ(generateCode(*m, TargetLang::c).count("scanf("), 1);
  EXPECT_EQ(generateCode(*m, TargetLang::python), first);

  m->updateNode(3, {.payload = QStringLiteral("n > 7")}, false);
  EXPECT_TRUE(generateCode(*m, TargetLang::python).contains("if (n > 7):"));
  // The arrows' labels decide which side is which.
  auto swapped = model({start(1), input(2, "n"), decision(3, "n > 2"), output(4, "'besar'"), output(5, "'kecil'"), stop(6)},
                       {{1, 2}, {2, 3}, {3, 4, "Tidak"}, {3, 5, "Ya"}, {4, 6}, {5, 6}});
  const QString py = generateCode(*swapped, TargetLang::python);
  EXPECT_LT(py.indexOf("print('kecil')"), py.indexOf("print('besar')")) << qPrintable(py);
  EXPECT_NE(py, first);
}

// Whole numbers divide toward zero and leave a remainder that is never
// negative, as a run of the chart does, in every language; a remainder only
// compared with 0 stays as written.
TEST(Faults, WholeDivisionAndRemainderAsTheChartDoesThem) {
  const auto chart = model({start(1), process(2, "a = -7"), process(3, "b = 2"), output(4, "a / b"), output(5, "a % 3"),
                            output(6, "(a + 1) / b"), output(7, "a % -b"), decision(8, "a % 2 == 0"), output(9, "'genap'"),
                            output(10, "a / 2.0"), stop(11)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9, "Ya"}, {8, 10, "Tidak"}, {9, 10}, {10, 11}});
  struct Row { TargetLang lang; QStringList pieces; };
  const Row rows[] = {
      {TargetLang::c, {"a / b", "(a % 3 + 3) % 3", "(a + 1) / b", "(a % (-b) + abs(-b)) % abs(-b)", "a % 2 == 0", "a / 2.0"}},
      {TargetLang::java, {"a / b", "Math.floorMod(a, 3)", "Math.floorMod(a, Math.abs(-b))", "a % 2 == 0"}},
      {TargetLang::csharp, {"(a % 3 + 3) % 3", "Math.Abs(-b)"}},
      {TargetLang::js, {"Math.trunc(a / b)", "(a % 3 + 3) % 3", "Math.trunc((a + 1) / b)", "a % 2 == 0", "a / 2.0"}},
      {TargetLang::php, {"intdiv($a, $b)", "($a % 3 + 3) % 3", "intdiv(($a + 1), $b)", "$a % 2 == 0"}},
      {TargetLang::python, {"int(a / b)", "a % 3", "int((a + 1) / b)", "a % abs(-b)", "a % 2 == 0", "a / 2.0"}},
      {TargetLang::ruby, {"a.fdiv(b).truncate", "a % 3", "a % (-b).abs"}},
      {TargetLang::pascal, {"a div b", "(a mod 3 + 3) mod 3", "(a + 1) div b", "a mod 2 = 0", "a / 2.0"}},
      {TargetLang::dart, {"a ~/ b", "a % 3", "a % -b", "a / 2.0"}},
  };
  for (const Row& r : rows) {
    const QString code = generateCode(*chart, r.lang);
    for (const QString& piece : r.pieces) EXPECT_TRUE(code.contains(piece)) << targetLangName(r.lang).toStdString() << ": " << qPrintable(piece) << "\n" << qPrintable(code);
  }
}

// A variable that first holds a whole number and later a real is declared
// real; an input into a variable declared earlier reads that type.
TEST(Faults, TypesComeFromEveryValueAndReadsFromTheDeclaration) {
  const auto chart = model({start(1), process(2, "x = 5"), process(3, "x = x + 0.5"), process(4, "n = 0"), input(5, "n"),
                            input(6, "h"), output(7, "x + n * h"), stop(8)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}});
  struct Row { TargetLang lang; QStringList pieces; };
  const Row rows[] = {
      {TargetLang::c, {"double x = 5;", "int n = 0;", "scanf(\"%d\", &n);", "double h; scanf(\"%lf\", &h);"}},
      {TargetLang::cpp, {"double x = 5;", "auto n = 0;", "cin >> n;", "double h; cin >> h;"}},
      {TargetLang::java, {"double x = 5;", "n = Integer.parseInt(", "var h = Double.parseDouble(", "_real(x + n * h)"}},
      {TargetLang::csharp, {"double x = 5;", "n = int.Parse(", "var h = double.Parse("}},
      {TargetLang::pascal, {"x: real;", "n: integer;", "h: real;"}},
      {TargetLang::dart, {"num x = 5;", "n = int.parse("}},
  };
  for (const Row& r : rows) {
    const QString code = generateCode(*chart, r.lang);
    for (const QString& piece : r.pieces) EXPECT_TRUE(code.contains(piece)) << targetLangName(r.lang).toStdString() << ": " << qPrintable(piece) << "\n" << qPrintable(code);
  }
}

// C and C++ read a text as the whole line, print reals with sixteen digits
// and C knows true and false; C joins texts in char arrays its own runner
// also runs.
TEST(Faults, CTextLinesRealsBooleansAndJoins) {
  const auto chart = model({start(1), input(2, "nama"), process(3, "salam = 'Halo ' + nama"), process(4, "salam = salam + '!'"),
                            output(5, "salam"), process(6, "ok = true"), output(7, "ok"), output(8, "1234567.5"), stop(9)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}});
  const QString c = generateCode(*chart, TargetLang::c);
  for (const char* piece : {"#include <stdbool.h>", "char nama[256]; scanf(\" %255[^\\n]\", nama);",
                            "char salam[256]; snprintf(salam, 256, \"Halo %s\", nama);",
                            "snprintf(_buf, 256, \"%s!\", salam); strcpy(salam, _buf);", "bool ok = true;",
                            "printf(\"%s\\n\", (ok) ? \"true\" : \"false\");", "printf(\"%.16g\\n\", 1234567.5);"})
    EXPECT_TRUE(c.contains(QLatin1String(piece))) << piece << "\n" << qPrintable(c);
  EXPECT_FALSE(c.contains("malloc")) << qPrintable(c);
  const QString cpp = generateCode(*chart, TargetLang::cpp);
  for (const char* piece : {"#include <iomanip>", "cout << setprecision(16);", "string nama; getline(cin >> ws, nama);"})
    EXPECT_TRUE(cpp.contains(QLatin1String(piece))) << piece << "\n" << qPrintable(cpp);
}

// Python needs a statement in an arm that only reaches Stop; PHP keeps the
// no-Start comment inside its tags; Pascal brackets joined comparisons and
// asks fpc for a 32-bit integer.
TEST(Faults, EmptyArmsTagsAndPascalConditions) {
  const QString py = gen({start(1), input(2, "n"), decision(3, "n > 0"), output(4, "'positif'"), stop(5)},
                         {{1, 2}, {2, 3}, {3, 4, "Ya"}, {3, 5, "Tidak"}, {4, 5}}, TargetLang::python);
  EXPECT_TRUE(py.contains("else:\n        # stop\n        pass\n")) << qPrintable(py);
  EXPECT_EQ(gen({process(1, "x = 1")}, {}, TargetLang::php), "<?php\n// No Start node found\n?>\n");
  EXPECT_EQ(mapCondition("(a > 0 and b > 0) or not (c = 1)", TargetLang::pascal),
            "((a > 0)  and  (b > 0))  or   not (c = 1)");
  EXPECT_EQ(mapCondition("x >= 1 && ok", TargetLang::pascal), "(x >= 1)  and  ok");
  EXPECT_TRUE(gen({start(1), stop(2)}, {{1, 2}}, TargetLang::pascal).startsWith("{$mode objfpc}\nprogram FlowchartApp;\n"));
}
