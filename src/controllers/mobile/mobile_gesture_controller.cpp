/*
 * Turns taps, drags and keys into changes of the shared state and the model. Drag and resize
 * updates write only the live maps, and the matching end call stores the result in the model and
 * drops the live entries. Background touches come in pairs: a down call records the point in
 * lastTapPos, and the tap call that follows, which gets no point, reads it from there. Commands
 * owned by other screen parts are reached through hooks, which are tested before they are called.
 */
#include "controllers/mobile/mobile_gesture_controller.h"

#include <QPointer>
#include <cmath>

#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/edge_hit_test.h"
#include "models/flowchart_model.h"
#include "models/route_cache.h"

MobileGestureController::MobileGestureController(MobileEditorState& state, MobileViewControl& view, QObject* parent)
    : QObject(parent), state_(state), view_(view) {}

QPointF MobileGestureController::snapToGrid(QPointF p) {
  // 29 / 20 = 1.45 rounds to 1 and gives 20; 30 / 20 = 1.5 rounds to 2 and gives 40; -30 gives
  // -40.
  return {std::round(p.x() / kGrid) * kGrid, std::round(p.y() / kGrid) * kGrid};
}

QPointF MobileGestureController::snapped(QPointF p) const { return state_.snapEnabled ? snapToGrid(p) : p; }

std::optional<NodeId> MobileGestureController::nodeAt(QPointF p) const {
  const QList<FlowNode>& nodes = state_.model().nodes();
  // Later nodes are drawn above earlier ones and take the touch.
  for (qsizetype i = nodes.size() - 1; i >= 0; --i)
    if (nodes[i].boundingRect().adjusted(-6, -6, 6, 6).contains(p)) return nodes[i].id;
  return std::nullopt;
}

std::optional<Edge> MobileGestureController::edgeAt(QPointF p) const {
  FlowchartModel& model = state_.model();
  // Routes are taken for the current arrow mode, so the hit test follows the shape on screen. An
  // arrow without a route cannot be hit.
  const RouteMap& routes = model.routeCache().polylines(state_.edgeMode);
  for (const Edge& e : model.edges()) {
    const Route* route = routes.find(edgeKey(e));
    if (route && distanceToRoute(*route, p) < kEdgeHitDistance) return e;
  }
  return std::nullopt;
}

// ---- nodes ----------------------------------------------------------------------------------------

void MobileGestureController::onNodeTap(NodeId id, bool shiftHeld) {
  // Connecting takes two taps: the first stores the source, a second on the same node cancels, and
  // one on another node joins the two. Ordinary selection is bypassed meanwhile.
  if (state_.connectMode) {
    if (!state_.connectFromId) {
      state_.connectFromId = id;
      state_.selectedNodeId = id;
      state_.notify();
      if (state_.isShown() && hooks_.showMessage)
        hooks_.showMessage(QStringLiteral("Pilih node tujuan untuk menghubungkan (atau tap lagi untuk batal)"), 4000);
      return;
    }
    if (*state_.connectFromId == id) {
      state_.connectFromId.reset();
      state_.selectedNodeId.reset();
      state_.notify();
      return;
    }
    const NodeId from = *state_.connectFromId;
    QPointer<MobileGestureController> self(this);
    // Runs when the hook reports back, possibly much later, hence the QPointer. It clears the
    // source but leaves connectMode on, so the next tap starts another arrow.
    auto finish = [self] {
      if (!self) return;
      self->state_.connectFromId.reset();
      self->state_.selectedNodeId.reset();
      self->state_.selectedEdge.reset();
      self->state_.notify();
    };
    if (hooks_.completeConnect) hooks_.completeConnect(from, id, finish);
    else finish();
    return;
  }
  state_.selectedEdge.reset();
  state_.propertiesNodeId.reset();
  if (shiftHeld) {
    if (state_.multiSelection.contains(id)) state_.multiSelection.removeAll(id);
    else state_.multiSelection.append(id);
    state_.selectedNodeId = id;
  } else {
    // A plain tap ends any multi-selection, then toggles: the selected node is deselected, another
    // one takes its place.
    state_.multiSelection.clear();
    if (state_.selectedNodeId == id) state_.selectedNodeId.reset();
    else state_.selectedNodeId = id;
  }
  state_.notify();
}

void MobileGestureController::onNodeDoubleTap(NodeId id) {
  state_.selectedEdge.reset();
  // Assigns instead of toggling, so the outcome is the same whether or not earlier single taps had
  // selected the node.
  state_.multiSelection = {id};
  state_.selectedNodeId = id;
  state_.propertiesNodeId = id;
  state_.notify();
}

void MobileGestureController::onNodeMoveUpdate(NodeId id, QPointF centre) {
  state_.livePositions.insert(id, centre);
  const FlowNode* node = state_.model().findNode(id);
  // The node may have vanished during the drag; the default size then stands in.
  state_.liveSizes.insert(id, node ? node->effectiveSize() : kDefaultNodeSize);
  state_.bumpLiveRepaint();
}

void MobileGestureController::onNodeMoveEnd(NodeId id, QPointF centre) {
  FlowchartModel& model = state_.model();
  const QPointF target = snapped(centre);
  if (!state_.multiSelection.isEmpty()) {
    if (const FlowNode* dragged = model.findNode(id)) {
      // The model still holds the position from before the drag, because updates wrote only the
      // live maps. A node at (100, 100) released at (147, 100) snaps to (140, 100), so d is (40,
      // 0); a companion at (210, 60) goes to (250, 60) and snaps to (260, 60).
      const QPointF d = target - dragged->position;
      // Walks a copy, so a change to the selection during the updates cannot disturb the loop. The
      // dragged node is left out here and gets its exact target below.
      for (NodeId other : QList<NodeId>(state_.multiSelection)) {
        if (other == id) continue;
        const FlowNode* n = model.findNode(other);
        if (!n) continue;  // gone since it was selected (an undo)
        model.updateNode(other, FlowNodeChanges{.position = snapped(n->position + d)}, false);
      }
    }
  }
  model.updateNode(id, FlowNodeChanges{.position = target}, false);
  // One undo takes the whole move back; the history gained an entry
  // without a notification, so the undo mirror is refreshed here.
  model.commitHistory();
  state_.syncUndoRedo();
  // The live entries go only after the model has the new position; dropped earlier, a repaint
  // could show the node back at its old place.
  state_.livePositions.remove(id);
  state_.liveSizes.remove(id);
  state_.bumpLiveRepaint();
  if (state_.isShown()) state_.notify();
}

void MobileGestureController::onNodeResizeUpdate(NodeId id, QPointF centre, QSizeF size) {
  state_.livePositions.insert(id, centre);
  state_.liveSizes.insert(id, size);
  state_.bumpLiveRepaint();
}

void MobileGestureController::onNodeResizeEnd(NodeId id, QPointF centre, QSizeF size) {
  // Only the centre is snapped; the size is stored as it came.
  state_.model().updateNode(id, FlowNodeChanges{.position = snapped(centre), .customSize = size});
  state_.livePositions.remove(id);
  state_.liveSizes.remove(id);
  state_.bumpLiveRepaint();
  if (state_.isShown()) state_.notify();
}

// ---- the empty canvas ----------------------------------------------------------------------------

void MobileGestureController::onBackgroundDown(QPointF p) {
  // Selects the arrow under the point, or none, in place of the former selection, so touching bare
  // canvas clears everything.
  const std::optional<Edge> edge = edgeAt(p);
  state_.selectedNodeId.reset();
  state_.multiSelection.clear();
  state_.propertiesNodeId.reset();
  state_.selectedEdge = edge;
  state_.notify();
  state_.lastTapPos = p;
}

void MobileGestureController::onBackgroundTap() {
  // Needs a recorded point, and gives way to a node there, including the margin around its box.
  if (!state_.lastTapPos || nodeAt(*state_.lastTapPos)) return;
  if (const std::optional<Edge> edge = edgeAt(*state_.lastTapPos); edge && hooks_.editEdgeLabel)
    hooks_.editEdgeLabel(*edge);
}

void MobileGestureController::onBackgroundDoubleTapDown(QPointF p) { state_.lastTapPos = p; }

void MobileGestureController::onBackgroundDoubleTap() {
  if (state_.lastTapPos) {
    if (const std::optional<Edge> edge = edgeAt(*state_.lastTapPos)) {
      if (hooks_.editEdgeLabel) hooks_.editEdgeLabel(*edge);
      // An arrow under the point ends the gesture even when no dialog hook is set, so the view
      // does not jump.
      return;
    }
  }
  view_.centerView();
}

void MobileGestureController::onMouseDragPan(QPointF viewDelta) {
  if (state_.panEnabled) return;
  MobileView v = state_.view();
  // The offsets are in view pixels like the delta, so no division by the scale is needed: at scale
  // 2, a drag of 10 pixels adds 10 to tx and shifts the view by 5 scene units.
  v.tx += viewDelta.x();
  v.ty += viewDelta.y();
  state_.setView(v);
}

// ---- keys ---------------------------------------------------------------------------------------------

bool MobileGestureController::onShortcut(Shortcut shortcut) {
  // Tested before anything else, so that Ctrl+Z in a text field does not undo a chart edit.
  if (hooks_.isEditingText && hooks_.isEditingText()) return false;
  auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  switch (shortcut) {
    case Shortcut::undo: state_.model().undo(); break;
    case Shortcut::redo: state_.model().redo(); break;
    case Shortcut::copy: call(hooks_.copySelection); break;
    case Shortcut::paste: call(hooks_.pasteNodes); break;
    case Shortcut::duplicate: call(hooks_.duplicateSelection); break;
  }
  // The key counts as taken even when there was nothing to undo or the hook is unset.
  return true;
}

bool MobileGestureController::onDeleteKey() {
  if (hooks_.isEditingText && hooks_.isEditingText()) return false;
  if (hooks_.deleteSelection) hooks_.deleteSelection();
  return true;
}
