/*
 * Turns touch and right-button mouse events on the canvas's viewport into changes of the shared
 * view and into calls on the gesture controller. eventFilter hands touches to touch(), which
 * follows one sequence from TouchBegin to TouchEnd or TouchCancel and sorts it into tap, pan or
 * pinch. Pans and pinches end in setHeldView, which clamps the view before storing it. A single
 * tap is held back by a timer until it is clear that no second one follows.
 */
#include "pages/mobile/mobile_canvas_touch.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_view_control.h"
#include "widgets/flowchart_canvas.h"

namespace {
constexpr double kTapSlop = 8;       // pixels a tap may wander
constexpr double kDoubleTapSlop = 30;

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }
}  // namespace

MobileCanvasTouch::MobileCanvasTouch(FlowchartCanvas& canvas, MobileEditorState& state,
                                     MobileGestureController& gestures, QObject* parent)
    : QObject(parent), canvas_(canvas), state_(state), gestures_(gestures) {
  // Without this attribute Qt sends the viewport no touch events, only the mouse events it makes
  // from them.
  canvas_.viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
  canvas_.viewport()->installEventFilter(this);
  tapTimer_ = new QTimer(this);
  tapTimer_->setSingleShot(true);
  connect(tapTimer_, &QTimer::timeout, this, [this] { gestures_.onBackgroundTap(); });
}

MobileView MobileCanvasTouch::pinchedView(const MobileView& start, QPointF fromCentre, double startDistance,
                                          QPointF toCentre, double distance) {
  // The scene point under the fingers is found with the old scale and pinned with the new one.
  // From scale 1 with no offset, centre (100, 100) moving to (120, 100) and distance 100 growing
  // to 120 give scale 1.2 and offset (0, -20).
  const double factor = startDistance > 0 ? distance / startDistance : 1.0;
  const double s = std::clamp(start.s * factor, MobileViewControl::kMinZoom, MobileViewControl::kMaxZoom);
  const QPointF scene = start.toScene(fromCentre);
  return {s, toCentre.x() - scene.x() * s, toCentre.y() - scene.y() * s};
}

void MobileCanvasTouch::setHeldView(const MobileView& v) {
  state_.setView(MobileViewControl::clampedToMargin(v, QSizeF(canvas_.viewport()->size())));
}

bool MobileCanvasTouch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != canvas_.viewport()) return false;
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return touch(static_cast<QTouchEvent*>(event));
    case QEvent::MouseButtonPress: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::RightButton) return false;
      rightPan_ = true;
      rightLast_ = m->position();
      return true;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (!rightPan_) return false;
      const QPointF d = m->position() - rightLast_;
      rightLast_ = m->position();
      MobileView v = state_.view();
      v.tx += d.x();
      v.ty += d.y();
      setHeldView(v);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() != Qt::RightButton || !rightPan_) return false;
      rightPan_ = false;
      return true;
    }
    default:
      return false;
  }
}

bool MobileCanvasTouch::touch(QTouchEvent* e) {
  const QList<QEventPoint>& points = e->points();
  if (e->type() == QEvent::TouchBegin) {
    if (points.isEmpty()) return false;
    // A touch that lands on a node (or a handle) is the node's: Qt turns it
    // into the mouse events the node views follow.
    const QPointF at = points.first().position();
    if (points.size() == 1 && canvas_.nodeAt(at)) return false;
    active_ = true;
    moved_ = false;
    pinching_ = false;
    start_ = last_ = at;
    // A second tap must land while the first one's timer runs and within kDoubleTapSlop of where
    // that one began. Stopping the timer then keeps the first from being reported as a single tap.
    secondTap_ = tapTimer_->isActive() && distance(at, lastTapAt_) <= kDoubleTapSlop;
    if (secondTap_) {
      tapTimer_->stop();
      gestures_.onBackgroundDoubleTapDown(state_.view().toScene(at));
    } else {
      gestures_.onBackgroundDown(state_.view().toScene(at));
    }
    if (points.size() >= 2) {
      pinching_ = true;
      moved_ = true;
      pinchView_ = state_.view();
      pinchCentre_ = (points[0].position() + points[1].position()) / 2;
      pinchDistance_ = std::max(1.0, distance(points[0].position(), points[1].position()));
    }
    e->accept();
    return true;
  }
  if (!active_) return false;
  if (e->type() == QEvent::TouchCancel) {
    active_ = pinching_ = false;
    return true;
  }
  QList<QPointF> pressed;
  for (const QEventPoint& p : points)
    if (p.state() != QEventPoint::State::Released) pressed << p.position();
  if (pressed.size() >= 2) {
    const QPointF centre = (pressed[0] + pressed[1]) / 2;
    const double dist = std::max(1.0, distance(pressed[0], pressed[1]));
    // The first two-finger event only records the baseline. Later ones are computed from that
    // baseline, not from the current view, so the effects of clamping don't add up.
    if (!pinching_) {
      pinching_ = true;
      moved_ = true;
      pinchView_ = state_.view();
      pinchCentre_ = centre;
      pinchDistance_ = dist;
    } else {
      setHeldView(pinchedView(pinchView_, pinchCentre_, pinchDistance_, centre, dist));
    }
  } else if (pressed.size() == 1 && !pinching_) {
    // After a pinch the finger left down is ignored until the sequence ends, so lifting one finger
    // doesn't make the view jump.
    const QPointF at = pressed.first();
    // last_ follows the finger even inside the slop, so a pan starts smoothly: positions 6 and
    // then 10 pixels from the start pan by 4.
    if (!moved_ && distance(at, start_) > kTapSlop) moved_ = true;
    if (moved_ && state_.panEnabled) {
      MobileView v = state_.view();
      v.tx += at.x() - last_.x();
      v.ty += at.y() - last_.y();
      setHeldView(v);
    }
    last_ = at;
  }
  if (e->type() == QEvent::TouchEnd) {
    active_ = false;
    if (!moved_) {
      if (secondTap_) {
        gestures_.onBackgroundDoubleTap();
      } else {
        lastTapAt_ = start_;
        tapTimer_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
      }
    }
    pinching_ = false;
  }
  e->accept();
  return true;
}
