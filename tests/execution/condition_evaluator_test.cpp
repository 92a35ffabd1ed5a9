/*
 * Checks how condition texts become true or false, first through a table of whole conditions and
 * then through the helpers that rewrite and split them. The helpers' common rule is that text
 * inside quotes is left alone. The last tests cover depth: nested text must end in an EvalError
 * before the stack runs out, while long runs of one sign and ordinary recursion must still work.
 */
#include <gtest/gtest.h>

#include "execution_test_support.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"

using namespace qvexec;

TEST(Condition, Table) {
  // Each row sees only its own variables. Several rows fix rules that differ from C: a leading
  // "not" or "!" covers the whole rest, so "!a && b" with both false is !(false && false), which
  // is true. Word operators in upper case such as OR do not join conditions, though MOD works.
  // Text comparison ignores case and outer spaces, so 'ANI ' equals ani.
  const struct {
    const char* text;
    VariableMap variables;
    bool expected;
  } cases[] = {
      {"x > 0 and x % 2 == 0", vars({{"x", I(4)}}), true},
      {"x mod 2 = 0", vars({{"x", I(4)}}), true},
      {"X MOD 2 = 0", vars({{"X", I(3)}}), false},
      {"x div 2 == 3", vars({{"x", I(7)}}), true},
      {"x > 0 OR y > 0", vars({{"x", I(-1)}, {"y", I(5)}}), false},
      {"x > 0 or y > 0", vars({{"x", I(-1)}, {"y", I(5)}}), true},
      {"x > 0 || y > 0", vars({{"x", I(-1)}, {"y", I(5)}}), true},
      {"not(x > 3)", vars({{"x", I(5)}}), false},
      {"not (x > 3)", vars({{"x", I(5)}}), false},
      {"!(x > 3)", vars({{"x", I(5)}}), false},
      {"!!(x > 3)", vars({{"x", I(5)}}), true},
      {"NOT x > 3", vars({{"x", I(5)}}), false},  // upper-case NOT is no negation
      {"not((a > 1) and (b > 2))", vars({{"a", I(2)}, {"b", I(3)}}), false},
      {"!a && b", vars({{"a", B(false)}, {"b", B(false)}}), true},
      {"not x > 1 or y > 1", vars({{"x", I(0)}, {"y", I(5)}}), false},
      {"(a or b) and c", vars({{"a", B(true)}, {"b", B(false)}, {"c", B(false)}}), false},
      {"a and b or c", vars({{"a", B(false)}, {"b", B(false)}, {"c", B(true)}}), true},
      {"((x > 1))", vars({{"x", I(2)}}), true},
      {"pilihan == 'luas'", vars({{"pilihan", T("luas")}}), true},
      {"nama == 'ANI '", vars({{"nama", T("ani")}}), true},
      {"nama != 'budi'", vars({{"nama", T("ani")}}), true},
      {"x == y", vars({{"x", I(1)}, {"y", R(1.0)}}), true},
      {"jawab == 'ya'", vars({{"jawab", B(true)}}), true},
      {"jawab == 'Tidak'", vars({{"jawab", B(false)}}), true},  // a quoted text is still read as a truth word here
      {"'ya'", {}, true},
      {"jawab = tidak", vars({{"jawab", B(false)}}), true},
      {"a <> b", vars({{"a", I(1)}, {"b", I(2)}}), true},
      {"x > 'abc'", vars({{"x", I(5)}}), false},
      {"x >= 5", vars({{"x", I(5)}}), true},
      {"x <= 4.5", vars({{"x", I(5)}}), false},
      {"x < y", vars({{"x", I(9007199254740993)}, {"y", I(9007199254740994)}}), true},
      {"sqrt(-1) == sqrt(-1)", {}, false},
      {"x", vars({{"x", I(0)}}), false},
      {"x", vars({{"x", T("0")}}), false},
      {"x", vars({{"x", T("ya")}}), true},
      {"x", vars({{"x", T("yes")}}), false},
      {"x", vars({{"x", N()}}), false},
      {"x", vars({{"x", R(0.5)}}), true},
      {"sqrt(-1)", {}, true},
      {"", {}, false},
      {"not", {}, true},
      {"color == 1", vars({{"color", I(1)}}), true},
      {"x or", vars({{"x", I(1)}}), false},  // one piece, then the word "xor"
      {"s == 'a or b'", vars({{"s", T("a or b")}}), true},
      {"s == 'a b'", vars({{"s", T("ab")}}), false},  // spaces inside quotes stay
      {"x > 3 ? ", vars({{"x", I(4)}}), true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(evaluateCondition(QString::fromUtf8(c.text), c.variables), c.expected) << "«" << c.text << "»";
}

TEST(Condition, Helpers) {
  // Only whole words outside quotes are replaced: the quoted 'mod' and the name modal stay, while
  // div turns into the whole-number division sign.
  EXPECT_EQ(cond::pascalOpsToSymbols("a MOD b, 'mod', modal, x div(2)"), QString("a % b, 'mod', modal, x ~/(2)"));
  EXPECT_TRUE(cond::balancedParens("(a) and (b)"));
  // Equal counts are not enough: the first parenthesis closes before one has opened. This keeps
  // outer parentheses from being stripped off "(a) and (b)" as if they were a pair.
  EXPECT_FALSE(cond::balancedParens("a) and (b"));
  EXPECT_TRUE(cond::balancedParens("a == ')'"));
  // Splits only outside parentheses and quotes, and the trailing "or" leaves no empty piece
  // behind.
  EXPECT_EQ(cond::splitTopLevelBool("a or (b or c) || 'x or y' or", {"or", "||"}),
            QStringList({"a", "(b or c)", "'x or y'"}));
  // The "or" inside color and for is no operator.
  EXPECT_EQ(cond::splitTopLevelBool("color or for", {"or"}), QStringList({"color", "for"}));
  // Besides spaces, the question mark, colon and semicolon outside the quotes vanish, while those
  // inside stay.
  EXPECT_EQ(cond::stripWsOutsideQuotes(" a ? b : 'c d;' ; "), QString("ab'c d;'"));
}

TEST(Condition, DeepNestingIsRefusedNotACrash) {
  // Each "(… or" level is a nested evaluation; far beyond the limit the
  // evaluation raises an error instead of exhausting the stack.
  QString nested = "x";
  for (int i = 0; i < 1100; ++i) nested = "(y or " + nested + ")";
  EXPECT_THROW(evaluateCondition(nested, vars({{"x", I(0)}, {"y", I(0)}})), EvalError);
  QString shallow = "x";
  // With y at 0 the result depends on the innermost x, so a true result proves that all 300 levels
  // were evaluated.
  for (int i = 0; i < 300; ++i) shallow = "(y or " + shallow + ")";
  EXPECT_TRUE(evaluateCondition(shallow, vars({{"x", I(1)}, {"y", I(0)}})));

  UserFunctions fns;
  // Returns its argument unchanged, so only the 1500 nested calls below can cause the error.
  fns.insert("f", UserFunction{{"a"}, {"return a"}});
  const QString calls = QString("f(").repeated(1500) + "1" + QString(")").repeated(1500);
  EXPECT_THROW(evaluateExpression(calls, {}, &fns), EvalError);

  // Long runs of negations and parentheses are peeled without nesting.
  EXPECT_TRUE(evaluateCondition(QString(100000, u'!') + "x", vars({{"x", I(1)}})));
  EXPECT_TRUE(evaluateCondition(QString(20000, u'(') + "x" + QString(20000, u')'), vars({{"x", I(1)}})));
}

// Recursion inside conditions of user functions stays well inside the limit.
TEST(Condition, RecursionThroughConditionsIsNotMistakenForDeepText) {
  UserFunctions fns;
  fns.insert("f", UserFunction{{"n"}, {"if (n > 0 && (f(n - 1) >= 0 || n == 0)) {", "return 1", "}", "return 0"}});
  // A NaN from the call limit makes ">= 0" false, so that caller returns 0. The next one up sees 0
  // >= 0 and returns 1, and so does each caller above it.
  EXPECT_EQ(evaluateExpression("f(70)", {}, &fns), I(1));  // the 66th nested call gives NaN; "n == 0" saves nothing, 0 >= 0 above
  // Stays below the call limit: f(0) returns 0, and 0 >= 0 lets f(1) up to f(60) return 1.
  EXPECT_EQ(evaluateExpression("f(60)", {}, &fns), I(1));
}
