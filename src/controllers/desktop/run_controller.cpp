/*
 * Drives a flowchart run by pulling events from an execution stream and turning them into console
 * lines, variables, outputs, a highlighted node and arrow, and camera moves. Starting a run resets
 * the state and opens the stream; pump() then pulls, with a clock delay between events, or without
 * one while paused until the stream has nothing to give. An input request halts the pulling until
 * answerInput() is called. Going back a step opens a new stream and replays it quietly with the
 * recorded answers. Delayed callbacks carry a token, and raising the matching counter turns older
 * ones into no-ops.
 */
#include "controllers/desktop/run_controller.h"

#include <QEasingCurve>
#include <QVariantAnimation>
#include <algorithm>

#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/view_transform.h"
#include "controllers/desktop/workbench_console.h"
#include "models/flowchart_model.h"
#include "services/execution/execution_event.h"
#include "services/execution/execution_stream.h"
#include "services/execution/flow_executor.h"
#include "services/execution/step_controller.h"

RunController::RunController(FlowchartModel& model, ViewTransform& view, WorkbenchConsole& console, RunClock& clock,
                             QObject* parent)
    : QObject(parent), model_(model), view_(view), console_(console), clock_(&clock) {}

RunController::~RunController() {
  if (step_) step_->cancel();
}

QString RunController::variableLine(const QString& name, const Value& value) {
  return name + QStringLiteral(" = ") + valueText(value);
}

int RunController::pacingMs() const { return std::clamp(delayMs_, 50, 3000); }
// At a delay of 150 ms half would be 75, so the mark stays for the minimum of 100.
int RunController::arrowMarkMs() const { return std::clamp(delayMs_ / 2, 100, 1500); }

void RunController::setDelayMs(int ms) {
  ms = std::clamp(ms, kMinSpeed, kMaxSpeed);
  if (ms == delayMs_) return;
  // A pull already scheduled keeps its old delay; the new one counts from the next
  // schedulePacing().
  delayMs_ = ms;
  Q_EMIT stateChanged();  // the speed shown
}

QSet<NodeId> RunController::dimmedNodeIds() const {
  QSet<NodeId> ids;
  if (!running_ || !currentNodeId_) return ids;
  for (const FlowNode& n : model_.nodes())
    if (n.id != *currentNodeId_) ids.insert(n.id);
  return ids;
}

RunController::ButtonState RunController::buttonState() const {
  return {running_, paused_, replaying_, awaitingInput_, canStepBack(), canStepNext()};
}

void RunController::emitState() {
  shownState_ = buttonState();
  Q_EMIT stateChanged();
}

void RunController::syncState() {
  // Compares with the state last announced, so calling this on each node signals only when a
  // button would look different.
  if (buttonState() != shownState_) emitState();
}

// ---- starting --------------------------------------------------------------------------------------

void RunController::toggleRun() {
  if (running_) {
    // Stop: later events of this run are ignored, no result lines.
    stopRequested_ = true;
    cancelRun();
    // `running_` is still true here, so finishExecution() counts the run as active and schedules
    // the fit of the view.
    finishExecution();
    return;
  }
  prepareStart(false);
  // Emitted before startExecution(), which can already deliver the first event before it returns.
  Q_EMIT runStarted();
  startExecution(true);
}

void RunController::startStepMode() {
  if (running_) return;
  prepareStart(true);
  startExecution(true);
}

void RunController::prepareStart(bool paused) {
  if (hooks_.generateCode) hooks_.generateCode();
  running_ = true;
  // A stopped run leaves this flag set, and pumpLoop() pulls nothing while it is.
  stopRequested_ = false;
  paused_ = paused;
  trail_.clear();
  nodesReached_ = 0;
  recordedInputs_.clear();
  replaying_ = false;
  replayTarget_ = -1;
  replayNodeCount_ = 0;
  replayInputIndex_ = 0;
  awaitingInput_ = false;
  console_.clear();
  outputs_.clear();
  variables_ = VariableMap();
  currentNodeId_.reset();
  activeFrom_.reset();
  activeTo_.reset();
  if (hooks_.showConsoleTab) hooks_.showConsoleTab();
  Q_EMIT variablesChanged();
  Q_EMIT outputsChanged();
  Q_EMIT focusChanged();
  Q_EMIT edgeChanged();
}

void RunController::startExecution(bool recordStart) {
  // Only a start by the user counts as a run; a step back's replay does not.
  if (recordStart && hooks_.recordEvent) hooks_.recordEvent(QStringLiteral("flowchart_run"));
  // The callers have already marked the run as running, so a refusal has to take the flags back
  // and announce it.
  auto refuse = [this](const QString& message) {
    if (hooks_.showSnack) hooks_.showSnack(message);
    running_ = false;
    paused_ = false;
    replaying_ = false;
    emitState();
  };
  if (!FlowExecutor::findStartNode(model_)) return refuse(QStringLiteral("Tidak ditemukan node Start"));
  if (!FlowExecutor::findStopNode(model_)) return refuse(QStringLiteral("Tidak ditemukan node Stop"));

  // Disowns the fit still pending from an earlier run, so the view does not jump during this one.
  ++runToken_;
  ++pacingToken_;
  step_ = std::make_shared<StepController>();
  // Step mode opens paused. A replay must not, even with `paused_` set, because it has to run on
  // to its goal, where onNode() pauses it.
  if (paused_ && !replaying_) step_->pause();
  executor_ = std::make_unique<FlowExecutor>(model_, FlowExecutor::Io{}, UserFunctions{}, DivisionMode::cStyle);
  stream_ = std::make_unique<ExecutionStream>(executor_->runStepwise(step_));
  emitState();
  pump();
}

void RunController::cancelRun() {
  // Leaves `running_` alone: a stop goes on to finishExecution(), while stepBack() opens a new
  // stream straight away.
  ++pacingToken_;
  if (step_) step_->cancel();
  stream_.reset();
  awaitingInput_ = false;
}

// ---- pulling events ---------------------------------------------------------------------------------

void RunController::pump() {
  // An answer given from inside inputRequested() comes back here: the loop
  // already running picks it up.
  if (pumping_) {
    pumpAgain_ = true;
    return;
  }
  pumping_ = true;
  do {
    // Cleared before the loop, so that a request arriving while events are handled leads to
    // another round.
    pumpAgain_ = false;
    pumpLoop();
  } while (pumpAgain_ && stream_);
  pumping_ = false;
}

void RunController::pumpLoop() {
  // Checked on each round, since handling an event emits signals whose receivers may stop the run
  // or replace the document.
  while (stream_ && !stopRequested_ && !awaitingInput_) {
    std::optional<ExecutionEvent> event = stream_->next();
    if (!event) {
      // Waiting for a step, a resume or an answer; or the run is over.
      if (stream_->state() == ExecutionStream::State::closed) finishExecution();
      return;
    }
    const bool input = event->kind() == ExecutionEventKind::inputRequest;
    handleEvent(*event);
    if (!stream_ || stopRequested_) return;
    // An open question must not schedule a pull; answerInput() starts the pulling again.
    if (input && awaitingInput_) return;
    // While paused the loop goes on until next() has no event, so one step shows all its events
    // together without pacing.
    if (paused_) continue;
    schedulePacing();
    return;
  }
}

void RunController::schedulePacing() {
  // Raising the counter voids any earlier scheduled pull, so two chains of pulls never run side by
  // side.
  const quint64 token = ++pacingToken_;
  clock_->after(pacingMs(), this, [this, token] {
    if (token != pacingToken_ || stopRequested_ || !stream_) return;
    pump();
  });
}

void RunController::handleEvent(const ExecutionEvent& event) {
  if (const auto* e = event.as<NodeEvent>()) {
    onNode(e->node.id);
  } else if (const auto* e = event.as<BeforeExecuteEvent>()) {
    const QString title = e->node.title.trimmed();
    // A node whose title is blank is listed by the event's text instead.
    console_.append(QStringLiteral("> ") + (title.isEmpty() ? e->text : title));
    if (!quiet_) Q_EMIT consoleScrollRequested();
  } else if (const auto* e = event.as<AfterExecuteEvent>()) {
    variables_ = e->variables;
    if (!quiet_) Q_EMIT variablesChanged();
  } else if (const auto* e = event.as<OutputEvent>()) {
    outputs_.append(e->text);
    if (!quiet_) Q_EMIT outputsChanged();
    if (!quiet_) Q_EMIT consoleScrollRequested();
  } else if (const auto* e = event.as<EdgeTraverseEvent>()) {
    activeFrom_ = e->fromId;
    activeTo_ = e->toId;
    if (!quiet_) Q_EMIT edgeChanged();
    if (!quiet_) Q_EMIT pulseRestarted();
    // A replay schedules the mark of its last arrow only, when it ends.
    if (!quiet_) scheduleEdgeClear();
  } else if (const auto* e = event.as<InputRequestEvent>()) {
    onInputRequest(e->prompt);
  } else if (const auto* e = event.as<FinishedEvent>()) {
    if (replaying_) {
      // A replay that ended before its goal: the end of the stream finishes the run.
      replaying_ = false;
      replayTarget_ = -1;
      // Being paused makes pumpLoop() pull again at once, so it meets the closed stream without a
      // pacing delay.
      paused_ = true;
      emitState();
      return;
    }
    for (const auto& [name, value] : e->result.variables) console_.append(variableLine(name, value));
    if (!e->result.success && e->result.error) console_.append(QStringLiteral("Error: ") + *e->result.error);
    if (!quiet_) Q_EMIT consoleScrollRequested();
    // This drops the stream, which is why pumpLoop() tests `stream_` again after handling an
    // event.
    finishExecution();
  }
}

void RunController::scheduleEdgeClear() {
  // A newer arrow raises the token, so the timer of the previous one cannot clear it early.
  const quint64 token = ++edgeToken_;
  clock_->after(arrowMarkMs(), this, [this, token] {
    if (token != edgeToken_) return;
    activeFrom_.reset();
    activeTo_.reset();
    Q_EMIT edgeChanged();
  });
}

void RunController::onNode(NodeId id) {
  currentNodeId_ = id;
  if (activeFrom_ || activeTo_) {
    activeFrom_.reset();
    activeTo_.reset();
    // The arrow is cleared here already, so its pending timer is voided.
    ++edgeToken_;
    if (!quiet_) Q_EMIT edgeChanged();
  }
  ++nodesReached_;
  trail_.append(id);
  // Drops the oldest entries above the cap; `nodesReached_` keeps counting and so can exceed the
  // trail's length.
  if (trail_.size() > kTrailCap) trail_.erase(trail_.begin(), trail_.begin() + (trail_.size() - kTrailCap));
  if (replaying_) {
    ++replayNodeCount_;
    // The target counts from 0: stepping back with 5 nodes reached sets it to 3, so the replay
    // pauses at the fourth node.
    if (replayNodeCount_ == replayTarget_ + 1) {
      // The goal: the run finishes this node, sends its arrow, then waits.
      step_->pause();
      paused_ = true;
    } else if (replayNodeCount_ > replayTarget_ + 1) {
      // The replay ends only on the node after the goal, so an input request of the goal node
      // itself is still answered from the recording.
      replaying_ = false;
      replayTarget_ = -1;
      replayInputIndex_ = 0;
      emitState();
    }
  }
  // A replay runs to its goal in one go: the camera follows only the node shown.
  if (!replaying_) zoomToNode(id);
  // A node reached can offer Back; a replay's goal pauses the run.
  if (!quiet_) syncState();
  if (!quiet_) Q_EMIT focusChanged();
  if (!quiet_) Q_EMIT pulseRestarted();
}

void RunController::onInputRequest(const QString& prompt) {
  console_.append(QStringLiteral("INPUT: ") + prompt);
  if (!quiet_) Q_EMIT consoleScrollRequested();
  if (replaying_) {
    // Requests take the recorded answers in order, and past the end the last is used again: with
    // two recorded, a third request gets the second. With none recorded, no value is passed on.
    std::optional<QString> value;
    if (!recordedInputs_.isEmpty())
      value = recordedInputs_.at(std::min<int>(replayInputIndex_, int(recordedInputs_.size()) - 1));
    ++replayInputIndex_;
    step_->pendingInput = value;
    // The run already waits for the answer: the goal continues paused, any
    // other input node goes on at full speed.
    if (replayNodeCount_ == replayTarget_ + 1) step_->step();
    else step_->resume();
    return;
  }
  // Set before the signal, because answerInput() ignores answers while no question is open and a
  // receiver may answer at once.
  awaitingInput_ = true;
  emitState();
  Q_EMIT inputRequested(prompt);
}

void RunController::answerInput(const std::optional<QString>& answer) {
  // A second answer, or one that arrives after the run was stopped, is ignored.
  if (!awaitingInput_ || !step_ || !stream_) return;
  awaitingInput_ = false;
  // A cancelled question is handed on as no value and is not recorded for replays.
  if (answer) recordedInputs_.append(*answer);
  step_->pendingInput = answer;
  if (paused_) {
    // Lets the run past this question, then holds it again so that it stays paused.
    step_->step();
    step_->pause();
  } else {
    step_->resume();
  }
  emitState();
  pump();
}

// ---- pause, step, back ----------------------------------------------------------------------------------

void RunController::togglePause() {
  if (!running_) return;
  // Voids the scheduled pull, since both branches may pull directly below.
  ++pacingToken_;
  if (paused_) {
    paused_ = false;
    step_->resume();
    emitState();
    // With a question open only the state changes; the pulling resumes with the answer.
    if (!awaitingInput_) pump();
  } else {
    paused_ = true;
    step_->pause();
    emitState();
    // Events up to the run's next wait come without pacing.
    if (!awaitingInput_) pump();
  }
}

void RunController::stepNext() {
  if (!running_) {
    startStepMode();
    return;
  }
  if (!paused_ || awaitingInput_ || !step_) return;
  step_->step();
  pump();
}

void RunController::pauseOrStep() {
  // When no run is active this falls to stepNext(), which starts one in step mode.
  if (running_ && !paused_) togglePause();
  else stepNext();
}

void RunController::stepBack() {
  if (!canStepBack() || awaitingInput_) return;
  // Back to the node before the current one, counted over the whole run (a
  // trail capped at 2000 would otherwise land far back).
  replayTarget_ = nodesReached_ - 2;
  replayNodeCount_ = 0;
  replayInputIndex_ = 0;
  replaying_ = true;
  cancelRun();
  // Cleared here one by one, not through prepareStart(), which would also drop the recorded
  // answers and the replay target.
  console_.clear();
  outputs_.clear();
  variables_ = VariableMap();
  trail_.clear();
  nodesReached_ = 0;
  // The replay runs to its goal in one go; the screen is brought up to date once.
  quiet_ = true;
  console_.beginBatch();
  startExecution(false);
  quiet_ = false;
  console_.endBatch();
  // The replay may have been refused or have reached the end of the run, and then there is no node
  // to show.
  if (running_ && currentNodeId_) zoomToNode(*currentNodeId_);
  Q_EMIT variablesChanged();
  Q_EMIT outputsChanged();
  Q_EMIT focusChanged();
  Q_EMIT edgeChanged();
  Q_EMIT pulseRestarted();
  Q_EMIT consoleScrollRequested();
  if (activeFrom_) scheduleEdgeClear();
  // The replay changed running, paused and the nodes reached without a word.
  syncState();
}

void RunController::clearForNewDocument() {
  if (running_ || stream_) {
    stopRequested_ = true;
    cancelRun();
    finishExecution();
    // finishExecution() has just scheduled a fit under the previous token; raising it once more
    // voids that fit.
    ++runToken_;  // the replacing command fits the view itself
  }
  nodesReached_ = 0;
  console_.clear();
  outputs_.clear();
  variables_ = VariableMap();
  Q_EMIT variablesChanged();
  Q_EMIT outputsChanged();
  Q_EMIT focusChanged();
}

// ---- finishing ------------------------------------------------------------------------------------------

void RunController::finishExecution() {
  // Read before the flags are cleared below, so that only a run that was really active leads to a
  // fit.
  const bool wasActive = running_ || stream_;
  ++pacingToken_;
  ++edgeToken_;
  // Only a requested stop cancels the step controller; a run that ended by itself skips this.
  if (step_ && !step_->cancelled() && stopRequested_) step_->cancel();
  stream_.reset();
  trail_.clear();
  recordedInputs_.clear();
  replaying_ = false;
  replayTarget_ = -1;
  replayNodeCount_ = 0;
  replayInputIndex_ = 0;
  awaitingInput_ = false;
  running_ = false;
  paused_ = false;
  currentNodeId_.reset();
  activeFrom_.reset();
  activeTo_.reset();
  emitState();
  Q_EMIT focusChanged();
  Q_EMIT edgeChanged();
  Q_EMIT pulseRestarted();
  if (!wasActive) return;
  // A run started during the delay raises the token again, so the view is not refitted under it.
  const quint64 token = ++runToken_;
  clock_->after(kFitAfterMs, this, [this, token] {
    if (token != runToken_ || running_) return;
    if (hooks_.centerView) hooks_.centerView();
  });
}

// ---- camera -------------------------------------------------------------------------------------------

std::optional<QTransform> RunController::focusTransformFor(NodeId id) const {
  const FlowNode* node = model_.findNode(id);
  if (!node) return std::nullopt;
  const QSizeF vp = view_.viewportSize();
  const QPointF c = node->position;
  // Scales, then shifts the node's position to the middle of the viewport: in one 800 wide, a node
  // at x = 100 gets a shift of 400 - 100 * kFocusZoom and so lands at 400.
  return QTransform(kFocusZoom, 0, 0, kFocusZoom, vp.width() / 2 - c.x() * kFocusZoom,
                    vp.height() / 2 - c.y() * kFocusZoom);
}

void RunController::zoomToNode(NodeId id) {
  if (const std::optional<QTransform> target = focusTransformFor(id)) animateTo(*target);
}

void RunController::animateTo(const QTransform& target) {
  if (!animateCamera_) {
    view_.setMatrix(target);
    return;
  }
  // Start values are taken once, and zoom and shift are blended separately: from zoom 1 to 2, an
  // eased `t` of 0.5 gives 1.5.
  const double s0 = view_.zoom(), s1 = target.m11();
  const QPointF t0 = view_.translation(), t1(target.dx(), target.dy());
  auto* anim = new QVariantAnimation(this);
  anim->setDuration(kCameraMs);
  anim->setEasingCurve(QEasingCurve::OutCubic);
  anim->setStartValue(0.0);
  anim->setEndValue(1.0);
  ViewTransform* view = &view_;
  connect(anim, &QVariantAnimation::valueChanged, this, [view, s0, s1, t0, t1](const QVariant& v) {
    const double t = v.toDouble();
    view->set(s0 + (s1 - s0) * t, t0 + (t1 - t0) * t);
  });
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}
