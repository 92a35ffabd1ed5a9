#pragma once
// The quote-, comment- and bracket-aware walk over source-like text that the
// engines share: the flowchart expression language, the code-to-flowchart
// converters, the preparation-statement splitter and the interpreters' small
// scans. It answers the questions those places used to answer with loops of
// their own: where does this quoted stretch end, which bracket closes this
// one, where are the top-level commas, is this a word character.
//
// The rules of a scan (ScanRules) say which characters open a quoted stretch,
// how a quote is escaped, which comments exist and which brackets count. The
// choices once made differently by each copy are settled here:
//   - word characters are ASCII letters, digits and "_" (isAsciiWordChar): the
//     identifiers of every language these scans serve are ASCII; the code
//     editor, which also highlights identifiers in other scripts, uses the
//     full lexer of each language family (source_lexer.h) instead;
//   - a stray closing bracket never takes the depth below 0 unless the rules
//     say so (allowNegativeDepth): one surplus ")" must not hide every later
//     separator;
//   - an unclosed quote or comment runs to the end of the text.
//
// Example: the commas between the arguments of  f(a, "x,y"), b
//   splitTopLevel(u"f(a, \"x,y\"), b", u',', ScanRules::script())
//     -> {"f(a, \"x,y\")", "b"}

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qv {

inline bool isAsciiLetter(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
inline bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
// A-Z, a-z, 0-9 and "_".
inline bool isAsciiWordChar(QChar c) { return isAsciiLetter(c) || isAsciiDigit(c) || c.unicode() == '_'; }
// A-Z, a-z and "_".
inline bool isAsciiWordStart(QChar c) { return isAsciiLetter(c) || c.unicode() == '_'; }
// The character at i, or QChar() outside the text: lets a scan look around
// without bounds checks at every step.
inline QChar charAt(QStringView text, qsizetype i) {
  return (i >= 0 && i < text.size()) ? text[i] : QChar();
}

struct ScanRules {
  // Characters that open a quoted stretch closed by the same character.
  QStringView quotes = u"\"'`";
  // Inside a quoted stretch a backslash takes the next character with it.
  bool backslashEscapes = true;
  // Comment openers; an empty one means none. A block comment does not nest.
  QStringView lineComment;
  QStringView blockOpen;
  QStringView blockClose;
  // Brackets that raise and lower the depth, paired by position.
  QStringView opens = u"([{";
  QStringView closes = u")]}";
  // Lets a stray closing bracket take the depth below 0.
  bool allowNegativeDepth = false;

  bool isQuote(QChar c) const { return quotes.contains(c); }

  // The flowchart expression language and the converters' scans: double,
  // single and back quotes with backslash escapes; no comments.
  static constexpr ScanRules script() { return {}; }
  // C-family source: double and single quotes with backslash escapes, "//"
  // and "/* */" comments.
  static constexpr ScanRules cFamily() {
    return {.quotes = u"\"'", .lineComment = u"//", .blockOpen = u"/*", .blockClose = u"*/"};
  }
};

// Index just past the quoted stretch whose quote is at i (the end of the text
// when it never closes; `closed` tells which). copyQuoted appends the stretch
// to `out` as well.
qsizetype skipQuoted(QStringView text, qsizetype i, const ScanRules& rules = {}, bool* closed = nullptr);
qsizetype copyQuoted(QStringView text, qsizetype i, QString& out, const ScanRules& rules = {});
// Index just past the comment that starts at i, or i when none starts there.
qsizetype skipComment(QStringView text, qsizetype i, const ScanRules& rules);

// A walk over the code characters of a text: quoted stretches and comments
// are stepped over whole, brackets keep a depth.
//
//   TextScanner s(text, ScanRules::script());
//   while (s.next())
//     if (s.ch() == u';' && s.depth() == 0) return s.pos();
class TextScanner {
 public:
  TextScanner(QStringView text, const ScanRules& rules, qsizetype from = 0)
      : text_(text), rules_(rules), next_(from) {}

  // Moves to the next code character; false at the end of the text.
  bool next();
  qsizetype pos() const { return pos_; }
  QChar ch() const { return text_[pos_]; }
  // The depth after the current character: an opener counts itself, a closer
  // has already left its bracket.
  int depth() const { return depth_; }
  // The next step starts at i (to step over a word, say) with the same depth.
  void skipTo(qsizetype i) { next_ = i; }
  // Whether a quoted stretch or comment was stepped over just before the
  // current character.
  bool steppedOverLiteral() const { return stepped_; }

 private:
  QStringView text_;
  ScanRules rules_;
  qsizetype next_ = 0;
  qsizetype pos_ = -1;
  int depth_ = 0;
  bool stepped_ = false;
};

// The bracket that closes the opener at `open` (any of the rules' openers,
// counting only that kind), or -1 when none does or `open` holds no opener.
qsizetype matchingClose(QStringView text, qsizetype open, const ScanRules& rules = {});
// The first `c` at depth 0 from `from`, outside quotes and comments; -1 when none.
qsizetype findTopLevel(QStringView text, QChar c, const ScanRules& rules = {}, qsizetype from = 0);
// The pieces between the separators at depth 0, trimmed; empty pieces dropped.
QStringList splitTopLevel(QStringView text, QChar separator, const ScanRules& rules = {});

}  // namespace qv
