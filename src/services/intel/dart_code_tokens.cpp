/*
 * Cuts Dart source into a flat list of coarse tokens and answers small syntactic questions about
 * that list by index. One scan moves a single position from left to right, handing block comments
 * and interpolations to helpers that return where to resume, and a second pass then links opening
 * brackets to their closers. The later walks read the finished list without changing it, so
 * indexes and partners stay valid between calls. Positions are UTF-16 offsets into the source.
 */
#include "services/intel/dart_code_tokens.h"

#include "services/intel/token_helpers.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isIdentChar(char16_t c) { return isAsciiLetter(c) || isDigit(c) || c == u'_'; }
bool isNumberChar(char16_t c) {
  return isDigit(c) || c == u'.' || c == u'_' || c == u'x' || c == u'X' || (c >= u'a' && c <= u'f') ||
         (c >= u'A' && c <= u'F');
}

// ">>" is left out, so "List<List<int>> x" ends its type in two ">" tokens and dartNameAfterType
// can close the nested depth one step at a time.
bool isTwoCharOperator(char16_t a, char16_t b) {
  switch (a) {
    case u'~': return b == u'/';
    case u'&': return b == u'&';
    case u'|': return b == u'|';
    case u'=':
    case u'!':
    case u'<':
    case u'>':
    case u'*':
    case u'/':
    case u'%': return b == u'=';
    case u'+': return b == u'=' || b == u'+';
    case u'-': return b == u'=' || b == u'-';
    default: return false;
  }
}

}  // namespace

// The "}" closing an interpolation whose expression starts at from; -1 when
// the line (or, in a triple-quoted string, the text) ends first. Quotes
// inside open nested strings, so "'${f('a')}'" stays one literal.
qsizetype dartInterpolationEnd(const char16_t* s, qsizetype from, qsizetype n, bool triple, qsizetype* stop) {
  // Counts braces opened inside the expression: in "{1}.length}" the first "}" finds depth 1 and
  // lowers it, and the second finds 0 and is the one returned.
  int depth = 0;
  char16_t inner = 0;
  if (stop) *stop = n;
  for (qsizetype k = from; k < n; ++k) {
    const char16_t c = s[k];
    if (inner) {
      if (c == u'\\') ++k;
      else if (c == inner) inner = 0;
      else if (c == u'\n') {
        if (stop) *stop = k;
        return -1;
      }
      continue;
    }
    if (c == u'\n' && !triple) {
      if (stop) *stop = k;
      return -1;
    }
    if (c == u'\'' || c == u'"') inner = c;
    else if (c == u'{') ++depth;
    else if (c == u'}' && depth-- == 0) return k;
  }
  return -1;
}


qsizetype dartBlockCommentEnd(const char16_t* s, qsizetype from, qsizetype n) {
  int depth = 0;
  qsizetype i = from;
  while (i + 1 < n) {
    if (s[i] == u'/' && s[i + 1] == u'*') {
      ++depth;
      i += 2;
    } else if (s[i] == u'*' && s[i + 1] == u'/') {
      i += 2;
      if (--depth == 0) return i;
    } else {
      ++i;
    }
  }
  return n;
}

QList<DartTok> dartCodeTokens(const QString& source) {
  QList<DartTok> toks;
  const char16_t* s = reinterpret_cast<const char16_t*>(source.utf16());
  const qsizetype n = source.size();
  toks.reserve(n / 4 + 1);
  qsizetype i = 0;
  auto push = [&](qsizetype start, qsizetype end) {
    toks.append(DartTok{source.mid(start, end - start), static_cast<int>(start), -1});
  };
  while (i < n) {
    const char16_t c = s[i];
    if (c <= 32) {
      ++i;
      continue;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'/') {
      while (i < n && s[i] != u'\n') ++i;
      continue;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      i = dartBlockCommentEnd(s, i, n);
      continue;
    }
    if (c == u'\'' || c == u'"') {
      const qsizetype start = i;
      // The r was already pushed as its own identifier token; here it only turns off
      // interpolation. The character before it is checked too, so the r ending a longer word does
      // not count.
      const bool raw = i > 0 && s[i - 1] == u'r' && (i < 2 || !isIdentChar(s[i - 2]));
      const bool triple = i + 2 < n && s[i + 1] == c && s[i + 2] == c;
      // The step over one character of the literal, an interpolation whole.
      auto advance = [&] {
        if (s[i] == u'\\') {
          i += 2;
        } else if (!raw && s[i] == u'$' && i + 1 < n && s[i + 1] == u'{') {
          // An interpolation that never closes ends the literal where the
          // scan for its "}" stopped, so nothing is scanned twice.
          qsizetype stop = n;
          // In '${a}' the "$" is at 1, so the scan starts at 3, finds "}" at 4 and resumes at 5,
          // the closing quote.
          const qsizetype close = dartInterpolationEnd(s, i + 2, n, triple, &stop);
          i = close < 0 ? stop : close + 1;
        } else {
          ++i;
        }
      };
      if (triple) {
        i += 3;
        while (i < n && !(s[i] == c && i + 2 < n && s[i + 1] == c && s[i + 2] == c)) advance();
        // An unclosed literal or a trailing escape can carry i past the end, so it is clamped
        // before push measures the token.
        i = std::min(n, i + 3);
      } else {
        ++i;
        while (i < n && s[i] != c) advance();
        i = std::min(n, i + 1);
      }
      push(start, i);
      continue;
    }
    const qsizetype start = i;
    if (isDigit(c)) {
      while (i < n && isNumberChar(s[i])) ++i;
    } else if (isAsciiLetter(c) || c == u'_') {
      while (i < n && isIdentChar(s[i])) ++i;
    } else if (i + 1 < n && isTwoCharOperator(c, s[i + 1])) {
      i += 2;
    } else {
      ++i;
    }
    push(start, i);
  }
  // Pair each bracket kind on its own stack, once for every later question.
  std::vector<int> stacks[3];
  for (qsizetype k = 0; k < toks.size(); ++k) {
    const QString& t = toks[k].text;
    if (t.size() != 1) continue;
    const char16_t c = t[0].unicode();
    const int kind = (c == u'(' || c == u')') ? 0 : (c == u'[' || c == u']') ? 1 : (c == u'{' || c == u'}') ? 2 : -1;
    if (kind < 0) continue;
    if (c == u'(' || c == u'[' || c == u'{') {
      stacks[kind].push_back(static_cast<int>(k));
    } else if (!stacks[kind].empty()) {
      // Only the opener gets a partner; the closer keeps -1, and a closer with no open bracket of
      // its kind is ignored. In "( [ ) ]" token 0 pairs with 2 and token 1 with 3.
      toks[stacks[kind].back()].partner = static_cast<int>(k);
      stacks[kind].pop_back();
    }
  }
  return toks;
}

bool dartIsIdent(QStringView text) {
  if (text.isEmpty()) return false;
  const char16_t first = text[0].unicode();
  if (!isAsciiLetter(first) && first != u'_') return false;
  for (QChar ch : text)
    if (!isIdentChar(ch.unicode())) return false;
  return true;
}

QList<int> dartLineStarts(const QString& source) {
  QList<int> starts{0};
  for (qsizetype i = 0; i < source.size(); ++i)
    if (source[i] == QLatin1Char('\n')) starts.append(static_cast<int>(i + 1));
  return starts;
}

int dartLineStartOf(const QList<int>& lineStarts, int offset) {
  // Finds the first start beyond offset and steps back one: with starts 0, 2, 5 and offset 4 it
  // lands on 5 and returns 2. The list must be ascending.
  auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
  return it == lineStarts.begin() ? 0 : *(it - 1);
}

// For "Map<String, int>? m" with i at 0, the walk closes at token 5, passes "?" at 6 and returns
// 7.
std::optional<int> dartNameAfterType(const QList<DartTok>& toks, int i) {
  int j = i + 1;
  if (j >= toks.size()) return std::nullopt;
  if (toks[j].text == QLatin1String("<")) {
    int depth = 0;
    bool closed = false;
    for (; j < toks.size(); ++j) {
      const QString& t = toks[j].text;
      if (t == QLatin1String("<")) {
        ++depth;
      } else if (t == QLatin1String(">")) {
        if (--depth == 0) {
          ++j;
          closed = true;
          break;
        }
      }
    }
    if (!closed) return std::nullopt;
  }
  if (tokText(toks, j) == QLatin1String("?")) ++j;
  if (j < toks.size() && dartIsIdent(toks[j].text)) return j;
  return std::nullopt;
}

bool dartIsFunctionDecl(const QList<DartTok>& toks, int i) {
  if (tokText(toks, i + 1) != QLatin1String("(")) return false;
  // The match above proves that i + 1 is in range. Token i itself is not examined, so "while (x)
  // {" gives true as well.
  const int close = toks[i + 1].partner;
  if (close < 0) return false;
  const QStringView next = tokText(toks, close + 1);
  return next == QLatin1String("{") || next == QLatin1String("async");
}

std::optional<int> dartMatching(const QList<DartTok>& toks, int i) {
  if (i < 0 || i >= toks.size() || toks[i].partner < 0) return std::nullopt;
  return toks[i].partner;
}

// A "}" that closes a block opened after i does not end the walk, so for "if (a) { b; } c;" the
// result is the last ";".
int dartStatementEnd(const QList<DartTok>& toks, int i) {
  int depth = 0;
  for (int j = std::max(i, 0); j < toks.size(); ++j) {
    const QString& t = toks[j].text;
    if (t.size() != 1) continue;
    const char16_t c = t[0].unicode();
    if (c == u'(' || c == u'[' || c == u'{') {
      ++depth;
    } else if (c == u')' || c == u']' || c == u'}') {
      if (depth == 0) return j;
      --depth;
    } else if (c == u';' && depth == 0) {
      return j;
    }
  }
  return static_cast<int>(toks.size());
}

bool dartPrefixUsed(const QList<DartTok>& toks, QStringView prefix) {
  for (qsizetype i = 0; i + 1 < toks.size(); ++i)
    if (toks[i].text == prefix && toks[i + 1].text == QLatin1String(".")) return true;
  return false;
}

int dartLevenshtein(QStringView a, QStringView b) { return cLevenshtein(a, b); }

std::optional<QString> dartSuggest(QStringView name, const QStringList& candidates) {
  const QString lower = name.toString().toLower();
  // Starting at 3 admits distances 0 to 2: "pritn" reaches "print" with two substitutions, and
  // later candidates must then be at distance 1 or less.
  int best = 3;
  std::optional<QString> found;
  for (const QString& c : candidates) {
    // Lengths further apart than the best distance cannot beat it.
    if (std::abs(static_cast<int>(c.size() - lower.size())) >= best) continue;
    const int d = dartLevenshtein(lower, c.toLower());
    if (d < best) {
      best = d;
      found = c;
      if (d <= 1) break;
    }
  }
  return found;
}
