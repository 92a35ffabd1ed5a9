#include "services/gamification/badge_celebration.h"

#include <QTimer>
#include <cmath>
#include <numbers>

namespace {

class QtStepTimer : public StepTimer {
 public:
  QtStepTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (fire_) fire_();
    });
  }
  void start(int ms, std::function<void()> fire) override {
    fire_ = std::move(fire);
    timer_.start(ms);
  }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

}  // namespace

std::unique_ptr<StepTimer> StepTimer::real() { return std::make_unique<QtStepTimer>(); }

BadgeCelebrationController::BadgeCelebrationController(QList<GamificationBadge> badges, std::unique_ptr<StepTimer> timer,
                                                       QObject* parent)
    : QObject(parent), badges_(std::move(badges)), timer_(timer ? std::move(timer) : StepTimer::real()) {
  finished_ = badges_.isEmpty();
}

const GamificationBadge& BadgeCelebrationController::badge() const {
  static const GamificationBadge none;
  return index_ >= 0 && index_ < badges_.size() ? badges_[index_] : none;
}

BadgeCelebrationController::~BadgeCelebrationController() { timer_->stop(); }

void BadgeCelebrationController::start() {
  if (!finished_) arm();
}

void BadgeCelebrationController::arm() {
  if (badges_.size() > 1) timer_->start(kStepMs, [this] { next(); });
}

void BadgeCelebrationController::next() {
  if (finished_) return;
  timer_->stop();
  if (index_ + 1 < badges_.size()) {
    ++index_;
    Q_EMIT badgeChanged(index_);
    arm();
    return;
  }
  finished_ = true;
  Q_EMIT finished();
}

void BadgeCelebrationController::stop() {
  timer_->stop();
  finished_ = true;
}

QString BadgeCelebrationController::buttonText() const {
  return isLast() ? QStringLiteral("Selesai") : QStringLiteral("Lanjut");
}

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
