// The languages' table, the frames, and the worked examples of the generator.

#include "chart_builder.h"
#include "services/dartchart/flowchart_analysis.h"
#include "services/translation/target_lang.h"

#include <gtest/gtest.h>

using namespace cgtest;

// Checks the name, label, file extension and indent width for each language, then what the lookups
// by name return for a string they do not accept.
TEST(TargetLangTable, NamesExtensionsIndentAndFallbacks) {
  struct Row { TargetLang lang; const char* name; const char* label; const char* ext; int indent; };
  const Row rows[] = {
      {TargetLang::dart, "dart", "Dart", "dart", 8},       {TargetLang::java, "java", "Java", "java", 8},
      {TargetLang::cpp, "cpp", "C++", "cpp", 8},           {TargetLang::c, "c", "C", "c", 8},
      {TargetLang::js, "js", "JavaScript", "js", 8},       {TargetLang::php, "php", "PHP", "php", 2},
      {TargetLang::pascal, "pascal", "Pascal", "pas", 2},  {TargetLang::python, "python", "Python", "py", 8},
      {TargetLang::ruby, "ruby", "Ruby", "rb", 2},         {TargetLang::vb, "vb", "VB", "vb", 2},
      {TargetLang::csharp, "csharp", "C#", "cs", 2},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(targetLangName(r.lang), QString::fromLatin1(r.name));
    EXPECT_EQ(targetLangLabel(r.lang), QString::fromUtf8(r.label));
    EXPECT_EQ(targetLangExtension(r.lang), QString::fromLatin1(r.ext));
    EXPECT_EQ(generatedIndentWidth(r.lang), r.indent);
    // Looking up the name must lead back to the same language, so each row is checked in both
    // directions.
    EXPECT_EQ(targetLangFromName(QString::fromLatin1(r.name)), r.lang);
  }
  EXPECT_EQ(targetLangFromName("Python"), TargetLang::dart);  // case matters
  EXPECT_EQ(generatedFileName(TargetLang::pascal), "flowchart.pas");
  // A project's language has a lookup of its own with a narrower range: "ruby" names a target
  // language in the table above, yet here it falls back to Dart.
  EXPECT_EQ(targetLangForProjectLanguage("cpp"), TargetLang::cpp);
  EXPECT_EQ(targetLangForProjectLanguage("ruby"), TargetLang::dart);
}

// Without a Start node there is nowhere to begin, so the result is the message alone, in the
// comment syntax of each language and with no frame such as main() around it.
TEST(Frames, ChartWithoutStartIsOneComment) {
  const auto m = model({process(1, "x = 1"), stop(2)}, {{1, 2}});
  EXPECT_EQ(generateCode(*m, TargetLang::dart), "// No Start node found\n");
  // The comment's own closing line ends with a line break like every line.
  EXPECT_EQ(generateCode(*m, TargetLang::pascal), "(* No Start node found\n *)\n");
  EXPECT_EQ(generateCode(*m, TargetLang::python), "# No Start node found\n");
  EXPECT_EQ(generateCode(*m, TargetLang::ruby), "# No Start node found\n");
  EXPECT_EQ(generateCode(*m, TargetLang::vb), "' No Start node found\n");
}

// The arrow from 5 back to 3 closes the loop; "ya" leads into the body and "tidak" leaves it.
TEST(Frames, WhileLoopBecomesForLoopInCAndWhileInPython) {
  const auto chart = model({start(1), process(2, "i = 1"), decision(3, "i <= 10"), output(4, "i"), process(5, "i = i + 1"), stop(6)},
                           {{1, 2}, {2, 3}, {3, 4, "ya"}, {4, 5}, {5, 3}, {3, 6, "tidak"}});
  // C gets a for loop because the node before the condition sets i and the last node of the body
  // steps it. The step moves into the header and must not stay in the body, or i would grow by two
  // each round. The declaration stays in front, so i = 1 appears twice, which changes nothing.
  EXPECT_EQ(generateCode(*chart, TargetLang::c),
            "#include <stdio.h>\n"
            "#include <stdlib.h>\n"
            "#include <string.h>\n"
            "#include <math.h>\n"
            "#include <stdbool.h>\n"
            "int main() {\n"
            "        int i = 1;\n"
            "        for (i = 1; i <= 10; i = i + 1) {\n"
            "                printf(\"%d\\n\", i);\n"
            "        }\n"
            "        return 0;\n"
            "}\n");
  // Python keeps the while form, so here the step has to remain as the last line of the body. The
  // Stop node leaves only a comment.
  EXPECT_EQ(generateCode(*chart, TargetLang::python),
            "i = 1\n"
            "while (i <= 10):\n"
            "        print(i)\n"
            "        i = i + 1\n"
            "# stop\n");
}

// The title n is the variable, and n * 2 is what marks it as a number. Without that arithmetic the
// input would be read as plain text, as the umur example further down shows.
TEST(Frames, NumericInputInDartAndPython) {
  const auto chart = model({start(1), input(2, "n"), output(3, "n * 2"), stop(4)}, {{1, 2}, {2, 3}, {3, 4}});
  EXPECT_EQ(generateCode(*chart, TargetLang::dart),
            "import 'dart:io';\n"
            "void main() {\n"
            "        stdout.write('Masukkan n: ');\n"
            "        var n = num.parse(stdin.readLineSync() ?? '');\n"
            "        print(n * 2);\n"
            "}\n");
  // The helper _num tries int first and float only when that fails, so typing 3 prints 6 and not
  // 6.0, while 2.5 prints 5.0.
  EXPECT_EQ(generateCode(*chart, TargetLang::python),
            "def _num(v):\n"
            "        try:\n"
            "                return int(v)\n"
            "        except ValueError:\n"
            "                return float(v)\n"
            "\n"
            "n = _num(input('Masukkan n: '))\n"
            "print(n * 2)\n"
            "# stop\n");
  // C reads a number and prints it with a number format, never "%s".
  const QString c = generateCode(*chart, TargetLang::c);
  // Nothing takes a remainder of n, so it need not be whole and is read as a double. The format
  // %.16g prints a whole result without a decimal part: 3 gives 6.
  EXPECT_TRUE(c.contains("double n; scanf(\"%lf\", &n);")) << qPrintable(c);
  EXPECT_TRUE(c.contains("printf(\"%.16g\\n\", n * 2);")) << qPrintable(c);
}

// The type comes from the quoted literal: languages with typed declarations must declare nama as
// text, and the quotes change to the double form where single ones do not make a string.
TEST(Frames, PascalTextVariableAndOtherFrames) {
  const auto chart = model({start(1), process(2, "nama = 'Budi'"), stop(3)}, {{1, 2}, {2, 3}});
  // No crt unit: it wraps redirected output at 80 columns.
  EXPECT_EQ(generateCode(*chart, TargetLang::pascal),
            "{$mode objfpc}\nprogram FlowchartApp;\n"
            "var\n"
            "  nama: string;\n"
            "begin\n"
            "  nama := 'Budi';\n"
            "  // stop\n"
            "end.\n");
  // C has no string type, so the text lives in an array with room for 255 characters and the
  // closing zero.
  EXPECT_TRUE(generateCode(*chart, TargetLang::c).contains("        char nama[256] = \"Budi\";\n"));
  // The Java frame opens and closes its Scanner even though this chart reads nothing.
  EXPECT_EQ(generateCode(*chart, TargetLang::java),
            "import java.util.*;\n"
            "public class FlowchartApp {\n"
            "        public static void main(String[] args) {\n"
            "                Scanner _sc = new Scanner(System.in);\n"
            "                String nama = \"Budi\";\n"
            "                _sc.close();\n"
            "        }\n"
            "}\n");
  EXPECT_EQ(generateCode(*chart, TargetLang::csharp),
            "using System;\nclass Program {\n  static void Main() {\n    string nama = \"Budi\";\n    // stop\n  }\n}\n");
  EXPECT_EQ(generateCode(*chart, TargetLang::vb),
            "Module FlowchartApp\n  Sub Main()\n    Dim nama = \"Budi\"\n    ' stop\n  End Sub\nEnd Module\n");
  EXPECT_EQ(generateCode(*chart, TargetLang::php), "<?php\n$nama = 'Budi';\n// stop\n?>\n");
  EXPECT_EQ(generateCode(*chart, TargetLang::js),
            "// Generated JavaScript (Node.js/browser adaptations may be needed)\nlet nama = 'Budi';\n// stop\n");
  // A Pascal chart without assignments or inputs has no var block.
  EXPECT_EQ(generateCode(*model({start(1), output(2, "'hai'"), stop(3)}, {{1, 2}, {2, 3}}), TargetLang::pascal),
            "{$mode objfpc}\nprogram FlowchartApp;\nbegin\n  writeln('hai');\n  // stop\nend.\n");
}

// In C the Stop node and the frame could each supply the closing return, so the count makes sure
// that just one is written. In Dart main() simply ends after the last statement.
TEST(Frames, CEndsWithOneReturnAndDartDropsTheFinalReturn) {
  const auto chart = model({start(1), process(2, "x = 1"), stop(3)}, {{1, 2}, {2, 3}});
  const QString c = generateCode(*chart, TargetLang::c);
  EXPECT_TRUE(c.endsWith("        int x = 1;\n        return 0;\n}\n")) << qPrintable(c);
  EXPECT_EQ(c.count("return 0;"), 1);
  const QString dart = generateCode(*chart, TargetLang::dart);
  EXPECT_TRUE(dart.endsWith("        int x = 1;\n}\n")) << qPrintable(dart);
  // A chart whose only Stop is unreachable: the frame closes it.
  const QString open = generateCode(*model({start(1), process(2, "x = 1"), stop(3)}, {{1, 2}}), TargetLang::c);
  // Only the arrow from 1 to 2 exists here, so the walk ends at node 2 without meeting Stop.
  EXPECT_TRUE(open.endsWith("        int x = 1;\n        return 0;\n}\n")) << qPrintable(open);
}

// Joining text with a number takes a different form in each language; these charts check one form
// after another.
TEST(Statements, OutputStatementsOfTheWorkedExamples) {
  const QString c = gen({start(1), process(2, "r = 2.5"), output(3, "'Rata: ' + r"), output(4, "'100%'"), stop(5)},
                        {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, TargetLang::c);
  // Text and value merge into one format string. As r starts at 2.5 it is a floating-point number
  // and takes %.16g, where a whole number such as i in the loop example takes %d.
  EXPECT_TRUE(c.contains("printf(\"Rata: %.16g\\n\", r);")) << qPrintable(c);
  // A percent sign in the text is doubled, since printf would read a single one as the start of a
  // conversion.
  EXPECT_TRUE(c.contains("printf(\"100%%\\n\");")) << qPrintable(c);

  const QString dart = gen({start(1), input(2, "n"), output(3, "'Nilai: ' + n"), output(4, "n * 2"), stop(5)},
                           {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, TargetLang::dart);
  // Node 4 uses n in arithmetic, which makes it a number, and Dart cannot add a number to a String
  // without toString().
  EXPECT_TRUE(dart.contains("print('Nilai: ' + n.toString());")) << qPrintable(dart);

  const QString pas = gen({start(1), process(2, "luas = 5"), output(3, "'Luas: ' + luas"), stop(4)},
                          {{1, 2}, {2, 3}, {3, 4}}, TargetLang::pascal);
  // Pascal's writeln accepts a list of values of different types, so the plus turns into a comma
  // and no conversion is needed.
  EXPECT_TRUE(pas.contains("writeln('Luas: ', luas);")) << qPrintable(pas);

  // Operators inside quotes stay as written.
  const QString py = gen({start(1), process(2, "x = 1"), output(3, "'a && b' + x"), stop(4)}, {{1, 2}, {2, 3}, {3, 4}},
                         TargetLang::python);
  EXPECT_TRUE(py.contains("print('a && b' + str(x))")) << qPrintable(py);

  // PHP: the prompt line, then the trimmed line read into $n.
  const QString php = gen({start(1), input(2, "n"), stop(3)}, {{1, 2}, {2, 3}}, TargetLang::php);
  EXPECT_TRUE(php.contains("echo 'Masukkan n: ';\n$n = trim(fgets(STDIN));\n")) << qPrintable(php);
}

TEST(Statements, DeclarationsAndPlaceholders) {
  const QString c = gen({start(1), process(2, "x = 5"), process(3, "x = x + 1"), prep(4, "int a = 1, b = 2"), stop(5)},
                        {{1, 2}, {2, 3}, {3, 4}, {4, 5}}, TargetLang::c);
  // The first assignment to x declares it and the second only assigns, because declaring x twice
  // in one block would not compile. The list in the preparation node is split into one declaration
  // per line.
  EXPECT_TRUE(c.contains("        int x = 5;\n        x = x + 1;\n        int a = 1;\n        int b = 2;\n")) << qPrintable(c);

  // A titled node whose payload only counts up is a statement, not a value
  // for the title; Python and Pascal have no "++".
  const QString step = gen({start(1), process(2, "i = 0"), {3, FlowNodeShape::rectangle, "Naik", QString("i++")}, stop(4)},
                           {{1, 2}, {2, 3}, {3, 4}}, TargetLang::python);
  EXPECT_TRUE(step.contains("i = 0\ni = i + 1\n")) << qPrintable(step);
  const QString luas = gen({start(1), process(2, "p = 2"), {3, FlowNodeShape::rectangle, "luas", QString("p * 3")}, stop(4)},
                           {{1, 2}, {2, 3}, {3, 4}}, TargetLang::python);
  // The opposite case: p * 3 is a bare value, so the title luas becomes the variable that receives
  // it.
  EXPECT_TRUE(luas.contains("luas = p * 3\n")) << qPrintable(luas);

  const QString empty = gen({start(1), {2, FlowNodeShape::rectangle, "Proses"}, stop(3)}, {{1, 2}, {2, 3}}, TargetLang::c);
  // With no payload there is nothing to run, so the node leaves a comment that begins with its
  // title and asks for the payload to be filled in.
  EXPECT_TRUE(empty.contains("// Proses — isi ekspresi/assignment di kolom Payload")) << qPrintable(empty);

  const QString noVar = gen({start(1), input(2, ""), stop(3)}, {{1, 2}, {2, 3}}, TargetLang::python);
  EXPECT_TRUE(noVar.contains("# input diminta (tidak ada nama variabel)")) << qPrintable(noVar);

  const QString umur = gen({start(1), input(2, "Input", "umur"), stop(3)}, {{1, 2}, {2, 3}}, TargetLang::python);
  // When a payload is given, it names the variable and the title only appears in the prompt. No
  // arithmetic touches umur, so input() is used without _num.
  EXPECT_TRUE(umur.contains("umur = input('Input: umur ')")) << qPrintable(umur);
}

// The five entries are sorted by level and by the wording of the message. The two warnings are
// unresolved symbols, and the three errors split into one semantic and two syntax errors.
TEST(AnalysisSummary, CountsByLevelAndMessage) {
  FlowchartAnalysis a;
  EXPECT_EQ(a.semanticErrors() + a.syntaxErrors() + a.unresolvedSymbols(), 0);
  a.diagnostics = {{FlowDiagLevel::warning, "Unresolved function: foo", "main.dart", 3},
                   {FlowDiagLevel::warning, "Unresolved function: bar", "main.dart", 4},
                   {FlowDiagLevel::error, "Dart semantic error: setter x returns a value", "a.dart", 1},
                   {FlowDiagLevel::error, "File tidak ditemukan: lib/b.dart", "main.dart", 1},
                   {FlowDiagLevel::error, "Semantic trouble", "a.dart", 2}};
  EXPECT_EQ(a.unresolvedSymbols(), 2);
  EXPECT_EQ(a.semanticErrors(), 1);
  // An error without the full semantic wording counts as syntax, even the missing file: 3 errors -
  // 1 semantic = 2.
  EXPECT_EQ(a.syntaxErrors(), 2);  // "Semantic" alone is no semantic error
}
