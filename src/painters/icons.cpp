/*
 * Draws the program's icons as vector glyphs on a grid of 24 by 24 units and hands them out as
 * painted shapes, cached pixmaps or QIcons. A constexpr table holds one row per Icon in enum
 * order, checked at compile time, so an icon's value is its index. paintIcon() scales and centres
 * the grid in the target box, sets pen and brush, and calls the row's function; iconPixmap()
 * paints through it into a transparent pixmap, and iconSet() combines such pixmaps. Glyph
 * functions may change pen, brush, font or transform freely, because paintIcon() restores the
 * painter afterwards. In the grid y grows downwards, and Qt's arc angles are sixteenths of a
 * degree, counterclockwise from three o'clock.
 */
#include "painters/icons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

// What a glyph draws with: the painter already on the 24-unit grid, its
// colour and its line (round caps and joins, no brush).
struct G {
  // A reference, so the const helpers below can still draw and change the painter's state. It must
  // not outlive the paintIcon() call that made it.
  QPainter& p;
  QColor c;
  // Kept beside the painter so that a glyph can return to the normal line after using another pen.
  QPen pen;

  void line(double x1, double y1, double x2, double y2) const { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
  // An open line: it is neither closed nor filled, whatever the brush. Inner points get the pen's
  // round joins.
  void poly(std::initializer_list<QPointF> pts) const { p.drawPolyline(QPolygonF(pts)); }
  // Uses the current brush, so a glyph that sets one first gets a filled box, as toFront and
  // toBack do.
  void rect(double x, double y, double w, double h, double r = 1.5) const {
    p.drawRoundedRect(QRectF(x, y, w, h), r, r);
  }
  // Two strokes meeting at the tip.
  void arrowLines(QPointF tip, QPointF a, QPointF b) const {
    p.drawLine(tip, a);
    p.drawLine(tip, b);
  }
  // One stroke through the tip, so the point is joined rather than capped.
  void arrowPath(QPointF tip, QPointF a, QPointF b) const {
    // Drawn as a path, so a brush set earlier would fill the open head as a triangle; it is meant
    // to be used without a brush.
    QPainterPath h;
    h.moveTo(a);
    h.lineTo(tip);
    h.lineTo(b);
    p.drawPath(h);
  }
  // Filled without an outline, then back to the line.
  void fill(const QPainterPath& path) const {
    // Without the pen the shape keeps its exact size whatever the stroke width. Afterwards pen and
    // brush go back to the normal line, not to what was set before, so a glyph has to choose a
    // special pen after this call.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
  }
  void fillPoly(std::initializer_list<QPointF> pts) const {
    // The first point starts the outline and the rest extend it. fillPath() takes its own colour,
    // so pen and brush need no care here.
    QPainterPath path;
    bool first = true;
    for (const QPointF& q : pts) {
      if (first) path.moveTo(q);
      else path.lineTo(q);
      first = false;
    }
    path.closeSubpath();
    p.fillPath(path, c);
  }
  // A sheet with its top right corner folded.
  void page() const {
    // The sheet spans x 6 to 19, so its middle is 12.5 rather than 12; marks placed on it are
    // centred there. The two lines at the end draw the crease of the fold.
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
  }
  // The same sheet with lines of text, as one path.
  void textPage(int lines) const {
    // One path is stroked in one go, so a translucent colour does not get darker where lines meet,
    // as it would with separate calls.
    QPainterPath path;
    path.moveTo(6, 3); path.lineTo(14, 3); path.lineTo(19, 8); path.lineTo(19, 21); path.lineTo(6, 21);
    path.closeSubpath();
    path.moveTo(14, 3); path.lineTo(14, 8); path.lineTo(19, 8);
    path.moveTo(9, 12); path.lineTo(16, 12);
    path.moveTo(9, 15); path.lineTo(16, 15);
    // Two full lines are drawn in either case; a count above 2 adds one shorter line below them.
    if (lines > 2) { path.moveTo(9, 18); path.lineTo(14, 18); }
    p.drawPath(path);
  }
  void text(const QRectF& box, const QString& s, int pixelSize, bool fromPainter = false) const {
    // The pixel size counts in grid units, because the painter is already scaled. With fromPainter
    // the font family comes from the painter, otherwise from the application's default font.
    QFont f = fromPainter ? p.font() : QFont();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    p.drawText(box, Qt::AlignCenter, s);
  }
};

// Ten corners in steps of 36 degrees take turns between the outer and the inner radius. The first
// is straight up, since -pi / 2 points up when y grows downwards. For (12, 12.5, 9.5, 4) the top
// is at (12, 3) and the next corner near (14.35, 9.26).
QPainterPath starPath(qreal cx, qreal cy, qreal outer, qreal inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 ? inner : outer;
    const qreal a = -M_PI / 2 + i * M_PI / 5;
    const QPointF pt(cx + r * std::cos(a), cy + r * std::sin(a));
    if (i == 0) path.moveTo(pt);
    else path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

// The shaft leaves the arrow's tip at (5, 10), turns back through one curve on the right and ends
// at (10, 19). One drawing serves both undo and redo.
void undoArrow(G& g, bool mirrored) {
  g.p.save();
  if (mirrored) {
    // Shift and flip together map x to 24 - x, so the tip at (5, 10) lands on (19, 10). The order
    // matters: flipping first would move the glyph off the grid.
    g.p.translate(24, 0);
    g.p.scale(-1, 1);
  }
  QPainterPath path;
  path.moveTo(5, 10);
  path.lineTo(15, 10);
  path.cubicTo(22, 10, 22, 19, 15, 19);
  path.lineTo(10, 19);
  g.p.drawPath(path);
  g.arrowPath({5, 10}, {9, 6}, {9, 14});
  g.p.restore();
}

// The first number is the margin around the square, and the inner lines divide it in thirds.
// Margin 6 gives a square from 6 to 18 with lines at 10 and 14; margin 3.5 gives about 9.17 and
// 14.83.
void gridGlyph(G& g, double a, bool crossed) {
  const double b = 24 - a;
  g.rect(a, a, b - a, b - a, 1);
  const double t1 = a + (b - a) / 3, t2 = a + 2 * (b - a) / 3;
  g.line(t1, a, t1, b);
  g.line(t2, a, t2, b);
  g.line(a, t1, b, t1);
  g.line(a, t2, b, t2);
  if (crossed) {
    // The wider pen makes the slash stand out from the grid lines. It can stay set, since nothing
    // is drawn after it.
    g.p.setPen(QPen(g.c, 2.2, Qt::SolidLine, Qt::RoundCap));
    g.line(3, 3, 21, 21);
  }
}

void linkGlyph(G& g, bool broken) {
  // The radius is half the height of 7, which makes both ends of each ring half circles. The rings
  // overlap between x 11.5 and 12.5.
  g.p.drawRoundedRect(QRectF(2.5, 8.5, 10, 7), 3.5, 3.5);
  g.p.drawRoundedRect(QRectF(11.5, 8.5, 10, 7), 3.5, 3.5);
  if (broken) {
    g.p.setPen(QPen(g.c, 2.2, Qt::SolidLine, Qt::RoundCap));
    g.line(4, 3, 20, 21);
  } else {
    g.line(8, 12, 16, 12);
  }
}

// The fold lines at x 9 and 15 join the corners of the upper and lower edge, so moving a corner
// means moving its fold line too.
void mapGlyph(G& g, bool filled) {
  QPainterPath path;
  path.moveTo(3, 6);
  path.lineTo(9, 4);
  path.lineTo(15, 6);
  path.lineTo(21, 4);
  path.lineTo(21, 18);
  path.lineTo(15, 20);
  path.lineTo(9, 18);
  path.lineTo(3, 20);
  path.closeSubpath();
  if (filled) {
    QColor fill = g.c;
    // A partly transparent fill keeps the outline and folds readable on top of it. This replaces
    // the colour's own opacity instead of scaling it.
    fill.setAlpha(110);
    g.p.setBrush(fill);
  }
  g.p.drawPath(path);
  g.line(9, 4, 9, 18);
  g.line(15, 6, 15, 20);
}

// The rows lie at y 6, 12 and 18. A numeral's box starts at 2 + 6i and is 8 high, so its middle is
// at 6 + 6i, level with its line.
void listGlyph(G& g, bool numbered) {
  for (int i = 0; i < 3; ++i) g.line(10, 6 + i * 6, 21, 6 + i * 6);
  QFont f;
  f.setPixelSize(7);
  f.setBold(true);
  g.p.setFont(f);
  for (int i = 0; i < 3; ++i) {
    if (numbered) {
      g.p.drawText(QRectF(2, 2 + i * 6, 7, 8), Qt::AlignCenter, QString::number(i + 1));
    } else {
      // Limits the brush to the dot. The pen stays on, so the dot is larger than its radius of 1.2
      // by half the stroke width.
      g.p.save();
      g.p.setBrush(g.c);
      g.p.drawEllipse(QPointF(5, 6 + i * 6), 1.2, 1.2);
      g.p.restore();
    }
  }
}

// Both variants share the letter and the horizontal bar of the sign; the upright bar turns minus
// into plus around (18, 12).
void textSizeGlyph(G& g, bool larger) {
  QPainterPath path;
  path.moveTo(3, 19); path.lineTo(8, 6); path.lineTo(13, 19); path.moveTo(5, 14); path.lineTo(11, 14);
  path.moveTo(15, 12); path.lineTo(21, 12);
  if (larger) { path.moveTo(18, 9); path.lineTo(18, 15); }
  g.p.drawPath(path);
}

void debugGlyph(G& g, bool on) {
  // Two points mean the top left and bottom right corners, so this body is 10 wide and 12 high.
  // With four numbers QRectF takes width and height instead; both forms occur in the table below.
  const QRectF body(QPointF(7, 8), QPointF(17, 20));
  if (on) {
    QPainterPath path;
    path.addRoundedRect(body, 5, 5);
    g.p.fillPath(path, g.c);
  } else {
    g.p.drawRoundedRect(body, 5, 5);
  }
  g.line(9, 5, 10.5, 8);
  g.line(15, 5, 13.5, 8);
  // The legs end at x 7 and 17, exactly on the sides of the body, so a change to the body has to
  // be repeated here.
  for (double y : {11.0, 14.5, 18.0}) {
    g.line(3.5, y, 7, y);
    g.line(17, y, 20.5, y);
  }
}

// The shackle belongs to the same path as the body. Closed, it comes down to the body's top edge
// at (16, 11); open, it stops at (16, 6.5) and leaves a gap of 4.5.
void lockGlyph(G& g, bool open) {
  QPainterPath path;
  path.addRoundedRect(5, 11, 14, 10, 2, 2);
  if (!open) {
    path.moveTo(8, 11); path.lineTo(8, 8); path.cubicTo(8, 3, 16, 3, 16, 8); path.lineTo(16, 11);
  } else {
    path.moveTo(8, 11); path.lineTo(8, 8); path.cubicTo(8, 3, 15.5, 3, 16, 6.5);
  }
  g.p.drawPath(path);
}

using Draw = void (*)(G&);
// The functions are lambdas without captures, which convert to plain function pointers; that is
// what lets the whole table be constexpr. The names are string literals and live as long as the
// program.
struct GlyphRow {
  // Not used to look a glyph up, since rows are found by index. It lets rowsInOrder() prove that
  // the index is right.
  Icon icon;
  const char* name;
  Draw draw;
};

// The glyphs, in the order of Icon.
constexpr GlyphRow kGlyphs[] = {
    {Icon::none, "none", [](G&) {}},

    // ---- files and documents
    {Icon::file, "file", [](G& g) { g.page(); }},
    {Icon::document, "document", [](G& g) { g.textPage(2); }},
    {Icon::article, "article", [](G& g) { g.textPage(3); }},
    {Icon::newFile, "newFile", [](G& g) {
       g.page();
       // The plus is centred at (12.5, 14.5), the middle of the sheet from page(), with arms of
       // 3.5.
       g.line(12.5, 11, 12.5, 18);
       g.line(9, 14.5, 16, 14.5);
     }},
    {Icon::open, "open", [](G& g) {
       QPainterPath path;
       path.moveTo(3, 6);
       path.lineTo(9, 6);
       path.lineTo(11, 8);
       path.lineTo(20, 8);
       path.lineTo(20, 19);
       path.lineTo(3, 19);
       path.closeSubpath();
       g.p.drawPath(path);
       g.line(3, 11, 20, 11);
     }},
    {Icon::folder, "folder", [](G& g) {
       QPainterPath path;
       path.moveTo(3, 6); path.lineTo(9, 6); path.lineTo(11, 8); path.lineTo(21, 8);
       path.lineTo(21, 19); path.lineTo(3, 19); path.closeSubpath();
       g.p.drawPath(path);
     }},
    {Icon::folderOpen, "folderOpen", [](G& g) {
       // Two outlines starting at the same lower left corner: the back with its tab, left open at
       // (19, 11) where the front begins, and the slanted front, which is closed.
       QPainterPath path;
       path.moveTo(3, 19); path.lineTo(3, 6); path.lineTo(9, 6); path.lineTo(11, 8); path.lineTo(19, 8);
       path.lineTo(19, 11);
       path.moveTo(3, 19); path.lineTo(6, 11); path.lineTo(22, 11); path.lineTo(19, 19); path.closeSubpath();
       g.p.drawPath(path);
     }},
    {Icon::newFolder, "newFolder", [](G& g) {
       QPainterPath path;
       path.moveTo(3, 6); path.lineTo(9, 6); path.lineTo(11, 8); path.lineTo(21, 8); path.lineTo(21, 19);
       path.lineTo(3, 19); path.closeSubpath();
       path.moveTo(12, 11); path.lineTo(12, 17); path.moveTo(9, 14); path.lineTo(15, 14);
       g.p.drawPath(path);
     }},
    {Icon::save, "save", [](G& g) {
       QPainterPath path;
       path.moveTo(4, 4); path.lineTo(17, 4); path.lineTo(20, 7); path.lineTo(20, 20); path.lineTo(4, 20);
       path.closeSubpath();
       // addRect() adds a closed outline of its own. Without a brush the inner boxes appear as
       // outlines on the disk.
       path.addRect(8, 4, 7, 5);
       path.addRect(7, 13, 10, 7);
       g.p.drawPath(path);
     }},
    {Icon::saveAll, "saveAll", [](G& g) {
       QPainterPath path;
       path.moveTo(7, 7); path.lineTo(17, 7); path.lineTo(20, 10); path.lineTo(20, 21); path.lineTo(7, 21);
       path.closeSubpath();
       path.addRect(10, 15, 7, 6);
       // Only the left and top edges of the rear disk are drawn, as if the front one covered the
       // rest. Without a brush a full outline would show through.
       path.moveTo(4, 17); path.lineTo(4, 4); path.lineTo(15, 4);
       g.p.drawPath(path);
     }},
    {Icon::importFile, "importFile", [](G& g) {
       QPainterPath path;
       // The frame is left open on its left side so that the arrow can enter there.
       path.moveTo(11, 4); path.lineTo(20, 4); path.lineTo(20, 20); path.lineTo(11, 20);
       path.moveTo(3, 12); path.lineTo(14, 12);
       path.moveTo(10, 8); path.lineTo(14, 12); path.lineTo(10, 16);
       g.p.drawPath(path);
     }},
    {Icon::download, "download", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 4); path.lineTo(12, 15); path.moveTo(7, 10); path.lineTo(12, 15); path.lineTo(17, 10);
       path.moveTo(5, 20); path.lineTo(19, 20);
       g.p.drawPath(path);
     }},
    {Icon::sourceFile, "sourceFile", [](G& g) {
       QPainterPath path;
       path.moveTo(8, 7); path.lineTo(3, 12); path.lineTo(8, 17);
       path.moveTo(16, 7); path.lineTo(21, 12); path.lineTo(16, 17);
       path.moveTo(14, 5); path.lineTo(10, 19);
       g.p.drawPath(path);
     }},
    {Icon::image, "image", [](G& g) {
       g.rect(3, 4, 18, 16);
       g.p.drawEllipse(QPointF(8.5, 9.5), 1.8, 1.8);
       QPainterPath path;
       // The skyline starts and ends half a unit inside the frame, which spans x 3 to 21.
       path.moveTo(3.5, 18);
       path.lineTo(10, 12);
       path.lineTo(14, 16);
       path.lineTo(16.5, 13.5);
       path.lineTo(20.5, 17.5);
       g.p.drawPath(path);
     }},
    {Icon::pdf, "pdf", [](G& g) {
       g.page();
       // The box from x 5 to 20 is centred on 12.5 like the sheet. This is the one glyph whose
       // text takes its font family from the painter.
       g.text(QRectF(5, 11, 15, 8), QStringLiteral("PDF"), 6, true);
     }},
    {Icon::printer, "printer", [](G& g) {
       g.rect(7, 3, 10, 6, 0.5);
       g.rect(3, 9, 18, 8);
       g.rect(7, 14, 10, 7, 0.5);
       g.line(17, 12, 18, 12);
     }},

    // ---- editing
    {Icon::undo, "undo", [](G& g) { undoArrow(g, false); }},
    {Icon::redo, "redo", [](G& g) { undoArrow(g, true); }},
    {Icon::copy, "copy", [](G& g) {
       g.p.drawRoundedRect(QRectF(8, 8, 12, 13), 2, 2);
       // Only the part of the rear sheet that the front one leaves visible is drawn, with a small
       // gap before the front outline.
       QPainterPath path;
       path.moveTo(5, 16);
       path.lineTo(4, 16);
       path.lineTo(4, 3);
       path.lineTo(15, 3);
       path.lineTo(15, 5);
       g.p.drawPath(path);
     }},
    {Icon::paste, "paste", [](G& g) {
       g.p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
       // The clip spans y 3 to 7 and so straddles the board's top edge at 5.
       g.p.drawRect(QRectF(9, 3, 6, 4));
     }},
    {Icon::duplicate, "duplicate", [](G& g) {
       g.rect(3, 3, 12, 12);
       g.rect(9, 9, 12, 12);
       // The plus is centred at (15, 15), the middle of the second square, which runs from 9 to
       // 21.
       g.line(15, 12.5, 15, 17.5);
       g.line(12.5, 15, 17.5, 15);
     }},
    {Icon::trash, "trash", [](G& g) {
       g.line(4.5, 6.5, 19.5, 6.5);
       g.poly({QPointF(9.5, 6.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(14.5, 6.5)});
       g.poly({QPointF(6.5, 6.5), QPointF(7.5, 20), QPointF(16.5, 20), QPointF(17.5, 6.5)});
       g.line(10.5, 10, 10.5, 16.5);
       g.line(13.5, 10, 13.5, 16.5);
     }},
    {Icon::selectAll, "selectAll", [](G& g) {
       g.p.setPen(QPen(g.c, 1.6, Qt::DashLine));
       g.p.drawRect(QRectF(4, 4, 16, 16));
       // The dashed pen is for the outer frame only; the inner square returns to the normal line.
       g.p.setPen(g.pen);
       g.p.drawRect(QRectF(8, 8, 8, 8));
     }},
    {Icon::rename, "rename", [](G& g) {
       g.p.drawRect(QRectF(3, 8, 18, 8));
       g.line(14, 5, 14, 19);
     }},
    {Icon::format, "format", [](G& g) {
       g.line(4, 6, 20, 6);
       g.line(8, 10, 20, 10);
       g.line(8, 14, 20, 14);
       g.line(4, 18, 20, 18);
     }},
    {Icon::comment, "comment", [](G& g) {
       QPainterPath path;
       path.addRoundedRect(QRectF(3, 4, 18, 13), 3, 3);
       g.p.drawPath(path);
       // The tail's two strokes start on the bubble's bottom edge at y 17. That edge is still
       // drawn between them.
       g.line(8, 17, 7, 21);
       g.line(7, 21, 12, 17);
     }},
    {Icon::sort, "sort", [](G& g) {
       QFont f;
       f.setPixelSize(9);
       f.setBold(true);
       g.p.setFont(f);
       g.p.drawText(QRectF(1, 1, 12, 11), Qt::AlignCenter, QStringLiteral("A"));
       g.p.drawText(QRectF(1, 12, 12, 11), Qt::AlignCenter, QStringLiteral("Z"));
       g.line(18, 4, 18, 20);
       g.arrowPath({18, 20}, {15, 17}, {21, 17});
     }},
    {Icon::transform, "transform", [](G& g) {
       g.line(4, 8, 18, 8);
       g.arrowPath({18, 8}, {15, 5}, {15, 11});
       g.line(20, 16, 6, 16);
       g.arrowPath({6, 16}, {9, 13}, {9, 19});
     }},
    {Icon::split, "split", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 21);
       path.lineTo(12, 12);
       path.lineTo(6, 5);
       // The second branch starts again at the fork (12, 12), because the first stroke already ran
       // on from there to the left.
       path.moveTo(12, 12);
       path.lineTo(18, 5);
       g.p.drawPath(path);
     }},
    {Icon::autoFix, "autoFix", [](G& g) {
       g.line(4, 20, 16, 8);
       // The wand is stroked first, while the pen is still set. The four-pointed star around (18,
       // 6) is then filled without a pen, which keeps its points sharp.
       g.p.setBrush(g.c);
       QPainterPath path;
       path.moveTo(18, 2);
       path.lineTo(19.2, 4.8);
       path.lineTo(22, 6);
       path.lineTo(19.2, 7.2);
       path.lineTo(18, 10);
       path.lineTo(16.8, 7.2);
       path.lineTo(14, 6);
       path.lineTo(16.8, 4.8);
       path.closeSubpath();
       g.p.setPen(Qt::NoPen);
       g.p.drawPath(path);
     }},
    {Icon::search, "search", [](G& g) {
       g.p.drawEllipse(QPointF(10, 10), 6, 6);
       // The circle's edge on the diagonal is at 10 + 6 * 0.707, about 14.24, so a handle starting
       // at 14.5 touches the ring without running into it.
       g.line(14.5, 14.5, 20, 20);
     }},
    {Icon::findReplace, "findReplace", [](G& g) {
       g.p.drawEllipse(QRectF(3, 3, 10, 10));
       g.line(11.5, 11.5, 15, 15);
       g.line(14, 19, 21, 19);
       g.arrowPath({21, 19}, {18, 16}, {18, 22});
     }},
    {Icon::searchList, "searchList", [](G& g) {
       QPainterPath path;
       path.moveTo(3, 6); path.lineTo(12, 6); path.moveTo(3, 11); path.lineTo(9, 11); path.moveTo(3, 16);
       path.lineTo(9, 16);
       path.addEllipse(QPointF(15.5, 13.5), 4, 4);
       path.moveTo(18.5, 16.5); path.lineTo(21.5, 19.5);
       g.p.drawPath(path);
     }},
    {Icon::textFields, "textFields", [](G& g) {
       QFont f;
       f.setPixelSize(17);
       f.setBold(true);
       g.p.setFont(f);
       // Centred in the whole grid by the text layout; the exact shape of the letter depends on
       // the default font.
       g.p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("T"));
     }},
    {Icon::textDecrease, "textDecrease", [](G& g) { textSizeGlyph(g, false); }},
    {Icon::textIncrease, "textIncrease", [](G& g) { textSizeGlyph(g, true); }},
    {Icon::numberedList, "numberedList", [](G& g) { listGlyph(g, true); }},
    {Icon::bulletedList, "bulletedList", [](G& g) { listGlyph(g, false); }},

    // ---- arrangement and the canvas
    {Icon::alignLeft, "alignLeft", [](G& g) {
       g.line(4, 3, 4, 21);
       // In the four alignment glyphs the bars are 13 and 8 long and stay 3 away from the line:
       // here they start at 7 beside the line at 4.
       g.rect(7, 6, 13, 4, 1);
       g.rect(7, 14, 8, 4, 1);
     }},
    {Icon::alignRight, "alignRight", [](G& g) {
       g.line(20, 3, 20, 21);
       g.rect(4, 6, 13, 4, 1);
       g.rect(9, 14, 8, 4, 1);
     }},
    {Icon::alignTop, "alignTop", [](G& g) {
       g.line(3, 4, 21, 4);
       g.rect(6, 7, 4, 13, 1);
       g.rect(14, 7, 4, 8, 1);
     }},
    {Icon::alignBottom, "alignBottom", [](G& g) {
       g.line(3, 20, 21, 20);
       g.rect(6, 4, 4, 13, 1);
       g.rect(14, 9, 4, 8, 1);
     }},
    {Icon::distributeH, "distributeH", [](G& g) {
       g.line(3, 3, 3, 21);
       g.line(21, 3, 21, 21);
       g.rect(9, 7, 6, 10, 1);
     }},
    {Icon::distributeV, "distributeV", [](G& g) {
       g.line(3, 3, 21, 3);
       g.line(3, 21, 21, 21);
       g.rect(7, 9, 10, 6, 1);
     }},
    {Icon::toFront, "toFront", [](G& g) {
       g.rect(3, 3, 11, 11);
       // Set between the two squares, so only the front one is filled and covers the corner of the
       // other.
       g.p.setBrush(g.c);
       g.rect(10, 10, 11, 11);
     }},
    {Icon::toBack, "toBack", [](G& g) {
       g.p.setBrush(g.c);
       g.rect(3, 3, 11, 11);
       // The filled square comes first and the brush is taken away before the second, whose
       // outline then lies visibly over the filled corner.
       g.p.setBrush(Qt::NoBrush);
       g.rect(10, 10, 11, 11);
     }},
    {Icon::tree, "tree", [](G& g) {
       g.rect(9, 3, 6, 5, 1);
       g.rect(3, 16, 6, 5, 1);
       g.rect(15, 16, 6, 5, 1);
       // The stem leaves the parent's lower edge at y 8, and the branches drop from y 12 onto the
       // upper edges of the children at y 16, at their centres 6 and 18.
       g.line(12, 8, 12, 12);
       g.line(6, 12, 18, 12);
       g.line(6, 12, 6, 16);
       g.line(18, 12, 18, 16);
     }},
    {Icon::chart, "chart", [](G& g) {
       QPainterPath path;
       path.addRoundedRect(8, 2.5, 8, 4.5, 2, 2);
       path.moveTo(12, 7); path.lineTo(12, 9.5);
       path.moveTo(12, 9.5); path.lineTo(16, 12.5); path.lineTo(12, 15.5); path.lineTo(8, 12.5); path.closeSubpath();
       path.moveTo(12, 15.5); path.lineTo(12, 17.5);
       path.addRect(8, 17.5, 8, 4);
       g.p.drawPath(path);
     }},
    {Icon::insertChart, "insertChart", [](G& g) {
       g.rect(3, 4, 18, 16);
       g.line(8, 16, 8, 12);
       g.line(12, 16, 12, 8);
       g.line(16, 16, 16, 11);
     }},
    {Icon::connectedBoxes, "connectedBoxes", [](G& g) {
       g.p.setPen(Qt::NoPen);
       g.p.setBrush(g.c);
       g.p.drawRoundedRect(QRectF(2, 3, 8, 6), 1.2, 1.2);
       g.p.drawRoundedRect(QRectF(14, 3, 8, 6), 1.2, 1.2);
       g.p.drawRoundedRect(QRectF(14, 15, 8, 6), 1.2, 1.2);
       // The boxes are filled without an outline; pen and brush go back to normal here because the
       // connectors are strokes.
       g.p.setPen(g.pen);
       g.p.setBrush(Qt::NoBrush);
       g.line(10, 6, 14, 6);
       g.poly({QPointF(6, 9), QPointF(6, 18), QPointF(14, 18)});
     }},
    {Icon::link, "link", [](G& g) { linkGlyph(g, false); }},
    {Icon::linkOff, "linkOff", [](G& g) { linkGlyph(g, true); }},
    {Icon::autoConnect, "autoConnect", [](G& g) {
       g.line(4, 8, 19, 8);
       // The head is two separate strokes, so its tip shows the round caps of the pen.
       g.arrowLines(QPointF(19, 8), QPointF(15.5, 4.5), QPointF(15.5, 11.5));
       g.line(20, 16, 5, 16);
       g.arrowLines(QPointF(5, 16), QPointF(8.5, 12.5), QPointF(8.5, 19.5));
     }},
    {Icon::hand, "hand", [](G& g) {
       QPainterPath path;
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
       // The fingers are separate strokes; this curve goes round the palm and ends at the thumb's
       // side.
       path.cubicTo(16, 19, 14, 21, 10.5, 21);
       path.cubicTo(7.5, 21, 6, 18, 4.5, 13);
       g.p.drawPath(path);
     }},
    {Icon::pencil, "pencil", [](G& g) {
       g.line(4, 20, 5, 15);
       g.line(4, 20, 9, 19);
       // The two long edges run parallel, both rising by 11 over 11 units, and the tip at (4, 20)
       // joins them through two short lines.
       g.line(5, 15, 16, 4);
       g.line(9, 19, 20, 8);
       g.line(16, 4, 20, 8);
     }},
    {Icon::grid, "grid", [](G& g) { gridGlyph(g, 3.5, false); }},
    {Icon::gridOff, "gridOff", [](G& g) { gridGlyph(g, 3.5, true); }},
    {Icon::snapGrid, "snapGrid", [](G& g) { gridGlyph(g, 6, false); }},
    {Icon::freehand, "freehand", [](G& g) {
       QPainterPath path;
       path.moveTo(3, 17);
       path.cubicTo(6, 7, 9, 7, 11, 13);
       // The control points on both sides of (11, 13) lie on one straight line with it, so the two
       // curves meet without a kink.
       path.cubicTo(13, 19, 17, 18, 21, 7);
       g.p.drawPath(path);
     }},
    {Icon::elbow, "elbow", [](G& g) {
       g.line(5, 19, 5, 11);
       // Starts at 180 degrees, the left end of the circle at (5, 11), and turns 90 degrees
       // clockwise to its top at (9, 7). Those are the ends of the two lines it connects.
       g.p.drawArc(QRectF(5, 7, 8, 8), 180 * 16, -90 * 16);
       g.line(9, 7, 17, 7);
       g.line(9, 7, 9, 7);
       g.line(17, 7, 17, 15);
       g.arrowLines(QPointF(17, 17), QPointF(14, 14), QPointF(20, 14));
     }},
    {Icon::straight, "straight", [](G& g) {
       g.line(4, 19, 10, 11);
       g.line(10, 11, 14, 15);
       g.line(14, 15, 20, 6);
     }},
    {Icon::elbowRoute, "elbowRoute", [](G& g) {
       g.poly({QPointF(5, 19), QPointF(5, 8), QPointF(18, 8)});
       g.poly({QPointF(14, 4), QPointF(18, 8), QPointF(14, 12)});
     }},
    {Icon::straightArrow, "straightArrow", [](G& g) {
       g.line(5, 19, 18, 6);
       g.poly({QPointF(10.5, 6), QPointF(18, 6), QPointF(18, 13.5)});
     }},
    {Icon::fitScreen, "fitScreen", [](G& g) {
       // Near edge, far edge and arm length of the corner brackets. The first bracket runs (4, 9),
       // (4, 4), (9, 4), and the others repeat it in the remaining corners.
       const double a = 4, b = 20, l = 5;
       g.poly({QPointF(a, a + l), QPointF(a, a), QPointF(a + l, a)});
       g.poly({QPointF(b - l, a), QPointF(b, a), QPointF(b, a + l)});
       g.poly({QPointF(b, b - l), QPointF(b, b), QPointF(b - l, b)});
       g.poly({QPointF(a + l, b), QPointF(a, b), QPointF(a, b - l)});
       g.p.drawRect(QRectF(QPointF(8.5, 9.5), QPointF(15.5, 14.5)));
     }},
    {Icon::shapes, "shapes", [](G& g) {
       g.p.drawRoundedRect(QRectF(QPointF(3, 3), QPointF(10.5, 10.5)), 1.5, 1.5);
       g.p.drawEllipse(QRectF(QPointF(13.5, 3), QPointF(21, 10.5)));
       // drawPolygon() closes the triangle by itself, unlike the open lines of poly().
       g.p.drawPolygon(QPolygonF{QPointF(6.75, 13.5), QPointF(10.5, 21), QPointF(3, 21)});
       g.p.drawRect(QRectF(QPointF(13.5, 13.5), QPointF(21, 21)));
     }},

    // ---- navigation
    {Icon::back, "back", [](G& g) {
       g.line(19, 12, 5, 12);
       g.poly({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)});
     }},
    {Icon::forward, "forward", [](G& g) {
       g.line(5, 12, 19, 12);
       g.poly({QPointF(13, 6), QPointF(19, 12), QPointF(13, 18)});
     }},
    {Icon::refresh, "refresh", [](G& g) {
       // The arc starts at 60 degrees and turns 280 counterclockwise, leaving a gap of 80 at the
       // right. It begins near (15.5, 5.9), which the filled head below covers.
       g.p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
       QPainterPath head;
       head.moveTo(15.5, 3.5);
       head.lineTo(19.5, 7.5);
       head.lineTo(14, 9.5);
       head.closeSubpath();
       g.fill(head);
     }},
    {Icon::chevronLeft, "chevronLeft", [](G& g) { g.poly({QPointF(15, 5.5), QPointF(8.5, 12), QPointF(15, 18.5)}); }},
    {Icon::chevronRight, "chevronRight", [](G& g) { g.poly({QPointF(9, 5.5), QPointF(15.5, 12), QPointF(9, 18.5)}); }},
    {Icon::expandMore, "expandMore", [](G& g) { g.poly({QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)}); }},
    {Icon::expandLess, "expandLess", [](G& g) { g.poly({QPointF(6, 15), QPointF(12, 9), QPointF(18, 15)}); }},
    {Icon::unfoldMore, "unfoldMore", [](G& g) {
       QPainterPath path;
       // The two chevrons point away from each other; unfoldLess uses the same x values with the
       // tips turned inwards.
       path.moveTo(7, 9); path.lineTo(12, 4); path.lineTo(17, 9);
       path.moveTo(7, 15); path.lineTo(12, 20); path.lineTo(17, 15);
       g.p.drawPath(path);
     }},
    {Icon::unfoldLess, "unfoldLess", [](G& g) {
       QPainterPath path;
       path.moveTo(7, 4); path.lineTo(12, 9); path.lineTo(17, 4);
       path.moveTo(7, 20); path.lineTo(12, 15); path.lineTo(17, 20);
       g.p.drawPath(path);
     }},
    {Icon::arrowUp, "arrowUp", [](G& g) {
       g.line(12, 19, 12, 5);
       g.arrowPath({12, 5}, {6, 11}, {18, 11});
     }},
    {Icon::arrowDown, "arrowDown", [](G& g) {
       g.line(12, 5, 12, 19);
       g.arrowPath({12, 19}, {6, 13}, {18, 13});
     }},
    {Icon::openInNew, "openInNew", [](G& g) {
       // The frame is open at its upper right corner, which is where the arrow leaves it.
       g.poly({QPointF(11, 5), QPointF(5, 5), QPointF(5, 19), QPointF(19, 19), QPointF(19, 13)});
       g.line(11, 13, 19, 5);
       g.poly({QPointF(14, 5), QPointF(19, 5), QPointF(19, 10)});
     }},
    {Icon::jumpToPage, "jumpToPage", [](G& g) {
       g.p.drawRoundedRect(QRectF(5, 3.5, 14, 17), 2, 2);
       g.line(8.5, 12, 15.5, 12);
       g.poly({QPointF(12.5, 9), QPointF(15.5, 12), QPointF(12.5, 15)});
     }},
    {Icon::menu, "menu", [](G& g) {
       QPainterPath path;
       path.moveTo(4, 7); path.lineTo(20, 7); path.moveTo(4, 12); path.lineTo(20, 12); path.moveTo(4, 17);
       path.lineTo(20, 17);
       g.p.drawPath(path);
     }},
    {Icon::more, "more", [](G& g) {
       // Without a pen the dots keep their radius of 1.9 even when a minimum stroke width thickens
       // the lines of other icons.
       g.p.setPen(Qt::NoPen);
       g.p.setBrush(g.c);
       for (double y : {6.0, 12.0, 18.0}) g.p.drawEllipse(QPointF(12, y), 1.9, 1.9);
     }},
    {Icon::close, "close", [](G& g) {
       g.line(6, 6, 18, 18);
       g.line(18, 6, 6, 18);
     }},
    {Icon::plus, "plus", [](G& g) {
       g.line(12, 5, 12, 19);
       g.line(5, 12, 19, 12);
     }},
    {Icon::minus, "minus", [](G& g) { g.line(5, 12, 19, 12); }},
    {Icon::addCircle, "addCircle", [](G& g) {
       g.p.drawEllipse(QRectF(QPointF(3, 3), QPointF(21, 21)));
       g.line(12, 8, 12, 16);
       g.line(8, 12, 16, 12);
     }},
    {Icon::tab, "tab", [](G& g) {
       g.line(3, 12, 16, 12);
       g.arrowPath({16, 12}, {12, 8}, {12, 16});
       g.line(20, 6, 20, 18);
     }},
    {Icon::login, "login", [](G& g) {
       g.poly({QPointF(13, 4), QPointF(19, 4), QPointF(19, 20), QPointF(13, 20)});
       g.line(4, 12, 14, 12);
       g.poly({QPointF(10, 8), QPointF(14, 12), QPointF(10, 16)});
     }},
    {Icon::fullscreen, "fullscreen", [](G& g) {
       // The corners of the brackets lie at 5 and 19 and point outwards; fullscreenExit has them
       // at 10 and 14, turned towards the middle.
       g.poly({QPointF(5, 10), QPointF(5, 5), QPointF(10, 5)});
       g.poly({QPointF(14, 5), QPointF(19, 5), QPointF(19, 10)});
       g.poly({QPointF(19, 14), QPointF(19, 19), QPointF(14, 19)});
       g.poly({QPointF(10, 19), QPointF(5, 19), QPointF(5, 14)});
     }},
    {Icon::fullscreenExit, "fullscreenExit", [](G& g) {
       g.poly({QPointF(5, 10), QPointF(10, 10), QPointF(10, 5)});
       g.poly({QPointF(14, 5), QPointF(14, 10), QPointF(19, 10)});
       g.poly({QPointF(19, 14), QPointF(14, 14), QPointF(14, 19)});
       g.poly({QPointF(10, 19), QPointF(10, 14), QPointF(5, 14)});
     }},
    {Icon::dockBottom, "dockBottom", [](G& g) {
       QPainterPath path;
       path.addRoundedRect(3, 4, 18, 16, 2, 2);
       path.moveTo(3, 14); path.lineTo(21, 14);
       g.p.drawPath(path);
     }},
    {Icon::dockRight, "dockRight", [](G& g) {
       QPainterPath path;
       path.addRoundedRect(3, 4, 18, 16, 2, 2);
       path.moveTo(14, 4); path.lineTo(14, 20);
       g.p.drawPath(path);
     }},
    {Icon::mapFilled, "mapFilled", [](G& g) { mapGlyph(g, true); }},
    {Icon::mapOutline, "mapOutline", [](G& g) { mapGlyph(g, false); }},

    // ---- running
    {Icon::play, "play", [](G& g) {
       // Filled with the pen still on, so the corners are rounded and the triangle is larger by
       // half the stroke width.
       g.p.setBrush(g.c);
       QPainterPath path;
       path.moveTo(8, 5);
       path.lineTo(19, 12);
       path.lineTo(8, 19);
       path.closeSubpath();
       g.p.drawPath(path);
     }},
    {Icon::playCircle, "playCircle", [](G& g) {
       QPainterPath path;
       path.addEllipse(QPointF(12, 12), 9, 9);
       path.moveTo(10, 8.5); path.lineTo(15.5, 12); path.lineTo(10, 15.5); path.closeSubpath();
       g.p.drawPath(path);
     }},
    {Icon::stop, "stop", [](G& g) { g.p.fillRect(QRectF(QPointF(6, 6), QPointF(18, 18)), g.c); }},
    {Icon::pause, "pause", [](G& g) {
       // fillRect() uses no pen, so these bars have square corners and do not depend on the
       // stroke.
       g.p.fillRect(QRectF(QPointF(6, 5), QPointF(10, 19)), g.c);
       g.p.fillRect(QRectF(QPointF(14, 5), QPointF(18, 19)), g.c);
     }},
    {Icon::skip, "skip", [](G& g) {
       QPainterPath path;
       path.moveTo(4, 6);
       path.lineTo(11, 12);
       path.lineTo(4, 18);
       path.closeSubpath();
       path.moveTo(11, 6);
       path.lineTo(18, 12);
       path.lineTo(11, 18);
       path.closeSubpath();
       // The triangles and the bar touch but do not overlap. That matters because a path's default
       // odd-even rule would leave holes where its parts overlap.
       path.addRect(QRectF(18, 6, 2.2, 12));
       g.fill(path);
     }},
    {Icon::skipBack, "skipBack", [](G& g) {
       g.p.fillRect(QRectF(QPointF(5, 6), QPointF(7.5, 18)), g.c);
       g.fillPoly({QPointF(19, 6), QPointF(9, 12), QPointF(19, 18)});
     }},
    {Icon::skipNext, "skipNext", [](G& g) {
       g.p.fillRect(QRectF(QPointF(16.5, 6), QPointF(19, 18)), g.c);
       g.fillPoly({QPointF(5, 6), QPointF(15, 12), QPointF(5, 18)});
     }},
    {Icon::debugOn, "debugOn", [](G& g) { debugGlyph(g, true); }},
    {Icon::debugOff, "debugOff", [](G& g) { debugGlyph(g, false); }},
    {Icon::terminal, "terminal", [](G& g) {
       QPainterPath path;
       path.addRoundedRect(3, 4, 18, 16, 2, 2);
       path.moveTo(7, 9); path.lineTo(10, 12); path.lineTo(7, 15);
       path.moveTo(12, 15); path.lineTo(17, 15);
       g.p.drawPath(path);
     }},
    {Icon::output, "output", [](G& g) {
       g.p.drawRoundedRect(QRectF(QPointF(4, 4), QPointF(20, 20)), 2, 2);
       g.line(8, 9, 16, 9);
       g.line(8, 13, 16, 13);
       g.line(8, 17, 12, 17);
     }},
    {Icon::code, "code", [](G& g) {
       g.poly({QPointF(8, 7), QPointF(3, 12), QPointF(8, 17)});
       g.poly({QPointF(16, 7), QPointF(21, 12), QPointF(16, 17)});
     }},
    {Icon::function, "function", [](G& g) {
       QPainterPath path;
       // The f is two curves joined by a straight stem, followed by its crossbar and a small x,
       // all stroked as one path.
       path.moveTo(15, 4); path.cubicTo(11, 3, 11, 7, 10.5, 10); path.lineTo(9, 18); path.cubicTo(8.5, 21, 6, 21, 5, 20);
       path.moveTo(7, 10); path.lineTo(15, 10);
       path.moveTo(14, 14); path.lineTo(20, 20); path.moveTo(20, 14); path.lineTo(14, 20);
       g.p.drawPath(path);
     }},
    {Icon::klass, "klass", [](G& g) {
       g.p.drawRoundedRect(QRectF(4, 4, 16, 16), 3, 3);
       g.line(4, 10, 20, 10);
     }},
    {Icon::category, "category", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 3); path.lineTo(17, 10); path.lineTo(7, 10); path.closeSubpath();
       path.addEllipse(QPointF(17, 17), 3.5, 3.5);
       path.addRect(3.5, 13.5, 7, 7);
       g.p.drawPath(path);
     }},
    {Icon::timer, "timer", [](G& g) {
       g.p.drawEllipse(QRectF(QPointF(4, 6), QPointF(20, 22)));
       // The dial spans y 6 to 22, so its centre is (12, 14), where the hand begins.
       g.line(12, 14, 12, 9.5);
       g.line(9.5, 2.5, 14.5, 2.5);
     }},
    {Icon::clock, "clock", [](G& g) {
       g.p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
       // Both hands are one line through the centre, so they meet in a round join.
       g.poly({QPointF(12, 7), QPointF(12, 12), QPointF(15.5, 14)});
     }},
    {Icon::history, "history", [](G& g) {
       g.p.drawArc(QRectF(4, 4, 16, 16), 200 * 16, -320 * 16);
       g.arrowLines(QPointF(4.6, 9.5), QPointF(3.5, 5.5), QPointF(8, 8.5));
       g.line(12, 8, 12, 12);
       g.line(12, 12, 15, 14);
     }},

    // ---- state and messages
    {Icon::check, "check", [](G& g) {
       QPainterPath path;
       path.moveTo(5, 12);
       path.lineTo(10, 17);
       path.lineTo(19, 7);
       g.p.drawPath(path);
     }},
    {Icon::checkCircle, "checkCircle", [](G& g) {
       QPainterPath circle;
       circle.addEllipse(QPointF(12, 12), 9.5, 9.5);
       g.fill(circle);
       // Chosen after fill(), which would put the normal pen back. The check is white whatever the
       // icon's colour is.
       g.p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
       g.poly({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)});
     }},
    {Icon::circleOutline, "circleOutline", [](G& g) { g.p.drawEllipse(QPointF(12, 12), 8.5, 8.5); }},
    {Icon::info, "info", [](G& g) {
       g.p.drawEllipse(QRectF(3, 3, 18, 18));
       g.line(12, 11, 12, 17);
       g.p.setBrush(g.c);
       // The outline adds to the tiny radius, so the dot's size follows mainly the stroke width.
       g.p.drawEllipse(QPointF(12, 7.8), 0.6, 0.6);
     }},
    {Icon::help, "help", [](G& g) {
       g.p.drawEllipse(QRectF(3, 3, 18, 18));
       QPainterPath path;
       path.moveTo(9.2, 9.5);
       path.cubicTo(9.2, 5.8, 15, 5.8, 15, 9.3);
       // The curve before ends at (15, 9.3) going straight down and this one starts straight down,
       // so the bend is smooth.
       path.cubicTo(15, 11.8, 12, 11.8, 12, 14.2);
       g.p.drawPath(path);
       g.p.setBrush(g.c);
       g.p.drawEllipse(QPointF(12, 17.5), 0.6, 0.6);
     }},
    {Icon::quiz, "quiz", [](G& g) {
       g.p.drawEllipse(QRectF(QPointF(3, 3), QPointF(21, 21)));
       // A negative span turns clockwise: from the left end over the top and the right side, 240
       // degrees in all, ending short of the stem.
       g.p.drawArc(QRectF(QPointF(9, 7), QPointF(15, 13)), 180 * 16, -240 * 16);
       g.line(12, 13, 12, 14.5);
       // A point is drawn as wide as the pen, and the round cap makes it a round dot.
       g.p.drawPoint(QPointF(12, 17.5));
     }},
    {Icon::error, "error", [](G& g) {
       g.p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
       g.line(12, 7.5, 12, 13);
       g.p.drawPoint(QPointF(12, 16.5));
     }},
    {Icon::warning, "warning", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 3);
       path.lineTo(22, 20);
       path.lineTo(2, 20);
       path.closeSubpath();
       g.p.drawPath(path);
       g.line(12, 9, 12, 14);
       g.p.drawPoint(QPointF(12, 17));
     }},
    {Icon::report, "report", [](G& g) {
       QPainterPath path;
       path.moveTo(8, 3); path.lineTo(16, 3); path.lineTo(21, 8); path.lineTo(21, 16); path.lineTo(16, 21);
       path.lineTo(8, 21); path.lineTo(3, 16); path.lineTo(3, 8); path.closeSubpath();
       path.moveTo(12, 7.5); path.lineTo(12, 13);
       // A stroke only 0.4 long appears as a dot, thanks to the round caps, and can stay in the
       // same path.
       path.moveTo(12, 16.2); path.lineTo(12, 16.6);
       g.p.drawPath(path);
     }},
    {Icon::blocked, "blocked", [](G& g) {
       g.p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
       // Both ends lie about 8.49 from the centre, practically on the circle of radius 8.5.
       g.line(6, 6, 18, 18);
     }},
    {Icon::lock, "lock", [](G& g) { lockGlyph(g, false); }},
    {Icon::lockOpen, "lockOpen", [](G& g) { lockGlyph(g, true); }},
    {Icon::bell, "bell", [](G& g) {
       QPainterPath path;
       path.moveTo(6, 16.5);
       path.lineTo(6, 11);
       path.cubicTo(6, 7.2, 8.6, 5, 12, 5);
       path.cubicTo(15.4, 5, 18, 7.2, 18, 11);
       path.lineTo(18, 16.5);
       path.lineTo(19.5, 18);
       path.lineTo(4.5, 18);
       path.closeSubpath();
       g.p.drawPath(path);
       g.line(12, 3, 12, 5);
       // From 180 degrees another 180 counterclockwise passes the bottom, so this is the lower
       // half of the ellipse.
       g.p.drawArc(QRectF(10, 18.5, 4, 3), 180 * 16, 180 * 16);
     }},
    {Icon::lightbulb, "lightbulb", [](G& g) {
       QPainterPath bulb;
       bulb.addEllipse(QRectF(QPointF(6.5, 3), QPointF(17.5, 14)));
       g.p.drawPath(bulb);
       g.line(9.5, 17, 14.5, 17);
       g.line(10.5, 20, 13.5, 20);
     }},
    {Icon::bulb, "bulb", [](G& g) {
       QPainterPath path;
       path.moveTo(9, 17); path.lineTo(9, 14); path.cubicTo(6, 12, 5, 9, 7, 6); path.cubicTo(9, 3, 15, 3, 17, 6);
       path.cubicTo(19, 9, 18, 12, 15, 14); path.lineTo(15, 17); path.closeSubpath();
       path.moveTo(10, 20); path.lineTo(14, 20);
       g.p.drawPath(path);
     }},
    {Icon::sparkle, "sparkle", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 2);
       // The control points lie close to the centre, which pulls the four sides inwards and leaves
       // long points at the top, right, bottom and left.
       path.cubicTo(12.8, 9, 15, 11.2, 22, 12);
       path.cubicTo(15, 12.8, 12.8, 15, 12, 22);
       path.cubicTo(11.2, 15, 9, 12.8, 2, 12);
       path.cubicTo(9, 11.2, 11.2, 9, 12, 2);
       g.p.setBrush(g.c);
       g.p.drawPath(path);
     }},
    {Icon::star, "star", [](G& g) { g.fill(starPath(12, 12.5, 9.5, 4)); }},
    {Icon::starOutline, "starOutline", [](G& g) {
       // Replaces the normal pen, so the caller's stroke width has no effect on this glyph.
       g.p.setPen(QPen(g.c, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
       g.p.drawPath(starPath(12, 12.5, 9, 3.8));
     }},

    // ---- learning and settings
    {Icon::book, "book", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 6);
       path.cubicTo(9, 4, 6, 4, 3, 5);
       path.lineTo(3, 19);
       path.cubicTo(6, 18, 9, 18, 12, 20);
       path.cubicTo(15, 18, 18, 18, 21, 19);
       path.lineTo(21, 5);
       path.cubicTo(18, 4, 15, 4, 12, 6);
       // The outline is already back at the top of the spine; this last stroke draws the spine
       // down the middle.
       path.lineTo(12, 20);
       g.p.drawPath(path);
     }},
    {Icon::school, "school", [](G& g) {
       QPainterPath cap;
       cap.moveTo(2.5, 9.5);
       cap.lineTo(12, 5);
       cap.lineTo(21.5, 9.5);
       cap.lineTo(12, 14);
       cap.closeSubpath();
       g.p.drawPath(cap);
       g.poly({QPointF(6.5, 11.5), QPointF(6.5, 16), QPointF(12, 18.5), QPointF(17.5, 16), QPointF(17.5, 11.5)});
       g.line(21.5, 9.5, 21.5, 15);
     }},
    {Icon::lessonPlan, "lessonPlan", [](G& g) {
       g.p.drawRoundedRect(QRectF(QPointF(5, 3), QPointF(19, 21)), 2, 2);
       g.line(8, 8, 16, 8);
       g.line(8, 12, 16, 12);
       g.line(8, 16, 13, 16);
     }},
    {Icon::progress, "progress", [](G& g) {
       // The three bars share the base line y 20 and rise from 7 to 12 to 16 units.
       g.p.fillRect(QRectF(QPointF(4, 13), QPointF(8, 20)), g.c);
       g.p.fillRect(QRectF(QPointF(10, 8), QPointF(14, 20)), g.c);
       g.p.fillRect(QRectF(QPointF(16, 4), QPointF(20, 20)), g.c);
     }},
    {Icon::trophy, "trophy", [](G& g) {
       QPainterPath cup;
       cup.moveTo(7, 4);
       cup.lineTo(17, 4);
       cup.lineTo(17, 9);
       cup.cubicTo(17, 13, 14.5, 14.5, 12, 14.5);
       cup.cubicTo(9.5, 14.5, 7, 13, 7, 9);
       cup.closeSubpath();
       g.p.drawPath(cup);
       // Left handle: the half from top over left to bottom. The one after it starts at the bottom
       // and passes the right side.
       g.p.drawArc(QRectF(QPointF(3.5, 5), QPointF(8, 10)), 90 * 16, 180 * 16);
       g.p.drawArc(QRectF(QPointF(16, 5), QPointF(20.5, 10)), -90 * 16, 180 * 16);
       g.line(12, 14.5, 12, 18);
       g.line(8, 20, 16, 20);
     }},
    {Icon::flag, "flag", [](G& g) {
       g.line(5, 3, 5, 21);
       QPainterPath path;
       path.moveTo(5, 4);
       path.lineTo(19, 4);
       path.lineTo(16, 8.5);
       path.lineTo(19, 13);
       // The outline stays open on the left, where the pole at x 5 completes it.
       path.lineTo(5, 13);
       g.p.drawPath(path);
     }},
    {Icon::flask, "flask", [](G& g) {
       QPainterPath path;
       path.moveTo(9, 3); path.lineTo(15, 3); path.moveTo(10, 3); path.lineTo(10, 9); path.lineTo(4.5, 19);
       path.lineTo(5.5, 21); path.lineTo(18.5, 21); path.lineTo(19.5, 19); path.lineTo(14, 9); path.lineTo(14, 3);
       path.moveTo(7, 15); path.lineTo(17, 15);
       g.p.drawPath(path);
     }},
    {Icon::video, "video", [](G& g) {
       g.rect(3, 6, 13, 12, 2);
       QPainterPath path;
       path.moveTo(16, 10.5);
       path.lineTo(21, 7.5);
       path.lineTo(21, 16.5);
       // Left open at x 16, because the right edge of the camera body already closes the lens
       // there.
       path.lineTo(16, 13.5);
       g.p.drawPath(path);
     }},
    {Icon::videoLibrary, "videoLibrary", [](G& g) {
       g.p.drawRoundedRect(QRectF(3.5, 6, 17, 13), 2.5, 2.5);
       g.line(6, 3.5, 18, 3.5);
       QPainterPath tri;
       tri.moveTo(10, 9.5);
       tri.lineTo(15.5, 12.5);
       tri.lineTo(10, 15.5);
       tri.closeSubpath();
       g.fill(tri);
     }},
    {Icon::admin, "admin", [](G& g) {
       QPainterPath shield;
       shield.moveTo(12, 3);
       shield.lineTo(19, 6);
       shield.lineTo(19, 11);
       shield.cubicTo(19, 16, 16, 19, 12, 21);
       shield.cubicTo(8, 19, 5, 16, 5, 11);
       shield.lineTo(5, 6);
       shield.closeSubpath();
       g.p.drawPath(shield);
       g.p.drawEllipse(QPointF(12, 10), 2, 2);
       QPainterPath body;
       body.moveTo(8.5, 16);
       body.cubicTo(10, 13.5, 14, 13.5, 15.5, 16);
       g.p.drawPath(body);
     }},
    {Icon::settings, "settings", [](G& g) {
       // Eight short teeth, one every 45 degrees, from radius 6.5 to 9. They start just outside
       // the wheel of radius 6 drawn after them.
       for (int i = 0; i < 8; ++i) {
         const qreal a = i * M_PI / 4;
         g.p.drawLine(QPointF(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)),
                      QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)));
       }
       g.p.drawEllipse(QPointF(12, 12), 6, 6);
       g.p.drawEllipse(QPointF(12, 12), 2.3, 2.3);
     }},
    {Icon::tune, "tune", [](G& g) {
       for (double y : {6.0, 12.0, 18.0}) g.line(4, y, 20, y);
       // Set after the lines, so the knobs are filled and cover the line beneath them.
       g.p.setBrush(g.c);
       g.p.drawEllipse(QPointF(9, 6), 2, 2);
       g.p.drawEllipse(QPointF(15, 12), 2, 2);
       g.p.drawEllipse(QPointF(7, 18), 2, 2);
     }},
    {Icon::palette, "palette", [](G& g) {
       QPainterPath path;
       path.moveTo(12, 3);
       path.cubicTo(4, 3, 2, 11, 4.5, 16);
       path.cubicTo(6.5, 20, 11, 21, 12.5, 20);
       path.cubicTo(14, 19, 12, 16.5, 14, 15.5);
       path.cubicTo(16, 14.5, 21, 17, 21, 11);
       path.cubicTo(21, 6, 17, 3, 12, 3);
       g.p.drawPath(path);
       // Set only after the outline has been drawn; earlier, it would have filled the whole
       // palette and hidden the dabs.
       g.p.setBrush(g.c);
       for (QPointF c : {QPointF(8, 9), QPointF(12, 7), QPointF(16.2, 9), QPointF(7.5, 13.5)}) g.p.drawEllipse(c, 1.2, 1.2);
     }},
    {Icon::theme, "theme", [](G& g) {
       g.p.drawEllipse(QRectF(3, 3, 18, 18));
       g.p.setBrush(g.c);
       g.p.drawEllipse(QPointF(8, 10), 1.3, 1.3);
       g.p.drawEllipse(QPointF(12, 7), 1.3, 1.3);
       g.p.drawEllipse(QPointF(16, 10), 1.3, 1.3);
       g.p.drawEllipse(QPointF(14, 16), 2, 2);
     }},
    {Icon::labels, "labels", [](G& g) {
       g.line(4, 7, 20, 7);
       g.line(4, 12, 16, 12);
       g.line(4, 17, 18, 17);
     }},
    {Icon::globe, "globe", [](G& g) {
       g.p.drawEllipse(QRectF(QPointF(3, 3), QPointF(21, 21)));
       g.p.drawEllipse(QRectF(QPointF(8, 3), QPointF(16, 21)));
       g.line(3, 12, 21, 12);
     }},
    {Icon::lightMode, "lightMode", [](G& g) {
       g.p.setBrush(g.c);
       g.p.drawEllipse(QRectF(QPointF(8, 8), QPointF(16, 16)));
       for (int i = 0; i < 8; ++i) {
         const double a = i * M_PI / 4;
         g.line(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a), 12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a));
       }
     }},
    {Icon::darkMode, "darkMode", [](G& g) {
       QPainterPath moon;
       moon.addEllipse(QRectF(QPointF(4, 4), QPointF(20, 20)));
       QPainterPath cut;
       cut.addEllipse(QRectF(QPointF(9, 1), QPointF(24, 16)));
       // The crescent is a disc of radius 8 around (12, 12) less a disc of radius 7.5 around
       // (16.5, 8.5). Moving the second disc changes how thin it gets.
       g.p.fillPath(moon.subtracted(cut), g.c);
     }},
    // ---- the phone editor's own
    {Icon::magnet, "magnet", [](G& g) {
       QPainterPath u;
       u.moveTo(6, 4);
       u.lineTo(6, 12);
       u.cubicTo(6, 16, 8.5, 19, 12, 19);
       u.cubicTo(15.5, 19, 18, 16, 18, 12);
       u.lineTo(18, 4);
       // Flat caps end the poles squarely at y 4. The width of 3.2 is the glyph's own and ignores
       // the requested stroke.
       g.p.setPen(QPen(g.c, 3.2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
       g.p.drawPath(u);
       // The tips are painted over the first 3 units of each pole. lighter() scales the
       // brightness, so for pure black they look the same as the rest.
       g.p.setPen(QPen(g.c.lighter(160), 3.2, Qt::SolidLine, Qt::FlatCap));
       g.line(6, 4, 6, 7);
       g.line(18, 4, 18, 7);
     }},
    {Icon::zoomIn, "zoomIn", [](G& g) {
       g.p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
       g.line(15.5, 15.5, 20.5, 20.5);
       g.line(7.5, 10.5, 13.5, 10.5);
       g.line(10.5, 7.5, 10.5, 13.5);
     }},
    {Icon::zoomOut, "zoomOut", [](G& g) {
       g.p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
       g.line(15.5, 15.5, 20.5, 20.5);
       g.line(7.5, 10.5, 13.5, 10.5);
     }},
    {Icon::flame, "flame", [](G& g) {
       QPainterPath f;
       f.moveTo(12, 3);
       f.cubicTo(14, 7, 19, 9, 19, 14.5);
       f.cubicTo(19, 18.5, 16, 21, 12, 21);
       f.cubicTo(8, 21, 5, 18.5, 5, 14.5);
       f.cubicTo(5, 11.5, 7, 9.5, 8.5, 8);
       f.cubicTo(8.5, 10.5, 9.5, 12, 11, 12.5);
       f.cubicTo(10.5, 9, 11, 5.5, 12, 3);
       f.closeSubpath();
       g.fill(f);
     }},
    {Icon::inputArrow, "inputArrow", [](G& g) {
       g.rect(11, 4.5, 9, 15, 2);
       g.line(3.5, 12, 14, 12);
       g.poly({QPointF(10, 8), QPointF(14, 12), QPointF(10, 16)});
     }},
    {Icon::variables, "variables", [](G& g) {
       // Left halves and right halves of tall ellipses serve as the two brackets around the x.
       g.p.drawArc(QRectF(5, 4.5, 6, 15), 90 * 16, 180 * 16);
       g.p.drawArc(QRectF(13, 4.5, 6, 15), 270 * 16, 180 * 16);
       g.line(10, 10, 14, 14);
       g.line(14, 10, 10, 14);
     }},
    // ---- the learning screens' own
    {Icon::wrench, "wrench", [](G& g) {
       g.line(5, 19, 12.5, 11.5);
       // From 135 degrees the arc turns 270 counterclockwise to 45, so the opening of the jaw is
       // the quarter at the top.
       g.p.drawArc(QRectF(11, 4, 9, 9), 135 * 16, 270 * 16);
     }},
    {Icon::target, "target", [](G& g) {
       g.p.drawEllipse(QPointF(12, 12), 9, 9);
       g.p.drawEllipse(QPointF(12, 12), 5, 5);
       QPainterPath dot;
       dot.addEllipse(QPointF(12, 12), 1.8, 1.8);
       g.fill(dot);
     }},
    {Icon::person, "person", [](G& g) {
       g.p.drawEllipse(QPointF(12, 8), 4, 4);
       // The ellipse reaches below the grid to y 26, but only its upper half is drawn: from (19,
       // 20) over (12, 14) to (5, 20).
       g.p.drawArc(QRectF(5, 14, 14, 12), 0, 180 * 16);
     }},
    {Icon::tools, "tools", [](G& g) {
       g.line(5, 19, 15, 9);
       g.p.drawArc(QRectF(13, 3, 8, 8), 150 * 16, 260 * 16);
       g.line(6, 5, 19, 18);
       g.line(4, 7, 8, 3);
     }},
    {Icon::clipboard, "clipboard", [](G& g) {
       g.rect(5, 5, 14, 16, 2);
       g.rect(9, 3, 6, 4, 1);
       g.line(8.5, 12, 15.5, 12);
       g.line(8.5, 16, 13.5, 16);
     }},
    {Icon::checkCircleOutline, "checkCircleOutline", [](G& g) {
       g.p.drawEllipse(QPointF(12, 12), 9, 9);
       g.poly({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9.5)});
     }},
    {Icon::checkCircleCut, "checkCircleCut", [](G& g) {
       QPainterPath circle;
       circle.addEllipse(QPointF(12, 12), 9.5, 9.5);
       g.fill(circle);
       // The check is cut out of the disc, so it shows the ground it stands on.
       g.p.setCompositionMode(QPainter::CompositionMode_Clear);
       // In Clear mode the stroke makes pixels transparent whatever its colour, so black is
       // arbitrary. A hole needs a surface with an alpha channel, such as the pixmap that
       // iconPixmap() prepares.
       g.p.setPen(QPen(Qt::black, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
       g.poly({QPointF(7.5, 12.5), QPointF(10.5, 15.5), QPointF(16.5, 9)});
       g.p.setCompositionMode(QPainter::CompositionMode_SourceOver);
     }},
};

// Checks that row i holds the Icon with value i. It is constexpr so that a misplaced row stops the
// build instead of showing the wrong icon.
constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < std::size(kGlyphs); ++i)
    if (static_cast<std::size_t>(kGlyphs[i].icon) != i) return false;
  return true;
}
static_assert(rowsInOrder(), "the glyph table lists every Icon once, in the enum's order");
// Together with the order check this covers the values from 0 up to the last icon. An Icon added
// at the end of the enum needs its row, and its name belongs here in place of the present last
// one.
static_assert(std::size(kGlyphs) == static_cast<std::size_t>(Icon::checkCircleCut) + 1, "every Icon has a glyph");

}  // namespace

// Draws the glyph as large as fits the box, centred and without distortion, and leaves the painter
// as it was. The stroke gives a width in grid units and a least width in pixels.
void paintIcon(QPainter& p, Icon icon, const QRectF& box, const QColor& color, IconStroke stroke) {
  if (icon == Icon::none) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The shorter side sets the scale. A box of 48 by 24 at the origin gives u = 1 and a shift of 12
  // to the right, so the glyph sits in the middle.
  const double u = std::min(box.width(), box.height()) / 24.0;
  // Shifted in the box's coordinates, so this has to come before the scaling; 12 * u is half the
  // glyph's size.
  p.translate(box.center().x() - 12 * u, box.center().y() - 12 * u);
  p.scale(u, u);
  // Dividing by u turns pixels into grid units. At size 12, u is 0.5, so a minimum of 1 pixel
  // means 2 units, and a stroke of 1.8 units is raised to 2. An empty box would divide by zero, so
  // it keeps the plain width.
  const double width = u > 0 ? std::max(stroke.units, stroke.minPixels / u) : stroke.units;
  G g{p, color, QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)};
  p.setPen(g.pen);
  p.setBrush(Qt::NoBrush);
  // The index is not checked at run time; it relies on the two assertions above and on a valid
  // Icon value.
  kGlyphs[static_cast<std::size_t>(icon)].draw(g);
  p.restore();
}

// The size is in logical pixels and the ratio tells how many device pixels each gets. Call it on
// the GUI thread: QPixmap belongs there, and the cache has no lock.
QPixmap iconPixmap(Icon icon, const QColor& color, int size, qreal devicePixelRatio, IconStroke stroke) {
  // Screens ask for the same few icons on every refresh; pixmaps are shared
  // copies, so a small cache saves drawing them again.
  static QHash<QString, QPixmap> cache;
  // The key has to name every input that changes the picture; one left out would return a pixmap
  // drawn for other values.
  const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6")
                          .arg(int(icon))
                          .arg(color.rgba())
                          .arg(size)
                          .arg(devicePixelRatio)
                          .arg(stroke.units)
                          .arg(stroke.minPixels);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  // Drops everything at once instead of tracking which entries are old, so the cache holds at most
  // 1025 pixmaps. Those already handed out stay valid, since they share their data by reference
  // count.
  if (cache.size() > 1024) cache.clear();
  // Size 24 at ratio 1.5 gives 36 by 36 device pixels.
  QPixmap pm(QSize(size, size) * devicePixelRatio);
  // Set before painting, so the painter below works in logical units and the box of size by size
  // fills the pixmap.
  pm.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap has undefined content, and the glyph covers only part of it.
  pm.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into the cache and returned.
    QPainter p(&pm);
    paintIcon(p, icon, QRectF(0, 0, size, size), color, stroke);
  }
  cache.insert(key, pm);
  return pm;
}

// Builds the QIcon from cached pixmaps. Each kind decides which pixel ratios are included and
// whether the disabled state gets a picture of its own.
QIcon iconSet(Icon icon, const QColor& color, int size, IconSetKind kind, IconStroke stroke) {
  QIcon set;
  switch (kind) {
    case IconSetKind::doubleOnly: set.addPixmap(iconPixmap(icon, color, size, 2.0, stroke)); break;
    case IconSetKind::sharp:
      set.addPixmap(iconPixmap(icon, color, size, 1.0, stroke));
      set.addPixmap(iconPixmap(icon, color, size, 2.0, stroke));
      break;
    case IconSetKind::fadedDisabled: {
      set.addPixmap(iconPixmap(icon, color, size, 2.0, stroke), QIcon::Normal);
      QColor faded = color;
      // Scales the colour's own opacity, so a colour at 0.8 fades to 0.28. The changed colour also
      // gives the faded pixmap its own cache key.
      faded.setAlphaF(color.alphaF() * 0.35);
      set.addPixmap(iconPixmap(icon, faded, size, 2.0, stroke), QIcon::Disabled);
      break;
    }
  }
  return set;
}

// The pointer refers to a string literal, so the caller neither frees nor copies it. Like
// paintIcon(), this indexes the table without a check.
const char* iconName(Icon icon) { return kGlyphs[static_cast<std::size_t>(icon)].name; }

// Counts the row for Icon::none as well, so valid values run from 0 to this number less one.
int iconCount() { return int(std::size(kGlyphs)); }
