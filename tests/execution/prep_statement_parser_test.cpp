/*
 * Checks the three text helpers that work on typed-in code and answers: the splitter that cuts a
 * preparation text into statements, the stripper that takes the declared type off one statement,
 * and the reader that turns a typed answer into a value. Each test is a table of inputs with exact
 * results, so a changed rule shows up as the row that breaks.
 */
#include <gtest/gtest.h>

#include "execution_test_support.h"
#include "services/execution/prep_statement_parser.h"

using namespace qvexec;

// A comma splits only outside brackets and quotes. The type passes to a later piece only when both
// pieces assign: "int a = 1, b = 2" gives "int b = 2", but "int a, b = 2" leaves "b = 2" bare. The
// surplus parenthesis in "f(a)), b = 1" keeps that text whole.
TEST(PrepStatements, SplitsAtSeparatorsAndTopLevelCommasCarryingTheType) {
  const struct {
    const char* text;
    QStringList expected;
  } cases[] = {
      {"int a = 1, b = 2; i++", {"int a = 1", "int b = 2", "i++"}},
      {"x = max(1, 2)", {"x = max(1, 2)"}},
      {"s = \"a, b\", t = 1", {"s = \"a, b\"", "t = 1"}},
      {"double x = 1, y", {"double x = 1", "y"}},
      {"a = 1,, b = 2", {"a = 1", "b = 2"}},
      {";;", {}},
      {"", {}},
      {"int a, b = 2", {"int a", "b = 2"}},
      {"a = 1\r\nb = 2", {"a = 1", "b = 2"}},
      {"t = `a,b`, u = 1", {"t = `a,b`", "u = 1"}},
      {"f(a)), b = 1", {"f(a)), b = 1"}},
      {"s = 'it\\'s, ok', n = 2", {"s = 'it\\'s, ok'", "n = 2"}},
      {"final List<int> xs = [1, 2], ys = [3]", {"final List<int> xs = [1, 2]", "List<int> ys = [3]"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(splitPreparationStatements(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(PrepStatements, StripDeclaredType) {
  const struct {
    const char* text;
    const char* stripped;
    bool floating;
  } cases[] = {
      {"int x = 5", "x = 5", false},
      {"double r=2", "r =2", true},
      {"final List<int> xs = [1]", "xs = [1]", false},
      {"var n = 1", "n = 1", false},
      {"x = 5", "x = 5", false},
      {"  x = 5  ", "x = 5", false},
      {"String? s = \"a\"", "s = \"a\"", false},
      {"float f = 1", "f = 1", true},
      {"REAL x = 1", "x = 1", true},
      {"Decimal d = 2", "d = 2", true},
      {"x == 5", "x == 5", false},
  };
  for (const auto& c : cases) {
    const StrippedDeclaration d = stripDeclaredType(QString::fromUtf8(c.text));
    EXPECT_EQ(d.text, QString::fromUtf8(c.stripped)) << c.text;
    EXPECT_EQ(d.isFloating, c.floating) << c.text;
  }
}

// Outer quotes and a trailing ";" or "." go before the type is chosen, so "'7'" is a number.
// Digits beyond 64 bits become a real.
TEST(PrepStatements, InputAnswersBecomeNumbersBooleansOrTexts) {
  const struct {
    const char* answer;
    Value expected;
  } cases[] = {
      {" 42 ", I(42)},        {"3.5", R(3.5)},      {"'7'", I(7)},           {"10;", I(10)},
      {"Budi.", T("Budi")},   {"Ya", B(true)},      {"N", B(false)},         {"1,5", T("1,5")},
      {"'halo\\n'", T("halo")}, {"'", T("'")},      {"", T("")},             {"  ", T("")},
      {"0x1F", I(31)},        {"1e3", R(1000.0)},   {"y.", B(true)},         {"'yes'", B(true)},
      {"\"a\" ", T("a")},     {"TIDAK", B(false)},  {"-5", I(-5)},           {"iya", T("iya")},
      {"99999999999999999999", R(1e20)},            {"Rp 1.500", T("Rp 1.500")},
  };
  for (const auto& c : cases) EXPECT_EQ(parseFlowInputScalar(QString::fromUtf8(c.answer)), c.expected) << c.answer;
}
