/*
 * Exercises the edits that can be made to source text, and the plain-language explanations of
 * diagnostics, on short snippets held in strings. An edit that belongs to a diagnostic travels as
 * a record with a kind, a range and sometimes an argument; some records are built by hand and
 * others come from analysing a snippet, yet both go through the same applyFix. A refused edit is
 * nullopt, which differs from text returned unchanged. Import and print conversions take source
 * and return the complete new source, so line breaks, quotes and spacing count in the comparison.
 * The tests share no state and need no order.
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_editing.h"
#include "services/intel/source_analysis.h"

using namespace intel_test;

namespace {

// Fills only the fields that applyFix needs to choose and place an edit. The rangeText field keeps
// its default, so these records do not remember which text was analysed; records that do are tried
// in StaleFixesAreRefusedInEveryLanguage. Message and severity are placeholders.
DartDiagnostic fix(const char* kind, int offset, int length, std::optional<QString> arg = std::nullopt) {
  return DartDiagnostic{DiagSeverity::error, QStringLiteral("m"), offset, length, QString::fromLatin1(kind), std::move(arg)};
}

}  // namespace

TEST(DartQuickFixes, ApplyEachKind) {
  const QString s = QStringLiteral("s = lenght;");
  // Characters 4 to 9 hold "lenght", and the argument replaces exactly those six; the semicolon at
  // 10 stays.
  EXPECT_EQ(DartDiagnostics::applyFix(s, fix("rename", 4, 6, QStringLiteral("length"))), QStringLiteral("s = length;"));
  // The text has 11 characters, so a range from 6 with length 6 would end at 12. A range past the
  // end is refused, not shortened.
  EXPECT_EQ(DartDiagnostics::applyFix(s, fix("rename", 6, 6, QStringLiteral("x"))), std::nullopt);
  EXPECT_EQ(DartDiagnostics::applyFix(QStringLiteral("f(1));"), fix("removeRange", 4, 1)), QStringLiteral("f(1);"));
  const QString three = QStringLiteral("import 'dart:io';\nimport 'dart:math';\nvoid main() {}");
  // The first line takes 18 characters with its line break, so the second import starts at 18. Its
  // 19 characters plus the break make 20, and no empty line remains.
  EXPECT_EQ(DartDiagnostics::applyFix(three, fix("removeImport", 18, 20)),
            QStringLiteral("import 'dart:io';\nvoid main() {}"));
  // On the last line there is no break after the import to take along, and the one before it must
  // stay with "a".
  EXPECT_EQ(DartDiagnostics::applyFix(QStringLiteral("a\nimport 'dart:math';"), fix("removeImport", 2, 19)),
            QStringLiteral("a\n"));
  // The range covers only the first 8 characters, but the function goes as a whole, through its
  // closing brace and the line break after it. The offset tells where to start; the end is found
  // from the code.
  EXPECT_EQ(DartDiagnostics::applyFix(QStringLiteral("void helper() {\n  print(1);\n}\nvoid main() {}"),
                                      fix("removeDeclaration", 0, 8, QStringLiteral("helper"))),
            QStringLiteral("void main() {}"));
  // Without a kind there is no edit to apply, so the result is nullopt even though the range is
  // valid.
  EXPECT_EQ(DartDiagnostics::applyFix(s, DartDiagnostic{DiagSeverity::error, QStringLiteral("m"), 0, 1}), std::nullopt);
}

// Fault mended: a declaration without a brace body of its own is removed
// through its ";", never together with the next declaration's body.
TEST(DartQuickFixes, RemoveDeclarationNeverTakesTheNextBody) {
  const QString arrow = QStringLiteral("Future<int> f() async => 1;\nvoid main() {\n  print(1);\n}\n");
  EXPECT_EQ(dartRemoveDeclaration(arrow, 0), QStringLiteral("void main() {\n  print(1);\n}\n"));
  const QString broken = QStringLiteral("void f()\nvoid main() {\n}\n");
  // Here f has neither a semicolon nor a body before main starts. No end can be found for it, and
  // refusing keeps main whole.
  EXPECT_EQ(dartRemoveDeclaration(broken, 0), std::nullopt);
  // Braces of default values inside the parameter list are not the body.
  EXPECT_EQ(dartRemoveDeclaration(QStringLiteral("void f({int a = 0}) {\n}\nx"), 0), QStringLiteral("x"));
}

// Fault mended: a fix whose range no longer holds the analysed text is refused.
TEST(DartQuickFixes, StaleFixesAreRefusedInEveryLanguage) {
  const QString before = QStringLiteral("void main() { var s = 'a'; print(s.lenght); }");
  const auto list = diagnosticsFor(QStringLiteral("dart"), before).value();
  // This must stop the test on failure, because list[0] is read next.
  ASSERT_EQ(list.size(), 1);
  ASSERT_EQ(list[0].rangeText, QStringLiteral("lenght"));
  EXPECT_EQ(DartDiagnostics::applyFix(before, list[0]),
            QStringLiteral("void main() { var s = 'a'; print(s.length); }"));
  // The user typed two characters before the range after the analysis ran.
  const QString edited = QStringLiteral("void main() { var s = 'ab'; print(s.lenght); }");
  // With the longer string literal, "lenght" starts at 36 instead of 35. The stored range 35 to 40
  // now covers ".lengh", which differs from rangeText, so replacing it would damage the code.
  EXPECT_EQ(DartDiagnostics::applyFix(edited, list[0]), std::nullopt);

  const QString c = QStringLiteral("int main() { prinft(\"x\"); return 0; }");
  const auto cList = diagnosticsFor(QStringLiteral("c"), c).value();
  ASSERT_FALSE(cList.isEmpty());
  ASSERT_TRUE(cList[0].fixKind);
  // Only the presence of a result is checked here, so the suggested spelling itself may change
  // without failing this test.
  EXPECT_TRUE(DartDiagnostics::applyFix(c, cList[0]).has_value());
  // One letter differs and the length is the same, so the range still fits the text. Only
  // comparing the covered text with rangeText can tell that the record is out of date.
  EXPECT_EQ(DartDiagnostics::applyFix(QStringLiteral("int main() { xrinft(\"x\"); return 0; }"), cList[0]), std::nullopt);
}

TEST(DartQuickFixes, AddImportFromTheCommandLineExample) {
  const QString src = QStringLiteral("void main() { print(sqrt(2)); }");
  const auto list = DartDiagnostics::analyze(src);
  ASSERT_EQ(list.size(), 1);
  // The finding points at the use of sqrt, at 14 + 6 = 20, while the edit goes to the top of the
  // text. For this kind the range is not the place of the change.
  EXPECT_EQ(list[0].offset, 20);
  EXPECT_EQ(list[0].length, 4);
  EXPECT_EQ(DartDiagnostics::applyFix(src, list[0]), QStringLiteral("import 'dart:math';\nvoid main() { print(sqrt(2)); }"));
}

TEST(DartEditing, AddMissingImports) {
  // When an import has to be added, the block is rewritten in order of the URI text, so 'a.dart'
  // comes before 'dart:io'. Along the way double quotes become single ones, an absent semicolon is
  // supplied and duplicates collapse. Library lines stay above the block and export lines move
  // below it.
  const struct {
    const char* source;
    QStringList uris;
    const char* expected;
  } cases[] = {
      {"import 'dart:io';\nvoid main() {}", {"dart:io"}, "import 'dart:io';\nvoid main() {}"},
      {"import 'dart:io';\nvoid main() {}", {"dart:math"}, "import 'dart:io';\nimport 'dart:math';\nvoid main() {}"},
      {"import \"dart:math\"\nimport 'a.dart';\nx", {"dart:io"},
       "import 'a.dart';\nimport 'dart:io';\nimport 'dart:math';\nx"},
      {"import 'dart:io';\nimport 'dart:io';\nx", {"dart:math"}, "import 'dart:io';\nimport 'dart:math';\nx"},
      {"library a;\n\nimport 'dart:io';\nx", {"dart:math"},
       "library a;\nimport 'dart:io';\nimport 'dart:math';\n\nx"},
      {"export 'b.dart';\nimport 'dart:io';\nx", {"dart:math"},
       "import 'dart:io';\nimport 'dart:math';\nexport 'b.dart';\nx"},
      {"// komentar\nimport 'dart:io';\nx", {"dart:io"}, "import 'dart:io';\n// komentar\nimport 'dart:io';\nx"},
      // A prefixed import keeps its prefix.
      {"import 'dart:math' as m;\nx", {"dart:io"}, "import 'dart:io';\nimport 'dart:math' as m;\nx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dartAddMissingImports(QString::fromUtf8(c.source), c.uris), QString::fromUtf8(c.expected)) << c.source;
}

TEST(DartEditing, OrganizeImports) {
  // Imports starting with dart: come first and the rest follow, each group in alphabetical order.
  // This differs from dartAddMissingImports, where 'a.dart' goes ahead of 'dart:io'; the last case
  // below shows 'dart:io' ahead of 'b.dart'.
  EXPECT_EQ(organizeImports(QStringLiteral("import 'dart:math';\nimport 'package:a/a.dart';\nimport 'dart:async';\nx")),
            QStringLiteral("import 'dart:async';\nimport 'dart:math';\nimport 'package:a/a.dart';\nx"));
  // Duplicates are recognised by URI, not by the written line, so different quotes do not keep
  // both.
  EXPECT_EQ(organizeImports(QStringLiteral("import 'dart:io';\nimport \"dart:io\";\nx")), QStringLiteral("import 'dart:io';\nx"));
  const QString sorted = QStringLiteral("import 'dart:io';\nimport 'dart:math';\nx");
  EXPECT_EQ(organizeImports(sorted), sorted);
  // Fault mended: comments, export and part lines between imports stay.
  EXPECT_EQ(organizeImports(QStringLiteral("import 'b.dart';\n// alat\nexport 'c.dart';\nimport 'dart:io';\nx")),
            QStringLiteral("import 'dart:io';\n// alat\nexport 'c.dart';\nimport 'b.dart';\nx"));
}

TEST(DartEditing, PrintToWriteln) {
  // The needed dart:io import is placed after the existing ones without sorting, and an existing
  // one counts whatever its quotes. A call on an object, such as logger.print, is left alone, as
  // is "print" in a string or comment. With nothing converted, no import is added either.
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"void main() { print ('a'); }", "import 'dart:io';\nvoid main() { stdout.writeln('a'); }"},
      {"import 'dart:math';\nvoid main() { print(pi); }",
       "import 'dart:math';\nimport 'dart:io';\nvoid main() { stdout.writeln(pi); }"},
      {"import \"dart:io\";\nvoid main() { print(1); logger.print(2); }",
       "import \"dart:io\";\nvoid main() { stdout.writeln(1); logger.print(2); }"},
      {"void main() { var s = 'print(1)'; // print(2)\n}", "void main() { var s = 'print(1)'; // print(2)\n}"},
  };
  for (const auto& c : cases) EXPECT_EQ(convertPrintToWriteln(QString::fromUtf8(c.source)), QString::fromUtf8(c.expected));
}

TEST(DartEditing, FriendlyExplanations) {
  const auto en = QStringLiteral("en"), id = QStringLiteral("id");
  // The message "x" says nothing, so the kind alone must select the explanation.
  EXPECT_TRUE(friendlyExplainDiagnostic(QStringLiteral("x"), QStringLiteral("addImport"), id).startsWith(QStringLiteral("Kode ini memakai")));
  EXPECT_TRUE(friendlyExplainDiagnostic(QStringLiteral("x"), QStringLiteral("addImport"), en).startsWith(QStringLiteral("This code uses")));
  const QString unknown = QStringLiteral("Nama 'x' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu.");
  // Without a kind the explanation is chosen from the message wording. The same Indonesian message
  // has to be recognised for both output languages.
  EXPECT_TRUE(friendlyExplainDiagnostic(unknown, std::nullopt, id).startsWith(QStringLiteral("Ada nama yang dipakai")));
  EXPECT_TRUE(friendlyExplainDiagnostic(unknown, std::nullopt, en).startsWith(QStringLiteral("A name is used")));
  // The two tables differ: "isn't referenced" is known to the English one only.
  const QString unused = QStringLiteral("The declaration 'f' isn't referenced.");
  EXPECT_TRUE(friendlyExplainDiagnostic(unused, std::nullopt, en).startsWith(QStringLiteral("This symbol is never used")));
  // A message that the Indonesian table does not know gets general advice, not an empty string.
  EXPECT_TRUE(friendlyExplainDiagnostic(unused, std::nullopt, id).startsWith(QStringLiteral("Periksa pesan error")));
  EXPECT_TRUE(friendlyExplainDiagnostic(QStringLiteral("Expected to find ';'."), std::nullopt, id).startsWith(QStringLiteral("Ada kesalahan sintaks")));
}
