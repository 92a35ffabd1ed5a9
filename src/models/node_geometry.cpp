/*
 * Stateless geometry for editing nodes: where a box's resize handles sit, what box a handle drag
 * gives, and rounding a point to a grid.
 */
#include "models/node_geometry.h"

#include <algorithm>
#include <cmath>

QList<QPointF> resizeHandlePoints(const QRectF& box) {
  const qreal l = box.left(), t = box.top(), w = box.width(), h = box.height();
  return {{l, t},         {l + w / 2, t},     {l + w, t},     {l + w, t + h / 2},
          {l + w, t + h}, {l + w / 2, t + h}, {l, t + h},     {l, t + h / 2}};
}

NodeBox resizedNodeBox(const NodeBox& box, ResizeHandle handle, QPointF delta) {
  qreal cx = box.centre.x(), cy = box.centre.y();
  qreal w = box.size.width(), h = box.size.height();
  const qreal dx = delta.x(), dy = delta.y();
  switch (handle) {
    // Moving the centre by half the drag holds the opposite edge: centre 100, width 80 and dx 10
    // give 105 and 70, with the right edge at 140 both times.
    case ResizeHandle::topLeft: cx += dx / 2; cy += dy / 2; w -= dx; h -= dy; break;
    case ResizeHandle::top: cy += dy / 2; h -= dy; break;
    case ResizeHandle::topRight: cy += dy / 2; w += dx; h -= dy; break;
    case ResizeHandle::right: w += dx; break;
    case ResizeHandle::bottomRight: w += dx; h += dy; break;
    case ResizeHandle::bottom: h += dy; break;
    case ResizeHandle::bottomLeft: cx += dx / 2; w -= dx; h += dy; break;
    case ResizeHandle::left: cx += dx / 2; w -= dx; break;
  }
  // A drag past the opposite edge makes the size negative; it ends at the minimum.
  w = std::clamp(w, kMinResizedNodeSize.width(), kMaxResizedNodeSize.width());
  h = std::clamp(h, kMinResizedNodeSize.height(), kMaxResizedNodeSize.height());
  return {QPointF(cx, cy), QSizeF(w, h)};
}

QPointF snapToGrid(QPointF p, double step) {
  // Halves round away from zero: with step 20, 50 becomes 60 and -50 becomes -60. The step must
  // not be zero.
  return QPointF(std::round(p.x() / step) * step, std::round(p.y() / step) * step);
}
