#pragma once
// Small line icons drawn with the painter, so screens look the same on every
// desktop whatever icon theme it has (or none, as on the offscreen platform).

#include <QColor>
#include <QIcon>
#include <QPixmap>

enum class Glyph {
  search,
  close,
  refresh,
  star,
  starOutline,
  play,
  skip,
  openInNew,
  fullscreen,
  fullscreenExit,
  error,
  blocked,
  back,
  forward,
  arrowUp,
  arrowDown,
  jumpToPage,
  videoLibrary,
  file,
  straightArrow,  // a diagonal arrow: straight connections
  elbowRoute,     // a right-angled arrow: routed connections
  admin,          // a shield with a person: the teacher's screens
  bell,
  settings,       // a gear
  checkCircle,    // a filled circle with a check
  circleOutline,
  lockOpen,
  clock,
  login,          // an arrow into a door
  trash,
  add,
  chevronLeft,
  chevronRight,
  school,         // a mortarboard
};

// The glyph in `color` on a transparent square of `size` logical pixels.
QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size = 20, qreal devicePixelRatio = 2.0);
QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 20);
