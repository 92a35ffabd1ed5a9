#pragma once
// The gate every change of the editor's text passes before the document
// changes: typing, input methods, paste, drop, cut and the editor's own
// commands all become one proposed value (new text and selection) that this
// filter accepts, trims to a caret move, or repairs.
//
// Read-only ranges serve practice tasks whose template may not be edited:
// with ranges set, an optional guard decides whether a new text may replace
// the current one, and a caret that lands strictly inside a range moves to
// its nearer edge (the start on a tie). A non-collapsed selection is never
// moved. Without ranges every value passes and the guard is never asked.

#include <QList>
#include <functional>

#include "services/editing/text_edit.h"

using EditGuard = std::function<bool(const QString& oldText, const QString& newText)>;

struct FilterResult {
  bool textAccepted = true;  // false: the current text stays
  TextSelection selection;   // the selection to show
};

class LockedRegions {
 public:
  const QList<TextRange>& ranges() const { return ranges_; }
  // Returns whether the list differs element by element from the old one.
  bool setRanges(const QList<TextRange>& ranges);
  bool isEmpty() const { return ranges_.isEmpty(); }
  void setGuard(EditGuard guard) { guard_ = std::move(guard); }
  const EditGuard& guard() const { return guard_; }

  // The first range holding o strictly inside decides: its nearer edge.
  int clampOffset(int o) const;
  // Only a collapsed, valid selection moves.
  TextSelection clampSelection(TextSelection s) const;

  // The value the document takes for a proposed text and selection.
  FilterResult filter(const QString& currentText, const QString& newText, TextSelection selection) const;

  // 1-based lines a range touches (start clamped into the text, end into
  // [start, length]); a range ending just after a "\n" also marks the next line.
  QList<int> lockedLines(const QString& text) const;

 private:
  QList<TextRange> ranges_;
  EditGuard guard_;
};

// A selection beyond its text (or negative) becomes a caret at its base
// clamped into the text.
TextSelection repairSelection(TextSelection s, int textLength);
