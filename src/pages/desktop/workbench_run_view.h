#pragma once
// The workbench's run and bottom-panel pieces, wired together: the console,
// the RunController, the simulation panel's body, the bottom panel's views
// (Code, Console, Output), the input dialog of a run, and the canvas marks of
// a run (the current node, the travelled arrow and its 600 ms pulse). The
// page makes one, hands it its panels and forwards F5, Ctrl+R and F10.

#include <QDialog>
#include <QObject>
#include <QPointer>

class AppScope;
class FlowchartCanvas;
class OutputCardsView;
class QKeyEvent;
class QStackedWidget;
class QVariantAnimation;
class QWidget;
class RunController;
class SimulationPanel;
class WorkbenchConsole;
class WorkbenchConsoleView;
class WorkbenchController;
class WorkbenchPanel;

class WorkbenchRunView : public QObject {
  Q_OBJECT
 public:
  WorkbenchRunView(AppScope& scope, WorkbenchController& workbench, FlowchartCanvas& canvas,
                   WorkbenchPanel& simulationPanel, WorkbenchPanel& bottomPanel, QWidget* page);
  ~WorkbenchRunView() override;

  RunController& run() { return *run_; }
  WorkbenchConsole& console() { return *console_; }
  SimulationPanel* simulationPanel() const { return sim_; }
  WorkbenchConsoleView* consoleView() const { return consoleView_; }
  OutputCardsView* outputView() const { return outputView_; }
  QStackedWidget* bottomStack() const { return stack_; }
  // The Code tab's page of the stack (the code panel fills it).
  QWidget* codeHost() const { return codeHost_; }
  // The open input dialog of the run, if any.
  QDialog* inputDialog() const { return inputDialog_; }

  // F5 and Ctrl+R run or stop, F10 pauses or steps; true when the key was used.
  bool handleKey(QKeyEvent* e);

 private:
  void showInputDialog(const QString& prompt);
  void applyLayout();
  void applyTheme();
  void applyLanguage();
  void refreshCanvasMarks();

  AppScope& scope_;
  WorkbenchController& wb_;
  FlowchartCanvas& canvas_;
  QWidget* page_;
  WorkbenchConsole* console_;
  RunController* run_;
  SimulationPanel* sim_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* codeHost_ = nullptr;
  WorkbenchConsoleView* consoleView_ = nullptr;
  OutputCardsView* outputView_ = nullptr;
  QPointer<QDialog> inputDialog_;
  QVariantAnimation* pulse_ = nullptr;
  double pulseValue_ = 0;
  int lastBottomTab_ = -1;
};
