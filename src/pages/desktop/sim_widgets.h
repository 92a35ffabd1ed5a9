#pragma once
// The small pieces of the simulation panel: its icons, the control button
// with its optional glow, the run buttons, and the progress card's bar rule.

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <functional>

class QPainter;
class QVariantAnimation;

enum class SimIcon {
  debugOn, debugOff, fullscreen, fullscreenExit, lightMode, darkMode, labels, globe, timer, code, quiz,
  lessonPlan, progress, play, stop, skipBack, skipNext, pause, checkCircle, chevronLeft, chevronRight, copy, unfold, minus, plus,
};

void paintSimIcon(QPainter& p, SimIcon icon, const QRectF& box, const QColor& color);

// A small control: an icon (14 px) with an optional label, active in its
// accent colour; a glowing one sweeps a band of light across every 4 seconds.
class SimCtrlBtn : public QAbstractButton {
  Q_OBJECT
 public:
  SimCtrlBtn(SimIcon icon, QWidget* parent = nullptr);
  void setIcon(SimIcon icon);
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
  SimIcon icon_;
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
  RunButton(SimIcon icon, const QColor& accent, QWidget* parent = nullptr);
  void setIcon(SimIcon icon);
  void setAccent(const QColor& accent);
  void setDark(bool dark);
  SimIcon icon() const { return icon_; }
  QColor accent() const { return accent_; }
  QSize sizeHint() const override { return {44, 36}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  SimIcon icon_;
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
