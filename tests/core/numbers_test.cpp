/*
 * Checks how 64-bit integers and doubles are written, read, divided, shifted and converted, mostly
 * at the edges where plain C++ is undefined or differs between languages. Text that is no number
 * and reals out of range give an empty optional, while the wrapping and saturating functions
 * return a value for each input tried here. Formatting and parsing belong together: a real's text
 * must read back to the same double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/core/numbers.h"

using namespace qv;

namespace {
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// Plain digits are used from 1e-6 up to just below 1e21 and an exponent outside that range. Whole
// values keep ".0", so 5.0 can't be mistaken for an integer, and the sign of -0.0 is kept.
TEST(Numbers, RealTextsAreShortestRoundTripWithFractionOrExponent) {
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {5.0, "5.0"},
      {2.5, "2.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-0.0, "-0.0"},
      {0.0, "0.0"},
      {1e21, "1e+21"},
      {1.2345e21, "1.2345e+21"},
      {1e20, "100000000000000000000.0"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {1.5e-7, "1.5e-7"},
      {1e-6, "0.000001"},
      {1.5e-6, "0.0000015"},
      {9.99e-7, "9.99e-7"},
      {-3.5, "-3.5"},
      {1000.0, "1000.0"},
      {3.141592653589793, "3.141592653589793"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatReal(c.v), QString::fromLatin1(c.text)) << c.text;
}

TEST(Numbers, EveryRealTextReadsBackToTheSameValue) {
  // The last value, 2^53 + 1, has no double of its own and is already rounded to 9007199254740992
  // when compiled. The text has to lead back to that double.
  const double values[] = {0.1, 1.0 / 3, 2.0 / 3 * 1e-9, 6.02214076e23, -4.9e-300, 12345.678, 1e16, 9007199254740993.0};
  for (double v : values) {
    const auto back = parseReal(formatReal(v));
    ASSERT_TRUE(back.has_value()) << formatReal(v).toStdString();
    EXPECT_EQ(*back, v) << formatReal(v).toStdString();
  }
}

// Ties are judged on the stored binary value, not on the decimal in the source. 0.125 is stored
// exactly and rounds up to 0.13, while 2.675 is stored slightly lower and gives 2.67. A carry may
// add a digit, as in 9.96 to 10.0.
TEST(Numbers, FixedDigitsRoundHalfAwayFromZeroOnTheExactBinaryValue) {
  const struct {
    double v;
    int digits;
    const char* text;
  } cases[] = {
      {2.5, 0, "3"},        {-2.5, 0, "-3"},        {0.5, 0, "1"},
      {1.5, 0, "2"},        {0.125, 2, "0.13"},     {-0.125, 2, "-0.13"},
      {2.675, 2, "2.67"},   // exact binary value is 2.67499999...
      {1.005, 2, "1.00"},   // likewise below the half
      {9.995, 2, "9.99"},   {0.375, 2, "0.38"},     {99.5, 0, "100"},
      {9.96, 1, "10.0"},    {3.14159, 3, "3.142"},  {10.0, 2, "10.00"},
      {1e21, 1, "1000000000000000000000.0"},       {kNaN, 2, "NaN"},
      {-kInf, 2, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFixed(c.v, c.digits), QString::fromLatin1(c.text)) << c.v << " " << c.digits;
  // 309 digits before the point, the point itself and 340 after it make 650 characters, so a small
  // fixed buffer would not do.
  EXPECT_EQ(formatFixed(1e308, 340).size(), 309 + 1 + 340);
}

TEST(Numbers, IntegerTexts) {
  EXPECT_EQ(parseInt64(u" 42 "), 42);
  EXPECT_EQ(parseInt64(u"-7"), -7);
  EXPECT_EQ(parseInt64(u"+7"), 7);
  EXPECT_EQ(parseInt64(u"0x1F"), 31);
  EXPECT_EQ(parseInt64(u"0XfF"), 255);
  EXPECT_EQ(parseInt64(u"-0x10"), -16);
  EXPECT_EQ(parseInt64(u"9223372036854775807"), kMax);
  EXPECT_EQ(parseInt64(u"-9223372036854775808"), kMin);
  // The first text is one above the largest value: it is refused, not wrapped or clamped.
  for (const char16_t* bad : {u"9223372036854775808", u"", u"-", u"0x", u"12.0", u"1e3", u"1 2", u"abc", u"0x7FFFFFFFFFFFFFFFF"})
    EXPECT_FALSE(parseInt64(bad).has_value()) << QString::fromUtf16(bad).toStdString();
  EXPECT_EQ(formatInt(kMin), "-9223372036854775808");
}

TEST(Numbers, RealTexts) {
  EXPECT_EQ(parseReal(u"2.5"), 2.5);
  EXPECT_EQ(parseReal(u".5"), 0.5);
  EXPECT_EQ(parseReal(u"5."), 5.0);
  EXPECT_EQ(parseReal(u"1e3"), 1000.0);
  EXPECT_EQ(parseReal(u"2.5E-3"), 0.0025);
  EXPECT_EQ(parseReal(u" -1.5 "), -1.5);
  // Too many digits round to the nearest double, and an exponent beyond the range gives infinity
  // instead of a failure. The special values are accepted only as spelled by formatReal, so "inf"
  // and "nan" are refused below.
  EXPECT_EQ(parseReal(u"99999999999999999999"), 1e20);
  EXPECT_EQ(parseReal(u"1e400"), kInf);
  EXPECT_EQ(parseReal(u"-Infinity"), -kInf);
  EXPECT_TRUE(std::isnan(*parseReal(u"NaN")));
  for (const char16_t* bad : {u"", u".", u"e3", u"1e", u"1e+", u"0x10", u"inf", u"nan", u"1,5", u"1.5.2", u"- 1"})
    EXPECT_FALSE(parseReal(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

// Results wrap modulo 2^64: twice kMax is 2^64 - 2, which reads as -2. The quotient of kMin and -1
// would be 2^63, one too large; the built-in division is undefined there and can stop the program.
TEST(Numbers, WrappingArithmeticHasNoTraps) {
  EXPECT_EQ(wrapAdd(kMax, 1), kMin);
  EXPECT_EQ(wrapSub(kMin, 1), kMax);
  EXPECT_EQ(wrapMul(kMax, 2), -2);
  EXPECT_EQ(wrapNeg(kMin), kMin);
  EXPECT_EQ(truncDiv(kMin, -1), kMin);
  EXPECT_EQ(truncRem(kMin, -1), 0);
  EXPECT_EQ(floorDiv(kMin, -1), kMin);
  EXPECT_EQ(floorMod(kMin, -1), 0);
  EXPECT_EQ(euclidMod(kMin, -1), 0);
  // The remainder must not be negative, so the size of the divisor is added: -1 + 2^63 is kMax.
  EXPECT_EQ(euclidMod(-1, kMin), kMax);
  EXPECT_EQ(euclidMod(kMin, kMin), 0);
}

TEST(Numbers, DivisionAndRemainderFamilies) {
  const struct {
    // For -7 and 2, truncation gives -3 with remainder -1 and flooring gives -4 with remainder 1.
    // In both, quotient times divisor plus remainder is the dividend again. The floored remainder
    // takes the divisor's sign, and the Euclidean one is never negative.
    std::int64_t a, b, tq, tr, fq, fr, er;
  } cases[] = {
      {7, 2, 3, 1, 3, 1, 1},     {-7, 2, -3, -1, -4, 1, 1},  {7, -2, -3, 1, -4, -1, 1},
      {-7, -2, 3, -1, 3, -1, 1}, {-7, 3, -2, -1, -3, 2, 2},  {7, -3, -2, 1, -3, -2, 1},
      {6, 3, 2, 0, 2, 0, 0},     {-6, 3, -2, 0, -2, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(truncDiv(c.a, c.b), c.tq) << c.a << "/" << c.b;
    EXPECT_EQ(truncRem(c.a, c.b), c.tr) << c.a << "%" << c.b;
    EXPECT_EQ(floorDiv(c.a, c.b), c.fq) << c.a << "//" << c.b;
    EXPECT_EQ(floorMod(c.a, c.b), c.fr) << c.a << " mod " << c.b;
    EXPECT_EQ(euclidMod(c.a, c.b), c.er) << c.a << " euclid " << c.b;
  }
}

// A negative count shifts the other way, so 3 shifted left by -1 is 1. From 64 on, all bits are
// gone: the result is 0, or -1 for a negative value in the arithmetic right shift.
TEST(Numbers, ShiftsTakeAnyCount) {
  EXPECT_EQ(shiftLeft(1, 63), kMin);
  EXPECT_EQ(shiftLeft(1, 64), 0);
  EXPECT_EQ(shiftLeft(3, -1), 1);
  EXPECT_EQ(shiftRight(-8, 1), -4);
  EXPECT_EQ(shiftRight(-1, 200), -1);
  EXPECT_EQ(shiftRight(kMin, 63), -1);
  EXPECT_EQ(shiftRight(8, 64), 0);
  EXPECT_EQ(shiftRightLogical(-1, 60), 15);
  EXPECT_EQ(shiftRightLogical(-1, 64), 0);
  // This count can't be negated within 64 bits, so simply flipping its sign to shift right would
  // not work.
  EXPECT_EQ(shiftLeft(5, kMin), 0);
}

TEST(Numbers, RealToIntegerIsDefinedEverywhere) {
  EXPECT_EQ(realToInt64(7.9), 7);
  EXPECT_EQ(realToInt64(-7.9), -7);
  EXPECT_EQ(realToInt64(-9223372036854775808.0), kMin);
  // This is 2^63, the first double above the range. kMax itself has no exact double, so a
  // comparison with it after conversion would let this value through.
  EXPECT_FALSE(realToInt64(9223372036854775808.0).has_value());
  EXPECT_FALSE(realToInt64(1e300).has_value());
  EXPECT_FALSE(realToInt64(kNaN).has_value());
  EXPECT_FALSE(realToInt64(-kInf).has_value());
  EXPECT_EQ(realToInt64Saturating(1e300), kMax);
  EXPECT_EQ(realToInt64Saturating(-1e300), kMin);
  EXPECT_EQ(realToInt64Saturating(kNaN), 0);
  EXPECT_EQ(roundHalfAwayFromZero(-2.5), -3.0);
}
