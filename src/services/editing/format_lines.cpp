/*
 * Cuts a text into lines and lexes them in order, noting for each line its bracket counts, its
 * outer code tokens and the lexer state around it. One LexState runs through the whole text, so a
 * literal or comment that spans lines is known on every line it covers; lines therefore cannot be
 * scanned alone or out of order. The helpers measure and trim white space.
 */
#include "services/editing/format_lines.h"

namespace formatter {
namespace {

class LineSink : public LexSink {
 public:
  LineSink(const QString& text, SourceLine& line) : text_(text), line_(line) {}
  void token(const LexToken& t) override {
    // Strings and regexes can be a line's first or last code token, but brackets inside them are
    // not counted; comments do neither.
    if (t.kind == TokenKind::comment || t.kind == TokenKind::string || t.kind == TokenKind::regex) {
      if (t.kind != TokenKind::comment) record(t);
      return;
    }
    record(t);
    if (t.kind != TokenKind::punct || t.end - t.start != 1) return;
    switch (text_[t.start].unicode()) {
      case '(': ++line_.openParen; break;
      case ')': ++line_.closeParen; break;
      case '[': ++line_.openBracket; break;
      case ']': ++line_.closeBracket; break;
      case '{': ++line_.openBrace; break;
      case '}': ++line_.closeBrace; break;
      default: break;
    }
  }

 private:
  void record(const LexToken& t) {
    if (!line_.hasCode) first_ = {t.start, t.end};
    line_.hasCode = true;
    last_ = {t.start, t.end};
  }

 public:
  void finish() {
    if (!line_.hasCode) return;
    line_.firstCode = text_.mid(first_.first, first_.second - first_.first);
    line_.lastCode = text_.mid(last_.first, last_.second - last_.first);
  }

 private:
  std::pair<int, int> first_, last_;
  const QString& text_;
  SourceLine& line_;
};

}  // namespace

std::vector<SourceLine> scanLines(const QString& input, LexLanguage lang) {
  QString text = input;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  std::vector<SourceLine> lines;
  LexState st;
  int start = 0;
  while (true) {
    const int nl = text.indexOf(u'\n', start);
    const int end = nl < 0 ? text.size() : nl;
    SourceLine line;
    line.text = text.mid(start, end - start);
    line.start = st;
    LineSink sink(text, line);
    lexRange(lang, text, start, end, st, &sink);
    sink.finish();
    line.endsInString = st.mode == LexState::string || !st.outer.isEmpty();
    line.endsInComment = st.mode == LexState::blockComment || st.mode == LexState::pascalBrace ||
                         st.mode == LexState::pascalParen;
    // The break is lexed without a sink, so the next line starts from the state after it, while
    // the flags above describe the state before it.
    if (nl >= 0) lexRange(lang, text, nl, nl + 1, st, nullptr);
    lines.push_back(std::move(line));
    if (nl < 0) break;
    start = nl + 1;
  }
  return lines;
}

// A tab moves to the next multiple of tabWidth, which must not be zero: with 4, two spaces and a
// tab give 4, and another tab gives 8.
int leadingColumn(QStringView line, int tabWidth) {
  int col = 0;
  for (QChar c : line) {
    if (c == u' ') ++col;
    else if (c == u'\t') col = (col / tabWidth + 1) * tabWidth;
    else if (c.isSpace()) ++col;
    else break;
  }
  return col;
}

// The result is a view into the caller's characters, valid only while they live.
QStringView withoutLeadingSpace(QStringView line) {
  int k = 0;
  while (k < line.size() && line[k].isSpace()) ++k;
  return line.mid(k);
}

QString trimEnd(const QString& s) {
  int e = s.size();
  while (e > 0 && s[e - 1].isSpace()) --e;
  return s.left(e);
}

// The joined text has no final line break: "a" followed by two blank lines gives just "a".
QString joinTrimmingBlankTail(QStringList lines) {
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  return lines.join(u'\n');
}

}  // namespace formatter
