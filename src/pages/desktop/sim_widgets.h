#pragma once
// The small pieces of the simulation panel: the control button
// with its optional glow, the run buttons, and the progress card's bar rule.

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <functional>

#include "painters/icons.h"

class QPainter;
class QVariantAnimation;

// A small control: an icon (14 px) with an optional label, active in its
// accent colour; a glowing one sweeps a band of light across every 4 seconds.
class SimCtrlBtn : public QAbstractButton {
  Q_OBJECT
 public:
  SimCtrlBtn(Icon icon, QWidget* parent = nullptr);
  void setIcon(Icon icon);
  void setLabel(const QString& label);
  void setActive(bool on);
  void setAccent(const QColor& accent);
  void setGlow(bool on);
  void setDark(bool dark);
  bool isActive() const { return active_; }
  bool glowing() const { return glow_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Icon icon_;
  QString label_;
  bool active_ = false;
  bool glow_ = false;
  bool dark_ = true;
  QColor accent_;
  QVariantAnimation* glowAnim_ = nullptr;
  double glowValue_ = 0;
};

// A run button: an icon in its accent colour on a tinted tile; dimmed while disabled.
class RunButton : public QAbstractButton {
  Q_OBJECT
 public:
  RunButton(Icon icon, const QColor& accent, QWidget* parent = nullptr);
  void setIcon(Icon icon);
  void setAccent(const QColor& accent);
  void setDark(bool dark);
  Icon icon() const { return icon_; }
  QColor accent() const { return accent_; }
  QSize sizeHint() const override { return {44, 36}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Icon icon_;
  QColor accent_;
  bool dark_ = true;
};

// The progress card's bar for a module's best quiz score.
struct ProgressBarLook {
  QColor color;  // invalid: the border colour of the theme
  double height;
  bool showNumber;
};
ProgressBarLook progressBarFor(int bestScore);

// What the progress card reads (the learner's progress and the module list),
// behind a small interface; the card stays hidden without one.
struct ModuleProgressItem {
  QString id;
  int bestScore = 0;
};
struct ProgressSource {
  std::function<int()> completedModules;
  std::function<int()> totalModules;
  std::function<QList<ModuleProgressItem>()> modules;
  std::function<void()> openProgress;
};
