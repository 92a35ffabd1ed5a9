/*
 * Draws the phone icons as strokes and filled shapes in a 24-unit square that is scaled to the box
 * asked for. The painter is first moved and scaled, then one switch branch draws in grid units
 * with a shared round-capped pen. Branches that need another pen or brush set it themselves, and
 * the final restore hands the painter back in the state it came in.
 */
#include "pages/mobile/mobile_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

void paintMobileIcon(QPainter& p, MobileIcon icon, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The smaller side decides the scale, and the icon is centred along the other. A 48 x 30 box
  // gives side 30, so the grid starts 9 pixels in from the left, a unit is 1.25 pixels and the
  // 2-unit pen is 2.5 wide.
  const double side = std::min(box.width(), box.height());
  p.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  p.scale(side / 24.0, side / 24.0);
  const QPen line(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  p.setBrush(Qt::NoBrush);
  // Fills without an outline, then puts the line pen and the empty brush back, so strokes drawn
  // after it in the same icon still show and aren't filled.
  auto solid = [&](const QPolygonF& poly) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(poly);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
  };
  switch (icon) {
    case MobileIcon::menu:
      for (double y : {7.0, 12.0, 17.0}) p.drawLine(QPointF(4, y), QPointF(20, y));
      break;
    case MobileIcon::play:
      solid(QPolygonF{{8, 5}, {19, 12}, {8, 19}});
      break;
    case MobileIcon::stop:
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
      break;
    case MobileIcon::pause:
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawRoundedRect(QRectF(7, 5, 3.5, 14), 1, 1);
      p.drawRoundedRect(QRectF(13.5, 5, 3.5, 14), 1, 1);
      break;
    case MobileIcon::stepNext:
      solid(QPolygonF{{6, 5}, {15, 12}, {6, 19}});
      p.drawLine(QPointF(18, 5.5), QPointF(18, 18.5));
      break;
    case MobileIcon::stepBack:
      // The mirror image of stepNext about x = 12: each x becomes 24 - x, so 6, 15 and 18 turn
      // into 18, 9 and 6.
      solid(QPolygonF{{18, 5}, {9, 12}, {18, 19}});
      p.drawLine(QPointF(6, 5.5), QPointF(6, 18.5));
      break;
    case MobileIcon::bell: {
      QPainterPath bell;
      bell.moveTo(6, 17);
      bell.lineTo(6, 11);
      bell.cubicTo(6, 7, 8.5, 4.5, 12, 4.5);
      bell.cubicTo(15.5, 4.5, 18, 7, 18, 11);
      bell.lineTo(18, 17);
      bell.closeSubpath();
      p.drawPath(bell);
      p.drawLine(QPointF(4.5, 17), QPointF(19.5, 17));
      // drawArc takes sixteenths of a degree, counts from three o'clock and turns
      // counter-clockwise for positive spans. From 180 over 180 degrees this is the lower half of
      // the ellipse, the clapper under the bell.
      p.drawArc(QRectF(10, 17.5, 4, 3.5), 180 * 16, 180 * 16);
      break;
    }
    case MobileIcon::grid:
    case MobileIcon::gridOff:
      p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
      p.drawLine(QPointF(9.5, 4), QPointF(9.5, 20));
      p.drawLine(QPointF(14.5, 4), QPointF(14.5, 20));
      p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
      p.drawLine(QPointF(4, 14.5), QPointF(20, 14.5));
      if (icon == MobileIcon::gridOff) p.drawLine(QPointF(3, 21), QPointF(21, 3));
      break;
    case MobileIcon::magnet: {
      QPainterPath u;
      u.moveTo(6, 4);
      u.lineTo(6, 12);
      u.cubicTo(6, 16, 8.5, 19, 12, 19);
      u.cubicTo(15.5, 19, 18, 16, 18, 12);
      u.lineTo(18, 4);
      // Flat caps end the thick stroke exactly at y = 4, so the lighter tips painted over it from
      // 4 to 7 cover it without sticking out.
      p.setPen(QPen(color, 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
      p.drawPath(u);
      p.setPen(QPen(color.lighter(160), 3.2, Qt::SolidLine, Qt::FlatCap));
      p.drawLine(QPointF(6, 4), QPointF(6, 7));
      p.drawLine(QPointF(18, 4), QPointF(18, 7));
      break;
    }
    case MobileIcon::elbow:
      p.drawPolyline(QPolygonF{{4, 5}, {4, 12}, {17, 12}, {17, 17}});
      // The shaft ends at y = 17, inside the head that spans 16 to 21, so its round cap is hidden
      // and no gap shows.
      solid(QPolygonF{{13.5, 16}, {20.5, 16}, {17, 21}});
      break;
    case MobileIcon::straight:
      p.drawLine(QPointF(5, 19), QPointF(17, 7));
      solid(QPolygonF{{12, 5.5}, {19.5, 4.5}, {18.5, 12}});
      break;
    case MobileIcon::copy:
      p.drawRoundedRect(QRectF(8.5, 8.5, 11, 11), 2, 2);
      p.drawPolyline(QPolygonF{{15.5, 5.5}, {15.5, 4.5}, {4.5, 4.5}, {4.5, 15.5}, {5.5, 15.5}});
      break;
    case MobileIcon::remove:
      p.drawLine(QPointF(4.5, 7), QPointF(19.5, 7));
      p.drawPolyline(QPolygonF{{9.5, 7}, {9.5, 4.5}, {14.5, 4.5}, {14.5, 7}});
      p.drawPolyline(QPolygonF{{6.5, 7}, {7.5, 20}, {16.5, 20}, {17.5, 7}});
      p.drawLine(QPointF(10.5, 10.5), QPointF(10.5, 16.5));
      p.drawLine(QPointF(13.5, 10.5), QPointF(13.5, 16.5));
      break;
    case MobileIcon::fit:
      p.drawPolyline(QPolygonF{{4, 9}, {4, 4}, {9, 4}});
      p.drawPolyline(QPolygonF{{15, 4}, {20, 4}, {20, 9}});
      p.drawPolyline(QPolygonF{{20, 15}, {20, 20}, {15, 20}});
      p.drawPolyline(QPolygonF{{9, 20}, {4, 20}, {4, 15}});
      p.drawRect(QRectF(9, 9, 6, 6));
      break;
    case MobileIcon::bug:
      p.drawEllipse(QRectF(7.5, 7.5, 9, 12));
      p.drawLine(QPointF(12, 11), QPointF(12, 19));
      p.drawLine(QPointF(7.5, 12), QPointF(4, 10.5));
      p.drawLine(QPointF(16.5, 12), QPointF(20, 10.5));
      p.drawLine(QPointF(7.5, 16), QPointF(4, 18));
      p.drawLine(QPointF(16.5, 16), QPointF(20, 18));
      p.drawLine(QPointF(9.5, 8), QPointF(8, 4.5));
      p.drawLine(QPointF(14.5, 8), QPointF(16, 4.5));
      break;
    case MobileIcon::zoomIn:
    case MobileIcon::zoomOut:
      p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
      p.drawLine(QPointF(15.5, 15.5), QPointF(20.5, 20.5));
      p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
      if (icon == MobileIcon::zoomIn) p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
      break;
    case MobileIcon::code:
      p.drawPolyline(QPolygonF{{8.5, 6.5}, {3.5, 12}, {8.5, 17.5}});
      p.drawPolyline(QPolygonF{{15.5, 6.5}, {20.5, 12}, {15.5, 17.5}});
      break;
    case MobileIcon::flame: {
      QPainterPath f;
      f.moveTo(12, 3);
      f.cubicTo(14, 7, 19, 9, 19, 14.5);
      f.cubicTo(19, 18.5, 16, 21, 12, 21);
      f.cubicTo(8, 21, 5, 18.5, 5, 14.5);
      f.cubicTo(5, 11.5, 7, 9.5, 8.5, 8);
      // These two curves cut the notch into the left side and lead back to the tip at (12, 3),
      // where the path began.
      f.cubicTo(8.5, 10.5, 9.5, 12, 11, 12.5);
      f.cubicTo(10.5, 9, 11, 5.5, 12, 3);
      f.closeSubpath();
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawPath(f);
      break;
    }
    case MobileIcon::chevronRight:
      p.drawPolyline(QPolygonF{{9, 5.5}, {15.5, 12}, {9, 18.5}});
      break;
    case MobileIcon::expand:
      p.drawPolyline(QPolygonF{{6, 14.5}, {12, 8.5}, {18, 14.5}});
      break;
    case MobileIcon::minimise:
      p.drawPolyline(QPolygonF{{6, 9.5}, {12, 15.5}, {18, 9.5}});
      break;
    case MobileIcon::close:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case MobileIcon::reload: {
      // The arc runs from 60 to 340 degrees and leaves an 80-degree gap on the right; the
      // arrowhead sits over its start, at about (15.5, 5.9).
      p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
      solid(QPolygonF{{15.5, 3.5}, {19.5, 7.5}, {14, 9.5}});
      break;
    }
    case MobileIcon::openInNew:
      p.drawPolyline(QPolygonF{{11, 5}, {5, 5}, {5, 19}, {19, 19}, {19, 13}});
      p.drawLine(QPointF(12, 12), QPointF(19.5, 4.5));
      p.drawPolyline(QPolygonF{{14, 4.5}, {19.5, 4.5}, {19.5, 10}});
      break;
    case MobileIcon::input:
      p.drawRoundedRect(QRectF(11, 4.5, 9, 15), 2, 2);
      p.drawLine(QPointF(3.5, 12), QPointF(14, 12));
      p.drawPolyline(QPolygonF{{10, 8}, {14, 12}, {10, 16}});
      break;
    case MobileIcon::help:
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      // The negative span turns clockwise, from 160 degrees over the top to -90, the lowest point
      // (12, 13), where the stem begins.
      p.drawArc(QRectF(9, 7, 6, 6), 160 * 16, -250 * 16);
      p.drawLine(QPointF(12, 13), QPointF(12, 14));
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      p.drawEllipse(QPointF(12, 17), 1.2, 1.2);
      break;
    case MobileIcon::variables:
      // Starting at the top and turning 180 degrees counter-clockwise gives the left bracket; the
      // next arc starts at the bottom and gives the right one.
      p.drawArc(QRectF(5, 4.5, 6, 15), 90 * 16, 180 * 16);
      p.drawArc(QRectF(13, 4.5, 6, 15), 270 * 16, 180 * 16);
      p.drawLine(QPointF(10, 10), QPointF(14, 14));
      p.drawLine(QPointF(14, 10), QPointF(10, 14));
      break;
  }
  p.restore();
}
