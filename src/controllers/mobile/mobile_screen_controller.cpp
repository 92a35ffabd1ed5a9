/*
 * Builds the phone screen's controllers around one shared MobileEditorState and joins them with
 * callbacks, so that gestures reach the selection and edge commands and the files controller
 * reaches the reset code here. After start() each document change goes through onDocumentChanged,
 * which refreshes the undo mirror and the code before listeners are told. Work that runs later
 * through the clock or the queue holds a QPointer to the screen and asks isShown() before it
 * touches the state. Replacements also carry a generation number, which tells an overtaken request
 * to skip its last steps. start() comes first, then firstFrame() once something is drawn, and
 * close() ends both.
 */
#include "controllers/mobile/mobile_screen_controller.h"

#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <cmath>

#include "controllers/mobile/mobile_auto_layout.h"
#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_edge_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_files.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_node_sheets.h"
#include "controllers/mobile/mobile_notif_poll.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_selection_commands.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"
#include "services/editing/doc_op_queue.h"
#include "services/examples/new_flowchart.h"
#include "services/platform/open_file_service.h"

namespace {
const QString kSeenTour = QStringLiteral("seen_flowchart_tutorial");
const QString kLastName = QStringLiteral("last_flowchart_name");
const QString kAutoInserted = QStringLiteral("auto_inserted_example");
}  // namespace

// The order of creation matters: each controller takes references to ones made above it, so moving
// a line up would dereference a pointer that is not set yet. All are children of this object, and
// Qt deletes them with it. The model is held twice, as a reference for normal use and as a
// QPointer that turns null when the model is destroyed, which close() relies on.
MobileScreenController::MobileScreenController(FlowchartModel& model, Preferences& prefs, MobileClock clock,
                                               QObject* parent)
    : QObject(parent), model_(model), modelAlive_(&model), prefs_(prefs), clock_(std::move(clock)) {
  state_ = new MobileEditorState(model_, this);
  view_ = new MobileViewControl(*state_, clock_, this);
  gestures_ = new MobileGestureController(*state_, *view_, this);
  code_ = new MobileCodeController(*state_, clock_, this);
  run_ = new MobileRunController(*state_, *view_, *code_, clock_, this);
  selection_ = new MobileSelectionCommands(*state_, ask_, this);
  sheets_ = new MobileNodeSheets(*state_, *view_, *selection_, ask_, this);
  edges_ = new MobileEdgeController(*state_, *gestures_, ask_, this);
  replacer_ = new MobileDocReplacer(*this, ask_, this);
  files_ = new MobileFiles(*state_, *view_, *replacer_, prefs_, ask_, this);
  notif_ = new MobileNotifPoll(*state_, this);
  docOps_ = new DocOpQueue(this);

  MobileGestureHooks& g = gestures_->hooks();
  MobileSelectionCommands* sel = selection_;
  MobileEdgeController* edges = edges_;
  g.copySelection = [sel] { sel->copySelectedNodes(); };
  g.pasteNodes = [sel] { sel->pasteNodes(); };
  g.duplicateSelection = [sel] { sel->duplicateSelectedNodes(); };
  g.deleteSelection = [sel] { sel->deleteSelectedNodes(); };
  g.completeConnect = [edges](NodeId from, NodeId to, std::function<void()> done) {
    edges->completeConnect(from, to, std::nullopt, std::nullopt, std::move(done));
  };
  g.editEdgeLabel = [edges](const Edge& e) { edges->editEdgeLabel(e); };
  files_->hooks().resetTransientState = [this] { resetDocumentTransientState(); };
  MobileFiles* files = files_;
  replacer_->clearAutoSave = [files] { files->clearAutoSave(); };
  // These features are filled in here so that start() finds them. showCoach is left empty, and
  // firstFrame() skips the tour until someone sets it.
  features_.loadRecentFiles = [files] { files->loadRecentFiles(); };
  features_.checkAutoSaveRecovery = [files] { files->checkAutoSaveRecovery(); };
  features_.autoSave = [files] { files->autoSave(); };
  features_.handleOpenedPath = [files](const QString& path) { files->handleOpenedPath(path); };
  MobileNotifPoll* poll = notif_;
  features_.startNotifPoll = [poll] { poll->startNotifPoll(); };
}

void MobileScreenController::autoLayout() {
  QPointer<MobileScreenController> self(this);
  // The layout gets a way to postpone its second step: `then` goes through the clock with no delay
  // and is dropped if the screen was destroyed or closed in between.
  runMobileAutoLayout(*state_, *view_, ask_, [self](std::function<void()> then) {
    if (self) self->clock_.clock->after(0, self, [self, then] {
      if (self && self->state_->isShown()) then();
    });
  });
}

MobileScreenController::~MobileScreenController() = default;

void MobileScreenController::setViewport(std::function<std::optional<QSizeF>()> viewport,
                                         std::function<QSizeF()> fallback) {
  // Copied before the move below, because the parameter must not be read once it has been moved
  // from. This copy serves viewportSize(), the other one the view.
  viewport_ = viewport;
  view_->viewportSize = std::move(viewport);
  view_->screenFallback = std::move(fallback);
}

void MobileScreenController::setEnglish(bool english) {
  if (state_->english == english) return;
  state_->english = english;
  state_->notify();
}

std::optional<QSizeF> MobileScreenController::viewportSize() const {
  if (!viewport_) return std::nullopt;
  return viewport_();
}

std::optional<QPointF> MobileScreenController::viewToCanvas(QPointF viewPoint) const {
  // With a scale of zero all canvas points fall on one view point, so there is no position to give
  // back.
  if (state_->view().s == 0) return std::nullopt;
  return state_->view().toScene(viewPoint);
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void MobileScreenController::onDocumentChanged() {
  // Listeners are notified last, so they read the undo state that belongs to the new document.
  state_->syncUndoRedo();
  code_->onDocumentChanged();
  state_->notify();
}

void MobileScreenController::start() {
  // A second call would connect the model again, and each change would then be handled twice.
  if (started_) return;
  started_ = true;
  connect(&model_, &FlowchartModel::changed, this, &MobileScreenController::onDocumentChanged);
  // Called once by hand, since the signal reports only changes made from now on.
  onDocumentChanged();
  state_->shownCode = state_->generatedCode;
  state_->syncedCode = state_->generatedCode;
  if (features_.loadRecentFiles) features_.loadRecentFiles();
  if (features_.checkAutoSaveRecovery) features_.checkAutoSaveRecovery();
  // The timer exists only if autosave is plugged in by now; a function set after start() would not
  // be called. The callback tests it again because the feature can be emptied while the timer
  // runs.
  if (features_.autoSave) {
    autoSaveTimer_ = new QTimer(this);
    autoSaveTimer_->setInterval(kAutoSaveMs);
    connect(autoSaveTimer_, &QTimer::timeout, this, [this] {
      if (features_.autoSave) features_.autoSave();
    });
    autoSaveTimer_->start();
  }
  if (features_.handleOpenedPath)
    connect(&OpenFileService::instance(), &OpenFileService::openedPaths, this, [this](const QString& path) {
      if (state_->isShown() && features_.handleOpenedPath) features_.handleOpenedPath(path);
    });
  if (features_.startNotifPoll) features_.startNotifPoll();
}

void MobileScreenController::firstFrame() {
  if (!state_->isShown()) return;
  // Read once here and carried into `rest`, which may run much later, after the template is in.
  const bool tourDue = !prefs_.getBool(kSeenTour, false);
  if (const QString name = prefs_.getString(kLastName); !name.isEmpty()) {
    state_->docName = name;
    state_->notify();
  }
  view_->centerView();
  QPointer<MobileScreenController> self(this);
  clock_.clock->after(kSecondFitMs, this, [self] {
    if (self && self->state_->isShown()) self->view_->centerView();
  });
  // The end of the opening work, run either at once or as the `done` of the first insertion. A
  // path that came in before the screen was ready is taken only when there is a handler for it;
  // otherwise takePending() is not called.
  auto rest = [self, tourDue] {
    if (!self || !self->state_->isShown()) return;
    if (tourDue && self->features_.showCoach)
      self->clock_.clock->after(0, self, [self] {
        if (self && self->state_->isShown() && self->features_.showCoach) self->features_.showCoach();
      });
    if (self->features_.handleOpenedPath)
      if (const std::optional<QString> pending = OpenFileService::instance().takePending())
        self->features_.handleOpenedPath(*pending);
  };
  // The template goes in only if it was not inserted before and the document is empty, so content
  // that start() brought in is kept.
  if (prefs_.getBool(kAutoInserted, false) || !model_.nodes().isEmpty()) {
    rest();
    return;
  }
  // `rest` waits for the insertion to end, so a file opened at launch is handled after the
  // template and is not replaced by it.
  applyInsert(MobileEditorState::kNewFlowchartName,
              [self](std::function<void()> inserted) {
                if (!self) return;
                insertNewFlowchart(self->model_, self, self, std::move(inserted));
              },
              [self, rest] {
                if (!self) return;
                self->prefs_.setBool(kAutoInserted, true);
                Q_EMIT self->firstRunInserted();
                rest();
              });
}

void MobileScreenController::close() {
  if (!state_->isShown()) return;
  // Marked closed before anything is stopped, so a callback that still fires finds isShown() false
  // and leaves the state alone.
  state_->markClosed();
  if (autoSaveTimer_) autoSaveTimer_->stop();
  notif_->stop();
  view_->stopAll();
  if (!state_->toastText.isEmpty()) {
    state_->toastText.clear();
    Q_EMIT state_->toastChanged();
  }
  // The document may be gone already when the whole application closes.
  if (modelAlive_) disconnect(modelAlive_, nullptr, this, nullptr);
  // The service is a shared instance, so the link is cut here and not left until this object is
  // destroyed.
  disconnect(&OpenFileService::instance(), nullptr, this, nullptr);
}

// ---- replacing the document ----------------------------------------------------------------------------

void MobileScreenController::resetDocumentTransientState() {
  // The ids, live positions and sizes belong to the old document; kept, they could point to
  // nothing or to a different node in the new one.
  MobileEditorState& s = *state_;
  s.livePositions.clear();
  s.liveSizes.clear();
  s.clearSelection();
  s.connectMode = false;
  s.connectFromId.reset();
  s.connectDragging = false;
  s.connectDragPos.reset();
  s.inactiveNodeIds.clear();
  s.activeEdgeFrom.reset();
  s.activeEdgeTo.reset();
  s.currentNodeId.reset();
  s.liveVars.clear();
  s.propLoadedId.reset();
}

void MobileScreenController::applyInsert(const QString& label,
                                         std::function<void(std::function<void()> inserted)> insert,
                                         std::function<void()> done, std::function<void()> current) {
  // The number is taken when the request is made, not when its turn comes. If A takes 1 and B
  // takes 2 while A is still queued, A clears and inserts as usual, then sees 2 instead of 1 and
  // finishes without setting the name or framing; B does the full sequence.
  const int generation = ++state_->insertGeneration;
  QPointer<MobileScreenController> self(this);
  docOps_->enqueue<void>([self, generation, label, insert = std::move(insert), done = std::move(done),
                          current = std::move(current)]() {
    // Shared because the callbacks below are copyable functions, while a QPromise can only be
    // moved.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    // Each path must end here, since this finishes the future handed to the queue. Only the newest
    // request lowers `inserting`, so the flag stays up while a newer one is still to come. `done`
    // runs even if the screen is gone.
    auto finish = [self, generation, promise, done] {
      if (self && self->state_->insertGeneration == generation) {
        self->state_->inserting = false;
        self->state_->notify();
      }
      promise->finish();
      if (done) done();
    };
    if (!self) {
      finish();
      return future;
    }
    // Raised before the document is emptied, so whatever reacts to that change already sees that
    // an insertion is under way.
    self->state_->inserting = true;
    self->model_.clearAll();
    self->resetDocumentTransientState();
    insert([self, generation, label, finish, current] {
      if (!self || !self->state_->isShown() || self->state_->insertGeneration != generation) {
        finish();
        return;
      }
      self->state_->docName = label;
      self->state_->notify();
      if (current) current();
      // The same checks are made again after the wait, as the screen can close or a newer request
      // can arrive meanwhile.
      self->clock_.clock->after(kInsertSettleMs, self, [self, generation, finish] {
        if (!self->state_->isShown() || self->state_->insertGeneration != generation) {
          finish();
          return;
        }
        // `finish` is passed on as the callback, so `done` and the release of the queue come after
        // the framing.
        self->view_->postInsertCenter(MobileViewControl::kFitMs, finish);
      });
    });
    return future;
  });
}

// ---- small controls ------------------------------------------------------------------------------------

void MobileScreenController::tapDelayKnob() { state_->setStepDelayMs(1); }

void MobileScreenController::dragDelayKnob(double dy) {
  // A drag of 10 adds 40 ms, so 500 becomes 540; a drag of -2.6 gives -10.4, rounded to -10.
  state_->setStepDelayMs(state_->stepDelayMs() + int(std::lround(dy * 4)));
}

void MobileScreenController::resetView() {
  state_->setView({});
  state_->notify();
  QPointer<MobileScreenController> self(this);
  clock_.clock->after(20, this, [self] {
    if (self && self->state_->isShown()) self->view_->centerView();
  });
}

MobileFooterInfo MobileScreenController::footerInfo() const {
  MobileFooterInfo info;
  info.name = state_->docName;
  const QList<FlowNode>& nodes = model_.nodes();
  if (!state_->multiSelection.isEmpty())
    info.count = QStringLiteral("Selected: %1").arg(state_->multiSelection.size());
  else
    info.count = (state_->english ? QStringLiteral("Nodes: %1") : QStringLiteral("Node: %1")).arg(nodes.size());
  // An empty document reports the canvas size. Otherwise the spread of the node positions counts,
  // without the nodes' own sizes: nodes at (100,50) and (300,450) give "Area: 400 x 200", and a
  // single node gives 0 x 0.
  double width = kCanvasWidth, height = kCanvasHeight;
  if (!nodes.isEmpty()) {
    double l = nodes.first().position.x(), r = l, t = nodes.first().position.y(), b = t;
    for (const FlowNode& n : nodes) {
      l = std::min(l, n.position.x());
      r = std::max(r, n.position.x());
      t = std::min(t, n.position.y());
      b = std::max(b, n.position.y());
    }
    width = r - l;
    height = b - t;
  }
  info.area = QStringLiteral("Area: %1 x %2").arg(std::lround(height)).arg(std::lround(width));
  if (state_->selectedNodeId || !state_->multiSelection.isEmpty())
    info.hint = QStringLiteral("Ketuk dua kali node untuk mengatur properti");
  return info;
}

QString MobileScreenController::debugViewText() const {
  const MobileView& v = state_->view();
  return QStringLiteral("s=%1 t=(%2,%3)")
      .arg(v.s, 0, 'f', 2)
      .arg(v.tx, 0, 'f', 0)
      .arg(v.ty, 0, 'f', 0);
}
