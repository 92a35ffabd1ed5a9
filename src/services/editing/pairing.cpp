/*
 * Keeps brackets and quotes in pairs while text is typed or deleted, and lines up a closing brace
 * with the line of its opening one. handleAutoPair works before the character is in the text and
 * returns the edit that replaces typing it. imeAutoPair and applyAutoPairDiff work afterwards:
 * they compare the old and new text, accept a difference of exactly one character, and correct the
 * result. In all three, stepping over an existing closer is tried before adding a new one, because
 * a quote is both opener and closer.
 */
#include "services/editing/pairing.h"

#include "services/editing/indent_commands.h"
#include "services/editing/scan_access.h"
#include "services/editing/source_scan.h"

namespace {

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }
// An empty view counts as blank, so a caret at the very start of a line passes the checks below.
bool isBlank(QStringView s) {
  for (QChar c : s)
    if (!isTrimSpace(c)) return false;
  return true;
}
// The view points at c itself, so it must not outlive the character passed in.
QStringView one(const QChar& c) { return QStringView(&c, 1); }

}  // namespace

QString closingFor(QStringView s) {
  if (s.size() != 1) return {};
  switch (s.front().unicode()) {
    case '(': return QStringLiteral(")");
    case '[': return QStringLiteral("]");
    case '{': return QStringLiteral("}");
    case '"': return QStringLiteral("\"");
    case '\'': return QStringLiteral("'");
    default: return {};
  }
}

bool isClosingChar(QStringView s) {
  return s == u")" || s == u"]" || s == u"}" || s == u"\"" || s == u"'";
}

bool isAutoPairWordChar(QStringView s) {
  for (QChar c : s) {
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')
      return true;
  }
  return false;
}

// In a run of equal characters this gives the end of the run, not the place typed: "()" and "())"
// first differ at 2 even if the new bracket went in at 1.
int firstDiff(QStringView a, QStringView b) {
  const int n = std::min(a.size(), b.size());
  int i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

bool inStringOrComment(QStringView text, int offset) {
  offset = std::clamp<int>(offset, 0, text.size());
  bool block = false;
  QChar quote;
  for (int i = 0; i < offset; ++i) {
    const QChar c = text[i];
    // Looks no further than offset, so a slash just before it does not pair up with the character
    // behind it.
    const QChar next = i + 1 < offset ? text[i + 1] : QChar();
    if (block) {
      if (c == u'*' && next == u'/') {
        block = false;
        ++i;
      }
    } else if (!quote.isNull()) {
      // Skips the escaped character, so an escaped quote does not end the string.
      if (c == u'\\') ++i;
      else if (c == quote) quote = QChar();
    } else if (c == u'/' && next == u'/') {
      return true;
    } else if (c == u'/' && next == u'*') {
      block = true;
      ++i;
    } else if (isQuote(c)) {
      quote = c;
    }
  }
  return block || !quote.isNull();
}

std::optional<AutoPairValue> applyAutoPairDiff(const QString& oldText, const QString& newText,
                                               TextSelection sel) {
  if (!sel.isValid() || !sel.isCollapsed()) return std::nullopt;
  const int a = sel.base;
  const QStringView o(oldText), n(newText);
  if (n.size() == o.size() + 1) {
    const int c = firstDiff(o, n);
    // The rest must match too; otherwise the edit was more than one inserted character, such as a
    // replacement.
    if (n.mid(c + 1) != o.mid(c)) return std::nullopt;
    const QChar ch = n[c];
    // Uses the caret rather than c, which may have slid along a run. Typing a bracket inside "()"
    // gives "())" with the caret at 2; o[1] is the same bracket, so the old text returns with the
    // caret behind it.
    if (isClosingChar(one(ch)) && a - 1 >= 0 && a - 1 < o.size() && o[a - 1] == ch)
      return AutoPairValue{oldText, a};
    const QString closer = closingFor(one(ch));
    if (!closer.isEmpty() && !inStringOrComment(n, c)) {
      if (isQuote(ch) && c - 1 >= 0 && isAutoPairWordChar(o.mid(c - 1, 1))) return std::nullopt;
      QString t = newText;
      t.insert(c + 1, closer);
      return AutoPairValue{t, c + 1};
    }
    return std::nullopt;
  }
  if (n.size() + 1 == o.size()) {
    const int c = firstDiff(o, n);
    if (n.mid(c) != o.mid(c + 1) || a != c) return std::nullopt;
    const QChar removed = o[c];
    const QString closer = closingFor(one(removed));
    // Deleting the opener of "()" leaves ")" with c = 0; the closer now at c goes as well, giving
    // an empty text.
    if (!closer.isEmpty() && c + 1 < o.size() && o[c + 1] == closer.front())
      return AutoPairValue{QString(newText).remove(c, 1), c};
    // Deleting the closer takes the opener before it along: "()" becomes "(" with c = 1, then
    // empty with the caret at 0.
    if (c >= 1 && closingFor(o.mid(c - 1, 1)) == one(removed))
      return AutoPairValue{QString(newText).remove(c - 1, 1), c - 1};
  }
  return std::nullopt;
}

TextEdit insertAutoPair(const EditContext&, QChar ch, QChar closer, int caret) {
  return TextEdit{caret, caret, QString(ch) + closer, TextSelection::collapsed(caret + 1)};
}

TextEdit skipClosingChar(int caret) {
  TextEdit e = TextEdit::select(TextSelection::collapsed(caret + 1), false);
  e.focusesEditor = false;
  return e;
}

std::optional<TextEdit> wrapSelection(const EditContext& ctx, QChar open, QChar close) {
  const TextSelection sel = ctx.selection;
  if (!sel.isValid() || sel.isCollapsed()) return std::nullopt;
  const int s = sel.start(), e = std::min<int>(sel.end(), ctx.text.size());
  const QString wrapped = open + ctx.text.mid(s, e - s) + close;
  // Wrapping 3..5 in brackets inserts four characters and puts the caret behind the closer, at 7,
  // with nothing selected.
  return TextEdit{s, e, wrapped, TextSelection::collapsed(s + int(wrapped.size()))};
}

// Checks only that there is a character on both sides of the caret; that the two form a pair is
// for the caller to establish.
std::optional<TextEdit> deleteEmptyPair(const EditContext& ctx, int caret) {
  if (caret <= 0 || caret >= ctx.text.size()) return std::nullopt;
  TextEdit e{caret - 1, caret + 1, {}, TextSelection::collapsed(caret - 1)};
  e.focusesEditor = false;
  return e;
}

std::optional<QString> matchingBraceIndent(const EditContext& ctx, int offset) {
  const ScanAccess scan(ctx);
  const auto pos = scan->innermostOpenBrace(ctx.text, offset);
  if (!pos) return std::nullopt;
  const int s = lineStartAt(ctx.text, *pos);
  // Copies the leading blanks as they are, so tabs and spaces survive. The test for a line break
  // keeps the indent within this line.
  int k = s;
  while (k < ctx.text.size() && ctx.text[k] != u'\n' && isTrimSpace(ctx.text[k])) ++k;
  return ctx.text.mid(s, k - s);
}

std::optional<TextEdit> insertDedentedClosingBrace(const EditContext& ctx, int c) {
  const QString& t = ctx.text;
  const int s = lineStartAt(t, c);
  if (!isBlank(QStringView(t).mid(s, c - s))) return std::nullopt;
  const auto ind = matchingBraceIndent(ctx, c);
  if (!ind) return std::nullopt;
  const int caret = s + int(ind->size()) + 1;
  const int e = t.indexOf(u'\n', c);
  const bool restBlank = isBlank(QStringView(t).mid(c, (e < 0 ? t.size() : e) - c));
  if (restBlank && e >= 0) {
    const int n = lineEndFrom(t, e + 1);
    // The next line holds only a brace, so both lines are replaced by one closing line instead of
    // leaving two braces.
    if (QStringView(t).mid(e + 1, n - e - 1).trimmed() == u"}")
      return TextEdit{s, n, *ind + u'}', TextSelection::collapsed(caret)};
  }
  // A brace already at the caret is kept and only the blanks before it are replaced; the caret
  // lands behind it either way.
  const bool braceThere = c < t.size() && t[c] == u'}';
  return TextEdit{s, c, braceThere ? *ind : *ind + u'}', TextSelection::collapsed(caret)};
}

std::optional<TextEdit> dedentInsertedBrace(const EditContext& ctx, int b) {
  const QString& t = ctx.text;
  const int s = lineStartAt(t, b);
  if (!isBlank(QStringView(t).mid(s, b - s))) return std::nullopt;
  const auto ind = matchingBraceIndent(ctx, b);
  if (!ind) return std::nullopt;
  // The brace is already in the text at b, so the edit stops before it, and the extra 1 carries
  // the caret past it.
  return TextEdit{s, b, *ind, TextSelection::collapsed(s + int(ind->size()) + 1)};
}

TextEdit revertInsertion(const QString& currentText, const QString& previousText, int offset) {
  return TextEdit::between(currentText, previousText, TextSelection::collapsed(offset));
}

TextEdit removeRangeKeepCaret(int a, int b) { return TextEdit{a, b, {}, TextSelection::collapsed(a)}; }

std::optional<TextEdit> handleAutoPair(const EditContext& ctx, QChar ch) {
  const QString& t = ctx.text;
  const int c = ctx.caret();
  const bool inside = inStringLiteral(ctx, c);
  // Comes before the step over a closer, which would move past an existing brace without
  // correcting its indent.
  if (ch == u'}' && !inside) {
    if (auto e = insertDedentedClosingBrace(ctx, c)) return e;
  }
  if (isClosingChar(one(ch)) && c < t.size() && t[c] == ch) return skipClosingChar(c);
  const QString closer = closingFor(one(ch));
  if (closer.isEmpty() || inside) return std::nullopt;
  // An apostrophe after a letter stays single.
  if (isQuote(ch) && c > 0 && isWordChar(t[c - 1])) return std::nullopt;
  return insertAutoPair(ctx, ch, closer.front(), c);
}

std::optional<TextEdit> imeAutoPair(const QString& prev, const EditContext& ctx) {
  const QString& t = ctx.text;
  const TextSelection sel = ctx.selection;
  if (!sel.isValid() || !sel.isCollapsed()) return std::nullopt;
  const int caret = sel.base;
  if (t.size() == prev.size() + 1) {
    const int b = firstDiff(prev, t);
    if (QStringView(t).mid(b + 1) != QStringView(prev).mid(b)) return std::nullopt;
    const QChar ch = t[b];
    if (ch == u'}' && !inStringLiteral(ctx, b)) {
      if (auto e = dedentInsertedBrace(ctx, b)) return e;
    }
    if (isClosingChar(one(ch)) && caret - 1 >= 0 && caret - 1 < prev.size() && prev[caret - 1] == ch)
      return revertInsertion(t, prev, caret);
    const QString closer = closingFor(one(ch));
    if (!closer.isEmpty() && !inStringLiteral(ctx, b) &&
        !(isQuote(ch) && b > 0 && isWordChar(t[b - 1])))
      return TextEdit{b + 1, b + 1, closer, TextSelection::collapsed(b + 1)};
    return std::nullopt;
  }
  if (t.size() + 1 == prev.size()) {
    const int b = firstDiff(prev, t);
    if (caret != b || QStringView(t).mid(b) != QStringView(prev).mid(b + 1)) return std::nullopt;
    const QString closer = closingFor(QStringView(prev).mid(b, 1));
    // Only a deleted opener takes its partner along here; deleting a closer leaves the opener in
    // place, unlike in applyAutoPairDiff.
    if (!closer.isEmpty() && b < t.size() && t[b] == closer.front()) return removeRangeKeepCaret(b, b + 1);
  }
  return std::nullopt;
}
