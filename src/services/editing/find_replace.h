#pragma once
// The search of the editor's find bar: literal, left to right, without
// overlaps, case-insensitive unless matchCase. The bar's state lives in a
// FindState; the operations update it and answer the selection to show.
//
//   FindState f;
//   auto sel = openFind(f, ctx);          // seeds the query, picks a match
//   sel = jumpMatch(f, +1);               // next match, wrapping around
//   auto r = replaceAll(f, ctx);          // r.edit, r.message ("3 diganti")

#include <QList>
#include <optional>

#include "services/editing/text_edit.h"

struct FindState {
  bool open = false;
  bool replaceMode = false;
  QString query;        // the find field
  QString replacement;  // the replace field
  bool matchCase = false;
  QList<TextRange> matches;
  int current = -1;
  QString findText;     // the document text the matches were computed for
};

// The run of word characters that ends at c (the part after c is not taken).
QString wordAtCaret(const QString& text, int c);
QList<TextRange> allMatches(const QString& query, const QString& text, bool matchCase);

// Shows the bar (with the replace row when `replace`), seeds an empty query
// from the selection or the word at the caret, and runs the search.
std::optional<TextSelection> openFind(FindState& f, const EditContext& ctx, bool replace = false);
// Recomputes the matches and picks the current one: the first match holding
// the caret (ends included), else the first after it, else the first.
std::optional<TextSelection> runFind(FindState& f, const EditContext& ctx);
// The current match as a selection, when there is one.
std::optional<TextSelection> selectMatch(const FindState& f);
// Steps forward (+1) or back (-1) with wrap-around.
std::optional<TextSelection> jumpMatch(FindState& f, int step);
void closeFind(FindState& f);
// After the text changed: matches recomputed, the current index kept when it
// still exists (else 0, or -1 without matches). True when the count or the
// index changed, so the bar must be redrawn.
bool refreshMatchesKeepPosition(FindState& f, const QString& text);

struct ReplaceAllResult {
  std::optional<TextEdit> edit;  // none when nothing was replaced
  QString message;               // "Tidak ditemukan: x" or "3 diganti"; empty for an empty query
};
ReplaceAllResult replaceAll(FindState& f, const EditContext& ctx);
