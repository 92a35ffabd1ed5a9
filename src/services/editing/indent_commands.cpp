/*
 * Computes each command as a TextEdit, made of the range to replace, its new text and the
 * selection afterwards, and leaves the context's text untouched. The selection commands share
 * shiftSelection, which rewrites whole lines in one edit. Enter reads the text before the caret
 * for indentation and a trailing opener, then asks the scanner whether that opener is code or lies
 * in a literal or comment.
 */
#include "services/editing/indent_commands.h"

#include <QStringList>
#include <algorithm>

#include "services/editing/scan_access.h"

namespace {

int leadingSpace(QStringView s) {
  int k = 0;
  while (k < s.size() && isTrimSpace(s[k])) ++k;
  return k;
}

QStringView trimEnd(QStringView s) {
  while (!s.isEmpty() && isTrimSpace(s.back())) s.chop(1);
  return s;
}

}  // namespace

std::optional<TextEdit> insertIndentUnit(const EditContext& ctx) {
  const int c = ctx.caret();
  TextEdit e{c, c, ctx.indentUnit, TextSelection::collapsed(c + int(ctx.indentUnit.size()))};
  return e;
}

std::optional<TextEdit> dedentLine(const EditContext& ctx) {
  const QString& t = ctx.text;
  const int c = ctx.caret();
  const int s = lineStartAt(t, c);
  const int e = lineEndFrom(t, c);
  const int w = leadingSpace(QStringView(t).mid(s, e - s));
  if (w == 0) return std::nullopt;
  // Counts characters, not columns: with a unit of four spaces, a line led by two loses just those
  // two.
  const int r = std::min<int>(w, ctx.indentUnit.size());
  // A caret inside the removed space stops at the line's start: with s = 10, c = 12 and r = 4 it
  // lands on 10, not on 8 in the line before.
  return TextEdit{s, s + r, {}, TextSelection::collapsed(std::max(s, c - r))};
}

std::pair<int, int> selectionLineRange(const QString& text, TextSelection sel) {
  const int first = lineStartAt(text, sel.start());
  int effectiveEnd = sel.end();
  // In "ab\ncd" a selection from 0 to 3 ends just after the break; stepping back to 2 gives the
  // range (0, 2) and leaves "cd" alone.
  if (sel.start() != sel.end() && effectiveEnd > 0 && text[effectiveEnd - 1] == u'\n') --effectiveEnd;
  const int last = lineEndFrom(text, lineStartAt(text, effectiveEnd));
  return {first, last};
}

namespace {

std::optional<TextEdit> shiftSelection(const EditContext& ctx, bool indent) {
  const TextSelection sel = ctx.selection;
  if (!sel.isValid() || sel.isCollapsed()) return std::nullopt;
  const QString& t = ctx.text;
  const auto [first, last] = selectionLineRange(t, sel);
  QStringList lines = t.mid(first, last - first).split(u'\n');
  const int unit = ctx.indentUnit.size();
  int delta = 0;
  for (QString& line : lines) {
    if (indent) {
      // An empty line stays empty, so indenting leaves no white space on it, and it adds nothing
      // to delta.
      if (line.isEmpty()) continue;
      line.prepend(ctx.indentUnit);
      delta += unit;
    } else {
      const int r = std::min(leadingSpace(line), unit);
      line.remove(0, r);
      delta -= r;
    }
  }
  const QString joined = lines.join(u'\n');
  const int newLength = t.size() - (last - first) + joined.size();
  // The end moves by the characters added or removed, within limits: dedenting "  a" by 2 with 0
  // to 1 selected would give -1, so it stops at first.
  const int extent = indent ? std::min(sel.end() + delta, newLength) : std::max(first, sel.end() + delta);
  return TextEdit{first, last, joined, TextSelection::range(first, extent)};
}

}  // namespace

std::optional<TextEdit> indentSelection(const EditContext& ctx) { return shiftSelection(ctx, true); }
std::optional<TextEdit> dedentSelection(const EditContext& ctx) { return shiftSelection(ctx, false); }

bool inStringLiteral(const EditContext& ctx, int offset) {
  const ScanAccess scan(ctx);
  return scan->inStringOrComment(ctx.text, offset);
}

QString commentContinuation(const EditContext& ctx, int offset) {
  const ScanAccess scan(ctx);
  const LexState st = scan->stateAt(ctx.text, offset);
  if (!st.outer.isEmpty()) return {};
  if (st.mode == LexState::lineComment) return commentMarker(ctx.language) + u' ';
  if (st.mode == LexState::blockComment) return QStringLiteral(" * ");
  return {};
}

std::optional<TextEdit> insertNewlineIndent(const EditContext& ctx) {
  const QString& t = ctx.text;
  const int c = ctx.caret();
  // Only the text left of the caret counts, so Enter in the middle of the leading space repeats
  // just the part before it.
  const QStringView before = QStringView(t).mid(lineStartAt(t, c), c - lineStartAt(t, c));
  const QString indent = before.left(leadingSpace(before)).toString();
  const QStringView trimmed = trimEnd(before);
  const QChar lastChar = trimmed.isEmpty() ? QChar() : trimmed.back();
  QChar closer;
  if (lastChar == u'{') closer = u'}';
  else if (lastChar == u'(') closer = u')';
  else if (lastChar == u'[') closer = u']';
  // A Python header's ":" opens a block as a bracket does, with nothing to close.
  const bool header = ctx.language == u"python" && lastChar == u':';
  // The scanner has the last word: a "(" ending a comment or standing in a string adds no level.
  const bool opens = (!closer.isNull() || header) && !inStringLiteral(ctx, c);
  const QString inner = opens ? indent + ctx.indentUnit : indent;
  if (opens && !closer.isNull() && c < t.size() && t[c] == closer) {
    const QString ins = u'\n' + inner + u'\n' + indent;
    // The caret goes after the first break and the inner indentation: for "{}" with the caret at 1
    // and a two-space unit it lands on 4, and the closer moves to its own line at the old
    // indentation.
    return TextEdit{c, c, ins, TextSelection::collapsed(c + 1 + int(inner.size()))};
  }
  const QString ins = u'\n' + inner + commentContinuation(ctx, c);
  return TextEdit{c, c, ins, TextSelection::collapsed(c + int(ins.size()))};
}
