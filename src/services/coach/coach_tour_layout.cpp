/*
 * Computes where a tour balloon goes and how its arrow bends, from sizes and rectangles alone. A
 * balloon without a target is centred; otherwise it goes above the target if it fits there, else
 * below, else on the roomier side. The chosen side then decides which edges the arrow joins.
 */
#include "services/coach/coach_tour_layout.h"

#include <algorithm>
#include <cmath>

CoachTourPlacement CoachTourLayout::place(QSizeF available, const std::optional<QRectF>& target, double height) {
  const double w = available.width() - 50, h = available.height();
  const double balloon = std::max(kBalloonHeight, height);
  CoachTourPlacement p;
  p.width = std::clamp(w, kMinWidth, kMaxWidth);
  if (!target) {
    p.left = (w - p.width) / 2;
    p.top = (h - balloon) / 2;
    return p;
  }
  const QRectF& r = *target;
  // The inner max keeps the upper bound from dropping below kGap, since std::clamp requires
  // ordered bounds.
  p.left = std::clamp(r.center().x() - p.width / 2, kGap, std::max(kGap, w - p.width - kGap));
  const double roomAbove = r.top() - kGap, roomBelow = h - r.bottom() - kGap;
  if (roomAbove > balloon) {
    p.above = true;
    p.top = r.top() - balloon - kGap;
  } else if (roomBelow > balloon) {
    p.top = r.bottom() + kGap;
  } else if (roomAbove > roomBelow) {
    p.above = true;
    // Neither side has room, so the balloon is held kGap from the edge and may overlap the target.
    p.top = kGap;
  } else {
    p.top = h - balloon - kGap;
  }
  return p;
}

std::pair<QPointF, QPointF> CoachTourLayout::arrowEnds(const QRectF& balloon, const QRectF& target, bool above) {
  const QPointF start(balloon.center().x(), above ? balloon.bottom() : balloon.top());
  const QPointF end(target.center().x(), above ? target.top() - 8 : target.bottom() + 8);
  return {start, end};
}

QPointF CoachTourLayout::arrowControl(QPointF start, QPointF end) {
  const QPointF mid = (start + end) / 2;
  // From (100, 300) to (200, 100) the lift is 20, so the control point is (150, 180). A vertical
  // arrow gets no bend.
  const double lift = 0.2 * std::abs(start.x() - end.x());
  return QPointF(mid.x(), start.y() >= end.y() ? mid.y() - lift : mid.y() + lift);
}
