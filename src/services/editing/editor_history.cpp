/*
 * Keeps two stacks of snapshots: record() pushes the state before a change, while undo() and
 * redo() take from one stack and push the caller's current state on the other.
 */
#include "services/editing/editor_history.h"

#include <QElapsedTimer>

EditorHistory::EditorHistory(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock_ = [timer] { return timer->elapsed(); };
  }
}

void EditorHistory::record(const EditorSnapshot& before) {
  if (applying) return;
  if (!undo_.isEmpty() && undo_.last().text == before.text) return;
  const qint64 now = clock_();
  // Changes at 0, 500 and 1000 ms give one step, because each merge moves lastAt_ forward; a gap
  // of exactly 700 starts a new one.
  if (lastAt_ && now - *lastAt_ < mergeMs && !undo_.isEmpty()) {
    redo_.clear();
    lastAt_ = now;
    return;
  }
  undo_.append(before);
  if (undo_.size() > maxSteps) undo_.removeFirst();
  redo_.clear();
  lastAt_ = now;
}

std::optional<EditorSnapshot> EditorHistory::undo(const EditorSnapshot& current) {
  if (undo_.isEmpty()) return std::nullopt;
  EditorSnapshot s = undo_.takeLast();
  redo_.append(current);
  return s;
}

std::optional<EditorSnapshot> EditorHistory::redo(const EditorSnapshot& current) {
  if (redo_.isEmpty()) return std::nullopt;
  EditorSnapshot s = redo_.takeLast();
  undo_.append(current);
  return s;
}
