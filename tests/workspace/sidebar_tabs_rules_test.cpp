// The sidebar tabs' and palette's rules: analyser input, when a chart is
// current, the summary line, the handed-over document, line offsets, palette
// symbols and the examples' content.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "services/dartchart/code_flow_analyzer.h"
#include "services/projects/code_chart_rules.h"
#include "services/projects/code_examples.h"
#include "services/projects/palette_symbols.h"
#include "services/projects/starters.h"

using namespace projects;

namespace {
// The id also sets the height, so node(3) sits at (0, 300) and nodes with different ids do not
// overlap.
FlowNode node(NodeId id) { return FlowNode(id, QPointF(0, 100 * id), QStringLiteral("n"), 0xFF2196F3u); }
}  // namespace

TEST(CodeChartRules, InputTakesDartFilesAndTheLiveTextOfTheCurrentFile) {
  // The stored "old" differs from the live text on purpose, so the test can tell which of the two
  // was used for main.dart.
  const QHash<QString, QString> disk{{"main.dart", "old"}, {"util.dart", "int f() => 1;"}, {"x.DART", "y"}};
  // A name missing from the hash gives an empty string here, not nullopt, so this reader never
  // reports a failure. The second reader below has to return nullopt itself.
  auto read = [&](const QString& f) -> std::optional<QString> { return disk.value(f); };
  const auto files = chartInputFiles({"main.dart", "notes.py", "util.dart", "x.DART"}, read, "main.dart", "live");
  EXPECT_EQ(files.size(), 3);
  EXPECT_EQ(files.value("main.dart"), "live");
  EXPECT_EQ(files.value("util.dart"), "int f() => 1;");
  EXPECT_FALSE(files.contains("notes.py"));

  // One unreadable file leaves the current file alone; a current file of any
  // extension is the entry.
  auto failing = [&](const QString& f) -> std::optional<QString> {
    if (f == "util.dart") return std::nullopt;
    return disk.value(f);
  };
  // main.dart reads without trouble, yet it is left out as well: a single failed read drops every
  // file from disk. The live text of script.py remains, although it is not a Dart name.
  const auto alone = chartInputFiles({"main.dart", "util.dart"}, failing, "script.py", "void main() {}");
  EXPECT_EQ(alone.keys(), QStringList({"script.py"}));
}

// The chart is compared with the text it was made from after trimming both ends, so blank lines
// around the code do not make it stale, but a changed character inside does.
TEST(CodeChartRules, ChartStaysCurrentAcrossOuterBlanksOnly) {
  const QList<FlowNode> nodes{node(1)};
  const QString source = "void main() {\n  print(1);\n}";
  EXPECT_TRUE(isChartCurrent(nodes, source, source));
  EXPECT_TRUE(isChartCurrent(nodes, source, "\n  " + source + "\n\n"));
  EXPECT_FALSE(isChartCurrent(nodes, source, "void main() {\n  print(2);\n}"));
  // Without nodes there is no chart to be current, even when the two texts are equal.
  EXPECT_FALSE(isChartCurrent({}, source, source));
}

TEST(CodeChartRules, SummaryCountsUnresolvedCallsApartFromErrors) {
  // A null analysis, as before the first run, gives the full line with zeros, so the layout does
  // not change.
  EXPECT_EQ(chartSummaryLine(nullptr),
            "Files: 0 \u2022 Imports: 0 \u2022 Symbols: 0 \u2022 Unresolved: 0 \u2022 Errors: 0 \u2022 Semantic: 0 "
            "\u2022 Cycles: 0");
  FlowchartAnalysis a;
  a.filesAnalyzed = 2;
  a.importsResolved = 1;
  a.symbolCount = 3;
  a.cycles = {"a.dart -> b.dart -> a.dart", "c.dart -> c.dart"};
  // Each of the three entries lands in a different count. The warning about an unresolved function
  // goes to Unresolved, the plain error to Errors, and the error whose text starts with
  // "semantic:" to Semantic. The last one is not counted under Errors too, which therefore stays
  // at 1.
  a.diagnostics = {{FlowDiagLevel::warning, "Unresolved function 'hitung'", "main.dart", 4},
                   {FlowDiagLevel::error, "Expected ';'", "main.dart", 2},
                   {FlowDiagLevel::error, "semantic: setter without parameter", "util.dart", 9}};
  EXPECT_EQ(chartSummaryLine(&a),
            "Files: 2 \u2022 Imports: 1 \u2022 Symbols: 3 \u2022 Unresolved: 1 \u2022 Errors: 1 \u2022 Semantic: 1 "
            "\u2022 Cycles: 2");
}

TEST(CodeChartRules, TwoFileProjectCountsAndUnresolvedCallsAreWarnings) {
  const QHash<QString, QString> files{
      {"main.dart", "import 'util.dart';\nvoid main() {\n  tambah(1, 2);\n  hilang();\n}"},
      {"util.dart", "int tambah(int a, int b) {\n  return a + b;\n}"}};
  // This runs the real analyser instead of a hand-made result. tambah() is found through the
  // import, while hilang() is defined in neither file and must show up as the one unresolved call
  // without raising the error count.
  FlowchartAnalysis a = CodeFlowAnalyzer(files, "main.dart", kChartFileLimit).analyze();
  const QString line = chartSummaryLine(&a);
  EXPECT_TRUE(line.startsWith("Files: 2 \u2022 Imports: 1 \u2022 ")) << line.toStdString();
  // The symbol count stands between the two pieces checked, and it is left open so that this test
  // does not depend on what the analyser counts as a symbol.
  EXPECT_TRUE(line.contains("Unresolved: 1 \u2022 Errors: 0")) << line.toStdString();
}

TEST(CodeChartRules, HandedOverDocumentTakesTheNextFreeId) {
  QList<FlowNode> nodes;
  for (NodeId id : {3, 12, 1, 7}) nodes.append(node(id));
  // The next id is the largest plus one, 12 + 1 = 13. Neither the node count (4) nor the last
  // node's id (7) would do, since the new id could then already be taken. An empty chart starts at
  // 1.
  EXPECT_EQ(nextFreeNodeId(nodes), 13);
  EXPECT_EQ(nextFreeNodeId({}), 1);
  const Json doc = chartSnapshot(nodes, {Edge(3, 12)});
  // The checks below index into the document by key, so the test stops here if it is not an
  // object.
  ASSERT_TRUE(doc.is_object());
  std::vector<std::string> keys;
  for (auto it = doc.begin(); it != doc.end(); ++it) keys.push_back(it.key());
  // The order of the keys is part of the document. Sorted keys would begin with "edges", so the
  // JSON type used has to keep insertion order.
  EXPECT_EQ(keys, (std::vector<std::string>{"nextId", "nodes", "edges"}));
  EXPECT_EQ(doc["nextId"], 13);
  EXPECT_EQ(doc["nodes"].size(), 4u);
  EXPECT_EQ(doc["edges"].size(), 1u);
  EXPECT_EQ(chartSnapshot({}, {})["nextId"], 1);
}

TEST(CodeChartRules, WorkbenchLanguageFollowsTheEditorLanguage) {
  const std::pair<const char*, TargetLang> cases[] = {{"c", TargetLang::c},          {"cpp", TargetLang::cpp},
                                                      {"python", TargetLang::python}, {"pascal", TargetLang::pascal},
                                                      {"dart", TargetLang::dart},     {"java", TargetLang::dart},
                                                      {"", TargetLang::dart}};
  // The last two rows show the fallback: an unknown or empty language selects Dart.
  for (const auto& [lang, target] : cases) EXPECT_EQ(targetLangForWorkspace(lang), target) << lang;
}

TEST(CodeChartRules, LineStartOffsets) {
  const std::tuple<const char*, int, int> cases[] = {
      {"a\nb", 1, 0}, {"a\nb", 2, 2}, {"a\nb", 3, 3}, {"a\nb", 0, 0}, {"a\nb", -4, 0},
      {"", 1, 0},     {"", 7, 0},     {"x\n\nyz\n", 4, 6}, {"x\n\nyz\n", 3, 3}};
  for (const auto& [text, line, offset] : cases) EXPECT_EQ(lineStartOffset(text, line), offset) << text << " " << line;
}

TEST(PaletteSymbols, ClassesAndFunctionsWithTheirLines) {
  const QString text =
      "int tambah(int a, int b) => a + b;\n"
      "var hitung = 3;\n"
      "class Titik {\n"
      "  int x = 0;\n"
      "  void geser(int dx) {}\n"
      "}\n"
      "void Titik() {}\n"
      "void _rahasia() {}\n";
  const QList<PaletteSymbol> symbols = paletteSymbols("main.dart", text);
  QStringList names;
  for (const PaletteSymbol& s : symbols) names << s.name + "@" + QString::number(s.line) + (s.isClass ? "c" : "f");
  // One row per name (the class and the function "Titik" share one), no
  // variables or parameters, private names listed too.
  EXPECT_EQ(names.filter("tambah").size(), 1);
  EXPECT_TRUE(names.contains("tambah@1f")) << names.join(",").toStdString();
  EXPECT_EQ(names.filter(QRegularExpression("^Titik@")).size(), 1) << names.join(",").toStdString();
  EXPECT_TRUE(names.filter("_rahasia@8").size() == 1) << names.join(",").toStdString();
  EXPECT_TRUE(names.filter(QRegularExpression("^(hitung|x|a|b|dx)@")).isEmpty()) << names.join(",").toStdString();
  // first() on an empty list is not allowed, so the test has to stop here when nothing was found.
  ASSERT_FALSE(symbols.isEmpty());
  EXPECT_EQ(symbols.first().subtitle(), "main.dart : baris 1");
  EXPECT_TRUE(isPaletteSymbolFile("util.dart"));
  // Unlike the chart input, which takes "x.DART", this check is case-sensitive.
  EXPECT_FALSE(isPaletteSymbolFile("Util.DART"));
}

TEST(CodeExamples, EachLanguageStartsWithHelloWorldFromItsStarter) {
  // The second column names the starter used for the example's code. C++ takes the C starter but
  // still gets "main.cpp", and an unknown language is treated as Dart.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"dart", "dart", "main.dart"}, {"c", "c", "main.c"},           {"cpp", "c", "main.cpp"},
      {"python", "python", "main.py"}, {"pascal", "pascal", "main.pas"}, {"ruby", "dart", "main.dart"}};
  for (const auto& [content, listLang, file] : cases) {
    const QList<CodeExample> list = codeExamplesFor(content);
    ASSERT_FALSE(list.isEmpty()) << content;
    EXPECT_EQ(list.first().title, "Hello World");
    EXPECT_EQ(list.first().description, "Program pertama: menampilkan teks ke layar");
    EXPECT_EQ(list.first().code, starterTemplate(listLang, "hello-world")) << content;
    EXPECT_EQ(mainFileFor(content), file);
  }
  const CodeExample hello = codeExamplesFor("python").first();
  // The project name is the slug of the title, "helloworld", while the code in the list was made
  // with "hello-world". The listed code is therefore not what gets written for this example.
  EXPECT_EQ(exampleProjectName(hello), "helloworld");
  // "Hello World" is written as the starter of the editor's language, made for the project.
  EXPECT_EQ(exampleText(hello, "pascal", "helloworld"), starterTemplate("pascal", "helloworld"));
  const CodeExample other{"Input & Output", "", "print(input())\n"};
  EXPECT_EQ(exampleProjectName(other), "inputoutput");
  // For any other example the code is returned unchanged; neither the language nor the project
  // name affects it.
  EXPECT_EQ(exampleText(other, "c", "inputoutput"), "print(input())\n");
  EXPECT_EQ(exampleProjectName({"Percabangan (If-Else)", "", ""}), "percabanganif-else");
}
