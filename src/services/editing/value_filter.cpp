/*
 * Decides what becomes of a proposed text and selection while some ranges are locked. The filter
 * first makes the selection fit the new text, then lets everything through without ranges, treats
 * an unchanged text as a caret move, and asks the guard last.
 */
#include "services/editing/value_filter.h"

#include <QSet>
#include <algorithm>

bool LockedRegions::setRanges(const QList<TextRange>& ranges) {
  if (ranges == ranges_) return false;
  ranges_ = ranges;
  return true;
}

int LockedRegions::clampOffset(int o) const {
  for (const TextRange& r : ranges_) {
    // Both edges are allowed positions. In the range 10 to 20, offset 13 goes to 10, 17 goes to
    // 20, and 15, equally far from both, goes to 10.
    if (r.start < o && o < r.end) return (r.end - o < o - r.start) ? r.end : r.start;
  }
  return o;
}

TextSelection LockedRegions::clampSelection(TextSelection s) const {
  if (ranges_.isEmpty() || !s.isValid() || !s.isCollapsed()) return s;
  const int o = clampOffset(s.base);
  return o == s.base ? s : TextSelection::collapsed(o);
}

TextSelection repairSelection(TextSelection s, int n) {
  if (s.base < 0 || s.extent < 0 || s.base > n || s.extent > n)
    return TextSelection::collapsed(std::clamp(s.base, 0, n));
  return s;
}

FilterResult LockedRegions::filter(const QString& currentText, const QString& newText, TextSelection s) const {
  s = repairSelection(s, int(newText.size()));
  if (ranges_.isEmpty()) return {true, s};
  if (newText.size() == currentText.size() && newText == currentText) return {true, clampSelection(s)};
  if (!guard_ || guard_(currentText, newText)) return {true, s};
  // Refused: the text stays; the caret goes where it was headed, clamped to
  // the old text and out of the locked range.
  const int n = int(currentText.size());
  const int base = std::clamp(s.base, 0, n);
  const int extent = std::clamp(s.extent, 0, n);
  // A selection whose base lies after its extent shrinks to a caret at the base, which can then be
  // moved out of a locked range.
  TextSelection kept = base > extent ? TextSelection::collapsed(base) : TextSelection::range(base, extent);
  return {false, clampSelection(kept)};
}

QList<int> LockedRegions::lockedLines(const QString& text) const {
  QSet<int> lines;
  const int n = int(text.size());
  auto lineOf = [&](int offset) { return 1 + int(QStringView(text).left(offset).count(u'\n')); };
  for (const TextRange& r : ranges_) {
    const int s = std::clamp(r.start, 0, n);
    const int e = std::clamp(r.end, s, n);
    const int a = lineOf(s);
    const int b = a + int(QStringView(text).mid(s, e - s).count(u'\n'));
    for (int l = a; l <= b; ++l) lines.insert(l);
  }
  // The set merges lines shared by several ranges but has no order, hence the sort.
  QList<int> out(lines.begin(), lines.end());
  std::sort(out.begin(), out.end());
  return out;
}
