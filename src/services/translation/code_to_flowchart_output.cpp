// How each output statement of the program prints, recorded on its node for
// runs that print as the program does: a printf-style format (see
// services/execution/source_output.h), the argument expressions and the text
// that ends the output.

#include <QRegularExpression>

#include "services/core/text_scan.h"
#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

using qv::charAt;

// Fields of f-strings and str.format texts: quotes without escapes, every
// bracket counted, a stray closer allowed to take the depth below 0.
constexpr qv::ScanRules kFieldRules{
    .quotes = u"'\"", .backslashEscapes = false, .opens = u"([{", .closes = u")]}", .allowNegativeDepth = true};
// The ":" of a format field: round and square brackets only, no quotes.
constexpr qv::ScanRules kFormatSpecRules{.quotes = u"", .opens = u"([", .closes = u")]", .allowNegativeDepth = true};
// writeln's "value:width:decimals": Pascal quotes know no escapes.
constexpr qv::ScanRules kPascalArgRules{
    .quotes = u"'\"", .backslashEscapes = false, .opens = u"([", .closes = u")]", .allowNegativeDepth = true};

// Literal text ends up inside a printf-style format, where a lone "%" would start a conversion:
// "100%" is stored as "100%%".
QString escapePercent(const QString& text) {
  QString out = text;
  out.replace(u'%', QStringLiteral("%%"));
  return out;
}

// The text of a quoted literal of C, C++, Python or Dart with its backslash
// escapes decoded; none when the argument is no single literal.
std::optional<QString> literalValue(const QString& argument, bool pascal) {
  const QString a = argument.trimmed();
  // A lone quote character is both the first and the last character, so without the length test it
  // would pass as a complete literal.
  if (a.size() < 2) return std::nullopt;
  const QChar q = a[0];
  if ((q != u'"' && q != u'\'') || a.back() != q) return std::nullopt;
  const QString inner = a.mid(1, a.size() - 2);
  QString out;
  for (qsizetype i = 0; i < inner.size(); ++i) {
    const QChar c = inner[i];
    if (pascal) {
      // A doubled single quote stands for one quote, so 'it''s' gives it's; this must be tested
      // before the closing-quote check below, which would reject the whole argument.
      if (c == u'\'' && charAt(inner, i + 1) == u'\'') {
        out += u'\'';
        ++i;
      } else if (c == q) {
        return std::nullopt;  // two literals joined: not one literal
      } else {
        out += c;
      }
      continue;
    }
    // An unescaped quote inside means the outer two belong to different literals, as in "a" + "b";
    // the caller then treats the argument as an expression.
    if (c == q) return std::nullopt;
    // A backslash with nothing after it has no character to escape and is kept as text.
    if (c != u'\\' || i + 1 >= inner.size()) {
      out += c;
      continue;
    }
    // Stepping over the escaped character here keeps \" from reaching the quote test above.
    const QChar e = inner[++i];
    switch (e.unicode()) {
      case u'n': out += u'\n'; break;
      case u't': out += u'\t'; break;
      case u'r': out += u'\r'; break;
      case u'0': out += QChar(0); break;
      case u'a': out += QChar(7); break;
      case u'b': out += QChar(8); break;
      case u'f': out += QChar(12); break;
      case u'v': out += QChar(11); break;
      default: out += e; break;  // \\ \" \' \% and the rest stand for themselves
    }
  }
  return out;
}

// Collects the format and its arguments in step: value() adds one conversion and one expression,
// so the nth conversion belongs to the nth argument. Text added through literal() is escaped and
// can't be taken for a conversion.
struct Builder {
  QString format;
  QStringList args;
  void literal(const QString& text) { format += escapePercent(text); }
  void value(const QString& expression, const QString& conversion = QStringLiteral("%v")) {
    format += conversion;
    args << expression;
  }
};

// A Python format field ("5.2f", "<10", ">8", "d") as a conversion.
QString pythonConversion(const QString& spec) {
  // The groups read here are 2 alignment, 3 sign, 5 zero padding, 6 width, 7 comma, 8 precision
  // and 9 type. "5.2f" gives "%5.2f", "<10" gives "%-10v" and "05d" gives "%05d".
  static const QRegularExpression re(
      QStringLiteral(R"(^(?:(.)?([<>^]))?([+\- ])?(#)?(0)?(\d+)?(,)?(?:\.(\d+))?([bcdeEfFgGnosxX%])?$)"));
  const auto m = re.match(spec);
  // A spec outside this pattern, such as one with a nested field for its width, falls back to the
  // plain conversion, so the value is still printed.
  if (!m.hasMatch()) return QStringLiteral("%v");
  QString flags;
  if (m.captured(2) == u"<") flags += u'<';
  else if (m.captured(2) == u">") flags += u'>';
  flags += m.captured(3);
  if (!m.captured(5).isEmpty()) flags += u'0';
  if (!m.captured(7).isEmpty()) flags += u',';  // thousands grouped by commas
  QString type = m.captured(9);
  if (type == u"n") type = QStringLiteral("d");
  if (type.isEmpty() || type == u"%") type = QStringLiteral("v");
  QString out = u'%' + flags + m.captured(6);
  if (!m.captured(8).isEmpty()) out += u'.' + m.captured(8);
  return out + type;
}

// The parts of an f-string body (or of a str.format text with its arguments).
void appendFString(Builder& b, const QString& body, const QStringList& formatArgs = {}) {
  // Counts only the empty fields: "{} {}" takes arguments 0 and 1, while "{1} {0}" names its own
  // indexes and leaves the counter alone.
  int positional = 0;
  QString lit;
  for (qsizetype i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    // A doubled brace is one brace of text; both characters are consumed here so that the second
    // can't open a field.
    if ((c == u'{' || c == u'}') && charAt(body, i + 1) == c) {
      lit += c;
      ++i;
      continue;
    }
    if (c != u'{') {
      lit += c;
      continue;
    }
    // The field up to its "}", brackets and quotes inside it skipped: the
    // "}" that takes the depth below where the field began.
    qsizetype j = body.size();
    qv::TextScanner scan(body, kFieldRules, i + 1);
    while (scan.next()) {
      if (scan.ch() == u'}' && scan.depth() == -1) {
        j = scan.pos();
        break;
      }
    }
    const QString field = body.mid(i + 1, j - i - 1);
    // Lands on the closing brace, which the loop's ++i then passes. With no closing brace j is the
    // body's length, so the rest of the text was the field and the loop ends.
    i = j;
    // expression[!conversion][:format]; the ":" before the format is the first
    // one outside brackets.
    const qsizetype colon = qv::findTopLevel(field, u':', kFormatSpecRules);
    QString expression = (colon < 0 ? field : field.left(colon)).trimmed();
    const QString spec = colon < 0 ? QString() : field.mid(colon + 1).trimmed();
    if (expression.endsWith(QLatin1String("!r")) || expression.endsWith(QLatin1String("!s"))) expression.chop(2);
    if (!formatArgs.isEmpty() || expression.isEmpty() || QRegularExpression(QStringLiteral("^\\d+$")).match(expression).hasMatch()) {
      const int index = expression.isEmpty() ? positional++ : expression.toInt();
      // An index past the arguments leaves the expression empty, and the test below then adds
      // neither conversion nor argument, which keeps the two lists in step.
      expression = index < formatArgs.size() ? formatArgs[index] : QString();
    }
    // The text gathered so far must go out before the field's conversion, or it would be printed
    // after the value.
    b.literal(lit);
    lit.clear();
    if (!expression.isEmpty()) b.value(expression, spec.isEmpty() ? QStringLiteral("%v") : pythonConversion(spec));
  }
  b.literal(lit);
}

// "%d %s" % (a, b): the literal's conversions with the tuple's items.
bool appendPercentFormat(Builder& b, const QString& argument) {
  static const QRegularExpression re(QStringLiteral(R"(^(["'])(.*)\1\s*%\s*(.+)$)"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(argument.trimmed());
  if (!m.hasMatch()) return false;
  // The quotes are put back so that literalValue can decode the escapes and refuse a left side
  // that is really several literals. The builder is still untouched at this point, so returning
  // false lets the caller try another form.
  const auto fmt = literalValue(m.captured(1) + m.captured(2) + m.captured(1), false);
  if (!fmt) return false;
  QString rest = m.captured(3).trimmed();
  QStringList items;
  // The right side is a tuple only when its first bracket closes at the very end: (a, b) gives two
  // items, while (a + b) * c stays one.
  if (rest.startsWith(u'(') && matchParen(rest, 0) == rest.size() - 1) items = splitTopLevelArgs(rest.mid(1, rest.size() - 2));
  else items = {rest};
  // Appended without escaping, unlike other literals, because the "%" signs here are the
  // conversions themselves.
  b.format += *fmt;
  for (const QString& item : items) b.args << item;
  return true;
}

// "{} {:.2f}".format(a, b)
bool appendStrFormat(Builder& b, const QString& argument) {
  static const QRegularExpression re(QStringLiteral(R"(^(["'])(.*)\1\s*\.\s*format\s*\((.*)\)$)"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(argument.trimmed());
  if (!m.hasMatch()) return false;
  const auto body = literalValue(m.captured(1) + m.captured(2) + m.captured(1), false);
  if (!body) return false;
  appendFString(b, *body, splitTopLevelArgs(m.captured(3)));
  return true;
}

// One argument of print (Python, Dart) or writeln (Pascal, with ":w:d").
void appendPrintArgument(Builder& b, const QString& argument, bool pascal) {
  const QString a = argument.trimmed();
  if (pascal) {
    // value:width:decimals, value:width
    QStringList pieces;
    qsizetype from = 0;
    // Only a colon outside quotes and brackets separates: x:8:2 gives the pieces x, 8 and 2, while
    // a colon inside a string stays in its piece.
    qv::TextScanner scan(a, kPascalArgRules);
    while (scan.next()) {
      if (scan.ch() == u':' && scan.depth() == 0) {
        pieces << a.mid(from, scan.pos() - from).trimmed();
        from = scan.pos() + 1;
      }
    }
    pieces << a.mid(from).trimmed();
    if (pieces.size() >= 2) {
      bool okWidth = false;
      const int width = pieces[1].toInt(&okWidth);
      // x:8:2 becomes "%8.2f" and x:5 becomes "%5v". A width that is no positive whole number is
      // left out of the conversion.
      QString conversion = u'%' + (okWidth && width > 0 ? QString::number(width) : QString());
      bool okDecimals = false;
      const int decimals = pieces.size() >= 3 ? pieces[2].toInt(&okDecimals) : -1;
      conversion += okDecimals && decimals >= 0 ? QString(u'.' + QString::number(decimals) + u'f') : QStringLiteral("v");
      // A literal with a width needs a conversion to be padded, so it is passed as an argument,
      // not as format text. It is quoted again with backslash escapes: 'it''s':10 gives the
      // argument 'it\'s' under "%10v".
      const auto lit = literalValue(pieces[0], true);
      b.value(lit ? QString(QStringLiteral("'") + QString(*lit).replace(u'\'', QStringLiteral("\\'")) + u'\'') : pieces[0],
              conversion);
      return;
    }
    if (const auto lit = literalValue(a, true)) {
      b.literal(*lit);
      return;
    }
    b.value(a);
    return;
  }
  if (a.size() >= 2 && (a[0] == u'f' || a[0] == u'F') && (a[1] == u'"' || a[1] == u'\'')) {
    // literalValue refuses f"a" + b, which then falls through to the cases below instead of being
    // cut up as one f-string.
    if (const auto body = literalValue(a.mid(1), false)) {
      appendFString(b, *body);
      return;
    }
  }
  // Both helpers change the builder only once they are sure to succeed, so a false from either
  // leaves nothing behind for the cases that follow.
  if (appendPercentFormat(b, a) || appendStrFormat(b, a)) return;
  if (const auto lit = literalValue(a, false)) {
    static const QRegularExpression dollarRe(QStringLiteral("\\$([A-Za-z_{])"));
    if (dollarRe.match(*lit).hasMatch()) {
      // Dart interpolation: the same parts as the expression gives.
      const QString expr = interpolateDartString(a.mid(1, a.size() - 2));
      // The interpolated string comes back as a sum; its quoted parts become format text and the
      // other parts become values.
      for (const QString& part : splitTopLevelPlus(expr)) {
        if (const auto pl = literalValue(part, false)) b.literal(*pl);
        else b.value(part);
      }
      return;
    }
    b.literal(*lit);
    return;
  }
  b.value(a);
}

}  // namespace

// A plus inside quotes or brackets does not split: f(a + b) + 'x+y' has two parts.
QStringList splitTopLevelPlus(const QString& expression) {
  return qv::splitTopLevel(expression, u'+', {.quotes = u"'\"", .opens = u"([", .closes = u")]", .allowNegativeDepth = true});
}

// An argument as the output keeps it, on one line (the metadata holds one
// argument a line); texts inside quotes keep their spaces when it is kept
// as written.
QString keptArgument(const QString& argument, const OutputArgs& args) {
  if (!args.asWritten) return replaceCalls(argument.simplified(), args.known);
  QString line = argument;
  line.replace(u'\r', u' ').replace(u'\n', u' ');
  return line.trimmed();
}

// Takes the first argument of the call as the format unchanged, since it already is printf-style,
// and the rest as its arguments. A call without a usable pair of brackets or without arguments
// gives an empty spec. The end is left unset, because printf adds no line break of its own.
OutputSpec printfOutputSpec(const QString& call, const OutputArgs& args) {
  OutputSpec spec;
  const int open = call.indexOf(u'(');
  const int close = call.lastIndexOf(u')');
  if (open < 0 || close <= open) return spec;
  const QStringList pieces = splitTopLevelArgs(call.mid(open + 1, close - open - 1));
  if (pieces.isEmpty()) return spec;
  const auto format = literalValue(pieces[0], false);
  // A format held in a variable is not known here, so its value is printed as text through "%s".
  if (!format) {
    spec.format = QStringLiteral("%s");
    spec.args << keptArgument(pieces[0], args);
    return spec;
  }
  spec.format = *format;
  for (qsizetype k = 1; k < pieces.size(); ++k) spec.args << keptArgument(pieces[k], args);
  // A "*" width or precision takes its number from an extra argument, which breaks the pairing of
  // one conversion to one argument.
  if (spec.format.contains(QLatin1String("%*")) || spec.format.contains(QLatin1String(".*")))
    spec.warning = QStringLiteral("lebar \"*\" pada printf belum didukung");
  return spec;
}

// Sorts the arguments into values and keywords, then builds the format from the values: print("x
// =", x, end="") gives the format "x = %v", the argument x and an empty end. Without an end
// keyword the output closes with a line break.
OutputSpec printOutputSpec(const QString& arguments, bool pascal, const OutputArgs& args) {
  OutputSpec spec;
  spec.end = QStringLiteral("\n");
  static const QRegularExpression keywordRe(QStringLiteral("^(sep|end|file|flush)\\s*=\\s*(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
  QString separator = pascal ? QString() : QStringLiteral(" ");
  // Values are held back until every argument is read, because sep usually stands after them and
  // is needed between them. The keywords file and flush are dropped.
  QStringList values;
  for (const QString& p : splitTopLevelArgs(arguments)) {
    const auto m = keywordRe.match(p.trimmed());
    if (!m.hasMatch()) {
      values << p;
      continue;
    }
    const QString key = m.captured(1);
    const auto text = literalValue(m.captured(2), pascal);
    if (key == u"sep" && text) separator = *text;
    else if (key == u"end" && text) spec.end = *text;
    else if (key == u"sep" || key == u"end") spec.warning = QStringLiteral("sep/end yang bukan teks tetap belum didukung");
  }
  Builder b;
  for (qsizetype k = 0; k < values.size(); ++k) {
    if (k > 0) b.literal(separator);
    appendPrintArgument(b, values[k], pascal);
  }
  spec.format = b.format;
  for (const QString& a : b.args) spec.args << keptArgument(a, args);
  return spec;
}

// Turns the items of one cout statement into a format. Fixed notation and precision live in the
// caller's state, so they carry over to later statements given the same state; width and alignment
// start afresh here. With fixed, setprecision(2) and setw(8) before x, the result is "%8.2V".
OutputSpec coutOutputSpec(const QString& statement, StreamState& state, const OutputArgs& args) {
  const QStringList parts = streamItems(statement);
  OutputSpec spec;
  Builder b;
  static const QRegularExpression stdRe(QStringLiteral("^std\\s*::\\s*"));
  static const QRegularExpression callRe(QStringLiteral(R"(^(setprecision|setw)\s*\(\s*(\d+)\s*\)$)"));
  // -1 means no setw is waiting, which keeps setw(0) distinct from none.
  int width = -1;
  bool left = false;
  for (QString p : parts) {
    p.remove(stdRe);
    if (p.isEmpty()) continue;
    // The line break goes into the format where endl stands, since more items may follow it; the
    // spec's end is not set here.
    if (p == u"endl") {
      b.literal(QStringLiteral("\n"));
      continue;
    }
    if (p == u"fixed") {
      state.fixed = true;
      continue;
    }
    if (p == u"left" || p == u"right") {
      left = p == u"left";
      continue;
    }
    if (p == u"boolalpha" || p == u"showpoint" || p == u"noboolalpha" || p == u"scientific" || p == u"defaultfloat") {
      spec.warning = QStringLiteral("\"%1\" pada cout belum didukung").arg(p);
      continue;
    }
    if (const auto m = callRe.match(p); m.hasMatch()) {
      if (m.captured(1) == u"setprecision") state.precision = m.captured(2).toInt();
      else width = m.captured(2).toInt();
      continue;
    }
    const auto lit = literalValue(p, false);
    // With a width pending, a literal can't be plain format text: setw(10) before "Nama" gives
    // "%10s" with the quoted literal as its argument.
    if (lit && width < 0) {
      b.literal(*lit);
      continue;
    }
    QString conversion = QStringLiteral("%");
    if (left) conversion += u'-';
    if (width >= 0) conversion += QString::number(width);
    if (lit) {
      b.value(p, conversion + u's');
    } else if (args.isChar && args.isChar(p)) {
      b.value(p, conversion + u'c');
    } else if (state.fixed) {
      // Without setprecision, fixed output shows six decimals, the C++ default. The conversion
      // letter differs from the branch below because a C++ precision counts decimals under fixed
      // but significant digits otherwise.
      b.value(p, conversion + u'.' + QString::number(state.precision < 0 ? 6 : state.precision) + u'V');
    } else if (state.precision >= 0) {
      b.value(p, conversion + u'.' + QString::number(state.precision) + u'v');
    } else {
      b.value(p, conversion + u'v');
    }
    width = -1;  // setw holds for the next item only
  }
  spec.format = b.format;
  for (const QString& a : b.args) spec.args << keptArgument(a, args);
  return spec;
}

// Stores the spec under string keys. The format and end are written even when empty, while args
// and warning appear only when there is something to say. Joining with line breaks relies on
// keptArgument having put each argument on one line.
FlowMetadata outputMetadata(const OutputSpec& spec) {
  FlowMetadata meta;
  meta.insert(QStringLiteral("format"), spec.format);
  if (!spec.args.isEmpty()) meta.insert(QStringLiteral("args"), spec.args.join(u'\n'));
  meta.insert(QStringLiteral("end"), spec.end);
  if (!spec.warning.isEmpty()) meta.insert(QStringLiteral("warning"), spec.warning);
  return meta;
}

}  // namespace c2f
