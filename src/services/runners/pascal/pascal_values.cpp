/*
 * Gives the interpreter's Value its text forms, its conversions between types and its comparison
 * rules. The functions keep no state, and a conversion that cannot be made throws PError. Real
 * formatting starts from decimalDigits, which yields rounded digits and a power of ten that
 * fmtFixed and floatToStr lay out differently; fmtReal then trims what fmtFixed made. toInt64 and
 * toReal pass through toNum, and coerce builds on them to fit a value to a declared type.
 * Comparisons that are neither both numeric nor both boolean fall back on strOf, so its wording
 * also decides equality.
 */
#include "services/runners/pascal/pascal_values.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "services/core/numbers.h"
#include "services/runners/pascal/pascal_tokens.h"

namespace pascal {

// string and char_ share the static type text, since a char is stored as a text of at most one
// character (see coerce). The return after the switch is reached only for a value outside the
// enum.
T staticTypeOf(DT d) {
  switch (d) {
    case DT::integer: return T::integer;
    case DT::real: return T::real;
    case DT::boolean: return T::boolean;
    case DT::string:
    case DT::char_: return T::text;
  }
  return T::dyn;
}

QString typeNameOf(DT d) {
  switch (d) {
    case DT::integer: return QStringLiteral("integer");
    case DT::real: return QStringLiteral("real");
    case DT::boolean: return QStringLiteral("boolean");
    case DT::string: return QStringLiteral("string");
    case DT::char_: return QStringLiteral("char");
  }
  return {};
}

// Matches the exact lower-case spelling, so the caller must pass a name already folded, as the
// tokenizer delivers it.
std::optional<DT> parseTypeName(const QString& name) {
  if (name == QLatin1String("integer")) return DT::integer;
  if (name == QLatin1String("real")) return DT::real;
  if (name == QLatin1String("boolean")) return DT::boolean;
  if (name == QLatin1String("string")) return DT::string;
  if (name == QLatin1String("char")) return DT::char_;
  return std::nullopt;
}

// ------------------------------------------------------------ real texts

namespace {

// The decimal digits of |v| correctly rounded to `precision` significant
// digits, and the power of ten of the first one.
void decimalDigits(double v, int precision, QByteArray& digits, int& exponent) {
  // The %e form is one digit, a point, the other digits, then the exponent: 2.675 at precision 15
  // gives 2.67500000000000e+00, so digits is 267500000000000 and exponent 0. The sign is dropped
  // here and put back by the callers. v must be finite, because the text of an infinity or NaN has
  // no 'e' to find.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
  const char* e = std::strchr(buf, 'e');
  digits.clear();
  for (const char* p = buf; p < e; ++p)
    if (*p != '.') digits += *p;
  exponent = std::atoi(e + 1);
}

QString nonFinite(double v) {
  if (std::isnan(v)) return QStringLiteral("Nan");
  return v > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
}

}  // namespace

QString fmtFixed(double v, int decimals) {
  if (!std::isfinite(v)) return nonFinite(v);
  if (decimals < 0) decimals = 0;
  if (decimals > 64) decimals = 64;
  QByteArray digits;
  int exponent = 0;
  decimalDigits(v, 17, digits, exponent);
  // Free Pascal rounds on its decimal digits: through 15 significant digits
  // when fewer than 14 are asked for (2.675 -> 2.68), through 17 otherwise.
  int kept = exponent + 1 + decimals;
  // kept counts the digits from the first significant one down to the last printed decimal.
  // Rounding to 15 digits can carry into a new power of ten (0.99999999999999989 becomes
  // 1.00000000000000), so kept is worked out again from the new exponent.
  if (kept <= 13) {
    decimalDigits(v, 15, digits, exponent);
    kept = exponent + 1 + decimals;
  }
  if (v == 0) {
    digits = "0";
    exponent = 0;
    kept = 1 + decimals;
  }
  // The first digit lies at least two places below the last printed one, so the value cannot round
  // up: 0.004 with one decimal has exponent -3 and kept -1, giving 0.0.
  if (kept < 0) {
    digits = "0";
    exponent = -decimals;
  } else if (kept == 0) {
    // The first digit sits just past the last printed place and alone decides: 0.006 with two
    // decimals has kept 0, and the 6 turns it into a single 1 at 10^-2, printed as 0.01.
    const bool up = digits[0] >= '5';
    digits = up ? "1" : "0";
    exponent = -decimals;
  } else if (kept < digits.size()) {
    const bool up = digits[kept] >= '5';
    digits.truncate(kept);
    if (up) {
      // The carry runs left through nines. If it passes the first digit, a new leading 1 is needed
      // and the exponent grows: 9.996 with two decimals goes from 999 to 000 to 1000 with exponent
      // 1, printed as 10.00.
      int k = kept - 1;
      while (k >= 0 && digits[k] == '9') digits[k--] = '0';
      if (k >= 0) digits[k] = char(digits[k] + 1);
      else {
        digits.prepend('1');
        ++exponent;
      }
    }
  }
  // digits[j] stands for 10^(exponent - j).
  QString out;
  if (std::signbit(v)) out += u'-';
  // Powers outside the stored digits read as 0, which fills the zeros in front of a small fraction
  // and the places after the last known digit.
  auto digitAt = [&](int power) -> char {
    const int j = exponent - power;
    return j >= 0 && j < digits.size() ? digits[j] : '0';
  };
  for (int p = std::max(exponent, 0); p >= 0; --p) out += QLatin1Char(digitAt(p));
  if (decimals > 0) {
    out += u'.';
    for (int p = -1; p >= -decimals; --p) out += QLatin1Char(digitAt(p));
  }
  return out;
}

QString fmtReal(double v) {
  if (!std::isfinite(v)) return nonFinite(v);
  if (std::fabs(v) >= 1e21) return qv::formatReal(v);
  // Six decimals guarantee a point in the text, so stripping zeros stops there at the latest:
  // 3.000000 shrinks to "3." and gets one 0 back.
  QString s = fmtFixed(v, 6);
  while (s.endsWith(u'0')) s.chop(1);
  if (s.endsWith(u'.')) s += u'0';
  return s;
}

QString floatToStr(double v) {
  if (!std::isfinite(v)) return nonFinite(v);
  if (v == 0) return QStringLiteral("0");
  QByteArray digits;
  int exponent = 0;
  decimalDigits(v, 15, digits, exponent);
  while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
  QString out;
  if (v < 0) out += u'-';
  // Fixed notation covers a first digit from 10^-5 to 10^14. 0.00125 has digits 125 and exponent
  // -3, so two zeros follow the point; 1e15 has exponent 15 and comes out as 1E15.
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out += QStringLiteral("0.") + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    } else {
      const int intDigits = exponent + 1;
      QByteArray ip = digits.left(intDigits);
      while (ip.size() < intDigits) ip += '0';
      out += QString::fromLatin1(ip);
      if (digits.size() > intDigits) out += u'.' + QString::fromLatin1(digits.mid(intDigits));
    }
    return out;
  }
  out += QLatin1Char(digits[0]);
  if (digits.size() > 1) out += u'.' + QString::fromLatin1(digits.mid(1));
  out += u'E' + QString::number(exponent);
  return out;
}

QString strOf(const Value& v) {
  switch (v.k) {
    case VK::text: return v.text();
    case VK::integer: return QString::number(v.i);
    case VK::real: return fmtReal(v.d);
    case VK::boolean: return v.b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return QStringLiteral("null");
  }
}

void appendStrOf(const Value& v, QString& out) {
  if (v.k == VK::text) out += v.text();
  else out += strOf(v);
}

QString describeVal(const Value& v) {
  switch (v.k) {
    case VK::text: return u'\'' + v.text() + u'\'';
    case VK::integer: return QString::number(v.i);
    case VK::real: return std::isfinite(v.d) ? qv::formatReal(v.d) : nonFinite(v.d);
    case VK::boolean: return v.b ? QStringLiteral("true") : QStringLiteral("false");
    default: return QStringLiteral("null");
  }
}

// ------------------------------------------------------------ conversions

bool isDecimalReal(QStringView t) {
  // The point may lead or trail (".5" and "5." both pass), but the mantissa needs a digit and so
  // does an exponent, so "1e" fails. The test against 128 is there because isDigit also accepts
  // digits of other scripts.
  t = t.trimmed();
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
  qsizetype digits = 0;
  while (i < n && t[i].isDigit() && t[i].unicode() < 128) ++i, ++digits;
  if (i < n && t[i] == u'.') {
    ++i;
    while (i < n && t[i].unicode() < 128 && t[i].isDigit()) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype ed = 0;
    while (i < n && t[i].unicode() < 128 && t[i].isDigit()) ++i, ++ed;
    if (ed == 0) return false;
  }
  return i == n;
}

std::optional<Value> numberFromText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Integers are tried first, so "42" stays an integer and only what parseInt64 refuses is looked
  // at as a real. The shape check keeps words such as "nan" from becoming numbers.
  if (const auto i = qv::parseInt64(t)) return Value::ofInt(*i);
  if (isDecimalReal(t))
    if (const auto d = qv::parseReal(t)) return Value::ofReal(*d);
  return std::nullopt;
}

Value toNum(const Value& v) {
  switch (v.k) {
    case VK::integer:
    case VK::real: return v;
    case VK::boolean: return Value::ofInt(v.b ? 1 : 0);
    case VK::text:
      if (auto n = numberFromText(v.text())) return *n;
      break;
    default: break;
  }
  throw PError{QStringLiteral("Nilai ") + describeVal(v) + QStringLiteral(" bukan bilangan.")};
}

// Any non-empty text counts as true here, even "false"; coerce to boolean reads the word instead.
bool toBool(const Value& v) {
  switch (v.k) {
    case VK::boolean: return v.b;
    case VK::integer: return v.i != 0;
    case VK::real: return v.d != 0;
    case VK::text: return !v.text().isEmpty();
    default: break;
  }
  throw PError{QStringLiteral("Nilai tidak bisa dipakai sebagai kondisi (") + describeVal(v) + QStringLiteral(").")};
}

std::int64_t realToInt(double v) {
  if (const auto i = qv::realToInt64(v)) return *i;
  throw PError{QStringLiteral("Nilai ") + describeVal(Value::ofReal(v)) +
               QStringLiteral(" tidak bisa dijadikan bilangan bulat.")};
}

std::int64_t toInt64(const Value& v) {
  const Value n = toNum(v);
  // An integer never passes through a double, so values beyond 2^53 keep all their digits.
  return n.k == VK::integer ? n.i : realToInt(n.d);
}

double toReal(const Value& v) { return toNum(v).asReal(); }

Value defaultValue(DT t) {
  switch (t) {
    case DT::integer: return Value::ofInt(0);
    case DT::real: return Value::ofReal(0.0);
    case DT::boolean: return Value::ofBool(false);
    case DT::string:
    case DT::char_: return Value::ofText(QString());
  }
  return {};
}

namespace {

std::optional<bool> boolWord(const QString& text) {
  const QString w = text.trimmed().toLower();
  if (w == QLatin1String("true") || w == QLatin1String("t") || w == QLatin1String("1")) return true;
  if (w == QLatin1String("false") || w == QLatin1String("f") || w == QLatin1String("0")) return false;
  return std::nullopt;
}

}  // namespace

Value coerce(DT t, const Value& v) {
  if (v.k == VK::none) return defaultValue(t);
  switch (t) {
    case DT::integer:
      // Storing keeps the low 32 bits, so 2147483648 becomes -2147483648. A text is first read as
      // a number and a real is truncated, so '3.7' stores 3.
      if (v.k == VK::integer) return Value::ofInt(wrap32(v.i));
      return Value::ofInt(wrap32(toInt64(v)));
    case DT::real:
      if (v.k == VK::real) return v;
      return Value::ofReal(toReal(v));
    case DT::boolean:
      switch (v.k) {
        case VK::boolean: return v;
        case VK::integer: return Value::ofBool(v.i != 0);
        case VK::real: return Value::ofBool(v.d != 0);
        default:
          if (const auto b = boolWord(v.text())) return Value::ofBool(*b);
          throw PError{QStringLiteral("Nilai ") + describeVal(v) + QStringLiteral(" bukan boolean (true/false).")};
      }
    case DT::char_:
      if (v.k == VK::text && v.text().size() <= 1) return v;
      // Other kinds go through their text form: the integer 65 stores '6', the first character of
      // "65".
      return Value::ofText(strOf(v).left(1));
    case DT::string:
      if (v.k == VK::text) return v;
      return Value::ofText(strOf(v));
  }
  return v;
}

int compareTexts(const QString& a, const QString& b) {
  // The order goes by UTF-16 code units, so 'Z' sorts before 'a'.
  const int c = QStringView(a).compare(QStringView(b), Qt::CaseSensitive);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Two integers compare exactly, a mixed pair as doubles (1 equals 1.0). Otherwise the text forms
// decide: integer 1 equals the text '1' but not '1.0', and TRUE does not equal 1.
bool valuesEqual(const Value& a, const Value& b) {
  if (a.isNum() && b.isNum()) {
    if (a.k == VK::integer && b.k == VK::integer) return a.i == b.i;
    return a.asReal() == b.asReal();
  }
  if (a.k == VK::boolean && b.k == VK::boolean) return a.b == b.b;
  return strOf(a) == strOf(b);
}

// Takes the same steps as valuesEqual, but the two part at NaN: valuesEqual gives false where this
// returns 0.
int compareValues(const Value& a, const Value& b) {
  if (a.isNum() && b.isNum()) {
    if (a.k == VK::integer && b.k == VK::integer) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    const double x = a.asReal(), y = b.asReal();
    return x < y ? -1 : (x > y ? 1 : 0);  // an undefined comparison counts as equal
  }
  if (a.k == VK::boolean && b.k == VK::boolean) return int(a.b) - int(b.b);
  return compareTexts(strOf(a), strOf(b));
}

}  // namespace pascal
