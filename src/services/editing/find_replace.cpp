/*
 * Runs the literal search and replace behind the find bar. Opening the bar may seed the query and
 * then searches, which stores the match ranges and the current index in the caller's FindState;
 * stepping only moves that index. The ranges are offsets into the text last searched, so after an
 * edit they must be recomputed before stepping again.
 */
#include "services/editing/find_replace.h"

#include <algorithm>

QString wordAtCaret(const QString& text, int c) {
  c = std::clamp<int>(c, 0, text.size());
  int s = c;
  while (s > 0 && isWordChar(text[s - 1])) --s;
  return text.mid(s, c - s);
}

QList<TextRange> allMatches(const QString& query, const QString& text, bool matchCase) {
  QList<TextRange> out;
  // An empty query would be found at the same offset forever, because from would not advance.
  if (query.isEmpty()) return out;
  const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
  int from = 0;
  while (true) {
    const int at = text.indexOf(query, from, cs);
    if (at < 0) break;
    out.append(TextRange{at, at + int(query.size())});
    // Resuming after the match keeps the ranges disjoint: "aa" in "aaaa" gives 0..2 and 2..4, not
    // 1..3.
    from = at + query.size();
  }
  return out;
}

std::optional<TextSelection> selectMatch(const FindState& f) {
  if (f.current < 0 || f.current >= f.matches.size()) return std::nullopt;
  const TextRange& m = f.matches[f.current];
  return TextSelection::range(m.start, m.end);
}

std::optional<TextSelection> runFind(FindState& f, const EditContext& ctx) {
  f.findText = ctx.text;
  if (f.query.isEmpty()) {
    f.matches.clear();
    f.current = -1;
    return std::nullopt;
  }
  f.matches = allMatches(f.query, ctx.text, f.matchCase);
  const int c = ctx.selection.isValid() ? ctx.selection.base : 0;
  int current = -1;
  // With matches 2..5 and 5..8, a caret at 5 touches both and the earlier one wins.
  for (int i = 0; i < f.matches.size() && current < 0; ++i)
    if (f.matches[i].start <= c && f.matches[i].end >= c) current = i;
  for (int i = 0; i < f.matches.size() && current < 0; ++i)
    if (f.matches[i].start >= c) current = i;
  if (current < 0 && !f.matches.isEmpty()) current = 0;
  f.current = current;
  return selectMatch(f);
}

std::optional<TextSelection> openFind(FindState& f, const EditContext& ctx, bool replace) {
  f.open = true;
  f.replaceMode = replace;
  if (f.query.isEmpty()) {
    const TextSelection sel = ctx.selection;
    if (sel.isValid() && !sel.isCollapsed())
      f.query = ctx.text.mid(sel.start(), sel.end() - sel.start());
    else
      f.query = wordAtCaret(ctx.text, sel.isValid() ? sel.start() : 0);
  }
  return runFind(f, ctx);
}

std::optional<TextSelection> jumpMatch(FindState& f, int step) {
  const int n = f.matches.size();
  if (n == 0) return std::nullopt;
  // The remainder keeps its sign in C++, so n is added back: from index 0 of 3, step -1 gives (-1
  // + 3) % 3 = 2.
  f.current = ((f.current + step) % n + n) % n;
  return selectMatch(f);
}

// The query, the replacement and matchCase stay, so the next openFind reuses a non-empty query
// instead of seeding one.
void closeFind(FindState& f) {
  f.open = false;
  f.replaceMode = false;
  f.matches.clear();
  f.current = -1;
}

bool refreshMatchesKeepPosition(FindState& f, const QString& text) {
  const int oldCount = f.matches.size();
  const int oldCurrent = f.current;
  f.findText = text;
  f.matches = allMatches(f.query, text, f.matchCase);
  if (f.matches.isEmpty()) f.current = -1;
  else if (f.current < 0 || f.current >= f.matches.size()) f.current = 0;
  return f.matches.size() != oldCount || f.current != oldCurrent;
}

ReplaceAllResult replaceAll(FindState& f, const EditContext& ctx) {
  if (f.query.isEmpty()) return {};
  const QList<TextRange> found = allMatches(f.query, ctx.text, f.matchCase);
  if (found.isEmpty()) return {std::nullopt, QStringLiteral("Tidak ditemukan: ") + f.query};
  QString out;
  out.reserve(ctx.text.size());
  int from = 0;
  for (const TextRange& m : found) {
    out += QStringView(ctx.text).mid(from, m.start - from);
    out += f.replacement;
    from = m.end;
  }
  out += QStringView(ctx.text).mid(from);
  const TextSelection sel = ctx.selection;
  const int n = out.size();
  // Selection ends beyond a shorter result are pulled back to its length; offsets are not shifted
  // otherwise.
  const TextSelection kept = TextSelection::range(std::min(sel.base, n), std::min(sel.extent, n));
  // The stored ranges are offsets into the old text, so they are dropped with the edit.
  f.matches.clear();
  f.current = -1;
  return {TextEdit::between(ctx.text, out, kept), QString::number(found.size()) + QStringLiteral(" diganti")};
}
