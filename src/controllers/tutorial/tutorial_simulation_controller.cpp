/*
 * Turns lesson code into a laid-out flowchart and runs it event by event, either playing with
 * pauses or one step at a time. build() must succeed before start() will create the execution
 * stream; pump() then pulls events from it, and handle() turns them into highlighted nodes,
 * variables and console lines. Playing, stepping, input answers and the end of a hold all lead
 * back to pump(). Delayed callbacks carry an epoch number, and cancelRun() raises the epochs so
 * that callbacks of an ended run do nothing.
 */
#include "controllers/tutorial/tutorial_simulation_controller.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <exception>

#include "services/execution/flow_executor.h"
#include "services/execution/step_controller.h"
#include "services/translation/code_to_flowchart.h"

namespace {

class RealClock : public SimulationClock {
 public:
  RealClock() { timer_.start(); }
  qint64 nowMs() const override { return timer_.elapsed(); }
  // The context object ties the callback to its lifetime: Qt drops the call when the context is
  // destroyed first.
  void after(int ms, QObject* context, std::function<void()> f) override { QTimer::singleShot(ms, context, std::move(f)); }

 private:
  QElapsedTimer timer_;
};

// A label that matches none of these is converted as Dart.
QString languageKey(const QString& label) {
  if (label == u"C") return QStringLiteral("c");
  if (label == u"C++") return QStringLiteral("cpp");
  if (label == u"Python") return QStringLiteral("python");
  if (label == u"Pascal") return QStringLiteral("pascal");
  return QStringLiteral("dart");
}

}  // namespace

SimulationClock& SimulationClock::real() {
  static RealClock clock;
  return clock;
}

TutorialSimulationController::TutorialSimulationController(QString code, QString languageLabel, SimulationClock& clock,
                                                           QObject* parent)
    : QObject(parent), code_(std::move(code)), languageLabel_(std::move(languageLabel)), clock_(clock) {}

TutorialSimulationController::~TutorialSimulationController() { dispose(); }

DivisionMode TutorialSimulationController::divisionMode() const {
  if (languageLabel_ == u"Python") return DivisionMode::pythonStyle;
  if (languageLabel_ == u"Dart") return DivisionMode::dartStyle;
  return DivisionMode::cStyle;
}

// Errors end up in conversionError_ instead of leaving this method, and start() refuses while that
// text is set. functions_ is renewed here because the converter gets it now and the executor gets
// it later.
void TutorialSimulationController::build() {
  loading_ = true;
  conversionError_.clear();
  warnings_.clear();
  functions_ = UserFunctions();
  try {
    CodeToFlowchartConverter converter(code_, functions_, languageKey(languageLabel_));
    auto [nodes, edges] = converter.convert();
    warnings_ = converter.warnings();
    if (nodes.isEmpty()) {
      conversionError_ = QStringLiteral("Kode tidak menghasilkan langkah apa pun.");
    } else {
      const FlowchartColumns split = splitFlowchartIntoColumns(nodes, edges);
      const QList<FlowNode> placed = split.columns.size() > 1 ? layoutColumnedFlowchartNodes(split.nodes, split.columns)
                                                              : layoutConvertedFlowchartNodes(nodes, edges);
      // Edges must come from the same source as the placed nodes: the split result for several
      // columns, the converter's own output for one.
      const QList<Edge>& placedEdges = split.columns.size() > 1 ? split.edges : edges;
      NodeId highest = 0;
      Json jsonNodes = Json::array();
      for (const FlowNode& n : placed) {
        highest = std::max(highest, n.id);
        jsonNodes.push_back(n.toJson());
      }
      Json jsonEdges = Json::array();
      for (const Edge& e : placedEdges) jsonEdges.push_back(e.toJson());
      // The next id lies above the highest one in use, so new nodes cannot collide: ids 1, 2 and 7
      // give 8.
      model_.restoreSnapshot(Json{{"nextId", highest + 1}, {"nodes", jsonNodes}, {"edges", jsonEdges}});
    }
  } catch (const std::exception& e) {
    conversionError_ = QString::fromUtf8(e.what());
  } catch (...) {
    conversionError_ = QStringLiteral("kesalahan tak dikenal");
  }
  if (conversionError_.isEmpty() && model_.nodes().isEmpty()) conversionError_ = QStringLiteral("Kode tidak menghasilkan langkah apa pun.");
  loading_ = false;
  Q_EMIT changed();
}

qreal TutorialSimulationController::pulse() const {
  // A negative start means no pulse has begun, which reads as a completed one.
  if (pulseStart_ < 0) return 1.0;
  return std::clamp(qreal(clock_.nowMs() - pulseStart_) / kPulseMs, 0.0, 1.0);
}

QStringList TutorialSimulationController::variableEntries() const {
  QStringList out;
  for (const auto& [name, value] : variables_) out << name + QStringLiteral(" = ") + valueText(value);
  return out;
}

// The order matters: a failed run is also finished, and playing_ can still be true after the end.
TutorialSimulationController::Status TutorialSimulationController::status() const {
  if (failed_) return Status::failed;
  if (finished_) return Status::finished;
  if (playing_) return Status::playing;
  return Status::idle;
}

QString TutorialSimulationController::statusText() const {
  switch (status()) {
    case Status::failed: return QStringLiteral("Gagal");
    case Status::finished: return QStringLiteral("Selesai");
    case Status::playing: return QStringLiteral("Memutar...");
    case Status::idle: return QStringLiteral("Langkah demi langkah");
  }
  return {};
}

// The prompt wins, then the payload, then the title. Title "Umur" with payload "x" gives "Umur:
// x"; without a payload it gives "Masukkan Umur:".
QString TutorialSimulationController::inputLabel(const FlowNode& node, const QString& prompt) {
  if (!prompt.isEmpty()) return prompt;
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString());
  if (!payload.isEmpty()) return title.isEmpty() ? payload : title + QStringLiteral(": ") + payload;
  if (!title.isEmpty()) return QStringLiteral("Masukkan ") + title + u':';
  return QStringLiteral("Masukkan nilai:");
}

// ---- the run ------------------------------------------------------------------------------------

void TutorialSimulationController::start(bool play) {
  if (started_ || loading_ || !conversionError_.isEmpty() || disposed_) return;
  started_ = true;
  finished_ = false;
  failed_ = false;
  stopped_ = false;
  ++runEpoch_;
  // The controller is shared with the stream, so pausing, stepping and pending input set here
  // reach the running program.
  stepController_ = std::make_shared<StepController>();
  FlowExecutor executor(model_, {}, functions_, divisionMode());
  stream_ = std::make_unique<ExecutionStream>(executor.runStepwise(stepController_));
  if (!play) stepController_->pause();
}

void TutorialSimulationController::playPause() {
  if (disposed_ || loading_) return;
  if (!started_) {
    playing_ = true;
    start(true);
    pump();
    Q_EMIT changed();
    return;
  }
  if (finished_) {
    // A finished run only flips the button.
    playing_ = !playing_;
    Q_EMIT changed();
    return;
  }
  playing_ = !playing_;
  // While an input waits, its answer hands the run on in the new mode.
  if (!inputLabel_) {
    if (playing_) {
      stepController_->resume();
      pump();
    } else {
      stepController_->pause();
    }
  }
  Q_EMIT changed();
}

void TutorialSimulationController::stepNext() {
  if (disposed_ || loading_ || finished_ || inputLabel_) return;
  const bool fresh = !started_;
  if (fresh) start(false);
  // start() refuses when the conversion failed, and then there is no controller to use below.
  if (!started_) return;
  playing_ = false;
  stepController_->pause();
  // Only a run that had already begun is told to step; a fresh one is pumped straight from its
  // paused start. If a hold is still pending, pump() does nothing now and the hold's callback
  // pumps later.
  if (!fresh) stepController_->step();
  pump();
  Q_EMIT changed();
}

// Pulls events until the stream has none ready, input is needed, a hold begins or the run ends.
// While playing, a hold follows each handled event, so one call handles one event; while stepping,
// the loop goes on to the next pause. The epoch comparison stops a loop whose run was cancelled
// meanwhile.
void TutorialSimulationController::pump() {
  const int epoch = runEpoch_;
  while (stream_ && !stopped_ && !held_ && epoch == runEpoch_) {
    std::optional<ExecutionEvent> event;
    try {
      event = stream_->next();
    } catch (const std::exception& e) {
      failed_ = true;
      console_ << QString::fromUtf8(e.what());
      finished_ = true;
      stream_.reset();
      break;
    }
    if (!event) {
      // No event from a stream that is not closed means the run is waiting, so the stream is kept
      // for the next pump().
      if (stream_ && stream_->state() == ExecutionStream::State::closed) {
        finished_ = true;
        stream_.reset();
      }
      break;
    }
    if (const auto* request = event->as<InputRequestEvent>()) {
      inputTitle_ = request->node.title.trimmed();
      // A set label marks the pending request: it blocks stepNext() and the hold callback until
      // answerInput() clears it.
      inputLabel_ = inputLabel(request->node, request->prompt);
      Q_EMIT changed();
      Q_EMIT inputRequested(*inputLabel_);
      return;
    }
    handle(*event);
    if (playing_) hold();
  }
  Q_EMIT changed();
}

void TutorialSimulationController::handle(const ExecutionEvent& event) {
  if (const auto* e = event.as<NodeEvent>()) {
    currentNode_ = e->node.id;
    // Reaching a node ends the highlight of the edge before it, without waiting for its timer.
    flash_.reset();
    pulseStart_ = clock_.nowMs();
  } else if (const auto* e = event.as<BeforeExecuteEvent>()) {
    // Closes any unfinished output line, so later program output is not joined to the step title
    // added here.
    outputOpen_ = false;
    const QString title = e->node.title.trimmed();
    console_ << QStringLiteral("> ") + (title.isEmpty() ? e->text : title);
  } else if (const auto* e = event.as<AfterExecuteEvent>()) {
    variables_ = e->variables;
  } else if (const auto* e = event.as<OutputEvent>()) {
    appendOutput(e->text, e->lineEnd);
  } else if (const auto* e = event.as<EdgeTraverseEvent>()) {
    flash_ = std::make_pair(e->fromId, e->toId);
    pulseStart_ = clock_.nowMs();
    // The timer remembers its own number, so an older one cannot clear the flash of a newer edge.
    const int flash = ++flashEpoch_;
    QPointer<TutorialSimulationController> self(this);
    clock_.after(kFlashMs, this, [self, flash] {
      if (!self || self->stopped_ || self->disposed_ || flash != self->flashEpoch_) return;
      self->flash_.reset();
      Q_EMIT self->changed();
    });
  } else if (const auto* e = event.as<FinishedEvent>()) {
    outputOpen_ = false;
    finished_ = true;
    // An error end says what went wrong instead of a plain "Selesai".
    if (!e->result.success && e->result.error) {
      failed_ = true;
      console_ << *e->result.error;
    } else {
      console_ << QStringLiteral("Selesai");
    }
  }
}

void TutorialSimulationController::appendOutput(const QString& text, const QString& lineEnd) {
  // What the program wrote, cut into console lines; output without a line
  // end (printf without "\n") is continued by the next output.
  const QString written = text + lineEnd;
  printed_ += written;
  // For "a\nb" the pieces are "a" and "b", and the line stays open; a following "c\n" splits into
  // "c" and an empty piece, which is dropped, and "b" becomes "bc".
  QStringList pieces = written.split(u'\n');
  const bool closed = written.endsWith(u'\n');
  if (closed) pieces.removeLast();
  if (outputOpen_ && !console_.isEmpty() && !pieces.isEmpty()) console_.last() += pieces.takeFirst();
  for (const QString& piece : pieces) console_ << piece;
  outputOpen_ = !closed;
}

// Spaces out events during play: held_ keeps pump() from looping until kHoldMs has passed.
void TutorialSimulationController::hold() {
  if (held_) return;
  held_ = true;
  const int h = ++holdEpoch_;
  QPointer<TutorialSimulationController> self(this);
  clock_.after(kHoldMs, this, [self, h] {
    if (!self || self->disposed_ || h != self->holdEpoch_) return;
    // Cleared before pumping, or the loop would not start. With an input pending, going on is left
    // to answerInput().
    self->held_ = false;
    if (!self->stopped_ && !self->inputLabel_) self->pump();
  });
}

// Passing no answer clears the pending input and still lets the run continue. The play mode at
// this moment decides whether it resumes or takes one step.
void TutorialSimulationController::answerInput(const std::optional<QString>& answer) {
  if (!inputLabel_ || stopped_ || disposed_ || !stepController_) return;
  inputLabel_.reset();
  if (answer) {
    outputOpen_ = false;
    console_ << QStringLiteral("Input ") + inputTitle_.value_or(QString()) + QStringLiteral(" = ") + *answer;
    stepController_->pendingInput = *answer;
  } else {
    stepController_->pendingInput.reset();
  }
  if (playing_) {
    stepController_->resume();
    pump();
  } else {
    stepController_->step();
    pump();
  }
  Q_EMIT changed();
}

// Raising the epochs disarms the timers already set. held_ has to be cleared by hand, because an
// outdated hold callback returns before doing so and the next run could not pump.
void TutorialSimulationController::cancelRun() {
  stopped_ = true;
  ++runEpoch_;
  ++holdEpoch_;
  ++flashEpoch_;
  held_ = false;
  stream_.reset();
  if (stepController_) stepController_->cancel();
  stepController_.reset();
}

void TutorialSimulationController::reset() {
  if (disposed_) return;
  cancelRun();
  // The model is emptied first, so a conversion that fails in build() does not leave the old chart
  // behind.
  model_.restoreSnapshot(Json{{"nextId", 1}, {"nodes", Json::array()}, {"edges", Json::array()}});
  started_ = finished_ = failed_ = playing_ = false;
  currentNode_.reset();
  flash_.reset();
  pulseStart_ = -1;
  variables_ = VariableMap();
  console_.clear();
  printed_.clear();
  outputOpen_ = false;
  inputLabel_.reset();
  inputTitle_.reset();
  Q_EMIT changed();
  // Rebuilds from the same code; stopped_ remains set until start() clears it.
  build();
}

// Final, unlike reset(): disposed_ makes the run controls return at once. A repeated call, such as
// the destructor's after an explicit one, does nothing.
void TutorialSimulationController::dispose() {
  if (disposed_) return;
  cancelRun();
  disposed_ = true;
}
