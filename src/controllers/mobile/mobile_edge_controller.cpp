/*
 * Turns taps and drags on arrows into changes of the flowchart model. Gesture progress, such as
 * the connect source, the dragged bend and the tip position, lives in the shared editor state, so
 * a drag is a start call, a run of moves and an end call that reads and clears it. Bend and
 * start-port drags write to the model on each move and record history at the end, while connect
 * and tip drags change only the preview until released. The selected arrow is a stored copy, so
 * methods look up its current record in the model before they act on it.
 */
#include "controllers/mobile/mobile_edge_controller.h"

#include <QLineF>
#include <QPointer>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "models/edge_hit_test.h"
#include "models/flowchart_model.h"
#include "models/node_ports.h"
#include "models/route_cache.h"

MobileEdgeController::MobileEdgeController(MobileEditorState& state, MobileGestureController& gestures,
                                           const MobileAsk& ask, QObject* parent)
    : QObject(parent), state_(state), gestures_(gestures), ask_(ask) {}

void MobileEdgeController::toggleConnectMode() {
  state_.connectMode = !state_.connectMode;
  // Leaving the mode drops the half-made connection, so the next entry does not start from an old
  // source node.
  if (!state_.connectMode) {
    state_.connectFromId.reset();
    state_.selectedNodeId.reset();
  }
  state_.notify();
}

// ---- connecting ---------------------------------------------------------------------------------------

void MobileEdgeController::connectDragStart(NodeId id) {
  // An id without a node starts nothing, so connectDragging stays as it was and later moves are
  // not wrongly switched on here.
  const FlowNode* node = state_.model().findNode(id);
  if (!node) return;
  state_.connectFromId = id;
  state_.connectDragging = true;
  state_.connectDragPos = node->position;
  state_.selectedNodeId = id;
  // The source becomes the sole selection and any selected arrow is released.
  state_.multiSelection = {id};
  state_.selectedEdge.reset();
  state_.notify();
}

void MobileEdgeController::connectDragMove(QPointF p) {
  // An unchanged position causes no repaint. A real move asks only for the live repaint, not for a
  // full notify.
  if (!state_.connectDragging || state_.connectDragPos == p) return;
  state_.connectDragPos = p;
  state_.bumpLiveRepaint();
}

void MobileEdgeController::connectDragEnd() {
  if (!state_.connectDragging) return;
  const FlowchartModel& model = state_.model();
  // Drop point, source and target are all read before the gesture state is cleared below; after
  // the resets they could no longer be found.
  const QPointF drop = state_.connectDragPos.value_or(QPointF());
  const std::optional<NodeId> sourceId = state_.connectFromId;
  const FlowNode* source = sourceId ? model.findNode(*sourceId) : nullptr;
  const std::optional<NodeId> target = gestures_.nodeAt(drop);
  state_.connectDragging = false;
  state_.connectDragPos.reset();
  state_.connectFromId.reset();
  state_.selectedNodeId.reset();
  state_.multiSelection.clear();
  state_.notify();
  // The state is already clean at this point, so a source deleted during the drag ends the gesture
  // without leaving a rubber band behind.
  if (!source) return;
  if (target && *target != source->id) {
    const FlowNode* to = model.findNode(*target);
    // The output port is chosen with the drop point, the input port with both the drop point and
    // the source's position.
    const QString fromPort = pickOutputPort(*source, drop).id;
    const QString toPort = droppedInputPort(*to, drop, source->position).id;
    completeConnect(source->id, *target, fromPort, toPort);
    return;
  }
  // A release close to the source's position counts as a tap and stays silent: 10 units away says
  // nothing, 30 units away shows the hint.
  if (QLineF(drop, source->position).length() > kNoTargetDistance && state_.isShown()) ask_.message(kNoTarget, 4000);
}

// Connecting the same pair twice toggles the arrow. Direction counts, so an arrow from B to A does
// not stop one from A to B. Ports and labels play no part in the search.
void MobileEdgeController::completeConnect(NodeId from, NodeId to, std::optional<QString> fromPort,
                                           std::optional<QString> toPort, std::function<void()> done) {
  FlowchartModel& model = state_.model();
  QPointer<MobileEdgeController> self(this);
  // Each path ends here once. If the controller is gone by then, the state is left alone but done
  // still runs.
  auto finish = [self, done] {
    if (self) {
      self->state_.connectMode = false;
      self->state_.notify();
    }
    if (done) done();
  };
  for (const Edge& e : model.edges())
    if (e.from == from && e.to == to) {
      // The loop has to be left right after the removal, because it walks the very list that was
      // just changed.
      model.removeEdge(e);
      if (state_.isShown()) ask_.message(QStringLiteral("Edge dihapus"), 4000);
      finish();
      return;
    }
  const FlowNode* source = model.findNode(from);
  // Arrows out of anything but a diamond are added at once without a label; a diamond's arrow
  // waits for the label dialog.
  if (!source || source->shape != FlowNodeShape::diamond) {
    model.addEdge(Edge(from, to, std::nullopt, fromPort, toPort));
    if (state_.isShown()) ask_.message(QStringLiteral("Edge dibuat"), 4000);
    finish();
    return;
  }
  ask_.text(QStringLiteral("Label Edge"), QStringLiteral("Label (mis. ya / tidak)"), QString(),
            [self, from, to, fromPort, toPort, finish](std::optional<QString> answer) {
              // A cancelled or blank answer adds no arrow, though connect mode still ends. The
              // label is stored trimmed, so " ya " becomes "ya".
              if (self && answer && !answer->trimmed().isEmpty()) {
                self->state_.model().addEdge(Edge(from, to, answer->trimmed(), fromPort, toPort));
                if (self->state_.isShown()) self->ask_.message(QStringLiteral("Edge dibuat"), 4000);
              }
              finish();
            });
}

// A source id whose node no longer exists falls through to the first node, so the caller gets a
// node to draw from in every case.
FlowNode MobileEdgeController::connectFromNode() const {
  const FlowchartModel& model = state_.model();
  if (state_.connectFromId)
    if (const FlowNode* n = model.findNode(*state_.connectFromId)) return *n;
  if (!model.nodes().isEmpty()) return model.nodes().first();
  return FlowNode(-1, QPointF(0, 0), QString(), 0x00000000, FlowNodeShape::rectangle, std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, true);
}

// ---- the selected arrow -----------------------------------------------------------------------------------

std::optional<Edge> MobileEdgeController::liveEdge() const {
  // Moving a bend or port changes the record in the model but not the stored selection, so the
  // search goes by sameEnds instead of full equality. The result is a copy and stays usable while
  // the model changes.
  if (!state_.selectedEdge) return std::nullopt;
  for (const Edge& e : state_.model().edges())
    if (e.sameEnds(*state_.selectedEdge)) return e;
  return std::nullopt;
}

Route MobileEdgeController::edgeRoute(const Edge& edge) const {
  const RouteMap& routes = state_.model().routeCache().polylines(state_.edgeMode);
  const Route* route = routes.find(edgeKey(edge));
  // An arrow without a cached route gives an empty route; callers check the size before taking its
  // ends.
  return route ? *route : Route();
}

MobileEdgeHandles MobileEdgeController::handles() const {
  MobileEdgeHandles h;
  const std::optional<Edge> edge = liveEdge();
  if (!edge) return h;
  h.bends = edge->waypoints;
  const Route route = edgeRoute(*edge);
  if (!route.isEmpty()) h.start = route.first();
  if (route.size() >= 2) {
    // This is the middle of the straight line between the ends, not a point along the route: ends
    // (0, 0) and (100, 40) give (50, 20). During a tip drag the end handle follows the preview
    // instead of the stored route.
    h.addBend = (route.first() + route.last()) / 2;
    h.end = liveTipPreview().value_or(route.last());
  }
  return h;
}

// The history step comes first, so that the undo and redo state synced next, and the screen
// notified last, already include it.
void MobileEdgeController::commitDrag() {
  state_.model().commitHistory();
  state_.syncUndoRedo();
  if (state_.isShown()) state_.notify();
}

void MobileEdgeController::startWaypointDrag(int index) { state_.dragWaypointIndex = index; }

void MobileEdgeController::dragWaypoint(QPointF delta) {
  const std::optional<Edge> edge = liveEdge();
  if (!edge || !state_.dragWaypointIndex) return;
  const int i = *state_.dragWaypointIndex;
  // The bends may have changed since the drag began, so the index is checked on each move.
  if (i < 0 || i >= edge->waypoints.size()) return;
  QList<QPointF> points = edge->waypoints;
  // The delta counts from the previous move, because the bend read here already holds the earlier
  // ones: x = 10 with deltas 3 and 2 ends at 15.
  points[i] += delta;
  state_.model().updateEdge(*edge, EdgeUpdate{.waypoints = points});
}

void MobileEdgeController::endWaypointDrag() {
  // A drag whose arrow is gone has nothing to record.
  const bool had = state_.dragWaypointIndex.has_value();
  state_.dragWaypointIndex.reset();
  if (had && liveEdge()) commitDrag();
}

// Adds a bend and leaves it as the dragged one, so the same gesture goes on with dragWaypoint and
// is recorded by endWaypointDrag.
void MobileEdgeController::startAddWaypoint() {
  const std::optional<Edge> edge = liveEdge();
  if (!edge) return;
  const Route route = edgeRoute(*edge);
  QList<QPointF> points = edge->waypoints;
  // Without bends of its own the arrow's current elbow shape is frozen
  // into bends, so the new one does not reshape the rest of it.
  if (points.isEmpty() && route.size() >= 3) points = route.mid(1, route.size() - 2);
  const QPointF mid = route.size() >= 2 ? (route.first() + route.last()) / 2 : QPointF();
  // The new bend goes in the middle of the list. A four-point route without own bends freezes its
  // 2 inner points, and the new one lands between them at index 1.
  const int index = int(points.size() / 2);
  points.insert(index, mid);
  state_.dragWaypointIndex = index;
  state_.model().updateEdge(*edge, EdgeUpdate{.waypoints = points});
}

// Each move takes the route's current start, shifts it by the delta and stores the port id for
// that spot on the source node. Clearing the bend index keeps a leftover bend drag from moving as
// well.
void MobileEdgeController::dragSourcePort(QPointF delta) {
  state_.dragWaypointIndex.reset();
  const std::optional<Edge> edge = liveEdge();
  if (!edge) return;
  const FlowNode* source = state_.model().findNode(edge->from);
  const Route route = edgeRoute(*edge);
  if (!source || route.isEmpty()) return;
  state_.model().updateEdge(*edge, EdgeUpdate{.fromPortId = manualPortIdAt(*source, route.first() + delta)});
}

void MobileEdgeController::endSourcePortDrag() {
  if (liveEdge()) commitDrag();
}

void MobileEdgeController::startTipDrag() {
  const std::optional<Edge> edge = liveEdge();
  if (!edge) return;
  const Route route = edgeRoute(*edge);
  // A tip needs a route with at least two points. Position and origin start out equal, and the
  // model is not touched until endTipDrag.
  if (route.size() <= 1) return;
  state_.tipDragEdgeKey = edgeKey(*edge);
  state_.tipDragPos = route.last();
  state_.tipDragOrigin = route.last();
  state_.bumpLiveRepaint();
}

void MobileEdgeController::dragTip(QPointF delta) {
  if (!state_.tipDragPos) return;
  *state_.tipDragPos += delta;
  state_.bumpLiveRepaint();
}

std::optional<QPointF> MobileEdgeController::liveTipPreview() const {
  if (!state_.tipDragPos || !state_.tipDragOrigin) return std::nullopt;
  // The lift is worked out afresh from the raw position and the origin, so it does not add up over
  // successive moves.
  return liftTipAboveFinger(*state_.tipDragPos, *state_.tipDragOrigin);
}

void MobileEdgeController::endTipDrag() {
  const std::optional<Edge> edge = liveEdge();
  // Must be read before the resets below. The arrow lands where the preview was drawn, not at the
  // raw drag position.
  const std::optional<QPointF> tip = liveTipPreview();
  state_.tipDragPos.reset();
  state_.tipDragOrigin.reset();
  state_.tipDragEdgeKey.reset();
  state_.bumpLiveRepaint();
  if (!edge || !tip) return;
  FlowchartModel& model = state_.model();
  const Edge moved = retargetEdgeTip(*edge, *tip, model.nodes());
  if (moved.isSameRecord(*edge)) return;
  // A drop that leaves target, port and bends as they were writes nothing, so it adds no empty
  // undo step.
  if (moved.to == edge->to && moved.toPortId == edge->toPortId && moved.waypoints == edge->waypoints) return;
  model.updateEdge(*edge, EdgeUpdate{.toId = moved.to, .toPortId = moved.toPortId, .waypoints = moved.waypoints});
  commitDrag();
}

// ---- the arrow dialog --------------------------------------------------------------------------------------

void MobileEdgeController::editEdgeLabel(const Edge& edge) {
  if (!edgeDialog) return;
  // The dialog may answer late, so the arrow is captured by value and searched for again when the
  // answer arrives.
  QPointer<MobileEdgeController> self(this);
  edgeDialog(edge, [self, edge](MobileEdgeAction action, QString text) {
    if (self) self->applyEdgeAction(edge, action, text);
  });
}

void MobileEdgeController::applyEdgeAction(const Edge& edge, MobileEdgeAction action, const QString& text) {
  FlowchartModel& model = state_.model();
  // A copy, not a reference, since removing or adding arrows below changes the list it was found
  // in.
  std::optional<Edge> live;
  for (const Edge& e : model.edges())
    if (e.sameEnds(edge)) {
      live = e;
      break;
    }
  switch (action) {
    case MobileEdgeAction::cancel: return;
    case MobileEdgeAction::save:
      // Empty text removes the label. Other text is stored as typed, without trimming.
      if (live) model.updateEdgeLabel(*live, text.isEmpty() ? std::nullopt : std::optional(text));
      return;
    case MobileEdgeAction::reverse: {
      if (!live) return;
      // Only the swapped ends and the label are carried over; ports and bends are not passed to
      // the new arrow.
      const Edge back(live->to, live->from, live->label);
      // The check for an existing opposite arrow comes before the removal, so a refusal leaves the
      // chart as it was.
      for (const Edge& e : model.edges())
        if (e.sameEnds(back)) {
          if (state_.isShown()) ask_.message(QStringLiteral("Arah panah sudah ada"), 4000);
          return;
        }
      model.removeEdge(*live);
      model.addEdge(back);
      state_.selectedEdge.reset();
      state_.notify();
      if (state_.isShown()) ask_.message(QStringLiteral("Arah panah dibalik"), 4000);
      return;
    }
    case MobileEdgeAction::remove:
      if (live) model.removeEdge(*live);
      // The selection is cleared even when the arrow had already gone, so no handles remain for
      // it.
      state_.selectedEdge.reset();
      state_.notify();
      if (state_.isShown()) ask_.message(QStringLiteral("Edge dihapus"), 4000);
      return;
  }
}
