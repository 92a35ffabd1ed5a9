/*
 * Does the arithmetic for the canvas's zoom and translation and for the minimap. zoomBy(),
 * centerOnPoint() and centerView() all end in set(), which alone writes the three numbers and
 * emits changed(). fitTransform() and clampedToMargin() return a transform and leave the view
 * untouched. For the minimap, MinimapGeometry::of() comes first: the conversions work with the
 * bounds, scale and offset it fills in.
 */
#include "controllers/desktop/view_transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "models/flowchart_model.h"

void ViewTransform::set(double zoom, QPointF t) {
  // The comparison is exact: repeating the same values stays silent, so a listener that writes the
  // view back does not start an endless round.
  if (zoom == zoom_ && t.x() == tx_ && t.y() == ty_) return;
  zoom_ = zoom;
  tx_ = t.x();
  ty_ = t.y();
  Q_EMIT changed();
}

QSizeF ViewTransform::viewportSize() const {
  if (canvasSize_.width() > 0 && canvasSize_.height() > 0) return canvasSize_;
  return estimate_ ? estimate_() : QSizeF();
}

QPointF ViewTransform::toScene(QPointF p) const {
  if (zoom_ <= 0) return p;
  return {(p.x() - tx_) / zoom_, (p.y() - ty_) / zoom_};
}

QPointF ViewTransform::fromScene(QPointF p) const { return {p.x() * zoom_ + tx_, p.y() * zoom_ + ty_}; }

// Solves for the translation that keeps the scene point under the box's middle in place. In an 800
// x 600 box at zoom 1 and translation (0, 0), factor 1.25 gives (400 - 400 * 1.25, 300 - 300 *
// 1.25) = (-100, -75), and scene point (400, 300) is still shown at (400, 300). At a zoom limit
// the clamped zoom equals the old one and nothing moves.
void ViewTransform::zoomBy(double factor) {
  const double z = zoom_;
  const double z2 = std::clamp(factor * z, kMinZoom, kMaxZoom);
  if (z2 == z || z <= 0) return;
  const QSizeF box = viewportSize();
  const double cx = box.width() / 2, cy = box.height() / 2;
  set(z2, {cx - (cx - tx_) / z * z2, cy - (cy - ty_) / z * z2});
}

void ViewTransform::centerOnPoint(QPointF p) {
  if (canvasSize_.width() <= 0 || canvasSize_.height() <= 0) return;
  set(zoom_, {canvasSize_.width() / 2 - p.x() * zoom_, canvasSize_.height() / 2 - p.y() * zoom_});
}

QTransform ViewTransform::fitTransform(const QList<FlowNode>& nodes, QSizeF viewport) {
  if (nodes.isEmpty()) return {};
  QRectF box;
  for (const FlowNode& n : nodes) {
    const QRectF r = n.boundingRect();
    box = box.isNull() ? r : box.united(r);
  }
  // The 240 leaves 120 scene units free on each side when the scale is not clamped. A 760 x 360
  // box in an 800 x 600 viewport gives min(800 / 1000, 600 / 600) = 0.8.
  const double w = std::max(1.0, box.width() + 240), h = std::max(1.0, box.height() + 240);
  double scale = std::min(viewport.width() / w, viewport.height() / h);
  if (!std::isfinite(scale)) scale = 0.85;
  scale = std::clamp(scale, kMinZoom, kMaxZoom);
  const QPointF c = box.center();
  return QTransform(scale, 0, 0, scale, viewport.width() / 2 - c.x() * scale, viewport.height() / 2 - c.y() * scale);
}

bool ViewTransform::centerView(const QList<FlowNode>& nodes) {
  if (nodes.isEmpty()) {
    set(1, {0, 0});
    return true;
  }
  const QSizeF v = viewportSize();
  if (v.width() <= 0 || v.height() <= 0) return false;
  setMatrix(fitTransform(nodes, v));
  return true;
}

QTransform ViewTransform::clampedToMargin(const QTransform& t) const {
  const QSizeF v = viewportSize();
  const double z = t.m11();
  if (z <= 0 || v.isEmpty()) return t;
  auto clampAxis = [z](double translation, double visible, double extent) {
    const double lo = -kBoundaryMargin, hi = extent + kBoundaryMargin;
    // The visible scene span is [-translation / z, (visible - translation) / z].
    const double span = visible / z;
    // A view wider than the grown scene cannot stay within it, so the scene's middle goes to the
    // view's middle. Returning here also keeps hi - span above lo, which std::clamp below needs.
    // Otherwise, at zoom 1, a translation of 3500 means left = -3500, which is raised to -3000 and
    // comes back as 3000.
    if (span >= hi - lo) return visible / 2 - (lo + hi) / 2 * z;
    const double left = std::clamp(-translation / z, lo, hi - span);
    return -left * z;
  };
  return QTransform(z, 0, 0, z, clampAxis(t.dx(), v.width(), kCanvasWidth), clampAxis(t.dy(), v.height(), kCanvasHeight));
}

// ---- minimap ------------------------------------------------------------------

MinimapGeometry MinimapGeometry::of(const QList<FlowNode>& nodes) {
  MinimapGeometry g;
  if (nodes.isEmpty()) return g;
  double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
  for (const FlowNode& n : nodes) {
    l = std::min(l, n.position.x() - kNodeW / 2);
    t = std::min(t, n.position.y() - kNodeH / 2);
    r = std::max(r, n.position.x() + kNodeW / 2);
    b = std::max(b, n.position.y() + kNodeH / 2);
  }
  // The padding makes the bounds at least 220 x 160 even for a single node, so neither division
  // below meets a zero. One node at (0, 0) gives scale min(160 / 220, 120 / 160) = 0.727 and
  // offset (0, 1.8), which centres it.
  g.bounds = QRectF(QPointF(l - kPad, t - kPad), QPointF(r + kPad, b + kPad));
  g.scale = std::min(kWidth / g.bounds.width(), kHeight / g.bounds.height());
  g.offset = QPointF((kWidth - g.bounds.width() * g.scale) / 2, (kHeight - g.bounds.height() * g.scale) / 2);
  g.empty = false;
  return g;
}

QPointF MinimapGeometry::toMinimap(QPointF p) const {
  return {(p.x() - bounds.left()) * scale + offset.x(), (p.y() - bounds.top()) * scale + offset.y()};
}

QPointF MinimapGeometry::toScene(QPointF m) const {
  if (scale <= 0) return {};
  return {(m.x() - offset.x()) / scale + bounds.left(), (m.y() - offset.y()) / scale + bounds.top()};
}

QRectF MinimapGeometry::nodeBox(QPointF position) const {
  const QPointF tl = toMinimap(position - QPointF(kNodeW / 2, kNodeH / 2));
  return {tl, QSizeF(std::max(4.0, kNodeW * scale), std::max(3.0, kNodeH * scale))};
}

QRectF MinimapGeometry::viewport(const ViewTransform& view) const {
  const QSizeF box = view.canvasSize();
  const double z = view.zoom();
  if (z <= 0 || box.width() <= 0 || box.height() <= 0) return {};
  const QPointF t = view.translation();
  const double left = (-t.x() / z - bounds.left()) * scale, top = (-t.y() / z - bounds.top()) * scale;
  return {left, top, box.width() / z * scale, box.height() / z * scale};
}
