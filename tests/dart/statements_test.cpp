// Statements, checked as compact trees, and the statement-or-declaration
// decisions that rest on lookahead.

#include <gtest/gtest.h>

#include "dart_test_util.h"

using namespace dart;

namespace {

// One row of a table test: a Dart snippet and the exact text that dumping its statements must
// give. The match is by whole string, so spacing and child order inside the tree count.
struct Case {
  const char* source;
  const char* tree;
};

// Trees of the statements of `src` placed in an async function, one per line.
QString statementTrees(const QString& src, QString* diagnostics) {
  // The wrapper is async so that rows such as "await g();" and "await for" are read as await forms
  // and not as uses of a plain name. The newlines keep the snippet on lines of its own, apart from
  // the braces.
  auto u = darttest::parse(QStringLiteral("f() async {\n") + src + QStringLiteral("\n}\n"));
  *diagnostics = darttest::diagnosticList(*u);
  const auto* body = darttest::bodyOf(*u);
  // A readable marker instead of a null dereference: the row then fails its comparison and shows
  // why.
  if (body == nullptr) return QStringLiteral("<no body>");
  QStringList trees;
  for (const Stmt* s : *body) trees << dumpTree(*u, s);
  return trees.join(u'\n');
}

// Runs each row through statementTrees and demands two things of it: the expected tree and an
// empty diagnostic list. A right tree reached through error recovery therefore still fails.
void checkTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    QString diags;
    const QString tree = statementTrees(QString::fromUtf8(c.source), &diags);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. The source is
    // streamed because all rows share this line and could not be told apart otherwise.
    EXPECT_EQ(tree.toStdString(), c.tree) << "source: " << c.source;
    EXPECT_TRUE(diags.isEmpty()) << "source: " << c.source << "\n" << diags.toStdString();
  }
}

}  // namespace

// Pairs of rows look alike until a later token settles them. "List<int> xs" takes the angle
// bracket as type arguments while "a < b;" is a comparison, and "String? s" is a nullable type
// while "a ? b() : c();" is a conditional. Likewise "const c;" declares a variable but "const
// Foo(1);" creates an instance.
TEST(DartStatements, DeclarationsOrExpressions) {
  checkTable({
      {"int x = 1, y;",
       "(VariableDeclarationStatement (VariableDeclarationList (NamedType int) (VariableDeclaration x 1) "
       "(VariableDeclaration y)))"},
      {"final List<int> xs = [];",
       "(VariableDeclarationStatement (VariableDeclarationList final (NamedType List (NamedType int)) "
       "(VariableDeclaration xs (ListLiteral))))"},
      {"late final String? s;",
       "(VariableDeclarationStatement (VariableDeclarationList late final (NamedType ? String) "
       "(VariableDeclaration s)))"},
      {"Map<String, List<int>> m = {};",
       "(VariableDeclarationStatement (VariableDeclarationList (NamedType Map (NamedType String) (NamedType List "
       "(NamedType int))) (VariableDeclaration m (SetOrMapLiteral map))))"},
      {"(int, String) p = (1, 'a');",
       "(VariableDeclarationStatement (VariableDeclarationList (RecordType (RecordTypeField (NamedType int)) "
       "(RecordTypeField (NamedType String))) (VariableDeclaration p (RecordLiteral 1 \"a\"))))"},
      {"int Function(int) g = (x) => x;",
       "(VariableDeclarationStatement (VariableDeclarationList (FunctionType (NamedType int) (FormalParameterList "
       "(FormalParameter (NamedType int)))) (VariableDeclaration g (FunctionExpression (FormalParameterList "
       "(FormalParameter x)) (ExpressionFunctionBody x)))))"},
      {"var (a, b) = (1, 2);",
       "(PatternVariableDeclarationStatement (RecordPattern (PatternField (VariablePattern a)) (PatternField "
       "(VariablePattern b))) (RecordLiteral 1 2))"},
      {"a ? b() : c();",
       "(ExpressionStatement (Conditional a (MethodInvocation b (ArgumentList)) (MethodInvocation c (ArgumentList))))"},
      {"x as int;", "(ExpressionStatement (AsExpression x (NamedType int)))"},
      {"a < b;", "(ExpressionStatement (< a b))"},
      {"i++;", "(ExpressionStatement (i ++))"},
      {"await g();", "(ExpressionStatement (Await (MethodInvocation g (ArgumentList))))"},
      {"int dobel(int a) => a * 2;",
       "(FunctionDeclarationStatement (FunctionDeclaration (NamedType int) dobel (FunctionExpression "
       "(FormalParameterList (FormalParameter (NamedType int) a)) (ExpressionFunctionBody (* a 2)))))"},
      {"bantu() { }",
       "(FunctionDeclarationStatement (FunctionDeclaration bantu (FunctionExpression (FormalParameterList) "
       "(BlockFunctionBody (Block)))))"},
      {";", "(EmptyStatement)"},
      // Left uninitialised: a mistake of meaning, which the parser leaves to later passes.
      {"const c;", "(VariableDeclarationStatement (VariableDeclarationList const (VariableDeclaration c)))"},
      {"const Foo(1);",
       "(ExpressionStatement (InstanceCreation const (NamedType Foo) (ArgumentList 1)))"},
  });
}

// Optional parts leave no placeholder in the tree, so "for (i = 0; ; )" shows only its initialiser
// and "for (;;)" gives a bare ForLoopParts. An else branch has no marker either: it is the child
// after the then branch, and "else if" simply nests another IfStatement there. A "when" guard
// follows its pattern as a sibling.
TEST(DartStatements, ControlFlow) {
  checkTable({
      {"if (a) b(); else if (c) {} else d();",
       "(IfStatement a (ExpressionStatement (MethodInvocation b (ArgumentList))) (IfStatement c (Block) "
       "(ExpressionStatement (MethodInvocation d (ArgumentList)))))"},
      {"if (x case [var a, _] when a > 0) {}",
       "(IfStatement x (ListPattern (VariablePattern var a) (WildcardPattern)) (> a 0) (Block))"},
      {"for (var i = 0, j = 9; i < j; i++, j--) {}",
       "(ForStatement (ForLoopParts (VariableDeclarationList var (VariableDeclaration i 0) (VariableDeclaration j 9)) "
       "(< i j) (i ++) (j --)) (Block))"},
      {"for (i = 0; ; ) {}", "(ForStatement (ForLoopParts (= i 0)) (Block))"},
      {"for (final int x in xs) {}",
       "(ForStatement (ForEachParts (DeclaredIdentifier final (NamedType int) x) xs) (Block))"},
      {"for (x in xs) ;", "(ForStatement (ForEachParts x xs) (EmptyStatement))"},
      {"for (var (k, v) in pairs) {}",
       "(ForStatement (ForEachParts (RecordPattern (PatternField (VariablePattern k)) (PatternField (VariablePattern "
       "v))) pairs) (Block))"},
      {"await for (var e in stream) {}",
       "(ForStatement await (ForEachParts (DeclaredIdentifier var e) stream) (Block))"},
      {"while (true) { break; }", "(WhileStatement true (Block (BreakStatement)))"},
      {"do { x--; } while (x > 0);", "(DoStatement (Block (ExpressionStatement (x --))) (> x 0))"},
      {"outer: for (;;) { continue outer; }",
       "(LabeledStatement outer (ForStatement (ForLoopParts) (Block (ContinueStatement outer))))"},
      {"assert(x > 0, 'positif');", "(AssertStatement (> x 0) \"positif\")"},
      {"return;", "(ReturnStatement)"},
      {"throw 'x';", "(ExpressionStatement (Throw \"x\"))"},
  });
}

// Stacked labels stay separate: "case 1: case 2: f();" gives a SwitchCase with no statements and
// then one that owns the call. In the try row, a clause with "on" alone carries only a type, one
// with "catch" alone carries only names, and the finally block is the last, unmarked Block.
TEST(DartStatements, SwitchAndTry) {
  checkTable({
      {"switch (x) { case 1: case 2: f(); break; lbl: default: g(); }",
       "(SwitchStatement x (SwitchCase (ConstantPattern 1)) (SwitchCase (ConstantPattern 2) (ExpressionStatement "
       "(MethodInvocation f (ArgumentList))) (BreakStatement)) (SwitchDefault lbl (ExpressionStatement "
       "(MethodInvocation g (ArgumentList)))))"},
      {"switch (v) { case int n when n > 9: case 'a' || 'b': case Warna.merah: case -1: }",
       "(SwitchStatement v (SwitchCase (VariablePattern (NamedType int) n) (> n 9)) (SwitchCase (LogicalPattern || "
       "(ConstantPattern \"a\") (ConstantPattern \"b\"))) (SwitchCase (ConstantPattern (PropertyAccess Warna merah))) "
       "(SwitchCase (ConstantPattern (- 1))))"},
      {"try { a(); } on FormatException catch (e, s) { } on StateError { } catch (e) { rethrow; } finally { }",
       "(TryStatement (Block (ExpressionStatement (MethodInvocation a (ArgumentList)))) (CatchClause (NamedType "
       "FormatException) e s (Block)) (CatchClause (NamedType StateError) (Block)) (CatchClause e (Block "
       "(ExpressionStatement rethrow))) (Block))"},
  });
}

// The source holds four jumps and two must be reported. The closure's break sits textually inside
// the for loop yet has no target, the break under "case 1" leaves its switch, and the continue
// under "default" has a switch around it but no loop.
TEST(DartStatements, BreakAndContinueTrackTheirTargets) {
  // Loops inside closures do not carry over; switch allows break only.
  auto u = darttest::parse(QStringLiteral(
      "f() { for (;;) { g(() { break; }); switch (1) { case 1: break; } } switch (2) { default: continue; } }"));
  const auto& d = u->diagnostics();
  // ASSERT ends the test here on a wrong count, since the lines below index d[0] and d[1].
  ASSERT_EQ(d.size(), 2u) << darttest::diagnosticList(*u).toStdString();
  EXPECT_EQ(d[0].code, SyntaxCode::BreakOutsideOfLoop);
  // Pins the reported span to the bare keyword, without the semicolon. The indexes also fix the
  // order: the closure's break comes first in the source and in the list.
  EXPECT_EQ(u->text(d[0].offset, d[0].length), u"break");
  EXPECT_EQ(d[1].code, SyntaxCode::ContinueOutsideOfLoop);
}
