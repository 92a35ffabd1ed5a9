// FlowchartPage's editing parts: the ribbon and its menu panel, the node
// sheets and properties overlay, the arrow handles and connect drags, files
// and their dialogs, the bell, the drawer, the "Pro" sheet and the tour.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "controllers/mobile/mobile_challenges.h"
#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_edge_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_files.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_node_sheets.h"
#include "controllers/mobile/mobile_notif_poll.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_tour_steps.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "pages/challenges/challenge_list_page.h"
#include "pages/classroom/teacher_panel_page.h"
#include "pages/file_viewer_pages.h"
#include "pages/gamification/gamification_page.h"
#include "pages/gamification/progress_page.h"
#include "pages/learning/learning_page.h"
#include "pages/learning/modul_ajar_page.h"
#include "pages/mobile/flowchart_page.h"
#include "pages/mobile/mobile_edge_handles.h"
#include "pages/mobile/mobile_menu_panel.h"
#include "pages/mobile/mobile_menus.h"
#include "pages/mobile/mobile_node_views.h"
#include "pages/mobile/mobile_ribbon.h"
#include "pages/mobile/mobile_sheets.h"
#include "pages/mobile/mobile_widgets.h"
#include "pages/quiz/quiz_page.h"
#include "pages/quiz/sumatif_test_page.h"
#include "pages/tutorial/phase_quiz_picker.h"
#include "pages/video_library_panel.h"
#include "services/classroom/team_service.h"
#include "services/gamification/gamification_service.h"
#include "services/platform/app_settings.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/challenge_panel.h"
#include "widgets/coach_overlay.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/snack_bar.h"

using namespace mobilehandles;

// Fills the hooks of the editing controllers, builds the ribbon and the properties overlay, and
// connects the canvas's drag signals. The bell, drawer and "Pro" buttons, the canvas, its card and
// the ribbon slot are used here without a null check, so they must exist before this runs.
void FlowchartPage::wireEditing() {
  MobileScreenController* c = controller_;
  // The hooks are stored outside the page, so those that touch it hold this guarded pointer and
  // test it first. The connections made with this as context need no such test, as Qt drops them
  // together with the page.
  QPointer<FlowchartPage> self(this);
  AppScope* s = &scope_;

  // Questions and messages of the editing controllers.
  MobileAsk& ask = c->ask();
  ask.showMessage = [self](const QString& t, int ms) {
    if (self) self->showMessage(t, ms);
  };
  ask.choose = [self](const QString& title, const QString& text, const QStringList& buttons,
                      std::function<void(std::optional<int>)> done) {
    // With the page gone the question is answered as unanswered, so the flow waiting on done still
    // gets its one reply. The other asking hooks below do the same.
    if (!self) return done(std::nullopt);
    // Dialogs join the list in the order they open, and coverProSheet relies on that order to
    // restack them. The entries are QPointers, so a dialog that has been deleted reads as null and
    // must be tested before use.
    self->dialogs_ << showMobileChoice(self, title, text, buttons, std::move(done));
  };
  ask.askText = [self](const QString& title, const QString& label, const QString& initial,
                       std::function<void(std::optional<QString>)> done) {
    if (!self) return done(std::nullopt);
    self->dialogs_ << showMobileAskText(self, self->controller_->state().english, title, label, initial,
                                        std::move(done));
  };
  c->edges().edgeDialog = [self](const Edge& edge, std::function<void(MobileEdgeAction, QString)> done) {
    if (!self) return done(MobileEdgeAction::cancel, {});
    self->dialogs_ << showMobileEdgeDialog(self, self->controller_->state().english, edge, std::move(done));
  };

  // Files.
  MobileFileHooks& fh = c->files().hooks();
  fh.pickRecent = [self](const QStringList& paths, MobileFileHooks::PathDone done) {
    if (!self) return done(std::nullopt);
    self->dialogs_ << showMobileRecentFiles(self, paths, std::move(done));
  };
  fh.openExternal = [s](const QString& path, std::function<void()> closed) {
    Router* router = s->router();
    if (!router) return;
    auto* viewer = new ExternalFileViewerPage(*s, path);
    // The callback is tied to the viewer's destruction, not to its being hidden, so it runs once,
    // when the page object is deleted. There is no context object, so it runs even if the
    // flowchart page has gone first.
    if (closed) QObject::connect(viewer, &QObject::destroyed, [closed] { closed(); });
    router->push(viewer, QStringLiteral("file-viewer"));
  };
  fh.recordEvent = [self, s](const QString& type) {
    // The event is recorded whether or not the page still exists. Only the showing of the badges
    // depends on a living, visible page.
    const QList<GamificationBadge> badges = s->gamification().recordEvent(type);
    if (self && self->isVisible()) s->showBadgeRewards(self, badges);
  };

  // The bell and the teacher panel.
  MobileNotifHooks& nh = c->notifications().hooks();
  nh.showPersistent = [self](const QString& text, const QString& action, std::function<void()> onAction) {
    if (!self) return;
    SnackOptions o;
    o.durationMs = 5000;
    o.persistent = true;
    o.actionText = action;
    o.action = std::move(onAction);
    SnackBar::showOn(self, text, o);
  };
  nh.openTeacherPanel = [s](std::function<void()> closed) {
    Router* router = s->router();
    if (!router) return;
    auto* panel = new TeacherPanelPage(*s, TeacherPanelArgs{});
    // As with the file viewer, closed waits for the panel to be destroyed. An empty closed is
    // tested when the signal comes.
    QObject::connect(panel, &QObject::destroyed, [closed] {
      if (closed) closed();
    });
    router->push(panel, QStringLiteral("teacher-panel"));
  };
  bell_->show();
  connect(bell_, &QAbstractButton::clicked, this, [c] { c->notifications().openTeacherPanel(); });

  // The ribbon.
  ribbon_ = new MobileRibbon(ribbonSlot_);
  auto* rl = new QVBoxLayout(ribbonSlot_);
  rl->setContentsMargins(0, 0, 0, 0);
  rl->addWidget(ribbon_);
  ribbonSlot_->show();
  connect(ribbon_->menuButton(), &QAbstractButton::clicked, this, [this] { openMenu(); });
  connect(ribbon_->undoButton(), &QAbstractButton::clicked, this, [c] { c->state().model().undo(); });
  connect(ribbon_->redoButton(), &QAbstractButton::clicked, this, [c] { c->state().model().redo(); });
  connect(ribbon_->connectButton(), &QAbstractButton::clicked, this, [c] { c->edges().toggleConnectMode(); });
  // panEnabled is a plain field, so changing it tells nobody. The notify() call is what lets
  // listeners see the new mode, and it has to follow the change.
  connect(ribbon_->modeButton(), &QAbstractButton::clicked, this, [c] {
    c->state().panEnabled = !c->state().panEnabled;
    c->state().notify();
  });
  connect(ribbon_->layoutButton(), &QAbstractButton::clicked, this, [c] { c->autoLayout(); });
  connect(ribbon_->aboutButton(), &QAbstractButton::clicked, this, [this] { showAbout(); });
  // Undo and redo availability has its own signal, so a change of it updates just those parts of
  // the ribbon without a full refresh.
  connect(&c->state(), &MobileEditorState::undoRedoChanged, this, [this] {
    if (ribbon_) ribbon_->refreshUndoRedo(controller_->state());
  });

  // The properties overlay.
  overlay_ = new NodePropertiesOverlay(c->state(), c->sheets(), card_);
  connect(overlay_, &NodePropertiesOverlay::fullOptionsRequested, this, [this](NodeId id) { openEditNodeSheet(id); });
  connect(overlay_, &NodePropertiesOverlay::fitRequested, this, [c] { c->view().centerView(MobileViewControl::kFitMs); });
  setPropertiesOverlay(overlay_);

  // Arrows: connect drags and the selected arrow's handles.
  MobileEdgeController* edges = &c->edges();
  connect(canvas_, &FlowchartCanvas::connectDragStarted, this, [edges](NodeId from) { edges->connectDragStart(from); });
  connect(canvas_, &FlowchartCanvas::connectDragMoved, this, [this, edges](QPointF p) {
    // The controller takes the point first. The preview is then drawn only while connectFromId is
    // set, from that node to the finger, with the node under the finger, if there is one, passed
    // as the possible target.
    edges->connectDragMove(p);
    if (controller_->state().connectFromId)
      canvas_->showConnectPreview(*controller_->state().connectFromId, p, controller_->gestures().nodeAt(p));
  });
  connect(canvas_, &FlowchartCanvas::connectDragEnded, this, [this, edges](NodeId, QPointF p) {
    // The release point is sent as a last move, so the controller ends the drag at the place where
    // the finger lifted, not at the last move reported before it. The node id of the signal is not
    // used.
    edges->connectDragMove(p);
    canvas_->hidePreviews();
    edges->connectDragEnd();
  });
  // The handle's id chooses the drag: an id with a bend index of 0 or more moves that bend,
  // kAddBend makes a new one and kEnd takes the arrow's tip. A kStart drag has no opening step;
  // its work is in the move and end handlers.
  connect(canvas_, &FlowchartCanvas::handleDragStarted, this, [edges](const QString& id) {
    if (const int bend = bendIndex(id); bend >= 0) edges->startWaypointDrag(bend);
    else if (id == kAddBend) edges->startAddWaypoint();
    else if (id == kEnd) edges->startTipDrag();
  });
  connect(canvas_, &FlowchartCanvas::handleDragMoved, this, [this, edges](const QString& id, QPointF delta) {
    // An existing bend and a newly added one share this path, because the start handler has
    // already told the controller which waypoint is meant. Only the movement is passed on here.
    if (bendIndex(id) >= 0 || id == kAddBend) edges->dragWaypoint(delta);
    else if (id == kStart) edges->dragSourcePort(delta);
    else if (id == kEnd) {
      edges->dragTip(delta);
      const MobileEditorState& st = controller_->state();
      // The live tip needs all three values: the previewed end point, the key of the dragged edge
      // and the drag position. If one is missing, nothing new is drawn for this move.
      if (const std::optional<QPointF> tip = edges->liveTipPreview(); tip && st.tipDragEdgeKey && st.tipDragPos) {
        canvas_->setLiveEdgeTip(*st.tipDragEdgeKey, *tip);
        canvas_->showTipPreview(*tip, *st.tipDragPos);
      }
    }
    // The handles are rebuilt from the controller after each move, so they follow the arrow while
    // it is being dragged.
    refreshHandles();
  });
  connect(canvas_, &FlowchartCanvas::handleDragEnded, this, [this, edges](const QString& id) {
    if (bendIndex(id) >= 0 || id == kAddBend) edges->endWaypointDrag();
    else if (id == kStart) edges->endSourcePortDrag();
    else if (id == kEnd) {
      // The temporary tip and previews are removed before the controller ends the drag, so they do
      // not stay on the canvas beside the final arrow.
      canvas_->clearLive();
      canvas_->hidePreviews();
      edges->endTipDrag();
    }
    refreshHandles();
  });

  // Drawer, "Pro" and the tour.
  drawer_->show();
  connect(drawer_, &QAbstractButton::clicked, this, [this] { openDrawer(); });
  proChip_->show();
  connect(proChip_, &QAbstractButton::clicked, this, [this] { openProSheet(); });
  c->features().showCoach = [self] {
    if (self) self->showCoach();
  };
  c->replacer().randomIndex = {};
  // Mouse events of a scroll area arrive at its viewport, so the filter is set there; on the
  // canvas widget itself it would miss them.
  canvas_->viewport()->installEventFilter(this);
  wireChallenges();
}

// ---- challenges ----------------------------------------------------------------------------------------------

void FlowchartPage::wireChallenges() {
  // The challenges object is a child of the page and lives as long as it does. That is why the
  // lambdas below that run with the page as context can use the member directly.
  challenges_ = new MobileChallenges(*controller_, scope_.challenges(), this);
  QPointer<FlowchartPage> self(this);
  AppScope* s = &scope_;
  MobileChallengeHooks& h = challenges_->hooks();
  h.pickChallenge = [s](MobileChallengeHooks::Picked done) {
    Router* router = s->router();
    // Without a router no list can open, so the pick is answered at once as none. Otherwise done
    // moves into the list page, which then holds the duty to answer.
    if (!router) return done(std::nullopt);
    router->push(new ChallengeListPage(*s, std::move(done)), QStringLiteral("challenges"));
  };
  // The caller's closed callback is handed to the sheet, or run at once when there is no page to
  // show one, so the caller is not left waiting for a panel that never opened.
  h.openPanel = [self](std::function<void()> closed) {
    if (self) self->openChallengeSheet(std::move(closed));
    else if (closed) closed();
  };
  // Closing the sheet here goes through the dialog's finished signal, so the closed callback given
  // to openPanel runs on this way out too.
  h.closePanel = [self] {
    if (self && self->challengeSheet_) self->challengeSheet_->close();
  };
  h.showBadges = [self, s](const QList<GamificationBadge>& badges) {
    if (self && self->isVisible()) s->showBadgeRewards(self, badges);
  };

  strip_ = new MobileChallengeStrip(challengeSlot_);
  auto* l = new QVBoxLayout(challengeSlot_);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(strip_);
  connect(strip_, &QAbstractButton::clicked, this, [this] { challenges_->openChallengePanel(); });
  connect(challenges_, &MobileChallenges::changed, this, &FlowchartPage::refreshChallengeStrip);
  // The changed signal reports later changes only, so the first state is applied by hand. Without
  // it the slot would not be set to match a strip that starts empty.
  refreshChallengeStrip();
}

// The strip's text decides everything: it is also the tooltip and the accessible name, and an
// empty text hides the whole slot so that it takes no room in the column.
void FlowchartPage::refreshChallengeStrip() {
  const QString text = challenges_->stripText();
  strip_->setText(text);
  strip_->setToolTip(text);
  strip_->setAccessibleName(text);
  challengeSlot_->setVisible(!text.isEmpty());
}

QDialog* FlowchartPage::challengeSheet() const { return challengeSheet_; }

// Builds the dark sheet around a ChallengePanel that works on the editor's own model, so the panel
// sees the flowchart as it is being edited. Only one such sheet is open at a time, and closed is
// called when it ends.
void FlowchartPage::openChallengeSheet(std::function<void()> closed) {
  // An earlier sheet is closed before the new one is built, so its own closed callback is not
  // mixed up with the new sheet's and challengeSheet_ can move on to the new dialog.
  if (challengeSheet_) challengeSheet_->close();
  QDialog* d = openMobileSheet(this, QStringLiteral("challengeSheet"), 0.75, false);
  d->setStyleSheet(QStringLiteral("QDialog#challengeSheet{background:#1E1E2E;border-top-left-radius:16px;"
                                  "border-top-right-radius:16px;}"));
  // The cast is unchecked: it relies on openMobileSheet giving the dialog a QVBoxLayout. A
  // different layout there would make the calls below undefined.
  auto* col = static_cast<QVBoxLayout*>(d->layout());
  col->setContentsMargins(0, 8, 0, 0);
  auto* grab = new QFrame(d);
  grab->setFixedSize(60, 4);
  grab->setStyleSheet(QStringLiteral("background:#757575;border-radius:2px;"));
  col->addWidget(grab, 0, Qt::AlignHCenter);
  col->addSpacing(4);
  QPointer<FlowchartPage> self(this);
  MobileChallenges* challenges = challenges_;
  auto* panel = new ChallengePanel(
      challenges_->session(), controller_->state().model(),
      [challenges](const QList<GamificationBadge>& badges) { challenges->onBadges(badges); },
      [challenges] { challenges->exitChallenge(); }, d);
  panel->setObjectName(QStringLiteral("mobileChallengePanel"));
  panel->setDark(true);
  // A team challenge shows its team mission below the results, as on the desktop.
  AppScope* s = &scope_;
  panel->setTeamSectionFactory([s](ChallengeSessionController& session, QWidget* parent) {
    return new TeamMissionSection(s->team(), session, parent);
  });
  // The sheet is dark in both themes: the panel's scrolled body shows the
  // sheet's ground instead of the theme's, and its scroll bar is a dark one.
  if (auto* body = panel->findChild<QWidget*>(QStringLiteral("challengePanelBody"))) body->setAutoFillBackground(false);
  // (On the bar alone: a style sheet over the panel would undo its text colours.)
  if (auto* scroll = panel->findChild<QScrollArea*>())
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:vertical{background:transparent;border:none;width:8px;}"
      "QScrollBar::handle:vertical{background:rgba(255,255,255,0.22);border-radius:4px;min-height:24px;}"
      "QScrollBar::add-line,QScrollBar::sub-line{width:0;height:0;}"
      "QScrollBar::add-page,QScrollBar::sub-page{background:transparent;}"));
  col->addWidget(panel, 1);
  // The finished signal comes for an accepted and a rejected dialog alike, so closed runs however
  // the sheet is left. With the page as context, it no longer runs once the page is being
  // destroyed.
  connect(d, &QDialog::finished, this, [closed] {
    if (closed) closed();
  });
  challengeSheet_ = d;
  dialogs_ << d;
  // The sheet is placed after its content is in and before it is shown, so it does not appear
  // elsewhere first. The two values are those given to openMobileSheet above; change them
  // together.
  placeMobileSheet(d, 0.75, false);
  d->show();
  d->activateWindow();
  panel->checkButton()->setFocus();
}

MobileMenuPanel* FlowchartPage::menuPanel() const { return menu_; }
MobileDrawer* FlowchartPage::drawerPanel() const { return drawerPanel_; }
CoachOverlay* FlowchartPage::coach() const { return coach_; }

// Replaces the canvas's handles with a fresh set made from the edge controller's. It keeps no
// state of its own, so it can be called after any change, as refreshEditing and the handle drags
// do.
void FlowchartPage::refreshHandles() {
  canvas_->setHandles(canvasHandles(controller_->edges().handles()));
}

void FlowchartPage::refreshEditing() {
  // The ribbon is made in wireEditing, so a refresh that comes earlier has nothing to update and
  // stops here.
  if (!ribbon_) return;
  const MobileEditorState& s = controller_->state();
  ribbon_->refresh(s);
  refreshHandles();
  // The overlay is refreshed only while a node's properties are open and no run is going on; at
  // other times its content is left as it was.
  if (overlay_ && s.propertiesNodeId && !s.isRunning) overlay_->refresh();
}

// ---- opened from the ribbon -------------------------------------------------------------------------------

MobileMenuPanel* FlowchartPage::openMenu() {
  // A second tap returns the open panel instead of stacking another. The pointer clears itself
  // when the panel is deleted, so the next call builds a new one.
  if (menu_) return menu_;
  MobileScreenController* c = controller_;
  QPointer<FlowchartPage> self(this);
  MobileMenuActions a;
  a.addNode = [self] {
    if (self) self->openAddNodeSheet();
  };
  a.newFlowchart = [c] { c->replacer().newBlankFlowchart(); };
  a.open = [c] { c->files().openFlowchart(); };
  a.recent = [c] { c->files().showRecentFilesDialog(); };
  a.save = [c] { c->files().saveFlowchart(); };
  a.viewCode = [self] {
    if (self) self->showCodeSheet();
  };
  a.exportPng = [c] { c->code().exportPng(); };
  AppScope* s = &scope_;
  a.setLanguage = [s](const QString& code) { s->localeController().setLocale(AppLocale{code, {}}); };
  a.makeVideoPanel = [s](QWidget* parent) -> QWidget* { return new VideoLibraryPanel(*s, parent); };
  QWidget* win = window();
  std::optional<int> ribbonBottom;
  // The ribbon's lower edge in window coordinates: a ribbon 48 high whose top lies at y 56 in the
  // window maps (0, 48) to y 104. With the ribbon hidden the value stays empty.
  if (ribbon_ && ribbon_->isVisible()) ribbonBottom = ribbon_->mapTo(win, QPoint(0, ribbon_->height())).y();
  // The panel is a child of the window, not of the page, hence the guarded pointer in its actions.
  // The thumbnails are shared with it, so those already made are there when the menu is opened
  // again.
  menu_ = new MobileMenuPanel(win, c->state(), c->replacer(), a, thumbs_, ribbonBottom);
  menu_->show();
  menu_->activateWindow();
  return menu_;
}

QDialog* FlowchartPage::openAddNodeSheet() {
  MobileScreenController* c = controller_;
  QPointer<FlowchartPage> self(this);
  QDialog* d = showAddNodeSheet(this, c->state(), c->sheets(), [self](NodeId id) {
    if (!self) return;
    // Centring waits for the next turn of the event loop, so it runs after the sheet's own handler
    // has returned. The page is the timer's context, and the call is dropped if the page goes in
    // between.
    QTimer::singleShot(0, self, [self, id] {
      if (self) self->controller_->view().centerOnNode(id);
    });
  });
  dialogs_ << d;
  return d;
}

QDialog* FlowchartPage::openEditNodeSheet(NodeId id) {
  QDialog* d = showEditNodeSheet(this, controller_->state(), controller_->sheets(), id);
  // The sheet may not open and give null; then nothing is listed and the caller gets the null.
  if (d) dialogs_ << d;
  return d;
}

QDialog* FlowchartPage::showAbout() {
  QDialog* d = showMobileAbout(this);
  dialogs_ << d;
  return d;
}

QDialog* FlowchartPage::showShortcuts() {
  QDialog* d = showMobileShortcuts(this);
  dialogs_ << d;
  return d;
}

// ---- drawer and "Pro" ------------------------------------------------------------------------------------------

MobileDrawer* FlowchartPage::openDrawer() {
  if (drawerPanel_) return drawerPanel_;
  AppScope* s = &scope_;
  QPointer<FlowchartPage> self(this);
  // Makes a drawer action from a page maker and a route name. The page is built only when the
  // action runs, with the router looked up at that moment: the "learning" entry creates a new
  // LearningPage on each tap. The name is kept as a bare pointer, so it must be a string literal.
  auto push = [s](auto make, const char* name) {
    return [s, make, name] {
      if (Router* r = s->router()) r->push(make(*s), QString::fromLatin1(name));
    };
  };
  MobileScreenController* c = controller_;
  drawerPanel_ = new MobileDrawer(
      this, mobileDrawerEntries(
                push([](AppScope& sc) { return new LearningPage(sc); }, "learning"),
                push([](AppScope& sc) { return new QuizPage(sc); }, "quiz"),
                [s, self] {
                  if (self) pickAndOpenPhaseQuiz(*s, self);
                },
                push([](AppScope& sc) { return new ModulAjarPage(sc); }, "lesson-plan"),
                push([](AppScope& sc) { return new SumatifTestPage(sc); }, "sumatif"),
                push([](AppScope& sc) { return new ProgressPage(sc); }, "progress"),
                [c] { c->notifications().openTeacherPanel(); },
                [self] {
                  if (self) self->showShortcuts();
                },
                [s] {
                  if (Router* r = s->router()) r->pushNamed(QStringLiteral("/manual"));
                }));
  return drawerPanel_;
}

QDialog* FlowchartPage::openProSheet() {
  AppScope* s = &scope_;
  QPointer<FlowchartPage> self(this);
  QDialog* d = showMobileProSheet(
      this, controller_->state().english,
      [self] {
        if (self) self->showCoach();
      },
      [s] {
        if (Router* r = s->router()) r->pushNamed(QStringLiteral("/manual"));
      },
      [self] {
        if (self) self->challenges_->openChallengeList();
      },
      [s, self] {
        if (self) pickAndOpenPhaseQuiz(*s, self);
      },
      [s] {
        if (Router* r = s->router()) r->push(new GamificationPage(*s), QStringLiteral("gamification"));
      });
  dialogs_ << d;
  proSheet_ = d;
  // A new sheet starts uncovered. A flag left from an earlier sheet would otherwise make
  // coverProSheet(false) show and restack this one for no reason.
  proSheetCovered_ = false;
  return d;
}

// Hides the sheet when called with true and brings it back with false. The flag records that the
// hiding was done here, so a call with false does nothing unless a call with true has really
// hidden the sheet.
void FlowchartPage::coverProSheet(bool covered) {
  if (!proSheet_) return;
  if (covered) {
    // A sheet that is already hidden leaves the flag as it is: a second cover changes nothing, and
    // a sheet hidden for another reason is not brought back later.
    if (!proSheet_->isVisible()) return;
    // hide() does not end the dialog as close() would: finished is not emitted and the sheet can
    // be shown again as it was.
    proSheet_->hide();
    proSheetCovered_ = true;
    return;
  }
  if (!proSheetCovered_) return;
  proSheetCovered_ = false;
  proSheet_->show();
  // The window may have changed size while the sheet was hidden, so it is placed anew after being
  // shown.
  placeMobileSheet(proSheet_, 0.7, false);
  // Sheets opened since (the challenge's panel after a pick) stay on top.
  QDialog* top = proSheet_;
  // Starts just after the sheet's own entry. In a list of four with the sheet at index 1, entries
  // 2 and 3 are looked at. If the sheet is not listed, indexOf gives -1, i starts at 0 and the
  // test i > 0 ends the loop at once.
  for (qsizetype i = dialogs_.indexOf(proSheet_) + 1; i > 0 && i < dialogs_.size(); ++i)
    if (dialogs_[i] && dialogs_[i]->isVisible()) {
      // Raising in opening order leaves the newest visible dialog on top, and top ends as that
      // one, so it and not the "Pro" sheet becomes the active window.
      dialogs_[i]->raise();
      top = dialogs_[i];
    }
  top->activateWindow();
}

// ---- the tour ------------------------------------------------------------------------------------------------------

QWidget* FlowchartPage::tourTarget(MobileTourTarget t) const {
  // Ribbon targets are tested because the ribbon is made later than the other controls, in
  // wireEditing. The switch has no default, so a compiler can warn when a new target is added
  // without a case.
  switch (t) {
    case MobileTourTarget::menu: return ribbon_ ? ribbon_->menuButton() : nullptr;
    case MobileTourTarget::connect: return ribbon_ ? ribbon_->connectButton() : nullptr;
    case MobileTourTarget::mode: return ribbon_ ? ribbon_->modeButton() : nullptr;
    case MobileTourTarget::delay: return knob_;
    case MobileTourTarget::fit: return fitBtn_;
    case MobileTourTarget::edgeMode: return edgeBtn_;
    case MobileTourTarget::grid: return gridBtn_;
    case MobileTourTarget::info: return footer_->infoColumn();
    case MobileTourTarget::editor: return editor_;
    case MobileTourTarget::run: return run_;
    case MobileTourTarget::stop: return floatingStop_;
    case MobileTourTarget::undo: return ribbon_ ? ribbon_->undoButton() : nullptr;
    case MobileTourTarget::redo: return ribbon_ ? ribbon_->redoButton() : nullptr;
    case MobileTourTarget::explore:
    case MobileTourTarget::manual: return nullptr;
  }
  // Reached only by a value outside the listed targets; it is treated like a step without a
  // control.
  return nullptr;
}

// Turns the tour's data into overlay steps, each with its control and, for some, an action on
// moving on. It then starts the overlay and sets the "Pro" sheet aside until the overlay is
// destroyed.
void FlowchartPage::showCoach() {
  MobileScreenController* c = controller_;
  c->state().tourShowsStop = false;
  const QList<MobileTourStep> data = mobileTourSteps(c->state().english);
  QList<CoachStep> steps;
  for (const MobileTourStep& d : data) {
    CoachStep step{tourTarget(d.target), d.title, d.body, {}};
    // The examples are inserted by the step's onNext, not when the step is shown. Steps with
    // neither of these two actions keep an empty onNext.
    if (d.action == MobileTourAction::randomExample) step.onNext = [c] { c->replacer().insertRandomExampleAutoConfirm(); };
    if (d.action == MobileTourAction::sumExample) step.onNext = [c] { c->replacer().insertTourEndExample(); };
    steps << step;
  }
  Preferences* prefs = &c->preferences();
  QPointer<FlowchartPage> self(this);
  // The callback ignores its bool, so the tour is marked as seen whatever value it reports. The
  // step callback holds its own copy of the step data, because it is called after this method has
  // returned.
  coach_ = runCoachOverlay(
      window(), [prefs](bool) { markMobileCoachSeen(*prefs); }, steps,
      [self, data](int index) {
        if (!self) return;
        mobileTourStepChanged(self->controller_->state(), data, index);
      },
      ribbon_);
  // The tour runs over the "Pro" sheet, which comes back when the tour ends.
  coverProSheet(true);
  // The overlay's destruction serves as the end of the tour, however it came about. If the page is
  // hidden by then the sheet stays aside with its flag still set, so a later coverProSheet(false)
  // can still return it.
  connect(coach_, &QObject::destroyed, this, [self] {
    if (self && self->isVisible()) self->coverProSheet(false);
  });
}
