/*
 * Checks the findings about values that may be null, and the small token functions for Dart code.
 * Findings are turned into one line of text each, so a single comparison covers severity, covered
 * range, message and order. The token tests name tokens by their index in the list, so a change in
 * how text is cut also moves the numbers in the walking tests.
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/dart_diagnostics.h"

using namespace intel_test;

namespace {

QStringList nullIssues(const QString& source) {
  // A finding with a fix kind would get a bracketed ending from describe, so the expected lines
  // also state that these findings offer none.
  return describeAll(DartDiagnostics::nullSafetyIssues(source), source);
}

// The name between the backticks shows that the range covers the member alone, without the
// receiver or the dot.
QString property(const QString& m) {
  return QStringLiteral("error `") + m + QStringLiteral("` The property '") + m +
         QStringLiteral("' can't be unconditionally accessed because the receiver can be 'null'.");
}
QString method(const QString& m) {
  return QStringLiteral("error `") + m + QStringLiteral("` The method '") + m +
         QStringLiteral("' can't be unconditionally invoked because the receiver can be 'null'.");
}

}  // namespace

TEST(DartNullSafety, Findings) {
  // Starts with the closing backtick, because the covered text varies: it is the whole call in one
  // row and only the variable in another.
  const QString stringArg = QStringLiteral("` The argument type 'String?' can't be assigned to the parameter type 'String'.");
  // Rows come in pairs that differ by one detail, such as a "!" or a null check, so that both a
  // lost finding and a false one show up. Leaving early with return or continue counts as proof
  // for the code after it, just like a surrounding if or while.
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"String? s; print(s.length);", {property("length")}},
      {"String? s; print(s.trim());", {method("trim")}},
      {"String? s; print(s?.length); print(s!.length);", {}},
      // A member outside the type's known row is left to the compiler.
      {"String? s; print(s.foo);", {}},
      {"List<int>? xs; xs.add(1);", {method("add")}},
      {"var s = stdin.readLineSync(); if (s != null) { print(s.length); }", {}},
      {"var s = stdin.readLineSync(); print(s.length);", {property("length")}},
      {"var s = stdin.readLineSync(); if (s == null) return; print(s.length);", {}},
      {"var s = stdin.readLineSync(); if (s == null) { print(0); } else { print(s.length); }", {}},
      {"var s = stdin.readLineSync(); if (s != null && s.isEmpty) { }", {}},
      {"var s = stdin.readLineSync(); while (s != null) { print(s.length); s = null; }", {}},
      // Outside the promoted block the value may be null again.
      {"var s = stdin.readLineSync(); if (s != null) { print(1); } print(s.length);", {property("length")}},
      {"var s = stdin.readLineSync()!; print(s.length);", {}},
      {"final n = int.tryParse('5'); print(n.isEven);", {property("isEven")}},
      {"var s = stdin.readLineSync(); var t = s; print(t.length);", {property("length")}},
      {"int n = int.parse(stdin.readLineSync());", {QStringLiteral("error `stdin.readLineSync()") + stringArg}},
      {"int n = int.parse(stdin.readLineSync()!);", {}},
      {"var s = stdin.readLineSync(); int n = int.parse(s);", {QStringLiteral("error `s") + stringArg}},
      // Inside the block that proved it non-null the text is safe to parse.
      {"var s = stdin.readLineSync(); if (s != null) { int n = int.parse(s); print(n); }", {}},
      {"int x = int.tryParse('5');",
       {"error `int.tryParse('5')` A value of type 'int?' can't be assigned to a variable of type 'int'."}},
      {"int? x = int.tryParse('5');", {}},
      {"String? a; String b = a;", {"error `a` A value of type 'String?' can't be assigned to a variable of type 'String'."}},
      // A value made from the nullable one is not the nullable one.
      {"for (;;) { int? t = int.tryParse('5'); if (t == null || t < 1) { continue; } String p = t < 3 ? 'a' : 'b'; print(p); }",
       {}},
      {"String? a; String b = a ?? 'x';", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(nullIssues(QString::fromUtf8(c.source)), c.expected) << c.source;
}

// The same finding at two places is two findings: the runner reports both.
TEST(DartNullSafety, RepeatedFindingsAreAllKeptInOffsetOrder) {
  const QString src = QStringLiteral("String? s;\nprint(s.length);\nprint(s.length);\n");
  const auto list = DartDiagnostics::nullSafetyIssues(src);
  ASSERT_EQ(list.size(), 2);
  // The offsets are 19 and 36, while message and length are equal. Dropping duplicates by message
  // would lose the second one.
  EXPECT_EQ(list[0].offset, at(src, "length"));
  EXPECT_EQ(list[1].offset, at(src, "length", 1));
}

TEST(DartNullSafety, OverLongTextIsNotChecked) {
  QString src = QStringLiteral("String? s; print(s.length);");
  // Spaces fill the text up to exactly the limit without adding tokens, so only the length
  // changes. The limit itself is still checked; one character more gives an empty list, which then
  // does not mean that the code has no findings.
  src += QString(DartDiagnostics::kMaxSourceLength - src.size(), QLatin1Char(' '));
  EXPECT_EQ(DartDiagnostics::nullSafetyIssues(src).size(), 1);
  src += QLatin1Char(' ');
  EXPECT_TRUE(DartDiagnostics::nullSafetyIssues(src).isEmpty());
}

TEST(DartCodeTokens, CutsTheTextLikeTheChecksExpect) {
  const QString src = QStringLiteral(
      "x ~/= 2.toString(); // c\n/* b */ s = '''a'b''' + \"q\\\"\" r'w'; a?.b ?? c => d >> e >= 0xFF 1e5 ñ");
  QStringList texts;
  for (const DartTok& t : dartCodeTokens(src)) texts << t.text;
  EXPECT_EQ(texts.join(QLatin1Char('|')),
            QStringLiteral("x|~/|=|2.|toString|(|)|;|s|=|'''a'b'''|+|\"q\\\"\"|r|'w'|;|a|?|.|b|?|?|c|=|>|d|>|>|e|>=|0xFF|1e5|ñ"));
  // Unclosed strings and comments run to the end.
  EXPECT_EQ(dartCodeTokens(QStringLiteral("a 'abc")).last().text, QStringLiteral("'abc"));
  // Only "a" is left, since comments produce no token even when unclosed, unlike the unclosed
  // string above.
  EXPECT_EQ(dartCodeTokens(QStringLiteral("a /* b")).size(), 1);
}

TEST(DartCodeTokens, Walks) {
  // Tokens count from 0: Map is 0, the two ">" are 7 and 8, "?" is 9, m is 10, f is 12 and the
  // last "int" is 25. Cutting ">>" in two lets each one close its own type list.
  const auto toks = dartCodeTokens(QStringLiteral("Map<String, List<int>>? m = f(a, (b), [c]); int"));
  EXPECT_EQ(dartNameAfterType(toks, 0), 10);  // m
  // Nothing follows the last token, so the walk must stop at the end of the list instead of
  // reading past it.
  EXPECT_EQ(dartNameAfterType(toks, static_cast<int>(toks.size()) - 1), std::nullopt);
  EXPECT_EQ(dartMatching(toks, 13), 23);      // f( ... )
  // Starting inside the arguments, the pairs 16 to 18 and 20 to 22 are stepped over, and the first
  // bracket that closes something opened earlier ends the walk.
  EXPECT_EQ(dartStatementEnd(toks, 14), 23);  // the ")" closing f's arguments
  EXPECT_EQ(dartStatementEnd(toks, 0), 24);   // ";"
  // Swapped neighbours cost two replacements, not one step.
  EXPECT_EQ(dartLevenshtein(u"jumlha", u"jumlah"), 2);
  // Case is ignored, otherwise all six letters would differ. The candidate comes back in its own
  // spelling.
  EXPECT_EQ(dartSuggest(u"LENGHT", {QStringLiteral("last"), QStringLiteral("length")}), QStringLiteral("length"));
  EXPECT_EQ(dartSuggest(u"xyz", {QStringLiteral("length")}), std::nullopt);
}
