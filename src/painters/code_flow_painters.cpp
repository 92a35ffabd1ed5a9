/*
 * Computes and paints a flowchart preview: node outlines and text, and the connections between
 * nodes. The free functions in codeflow turn boxes and points into outlines, borders, routes and
 * label rectangles, and the two painter classes call them. The edge painter shifts node positions
 * by an origin, gets one point list per edge from edgePoints, then draws line, head and label edge
 * by edge. It caches shifted nodes and elbow routes in mutable members, filled on first use from
 * data fixed at construction. Placed labels are collected afresh in each paint, so that later
 * labels can avoid earlier ones.
 */
#include "painters/code_flow_painters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "models/edge_hit_test.h"
#include "models/node_size.h"
#include "painters/paint_support.h"

namespace codeflow {

QPainterPath nodeOutline(FlowNodeShape shape, QSizeF size) {
  const qreal w = size.width(), h = size.height(), cx = w / 2, cy = h / 2;
  QPainterPath path;
  switch (shape) {
    case FlowNodeShape::rectangle:
      path.addRoundedRect(QRectF(0, 0, w, h), 4, 4);
      break;
    case FlowNodeShape::rounded:
      // A radius of half the height makes the two ends full half circles when the box is at least
      // as wide as it is high.
      path.addRoundedRect(QRectF(0, 0, w, h), h / 2, h / 2);
      break;
    case FlowNodeShape::diamond:
      path.moveTo(cx, 0);
      path.lineTo(w, cy);
      path.lineTo(cx, h);
      path.lineTo(0, cy);
      path.closeSubpath();
      break;
    case FlowNodeShape::circle:
      path.addEllipse(QRectF(0, 0, w, h));
      break;
    case FlowNodeShape::parallelogram:
      // The slant is 0.18 of the width: in a box 100 wide the top edge runs from 18 to 100 and the
      // bottom edge from 0 to 82.
      path.moveTo(0.18 * w, 0);
      path.lineTo(w, 0);
      path.lineTo(w - 0.18 * w, h);
      path.lineTo(0, h);
      path.closeSubpath();
      break;
    case FlowNodeShape::hexagon:
      path.moveTo(0.25 * w, 0);
      path.lineTo(w - 0.25 * w, 0);
      path.lineTo(w, cy);
      path.lineTo(w - 0.25 * w, h);
      path.lineTo(0.25 * w, h);
      path.lineTo(0, cy);
      path.closeSubpath();
      break;
  }
  return path;
}

// tx and ty are fractions of the vector d, not distances, and the smaller one marks the side
// reached first. For a box of 100 by 40 around (0, 0) and a target at (200, 50), tx is 0.25 and ty
// is 0.4, giving (50, 12.5). A target inside the box gives a factor above 1, so the result still
// lies on the border, beyond the target.
QPointF borderPoint(const QRectF& rect, QPointF target) {
  const QPointF c = rect.center();
  const QPointF d = target - c;
  // Without this return both factors would be infinite, and infinity times zero is not a number.
  if (d.x() == 0 && d.y() == 0) return c;
  constexpr qreal kInf = std::numeric_limits<qreal>::infinity();
  const qreal tx = d.x() > 0 ? (rect.right() - c.x()) / std::abs(d.x())
                   : d.x() < 0 ? (c.x() - rect.left()) / std::abs(d.x())
                               : kInf;
  const qreal ty = d.y() > 0 ? (rect.bottom() - c.y()) / std::abs(d.y())
                   : d.y() < 0 ? (c.y() - rect.top()) / std::abs(d.y())
                               : kInf;
  return c + d * std::min(tx, ty);
}

QList<QPointF> straightPoints(const QRectF& fromBox, const QRectF& toBox) {
  return {borderPoint(fromBox, toBox.center()), borderPoint(toBox, fromBox.center())};
}

QPainterPath arrowHead(QPointF previous, QPointF tip) {
  // The direction comes from the last segment alone. For a segment heading right into (100, 50)
  // the two back corners are near (91.9, 46.1) and (91.9, 53.9). Two equal points give an angle of
  // 0, a head pointing right.
  const qreal a = std::atan2(tip.y() - previous.y(), tip.x() - previous.x());
  QPainterPath path;
  path.moveTo(tip);
  path.lineTo(tip - 9 * QPointF(std::cos(a - 0.45), std::sin(a - 0.45)));
  path.lineTo(tip - 9 * QPointF(std::cos(a + 0.45), std::sin(a + 0.45)));
  path.closeSubpath();
  return path;
}

namespace {

// The outward normal of the box side a port point lies on; none when it
// lies on no side (a corner counts for neither).
std::optional<QPointF> sideNormal(QPointF p, const QRectF& box) {
  constexpr qreal kOn = 0.5;
  const bool top = std::abs(p.y() - box.top()) < kOn, bottom = std::abs(p.y() - box.bottom()) < kOn;
  const bool left = std::abs(p.x() - box.left()) < kOn, right = std::abs(p.x() - box.right()) < kOn;
  // A point near a corner matches two sides and a point away from the sides matches none; neither
  // has one clear outward direction, so the caller leaves that end alone.
  if (int(top) + int(bottom) + int(left) + int(right) != 1) return std::nullopt;
  if (top) return QPointF(0, -1);
  if (bottom) return QPointF(0, 1);
  return QPointF(left ? -1 : 1, 0);
}

// Gives the end point `end` (route[end]) a stub along its normal when the
// segment at it runs across the normal; `inner` is the neighbouring corner,
// `outer` the point before that.
void squareEnd(QList<QPointF>& route, qsizetype end, qsizetype inner, qsizetype outer, const QRectF& box) {
  const std::optional<QPointF> n = sideNormal(route[end], box);
  if (!n) return;
  const QPointF e = route[end], c = route[inner], o = route[outer];
  const QPointF along = c - e;
  // The dot product is the part of the last segment that runs along the normal. It is close to 0
  // when the segment slides along the side and larger when it leaves the port straight.
  if (std::abs(along.x() * n->x() + along.y() * n->y()) > 0.5) return;  // already head-on
  // The segment before the corner runs along the normal: the stub is cut
  // from it, at most 16 and at most half of it.
  const QPointF before = c - o;
  // Negative when the route approaches the box before the corner. For a top port at (50, 100) and
  // a route (-40, 20), (-40, 100), (50, 100), the normal is (0, -1), before is (0, 80) and room is
  // -80.
  const qreal room = before.x() * n->x() + before.y() * n->y();  // how far it travels against the normal
  const qreal stub = std::min<qreal>(16, -room / 2);
  // Also stops routes that move away from the box before the corner, where room is positive and
  // the stub negative. An approach of 6 would give a stub of 3 and stays as it is; 8 is the
  // shortest that is changed.
  if (stub < 4) return;
  // Corner and foot move out by the same amount, so the segment between them stays parallel to the
  // side. The route above becomes (-40, 20), (-40, 84), (50, 84), (50, 100), with a stub of 16.
  const QPointF corner = c + *n * stub, foot = e + *n * stub;
  route[inner] = corner;
  // The foot goes between the corner and the end point. At the route's last point that means
  // inserting before it, at the first point after it; either way the end point itself keeps its
  // coordinates.
  route.insert(end > inner ? end : end + 1, foot);
}

}  // namespace

QList<QPointF> squareRouteEnds(const QList<QPointF>& route, const QRectF& fromBox, const QRectF& toBox) {
  // With fewer than three points there is no corner to move, and the index of the outer point
  // would fall outside the list.
  if (route.size() < 3) return route;
  QList<QPointF> out = route;
  squareEnd(out, out.size() - 1, out.size() - 2, out.size() - 3, toBox);
  squareEnd(out, 0, 1, 2, fromBox);
  return out;
}

QColor textColorOn(const QColor& fill) {
  return canvas::relativeLuminance(fill) > 0.5 ? canvas::withAlphaF(Qt::black, 0.87) : QColor(Qt::white);
}

// The position is passed in rather than read from the node, so a dragged node can be boxed where
// it is shown. For a size of 120 by 60, position (200, 100) and origin (50, 20) the box starts at
// (90, 50).
QRectF nodeBox(const FlowNode& node, QPointF position, QPointF origin) {
  const QSizeF size = node.effectiveSize();
  const QPointF c = position - origin;
  return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
}

QHash<NodeId, QPointF> effectivePositions(const QList<FlowNode>& nodes, const QHash<NodeId, QPointF>& dragOffsets) {
  QHash<NodeId, QPointF> positions;
  positions.reserve(nodes.size());
  // A node without an entry in dragOffsets gets a zero offset. If an id occurs twice, the later
  // node's position replaces the earlier one.
  for (const FlowNode& n : nodes) positions.insert(n.id, n.position + dragOffsets.value(n.id));
  return positions;
}

QRectF sceneBounds(const QList<FlowNode>& nodes, const QHash<NodeId, QPointF>& dragOffsets) {
  if (nodes.isEmpty()) return QRectF(QPointF(-50, -50), QPointF(350, 250));
  QRectF all;
  for (const FlowNode& n : nodes) {
    const QRectF box = nodeBox(n, n.position + dragOffsets.value(n.id));
    // A null rectangle means no box has been taken yet, so the first box replaces it and the scene
    // is not stretched to include (0, 0).
    all = all.isNull() ? box : all.united(box);
  }
  return all.adjusted(-60, -60, 60, 60);
}

QTransform fitTransform(const QRectF& bounds, QSizeF view) {
  // The smaller ratio makes the whole scene fit both ways unless the lower limit steps in. Bounds
  // of 400 by 300 in a view of 800 by 900 give ratios 2 and 3, so 2, which is then cut to 1.5. The
  // bounds must not be empty, since their size is the divisor; the 60 margin in sceneBounds
  // provides for that.
  const qreal s = std::clamp(std::min(view.width() / bounds.width(), view.height() / bounds.height()), 0.15, 1.5);
  const QPointF c = bounds.center();
  QTransform t;
  // The translation is set before the scale, so it is in view units and a point x lands at x * s
  // plus the shift. That is why the centre is multiplied by s here.
  t.translate(view.width() / 2 - c.x() * s, view.height() / 2 - c.y() * s);
  t.scale(s, s);
  return t;
}

QRectF placeEdgeLabel(QSizeF textSize, const QList<QPointF>& points, const QList<FlowNode>& localNodes,
                      NodeId fromId, NodeId toId, const QList<QRectF>& placed) {
  // Padding of 5 at the sides and 2 above and below: a text of 30 by 12 takes a box of 40 by 16.
  // CodeFlowEdgePainter::paint uses the same 5 and 2 to place the text, so the numbers must change
  // together.
  const QSizeF box(textSize.width() + 10, textSize.height() + 4);
  const auto centred = [&box](QPointF c) {
    return QRectF(c.x() - box.width() / 2, c.y() - box.height() / 2, box.width(), box.height());
  };
  const QList<QPointF> candidates = points.size() < 2 ? QList<QPointF>{} : edgeLabelCandidates(points, 14);
  QPointF fallback;
  // Fewer than two points form no line to look for places along, so the label is centred on the
  // only point, or on (0, 0) when there is none.
  if (points.size() < 2) fallback = points.isEmpty() ? QPointF() : points.first();
  else if (!candidates.isEmpty()) fallback = candidates.first();
  // All candidates are tried under the strict rule before one is accepted under the relaxed rule,
  // so a later clear spot wins over an earlier one that touches the edge's own nodes.
  for (const bool strict : {true, false})
    for (const QPointF& c : candidates) {
      const QRectF r = centred(c);
      if (!labelRectCollides(r, strict, fromId, localNodes, placed, toId)) return r;
    }
  return centred(fallback);
}

}  // namespace codeflow

// ---- node -------------------------------------------------------------------

void CodeFlowNodePainter::paint(QPainter& p, QSizeF size) const {
  const qreal w = size.width(), h = size.height();
  const QColor fill = QColor::fromRgba(node_.color);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // A merge node is drawn as a ring with a dot and no text, and ignores the node's shape. The
  // early return needs its own restore to match the save above.
  if (node_.metadata && node_.metadata->value("role", "") == QLatin1String("merge")) {
    const qreal d = std::min(w, h);
    const QPointF c(w / 2, h / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(canvas::withAlphaF(fill, 0.9), 2.2));
    p.drawEllipse(c, d / 2, d / 2);
    // The dot scales with the ring between fixed limits: a diameter of 20 gives 4.5, a diameter of
    // 40 would give 9 and is held at 6.
    const qreal dot = std::clamp(d / 2 * 0.45, 2.0, 6.0);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, dot, dot);
    p.restore();
    return;
  }
  const QPainterPath outline = codeflow::nodeOutline(node_.shape, size);
  p.fillPath(outline, fill);
  p.strokePath(outline, QPen(isDark_ ? canvas::withAlphaF(Qt::white, 0.7) : canvas::withAlphaF(Qt::black, 0.38), 1.2));

  const QColor textColor = codeflow::textColorOn(fill);
  const QString title = node_.title.trimmed();
  const QString payload = node_.payload.value_or(QString()).trimmed();
  // A payload equal to the title would show the same words twice, so that case falls through to
  // the title alone. Both strings are trimmed first, so a payload of blanks counts as empty.
  if (!payload.isEmpty() && payload != title) {
    const QFont captionFont = canvas::canvasFont(9, QFont::DemiBold);
    const QFont bodyFont = canvas::canvasFont(11, QFont::DemiBold);
    const canvas::MeasuredText caption =
        canvas::measureText(title, {.font = captionFont, .maxLines = 1, .maxWidth = std::max<qreal>(0, w - 12)});
    const canvas::MeasuredText body = canvas::measureText(
        payload, {.font = bodyFont, .lineHeight = 1.25, .maxLines = kPreviewPayloadLines, .maxWidth = std::max<qreal>(0, w - 12)});
    // Centres caption, a gap of 2 and body as one block. In a node 60 high with a caption of 12
    // and a body of 28 the block is 42, so the caption starts at 9 and the body at 23.
    const qreal top = h / 2 - (caption.size.height() + 2 + body.size.height()) / 2;
    // The factor applies to the alpha the text colour already has: near-black text goes from 0.87
    // to about 0.63, white text from 1 to 0.72.
    canvas::drawMeasuredText(p, caption, captionFont, 0, top, w, canvas::withAlphaF(textColor, textColor.alphaF() * 0.72));
    canvas::drawMeasuredText(p, body, bodyFont, 0, top + caption.size.height() + 2, w, textColor);
  } else if (!title.isEmpty()) {
    const QFont font = canvas::canvasFont(11, QFont::DemiBold);
    const canvas::MeasuredText text =
        canvas::measureText(title, {.font = font, .maxLines = 2, .maxWidth = std::max<qreal>(0, w - 16)});
    canvas::drawMeasuredText(p, text, font, 0, (h - text.size.height()) / 2, w, textColor);
  }
  p.restore();
}

// ---- edges ------------------------------------------------------------------

CodeFlowEdgePainter::CodeFlowEdgePainter(QList<FlowNode> nodes, QList<Edge> edges, QHash<NodeId, QPointF> positions,
                                         QPointF origin, bool isDark, bool elbow)
    : nodes_(std::move(nodes)),
      edges_(std::move(edges)),
      positions_(std::move(positions)),
      origin_(origin),
      isDark_(isDark),
      elbow_(elbow) {}

// Compares whether the containers share the same data, not their contents. This stays cheap for
// large charts, but equal lists that were built separately count as changed, so callers keep
// repaints down by passing on copies of the same containers.
bool CodeFlowEdgePainter::shouldRepaint(const CodeFlowEdgePainter& old) const {
  return !nodes_.isSharedWith(old.nodes_) || !edges_.isSharedWith(old.edges_) ||
         !positions_.isSharedWith(old.positions_) || origin_ != old.origin_ || isDark_ != old.isDark_ ||
         elbow_ != old.elbow_;
}

// Copies of the nodes moved into the painter's own coordinates, made once. Nodes, positions and
// origin are set only at construction, so the cache needs no reset. A node with no entry in
// positions_ keeps its own position.
const QList<FlowNode>& CodeFlowEdgePainter::localNodes() const {
  if (!local_) {
    QList<FlowNode> local;
    local.reserve(nodes_.size());
    for (const FlowNode& n : nodes_)
      local << n.copyWith({.position = positions_.value(n.id, n.position) - origin_});
    local_ = std::move(local);
  }
  return *local_;
}

// The fallback for an edge that the shared routing has no entry for. It splits the shifted nodes
// into the two ends and the rest, which are passed to the router separately. The ends are looked
// up again by id because the nodes passed in are not shifted. An edge from a node to itself finds
// no second end and gets an empty list.
QList<QPointF> CodeFlowEdgePainter::orthogonalPoints(const FlowNode& from, const FlowNode& to, const Edge& edge) const {
  QList<FlowNode> others;
  std::optional<FlowNode> a, b;
  for (const FlowNode& n : localNodes()) {
    if (n.id == from.id && !a) a = n;
    else if (n.id == to.id && !b) b = n;
    else others << n;
  }
  if (!a || !b) return {};
  return routeOrthogonal(others, edge.label, *a, *b, {});
}

QList<QList<QPointF>> CodeFlowEdgePainter::edgePoints() const {
  QHash<NodeId, const FlowNode*> byId;
  // The first node with an id wins. The pointers refer to elements of nodes_, which does not
  // change during this call.
  for (const FlowNode& n : nodes_)
    if (!byId.contains(n.id)) byId.insert(n.id, &n);
  // The edges are routed together in one call and the result is kept; straight mode never pays for
  // it.
  if (elbow_ && !routes_) routes_ = routeElbowEdges(localNodes(), edges_);
  QList<QList<QPointF>> all;
  all.reserve(edges_.size());
  for (const Edge& e : edges_) {
    const FlowNode* from = byId.value(e.from);
    const FlowNode* to = byId.value(e.to);
    if (!from || !to) {
      // An empty list keeps the result in step with edges_, since paint reads both with the same
      // index.
      all << QList<QPointF>{};
      continue;
    }
    if (elbow_) {
      const Route* route = routes_->find(edgeKey(e));
      all << codeflow::squareRouteEnds(route ? *route : orthogonalPoints(*from, *to, e),
                                       codeflow::nodeBox(*from, positions_.value(from->id, from->position), origin_),
                                       codeflow::nodeBox(*to, positions_.value(to->id, to->position), origin_));
    } else {
      all << codeflow::straightPoints(codeflow::nodeBox(*from, positions_.value(from->id, from->position), origin_),
                                      codeflow::nodeBox(*to, positions_.value(to->id, to->position), origin_));
    }
  }
  return all;
}

void CodeFlowEdgePainter::paint(QPainter& p, QSizeF) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QColor lineColor = canvas::withAlphaF(isDark_ ? QColor(Qt::white) : QColor(Qt::black), 0.38);
  const QColor headColor = isDark_ ? canvas::withAlphaF(Qt::white, 0.6) : canvas::withAlphaF(Qt::black, 0.54);
  const QColor labelText = isDark_ ? canvas::withAlphaF(Qt::white, 0.7) : canvas::withAlphaF(Qt::black, 0.87);
  const QColor labelFill = QColor::fromRgba(isDark_ ? 0xCC1E1E1Eu : 0xCCFFFFFFu);
  QPen pen(lineColor, 1.6);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  const QFont labelFont = canvas::canvasFont(10, QFont::DemiBold);
  const QFontMetricsF metrics(labelFont);

  // Must be empty before the loop, or the rectangles of the previous paint would block the same
  // spots and push the labels elsewhere.
  placed_.clear();
  const QList<QList<QPointF>> points = edgePoints();
  for (qsizetype i = 0; i < edges_.size(); ++i) {
    const QList<QPointF>& pts = points[i];
    // Covers edges with a missing node or no route; the arrow head below needs the last two
    // points.
    if (pts.size() < 2) continue;
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts.constData(), int(pts.size()));
    p.setPen(Qt::NoPen);
    p.fillPath(codeflow::arrowHead(pts[pts.size() - 2], pts.last()), headColor);
    const QString label = edges_[i].label.value_or(QString()).trimmed();
    if (label.isEmpty()) continue;
    const QSizeF textSize(metrics.horizontalAdvance(label), metrics.height());
    // Each label sees those placed before it through placed_, so the order of the edges decides
    // which label gets the better spot.
    const QRectF r =
        codeflow::placeEdgeLabel(textSize, pts, localNodes(), edges_[i].from, edges_[i].to, placed_);
    placed_ << r;
    QPainterPath bg;
    bg.addRoundedRect(r, 6, 6);
    p.fillPath(bg, labelFill);
    p.setPen(labelText);
    p.setFont(labelFont);
    // drawText with a point takes the baseline, so the font's ascent is added to the padded top.
    p.drawText(QPointF(r.left() + 5, r.top() + 2 + metrics.ascent()), label);
  }
  p.restore();
}
