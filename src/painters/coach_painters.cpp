/*
 * Paints two pieces of a spotlight tour with QPainter: a dimming fill with a hole cut out of it,
 * and a curved arrow. The geometry comes from const methods, holeRect and path, which the paint
 * methods call before they fill or stroke. Both paints save and restore the painter, so their
 * pens, brushes and opacity do not reach the caller's later drawing.
 */
#include "painters/coach_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "painters/paint_support.h"
#include "services/coach/coach_tour_layout.h"

std::optional<QRectF> CoachMaskPainter::holeRect() const {
  if (!hole) return std::nullopt;
  return hole->adjusted(-margin, -margin, margin, margin);
}

void CoachMaskPainter::paint(QPainter& p, const QRectF& area) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath dim;
  dim.addRect(area);
  const std::optional<QRectF> r = holeRect();
  QPainterPath holePath;
  if (r) {
    holePath.addRoundedRect(*r, radius, radius);
    dim = dim.subtracted(holePath);
  }
  p.fillPath(dim, maskColor);
  if (r) {
    // A soft glow (wide faint strokes) under the crisp ring.
    p.setBrush(Qt::NoBrush);
    // The widths run from 26 down to 6, so the strokes overlap most next to the ring. With the
    // default ring alpha of about 0.9 each stroke has about 0.063, and all six together reach
    // about 0.32 there.
    for (int i = 6; i >= 1; --i) {
      QColor glow = ringColor;
      glow.setAlphaF(ringColor.alphaF() * 0.07);
      p.setPen(QPen(glow, 2 + i * 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(holePath);
    }
    p.setPen(QPen(ringColor, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(holePath);
  }
  p.restore();
}

bool CoachMaskPainter::shouldRepaint(const CoachMaskPainter& old) const {
  return hole != old.hole || maskColor != old.maskColor || ringColor != old.ringColor;
}

QPainterPath CoachArrowPainter::path() const {
  const QPointF control = CoachTourLayout::arrowControl(start, end);
  QPainterPath path(start);
  path.quadTo(control, end);
  // The head follows the curve's final direction (control point to end).
  const double angle = std::atan2(end.y() - control.y(), end.x() - control.x());
  // Each stroke starts again at the end point and goes 10 units back. For a curve that ends
  // heading right, that is about 9.2 to the left and 3.9 up or down.
  for (double turn : {-0.4, 0.4}) {
    path.moveTo(end);
    path.lineTo(end - QPointF(std::cos(angle + turn), std::sin(angle + turn)) * 10);
  }
  return path;
}

void CoachArrowPainter::paint(QPainter& p, double opacity) const {
  if (opacity <= 0) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(opacity);
  p.setBrush(Qt::NoBrush);
  const QPainterPath arrow = path();
  canvas::strokeBlurredPath(p, arrow, shadowColor, 3, 4);
  p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(arrow);
  p.restore();
}

bool CoachArrowPainter::shouldRepaint(const CoachArrowPainter& old) const {
  return start != old.start || end != old.end || color != old.color;
}
