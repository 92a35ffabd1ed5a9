#pragma once
// "Simulasi": a lesson's example code played as an animated flowchart, a
// view over TutorialSimulationController. The read-only canvas (elbow
// arrows, payloads of up to 8 lines), the floating "Info" panel with
// "Variabel" and "Output", and the controls bar with the status. Its own
// dark look, whatever the theme; Indonesian only.
//
// Keys: Space plays or pauses, Right takes the next step, R starts over,
// Esc goes back.

#include <QWidget>

class AppScope;
class FlowchartCanvas;
class QLabel;
class QToolButton;
class TutorialSimulationController;
class SimulationClock;

class TutorialSimulationPage : public QWidget {
  Q_OBJECT
 public:
  TutorialSimulationPage(AppScope& scope, QString code, QString languageLabel, QString lessonTitle,
                         QWidget* parent = nullptr);
  // With a clock of the caller's (tests, still pictures).
  TutorialSimulationPage(AppScope& scope, QString code, QString languageLabel, QString lessonTitle,
                         SimulationClock& clock, QWidget* parent = nullptr);
  ~TutorialSimulationPage() override;

  TutorialSimulationController& controller() { return *controller_; }
  FlowchartCanvas* canvas() const { return canvas_; }
  bool panelCollapsed() const { return collapsed_; }
  void setPanelCollapsed(bool collapsed);
  // 280 from a 700-wide window, else 210.
  int panelWidth() const;
  QLabel* statusLabel() const { return status_; }
  QLabel* variablesLabel() const { return variables_; }
  QLabel* outputLabel() const { return output_; }
  QToolButton* playButton() const { return play_; }
  QToolButton* stepButton() const { return step_; }
  QToolButton* resetButton() const { return reset_; }
  // Answers input requests without the dialog (tests, still pictures);
  // nullopt behaves as "Batal".
  void setInputAnswerer(std::function<std::optional<QString>(const QString& label)> answerer);
  // Frames the chart now (or animated over `durationMs`).
  void fitToView(int durationMs = 400);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  void refreshCanvas();
  void layoutOverlays();
  void askInput(const QString& label);
  void back();

  AppScope& scope_;
  TutorialSimulationController* controller_;
  QWidget* bar_;
  QLabel* warnings_;
  QWidget* stage_;
  FlowchartCanvas* canvas_;
  QWidget* loading_;
  QWidget* failure_;
  QLabel* failureReason_;
  QWidget* panel_;
  QToolButton* tab_;
  QLabel* variables_;
  QLabel* output_;
  QWidget* controls_;
  QToolButton* reset_;
  QToolButton* play_;
  QToolButton* step_;
  QLabel* statusIcon_;
  QLabel* status_;
  class QTimer* pulseTimer_;
  bool collapsed_ = false;
  bool fitted_ = false;
  std::function<std::optional<QString>(const QString&)> answerer_;
};
