/*
 * Reduces source text to a flat list of tokens and compares two texts through such lists.
 * scanTokens runs the lexer once over the whole text and keeps positions rather than copies; for
 * Python it also weaves in line-end, indent and dedent marks worked out from columns and brackets.
 * tokenStream turns the positions into owned strings, while sameTokens walks two position lists
 * side by side and stops at the first difference.
 */
#include "services/editing/source_tokens.h"

#include <algorithm>
#include <vector>

namespace {

struct RawToken {
  TokenKind kind;
  int start;
  int end;
};

class Collect : public LexSink {
 public:
  explicit Collect(std::vector<RawToken>& out) : out_(out) {}
  void token(const LexToken& t) override {
    // The whole text is scanned at once, so only the text's end cuts a token.
    if (t.continued && !out_.empty()) {
      // A continued piece extends the token before it, so a literal reported in parts still
      // compares as one token.
      out_.back().end = t.end;
      return;
    }
    out_.push_back(RawToken{t.kind, t.start, t.end});
  }

 private:
  std::vector<RawToken>& out_;
};

SourceToken::Kind kindOf(TokenKind k) {
  switch (k) {
    case TokenKind::identifier: return SourceToken::identifier;
    case TokenKind::number: return SourceToken::number;
    case TokenKind::string: return SourceToken::string;
    case TokenKind::comment: return SourceToken::comment;
    case TokenKind::punct: return SourceToken::punct;
    case TokenKind::regex: return SourceToken::regex;
  }
  return SourceToken::punct;
}

QString withoutSpace(QStringView s) {
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (!c.isSpace()) out.append(c);
  return out;
}

// Column of a position: tabs advance to the next multiple of 8, as Python counts.
int columnOf(const QString& text, int lineStart, int pos) {
  // Example: a space then a tab gives 1, then (1 / 8 + 1) * 8 = 8; another space gives 9.
  int col = 0;
  for (int k = lineStart; k < pos; ++k) col = text[k] == u'\t' ? (col / 8 + 1) * 8 : col + 1;
  return col;
}

}  // namespace

namespace {

// A token by position, or a structure token (NEWLINE, INDENT, DEDENT) with no text.
struct PosToken {
  SourceToken::Kind kind;
  // -1 marks a structure token; readers must test start < 0 before slicing the text with it.
  int start;
  int end;
};

struct PosStream {
  std::vector<PosToken> tokens;
  // Once false it stays false for the whole text.
  bool structureValid = true;
};

PosStream scanTokens(const QString& text, LexLanguage lang) {
  std::vector<RawToken> raw;
  raw.reserve(text.size() / 3 + 16);
  Collect sink(raw);
  LexState st;
  lexRange(lang, text, 0, text.size(), st, &sink);

  PosStream out;
  out.tokens.reserve(raw.size() + 16);
  auto push = [&](const RawToken& t) { out.tokens.push_back(PosToken{kindOf(t.kind), t.start, t.end}); };
  auto mark = [&](SourceToken::Kind k) { out.tokens.push_back(PosToken{k, -1, -1}); };
  if (lang != LexLanguage::python) {
    for (const RawToken& t : raw) push(t);
    return out;
  }

  // Python: logical lines and blocks, the way the language's own tokenizer
  // sees them: a code token on a later line than the previous code token
  // ended, outside brackets and not after a backslash, starts a logical line.
  std::vector<int> lineStarts{0};
  for (int k = 0; k < text.size(); ++k)
    if (text[k] == u'\n') lineStarts.push_back(k + 1);
  auto lineOf = [&](int pos) {
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), pos) -
                            lineStarts.begin()) - 1;
  };
  // Stack of open block columns. The bottom 0 is never popped, because a column cannot be below
  // it, so back() stays valid.
  std::vector<int> indents{0};
  int depth = 0;
  int prevEndLine = -1;
  bool prevBackslash = false;
  bool prevHeader = false;
  bool haveCode = false;
  for (const RawToken& t : raw) {
    // Comments leave the line and block state alone, so a comment at an odd column opens or closes
    // nothing.
    if (t.kind == TokenKind::comment) {
      push(t);
      continue;
    }
    const int line = lineOf(t.start);
    if (haveCode && line > prevEndLine && depth == 0 && !prevBackslash) {
      mark(SourceToken::newline);
      const int col = columnOf(text, lineStarts[line], t.start);
      if (col > indents.back()) {
        // A deeper line is only consistent right after a line that ended in ":".
        if (!prevHeader) out.structureValid = false;
        indents.push_back(col);
        mark(SourceToken::indent);
      } else {
        if (prevHeader) out.structureValid = false;
        // One dedent per closed block. With levels 0, 4, 8, column 4 closes one block; column 2
        // closes two and then fails the check below, since 0 is not 2.
        while (col < indents.back()) {
          indents.pop_back();
          mark(SourceToken::dedent);
        }
        if (col != indents.back()) out.structureValid = false;
      }
    } else if (!haveCode) {
      // The first code token has no line before it to compare with, so it must stand at column 0.
      if (columnOf(text, lineStarts[line], t.start) != 0) out.structureValid = false;
    }
    haveCode = true;
    push(t);
    const QStringView s = QStringView(text).mid(t.start, t.end - t.start);
    if (t.kind == TokenKind::punct) {
      // The test on depth keeps a stray closer from driving the count negative, which would hide
      // later line ends.
      if (s == u"(" || s == u"[" || s == u"{") ++depth;
      else if ((s == u")" || s == u"]" || s == u"}") && depth > 0) --depth;
    }
    prevBackslash = t.kind == TokenKind::punct && s == u"\\";
    // Only a ":" outside brackets counts, so one in a slice or a dict is no header. In "if x: y"
    // the next token clears the flag again.
    prevHeader = t.kind == TokenKind::punct && s == u":" && depth == 0;
    // end is exclusive, hence the - 1. Taking the end and not the start keeps code after a
    // multi-line string on that string's last line.
    prevEndLine = lineOf(std::max(t.start, t.end - 1));
  }
  // A header with no code after it has no block.
  if (prevHeader) out.structureValid = false;
  return out;
}

// Comments compare without their white space.
bool sameIgnoringSpace(QStringView a, QStringView b) {
  int i = 0, j = 0;
  while (true) {
    while (i < a.size() && a[i].isSpace()) ++i;
    while (j < b.size() && b[j].isSpace()) ++j;
    // White space is already skipped on both sides here, so trailing blanks cannot make a
    // difference.
    if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
    if (a[i] != b[j]) return false;
    ++i;
    ++j;
  }
}

// Newline marks are left out on purpose of this test: they are compared even when the block
// structure is not.
bool structural(SourceToken::Kind k) { return k == SourceToken::indent || k == SourceToken::dedent; }

}  // namespace

TokenStream tokenStream(const QString& text, LexLanguage lang) {
  const PosStream ps = scanTokens(text, lang);
  TokenStream out;
  out.structureValid = ps.structureValid;
  out.tokens.reserve(static_cast<int>(ps.tokens.size()));
  for (const PosToken& t : ps.tokens) {
    if (t.start < 0) {
      out.tokens.append(SourceToken{t.kind, {}});
      continue;
    }
    const QStringView s = QStringView(text).mid(t.start, t.end - t.start);
    out.tokens.append(SourceToken{t.kind, t.kind == SourceToken::comment ? withoutSpace(s) : s.toString()});
  }
  return out;
}

bool sameTokens(const QString& original, const QString& candidate, LexLanguage lang) {
  const PosStream a = scanTokens(original, lang);
  const PosStream b = scanTokens(candidate, lang);
  // The original alone decides; a candidate with different blocks then shows up as differing
  // marks.
  const bool withStructure = a.structureValid;
  size_t i = 0, j = 0;
  while (true) {
    if (!withStructure) {
      while (i < a.tokens.size() && structural(a.tokens[i].kind)) ++i;
      while (j < b.tokens.size() && structural(b.tokens[j].kind)) ++j;
    }
    if (i == a.tokens.size() || j == b.tokens.size()) return i == a.tokens.size() && j == b.tokens.size();
    const PosToken& x = a.tokens[i++];
    const PosToken& y = b.tokens[j++];
    if (x.kind != y.kind) return false;
    // Structure tokens have no text, so equal kinds are enough.
    if (x.start < 0) continue;
    const QStringView sx = QStringView(original).mid(x.start, x.end - x.start);
    const QStringView sy = QStringView(candidate).mid(y.start, y.end - y.start);
    if (x.kind == SourceToken::comment ? !sameIgnoringSpace(sx, sy) : sx != sy) return false;
  }
}
