#pragma once
// The badge celebration without widgets: which badge shows, when the next
// one comes (every 2400 ms while more than one waits; the button resets the
// wait) and where each confetti piece is at a point of the animation.
//
// The confetti of one badge is the same on every opening: its pieces come
// from a splitmix64 generator seeded with index × 97 + 13, made anew for
// every frame, so a piece keeps its start, speed, size and turn.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <memory>

#include "services/gamification/gamification_state.h"

// A one-shot timer behind an interface, so tests can move time by hand.
class StepTimer {
 public:
  virtual ~StepTimer() = default;
  virtual void start(int ms, std::function<void()> fire) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  // A QTimer.
  static std::unique_ptr<StepTimer> real();
};

class BadgeCelebrationController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStepMs = 2400;
  static constexpr int kAnimationMs = 1300;

  // `timer` null: a real timer. An empty list is finished from the start.
  explicit BadgeCelebrationController(QList<GamificationBadge> badges, std::unique_ptr<StepTimer> timer = nullptr,
                                      QObject* parent = nullptr);
  ~BadgeCelebrationController() override;

  // Starts the automatic steps (only with more than one badge).
  void start();
  // The next badge, or the end after the last one. Nothing once finished.
  void next();
  // Ends at once (the dialog was closed another way).
  void stop();

  const QList<GamificationBadge>& badges() const { return badges_; }
  int index() const { return index_; }
  // An empty badge for an empty list (the controller is finished then).
  const GamificationBadge& badge() const;
  bool isLast() const { return index_ + 1 >= badges_.size(); }
  bool isFinished() const { return finished_; }
  QString buttonText() const;
  int confettiSeed() const { return index_ * 97 + 13; }

 Q_SIGNALS:
  void badgeChanged(int index);
  void finished();

 private:
  void arm();

  QList<GamificationBadge> badges_;
  std::unique_ptr<StepTimer> timer_;
  int index_ = 0;
  bool finished_ = false;
};

struct BadgeConfettiPiece {
  QPointF centre;
  double angle = 0;  // radians
  double size = 0;   // width; a rectangle is 0.62 × as high
  QColor colour;
  bool circle = false;
};

namespace confetti {

constexpr int kPieces = 46;

// splitmix64: the same sequence for the same seed; fractions in [0, 1).
class SplitMix64 {
 public:
  explicit SplitMix64(quint64 seed) : state_(seed) {}
  quint64 next();
  double fraction() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

 private:
  quint64 state_;
};

// The 46 pieces at `progress` (0..1) in a box of `size`.
QList<BadgeConfettiPiece> layout(int seed, double progress, const QSizeF& size);

}  // namespace confetti
