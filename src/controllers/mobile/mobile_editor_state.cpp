/*
 * Updates the phone screen's shared state; the setters and the undo/redo mirror emit their signal
 * only when a value differs, so repeated equal calls stay silent.
 */
#include "controllers/mobile/mobile_editor_state.h"

#include <algorithm>

#include "models/flowchart_model.h"

MobileEditorState::MobileEditorState(FlowchartModel& model, QObject* parent) : QObject(parent), model_(model) {}

void MobileEditorState::setView(const MobileView& v) {
  if (v == view_) return;
  view_ = v;
  Q_EMIT viewChanged();
}

void MobileEditorState::setStepDelayMs(int ms) {
  const int clamped = std::clamp(ms, kMinDelayMs, kMaxDelayMs);
  if (clamped == stepDelayMs_) return;
  stepDelayMs_ = clamped;
  Q_EMIT delayChanged();
}

void MobileEditorState::syncUndoRedo() {
  const bool undo = model_.historyIndex() > 0;
  // The last entry has nothing after it: with 3 entries, index 1 allows both, index 2 only undo.
  const bool redo = model_.historyIndex() < model_.historyLength() - 1;
  if (undo == canUndo && redo == canRedo) return;
  canUndo = undo;
  canRedo = redo;
  Q_EMIT undoRedoChanged();
}

void MobileEditorState::clearSelection() {
  // Emits nothing, so the caller has to notify.
  selectedNodeId.reset();
  multiSelection.clear();
  propertiesNodeId.reset();
  selectedEdge.reset();
}
