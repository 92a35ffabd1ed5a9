#pragma once
// The geometry of editing a node box on the canvas: the resize handles, what
// dragging one does to the box, and the grid that positions snap to. Pure
// functions, so the canvas and the node views only forward pointer moves.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The eight handles of a selected node, clockwise from the top-left corner.
enum class ResizeHandle { topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left };

inline constexpr int kResizeHandleCount = 8;
// Bounds of a box resized by hand.
inline constexpr QSizeF kMinResizedNodeSize{60, 40};
inline constexpr QSizeF kMaxResizedNodeSize{600, 400};
// The spacing of the canvas grid that snapping uses.
inline constexpr double kSnapGridStep = 20;

// The handle centres of a box, in ResizeHandle order.
QList<QPointF> resizeHandlePoints(const QRectF& box);

struct NodeBox {
  QPointF centre;
  QSizeF size;
  bool operator==(const NodeBox&) const = default;
};

// The box after its handle moved by `delta`. A handle on the top or left
// side moves the centre by half the delta along that axis; one on the right
// or bottom leaves the centre and grows the box around it. The size stays
// within kMinResizedNodeSize ... kMaxResizedNodeSize.
NodeBox resizedNodeBox(const NodeBox& box, ResizeHandle handle, QPointF delta);

// The grid point nearest to p (halves round away from zero).
QPointF snapToGrid(QPointF p, double step = kSnapGridStep);
