// The confetti's layout, apart from the controller: it is the only part that
// needs the GUI library (QColor), and the controller is linked by programs
// that must start without it (the light qrv).

#include "services/gamification/badge_celebration.h"

#include <cmath>
#include <numbers>

namespace confetti {

quint64 SplitMix64::next() {
  quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

QList<BadgeConfettiPiece> layout(int seed, double progress, const QSizeF& size) {
  static const QRgb colours[] = {0xFFFFC107, 0xFFFF5252, 0xFF40C4FF, 0xFF69F0AE, 0xFFB388FF, 0xFFFFAB40};
  SplitMix64 random{quint64(qint64(seed))};
  QList<BadgeConfettiPiece> pieces;
  pieces.reserve(kPieces);
  const double w = size.width(), h = size.height();
  for (int i = 0; i < kPieces; ++i) {
    const double x0 = random.fraction(), y0 = random.fraction(), speed = random.fraction(), s = random.fraction(),
                 r = random.fraction();
    const double fall = (speed * 0.9 + 0.5) * progress;
    BadgeConfettiPiece p;
    double y = h > 0 ? std::fmod(y0 * h + fall * h, h) : 0;
    if (y < 0) y += h;
    p.centre = QPointF(x0 * w + std::sin((fall + i) * 3) * 12, y);
    p.angle = (r - 0.5) * 6 * progress * std::numbers::pi;
    p.size = s * 7 + 4;
    p.colour = QColor::fromRgba(colours[i % 6]);
    p.colour.setAlphaF(0.85f);
    p.circle = i % 3 == 0;
    pieces << p;
  }
  return pieces;
}

}  // namespace confetti
