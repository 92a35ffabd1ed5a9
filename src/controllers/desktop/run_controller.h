#pragma once
// RunController: the workbench's animated run of the open flowchart, without
// widgets. It pulls the run's ExecutionStream one event at a time — paced by
// the speed setting while running, without delay while paused until the run
// waits for its controller — and turns every event into what the screen shows:
// the current node, the travelled arrow, console lines, variables, outputs.
// It starts, stops, pauses, steps forward and steps back (a replay of the run
// from its start, feeding the answers given so far), asks for input through
// inputRequested()/answerInput(), and moves the camera to the current node.
//
// All delays go through a RunClock, so tests drive a run on a manual clock.

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "models/flow_node.h"
#include "services/execution/value.h"

class ExecutionEvent;
class ExecutionStream;
class FlowExecutor;
class FlowchartModel;
class QVariantAnimation;
class RunClock;
class StepController;
class ViewTransform;
class WorkbenchConsole;

struct RunHooks {
  std::function<void()> generateCode;                 // refresh the generated code
  std::function<void()> showConsoleTab;               // a run shows the Console tab
  std::function<void(const QString&)> showSnack;      // a two-second message
  std::function<void(const QString&)> recordEvent;    // progress events ("flowchart_run")
  std::function<void()> centerView;                   // fit the whole chart
};

class RunController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTrailCap = 2000;
  static constexpr int kDefaultDelayMs = 400;
  static constexpr int kMinSpeed = 50, kMaxSpeed = 2000;
  static constexpr double kFocusZoom = 1.4;
  static constexpr int kCameraMs = 400;
  static constexpr int kFitAfterMs = 300;

  RunController(FlowchartModel& model, ViewTransform& view, WorkbenchConsole& console, RunClock& clock,
                QObject* parent = nullptr);
  ~RunController() override;

  RunHooks& hooks() { return hooks_; }
  // Later delays go through this clock (tests drive the page's run on a manual one).
  void setClock(RunClock& clock) { clock_ = &clock; }
  // Camera moves animate (off: they land at once; tests and still pictures).
  void setAnimateCamera(bool on) { animateCamera_ = on; }

  // ---- commands ------------------------------------------------------------------------
  // Run when idle, Stop when running (the Run button, F5, Ctrl+R).
  void toggleRun();
  // Starts paused: the Start node and its first arrow, then the run waits.
  void startStepMode();
  // Idle: startStepMode; paused: one node; running unpaused: nothing.
  void stepNext();
  // Running: paused <-> running.
  void togglePause();
  // Paused with at least two nodes reached: back one node by a replay.
  void stepBack();
  // F10: pauses a run that runs unpaused, else stepNext.
  void pauseOrStep();
  // The answer of the input dialog: a text (the empty text included) or none
  // when it was cancelled.
  void answerInput(const std::optional<QString>& answer);
  void setDelayMs(int ms);
  // The document was replaced: a run stops without result lines, and the
  // previous chart's console, outputs and variables go.
  void clearForNewDocument();

  // ---- state ------------------------------------------------------------------------------
  bool isRunning() const { return running_; }
  bool isPaused() const { return paused_; }
  bool isReplaying() const { return replaying_; }
  bool awaitingInput() const { return awaitingInput_; }
  int delayMs() const { return delayMs_; }
  // The pause between events and how long a travelled arrow stays marked.
  int pacingMs() const;
  int arrowMarkMs() const;
  const QList<NodeId>& trail() const { return trail_; }
  // Nodes reached in this run, not capped like the trail.
  qint64 nodesReached() const { return nodesReached_; }
  const QStringList& recordedInputs() const { return recordedInputs_; }
  std::optional<NodeId> currentNodeId() const { return currentNodeId_; }
  // While a run is at a node: every other node of the document.
  QSet<NodeId> dimmedNodeIds() const;
  std::optional<NodeId> activeEdgeFrom() const { return activeFrom_; }
  std::optional<NodeId> activeEdgeTo() const { return activeTo_; }
  const VariableMap& variables() const { return variables_; }
  const QStringList& outputs() const { return outputs_; }
  // Back is offered: paused, at least two nodes reached.
  bool canStepBack() const { return running_ && paused_ && nodesReached_ >= 2; }
  bool canStepNext() const { return !running_ || paused_; }
  // The camera's target for a node: zoom 1.4 with the node in the middle.
  std::optional<QTransform> focusTransformFor(NodeId id) const;
  // "x = 3": the line form of a variable (console and variables box).
  static QString variableLine(const QString& name, const Value& value);

 Q_SIGNALS:
  // Running, paused, replaying, awaiting input, Back or Next offered (the
  // buttons), or the speed: sent on every change of any of them.
  void stateChanged();
  // A run started by Run, F5 or Ctrl+R (not in step mode, not a replay):
  // the guided builder shows the Simulation tab then.
  void runStarted();
  void focusChanged();      // current node
  void edgeChanged();       // travelled arrow
  void variablesChanged();
  void outputsChanged();
  void pulseRestarted();    // the 600 ms pulse starts again from 0
  void consoleScrollRequested();
  // Ask the user (a dialog opened with open()); answer with answerInput.
  void inputRequested(const QString& prompt);

 private:
  struct ButtonState {
    bool running = false, paused = false, replaying = false, awaiting = false, back = false, next = true;
    bool operator==(const ButtonState&) const = default;
  };
  ButtonState buttonState() const;
  void emitState();
  // Sends stateChanged when what the buttons show differs from the last sent.
  void syncState();
  void prepareStart(bool paused);
  void startExecution(bool recordStart);
  void pump();
  void pumpLoop();
  void handleEvent(const ExecutionEvent& event);
  void onNode(NodeId id);
  void onInputRequest(const QString& prompt);
  void finishExecution();
  void cancelRun();
  void schedulePacing();
  void scheduleEdgeClear();
  void zoomToNode(NodeId id);
  void animateTo(const QTransform& target);

  FlowchartModel& model_;
  ViewTransform& view_;
  WorkbenchConsole& console_;
  RunClock* clock_;
  RunHooks hooks_;
  bool animateCamera_ = true;

  bool running_ = false;
  bool stopRequested_ = false;
  bool paused_ = false;
  int delayMs_ = kDefaultDelayMs;
  std::shared_ptr<StepController> step_;
  std::unique_ptr<FlowExecutor> executor_;
  std::unique_ptr<ExecutionStream> stream_;
  QList<NodeId> trail_;
  qint64 nodesReached_ = 0;
  QStringList recordedInputs_;
  bool replaying_ = false;
  qint64 replayTarget_ = -1;
  qint64 replayNodeCount_ = 0;
  int replayInputIndex_ = 0;
  bool awaitingInput_ = false;
  std::optional<NodeId> currentNodeId_;
  std::optional<NodeId> activeFrom_, activeTo_;
  VariableMap variables_;
  QStringList outputs_;

  ButtonState shownState_;
  bool quiet_ = false;  // a step back's replay: the screen hears only its end
  bool pumping_ = false;
  bool pumpAgain_ = false;
  quint64 pacingToken_ = 0;   // a pending pacing pull counts only for the current stretch
  quint64 edgeToken_ = 0;
  quint64 runToken_ = 0;      // delayed fits belong to the run that scheduled them
};
