/*
 * Paints the editor's icons as vector strokes and hands them out as pixmaps, or as a QIcon with a
 * normal and a disabled picture. editorIcon calls editorPixmap once per state; editorPixmap
 * prepares a transparent pixmap and a painter scaled from the 24-unit box to the wanted size, then
 * lets draw run the case for the icon. The cases work in box units and take their colour from the
 * argument, so size and pixel density matter only in editorPixmap. Nothing is cached here: each
 * call paints afresh.
 */
#include "widgets/editor/editor_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every icon is drawn in a 24 x 24 box.
void draw(QPainter& p, EditorIcon icon, const QColor& c) {
  // Round caps and joins make separate strokes that meet at a point look like one line, and they
  // turn a bare drawPoint into a round dot two units wide.
  QPen pen(c, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath path;
  // Strokes an open V from a through the tip to b straight onto the painter, leaving path free for
  // the case's own shape. It relies on the empty brush set above, because a solid brush would fill
  // the V into a triangle.
  auto arrowHead = [&](QPointF tip, QPointF a, QPointF b) {
    QPainterPath h;
    h.moveTo(a);
    h.lineTo(tip);
    h.lineTo(b);
    p.drawPath(h);
  };
  switch (icon) {
    case EditorIcon::undo:
    case EditorIcon::redo: {
      const bool undo = icon == EditorIcon::undo;
      p.save();
      // Redo is the undo drawing mirrored: translate and scale together map x to 24 - x, so the
      // arrow tip at x = 5 lands at x = 19. Scaling first would push the picture out of the box to
      // the left.
      if (!undo) {
        p.translate(24, 0);
        p.scale(-1, 1);
      }
      path.moveTo(5, 10);
      path.lineTo(15, 10);
      path.cubicTo(22, 10, 22, 19, 15, 19);
      path.lineTo(10, 19);
      p.drawPath(path);
      arrowHead({5, 10}, {9, 6}, {9, 14});
      p.restore();
      break;
    }
    case EditorIcon::save:
      path.moveTo(5, 4);
      path.lineTo(16, 4);
      path.lineTo(20, 8);
      path.lineTo(20, 20);
      path.lineTo(4, 20);
      path.lineTo(4, 4);
      path.closeSubpath();
      p.drawPath(path);
      p.drawRect(QRectF(8, 4, 7, 5));
      p.drawEllipse(QPointF(12, 15), 2.5, 2.5);
      break;
    case EditorIcon::play:
      p.setBrush(c);
      path.moveTo(8, 5);
      path.lineTo(19, 12);
      path.lineTo(8, 19);
      path.closeSubpath();
      p.drawPath(path);
      break;
    case EditorIcon::format:
      p.drawLine(QPointF(4, 6), QPointF(20, 6));
      p.drawLine(QPointF(8, 10), QPointF(20, 10));
      p.drawLine(QPointF(8, 14), QPointF(20, 14));
      p.drawLine(QPointF(4, 18), QPointF(20, 18));
      break;
    case EditorIcon::school:
      path.moveTo(2, 9);
      path.lineTo(12, 4);
      path.lineTo(22, 9);
      path.lineTo(12, 14);
      path.closeSubpath();
      p.drawPath(path);
      p.drawLine(QPointF(6, 11), QPointF(6, 16));
      // QPainter counts angles in sixteenths of a degree, anticlockwise from three o'clock.
      // Starting at 180 degrees and spanning 180 gives the lower half of the ellipse, whose ends
      // (6, 16) and (18, 16) meet the two vertical lines.
      p.drawArc(QRectF(6, 12, 12, 8), 180 * 16, 180 * 16);
      p.drawLine(QPointF(18, 11), QPointF(18, 16));
      break;
    case EditorIcon::comment:
      path.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
      p.drawPath(path);
      p.drawLine(QPointF(8, 17), QPointF(7, 21));
      p.drawLine(QPointF(7, 21), QPointF(12, 17));
      break;
    case EditorIcon::minus: p.drawLine(QPointF(6, 12), QPointF(18, 12)); break;
    case EditorIcon::plus:
      p.drawLine(QPointF(6, 12), QPointF(18, 12));
      p.drawLine(QPointF(12, 6), QPointF(12, 18));
      break;
    case EditorIcon::tab:
      p.drawLine(QPointF(3, 12), QPointF(16, 12));
      arrowHead({16, 12}, {12, 8}, {12, 16});
      p.drawLine(QPointF(20, 6), QPointF(20, 18));
      break;
    case EditorIcon::palette:
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.setBrush(c);
      p.drawEllipse(QPointF(8, 10), 1.3, 1.3);
      p.drawEllipse(QPointF(12, 7), 1.3, 1.3);
      p.drawEllipse(QPointF(16, 10), 1.3, 1.3);
      p.drawEllipse(QPointF(14, 16), 2, 2);
      break;
    case EditorIcon::numberedList:
    case EditorIcon::bulletedList: {
      // The rows lie at y = 6, 12 and 18. The number boxes below start at 2 + i * 6 and are 8
      // high, so their centres fall on the same three heights.
      for (int i = 0; i < 3; ++i) p.drawLine(QPointF(10, 6 + i * 6), QPointF(21, 6 + i * 6));
      QFont f;
      f.setPixelSize(7);
      f.setBold(true);
      p.setFont(f);
      for (int i = 0; i < 3; ++i) {
        if (icon == EditorIcon::numberedList) {
          p.drawText(QRectF(2, 2 + i * 6, 7, 8), Qt::AlignCenter, QString::number(i + 1));
        } else {
          p.save();
          p.setBrush(c);
          p.drawEllipse(QPointF(5, 6 + i * 6), 1.2, 1.2);
          p.restore();
        }
      }
      break;
    }
    case EditorIcon::mapFilled:
    case EditorIcon::mapOutline:
      path.moveTo(3, 6);
      path.lineTo(9, 4);
      path.lineTo(15, 6);
      path.lineTo(21, 4);
      path.lineTo(21, 18);
      path.lineTo(15, 20);
      path.lineTo(9, 18);
      path.lineTo(3, 20);
      path.closeSubpath();
      if (icon == EditorIcon::mapFilled) {
        // The fill is translucent so that the outline and the two fold lines, drawn in the full
        // colour, still stand out against it.
        QColor fill = c;
        fill.setAlpha(110);
        p.setBrush(fill);
      }
      p.drawPath(path);
      p.drawLine(QPointF(9, 4), QPointF(9, 18));
      p.drawLine(QPointF(15, 6), QPointF(15, 20));
      break;
    case EditorIcon::search:
      p.drawEllipse(QRectF(4, 4, 11, 11));
      // The circle has its centre at 9.5 and a radius of 5.5, so its edge at 45 degrees is near
      // 13.4; starting at 13.5 joins the handle to the rim.
      p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
      break;
    case EditorIcon::findReplace:
      p.drawEllipse(QRectF(3, 3, 10, 10));
      p.drawLine(QPointF(11.5, 11.5), QPointF(15, 15));
      p.drawLine(QPointF(14, 19), QPointF(21, 19));
      arrowHead({21, 19}, {18, 16}, {18, 22});
      break;
    case EditorIcon::close:
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      break;
    case EditorIcon::arrowUp:
      p.drawLine(QPointF(12, 19), QPointF(12, 5));
      arrowHead({12, 5}, {6, 11}, {18, 11});
      break;
    case EditorIcon::arrowDown:
      p.drawLine(QPointF(12, 5), QPointF(12, 19));
      arrowHead({12, 19}, {6, 13}, {18, 13});
      break;
    case EditorIcon::arrowForward:
      p.drawLine(QPointF(5, 12), QPointF(19, 12));
      arrowHead({19, 12}, {13, 6}, {13, 18});
      break;
    case EditorIcon::function: {
      QFont f(QStringLiteral("DejaVu Serif"));
      f.setPixelSize(19);
      f.setItalic(true);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("ƒ"));
      break;
    }
    case EditorIcon::textFields: {
      QFont f;
      f.setPixelSize(17);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("T"));
      break;
    }
    case EditorIcon::more:
      p.setBrush(c);
      for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(12, 6 + i * 6), 1.5, 1.5);
      break;
    case EditorIcon::check:
      path.moveTo(5, 12);
      path.lineTo(10, 17);
      path.lineTo(19, 7);
      p.drawPath(path);
      break;
    case EditorIcon::copy:
      p.drawRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
      // The rear sheet is an open path that stops short of the front one. With no fill to hide
      // hidden edges, a full rectangle would show through the front sheet.
      path.moveTo(5, 16);
      path.lineTo(4, 16);
      path.lineTo(4, 3);
      path.lineTo(15, 3);
      path.lineTo(15, 5);
      p.drawPath(path);
      break;
    case EditorIcon::paste:
      p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
      p.drawRect(QRectF(9, 3, 6, 4));
      break;
    case EditorIcon::selectAll:
      // The dashed pen is for the outer frame only; the solid pen has to be put back before the
      // inner square.
      p.setPen(QPen(c, 1.6, Qt::DashLine));
      p.drawRect(QRectF(4, 4, 16, 16));
      p.setPen(pen);
      p.drawRect(QRectF(8, 8, 8, 8));
      break;
    case EditorIcon::rename:
      p.drawRect(QRectF(3, 8, 18, 8));
      p.drawLine(QPointF(14, 5), QPointF(14, 19));
      break;
    case EditorIcon::lightbulb:
      p.drawEllipse(QRectF(6, 3, 12, 12));
      p.drawLine(QPointF(9, 18), QPointF(15, 18));
      p.drawLine(QPointF(10, 21), QPointF(14, 21));
      break;
    case EditorIcon::errorOutline:
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.drawLine(QPointF(12, 7), QPointF(12, 13));
      p.drawPoint(QPointF(12, 17));
      break;
    case EditorIcon::warning:
      path.moveTo(12, 3);
      path.lineTo(22, 20);
      path.lineTo(2, 20);
      path.closeSubpath();
      p.drawPath(path);
      p.drawLine(QPointF(12, 9), QPointF(12, 14));
      p.drawPoint(QPointF(12, 17));
      break;
    case EditorIcon::info:
      p.drawEllipse(QRectF(3, 3, 18, 18));
      p.drawLine(QPointF(12, 11), QPointF(12, 17));
      p.drawPoint(QPointF(12, 7.5));
      break;
    case EditorIcon::sort: {
      QFont f;
      f.setPixelSize(9);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRectF(1, 1, 12, 11), Qt::AlignCenter, QStringLiteral("A"));
      p.drawText(QRectF(1, 12, 12, 11), Qt::AlignCenter, QStringLiteral("Z"));
      p.drawLine(QPointF(18, 4), QPointF(18, 20));
      arrowHead({18, 20}, {15, 17}, {21, 17});
      break;
    }
    case EditorIcon::transform:
      p.drawLine(QPointF(4, 8), QPointF(18, 8));
      arrowHead({18, 8}, {15, 5}, {15, 11});
      p.drawLine(QPointF(20, 16), QPointF(6, 16));
      arrowHead({6, 16}, {9, 13}, {9, 19});
      break;
    case EditorIcon::split:
      path.moveTo(12, 21);
      path.lineTo(12, 12);
      path.lineTo(6, 5);
      // A second moveTo returns to the fork and starts a new subpath, so both branches grow from
      // the one stem at (12, 12).
      path.moveTo(12, 12);
      path.lineTo(18, 5);
      p.drawPath(path);
      break;
    case EditorIcon::document:
      path.moveTo(6, 3);
      path.lineTo(14, 3);
      path.lineTo(19, 8);
      path.lineTo(19, 21);
      path.lineTo(6, 21);
      path.closeSubpath();
      p.drawPath(path);
      p.drawLine(QPointF(14, 3), QPointF(14, 8));
      p.drawLine(QPointF(14, 8), QPointF(19, 8));
      break;
    case EditorIcon::klass:
      p.drawRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
      p.drawLine(QPointF(4, 10), QPointF(20, 10));
      break;
    case EditorIcon::autoFix:
      p.drawLine(QPointF(4, 20), QPointF(16, 8));
      p.setBrush(c);
      path.moveTo(18, 2);
      path.lineTo(19.2, 4.8);
      path.lineTo(22, 6);
      path.lineTo(19.2, 7.2);
      path.lineTo(18, 10);
      path.lineTo(16.8, 7.2);
      path.lineTo(14, 6);
      path.lineTo(16.8, 4.8);
      path.closeSubpath();
      // The star is filled without an outline, since a stroke two units wide would swamp its
      // narrow points. The wand is drawn earlier because it still needs the pen.
      p.setPen(Qt::NoPen);
      p.drawPath(path);
      break;
  }
}

}  // namespace

QPixmap editorPixmap(EditorIcon icon, const QColor& color, int size, qreal dpr) {
  // The pixmap holds size * dpr device pixels a side, while the ratio set next lets the painter
  // work in logical units. With size 20 and dpr 2 that is 40 pixels, and the scale of 20 / 24 maps
  // the 24-unit box onto 20 logical units.
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  // A new pixmap has undefined contents, so it must be cleared before strokes are laid over it.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 24.0, size / 24.0);
  draw(p, icon, color);
  return pm;
}

// Supplies both pictures itself, so the disabled look is the same colour at lower opacity and not
// one the widget style derives. Both use editorPixmap's default pixel ratio.
QIcon editorIcon(EditorIcon icon, const QColor& color, int size) {
  QIcon i;
  i.addPixmap(editorPixmap(icon, color, size), QIcon::Normal);
  QColor faded = color;
  // Scaling the colour's own alpha keeps a translucent colour in proportion: 1.0 becomes 0.35 and
  // 0.5 becomes 0.175.
  faded.setAlphaF(color.alphaF() * 0.35);
  i.addPixmap(editorPixmap(icon, faded, size), QIcon::Disabled);
  return i;
}
