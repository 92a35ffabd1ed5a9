// The texts of converted programs evaluated as their languages define them:
// the values that differ from the chart language's (and between languages),
// the statements, and what stops a run.

#include <gtest/gtest.h>

#include "execution_test_support.h"
#include "services/execution/source_expression.h"

using namespace qvexec;

namespace {

// The mode alone picks the rules: "17 % -3" gives -1 under PY because the quotient is floored to
// -6, while C cuts "-7 / 2" to -3.
const auto C = DivisionMode::cSourceStyle;
const auto PY = DivisionMode::pythonSourceStyle;
const auto PAS = DivisionMode::pascalStyle;
const auto DART = DivisionMode::dartSourceStyle;

struct Case {
  DivisionMode mode;
  const char* text;
  VariableMap variables;
  Value expected;
};

// An evaluation error is caught for each case, so one failing row is reported with its text and
// the rows after it still run.
void expectValues(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    try {
      EXPECT_EQ(evaluateSourceExpression(QString::fromUtf8(c.text), c.variables, nullptr, c.mode), c.expected)
          << "«" << c.text << "» under " << divisionModeText(c.mode).toStdString();
    } catch (const EvalError& e) {
      ADD_FAILURE() << c.text << " raised " << e.what();
    }
  }
}

}  // namespace

// Several rows hold only under one reading. "!x + 1" with x = 0 is (!0) + 1 = 2. "-2 ** 2" is -(2
// ** 2) = -4. "1 < x < 5" with x = 7 must be false: taken left to right it would be (1 < 7) < 5,
// or 1 < 5, which is true.
TEST(SourceExpression, OperatorsAsEachLanguageDefinesThem) {
  expectValues({
      // Comparisons and logical operators give values; && binds tighter than ||.
      {C, "(t % 4 == 0 && t % 100 != 0) || t % 400 == 0", vars({{"t", I(1900)}}), B(false)},
      {C, "(t % 4 == 0 && t % 100 != 0) || t % 400 == 0", vars({{"t", I(2000)}}), B(true)},
      {C, "(a > b) + 1", vars({{"a", I(3)}, {"b", I(2)}}), I(2)},
      {C, "a == b ? 10 : 20", vars({{"a", I(1)}, {"b", I(2)}}), I(20)},
      {C, "!x + 1", vars({{"x", I(0)}}), I(2)},
      // C: characters are numbers, integer division truncates, % keeps the dividend's sign.
      {C, "c + 1", vars({{"c", I('Q')}}), I(82)},
      {C, "'a' + 1", {}, I(98)},
      {C, "-7 / 2", {}, I(-3)},
      {C, "-7 % 2", {}, I(-1)},
      {C, "7 / 2.0", {}, R(3.5)},
      {C, "(double) 7 / 2", {}, R(3.5)},
      {C, "(int) 7.9", {}, I(7)},
      // Python: // and % floor, ** of integers stays an integer, texts stay texts.
      {PY, "17 // -3", {}, I(-6)},
      {PY, "17 % -3", {}, I(-1)},
      {PY, "-17 % 3", {}, I(1)},
      {PY, "7.5 // 2", {}, R(3.0)},
      {PY, "a ** 2", vars({{"a", I(17)}}), I(289)},
      {PY, "2 ** -1", {}, R(0.5)},
      {PY, "-2 ** 2", {}, I(-4)},
      {PY, "\"5\" + \"3\"", {}, T("53")},
      {PY, "'ab' * 3", {}, T("ababab")},
      {PY, "1 < x < 5", vars({{"x", I(3)}}), B(true)},
      {PY, "1 < x < 5", vars({{"x", I(7)}}), B(false)},
      {PY, "0 or 5", {}, I(5)},
      {PY, "True + 1", {}, I(2)},
      {PY, "'besar' if a > 1 else 'kecil'", vars({{"a", I(0)}}), T("kecil")},
      {PY, "not a == 1", vars({{"a", I(1)}}), B(false)},
      {PY, "s == 'Ya'", vars({{"s", T("ya")}}), B(false)},
      // Pascal: div and mod truncate, "=" compares, "/" gives a real, and names
      // are the same in any letter case.
      {PAS, "a div b", vars({{"a", I(-7)}, {"b", I(2)}}), I(-3)},
      {PAS, "a mod b", vars({{"a", I(-7)}, {"b", I(2)}}), I(-1)},
      {PAS, "(a mod 4 = 0) and (a <> 0)", vars({{"a", I(8)}}), B(true)},
      {PAS, "Total / 4", vars({{"total", I(10)}}), R(2.5)},
  });
}

// Rounding of halves differs: Python and Pascal take 2.5 to the even 2, C takes it away from zero
// to 3.0. round(2.675, 2) is 2.67 because the stored double lies just below 2.675. In "héllo" the
// é is two UTF-8 bytes, so C adds 6 + 6 = 12, while Dart doubles 5 units to 10.
TEST(SourceExpression, BuiltinFunctionsFollowTheirLanguage) {
  expectValues({
      {PY, "len('halo')", {}, I(4)},
      {PY, "abs(-4)", {}, I(4)},
      {PY, "round(2.5)", {}, I(2)},
      {PY, "round(3.5)", {}, I(4)},
      {PY, "round(2.675, 2)", {}, R(2.67)},
      {PY, "int('12') + int(7.9)", {}, I(19)},
      {PY, "str(3.0) + str(True)", {}, T("3.0True")},
      {PY, "max(3, 9, 4)", {}, I(9)},
      {PY, "math.floor(2.5) + math.sqrt(16)", {}, R(6.0)},
      {C, "round(2.5)", {}, R(3.0)},
      {C, "pow(2, 10)", {}, R(1024.0)},
      {C, "strlen(s)", vars({{"s", T("abc")}}), I(3)},
      {C, "abs(-3)", {}, I(3)},
      // A text's length: std::string counts bytes, Dart's String UTF-16 units.
      {C, "s.length() + s.size()", vars({{"s", T("héllo")}}), I(12)},
      {DART, "s.length * 2", vars({{"s", T("héllo")}}), I(10)},
      {PAS, "sqr(7) + round(2.5) + trunc(-2.7)", {}, I(49 + 2 - 2)},
      {PAS, "ord('A') + length('abc')", {}, I(68)},
  });
}

// Each row names a fragment the message must contain, so the user learns which operator, name or
// limit stopped the run.
TEST(SourceExpression, WhatARunCannotComputeStopsIt) {
  const struct {
    DivisionMode mode;
    const char* text;
    const char* named;
  } cases[] = {
      {PY, "2 ** 70", "64 bit"},
      {PY, "1 // 0", "nol"},
      {C, "7 / 0", "nol"},
      {PY, "'a' + 1", "\"+\""},
      {PY, "s.upper()", "upper"},
      {C, "a[1]", "larik"},
      {C, "rand() % 6", "\"rand\""},
      {PY, "tidak_ada + 1", "\"tidak_ada\""},
      {C, "a.length()", "length"},
      {C, "s.find(1)", "find"},
  };
  for (const auto& c : cases) {
    try {
      // Here s is a text and a is the integer 1, which is why a.length() is refused: a number has
      // no length. The result is dropped, since reaching the next line already means the expected
      // error was not raised.
      evaluateSourceExpression(QString::fromUtf8(c.text), vars({{"s", T("x")}, {"a", I(1)}}), nullptr, c.mode);
      ADD_FAILURE() << c.text << " gave a value";
    } catch (const EvalError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.named))) << c.text << ": " << e.what();
    }
  }
}

// The statements share one variable map and build on each other, so their order matters: r needs
// the a set before it, and a++ starts from that same 7.
TEST(SourceExpression, StatementsKeepTheLanguagesTypes) {
  VariableMap v;
  // The declared types come from here for names whose statements carry none. They set the width of
  // the stored value: 32 bits for besar under C, 16 bits for kecil under Pascal.
  QHash<QString, QString> types = {{"besar", "int"}, {"kecil", "integer"}};
  const auto run = [&](DivisionMode mode, const char* statement) {
    executeSourceStatement(QString::fromUtf8(statement), v, nullptr, mode, &types);
  };
  run(C, "int a = 7, b");
  EXPECT_EQ(*v.find("a"), I(7));
  EXPECT_FALSE(v.contains("b"));  // declared without a value: it has none
  // Both operands are integers, so 7 / 2 is cut to 3 first, and only then stored as the real 3.0.
  run(C, "double r = a / 2");
  EXPECT_EQ(*v.find("r"), R(3.0));
  run(C, "char c = 'A' + 2");
  EXPECT_EQ(*v.find("c"), I('C'));
  // 50000 * 50000 is 2500000000, and taking off 2^32 leaves -1794967296.
  run(C, "besar = 50000 * 50000");  // an int keeps 32 bits
  EXPECT_EQ(*v.find("besar"), I(-1794967296));
  // The parts run from left to right: 7 becomes 8, then 16.
  run(C, "a++, a *= 2");
  EXPECT_EQ(*v.find("a"), I(16));
  run(PY, "x, y = 0, 1");
  // The whole right side is computed before either name is stored. With x = 0 and y = 1 both
  // become 1; storing x first would make y 2.
  run(PY, "x, y = y, x + y");
  EXPECT_EQ(*v.find("x"), I(1));
  EXPECT_EQ(*v.find("y"), I(1));
  run(PY, "y //= 2");
  EXPECT_EQ(*v.find("y"), I(0));
  // 90000 - 65536 = 24464.
  run(PAS, "kecil = 300 * 300");  // fpc's integer keeps 16 bits
  EXPECT_EQ(*v.find("kecil"), I(24464));
  run(PAS, "inc(kecil, 6)");
  EXPECT_EQ(*v.find("kecil"), I(24470));
  // Array and container declarations raise an error instead of being passed over.
  EXPECT_THROW(run(C, "int a[3]"), EvalError);
  EXPECT_THROW(run(C, "vector<int> v"), EvalError);
}
