#pragma once
// The phone screen's line icons, drawn with the painter on a 24 x 24 grid, so
// the screen looks the same whatever icon theme the system has.

#include <QColor>
#include <QRectF>

class QPainter;

enum class MobileIcon {
  menu, play, stop, pause, stepNext, stepBack, bell,
  grid, gridOff, magnet, elbow, straight, copy, remove, fit, bug, zoomIn, zoomOut,
  code, flame, chevronRight, expand, minimise, close, reload, openInNew, input, help, variables,
};

void paintMobileIcon(QPainter& p, MobileIcon icon, const QRectF& box, const QColor& color);
