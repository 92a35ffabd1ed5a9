#pragma once
// The drawings of the quiz screens: the progress ring (module progress, the
// result's score) and the confetti of a passed level.

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;

// A ring of `width` inside `box`: the whole track, then `value` (0..1) of it
// from twelve o'clock clockwise, with round ends.
void paintProgressRing(QPainter& p, const QRectF& box, double value, const QColor& track, const QColor& fill, double width);

// One piece of confetti at one moment.
struct ConfettiPiece {
  QRectF rect;        // in the band's coordinates, before turning
  double angle = 0;   // radians, about the rect's centre
  double opacity = 1;
  bool round = false;
  QColor color;
};

// The 20 pieces of a band `width` wide, `elapsedMs` after the result showed.
// Piece i has its own engine seeded with i: its first draw below 1000 adds to
// its 1500 ms, then five numbers and a boolean place, size and shape it.
QList<ConfettiPiece> confettiPieces(double width, double elapsedMs);
// How long the last piece moves (ms).
double confettiDurationMs();
void paintConfetti(QPainter& p, const QList<ConfettiPiece>& pieces);
