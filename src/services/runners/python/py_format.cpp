// Number texts and Python's format languages.

#include "services/runners/python/py_format.h"

#include <charconv>
#include <cctype>
#include <functional>
#include <vector>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_utf8.h"

namespace pyinterp {

// ---------------------------------------------------------------- floats

namespace {

// Shortest round-trip digits of |d| (no leading zeros) and the decimal
// exponent of the first digit: d = 0.d1d2... * 10^(exp+1).
void shortestDigits(double d, std::string& digits, int& exp) {
  // Without a precision, to_chars writes the fewest digits that still read back as the same
  // double. That is at most 17 digits plus a point and an exponent, well under 64 characters.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
  std::string_view s(buf, size_t(res.ptr - buf));
  const size_t e = s.find('e');
  digits.clear();
  // Only the digits before the 'e' are kept and the point is dropped: 1234.5 arrives as 1.2345e+03
  // and leaves as digits "12345" with exp 3.
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  exp = std::atoi(std::string(s.substr(e + 1)).c_str());
}

// The exponent carries a sign and at least two digits, as in e-07, e+16 and e+100.
std::string exponentText(int exp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
  return buf;
}

}  // namespace

// Writes a float as Python's repr does: the shortest digits are placed around a point for middling
// sizes and before an exponent for the rest. formatValue reaches it through formatFloat when a
// spec has neither type nor precision.
std::string reprFloat(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  // signbit is used because a comparison with zero would lose the sign of negative zero, which
  // must print as -0.0.
  std::string out = std::signbit(d) ? "-" : "";
  if (d == 0) return out + "0.0";
  std::string digits;
  int exp;
  shortestDigits(d, digits, exp);
  // The fixed form covers first-digit exponents -4 to 15: 0.0001 stays fixed while 0.00001 becomes
  // 1e-05, and 1e16 becomes 1e+16.
  if (exp >= -4 && exp < 16) {
    if (exp >= 0) {
      // All digits lie before the point, so zeros fill up to the units place. For 1200.0 the
      // digits are "12" and exp is 3, so 4 - 2 = 2 zeros are added, then ".0" marks it as a float.
      if (int(digits.size()) <= exp + 1) {
        out += digits + std::string(size_t(exp + 1) - digits.size(), '0') + ".0";
      } else {
        out += digits.substr(0, size_t(exp + 1)) + "." + digits.substr(size_t(exp + 1));
      }
    } else {
      // For 0.00123 the digits are "123" and exp is -3, so two zeros go between the point and the
      // digits.
      out += "0." + std::string(size_t(-exp - 1), '0') + digits;
    }
    return out;
  }
  // The point appears only when a second digit follows, so 1e16 is 1e+16 and not 1.0e+16.
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + exponentText(exp);
}

// ---------------------------------------------------------------- format specs

namespace {

// The parsed form of one format request, filled by parseSpec for format specs and by percentFormat
// for "%" conversions, then read by the same formatters. A width or precision of -1 means not
// given. The fill is a string because one character may take several UTF-8 bytes.
struct Spec {
  std::string fill = " ";
  bool fillGiven = false;
  char align = 0;  // '<', '>', '^', '=' or 0
  char sign = 0;   // '+', '-', ' ' or 0
  bool z = false;
  bool alt = false;
  bool zero = false;
  int64_t width = -1;
  char grouping = 0;  // ',' or '_'
  int64_t precision = -1;
  char type = 0;
};

[[noreturn]] void badSpec(std::string_view spec) {
  raise(Exc::ValueError, "Format \"" + std::string(spec) + "\" tidak valid.");
}

// Reads the spec once from left to right: fill and alignment, sign, z, #, 0, width, grouping,
// precision, type. Each part is optional but is only looked for in its own place, so a part out of
// order is left over and rejected at the end.
Spec parseSpec(std::string_view spec) {
  Spec sp;
  size_t i = 0;
  const size_t n = spec.size();
  auto isAlign = [](char c) { return c == '<' || c == '>' || c == '^' || c == '='; };
  if (n > 0) {
    const size_t first = utf8::seqLen(spec, 0);
    // A fill exists only if an alignment mark follows the first character, and this is tested
    // before a bare alignment. So in "<>5" the '<' is the fill and '>' the alignment, while in
    // "<5" the '<' is the alignment.
    if (first < n && isAlign(spec[first])) {
      sp.fill = std::string(spec.substr(0, first));
      sp.fillGiven = true;
      sp.align = spec[first];
      i = first + 1;
    } else if (isAlign(spec[0])) {
      sp.align = spec[0];
      i = 1;
    }
  }
  if (i < n && (spec[i] == '+' || spec[i] == '-' || spec[i] == ' ')) sp.sign = spec[i++];
  if (i < n && spec[i] == 'z') {
    sp.z = true;
    ++i;
  }
  if (i < n && spec[i] == '#') {
    sp.alt = true;
    ++i;
  }
  // This must run before the width is read, or the zero in "05" would vanish into the number 5 and
  // the padding flag would be lost.
  if (i < n && spec[i] == '0') {
    sp.zero = true;
    ++i;
  }
  // Reads digits into out and tells whether there were any. With none, out keeps its -1, so the
  // caller can tell a missing number from a written 0.
  auto number = [&](int64_t& out) {
    size_t s = i;
    int64_t v = 0;
    while (i < n && spec[i] >= '0' && spec[i] <= '9') {
      v = v * 10 + (spec[i] - '0');
      // The limit is tested after each digit, so v never grows beyond 1000000009 and cannot
      // overflow. It also bounds the padding and buffers that are later sized from these numbers.
      if (v > 100000000) raise(Exc::ValueError, "Lebar atau presisi format terlalu besar.");
      ++i;
    }
    if (i > s) out = v;
    return i > s;
  };
  // The result is ignored here because a width may be missing, while a point below must be
  // followed by digits.
  number(sp.width);
  if (i < n && (spec[i] == ',' || spec[i] == '_')) sp.grouping = spec[i++];
  if (i < n && spec[i] == '.') {
    ++i;
    if (!number(sp.precision)) badSpec(spec);
  }
  if (i < n) sp.type = spec[i++];
  // Whatever is left makes the whole spec invalid. A multi-byte character in the type place ends
  // up here too, since only its first byte was taken as the type.
  if (i != n) badSpec(spec);
  // The "0" flag fills with zeros unless a fill is written, also with an
  // alignment (f"{42:>05}" is 00042); alone it pads numbers after the sign.
  if (sp.zero && !sp.fillGiven) sp.fill = "0";
  return sp;
}

// Puts sep between groups counted from the right, by looking at how many digits are still to come.
// With "1234567" and every 3, six digits remain after the 1 and three after the 4, which gives
// 1,234,567.
void group(std::string& intDigits, char sep, int every) {
  if (!sep) return;
  std::string out;
  const size_t n = intDigits.size();
  for (size_t k = 0; k < n; ++k) {
    out += intDigits[k];
    const size_t left = n - k - 1;
    if (left > 0 && left % size_t(every) == 0) out += sep;
  }
  intDigits = out;
}

// Lays out sign + prefix + body in the width.
std::string pad(const Spec& sp, const std::string& sign, const std::string& body, char defaultAlign) {
  // Numbers zero-padded without an alignment put the zeros after the sign.
  const char align = sp.align ? sp.align : (sp.zero && defaultAlign == '>') ? '=' : defaultAlign;
  // The width counts characters, not bytes, so text outside ASCII still lines up.
  const int64_t len = utf8::count(sign) + utf8::count(body);
  // This also covers a missing width, since -1 is below every length. Text that is too long is
  // never cut here.
  if (sp.width <= len) return sign + body;
  const int64_t gap = sp.width - len;
  std::string fillN;
  auto fills = [&](int64_t k) {
    std::string f;
    for (int64_t j = 0; j < k; ++j) f += sp.fill;
    return f;
  };
  switch (align) {
    case '<': return sign + body + fills(gap);
    // An odd gap puts the extra fill on the right: a gap of 3 gives one before and two after.
    case '^': return fills(gap / 2) + sign + body + fills(gap - gap / 2);
    case '=': return sign + fills(gap) + body;
    default: return fills(gap) + sign + body;
  }
}

// A '-' in the spec means the same as no sign option: only negative numbers show a sign.
std::string signText(const Spec& sp, bool negative) {
  if (negative) return "-";
  if (sp.sign == '+') return "+";
  if (sp.sign == ' ') return " ";
  return "";
}

// Zero padding with grouping: Python pads the digits with zeros and separators.
std::string zeroPadGrouped(const Spec& sp, const std::string& sign, std::string digits, const std::string& rest,
                           char sep, int every) {
  // Zeros added by pad would carry no separators, so with grouping the number itself is lengthened
  // and grouped again. Other fills, other alignments and ungrouped numbers take the plain path
  // below.
  if (sp.fill == "0" && (sp.align == '=' || (!sp.align && sp.zero)) && sep) {
    // The sign and the rest (fraction, exponent, percent mark) use up width too, but only the
    // integer digits get extra zeros.
    const int64_t want = sp.width - utf8::count(sign) - utf8::count(rest);
    std::string g = digits;
    group(g, sep, every);
    // For 1234 with "010," this goes from 1,234 to 00,001,234, exactly 10 wide. With "08," it
    // passes from 001,234 (7) to 0,001,234 (9), one over the width, because a text must not start
    // with a separator.
    while (int64_t(g.size()) < want) {
      digits.insert(digits.begin(), '0');
      g = digits;
      group(g, sep, every);
    }
    return sign + g + rest;
  }
  group(digits, sep, every);
  return pad(sp, sign, digits + rest, '>');
}

// A thousands separator where Python allows none: "," only with decimal
// types, "_" also with b, o and x; neither with n, c or a text.
void checkGrouping(const Spec& sp, char type) {
  if (!sp.grouping) return;
  const bool ok = sp.grouping == ',' ? std::string_view("dfFeEgG%").find(type) != std::string_view::npos
                                     : std::string_view("dboxXfFeEgG%").find(type) != std::string_view::npos;
  if (!ok)
    raise(Exc::ValueError, std::string("Pemisah \"") + sp.grouping + "\" tidak bisa dipakai dengan format \"" +
                               std::string(1, type ? type : 's') + "\".");
}

// Formats ints and bools. The sign is taken off first and the digits are built from the magnitude,
// so that zero padding can go between them: -42 with "06" is "-" and 00042.
std::string formatInt(const Value& v, const Spec& sp, std::string_view specText) {
  char type = sp.type ? sp.type : 'd';
  if (sp.precision >= 0) raise(Exc::ValueError, "Presisi tidak boleh dipakai untuk format bilangan bulat.");
  // Only known type letters are checked for grouping, so an unknown letter gets the error about
  // its type from the switch below and not one about separators.
  if (std::string_view("dnbBoxXc").find(type) != std::string_view::npos) checkGrouping(sp, type);
  bigint::Big b = bigOf(v);
  const bool neg = b.neg;
  b.neg = false;
  if (type == 'c') {
    if (sp.sign) raise(Exc::ValueError, "Tanda (+, -, spasi) tidak boleh dipakai dengan format 'c'.");
    if (sp.alt) raise(Exc::ValueError, "Bentuk alternatif (#) tidak boleh dipakai dengan format 'c'.");
    auto cp = bigint::toInt(b);
    // The sign was cleared from b above, so neg has to be tested separately; otherwise -65 would
    // come out as the character for 65.
    if (!cp || *cp > 0x10FFFF || neg) raise(Exc::OverflowError, "Nilai %c di luar jangkauan karakter.");
    const std::string ch = utf8::encode(uint32_t(*cp));
    return pad(sp, "", ch, '>');
  }
  int base = 10;
  std::string prefix;
  switch (type) {
    case 'd':
    case 'n': break;
    case 'b': base = 2, prefix = "0b"; break;
    case 'o': base = 8, prefix = "0o"; break;
    case 'x': base = 16, prefix = "0x"; break;
    case 'X': base = 16, prefix = "0X"; break;
    default:
      raise(Exc::ValueError, "Kode format \"" + std::string(1, type) + "\" tidak bisa dipakai untuk nilai bertipe int.");
  }
  std::string digits = base == 10 ? bigDecimal(b) : bigint::toString(b, base);
  if (type == 'X')
    for (char& c : digits) c = char(std::toupper(uint8_t(c)));
  std::string sign = signText(sp, neg);
  // The prefix is joined to the sign so that zero padding falls behind it: 255 with "#06x" gives
  // 0x00ff, where the prefix counts towards the width.
  if (sp.alt) sign += prefix;
  (void)specText;
  // Decimal digits are grouped by three and the other bases by four, so 1234567 with "_x" is
  // 12_d687.
  return zeroPadGrouped(sp, sign, digits, "", sp.grouping, base == 10 ? 3 : 4);
}

// A float with a precision and no type: "g" that keeps a digit after the
// point and so switches to the exponent one digit earlier (1234.5 with .4 is
// 1.234e+03, 12.0 with .3 is 12.0), as Python writes it.
std::string generalWithPoint(double a, int prec, bool alt) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*e", prec - 1, a);
  const std::string sci = buf;
  const size_t e = sci.find('e');
  // The exponent is read from the rounded text because rounding can raise it: 9.99 with precision
  // 2 rounds to 1.0e+01, so exp is 1 and the result is 1e+01.
  const int exp = std::atoi(sci.c_str() + e + 1);
  // Drops trailing zeros and a point left bare, unless # asks to keep them. Text without a point
  // is returned as it is, so the zeros of a whole number are not stripped.
  auto trim = [alt](std::string m) {
    if (alt || m.find('.') == std::string::npos) return m;
    while (m.back() == '0') m.pop_back();
    if (m.back() == '.') m.pop_back();
    return m;
  };
  if (exp < -4 || exp >= prec - 1) {
    std::string mant = trim(sci.substr(0, e));
    if (alt && mant.find('.') == std::string::npos) mant += '.';
    return mant + exponentText(exp);
  }
  std::vector<char> big(size_t(prec) + 400);
  // The precision counts significant digits, so the decimals are what remains after the integer
  // part. For 1234.5 with precision 6 that is 6 - 1 - 3 = 2, giving 1234.50, which is trimmed to
  // 1234.5. In this branch the count is at least 1.
  std::snprintf(big.data(), big.size(), "%.*f", prec - 1 - exp, a);
  std::string fixed = trim(big.data());
  // Trimming turned 12.0 into 12; the ".0" is put back so that the result still reads as a float.
  if (fixed.find('.') == std::string::npos) fixed += ".0";
  return fixed;
}

// Formats the absolute value into body, then splits body so that sign, padding and separators can
// be placed around the integer part. percentFormat uses it too, with a Spec it has filled itself.
std::string formatFloat(double d, const Spec& sp, std::string_view specText) {
  char type = sp.type;
  if (type && std::string_view("eEfFgGn%").find(type) == std::string_view::npos)
    raise(Exc::ValueError,
          "Kode format \"" + std::string(1, type) + "\" tidak bisa dipakai untuk nilai bertipe float.");
  // A missing type is checked as 'g', which allows both separators.
  checkGrouping(sp, type ? type : 'g');
  const bool upper = type == 'E' || type == 'F' || type == 'G';
  bool neg = std::signbit(d) && !std::isnan(d);
  if (sp.z && d == 0) neg = false;
  double a = std::fabs(d);
  std::string body;
  std::string suffix;
  // Infinity and NaN have no digits to round or group, so precision and separators are skipped,
  // but sign, width, letter case and the percent mark still apply.
  if (std::isnan(d) || std::isinf(d)) {
    body = std::isnan(d) ? "nan" : "inf";
    if (upper) body = std::isnan(d) ? "NAN" : "INF";
    if (type == '%') suffix = "%";
    return pad(sp, signText(sp, neg), body + suffix, '>');
  }
  int64_t prec = sp.precision;
  char buf[512];
  std::string fmt = sp.alt ? "%#.*" : "%.*";
  switch (type) {
    case 'f':
    case 'F':
    case '%': {
      if (type == '%') {
        a *= 100;
        suffix = "%";
      }
      if (prec < 0) prec = 6;
      // The largest double has 309 digits before the point, so 400 spare bytes hold those, the
      // point and the closing null, with prec covering the decimals.
      std::vector<char> big(size_t(prec) + 400);
      std::snprintf(big.data(), big.size(), (fmt + "f").c_str(), int(prec), a);
      body = big.data();
      break;
    }
    case 'e':
    case 'E':
      if (prec < 0) prec = 6;
      {
        std::vector<char> big(size_t(prec) + 64);
        std::snprintf(big.data(), big.size(), (fmt + (upper ? "E" : "e")).c_str(), int(prec), a);
        body = big.data();
      }
      break;
    case 'g':
    case 'G':
    case 'n':
      if (prec < 0) prec = 6;
      if (prec == 0) prec = 1;
      {
        std::vector<char> big(size_t(prec) + 400);
        std::snprintf(big.data(), big.size(), (fmt + (upper ? "G" : "g")).c_str(), int(prec), a);
        body = big.data();
      }
      break;
    case 0:
      if (prec < 0) {
        // The absolute value is passed because the sign is added at the end; a sign in body would
        // be counted as part of the digits.
        body = reprFloat(a);
        // The alternate form keeps a point before the exponent (1.e-07).
        if (sp.alt && body.find('.') == std::string::npos) body.insert(std::min(body.find('e'), body.size()), ".");
      } else {
        body = generalWithPoint(a, prec == 0 ? 1 : int(prec), sp.alt);
      }
      break;
    default:
      raise(Exc::ValueError,
            "Kode format \"" + std::string(1, type) + "\" tidak bisa dipakai untuk nilai bertipe float.");
  }
  (void)buf;
  (void)specText;
  // Only the digits before the point or exponent may be grouped: 1234567.891 splits into "1234567"
  // and ".891" and becomes 1,234,567.891.
  const size_t cut = body.find_first_of(".eE");
  std::string intPart = cut == std::string::npos ? body : body.substr(0, cut);
  std::string rest = (cut == std::string::npos ? "" : body.substr(cut)) + suffix;
  return zeroPadGrouped(sp, signText(sp, neg), intPart, rest, sp.grouping, 3);
}

std::string formatStr(std::string_view s, const Spec& sp, std::string_view specText) {
  if (sp.type && sp.type != 's')
    raise(Exc::ValueError, "Kode format \"" + std::string(1, sp.type) + "\" tidak bisa dipakai untuk nilai bertipe str.");
  if (sp.sign) raise(Exc::ValueError, "Tanda (+/-) tidak boleh dipakai pada format string.");
  if (sp.alt) raise(Exc::ValueError, "Bentuk alternatif (#) tidak boleh dipakai pada format string.");
  checkGrouping(sp, 's');
  if (sp.align == '=') raise(Exc::ValueError, "Perataan \"=\" tidak boleh dipakai pada format string.");
  std::string body(s);
  // For text the precision is the greatest number of characters. The loop adds up whole UTF-8
  // sequences, so the cut never falls inside a character.
  if (sp.precision >= 0 && utf8::count(body) > sp.precision) {
    size_t b = 0;
    for (int64_t k = 0; k < sp.precision; ++k) b += utf8::seqLen(body, b);
    body.resize(b);
  }
  (void)specText;
  // Text is left-aligned by default, and a lone 0 flag only changes the fill: "ab" with "05"
  // becomes ab000.
  return pad(sp, "", body, '<');
}

}  // namespace

// Chooses the formatter by the type of the value. With an empty spec the result is simply str(),
// and __format__ is not looked up here.
std::string formatValue(const Value& v, std::string_view specText) {
  if (specText.empty()) return pyStr(v);
  const Spec sp = parseSpec(specText);
  // Bools are formatted as numbers once there is a spec, so True with "d" is 1. An int with a
  // float type such as ".2f" is converted to a double first.
  if (v.isBool() || isIntLike(v)) {
    if (sp.type && std::string_view("eEfFgG%").find(sp.type) != std::string_view::npos)
      return formatFloat(asDouble(v), sp, specText);
    return formatInt(v, sp, specText);
  }
  if (v.isFloat()) return formatFloat(v.d, sp, specText);
  if (v.is(OK::Str)) return formatStr(v.as<StrObj>()->s, sp, specText);
  if (v.is(OK::Instance)) {
    Value out;
    Value arg = mkStr(std::string(specText));
    // Only a string result is accepted; anything else falls through to the TypeError below.
    if (callSpecial(v, tInterp->names.get("__format__"), &arg, 1, out) && out.is(OK::Str)) return out.as<StrObj>()->s;
  }
  raise(Exc::TypeError, "Format \"" + std::string(specText) + "\" tidak didukung untuk nilai bertipe " + typeName(v) + ".");
}

// Takes the repr and replaces each character outside ASCII with an escape, as Python's ascii()
// does.
std::string asciiRepr(const Value& v) {
  const std::string r = pyRepr(v);
  std::string out;
  for (size_t k = 0; k < r.size();) {
    const unsigned char c = uint8_t(r[k]);
    if (c < 0x80) {
      out += char(c);
      ++k;
      continue;
    }
    size_t len;
    const uint32_t cp = utf8::decodeAt(r, k, len);
    char buf[16];
    if (cp <= 0xFF) std::snprintf(buf, sizeof buf, "\\x%02x", cp);
    else if (cp <= 0xFFFF) std::snprintf(buf, sizeof buf, "\\u%04x", cp);
    else std::snprintf(buf, sizeof buf, "\\U%08x", cp);
    out += buf;
    k += len;
  }
  return out;
}

// ---------------------------------------------------------------- "%" formatting

namespace {

// %d, %o, %x, %X: a precision is the least number of digits ("%.3d" % 7 is 007).
std::string percentInt(const Value& v, const Spec& sp, char type) {
  Spec s2 = sp;
  s2.type = type;
  // formatInt raises an error for any precision, so it is removed from the copy and handled here
  // instead.
  s2.precision = -1;
  if (sp.precision <= 0) return formatInt(v, s2, "");
  bigint::Big b = bigOf(v);
  const bool neg = b.neg;
  b.neg = false;
  const int base = type == 'o' ? 8 : type == 'd' ? 10 : 16;
  std::string digits = base == 10 ? bigDecimal(b) : bigint::toString(b, base);
  if (type == 'X')
    for (char& c : digits) c = char(std::toupper(uint8_t(c)));
  // The precision zeros become part of the digits before the width is applied, so "%6.3d" % 7 is
  // 007 with three spaces in front.
  if (int64_t(digits.size()) < sp.precision) digits.insert(0, size_t(sp.precision) - digits.size(), '0');
  std::string sign = signText(s2, neg);
  if (sp.alt && base != 10) sign += type == 'o' ? "0o" : type == 'x' ? "0x" : "0X";
  return pad(s2, sign, digits, '>');
}

}  // namespace

// Scans the format once, building a Spec for each conversion and passing it to the same formatters
// that format specs use. Arguments are taken from left to right, or by name when the conversion
// has a key in parentheses.
std::string percentFormat(std::string_view fmt, const Value& args) {
  ValueArray list;
  const DictObj* mapping = nullptr;
  // A tuple supplies one argument per item, and any other value is a single argument. A dictionary
  // is both: keys are looked up in it, and a plain "%s" prints it whole.
  if (args.is(OK::Tuple)) list = args.as<TupleObj>()->items;
  else {
    if (args.is(OK::Dict)) mapping = args.as<DictObj>();
    list.push_back(args);
  }
  size_t next = 0;
  bool usedMapping = false;
  auto take = [&]() -> Value {
    if (next >= list.size()) raise(Exc::TypeError, "Argumen tidak cukup untuk format string.");
    return list[next++];
  };
  std::string out;
  const size_t n = fmt.size();
  for (size_t i = 0; i < n; ++i) {
    if (fmt[i] != '%') {
      out += fmt[i];
      continue;
    }
    if (++i >= n) raise(Exc::ValueError, "Format \"%\" tidak lengkap.");
    if (fmt[i] == '%') {
      out += '%';
      continue;
    }
    Value value;
    bool haveValue = false;
    if (fmt[i] == '(') {
      const size_t close = fmt.find(')', i);
      if (!mapping) raise(Exc::TypeError, "Format memerlukan dictionary.");
      if (close == std::string_view::npos) raise(Exc::ValueError, "Kunci format \"%(...)\" tidak ditutup.");
      Value key = mkStr(std::string(fmt.substr(i + 1, close - i - 1)));
      Value* v = const_cast<DictObj*>(mapping)->find(key);
      if (!v) raiseKeyError(key, "Kunci \"" + pyStr(key) + "\" tidak ada di dictionary.");
      value = *v;
      haveValue = true;
      usedMapping = true;
      // The dictionary stands for the only argument, so a plain % after a key has none left.
      next = list.size();
      i = close + 1;
    }
    Spec sp;
    // Flags may come in any order and may repeat. '+' wins over a space whichever comes first.
    for (; i < n; ++i) {
      const char c = fmt[i];
      if (c == '-') sp.align = '<';
      else if (c == '+') sp.sign = '+';
      else if (c == ' ') {
        if (sp.sign != '+') sp.sign = ' ';
      } else if (c == '#') sp.alt = true;
      else if (c == '0') sp.zero = true;
      else break;
    }
    // Reads a width or precision from digits or, for '*', from the next argument. The calls must
    // run in the order width, precision, value, so that "%*d" % (5, 42) takes 5 as the width and
    // 42 as the value.
    auto num = [&](int64_t& target) {
      if (i < n && fmt[i] == '*') {
        Value w = take();
        if (!isIntLike(w)) raise(Exc::TypeError, "Lebar \"*\" harus bilangan bulat.");
        target = indexValue(w);
        ++i;
      } else {
        int64_t v = -1;
        while (i < n && fmt[i] >= '0' && fmt[i] <= '9') {
          v = (v < 0 ? 0 : v) * 10 + (fmt[i++] - '0');
          // Stopping here keeps v from overflowing on a long run of digits; the range check below
          // then raises the error, as it does for a number taken from '*'.
          if (v > 100000000) break;
        }
        if (v >= 0) target = v;
      }
      if (target > 100000000 || target < -100000000)
        raise(Exc::ValueError, "Lebar atau presisi format terlalu besar.");
    };
    num(sp.width);
    // A negative width from '*' means left alignment in the positive width, so -5 acts like "-5".
    // -1 is left alone because it marks a missing width.
    if (sp.width < 0 && sp.width != -1) {
      sp.align = '<';
      sp.width = -sp.width;
    }
    if (i < n && fmt[i] == '.') {
      ++i;
      // A point without digits means precision 0, so "%.f" % 3.7 is 4.
      sp.precision = 0;
      num(sp.precision);
    }
    if (i >= n) raise(Exc::ValueError, "Format \"%\" tidak lengkap.");
    const char type = fmt[i];
    if (!haveValue) value = take();
    // '-' beats the 0 flag: "%05d" % -42 is -0042, but with "%-05d" the fill stays a space and
    // goes on the right.
    if (sp.zero && sp.align != '<') {
      sp.fill = "0";
      sp.align = '=';
    }
    switch (type) {
      case 'd':
      case 'i':
      case 'u': {
        Value iv = value;
        // A float is truncated and an object converts through its __int__, as Python's %d does.
        if (value.isFloat() || (value.is(OK::Instance) && value.as<InstObj>()->klass()->lookup(tInterp->names.get("__int__"))))
          iv = toInt(value);
        else if (!isIntLike(value))
          raise(Exc::TypeError, "Format %d memerlukan bilangan, bukan " + typeName(value) + ".");
        out += percentInt(iv, sp, 'd');
        break;
      }
      case 'o':
      case 'x':
      case 'X': {
        if (!isIntLike(value)) raise(Exc::TypeError, std::string("Format %") + type + " memerlukan bilangan bulat.");
        out += percentInt(value, sp, type);
        break;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G': {
        Value fv = value;
        if (value.is(OK::Instance) && value.as<InstObj>()->klass()->lookup(tInterp->names.get("__float__")))
          fv = toFloat(value);
        else if (!isIntLike(value) && !value.isFloat())
          raise(Exc::TypeError, std::string("Format %") + type + " memerlukan bilangan, bukan " + typeName(value) + ".");
        Spec s2 = sp;
        s2.type = type;
        out += formatFloat(asDouble(fv), s2, "");
        break;
      }
      case 'c': {
        if (value.is(OK::Str) && value.as<StrObj>()->length() == 1) {
          out += pad(sp, "", value.as<StrObj>()->s, '>');
        } else if (!isIntLike(value)) {
          raise(Exc::TypeError, "Format %c memerlukan bilangan bulat atau satu karakter, bukan " +
                                    (value.is(OK::Str) ? std::string("teks sepanjang ") + std::to_string(value.as<StrObj>()->length())
                                                       : typeName(value)) + ".");
        } else {
          Spec s2 = sp;
          s2.type = 'c';
          out += formatInt(value, s2, "");
        }
        break;
      }
      case 's':
      case 'r':
      case 'a': {
        std::string text = type == 's' ? pyStr(value) : type == 'r' ? pyRepr(value) : asciiRepr(value);
        // formatStr raises an error for a sign, # or '=' alignment, while "%" formatting accepts
        // these flags on text, so they are cleared first. The default is set to right alignment,
        // and "%05s" pads with spaces.
        Spec s2 = sp;
        s2.type = 0;
        s2.sign = 0;
        s2.alt = false;
        if (s2.align == '=' || !s2.align) s2.align = '>';
        s2.fill = " ";
        out += formatStr(text, s2, "");
        break;
      }
      default: raise(Exc::ValueError, std::string("Karakter format \"") + type + "\" tidak didukung.");
    }
  }
  // Leftover arguments are an error except for a dictionary, which may go unused: "abc" % 1 raises
  // while "abc" % {} does not.
  if (!usedMapping && next < list.size() && !mapping)
    raise(Exc::TypeError, "Tidak semua argumen terpakai dalam format string.");
  return out;
}

// ---------------------------------------------------------------- str.format

std::string formatMethod(std::string_view fmt, Args& a, int firstArg) {
  std::string out;
  // The numbering state is shared by all fields, including those nested inside a spec.
  int autoIndex = 0;
  bool usedAuto = false, usedManual = false;
  const size_t n = fmt.size();
  // expand and field call each other, because a spec may itself contain fields. Declaring it here
  // lets field capture it by reference, and it must be assigned before the first field is
  // expanded.
  std::function<std::string(std::string_view)> expand;
  auto field = [&](std::string_view text) -> std::string {
    // name[.attr|[key]]*[!conv][:format]
    size_t i = 0;
    while (i < text.size() && text[i] != '.' && text[i] != '[' && text[i] != '!' && text[i] != ':') ++i;
    std::string_view first = text.substr(0, i);
    Value v;
    if (first.empty() || std::isdigit(uint8_t(first[0]))) {
      int idx;
      if (first.empty()) {
        if (usedManual) raise(Exc::ValueError, "Tidak bisa mencampur penomoran otomatis dan manual pada format.");
        usedAuto = true;
        // The number is taken before the spec is expanded, so the outer field comes first:
        // "{:{}}".format(42, 5) prints 42 in a width of 5.
        idx = autoIndex++;
      } else {
        if (usedAuto) raise(Exc::ValueError, "Tidak bisa mencampur penomoran otomatis dan manual pada format.");
        usedManual = true;
        idx = std::atoi(std::string(first).c_str());
      }
      if (firstArg + idx >= a.n)
        raise(Exc::IndexError, "Indeks pengganti " + std::to_string(idx) + " di luar jangkauan argumen format.");
      v = a.v[firstArg + idx];
    } else {
      const Value* kv = kwArg(a, first);
      if (!kv) raiseKeyError(mkStr(std::string(first)), "Kunci \"" + std::string(first) + "\" tidak ada di argumen format.");
      v = *kv;
    }
    // Follows attributes and indexes from left to right, each step working on the result of the
    // one before.
    while (i < text.size() && (text[i] == '.' || text[i] == '[')) {
      if (text[i] == '.') {
        size_t s = ++i;
        while (i < text.size() && text[i] != '.' && text[i] != '[' && text[i] != '!' && text[i] != ':') ++i;
        v = getAttr(v, tInterp->names.get(text.substr(s, i - s)));
      } else {
        const size_t close = text.find(']', i);
        if (close == std::string_view::npos) raise(Exc::ValueError, "Format tidak valid: \"]\" hilang.");
        std::string_view key = text.substr(i + 1, close - i - 1);
        Value k;
        // A key made only of digits becomes an integer index; all others stay text without quotes,
        // so [-1] looks up the string "-1".
        bool digits = !key.empty();
        for (char c : key)
          if (!std::isdigit(uint8_t(c))) digits = false;
        if (digits) k = Value::integer(std::atoll(std::string(key).c_str()));
        else k = mkStr(std::string(key));
        v = getItem(v, k);
        i = close + 1;
      }
    }
    char conv = 0;
    if (i < text.size() && text[i] == '!') {
      if (i + 1 >= text.size()) raise(Exc::ValueError, "Format tidak valid.");
      conv = text[i + 1];
      i += 2;
    }
    std::string spec;
    if (i < text.size()) {
      if (text[i] != ':') raise(Exc::ValueError, "Format tidak valid.");
      spec = expand(text.substr(i + 1));
    }
    // The conversion runs before formatting and always leaves a string, so the spec must then suit
    // text: "{!s:d}" with a number raises an error.
    if (conv == 'r') v = mkStr(pyRepr(v));
    else if (conv == 's') v = mkStr(pyStr(v));
    else if (conv == 'a') v = mkStr(asciiRepr(v));
    else if (conv) raise(Exc::ValueError, "Konversi format tidak dikenal.");
    return formatValue(v, spec);
  };
  // Copies plain text, turns doubled braces into single ones and passes each field to the function
  // above. It handles both the whole format and the specs inside it.
  expand = [&](std::string_view text) -> std::string {
    std::string r;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '{') {
        if (i + 1 < text.size() && text[i + 1] == '{') {
          r += '{';
          ++i;
          continue;
        }
        int depth = 1;
        size_t j = i + 1;
        // Counting depth finds the brace that closes this field even when its spec holds further
        // fields.
        for (; j < text.size() && depth > 0; ++j) {
          if (text[j] == '{') ++depth;
          else if (text[j] == '}') --depth;
        }
        if (depth != 0) raise(Exc::ValueError, "Format tidak valid: \"{\" tidak ditutup.");
        // j stands one past the closing brace, so the inner text is j - i - 2 long. For "{a}b", j
        // is 3 and the field is "a"; setting i to 2 lets the loop go on at the b.
        r += field(text.substr(i + 1, j - i - 2));
        i = j - 1;
      } else if (c == '}') {
        if (i + 1 < text.size() && text[i + 1] == '}') {
          r += '}';
          ++i;
          continue;
        }
        raise(Exc::ValueError, "Format tidak valid: \"}\" tunggal.");
      } else {
        r += c;
      }
    }
    return r;
  };
  out = expand(fmt);
  (void)n;
  return out;
}

}  // namespace pyinterp
