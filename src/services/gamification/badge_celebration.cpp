/*
 * Steps through a list of badges by timer or by hand. start() arms the timer, whose callback runs
 * next(); that moves the index, emits badgeChanged and arms again until the list ends with
 * finished(). stop() sets the same end flag but emits no signal. A single badge gets no timer, so
 * it stays until next() or stop() is called.
 */
#include "services/gamification/badge_celebration.h"

#include <QTimer>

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

// The pending callback captures this, so it is cancelled first.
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
    // The last badge is timed too: two badges left alone finish after about 2 × 2400 = 4800 ms.
    arm();
    return;
  }
  // Set before the signal, so a slot that calls next() again returns at once.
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
