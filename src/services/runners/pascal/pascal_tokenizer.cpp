/*
 * Turns Pascal source text into a list of tokens in one pass from left to right. Each turn of the
 * loop skips a blank or a comment, or takes one token, and the order of the tests matters because
 * several tokens begin with the same character. The line counter moves along with the position, so
 * tokens and error messages can name their line. The first malformed piece of text throws a PError
 * and no tokens are returned.
 */
#include "services/runners/pascal/pascal_tokens.h"

#include "services/core/numbers.h"

namespace pascal {

namespace {

// Plain ASCII ranges: a digit or letter of another script fails these tests and ends up as an
// unknown character, unless it stands in a string or comment.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isNameStart(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool isNamePart(QChar c) { return isNameStart(c) || isDigit(c); }

const QString kOperatorChars = QStringLiteral("()[],;:.+-*/=<>&|");

[[noreturn]] void fail(int line, const QString& text) {
  throw PError{QStringLiteral("Baris ") + QString::number(line) + QStringLiteral(": ") + text};
}

}  // namespace

QString shortestReal(double v) { return qv::formatReal(v); }

// Words a token for use inside a message. Names appear in lower case, as the tokenizer stores
// them, and `!` appears as 'not'.
QString describeToken(const PTok& tok) {
  switch (tok.kind) {
    case PTokType::id:
    case PTokType::op: return u'\'' + tok.text + u'\'';
    case PTokType::num:
      return QStringLiteral("angka ") + (tok.isReal ? shortestReal(tok.rval) : QString::number(tok.ival));
    case PTokType::str: return QStringLiteral("string '") + tok.text + u'\'';
    case PTokType::eof: return QStringLiteral("akhir program");
  }
  return {};
}

// A normal return ends with exactly one eof token, so even an empty source gives a list of one.
std::vector<PTok> tokenize(const QString& src) {
  std::vector<PTok> toks;
  const qsizetype n = src.size();
  qsizetype pos = 0;
  int line = 1;
  auto push = [&](PTokType kind, QString text, int at) {
    PTok t;
    t.kind = kind;
    t.text = std::move(text);
    t.line = at;
    toks.push_back(std::move(t));
  };
  while (pos < n) {
    const QChar c = src[pos];
    if (c == u'\n') {
      ++line;
      ++pos;
      continue;
    }
    if (c == u' ' || c == u'\t' || c == u'\r') {
      ++pos;
      continue;
    }
    // The first } closes the comment, so braces do not nest. The line count is raised after the
    // check for a missing }, which makes the error name the line where the comment opens.
    if (c == u'{') {
      const qsizetype close = src.indexOf(u'}', pos + 1);
      if (close < 0) fail(line, QStringLiteral("komentar tidak ditutup dengan }"));
      line += int(QStringView(src).mid(pos, close - pos).count(u'\n'));
      pos = close + 1;
      continue;
    }
    // Tested before the operators, where ( would become a token of its own. The search starts past
    // the opening pair, so the star in "(*)" does not also close the comment.
    if (c == u'(' && pos + 1 < n && src[pos + 1] == u'*') {
      const qsizetype close = src.indexOf(QStringLiteral("*)"), pos + 2);
      if (close < 0) fail(line, QStringLiteral("komentar tidak ditutup dengan *)"));
      line += int(QStringView(src).mid(pos, close - pos).count(u'\n'));
      pos = close + 2;
      continue;
    }
    // Stops in front of the line break, leaving it to the top of the loop to count.
    if (c == u'/' && pos + 1 < n && src[pos + 1] == u'/') {
      while (pos < n && src[pos] != u'\n') ++pos;
      continue;
    }
    if (c == u'\'') {
      const int start = line;
      QString text;
      ++pos;
      for (;;) {
        if (pos >= n || src[pos] == u'\n')
          fail(start, QStringLiteral("string tidak ditutup dengan kutip tunggal"));
        // Two quotes in a row stand for one quote in the text: 'it''s' gives it's, and '''' gives
        // a single quote. A lone quote ends the string.
        if (src[pos] == u'\'') {
          if (pos + 1 < n && src[pos + 1] == u'\'') {
            text += u'\'';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        text += src[pos++];
      }
      push(PTokType::str, std::move(text), start);
      continue;
    }
    if (isDigit(c)) {
      const qsizetype start = pos;
      while (pos < n && isDigit(src[pos])) ++pos;
      bool real = false;
      // A dot belongs to the number only when a digit follows. "3.14" is one real, while "1..5"
      // gives 1, two dot operators and 5.
      if (pos + 1 < n && src[pos] == u'.' && isDigit(src[pos + 1])) {
        real = true;
        ++pos;
        while (pos < n && isDigit(src[pos])) ++pos;
      }
      PTok t;
      t.kind = PTokType::num;
      t.text = src.mid(start, pos - start);
      t.line = line;
      t.isReal = real;
      if (real) {
        t.rval = qv::parseReal(t.text).value_or(0.0);
      } else {
        // A sign is a separate operator token, so the literal itself runs from 0 to the limit in
        // the message.
        const auto v = qv::parseInt64(t.text);
        if (!v) fail(line, QStringLiteral("bilangan ") + t.text + QStringLiteral(" terlalu besar (batasnya 9223372036854775807)."));
        t.ival = *v;
      }
      toks.push_back(std::move(t));
      continue;
    }
    if (isNameStart(c)) {
      const qsizetype start = pos;
      while (pos < n && isNamePart(src[pos])) ++pos;
      // Lower-casing here makes names case-insensitive. Keywords get no kind of their own: `BEGIN`
      // comes out as the id "begin".
      push(PTokType::id, src.mid(start, pos - start).toLower(), line);
      continue;
    }
    // At the end of the text this is a null character, which matches none of the pairs below.
    const QChar next = pos + 1 < n ? src[pos + 1] : QChar();
    // Pairs go before single characters, or `:=` would come out as : and =.
    if ((c == u':' && next == u'=') || (c == u'<' && next == u'=') || (c == u'>' && next == u'=') ||
        (c == u'<' && next == u'>')) {
      push(PTokType::op, QString(c) + next, line);
      pos += 2;
      continue;
    }
    // Gives the same token as `<>`, and is tested before the lone ! so that `a != b` does not turn
    // into a, not, =, b.
    if (c == u'!' && next == u'=') {
      push(PTokType::op, QStringLiteral("<>"), line);
      pos += 2;
      continue;
    }
    if (c == u'!') {
      push(PTokType::id, QStringLiteral("not"), line);
      ++pos;
      continue;
    }
    if (!kOperatorChars.contains(c)) {
      // A character outside the basic plane is shown whole, not as half a pair.
      QString shown(c);
      if (c.isHighSurrogate() && next.isLowSurrogate()) shown += next;
      fail(line, QStringLiteral("karakter tidak dikenal '") + shown + u'\'');
    }
    // `&&` yields the same id token as the word `and`; a single & falls through to the plain
    // operator below.
    if (c == u'&' && next == u'&') {
      push(PTokType::id, QStringLiteral("and"), line);
      pos += 2;
      continue;
    }
    if (c == u'|' && next == u'|') {
      push(PTokType::id, QStringLiteral("or"), line);
      pos += 2;
      continue;
    }
    push(PTokType::op, QString(c), line);
    ++pos;
  }
  push(PTokType::eof, QString(), line);
  return toks;
}

}  // namespace pascal
