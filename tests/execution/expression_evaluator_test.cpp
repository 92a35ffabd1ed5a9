/*
 * Checks the expression evaluator mostly through tables: a row gives an expression, the variables
 * it may read, the value it must yield and a division mode, and a shared loop evaluates and
 * compares it. Malformed input is expected to give a value, while rounding a non-finite or huge
 * real must throw. Further tests call the steps beneath evaluation directly, from tokenizing and
 * postfix order to argument splitting, escapes, value texts and truth words. The tests share only
 * constants, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "execution_test_support.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/expression_internals.h"

using namespace qvexec;

namespace {

// NaN is unequal to itself as a plain double, so the rows expecting it rely on Value's own
// equality treating two NaNs as the same.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The lowest 64-bit integer has no positive counterpart, which is why negating it is an edge case
// further down.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The division mode comes last and has a default, so a row may leave it out and run under cStyle.
struct Case {
  const char* text;
  VariableMap variables;
  Value expected;
  DivisionMode division = DivisionMode::cStyle;
};

// A row that throws is recorded as a failure and the loop moves on, so one bad row does not hide
// the others. Without user functions, a name the evaluator does not know is not treated as a call.
void expectCases(const std::vector<Case>& cases, const UserFunctions* fns = nullptr) {
  for (const Case& c : cases) {
    Value got;
    try {
      got = evaluateExpression(QString::fromUtf8(c.text), c.variables, fns, c.division);
    } catch (const EvalError& e) {
      ADD_FAILURE() << c.text << " raised " << e.what();
      continue;
    }
    // The mode belongs in the message because the same text occurs under several modes with
    // different results, such as 7 / 2 giving 3 or 3.5.
    EXPECT_EQ(got, c.expected) << "«" << c.text << "» under " << divisionModeText(c.division).toStdString();
  }
}

}  // namespace

// Pins down the fallback values. An operator or function short of operands gives the integer 0, an
// unclosed parenthesis comes back as a text, and a surplus closing one is ignored, so "3 + 4)" is
// still 7. The name max is taken as the built-in even though a variable max is set, so "max + 1"
// lacks arguments and gives 0.
TEST(Expression, MalformedTextsNeverFail) {
  expectCases({
      {"", {}, I(0)},
      {"3 +", {}, I(0)},
      {"sqrt()", {}, I(0)},
      {"pow(2)", {}, I(0)},
      {"--3", {}, I(0)},
      {"2^3", {}, I(3)},
      {"(3 + 4", {}, T("(")},
      {"3 + 4)", {}, I(7)},
      {"'unclosed", {}, T("'unclosed")},
      {"max + 1", vars({{"max", I(4)}}), I(0)},
      {"1e-3", {}, I(-2)},  // the word 1e reads as 1 by its digits, minus 3
  });
}

// In the default mode "/" truncates between two integers (-7 / 2 is -3) but gives a real once
// either side is real. "//" floors and "~/" truncates, so -7 gives -4 and -3, and both return
// integers even for real operands: -7.5 // 2 is -3.75, floored to -4. The default "%" is not
// negative for either sign of divisor. A zero divisor gives NaN instead of raising.
TEST(Expression, DivisionModesAndRemainders) {
  const auto py = DivisionMode::pythonStyle, dart = DivisionMode::dartStyle;
  expectCases({
      {"7 / 2", {}, I(3)},
      {"-7 / 2", {}, I(-3)},
      {"7 / 2", {}, R(3.5), py},
      {"7 / 2", {}, R(3.5), dart},
      {"7.0 / 2", {}, R(3.5)},
      {"7.0 / 2", {}, R(3.5), py},
      {"6 / 3", {}, R(2.0), py},
      {"1 / 0", {}, R(kNaN)},
      {"1 / 0.0", {}, R(kNaN), py},
      {"5 % 0", {}, R(kNaN)},
      {"5 ~/ 0", {}, R(kNaN)},
      {"5 // 0.0", {}, R(kNaN)},
      {"-7 % 3", {}, I(2)},
      {"7 % -3", {}, I(1)},
      {"-7.5 % 2", {}, R(0.5)},
      {"-7 // 2", {}, I(-4)},
      {"7 // 2", {}, I(3)},
      {"-7 ~/ 2", {}, I(-3)},
      {"7.5 ~/ 2", {}, I(3)},
      {"-7.5 // 2", {}, I(-4)},
      {"x % 3", {}, R(0.0)},  // no value counts as the real 0.0
  });
}

// Runs of converted programs divide as their language does: "%" takes the
// divisor's sign in Python and the dividend's in C and Pascal; Pascal's "/"
// always gives a real. (C's "%" of reals does not compile; source_expression
// tests say what a run does with it.)
TEST(Expression, SourceLanguageDivision) {
  const auto py = DivisionMode::pythonStyle, c = DivisionMode::cSourceStyle, pas = DivisionMode::pascalStyle;
  // How the quotient is rounded fixes the remainder. For 7 % -3, flooring gives the quotient -3
  // and leaves 7 - 9 = -2, while truncating gives -2 and leaves 7 - 6 = 1.
  expectCases({
      {"-7 % 3", {}, I(2), py},
      {"7 % -3", {}, I(-2), py},
      {"7.5 % -2", {}, R(-0.5), py},
      {"-7 // 2", {}, I(-4), py},
      {"-7 % 3", {}, I(-1), c},
      {"7 % -3", {}, I(1), c},
      {"-7 / 2", {}, I(-3), c},
      {"7 / 2", {}, R(3.5), pas},
      {"-7 ~/ 2", {}, I(-3), pas},
      {"-7 % 3", {}, I(-1), pas},
  });
  EXPECT_EQ(divisionModeText(DivisionMode::cSourceStyle), "DivisionMode.cSourceStyle");
}

// Subtraction groups from the left: 8 - 3 - 2 is 5 - 2 = 3, where grouping from the right would
// give 7. Negating a name without a value gives the integer 0.
TEST(Expression, PrecedenceAndUnaryMinus) {
  expectCases({
      {"8 - 3 - 2", {}, I(3)},
      {"-2 * 3", {}, I(-6)},
      {"2 * -3", {}, I(-6)},
      {"-(2 + 3)", {}, I(-5)},
      {"2 + 3 * 4", {}, I(14)},
      {"(2 + 3) * 4", {}, I(20)},
      {"+5", {}, I(5)},
      {"- 2.5", {}, R(-2.5)},
      {"-x", {}, I(0)},
  });
}

// "+" adds when both sides read as numbers and joins texts otherwise; a name without a value
// stands for its own text, hence x1. Other operators pull a number out of a text: "Rp 1.500"
// counts as 1.5, and "Ke-1" as -1. A name with no exact match may still find a variable by
// ignoring case or by matching part of its name, so changing the lookup order changes results
// here.
TEST(Expression, JoiningTextsAndLooseNames) {
  expectCases({
      {"'Nilai: ' + x", vars({{"x", I(5)}}), T("Nilai: 5")},
      {"'Nilai: ' + x", vars({{"x", R(5.0)}}), T("Nilai: 5.0")},
      {"x + 1", vars({{"x", I(5)}}), I(6)},
      {"\"5\" + 1", {}, I(6)},
      {"x + 1", {}, T("x1")},
      {"x - 1", {}, I(-1)},
      {"x", {}, T("x")},
      {"a + b", vars({{"a", T("Rp 1.500")}, {"b", I(1)}}), T("Rp 1.5001")},
      {"a * 2", vars({{"a", T("Rp 1.500")}}), R(3.0)},
      {"a * 2", vars({{"a", T("Ke-1")}}), I(-2)},
      {"t + 1", vars({{"t", B(true)}}), T("true1")},
      {"0.1 + 0.2", {}, R(0.30000000000000004)},
      {"'a' + 'b'", {}, T("ab")},
      {"Nilai", vars({{"nilai", I(3)}}), I(3)},
      {"e", vars({{"keliling", I(12)}}), I(12)},
      {"luas", vars({{"luas_total", I(4)}, {"luas", I(9)}}), I(9)},
      {"total", vars({{"subtotal", I(1)}, {"a[total]", I(2)}}), I(2)},  // whole word beats anywhere
      {"a.b", vars({{"axb", I(1)}}), T("a.b")},                            // "." is no pattern wildcard
      {"(", vars({{"f(x)", I(8)}}), I(8)},
  });
}

// Once "+" has joined texts, later "+" keep joining: a joined "5 " is not read
// back as the number 5 (converted printf("%d %d", a, b) must print "5 3").
TEST(Expression, JoinedTextsStayTexts) {
  // Where the first text stands decides the outcome: a + b + ' cm' sums to 8 before it joins,
  // while '' + a + b joins from the start and gives 53.
  const VariableMap ab = vars({{"a", I(5)}, {"b", I(3)}});
  expectCases({
      {"a + ' ' + b", ab, T("5 3")},
      {"a + ', ' + b", ab, T("5, 3")},
      {"'' + a + b", ab, T("53")},
      {"a + b + ' cm'", ab, T("8 cm")},
      {"a + ' ' + b * 2", ab, T("5 6")},
      {"(a + ' ') - 1", ab, I(4)},          // only "+" joins; "-" still reads numbers
      {"-(a + ' ') + b", ab, I(-2)},        // a negated join is a number again
      {"abs(a + ' ') + b", ab, R(8.0)},     // so is a built-in's result
      {"\"5\" + 1", {}, I(6)},            // a literal is no join
  });
}

// A constant yields to a loosely matching variable: pi reads pilihan when that is set, and is the
// constant only when nothing matches. Quoting does not stop a numeric text from becoming a number,
// so '0' gives the integer 0.
TEST(Expression, LiteralsAndConstants) {
  expectCases({
      {"'ya'", {}, T("ya")},  // a quoted truth word prints as written
      {"'N'", {}, T("N")},
      {"'0'", {}, I(0)},
      {"'Ya tidak'", {}, T("Ya tidak")},
      {"'luas'", {}, T("luas")},
      {"0x10 + 1", {}, I(17)},
      {"1e3", {}, R(1000.0)},
      {"PI", {}, R(3.141592653589793)},
      {"Tau", {}, R(6.283185307179586)},
      {"e", {}, R(2.718281828459045)},
      {"pi", vars({{"pilihan", I(2)}}), I(2)},
      {"'a\\tb'", {}, T("a\tb")},
      {"\"\\u0041\\u00e9\"", {}, T("Aé")},
      {"NaN", {}, R(kNaN)},
  });
}

// Rounding functions return integers, and halves go away from zero (2.5 to 3, -2.5 to -3); the
// other built-ins here return reals even for integer arguments. Arguments outside a function's
// domain give NaN, and log(0) does too instead of minus infinity.
TEST(Expression, BuiltinFunctions) {
  // With its bounds swapped, clamp(5, 10, 1) first rises to 10 and is then capped at 1. The log10
  // row expects a quotient of natural logarithms because that can differ from std::log10 in the
  // last bit.
  expectCases({
      {"abs(-5)", {}, R(5.0)},
      {"abs(-0.0)", {}, R(0.0)},
      {"round(2.5)", {}, I(3)},
      {"round(-2.5)", {}, I(-3)},
      {"floor(-0.5)", {}, I(-1)},
      {"ceil(1.2)", {}, I(2)},
      {"trunc(-7.9)", {}, I(-7)},
      {"floor(7)", {}, I(7)},
      {"sign(-3)", {}, R(-1.0)},
      {"sign(0)", {}, R(0.0)},
      {"max(1, 2, 3)", {}, R(3.0)},
      {"min(5, 2, 9)", {}, R(2.0)},
      {"min(0.0, -0.0)", {}, R(-0.0)},
      {"max(-0.0, 0)", {}, R(0.0)},
      {"SQRT(16)", {}, R(4.0)},
      {"Sqrt(-4)", {}, R(kNaN)},
      {"pow(2, 10)", {}, R(1024.0)},
      {"pow(0, 0)", {}, R(1.0)},
      {"log(0)", {}, R(kNaN)},
      {"log10(1000)", {}, R(std::log(1000.0) / std::log(10.0))},
      {"log2(8)", {}, R(3.0)},
      {"cbrt(-8)", {}, R(kNaN)},
      {"cbrt(0)", {}, R(0.0)},
      {"clamp(5, 10, 1)", {}, R(1.0)},
      {"clamp(5, 1, 10)", {}, R(5.0)},
      {"hypot(3, 4)", {}, R(5.0)},
      {"tanh(1000)", {}, R(kNaN)},
      {"sqrt(x)", {}, R(0.0)},
      {"int(7.9)", {}, R(7.9)},  // no user functions: a plain word, then the parenthesised value
  });
}

// Signed overflow is undefined in C++, and dividing the lowest integer by -1 can trap in hardware,
// so these rows demand wrapping modulo 2^64 instead. For example, big * 2 is 2^64 - 2, which wraps
// to -2. A literal too large for 64 bits becomes a real.
TEST(Expression, WrappingIntegersNeverTrap) {
  // The -1 is also held in a variable because "~/" cannot be followed directly by a negative
  // literal.
  const VariableMap m = vars({{"m", I(kMin)}, {"big", I(kMax)}, {"n", I(-1)}});
  expectCases({
      {"big + 1", m, I(kMin)},
      {"m - 1", m, I(kMax)},
      {"big * 2", m, I(-2)},
      {"m / -1", m, I(kMin)},
      {"m % -1", m, I(0)},
      {"m ~/ n", m, I(kMin)},
      {"m // n", m, I(kMin)},
      {"m ~/ -1", m, I(0)},  // after ~/ a minus is binary, so an operand is missing
      {"-m", m, I(kMin)},
      {"9223372036854775807 + 1", {}, I(kMin)},
      {"9223372036854775808", {}, R(9223372036854775808.0)},
  });
}

// An integer result cannot hold NaN, infinity or a real beyond about 9.22e18, so 1e19 already
// fails. The operators "~/" and "//" round as well and raise the same error.
TEST(Expression, RoundingNonFiniteOrHugeRealsRaises) {
  for (const char* text : {"floor(sqrt(-1))", "round(1 / 0.0)", "sqrt(-1) ~/ 2", "1e300 // 1", "ceil(1e19)",
                           "trunc(-1e300)", "1e300 ~/ 0.5"}) {
    try {
      evaluateExpression(QString::fromUtf8(text), {});
      ADD_FAILURE() << text << " gave a value";
    } catch (const EvalError& e) {
      // Only the fixed beginning is compared, since the rest of the message names the offending
      // value.
      EXPECT_TRUE(e.message().startsWith("Tidak bisa membulatkan")) << e.what();
    }
  }
  // A NaN is a valid result by itself; the error comes only from turning it into an integer.
  EXPECT_EQ(evaluateExpression("1 / 0.0", {}, nullptr, DivisionMode::pythonStyle), R(kNaN));
}

TEST(Expression, TokenizerAndPostfix) {
  using expr::tokenize;
  EXPECT_EQ(tokenize("2x + 3.14", false), QStringList({"2x", "+", "3.14"}));
  EXPECT_EQ(tokenize("1e-3", false), QStringList({"1e", "-", "3"}));
  EXPECT_EQ(tokenize("a~/b//c", false), QStringList({"a", "~/", "b", "//", "c"}));
  EXPECT_EQ(tokenize("'it\\'s' + \"x\"", false), QStringList({"'it\\'s'", "+", "\"x\""}));
  EXPECT_EQ(tokenize("a\tb;c", false), QStringList({"a", "\t", "b", "c"}));
  // With the flag set, a call to a name that is no built-in becomes a single token with its nested
  // calls inside, while sqrt stays in pieces. An unclosed call falls back to separate tokens.
  EXPECT_EQ(tokenize("f (a, g(b)) + sqrt(2)", true), QStringList({"CALL:f(a, g(b))", "+", "sqrt", "(", "2", ")"}));
  EXPECT_EQ(tokenize("f(a", true), QStringList({"f", "(", "a"}));
  // "u-" marks the unary minus, which is applied before the multiplication: (-2) * 3.
  EXPECT_EQ(expr::toRpn(tokenize("-2 * 3", false)), QStringList({"2", "u-", "3", "*"}));
  EXPECT_EQ(expr::toRpn(tokenize("max(1, 2)", false)), QStringList({"1", "2", "max"}));
  // Commas inside quotes, parentheses or brackets do not split. An empty argument between two
  // commas is kept, but nothing is added after a trailing comma.
  EXPECT_EQ(expr::splitArgs("a, , 'x,y', f(1, 2), [3, 4],"),
            QStringList({"a", "", "'x,y'", "f(1, 2)", "[3, 4]"}));
  EXPECT_TRUE(expr::splitArgs("  ").isEmpty());
}

TEST(Expression, EscapesAndVerbatimOutput) {
  EXPECT_EQ(decodeStringEscapes("a\\nb\\\\c\\$d\\q"), QString("a\nb\\c$d\\q"));
  EXPECT_EQ(decodeStringEscapes("\\u0041!"), QString("A!"));
  EXPECT_EQ(decodeStringEscapes("\\uZZZZ"), QString("uZZZZ"));
  EXPECT_EQ(decodeStringEscapes("\\u41"), QString("\\u41"));
  EXPECT_EQ(decodeStringEscapes("end\\"), QString("end\\"));
  // Several plain words are a sentence to print as written; a single word or anything with an
  // operator or quote must be evaluated.
  EXPECT_TRUE(isVerbatimOutputText("Halo dunia"));
  EXPECT_TRUE(isVerbatimOutputText("  Selamat pagi semua "));
  for (const char* t : {"nilai", "x+1", "'Luas: ' + luas", "", "a && b", "hasil (akhir)", "a = b", "x y-1"})
    EXPECT_FALSE(isVerbatimOutputText(QString::fromUtf8(t))) << t;
}

// A real keeps its ".0" so that it stays distinguishable from an integer in output, and exponents
// are not padded with zeros.
TEST(Expression, ValueTexts) {
  EXPECT_EQ(valueText(I(-12)), "-12");
  EXPECT_EQ(valueText(R(5.0)), "5.0");
  EXPECT_EQ(valueText(R(1.5e-7)), "1.5e-7");
  EXPECT_EQ(valueText(R(1e21)), "1e+21");
  EXPECT_EQ(valueText(B(false)), "false");
  EXPECT_EQ(valueText(N()), "null");
  EXPECT_EQ(valueText(T("halo")), "halo");
  EXPECT_EQ(divisionModeText(DivisionMode::pythonStyle), "DivisionMode.pythonStyle");
}

// Every listed truth word in every listed language, in any case, padded and
// quoted; the decision labels «benar» and «salah» are no truth words.
TEST(Expression, TruthWordsOfEveryLanguage) {
  const char* yes[] = {"true", "yes", "y", "1", "ya", "iya", "si", "sí", "sim", "oui",
                       "ja", "evet", "da", "да", "是", "はい", "예", "हाँ", "haan", "نعم"};
  const char* no[] = {"false", "no", "n", "0", "tidak", "enggak", "gak", "nao", "não", "non",
                      "nein", "hayir", "hayır", "нет", "否", "いいえ", "아니요", "नहीं", "لا"};
  const auto check = [](const char* word, std::optional<bool> expected) {
    const QString w = QString::fromUtf8(word);
    const QStringList forms = {w, w.toUpper(), "  " + w + " ", "'" + w + "'", "\"" + w.toUpper() + "\""};
    for (const QString& form : forms)
      EXPECT_EQ(expr::toBool(Value::text(form)), expected) << "«" << form.toStdString() << "»";
  };
  for (const char* w : yes) check(w, true);
  for (const char* w : no) check(w, false);
  // The empty optional separates "no truth word" from false. Backticks and an unpaired quote are
  // not stripped, so both forms are refused.
  for (const char* w : {"benar", "salah", "yess", "", "ya ya", "`ya`", "'ya"}) check(w, std::nullopt);
  EXPECT_EQ(expr::toBool(Value()), std::nullopt);
  EXPECT_EQ(expr::toBool(I(1)), true);
  EXPECT_EQ(expr::toBool(R(1.0)), std::nullopt);  // its text is 1.0
  EXPECT_EQ(expr::toBool(B(false)), false);
}

// The built-ins the other tables leave out, each with its own formula.
TEST(Expression, TrigonometricAndHyperbolicBuiltins) {
  // The hyperbolic rows are computed from exponentials rather than the std functions, so they
  // agree to the last bit. For tanh(-710), e^710 exceeds the double range, and infinity over
  // infinity gives NaN where std::tanh would give -1.
  const double x = 0.5;
  expectCases({
      {"sin(0.5)", {}, R(std::sin(x))},
      {"cos(0.5)", {}, R(std::cos(x))},
      {"TAN(0.5)", {}, R(std::tan(x))},
      {"asin(0.5)", {}, R(std::asin(x))},
      {"acos(2)", {}, R(kNaN)},
      {"atan(0.5)", {}, R(std::atan(x))},
      {"atan2(1, -1)", {}, R(std::atan2(1.0, -1.0))},  // y first, then x
      {"exp(1)", {}, R(std::exp(1.0))},
      {"sinh(0.5)", {}, R((std::exp(x) - std::exp(-x)) / 2)},
      {"cosh(0.5)", {}, R((std::exp(x) + std::exp(-x)) / 2)},
      {"tanh(0.5)", {}, R((std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x)))},
      {"tanh(-710)", {}, R(kNaN)},
      {"log(e)", {}, R(std::log(2.718281828459045))},
      {"log2(0)", {}, R(kNaN)},
      {"log10(-1)", {}, R(kNaN)},
      {"pow(2, -1)", {}, R(0.5)},
      {"sign(0.0 * -1)", {}, R(-0.0)},
      {"sign(sqrt(-1))", {}, R(kNaN)},
      {"tau / 2", {}, R(3.141592653589793)},
  });
}
