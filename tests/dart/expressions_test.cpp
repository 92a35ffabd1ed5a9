// Expressions: precedence and associativity, selectors, literals, closures,
// cascades and collections, checked as compact trees.

#include <gtest/gtest.h>

#include <cmath>

#include "dart_test_util.h"

using namespace dart;

namespace {

// The tree of `expr` returned from an async function.
QString exprTree(const QString& expr, QString* diagnostics = nullptr) {
  // The function is async so that `await` is read as an operator and not as a plain name. The
  // return makes the parser expect an expression, so a leading `{` opens a set or map and not a
  // block.
  auto u = darttest::parse(QStringLiteral("f() async {\n  return ") + expr + QStringLiteral(";\n}\n"));
  if (diagnostics) *diagnostics = darttest::diagnosticList(*u);
  // The statements belong to the parsed unit u, so nothing may point into them after this function
  // ends. The caller gets a text.
  const auto* body = darttest::bodyOf(*u);
  // A failed parse comes back as a text in angle brackets that matches no expected tree. The table
  // then shows what went wrong instead of crashing on a null pointer.
  if (body == nullptr || body->empty()) return QStringLiteral("<no statement>");
  const auto* st = (*body)[0]->as<ReturnStatement>();
  if (st == nullptr || st->expression == nullptr) return QStringLiteral("<no value: ") + dumpTree(*u, (*body)[0]) + u'>';
  return dumpTree(*u, st->expression);
}

struct Case {
  const char* source;
  const char* tree;
};

// Both checks are EXPECTs, so one wrong row does not hide the rows after it. The diagnostics are
// checked besides the tree, because a parser that recovers from an error can still build the
// expected tree.
void checkTable(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    QString diags;
    const QString tree = exprTree(QString::fromUtf8(c.source), &diags);
    EXPECT_EQ(tree.toStdString(), c.tree) << "source: " << c.source;
    EXPECT_TRUE(diags.isEmpty()) << "source: " << c.source << "\n" << diags.toStdString();
  }
}

}  // namespace

TEST(DartExpressions, PrecedenceAndAssociativity) {
  checkTable({
      {"1 + 2 * 3", "(+ 1 (* 2 3))"},
      {"a - b - c", "(- (- a b) c)"},
      {"a = b = c", "(= a (= b c))"},
      {"a ?? b ?? c", "(?? (?? a b) c)"},
      {"a || b && c", "(|| a (&& b c))"},
      {"a ?? b || c", "(?? a (|| b c))"},
      {"a == b && c != d", "(&& (== a b) (!= c d))"},
      {"a < b == c >= d", "(== (< a b) (>= c d))"},
      {"a << 1 | b & c ^ d", "(| (<< a 1) (^ (& b c) d))"},
      {"a >> 2 >>> 1 + 1", "(>>> (>> a 2) (+ 1 1))"},
      {"x ~/ 2 % 3 * 4", "(* (% (~/ x 2) 3) 4)"},
      {"-a * -b", "(* (- a) (- b))"},
      {"!a || ~b == c", "(|| (! a) (== (~ b) c))"},
      {"i++ + ++j - k--", "(- (+ (i ++) (++ j)) (k --))"},
      {"c ? a : b ? d : e", "(Conditional c a (Conditional b d e))"},
      {"x = c ? 1 : 2", "(= x (Conditional c 1 2))"},
      {"x += y -= 1", "(+= x (-= y 1))"},
      {"x >>= 2", "(>>= x 2)"},
      {"x >>>= 2", "(>>>= x 2)"},
      {"x ?\?= y ?? z", "(?\?= x (?? y z))"},
      {"x ~/= 2", "(~/= x 2)"},
      {"await a + await b", "(+ (Await a) (Await b))"},
      {"x ?? throw StateError('x')",
       "(?? x (Throw (MethodInvocation StateError (ArgumentList \"x\"))))"},
  });
}

TEST(DartExpressions, TypeTestsCastsAndGenericCalls) {
  // A `?` after a type is ambiguous: in `x is int ? 1 : 2` it starts the conditional, in `x is
  // int? ? 1 : 2` the first one belongs to the type. `<` opens type arguments in f<int>(x) but is
  // a comparison in f(a < b, c > d), where no call follows the `>`. The `>>>` in the nested Map
  // type must be split into three closing brackets. Foo(1) stays a method call, as syntax alone
  // cannot tell a constructor from a function.
  checkTable({
      {"x is int ? 1 : 2", "(Conditional (IsExpression x (NamedType int)) 1 2)"},
      {"x is int? ? 1 : 2", "(Conditional (IsExpression x (NamedType ? int)) 1 2)"},
      {"y = x as int?", "(= y (AsExpression x (NamedType ? int)))"},
      {"x is! List<String>", "(IsExpression ! x (NamedType List (NamedType String)))"},
      {"a is int && b", "(&& (IsExpression a (NamedType int)) b)"},
      {"f<int>(x)", "(MethodInvocation f (NamedType int) (ArgumentList x))"},
      {"a < b && c > d", "(&& (< a b) (> c d))"},
      {"f(a < b, c > d)", "(MethodInvocation f (ArgumentList (< a b) (> c d)))"},
      {"m<Map<String, List<int>>>()",
       "(MethodInvocation m (NamedType Map (NamedType String) (NamedType List (NamedType int))) (ArgumentList))"},
      {"List<int>.filled(3, 0)",
       "(MethodInvocation (TypeInstantiation List (NamedType int)) filled (ArgumentList 3 0))"},
      {"new Foo.bar(1)", "(InstanceCreation new (NamedType Foo) bar (ArgumentList 1))"},
      {"const p.Point<int>(1)", "(InstanceCreation const (NamedType p Point (NamedType int)) (ArgumentList 1))"},
      {"Foo(1)", "(MethodInvocation Foo (ArgumentList 1))"},
  });
}

TEST(DartExpressions, SelectorsAndNullAwareAccess) {
  // Each `?.` marks only the step it is written on, so a?.b?.c() carries it twice. A call on a
  // plain name is a MethodInvocation, while a call on the result of a call or on a bracketed name
  // is a FunctionExpressionInvocation. In 2.toString() the dot must not be taken into the number.
  // Named arguments keep their place between the positional ones.
  checkTable({
      {"a.b.c", "(PropertyAccess (PropertyAccess a b) c)"},
      {"a?.b?.c()", "(MethodInvocation ?. (PropertyAccess ?. a b) c (ArgumentList))"},
      {"a!.b", "(PropertyAccess (a !) b)"},
      {"list?[0]", "(IndexExpression ?[ list 0)"},
      {"m['k']![1]", "(IndexExpression ((IndexExpression m \"k\") !) 1)"},
      {"f(1)(2)", "(FunctionExpressionInvocation (MethodInvocation f (ArgumentList 1)) (ArgumentList 2))"},
      {"(f)(1)", "(FunctionExpressionInvocation (Parenthesized f) (ArgumentList 1))"},
      {"2.toString()", "(MethodInvocation 2 toString (ArgumentList))"},
      {"stdin.readLineSync()!", "((MethodInvocation stdin readLineSync (ArgumentList)) !)"},
      {"Circle.new", "(PropertyAccess Circle new)"},
      {"List<int>.new(1)", "(MethodInvocation (TypeInstantiation List (NamedType int)) new (ArgumentList 1))"},
      {"g(a: 1, 2, b: x)",
       "(MethodInvocation g (ArgumentList (NamedExpression a 1) 2 (NamedExpression b x)))"},
  });
}

TEST(DartExpressions, ClosuresAndCascades) {
  // A bracket is a parameter list only if `=>`, a block or `async` comes after it. In a cascade
  // the target is stored once at the front and the sections have none, which the `..` in their
  // nodes shows. In v = l..add(1)..[0] = 2 the first `=` takes the whole cascade as its value,
  // while the second belongs to the last section. `?..` is marked once, on the cascade itself.
  checkTable({
      {"(a) => a * 2", "(FunctionExpression (FormalParameterList (FormalParameter a)) (ExpressionFunctionBody (* a 2)))"},
      {"xs.map((x) => x + 1).toList()",
       "(MethodInvocation (MethodInvocation xs map (ArgumentList (FunctionExpression (FormalParameterList "
       "(FormalParameter x)) (ExpressionFunctionBody (+ x 1))))) toList (ArgumentList))"},
      {"() async { await f(); }",
       "(FunctionExpression (FormalParameterList) (BlockFunctionBody async (Block (ExpressionStatement (Await "
       "(MethodInvocation f (ArgumentList)))))))"},
      {"(int a, [int b = 1]) {}",
       "(FunctionExpression (FormalParameterList (FormalParameter (NamedType int) a) (FormalParameter optional "
       "(NamedType int) b 1)) (BlockFunctionBody (Block)))"},
      {"sb..write(1)..write(2)",
       "(Cascade sb (MethodInvocation .. write (ArgumentList 1)) (MethodInvocation .. write (ArgumentList 2)))"},
      {"p..x = 1..y = a + b", "(Cascade p (= (PropertyAccess .. x) 1) (= (PropertyAccess .. y) (+ a b)))"},
      {"v = l..add(1)..[0] = 2",
       "(= v (Cascade l (MethodInvocation .. add (ArgumentList 1)) (= (IndexExpression .. 0) 2)))"},
      {"a?..b()", "(Cascade ?.. a (MethodInvocation .. b (ArgumentList)))"},
  });
}

TEST(DartExpressions, CollectionsAndRecords) {
  // Braces are sorted into set or map by what the syntax shows: one type argument or plain
  // elements give a set, two type arguments or a key with a colon give a map, even inside a `for`.
  // With nothing to decide by, as in {} and {...a}, the tree says map. For round brackets the
  // comma decides: (1,) is a record, (1) is only a bracketed value.
  checkTable({
      {"[]", "(ListLiteral)"},
      {"const [1, 2,]", "(ListLiteral const 1 2)"},
      {"<int>[...xs, ...?ys]",
       "(ListLiteral (NamedType int) (SpreadElement xs) (SpreadElement ? ys))"},
      {"[if (c) 1 else 2, for (var x in xs) x]",
       "(ListLiteral (IfElement c 1 2) (ForElement (ForEachParts (DeclaredIdentifier var x) xs) x))"},
      {"{}", "(SetOrMapLiteral map)"},
      {"{1, 2}", "(SetOrMapLiteral set 1 2)"},
      {"<int>{}", "(SetOrMapLiteral set (NamedType int))"},
      {"<String, int>{}", "(SetOrMapLiteral map (NamedType String) (NamedType int))"},
      {"{'a': 1}", "(SetOrMapLiteral map (MapEntry \"a\" 1))"},
      {"{for (var x in xs) x: 1}", "(SetOrMapLiteral map (ForElement (ForEachParts (DeclaredIdentifier var x) xs) (MapEntry x 1)))"},
      {"{if (c) 1}", "(SetOrMapLiteral set (IfElement c 1))"},
      {"{...a}", "(SetOrMapLiteral map (SpreadElement a))"},
      {"(1, 2)", "(RecordLiteral 1 2)"},
      {"(1,)", "(RecordLiteral 1)"},
      {"(x: 1, 2)", "(RecordLiteral (NamedExpression x 1) 2)"},
      {"(1)", "(Parenthesized 1)"},
      {"()", "(RecordLiteral)"},
  });
}

TEST(DartExpressions, SwitchExpressionsAndPatterns) {
  // A guard after `when` sits between the pattern and the result, so a case has three children
  // with it and two without. `:var side` takes its field name from the variable, which the tree
  // shows as a bare colon. A dotted name such as Color.red is a constant to compare with, not a
  // variable to bind, and `String s?` matches only a value that is not null.
  checkTable({
      {"switch (x) { 1 || 2 => 'a', > 5 => 'b', _ => 'c' }",
       "(SwitchExpression x (SwitchExpressionCase (LogicalPattern || (ConstantPattern 1) (ConstantPattern 2)) \"a\") "
       "(SwitchExpressionCase (RelationalPattern > 5) \"b\") (SwitchExpressionCase (WildcardPattern) \"c\"))"},
      {"switch (s) { Circle(radius: var r) when r > 0 => r, Square(:var side) => side, _ => 0 }",
       "(SwitchExpression s (SwitchExpressionCase (ObjectPattern (NamedType Circle) (PatternField radius "
       "(VariablePattern var r))) (> r 0) r) (SwitchExpressionCase (ObjectPattern (NamedType Square) (PatternField : "
       "(VariablePattern var side))) side) (SwitchExpressionCase (WildcardPattern) 0))"},
      {"switch (v) { [int a, ...] => a, (var x, _) => x, Color.red => 1, String s? => 2, _ => 3 }",
       "(SwitchExpression v (SwitchExpressionCase (ListPattern (VariablePattern (NamedType int) a) (RestPattern)) a) "
       "(SwitchExpressionCase (RecordPattern (PatternField (VariablePattern var x)) (PatternField (WildcardPattern))) x) "
       "(SwitchExpressionCase (ConstantPattern (PropertyAccess Color red)) 1) (SwitchExpressionCase (NullCheckPattern "
       "(VariablePattern (NamedType String) s)) 2) (SwitchExpressionCase (WildcardPattern) 3))"},
  });
}

TEST(DartExpressions, StringValuesAndInterpolation) {
  // Neighbouring literals join into one value, and a string without interpolation is shown as that
  // value in quotes. The tree writes line ends and backslashes as escapes, so r'\n$x' shows a
  // doubled backslash. An unknown escape such as \q keeps just its letter. After ''' a first line
  // that is empty or holds only spaces is dropped, but the spaces before the closing quotes stay.
  checkTable({
      {"'a${b + 1}c$d'", "(StringLiteral \"a\" (+ b 1) \"c\" d)"},
      {"'$x'", "(StringLiteral x)"},
      {"\"${this.x} $this\"", "(StringLiteral (PropertyAccess this x) \" \" this)"},
      {"'a' \"b\" '''c'''", "\"abc\""},
      {"''", "\"\""},
      {"r'\\n$x'", "\"\\\\n$x\""},
      {"'\\t\\x41\\u0042\\u{1F600}\\$\\'\\q'", "\"\t" "AB\xF0\x9F\x98\x80$'q\""},
      {"'''\n  abc\n  '''", "\"  abc\\n  \""},
      {"'''  \nx'''", "\"x\""},
      {"'${'${1}'}'", "(StringLiteral (StringLiteral 1))"},
      {"'{}${m['k']}'", "(StringLiteral \"{}\" (IndexExpression m \"k\"))"},
  });
}

TEST(DartExpressions, NumberLiterals) {
  // Integers are shown by value, so 0xFF gives 255 and the separators disappear. Doubles keep the
  // spelling of the source, so 1e3 stays 1e3.
  checkTable({
      {"0xFF", "255"},
      {"1_000_000", "1000000"},
      {"9223372036854775807", "9223372036854775807"},
      {"1e3", "1e3"},
      {".5", ".5"},
      {"1.5e-3", "1.5e-3"},
  });
  auto u = darttest::parse(QStringLiteral(
      "f() { 9223372036854775808; 0xFFFFFFFFFFFFFFFF; 0x10000000000000000; 99999999999999999999; 1.5e400; 2.5e-3; }"));
  const auto* body = darttest::bodyOf(*u);
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->size(), 6);
  auto expr = [&](int i) { return (*body)[i]->as<ExpressionStatement>()->expression; };
  const auto* min = expr(0)->as<IntegerLiteral>();
  EXPECT_TRUE(min->outOfRange);  // valid only after a minus
  // 9223372036854775808 is 2^63, one more than the largest 64-bit integer. Its bits are those of
  // INT64_MIN, so the value is already right for the negated literal, and the flag tells the user
  // of the node that it is wrong without the minus.
  EXPECT_EQ(min->value, INT64_MIN);
  const auto* allOnes = expr(1)->as<IntegerLiteral>();
  EXPECT_FALSE(allOnes->outOfRange);  // hex wraps, as in Dart
  EXPECT_EQ(allOnes->value, -1);
  // This hex number is 2^64 and needs 65 bits, so it no longer wraps. The 16 digits of F above
  // fill exactly 64 bits and give -1.
  EXPECT_TRUE(expr(2)->as<IntegerLiteral>()->outOfRange);
  EXPECT_TRUE(expr(3)->as<IntegerLiteral>()->outOfRange);
  // 1.5e400 is beyond the largest double, about 1.8e308. It becomes infinity and, unlike the
  // integers, is checked by value and not by a flag.
  EXPECT_TRUE(std::isinf(expr(4)->as<DoubleLiteral>()->value));
  EXPECT_DOUBLE_EQ(expr(5)->as<DoubleLiteral>()->value, 0.0025);
}

TEST(DartExpressions, OperatorOffsetsPointAtTheOperator) {
  // The division rewrite and the charts read operator kinds and offsets.
  const QString src = QStringLiteral("f() { x = a / (b ~/ c) >= d; }");
  auto u = darttest::parse(src);
  std::vector<std::pair<QString, QString>> seen;
  walk(u->root(), [&](const Node* n) {
    if (const auto* b = n->as<Binary>())
      seen.emplace_back(QString::fromLatin1(binaryOpText(b->op)), u->text(b->operatorOffset, 2).toString());
    // The walk goes on below each node, which is needed because the operators are nested: the `~/`
    // sits in brackets under the `/`, which sits under the `>=`.
    return true;
  });
  // The assignment is not a Binary node, so three are found, outermost first: `>=`, then `/`, then
  // `~/`.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, ">=");
  EXPECT_EQ(seen[0].second, ">=");
  EXPECT_EQ(seen[1].first, "/");
  // Two characters are read for each operator, so the one-character slash brings the space after
  // it. An offset one too early would give " /" instead.
  EXPECT_EQ(seen[1].second, "/ ");
  EXPECT_EQ(seen[2].first, "~/");
  EXPECT_EQ(seen[2].second, "~/");
}
