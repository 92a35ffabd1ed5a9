// Output and input expressions: print calls of the learner's program become
// one expression of the flowchart's expression language whose value is the
// text to print (quoted literals, variables and sub-expressions joined by
// "+"); a scanf call gives the name of the variable it reads.

#include <QRegularExpression>
#include <QSet>

#include "services/core/text_scan.h"
#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

using qv::charAt;
using qv::isAsciiWordChar;
using qv::isAsciiWordStart;

// Double and single quotes with backslash escapes; round and square brackets.
constexpr qv::ScanRules kArgRules{.quotes = u"\"'", .opens = u"([", .closes = u")]"};

// The expression and literal buffers of the three string builders.
struct ExprBuilder {
  QString expr;
  QString lit;
  // Text and values must come out in source order, so the pending literal is closed here as one
  // quoted term before a value is added. Single quotes are escaped because the term is wrapped in
  // them; empty text adds no term.
  void flushLit() {
    if (lit.isEmpty()) return;
    if (!expr.isEmpty()) expr += QStringLiteral(" + ");
    QString escaped = lit;
    escaped.replace('\'', QStringLiteral("\\'"));
    expr += '\'' + escaped + '\'';
    lit.clear();
  }
  // Pending text has to be flushed first, otherwise it would land after this part instead of
  // before it.
  void appendPart(const QString& part) {
    if (!expr.isEmpty()) expr += QStringLiteral(" + ");
    expr += part;
  }
  // Trailing text is flushed here, and a builder that received nothing yields '' so that callers
  // get a valid expression.
  QString result() {
    flushLit();
    return expr.isEmpty() ? QStringLiteral("''") : expr;
  }
};

// Names are stored in lower case because replaceCalls lowers an identifier before the lookup.
// "round" has to stay in the set: printfToExpr emits round(...) and then passes its result through
// replaceCalls, which would otherwise drop the name and with it the rounding.
const QSet<QString>& mathNames() {
  static const QSet<QString> names = {
      "sqrt", "abs",  "pow",   "sin",  "cos",  "tan",  "log",  "min",   "max",
      "exp",  "atan2", "hypot", "floor", "ceil", "round", "sign", "trunc", "asin",
      "acos", "atan", "sinh",  "cosh", "tanh", "log10", "log2", "cbrt",  "clamp"};
  return names;
}

}  // namespace

QString groupedArgument(const QString& argument) {
  // "+" and "-" of an argument must not join with the texts around it:
  // 'Jumlah: ' + a + b would print "Jumlah: 52" for 5 + 2.
  qv::TextScanner s(argument, kArgRules);
  while (s.next()) {
    // Position 0 is exempt, so a leading sign stays bare: "-a" is returned unchanged while "a + b"
    // becomes "(a + b)". Signs inside brackets don't count, as the brackets already group them.
    if (s.depth() == 0 && (s.ch() == '+' || s.ch() == '-') && s.pos() > 0) return "(" + argument + ")";
  }
  return argument;
}

QString printfToExpr(const QString& call, const KnownFn& known) {
  const int open = call.indexOf('(');
  // The last ")" is taken, so closing brackets inside the format or the arguments don't end the
  // call early.
  const int close = call.lastIndexOf(')');
  if (open < 0 || close < 0 || open >= close) return QStringLiteral("''");
  const QStringList pieces = splitTopLevelArgs(call.mid(open + 1, close - open - 1));
  if (pieces.isEmpty()) return QStringLiteral("''");
  QString format = pieces[0].trimmed();
  if (format.size() >= 2 && ((format.startsWith('"') && format.endsWith('"')) ||
                             (format.startsWith('\'') && format.endsWith('\'')))) {
    format = format.mid(1, format.size() - 2);
  }
  ExprBuilder b;
  if (pieces.size() == 1) {
    b.lit = format;
    return b.result();
  }
  static const QString conversions = QStringLiteral("diufFegxXoscpEG");
  static const QString lengths = QStringLiteral("lhLzjt");
  // Index of the next argument to consume; piece 0 is the format itself.
  int next = 1;
  int i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c != '%') {
      b.lit += c;
      ++i;
      continue;
    }
    if (charAt(format, i + 1) == '%') {
      b.lit += '%';
      i += 2;
      continue;
    }
    // Flags, width and precision before the length modifiers: "%-5d",
    // "%.2f" and "%08.3lf" take their argument like "%d".
    int j = i + 1;
    while (j < format.size() && QStringLiteral("-+ #0").contains(format[j])) ++j;
    while (j < format.size() && format[j].isDigit()) ++j;
    // -1 means no precision was written, which leaves the argument unrounded; a "." without digits
    // counts as 0, as in C.
    int precision = -1;
    if (charAt(format, j) == '.') {
      int k = j + 1;
      int digits = 0;
      while (k < format.size() && format[k].isDigit()) {
        digits = digits * 10 + format[k].digitValue();
        ++k;
      }
      // The cap keeps the scale factor built below to at most 1 followed by nine zeros.
      precision = qMin(digits, 9);
      j = k;
    }
    while (j < format.size() && lengths.contains(format[j])) ++j;
    const QChar conv = charAt(format, j);
    // A conversion is replaced only while arguments remain. Otherwise control falls to the end of
    // the loop, which keeps the "%" as text, and the characters after it follow one by one: a
    // second "%d" with a single argument prints as "%d".
    if (!conv.isNull() && conversions.contains(conv) && next < pieces.size()) {
      b.flushLit();
      QString arg = groupedArgument(pieces[next].trimmed());
      ++next;
      const bool real = QStringLiteral("fFeEgG").contains(conv);
      if (real && precision == 0) {
        arg = "round(" + arg + ")";
      } else if (real && precision > 0) {
        // Decimals are kept by scaling, rounding and scaling back. "%.2f" with x gives round((x) *
        // 100.0) / 100.0, so 3.14159 becomes 314.159, then 314, then 3.14.
        const QString s = "1" + QString(precision, '0');
        arg = "round((" + arg + ") * " + s + ".0) / " + s + ".0";
      }
      b.appendPart(arg);
      i = j + 1;
      continue;
    }
    b.lit += '%';
    ++i;
  }
  return replaceCalls(b.result(), known);
}

// Turns "Total: ${a + b}" into 'Total: ' + (a + b). The escaped dollar is tested first so that it
// stays text and never starts a value.
QString interpolateDartString(const QString& text) {
  ExprBuilder b;
  int i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c == '\\' && charAt(text, i + 1) == '$') {
      b.lit += '$';
      i += 2;
      continue;
    }
    if (c == '$' && charAt(text, i + 1) == '{') {
      // The value ends at the first "}". Without one, the "$" fails the name test below as well
      // and is copied as ordinary text.
      const int close = text.indexOf('}', i + 2);
      if (close >= 0) {
        b.flushLit();
        const QString inner = text.mid(i + 2, close - i - 2).trimmed();
        if (!inner.isEmpty()) b.appendPart("(" + inner + ")");
        i = close + 1;
        continue;
      }
    }
    if (c == '$' && isAsciiWordStart(charAt(text, i + 1))) {
      b.flushLit();
      int j = i + 1;
      while (j < text.size() && isAsciiWordChar(text[j])) ++j;
      b.appendPart("(" + text.mid(i + 1, j - i - 1) + ")");
      i = j;
      continue;
    }
    b.lit += c;
    ++i;
  }
  return b.result();
}

// A two-state scan: outside braces characters collect in the literal, inside they collect in part.
// The literal is flushed at "{", so the text before a value is already in place when "}" appends
// it. Empty braces add nothing.
QString interpolateFString(const QString& body) {
  ExprBuilder b;
  bool inside = false;
  QString part;
  for (const QChar c : body) {
    if (!inside) {
      if (c == '{') {
        b.flushLit();
        inside = true;
        part.clear();
      } else {
        b.lit += c;
      }
    } else if (c == '}') {
      const QString p = part.trimmed();
      if (!p.isEmpty()) b.appendPart("(" + p + ")");
      inside = false;
    } else {
      part += c;
    }
  }
  return b.result();
}

QString pyArgToExpr(const QString& argument) {
  const QString a = argument.trimmed();
  if (a.size() >= 2 && a[0] == 'f' && (a[1] == '"' || a[1] == '\'')) {
    QString body = a.mid(2);
    if (body.endsWith(a[1])) body.chop(1);
    return interpolateFString(body);
  }
  if (a.size() >= 2 && ((a.startsWith('"') && a.endsWith('"')) || (a.startsWith('\'') && a.endsWith('\'')))) {
    // A dollar counts as interpolation only before a letter, an underscore or "{", so a text such
    // as "$5" is returned as it stands, with its own quotes.
    static const QRegularExpression dollarRe(QStringLiteral("\\$([A-Za-z_{])"));
    const QString inner = a.mid(1, a.size() - 2);
    if (dollarRe.match(inner).hasMatch()) return interpolateDartString(inner);
    return a;
  }
  return groupedArgument(a);
}

namespace {

// The dot also matches line breaks, so a keyword value that spans lines is captured whole.
const QRegularExpression& printKeywordRe() {
  static const QRegularExpression re(QStringLiteral("^(sep|end)\\s*=\\s*(.*)$"), QRegularExpression::DotMatchesEverythingOption);
  return re;
}

// The text of a quoted literal ("x" or 'x'), or none.
std::optional<QString> literalText(const QString& s) {
  const QString t = s.trimmed();
  if (t.size() >= 2 && ((t.startsWith('"') && t.endsWith('"')) || (t.startsWith('\'') && t.endsWith('\''))))
    return t.mid(1, t.size() - 2);
  return std::nullopt;
}

QString quoted(const QString& literal) {
  QString escaped = literal;
  escaped.replace('\'', QStringLiteral("\\'"));
  return '\'' + escaped + '\'';
}

}  // namespace

QString pyPrintToExpr(const QString& arguments, const KnownFn& known) {
  // Keyword pieces only set the separator, which is applied at the final join, so the place of
  // sep= among the arguments doesn't matter. print(a, b) gives a + ' ' + b.
  const QStringList pieces = splitTopLevelArgs(arguments);
  // sep= and end= shape the printed line; they are no values to print.
  QString separator = QStringLiteral(" + ' ' + ");
  QStringList parts;
  for (const QString& p : pieces) {
    const auto m = printKeywordRe().match(p);
    if (m.hasMatch()) {
      if (m.captured(1) == QLatin1String("sep")) {
        const auto sep = literalText(m.captured(2));
        // The separator carries its own plus signs. An empty sep leaves a bare " + ", a literal
        // "-" gives " + '-' + ", and any other expression is grouped so that its own operators
        // stay together.
        separator = sep ? (sep->isEmpty() ? QStringLiteral(" + ") : " + " + quoted(*sep) + " + ")
                        : " + " + groupedArgument(m.captured(2).trimmed()) + " + ";
      }
      continue;
    }
    // A Pascal "x:8:2" keeps its decimals as a rounding.
    parts << pyArgToExpr(pascalWritelnArg(p.trimmed()));
  }
  // Pieces joined without a separator stay texts: 5 and 3 print "53".
  if (separator == QLatin1String(" + ") && parts.size() > 1 && !literalText(parts.first()))
    parts.first().prepend(QStringLiteral("'' + "));
  const auto end = pyPrintEnd(arguments);
  // The comparison is with the two characters backslash and n, as written in the source. That
  // ending and an empty one add no term; any other literal is appended as the last one.
  const bool endText = end && !end->isEmpty() && *end != QLatin1String("\\n");
  if (parts.isEmpty()) return endText ? quoted(*end) : QStringLiteral("''");
  QString expr = parts.join(separator);
  if (endText) expr += " + " + quoted(*end);
  return replaceCalls(expr, known);
}

// No value means end= was not given. An empty string means it was given, but as "" or as something
// other than a quoted literal.
std::optional<QString> pyPrintEnd(const QString& arguments) {
  for (const QString& p : splitTopLevelArgs(arguments)) {
    const auto m = printKeywordRe().match(p);
    if (m.hasMatch() && m.captured(1) == QLatin1String("end")) return literalText(m.captured(2)).value_or(QString());
  }
  return std::nullopt;
}

QString inputPromptArgument(const QString& detail) {
  static const QRegularExpression inputRe(QStringLiteral("\\binput\\s*\\("));
  // The detail is the name, a space and the call from its first "(": that of
  // input itself, or of a conversion around it.
  const auto m = inputRe.match(detail);
  // The pattern ends on the bracket, so one before the end of the match is the position of "(".
  // For int(input("Age: ")) this picks the bracket of input, not that of int.
  const int open = m.hasMatch() ? int(m.capturedEnd() - 1) : int(detail.indexOf('('));
  const int close = matchParen(detail, open);
  if (close < 0) return {};
  const QStringList args = splitTopLevelArgs(detail.mid(open + 1, close - open - 1));
  return args.isEmpty() ? QString() : args.first();
}

// Keeps math calls and known calls, and reduces any other call to its first argument. With neither
// int nor foo known, "int(foo(x), 2) + sqrt(y)" becomes "((x)) + sqrt(y)".
QString replaceCalls(const QString& expression, const KnownFn& known) {
  QString out;
  const QString& t = expression;
  int i = 0;
  while (i < t.size()) {
    const QChar c = t[i];
    // Quoted text is copied whole, so words followed by a bracket inside a printed message are not
    // taken for calls.
    if (kArgRules.isQuote(c)) {
      i = int(qv::copyQuoted(t, i, out, kArgRules));
      continue;
    }
    if (isAsciiWordStart(c)) {
      int j = i + 1;
      while (j < t.size() && isAsciiWordChar(t[j])) ++j;
      const QString ident = t.mid(i, j - i);
      int k = j;
      while (k < t.size() && (t[k] == ' ' || t[k] == '\t')) ++k;
      if (charAt(t, k) == '(' && !mathNames().contains(ident.toLower())) {
        const int q = matchParen(t, k);
        if (q >= 0) {
          if (known && (known(ident) || known(ident.toLower()))) {
            // A known call is copied with its arguments untouched. A math call instead falls
            // through to the plain name below, and the scan goes on into its arguments, where
            // unknown calls are still replaced.
            out += t.mid(i, q - i + 1);
          } else {
            const QStringList args = splitTopLevelArgs(t.mid(k + 1, q - k - 1));
            // A call without arguments has nothing to stand in for it, so 0 keeps the expression
            // complete.
            out += args.isEmpty() ? QStringLiteral("0")
                                  : "(" + replaceCalls(args[0].trimmed(), known) + ")";
          }
          i = q + 1;
          continue;
        }
      }
      out += ident;
      i = j;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

QString scanfVarName(const QString& detail) {
  static const QRegularExpression ampRe(QStringLiteral("&\\s*([A-Za-z_][A-Za-z0-9_]*)"));
  static const QRegularExpression identRe(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  const auto m = ampRe.match(detail);
  // The first "&" decides: scanf("%d %d", &a, &b) gives "a".
  if (m.hasMatch()) return m.captured(1);
  const int open = detail.indexOf('(');
  const int close = detail.lastIndexOf(')');
  if (open < 0 || close < 0 || open >= close) return {};
  const QStringList pieces = splitTopLevelArgs(detail.mid(open + 1, close - open - 1));
  // Without an "&", as in scanf("%s", name), the last argument is used. It needs a format before
  // it and must be a plain identifier; otherwise the result is empty.
  if (pieces.size() < 2) return {};
  const QString last = pieces.last().trimmed();
  return identRe.match(last).hasMatch() ? last : QString();
}

QStringList streamItems(const QString& statement) {
  QStringList parts;
  qsizetype start = 0;
  qv::TextScanner s(statement, kArgRules);
  while (s.next()) {
    // Only "<<" outside brackets separates items, so the shift in cout << (a << 1) stays within
    // its item.
    if (s.ch() == '<' && charAt(statement, s.pos() + 1) == '<' && s.depth() == 0) {
      parts << statement.mid(start, s.pos() - start).trimmed();
      start = s.pos() + 2;
      s.skipTo(start);
    }
  }
  parts << statement.mid(start).trimmed();
  // The list is never empty here, because the rest of the statement is appended even when no "<<"
  // was found.
  parts.removeFirst();  // the stream itself
  return parts;
}

QString coutToExpr(const QString& statement, const KnownFn& known) {
  const QStringList parts = streamItems(statement);
  ExprBuilder b;
  static const QRegularExpression endlRe(QStringLiteral("^(?:std\\s*::\\s*)?endl$"));
  for (const QString& p : parts) {
    if (p.isEmpty()) continue;
    if (endlRe.match(p).hasMatch()) {
      // Added to the literal rather than as a part, so it merges with neighbouring text: cout <<
      // "Sum: " << a + b << endl gives 'Sum: ' + (a + b) + '\n'.
      b.lit += QStringLiteral("\\n");
    } else if (p.size() >= 2 && ((p.startsWith('"') && p.endsWith('"')) ||
                                 (p.startsWith('\'') && p.endsWith('\'')))) {
      // Escaped double quotes lose their backslash because the literal is emitted in single
      // quotes.
      b.lit += p.mid(1, p.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
    } else {
      b.flushLit();
      b.appendPart("(" + p + ")");
    }
  }
  return replaceCalls(b.result(), known);
}

}  // namespace c2f
