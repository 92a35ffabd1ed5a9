/*
 * Builds the phone's flowchart screen and ties its widgets to a MobileScreenController. Clicks,
 * canvas signals and shortcuts call the controller's run, gesture and view parts or write fields
 * of the shared MobileEditorState; its changed signal leads to refresh, which reads the state back
 * into the widgets. Pans and zooms take a shorter path between canvas and state, with syncingView_
 * stopping the echo. The controller reaches the page through hooks that wire fills in, so widgets
 * are built first, then wired, and only then is the controller started. closeScreen takes down
 * what may still float over the page.
 */
#include "pages/mobile/flowchart_page.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "controllers/mobile/mobile_challenges.h"
#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "pages/mobile/mobile_canvas_touch.h"
#include "pages/mobile/mobile_input_card.h"
#include "pages/mobile/mobile_menu_panel.h"
#include "pages/mobile/mobile_menus.h"
#include "pages/mobile/mobile_sheets.h"
#include "pages/mobile/mobile_widgets.h"
#include "services/gamification/gamification_service.h"
#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "shell/router.h"
#include "widgets/coach_overlay.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/snack_bar.h"

namespace {

constexpr int kAppBarHeight = 56;
const QColor kAppBarColor(0xFF00695C);
// Light and dark looks: screen, canvas, grid, grid with debug markers.
struct PhoneLook {
  QColor screen, canvas, grid, debugGrid;
};
PhoneLook phoneLook(bool dark) {
  if (dark) return {QColor(0xFF1A1A2E), QColor(0xFF2D2D3F), QColor(0x26FFFFFF), QColor(0x59FFFFFF)};
  return {QColor(0xFFECEFF1), QColor(0xFFF4F6F8), QColor(0xFFCFD8DC), QColor(0xFF90A4AE)};
}

// The app bar's background and title.
class MobileAppBar : public QWidget {
 public:
  explicit MobileAppBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobileAppBar"));
    setFixedHeight(kAppBarHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), kAppBarColor);
    p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
  }
};

// The canvas card: a rounded white-edged card that clips the canvas.
class CanvasCard : public QWidget {
 public:
  explicit CanvasCard(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("canvasCard")); }
  // Null until buildCanvasCard sets it, and resizeEvent copes with that. The canvas is in no
  // layout: the card sizes it by hand so that it fills the card while the floating controls lie
  // over it as siblings.
  QWidget* canvas = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (!canvas) return;
    canvas->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    // A child is not clipped by rounded corners its parent draws, so the canvas gets a mask. The
    // mask is a region in pixels and has to be made again for each size.
    canvas->setMask(QRegion(path.toFillPolygon().toPolygon()));
  }
};

// `dark` speaks of the panel behind the text, not of the theme: the light debug bar passes false,
// the dark nodes panel true.
QLabel* debugLabel(QWidget* parent, bool dark) {
  auto* l = new QLabel(parent);
  QFont mono(QStringLiteral("DejaVu Sans Mono"));
  mono.setPixelSize(11);
  l->setFont(mono);
  l->setStyleSheet(dark ? QStringLiteral("color:#E0E0E0;") : QStringLiteral("color:#263238;"));
  return l;
}

}  // namespace

FlowchartPage::FlowchartPage(AppScope& scope, QWidget* parent) : FlowchartPage(scope, MobileClock::real(), parent) {}

FlowchartPage::FlowchartPage(AppScope& scope, const MobileClock& clock, QWidget* parent)
    : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("flowchartPage"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  // Shared pictures a previous run of the application left behind go now.
  static bool sharedCleared = false;
  // Once per process: a page made later must not remove pictures that were shared since the
  // application started.
  if (!sharedCleared) {
    sharedCleared = true;
    MobileCodeController::removeSharedExports();
  }
  // Made before build, which already hands parts of the controller's state to the canvas and the
  // touch handler.
  controller_ = new MobileScreenController(scope_.flowchartModel(), scope_.preferences(), clock, this);
  controller_->setEnglish(!scope_.localizations().isIndonesian());
  build();
  wire();
  // Started after wire, so that the hooks are in place. The refresh that follows shows the state
  // as start leaves it, whether or not a change was signalled.
  controller_->start();
  refresh();
}

// Runs while the controller and the child widgets still exist; QWidget's destructor deletes the
// page's children only after this body.
FlowchartPage::~FlowchartPage() { closeScreen(); }

QWidget* FlowchartPage::nodesDebugPanel() const { return nodesDebug_; }
MobileInputCard* FlowchartPage::inputCard() const {
  // An answered card is on its way out.
  return inputCard_ && !inputCard_->isAnswered() ? inputCard_.data() : nullptr;
}
MobileResultSheet* FlowchartPage::resultSheet() const { return resultSheet_.data(); }

// Undoes what the screen has open, from the inside out: the challenge first, then the controller,
// then cards, dialogs and sheets that may still refer to either. The pointers are checked because
// most of these exist only after the learner has opened them.
void FlowchartPage::closeScreen() {
  // Before the rest closes: the learner's chart comes back from a challenge.
  if (challenges_) challenges_->close();
  controller_->close();
  // The input card would otherwise answer a run that is gone; nothing of
  // the screen stays over the next one.
  if (inputCard_) {
    // Cleared before the deletion, so that no path through the card's teardown can call the
    // answer.
    inputCard_->answered = nullptr;
    delete inputCard_.data();
  }
  // The entries are QPointers: a dialog deleted since it was shown reads as null and is skipped.
  for (const QPointer<QDialog>& d : std::as_const(dialogs_))
    if (d) d->close();
  if (resultSheet_) resultSheet_->close();
  if (menu_) menu_->close();
  if (coach_) coach_->close();
}

// ---- building -------------------------------------------------------------------------------------------

void FlowchartPage::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildAppBar(column);
  // The two slots are empty and hidden at first. A hidden widget takes no height in the layout, so
  // the canvas card moves up under the app bar until one is shown.
  ribbonSlot_ = new QWidget(this);
  ribbonSlot_->setObjectName(QStringLiteral("ribbonSlot"));
  ribbonSlot_->hide();
  column->addWidget(ribbonSlot_);
  challengeSlot_ = new QWidget(this);
  challengeSlot_->setObjectName(QStringLiteral("challengeSlot"));
  challengeSlot_->hide();
  column->addWidget(challengeSlot_);
  buildCanvasCard(column);
}

void FlowchartPage::buildAppBar(QVBoxLayout* column) {
  appBar_ = new MobileAppBar(this);
  auto* row = new QHBoxLayout(appBar_);
  row->setContentsMargins(6, 0, 6, 0);
  row->setSpacing(0);
  drawer_ = new MobileIconButton(Icon::menu, QStringLiteral("Menu"), appBar_);
  drawer_->setObjectName(QStringLiteral("drawerButton"));
  drawer_->hide();
  row->addWidget(drawer_);
  auto* title = new QLabel(QStringLiteral("Quorvane"), appBar_);
  title->setObjectName(QStringLiteral("appBarTitle"));
  title->setFont(AppTheme::font(20, QFont::DemiBold));
  title->setStyleSheet(QStringLiteral("color:white;padding-left:8px;"));
  // The stretch gives the title the spare width, which keeps the buttons at the right edge however
  // many of them are visible.
  row->addWidget(title, 1);
  run_ = new MobileIconButton(Icon::play, QStringLiteral("Run"), appBar_);
  run_->setObjectName(QStringLiteral("runButton"));
  stepBack_ = new MobileIconButton(Icon::skipBack, QStringLiteral("Step back"), appBar_);
  stepBack_->setObjectName(QStringLiteral("stepBackButton"));
  stepNext_ = new MobileIconButton(Icon::skipNext, QStringLiteral("Step"), appBar_);
  stepNext_->setObjectName(QStringLiteral("stepNextButton"));
  pause_ = new MobileIconButton(Icon::pause, QStringLiteral("Pause"), appBar_);
  pause_->setObjectName(QStringLiteral("pauseButton"));
  bell_ = new MobileIconButton(Icon::bell, QStringLiteral("Notifikasi"), appBar_);
  bell_->setObjectName(QStringLiteral("bellButton"));
  // Shown by neither build nor refresh; refreshControls only keeps its colour, badge and tool tip
  // current.
  bell_->hide();
  for (MobileIconButton* b : {run_, stepBack_, stepNext_, pause_, bell_}) row->addWidget(b);
  column->addWidget(appBar_);
}

void FlowchartPage::buildCanvasCard(QVBoxLayout* column) {
  auto* holder = new QWidget(this);
  auto* hl = new QVBoxLayout(holder);
  hl->setContentsMargins(6, 6, 6, 6);
  auto* card = new CanvasCard(holder);
  card_ = card;
  hl->addWidget(card_);
  // The holder's stretch takes the height that the bar and the slots leave; its margins keep the
  // card 6 px off the screen's edges.
  column->addWidget(holder, 1);

  canvas_ = new FlowchartCanvas(card_);
  canvas_->setObjectName(QStringLiteral("mobileCanvas"));
  canvas_->setFocusPolicy(Qt::ClickFocus);
  canvas_->setAnimateAppearance(!scope_.reduceMotion());
  canvas_->setHoverTracking(false);
  // The same limits as the view control's, so zooming on the canvas and zooming through the footer
  // stop at the same scale.
  canvas_->setZoomRange(MobileViewControl::kMinZoom, MobileViewControl::kMaxZoom);
  canvas_->setCanvasSize(QSizeF(kCanvasWidth, kCanvasHeight));
  canvas_->setShowPayload(true);
  canvas_->setPayloadMaxLines(2);
  // The pointer leads into the controller's state, so the canvas shows the very chart that the
  // gestures and the run work on.
  canvas_->setModel(&controller_->state().model());
  // Set after the canvas exists; from the next resize on the card sizes and masks it.
  card->canvas = canvas_;
  touch_ = new MobileCanvasTouch(*canvas_, controller_->state(), controller_->gestures(), this);

  editor_ = new MobileChip(Icon::code, QStringLiteral("Editor"), QColor(0xFF00897B), card_);
  editor_->setObjectName(QStringLiteral("editorChip"));
  proChip_ = new MobileChip(Icon::flame, QStringLiteral("Pro"), QColor(0xFFFF7043), card_);
  proChip_->setObjectName(QStringLiteral("proChip"));
  proChip_->hide();

  liveVars_ = new LiveVarsPanel(card_);
  liveVars_->hide();

  debugBar_ = new QFrame(card_);
  debugBar_->setObjectName(QStringLiteral("debugBar"));
  // The selector names the object because QLabel is a QFrame too: a plain QFrame rule would give
  // the text inside the bar its own background and corners.
  debugBar_->setStyleSheet(QStringLiteral("QFrame#debugBar{background:rgba(255,255,255,0.9);border-radius:8px;}"
                                          "QPushButton{background:transparent;border:none;color:#00695C;"
                                          "font-weight:600;font-size:12px;padding:2px 5px;min-height:0;min-width:0;}"
                                          "QPushButton:focus{color:#E65100;}"));
  {
    // The view's numbers above the three buttons, so the bar fits a phone.
    auto* col = new QVBoxLayout(debugBar_);
    col->setContentsMargins(8, 4, 4, 2);
    col->setSpacing(0);
    debugText_ = debugLabel(debugBar_, false);
    debugText_->setObjectName(QStringLiteral("debugViewText"));
    col->addWidget(debugText_);
    auto* l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    col->addLayout(l);
    auto* center = new QPushButton(QStringLiteral("Center"), debugBar_);
    // Left without a text here: refreshOverlays finds the button by its object name and fills in
    // the text in the current language while the markers are shown.
    auto* hide = new QPushButton(QString(), debugBar_);
    hide->setObjectName(QStringLiteral("debugHide"));
    auto* reset = new QPushButton(QStringLiteral("Reset view"), debugBar_);
    for (QPushButton* b : {center, hide, reset}) l->addWidget(b);
    l->addStretch(1);
    connect(center, &QPushButton::clicked, this, [this] { controller_->view().centerView(MobileViewControl::kFitMs); });
    connect(hide, &QPushButton::clicked, this, [this] {
      // The state's fields are plain members, so writing one tells nobody. notify() has to follow,
      // or the page keeps showing the old value.
      controller_->state().showDebugMarkers = false;
      controller_->state().notify();
    });
    connect(reset, &QPushButton::clicked, this, [this] { controller_->resetView(); });
  }
  debugBar_->hide();
  nodesDebug_ = new QFrame(card_);
  nodesDebug_->setObjectName(QStringLiteral("nodesDebug"));
  // Touches pass through the panel and its label to what lies below, so nodes under it can still
  // be tapped and dragged.
  nodesDebug_->setAttribute(Qt::WA_TransparentForMouseEvents);
  nodesDebug_->setStyleSheet(QStringLiteral("QFrame#nodesDebug{background:rgba(20,24,31,0.78);border-radius:8px;}"));
  {
    auto* l = new QVBoxLayout(nodesDebug_);
    l->setContentsMargins(10, 8, 10, 8);
    nodesDebugText_ = debugLabel(nodesDebug_, true);
    l->addWidget(nodesDebugText_);
  }
  nodesDebug_->hide();

  buildFooter();

  knob_ = new DelayKnob(card_);
  knob_->setObjectName(QStringLiteral("delayKnob"));
  floatingStop_ = new MobileIconButton(Icon::stop, QStringLiteral("Stop"), card_);
  floatingStop_->setObjectName(QStringLiteral("floatingStop"));
  floatingStop_->setDiameter(50);
  floatingStop_->setColor(Qt::white);
  floatingStop_->setFill(QColor(0xFFE53935));
  floatingStop_->hide();

  toast_ = new MobileToast(this);
  // The layout can resize the card when the page itself keeps its size, for instance when a slot
  // is shown. The filter catches that and places the overlays again.
  card_->installEventFilter(this);
}

void FlowchartPage::buildFooter() {
  footer_ = new MobileFooter(card_);
  QHBoxLayout* row = footer_->buttonRow();
  // Makes one footer button and puts it at the end of the row. The tool tip stays empty here
  // because it depends on state and language; refreshFooter sets it.
  auto add = [this, row](Icon icon, const QString& name) {
    auto* b = new MobileIconButton(icon, QString(), footer_);
    b->setObjectName(name);
    b->setDiameter(38);
    b->setColor(QColor(0xFF37474F));
    row->addWidget(b);
    return b;
  };
  gridBtn_ = add(Icon::grid, QStringLiteral("footerGrid"));
  snapBtn_ = add(Icon::magnet, QStringLiteral("footerSnap"));
  edgeBtn_ = add(Icon::elbow, QStringLiteral("footerEdgeMode"));
  dupBtn_ = add(Icon::copy, QStringLiteral("footerDuplicate"));
  delBtn_ = add(Icon::trash, QStringLiteral("footerDelete"));
  // Stays red in both looks: refreshCanvas leaves this button out when it recolours the footer.
  delBtn_->setColor(QColor(0xFFE53935));
  fitBtn_ = add(Icon::fitScreen, QStringLiteral("footerFit"));
  debugBtn_ = add(Icon::debugOff, QStringLiteral("footerDebug"));
  zoomInBtn_ = add(Icon::zoomIn, QStringLiteral("footerZoomIn"));
  zoomOutBtn_ = add(Icon::zoomOut, QStringLiteral("footerZoomOut"));
  row->addStretch(1);
}

// ---- wiring ---------------------------------------------------------------------------------------------------

void FlowchartPage::wire() {
  MobileScreenController* c = controller_;
  MobileEditorState& state = c->state();
  // The hooks are stored in the controller's parts and called later, so those that need the page
  // hold it weakly and do nothing once it is gone.
  QPointer<FlowchartPage> self(this);
  c->setViewport(
      [self]() -> std::optional<QSizeF> {
        // No size is given while the canvas is hidden or still empty, as a view fitted to such a
        // size would be meaningless.
        if (!self || !self->canvas_->isVisible() || self->canvas_->viewport()->size().isEmpty()) return std::nullopt;
        return QSizeF(self->canvas_->viewport()->size());
      },
      [self] {
        if (!self) return QSizeF(400, 600);
        const QSize w = self->window() ? self->window()->size() : self->size();
        // An estimate from the window, for when the canvas has not been laid out: a window of 400
        // by 800 gives 400 by 632, that is 800 - 56 - 112.
        return QSizeF(w.width(), w.height() - kAppBarHeight - 112);
      });

  // Run.
  MobileRunHooks& rh = c->run().hooks();
  rh.askInput = [self](const QString& prompt, std::function<void(std::optional<QString>)> answer) {
    if (self) self->askInput(prompt, std::move(answer));
  };
  rh.showResult = [self](const MobileRunResult& result, std::function<void()> closed) {
    if (!self) return;
    auto* sheet = new MobileResultSheet(self, self->controller_->state(), self->controller_->code(), result.lines,
                                        result.outputText, self->scope_.isDark());
    sheet->showMessage = [self](const QString& t, int ms) {
      if (self) self->showMessage(t, ms);
    };
    sheet->copyToClipboard = [](const QString& t) { QGuiApplication::clipboard()->setText(t); };
    // Tells the run that its result was dismissed. The page is the context object, so the callback
    // does not fire once the page is gone.
    connect(sheet, &QDialog::finished, self, [closed] { closed(); });
    self->resultSheet_ = sheet;
    // Opened out and placed before show(), so the sheet does not appear at one size and jump to
    // another.
    sheet->setCollapsed(false);
    placeMobileSheet(sheet, 0.8, true);
    sheet->show();
    sheet->activateWindow();
    // The pointer is used unchecked: MobileResultSheet has to contain a button with exactly this
    // object name.
    sheet->findChild<QPushButton*>(QStringLiteral("resultTabRun"))->setFocus();
  };
  rh.showMessage = [self](const QString& t, int ms) {
    if (self) self->showMessage(t, ms);
  };
  // Every normal run counts; its badges are not shown.
  AppScope* points = &scope_;
  // Captures the scope and not the page, so a run can still be counted without looking at the
  // page.
  rh.recordEvent = [points](const QString& type) { points->gamification().recordEvent(type); };

  // Code and sharing.
  MobileCodeHooks& ch = c->code().hooks();
  ch.copyToClipboard = [](const QString& t) { QGuiApplication::clipboard()->setText(t); };
  ch.confirmOpenEditor = [self](std::function<void(bool)> answer) {
    if (!self) return;
    // Kept in dialogs_ so that closeScreen can close a question nobody has answered.
    self->dialogs_ << askOpenCodeEditor(self, std::move(answer));
  };
  ch.openProjectEditor = [self] {
    if (self && self->scope_.router()) self->scope_.router()->pushNamed(QStringLiteral("/project-editor-new"));
  };
  ch.capturePng = [self]() -> std::optional<QByteArray> { return self ? self->capturePng() : std::nullopt; };
  ch.shareFile = [](const QString& path, const QString& text) {
    return PlatformPlugins::instance().sharing().shareFiles({path}, text);
  };
  // A copy of the run's hook, so rh.showMessage must have been assigned above; the gesture hook
  // below relies on the same order.
  ch.showMessage = rh.showMessage;

  // Gestures.
  MobileGestureHooks& gh = c->gestures().hooks();
  // Lets the gesture code ask whether a text field has the keyboard, so that keys meant for typing
  // need not act on the chart.
  gh.isEditingText = [self] { return self && self->isEditingText(); };
  gh.showMessage = rh.showMessage;

  // App bar.
  MobileRunController* run = &c->run();
  connect(run_, &QAbstractButton::clicked, run, &MobileRunController::runOrStop);
  connect(stepBack_, &QAbstractButton::clicked, run, &MobileRunController::stepBack);
  connect(stepNext_, &QAbstractButton::clicked, run, &MobileRunController::stepNext);
  connect(pause_, &QAbstractButton::clicked, run, &MobileRunController::togglePause);
  connect(floatingStop_, &QAbstractButton::clicked, run, &MobileRunController::requestStop);
  // Goes straight to the editor's route, unlike the code controller, which has a confirmation hook
  // to call first.
  connect(editor_, &QAbstractButton::clicked, this, [this] {
    if (scope_.router()) scope_.router()->pushNamed(QStringLiteral("/project-editor-new"));
  });

  // Footer.
  auto toggle = [this](bool MobileEditorState::*field) {
    MobileEditorState& s = controller_->state();
    s.*field = !(s.*field);
    s.notify();
  };
  connect(gridBtn_, &QAbstractButton::clicked, this, [toggle] { toggle(&MobileEditorState::showGrid); });
  connect(snapBtn_, &QAbstractButton::clicked, this, [toggle] { toggle(&MobileEditorState::snapEnabled); });
  connect(debugBtn_, &QAbstractButton::clicked, this, [toggle] { toggle(&MobileEditorState::showDebugMarkers); });
  // `state` refers to the controller's object and not to a local of wire, so the captured
  // reference stays good after wire returns.
  connect(edgeBtn_, &QAbstractButton::clicked, this, [&state] {
    state.edgeMode = state.edgeMode == EdgeRenderMode::elbow ? EdgeRenderMode::straight : EdgeRenderMode::elbow;
    state.notify();
  });
  connect(dupBtn_, &QAbstractButton::clicked, this, [c] {
    // The hook is looked up at each click and not copied now, because it may still be empty here
    // and be filled later. refreshFooter hides the button while it is empty.
    if (c->gestures().hooks().duplicateSelection) c->gestures().hooks().duplicateSelection();
  });
  connect(delBtn_, &QAbstractButton::clicked, this, [c] {
    if (c->gestures().hooks().deleteSelection) c->gestures().hooks().deleteSelection();
  });
  connect(fitBtn_, &QAbstractButton::clicked, this, [c] { c->view().centerView(MobileViewControl::kFitMs); });
  connect(zoomInBtn_, &QAbstractButton::clicked, this, [c] { c->view().zoomBy(MobileViewControl::kZoomIn); });
  connect(zoomOutBtn_, &QAbstractButton::clicked, this, [c] { c->view().zoomBy(MobileViewControl::kZoomOut); });

  // Delay knob.
  connect(knob_, &DelayKnob::tapped, this, [c] { c->tapDelayKnob(); });
  connect(knob_, &DelayKnob::dragged, this, [c](double dy) { c->dragDelayKnob(dy); });
  connect(knob_, &DelayKnob::doubleTapped, this, [this] { showDelayDialog(); });

  // State.
  connect(&state, &MobileEditorState::changed, this, &FlowchartPage::refresh);
  // This signal and the next three touch only the widgets they concern, so a pan, a delay change,
  // a pulse or a toast does not cost a full refresh.
  connect(&state, &MobileEditorState::viewChanged, this, &FlowchartPage::syncViewToCanvas);
  connect(&state, &MobileEditorState::delayChanged, this, [this, &state] { knob_->setDelay(state.stepDelayMs()); });
  connect(&state, &MobileEditorState::pulseChanged, this, [this, &state] {
    canvas_->setFlash(state.activeEdgeFrom, state.activeEdgeTo, state.pulse);
  });
  connect(&state, &MobileEditorState::toastChanged, this, [this, &state] {
    toast_->setText(state.toastText);
    // Made visible before placeOverlays, which positions the toast only when it is visible. An
    // empty text hides it.
    toast_->setVisible(!state.toastText.isEmpty());
    placeOverlays();
    toast_->raise();
  });
  connect(&scope_, &AppScope::languageChanged, this, [this] {
    // The state keeps its own language flag, which refreshFooter and the dialogs read, so it has
    // to be updated whenever the application's language changes.
    controller_->setEnglish(!scope_.localizations().isIndonesian());
  });
  connect(&scope_, &AppScope::themeChanged, this, &FlowchartPage::refresh);
  wireCanvas();
  bindKeys();
  wireEditing();
  knob_->setDelay(state.stepDelayMs());
}

void FlowchartPage::wireCanvas() {
  MobileGestureController* g = &controller_->gestures();
  MobileEditorState& state = controller_->state();
  connect(canvas_, &FlowchartCanvas::nodeTapped, this, [g](NodeId id) {
    // The signal carries only the node, so Shift is asked from the system at the moment of the
    // tap.
    g->onNodeTap(id, QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier));
  });
  connect(canvas_, &FlowchartCanvas::nodeDoubleTapped, g, &MobileGestureController::onNodeDoubleTap);
  connect(canvas_, &FlowchartCanvas::nodeDragged, g, &MobileGestureController::onNodeMoveUpdate);
  connect(canvas_, &FlowchartCanvas::nodeDropped, g, &MobileGestureController::onNodeMoveEnd);
  connect(canvas_, &FlowchartCanvas::nodeResized, g, &MobileGestureController::onNodeResizeUpdate);
  connect(canvas_, &FlowchartCanvas::nodeResizeFinished, g, &MobileGestureController::onNodeResizeEnd);
  connect(canvas_, &FlowchartCanvas::backgroundPressed, this, [g](QPointF p, Qt::MouseButton button, QPoint) {
    // Presses of other buttons on the background do not reach the gesture controller.
    if (button == Qt::LeftButton) g->onBackgroundDown(p);
  });
  connect(canvas_, &FlowchartCanvas::backgroundTapped, g, [g](QPointF) { g->onBackgroundTap(); });
  // The canvas reports a double tap as one event, while the controller takes it in two steps:
  // first the place, then the tap itself.
  connect(canvas_, &FlowchartCanvas::backgroundDoubleTapped, g, [g](QPointF p) {
    g->onBackgroundDoubleTapDown(p);
    g->onBackgroundDoubleTap();
  });
  // The canvas's own pans and wheel zooms come back into the state, held
  // within the margin around the scene.
  connect(canvas_, &FlowchartCanvas::viewTransformChanged, this, [this, &state] {
    // Both setView and setViewTransform can lead back here or into syncViewToCanvas. While the
    // flag is set both return at once, so a change goes round only once.
    if (syncingView_) return;
    syncingView_ = true;
    const MobileView held = MobileViewControl::clampedToMargin(MobileView::of(canvas_->viewTransform()),
                                                               QSizeF(canvas_->viewport()->size()));
    state.setView(held);
    // Written back only when the clamp altered the view. A pan inside the margin leaves the canvas
    // as it is; one beyond it snaps back to the held position.
    if (held.matrix() != canvas_->viewTransform()) canvas_->setViewTransform(held.matrix());
    syncingView_ = false;
  });
  // The canvas takes over the state's view now, since the signals report only later changes.
  syncViewToCanvas();
}

// The way from state to canvas, for views set by buttons or code. It shares the flag with the
// handler in wireCanvas, so the transform set here is not clamped and stored again.
void FlowchartPage::syncViewToCanvas() {
  if (syncingView_) return;
  syncingView_ = true;
  canvas_->setViewTransform(controller_->state().view().matrix());
  syncingView_ = false;
  if (controller_->state().showDebugMarkers) debugText_->setText(controller_->debugViewText());
}

void FlowchartPage::bindKeys() {
  MobileGestureController* g = &controller_->gestures();
  using S = MobileGestureController::Shortcut;
  const std::pair<QKeySequence, S> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), S::undo},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), S::redo},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), S::redo},
      {QKeySequence(Qt::CTRL | Qt::Key_C), S::copy},
      {QKeySequence(Qt::CTRL | Qt::Key_V), S::paste},
      {QKeySequence(Qt::CTRL | Qt::Key_D), S::duplicate},
  };
  for (const auto& [sequence, action] : keys) {
    auto* sc = new QShortcut(sequence, this);
    // The keys work only while the page or one of its children has the focus, so they do not act
    // under another page or a dialog. showEvent gives the page the focus for that reason.
    sc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(sc, &QShortcut::activated, g, [g, action] { g->onShortcut(action); });
  }
  for (int key : {Qt::Key_Delete, Qt::Key_Backspace}) {
    auto* sc = new QShortcut(QKeySequence(key), this);
    sc->setContext(Qt::WidgetWithChildrenShortcut);
    // Holding the key down deletes once and does not go on with whatever is selected next.
    sc->setAutoRepeat(false);
    connect(sc, &QShortcut::activated, g, [g] { g->onDeleteKey(); });
  }
}

// ---- state -> widgets --------------------------------------------------------------------------------------------

void FlowchartPage::refresh() {
  refreshCanvas();
  refreshControls();
  refreshFooter();
  refreshEditing();
  refreshOverlays();
  placeOverlays();
}

void FlowchartPage::refreshCanvas() {
  // Only what changed goes to the canvas: each setter repaints its layers.
  const MobileEditorState& s = controller_->state();
  const bool dark = scope_.isDark();
  const PhoneLook colours = phoneLook(dark);
  // Palette and button colours change only with the theme, so an ordinary refresh skips them.
  if (appliedDark_ != dark) {
    appliedDark_ = dark;
    QPalette pal = palette();
    // The page fills its own background from the Window role, so the screen colour is set there.
    pal.setColor(QPalette::Window, colours.screen);
    setPalette(pal);
    footer_->setDark(dark);
    editor_->setDark(dark);
    proChip_->setDark(dark);
    for (MobileIconButton* b : footer_->findChildren<MobileIconButton*>())
      if (b != delBtn_) b->setColor(dark ? QColor(0xFFCFD8DC) : QColor(0xFF37474F));
  }
  CanvasLook look;
  look.dark = dark;
  // The exported picture has a white background.
  look.background = s.exporting ? QColor(Qt::white) : colours.canvas;
  // A hidden grid is drawn in a transparent colour. Hiding wins over the debug markers, which
  // otherwise select the stronger grid colour.
  look.grid = !s.showGrid ? QColor(Qt::transparent) : s.showDebugMarkers ? colours.debugGrid : colours.grid;
  look.edgeMode = s.edgeMode;
  look.snap = s.snapEnabled;
  look.debug = s.showDebugMarkers;
  look.connectMode = s.connectMode;
  // While a connection is being dragged the source is withheld from the canvas; it is passed on
  // only when connecting without a drag.
  look.connectSource = s.connectDragging ? std::nullopt : s.connectFromId;
  look.selected = s.multiSelection;
  // The single selection joins the multiple one unless it is in it already, so the canvas gets
  // each node once: {2, 3} with 3 selected stays {2, 3}, with 5 it becomes {2, 3, 5}.
  if (s.selectedNodeId && !look.selected.contains(*s.selectedNodeId)) look.selected << *s.selectedNodeId;
  // The edge is kept as a key so that two looks can be compared; the canvas is given the edge
  // itself.
  look.selectedEdge = s.selectedEdge ? edgeKey(*s.selectedEdge) : QString();
  // A focus exists only when the run has marked nodes as inactive; without such nodes the current
  // one is not singled out.
  look.runFocus = s.inactiveNodeIds.isEmpty() ? std::nullopt : s.currentNodeId;
  // On the first pass there is no earlier look, so every setter runs. The test also comes first in
  // each condition below because look_ may not be read while it is empty.
  const bool first = !look_;
  if (first || look.background != look_->background || look.grid != look_->grid || look.dark != look_->dark) {
    CanvasTheme theme = look.dark ? CanvasTheme::dark() : CanvasTheme::light();
    theme.background = look.background;
    theme.grid = look.grid;
    canvas_->setTheme(theme);
  }
  if (first || look.edgeMode != look_->edgeMode) canvas_->setEdgeRenderMode(look.edgeMode);
  if (first || look.snap != look_->snap) canvas_->setSnapToGrid(look.snap);
  if (first || look.debug != look_->debug) canvas_->setShowDebugMarkers(look.debug);
  if (first || look.connectMode != look_->connectMode) canvas_->setConnectMode(look.connectMode);
  if (first || look.connectSource != look_->connectSource) canvas_->setConnectSource(look.connectSource);
  if (first || look.selected != look_->selected) canvas_->setSelectedNodes(look.selected);
  if (first || look.selectedEdge != look_->selectedEdge) canvas_->setSelectedEdge(s.selectedEdge);
  if (first || look.runFocus != look_->runFocus) canvas_->setRunFocus(look.runFocus);
  // Not part of the comparison: the pulse has its own signal too, and this call covers edges that
  // changed along with the rest of the state.
  canvas_->setFlash(s.activeEdgeFrom, s.activeEdgeTo, s.pulse);
  // Stored after the setters, as the comparisons above need the previous look.
  look_ = look;
}

void FlowchartPage::refreshControls() {
  const MobileEditorState& s = controller_->state();
  const MobileRunController& r = controller_->run();
  run_->setIcon(s.isRunning ? Icon::stop : Icon::play);
  run_->setColor(s.isRunning ? QColor(0xFFFF5252) : QColor(Qt::white));
  run_->setToolTip(s.isRunning ? QStringLiteral("Stop") : QStringLiteral("Run"));
  // Stepping back is offered only in a paused run. The button for the next step stays visible and
  // is merely disabled when no step can be taken.
  stepBack_->setVisible(s.isRunning && s.isPaused);
  stepBack_->setEnabled(r.canStepBack());
  stepNext_->setEnabled(r.canStepNext());
  pause_->setVisible(s.isRunning);
  pause_->setIcon(s.isPaused ? Icon::play : Icon::pause);
  pause_->setToolTip(s.isPaused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
  bell_->setToolTip(s.unreadCount < 1 ? QStringLiteral("Notifikasi")
                                      : QStringLiteral("%1 notifikasi baru").arg(s.unreadCount));
  bell_->setColor(s.unreadCount > 0 ? QColor(0xFFFFC107) : QColor(Qt::white));
  bell_->setBadge(s.unreadCount);
  // Also shown without a run when the tour needs to point at it.
  floatingStop_->setVisible(s.isRunning || s.tourShowsStop);
}

void FlowchartPage::refreshFooter() {
  const MobileEditorState& s = controller_->state();
  const bool english = s.english;
  const MobileFooterInfo info = controller_->footerInfo();
  footer_->setInfo(info.name, info.count, info.area, info.hint);
  // The icon shows how things stand, the tool tip what a click will do.
  gridBtn_->setIcon(s.showGrid ? Icon::grid : Icon::gridOff);
  gridBtn_->setToolTip(s.showGrid ? QStringLiteral("Hide grid") : QStringLiteral("Show grid"));
  snapBtn_->setHighlighted(s.snapEnabled);
  snapBtn_->setToolTip(s.snapEnabled ? QStringLiteral("Snap ON (node menempel ke grid)")
                                     : QStringLiteral("Snap OFF (presisi penuh)"));
  edgeBtn_->setIcon(s.edgeMode == EdgeRenderMode::elbow ? Icon::elbow : Icon::straight);
  edgeBtn_->setToolTip(s.edgeMode == EdgeRenderMode::elbow ? QStringLiteral("Edge: Elbow")
                                                           : QStringLiteral("Edge: Straight"));
  // A node can be selected alone or as part of a multiple selection, and either is enough. A
  // selected edge does not count here.
  const bool selection = s.selectedNodeId || !s.multiSelection.isEmpty();
  const MobileGestureHooks& gh = controller_->gestures().hooks();
  // The button needs both a selection and a hook; without the hook a click would do nothing.
  dupBtn_->setVisible(selection && bool(gh.duplicateSelection));
  delBtn_->setVisible(selection && bool(gh.deleteSelection));
  dupBtn_->setToolTip(english ? QStringLiteral("Duplicate (Ctrl+D)") : QStringLiteral("Duplikat (Ctrl+D)"));
  delBtn_->setToolTip(english ? QStringLiteral("Delete (Del)") : QStringLiteral("Hapus (Del)"));
  fitBtn_->setToolTip(english ? QStringLiteral("Fit View") : QStringLiteral("Sesuaikan Tampilan"));
  debugBtn_->setHighlighted(s.showDebugMarkers);
  debugBtn_->setToolTip(s.showDebugMarkers
                            ? (english ? QStringLiteral("Hide debug markers") : QStringLiteral("Sembunyikan marker debug"))
                            : (english ? QStringLiteral("Show debug markers") : QStringLiteral("Tampilkan marker debug")));
  zoomInBtn_->setToolTip(english ? QStringLiteral("Zoom In") : QStringLiteral("Perbesar"));
  zoomOutBtn_->setToolTip(english ? QStringLiteral("Zoom Out") : QStringLiteral("Perkecil"));
}

void FlowchartPage::refreshOverlays() {
  const MobileEditorState& s = controller_->state();
  // The properties take the footer's place, so the two are never shown together. A run hides both,
  // even if a node's properties were open.
  const bool properties = !s.isRunning && s.propertiesNodeId && propertiesOverlay_;
  footer_->setVisible(!s.isRunning && !properties);
  if (propertiesOverlay_) propertiesOverlay_->setVisible(properties);
  const bool vars = s.isRunning && !s.liveVars.isEmpty();
  liveVars_->setVisible(vars);
  // Filled only when shown; a hidden panel keeps its old values until the next run has variables.
  if (vars) liveVars_->setVariables(s.liveVars, s.currentNodeId);
  debugBar_->setVisible(s.showDebugMarkers);
  nodesDebug_->setVisible(s.showDebugMarkers);
  if (s.showDebugMarkers) {
    debugText_->setText(controller_->debugViewText());
    // The button is a local of buildCanvasCard, so it is looked up by its object name, which must
    // match the one given there.
    if (auto* hide = debugBar_->findChild<QPushButton*>(QStringLiteral("debugHide")))
      hide->setText(s.english ? QStringLiteral("Hide markers") : QStringLiteral("Sembunyikan penanda"));
    QStringList lines{QStringLiteral("Nodes debug info:")};
    for (const FlowNode& n : s.model().nodes())
      lines << QStringLiteral("Node %1: (%2, %3)").arg(n.id).arg(n.position.x()).arg(n.position.y());
    nodesDebugText_->setText(lines.join(u'\n'));
    // The panel is in no layout of the card, so it has to be resized by hand to follow the number
    // of nodes.
    nodesDebug_->adjustSize();
  }
  knob_->setDelay(s.stepDelayMs());
}

// Positions everything that floats on the card or over the page, in pixels from their edges. It is
// run again after each change of size or visibility, as several positions depend on whether the
// footer is visible.
void FlowchartPage::placeOverlays() {
  // A resize may arrive before build has made the card.
  if (!card_) return;
  const int w = card_->width(), h = card_->height();
  const MobileEditorState& s = controller_->state();
  editor_->move(10, 10);
  proChip_->move(w - proChip_->width() - 10, 10);
  // isVisible() is false as long as the page itself is not shown, so the height counts as 0 then;
  // showEvent places everything again.
  const int footerH = footer_->isVisible() ? footer_->sizeHint().height() : 0;
  footer_->setInfoWidth(width() / 2 - 50);
  // At least 64 px high, with 8 px left below. On a card 700 high a footer that wants 90 starts at
  // 602; one that is hidden is parked at 628.
  footer_->setGeometry(10, h - 8 - std::max(footerH, 64), w - 20, std::max(footerH, 64));
  // Shares the footer's bottom edge and width but takes the height its own content asks for.
  if (propertiesOverlay_) propertiesOverlay_->setGeometry(10, h - 8 - propertiesOverlay_->sizeHint().height(), w - 20,
                                                          propertiesOverlay_->sizeHint().height());
  // The bottom edge stands 140 px above the card's, clear of the footer, and drops to 50 during a
  // run, when the footer is hidden. On a card 700 high that is 560 or 650.
  knob_->move(w - 10 - knob_->width(), h - (s.isRunning ? 50 : 140) - knob_->height());
  // During a run the footer is hidden; when the tour shows the button the
  // footer is there, and the button stands above it instead of on its texts.
  const int stopBottom = footer_->isVisible() ? footer_->y() - 8 : h - 60;
  // With the footer's top at 602 the button ends at 594; without a footer on a card 700 high it
  // ends at 640.
  floatingStop_->move(20, stopBottom - floatingStop_->height());
  // The variables share the right-hand corner with the Pro chip: they start at 8, or at 52 when
  // the chip is visible.
  const int varsTop = 8 + (proChip_->isVisible() ? 44 : 0);
  liveVars_->move(w - 8 - liveVars_->width(), varsTop);
  nodesDebug_->move(12, 54);
  if (debugBar_->isVisible()) {
    // The texts may just have changed, and the layout has to take that in before its size hint is
    // read.
    debugBar_->layout()->activate();
    const QSize hint = debugBar_->layout()->sizeHint();
    // Capped so that 8 px stay free on both sides of a narrow card.
    debugBar_->resize(std::min(hint.width(), w - 16), hint.height());
  }
  // Stands 8 px above a visible footer: on a card 700 high, a footer of 90 and a bar of 60 give a
  // top of 534.
  debugBar_->move(8, h - 8 - (footer_->isVisible() ? footer_->height() + 8 : 0) - debugBar_->height());
  // Each raise puts its widget above the ones before it, so the order of the list is the stacking
  // order, with the knob on top. The properties overlay then goes above them all.
  for (QWidget* over : std::initializer_list<QWidget*>{footer_, editor_, proChip_, liveVars_, nodesDebug_, debugBar_,
                                                       floatingStop_, knob_})
    over->raise();
  if (propertiesOverlay_) propertiesOverlay_->raise();
  if (toast_->isVisible()) {
    // The toast is a child of the page and not of the card, so its offset counts from the page's
    // top: 64 without a ribbon, more by the ribbon's height with one.
    toast_->placeIn(size(), kAppBarHeight + (ribbonSlot_->isVisible() ? ribbonSlot_->height() : 0) + 8);
    toast_->raise();
  }
  // The input card covers the whole page, app bar included, and is in no layout, so it follows
  // each resize here.
  if (inputCard_) inputCard_->setGeometry(rect());
}

void FlowchartPage::setPropertiesOverlay(QWidget* overlay) {
  propertiesOverlay_ = overlay;
  // setParent hides a widget, so the refresh below is needed to show it again if a node's
  // properties are open.
  if (overlay) overlay->setParent(card_);
  refresh();
}

// ---- events -----------------------------------------------------------------------------------------------------------

void FlowchartPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeOverlays();
}

void FlowchartPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  placeOverlays();
  // A spontaneous event comes from the window system, as when a minimised window returns; only a
  // show made by the application uncovers the sheet. With a coach overlay open the sheet is left
  // as it is.
  if (!e->spontaneous() && !coach_) coverProSheet(false);
  // Everything below belongs to the first showing; coming back from another page must not start it
  // again.
  if (shownOnce_) return;
  shownOnce_ = true;
  setFocus();
  // The first-frame work runs once the first frame is on screen.
  QPointer<FlowchartPage> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->controller_->firstFrame();
  });
}

void FlowchartPage::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // A page pushed over the screen covers the sheet too.
  if (!e->spontaneous()) coverProSheet(true);
}

bool FlowchartPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == card_ && event->type() == QEvent::Resize) placeOverlays();
  // A swipe from the left edge of the canvas opens the drawer.
  if (canvas_ && watched == canvas_->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      // Mapped to the page through global coordinates, so the 20 px count from the page's left
      // edge and not from the canvas's.
      const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      // Each press starts afresh: a swipe left over from an earlier press must not be completed by
      // this one.
      edgeSwipe_.reset();
      if (at.x() <= 20) edgeSwipe_ = at;
    } else if (event->type() == QEvent::MouseMove && edgeSwipe_) {
      const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      // The distance counts from the press, to the right only: a swipe begun at 10 opens the
      // drawer at 50.
      if (at.x() - edgeSwipe_->x() >= 40) {
        // Cleared before the drawer opens, so the moves that follow in the same swipe do not open
        // it again.
        edgeSwipe_.reset();
        openDrawer();
        // This move is used up and does not reach the canvas; presses, releases and shorter moves
        // still do.
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      edgeSwipe_.reset();
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- helpers -------------------------------------------------------------------------------------------------------------

void FlowchartPage::showMessage(const QString& text, int ms) {
  SnackOptions o;
  o.durationMs = ms;
  SnackBar::showOn(this, text, o);
}

void FlowchartPage::askInput(const QString& prompt, std::function<void(std::optional<QString>)> answer) {
  // Only one card can be open. An earlier question is dismissed without a value before the new one
  // takes its place, so it is not simply forgotten.
  if (inputCard_) inputCard_->dismissWith(std::nullopt);
  // bottom() is the last row inside the ribbon, hence the 1; the 8 is the gap. A ribbon 40 high
  // right under the app bar ends at 95, which puts the card at 104; without one it is at 64.
  const int top = ribbonSlot_->isVisible() ? ribbonSlot_->geometry().bottom() + 1 + 8 : kAppBarHeight + 8;
  auto* card = new MobileInputCard(this, prompt, top, !scope_.reduceMotion());
  card->answered = std::move(answer);
  inputCard_ = card;
}

bool FlowchartPage::isEditingText() const {
  QWidget* focus = QApplication::focusWidget();
  // Walks up from the focused widget, since the focus can lie on a part inside an editor. The
  // first editor found decides, and a read-only one counts as no editing, so the chart's keys keep
  // working there. Without any focus the answer is false.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) return !line->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(w)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return !plain->isReadOnly();
  }
  return false;
}

std::optional<QByteArray> FlowchartPage::capturePng() {
  // A canvas that is hidden or has no size gives no picture; callers get no value and not an empty
  // file.
  if (!canvas_->isVisible() || canvas_->viewport()->size().isEmpty()) return std::nullopt;
  // Rendered at the screen's pixel ratio, so the picture is as sharp as the canvas looks on that
  // screen.
  const QImage image = canvas_->renderImage(devicePixelRatioF());
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return bytes;
}

QDialog* FlowchartPage::showCodeSheet() {
  QDialog* d = showMobileCodeSheet(this, controller_->state(), controller_->code());
  // Remembered so that closeScreen also closes this sheet; the caller gets the same pointer and
  // must not count on it after that.
  dialogs_ << d;
  return d;
}

QDialog* FlowchartPage::showDelayDialog() {
  MobileEditorState& state = controller_->state();
  QDialog* d = showMobileDelayDialog(this, state.stepDelayMs(), state.english,
                                     [&state](int ms) { state.setStepDelayMs(ms); });
  dialogs_ << d;
  return d;
}
