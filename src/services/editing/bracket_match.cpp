/*
 * Finds a partner by lexing the whole text into a mask of non-code positions, then walking
 * outwards from the bracket at the caret. The walk skips masked positions and counts nesting for
 * one kind of bracket only, so other kinds in between have no influence.
 */
#include "services/editing/bracket_match.h"

#include "services/core/source_lexer.h"

namespace {

// Token bounds are clamped to the mask, so a token reaching past the text cannot write outside it.
class MaskSink : public LexSink {
 public:
  explicit MaskSink(QVector<bool>& mask) : mask_(mask) {}
  void token(const LexToken& t) override {
    if (t.kind != TokenKind::comment && t.kind != TokenKind::string && t.kind != TokenKind::regex) return;
    const int e = std::min<int>(t.end, mask_.size());
    for (int i = std::max(0, t.start); i < e; ++i) mask_[i] = true;
  }

 private:
  QVector<bool>& mask_;
};

// The null QChar tells bracketMatch that the character is no bracket.
QChar partnerOf(QChar c) {
  switch (c.unicode()) {
    case '(': return u')';
    case '[': return u']';
    case '{': return u'}';
    case ')': return u'(';
    case ']': return u'[';
    case '}': return u'{';
    default: return QChar();
  }
}

}  // namespace

QVector<bool> nonCodeMask(const QString& text, const QString& languageKey) {
  QVector<bool> mask(text.size(), false);
  MaskSink sink(mask);
  LexState state;
  lexRange(lexLanguageForKey(languageKey), text, 0, int(text.size()), state, &sink);
  return mask;
}

std::optional<std::pair<int, int>> bracketMatch(const QString& text, int c, const QString& languageKey) {
  const int n = int(text.size());
  if (c < 0 || n == 0 || n > bracketMatchLimit) return std::nullopt;
  const QVector<bool> mask = nonCodeMask(text, languageKey);
  // A bracket after the caret that has no partner does not end the search; the one before is still
  // tried. At the end of the text only c - 1 is in range.
  for (int p : {c, c - 1}) {
    if (p < 0 || p >= n || mask[p]) continue;
    const QChar ch = text[p];
    const QChar other = partnerOf(ch);
    if (other.isNull()) continue;
    const bool closer = ch == u')' || ch == u']' || ch == u'}';
    // In "(a(b))" from index 0, the "(" at 2 raises depth to 1, the ")" at 4 lowers it to 0, and
    // the ")" at 5 is the partner.
    int depth = 0;
    if (closer) {
      for (int i = p - 1; i >= 0; --i) {
        if (mask[i]) continue;
        if (text[i] == ch) {
          ++depth;
        } else if (text[i] == other) {
          if (depth == 0) return std::make_pair(i, p);
          --depth;
        }
      }
    } else {
      for (int i = p + 1; i < n; ++i) {
        if (mask[i]) continue;
        if (text[i] == ch) {
          ++depth;
        } else if (text[i] == other) {
          if (depth == 0) return std::make_pair(p, i);
          --depth;
        }
      }
    }
  }
  return std::nullopt;
}
