/*
 * Widgets here are driven from outside: the owner passes values to setState or setValue, the
 * widget keeps them in its private fields, and its own paintEvent draws it. LevelLook is the value
 * passed for one level, singly to a chip or badge and as a list to the small screen's card. The
 * cards and chips built on QAbstractButton report presses through that class's signals, while
 * MobileModuleCard is a plain QWidget and has levelChosen for that.
 */
#pragma once
// The parts of the quiz page's two layouts: the desktop sidebar's module card
// and level chips, the small screen's module card and level badges, and the
// module progress ring.

#include <QAbstractButton>
#include <QColor>

#include "models/learning_module.h"

class LevelBadge;
// Used through a pointer, so the header does without quiz_widgets.h.
class ProgressStrip;
class QLabel;

// What a level of a module shows.
struct LevelLook {
  // A default look is level 1, locked and not passed.
  int level = 1;
  bool unlocked = false;
  bool passed = false;
  int best = 0;  // the best percentage; 0 without attempts
};

class DesktopSidebarCard : public QAbstractButton {
  Q_OBJECT
 public:
  // No field refers to the module, so it need not outlive the card.
  DesktopSidebarCard(const Module& module, int position, QWidget* parent = nullptr);
  // `locked`: a level of another module is in progress (no clicks).
  void setState(int passedLevels, bool selected, bool active, bool locked);
  bool isLocked() const { return locked_; }
  bool isActive() const { return active_; }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override { return {300, 80}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  // The card paints itself, so a change of hover_ shows up after update() has asked for a repaint.
  void enterEvent(QEnterEvent*) override { hover_ = true; update(); }
  void leaveEvent(QEvent*) override { hover_ = false; update(); }
  // A QAbstractButton can be pressed by mouse and by keyboard, so a rule about presses has to hold
  // in both handlers.
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QString title_;
  int position_;
  int passed_ = 0;
  bool selected_ = false, active_ = false, locked_ = false, hover_ = false;
  double glow_ = 0;
};

class LevelSelectorChip : public QAbstractButton {
  Q_OBJECT
 public:
  LevelSelectorChip(int level, QWidget* parent = nullptr);
  void setState(const LevelLook& look, bool selected, const QColor& light, const QColor& dark, bool darkTheme);
  // A reference to the chip's own field: it changes with the chip's state and ends with the chip.
  const LevelLook& look() const { return look_; }
  bool isSelectedLevel() const { return selected_; }
  QString label() const;
  QSize sizeHint() const override { return {120, 48}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  struct Paint {
    QColor fill, border, ink;
    double borderWidth = 1, shadow = 0;
  };
  Paint paintFor() const;  // the look of the state set last
  Paint current() const;   // the look on screen now

  LevelLook look_;
  bool selected_ = false, dark_ = false, painted_ = false;
  QColor light_, deep_;
  Paint from_;
  double fade_ = 1;
};

class ModuleRing : public QWidget {
  Q_OBJECT
 public:
  explicit ModuleRing(int size, QWidget* parent = nullptr);
  // Takes a count of passed levels, not a fraction as ProgressStrip::setValue does.
  void setValue(int passedLevels, const QColor& fill, const QColor& track, const QColor& ink);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int passed_ = 0;
  QColor fill_, track_, ink_;
};

class LevelBadge : public QAbstractButton {
  Q_OBJECT
 public:
  LevelBadge(int level, QWidget* parent = nullptr);
  void setState(const LevelLook& look, const QColor& light, const QColor& dark, bool darkTheme);
  const LevelLook& look() const { return look_; }
  QSize sizeHint() const override { return {58, 82}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  LevelLook look_;
  QColor light_, deep_;
  bool dark_ = false;
  double glow_ = 0;
};

class MobileModuleCard : public QWidget {
  Q_OBJECT
 public:
  MobileModuleCard(const Module& module, int position, QWidget* parent = nullptr);
  qint64 moduleId() const { return id_; }
  void setState(const QList<LevelLook>& levels, bool darkTheme);
  // The list is a copy, but its pointers are the card's live badges.
  QList<LevelBadge*> badges() const { return badges_; }
  QString progressText() const;

 Q_SIGNALS:
  void levelChosen(int level);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  qint64 id_;
  int position_;
  bool dark_ = false;
  double press_ = 0;
  QLabel* icon_;
  QLabel* title_;
  QLabel* summary_;
  QLabel* progress_;
  QLabel* percent_;
  ProgressStrip* bar_;
  QList<LevelBadge*> badges_;
};
