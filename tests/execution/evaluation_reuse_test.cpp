// Texts are read once and kept by their text: what is kept must not carry one
// evaluation's variables, functions or division rule into the next.

#include <gtest/gtest.h>

#include "execution_test_support.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/flow_statements.h"

using namespace qvexec;

TEST(EvaluationReuse, SameTextOverChangingVariablesFunctionsAndDivision) {
  // A word stands for itself until a variable (or a loosely matching one) holds it.
  EXPECT_EQ(evaluateExpression("x + 1", {}), T("x1"));
  EXPECT_EQ(evaluateExpression("x + 1", vars({{"x", I(5)}})), I(6));
  EXPECT_EQ(evaluateExpression("x + 1", vars({{"X", I(7)}})), I(8));
  EXPECT_EQ(evaluateExpression("x + 1", {}), T("x1"));
  EXPECT_EQ(evaluateExpression("pi", {}), R(3.141592653589793));
  EXPECT_EQ(evaluateExpression("pi", vars({{"pi", I(3)}})), I(3));

  // A call is one only while functions are given.
  const UserFunctions fns = {{"dua", UserFunction{{"a"}, {"return a * 2"}}}};
  EXPECT_EQ(evaluateExpression("dua(4)", {}, &fns), I(8));
  EXPECT_EQ(evaluateExpression("dua(4)", {}), I(4));
  EXPECT_EQ(evaluateExpression("dua(4)", {}, &fns), I(8));

  // The division rule is the caller's, not the first caller's.
  EXPECT_EQ(evaluateExpression("7 / 2", {}), I(3));
  EXPECT_EQ(evaluateExpression("7 / 2", {}, nullptr, DivisionMode::pythonStyle), R(3.5));

  // Conditions and statements likewise ("not" takes the whole rest).
  EXPECT_TRUE(evaluateCondition("not (a >= b) or c", vars({{"a", I(1)}, {"b", I(2)}})));
  EXPECT_FALSE(evaluateCondition("not (a >= b) or c", vars({{"a", I(3)}, {"b", I(2)}, {"c", B(false)}})));
  EXPECT_FALSE(evaluateCondition("not (a >= b) or c", vars({{"a", I(1)}, {"b", I(2)}, {"c", B(true)}})));
  EXPECT_TRUE(evaluateCondition("not (a >= b) or c", vars({{"a", I(1)}, {"b", I(2)}})));

  VariableMap first = vars({{"i", I(1)}});
  VariableMap second = vars({{"i", T("9")}, {"j", I(0)}});
  for (VariableMap* v : {&first, &second}) {
    flow::StatementContext ctx{*v, nullptr, DivisionMode::cStyle};
    flow::executeStatement("i++, j += i", ctx);
  }
  EXPECT_EQ(first, vars({{"i", I(2)}, {"j", T("j2")}}));
  EXPECT_EQ(second, vars({{"i", I(10)}, {"j", I(10)}}));
}
