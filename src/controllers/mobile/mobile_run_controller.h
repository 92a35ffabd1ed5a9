#pragma once
// MobileRunController: runs the open chart on the phone screen with the
// screen's own interpreter (MobileRunTrace), one node per step, and steers it:
// a normal run, a run in step mode (it begins paused and keeps a snapshot
// before every node so that it can step back), step next, step back, pause
// and resume, stop. Around each node it does what the screen shows: the step
// toast, the view moving onto the node, the input card, the highlighted arrow
// for the edge time and the pause of the step delay; at the end the view is
// fitted again and the result sheet opens. No widgets: every wait goes
// through the screen's clock, and the card, the sheet and the messages are
// hooks.
//
// Waits per step, d being the step delay (read afresh for every wait):
//   toast                   clamp(d, 1, 3000) ms
//   view moving to a node   clamp(d, 100, 3000) ms
//   highlighted arrow       200 ms when d < 200, else d / 2
//   pause after the step    clamp(d, 1, 3000) ms
//
// The controls only set flags and release the step gate; the run reads the
// flags at the top of each step, so a press while a node is still under way
// is dropped and a stop takes effect at the next step.

#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "controllers/mobile/mobile_clock.h"
#include "services/execution/mobile_run_trace.h"
#include "services/execution/step_controller.h"

class MobileCodeController;
class MobileEditorState;
class MobileViewControl;

// What the result sheet shows.
struct MobileRunResult {
  QList<MobileRunLine> lines;
  QString outputText;
};

struct MobileRunHooks {
  // The input card: `answer` gets the typed text (empty allowed) or none
  // for "Batal".
  std::function<void(const QString& prompt, std::function<void(std::optional<QString>)> answer)> askInput;
  // The result sheet; `closed` runs when the user closes it.
  std::function<void(const MobileRunResult& result, std::function<void()> closed)> showResult;
  // Progress events ("flowchart_run").
  std::function<void(const QString& type)> recordEvent;
  // A message at the bottom of the screen.
  std::function<void(const QString& text, int ms)> showMessage;
};

class MobileRunController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStartFocusMs = 420;
  static constexpr int kStopFocusMs = 400;
  static constexpr int kMessageMs = 4000;

  MobileRunController(MobileEditorState& state, MobileViewControl& view, MobileCodeController& code, MobileClock clock,
                      QObject* parent = nullptr);
  ~MobileRunController() override;

  MobileRunHooks& hooks() { return hooks_; }

  // ---- controls ------------------------------------------------------------------------------
  // The Run/Stop button: a normal run when idle, a stop request while running.
  void runOrStop();
  // A normal run ("flowchart_run" once it started).
  void runWithInterstitial();
  // A run that shows the Start node and waits.
  void startStepMode();
  // Idle: a step-mode run; paused: one node; running on its own: nothing.
  void stepNext();
  // Paused with a snapshot: the previous node again, with its state.
  void stepBack();
  // The red stop button and the floating Stop.
  void requestStop();
  // Pause/Resume.
  void togglePause();

  // ---- state ---------------------------------------------------------------------------------------
  bool canStepBack() const;
  bool canStepNext() const;
  // The run waits at the top of a step for a step, a resume or a stop.
  bool isWaitingForStep() const { return gateWaiting_; }
  bool awaitingInput() const { return awaitingInput_; }
  // The result sheet of the last run is open.
  bool resultOpen() const { return resultOpen_; }
  // The trace of the run under way, or of the last one.
  const MobileRunTrace* trace() const { return trace_.get(); }
  int stepsRun() const { return stepsRun_; }

  static int toastMs(int delay);
  static int focusMs(int delay);
  static int edgeMs(int delay);
  static int pauseMs(int delay);

 private:
  void startRun(bool stepMode);
  void afterStartFocus();
  void loopTop();
  void afterGate();
  void runStep();
  void focusAndRun(const FlowNode& node);
  void runCurrent(const FlowNode& node, const std::optional<QString>& answer);
  void afterNodeToast(const MobileRunTrace::Outcome& outcome);
  void arrive(const MobileRunTrace::Outcome& outcome);
  void pauseThenContinue(bool done);
  void endRun(bool failed);
  void finishEnd(bool failed);
  void after(int ms, std::function<void()> fn);
  bool gone() const;
  void showCurrent(NodeId id);

  MobileEditorState& state_;
  MobileViewControl& view_;
  MobileCodeController& code_;
  MobileClock clock_;
  MobileRunHooks hooks_;
  StepController gate_;
  std::unique_ptr<MobileRunTrace> trace_;
  bool gateWaiting_ = false;
  bool awaitingInput_ = false;
  bool resultOpen_ = false;
  int stepsRun_ = 0;
  quint64 runToken_ = 0;
};
