/*
 * Turns a LearnIcon into a pixmap or a QIcon in a given colour. learnPixmap() first asks
 * sharedGlyph(); a match is drawn by the application's own icon code, and the rest goes to draw(),
 * which strokes the shape on a 24-unit grid that the painter scales to the wanted size. The two
 * switches have to agree: a value that draw() skips and sharedGlyph() does not map would come out
 * as an empty picture. learnIcon() builds on learnPixmap() for its normal and its faded state.
 */
#include "pages/learning/learning_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <optional>

#include "painters/icons.h"

namespace {

// Expects a painter already scaled so that 24 units fill the picture. Line widths and font sizes
// are in these units too: at size 20 the 2-unit pen is about 1.7 px wide.
void draw(QPainter& p, LearnIcon icon, const QColor& c) {
  QPen line(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(line);
  p.setBrush(Qt::NoBrush);
  // Paints a solid shape, then puts back the outline pen and the empty brush, so strokes that
  // follow in the same icon are not affected.
  auto fill = [&](const QPainterPath& path) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.setPen(line);
    p.setBrush(Qt::NoBrush);
  };
  // There is no default branch, so a compiler that checks enum switches can point out a new icon
  // that has no case here.
  switch (icon) {
    case LearnIcon::cycle:
    case LearnIcon::clock:
    case LearnIcon::back:
    case LearnIcon::chevronLeft:
    case LearnIcon::chevronRight:
      break;  // drawn by the shared glyphs
    case LearnIcon::pdf: {
      QPainterPath page;
      page.moveTo(6, 3);
      page.lineTo(14, 3);
      page.lineTo(19, 8);
      page.lineTo(19, 21);
      page.lineTo(6, 21);
      page.closeSubpath();
      p.drawPath(page);
      // The fold of the corner: with the slanted edge from (14, 3) to (19, 8) it closes a small
      // triangle.
      p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
      QFont f(QStringLiteral("DejaVu Sans"));
      // A pixel size follows the painter's scale like the lines do; a point size would also depend
      // on the screen's resolution. The text box is one unit wider than the page on both sides, so
      // it stays centred on the page.
      f.setPixelSize(6);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(5, 11, 15, 8), Qt::AlignCenter, QStringLiteral("PDF"));
      break;
    }
    case LearnIcon::check:
      p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19.5, 7)}));
      break;
    case LearnIcon::checkOutline:
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9.5)}));
      break;
    case LearnIcon::checkFilled: {
      QPainterPath circle;
      circle.addEllipse(QPointF(12, 12), 9.5, 9.5);
      fill(circle);
      // The check is cut out of the disc, so it shows the ground it stands on.
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      // In Clear mode the pen's colour has no effect; only its shape removes pixels. This needs a
      // pixmap with an alpha channel, which learnPixmap() provides by filling it with
      // transparency.
      p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)}));
      // Without this, anything drawn later with the same painter would erase too.
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    }
    case LearnIcon::bulb:
      // Arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. This one
      // runs from -30 to 210 degrees and leaves the bottom open, near where the two slanted lines
      // start.
      p.drawArc(QRectF(6, 3, 12, 12), -30 * 16, 240 * 16);
      p.drawLine(QPointF(7.2, 12), QPointF(9.5, 16));
      p.drawLine(QPointF(16.8, 12), QPointF(14.5, 16));
      p.drawLine(QPointF(9.5, 16), QPointF(14.5, 16));
      p.drawLine(QPointF(9.5, 19), QPointF(14.5, 19));
      p.drawLine(QPointF(10.5, 21.5), QPointF(13.5, 21.5));
      break;
    case LearnIcon::wrench: {
      p.drawLine(QPointF(5, 19), QPointF(12.5, 11.5));
      // From 135 degrees over 270, so the gap lies between 45 and 135 degrees, at the top: the
      // open jaw.
      p.drawArc(QRectF(11, 4, 9, 9), 135 * 16, 270 * 16);
      break;
    }
    case LearnIcon::trophy:
      p.drawLine(QPointF(7, 4), QPointF(17, 4));
      // The lower half of an ellipse centred on (12, 5). It starts and ends at y = 5, where the
      // short side lines meet it, and its lowest point (12, 12) is the top of the stem.
      p.drawArc(QRectF(7, -2, 10, 14), 180 * 16, 180 * 16);
      p.drawLine(QPointF(7, 4), QPointF(7, 5));
      p.drawLine(QPointF(17, 4), QPointF(17, 5));
      p.drawArc(QRectF(3, 5, 5, 5), 90 * 16, 180 * 16);
      p.drawArc(QRectF(16, 5, 5, 5), -90 * 16, 180 * 16);
      p.drawLine(QPointF(12, 12), QPointF(12, 17));
      p.drawLine(QPointF(8, 20), QPointF(16, 20));
      p.drawLine(QPointF(9.5, 17), QPointF(14.5, 17));
      break;
    case LearnIcon::quiz: {
      p.drawRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(12);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(4, 4, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
      break;
    }
    case LearnIcon::target:
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.drawEllipse(QPointF(12, 12), 5, 5);
      fill([] { QPainterPath d; d.addEllipse(QPointF(12, 12), 1.8, 1.8); return d; }());
      break;
    case LearnIcon::head:
      p.drawEllipse(QPointF(12, 8), 4, 4);
      p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
      break;
    case LearnIcon::tools:
      p.drawLine(QPointF(5, 19), QPointF(15, 9));
      p.drawArc(QRectF(13, 3, 8, 8), 150 * 16, 260 * 16);
      p.drawLine(QPointF(6, 5), QPointF(19, 18));
      p.drawLine(QPointF(4, 7), QPointF(8, 3));
      break;
    case LearnIcon::clipboard:
      p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
      p.drawRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
      p.drawLine(QPointF(8.5, 12), QPointF(15.5, 12));
      p.drawLine(QPointF(8.5, 16), QPointF(13.5, 16));
      break;
    case LearnIcon::info:
      p.drawEllipse(QPointF(12, 12), 9, 9);
      p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
      fill([] { QPainterPath d; d.addEllipse(QPointF(12, 7.8), 1.3, 1.3); return d; }());
      break;
    case LearnIcon::flag:
      p.drawLine(QPointF(6, 3), QPointF(6, 21));
      p.drawPolyline(QPolygonF({QPointF(6, 4), QPointF(18, 4), QPointF(15, 8), QPointF(18, 12), QPointF(6, 12)}));
      break;
    case LearnIcon::download:
      p.drawLine(QPointF(12, 4), QPointF(12, 15));
      p.drawPolyline(QPolygonF({QPointF(7.5, 10.5), QPointF(12, 15), QPointF(16.5, 10.5)}));
      p.drawLine(QPointF(5, 19.5), QPointF(19, 19.5));
      break;
    case LearnIcon::book:
      p.drawPolyline(QPolygonF({QPointF(12, 6), QPointF(12, 20)}));
      p.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(4, 4), QPointF(4, 18), QPointF(12, 20), QPointF(20, 18), QPointF(20, 4)}));
      break;
    case LearnIcon::list:
      for (int i = 0; i < 3; ++i) {
        const qreal y = 6 + i * 6;
        // The round cap turns a single point into a dot as wide as the pen.
        p.drawPoint(QPointF(5, y));
        p.drawLine(QPointF(9, y), QPointF(20, y));
      }
      break;
    case LearnIcon::article:
      p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
      p.drawLine(QPointF(8, 9), QPointF(16, 9));
      p.drawLine(QPointF(8, 12.5), QPointF(16, 12.5));
      p.drawLine(QPointF(8, 16), QPointF(13, 16));
      break;
    case LearnIcon::chevronDown:
      p.drawPolyline(QPolygonF({QPointF(5, 9), QPointF(12, 16), QPointF(19, 9)}));
      break;
  }
}

}  // namespace

// The application's icon table where the learning screens use the same drawing.
static std::optional<Icon> sharedGlyph(LearnIcon icon) {
  switch (icon) {
    case LearnIcon::cycle: return Icon::refresh;
    case LearnIcon::clock: return Icon::clock;
    case LearnIcon::back: return Icon::back;
    case LearnIcon::chevronLeft: return Icon::chevronLeft;
    case LearnIcon::chevronRight: return Icon::chevronRight;
    default: return std::nullopt;
  }
}

// The size is in logical pixels, the pixmap in device pixels: size 20 at ratio 2 gives a 40 x 40
// pixmap. With the ratio set, the painter works in logical units, so the scale uses 20 / 24 and
// not 40 / 24.
QPixmap learnPixmap(LearnIcon icon, const QColor& color, int size, qreal dpr) {
  if (const auto shared = sharedGlyph(icon)) return iconPixmap(*shared, color, size, dpr);
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  // A new pixmap has undefined content, and the transparent fill also gives it the alpha channel.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 24.0, size / 24.0);
  draw(p, icon, color);
  return pm;
}

// The disabled state uses the same red, green and blue at alpha 90, about 35 percent; a
// transparency in the given colour is replaced, not multiplied. Both pixmaps are made at the
// default device ratio.
QIcon learnIcon(LearnIcon icon, const QColor& color, int size) {
  QIcon i;
  i.addPixmap(learnPixmap(icon, color, size), QIcon::Normal);
  i.addPixmap(learnPixmap(icon, QColor(color.red(), color.green(), color.blue(), 90), size), QIcon::Disabled);
  return i;
}
