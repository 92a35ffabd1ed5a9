/*
 * Plays a small demo flowchart through the stepwise executor and shows its events at a readable
 * pace. build fills the model, start waits for the zoom and a delay, and play opens the event
 * stream, which pump then reads. held_ marks a wait in progress: pump stops at it, and the timer
 * that ends the wait clears it and pumps again. Input requests get scripted answers. The end of
 * the run and skip both pass through goToSplash, which asks for navigation once. fastForward reads
 * the same stream without the waits.
 */
#include "controllers/flowchart_animation_controller.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "services/execution/flow_executor.h"
#include "services/execution/step_controller.h"
#include "services/l10n/app_localizations.h"

namespace {

// One row of the demo chart, with its texts in both languages; a null text means the node has
// none. The titles "sisi" and "pilihan" are the same in both languages because fixedInputFor finds
// its answers by them.
struct DemoNode {
  FlowNodeShape shape;
  QPointF offset;
  quint32 color;
  const char* titleId;
  const char* titleEn;
  const char* ioMode;  // nullptr: none
  const char* payloadId;
  const char* payloadEn;
};

// Ids 1 to 10 in this order (a fresh model's counter).
const DemoNode kNodes[] = {
    {FlowNodeShape::rounded, {0, -300}, 0xFF66BB6A, "Start", "Start", nullptr, nullptr, nullptr},
    {FlowNodeShape::parallelogram, {0, -150}, 0xFF4DB6AC, "Luas/Keliling Persegi", "Luas/Keliling Persegi", "output",
     "'Luas/Keliling Persegi'", "'Luas/Keliling Persegi'"},
    {FlowNodeShape::parallelogram, {0, 0}, 0xFF80CBC4, "sisi", "sisi", "input", "Masukkan sisi:", "Masukkan sisi:"},
    {FlowNodeShape::parallelogram, {0, 150}, 0xFFFFD54F, "pilihan", "pilihan", "input",
     "Masukkan pilihan (luas/keliling)", "Enter choice (area/perimeter)"},
    {FlowNodeShape::diamond, {0, 300}, 0xFFBA68C8, "Periksa", "Check", nullptr, "pilihan == 'luas'",
     "pilihan == 'luas'"},
    {FlowNodeShape::rectangle, {-260, 450}, 0xFF42A5F5, "Hitung Luas", "Calculate Area", nullptr, "luas = sisi * sisi",
     "luas = sisi * sisi"},
    {FlowNodeShape::parallelogram, {-260, 600}, 0xFFFFA726, "Output", "Output", "output", "'Luas: ' + luas",
     "'Area: ' + luas"},
    {FlowNodeShape::rectangle, {260, 450}, 0xFF42A5F5, "Hitung Keliling", "Calculate Perimeter", nullptr,
     "keliling = 4 * sisi", "keliling = 4 * sisi"},
    {FlowNodeShape::parallelogram, {260, 600}, 0xFFFFA726, "Output", "Output", "output", "'Keliling: ' + keliling",
     "'Perimeter: ' + keliling"},
    {FlowNodeShape::rounded, {0, 750}, 0xFFEF5350, "Stop", "Stop", nullptr, nullptr, nullptr},
};

// The ends are node ids, which are row positions in kNodes counted from 1, so moving or inserting
// a row means renumbering the arrows.
struct DemoEdge {
  NodeId from, to;
  const char* label;
};
// Node 5 is the choice: "Ya" leads through 6 and 7, "Tidak" through 8 and 9, and both arms meet at
// 10. The scripted answer "luas" satisfies the condition pilihan == 'luas', and with sisi at 8 the
// formula of node 6 gives 8 * 8 = 64.
const DemoEdge kEdges[] = {{1, 2, nullptr}, {2, 3, nullptr}, {3, 4, nullptr}, {4, 5, nullptr}, {5, 6, "Ya"},
                           {5, 8, "Tidak"}, {6, 7, nullptr}, {7, 10, nullptr}, {8, 9, nullptr}, {9, 10, nullptr}};

// Keeps "none" apart from an empty text: fromUtf8 on a null pointer would give an empty string,
// and the node would then carry a payload or mode.
std::optional<QString> text(const char* s) {
  if (!s) return std::nullopt;
  return QString::fromUtf8(s);
}

}  // namespace

// A factor below 1 counts as 1, and no time drops below 1 ms: 300 ms by a factor of 1000 divides
// to 0 and becomes 1. The values are positional, so they must follow the order of Timing's fields.
FlowchartAnimationController::Timing FlowchartAnimationController::Timing::faster(int factor) const {
  const int f = std::max(1, factor);
  auto d = [f](int ms) { return std::max(1, ms / f); };
  return Timing{d(zoomMs), d(startDelayMs), d(holdMs), d(edgeFlashMs), d(inputDelayMs), d(finishDelayMs), d(pulseMs)};
}

FlowchartAnimationController::FlowchartAnimationController(QObject* parent)
    : FlowchartAnimationController(Timing{}, parent) {}

FlowchartAnimationController::FlowchartAnimationController(Timing timing, QObject* parent)
    : QObject(parent), timing_(timing) {
  pulseAnimation_.setStartValue(0.0);
  pulseAnimation_.setEndValue(1.0);
  pulseAnimation_.setDuration(timing_.pulseMs);
  connect(&pulseAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    if (disposed_) return;
    pulse_ = v.toReal();
    Q_EMIT pulseChanged();
  });
}

FlowchartAnimationController::~FlowchartAnimationController() { dispose(); }

// Expects a fresh model: kEdges names the ids 1 to 10, and a counter that starts elsewhere would
// leave the arrows pointing at the wrong nodes. The nodes go in first so that the arrows find both
// their ends.
void FlowchartAnimationController::buildDemoChart(FlowchartModel& model, const AppLocalizations& loc) {
  const bool id = loc.isIndonesian();
  for (const DemoNode& n : kNodes) {
    model.addNode(FlowNode(model.nextId(), kBase + n.offset, QString::fromUtf8(id ? n.titleId : n.titleEn), n.color,
                           n.shape, text(id ? n.payloadId : n.payloadEn), text(n.ioMode)));
  }
  for (const DemoEdge& e : kEdges) model.addEdge(Edge(e.from, e.to, text(e.label)));
}

// Matches the title without regard to case or outer spaces, so " Sisi " gives "8". For other
// titles there is no answer, and the run is released without a value.
std::optional<QString> FlowchartAnimationController::fixedInputFor(const QString& title) {
  const QString key = title.trimmed().toLower();
  if (key == QLatin1String("sisi")) return QStringLiteral("8");
  if (key == QLatin1String("pilihan")) return QStringLiteral("luas");
  return std::nullopt;
}

// A second call would append the chart again, so only the first one counts, and its language
// stays.
void FlowchartAnimationController::build(const AppLocalizations& loc) {
  if (built_) return;
  built_ = true;
  buildDemoChart(model_, loc);
  Q_EMIT changed();
}

// Runs once. A given zoom has to call its callback when it is done, since the start delay begins
// only there; without a zoom the delay begins at once.
void FlowchartAnimationController::start(Zoom zoom) {
  if (disposed_ || started_) return;
  started_ = true;
  // The zoom may call back after this object is gone. The QPointer turns null on destruction, and
  // alive() covers an object that still exists but should no longer play.
  QPointer<FlowchartAnimationController> self(this);
  auto afterZoom = [self] {
    if (!self || !self->alive()) return;
    QTimer::singleShot(self->timing_.startDelayMs, self.data(), [self] {
      if (self && self->alive()) self->play();
    });
  };
  if (zoom) {
    zoom(afterZoom);
  } else {
    afterZoom();
  }
}

void FlowchartAnimationController::play() {
  // The input callback gives no value: answers reach the run through pendingInput on the step
  // controller when an InputRequestEvent arrives.
  FlowExecutor executor(model_, [](const QString&, bool) { return std::optional<QString>(); }, {},
                        DivisionMode::cStyle);
  stepController_ = std::make_shared<StepController>();
  stream_ = std::make_unique<ExecutionStream>(executor.runStepwise(stepController_));
  pump();
}

void FlowchartAnimationController::pump() {
  // Takes events until one is to be shown for a while, an answer is pending,
  // or the run has ended.
  while (alive() && stream_ && !held_) {
    std::optional<ExecutionEvent> event;
    try {
      event = stream_->next();
    } catch (...) {
      onFinished();  // an error on the stream ends the run like its end
      return;
    }
    if (!event) {
      // No event means one of two things: a closed stream has ended, while any other state is a
      // pause that a later resume ends.
      if (stream_->state() == ExecutionStream::State::closed) onFinished();
      return;  // otherwise the run waits for the scripted answer
    }
    if (const auto* request = event->as<InputRequestEvent>()) {
      handleInputRequest(request->node);
      // No hold here. If an answer was scripted, held_ is now set and ends the loop; if not, the
      // run was already resumed and the loop reads on.
      continue;
    }
    handleEvent(*event);
    // Sets held_, so the loop ends after this event and the hold timer brings the next one.
    hold();
  }
}

void FlowchartAnimationController::handleInputRequest(const FlowNode& node) {
  const std::optional<QString> answer = fixedInputFor(node.title);
  if (!answer) {
    // The run is already waiting for this request (it began when the event
    // was handed out), so resuming now releases it without a value.
    stepController_->pendingInput.reset();
    stepController_->resume();
    return;
  }
  output_ << QStringLiteral("Input ") + node.title.trimmed() + QStringLiteral(" = ") + *answer;
  Q_EMIT changed();
  // Keeps pump from reading on while the answer line is on show.
  held_ = true;
  QPointer<FlowchartAnimationController> self(this);
  const QString value = *answer;
  QTimer::singleShot(timing_.inputDelayMs, this, [self, value] {
    if (!self || !self->alive() || !self->stepController_) return;
    // The order matters: the value must be in place before the run resumes and looks for it, and
    // held_ must be cleared before pump, whose loop does not start while it is set.
    self->stepController_->pendingInput = value;
    self->stepController_->resume();
    self->held_ = false;
    self->pump();
  });
}

// Turns one event into what the view shows. A node event moves the highlight and removes the
// arrow's, an edge event lights an arrow, and the others add to the output or replace the
// variables; changed follows in each case.
void FlowchartAnimationController::handleEvent(const ExecutionEvent& event) {
  if (const auto* e = event.as<NodeEvent>()) {
    currentNode_ = e->node.id;
    // Rebuilt for each node event from the whole model: at node 5 the set holds 1 to 4 and 6 to
    // 10.
    otherNodes_.clear();
    for (const FlowNode& n : model_.nodes())
      if (n.id != e->node.id) otherNodes_.insert(n.id);
    edge_.reset();
    startPulse();
  } else if (const auto* e = event.as<EdgeTraverseEvent>()) {
    edge_ = std::make_pair(e->fromId, e->toId);
    startPulse();
    QPointer<FlowchartAnimationController> self(this);
    // The flash ends on its own timer, apart from the hold that paces the events.
    QTimer::singleShot(timing_.edgeFlashMs, this, [self] {
      if (!self || !self->alive()) return;
      self->edge_.reset();
      Q_EMIT self->changed();
    });
  } else if (const auto* e = event.as<BeforeExecuteEvent>()) {
    const QString title = e->node.title.trimmed();
    // A node without a title is listed by its executed text instead.
    output_ << QStringLiteral("> ") + (title.isEmpty() ? e->text : title);
  } else if (const auto* e = event.as<AfterExecuteEvent>()) {
    variables_ = e->variables;
  } else if (const auto* e = event.as<OutputEvent>()) {
    output_ << e->text;
  } else if (event.as<FinishedEvent>()) {
    output_ << QStringLiteral("Selesai");  // the same word in both languages
  }
  Q_EMIT changed();
}

// Does nothing during a wait already in progress, as a second timer would pump once more and break
// the pace.
void FlowchartAnimationController::hold() {
  if (held_) return;
  held_ = true;
  QPointer<FlowchartAnimationController> self(this);
  QTimer::singleShot(timing_.holdMs, this, [self] {
    if (!self || !self->alive()) return;
    self->held_ = false;
    self->pump();
  });
}

void FlowchartAnimationController::startPulse() {
  if (disposed_) return;
  pulseAnimation_.stop();
  // Set by hand so that a repaint before the animation's first tick does not show the value left
  // from the previous pulse.
  pulse_ = 0;
  pulseAnimation_.start();
}

// A run stopped by cancelRun is not a finished one and must not start the way to the splash. The
// last picture stays for finishDelayMs, and the timer checks leaving_ again because skip may have
// come first.
void FlowchartAnimationController::onFinished() {
  if (ended_ || cancelled_ || leaving_) return;
  ended_ = true;
  stream_.reset();
  QPointer<FlowchartAnimationController> self(this);
  QTimer::singleShot(timing_.finishDelayMs, this, [self] {
    if (self && !self->disposed_ && !self->leaving_) self->goToSplash();
  });
}

void FlowchartAnimationController::goToSplash() {
  if (disposed_ || leaving_) return;
  // Set before the signals, so a slot that calls skip returns at once and navigate goes out a
  // single time.
  leaving_ = true;
  cancelRun();
  Q_EMIT changed();
  Q_EMIT navigate(QStringLiteral("/"));
}

void FlowchartAnimationController::skip() {
  if (leaving_) return;
  goToSplash();
}

// Also works before play, when there is no step controller yet. The flag tells onFinished that the
// end was forced.
void FlowchartAnimationController::cancelRun() {
  cancelled_ = true;
  stream_.reset();
  if (stepController_) stepController_->cancel();
}

// May be called by the owner and again by the destructor; the second call does nothing. Unlike
// goToSplash it sends no signal of its own.
void FlowchartAnimationController::dispose() {
  if (disposed_) return;
  cancelRun();
  disposed_ = true;
  pulseAnimation_.stop();
}

void FlowchartAnimationController::fastForward(int shownEvents) {
  if (disposed_ || leaving_) return;
  // Makes a later start() do nothing, so the timed run cannot begin beside this one.
  started_ = true;
  if (!stream_ && !ended_) play();
  // The same handling as the timed run, with every wait skipped.
  held_ = true;
  int shown = 0;
  while (stream_ && shown < shownEvents) {
    std::optional<ExecutionEvent> event = stream_->next();
    if (!event) {
      if (stream_->state() == ExecutionStream::State::closed) break;
      stepController_->resume();  // a scripted answer is already pending
      continue;
    }
    if (const auto* request = event->as<InputRequestEvent>()) {
      const std::optional<QString> answer = fixedInputFor(request->node.title);
      if (answer) output_ << QStringLiteral("Input ") + request->node.title.trimmed() + QStringLiteral(" = ") + *answer;
      // Only stored here: the following next() yields no event while the run waits, and the branch
      // above then resumes it. Input requests do not count towards shownEvents.
      stepController_->pendingInput = answer;
      continue;
    }
    handleEvent(*event);
    ++shown;
  }
  pulseAnimation_.stop();
  // A fixed middle value of the 0 to 1 range, so the resulting picture does not depend on how far
  // the animation had got.
  pulse_ = 0.5;
}

// Builds one "name = value" entry for each variable of the last AfterExecuteEvent; the list is
// empty before the first one.
QStringList FlowchartAnimationController::variableEntries() const {
  QStringList out;
  for (const auto& [name, value] : variables_) out << name + QStringLiteral(" = ") + valueText(value);
  return out;
}
