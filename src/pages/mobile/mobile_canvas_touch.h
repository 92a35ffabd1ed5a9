#pragma once
// Touch and mouse on the phone screen's canvas, beyond what the canvas does
// by itself (wheel zoom, a left-button drag on the empty canvas pans, node
// drags): two fingers zoom about their centre (0.2 ... 1.5) and pan, one
// finger on the empty canvas pans in Navigate mode only, taps and double
// taps on the empty canvas go to the gesture controller, and a drag with the
// right mouse button pans. Touches that begin on a node are left to the node.
//
// Installed as an event filter on the canvas's viewport; it moves the view
// through the screen state, which the canvas follows.

#include <QObject>
#include <QPointF>
#include <optional>

#include "controllers/mobile/mobile_editor_state.h"

class FlowchartCanvas;
class MobileGestureController;
class QTimer;
class QTouchEvent;

class MobileCanvasTouch : public QObject {
  Q_OBJECT
 public:
  MobileCanvasTouch(FlowchartCanvas& canvas, MobileEditorState& state, MobileGestureController& gestures,
                    QObject* parent = nullptr);

  // The view after a pinch from `start`: the scene point under `fromCentre`
  // comes under `toCentre`, the scale times `distance / startDistance`,
  // within 0.2 ... 1.5.
  static MobileView pinchedView(const MobileView& start, QPointF fromCentre, double startDistance, QPointF toCentre,
                                double distance);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool touch(QTouchEvent* e);
  void setHeldView(const MobileView& v);

  FlowchartCanvas& canvas_;
  MobileEditorState& state_;
  MobileGestureController& gestures_;
  // One touch sequence on the empty canvas.
  bool active_ = false;
  bool moved_ = false;
  bool pinching_ = false;
  bool secondTap_ = false;
  QPointF start_, last_;
  MobileView pinchView_;
  QPointF pinchCentre_;
  double pinchDistance_ = 1;
  // The last tap, waiting to know whether a second one follows.
  QTimer* tapTimer_;
  QPointF lastTapAt_;
  // A drag with the right mouse button.
  bool rightPan_ = false;
  QPointF rightLast_;
};
