/*
 * Draws small icons from vector strokes into transparent pixmaps, with no image files involved. An
 * icon is built from two pixmaps, and each pixmap scales a fresh painter to a 24-unit grid and
 * hands it to the drawing switch. Coordinates there are grid units with y downwards, and pen
 * widths scale with the icon. Some cases leave the pen changed, so a painter serves one glyph
 * only.
 */
#include "widgets/glyph_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// Draws on a 24 x 24 grid.
void draw(QPainter& p, Glyph g, const QColor& c) {
  // Round caps and joins matter to the shapes: strokes that share an end point blend there, and a
  // drawn point becomes a dot as wide as the pen.
  QPen line(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  p.setBrush(Qt::NoBrush);
  // Fills without a stroke, so the shape keeps its exact path size, then puts back the default pen
  // and the empty brush for later strokes. A case that wants another pen has to set it after
  // calling this.
  auto fill = [&](const QPainterPath& path) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
  };
  // Builds a five-pointed star from ten corners 36 degrees apart, alternating outer and inner
  // radius. The first angle, -90 degrees, points up because y grows downwards: star(12, 12.5, 9.5,
  // 4) starts at (12, 3).
  auto star = [](qreal cx, qreal cy, qreal outer, qreal inner) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
      const qreal r = i % 2 ? inner : outer;
      const qreal a = -M_PI / 2 + i * M_PI / 5;
      const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
      if (i == 0) path.moveTo(pt);
      else path.lineTo(pt);
    }
    // Adds the tenth edge, back to the top corner. A fill would close by itself, but the outlined
    // star would show a gap.
    path.closeSubpath();
    return path;
  };
  switch (g) {
    case Glyph::search:
      p.drawEllipse(QPointF(10, 10), 6, 6);
      p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
      break;
    case Glyph::close:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case Glyph::refresh: {
      // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
      // runs from 60 to 340 degrees and leaves an 80-degree gap on the right; the head sits on the
      // 60-degree end, near (15.5, 5.9).
      p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
      QPainterPath head;
      head.moveTo(15.5, 3.5);
      head.lineTo(19.5, 7.5);
      head.lineTo(14, 9.5);
      head.closeSubpath();
      fill(head);
      break;
    }
    case Glyph::star:
      fill(star(12, 12.5, 9.5, 4));
      break;
    case Glyph::starOutline:
      p.setPen(QPen(c, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(star(12, 12.5, 9, 3.8));
      break;
    case Glyph::play: {
      QPainterPath tri;
      tri.moveTo(8, 5);
      tri.lineTo(19, 12);
      tri.lineTo(8, 19);
      tri.closeSubpath();
      fill(tri);
      break;
    }
    case Glyph::skip: {
      QPainterPath path;
      path.moveTo(4, 6);
      path.lineTo(11, 12);
      path.lineTo(4, 18);
      path.closeSubpath();
      path.moveTo(11, 6);
      path.lineTo(18, 12);
      path.lineTo(11, 18);
      path.closeSubpath();
      // The triangles and the bar touch at x = 11 and x = 18 but do not overlap. Under the path's
      // default odd-even fill an overlap would become a hole.
      path.addRect(QRectF(18, 6, 2.2, 12));
      fill(path);
      break;
    }
    case Glyph::openInNew:
      p.drawPolyline(QPolygonF({QPointF(11, 5), QPointF(5, 5), QPointF(5, 19), QPointF(19, 19), QPointF(19, 13)}));
      p.drawLine(QPointF(11, 13), QPointF(19, 5));
      p.drawPolyline(QPolygonF({QPointF(14, 5), QPointF(19, 5), QPointF(19, 10)}));
      break;
    case Glyph::fullscreen:
      p.drawPolyline(QPolygonF({QPointF(5, 10), QPointF(5, 5), QPointF(10, 5)}));
      p.drawPolyline(QPolygonF({QPointF(14, 5), QPointF(19, 5), QPointF(19, 10)}));
      p.drawPolyline(QPolygonF({QPointF(19, 14), QPointF(19, 19), QPointF(14, 19)}));
      p.drawPolyline(QPolygonF({QPointF(10, 19), QPointF(5, 19), QPointF(5, 14)}));
      break;
    case Glyph::fullscreenExit:
      p.drawPolyline(QPolygonF({QPointF(5, 10), QPointF(10, 10), QPointF(10, 5)}));
      p.drawPolyline(QPolygonF({QPointF(14, 5), QPointF(14, 10), QPointF(19, 10)}));
      p.drawPolyline(QPolygonF({QPointF(19, 14), QPointF(14, 14), QPointF(14, 19)}));
      p.drawPolyline(QPolygonF({QPointF(10, 19), QPointF(10, 14), QPointF(5, 14)}));
      break;
    case Glyph::error:
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
      p.drawPoint(QPointF(12, 16.5));
      break;
    case Glyph::blocked:
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      // Each end lies 6 * sqrt(2), about 8.49 units, from the centre, so the bar just meets the
      // ring of radius 8.5.
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      break;
    case Glyph::back:
      p.drawLine(QPointF(19, 12), QPointF(5, 12));
      p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
      break;
    case Glyph::forward:
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      p.drawPolyline(QPolygonF({QPointF(13, 6), QPointF(19, 12), QPointF(13, 18)}));
      break;
    case Glyph::arrowUp:
      p.drawPolyline(QPolygonF({QPointF(6, 15), QPointF(12, 9), QPointF(18, 15)}));
      break;
    case Glyph::arrowDown:
      p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)}));
      break;
    case Glyph::jumpToPage:
      p.drawRoundedRect(QRectF(5, 3.5, 14, 17), 2, 2);
      p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
      p.drawPolyline(QPolygonF({QPointF(12.5, 9), QPointF(15.5, 12), QPointF(12.5, 15)}));
      break;
    case Glyph::videoLibrary: {
      p.drawRoundedRect(QRectF(3.5, 6, 17, 13), 2.5, 2.5);
      p.drawLine(QPointF(6, 3.5), QPointF(18, 3.5));
      QPainterPath tri;
      tri.moveTo(10, 9.5);
      tri.lineTo(15.5, 12.5);
      tri.lineTo(10, 15.5);
      tri.closeSubpath();
      fill(tri);
      break;
    }
    case Glyph::file:
      p.drawPolyline(QPolygonF({QPointF(13, 3.5), QPointF(6, 3.5), QPointF(6, 20.5), QPointF(18, 20.5),
                                QPointF(18, 8.5), QPointF(13, 3.5), QPointF(13, 8.5), QPointF(18, 8.5)}));
      break;
    case Glyph::straightArrow:
      p.drawLine(QPointF(5, 19), QPointF(18, 6));
      p.drawPolyline(QPolygonF({QPointF(10.5, 6), QPointF(18, 6), QPointF(18, 13.5)}));
      break;
    case Glyph::elbowRoute:
      p.drawPolyline(QPolygonF({QPointF(5, 19), QPointF(5, 8), QPointF(18, 8)}));
      p.drawPolyline(QPolygonF({QPointF(14, 4), QPointF(18, 8), QPointF(14, 12)}));
      break;
    case Glyph::admin: {
      QPainterPath shield;
      shield.moveTo(12, 3);
      shield.lineTo(19, 6);
      shield.lineTo(19, 11);
      shield.cubicTo(19, 16, 16, 19, 12, 21);
      shield.cubicTo(8, 19, 5, 16, 5, 11);
      shield.lineTo(5, 6);
      shield.closeSubpath();
      p.drawPath(shield);
      p.drawEllipse(QPointF(12, 10), 2, 2);
      QPainterPath body;
      body.moveTo(8.5, 16);
      body.cubicTo(10, 13.5, 14, 13.5, 15.5, 16);
      p.drawPath(body);
      break;
    }
    case Glyph::bell: {
      QPainterPath path;
      path.moveTo(6, 16.5);
      path.lineTo(6, 11);
      path.cubicTo(6, 7.2, 8.6, 5, 12, 5);
      path.cubicTo(15.4, 5, 18, 7.2, 18, 11);
      path.lineTo(18, 16.5);
      path.lineTo(19.5, 18);
      path.lineTo(4.5, 18);
      path.closeSubpath();
      p.drawPath(path);
      p.drawLine(QPointF(12, 3), QPointF(12, 5));
      // Starting at 180 degrees and sweeping another 180 anticlockwise passes through the bottom,
      // which gives the lower half of the ellipse.
      p.drawArc(QRectF(10, 18.5, 4, 3), 180 * 16, 180 * 16);
      break;
    }
    case Glyph::settings: {
      for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        // The teeth start at radius 6.5, inside the ring's 2-unit stroke (radii 5 to 7), so they
        // join it without a gap.
        p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                   QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
      }
      p.drawEllipse(QPointF(12, 12), 6, 6);
      p.drawEllipse(QPointF(12, 12), 2.3, 2.3);
      break;
    }
    case Glyph::checkCircle: {
      QPainterPath circle;
      circle.addEllipse(QPointF(12, 12), 9.5, 9.5);
      fill(circle);
      // Set after the fill, which puts the default pen back. The check is white whatever colour
      // was asked for, so it shows only on a disc of another colour.
      p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)}));
      break;
    }
    case Glyph::circleOutline:
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      break;
    case Glyph::lockOpen:
      p.drawRoundedRect(QRectF(5, 11, 14, 10), 2, 2);
      p.drawArc(QRectF(7.5, 3.5, 9, 10), 0, 180 * 16);
      // Only the left leg runs on to 9.5, where its round cap reaches the body's stroke, whose top
      // is at 10. The right end stops at 8.5 and its cap at 9.5; that half-unit gap makes the lock
      // look open.
      p.drawLine(QPointF(7.5, 8.5), QPointF(7.5, 9.5));
      p.drawPoint(QPointF(12, 16));
      break;
    case Glyph::clock:
      p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
      p.drawPolyline(QPolygonF({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)}));
      break;
    case Glyph::login:
      p.drawPolyline(QPolygonF({QPointF(13, 4), QPointF(19, 4), QPointF(19, 20), QPointF(13, 20)}));
      p.drawLine(QPointF(4, 12), QPointF(14, 12));
      p.drawPolyline(QPolygonF({QPointF(10, 8), QPointF(14, 12), QPointF(10, 16)}));
      break;
    case Glyph::trash:
      p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
      p.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(14.5, 6.5)}));
      p.drawPolyline(QPolygonF({QPointF(6.5, 6.5), QPointF(7.5, 20), QPointF(16.5, 20), QPointF(17.5, 6.5)}));
      p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
      p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
      break;
    case Glyph::add:
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      break;
    case Glyph::chevronLeft:
      p.drawPolyline(QPolygonF({QPointF(15, 5.5), QPointF(8.5, 12), QPointF(15, 18.5)}));
      break;
    case Glyph::chevronRight:
      p.drawPolyline(QPolygonF({QPointF(9, 5.5), QPointF(15.5, 12), QPointF(9, 18.5)}));
      break;
    case Glyph::school: {
      QPainterPath cap;
      cap.moveTo(2.5, 9.5);
      cap.lineTo(12, 5);
      cap.lineTo(21.5, 9.5);
      cap.lineTo(12, 14);
      cap.closeSubpath();
      p.drawPath(cap);
      p.drawPolyline(QPolygonF({QPointF(6.5, 11.5), QPointF(6.5, 16), QPointF(12, 18.5), QPointF(17.5, 16),
                                QPointF(17.5, 11.5)}));
      p.drawLine(QPointF(21.5, 9.5), QPointF(21.5, 15));
      break;
    }
  }
}

}  // namespace

QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio) {
  // The size here is in device pixels: 20 at ratio 2.0 gives 40 x 40. A size of zero gives a null
  // pixmap, which cannot be painted on.
  QPixmap pm(QSize(size, size) * devicePixelRatio);
  // Has to come before the painter begins, so that it works in logical pixels; otherwise a glyph
  // at ratio 2.0 would cover a quarter of the pixmap.
  pm.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap holds undefined pixels until it is filled.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The divisor is a double because whole-number division would give a scale of 0 for sizes below
  // 24. At size 20 the 2.0 pen comes out about 1.67 logical pixels wide.
  p.scale(size / 24.0, size / 24.0);
  draw(p, glyph, color);
  return pm;
}

QIcon glyphIcon(Glyph glyph, const QColor& color, int size) {
  QIcon icon;
  // With both ratios stored, size 20 is held as 20 and 40 device pixels, so QIcon need not enlarge
  // the small one on a 2x screen.
  icon.addPixmap(glyphPixmap(glyph, color, size, 1.0));
  icon.addPixmap(glyphPixmap(glyph, color, size, 2.0));
  return icon;
}
