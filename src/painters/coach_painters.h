#pragma once
// The spotlight tour's painting: the dimmed screen with a rounded hole and a
// soft ring around the spotlighted control (CoachMaskPainter), and the curved
// arrow from the balloon to the control (CoachArrowPainter). The ring's soft
// glow is stacked translucent strokes of growing width (a blur over a ring as
// large as the canvas would cost a frame); the arrow's shadow is blurred.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <optional>

class QPainter;
class QPainterPath;

struct CoachMaskPainter {
  std::optional<QRectF> hole;  // the target's rectangle; none: all dimmed, no ring
  QColor maskColor = QColor(0, 0, 0, 153);
  QColor ringColor = QColor(255, 255, 255, 230);
  double radius = 12;
  double margin = 6;

  // The hole as drawn: the target grown by the margin.
  std::optional<QRectF> holeRect() const;
  void paint(QPainter& p, const QRectF& area) const;
  bool shouldRepaint(const CoachMaskPainter& old) const;
};

struct CoachArrowPainter {
  QPointF start;  // on the balloon
  QPointF end;    // at the target
  QColor color = QColor(255, 255, 255, 242);
  QColor shadowColor = QColor(0, 0, 0, 115);

  // The curve and its two-stroke head, ending at `end`.
  QPainterPath path() const;
  // `opacity`: the fade of the balloon's animation.
  void paint(QPainter& p, double opacity = 1) const;
  bool shouldRepaint(const CoachArrowPainter& old) const;
};
