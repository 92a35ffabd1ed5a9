/*
 * Runs a flowchart on the phone screen as a chain of callbacks, so nothing blocks while a toast, a
 * view move or an answer is awaited. One step goes from loopTop through the pause gate to runStep,
 * focusAndRun, runCurrent and afterNodeToast, then by way of a pause back to loopTop.
 * MobileRunTrace executes the nodes, while this class copies the results into the shared editor
 * state. Each run has its own runToken_, and a callback holding an older token does nothing. Every
 * ending goes through endRun and finishEnd.
 */
#include "controllers/mobile/mobile_run_controller.h"

#include <QPointer>
#include <algorithm>
#include <exception>

#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "services/core/logging.h"

MobileRunController::MobileRunController(MobileEditorState& state, MobileViewControl& view, MobileCodeController& code,
                                         MobileClock clock, QObject* parent)
    : QObject(parent), state_(state), view_(view), code_(code), clock_(std::move(clock)) {}

MobileRunController::~MobileRunController() = default;

// A delay of 0 becomes 1 and 5000 becomes 3000.
int MobileRunController::toastMs(int delay) { return std::clamp(delay, 1, 3000); }
int MobileRunController::focusMs(int delay) { return std::clamp(delay, 100, 3000); }
// There is no upper limit here: a delay of 150 gives 200, 1000 gives 500 and 8000 gives 4000.
int MobileRunController::edgeMs(int delay) { return delay < 200 ? 200 : delay / 2; }
int MobileRunController::pauseMs(int delay) { return std::clamp(delay, 1, 3000); }

bool MobileRunController::gone() const { return !state_.isShown(); }

// The token is taken when the wait is set up and compared when it ends, so a wait left over from a
// finished run does not drive the next one.
void MobileRunController::after(int ms, std::function<void()> fn) {
  const quint64 token = runToken_;
  clock_.clock->after(ms, this, [this, token, fn = std::move(fn)] {
    if (token == runToken_) fn();
  });
}

// ---- controls ---------------------------------------------------------------------------------------

void MobileRunController::runOrStop() {
  if (state_.isRunning) requestStop();
  else runWithInterstitial();
}

void MobileRunController::runWithInterstitial() {
  if (state_.isRunning) return;
  // Set before startRun because afterStartFocus reads it to decide whether the run begins paused.
  state_.stepMode = false;
  startRun(false);
}

void MobileRunController::startStepMode() {
  if (state_.isRunning) return;
  state_.stepMode = true;
  state_.stepBackRequested = false;
  // The flag is what the screen shows and the gate is what holds the run, so both change together.
  // If the chart is refused, startRun takes both back.
  state_.isPaused = true;
  gate_.pause();
  startRun(true);
}

void MobileRunController::stepNext() {
  if (!state_.isRunning) {
    startStepMode();
    state_.notify();
    return;
  }
  // In a run that is not paused there is no gate to pass, so the press is ignored.
  if (!state_.isPaused) return;
  gate_.step();
  // Continues only if loopTop had parked the run and the gate has now let go. Clearing
  // gateWaiting_ first keeps a second press from scheduling afterGate twice, and the delay of 0
  // hands the continuation to the clock instead of calling it from here.
  if (gateWaiting_ && !gate_.isWaiting()) {
    gateWaiting_ = false;
    after(0, [this] { afterGate(); });
  }
  state_.notify();
}

void MobileRunController::stepBack() {
  if (!canStepBack()) return;
  // Set before the gate opens, since afterGate looks at this flag to choose between going back and
  // running the next node.
  state_.stepBackRequested = true;
  gate_.step();
  if (gateWaiting_ && !gate_.isWaiting()) {
    gateWaiting_ = false;
    after(0, [this] { afterGate(); });
  }
  state_.notify();
}

void MobileRunController::requestStop() {
  if (!state_.isRunning) return;
  state_.stopRequested = true;
  state_.notify();
  // A paused run would stay parked and not see the request, so the gate is opened for it.
  // Otherwise the flag is noticed at the next loopTop or afterGate, once the step in progress has
  // been carried through.
  gate_.step();
  if (gateWaiting_ && !gate_.isWaiting()) {
    gateWaiting_ = false;
    after(0, [this] { afterGate(); });
  }
}

void MobileRunController::togglePause() {
  if (!state_.isRunning) return;
  if (state_.isPaused) {
    state_.isPaused = false;
    gate_.resume();
    if (gateWaiting_ && !gate_.isWaiting()) {
      gateWaiting_ = false;
      after(0, [this] { afterGate(); });
    }
  } else {
    // Takes hold when loopTop next asks the gate, so a node already being run is completed first.
    state_.isPaused = true;
    gate_.pause();
  }
  state_.notify();
}

// Snapshots are taken by runStep only in step mode, so an ordinary run that is merely paused has
// nothing to go back to.
bool MobileRunController::canStepBack() const {
  return state_.isRunning && state_.isPaused && trace_ && trace_->snapshotCount() > 0;
}

bool MobileRunController::canStepNext() const { return !state_.isRunning || state_.isPaused; }

// ---- the run ------------------------------------------------------------------------------------------

void MobileRunController::startRun(bool stepMode) {
  // Built apart from trace_, so a refused start leaves the previous run's trace in place.
  auto run = std::make_unique<MobileRunTrace>(state_.english);
  const MobileRunTrace::StartResult started = run->start(state_.model());
  if (started != MobileRunTrace::StartResult::started) {
    state_.isPaused = false;
    state_.stepMode = false;
    gate_.resume();
    if (hooks_.showMessage) hooks_.showMessage(MobileRunTrace::startErrorMessage(started), kMessageMs);
    state_.notify();
    return;
  }
  trace_ = std::move(run);
  // From here on, callbacks that still carry an earlier token are ignored.
  ++runToken_;
  stepsRun_ = 0;
  state_.isRunning = true;
  state_.stopRequested = false;
  // A run attempt refused for want of a Start or Stop earns nothing.
  if (!stepMode && hooks_.recordEvent) hooks_.recordEvent(QStringLiteral("flowchart_run"));
  state_.notify();
  const FlowNode* start = trace_->node(trace_->startNodeId());
  const quint64 token = runToken_;
  QPointer<MobileRunController> self(this);
  view_.centerAndHighlightNode(start->id, start->position, kStartFocusMs, [self, token] {
    if (self && token == self->runToken_) self->afterStartFocus();
  });
}

void MobileRunController::afterStartFocus() {
  if (gone()) return;  // the screen closed while the view moved
  trace_->clearSnapshots();
  state_.stepBackRequested = false;
  // Sets flag and gate again from the mode, because pause may have been toggled while the view was
  // moving to the start node.
  if (state_.stepMode) {
    state_.isPaused = true;
    gate_.pause();
  } else {
    state_.isPaused = false;
    gate_.resume();
  }
  state_.liveVars.clear();
  state_.propertiesNodeId.reset();
  state_.notify();
  loopTop();
}

void MobileRunController::loopTop() {
  // Checked before the stop request and the gate, so a finished run ends without waiting for
  // another press of step.
  if (trace_->finished()) {
    endRun(false);
    return;
  }
  if (state_.stopRequested || gone()) {
    state_.tourShowsStop = false;
    endRun(false);
    return;
  }
  // When the gate holds the run, this method simply returns. Step, step back, resume or stop then
  // picks it up again through gateWaiting_.
  if (state_.isPaused && gate_.waitIfPaused()) {
    gateWaiting_ = true;
    state_.notify();
    return;
  }
  afterGate();
}

// Each node except the given one is marked inactive, which leaves a single node standing out.
void MobileRunController::showCurrent(NodeId id) {
  state_.inactiveNodeIds.clear();
  for (NodeId other : trace_->nodeIds())
    if (other != id) state_.inactiveNodeIds.insert(other);
  state_.currentNodeId = id;
}

void MobileRunController::afterGate() {
  gateWaiting_ = false;
  // Asked again after the gate, because requestStop frees a parked run by way of the gate and the
  // request has to win over running a node.
  if (state_.stopRequested || gone()) {
    state_.tourShowsStop = false;
    endRun(false);
    return;
  }
  if (state_.stepBackRequested) {
    state_.stepBackRequested = false;
    // With nothing to restore, the loop starts over, and a run that is still paused parks again.
    if (!trace_->stepBack()) {
      loopTop();
      return;
    }
    state_.liveVars = trace_->vars();
    showCurrent(trace_->nodeAboutToRun());
    state_.activeEdgeFrom.reset();
    state_.activeEdgeTo.reset();
    state_.notify();
    const FlowNode* node = trace_->nodeAboutToRunNode();
    if (!node) {
      loopTop();
      return;
    }
    const quint64 token = runToken_;
    QPointer<MobileRunController> self(this);
    view_.centerAndHighlightNode(node->id, node->position, std::nullopt, [self, token] {
      if (!self || token != self->runToken_) return;
      // The view is already on this node, so focusAndRun can leave out its next move.
      self->trace_->setCentred(true);
      self->loopTop();
    });
    return;
  }
  runStep();
}

void MobileRunController::runStep() {
  // Taken before the node runs, so that stepping back restores the values from before it.
  if (state_.stepMode) trace_->takeSnapshot();
  const FlowNode* found = trace_->nodeAboutToRunNode();
  if (!found) {
    endRun(false);
    return;
  }
  // A copy, because the callbacks below use the node after this method has returned.
  const FlowNode node = *found;
  showCurrent(node.id);
  state_.notify();
  const QString toast = trace_->stepToast(node);
  const quint64 token = runToken_;
  QPointer<MobileRunController> self(this);
  auto next = [self, token, node] {
    if (self && token == self->runToken_) self->focusAndRun(node);
  };
  if (toast.isEmpty()) next();
  else code_.showToast(toast, next);
}

void MobileRunController::focusAndRun(const FlowNode& node) {
  const quint64 token = runToken_;
  QPointer<MobileRunController> self(this);
  auto proceed = [self, token, node] {
    if (!self || token != self->runToken_) return;
    const std::optional<QString> prompt = self->trace_->inputPrompt(node);
    if (!prompt) {
      self->runCurrent(node, std::nullopt);
      return;
    }
    if (!self->hooks_.askInput) {
      // Without a way to ask, the node is run with no answer instead of leaving the run waiting.
      self->runCurrent(node, std::nullopt);
      return;
    }
    self->awaitingInput_ = true;
    self->state_.notify();
    self->hooks_.askInput(*prompt, [self, token, node](std::optional<QString> answer) {
      // Accepts one answer per prompt. A repeated answer finds awaitingInput_ already false, and
      // so does one that comes after endRun.
      if (!self || token != self->runToken_ || !self->awaitingInput_) return;
      self->awaitingInput_ = false;
      self->runCurrent(node, answer);
    });
  };
  if (trace_->centred()) {
    // The mark counts for one step only; the next node moves the view again.
    trace_->setCentred(false);
    proceed();
  } else {
    view_.centerAndHighlightNode(node.id, node.position, std::nullopt, proceed);
  }
}

void MobileRunController::runCurrent(const FlowNode& node, const std::optional<QString>& answer) {
  MobileRunTrace::Outcome outcome;
  // An exception from a node is logged and ends the run as failed, so it does not travel into the
  // toast or view callback that led here.
  try {
    outcome = trace_->runNode(node, answer);
  } catch (const std::exception& e) {
    qCWarning(lcExec).noquote() << QStringLiteral("[mobile-run] step failed at node %1: %2")
                                       .arg(node.id)
                                       .arg(QString::fromUtf8(e.what()));
    endRun(true);
    return;
  }
  ++stepsRun_;
  if (outcome.varsChanged) {
    state_.liveVars = trace_->vars();
    state_.currentNodeId = node.id;
  }
  state_.notify();
  if (outcome.toast.isEmpty()) {
    afterNodeToast(outcome);
    return;
  }
  const quint64 token = runToken_;
  QPointer<MobileRunController> self(this);
  code_.showToast(outcome.toast, [self, token, outcome] {
    if (self && token == self->runToken_) self->afterNodeToast(outcome);
  });
}

void MobileRunController::afterNodeToast(const MobileRunTrace::Outcome& outcome) {
  if (outcome.edge) {
    state_.activeEdgeFrom = outcome.edge->first;
    state_.activeEdgeTo = outcome.edge->second;
    state_.notify();
    view_.restartPulse();
  }
  if (!outcome.waitsEdgeTime) {
    pauseThenContinue(outcome.done);
    return;
  }
  // The edge stays lit for this time before the view sets off. With a step delay of 1000 that is
  // 500 ms here and another 1000 ms in pauseThenContinue, besides the view moves.
  after(edgeMs(state_.stepDelayMs()), [this, outcome] { arrive(outcome); });
}

void MobileRunController::arrive(const MobileRunTrace::Outcome& outcome) {
  auto clearEdge = [this] {
    state_.activeEdgeFrom.reset();
    state_.activeEdgeTo.reset();
    state_.notify();
  };
  const FlowNode* target = outcome.target ? trace_->node(*outcome.target) : nullptr;
  // Without a next node there is no move to wait for, so the edge goes dark at once. Otherwise it
  // is cleared when the view arrives.
  if (!target) {
    clearEdge();
    pauseThenContinue(false);
    return;
  }
  const quint64 token = runToken_;
  QPointer<MobileRunController> self(this);
  view_.centerAndHighlightNode(target->id, target->position, std::nullopt, [self, token, clearEdge] {
    if (!self || token != self->runToken_) return;
    clearEdge();
    self->pauseThenContinue(false);
  });
}

void MobileRunController::pauseThenContinue(bool) {
  // Whether another step follows is left to loopTop, which asks the trace if it has finished.
  after(pauseMs(state_.stepDelayMs()), [this] { loopTop(); });
}

void MobileRunController::endRun(bool failed) {
  // Both waits are cancelled first, so neither a button nor a late answer can continue the run
  // while the view moves to the stop node.
  gateWaiting_ = false;
  awaitingInput_ = false;
  // Only a requested stop on a visible screen moves to the stop node; a run that ends by itself
  // goes straight to finishEnd.
  const std::optional<NodeId> stop = state_.stopRequested && !gone() ? trace_->firstStopNodeId() : std::nullopt;
  const FlowNode* stopNode = stop ? trace_->node(*stop) : nullptr;
  if (!stopNode) {
    finishEnd(failed);
    return;
  }
  const quint64 token = runToken_;
  QPointer<MobileRunController> self(this);
  view_.centerAndHighlightNode(stopNode->id, stopNode->position, kStopFocusMs, [self, token, failed] {
    if (self && token == self->runToken_) self->finishEnd(failed);
  });
}

void MobileRunController::finishEnd(bool failed) {
  ++runToken_;  // nothing of this run is waited for any more
  if (!gone()) {
    state_.isRunning = false;
    state_.stopRequested = false;
    state_.isPaused = false;
    state_.stepMode = false;
    state_.stepBackRequested = false;
    gate_.resume();
    trace_->clearSnapshots();
  }
  // A failed run returns before the highlights and variables are cleared, so they stay on screen,
  // and no result is shown.
  if (failed) {
    if (!gone()) state_.notify();
    return;
  }
  if (!gone()) {
    state_.inactiveNodeIds.clear();
    state_.liveVars.clear();
    state_.currentNodeId.reset();
    state_.activeEdgeFrom.reset();
    state_.activeEdgeTo.reset();
    state_.notify();
    view_.centerView();
  }
  // Comes before lines and outputText are read for the result, and also runs when the screen is
  // gone.
  trace_->conclude();
  if (gone()) return;
  resultOpen_ = true;
  state_.notify();
  QPointer<MobileRunController> self(this);
  auto closed = [self] {
    if (!self) return;
    self->resultOpen_ = false;
    self->state_.notify();
  };
  if (hooks_.showResult) hooks_.showResult({trace_->lines(), trace_->outputText()}, closed);
  else closed();
}
