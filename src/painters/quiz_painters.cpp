/*
 * Draws a progress ring and a burst of confetti. The confetti keeps no state between frames: each
 * piece is worked out again from its index, used as random seed, and the elapsed time, so a piece
 * keeps its look and path from frame to frame. The pieces are computed first and then handed to
 * the painting function, which skips those that have faded out.
 */
#include "painters/quiz_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <random>

void paintProgressRing(QPainter& p, const QRectF& box, double value, const QColor& track, const QColor& fill, double width) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half the pen width, so the stroke's outer edge meets the box instead of spilling over
  // it.
  const QRectF r = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
  QPen pen(track, width, Qt::SolidLine, Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r);
  const double v = std::clamp(value, 0.0, 1.0);
  if (v > 0) {
    pen.setColor(fill);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Qt counts sixteenths of a degree anticlockwise from three o'clock: this starts at the top
    // and runs clockwise, so 0.25 spans -1440.
    p.drawArc(r, 90 * 16, -int(std::lround(v * 360 * 16)));
  }
  p.restore();
}

namespace {

const QColor kConfettiColors[] = {QColor(0xFF, 0xB7, 0x4D), QColor(0x66, 0xBB, 0x6A), QColor(0x7E, 0x57, 0xC2),
                                  QColor(0x00, 0xBF, 0xA5), QColor(0xEF, 0x53, 0x50), QColor(0xE9, 0x1E, 0x63)};
constexpr int kPieces = 20;

double easeOutCubic(double t) {
  const double u = 1.0 - t;
  return 1.0 - u * u * u;
}

}  // namespace

double confettiDurationMs() {
  double longest = 0;
  for (int i = 0; i < kPieces; ++i) {
    // Must seed and draw exactly as confettiPieces does, where the duration is also the first
    // number taken.
    std::mt19937 engine(static_cast<std::mt19937::result_type>(i));
    longest = std::max(longest, 1500.0 + std::uniform_int_distribution<int>(0, 999)(engine));
  }
  return longest;
}

QList<ConfettiPiece> confettiPieces(double width, double elapsedMs) {
  QList<ConfettiPiece> pieces;
  for (int i = 0; i < kPieces; ++i) {
    std::mt19937 engine(static_cast<std::mt19937::result_type>(i));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double duration = 1500.0 + std::uniform_int_distribution<int>(0, 999)(engine);
    const double t = easeOutCubic(std::clamp(elapsedMs / duration, 0.0, 1.0));
    // The order of draws fixes every piece's look; reordering them changes the burst.
    const double a = unit(engine), b = unit(engine), c = unit(engine), w = unit(engine), h = unit(engine);
    const bool round = std::bernoulli_distribution(0.5)(engine);
    ConfettiPiece piece;
    const double left = width / 2 + (a - 0.5) * 300 * t - 8;
    // Starts at 60 and ends between -40 and 160, depending on b.
    const double top = (b * 200 * t - 100) * t + 60;
    piece.rect = QRectF(left, top, 8 + 8 * w, 8 + 8 * h);
    piece.angle = t * c * 6.28;
    // Follows eased time, so halfway through t is 0.875 and opacity only 0.125.
    piece.opacity = std::clamp(1.0 - t, 0.0, 1.0);
    piece.round = round;
    piece.color = kConfettiColors[i % 6];
    pieces << piece;
  }
  return pieces;
}

void paintConfetti(QPainter& p, const QList<ConfettiPiece>& pieces) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const ConfettiPiece& piece : pieces) {
    if (piece.opacity <= 0) continue;
    p.save();
    p.setOpacity(piece.opacity);
    p.translate(piece.rect.center());
    p.rotate(piece.angle * 180.0 / M_PI);
    // Centred on the origin, so the piece turns about its own middle.
    const QRectF r(-piece.rect.width() / 2, -piece.rect.height() / 2, piece.rect.width(), piece.rect.height());
    p.setBrush(piece.color);
    const double radius = piece.round ? std::min(r.width(), r.height()) / 2 : 4;
    p.drawRoundedRect(r, radius, radius);
    p.restore();
  }
  p.restore();
}
