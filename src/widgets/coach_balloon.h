#pragma once
// FlowBuilderCoachBalloon: the guided builder's card in the simulation
// panel's "Panduan Awal" tab — the step counter, the instruction, the
// explanation, the last hint, the drawing of the chart to build and the
// buttons to go back, skip ahead and stop. It holds no state of its own: the
// page sets it from CoachController::balloonState() after every change.

#include <QWidget>

#include "services/coach/flow_builder_coach.h"

class FlowTargetDiagram;
class QLabel;
class QToolButton;
class QVBoxLayout;
class CoachButtonRow;

class FlowBuilderCoachBalloon : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMaxWidth = 470;

  explicit FlowBuilderCoachBalloon(QWidget* parent = nullptr);
  ~FlowBuilderCoachBalloon() override;
  void setState(const CoachBalloonState& state);
  void setDark(bool dark);

  // For tests and the screenshot tool.
  QString headerText() const;
  QLabel* instructionLabel() const { return instruction_; }
  QLabel* explanationLabel() const { return explanation_; }
  QWidget* hintBox() const { return hintBox_; }
  QLabel* hintLabel() const { return hint_; }
  QToolButton* prevButton() const { return prev_; }
  QToolButton* nextButton() const { return next_; }
  QToolButton* closeButton() const { return close_; }
  QToolButton* closeIcon() const { return closeIcon_; }
  FlowTargetDiagram* diagram() const { return diagram_; }
  bool finished() const { return state_.finished; }
  QColor frameColor() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // Narrow panels: the balloon fills whatever width it is given.
  QSize minimumSizeHint() const override { return QSize(160, 0); }

 Q_SIGNALS:
  void closeRequested();
  void prevRequested();
  void nextRequested();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void restyle();
  void fitHeight();
  // Places the parts at this width (when `apply`); returns the height they need.
  int arrange(int width, bool apply);

  CoachBalloonState state_;
  bool dark_ = false;
  QLabel* icon_;
  QLabel* header_;
  QToolButton* closeIcon_;
  FlowTargetDiagram* diagram_;
  QLabel* instruction_;
  QLabel* explanation_;
  QWidget* hintBox_;
  QLabel* hintIcon_;
  QLabel* hint_;
  QLabel* finishedTitle_;
  QLabel* finishedHint_;
  CoachButtonRow* buttons_;
  QVBoxLayout* stack_;
  QToolButton* prev_;
  QToolButton* next_;
  QToolButton* close_;
};
