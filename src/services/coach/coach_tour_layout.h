#pragma once
// Where a spotlight tour puts its balloon and its arrow, from the overlay's
// size and the target's rectangle (both in overlay coordinates). Pure
// geometry, so the placement rules are tested without a window.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

struct CoachTourPlacement {
  double left = 0;
  double top = 0;
  double width = 0;
  bool above = false;  // the balloon lies above the target (false also without a target)
};

class CoachTourLayout {
 public:
  // The height the balloon is taken to have for placement.
  static constexpr double kBalloonHeight = 180;
  static constexpr double kGap = 16;
  static constexpr double kMinWidth = 280;
  static constexpr double kMaxWidth = 420;

  // `available`: the overlay's size; the width used is 50 less. `height`:
  // the balloon's laid-out height; one taller than kBalloonHeight is placed
  // by its own height, so that a long text does not cover its target.
  static CoachTourPlacement place(QSizeF available, const std::optional<QRectF>& target,
                                  double height = kBalloonHeight);

  // The arrow from the balloon (its centre, bottom edge when above, else its
  // top edge) to 8 above or below the target's centre.
  static std::pair<QPointF, QPointF> arrowEnds(const QRectF& balloon, const QRectF& target, bool above);
  // The curve's control point: the midpoint moved vertically by 0.2 × |dx|,
  // up when the start lies at or below the end, down otherwise.
  static QPointF arrowControl(QPointF start, QPointF end);
};
