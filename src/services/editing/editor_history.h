#pragma once
// The editor's own undo history (the text widget's built-in one is off):
// snapshots of text and selection taken before each change, at most 200.
// Changes that follow each other within 700 ms merge into one step — the
// window slides, so a burst of typing is undone back to the state before its
// first key. Any new step or merge empties the redo side. The clock is
// injected so tests can step time.

#include <QList>
#include <functional>
#include <optional>

#include "services/editing/text_edit.h"

struct EditorSnapshot {
  QString text;
  TextSelection selection;
};

class EditorHistory {
 public:
  using Clock = std::function<qint64()>;  // milliseconds, monotonic
  static constexpr int maxSteps = 200;
  static constexpr qint64 mergeMs = 700;

  explicit EditorHistory(Clock clock = {});

  // Called with the state before a change of the text. Nothing while undo or
  // redo writes the text, nor when the last step already holds that text.
  void record(const EditorSnapshot& before);
  // The snapshot to restore, given the state now (which goes to the other
  // side); nothing when that side is empty.
  std::optional<EditorSnapshot> undo(const EditorSnapshot& current);
  std::optional<EditorSnapshot> redo(const EditorSnapshot& current);

  // Forgets both sides (a host's first text is no step).
  void clear() {
    undo_.clear();
    redo_.clear();
    lastAt_.reset();
  }

  bool canUndo() const { return !undo_.isEmpty(); }
  bool canRedo() const { return !redo_.isEmpty(); }
  int undoCount() const { return int(undo_.size()); }
  int redoCount() const { return int(redo_.size()); }

  // Set while undo or redo writes its text back.
  bool applying = false;

 private:
  Clock clock_;
  QList<EditorSnapshot> undo_;
  QList<EditorSnapshot> redo_;
  std::optional<qint64> lastAt_;
};
