// Broken learner code: each mistake gives one diagnostic with the analyser's
// wording at the expected range, and a tree is still built around it.

#include <gtest/gtest.h>

#include "dart_test_util.h"

using namespace dart;

namespace {

// One row of the table: a program with a single mistake and the single diagnostic it must give.
// The source needs exactly one pair of marks.
struct Broken {
  const char* source;  // ⟦ and ⟧ mark the expected range (removed before parsing)
  const char* message;
};

// Strips the range marks, returning the text and the marked offset/length.
QString unmark(const QString& marked, int* offset, int* length) {
  // Each mark is one UTF-16 unit, so the positions match the offsets the parser counts in.
  const QString open = QStringLiteral("⟦"), close = QStringLiteral("⟧");
  *offset = static_cast<int>(marked.indexOf(open));
  QString text = marked;
  text.remove(*offset, open.size());
  // The end is looked up after the opening mark is gone, so both positions already refer to the
  // clean text. For `ab⟦c⟧` the offset is 2, the closing mark is then found at 3, and the length
  // is 1. Without a mark, `indexOf` would give -1 and the range would mean nothing.
  const int end = static_cast<int>(text.indexOf(close));
  text.remove(end, close.size());
  *length = end - *offset;
  return text;
}

}  // namespace

// Runs each row through the parser and compares count, message, range and severity. Exactly one
// diagnostic is required, so a row also fails when the parser reports the right mistake and then a
// follow-up error caused by its own recovery.
TEST(DartRecovery, OneMistakeOneDiagnostic) {
  // Similar rows can differ in whether a bracket has a partner. In `x = 3 + )` the `)` closes
  // nothing, so it is the mistake and the absent operand gets no second report. In `print(1 * )`
  // the same `)` closes the call, so the operand is what is missing and the report lands on the
  // bracket standing in its place.
  const std::vector<Broken> cases = {
      // Missing tokens are reported on the token before them.
      {"void main() {\n  print('a'⟦)⟧\n  print('b');\n}\n", "Expected to find ';'."},
      {"void main() {\n  int x = ⟦5⟧ 5;\n}\n", "Expected to find ';'."},
      {"void main() {\n  print(⟦'a'⟧;\n}\n", "Expected to find ')'."},
      {"void main() {\n  if (⟦x⟧ {\n  }\n}\n", "Expected to find ')'."},
      {"void main() {\n  for (int i = 0; i < 3; i⟦++⟧ {}\n}\n", "Expected to find ')'."},
      {"void main() {\n  var l = [1, ⟦2⟧;\n}\n", "Expected to find ']'."},
      {"void main() {\n  print(⟦a⟧ b);\n}\n", "Expected to find ','."},
      {"void main() {\n  var x = a ? ⟦b⟧;\n}\n", "Expected to find ':'."},
      {"void main() {\n  ⟦if⟧ x > 0 {\n  }\n}\n", "Expected to find '('."},
      // An unclosed brace is reported on its opener.
      {"void main() ⟦{⟧\n  print('a');\n", "Expected to find '}'."},
      {"void main() ⟦{⟧\n  if (true) {\n    print('a');\n  print('b');\n}\n\nclass A {}\n",
       "Expected to find '}'."},
      {"class A ⟦{⟧\n  int x = 0;\n", "Expected to find '}'."},
      // Missing names and expressions: reported on what stands there instead.
      {"void main() {\n  var ⟦=⟧ 5;\n}\n", "Expected an identifier."},
      {"void main() {\n  var x = ⟦;⟧\n}\n", "Expected an identifier."},
      {"void main() {\n  x = 3 + ⟦)⟧;\n}\n", "Unexpected text ')'."},
      {"void main() {\n  print(1 * ⟦)⟧;\n}\n", "Expected an identifier."},
      {"class ⟦{⟧}\n", "Expected an identifier."},
      // Stray tokens.
      {"void main() {\n  print('a')⟦)⟧;\n}\n", "Unexpected text ')'."},
      {"void main() {\n}\n⟦}⟧\n", "Unexpected text '}'."},
      {"void main() {\n  ⟦else⟧ {}\n}\n", "Unexpected text 'else'."},
      {"void main() {}⟦;⟧\n", "Unexpected text ';'."},
      {"⟦123⟧\nvoid main() {}\n", "Expected a method, getter, setter or operator declaration."},
      {"class A {\n  ⟦1⟧ 2 3\n}\n", "Expected a class member."},
      // Lexical mistakes.
      {"void main() {\n  print(⟦'hello);⟧\n}\n", "Unterminated string literal."},
      {"void main() {}\n⟦/* komentar⟧", "Unterminated multi-line comment."},
      {"void main() {\n  print('Rp ⟦$⟧5');\n}\n",
       "A '$' has special meaning inside a string, and must be followed by an identifier or an expression in "
       "curly braces ({})."},
      {"void main() {\n  var x = 1 ⟦`⟧;\n}\n", "Illegal character '`'."},
      // Learner favourites with their own messages.
      {"void main() {\n  ⟦var⟧ int x = 5;\n}\n", "Variables can't be declared using both 'var' and a type name."},
      {"void main() {\n  ⟦await⟧ Future.delayed(Duration.zero);\n}\n",
       "The await expression can only be used in an async function."},
      {"void main() {\n  ⟦break⟧;\n}\n", "A break statement can't be used outside of a loop or switch statement."},
      {"void main() {\n  ⟦try⟧ {\n  }\n}\n",
       "A try block must be followed by an 'on', 'catch', or 'finally' clause."},
      {"void main() {\n  switch (1) {\n    ⟦print⟧(1);\n  }\n}\n", "Expected 'case' or 'default'."},
      {"void f()⟦;⟧\n", "A function body must be provided."},
      {"void ⟦f⟧ {}\n", "Functions must have an explicit list of parameters."},
      {"int get x⟦(⟧) => 1;\n", "Getters must be declared without a parameter list."},
      {"⟦x⟧ = 1;\n", "Variables must be declared using the keywords 'const', 'final', 'var' or a type name."},
      {"class ⟦A⟧", "A class definition must have a body, even if it is empty."},
      {"void f() {}\n⟦import⟧ 'dart:io';\n", "Directives must appear before any declarations."},
      {"void main() {\n  ⟦1⟧ = 2;\n}\n", "Illegal assignment to non-assignable expression."},
  };
  for (const Broken& c : cases) {
    int offset = 0, length = 0;
    // The offsets are in UTF-16 units, so the UTF-8 bytes are decoded before the marks are
    // measured.
    const QString src = unmark(QString::fromUtf8(c.source), &offset, &length);
    auto u = darttest::parse(src);
    // The full list is built up front so that a failing row shows what the parser reported
    // instead.
    const QString all = darttest::diagnosticList(*u);
    // Guards the `[0]` below. As an assertion it ends the whole test at the first row with a wrong
    // count, while the later checks let the remaining rows run.
    ASSERT_EQ(u->diagnostics().size(), 1u) << c.source << "\n" << all.toStdString();
    const SyntaxDiagnostic& d = u->diagnostics()[0];
    EXPECT_EQ(d.message.toStdString(), c.message) << c.source;
    EXPECT_EQ(d.offset, offset) << c.source << "\n" << all.toStdString();
    EXPECT_EQ(d.length, length) << c.source << "\n" << all.toStdString();
    EXPECT_EQ(d.severity, Severity::Error);
    // The tree survives: the declarations are there.
    EXPECT_FALSE(u->root()->declarations.empty() && u->root()->directives.empty()) << c.source;
  }
}

TEST(DartRecovery, TheTreeAroundAnErrorIsKept) {
  auto u = darttest::parse(QStringLiteral(
      "void main() {\n"
      "  int a = 1\n"
      "  print(a);\n"
      "  tulis(a +);\n"
      "}\n"
      "\n"
      "void tulis(int x) {\n"
      "  print(x);\n"
      "}\n"));
  ASSERT_EQ(u->diagnostics().size(), 2u) << darttest::diagnosticList(*u).toStdString();
  EXPECT_EQ(u->lineOf(u->diagnostics()[0].offset), 2);
  EXPECT_EQ(u->lineOf(u->diagnostics()[1].offset), 4);
  ASSERT_EQ(u->root()->declarations.size(), 2);
  const auto* body = darttest::bodyOf(*u);
  // Three statements prove that the missing `;` ended the declaration instead of drawing the
  // `print` call into it.
  ASSERT_EQ(body->size(), 3);
  EXPECT_EQ((*body)[0]->kind, NodeKind::VariableDeclarationStatement);
  EXPECT_EQ(dumpTree(*u, (*body)[1]), QStringLiteral("(ExpressionStatement (MethodInvocation print (ArgumentList a)))"));
  // An `<error>` node fills the place of the missing operand, so the `+` keeps both its sides and
  // the call around it stays whole.
  EXPECT_EQ(dumpTree(*u, (*body)[2]),
            QStringLiteral("(ExpressionStatement (MethodInvocation tulis (ArgumentList (+ a <error>))))"));
  // The function after the damaged one is complete and has its name, so recovery stayed within the
  // body of `main`.
  const auto* tulis = u->root()->declarations[1]->as<FunctionDeclaration>();
  EXPECT_EQ(u->name(tulis->name), u"tulis");
}

// At the top level the call is read as a declaration: `'hai'` stands where a parameter name is
// expected, and the `;` stands where a body should. That gives the two messages, in source order.
TEST(DartRecovery, CodeOutsideAFunction) {
  // What a learner gets for statements written at the top level.
  auto u = darttest::parse(QStringLiteral("print('hai');\nvoid main() {}\n"));
  QStringList messages;
  for (const auto& d : u->diagnostics()) messages << d.message;
  EXPECT_EQ(messages, QStringList({QStringLiteral("Expected an identifier."),
                                   QStringLiteral("A function body must be provided.")}));
  // The misread call counts as the first declaration, so `main` is the second and must come
  // through unharmed.
  ASSERT_EQ(u->root()->declarations.size(), 2);
  EXPECT_EQ(u->name(u->root()->declarations[1]->as<FunctionDeclaration>()->name), u"main");
}

TEST(DartRecovery, SmartQuotesAreNamed) {
  auto u = darttest::parse(QStringLiteral("void main() {\n  print(“hai”);\n}\n"));
  // The two curly quotes give two diagnostics in all. Details are checked for the first: `void
  // main() {` and its newline take 14 units, and two spaces and `print(` take 8 more, hence offset
  // 22.
  ASSERT_EQ(u->diagnostics().size(), 2u) << darttest::diagnosticList(*u).toStdString();
  EXPECT_EQ(u->diagnostics()[0].message,
            QStringLiteral("The non-ASCII character '“' (U+201C) can't be used in identifiers, only in strings and "
                           "comments."));
  EXPECT_EQ(u->diagnostics()[0].offset, 22);
}
