/*
 * Runs user functions given as parameter names and lists of body lines, called from inside an
 * expression as a chart would call them. Each test builds a table of functions, evaluates a call
 * text against it and compares the value, so argument passing, branching and return are checked
 * through the same entry point. The call depth is state shared by nested calls, and several tests
 * check that it is back at zero after normal returns, at the limit and after errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "execution_test_support.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/user_function_interpreter.h"

using namespace qvexec;

namespace {

UserFunction fn(QStringList params, QStringList body) { return UserFunction{std::move(params), std::move(body)}; }

Value call(const UserFunctions& fns, const char* text, const VariableMap& v = {}) {
  return evaluateExpression(QString::fromUtf8(text), v, &fns);
}

// Shared by two tests. It calls itself once per step down to n = 1, so faktorial(n) needs exactly
// n nested calls for n of 1 or more, which is what makes the depth limit testable to the call.
const UserFunction kFaktorial = fn({"n"}, {"if (n <= 1) {", "return 1", "}", "return n * faktorial(n - 1)"});

}  // namespace

// Each function isolates one rule. mul shows that the right side of "*=" is computed whole: 2 * (2
// + 3) = 10, not 2 * 2 + 3 = 7. arr shows that an indexed assignment does not stop the body, so
// its return is still reached. Names match in any letter case.
TEST(UserFunctions, Table) {
  const UserFunctions fns = {
      {"faktorial", kFaktorial},
      {"maks", fn({"a", "b"}, {"if (a > b) {", "m = a", "}", "else {", "m = b", "}", "return m"})},
      {"cek", fn({"n"}, {"if (n % 2 == 0) {", "r = 'genap'", "}", "else if (n % 3 == 0) {", "r = 'tiga'", "}",
                         "else {", "r = 'lain'", "}", "return r"})},
      {"f1", fn({"x"}, {"if (x > 0) { return 1; }", "return 0"})},
      {"f2", fn({"x"}, {"if (x > 0) return 1", "return 0"})},
      {"mul", fn({"x"}, {"x *= 2 + 3", "return x"})},
      {"rem", fn({"x"}, {"x %= 3", "return x"})},
      {"dbl", fn({"x"}, {"double h = x", "return h"})},
      {"inc", fn({"i"}, {"i++", "++i", "return i"})},
      {"kosong", fn({}, {"return"})},
      {"g", fn({}, {"return y"})},
      {"abs", fn({"x"}, {"return 99"})},
      {"tanpa", fn({"x"}, {"y = x"})},
      {"dua", fn({"a", "b"}, {"return a + b"})},
      {"semi", fn({"x"}, {"return x + 1;  "})},
      {"arr", fn({}, {"a[i] = 3", "return 5"})},
      {"lebih", fn({"a", "b"}, {"bool ok = a > b", "return ok"})},
      {"bagi", fn({"a"}, {"a //= 2", "return a"})},
  };
  const struct {
    const char* text;
    Value expected;
  } cases[] = {
      {"faktorial(5)", I(120)},
      {"maks(7, 3)", I(7)},
      {"maks(2, 9)", I(9)},
      {"cek(4)", T("genap")},
      {"cek(9)", T("tiga")},
      {"cek(7)", T("lain")},
      {"f1(5)", I(1)},
      {"f1(-5)", I(0)},
      {"f2(5)", I(1)},
      {"f2(-5)", I(0)},
      {"mul(2)", I(10)},
      {"rem(10)", I(1)},
      {"dbl(3)", R(3.0)},
      {"inc(1)", I(3)},
      {"kosong()", N()},
      {"Faktorial(3)", I(6)},
      {"abs(-2)", R(2.0)},           // the built-in wins over a user function of the same name
      {"int(7.9)", R(7.9)},          // not registered: the first argument's value
      {"nothing()", I(0)},
      {"tanpa(2) + 1", T("null1")},  // no return: no value, joined as text by +
      {"tanpa(2) * 3", I(0)},
      {"dua(1, 2, 3)", I(3)},        // extra arguments are ignored
      {"semi(1)", I(2)},
      {"arr()", I(5)},
      {"maks(faktorial(3), 5)", I(6)},
      {"lebih(3, 2)", B(true)},
      {"lebih(2, 3)", B(false)},
      {"bagi(7)", I(3)},
  };
  for (const auto& c : cases) EXPECT_EQ(call(fns, c.text), c.expected) << c.text;
  // g has no parameters and never sets y, so the 4 can only come from the caller's variables: a
  // body can read them.
  EXPECT_EQ(call(fns, "g()", vars({{"y", I(4)}})), I(4));
  EXPECT_EQ(userCallDepth(), 0);
}

// 65 nested calls are allowed, and the 66th gives NaN instead of an error. The NaN passes through
// every multiplication on the way out, so the final result is a real NaN.
TEST(UserFunctions, CallDepthLimit) {
  const UserFunctions fns = {{"faktorial", kFaktorial}};
  const Value at65 = call(fns, "faktorial(65)");
  ASSERT_TRUE(at65.isInt());
  // Unsigned arithmetic wraps by definition, where signed overflow would be undefined. 65! holds
  // 63 factors of two, so its low 64 bits are 2^63: still not zero, and negative once read as
  // signed.
  std::uint64_t expected = 1;
  for (std::uint64_t k = 2; k <= 65; ++k) expected *= k;
  EXPECT_EQ(at65.asInt(), static_cast<std::int64_t>(expected));
  const Value at66 = call(fns, "faktorial(66)");
  ASSERT_TRUE(at66.isReal());
  EXPECT_TRUE(std::isnan(at66.asReal()));
  EXPECT_EQ(userCallDepth(), 0);
}

// The division by zero is raised two calls deep, inside bad. It must pass through the assignment
// in outer, so "return 1" is not reached, and both levels must be taken off the depth.
TEST(UserFunctions, ErrorsReachTheCallerAndRestoreTheDepth) {
  const UserFunctions fns = {{"bad", fn({"x"}, {"return floor(x / 0.0) + bad(x)"})},
                             {"outer", fn({"x"}, {"y = bad(x)", "return 1"})}};
  EXPECT_THROW(call(fns, "outer(1)"), EvalError);
  EXPECT_EQ(userCallDepth(), 0);
}

// x exists in both places and y only in the body. Neither assignment may reach the caller's map.
TEST(UserFunctions, CallsDoNotChangeTheCallersVariables) {
  const UserFunctions fns = {{"ubah", fn({"x"}, {"x = 100", "y = 5", "return x"})}};
  const VariableMap caller = vars({{"x", I(1)}});
  EXPECT_EQ(call(fns, "ubah(2)", caller), I(100));
  EXPECT_EQ(caller, vars({{"x", I(1)}}));
}

// Braces of a one-line if hold several statements; each runs.
TEST(UserFunctions, OneLineBracesRunEveryStatement) {
  // In f both assignments must depend on the condition. If only the first did, f(-1) would still
  // set z and give 2 instead of 0. g adds an inner block, whose closing brace must not end the
  // outer one.
  const UserFunctions fns = {
      {"f", fn({"x"}, {"y = 0", "z = 0", "if (x > 0) { y = 1; z = 2; }", "return y * 10 + z"})},
      {"g", fn({"x"}, {"if (x > 0) { if (x > 5) { return 2; } return 1; }", "return 0"})},
  };
  EXPECT_EQ(call(fns, "f(1)"), I(12));
  EXPECT_EQ(call(fns, "f(-1)"), I(0));
  EXPECT_EQ(call(fns, "g(9)"), I(2));
  EXPECT_EQ(call(fns, "g(3)"), I(1));
  EXPECT_EQ(call(fns, "g(-3)"), I(0));
}

// An else belongs to the one-line if before it; brace-on-its-own-line blocks
// and one-line elses work.
TEST(UserFunctions, ElseAfterOneLineIfAndLooseBraces) {
  // In h, an if without braces governs only the next line, so r stays 0 for -1. In m the condition
  // contains parentheses of its own and must run to the matching one, not to the first ")".
  const UserFunctions fns = {
      {"a", fn({"x"}, {"if (x > 0) { r = 1; }", "else { r = 2; }", "return r"})},
      {"b", fn({"x"}, {"if (x > 0) r = 1", "else r = 2", "return r"})},
      {"c", fn({"x"}, {"if (x > 0)", "{", "r = 1", "}", "else", "{", "r = 2", "}", "return r"})},
      {"d", fn({"x"}, {"if (x > 0) r = 1", "else if (x < 0) r = -1", "else r = 0", "return r"})},
      {"e", fn({"x"}, {"if (x > 0) {", "r = 1", "}", "else", "r = 2", "return r"})},
      {"h", fn({"x"}, {"r = 0", "if (x > 0)", "r = 1", "return r"})},
      {"k", fn({"x"}, {"if(abs(x) > 5) return 1", "return 0"})},
      {"m", fn({"a", "b"}, {"if((a > 1) && (b > 2)) {", "return 1", "}", "return 0"})},
  };
  const struct {
    const char* text;
    Value expected;
  } cases[] = {
      {"a(1)", I(1)}, {"a(-1)", I(2)}, {"b(1)", I(1)},  {"b(-1)", I(2)}, {"c(1)", I(1)},  {"c(-1)", I(2)},
      {"d(5)", I(1)}, {"d(-5)", I(-1)}, {"d(0)", I(0)}, {"e(1)", I(1)},  {"e(-1)", I(2)}, {"h(1)", I(1)},
      {"h(-1)", I(0)}, {"k(-9)", I(1)}, {"k(2)", I(0)},  {"m(2, 3)", I(1)}, {"m(2, 1)", I(0)},
  };
  for (const auto& c : cases) EXPECT_EQ(call(fns, c.text), c.expected) << c.text;
}

TEST(UserFunctions, ConditionsCallUserFunctions) {
  const UserFunctions fns = {{"genap", fn({"n"}, {"return n % 2 == 0"})}, {"dua", fn({}, {"return 2"})}};
  EXPECT_TRUE(evaluateCondition("dua() == 2", {}, &fns));
  // Semicolons inside braces or quotes do not split, and empty statements are dropped.
  EXPECT_EQ(splitBlockStatements(" a = 1; ; if (b) { c; d; } ; 'x;y' "),
            QStringList({"a = 1", "if (b) { c; d; }", "'x;y'"}));
}

// Long else-if chains and deeply nested blocks run; a body nested beyond any
// real program is refused with an error instead of overflowing the stack.
TEST(UserFunctions, DeepIfNestingIsRefusedNotACrash) {
  // Builds n branches for the values 0 to n - 1, so chain(1499) on a chain of 1500 matches only
  // the very last one.
  const auto chain = [](int n) {
    QStringList body{"if (n == 0) r = 0"};
    for (int k = 1; k < n; ++k) body << QString("else if (n == %1) r = %1").arg(k);
    body << "return r";
    return UserFunction{{"n"}, body};
  };
  // The same condition guards every level, so any positive argument goes through all n blocks.
  const auto nested = [](int n) {
    QStringList body;
    for (int k = 0; k < n; ++k) body << "if (n > 0) {";
    body << "r = 1";
    for (int k = 0; k < n; ++k) body << "}";
    body << "return r";
    return UserFunction{{"n"}, body};
  };
  // 1500 levels must run and 3000 must be refused, so the nesting limit has to stay between these
  // two.
  const UserFunctions fns = {{"chain", chain(1500)},  {"nested", nested(1500)},
                             {"longChain", chain(3000)}, {"deep", nested(3000)}};
  EXPECT_EQ(call(fns, "chain(1499)"), I(1499));
  EXPECT_EQ(call(fns, "chain(0)"), I(0));  // the rest of the chain is skipped
  EXPECT_EQ(call(fns, "nested(3)"), I(1));
  EXPECT_THROW(call(fns, "longChain(2999)"), EvalError);
  // The first branch matches here, yet the call must still fail: skipping the rest of a chain
  // falls under the same limit as running it.
  EXPECT_THROW(call(fns, "longChain(0)"), EvalError);
  EXPECT_THROW(call(fns, "deep(3)"), EvalError);
  EXPECT_EQ(userCallDepth(), 0);
  EXPECT_EQ(call(fns, "chain(1499)"), I(1499));  // the count was restored on the way out
}
