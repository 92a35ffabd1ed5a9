#pragma once
// BadgeCelebrationDialog: newly earned badges one at a time — a springy,
// turning badge over falling confetti, its title and description, page marks
// and "Lanjut"/"Selesai" — over a dark veil across the window (a child of
// the window behind the dialog, which is only as big as its box). Several
// badges step on by themselves every 2400 ms; one waits for the button.
// Enter presses the button, Escape closes; a click on the veil does nothing.
//
// showBadgeRewards: the three-second message at the bottom of a screen that
// names badges just earned ("🏅 Title · 🔥 Title"). It never opens the dialog.

#include <QDialog>
#include <QPointer>
#include <QList>
#include <functional>
#include <memory>

#include "services/gamification/gamification_state.h"

class BadgeCelebrationController;
class QPushButton;
class QVariantAnimation;
class StepTimer;

class BadgeCelebrationDialog : public QDialog {
  Q_OBJECT
 public:
  BadgeCelebrationDialog(QList<GamificationBadge> badges, QWidget* parent, std::unique_ptr<StepTimer> timer = nullptr,
                         bool reduceMotion = false);
  ~BadgeCelebrationDialog() override;

  BadgeCelebrationController& controller() const { return *controller_; }
  QPushButton* button() const { return button_; }
  double progress() const { return progress_; }
  // The box of the card and confetti, in the dialog's coordinates.
  QRect box() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void showBadge();
  void placeButton();

  BadgeCelebrationController* controller_;
  QVariantAnimation* animation_;
  QPushButton* button_;
  double progress_ = 0;
  bool reduceMotion_;
  QPointer<QWidget> veil_;
};

// Opens the dialog over `screen`'s window (non-blocking); `closed` runs once
// it has gone. Nothing for an empty list or a screen no longer shown.
BadgeCelebrationDialog* showBadgeCelebration(QWidget* screen, const QList<GamificationBadge>& badges,
                                             std::function<void()> closed = {}, bool reduceMotion = false);

// The text of the message: emoji, space, title; joined by " · ".
QString badgeRewardsText(const QList<GamificationBadge>& badges);
void showBadgeRewards(QWidget* screen, const QList<GamificationBadge>& badges);
