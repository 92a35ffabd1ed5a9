/*
 * Computes comment toggles as a single TextEdit, holding the replaced range, the new text and the
 * new selection, and leaves the text itself alone. The line toggle rewrites the lines the
 * selection touches; the block toggle unwraps an enclosing comment if there is one and otherwise
 * wraps the selection or the word at the caret. An empty result means there is nothing to change.
 */
#include "services/editing/comment_toggle.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

int leadSpacesTabs(QStringView s) {
  int k = 0;
  while (k < s.size() && (s[k] == u' ' || s[k] == u'\t')) ++k;
  return k;
}

}  // namespace

std::optional<TextEdit> toggleLineComment(const EditContext& ctx) {
  const QString& t = ctx.text;
  const TextSelection sel = ctx.selection;
  if (!sel.isValid() || t.isEmpty()) return std::nullopt;
  const QString m = commentMarker(ctx.language);
  const int first = lineStartAt(t, sel.start());
  const int last = lineEndFrom(t, sel.end());
  const QStringList oldLines = t.mid(first, last - first).split(u'\n');

  // One uncommented line is enough to comment them all, including those already commented: with
  // marker "//", the lines "// a" and "b" become "// // a" and "// b", and the next toggle
  // restores both. Blank lines have no say and stay as they are.
  bool allCommented = true;
  for (const QString& l : oldLines) {
    const QStringView rest = QStringView(l).mid(leadSpacesTabs(l));
    if (!rest.isEmpty() && !rest.startsWith(m)) allCommented = false;
  }
  QStringList newLines;
  int total = 0;
  for (const QString& l : oldLines) {
    const int lead = leadSpacesTabs(l);
    const QStringView rest = QStringView(l).mid(lead);
    if (allCommented && rest.startsWith(m)) {
      int drop = m.size();
      // Takes back the one space that commenting adds; further spaces belong to the line.
      if (rest.size() > drop && rest[drop] == u' ') ++drop;
      newLines << l.left(lead) + rest.mid(drop);
      total -= drop;
    } else if (!allCommented && !rest.isEmpty()) {
      newLines << l.left(lead) + m + u' ' + rest;
      total += m.size() + 1;
    } else {
      newLines << l;
    }
  }
  if (newLines == oldLines) return std::nullopt;

  // Positions keep their distance from the first non-blank of their line.
  auto map = [&](int x) {
    // The outer ends are handled apart from the lines: a selection starting at the range's start
    // keeps covering an added marker, and one reaching its end still does.
    if (x <= first) return x;
    if (x >= last) return x + total;
    int rel = x - first;
    int newStart = 0;
    for (int i = 0; i < oldLines.size(); ++i) {
      const int len = oldLines[i].size();
      if (rel <= len) {
        const int oi = leadSpacesTabs(oldLines[i]);
        const int ni = leadSpacesTabs(newLines[i]);
        // A position inside the indentation moves to the first non-blank, and one past a shortened
        // line stops at its end. Uncommenting "// abc" takes column 1 to column 1, now between "a"
        // and "b".
        return first + newStart + ni + std::clamp(rel - oi, 0, int(newLines[i].size()) - ni);
      }
      // The extra 1 is the line break that split removed.
      rel -= len + 1;
      newStart += newLines[i].size() + 1;
    }
    return x + total;
  };
  return TextEdit{first, last, newLines.join(u'\n'), TextSelection::range(map(sel.base), map(sel.extent))};
}

std::optional<std::pair<int, int>> enclosingBlockComment(const QString& text, int s, int e) {
  if (e - s >= 4 && QStringView(text).mid(s, 2) == u"/*" && QStringView(text).mid(e - 2, 2) == u"*/" &&
      text.indexOf(QStringLiteral("*/"), s + 2) == e - 2)
    return std::make_pair(s, e - 2);
  const int o = text.lastIndexOf(QStringLiteral("/*"), s);
  if (o >= 0 && s >= o + 2) {
    const int cl = text.indexOf(QStringLiteral("*/"), o + 2);
    if (cl >= 0 && cl + 2 >= e) return std::make_pair(o, cl);
  }
  return std::nullopt;
}

std::optional<TextEdit> toggleBlockComment(const EditContext& ctx) {
  const QString& t = ctx.text;
  const TextSelection sel = ctx.selection;
  if (!sel.isValid() || t.isEmpty()) return std::nullopt;
  int s = std::min<int>(sel.start(), t.size());
  int e = std::min<int>(sel.end(), t.size());
  if (const auto c = enclosingBlockComment(t, s, e)) {
    const auto [o, cl] = *c;
    auto move = [o = o, cl = cl](int x) {
      if (x <= o) return x;
      if (x <= o + 2) return o;
      return x > cl ? x - 4 : x - 2;
    };
    return TextEdit{o, cl + 2, t.mid(o + 2, cl - o - 2), TextSelection::range(move(s), move(e))};
  }
  if (s == e) {
    while (s > 0 && isWordChar(t[s - 1])) --s;
    while (e < t.size() && isWordChar(t[e])) ++e;
    if (s == e) return std::nullopt;
  }
  // The selection stays on the same characters inside the marks: wrapping "ab" at 0 selects 2 to
  // 4, from where the next toggle finds the comment and unwraps it.
  return TextEdit{s, e, QStringLiteral("/*") + t.mid(s, e - s) + QStringLiteral("*/"),
                  TextSelection::range(s + 2, e + 2)};
}
