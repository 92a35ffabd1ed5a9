/*
 * Turns the values of a run into the text a program in the chart's source language would print.
 * The language comes from the name stored on the Start node and also selects the division rule.
 * formatSourceOutput scans a format string, collects each conversion into a Spec and hands it with
 * the next argument to formatOne, which deals with digit grouping and leaves the rest to
 * formatOneUngrouped. Values without a numeric conversion end in sourceValueText, which picks each
 * language's own spelling of reals, booleans and null.
 */
#include "services/execution/source_output.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "services/core/numbers.h"
#include "services/execution/expression_evaluator.h"

// Letter case and surrounding spaces do not matter, and "c++" is read like "cpp". An unknown name
// gives none, not a default language.
std::optional<SourceLanguage> sourceLanguageFromName(const QString& name) {
  const QString n = name.trimmed().toLower();
  if (n == u"c") return SourceLanguage::c;
  if (n == u"cpp" || n == u"c++") return SourceLanguage::cpp;
  if (n == u"python") return SourceLanguage::python;
  if (n == u"pascal") return SourceLanguage::pascal;
  if (n == u"dart") return SourceLanguage::dart;
  return std::nullopt;
}

// Each name returned here is read back by sourceLanguageFromName to the same language, so the two
// must change together.
QString sourceLanguageName(SourceLanguage language) {
  switch (language) {
    case SourceLanguage::c: return QStringLiteral("c");
    case SourceLanguage::cpp: return QStringLiteral("cpp");
    case SourceLanguage::python: return QStringLiteral("python");
    case SourceLanguage::pascal: return QStringLiteral("pascal");
    case SourceLanguage::dart: return QStringLiteral("dart");
  }
  return QString();
}

DivisionMode divisionModeFor(SourceLanguage language) {
  switch (language) {
    case SourceLanguage::c:
    case SourceLanguage::cpp: return DivisionMode::cSourceStyle;
    case SourceLanguage::python: return DivisionMode::pythonSourceStyle;
    case SourceLanguage::pascal: return DivisionMode::pascalStyle;
    case SourceLanguage::dart: return DivisionMode::dartSourceStyle;
  }
  return DivisionMode::cStyle;
}

// None covers three cases alike: a node without metadata, metadata without the language key, and a
// name that is not recognised.
std::optional<SourceLanguage> chartSourceLanguage(const FlowNode& startNode) {
  if (!startNode.metadata) return std::nullopt;
  const std::optional<QString> name = startNode.metadata->value(sourcemeta::language);
  return name ? sourceLanguageFromName(*name) : std::nullopt;
}

namespace {

// The format must consume exactly one double. The result is cut at 511 characters, the buffer less
// its terminator.
QString printfText(const char* format, double v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, v);
  return QString::fromLatin1(buf);
}

// Call it only for NaN or an infinity: a finite value would come out as an infinity. NaN is tested
// first because it compares false with everything, so the sign test below would read it as
// positive infinity.
QString nonFinite(double v, SourceLanguage language) {
  if (std::isnan(v)) {
    if (language == SourceLanguage::python) return QStringLiteral("nan");
    if (language == SourceLanguage::pascal) return QStringLiteral("                     Nan");
    if (language == SourceLanguage::dart) return QStringLiteral("NaN");
    return std::signbit(v) ? QStringLiteral("-nan") : QStringLiteral("nan");
  }
  const bool neg = v < 0;
  switch (language) {
    case SourceLanguage::python: return neg ? QStringLiteral("-inf") : QStringLiteral("inf");
    case SourceLanguage::pascal: return neg ? QStringLiteral("                    -Inf") : QStringLiteral("                    +Inf");
    case SourceLanguage::dart: return neg ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    default: return neg ? QStringLiteral("-inf") : QStringLiteral("inf");
  }
}

// Python's repr of a float: the shortest digits that read back, in fixed
// notation for exponents from -4 to 15, else as 1.5e-07 or 1e+16.
QString pythonReal(double v) {
  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back. The text is then taken
  // apart into sign, digits and exponent: 1234.5 arrives as "1.2345e+03" and becomes digits
  // "12345" with exponent 3.
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string s(buf, res.ptr);
  const size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  const int exponent = std::stoi(s.substr(e + 1));
  const bool neg = !mantissa.empty() && mantissa[0] == '-';
  if (neg) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  std::string out;
  if (exponent >= -4 && exponent < 16) {
    if (exponent >= 0) {
      // All digits lie before the point, so zeros fill up to it and ".0" marks a real: 1500 has
      // digits "15" and exponent 3, giving "15" + "00" + ".0".
      if (static_cast<int>(digits.size()) <= exponent + 1) {
        out = digits + std::string(exponent + 1 - digits.size(), '0') + ".0";
      } else {
        out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
      }
    } else {
      // The zeros after the point number one less than the exponent's size: 0.00015 has digits
      // "15" and exponent -4, giving "0." + "000" + "15".
      out = "0." + std::string(-exponent - 1, '0') + digits;
    }
  } else {
    out = digits.substr(0, 1);
    // A single digit gets no point, so the result is "1e+16" and not "1.e+16".
    if (digits.size() > 1) out += "." + digits.substr(1);
    char ex[16];
    std::snprintf(ex, sizeof ex, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    out += ex;
  }
  return QString::fromLatin1(((neg ? "-" : "") + out).c_str());
}

// fpc's default for a real: a sign place, 17 significant digits and a
// three-digit exponent (" 2.5000000000000000E+000").
QString pascalReal(double v) {
  QString s = printfText("%.16E", v);
  const qsizetype e = s.indexOf(u'E');
  // The exponent digits start after the E and its sign. printf writes at least two of them, so
  // "00" is filled to "000".
  QString exponent = s.mid(e + 2);
  while (exponent.size() < 3) exponent.prepend(u'0');
  s = s.left(e + 2) + exponent;
  // Negative zero is not below zero, yet printf has already written its minus, so it must not get
  // the blank sign place as well.
  return v < 0 || (v == 0 && std::signbit(v)) ? s : QStringLiteral(" ") + s;
}

// fpc's form for a real with a width but no decimals: as many digits as fit.
QString pascalRealWidth(double v, int width) {
  // Eight columns are taken by the sign place, the leading digit, the point, the E, its sign and
  // three exponent digits. Width 12 leaves 4 decimals: " 2.5000E+000". Below width 9 one decimal
  // is still kept and the text is wider than asked.
  const int decimals = std::max(1, width - 8);
  QString s = printfText(QStringLiteral("%.%1E").arg(decimals).toLatin1().constData(), v);
  const qsizetype e = s.indexOf(u'E');
  QString exponent = s.mid(e + 2);
  while (exponent.size() < 3) exponent.prepend(u'0');
  s = s.left(e + 2) + exponent;
  return v < 0 ? s : QStringLiteral(" ") + s;
}

// None means null or a text that does not read as a number; the callers here then use 0.
std::optional<double> numberOf(const Value& v) {
  if (v.isInt()) return static_cast<double>(v.asInt());
  if (v.isReal()) return v.asReal();
  if (v.isBool()) return v.asBool() ? 1.0 : 0.0;
  if (v.isText()) {
    const Value n = readNumberText(v.asText().trimmed());
    if (n.isNumber()) return n.toDouble();
  }
  return std::nullopt;
}

// Integers, also those read from a text, are returned without passing through double, which would
// lose digits beyond 2^53. Reals lose their fraction toward zero, so -2.7 gives -2.
std::int64_t integerOf(const Value& v) {
  if (v.isInt()) return v.asInt();
  if (v.isText()) {
    const Value n = readNumberText(v.asText().trimmed());
    if (n.isInt()) return n.asInt();
    if (n.isReal()) return qv::realToInt64Saturating(std::trunc(n.asReal()));
    return 0;
  }
  const std::optional<double> d = numberOf(v);
  return d ? qv::realToInt64Saturating(std::trunc(*d)) : 0;
}

struct Spec {
  QString length;  // the length modifiers ("l", "ll", "h", ...)
  QString flags;
  // -1 means not given and must stay distinct from 0: "%.0f" asks for no decimals, while "%f"
  // takes the default of six.
  int width = -1;
  int precision = -1;
  QChar conversion;
  bool leftAlign() const { return flags.contains(u'-') || flags.contains(u'<'); }
  bool explicitAlign() const { return flags.contains(u'-') || flags.contains(u'<') || flags.contains(u'>'); }
};

// Only fills, never cuts: a text as long as the width or longer is returned whole, and so is any
// text when the width is -1.
QString pad(const QString& text, const Spec& spec, bool left) {
  if (spec.width <= text.size()) return text;
  const QString fill(spec.width - text.size(), u' ');
  return left ? QString(text + fill) : QString(fill + text);
}

// C's printf reads an int for "%d" and "%x" without a length modifier, a
// short for "%hd", a char for "%hhd": the value as that type holds it.
std::int64_t cWidth(std::int64_t v, const Spec& spec, SourceLanguage language, bool isUnsigned) {
  if (language != SourceLanguage::c && language != SourceLanguage::cpp) return v;
  int bits = 32;
  if (spec.length == u"h") bits = 16;
  else if (spec.length == u"hh") bits = 8;
  else if (!spec.length.isEmpty()) return v;
  // Keeps the low bits, then copies the sign bit upward for signed conversions. With "%hhd", 300
  // becomes 44, and 200 has bit 7 set and becomes -56. The shift is defined because bits is at
  // most 32 here; other length modifiers have returned the value whole.
  const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
  std::uint64_t u = static_cast<std::uint64_t>(v) & mask;
  if (!isUnsigned && (u >> (bits - 1)) != 0) u |= ~mask;
  return static_cast<std::int64_t>(u);
}

// The printf flags of a spec that C understands.
std::string cFlags(const Spec& spec) {
  std::string f;
  for (const QChar c : spec.flags)
    if (QStringLiteral("-+ #0").contains(c)) f += static_cast<char>(c.unicode());
  // C has no "<", so it becomes "-" unless that is already there. ">" is dropped, since printf
  // aligns right by default.
  if (spec.flags.contains(u'<') && f.find('-') == std::string::npos) f += '-';
  return f;
}

// `length` describes the argument actually passed to snprintf, not the modifier in the format,
// which cWidth has already applied. The limits keep results inside the callers' 512 characters:
// the largest double has 309 digits before the point, and 100 decimals, a point and a sign make
// 411.
std::string cSpec(const Spec& spec, const char* length, char conversion) {
  std::string s = "%" + cFlags(spec);
  if (spec.width >= 0) s += std::to_string(std::min(spec.width, 200));
  if (spec.precision >= 0) s += "." + std::to_string(std::min(spec.precision, 100));
  s += length;
  s += conversion;
  return s;
}

// Python's "," in a format: the integer digits grouped by threes.
QString groupThousands(const QString& number) {
  qsizetype start = 0;
  while (start < number.size() && !number[start].isDigit()) ++start;
  qsizetype end = start;
  while (end < number.size() && number[end].isDigit()) ++end;
  QString digits = number.mid(start, end - start);
  // Commas go in from the right, so the positions still to come do not shift: "1234567" becomes
  // "1234,567", then "1,234,567". Sign and decimals stay outside the digits.
  for (qsizetype k = digits.size() - 3; k > 0; k -= 3) digits.insert(k, u',');
  return number.left(start) + digits + number.mid(end);
}

QString formatOneUngrouped(const Spec& spec, const Value& value, SourceLanguage language);

QString formatOne(const Spec& spec, const Value& value, SourceLanguage language) {
  if (!spec.flags.contains(u',')) return formatOneUngrouped(spec, value, language);
  // The width is taken off first and applied after grouping, because the commas count toward it:
  // 1234 in width 8 gives three spaces and "1,234".
  Spec plain = spec;
  plain.flags.remove(u',');
  plain.width = -1;
  return pad(groupThousands(formatOneUngrouped(plain, value, language)), spec, spec.leftAlign());
}

QString formatOneUngrouped(const Spec& spec, const Value& value, SourceLanguage language) {
  const char conv = static_cast<char>(spec.conversion.unicode());
  char buf[512];
  switch (conv) {
    case 'd':
    case 'i':
    case 'u': {
      std::snprintf(buf, sizeof buf, cSpec(spec, "ll", conv == 'u' ? 'u' : 'd').c_str(),
                    static_cast<long long>(cWidth(integerOf(value), spec, language, conv == 'u')));
      return QString::fromLatin1(buf);
    }
    case 'x':
    case 'X':
    case 'o': {
      // The value is masked without sign extension, so in C -1 under "%x" prints as the 32-bit
      // ffffffff, not as 64 bits.
      std::snprintf(buf, sizeof buf, cSpec(spec, "ll", conv).c_str(),
                    static_cast<unsigned long long>(cWidth(integerOf(value), spec, language, true)));
      return QString::fromLatin1(buf);
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      const double d = numberOf(value).value_or(0.0);
      if (language == SourceLanguage::pascal && (conv == 'f' || conv == 'F') && std::isfinite(d)) {
        // fpc rounds the decimal digits half away from zero.
        return pad(qv::formatFixed(d, spec.precision < 0 ? 6 : std::min(spec.precision, 100)), spec, false);
      }
      // Pascal borrows C's short spelling here, since its own already carries leading blanks that
      // would upset the padding to the requested width.
      if (!std::isfinite(d)) return pad(nonFinite(d, language == SourceLanguage::pascal ? SourceLanguage::c : language), spec, spec.leftAlign());
      std::snprintf(buf, sizeof buf, cSpec(spec, "", conv).c_str(), d);
      return QString::fromLatin1(buf);
    }
    case 'c': {
      QString text;
      // A text gives its first character. A number is taken as a character code, so 81 prints as
      // Q.
      if (value.isText()) text = value.asText().left(1);
      else text = QChar(static_cast<char16_t>(integerOf(value) & 0xFFFF));
      return pad(text, spec, spec.leftAlign());
    }
    case 's': {
      QString text = sourceValueText(value, language);
      // The precision cuts the text before padding: "%.3s" of "chart" gives "cha".
      if (spec.precision >= 0) text = text.left(spec.precision);
      return pad(text, spec, spec.leftAlign());
    }
    // Finite reals print in fixed notation, with printf's six decimals when no precision is given.
    // Everything else is treated as "v".
    case 'V':
      if (value.isReal() && std::isfinite(value.asReal())) {
        std::snprintf(buf, sizeof buf, cSpec(spec, "", 'f').c_str(), value.asReal());
        return QString::fromLatin1(buf);
      }
      [[fallthrough]];
    case 'v':
    default: {
      QString text;
      if (value.isReal() && spec.precision >= 0 && std::isfinite(value.asReal())) {
        // With "v" the precision counts significant digits, so 3.14159 with precision 3 gives
        // "3.14". Width and flags are removed because pad applies the alignment afterwards.
        Spec g = spec;
        g.width = -1;
        g.flags.clear();
        std::snprintf(buf, sizeof buf, cSpec(g, "", 'g').c_str(), value.asReal());
        text = QString::fromLatin1(buf);
      } else if (language == SourceLanguage::pascal && value.isReal() && spec.width > 0) {
        text = pascalRealWidth(value.asReal(), spec.width);
      } else {
        text = sourceValueText(value, language);
      }
      // Python puts texts on the left of their field unless told otherwise.
      const bool left = spec.leftAlign() ||
                        (language == SourceLanguage::python && !spec.explicitAlign() && value.isText());
      return pad(text, spec, left);
    }
  }
}

}  // namespace

// Also the base of the "s" and "v" conversions, so a change here shows in formatted output too.
// Null has a spelling only in Python and Dart; elsewhere it is an empty text.
QString sourceValueText(const Value& value, SourceLanguage language) {
  switch (value.kind()) {
    case Value::Kind::null:
      if (language == SourceLanguage::python) return QStringLiteral("None");
      if (language == SourceLanguage::dart) return QStringLiteral("null");
      return QString();
    case Value::Kind::integer: return QString::number(value.asInt());
    case Value::Kind::text: return value.asText();
    case Value::Kind::boolean: {
      const bool b = value.asBool();
      switch (language) {
        case SourceLanguage::c:
        case SourceLanguage::cpp: return b ? QStringLiteral("1") : QStringLiteral("0");
        case SourceLanguage::python: return b ? QStringLiteral("True") : QStringLiteral("False");
        case SourceLanguage::pascal: return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case SourceLanguage::dart: return b ? QStringLiteral("true") : QStringLiteral("false");
      }
      return QString();
    }
    case Value::Kind::real: {
      const double d = value.asReal();
      // Must come before the language cases: pythonReal expects an exponent in the digits and
      // would throw on "inf".
      if (!std::isfinite(d)) return nonFinite(d, language);
      switch (language) {
        case SourceLanguage::c:
        // Six significant digits, as printf's "%g" gives: 1234567.0 prints as 1.23457e+06.
        case SourceLanguage::cpp: return printfText("%g", d);
        case SourceLanguage::python: return pythonReal(d);
        case SourceLanguage::pascal: return pascalReal(d);
        case SourceLanguage::dart: return valueText(value);
      }
      return valueText(value);
    }
  }
  return QString();
}

// Arguments are used in order, one per conversion, and any left over are ignored. "%5.2f%%" with
// 3.14159 gives " 3.14%".
QString formatSourceOutput(const QString& format, const QList<Value>& args, SourceLanguage language) {
  static const QString flagChars = QStringLiteral("-+ #0<>^,");
  static const QString lengthChars = QStringLiteral("hlLqjzt");
  static const QString conversions = QStringLiteral("diuxXofFeEgGcsvV");
  QString out;
  int next = 0;
  qsizetype i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c != u'%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      out += u'%';
      i += 2;
      continue;
    }
    // Flags are read before the width, so in "%05d" the 0 is a flag and the width is 5.
    Spec spec;
    qsizetype j = i + 1;
    while (j < format.size() && flagChars.contains(format[j])) spec.flags += format[j++];
    if (j < format.size() && format[j].isDigit()) {
      // Starts the sum from 0 instead of the -1 that means not given. The limit of 10000 keeps a
      // long run of digits from overflowing the int.
      spec.width = 0;
      while (j < format.size() && format[j].isDigit()) spec.width = std::min(spec.width * 10 + format[j++].digitValue(), 10000);
    }
    if (j < format.size() && format[j] == u'.') {
      // A point without digits counts as precision 0, as in C.
      spec.precision = 0;
      ++j;
      while (j < format.size() && format[j].isDigit())
        spec.precision = std::min(spec.precision * 10 + format[j++].digitValue(), 10000);
    }
    const qsizetype lengthStart = j;
    while (j < format.size() && lengthChars.contains(format[j])) ++j;
    spec.length = format.mid(lengthStart, j - lengthStart);
    if (j >= format.size() || !conversions.contains(format[j]) || next >= args.size()) {
      // Not a conversion, or no argument left: written as it stands.
      out += c;
      // Only the percent sign is passed over, and no argument is used up. The scan resumes right
      // behind it, so "%5%d" with 7 writes "%5" and then 7.
      ++i;
      continue;
    }
    spec.conversion = format[j];
    out += formatOne(spec, args[next++], language);
    i = j + 1;
  }
  return out;
}
