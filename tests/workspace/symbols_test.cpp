// Project symbols for the editor, function headers and import lines.
#include <gtest/gtest.h>

#include "services/projects/symbol_scan.h"

using namespace projects;

namespace {
// Keeps the order and any repeats, so comparing the result also fails on a symbol that is listed
// twice or out of place.
QStringList names(const QList<ExternalSymbol>& list) {
  QStringList out;
  for (const ExternalSymbol& s : list) out << s.name;
  return out;
}
// The pointer aims into `list` itself: pass a named list that outlives it, not a temporary. It is
// null when the name is absent, and the first match wins.
const ExternalSymbol* find(const QList<ExternalSymbol>& list, const QString& name) {
  for (const ExternalSymbol& s : list)
    if (s.name == name) return &s;
  return nullptr;
}
}  // namespace

TEST(ProjectSymbols, KindsPerLanguageAndHiddenNames) {
  const auto py = scanFileSymbols("shapes.py", "class Shape:\n    pass\n\ndef area(r):\n    return r\n\n_x = 1\n");
  // ASSERT ends the test on a null result, before the next line reads `kind` through it.
  ASSERT_TRUE(find(py, "Shape"));
  EXPECT_EQ(find(py, "Shape")->kind, SuggestionKind::class_);
  EXPECT_EQ(find(py, "area")->kind, SuggestionKind::function);
  EXPECT_FALSE(find(py, "_x"));
  // `r` is a parameter of `area`, not a name of the file itself.
  EXPECT_FALSE(find(py, "r"));
  const auto c = scanFileSymbols("geo.h", "struct Point { int x; };\nint count;\nint add(int a, int b);\n");
  EXPECT_EQ(find(c, "Point")->kind, SuggestionKind::class_);
  EXPECT_EQ(find(c, "count")->kind, SuggestionKind::variable);
  EXPECT_EQ(find(c, "add")->kind, SuggestionKind::function);
  const auto dart = scanFileSymbols("util.dart", "int tambah(int a, int b) => a + b;\nvoid _helper() {}\nclass Box {}\n");
  EXPECT_TRUE(find(dart, "tambah"));
  EXPECT_EQ(find(dart, "Box")->kind, SuggestionKind::class_);
  EXPECT_FALSE(find(dart, "_helper"));
  EXPECT_FALSE(find(dart, "print"));
  // The extension picks the scanner: a `.pas` file gives an empty list although its text declares
  // a procedure.
  EXPECT_TRUE(scanFileSymbols("u.pas", "procedure p; begin end;").isEmpty());
  EXPECT_EQ(dartReservedWords().size(), 59);
}

TEST(ProjectSymbols, OnlyImportedFilesReachTheEditor) {
  auto sym = [](const QString& name, const QString& file) {
    ExternalSymbol s;
    s.name = name;
    s.sourceFile = file;
    return s;
  };
  // The header and the source of one name are both present because an include of `math_util.h`
  // must bring in the symbols of `math_util.c` as well.
  const SymbolMap map{{"utils.py", {sym("add", "utils.py")}},
                      {"math_util.h", {sym("mh", "math_util.h")}},
                      {"math_util.c", {sym("mc", "math_util.c")}},
                      {"util.dart", {sym("ud", "util.dart")}},
                      {"c++.py", {sym("weird", "c++.py")}}};
  // The module name has to match whole: `utils.sub` still finds `utils.py`, while `utils_extra`
  // finds nothing. A Dart import with a prefix gives no bare names.
  const std::pair<const char*, QStringList> cases[] = {
      {"from utils import add", {"add"}},
      {"import utils", {"add"}},
      {"import utils.sub", {"add"}},
      {"import utils_extra", {}},
      {"#include \"math_util.h\"", {"mh", "mc"}},
      {"import 'util.dart';", {"ud"}},
      {"import 'util.dart' as u;", {}},
      // A file name is matched as text, never as a pattern.
      {"import c++", {"weird"}},
      {"import cccc", {}},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(names(externalSymbolsFor(map, QString::fromUtf8(text))), expected) << text;
}

TEST(ProjectSymbols, FunctionHeadersAndSuggestions) {
  // `hitung` is indented and `numbers` has a generic return type; neither is expected in the
  // extracted list.
  const QString util = "void greet(String name) {\n}\n  int hitung() {\n}\nList<int> numbers() {\n}\nint tambah(int a, int b) => a + b;\n";
  EXPECT_EQ(extractFunctions(util), QStringList({"void greet(String name)", "int tambah(int a, int b)"}));
  // `other.dart` is in the map but not imported by the text, so its `x` must stay out of the
  // suggestions.
  const FunctionMap fns{{"util.dart", extractFunctions(util)}, {"other.dart", {"void x()"}}};
  const QStringList s = functionSuggestions(fns, "import 'util.dart';\nvoid main() {}");
  EXPECT_EQ(s, QStringList({"util.dart: void greet(String name)", "util.dart: int tambah(int a, int b)"}));
  // The pair turns the order of the text round: the header comes first, the file second.
  EXPECT_EQ(splitSuggestion(s.first()), std::make_pair(QString("void greet(String name)"), QString("util.dart")));
  EXPECT_EQ(callForSuggestion(s.first()), "greet();");
}

TEST(ProjectSymbols, ImportLinesGoAfterTheLastImport) {
  // With no import to follow, the line goes to the very top, above the comment, with a blank line
  // after it.
  EXPECT_EQ(insertImport("// hi\nvoid main() {}", "c.dart"), "import 'c.dart';\n\n// hi\nvoid main() {}");
  EXPECT_EQ(insertImport("import 'a.dart';\nimport 'b.dart';\n\nvoid main() {}", "c.dart"),
            "import 'a.dart';\nimport 'b.dart';\nimport 'c.dart';\n\nvoid main() {}");
  // A file that is already imported leaves the text as it was, so repeating the insertion adds
  // nothing.
  EXPECT_EQ(insertImport("import 'c.dart';\n", "c.dart"), "import 'c.dart';\n");
}
