/*
 * Reshapes an arrow through two kinds of drag that share one set of drag fields: handle drags,
 * which add up pointer deltas, and line drags, which take absolute points. Bend and start changes
 * go straight into the model on each move, while a dragged tip lives only in dragTipPos_ until the
 * release. Both kinds need onEdgeDragEnd, which records history, regenerates the code and clears
 * the fields. Since each model change replaces the arrow value, moves look the arrow up again
 * through liveEdge.
 */
#include "controllers/desktop/edge_drag_controller.h"

#include <QLineF>
#include <algorithm>
#include <limits>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/edge_hit_test.h"
#include "models/flowchart_model.h"
#include "models/route_cache.h"

namespace {
const QString kSource = QStringLiteral("edge-handle-source");
const QString kTip = QStringLiteral("edge-handle-tip");
const QString kBendPrefix = QStringLiteral("edge-handle-bend-");
}  // namespace

EdgeDragController::EdgeDragController(WorkbenchController& workbench, EdgeController& edges, QObject* parent)
    : QObject(parent), wb_(workbench), edges_(edges) {}

Route EdgeDragController::edgeRoute(const Edge& edge) const {
  return wb_.model().routeCache().polylineFor(edge, wb_.layout().edgeMode);
}

bool EdgeDragController::reshapingAllowed() const {
  return !wb_.navigateMode() && !wb_.connectMode() && !wb_.connecting();
}

// A route of fewer than two points has no ends to hold, so it yields no handles. Bend handles come
// from the stored waypoints, so the corners of an automatically routed elbow have none until a
// line drag turns them into waypoints.
QList<EdgeDragController::Handle> EdgeDragController::handles() const {
  const std::optional<Edge> e = edges_.liveEdge(wb_.selectedEdge());
  if (!e || !reshapingAllowed()) return {};
  const Route r = edgeRoute(*e);
  if (r.size() < 2) return {};
  QList<Handle> list;
  if (wb_.model().findNode(e->from)) list << Handle{kSource, r.first(), false};
  for (int i = 0; i < e->waypoints.size(); ++i) list << Handle{kBendPrefix + QString::number(i), e->waypoints[i], true};
  // During a tip drag the handle follows the pointer, because the route still ends at the old
  // place.
  list << Handle{kTip, dragTipPos_ ? *dragTipPos_ : r.last(), false};
  return list;
}

void EdgeDragController::begin(const Edge& edge, QPointF start, std::optional<int> waypoint, bool tip) {
  dragEdge_ = edge;
  dragStartPos_ = start;
  dragWaypointIndex_ = waypoint;
  dragTip_ = tip;
  dragMoved_ = false;
  // Handle moves arrive as deltas, so the tip needs a starting point to add them to.
  // onHandleDragMove ignores tip moves without one.
  dragTipPos_ = tip ? std::optional<QPointF>(start) : std::nullopt;
  wb_.selectEdge(edge);
}

void EdgeDragController::onHandleDragStart(const QString& id) {
  const std::optional<Edge> e = edges_.liveEdge(wb_.selectedEdge());
  if (!e) return;
  const Route r = edgeRoute(*e);
  if (r.size() < 2) return;
  if (id == kSource) {
    begin(*e, r.first(), std::nullopt, false);
  } else if (id == kTip) {
    begin(*e, r.last(), std::nullopt, true);
  } else if (id.startsWith(kBendPrefix)) {
    bool ok = false;
    const int i = id.mid(kBendPrefix.size()).toInt(&ok);
    // The index comes from the handle's id, and the arrow may have fewer bends by now, so it is
    // checked before use.
    if (!ok || i < 0 || i >= e->waypoints.size()) return;
    begin(*e, e->waypoints[i], i, false);
  }
}

void EdgeDragController::onHandleDragMove(const QString& id, QPointF delta) {
  if (!dragEdge_) return;
  FlowchartModel& model = wb_.model();
  if (id == kSource) {
    const std::optional<Edge> e2 = edges_.liveEdge(dragEdge_);
    // The arrow can vanish during the drag. The move is then ignored and dragMoved_ is not set by
    // it.
    if (!e2) return;
    dragMoved_ = true;
    const FlowNode* start = model.findNode(e2->from);
    const Route r = edgeRoute(*e2);
    if (start && !r.isEmpty()) {
      // The grip follows the pointer; the port is the one nearest to it.
      if (!dragStartPos_) dragStartPos_ = r.first();
      // The deltas are added to the free pointer position and not to the port's place. Small moves
      // therefore add up until another port is nearest, where snapping each time would lose them.
      dragStartPos_ = *dragStartPos_ + delta;
      const QString port = manualPortIdAt(*start, *dragStartPos_);
      model.updateEdge(*e2, EdgeUpdate{.fromPortId = port});
      // The update replaced the arrow in the document, so the held copy is renewed.
      dragEdge_ = edges_.liveEdge(dragEdge_);
    }
  } else if (id == kTip) {
    if (!dragTipPos_) return;
    dragMoved_ = true;
    dragTipPos_ = *dragTipPos_ + delta;
  } else if (dragWaypointIndex_) {
    dragMoved_ = true;
    const std::optional<Edge> e2 = edges_.liveEdge(dragEdge_);
    const int i = *dragWaypointIndex_;
    if (e2 && i < e2->waypoints.size()) {
      QList<QPointF> w = e2->waypoints;
      // The bend moves by the delta from its current place in the document, so it keeps its offset
      // from the pointer.
      w[i] += delta;
      model.updateEdge(*e2, EdgeUpdate{.waypoints = w});
    }
  }
  Q_EMIT changed();
}

bool EdgeDragController::onLinePress(QPointF p) {
  const std::optional<Edge> f = edges_.findEdgeAt(p);
  if (!f) return false;
  // The node selection is cleared and the arrow selected even if no drag follows, for example in
  // navigate mode.
  wb_.selectNodes({}, std::nullopt);
  wb_.selectEdge(f);
  wb_.generateCode();
  onEdgeDragStart(*f, p);
  return dragEdge_.has_value();
}

void EdgeDragController::onEdgeDragStart(const Edge& edge, QPointF p) {
  if (!reshapingAllowed()) return;
  // Nodes win over arrows: a press inside a node starts no arrow drag, even where a line runs
  // beneath it.
  for (const FlowNode& n : wb_.model().nodes())
    if (nodeHitTest(n, p)) return;
  const std::optional<int> bend = waypointIndexAt(edge, p);
  // A bend in reach goes before the tip, so a bend close to the arrowhead can still be grabbed.
  const bool tip = !bend && grabsEdgeTip(edgeRoute(edge), p);
  dragEdge_ = edge;
  dragStartPos_ = p;
  dragWaypointIndex_ = bend;
  dragTip_ = tip;
  // Unlike in begin, no tip position is set yet. The drawn tip stays put until the pointer leaves
  // the dead zone.
  dragTipPos_.reset();
  dragMoved_ = false;
  wb_.selectEdge(edge);
}

std::optional<int> EdgeDragController::waypointIndexAt(const Edge& edge, QPointF p) const {
  // The first bend within reach wins, not the nearest. With bends 4 and 2 units from p, the one
  // with the lower index is taken.
  for (int i = 0; i < edge.waypoints.size(); ++i)
    if (QLineF(edge.waypoints[i], p).length() <= kBendReach) return i;
  return std::nullopt;
}

// Segment i joins points i and i + 1. The strict comparison keeps the earlier segment on a tie,
// and a list with fewer than two points gives 0.
int EdgeDragController::nearestSegmentIndex(const QList<QPointF>& points, QPointF p) {
  int best = 0;
  double bestDist = std::numeric_limits<double>::infinity();
  for (int i = 0; i + 1 < points.size(); ++i) {
    const double d = distanceToRoute(Route{points[i], points[i + 1]}, p);
    if (d < bestDist) {
      bestDist = d;
      best = i;
    }
  }
  return best;
}

// The first move beyond the dead zone settles what is dragged and inserts a bend if needed. Later
// moves take the short path above it and only set that bend, or the tip, to p.
void EdgeDragController::onEdgeDragUpdate(QPointF p) {
  if (!dragEdge_) return;
  FlowchartModel& model = wb_.model();
  if (dragMoved_) {
    if (dragTip_) {
      dragTipPos_ = p;
    } else {
      const std::optional<Edge> e2 = edges_.liveEdge(dragEdge_);
      if (!e2) return;
      const int i = dragWaypointIndex_.value_or(0);
      if (i < 0 || i >= e2->waypoints.size()) return;
      QList<QPointF> w = e2->waypoints;
      w[i] = p;
      model.updateEdge(*e2, EdgeUpdate{.waypoints = w});
    }
    Q_EMIT changed();
    return;
  }
  // A move of less than 4 units counts as a click and leaves the document unchanged.
  if (dragStartPos_ && QLineF(*dragStartPos_, p).length() < kDeadZone) return;
  if (dragTip_) {
    dragMoved_ = true;
    dragTipPos_ = p;
    Q_EMIT changed();
    return;
  }
  const std::optional<Edge> current = edges_.liveEdge(dragEdge_);
  const Edge e = current ? *current : *dragEdge_;
  const Route r = edgeRoute(e);
  // An arrow without bend points starts from its drawn corners (elbow routes).
  QList<QPointF> b = e.waypoints;
  if (b.isEmpty() && r.size() >= 3) b = r.mid(1, r.size() - 2);
  QList<QPointF> path;
  path << (r.isEmpty() ? p : r.first());
  path << b;
  path << (r.size() < 2 ? p : r.last());
  if (!dragWaypointIndex_) {
    // Segment k lies just before bend k, so inserting at k puts the new bend between the right
    // neighbours. For a route of four points b holds the two corners, and a drag on the middle
    // segment gives k = 1, between them. A straight line has only segment 0, so its first bend
    // goes in at 0.
    const int k = std::clamp(nearestSegmentIndex(path, p), 0, int(b.size()));
    b.insert(k, p);
    dragWaypointIndex_ = k;
  } else if (*dragWaypointIndex_ >= b.size()) {
    dragWaypointIndex_ = int(b.size()) - 1;
  }
  if (*dragWaypointIndex_ >= 0 && *dragWaypointIndex_ < b.size()) b[*dragWaypointIndex_] = p;
  model.updateEdge(e, EdgeUpdate{.waypoints = b});
  dragMoved_ = true;
  Q_EMIT changed();
}

void EdgeDragController::onEdgeDragEnd() {
  FlowchartModel& model = wb_.model();
  if (dragEdge_ && dragTip_ && dragMoved_ && dragTipPos_) {
    const std::optional<Edge> live = edges_.liveEdge(dragEdge_);
    const Edge e2 = live ? *live : *dragEdge_;
    const Edge r = retargetEdgeTip(e2, *dragTipPos_, model.nodes());
    // A tip dropped where it changes nothing leaves the document and its history untouched.
    if (!r.isSameRecord(e2)) {
      model.updateEdge(e2, EdgeUpdate{.toId = r.to, .toPortId = r.toPortId, .waypoints = r.waypoints});
      model.commitHistory();
      wb_.generateCode();
      // The arrow may now end elsewhere: keep it selected as it is now.
      for (const Edge& e : model.edges())
        if (e.from == r.from && e.to == r.to && e.label.value_or(QString()) == r.label.value_or(QString())) {
          wb_.selectEdge(e);
          break;
        }
    }
  } else if (dragMoved_) {
    // The moves wrote to the model without history, so this single commit makes the whole drag one
    // undo step.
    model.commitHistory();
    wb_.generateCode();
  }
  dragEdge_.reset();
  dragWaypointIndex_.reset();
  dragStartPos_.reset();
  dragTipPos_.reset();
  dragMoved_ = false;
  dragTip_ = false;
  Q_EMIT changed();
}
