/*
 * Pins down the findings of the Dart checks: imports, types, call arguments, unused and unknown
 * names, and syntax errors. Most tests are tables of a source and its expected findings, which
 * diagnose() obtains from DartDiagnostics::analyze and turns into one line of text each. The later
 * tests look at the findings themselves, or call the merge and dedupe steps on hand-made ones from
 * make(). The last two also pass messages through localizeDiagnostic, since the checks write some
 * messages in English and others in Indonesian.
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/diagnostic_localizer.h"

using namespace intel_test;

namespace {

// Each line holds the severity, the source text under the finding between backticks, the message
// and, where there is one, the fix in brackets. The quoted text stands for offset and length, so a
// shifted range fails the comparison too. The files argument holds the project's paths and known
// the names declared in its other files; both are empty by default.
QStringList diagnose(const QString& source, const QSet<QString>& files = {}, const QSet<QString>& known = {}) {
  return describeAll(DartDiagnostics::analyze(source, files, known), source);
}

// Builds a finding without a source text, for the steps that look only at ranges and wording. The
// fix value stays empty even when a fix kind is given.
DartDiagnostic make(DiagSeverity s, const char* message, int offset, int length,
                    std::optional<QString> kind = std::nullopt) {
  return DartDiagnostic{s, QString::fromUtf8(message), offset, length, std::move(kind), std::nullopt};
}

}  // namespace

// An import that is reported as unused is underlined with its line break, so removing the range
// leaves no blank line behind. A prefix counts as used when it stands before a dot, as in m.pi. A
// package import without a prefix is not reported, while the same import with an unused prefix is.
TEST(DartDiagnostics, MissingAndUnusedImports) {
  // The expected list must match in full and in order, so an empty list demands that the source
  // gets no finding at all.
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"void main() { print(sqrt(2)); }",
       {"error `sqrt` Undefined name 'sqrt'. Try adding `import 'dart:math';`. [addImport dart:math]"}},
      {"double sqrt(double x) { return x; }\nvoid main() { print(sqrt(2)); }", {}},
      // An arrow body is not a declaration to the token checks.
      {"double sqrt(double x) => x;\nvoid main() { print(sqrt(2)); }",
       {"error `sqrt` Undefined name 'sqrt'. Try adding `import 'dart:math';`. [addImport dart:math]"}},
      // One-character names never report; several names of one library each do.
      {"void main() { print(e); }", {}},
      {"void main() { print(max(1, 2)); print(min(1, 2)); }",
       {"error `max` Undefined name 'max'. Try adding `import 'dart:math';`. [addImport dart:math]",
        "error `min` Undefined name 'min'. Try adding `import 'dart:math';`. [addImport dart:math]"}},
      // Fault mended: Future and Stream come with dart:core.
      {"Future<void> main() async { await Future.delayed(Duration(seconds: 1)); Stream<int> s = Stream.empty(); print(s); }",
       {}},
      // A member of something else is not the library's name.
      {"class Box { int max = 0; }\nvoid main() { var b = Box(); print(b.max); }", {}},
      {"import 'dart:math';\nvoid main() {}\n",
       {"warning `import 'dart:math';\n` Unused import 'dart:math'. [removeImport dart:math]"}},
      {"import 'dart:math' as m;\nvoid main() { print(m.pi); }\n", {}},
      {"import 'package:x/y.dart';\nvoid main() {}\n", {}},
      {"import 'package:x/y.dart' as y;\nvoid main() {}\n",
       {"warning `import 'package:x/y.dart' as y;\n` Unused import 'package:x/y.dart'. [removeImport package:x/y.dart]"}},
  };
  // Writes out the source on a failure, because the rows have no names of their own.
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

TEST(DartDiagnostics, MissingProjectFiles) {
  // Both imports go unused, yet neither gets a warning for it; for project files only their
  // existence is checked.
  const QString src = QStringLiteral("import 'utils.dart';\nimport 'helper.dart';\nvoid main() {}\n");
  // The import 'utils.dart' is matched by lib/utils.dart, so the path needn't be written out from
  // the project's root. Only helper.dart is left without a file.
  EXPECT_EQ(diagnose(src, {QStringLiteral("lib/utils.dart")}),
            QStringList{"error `import 'helper.dart';\n` File 'helper.dart' tidak ditemukan di project ini — pastikan nama "
                        "file benar atau buat file tersebut."});
  // An empty file set switches the check off: with no list of files, nothing can be called
  // missing.
  EXPECT_EQ(diagnose(src), QStringList{});
}

// Assignments follow Dart's widening rules: an int literal may go into a double or a num, and null
// into int?, but a double may not go into an int. For -2.5 the range covers only "2.5", without
// the sign. Where the type isn't worked out, as for x copied from args, an unknown member is not
// reported.
TEST(DartDiagnostics, TypeChecks) {
  // Among the brace rows, one type argument makes a Set and two make a Map, so add() is an error
  // only for <String, int>{}; a bare {} is a Map as well. Among the return rows, a return inside
  // an if block still belongs to the function f, whereas one inside a closure does not.
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"void main() { var s = 'abc'; print(s.lenght); }",
       {"error `lenght` The member 'lenght' isn't defined for the type 'String'. Try 'length'. [rename length]"}},
      {"void main() { print('abc'.foo); }", {"error `foo` The member 'foo' isn't defined for the type 'String'."}},
      {"void main(List<String> args) { var x = args; print(x.foo); }", {}},
      // Fault mended: the member rows hold the core library's members.
      {"void main() { int x = 5; print(x.toStringAsFixed(2)); var xs = [1]; print(xs.whereType<int>()); }", {}},
      // Fault mended: braces without ":" are a Set, so Set members pass.
      {"void main() { var s = {1, 2}; s.add(3); var t = <int>{}; t.add(1); var m = <String, int>{}; m.add(1); }",
       {"error `add` The member 'add' isn't defined for the type 'Map'."}},
      {"void main() { var m = {}; print(m.lenght); }",
       {"error `lenght` The member 'lenght' isn't defined for the type 'Map'. Try 'length'. [rename length]"}},
      {"void main() { String s = 5; print(s); }",
       {"error `5` A value of type 'int' can't be assigned to a variable of type 'String'."}},
      {"void main() { int x = -5; num n = 2.5; double d = 3; int? y = null; print([x, n, d, y]); }", {}},
      {"void main() { int y = -2.5; print(y); }",
       {"error `2.5` A value of type 'double' can't be assigned to a variable of type 'int'."}},
      {"int f() { return 'a'; }\nvoid main() { f(); }",
       {"error `'a'` A value of type 'String' can't be returned from a function declared to return 'int'."}},
      {"double g() { return 1; }\nvoid main() { g(); }", {}},
      // Fault mended: a closure's return answers the closure, not the function around it.
      {"int f(List<String> xs) { xs.forEach((x) { return 'a'; }); return xs.length; }\nvoid main() { f([]); }", {}},
      {"int f(bool b) { if (b) { return 'x'; } return 0; }\nvoid main() { f(true); }",
       {"error `'x'` A value of type 'String' can't be returned from a function declared to return 'int'."}},
      {"void main() { print(1 + 'a'); }",
       {"error `+` Tipe tidak cocok: operator '+' tidak bisa dipakai untuk 'int' dan 'String'."}},
      {"void main() { print(true && 1); }",
       {"error `&&` Tipe tidak cocok: operator '&&' tidak bisa dipakai untuk 'bool' dan 'int'."}},
      // Fault mended: a text may be repeated with "*".
      {"void main() { print('a' + 'b'); print('-' * 20); }", {}},
      {"void main() { print('a' < 'b'); }",
       {"error `<` Tipe tidak cocok: operator '<' tidak bisa dipakai untuk 'String' dan 'String'."}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

// A literal argument is compared piece by piece, so the finding sits on the element that is wrong
// and not on the whole list. Positions count from 1 and the message reads from the inside out: in
// [[1], [2, 'x']] the 'x' is element 2 of element 2 of argument 1.
TEST(DartDiagnostics, CallArguments) {
  // When a nested literal as a whole has the wrong type, only its opening bracket is underlined,
  // as for [[1]] and {1, 2}. An empty {} passes as a Map, an int is accepted for a double, and
  // null for int?.
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"void tambah(int a, String b) { }\nvoid main() { tambah('x', 2); }",
       {"error `'x'` Argumen ke-1 bertipe 'String' tidak cocok dengan parameter 'a' bertipe 'int'.",
        "error `2` Argumen ke-2 bertipe 'int' tidak cocok dengan parameter 'b' bertipe 'String'."}},
      {"void f(List<int> xs) { }\nvoid main() { f([1, 'a']); f(null); f([[1]]); }",
       {"error `'a'` Elemen ke-2 dari Argumen ke-1 bertipe 'String' tidak cocok dengan tipe elemen 'int'.",
        "error `null` Argumen ke-1 bertipe 'Null' tidak cocok dengan parameter 'xs' bertipe 'List<int>'.",
        "error `[` Elemen ke-1 dari Argumen ke-1 bertipe 'List' tidak cocok dengan tipe elemen 'int'."}},
      {"void g(Map<String, int> m) { }\nvoid main() { g({'a': 'b'}); g({1, 2}); g({}); g({'k': -1}); }",
       {"error `'b'` Nilai ke-1 dari Argumen ke-1 bertipe 'String' tidak cocok dengan tipe nilai 'int'.",
        "error `{` Argumen ke-1 bertipe 'Set' tidak cocok dengan parameter 'm' bertipe 'Map<String, int>'."}},
      {"void f(List<List<int>> xs) { }\nvoid main() { f([[1], [2, 'x']]); }",
       {"error `'x'` Elemen ke-2 dari Elemen ke-2 dari Argumen ke-1 bertipe 'String' tidak cocok dengan tipe elemen 'int'."}},
      {"void f(double x, int? n) { }\nvoid main() { f(1, null); f(-2, 3); }", {}},
      // Named or untyped parameters and methods are never checked.
      {"void h({int a = 0}) { }\nvoid k(a) { }\nclass C { void m(int a) { } }\n"
       "void main() { h(a: 'x'); k('x'); C().m('x'); }",
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

// A top-level function is reported when nothing refers to it, but a class member only if its name
// starts with an underscore: _privat is named and publik is not. An unknown name that occurs three
// times, such as jumlha, gives a single finding. An increment such as _count++ is enough to count
// as a use of the field.
TEST(DartDiagnostics, UnusedAndUndefinedNames) {
  // The range of an unused declaration starts at the beginning of its line and is two characters
  // longer than the name. For helper that is 6 + 2 = 8 characters, "void hel", and for x it is 3,
  // "voi". The field warning uses the same range but offers no fix.
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"void helper() { }\nvoid main() { }",
       {"warning `void hel` The declaration 'helper' isn't referenced. [removeDeclaration helper]"}},
      {"class A { void publik() { } void _privat() { } }\nvoid main() { print(A()); }",
       {"warning `class A {` The declaration '_privat' isn't referenced. [removeDeclaration _privat]"}},
      // Fault mended: uses inside interpolations count.
      {"String sapa() { return 'hai'; }\nclass A { int _count = 0; void show() { print('$_count ${sapa()}'); } }\n"
       "void main() { A().show(); }",
       {}},
      {"void main() { int jumlah = 0; print(jumlha); print(jumlha); jumlha = 1; }",
       {"error `jumlha` Undefined name 'jumlha'. Try 'jumlah'. [rename jumlah]"}},
      {"void main() { print(zzqq); }", {"error `zzqq` Undefined name 'zzqq'."}},
      // Short names, known names, members after "." and annotations never report.
      {"void main() { print(ab); print(xy.barbaz); }\n@override\nvoid x() {}",
       {"warning `voi` The declaration 'x' isn't referenced. [removeDeclaration x]"}},
      {"class A { int _count = 0; }\nvoid main() { print(A()); }",
       {"warning `class A ` The field '_count' isn't referenced."}},
      {"class A { int _count = 0; void inc() { _count++; } }\nvoid main() { A().inc(); }", {}},
      // Fault mended: dart:core classes, closure parameters, getters and named arguments.
      {"class K { int _n = 1; int get total => _n * 2; set total(int v) { _n = v; } }\n"
       "void f({required String nama}) { print(nama); }\n"
       "void main() {\n  var sb = StringBuffer();\n  var re = RegExp('a');\n  var st = Stopwatch();\n"
       "  try { throw FormatException('x'); } on Exception catch (e) { print(e); }\n"
       "  [1, 2].forEach((angka) { print(angka); });\n  var dobel = [1].map((nilai) => nilai * 2);\n"
       "  var k = K(); k.total = 3; print(k.total);\n  f(nama: 'a');\n  print([sb, re, st, dobel, MapEntry(1, 2)]);\n}\n",
       {}},
      // Fault mended: block comments nest, so the words after an inner
      // comment's end are still comment; code after the outer end is read.
      {"/* luar /* dalam */ masih komentar { } */\nvoid main() { print(zzqq); }",
       {"error `zzqq` Undefined name 'zzqq'."}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
  // Names of the project's other files are known.
  EXPECT_EQ(diagnose(QStringLiteral("void main() { hitungLuas(); }"), {}, {QStringLiteral("hitungLuas")}), QStringList{});
}

TEST(DartDiagnostics, SyntaxErrorsComeFromTheFrontEnd) {
  const QString src = QStringLiteral("void main() {\n  print('a')\n}\n");
  const QList<DartDiagnostic> list = DartDiagnostics::analyze(src);
  // Stops the test here if the list is empty, since the checks below read its first element.
  ASSERT_FALSE(list.isEmpty());
  EXPECT_EQ(list[0].severity, DiagSeverity::error);
  // The wording comes from the Dart front end and is compared exactly, so another wording there
  // shows up here.
  EXPECT_EQ(list[0].message, QStringLiteral("Expected to find ';'."));
  // A finding must cover at least one character, or there would be nothing to underline, and it
  // must not reach past the end of the text.
  EXPECT_GE(list[0].length, 1);
  EXPECT_LE(list[0].offset + list[0].length, src.size());
  // A range at the very end is moved onto the last character.
  const QString open = QStringLiteral("void main() {");
  // The unclosed brace is noticed only where the text ends, after its 13 characters, and no
  // character is left there to mark. The range must therefore be pulled back so that offset plus
  // length is at most 13.
  for (const DartDiagnostic& d : DartDiagnostics::syntaxErrors(open)) {
    EXPECT_GE(d.length, 1);
    EXPECT_LE(d.offset + d.length, open.size());
  }
}

TEST(DartDiagnostics, MergeKeepsSeveritiesApartAndDedupeOnlyExactRepeats) {
  using DS = DiagSeverity;
  // Touching ranges of one severity merge; the first wording stays, the fix goes.
  auto merged = DartDiagnostics::mergeOverlapping(
      {make(DS::error, "A", 10, 5, QStringLiteral("rename")), make(DS::error, "B", 15, 5)});
  // The first range runs from 10 to 15 and the second from 15 to 20, so they share only a border.
  // Together they make one range of length 10 starting at 10.
  ASSERT_EQ(merged.size(), 1);
  EXPECT_EQ(merged[0].message, QStringLiteral("A"));
  EXPECT_EQ(merged[0].length, 10);
  // The fix was meant for A alone and would not fit a range that now covers B as well.
  EXPECT_FALSE(merged[0].fixKind);
  // Fault mended: an error overlapping a warning stays an error, with its text.
  merged = DartDiagnostics::mergeOverlapping({make(DS::warning, "W", 0, 10), make(DS::error, "E", 5, 2)});
  // The error lies wholly inside the warning, at 5 to 7 within 0 to 10, and still both remain,
  // with the warning first.
  ASSERT_EQ(merged.size(), 2);
  EXPECT_EQ(merged[1].severity, DS::error);
  EXPECT_EQ(merged[1].message, QStringLiteral("E"));
  // Fault mended: one message at two places is two findings.
  const auto deduped = DartDiagnostics::dedupe(
      {make(DS::error, "X", 0, 1), make(DS::error, "X", 5, 1), make(DS::error, "X", 0, 1)});
  // The message X occurs at 0, 5 and 0 again. Only the second one at 0 goes, and the order of the
  // others stays.
  ASSERT_EQ(deduped.size(), 2);
  EXPECT_EQ(deduped[1].offset, 5);
}

TEST(DartDiagnostics, OverLongTextSaysItWasNotChecked) {
  QString src = QStringLiteral("void main() { print(zzqq); }");
  // Pads the source with spaces to exactly the limit, which adds no findings of its own. A text of
  // that length is still checked, so the unknown name is reported.
  src += QString(DartDiagnostics::kMaxSourceLength - src.size(), QLatin1Char(' '));
  EXPECT_EQ(diagnose(src), QStringList{"error `zzqq` Undefined name 'zzqq'."});
  src += QLatin1Char(' ');
  const auto list = DartDiagnostics::analyze(src);
  // One more character passes the limit. The single note replaces all other findings, so zzqq is
  // no longer reported, and the user isn't left to take silence for a clean result.
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].severity, DiagSeverity::info);
  EXPECT_EQ(list[0].message, QStringLiteral("File terlalu panjang untuk diperiksa (lebih dari 200.000 karakter)."));
  // This message is written in Indonesian, so English is the translated side here; the separator
  // in the number changes with the language.
  EXPECT_EQ(localizeDiagnostic(list[0].message, QStringLiteral("en")),
            QStringLiteral("File is too long to check (more than 200,000 characters)."));
  // An empty text gives an empty list, without even a note.
  EXPECT_TRUE(DartDiagnostics::analyze(QString()).isEmpty());
}

TEST(DartDiagnostics, EnglishMessagesTranslate) {
  // Every English wording the Dart checks write has an Indonesian rule.
  const QString src = QStringLiteral(
      "import 'dart:io';\nvoid helper() {}\nvoid main() { var s = 'a'; print(s.lenght); String? t; print(t.length);"
      " print(sqrt(2)); print(zzqq); int n = int.tryParse('1'); String q = 5; }\n");
  const auto list = DartDiagnostics::analyze(src);
  // Makes sure that the source really sets off the checks; with an empty list the loop would pass
  // without testing anything.
  ASSERT_GE(list.size(), 7);
  // A message that comes back unchanged is taken to have no Indonesian rule. The source must
  // therefore set off only checks that write English; the operator and argument checks already
  // write Indonesian and don't belong in it. A new English message needs both a rule and a line in
  // the source that triggers it.
  for (const DartDiagnostic& d : list)
    EXPECT_NE(localizeDiagnostic(d.message, QStringLiteral("id")), d.message) << d.message.toStdString();
}
