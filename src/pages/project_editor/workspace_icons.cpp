/*
 * Draws each icon of the workspace as a vector path in a 24 by 24 unit square and hands it out as
 * a pixmap or an icon in a given colour and size. A request comes in through wsPixmap(), which
 * first looks in its cache and otherwise scales a painter to the grid, sets the pen and lets
 * draw() build and paint the path. wsIcon() only wraps that result. The cache is a static without
 * a lock and QPixmap belongs to the GUI thread, so call these from there, once the application
 * object exists.
 */
#include "pages/project_editor/workspace_icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// Expects a painter already scaled to 24 units, with the pen set and no brush. The cases only add
// lines to the path; painting happens once, after the switch. There is no default case, so a
// compiler that checks enum switches can point out a new icon that has no drawing; without one the
// pixmap would stay transparent.
void draw(QPainter& p, WsIcon icon) {
  QPainterPath path;
  switch (icon) {
    case WsIcon::folder:
      path.moveTo(3, 6); path.lineTo(9, 6); path.lineTo(11, 8); path.lineTo(21, 8);
      path.lineTo(21, 19); path.lineTo(3, 19); path.closeSubpath();
      break;
    case WsIcon::folderOpen:
      // Two subpaths: the back of the folder stays open at (19, 11), and the closeSubpath() below
      // closes just the front flap, from (19, 19) back to (3, 19).
      path.moveTo(3, 19); path.lineTo(3, 6); path.lineTo(9, 6); path.lineTo(11, 8); path.lineTo(19, 8);
      path.lineTo(19, 11);
      path.moveTo(3, 19); path.lineTo(6, 11); path.lineTo(22, 11); path.lineTo(19, 19); path.closeSubpath();
      break;
    case WsIcon::document:
    case WsIcon::file:
    case WsIcon::article:
      // Three icons share this sheet with its folded corner. The plain file stops there, the
      // document gets two text lines and the article a third, shorter one.
      path.moveTo(6, 3); path.lineTo(14, 3); path.lineTo(19, 8); path.lineTo(19, 21); path.lineTo(6, 21);
      path.closeSubpath();
      path.moveTo(14, 3); path.lineTo(14, 8); path.lineTo(19, 8);
      if (icon != WsIcon::file) {
        path.moveTo(9, 12); path.lineTo(16, 12);
        path.moveTo(9, 15); path.lineTo(16, 15);
        if (icon == WsIcon::article) { path.moveTo(9, 18); path.lineTo(14, 18); }
      }
      break;
    case WsIcon::code:
      path.moveTo(8, 7); path.lineTo(3, 12); path.lineTo(8, 17);
      path.moveTo(16, 7); path.lineTo(21, 12); path.lineTo(16, 17);
      path.moveTo(14, 5); path.lineTo(10, 19);
      break;
    case WsIcon::terminal:
      path.addRoundedRect(3, 4, 18, 16, 2, 2);
      path.moveTo(7, 9); path.lineTo(10, 12); path.lineTo(7, 15);
      path.moveTo(12, 15); path.lineTo(17, 15);
      break;
    case WsIcon::book:
      // The left page runs from the top of the spine to its foot at (12, 20), the right page goes
      // on from there back to the top, and the last line draws the spine itself.
      path.moveTo(12, 6); path.cubicTo(9, 4, 5, 4, 3, 5); path.lineTo(3, 19); path.cubicTo(5, 18, 9, 18, 12, 20);
      path.cubicTo(15, 18, 19, 18, 21, 19); path.lineTo(21, 5); path.cubicTo(19, 4, 15, 4, 12, 6);
      path.lineTo(12, 20);
      break;
    case WsIcon::save:
      path.moveTo(4, 4); path.lineTo(17, 4); path.lineTo(20, 7); path.lineTo(20, 20); path.lineTo(4, 20);
      path.closeSubpath();
      path.addRect(8, 4, 7, 5);
      path.addRect(7, 13, 10, 7);
      break;
    case WsIcon::importFile:
      path.moveTo(11, 4); path.lineTo(20, 4); path.lineTo(20, 20); path.lineTo(11, 20);
      path.moveTo(3, 12); path.lineTo(14, 12);
      path.moveTo(10, 8); path.lineTo(14, 12); path.lineTo(10, 16);
      break;
    case WsIcon::bulb:
      path.moveTo(9, 17); path.lineTo(9, 14); path.cubicTo(6, 12, 5, 9, 7, 6); path.cubicTo(9, 3, 15, 3, 17, 6);
      path.cubicTo(19, 9, 18, 12, 15, 14); path.lineTo(15, 17); path.closeSubpath();
      path.moveTo(10, 20); path.lineTo(14, 20);
      break;
    case WsIcon::play:
      path.moveTo(7, 4); path.lineTo(20, 12); path.lineTo(7, 20); path.closeSubpath();
      break;
    case WsIcon::searchList:
      path.moveTo(3, 6); path.lineTo(12, 6); path.moveTo(3, 11); path.lineTo(9, 11); path.moveTo(3, 16);
      path.lineTo(9, 16);
      path.addEllipse(QPointF(15.5, 13.5), 4, 4);
      // The handle starts about 4.2 units from the lens centre, just outside the radius of 4; the
      // pen's width and round cap close the gap.
      path.moveTo(18.5, 16.5); path.lineTo(21.5, 19.5);
      break;
    case WsIcon::newFolder:
      path.moveTo(3, 6); path.lineTo(9, 6); path.lineTo(11, 8); path.lineTo(21, 8); path.lineTo(21, 19);
      path.lineTo(3, 19); path.closeSubpath();
      path.moveTo(12, 11); path.lineTo(12, 17); path.moveTo(9, 14); path.lineTo(15, 14);
      break;
    case WsIcon::newFile:
      path.moveTo(6, 3); path.lineTo(14, 3); path.lineTo(19, 8); path.lineTo(19, 21); path.lineTo(6, 21);
      path.closeSubpath();
      path.moveTo(12.5, 11); path.lineTo(12.5, 18); path.moveTo(9, 14.5); path.lineTo(16, 14.5);
      break;
    case WsIcon::refresh:
      // arcMoveTo() puts the start on the circle at 60 degrees, about (15.5, 5.9); without it
      // arcTo() would first draw a line from the path's old position. The sweep of 300 degrees
      // runs counterclockwise to (19, 12) and leaves a gap of 60 degrees, and the arrowhead sits
      // at the start.
      path.arcMoveTo(5, 5, 14, 14, 60);
      path.arcTo(5, 5, 14, 14, 60, 300);
      path.moveTo(15, 3.5); path.lineTo(16, 6.9); path.lineTo(12.5, 7.6);
      break;
    case WsIcon::chevronLeft:
      path.moveTo(15, 5); path.lineTo(8, 12); path.lineTo(15, 19);
      break;
    case WsIcon::chevronRight:
      path.moveTo(9, 5); path.lineTo(16, 12); path.lineTo(9, 19);
      break;
    case WsIcon::admin:
      path.moveTo(12, 3); path.lineTo(19, 6); path.lineTo(19, 11); path.cubicTo(19, 16, 16, 19, 12, 21);
      path.cubicTo(8, 19, 5, 16, 5, 11); path.lineTo(5, 6); path.closeSubpath();
      path.addEllipse(QPointF(12, 10), 2, 2);
      path.moveTo(8.5, 16); path.cubicTo(10, 13.5, 14, 13.5, 15.5, 16);
      break;
    case WsIcon::tree:
      path.addRect(9, 3, 6, 4);
      path.addRect(3, 16, 6, 4);
      path.addRect(15, 16, 6, 4);
      path.moveTo(12, 7); path.lineTo(12, 12); path.moveTo(6, 16); path.lineTo(6, 12); path.lineTo(18, 12);
      path.lineTo(18, 16);
      break;
    case WsIcon::back:
      path.moveTo(20, 12); path.lineTo(4, 12); path.moveTo(10, 6); path.lineTo(4, 12); path.lineTo(10, 18);
      break;
    case WsIcon::more:
      path.addEllipse(QPointF(12, 5.5), 1.4, 1.4);
      path.addEllipse(QPointF(12, 12), 1.4, 1.4);
      path.addEllipse(QPointF(12, 18.5), 1.4, 1.4);
      break;
    case WsIcon::close:
      path.moveTo(6, 6); path.lineTo(18, 18); path.moveTo(18, 6); path.lineTo(6, 18);
      break;
    case WsIcon::textDecrease:
    case WsIcon::textIncrease:
      path.moveTo(3, 19); path.lineTo(8, 6); path.lineTo(13, 19); path.moveTo(5, 14); path.lineTo(11, 14);
      path.moveTo(15, 12); path.lineTo(21, 12);
      // The shared part already has the letter and a minus sign; this upright stroke turns the
      // minus into a plus.
      if (icon == WsIcon::textIncrease) { path.moveTo(18, 9); path.lineTo(18, 15); }
      break;
    case WsIcon::dockBottom:
      path.addRoundedRect(3, 4, 18, 16, 2, 2);
      path.moveTo(3, 14); path.lineTo(21, 14);
      break;
    case WsIcon::dockRight:
      path.addRoundedRect(3, 4, 18, 16, 2, 2);
      path.moveTo(14, 4); path.lineTo(14, 20);
      break;
    case WsIcon::copy:
      path.addRoundedRect(8, 8, 12, 13, 2, 2);
      // Nothing is filled, so the front sheet cannot cover the one behind. Just the visible edges
      // of the back sheet are drawn, and they stop short of the front one.
      path.moveTo(5, 16); path.lineTo(4, 16); path.lineTo(4, 3); path.lineTo(15, 3); path.lineTo(15, 5);
      break;
    case WsIcon::flag:
      path.moveTo(5, 21); path.lineTo(5, 4); path.lineTo(18, 4); path.lineTo(15, 8.5); path.lineTo(18, 13);
      path.lineTo(5, 13);
      break;
    case WsIcon::plus:
      path.moveTo(12, 5); path.lineTo(12, 19); path.moveTo(5, 12); path.lineTo(19, 12);
      break;
    case WsIcon::check:
      path.moveTo(5, 12.5); path.lineTo(10, 17.5); path.lineTo(19, 7);
      break;
    case WsIcon::function:
      path.moveTo(15, 4); path.cubicTo(11, 3, 11, 7, 10.5, 10); path.lineTo(9, 18); path.cubicTo(8.5, 21, 6, 21, 5, 20);
      path.moveTo(7, 10); path.lineTo(15, 10);
      path.moveTo(14, 14); path.lineTo(20, 20); path.moveTo(20, 14); path.lineTo(14, 20);
      break;
    case WsIcon::menu:
      path.moveTo(4, 7); path.lineTo(20, 7); path.moveTo(4, 12); path.lineTo(20, 12); path.moveTo(4, 17);
      path.lineTo(20, 17);
      break;
    case WsIcon::unfoldMore:
      path.moveTo(7, 9); path.lineTo(12, 4); path.lineTo(17, 9);
      path.moveTo(7, 15); path.lineTo(12, 20); path.lineTo(17, 15);
      break;
    case WsIcon::unfoldLess:
      path.moveTo(7, 4); path.lineTo(12, 9); path.lineTo(17, 4);
      path.moveTo(7, 20); path.lineTo(12, 15); path.lineTo(17, 20);
      break;
    case WsIcon::report:
      path.moveTo(8, 3); path.lineTo(16, 3); path.lineTo(21, 8); path.lineTo(21, 16); path.lineTo(16, 21);
      path.lineTo(8, 21); path.lineTo(3, 16); path.lineTo(3, 8); path.closeSubpath();
      path.moveTo(12, 7.5); path.lineTo(12, 13);
      // The dot of the exclamation mark is a line of 0.4 units; the round caps of the 1.8 wide pen
      // make it a spot about 2.2 high.
      path.moveTo(12, 16.2); path.lineTo(12, 16.6);
      break;
    case WsIcon::openInNew:
      path.moveTo(11, 4); path.lineTo(4, 4); path.lineTo(4, 20); path.lineTo(20, 20); path.lineTo(20, 13);
      path.moveTo(14, 4); path.lineTo(20, 4); path.lineTo(20, 10);
      path.moveTo(20, 4); path.lineTo(11, 13);
      break;
    case WsIcon::lock:
    case WsIcon::lockOpen:
      path.addRoundedRect(5, 11, 14, 10, 2, 2);
      if (icon == WsIcon::lock) {
        // Closed, both legs of the shackle come down to the body at y = 11. In the open variant
        // below, the right side ends in the air at (16, 6.5).
        path.moveTo(8, 11); path.lineTo(8, 8); path.cubicTo(8, 3, 16, 3, 16, 8); path.lineTo(16, 11);
      } else {
        path.moveTo(8, 11); path.lineTo(8, 8); path.cubicTo(8, 3, 15.5, 3, 16, 6.5);
      }
      break;
    case WsIcon::expandMore:
      path.moveTo(6, 9); path.lineTo(12, 15); path.lineTo(18, 9);
      break;
    case WsIcon::expandLess:
      path.moveTo(6, 15); path.lineTo(12, 9); path.lineTo(18, 15);
      break;
    case WsIcon::chart:
      path.addRoundedRect(8, 2.5, 8, 4.5, 2, 2);
      path.moveTo(12, 7); path.lineTo(12, 9.5);
      path.moveTo(12, 9.5); path.lineTo(16, 12.5); path.lineTo(12, 15.5); path.lineTo(8, 12.5); path.closeSubpath();
      path.moveTo(12, 15.5); path.lineTo(12, 17.5);
      path.addRect(8, 17.5, 8, 4);
      break;
    case WsIcon::category:
      path.moveTo(12, 3); path.lineTo(17, 10); path.lineTo(7, 10); path.closeSubpath();
      path.addEllipse(QPointF(17, 17), 3.5, 3.5);
      path.addRect(3.5, 13.5, 7, 7);
      break;
    case WsIcon::saveAll:
      path.moveTo(7, 7); path.lineTo(17, 7); path.lineTo(20, 10); path.lineTo(20, 21); path.lineTo(7, 21);
      path.closeSubpath();
      path.addRect(10, 15, 7, 6);
      // As with the copy icon, just the left and top edges of the sheet behind are drawn, since an
      // unfilled front sheet would let the rest show through.
      path.moveTo(4, 17); path.lineTo(4, 4); path.lineTo(15, 4);
      break;
    case WsIcon::autoFix:
      path.moveTo(4, 20); path.lineTo(15, 9);
      path.moveTo(14, 6); path.lineTo(18, 10);
      path.moveTo(18, 3); path.lineTo(18, 5); path.moveTo(17, 4); path.lineTo(19, 4);
      path.moveTo(8, 4); path.lineTo(8, 7); path.moveTo(6.5, 5.5); path.lineTo(9.5, 5.5);
      path.moveTo(20, 13); path.lineTo(20, 16); path.moveTo(18.5, 14.5); path.lineTo(21.5, 14.5);
      break;
    case WsIcon::playCircle:
      path.addEllipse(QPointF(12, 12), 9, 9);
      // This triangle is stroked like the circle around it: playCircle is not among the filled
      // icons below, while play is.
      path.moveTo(10, 8.5); path.lineTo(15.5, 12); path.lineTo(10, 15.5); path.closeSubpath();
      break;
    case WsIcon::flask:
      path.moveTo(9, 3); path.lineTo(15, 3); path.moveTo(10, 3); path.lineTo(10, 9); path.lineTo(4.5, 19);
      path.lineTo(5.5, 21); path.lineTo(18.5, 21); path.lineTo(19.5, 19); path.lineTo(14, 9); path.lineTo(14, 3);
      path.moveTo(7, 15); path.lineTo(17, 15);
      break;
    case WsIcon::trophy:
      path.moveTo(7, 4); path.lineTo(17, 4); path.lineTo(17, 10); path.cubicTo(17, 13, 15, 15, 12, 15);
      path.cubicTo(9, 15, 7, 13, 7, 10); path.closeSubpath();
      path.moveTo(7, 6); path.lineTo(4, 6); path.cubicTo(4, 9, 5, 10.5, 7.5, 11);
      path.moveTo(17, 6); path.lineTo(20, 6); path.cubicTo(20, 9, 19, 10.5, 16.5, 11);
      path.moveTo(12, 15); path.lineTo(12, 19); path.moveTo(8, 20); path.lineTo(16, 20);
      break;
    case WsIcon::download:
      path.moveTo(12, 4); path.lineTo(12, 15); path.moveTo(7, 10); path.lineTo(12, 15); path.lineTo(17, 10);
      path.moveTo(5, 20); path.lineTo(19, 20);
      break;
  }
  // The plain triangle and the three dots are solid. fillPath() draws no outline, so they keep the
  // exact size of their path. The other icons are stroked, and without a brush their open subpaths
  // stay open; with one, Qt would fill them as if they were closed.
  const bool filled = icon == WsIcon::play || icon == WsIcon::more;
  if (filled) p.fillPath(path, p.pen().color());
  else p.drawPath(path);
}

}  // namespace

// `size` is in logical pixels and `dpr` says how many device pixels each of them gets. The result
// shares its data with the cache until someone paints on it, which detaches that copy and leaves
// the cached one as it was.
QPixmap wsPixmap(WsIcon icon, const QColor& color, int size, qreal dpr) {
  // The workspace asks for the same few icons on every refresh; pixmaps are
  // shared copies, so a small cache saves drawing them again.
  static QHash<QString, QPixmap> cache;
  // Everything that changes the picture must be in the key. rgba() includes the alpha, so a faded
  // colour gets its own entry. The folder in opaque black at 18 and ratio 2 gives
  // "0/4278190080/18/2".
  const QString key = QStringLiteral("%1/%2/%3/%4").arg(int(icon)).arg(color.rgba()).arg(size).arg(dpr);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  // The test comes before the insert, so the cache can reach 513 entries; the next new key then
  // empties it and starts again at one. Pixmaps already handed out keep their data, as it is
  // shared.
  if (cache.size() > 512) cache.clear();
  // Fractions are cut off: 18 at ratio 2 gives 36 device pixels, 18 at ratio 1.25 gives 22 and not
  // 22.5.
  QPixmap pm(int(size * dpr), int(size * dpr));
  // Set before the painter opens, so that the painter works in logical pixels and the scale below
  // needs no ratio of its own.
  pm.setDevicePixelRatio(dpr);
  // A new pixmap has undefined contents, so it has to be cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // At size 18 the factor is 0.75: grid point 20 lands on 15 logical pixels, or device pixel 30 at
  // ratio 2. The pen is scaled too, so its 1.8 units become 1.35 logical pixels and the line keeps
  // its weight relative to the icon.
  p.scale(size / 24.0, size / 24.0);
  p.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  draw(p, icon);
  // Painting ends before the pixmap is copied into the cache and returned.
  p.end();
  cache.insert(key, pm);
  return pm;
}

// No ratio is passed, so the header's default of 2.0 applies. The icon holds this one pixmap, from
// which Qt derives the disabled look.
QIcon wsIcon(WsIcon icon, const QColor& color, int size) { return QIcon(wsPixmap(icon, color, size)); }
