/*
 * Turns a snapshot of nodes, edges and drag state into arrows on a QPainter, with smaller painters
 * for the grid, a new connection and a dragged tip. For the arrows, drawings() settles path, head,
 * colour and width per edge, frame() adds bounds and label places, and paintFrameLayer() draws
 * that result, so one frame can serve several paints. Live positions and sizes are laid over the
 * stored nodes by effective(), which leaves the stored list alone. Drawing is bracketed by save()
 * and restore(); in between, helpers leave pen and brush changed, so a step sets what it needs.
 * The shouldRepaint methods compare old and new inputs, and lists by shared data rather than by
 * content.
 */
#include "painters/flow_painters.h"

#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "models/edge_hit_test.h"
#include "models/node_size.h"
#include "painters/paint_support.h"

QString edgeRenderModeName(EdgeRenderMode mode) {
  return mode == EdgeRenderMode::elbow ? QStringLiteral("EdgeRenderMode.elbow")
                                       : QStringLiteral("EdgeRenderMode.straight");
}

// Reads both the bare name and the prefixed form that edgeRenderModeName writes, so a written name
// reads back as the same mode. The match is case sensitive, and an unknown or empty name gives
// nullopt, which leaves the default to the caller.
std::optional<EdgeRenderMode> edgeRenderModeFromName(const QString& name) {
  QString n = name;
  // The prefix with its dot is 15 characters long, so mid(15) leaves just the part after the dot.
  if (n.startsWith(QLatin1String("EdgeRenderMode."))) n = n.mid(15);
  if (n == QLatin1String("straight")) return EdgeRenderMode::straight;
  if (n == QLatin1String("elbow")) return EdgeRenderMode::elbow;
  return std::nullopt;
}

// The two back corners lie behind the tip, at the angle turned by 0.45 radians each way. With
// angle 0, size 12 and the tip at (0, 0) they fall near (-10.8, 5.2) and (-10.8, -5.2), so the
// head points to the right.
QPainterPath arrowHeadPath(QPointF tip, qreal angle, qreal size) {
  QPainterPath path;
  path.moveTo(tip);
  path.lineTo(tip - size * QPointF(std::cos(angle - 0.45), std::sin(angle - 0.45)));
  path.lineTo(tip - size * QPointF(std::cos(angle + 0.45), std::sin(angle + 0.45)));
  path.closeSubpath();
  return path;
}

// Width 3 gives 10.8 and is raised to 12, width 4 gives 14.4 and stays, and widths 4.5 and 5 both
// end at 15.
qreal arrowHeadSize(qreal lineWidth) { return std::clamp(lineWidth * 3.6, 12.0, 15.0); }

// Flattens the path to polygons first, so that distance along curves can be measured by adding up
// straight segments. Each contour gets its own arrow at the same share of its own length; t
// outside 0 to 1 is held at the nearer end.
void drawTravelingArrow(QPainter& p, const QPainterPath& path, const QColor& color, qreal t) {
  const qreal phase = std::clamp(t, 0.0, 1.0);
  for (const QPolygonF& contour : path.toSubpathPolygons()) {
    // Walk the flattened contour to the point at the phase's distance.
    qreal length = 0;
    for (int i = 1; i < contour.size(); ++i) length += QLineF(contour[i - 1], contour[i]).length();
    // A contour of a single point or of coinciding points has no direction to take. Written as a
    // negated comparison, the test also skips a NaN length.
    if (!(length > 0)) continue;
    const qreal target = length * phase;
    qreal walked = 0;
    std::optional<std::pair<QPointF, QPointF>> at;  // point, direction
    for (int i = 1; i < contour.size(); ++i) {
      const QLineF seg(contour[i - 1], contour[i]);
      const qreal l = seg.length();
      if (l <= 0) continue;
      // Rounding in the sums can leave walked + l a hair below target at phase 1, so the last
      // segment is accepted regardless.
      if (walked + l >= target || i == contour.size() - 1) {
        // The share of this segment still to walk. With target 70, walked 50 and l 40 it is 0.5,
        // the middle of the segment.
        const qreal f = std::clamp((target - walked) / l, 0.0, 1.0);
        at = std::make_pair(seg.pointAt(f), (seg.p2() - seg.p1()) / l);
        break;
      }
      walked += l;
    }
    // Still empty when the contour ends in zero-length segments and none before them reached the
    // target.
    if (!at) continue;
    const QPointF P = at->first;
    // The direction at the point turns the triangle along the line. Its tip sits on the line and
    // its two sides reach 11 units back.
    const qreal theta = std::atan2(at->second.y(), at->second.x());
    const qreal a = 0.4487989505128276;  // pi / 7
    QPainterPath tri;
    tri.moveTo(P);
    tri.lineTo(P - 11 * QPointF(std::cos(theta - a), std::sin(theta - a)));
    tri.lineTo(P - 11 * QPointF(std::cos(theta + a), std::sin(theta + a)));
    tri.closeSubpath();
    canvas::fillBlurredPath(p, tri, color, 1.5);
  }
}

// Width and blur grow steadily with g, while opacity and halo follow one sine wave. At g = 0 the
// width is 3.6, blur 2.4, opacity 0.8 and halo 4; at g = 0.25 they are 4.7, 3.3, 1 and 8. Since s
// stays within 0 to 1, q runs from 0.6 to 1.
FlashStyle flashStyleFor(qreal g) {
  const qreal s = std::sin(2 * M_PI * g) * 0.5 + 0.5;
  const qreal q = s * 0.4 + 0.6;
  return FlashStyle{g * 4.4 + 3.6, (g * 0.6 + 0.4) * 6, std::clamp(q, 0.15, 1.0), s * 8};
}

// ---- grid -----------------------------------------------------------------

QList<std::pair<qreal, bool>> GridPainter::linesFor(qreal extent) {
  QList<std::pair<qreal, bool>> lines;
  int i = 0;
  // Each position is computed from the index, so no rounding error builds up along a long canvas.
  // The extent itself is excluded: 200 gives 0, 40, 80, 120 and 160, with only 0 major; the next
  // major line is at 200. An extent of 0 or less gives no lines.
  for (qreal v = 0; v < extent; v = ++i * kSpacing) lines.append({v, i % 5 == 0});
  return lines;
}

// Vertical lines come from the width and horizontal ones from the height, both starting at the
// painter's origin. Major and minor lines alternate in position order, so the pen is chosen anew
// per line.
void GridPainter::paint(QPainter& p, QSizeF size) const {
  p.save();
  const QPen minor(canvas::withAlpha(color_, 31), 0.8);
  const QPen major(canvas::withAlpha(color_, 71), 1.2);
  for (const auto& [x, isMajor] : linesFor(size.width())) {
    p.setPen(isMajor ? major : minor);
    p.drawLine(QPointF(x, 0), QPointF(x, size.height()));
  }
  for (const auto& [y, isMajor] : linesFor(size.height())) {
    p.setPen(isMajor ? major : minor);
    p.drawLine(QPointF(0, y), QPointF(size.width(), y));
  }
  p.restore();
}

// ---- tip drag preview ---------------------------------------------------------

std::optional<FlowNode> EdgeTipDragPreviewPainter::target() const {
  // Where nodes overlap under the tip, the one earlier in the list wins. The node is returned as a
  // copy.
  for (const FlowNode& n : nodes_) {
    if (nodeHitTest(n, tip_)) return n;
  }
  return std::nullopt;
}

// Spans start every 11 units and the last is cut at the length, so no dash passes the tip. Length
// 25 gives (0, 6), (11, 17) and (22, 25).
QList<std::pair<qreal, qreal>> EdgeTipDragPreviewPainter::dashSpans(qreal length) {
  QList<std::pair<qreal, qreal>> spans;
  if (length < 1) return spans;
  for (qreal d = 0; d < length; d += 11) spans.append({d, std::min(d + 6, length)});
  return spans;
}

// Paints from back to front: the highlight of the node under the tip, the dashes from the anchor,
// then the round handle, so that the handle stays visible over both.
void EdgeTipDragPreviewPainter::paint(QPainter& p, QSizeF) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = color();
  if (auto t = target()) {
    const QSizeF s = nodeTargetSize(*t);
    // A node's position is its centre. The frame is 10 larger than the target size in each
    // direction, which leaves 5 on every side.
    const QRectF r(t->position.x() - (s.width() + 10) / 2, t->position.y() - (s.height() + 10) / 2,
                   s.width() + 10, s.height() + 10);
    QPainterPath box;
    box.addRoundedRect(r, 12, 12);
    p.fillPath(box, canvas::withAlphaF(c, 0.12));
    p.strokePath(box, QPen(canvas::withAlphaF(c, 0.9), 2));
  }
  const QLineF line(anchor_, tip_);
  const qreal length = line.length();
  // pointAt() takes a share of the line, so the spans are divided by the length; this guard keeps
  // that division away from zero.
  if (length >= 1) {
    p.setPen(QPen(canvas::withAlphaF(c, 0.75), 2, Qt::SolidLine, Qt::RoundCap));
    for (const auto& [a, b] : dashSpans(length)) p.drawLine(line.pointAt(a / length), line.pointAt(b / length));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(canvas::withAlphaF(c, 0.2));
  p.drawEllipse(tip_, 20, 20);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(c, 2));
  p.drawEllipse(tip_, 20, 20);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(tip_, 3.5, 3.5);
  p.restore();
}

// constData() compares which shared buffer a list uses, which is cheap for large charts. Copies of
// one list count as equal, while a list built anew counts as changed even if it holds the same
// nodes.
bool EdgeTipDragPreviewPainter::shouldRepaint(const EdgeTipDragPreviewPainter& old) const {
  return !(old.tip_ == tip_ && old.anchor_ == anchor_ && old.nodes_.constData() == nodes_.constData());
}

// ---- arrows ---------------------------------------------------------------

namespace {

// One edge with waypoints is enough to switch drawings() and frame() to routing in straight mode
// too.
bool hasWaypoints(const QList<Edge>& edges) {
  return std::any_of(edges.begin(), edges.end(), [](const Edge& e) { return !e.waypoints.isEmpty(); });
}

// Compares live maps by content. A missing map differs from an empty one. With equal sizes,
// finding each key of a in b with the same value is enough, because a QHash filled by insert holds
// a key once.
template <typename Map>
bool geoEqual(const std::optional<Map>& a, const std::optional<Map>& b) {
  if (!a && !b) return true;
  if (!a || !b) return false;
  if (a->size() != b->size()) return false;
  for (auto it = a->constBegin(); it != a->constEnd(); ++it) {
    auto other = b->constFind(it.key());
    if (other == b->constEnd() || !(*other == it.value())) return false;
  }
  return true;
}

// Leaves the painter without a pen and with this colour as brush, so later drawing must set its
// own.
void fillCircle(QPainter& p, QPointF c, qreal r, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(c, r, r);
}

// A path keeps the converted form the paint engine makes of it (some 3 KB)
// from its first drawing for as long as it lives. The arrows' paths live
// with the frame, so each arrow is drawn from a copy of its own that goes
// with the drawing: drawing 10,000 arrows kept 60 MB, fresh memory each
// time a large chart was drawn. The copy has the same points, fill rule and
// shape hints, so the same pixels.
QPainterPath drawingCopy(const QPainterPath& path) {
  QPainterPath copy = path;
  if (copy.elementCount() > 0) {
    const QPainterPath::Element first = path.elementAt(0);
    copy.setElementPositionAt(0, first.x, first.y);  // detaches, nothing else
  }
  return copy;
}

void strokeCircle(QPainter& p, QPointF c, qreal r, const QColor& color, qreal width) {
  p.setPen(QPen(color, width));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r, r);
}

}  // namespace

// Lays the live position and size over a stored node. Either may be present alone, and a node that
// has neither comes back as it was.
FlowNode EdgePainter::effective(const FlowNode& node) const {
  std::optional<QPointF> pos;
  std::optional<QSizeF> size;
  if (in_.livePositions)
    if (auto it = in_.livePositions->constFind(node.id); it != in_.livePositions->constEnd()) pos = *it;
  if (in_.liveSizes)
    if (auto it = in_.liveSizes->constFind(node.id); it != in_.liveSizes->constEnd()) size = *it;
  if (!pos && !size) return node;
  FlowNodeChanges changes;
  changes.position = pos;
  changes.customSize = size;
  return node.copyWith(changes);
}

// Waypoints follow the source node only: a source dragged from (100, 100) to (130, 90) moves a
// waypoint at (200, 150) to (230, 140). Dragging the target leaves them in place. If nothing was
// moved, the input list itself is returned.
QList<Edge> EdgePainter::liveWaypointEdges() const {
  if (!in_.livePositions || in_.livePositions->isEmpty()) return in_.edges;
  // Stored positions are needed to work out how far a node has moved. For a repeated id the first
  // node counts, as in the lookups of drawings().
  QHash<NodeId, QPointF> stored;
  for (const FlowNode& n : in_.nodes)
    if (!stored.contains(n.id)) stored.insert(n.id, n.position);
  QList<Edge> result;
  bool replaced = false;
  for (const Edge& e : in_.edges) {
    auto live = in_.livePositions->constFind(e.from);
    auto old = stored.constFind(e.from);
    if (live != in_.livePositions->constEnd() && old != stored.constEnd() && *live != *old && !e.waypoints.isEmpty()) {
      const QPointF d = *live - *old;
      QList<QPointF> moved;
      for (const QPointF& w : e.waypoints) moved << w + d;
      result << e.copyWith(EdgeChanges{.waypoints = moved});
      replaced = true;
    } else {
      result << e;
    }
  }
  return replaced ? result : in_.edges;
}

// Works in two stages: first the routes for all edges that need them, then colour, width, path and
// head per edge. An edge whose source or target id is not in the node list is left out, so the
// result can be shorter than the edge list.
QList<std::pair<Edge, EdgePainter::EdgeDrawing>> EdgePainter::drawings() const {
  QList<std::pair<Edge, EdgeDrawing>> out;
  QHash<NodeId, const FlowNode*> byId;
  for (const FlowNode& n : in_.nodes)
    if (!byId.contains(n.id)) byId.insert(n.id, &n);

  const bool routedMode = in_.mode == EdgeRenderMode::elbow || hasWaypoints(in_.edges);
  QList<FlowNode> effNodes;
  std::shared_ptr<const RouteMap> routes;
  QSet<QString> rerouted;
  if (routedMode) {
    effNodes.reserve(in_.nodes.size());
    for (const FlowNode& n : in_.nodes) effNodes << effective(n);
    const bool live = (in_.livePositions && !in_.livePositions->isEmpty()) ||
                      (in_.liveSizes && !in_.liveSizes->isEmpty());
    // With nothing being dragged the cached routes are shared without a copy. The two branches
    // below handle a drag with a cache and the case of no cache at all.
    if (in_.cachedRoutes && !live) {
      routes = in_.cachedRoutes;
    } else if (in_.cachedRoutes) {
      // A drag moves a few nodes: their arrows follow, the rest stay as routed.
      QSet<NodeId> moving;
      if (in_.livePositions)
        for (auto it = in_.livePositions->cbegin(); it != in_.livePositions->cend(); ++it) moving.insert(it.key());
      if (in_.liveSizes)
        for (auto it = in_.liveSizes->cbegin(); it != in_.liveSizes->cend(); ++it) moving.insert(it.key());
      // The values point into effNodes, so that list must not be changed while this lookup is in
      // use.
      QHash<NodeId, const FlowNode*> effById;
      for (const FlowNode& n : std::as_const(effNodes))
        if (!effById.contains(n.id)) effById.insert(n.id, &n);
      // Works on a copy, because the cached map is shared and has to keep the routes from before
      // the drag.
      auto map = std::make_shared<RouteMap>(*in_.cachedRoutes);
      for (const Edge& e : liveWaypointEdges()) {
        if (!moving.contains(e.from) && !moving.contains(e.to)) continue;
        const FlowNode* f = effById.value(e.from, nullptr);
        const FlowNode* t = effById.value(e.to, nullptr);
        if (!f || !t) continue;
        RouteOptions o;
        o.fromPortId = e.fromPortId;
        o.toPortId = e.toPortId;
        o.waypoints = e.waypoints;
        map->insert(edgeKey(e), routeOrthogonal(effNodes, e.label, *f, *t, o));
        rerouted.insert(edgeKey(e));
      }
      routes = map;
    } else {
      // Without a cache all edges are routed together, and all of them count as rerouted.
      routes = std::make_shared<const RouteMap>(routeElbowEdges(effNodes, liveWaypointEdges()));
      for (const Edge& e : in_.edges) rerouted.insert(edgeKey(e));
    }
  }

  for (const Edge& e : in_.edges) {
    const FlowNode* fromRaw = byId.value(e.from, nullptr);
    const FlowNode* toRaw = byId.value(e.to, nullptr);
    if (!fromRaw || !toRaw) continue;
    const FlowNode from = effective(*fromRaw);
    const FlowNode to = effective(*toRaw);
    EdgeDrawing d;
    // Edges are matched by their end nodes, so parallel edges between the same two nodes flash
    // together; selection and hover below match the same way.
    d.flashing = in_.flashFromId && in_.flashToId && *in_.flashFromId == e.from && *in_.flashToId == e.to;
    if (d.flashing) {
      const FlashStyle f = flashStyleFor(in_.pulse);
      d.color = canvas::withAlphaF(QColor::fromRgba(0xFFD32F2F), f.lineAlpha);
      d.width = f.width;
      d.blur = f.blur;
    } else {
      d.color = in_.edgeColor;
      d.width = 3;
      // Later choices override earlier ones: the plain colour, then an end at the selected node,
      // then hover, then the selected edge. Flashing goes before them all, as it skips this
      // branch.
      if (in_.selectedNodeId && (e.from == *in_.selectedNodeId || e.to == *in_.selectedNodeId)) {
        d.color = QColor::fromRgba(0xFFFFD600);
        d.width = 4.5;
      }
      const bool isSelected = in_.selected && in_.selectedFromId && in_.selectedToId &&
                              *in_.selectedFromId == e.from && *in_.selectedToId == e.to;
      if (isSelected) {
        d.color = in_.accentColor;
        d.width = 5;
      } else if (in_.hovered && in_.hoveredFromId && in_.hoveredToId && *in_.hoveredFromId == e.from &&
                 *in_.hoveredToId == e.to) {
        d.color = in_.hoverColor;
        d.width = 4;
      }
    }
    const QString key = edgeKey(e);
    const auto tip = in_.liveEdgeTips.constFind(key);
    if (in_.mode == EdgeRenderMode::straight && e.waypoints.isEmpty()) {
      const auto [a, b] = straightEdgeEndpoints(from, to, e.fromPortId, e.toPortId);
      const QPointF end = tip != in_.liveEdgeTips.constEnd() ? *tip : b;
      d.path = QPainterPath(a);
      d.path.lineTo(end);
      d.points = {a, end};
    } else {
      Route route;
      if (routes)
        if (const Route* r = routes->find(key)) route = *r;
      d.rerouted = rerouted.contains(key);
      // No usable route was found under this key, so the edge is routed alone with just its ports
      // given. effNodes is filled here, because reaching this branch means elbow mode or an edge
      // with waypoints.
      if (route.isEmpty()) {
        route = routeOrthogonal(effNodes, e.label, from, to, RouteOptions{e.fromPortId, e.toPortId, {}, {}, {}});
        d.rerouted = true;
      }
      // A tip being dragged replaces only the end of the route. The earlier points stay, so the
      // last leg can become slanted.
      if (tip != in_.liveEdgeTips.constEnd() && route.size() > 1) route.last() = *tip;
      d.path = buildOrthogonalPath(route);
      d.points = route;
      d.routed = true;
    }
    // A head needs a direction, and one point gives none; such an edge keeps an empty head that
    // paintFrameLayer() skips.
    if (d.points.size() >= 2) {
      const ArrowGeometry g = arrowGeometryFor(d.points);
      d.head = arrowHeadPath(g.tip, g.angle, arrowHeadSize(d.width));
    }
    out.append({e, d});
  }
  return out;
}

// Takes the drawings and finds a place for each label in edge order, so an earlier label keeps its
// spot and later ones have to avoid it. In straight mode without waypoints effNodes stays empty
// and nodes play no part in that check.
EdgeLayerFrame EdgePainter::frame() const {
  EdgeLayerFrame frame;
  const bool routedMode = in_.mode == EdgeRenderMode::elbow || hasWaypoints(in_.edges);
  QList<FlowNode> effNodes;
  if (routedMode)
    for (const FlowNode& n : in_.nodes) effNodes << effective(n);

  const QFont labelFont = canvas::canvasFont(12);
  QList<QRectF> placed;
  const QList<std::pair<Edge, EdgeDrawing>> all = drawings();
  frame.items.reserve(all.size());
  for (const auto& [e, d] : all) {
    EdgeLayerFrame::Item item{e, d, std::nullopt, {}};
    // What the arrow may ink: its line, head and the selection dots, grown by
    // the pen and the blur (the traveling arrow stays within that too).
    const qreal reach = d.width + d.blur * 3 + 16;
    // A plain arrow of width 3 without blur is grown by 19 on each side. Bounds that are too small
    // would make paintFrameLayer() skip an arrow that still reaches into the exposed area.
    item.bounds = d.path.boundingRect().united(d.head.boundingRect()).adjusted(-reach, -reach, reach, reach);
    if (e.label) {
      const canvas::MeasuredText m = canvas::measureText(*e.label, canvas::TextStyle{labelFont, 0, 1, 260});
      // Only routed edges in elbow mode offer places along their bends. Others use the straight
      // line from first to last point, even when waypoints lead the arrow elsewhere.
      const QList<QPointF> candidates = (in_.mode == EdgeRenderMode::elbow && d.routed)
                                            ? edgeLabelCandidates(d.points)
                                            : edgeLabelCandidates({d.points.first(), d.points.last()});
      if (!candidates.isEmpty()) {
        // The extra 4 is a margin of 2 on each side; paintFrameLayer() starts the text 2 inside
        // the box to match.
        const QSizeF box(m.size.width() + 4, m.size.height() + 4);
        auto rectAt = [&box](QPointF c) {
          return QRectF(c.x() - box.width() / 2, c.y() - box.height() / 2, box.width(), box.height());
        };
        std::optional<QRectF> chosen;
        // The candidates are all tried with endShape true before any is tried with false.
        for (bool endShape : {true, false}) {
          for (const QPointF& c : candidates) {
            const QRectF r = rectAt(c);
            if (!labelRectCollides(r, endShape, e.from, effNodes, placed, e.to)) {
              chosen = r;
              break;
            }
          }
          if (chosen) break;
        }
        // If every place collides the first candidate is used anyway, so a label is never dropped
        // for lack of room.
        const QRectF r = chosen.value_or(rectAt(candidates.first()));
        placed << r;
        item.label = EdgeLayerFrame::Label{r, m};
        item.bounds = item.bounds.united(r);
      }
    }
    frame.items.append(std::move(item));
  }
  return frame;
}

void EdgePainter::paint(QPainter& p, QSizeF canvasSize) const { paintFrame(p, canvasSize, frame()); }

void EdgePainter::paintFrame(QPainter& p, QSizeF canvasSize, const EdgeLayerFrame& frame,
                             const std::optional<QRectF>& exposed) const {
  paintFrameLayer(p, canvasSize, frame, exposed, Layer::all, {});
}

// Draws marks, ports, arrows and waypoint handles in that order. Pulse, selection, ports and
// handles are read from the inputs, not the frame, so the frame should come from a painter with
// the same inputs. Drawing rest and then touching puts the dragged arrows above the others,
// whatever their order in the list.
void EdgePainter::paintFrameLayer(QPainter& p, QSizeF canvasSize, const EdgeLayerFrame& frame,
                                  const std::optional<QRectF>& exposed, Layer layer, const QSet<NodeId>& nodes) const {
  const auto visible = [&](const QRectF& r) { return !exposed || exposed->intersects(r); };
  const auto wanted = [&](const Edge& e) {
    if (layer == Layer::all) return true;
    const bool touching = nodes.contains(e.from) || nodes.contains(e.to);
    return layer == Layer::touching ? touching : !touching;
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Two faint marks: the canvas origin and its centre.
  if (layer != Layer::touching) {
    fillCircle(p, QPointF(0, 0), 4, QColor(0, 0, 0, 28));
    fillCircle(p, QPointF(canvasSize.width() / 2, canvasSize.height() / 2), 4, QColor(0, 0, 0, 28));
  }

  // Ports while a connection is being made.
  if (in_.connectFromId && layer != Layer::rest) {
    QHash<NodeId, const FlowNode*> byId;
    for (const FlowNode& n : in_.nodes)
      if (!byId.contains(n.id)) byId.insert(n.id, &n);
    auto portDots = [&](const FlowNode& n) {
      for (const NodePort& port : allPortsFor(n)) {
        const QPointF c = n.position + port.offset;
        fillCircle(p, c, 3.5, canvas::withAlphaF(in_.accentColor, 0.85));
        strokeCircle(p, c, 3.5, canvas::withAlphaF(Qt::white, 0.7), 1);
      }
    };
    const FlowNode* source = byId.value(*in_.connectFromId, nullptr);
    if (source) {
      // The port is picked as if the pointer were 1000 below the node.
      const QPointF c = pickOutputPort(*source, source->position + QPointF(0, 1000)).worldFor(*source);
      fillCircle(p, c, 8, canvas::withAlphaF(in_.accentColor, 0.3));
      fillCircle(p, c, 5, in_.accentColor);
      strokeCircle(p, c, 5, Qt::white, 1.5);
      portDots(*source);
    }
    // Comparing addresses works because source points into this same list. The source already has
    // its dots, drawn over its larger marker.
    for (const FlowNode& n : in_.nodes)
      if (&n != source) portDots(n);
  }

  const QFont labelFont = canvas::canvasFont(12);
  for (const EdgeLayerFrame::Item& item : frame.items) {
    if (!visible(item.bounds) || !wanted(item.edge)) continue;
    const Edge& e = item.edge;
    const EdgeDrawing& d = item.drawing;
    const qreal g = in_.pulse;
    if (!d.flashing) {
      p.setPen(QPen(d.color, d.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(drawingCopy(d.path));
    } else {
      // Worked out again from the pulse, because EdgeDrawing carries no line opacity or halo
      // width.
      const FlashStyle f = flashStyleFor(g);
      if (d.blur > 0) {
        const QColor halo = d.routed ? canvas::withAlphaF(QColor::fromRgba(0xFFF44336), f.lineAlpha * 0.14)
                                     : QColor::fromRgba(0xFFF44336);
        // The halo goes first and is wider, so the line covers its middle: at pulse 0.25 it is 4.7
        // + 8 = 12.7 wide.
        canvas::strokeBlurredPath(p, d.path, halo, d.width + f.haloExtra, d.blur);
      }
      canvas::strokeBlurredPath(p, d.path, d.color, d.width, d.blur);
      drawTravelingArrow(p, d.path, in_.arrowColor, g);
    }
    // Head.
    if (!d.head.isEmpty()) {
      if (d.flashing)
        canvas::strokeBlurredPath(p, d.head, canvas::withAlphaF(QColor::fromRgba(0xFFF44336), 0.12),
                                  std::max(d.width / 2, 2.0), d.blur * 0.6);
      if (d.blur > 0)
        canvas::fillBlurredPath(p, d.head, d.color, d.blur);
      else
        p.fillPath(drawingCopy(d.head), d.color);
    }
    const bool isSelected = in_.selected && in_.selectedFromId && in_.selectedToId && *in_.selectedFromId == e.from &&
                            *in_.selectedToId == e.to && !d.flashing;
    if (isSelected && !d.points.isEmpty()) {
      fillCircle(p, d.points.first(), 4.5, d.color);
      fillCircle(p, d.points.last(), 4.5, d.color);
    }

    // Label.
    if (item.label) {
      // Each label is drawn right after its own arrow, so an arrow later in the list can cross it.
      const QRectF& r = item.label->box;
      QPainterPath pill;
      pill.addRoundedRect(r, 6, 6);
      p.fillPath(pill, canvas::withAlphaF(Qt::black, 0.7));
      canvas::drawMeasuredText(p, item.label->text, labelFont, r.left() + 2, r.top() + 2, item.label->text.size.width(),
                               Qt::white);
    }
  }

  for (const QPointF& w : in_.waypointHandles) {
    if (layer == Layer::rest) break;
    fillCircle(p, w, 6, in_.waypointColor);
    strokeCircle(p, w, 6, Qt::white, 1.5);
  }
  p.restore();
}

bool EdgePainter::shouldRepaint(const EdgePainter& oldPainter) const {
  const EdgePaintInputs& o = oldPainter.in_;
  const EdgePaintInputs& n = in_;
  // Compared by shared buffer, so the caller should pass on the same lists while the chart is
  // unchanged; rebuilt lists ask for a repaint.
  if (o.nodes.constData() != n.nodes.constData() || o.edges.constData() != n.edges.constData()) return true;
  if (o.selectedNodeId != n.selectedNodeId || o.flashFromId != n.flashFromId || o.flashToId != n.flashToId ||
      o.pulse != n.pulse || o.showDebugMarkers != n.showDebugMarkers || o.selected != n.selected ||
      o.selectedFromId != n.selectedFromId || o.selectedToId != n.selectedToId || o.hovered != n.hovered ||
      o.hoveredFromId != n.hoveredFromId || o.hoveredToId != n.hoveredToId || o.edgeColor != n.edgeColor ||
      o.accentColor != n.accentColor || o.hoverColor != n.hoverColor || o.arrowColor != n.arrowColor ||
      o.connectFromId != n.connectFromId || o.waypointHandles.constData() != n.waypointHandles.constData() ||
      o.waypointColor != n.waypointColor)
    return true;
  if (o.mode != n.mode) return true;
  // The tips are a plain map, wrapped here only so that geoEqual() can take them like the other
  // two.
  const std::optional<QHash<QString, QPointF>> ot = o.liveEdgeTips, nt = n.liveEdgeTips;
  return !geoEqual(o.livePositions, n.livePositions) || !geoEqual(o.liveSizes, n.liveSizes) || !geoEqual(ot, nt);
}

// ---- rubber band ------------------------------------------------------------

void TempConnectPainter::paint(QPainter& p, QSizeF) const {
  // Start and end are settled first: over a node the end snaps from the pointer to the input port
  // chosen there.
  const QPointF start = pickOutputPort(in_.fromNode, in_.pointer).worldFor(in_.fromNode);
  std::optional<NodePort> port;
  QPointF end = in_.pointer;
  if (in_.hoverNode) {
    port = droppedInputPort(*in_.hoverNode, in_.pointer, in_.fromNode.position);
    end = port->worldFor(*in_.hoverNode);
  }
  QPointF s = start;
  // Start and end nearly coincide, so there is no direction for the head.
  if (QLineF(s, end).length() < 0.5) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  if (in_.mode == EdgeRenderMode::elbow) {
    const Route route = routePreview(in_.fromNode, end, in_.nodes, port ? port->side : NodePortSide::top);
    path = buildOrthogonalPath(route);
    if (!route.isEmpty()) end = route.last();
    // The head is turned by the last leg, so s moves to the point before the end. A leg from (100,
    // 50) to (100, 90) gives an angle of pi / 2, which points down the screen.
    if (route.size() > 1) s = route[route.size() - 2];
  } else {
    path = QPainterPath(s);
    path.lineTo(end);
  }
  p.strokePath(path, QPen(in_.color, 2.5, Qt::SolidLine, Qt::RoundCap));
  p.fillPath(arrowHeadPath(end, std::atan2(end.y() - s.y(), end.x() - s.x()), 12), in_.color);
  if (port && in_.hoverNode) {
    const QPointF c = port->worldFor(*in_.hoverNode);
    fillCircle(p, c, 7, canvas::withAlphaF(in_.color, 0.25));
    fillCircle(p, c, 4, in_.color);
  }
  p.restore();
}

// The hovered node is compared by id alone, so moving from one node to another, or onto or off a
// node, asks for a repaint.
bool TempConnectPainter::shouldRepaint(const TempConnectPainter& old) const {
  const auto hoverId = [](const TempConnectInputs& i) { return i.hoverNode ? std::optional<NodeId>(i.hoverNode->id) : std::nullopt; };
  return old.in_.fromNode.id != in_.fromNode.id || old.in_.pointer != in_.pointer || old.in_.mode != in_.mode ||
         hoverId(old.in_) != hoverId(in_);
}
