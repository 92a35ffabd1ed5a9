/*
 * Connects the workbench's report hooks to a step-by-step builder and turns the builder's results
 * into a remembered verdict, regenerated code and a changed signal. A run begins with start, which
 * requests a new chart and waits for the answer; begin then sets up the canvas and creates coach_,
 * and cancel destroys it. Whether a run is on is read from coach_ alone, so reports that arrive
 * without one return a default result and touch nothing.
 */
#include "controllers/desktop/coach_controller.h"

#include <QFutureWatcher>
#include <QPointer>

#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"

CoachController::CoachController(WorkbenchController& workbench, QObject* parent) : QObject(parent), wb_(workbench), wbAlive_(&workbench) {
  // Each hook captures this, so the destructor has to clear all four while the workbench still
  // exists.
  WorkbenchHooks& h = wb_.hooks();
  h.coachRunning = [this] { return running(); };
  h.coachApply = [this](FlowCoachAction a, const std::optional<Edge>& e, const std::optional<FlowNode>& n) {
    apply(a, e, n);
  };
  h.coachAskRemoveEdge = [this](const Edge& e) { return askRemoveEdge(e); };
  h.coachValidate = [this] { validate(); };
}

CoachController::~CoachController() {
  // The workbench may outlive this controller (qrv, tests): leave no hook behind.
  if (!wbAlive_) return;
  WorkbenchHooks& h = wb_.hooks();
  h.coachRunning = nullptr;
  h.coachApply = nullptr;
  h.coachAskRemoveEdge = nullptr;
  h.coachValidate = nullptr;
}

void CoachController::useDocuments(DocumentController& documents) {
  QPointer<DocumentController> docs(&documents);
  setNewFlowchart([this, docs](std::function<void(bool)> done) {
    // The documents may be gone by the time a start asks; that counts as a refused New.
    if (!docs) return done(false);
    // New's queue runs from the event loop; its answer comes after its questions.
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, done = std::move(done)] {
      watcher->deleteLater();
      const QFuture<bool> f = watcher->future();
      // A cancelled future, one without a result and one that throws all count as "no new chart",
      // so done is called in each case.
      bool made = false;
      try {
        made = !f.isCanceled() && f.resultCount() > 0 && f.result();
      } catch (...) {
        made = false;
      }
      done(made);
    });
    // Set after the connect, so that a future which is already finished still reaches the handler.
    watcher->setFuture(docs->newFlowchart());
  });
  documents.cancelBuilderCoach = [self = QPointer<CoachController>(this)] {
    if (self) self->cancel();
  };
}

void CoachController::setSimPanelTab(int tab) {
  if (simPanelTab_ == tab) return;
  simPanelTab_ = tab;
  Q_EMIT simPanelTabChanged(tab);
}

void CoachController::start() {
  // Without a newFlowchart_ callback there is no chart to build on, so start does nothing.
  if (running() || starting_ || !newFlowchart_) return;
  starting_ = true;
  // The answer below is compared with this number. If start takes ticket 1 and a cancel raises
  // startTicket_ to 2, a late answer for 1 is dropped.
  const quint64 ticket = ++startTicket_;
  QPointer<CoachController> guard(this);
  // New cancels the builder before anything else; that must not end this start.
  inOwnNew_ = true;
  newFlowchart_([guard, ticket](bool made) {
    // Gone, or forgotten by a later New or cancel meanwhile.
    if (!guard || ticket != guard->startTicket_ || !guard->starting_) return;
    guard->starting_ = false;
    if (made && !guard->running()) guard->begin();
  });
  // The callback may already have run inside the call above, so the controller is checked again
  // before the flag is cleared. The flag covers the call only, not the wait for the answer.
  if (guard) guard->inOwnNew_ = false;
}

// Clears half-made connections and modes before coach_ exists, so the builder's first context
// holds no leftover source node.
void CoachController::begin() {
  wb_.setAutoConnect(true);
  wb_.setNavigateMode(false);
  wb_.setConnectMode(false);
  wb_.setConnectFromId(std::nullopt);
  wb_.setConnecting(false, std::nullopt);
  // Stored fields: one save for both.
  wb_.updateLayout([](WorkbenchLayout& l) {
    l.sidebarTab = SidebarTab::palette;
    l.simulationCollapsed = false;
  });
  coach_ = std::make_unique<FlowBuilderCoach>();
  setSimPanelTab(1);
  Q_EMIT changed();
}

// Handles two separate states: a start still waiting is forgotten by raising the ticket, and a
// running coach is torn down. With neither, no signal is sent.
void CoachController::cancel() {
  if (starting_ && !inOwnNew_) {
    // A New of the user's own replaces the chart after the one this start waits for.
    starting_ = false;
    ++startTicket_;
  }
  if (!running()) return;
  coach_.reset();
  setSimPanelTab(0);
  wb_.setConnectMode(false);
  wb_.setConnectFromId(std::nullopt);
  Q_EMIT changed();
}

bool CoachController::prev() {
  if (!coach_ || !coach_->prevStep()) return false;
  Q_EMIT changed();
  return true;
}

bool CoachController::next() {
  if (!coach_ || !coach_->nextStep()) return false;
  // Validated before the signal, so the balloon is rebuilt from the step that the check ends on.
  validate();
  Q_EMIT changed();
  return true;
}

FlowCoachContext CoachController::context() const {
  return FlowCoachContext{wb_.selectedNodeId(), wb_.connectFromId(), wb_.connectMode(),
                          wb_.layout().sidebarTab == SidebarTab::palette};
}

void CoachController::note(const FlowCoachResult& r) {
  // An idle result means nothing to report: the earlier verdict stays and the balloon is not
  // rebuilt.
  if (r.verdict == FlowCoachVerdict::idle) return;
  lastVerdict_ = r.verdict;
  Q_EMIT changed();
}

FlowCoachResult CoachController::apply(FlowCoachAction action, const std::optional<Edge>& edge,
                                       const std::optional<FlowNode>& node) {
  if (!coach_) return {};
  const FlowCoachResult r = coach_->apply(wb_.model(), context(), action, edge, node);
  // Only a report that altered the chart needs new code.
  if (r.modelChanged) wb_.generateCode();
  note(r);
  return r;
}

FlowCoachResult CoachController::validate() {
  if (!coach_) return {};
  const FlowCoachResult r = coach_->validate(wb_.model(), context());
  note(r);
  return r;
}

CoachVerdict CoachController::askRemoveEdge(const Edge& edge) {
  if (!coach_) return {};
  const FlowCoachResult r = apply(FlowCoachAction::edgeRemoved, edge);
  CoachVerdict v;
  v.changed = r.modelChanged;
  // Only a repair verdict blocks the removal; other verdicts let the caller go on. A missing
  // message becomes an empty one.
  if (r.verdict == FlowCoachVerdict::repair) {
    v.refuse = true;
    v.message = r.message.value_or(QString());
  }
  return v;
}

CoachBalloonState CoachController::balloonState() const {
  CoachBalloonState s;
  if (!coach_) return s;
  const int n = coach_->stepCount(), i = coach_->index();
  s.totalSteps = n;
  // The index can equal the step count once the last step is done. With 12 steps, index 11 shows
  // step 12 unfinished, and index 12 still shows step 12 but finished.
  s.stepNumber = std::min(i + 1, n);
  s.finished = i >= n;
  if (const FlowCoachStep* step = coach_->currentStep()) {
    s.instruction = step->instruction;
    s.explanation = step->explanation;
  }
  s.hintText = coach_->lastHint();
  s.canPrev = i > 0;
  s.canNext = i < n;
  return s;
}
