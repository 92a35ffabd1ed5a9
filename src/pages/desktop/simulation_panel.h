#pragma once
// The body of the workbench's right-hand column: the switches (debug markers,
// full screen, theme, ribbon style, interface language), the speed slider,
// the progress card, the shortcuts, and the run area — Run/Stop, Back, Next,
// Pause/Resume — over the variables box. It draws RunController and
// WorkbenchController state and forwards presses; nothing else.

#include <QWidget>
#include <functional>
#include <optional>

#include "pages/desktop/sim_widgets.h"

class AppScope;
class QLabel;
class QSlider;
class RunController;
class WorkbenchController;

struct SimPanelHooks {
  std::function<void()> toggleFullscreen;  // none: the button is hidden
  std::function<bool()> isFullscreen;
  std::function<void()> openCodeEditor;
  std::function<void()> openQuiz;          // none: hidden
  std::function<void()> openLessonPlan;    // none: hidden
};

class SimulationPanel : public QWidget {
  Q_OBJECT
 public:
  SimulationPanel(RunController& run, WorkbenchController& workbench, AppScope& scope, QWidget* parent = nullptr);

  SimPanelHooks& hooks() { return hooks_; }
  // Call after setting hooks: shows the controls whose target exists.
  void applyHooks();
  void setProgressSource(std::optional<ProgressSource> source);
  // Reads the progress source again (its owner calls it on every change).
  void refreshProgress();

  RunButton* runButton() const { return runBtn_; }
  RunButton* backButton() const { return backBtn_; }
  RunButton* nextButton() const { return nextBtn_; }
  RunButton* pauseButton() const { return pauseBtn_; }
  QSlider* speedSlider() const { return slider_; }
  QLabel* speedLabel() const { return speedText_; }
  SimCtrlBtn* languageButton() const { return langBtn_; }
  SimCtrlBtn* debugButton() const { return debugBtn_; }
  SimCtrlBtn* themeButton() const { return themeBtn_; }
  SimCtrlBtn* ribbonButton() const { return ribbonBtn_; }
  SimCtrlBtn* codeEditorButton() const { return codeBtn_; }
  // The variables box's text: the lines, or its placeholder.
  QString variablesText() const;
  QString nodeBadgeText() const;
  QWidget* progressCard() const { return progressCard_; }
  SimCtrlBtn* progressButton() const { return progressBtn_; }
  QLabel* progressCount() const { return progressCount_; }

  void refreshRunState();
  void refreshVariables();
  void retranslate();
  void applyTheme();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void build();
  void refreshControls();

  RunController& run_;
  WorkbenchController& wb_;
  AppScope& scope_;
  SimPanelHooks hooks_;
  std::optional<ProgressSource> progress_;

  SimCtrlBtn* debugBtn_ = nullptr;
  SimCtrlBtn* fullBtn_ = nullptr;
  SimCtrlBtn* themeBtn_ = nullptr;
  SimCtrlBtn* ribbonBtn_ = nullptr;
  SimCtrlBtn* langBtn_ = nullptr;
  QWidget* speedIcon_ = nullptr;
  QLabel* speedText_ = nullptr;
  QSlider* slider_ = nullptr;
  QWidget* progressCard_ = nullptr;
  SimCtrlBtn* progressBtn_ = nullptr;
  QLabel* progressCount_ = nullptr;
  SimCtrlBtn* codeBtn_ = nullptr;
  SimCtrlBtn* quizBtn_ = nullptr;
  SimCtrlBtn* planBtn_ = nullptr;
  RunButton* runBtn_ = nullptr;
  RunButton* backBtn_ = nullptr;
  RunButton* nextBtn_ = nullptr;
  RunButton* pauseBtn_ = nullptr;
  QWidget* varBox_ = nullptr;
  QLabel* varTitle_ = nullptr;
  QLabel* varBadge_ = nullptr;
  QLabel* varLines_ = nullptr;
  QLabel* varEmpty_ = nullptr;
  bool dark_ = true;
};
