/*
 * Turns integers and doubles into text, parses text back, and supplies the integer division,
 * remainder and shift operations whose edge cases C++ leaves undefined. Text output starts from
 * the exact digits given by the standard library and then rearranges or rounds them as strings, so
 * no further floating-point error enters. Parsing checks the shape of the text by hand before a
 * value is computed, and reports failure as nullopt. The integer operations take out the
 * overflowing operands first and leave the rest to the built-in operators. The functions keep no
 * state between calls.
 */
#include "services/core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace qv {

namespace {

constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Expects a value already known not to be finite. NaN has to be tested first: it compares false
// with 0 and would otherwise print as "Infinity".
QString nonFiniteText(double v) {
  if (std::isnan(v)) return QStringLiteral("NaN");
  return v < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

QStringView trimmed(QStringView text) { return text.trimmed(); }

// Adds one unit in the last place to a text of decimal digits (and at most one
// "."), carrying leftwards; "9.99" becomes "10.00".
std::string incrementDecimal(std::string digits) {
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] == '.') continue;
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      return digits;
    }
  }
  // Reached only when every digit was a 9 and is now 0: "9.99" has become "0.00", and the leading
  // 1 makes it "10.00".
  return "1" + digits;
}

// Prints in two passes: the first snprintf only measures, the second fills a buffer of that size.
// A large double with many fraction digits runs to hundreds of characters, so no small fixed
// buffer would do. The extra byte holds the terminator and is cut off again; a printing error
// gives an empty string.
std::string printFixed(double v, int digits) {
  const int n = std::snprintf(nullptr, 0, "%.*f", digits, v);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.*f", digits, v);
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

QString formatInt(std::int64_t v) { return QString::number(static_cast<qlonglong>(v)); }

QString formatReal(double v) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  // Zero is handled apart because -0.0 == 0 holds and only signbit tells the two apart.
  if (v == 0) return std::signbit(v) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

  // Shortest round-trip digits in scientific form: "d[.ddd]e[+-]XX".
  char buf[64];
  // The longest shortest-form double takes about 24 characters, so the buffer cannot run out and
  // the error code is not looked at.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  const bool negative = sci[0] == '-';
  if (negative) sci.erase(0, 1);
  const auto ePos = sci.find('e');
  std::string mantissa = sci.substr(0, ePos);
  // stoi accepts the sign and drops the padding zero, so "e-07" becomes -7 and is later written as
  // "e-7".
  const int exponent = std::stoi(sci.substr(ePos + 1));
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;

  std::string out;
  const double mag = std::fabs(v);
  if (mag >= 1e21 || mag < 1e-6) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(std::abs(exponent));
  } else if (exponent >= 0) {
    // The point belongs after exponent + 1 digits. 1200 has digits "12" and exponent 3, so two
    // zeros are added to give "1200.0"; 123.45 has digits "12345" and exponent 2, so it splits
    // into "123" and "45".
    const int intLen = exponent + 1;
    if (static_cast<int>(digits.size()) <= intLen) {
      out = digits + std::string(intLen - digits.size(), '0') + ".0";
    } else {
      out = digits.substr(0, intLen) + "." + digits.substr(intLen);
    }
  } else {
    // A negative exponent of -4 means three zeros after the point: 0.00012 is "0." + "000" + "12".
    out = "0." + std::string(-exponent - 1, '0') + digits;
  }
  if (negative) out.insert(out.begin(), '-');
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString formatFixed(double v, int digits) {
  if (!std::isfinite(v)) return nonFiniteText(v);
  if (digits < 0) digits = 0;
  if (digits > 340) digits = 340;

  // glibc prints the exact binary value rounded to nearest, ties to even. A
  // tie can only happen when the value has at most digits + 1 fraction digits,
  // which is when it has at most digits + 1 fraction bits; then printing one
  // digit more is exact and shows whether the last digit is a 5.
  int exp = 0;
  const double mant = std::frexp(v, &exp);  // v = mant * 2^exp, |mant| in [0.5, 1)
  // Scales the mantissa to a whole 53-bit number, so that v is m / 2^fractionBits exactly.
  // Dropping trailing zero bits then leaves the true count of binary fraction digits. For 2.5 this
  // ends at m = 5 with one fraction bit.
  std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(std::fabs(mant), 53));
  int fractionBits = 53 - exp;
  while (fractionBits > 0 && m != 0 && (m & 1) == 0) {
    m >>= 1;
    --fractionBits;
  }
  // For 2.5 and 0 digits, one fraction bit is within the limit, "2.5" is printed and its last
  // digit 5 proves a tie; dropping it gives "2" and the increment gives "3". A value with fewer
  // fraction bits prints a final 0 and falls through to the ordinary rounding below.
  if (fractionBits <= digits + 1) {
    std::string more = printFixed(v, digits + 1);
    if (!more.empty() && more.back() == '5') {
      more.pop_back();
      if (!more.empty() && more.back() == '.') more.pop_back();
      // The sign is set aside so that the increment enlarges the magnitude, which rounds negative
      // ties away from zero too: -2.5 gives "-3".
      const bool negative = more[0] == '-';
      std::string magnitude = negative ? more.substr(1) : more;
      magnitude = incrementDecimal(magnitude);
      const std::string text = (negative ? "-" : "") + magnitude;
      return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
  }
  const std::string out = printFixed(v, digits);
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

std::optional<std::int64_t> parseInt64(QStringView text) {
  const QStringView t = trimmed(text);
  if (t.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  bool negative = false;
  if (t[0] == u'+' || t[0] == u'-') {
    negative = t[0] == u'-';
    ++i;
  }
  int base = 10;
  if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
    base = 16;
    i += 2;
  }
  // Catches a lone sign and a bare "0x", which would otherwise read as 0.
  if (i >= t.size()) return std::nullopt;
  // Accumulate the magnitude as unsigned; the limit allows |INT64_MIN|.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(kMax) + 1 : static_cast<std::uint64_t>(kMax);
  std::uint64_t mag = 0;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return std::nullopt;
    // Tests for overflow before multiplying, as the unsigned product could wrap unnoticed. With
    // the positive limit 9223372036854775807 and mag 922337203685477580, a next digit 7 passes and
    // an 8 is refused; the negative limit is one higher and lets the 8 through.
    if (mag > (limit - static_cast<std::uint64_t>(d)) / static_cast<std::uint64_t>(base)) return std::nullopt;
    mag = mag * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
  }
  // Negating as unsigned keeps the magnitude 2^63 defined; it comes out as INT64_MIN.
  return negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
}

std::optional<double> parseReal(QStringView text) {
  const QStringView t = trimmed(text);
  if (t.isEmpty()) return std::nullopt;
  if (t == u"NaN") return std::numeric_limits<double>::quiet_NaN();
  if (t == u"Infinity" || t == u"+Infinity") return std::numeric_limits<double>::infinity();
  if (t == u"-Infinity") return -std::numeric_limits<double>::infinity();

  // Validate the shape by hand (strtod alone also takes hex, "inf", "nan(...)").
  std::string ascii;
  ascii.reserve(static_cast<size_t>(t.size()));
  qsizetype i = 0;
  if (t[0] == u'+' || t[0] == u'-') {
    ascii += static_cast<char>(t[0].unicode());
    ++i;
  }
  int intDigits = 0, fracDigits = 0;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
    ascii += static_cast<char>(t[i++].unicode());
    ++intDigits;
  }
  if (i < t.size() && t[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
      ascii += static_cast<char>(t[i++].unicode());
      ++fracDigits;
    }
  }
  // At least one digit is needed on either side of the point, so ".5" and "5." pass while "." and
  // "+" fail.
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    ascii += 'e';
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii += static_cast<char>(t[i++].unicode());
    int expDigits = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
      ascii += static_cast<char>(t[i++].unicode());
      ++expDigits;
    }
    // An exponent mark without digits, as in "1e" or "1e+", makes the whole text invalid instead
    // of being ignored.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  // from_chars does not take a leading "+".
  const char* first = ascii.data();
  if (*first == '+') ++first;
  double value = 0;
  const auto res = std::from_chars(first, ascii.data() + ascii.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow a zero, as a C or Dart parser does.
    return std::strtod(ascii.c_str(), nullptr);
  }
  if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

std::int64_t truncDiv(std::int64_t a, std::int64_t b) {
  // INT64_MIN / -1 does not fit in 64 bits and is undefined for the built-in operator, which may
  // trap. The division and remainder functions below step round -1 for the same reason.
  if (b == -1) return wrapNeg(a);
  return a / b;
}

std::int64_t truncRem(std::int64_t a, std::int64_t b) {
  if (b == -1) return 0;
  return a % b;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  if (b == -1) return wrapNeg(a);
  std::int64_t q = a / b;
  // Built-in division truncates, so an inexact quotient of operands with different signs is one
  // too high: -7 / 2 gives -3, corrected to -4.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
  if (b == -1) return 0;
  std::int64_t r = a % b;
  // Moves the remainder to the side of b: -7 and 2 leave -1, which becomes 1; 7 and -2 leave 1,
  // which becomes -1.
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  return r;
}

std::int64_t euclidMod(std::int64_t a, std::int64_t b) {
  if (b == -1 || b == 1) return 0;
  std::int64_t r = a % b;
  // Only a negative remainder needs |b| added: -7 and -3 leave -1, which becomes 2.
  if (r < 0) {
    // |b| fits unless b is INT64_MIN; then r + |b| is r - b computed wrapping.
    r = b < 0 ? wrapSub(r, b) : r + b;
  }
  return r;
}

std::int64_t shiftLeft(std::int64_t a, std::int64_t count) {
  // Counts of -64 and below are settled before the negation, because -count would overflow for
  // INT64_MIN. The count handed to shiftRight is therefore 1 to 63 and cannot bounce back here.
  if (count < 0) return count <= -64 ? (a < 0 ? -1 : 0) : shiftRight(a, -count);
  if (count >= 64) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << count);
}

std::int64_t shiftRight(std::int64_t a, std::int64_t count) {
  if (count < 0) return count <= -64 ? 0 : shiftLeft(a, -count);
  if (count >= 64) return a < 0 ? -1 : 0;
  // Arithmetic shift written without relying on implementation-defined >>.
  const std::uint64_t u = static_cast<std::uint64_t>(a) >> count;
  if (a >= 0 || count == 0) return static_cast<std::int64_t>(u);
  // The mask has the top count bits set and fills in copies of the sign. For -8 shifted by 1 it
  // sets the top bit again, giving -4.
  return static_cast<std::int64_t>(u | ~(~std::uint64_t{0} >> count));
}

std::int64_t shiftRightLogical(std::int64_t a, std::int64_t count) {
  if (count < 0) return count <= -64 ? 0 : shiftLeft(a, -count);
  if (count >= 64) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) >> count);
}

std::optional<std::int64_t> realToInt64(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  const double t = std::trunc(v);
  // The range is [-2^63, 2^63); both bounds are exact doubles.
  if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(t);
}

std::int64_t realToInt64Saturating(double v) {
  if (std::isnan(v)) return 0;
  // With NaN gone, only infinities and out-of-range values fail here, so the sign alone picks the
  // bound.
  if (auto i = realToInt64(v)) return *i;
  return v < 0 ? kMin : kMax;
}

double roundHalfAwayFromZero(double v) { return std::round(v); }

}  // namespace qv
