// The built-in functions of converted programs that a run can compute, each
// with its language's rules: C's math functions give reals, Python's round
// halves to even and keeps integers, Pascal's sqr keeps integers, ...
// A table per language family: name, number of arguments, implementation.

#include <QHash>
#include <cmath>
#include <limits>
#include <numbers>

#include "services/core/numbers.h"
#include "services/execution/expression_internals.h"
#include "services/execution/source_internals.h"
#include "services/execution/source_output.h"

namespace srcx {

namespace {

using Args = std::vector<Value>;
using Impl = Value (*)(const Args&, SourceDialect);

// One table row. callSourceBuiltin checks the argument count against minArgs and maxArgs before it
// calls impl, so an implementation may index its first minArgs arguments without a check and has
// to test a.size() just for the optional ones.
struct Builtin {
  const char16_t* name;
  int minArgs;
  int maxArgs;
  Impl impl;
};

// Argument k as a number. Texts and nulls throw with fn in the message; booleans count as 0 or 1
// in C and Python and throw in Pascal and Dart.
Value num(const Args& a, size_t k, SourceDialect d, const char16_t* fn) {
  return sourceNumber(a[k], d, QString::fromUtf16(fn));
}
// Integers pass through double here, so beyond 2^53 they may lose their last digits. Functions
// that must keep integers exact use num() and test isInt() first.
double real(const Args& a, size_t k, SourceDialect d, const char16_t* fn) { return num(a, k, d, fn).toDouble(); }

// The result refers into the argument vector and is valid as long as that vector lives.
const QString& text(const Args& a, size_t k, const char16_t* fn) {
  if (!a[k].isText())
    throw EvalError(QStringLiteral("fungsi \"%1\" memerlukan teks").arg(QString::fromUtf16(fn)));
  return a[k].asText();
}

// An integer from a rounded real; NaN, infinities and values beyond 64 bits
// stop the run.
Value toInteger(double rounded, double original) { return Value::integer(expr::roundedToInt(rounded, original)); }

// Python's round(x, n): the exact binary value rounded half to even, as
// printf's "%.nf" rounds it.
double roundDigits(double x, int digits) {
  // Up to 300 digits the buffer is enough: snprintf can cut the output short just for values with
  // more than 200 digits before the point, and their decimals are all zeros. More digits than that
  // return x as it is, like NaN and the infinities.
  if (!std::isfinite(x) || digits > 300) return x;
  char buf[512];
  // 0.125 at 2 digits is an exact tie and prints "0.12"; 2.675 is stored slightly below its
  // decimal form and prints "2.67".
  std::snprintf(buf, sizeof buf, "%.*f", digits, x);
  return qv::parseReal(QString::fromLatin1(buf)).value_or(x);
}

// Euclid's algorithm on the absolute values: (12, -18) goes through (12, 18), (18, 12), (12, 6),
// (6, 0) and gives 6. With one zero the other number is the result, and gcd(0, 0) is 0.
std::int64_t gcd(std::int64_t a, std::int64_t b) {
  a = a < 0 ? -a : a;
  b = b < 0 ? -b : b;
  while (b != 0) {
    const std::int64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Functions of one real argument giving a real, in every language that has them.
Value realFn(const Args& a, SourceDialect d, const char16_t* name, double (*f)(double)) {
  // f is a plain function pointer, so the lambda handed in cannot capture anything.
  return Value::real(f(real(a, 0, d, name)));
}

// Builds a table entry from an expression in x. The unary plus turns the captureless lambda into
// the function pointer that Impl needs. The name is given again because the implementation does
// not see its own table row and needs it for error messages.
#define QV_REAL1(NAME, EXPR) \
  +[](const Args& a, SourceDialect d) { return realFn(a, d, NAME, [](double x) { return EXPR; }); }

// abs keeps an integer an integer (C++, Python, Pascal, Dart).
Value absValue(const Args& a, SourceDialect d) {
  const Value v = num(a, 0, d, u"abs");
  if (v.isReal()) return Value::real(std::fabs(v.asReal()));
  // The smallest 64-bit integer has no positive counterpart, and negating it would overflow.
  // Python stops the run; the other dialects get the value back unchanged.
  if (v.asInt() == std::numeric_limits<std::int64_t>::min()) {
    if (d == SourceDialect::python) integerTooLarge();
    return v;
  }
  return Value::integer(v.asInt() < 0 ? -v.asInt() : v.asInt());
}

// max and min of numbers: an integer when every argument is one.
Value extreme(const Args& a, SourceDialect d, bool max) {
  // A single argument would have to be a list. Python's table is the one that lets a single
  // argument through; C and Dart ask for exactly two.
  if (a.size() == 1) throw EvalError(QStringLiteral("max/min atas daftar belum didukung"));
  bool allText = true;
  for (const Value& v : a) allText = allText && v.isText();
  // When all arguments are texts they are ordered by their UTF-16 code units, so "Z" comes before
  // "a". A mix of texts and numbers goes on to num(), which throws at the text.
  if (allText) {
    Value best = a[0];
    for (const Value& v : a)
      if (max ? v.asText() > best.asText() : v.asText() < best.asText()) best = v;
    return best;
  }
  Value best = num(a, 0, d, max ? u"max" : u"min");
  for (size_t k = 1; k < a.size(); ++k) {
    const Value v = num(a, k, d, max ? u"max" : u"min");
    const bool better = max ? v.toDouble() > best.toDouble() : v.toDouble() < best.toDouble();
    // Two integers are compared as integers, because as doubles neighbours beyond 2^53 could look
    // equal. Any other pair is compared as doubles, but the winning argument itself is kept: the
    // larger of 4 and 3.5 is the integer 4. The strict comparison lets the first of equal
    // arguments win, so 1 and 1.0 give 1.
    if (v.isInt() && best.isInt() ? (max ? v.asInt() > best.asInt() : v.asInt() < best.asInt()) : better) best = v;
  }
  return best;
}

// Python's pow of integers stays an integer; Dart's too.
Value power(const Args& a, SourceDialect d) {
  // C always gets a real, so pow(2, 3) is 8.0. Python and Dart get a real when an argument is real
  // or the exponent is negative.
  const Value b = num(a, 0, d, u"pow"), e = num(a, 1, d, u"pow");
  if ((d == SourceDialect::python || d == SourceDialect::dart) && b.isInt() && e.isInt() && e.asInt() >= 0) {
    std::int64_t result = 1, base = b.asInt(), exp = e.asInt();
    // Squares the base once per bit of the exponent and multiplies it in where the bit is set. For
    // 3^5: result 3, base 9; base 81; result 3 * 81 = 243. An exponent of 0 skips the loop and
    // gives 1.
    while (exp > 0) {
      if (exp & 1) {
        if (__builtin_mul_overflow(result, base, &result)) integerTooLarge();
      }
      exp >>= 1;
      // No squaring after the last bit: 2^32 is complete when base is 2^32, and squaring once more
      // would overflow and stop a run whose result fits. While bits remain, the squared base is
      // still needed, so an overflow there is a real one.
      if (exp > 0 && __builtin_mul_overflow(base, base, &base)) integerTooLarge();
    }
    return Value::integer(result);
  }
  // std::pow would answer with an infinity here instead of stopping.
  if (d == SourceDialect::python && b.toDouble() == 0 && e.toDouble() < 0)
    throw EvalError(QStringLiteral("pembagian dengan nol"));
  return Value::real(std::pow(b.toDouble(), e.toDouble()));
}

// A character outside the 16-bit range takes two QChars but counts as one here, as Python's len
// does.
qsizetype codePoints(const QString& s) { return s.toUcs4().size(); }

// ---- C and C++ --------------------------------------------------------------

const Builtin kC[] = {
    {u"sqrt", 1, 1, QV_REAL1(u"sqrt", std::sqrt(x))},
    {u"cbrt", 1, 1, QV_REAL1(u"cbrt", std::cbrt(x))},
    {u"fabs", 1, 1, QV_REAL1(u"fabs", std::fabs(x))},
    {u"floor", 1, 1, QV_REAL1(u"floor", std::floor(x))},
    {u"ceil", 1, 1, QV_REAL1(u"ceil", std::ceil(x))},
    {u"round", 1, 1, QV_REAL1(u"round", qv::roundHalfAwayFromZero(x))},
    // The converter writes C's (int) and (long) casts as trunc(): an integer.
    {u"trunc", 1, 1, +[](const Args& a, SourceDialect d) {
       // An integer is returned before any conversion to double, so large values keep all their
       // digits. A real is cut toward zero: -2.7 gives -2.
       const Value x = num(a, 0, d, u"trunc");
       return x.isInt() ? x : toInteger(std::trunc(x.asReal()), x.asReal());
     }},
    {u"sin", 1, 1, QV_REAL1(u"sin", std::sin(x))},
    {u"cos", 1, 1, QV_REAL1(u"cos", std::cos(x))},
    {u"tan", 1, 1, QV_REAL1(u"tan", std::tan(x))},
    {u"asin", 1, 1, QV_REAL1(u"asin", std::asin(x))},
    {u"acos", 1, 1, QV_REAL1(u"acos", std::acos(x))},
    {u"atan", 1, 1, QV_REAL1(u"atan", std::atan(x))},
    {u"exp", 1, 1, QV_REAL1(u"exp", std::exp(x))},
    {u"log", 1, 1, QV_REAL1(u"log", std::log(x))},
    {u"log10", 1, 1, QV_REAL1(u"log10", std::log10(x))},
    {u"log2", 1, 1, QV_REAL1(u"log2", std::log2(x))},
    {u"pow", 2, 2, power},
    {u"atan2", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::atan2(real(a, 0, d, u"atan2"), real(a, 1, d, u"atan2"))); }},
    {u"hypot", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::hypot(real(a, 0, d, u"hypot"), real(a, 1, d, u"hypot"))); }},
    {u"fmod", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::fmod(real(a, 0, d, u"fmod"), real(a, 1, d, u"fmod"))); }},
    {u"fmax", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::fmax(real(a, 0, d, u"fmax"), real(a, 1, d, u"fmax"))); }},
    {u"fmin", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::fmin(real(a, 0, d, u"fmin"), real(a, 1, d, u"fmin"))); }},
    {u"abs", 1, 1, absValue},
    {u"max", 2, 2, +[](const Args& a, SourceDialect d) { return extreme(a, d, true); }},
    {u"min", 2, 2, +[](const Args& a, SourceDialect d) { return extreme(a, d, false); }},
    {u"strlen", 1, 1, +[](const Args& a, SourceDialect) { return Value::integer(text(a, 0, u"strlen").toUtf8().size()); }},
    // std::string's length() and size(): its bytes.
    {u".length", 1, 1, +[](const Args& a, SourceDialect) { return Value::integer(text(a, 0, u"length").toUtf8().size()); }},
    {u"toupper", 1, 1, +[](const Args& a, SourceDialect d) {
       // Works on character codes, not texts: 97 ("a") becomes 65 ("A"), and codes outside a to z
       // come back unchanged.
       const std::int64_t c = num(a, 0, d, u"toupper").asInt();
       return Value::integer(c >= 'a' && c <= 'z' ? c - 32 : c);
     }},
    {u"tolower", 1, 1, +[](const Args& a, SourceDialect d) {
       // The reverse of toupper: 65 becomes 97, and codes outside A to Z stay as they are.
       const std::int64_t c = num(a, 0, d, u"tolower").asInt();
       return Value::integer(c >= 'A' && c <= 'Z' ? c + 32 : c);
     }},
};

// ---- Python -------------------------------------------------------------------

Value pythonRound(const Args& a, SourceDialect d) {
  const Value x = num(a, 0, d, u"round");
  // A null second argument counts as a missing one, so the result is an integer. With a digit
  // count, a real stays real: round(2.5) is 2, round(2.5, 0) is 2.0.
  if (a.size() == 1 || a[1].isNull()) {
    if (x.isInt()) return x;
    // nearbyint follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
    // gives 4.
    return toInteger(std::nearbyint(x.asReal()), x.asReal());  // halves to even
  }
  const Value n = num(a, 1, d, u"round");
  if (!n.isInt()) throw EvalError(QStringLiteral("round memerlukan jumlah digit bulat"));
  if (x.isInt()) {
    if (n.asInt() >= 0) return x;
    throw EvalError(QStringLiteral("round dengan digit negatif belum didukung"));
  }
  if (n.asInt() < 0) throw EvalError(QStringLiteral("round dengan digit negatif belum didukung"));
  // The cap of 400 keeps the cast to int in range and is still above the 300 at which roundDigits
  // returns the value unchanged.
  return Value::real(roundDigits(x.asReal(), int(std::min<std::int64_t>(n.asInt(), 400))));
}

Value pythonInt(const Args& a, SourceDialect d) {
  // int() without an argument is 0, as in Python.
  if (a.empty()) return Value::integer(0);
  const Value& v = a[0];
  if (v.isText()) {
    const QString t = v.asText().trimmed();
    // Underscores are dropped first, so "1_000" reads as 1000. A text starting with 0x is refused
    // even if parseInt64 can read it. The message quotes the text as it was given, untrimmed.
    const auto i = qv::parseInt64(QString(t).remove(u'_'));
    if (!i || t.startsWith(u"0x") || t.startsWith(u"0X"))
      throw EvalError(QStringLiteral("teks \"%1\" bukan bilangan bulat").arg(v.asText()));
    return Value::integer(*i);
  }
  const Value n = num(a, 0, d, u"int");
  if (n.isInt()) return n;
  // Cuts toward zero, so int(-2.7) is -2, where math.floor gives -3.
  return toInteger(std::trunc(n.asReal()), n.asReal());
}

Value pythonFloat(const Args& a, SourceDialect d) {
  if (a.empty()) return Value::real(0);
  if (a[0].isText()) {
    // Surrounding spaces are allowed. A text that cannot be read stops the run instead of counting
    // as 0.
    const auto r = qv::parseReal(a[0].asText().trimmed());
    if (!r) throw EvalError(QStringLiteral("teks \"%1\" bukan bilangan").arg(a[0].asText()));
    return Value::real(*r);
  }
  return Value::real(real(a, 0, d, u"float"));
}

Value pythonLen(const Args& a, SourceDialect) { return Value::integer(codePoints(text(a, 0, u"len"))); }

Value pythonChr(const Args& a, SourceDialect d) {
  const Value c = num(a, 0, d, u"chr");
  // 0x10FFFF is the highest Unicode code point. A real is refused even when it is whole, so
  // chr(65.0) fails.
  if (!c.isInt() || c.asInt() < 0 || c.asInt() > 0x10FFFF) throw EvalError(QStringLiteral("chr di luar jangkauan"));
  const char32_t u = static_cast<char32_t>(c.asInt());
  return Value::text(QString::fromUcs4(&u, 1));
}

Value pythonOrd(const Args& a, SourceDialect) {
  // Split into code points, so that a character stored as two QChars still counts as one and gives
  // its full code.
  const QList<uint> u = text(a, 0, u"ord").toUcs4();
  if (u.size() != 1) throw EvalError(QStringLiteral("ord memerlukan satu karakter"));
  return Value::integer(u[0]);
}

// math.floor and math.ceil give integers in Python.
Value pythonFloorCeil(const Args& a, SourceDialect d, bool floor) {
  const Value x = num(a, 0, d, floor ? u"math.floor" : u"math.ceil");
  // An integer is its own floor and ceiling; returning it here avoids the detour through double.
  // For -2.5 the floor is -3 and the ceiling -2, both as integers.
  if (x.isInt()) return x;
  return toInteger(floor ? std::floor(x.asReal()) : std::ceil(x.asReal()), x.asReal());
}

// Functions of the math module stand here under their full "math." names, and findBuiltin adds
// that prefix to a bare name it does not find. Where both forms exist the bare row wins: "pow"
// keeps integers, "math.pow" gives a real.
const Builtin kPython[] = {
    {u"abs", 1, 1, absValue},
    {u"round", 1, 2, pythonRound},
    {u"int", 0, 1, pythonInt},
    {u"float", 0, 1, pythonFloat},
    {u"str", 1, 1, +[](const Args& a, SourceDialect) { return Value::text(sourceValueText(a[0], SourceLanguage::python)); }},
    {u"bool", 0, 1, +[](const Args& a, SourceDialect d) { return Value::boolean(!a.empty() && sourceTruth(a[0], d)); }},
    {u"len", 1, 1, pythonLen},
    {u"max", 1, 64, +[](const Args& a, SourceDialect d) { return extreme(a, d, true); }},
    {u"min", 1, 64, +[](const Args& a, SourceDialect d) { return extreme(a, d, false); }},
    {u"pow", 2, 2, power},
    {u"chr", 1, 1, pythonChr},
    {u"ord", 1, 1, pythonOrd},
    {u"math.sqrt", 1, 1, +[](const Args& a, SourceDialect d) {
       const double x = real(a, 0, d, u"math.sqrt");
       // Without this test std::sqrt would give NaN and the run would go on with it.
       if (x < 0) throw EvalError(QStringLiteral("math.sqrt dari bilangan negatif"));
       return Value::real(std::sqrt(x));
     }},
    {u"math.pow", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::pow(real(a, 0, d, u"math.pow"), real(a, 1, d, u"math.pow"))); }},
    {u"math.fabs", 1, 1, QV_REAL1(u"math.fabs", std::fabs(x))},
    {u"math.floor", 1, 1, +[](const Args& a, SourceDialect d) { return pythonFloorCeil(a, d, true); }},
    {u"math.ceil", 1, 1, +[](const Args& a, SourceDialect d) { return pythonFloorCeil(a, d, false); }},
    {u"math.trunc", 1, 1, +[](const Args& a, SourceDialect d) {
       const Value x = num(a, 0, d, u"math.trunc");
       return x.isInt() ? x : toInteger(std::trunc(x.asReal()), x.asReal());
     }},
    {u"math.sin", 1, 1, QV_REAL1(u"math.sin", std::sin(x))},
    {u"math.cos", 1, 1, QV_REAL1(u"math.cos", std::cos(x))},
    {u"math.tan", 1, 1, QV_REAL1(u"math.tan", std::tan(x))},
    {u"math.exp", 1, 1, QV_REAL1(u"math.exp", std::exp(x))},
    {u"math.log10", 1, 1, QV_REAL1(u"math.log10", std::log10(x))},
    {u"math.log2", 1, 1, QV_REAL1(u"math.log2", std::log2(x))},
    {u"math.log", 1, 2, +[](const Args& a, SourceDialect d) {
       const double x = real(a, 0, d, u"math.log");
       // Written as a negation so that NaN stops the run too; x <= 0 would let it through.
       if (!(x > 0)) throw EvalError(QStringLiteral("math.log di luar daerah asal"));
       // With a base the logarithms are divided: log(8, 2) is ln 8 / ln 2, about 3.
       return Value::real(a.size() == 2 ? std::log(x) / std::log(real(a, 1, d, u"math.log")) : std::log(x));
     }},
    {u"math.hypot", 2, 2, +[](const Args& a, SourceDialect d) { return Value::real(std::hypot(real(a, 0, d, u"math.hypot"), real(a, 1, d, u"math.hypot"))); }},
    {u"math.gcd", 2, 2, +[](const Args& a, SourceDialect d) {
       const Value x = num(a, 0, d, u"math.gcd"), y = num(a, 1, d, u"math.gcd");
       // Reals are refused even when whole, so math.gcd(4.0, 2) fails.
       if (!x.isInt() || !y.isInt()) throw EvalError(QStringLiteral("math.gcd memerlukan bilangan bulat"));
       return Value::integer(gcd(x.asInt(), y.asInt()));
     }},
};

// ---- Pascal ---------------------------------------------------------------------

// Pascal's round halves to even and gives an integer.
Value pascalRound(const Args& a, SourceDialect d) {
  const Value x = num(a, 0, d, u"round");
  // As in Python, 2.5 gives 2 and 3.5 gives 4; an integer comes back untouched.
  return x.isInt() ? x : toInteger(std::nearbyint(x.asReal()), x.asReal());
}

Value pascalSqr(const Args& a, SourceDialect d) {
  const Value x = num(a, 0, d, u"sqr");
  // An integer square too big for 64 bits wraps around instead of stopping the run, unlike the
  // powers of Python and Dart.
  return x.isInt() ? Value::integer(qv::wrapMul(x.asInt(), x.asInt())) : Value::real(x.asReal() * x.asReal());
}

// Names in this table match in any letter case. "int" and "trunc" both cut toward zero but differ
// in type: int(3.7) is the real 3.0, trunc(3.7) the integer 3. "frac" keeps the sign, so
// frac(-3.5) is -0.5.
const Builtin kPascal[] = {
    {u"abs", 1, 1, absValue},
    {u"sqr", 1, 1, pascalSqr},
    {u"sqrt", 1, 1, QV_REAL1(u"sqrt", std::sqrt(x))},
    {u"round", 1, 1, pascalRound},
    {u"trunc", 1, 1, +[](const Args& a, SourceDialect d) {
       const Value x = num(a, 0, d, u"trunc");
       return x.isInt() ? x : toInteger(std::trunc(x.asReal()), x.asReal());
     }},
    {u"int", 1, 1, QV_REAL1(u"int", std::trunc(x))},
    {u"frac", 1, 1, QV_REAL1(u"frac", x - std::trunc(x))},
    {u"exp", 1, 1, QV_REAL1(u"exp", std::exp(x))},
    {u"ln", 1, 1, QV_REAL1(u"ln", std::log(x))},
    {u"sin", 1, 1, QV_REAL1(u"sin", std::sin(x))},
    {u"cos", 1, 1, QV_REAL1(u"cos", std::cos(x))},
    {u"arctan", 1, 1, QV_REAL1(u"arctan", std::atan(x))},
    {u"odd", 1, 1, +[](const Args& a, SourceDialect d) {
       const Value x = num(a, 0, d, u"odd");
       if (!x.isInt()) throw EvalError(QStringLiteral("odd memerlukan bilangan bulat"));
       // Testing the lowest bit works for negative numbers too: -3 & 1 is 1, while -3 % 2 would be
       // -1.
       return Value::boolean((x.asInt() & 1) != 0);
     }},
    {u"ord", 1, 1, +[](const Args& a, SourceDialect) {
       // Booleans give 0 or 1 and integers stand for themselves. These cases come first because
       // text() throws for anything that is not a text.
       if (a[0].isBool()) return Value::integer(a[0].asBool() ? 1 : 0);
       if (a[0].isInt()) return a[0];
       const QString& t = text(a, 0, u"ord");
       // Counts QChars, so an empty text, a longer one and a character stored as two QChars are
       // all refused.
       if (t.size() != 1) throw EvalError(QStringLiteral("ord memerlukan satu karakter"));
       return Value::integer(t[0].unicode());
     }},
    {u"chr", 1, 1, +[](const Args& a, SourceDialect d) {
       const Value c = num(a, 0, d, u"chr");
       if (!c.isInt()) throw EvalError(QStringLiteral("chr memerlukan bilangan bulat"));
       // Keeps the low 8 bits, so out-of-range codes wrap: chr(321) is chr(65), "A", and chr(-1)
       // is chr(255).
       return Value::text(QString(QChar(static_cast<char16_t>(c.asInt() & 0xFF))));
     }},
    {u"length", 1, 1, +[](const Args& a, SourceDialect) { return Value::integer(text(a, 0, u"length").toUtf8().size()); }},
    {u"upcase", 1, 1, +[](const Args& a, SourceDialect) {
       QString t = text(a, 0, u"upcase");
       // Converts every letter of the text, not just a single character, and changes a to z alone;
       // accented letters stay as they are.
       for (QChar& c : t)
         if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
       return Value::text(t);
     }},
    {u"pred", 1, 1, +[](const Args& a, SourceDialect d) { return Value::integer(qv::wrapSub(num(a, 0, d, u"pred").asInt(), 1)); }},
    {u"succ", 1, 1, +[](const Args& a, SourceDialect d) { return Value::integer(qv::wrapAdd(num(a, 0, d, u"succ").asInt(), 1)); }},
};

// ---- Dart -------------------------------------------------------------------------

const Builtin kDart[] = {
    {u"sqrt", 1, 1, QV_REAL1(u"sqrt", std::sqrt(x))},
    {u"pow", 2, 2, power},
    {u"sin", 1, 1, QV_REAL1(u"sin", std::sin(x))},
    {u"cos", 1, 1, QV_REAL1(u"cos", std::cos(x))},
    {u"tan", 1, 1, QV_REAL1(u"tan", std::tan(x))},
    {u"exp", 1, 1, QV_REAL1(u"exp", std::exp(x))},
    {u"log", 1, 1, QV_REAL1(u"log", std::log(x))},
    {u"max", 2, 2, +[](const Args& a, SourceDialect d) { return extreme(a, d, true); }},
    {u"min", 2, 2, +[](const Args& a, SourceDialect d) { return extreme(a, d, false); }},
    // A String's length counts UTF-16 code units.
    {u".length", 1, 1, +[](const Args& a, SourceDialect) { return Value::integer(text(a, 0, u"length").size()); }},
};

#undef QV_REAL1

// Takes the table by reference so that N, its size, is deduced. The tables live as long as the
// program, so the returned row stays valid; null means no such name.
template <size_t N>
const Builtin* find(const Builtin (&table)[N], const QString& name, bool anyCase) {
  for (const Builtin& b : table)
    if (anyCase ? QStringView(b.name).compare(name, Qt::CaseInsensitive) == 0 : QStringView(b.name) == name) return &b;
  return nullptr;
}

const Builtin* findBuiltin(const QString& name, SourceDialect d) {
  switch (d) {
    case SourceDialect::c: return find(kC, name, false);
    case SourceDialect::python:
      // "from math import sqrt" makes sqrt math's.
      if (const Builtin* b = find(kPython, name, false)) return b;
      // A name that already has a dot gets no prefix, so a method name such as ".length" is not
      // looked up as "math..length".
      return name.contains(u'.') ? nullptr : find(kPython, QStringLiteral("math.") + name, false);
    case SourceDialect::pascal: return find(kPascal, name, true);
    case SourceDialect::dart: return find(kDart, name, false);
  }
  return nullptr;
}

}  // namespace

// An empty result means the dialect has no such function, and the caller decides what to report. A
// known name with a wrong number of arguments throws instead, since no other lookup follows.
std::optional<Value> callSourceBuiltin(const QString& name, const std::vector<Value>& args, SourceDialect dialect) {
  const Builtin* b = findBuiltin(name, dialect);
  if (!b) return std::nullopt;
  if (int(args.size()) < b->minArgs || int(args.size()) > b->maxArgs)
    throw EvalError(QStringLiteral("fungsi \"%1\" dipanggil dengan %2 argumen").arg(name).arg(args.size()));
  return b->impl(args, dialect);
}

// Uses the same lookup and the same argument range as callSourceBuiltin but runs nothing, so a
// text can be checked before the run. A wrong argument count gives false, just like an unknown
// name.
bool isSourceBuiltin(const QString& name, int argumentCount, SourceDialect dialect) {
  const Builtin* b = findBuiltin(name, dialect);
  return b && argumentCount >= b->minArgs && argumentCount <= b->maxArgs;
}

// Empty when the dialect has no constant of that name. eval asks here after it has searched the
// variables, so a program's own variable "e" hides the constant.
std::optional<Value> sourceConstant(const QString& name, SourceDialect dialect) {
  constexpr double pi = std::numbers::pi;
  constexpr double e = std::numbers::e;
  switch (dialect) {
    case SourceDialect::c:
      if (name == u"M_PI") return Value::real(pi);
      if (name == u"M_E") return Value::real(e);
      break;
    case SourceDialect::python: {
      // "from math import pi" makes pi math's.
      const QString n = name.startsWith(u"math.") ? name.mid(5) : name;
      if (n == u"pi") return Value::real(pi);
      if (n == u"e") return Value::real(e);
      if (n == u"inf") return Value::real(std::numeric_limits<double>::infinity());
      // if __name__ == "__main__": the program runs as the main module.
      if (name == u"__name__") return Value::text(QStringLiteral("__main__"));
      break;
    }
    case SourceDialect::pascal:
      if (name.compare(u"pi", Qt::CaseInsensitive) == 0) return Value::real(pi);
      break;
    case SourceDialect::dart:
      if (name == u"pi") return Value::real(pi);
      if (name == u"e") return Value::real(e);
      break;
  }
  return std::nullopt;
}

}  // namespace srcx
