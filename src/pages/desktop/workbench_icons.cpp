/*
 * Draws one icon into a given rectangle with painter strokes, in a single colour. The painter is
 * first moved and scaled so that a 24 by 24 grid fills the largest centred square of the
 * rectangle, and then one switch case draws the shape in grid coordinates. Small lambdas supply
 * the repeated strokes, and they use whatever pen and brush are set at the moment they are called.
 * Cases may change the pen, brush, font or transform, since the painter's state is saved at the
 * start and restored at the end.
 */
#include "pages/desktop/workbench_icons.h"

#include <QPainter>
#include <QPainterPath>

void paintWbIcon(QPainter& p, WbIcon icon, const QRectF& box, const QColor& color) {
  // Paired with the restore() at the end. A case must leave by break, not return, or the caller's
  // painter keeps the scaling and the colours.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn on a 24-unit grid.
  const double s = std::min(box.width(), box.height()) / 24.0;
  // Centres the grid when the box is not square. A box of 32 by 20 at the origin gives s = 20/24,
  // so half the grid is 10 pixels and the icon starts at x = 16 - 10 = 6, y = 0.
  p.translate(box.center().x() - 12 * s, box.center().y() - 12 * s);
  p.scale(s, s);
  // The width is in grid units and scales with the icon: 1.8 becomes 3.6 pixels in a box of 48 by
  // 48.
  QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
  auto rect = [&](double x, double y, double w, double h, double r = 1.5) { p.drawRoundedRect(QRectF(x, y, w, h), r, r); };
  auto fillRect = [&](double x, double y, double w, double h) { p.fillRect(QRectF(x, y, w, h), color); };
  // A sheet with a folded corner, shared by the new-document and PDF icons. It spans x 6 to 19, so
  // its middle is 12.5, the value their contents are centred on.
  auto page = [&] {
    QPainterPath path;
    path.moveTo(6, 3);
    path.lineTo(14, 3);
    path.lineTo(19, 8);
    path.lineTo(19, 21);
    path.lineTo(6, 21);
    path.closeSubpath();
    p.drawPath(path);
    line(14, 3, 14, 8);
    line(14, 8, 19, 8);
  };
  // Two strokes from the tip to the ends of the barbs; the shaft is drawn separately.
  auto arrowHead = [&](QPointF tip, QPointF a, QPointF b) {
    line(tip.x(), tip.y(), a.x(), a.y());
    line(tip.x(), tip.y(), b.x(), b.y());
  };
  switch (icon) {
    case WbIcon::newDoc:
      page();
      line(12.5, 11, 12.5, 18);
      line(9, 14.5, 16, 14.5);
      break;
    case WbIcon::open: {
      QPainterPath path;
      path.moveTo(3, 6);
      path.lineTo(9, 6);
      path.lineTo(11, 8);
      path.lineTo(20, 8);
      path.lineTo(20, 19);
      path.lineTo(3, 19);
      path.closeSubpath();
      p.drawPath(path);
      line(3, 11, 20, 11);
      break;
    }
    case WbIcon::save:
      rect(4, 4, 16, 16);
      rect(8, 4, 8, 5, 0.5);
      rect(7, 13, 10, 7, 0.5);
      break;
    case WbIcon::history:
      // Arc angles are in sixteenths of a degree, counted anticlockwise from three o'clock.
      // Starting at 200 and sweeping -320 runs clockwise to 240, which leaves a 40-degree gap at
      // the lower left.
      p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, -320 * 16);
      arrowHead(QPointF(4.6, 9.5), QPointF(3.5, 5.5), QPointF(8, 8.5));
      line(12, 8, 12, 12);
      line(12, 12, 15, 14);
      break;
    case WbIcon::undo:
    case WbIcon::redo: {
      if (icon == WbIcon::redo) {
        // Redo is undo mirrored: x becomes 24 - x, so the arrow tip at 5 lands on 19. The
        // translation has to come before the flip; the other way round, the drawing would land at
        // negative x, outside the grid.
        p.translate(24, 0);
        p.scale(-1, 1);
      }
      QPainterPath path;
      path.moveTo(5, 10);
      path.lineTo(15, 10);
      // The bend reaches x = 20.25 at its middle, not 22, because a cubic curve does not touch its
      // control points.
      path.cubicTo(22, 10, 22, 19, 15, 19);
      path.lineTo(9, 19);
      p.drawPath(path);
      arrowHead(QPointF(5, 10), QPointF(9, 6), QPointF(9, 14));
      break;
    }
    case WbIcon::copy:
      rect(8, 8, 12, 13);
      // The rear sheet shows just its left and top edges, as if the front one hid the rest.
      // Nothing is filled, so hidden edges have to be left out by hand.
      line(5, 16, 5, 5);
      line(5, 5, 15, 5);
      break;
    case WbIcon::paste:
      rect(5, 5, 14, 16);
      rect(9, 3, 6, 4, 1);
      line(9, 12, 15, 12);
      line(9, 16, 13, 16);
      break;
    case WbIcon::duplicate:
      rect(3, 3, 12, 12);
      rect(9, 9, 12, 12);
      // The plus is centred on (15, 15), the middle of the second square, which runs from 9 to 21.
      line(15, 12.5, 15, 17.5);
      line(12.5, 15, 17.5, 15);
      break;
    case WbIcon::bin:
      line(4, 6.5, 20, 6.5);
      line(9.5, 6.5, 10, 3.5);
      line(10, 3.5, 14, 3.5);
      line(14, 3.5, 14.5, 6.5);
      {
        QPainterPath path;
        // The body stays open at the top, where the lid line at y 6.5 already closes it.
        path.moveTo(6, 6.5);
        path.lineTo(7, 21);
        path.lineTo(17, 21);
        path.lineTo(18, 6.5);
        p.drawPath(path);
      }
      line(10, 10, 10, 17);
      line(14, 10, 14, 17);
      break;
    // The four align icons are one drawing turned about: right is left with x replaced by 24 - x,
    // top is left with x and y swapped, and bottom is top with y replaced by 24 - y. A change to
    // one needs the same change in the others.
    case WbIcon::alignLeft:
      line(4, 3, 4, 21);
      rect(7, 6, 13, 4, 1);
      rect(7, 14, 8, 4, 1);
      break;
    case WbIcon::alignRight:
      line(20, 3, 20, 21);
      rect(4, 6, 13, 4, 1);
      rect(9, 14, 8, 4, 1);
      break;
    case WbIcon::alignTop:
      line(3, 4, 21, 4);
      rect(6, 7, 4, 13, 1);
      rect(14, 7, 4, 8, 1);
      break;
    case WbIcon::alignBottom:
      line(3, 20, 21, 20);
      rect(6, 4, 4, 13, 1);
      rect(14, 9, 4, 8, 1);
      break;
    case WbIcon::distributeH:
      line(3, 3, 3, 21);
      line(21, 3, 21, 21);
      // The block sits midway between the two edges, with 6 units free on both sides: 9 - 3 and 21
      // - 15. The vertical version swaps x and y.
      rect(9, 7, 6, 10, 1);
      break;
    case WbIcon::distributeV:
      line(3, 3, 21, 3);
      line(3, 21, 21, 21);
      rect(7, 9, 10, 6, 1);
      break;
    case WbIcon::toFront:
      rect(3, 3, 11, 11);
      // Set after the first square, so that one stays an outline and the second is filled.
      p.setBrush(color);
      rect(10, 10, 11, 11);
      break;
    case WbIcon::toBack:
      p.setBrush(color);
      rect(3, 3, 11, 11);
      // Without this reset the second square would be filled as well.
      p.setBrush(Qt::NoBrush);
      rect(10, 10, 11, 11);
      break;
    case WbIcon::tree:
      rect(9, 3, 6, 5, 1);
      rect(3, 16, 6, 5, 1);
      rect(15, 16, 6, 5, 1);
      line(12, 8, 12, 12);
      // The crossbar ends at x 6 and 18, the centres of the two lower boxes, and the stem meets it
      // at 12, the centre of the upper one.
      line(6, 12, 18, 12);
      line(6, 12, 6, 16);
      line(18, 12, 18, 16);
      break;
    case WbIcon::image:
    case WbIcon::insertChart:
      rect(3, 4, 18, 16);
      if (icon == WbIcon::image) {
        p.drawEllipse(QPointF(8.5, 9.5), 1.8, 1.8);
        QPainterPath path;
        path.moveTo(3.5, 18);
        path.lineTo(10, 12);
        path.lineTo(14, 16);
        path.lineTo(16.5, 13.5);
        path.lineTo(20.5, 17.5);
        p.drawPath(path);
      } else {
        line(8, 16, 8, 12);
        line(12, 16, 12, 8);
        line(16, 16, 16, 11);
      }
      break;
    case WbIcon::pdf: {
      page();
      QFont f = p.font();
      // The size is in grid units because the painter is scaled: 6 comes out as 12 pixels in a box
      // of 48 by 48.
      f.setPixelSize(6);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(5, 11, 15, 8), Qt::AlignCenter, QStringLiteral("PDF"));
      break;
    }
    case WbIcon::printer:
      rect(7, 3, 10, 6, 0.5);
      rect(3, 9, 18, 8);
      rect(7, 14, 10, 7, 0.5);
      line(17, 12, 18, 12);
      break;
    case WbIcon::help:
    case WbIcon::info:
      p.drawEllipse(QRectF(3, 3, 18, 18));
      if (icon == WbIcon::info) {
        line(12, 11, 12, 17);
        // The brush is set after the circle has been drawn; set earlier, it would fill the circle
        // and hide the sign.
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 7.8), 0.6, 0.6);
      } else {
        QPainterPath path;
        path.moveTo(9.2, 9.5);
        path.cubicTo(9.2, 5.8, 15, 5.8, 15, 9.3);
        path.cubicTo(15, 11.8, 12, 11.8, 12, 14.2);
        p.drawPath(path);
        // Turned on after the hook, because drawPath would also fill an open path with the current
        // brush.
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 17.5), 0.6, 0.6);
      }
      break;
    case WbIcon::tune:
      line(4, 7, 20, 7);
      line(4, 17, 20, 17);
      // The knobs come after the lines and are filled, so they cover the track beneath them.
      p.setBrush(color);
      p.drawEllipse(QPointF(9, 7), 2.3, 2.3);
      p.drawEllipse(QPointF(15, 17), 2.3, 2.3);
      break;
    case WbIcon::palette: {
      QPainterPath path;
      path.moveTo(12, 3);
      path.cubicTo(4, 3, 2, 11, 4.5, 16);
      path.cubicTo(6.5, 20, 11, 21, 12.5, 20);
      path.cubicTo(14, 19, 12, 16.5, 14, 15.5);
      path.cubicTo(16, 14.5, 21, 17, 21, 11);
      path.cubicTo(21, 6, 17, 3, 12, 3);
      p.drawPath(path);
      // The outline is already drawn, so the brush fills just the four dots.
      p.setBrush(color);
      for (QPointF c : {QPointF(8, 9), QPointF(12, 7), QPointF(16.2, 9), QPointF(7.5, 13.5)}) p.drawEllipse(c, 1.2, 1.2);
      break;
    }
    case WbIcon::book: {
      QPainterPath path;
      path.moveTo(12, 6);
      path.cubicTo(9, 4, 6, 4, 3, 5);
      path.lineTo(3, 19);
      path.cubicTo(6, 18, 9, 18, 12, 20);
      path.cubicTo(15, 18, 18, 18, 21, 19);
      path.lineTo(21, 5);
      path.cubicTo(18, 4, 15, 4, 12, 6);
      // After coming back to its starting point the path goes on down to y 20, which adds the
      // spine.
      path.lineTo(12, 20);
      p.drawPath(path);
      break;
    }
    case WbIcon::flag:
      line(5, 3, 5, 21);
      {
        QPainterPath path;
        path.moveTo(5, 4);
        path.lineTo(19, 4);
        path.lineTo(16, 8.5);
        path.lineTo(19, 13);
        path.lineTo(5, 13);
        p.drawPath(path);
      }
      break;
    case WbIcon::video:
      rect(3, 6, 13, 12, 2);
      {
        QPainterPath path;
        path.moveTo(16, 10.5);
        path.lineTo(21, 7.5);
        path.lineTo(21, 16.5);
        path.lineTo(16, 13.5);
        p.drawPath(path);
      }
      break;
    case WbIcon::link:
    case WbIcon::linkOff:
      // The radius of 3.5 is half the height of 7, which makes the ends full half circles.
      p.drawRoundedRect(QRectF(2.5, 8.5, 10, 7), 3.5, 3.5);
      p.drawRoundedRect(QRectF(11.5, 8.5, 10, 7), 3.5, 3.5);
      if (icon == WbIcon::linkOff) {
        // The strike-through uses a thicker pen than the rest of the icon, so it stands out from
        // the strokes it crosses.
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        line(4, 3, 20, 21);
      } else {
        line(8, 12, 16, 12);
      }
      break;
    case WbIcon::autoConnect:
      line(4, 8, 19, 8);
      arrowHead(QPointF(19, 8), QPointF(15.5, 4.5), QPointF(15.5, 11.5));
      line(20, 16, 5, 16);
      arrowHead(QPointF(5, 16), QPointF(8.5, 12.5), QPointF(8.5, 19.5));
      break;
    case WbIcon::hand: {
      QPainterPath path;
      // Every moveTo starts a separate stroke, so four fingers, the thumb and the palm fit in one
      // path without being joined.
      path.moveTo(7, 13);
      path.lineTo(7, 6);
      path.moveTo(10, 12);
      path.lineTo(10, 4);
      path.moveTo(13, 12);
      path.lineTo(13, 5);
      path.moveTo(16, 12.5);
      path.lineTo(16, 7);
      path.moveTo(7, 12);
      path.lineTo(4.5, 10.5);
      path.moveTo(16, 12);
      path.cubicTo(16, 19, 14, 21, 10.5, 21);
      path.cubicTo(7.5, 21, 6, 18, 4.5, 13);
      p.drawPath(path);
      break;
    }
    case WbIcon::pencil:
      line(4, 20, 5, 15);
      line(4, 20, 9, 19);
      line(5, 15, 16, 4);
      line(9, 19, 20, 8);
      line(16, 4, 20, 8);
      break;
    case WbIcon::grid:
    case WbIcon::gridOff:
    case WbIcon::snapGrid: {
      // The inset sets the whole grid. With 6 the frame runs from 6 to 18 and the inner lines fall
      // at 10 and 14; with 3.5 it runs to 20.5 and they fall at about 9.17 and 14.83.
      const double a = icon == WbIcon::snapGrid ? 6 : 3.5;
      const double b = 24 - a;
      rect(a, a, b - a, b - a, 1);
      const double t1 = a + (b - a) / 3, t2 = a + 2 * (b - a) / 3;
      line(t1, a, t1, b);
      line(t2, a, t2, b);
      line(a, t1, b, t1);
      line(a, t2, b, t2);
      if (icon == WbIcon::gridOff) {
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap));
        line(3, 3, 21, 21);
      }
      break;
    }
    case WbIcon::freehand: {
      QPainterPath path;
      path.moveTo(3, 17);
      path.cubicTo(6, 7, 9, 7, 11, 13);
      path.cubicTo(13, 19, 17, 18, 21, 7);
      p.drawPath(path);
      break;
    }
    case WbIcon::elbow:
      line(5, 19, 5, 11);
      // A quarter circle from (5, 11), where the upright line ends, clockwise to (9, 7), where the
      // level one begins.
      p.drawArc(QRectF(5, 7, 8, 8), 180 * 16, -90 * 16);
      line(9, 7, 17, 7);
      line(9, 7, 9, 7);
      line(17, 7, 17, 15);
      arrowHead(QPointF(17, 17), QPointF(14, 14), QPointF(20, 14));
      break;
    case WbIcon::straight:
      line(4, 19, 10, 11);
      line(10, 11, 14, 15);
      line(14, 15, 20, 6);
      break;
    case WbIcon::chevronLeft:
      line(14.5, 6, 8.5, 12);
      line(8.5, 12, 14.5, 18);
      break;
    case WbIcon::chevronRight:
      line(9.5, 6, 15.5, 12);
      line(15.5, 12, 9.5, 18);
      break;
    case WbIcon::sparkle: {
      QPainterPath path;
      path.moveTo(12, 2);
      path.cubicTo(12.8, 9, 15, 11.2, 22, 12);
      path.cubicTo(15, 12.8, 12.8, 15, 12, 22);
      path.cubicTo(11.2, 15, 9, 12.8, 2, 12);
      path.cubicTo(9, 11.2, 11.2, 9, 12, 2);
      // A solid star: the curves between its four tips bend in towards the centre.
      p.setBrush(color);
      p.drawPath(path);
      break;
    }
  }
  (void)fillRect;
  p.restore();
}
