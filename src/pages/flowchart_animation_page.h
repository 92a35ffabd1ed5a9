#pragma once
// Route "/animation": the intro animation. A small chart that computes the
// area or perimeter of a square plays by itself, step by step, on a dark
// canvas, with the variables and the output below; "Lewati" leaves at once
// and the end of the run returns to "/". All logic is in
// FlowchartAnimationController.

#include <QWidget>

#include "controllers/flowchart_animation_controller.h"

class AppScope;
class ElidedLabel;
class FlowchartCanvas;
class QLabel;
class QScrollArea;
class QToolButton;
class QBoxLayout;
class QFrame;

class FlowchartAnimationPage : public QWidget {
  Q_OBJECT
 public:
  using Timing = FlowchartAnimationController::Timing;

  explicit FlowchartAnimationPage(AppScope& scope, QWidget* parent = nullptr);
  FlowchartAnimationPage(AppScope& scope, Timing timing, QWidget* parent = nullptr);
  ~FlowchartAnimationPage() override;

  FlowchartAnimationController& controller() { return *controller_; }
  FlowchartCanvas* canvas() const { return canvas_; }
  QToolButton* skipButton() const { return skip_; }
  // The panel's two sections stand side by side (from 640 wide).
  bool panelsSideBySide() const;
  QString variablesText() const;
  QString outputText() const;

  // A still picture of the run in its middle: the chart framed at once (and
  // again whenever the size changes) and the run advanced `shownEvents`
  // events without waiting.
  void showMidRun(int shownEvents = 17);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();
  void refreshCanvas();
  void layoutOverlays();
  void frameChart(int durationMs, std::function<void()> done);

  AppScope& scope_;
  FlowchartAnimationController* controller_;
  FlowchartCanvas* canvas_;
  QWidget* topBar_;
  ElidedLabel* title_;
  QToolButton* skip_;
  QWidget* panel_;
  QBoxLayout* panelLayout_;
  QFrame* divider_;
  QLabel* variables_;
  QLabel* output_;
  QScrollArea* outputScroll_;
  bool shownOnce_ = false;
  bool stillPicture_ = false;
};
