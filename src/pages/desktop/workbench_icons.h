#pragma once
// Line icons of the ribbon, the sidebar tabs and the connection tools, drawn
// with the painter so they look the same without an icon theme.

#include <QColor>
#include <QRectF>

class QPainter;

enum class WbIcon {
  newDoc, open, save, history, undo, redo, copy, paste, duplicate, bin,
  alignLeft, alignRight, alignTop, alignBottom, distributeH, distributeV, toFront, toBack, tree,
  image, pdf, printer, help, info,
  tune, palette, book, flag, video, insertChart,
  link, linkOff, autoConnect, hand, pencil, grid, gridOff, snapGrid, freehand, elbow, straight, sparkle, chevronLeft, chevronRight,
};

void paintWbIcon(QPainter& p, WbIcon icon, const QRectF& box, const QColor& color);
