// Charting a Dart project: which files are read, what is indexed, which
// cycles and findings come out, and which function is charted.

#include <gtest/gtest.h>

#include "dart_chart_util.h"

using namespace charttest;

namespace {

const QString kMain = QStringLiteral("main.dart");

}  // namespace

TEST(DartChartAnalysis, MissingEntryGivesOneErrorAndNoChart) {
  const FlowchartAnalysis a = analyze({{kMain, "void main() {}"}}, QStringLiteral("lib/app.dart"));
  EXPECT_EQ(findingLines(a), QStringList{"error lib/app.dart:1 File tidak ditemukan: lib/app.dart"});
  EXPECT_EQ(a.filesAnalyzed, 0);
  EXPECT_TRUE(a.nodes.isEmpty());
  EXPECT_TRUE(a.edges.isEmpty());
  EXPECT_EQ(a.syntaxErrors(), 1);
}

// The limit is inclusive and counts the characters of the QString: 200000 are still parsed, 200001
// are not.
TEST(DartChartAnalysis, SourcesUpToTheLimitAreParsedLongerOnesAreNot) {
  const QString head = QStringLiteral("void main() { print(1); }\n//");
  for (const int size : {200000, 200001}) {
    // The head is 28 characters long and ends in an open line comment, so the 199972 or 199973
    // added characters change the length without adding a statement to chart.
    const QString src = head + QString(size - head.size(), u'x');
    ASSERT_EQ(src.size(), size);
    const FlowchartAnalysis a = analyzeMain(src);
    if (size == 200000) {
      EXPECT_TRUE(a.diagnostics.isEmpty());
      EXPECT_EQ(a.filesAnalyzed, 1);
      // Start, the print and Stop.
      EXPECT_EQ(a.nodes.size(), 3);
    } else {
      // An oversized file gives a warning, not an error. Since it is not parsed, it adds nothing
      // to the file count, the index or the chart, and no second finding complains about a missing
      // main().
      EXPECT_EQ(findingLines(a), QStringList{"warning main.dart:1 File terlalu besar untuk dianalisis: main.dart"});
      EXPECT_EQ(a.filesAnalyzed, 0);
      EXPECT_TRUE(a.nodes.isEmpty());
      EXPECT_TRUE(a.functions.isEmpty());
    }
  }
}

TEST(DartChartAnalysis, SyntaxErrorsAreFindingsAndTheTreeIsStillCharted) {
  const FlowchartAnalysis a = analyzeMain(
      "void main() {\n"
      "  print('a')\n"
      "  int x = 1;\n"
      "  print(x)\n"
      "}\n");
  EXPECT_EQ(findingLines(a), (QStringList{"error main.dart:2 Expected to find ';'.",
                                          "error main.dart:4 Expected to find ';'."}));
  EXPECT_EQ(a.syntaxErrors(), 2);
  // Recovery keeps the statements on both sides of each error, so all three still get their node.
  EXPECT_EQ(nodeLines(a.nodes),
            (QStringList{"1 start Start", "2 output print('a')", "3 variable x", "4 output print(x)", "5 stop Stop"}));
}

TEST(DartChartAnalysis, LocalImportsAreFollowedOthersIgnored) {
  const FlowchartAnalysis a = analyze({{kMain,
                                        "import 'dart:io';\n"
                                        "import 'package:path/path.dart';\n"
                                        "import '../lib/util.dart';\n"
                                        "import 'missing.dart';\n"
                                        "import './util.dart';\n"
                                        "void main() { hitung(); }\n"},
                                       {"util.dart", "int hitung() => 1;\n"},
                                       {"unused.dart", "void lain() {}\n"}});
  EXPECT_EQ(findingLines(a), QStringList{"warning main.dart:4 Import tidak ditemukan: missing.dart"});
  EXPECT_EQ(a.filesAnalyzed, 2);  // unused.dart is not reached
  // '../lib/util.dart' and './util.dart' both lead to util.dart, which is analyzed once but
  // counted as two resolved imports.
  EXPECT_EQ(a.importsResolved, 2);  // a repeated import counts again
  EXPECT_TRUE(a.functions.contains("util.dart:hitung"));
  EXPECT_FALSE(a.functions.contains("unused.dart:lain"));
  EXPECT_TRUE(a.cycles.isEmpty());
}

// The expected key is empty when nothing matches. A path that is no key itself can still match by
// its last segment, as src/util.dart does with util.dart. This does not work the other way round:
// deep.dart does not find src/deep.dart, because the segment must itself be a key.
TEST(DartChartAnalysis, ImportUrisResolveAgainstTheProjectKeys) {
  const QHash<QString, QString> files{{"main.dart", ""}, {"util.dart", ""}, {"src/deep.dart", ""}};
  const struct {
    const char* uri;
    const char* key;
  } cases[] = {
      {"util.dart", "util.dart"},         {"./util.dart", "util.dart"},       {"../../util.dart", "util.dart"},
      {"src/util.dart", "util.dart"},     {".././util.dart", "util.dart"},    {"src/deep.dart", "src/deep.dart"},
      {"other/deep.dart", ""},            {"deep.dart", ""},                  {"utils.dart", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dartchart::resolveImport(c.uri, files), QString::fromLatin1(c.key)) << c.uri;
}

TEST(DartChartAnalysis, ImportCycles) {
  const FlowchartAnalysis pair = analyze({{"a.dart", "import 'b.dart';\nvoid main() {}\n"},
                                          {"b.dart", "import 'a.dart';\n"}},
                                         "a.dart");
  EXPECT_EQ(pair.filesAnalyzed, 2);
  // The import that closes the cycle counts as resolved too, so two files that import each other
  // give 2.
  EXPECT_EQ(pair.importsResolved, 2);
  EXPECT_EQ(pair.cycles, QStringList{"a.dart -> b.dart -> a.dart"});
  EXPECT_TRUE(pair.diagnostics.isEmpty());

  const FlowchartAnalysis self = analyze({{"a.dart", "import 'a.dart';\nvoid main() {}\n"}}, "a.dart");
  EXPECT_EQ(self.cycles, QStringList{"a.dart -> a.dart"});

  // Two cycles through one file, each reported once, in walk order.
  const FlowchartAnalysis two = analyze({{"a.dart", "import 'b.dart';\nimport 'c.dart';\n"},
                                         {"b.dart", "import 'a.dart';\n"},
                                         {"c.dart", "import 'b.dart';\nimport 'a.dart';\n"}},
                                        "a.dart");
  // The files also form a -> c -> b -> a, which is not listed: b has already been walked from a
  // when c imports it, so it is not entered again. A change in the walk order would change this
  // list.
  EXPECT_EQ(two.cycles, (QStringList{"a.dart -> b.dart -> a.dart", "a.dart -> c.dart -> a.dart"}));
}

TEST(DartChartAnalysis, LongImportChainsDoNotExhaustTheStack) {
  QHash<QString, QString> files;
  const int n = 3000;
  // Each file imports the next and the modulo makes f2999 import f0, so the whole project is one
  // ring. A walk that recursed once per import would nest 3000 calls deep here.
  for (int i = 0; i < n; ++i)
    files.insert(QStringLiteral("f%1.dart").arg(i), QStringLiteral("import 'f%1.dart';\nvoid g%2() {}\n").arg((i + 1) % n).arg(i));
  const FlowchartAnalysis a = analyze(files, "f0.dart");
  EXPECT_EQ(a.filesAnalyzed, n);
  EXPECT_EQ(a.importsResolved, n);
  // An assertion that stops the test, since the lines below index the first cycle.
  ASSERT_EQ(a.cycles.size(), 1);
  EXPECT_TRUE(a.cycles[0].startsWith("f0.dart -> f1.dart -> f2.dart"));
  EXPECT_TRUE(a.cycles[0].endsWith("f2999.dart -> f0.dart"));
}

TEST(DartChartAnalysis, SymbolIndex) {
  const FlowchartAnalysis a = analyzeMain(
      "/// Menghitung luas.\n"
      "int luas(int w, {required int h, int d = 2}) => w * h;\n"
      "class Kotak {\n"
      "  int sisi = 1;\n"
      "  Kotak(this.sisi);\n"
      "  int get keliling => 4 * sisi;\n"
      "  void cetak(String awalan) { print(awalan); }\n"
      "}\n"
      "enum Warna { merah }\n"
      "int get nilai => 1;\n"
      "set nilai(int v) {}\n"
      "void main() {}\n");
  QStringList keys;
  for (const auto& [key, decl] : a.functions)
    keys << key + u' ' + functionKindName(decl.kind) + u' ' + QString::number(decl.line) + u' ' + decl.params.join(',');
  EXPECT_EQ(keys, (QStringList{"main.dart:luas FunctionKind.function 2 w,h,d",
                               "main.dart:Kotak FunctionKind.classDecl 3 ",
                               "main.dart:Kotak.keliling FunctionKind.getter 6 ",
                               "main.dart:Kotak.cetak FunctionKind.method 7 awalan",
                               // the setter replaces the getter of its name, keeping its place
                               "main.dart:nilai FunctionKind.setter 11 v",
                               "main.dart:main FunctionKind.function 12 "}));
  EXPECT_EQ(a.symbolCount, 6);
  const FunctionDecl* luas = a.functions.find("main.dart:luas");
  // The source text starts at the doc comment, while the line recorded above is that of the
  // declaration itself, 2 and not 1.
  EXPECT_EQ(luas->sourceCode, "/// Menghitung luas.\nint luas(int w, {required int h, int d = 2}) => w * h;");
  EXPECT_EQ(luas->signature(), "main.dart:luas(w, h, d)");
  // Without parameters the signature has no parentheses.
  EXPECT_EQ(a.functions.find("main.dart:main")->signature(), "main.dart:main");
  const FunctionDecl* kotak = a.functions.find("main.dart:Kotak");
  EXPECT_TRUE(kotak->sourceCode.startsWith("class Kotak {\n"));
  EXPECT_TRUE(kotak->sourceCode.endsWith("print(awalan); }\n}"));
  // A class entry has its text but no body and no parsed file, so code that takes entries from the
  // index must not count on either.
  EXPECT_EQ(kotak->body, nullptr);
  EXPECT_FALSE(kotak->parsedFile);
}

TEST(DartChartAnalysis, SetterThatReturnsAValueIsASemanticError) {
  const FlowchartAnalysis a = analyzeMain(
      "var _v = 0;\n"
      "set nilai(int v) {\n"
      "  if (v < 0) {\n"
      "    return 1;\n"
      "  }\n"
      "  return 2;\n"
      "}\n"
      "set aman(int v) { void f() { return; } _v = v; }\n"
      "class K {\n"
      "  set nilai(int v) { return 3; }\n"
      "}\n"
      "void main() {}\n");
  EXPECT_EQ(findingLines(a),
            QStringList{"error main.dart:4 Dart semantic error: setter \"nilai\" tidak boleh mengembalikan nilai (return)"});
  EXPECT_EQ(a.semanticErrors(), 1);
  EXPECT_EQ(a.syntaxErrors(), 0);
}

TEST(DartChartAnalysis, EntryFunctionChoice) {
  const FlowchartAnalysis area = analyzeMain(
      "int get versi => 1;\n"
      "double area(double w, double h) {\n"
      "  return w * h;\n"
      "}\n"
      "void lain() {}\n");
  EXPECT_EQ(findingLines(area),
            QStringList{QStringLiteral("warning main.dart:2 Tidak ada fungsi main() di main.dart — memakai area()")});
  EXPECT_EQ(nodeLines(area.nodes), (QStringList{"1 start Start", "2 return return w * h;", "3 stop Stop"}));
  EXPECT_EQ(area.functions.find("main.dart:area")->signature(), "main.dart:area(w, h)");

  const FlowchartAnalysis getterOnly = analyzeMain("int get versi => 1;\nclass A { void main() {} }\n");
  // A method called main does not count as the entry, nor does a getter of another name. The chart
  // is then Start joined to Stop, unlike the missing entry file, which leaves no nodes at all.
  EXPECT_EQ(findingLines(getterOnly),
            QStringList{QStringLiteral("warning main.dart:1 Tidak ada fungsi main() di main.dart — flowchart kosong")});
  EXPECT_EQ(nodeLines(getterOnly.nodes), (QStringList{"1 start Start", "2 stop Stop"}));
  EXPECT_EQ(edgeLines(getterOnly.edges), QStringList{"1>2"});
  EXPECT_EQ(meta(getterOnly.nodes[0], "line"), "1");

  // main wins wherever it stands, even as a getter.
  const FlowchartAnalysis mainGetter = analyzeMain("void awal() {}\nget main => 0;\n");
  EXPECT_TRUE(mainGetter.diagnostics.isEmpty());
  // The expression body 0 adds no node of its own.
  EXPECT_EQ(nodeLines(mainGetter.nodes), (QStringList{"1 start Start", "2 stop Stop"}));
}

TEST(DartChartAnalysis, UnresolvedCallsAreWarningsCountedApart) {
  const FlowchartAnalysis a = analyzeMain("void main() {\n  hitung();\n  tampil(1);\n  Kotak.buat();\n}\n");
  EXPECT_EQ(findingLines(a), (QStringList{"warning main.dart:2 Unresolved function: hitung",
                                          "warning main.dart:3 Unresolved function: tampil"}));
  EXPECT_EQ(a.unresolvedSymbols(), 2);
  EXPECT_EQ(a.syntaxErrors(), 0);
  EXPECT_EQ(a.semanticErrors(), 0);
  // Call sites hold no entry for a call whose target was not found.
  EXPECT_TRUE(a.callSites.isEmpty());
}
