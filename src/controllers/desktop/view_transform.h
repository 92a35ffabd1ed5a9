#pragma once
// The workbench canvas's view: a zoom z (0.2 to 1.5) and a translation
// (tx, ty); a scene point p is shown at p * z + (tx, ty) in the canvas box.
// Zoom steps, centring on a point and fitting the whole chart are worked out
// here, without a widget; the canvas follows changed().
//
// Zoom steps go about the middle of the laid-out canvas box (before the box
// has a size, about the middle the window leaves for it). Fitting clamps to
// the same 0.2 ... 1.5 the view allows everywhere else.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <functional>

#include "models/flow_node.h"

class ViewTransform : public QObject {
  Q_OBJECT
 public:
  static constexpr double kMinZoom = 0.2;
  static constexpr double kMaxZoom = 1.5;
  static constexpr double kBoundaryMargin = 3000;
  static constexpr double kZoomIn = 1.25;
  static constexpr double kZoomOut = 0.8;

  explicit ViewTransform(QObject* parent = nullptr) : QObject(parent) {}

  double zoom() const { return zoom_; }
  QPointF translation() const { return {tx_, ty_}; }
  QTransform matrix() const { return QTransform(zoom_, 0, 0, zoom_, tx_, ty_); }
  // Sets zoom and translation as given (no clamping); notifies when changed.
  void set(double zoom, QPointF translation);
  void setMatrix(const QTransform& t) { set(t.m11(), {t.dx(), t.dy()}); }

  // The laid-out canvas box (empty until the canvas has a size).
  void setCanvasSize(QSizeF size) { canvasSize_ = size; }
  QSizeF canvasSize() const { return canvasSize_; }
  // The size the window leaves for the canvas, used before it is laid out.
  void setViewportEstimate(std::function<QSizeF()> estimate) { estimate_ = std::move(estimate); }
  QSizeF viewportSize() const;

  // Canvas-box point to scene point.
  QPointF toScene(QPointF boxPoint) const;
  QPointF fromScene(QPointF scenePoint) const;

  // Zoom by the factor (clamped) keeping the point at the canvas middle in place.
  void zoomBy(double factor);
  // The point in the middle of the canvas box at the current zoom; nothing
  // while the box has no size.
  void centerOnPoint(QPointF scenePoint);
  // Fits every node into the view: identity without nodes; nothing when the
  // viewport has no size yet (false then, so the caller can try again).
  bool centerView(const QList<FlowNode>& nodes);
  // The fit transform for the nodes in a viewport (identity without nodes).
  static QTransform fitTransform(const QList<FlowNode>& nodes, QSizeF viewport);
  // The transform moved so the visible part stays within the scene grown by
  // the boundary margin (centred where the view is larger than that).
  QTransform clampedToMargin(const QTransform& t) const;

 Q_SIGNALS:
  void changed();

 private:
  double zoom_ = 1, tx_ = 0, ty_ = 0;
  QSizeF canvasSize_;
  std::function<QSizeF()> estimate_;
};

// The canvas minimap: the chart's bounds, the scale and offset that fit them
// into the 160 x 120 box, and the way back from a press to a scene point.
// Boxes are centred on the nodes' positions (120 x 60 scene units each).
struct MinimapGeometry {
  static constexpr double kWidth = 160, kHeight = 120, kNodeW = 120, kNodeH = 60, kPad = 50;
  QRectF bounds;   // scene units
  double scale = 0;
  QPointF offset;  // minimap pixels
  bool empty = true;

  static MinimapGeometry of(const QList<FlowNode>& nodes);
  QPointF toMinimap(QPointF scene) const;
  QPointF toScene(QPointF minimap) const;
  // A node's box in minimap pixels (at least 4 x 3).
  QRectF nodeBox(QPointF position) const;
  // The part of the scene the canvas shows, in minimap pixels (empty at (0, 0)
  // when the canvas has no size).
  QRectF viewport(const ViewTransform& view) const;
};
