/*
 * Builds the desktop workbench and keeps its widgets in step with the controllers behind them. The
 * constructor makes the core controllers, then the frame, canvas, run view, code panel and
 * document commands, each stage using widgets of the earlier ones. From then on, input goes to a
 * controller, and its signals call the refresh and apply methods that copy its state into the
 * widgets. The view transform is mirrored in both directions, with syncingView_ breaking the loop.
 * A challenge works on the same model, so starting or leaving one also resets selection-like
 * state, code and view. An event filter handles the ribbon's wheel, the canvas size and the
 * closing of the window.
 */
#include "pages/desktop/desktop_flowchart_page.h"

#include <QVariantAnimation>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "controllers/desktop/arrange_commands.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/edge_drag_controller.h"
#include "controllers/desktop/properties_controller.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/sidebar_controller.h"
#include "controllers/desktop/workbench_commands.h"
#include "controllers/desktop/workbench_controller.h"
#include "controllers/native_file_dialog.h"
#include "models/edge_routing.h"
#include "models/flowchart_model.h"
#include "pages/challenges/team_card.h"
#include "pages/desktop/code_panel_view.h"
#include "pages/desktop/export_controller.h"
#include "pages/desktop/properties_panel.h"
#include "pages/desktop/qt_workbench_dialogs.h"
#include "pages/desktop/ribbon_bar.h"
#include "pages/desktop/sidebar_view.h"
#include "pages/desktop/simulation_panel.h"
#include "pages/desktop/workbench_coach.h"
#include "pages/desktop/workbench_menus.h"
#include "pages/desktop/workbench_run_view.h"
#include "pages/desktop/workbench_widgets.h"
#include "pages/file_viewer_pages.h"
#include "pages/gamification/gamification_page.h"
#include "pages/learning/learning_page.h"
#include "pages/learning/modul_ajar_page.h"
#include "pages/quiz/quiz_page.h"
#include "pages/quiz/sumatif_test_page.h"
#include "pages/tutorial/phase_quiz_picker.h"
#include "pages/video_library_panel.h"
#include "painters/icons.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"
#include "services/classroom/team_service.h"
#include "services/editing/doc_op_queue.h"
#include "services/files/private_files.h"
#include "services/gamification/gamification_service.h"
#include "services/l10n/app_localizations.h"
#include "services/projects/program_runners.h"
#include "services/translation/code_generator.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/auto_close_text_field.h"
#include "widgets/challenge_panel.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/snack_bar.h"
#include "widgets/team_mission_section.h"
#include "widgets/text_input_dialog.h"

namespace {

// The page background behind the panels.
class PageBackground : public QWidget {
 public:
  using QWidget::QWidget;
  bool dark = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), FcTheme::pageBg(dark));
  }
};

// The bar above the canvas: the document's title and the overflow menu.
class RibbonFrame : public QWidget {
 public:
  using QWidget::QWidget;
  // applyTheme sets this through a static_cast of ribbon_, so that widget has to remain a
  // RibbonFrame.
  bool dark = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), FcTheme::chromeBg(dark));
    p.setPen(QPen(FcTheme::border(dark), 1));
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
  }
};

void setLabelColour(QLabel* label, const QColor& c) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, c);
  label->setPalette(pal);
}

}  // namespace

DesktopFlowchartPage::DesktopFlowchartPage(AppScope& scope, std::optional<TargetLang> initialLang, QWidget* parent)
    : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("desktopFlowchartPage"));
  // Delete, Backspace and the page's shortcuts work only while the focus is on the page or inside
  // it.
  setFocusPolicy(Qt::StrongFocus);
  controller_ = new WorkbenchController(scope_.flowchartModel(), scope_.preferences(), initialLang, this);
  edgeController_ = new EdgeController(*controller_, this);
  canvasController_ = new CanvasController(*controller_, *edgeController_, this);
  edgeDrag_ = new EdgeDragController(*controller_, *edgeController_, this);
  // Gives the canvas controller the same test for a focused text field that keyPressEvent uses.
  canvasController_->setEditingText([this] { return isEditingText(); });
  challenge_ = new ChallengeSessionController(scope_.challenges(), this);

  // Before the canvas has a size, the middle of the view is estimated from the window.
  controller_->view().setViewportEstimate([this] {
    const QWidget* w = window();
    // A window 1280 px wide with a 280 px sidebar and a 300 px simulation panel is estimated at
    // 1280 - 280 - 300 = 700 px.
    const double width = w->width() - controller_->shownSidebarWidth() - controller_->shownSimulationWidth();
    const double height = w->height() - controller_->shownBottomHeight() - 48 - 48;
    return QSizeF(width, height);
  });

  // The order matters. buildFrame makes the canvas box, panels and ribbon that the next stages
  // fill; wireCanvas needs the canvas and its overlays; the run view takes the canvas and panels
  // by reference, and the code panel takes the run view. buildDocumentCommands then adds the
  // ribbon bar, sidebar view, menus and document controller used further down.
  buildFrame();
  buildCanvas();
  wireCanvas();
  runView_ = new WorkbenchRunView(scope_, *controller_, *canvas_, *simulation_, *bottom_, this);
  codePanel_ = new CodePanelView(scope_, *controller_, *runView_, *bottom_, ProgramRunners::real(), this);
  buildDocumentCommands();

  // Made after buildDocumentCommands, because it takes the document controller and its tour points
  // at buttons of the sidebar and ribbon.
  coach_ = new WorkbenchCoach(this, scope_, *controller_, *document_, simulation_, simulationTitle_);
  coach_->tourTargets().canvas = canvasBox_;
  coach_->tourTargets().codeTab = bottomTabs_.value(0);
  coach_->tourTargets().paletteTab = sidebarView_->tabButton(int(SidebarTab::palette));
  coach_->tourTargets().examplesTab = sidebarView_->tabButton(int(SidebarTab::examples));
  coach_->tourTargets().undoButton = ribbonBar_->button(WbCommand::undo);
  coach_->tourTargets().saveButton = ribbonBar_->button(WbCommand::save);
  coach_->tourTargets().runButton = runView_->simulationPanel()->runButton();
  // Hidden since buildCanvas, as a click has nothing to start before the coach exists.
  coachChip_->show();
  connect(coachChip_, &QAbstractButton::clicked, &coach_->controller(), &CoachController::start);
  // Run, F5 and Ctrl+R show the Simulation tab while the builder runs.
  connect(&runView_->run(), &RunController::runStarted, &coach_->controller(), &CoachController::onRunStarted);

  connect(controller_, &WorkbenchController::layoutChanged, this, &DesktopFlowchartPage::applyLayout);
  connect(controller_, &WorkbenchController::snackRequested, this, &DesktopFlowchartPage::showSnack);
  connect(controller_, &WorkbenchController::centerViewDeferred, this, [this] {
    // A deferred centring is tried again 16 ms later, at most 20 times, which is about 320 ms.
    // Without the limit a view that keeps deferring would keep the timer going for good. A resize
    // of the canvas box sets the count back to 0.
    if (++centerRetries_ > 20) return;
    QTimer::singleShot(16, this, [this] { controller_->centerView(); });
  });
  connect(canvasController_, &CanvasController::editLabelRequested, this, &DesktopFlowchartPage::editEdgeLabel);
  connect(&scope_, &AppScope::languageChanged, this, &DesktopFlowchartPage::retranslate);
  connect(&scope_, &AppScope::themeChanged, this, &DesktopFlowchartPage::applyTheme);

  // The signals above report only later changes, so the starting state is applied by hand. The
  // page is not visible yet, so applyLayout sets the widths without sliding.
  applyLayout();
  applyTheme();
  retranslate();
}

DesktopFlowchartPage::~DesktopFlowchartPage() {
  // The menus are installed in the main window, which can outlive the page. hideEvent uninstalls
  // them too, so uninstall() has to accept a second call.
  if (menus_) menus_->uninstall();
  challenge_->dispose();
  // Created without a parent, so Qt's object tree does not free it.
  delete clipboard_;
}

// ---- frame -----------------------------------------------------------------------------------

namespace {

// A one-line title that ends in an ellipsis when the header is too narrow
// for it, instead of widening the panel.
class HeaderTitle : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The palette's text colour is read at each paint, which is how a colour set by setLabelColour
    // reaches this hand-drawn text.
    p.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect();
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
  }
};

// The chevron at the end of a side panel's header that collapses it.
class CollapseChevron : public QAbstractButton {
 public:
  explicit CollapseChevron(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() test in
    // paintEvent relies on.
    setAttribute(Qt::WA_Hover);
    setFixedSize(28, 28);
  }
  // Plain fields without a setter: whoever changes `icon` or `dark` has to call update()
  // afterwards.
  Icon icon = Icon::chevronRight;
  bool dark = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus()) {
      p.setPen(hasFocus() ? QPen(FcTheme::accent(dark), 1) : Qt::NoPen);
      p.setBrush(FcTheme::tabBg(dark));
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
    QColor ink = FcTheme::textMuted(dark);
    if (!isEnabled()) ink.setAlphaF(ink.alphaF() * 0.35f);
    paintIcon(p, icon, QRectF(6, 6, 16, 16), ink, kIconLight);
  }
};

// A collapsible side panel whose header carries a title.
WorkbenchPanel* titledPanel(WorkbenchPanel::Edge edge, const QString& name, QWidget* page, QLabel*& title) {
  // `title` is an out parameter: the caller's pointer is set to the new label. The header's layout
  // is left open at its end, so callers can add a chevron after the title.
  auto* panel = new WorkbenchPanel(edge, page);
  panel->setObjectName(name);
  auto* header = new QHBoxLayout(panel->header());
  header->setContentsMargins(14, 0, 8, 0);
  title = new HeaderTitle(panel->header());
  title->setObjectName(name + QStringLiteral("Title"));
  // With the Ignored policy the length of the title asks for no room; the label takes what the
  // header has left and elides the rest.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  title->setFont(QFont(page->font().family(), -1, QFont::DemiBold));
  header->addWidget(title);
  return panel;
}

}  // namespace

// The sidebar and divider A stand at the left; beside them a column holds the ribbon, the middle
// row, divider C, the bottom panel and the status line. The middle row holds the canvas box,
// divider B, the simulation panel and the challenge column. The canvas box has the stretch, so it
// absorbs what the panels give up.
void DesktopFlowchartPage::buildFrame() {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  sidebar_ = titledPanel(WorkbenchPanel::Edge::right, QStringLiteral("sidebarPanel"), this, sidebarTitle_);
  root->addWidget(sidebar_);

  dividerA_ = new PanelDivider(Qt::Vertical, this);
  dividerA_->setObjectName(QStringLiteral("dividerA"));
  root->addWidget(dividerA_);
  connect(dividerA_, &PanelDivider::dragged, controller_, &WorkbenchController::dragDividerA);

  auto* column = new QVBoxLayout();
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  root->addLayout(column, 1);

  auto* ribbon = new RibbonFrame(this);
  ribbon_ = ribbon;
  ribbon_->setObjectName(QStringLiteral("ribbon"));
  auto* ribbonRow = new QHBoxLayout(ribbon_);
  // The bottom margin of 1 keeps the row's widgets off the border line that RibbonFrame paints.
  ribbonRow->setContentsMargins(16, 0, 10, 1);
  ribbonRow->setSpacing(8);
  // The ribbon's groups come in buildDocumentCommands(); the title sits at the right.
  documentTitle_ = new QLabel(ribbon_);
  documentTitle_->setObjectName(QStringLiteral("documentTitle"));
  ribbonRow->addWidget(documentTitle_);
  column->addWidget(ribbon_);

  // Screens that open from the workbench; the menu bar carries them.
  AppScope* s = &scope_;
  auto* animation = new QAction(this);
  connect(animation, &QAction::triggered, this, [s] {
    // Over the workbench: leaving the animation comes back to this same page.
    if (Router* router = s->router()) router->pushNamed(QStringLiteral("/animation"));
  });
  animation->setObjectName(QStringLiteral("openAnimation"));
  auto* videos = new QAction(this);
  connect(videos, &QAction::triggered, this, [s] {
    if (Router* router = s->router()) router->push(new VideoLibraryPage(*s), QStringLiteral("videos"));
  });
  videos->setObjectName(QStringLiteral("openVideos"));
  QPointer<DesktopFlowchartPage> guard(this);
  auto* file = new QAction(this);
  connect(file, &QAction::triggered, this, [s, guard] {
    if (!guard) return;
    // The answer may come when the page is gone, so its callback holds only the scope and asks it
    // for the router then. No path means the dialog was cancelled, and nothing opens.
    NativeFileDialog::openFile({}, s->tr2(QStringLiteral("Buka Berkas"), QStringLiteral("Open File")), guard,
                               [s](std::optional<QString> path) {
                                 Router* router = s->router();
                                 if (path && router)
                                   router->push(new ExternalFileViewerPage(*s, *path), QStringLiteral("file-viewer"));
                               });
  });
  file->setObjectName(QStringLiteral("openFile"));
  // The order is fixed: buildDocumentCommands and retranslate address these by index, 0 for the
  // file, 1 for the animation and 2 for the videos.
  openers_ = {file, animation, videos};

  auto* middle = new QHBoxLayout();
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  column->addLayout(middle, 1);
  canvasBox_ = new QWidget(this);
  canvasBox_->setObjectName(QStringLiteral("canvasBox"));
  middle->addWidget(canvasBox_, 1);
  dividerB_ = new PanelDivider(Qt::Vertical, this);
  dividerB_->setObjectName(QStringLiteral("dividerB"));
  middle->addWidget(dividerB_);
  connect(dividerB_, &PanelDivider::dragged, controller_, &WorkbenchController::dragDividerB);
  simulation_ = titledPanel(WorkbenchPanel::Edge::left, QStringLiteral("simulationPanel"), this, simulationTitle_);
  middle->addWidget(simulation_);
  auto* chevron = new CollapseChevron(simulation_->header());
  simulationCollapse_ = chevron;
  chevron->setObjectName(QStringLiteral("simulationCollapse"));
  simulation_->header()->layout()->addWidget(chevron);
  connect(chevron, &QAbstractButton::clicked, controller_, [this] {
    // The click changes only the layout flag; width, chevron and body follow in applyLayout, which
    // listens to layoutChanged.
    controller_->updateLayout([](WorkbenchLayout& l) { l.simulationCollapsed = !l.simulationCollapsed; });
  });
  buildChallengeColumn(middle);

  dividerC_ = new PanelDivider(Qt::Horizontal, this);
  dividerC_->setObjectName(QStringLiteral("dividerC"));
  column->addWidget(dividerC_);
  connect(dividerC_, &PanelDivider::dragged, controller_, &WorkbenchController::dragDividerC);

  bottom_ = new WorkbenchPanel(WorkbenchPanel::Edge::top, this);
  bottom_->setObjectName(QStringLiteral("bottomPanel"));
  auto* tabs = new QHBoxLayout(bottom_->header());
  tabs->setContentsMargins(8, 6, 8, 6);
  tabs->setSpacing(4);
  // The position is the tab's identity: the index is cast to BottomTab on a click, compared with
  // it in applyLayout, and used for the captions in retranslate. A new or moved tab has to change
  // in all of these places.
  const Icon icons[] = {Icon::code, Icon::terminal, Icon::output};
  for (int i = 0; i < 3; ++i) {
    auto* tab = new TabBtn(icons[i], QString(), bottom_->header());
    tab->setObjectName(QStringLiteral("bottomTab%1").arg(i));
    tabs->addWidget(tab);
    bottomTabs_ << tab;
    connect(tab, &QAbstractButton::clicked, this, [this, i] {
      controller_->updateLayout([i](WorkbenchLayout& l) { l.bottomTab = BottomTab(i); });
    });
  }
  tabs->addStretch(1);
  column->addWidget(bottom_);

  status_ = new StatusLine(*controller_, this);
  column->addWidget(status_);
}

void DesktopFlowchartPage::buildCanvas() {
  auto* box = new QVBoxLayout(canvasBox_);
  box->setContentsMargins(0, 0, 0, 0);
  canvas_ = new FlowchartCanvas(canvasBox_);
  canvas_->setObjectName(QStringLiteral("workbenchCanvas"));
  canvas_->setAnimateAppearance(!scope_.reduceMotion());
  // The hovered line is worked out by the canvas controller from pointerMoved and handed back in
  // refreshCanvasState, so the canvas does not track one of its own.
  canvas_->setHoverTracking(false);
  canvas_->setZoomRange(ViewTransform::kMinZoom, ViewTransform::kMaxZoom);
  canvas_->setCanvasSize(QSizeF(kCanvasWidth, kCanvasHeight));
  canvas_->setDropMimeType(PalettePayload::mimeType());
  canvas_->setModel(&controller_->model());
  box->addWidget(canvas_);
  // Its resize events give the view its size and move the overlays; see eventFilter.
  canvasBox_->installEventFilter(this);

  // The chips, zoom bar, minimap and drop overlay are children of the canvas box but in no layout.
  // placeOverlays sets their positions, and their sizes have to be set by hand when a text
  // changes.
  counter_ = new CanvasChip(Icon::none, CanvasChip::Style::chrome, canvasBox_);
  counter_->setObjectName(QStringLiteral("canvasCounter"));
  counter_->setFocusPolicy(Qt::NoFocus);
  // Clicks and drags over the label go through to the canvas beneath it.
  counter_->setAttribute(Qt::WA_TransparentForMouseEvents);
  coachChip_ = new CanvasChip(Icon::lightbulb, CanvasChip::Style::chrome, canvasBox_);
  coachChip_->setObjectName(QStringLiteral("coachChip"));
  coachChip_->setText(QStringLiteral("Coach Flowchart"));
  coachChip_->setBold(true);
  coachChip_->hide();
  gamificationChip_ = new CanvasChip(Icon::trophy, CanvasChip::Style::chrome, canvasBox_);
  gamificationChip_->setObjectName(QStringLiteral("gamificationChip"));
  gamificationChip_->setText(QStringLiteral("Gamifikasi"));
  gamificationChip_->setBold(true);
  connect(gamificationChip_, &QAbstractButton::clicked, this, [this] {
    if (Router* router = scope_.router()) router->push(new GamificationPage(scope_), QStringLiteral("gamification"));
  });
  selectedBadge_ = new CanvasChip(Icon::none, CanvasChip::Style::accent, canvasBox_);
  selectedBadge_->setObjectName(QStringLiteral("selectedBadge"));
  selectedBadge_->setFocusPolicy(Qt::NoFocus);
  selectedBadge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  dropOverlay_ = new DropHoverOverlay(canvasBox_);
  dropOverlay_->hide();
  zoomBar_ = new ZoomBar(*controller_, canvasBox_);
  minimap_ = new CanvasMinimap(*controller_, canvasBox_);
}

void DesktopFlowchartPage::wireCanvas() {
  WorkbenchController* c = controller_;
  ViewTransform* view = &c->view();
  // The view transform lives in the controller; the canvas follows it, and
  // its own pans and wheel zooms come back, held within the boundary margin.
  canvas_->setViewTransform(view->matrix());
  connect(view, &ViewTransform::changed, this, [this, view] {
    // Each side's change signal sets the other side. The flag stops the echo, which would
    // otherwise run back and forth between view and canvas.
    if (syncingView_) return;
    syncingView_ = true;
    canvas_->setViewTransform(view->matrix());
    syncingView_ = false;
  });
  connect(canvas_, &FlowchartCanvas::viewTransformChanged, this, [this, view] {
    if (syncingView_) return;
    syncingView_ = true;
    const QTransform held = view->clampedToMargin(canvas_->viewTransform());
    view->setMatrix(held);
    // The handler above skips this change because of the flag, so when the margin has altered the
    // transform, the canvas gets the held value here. Otherwise it would stay panned beyond the
    // boundary.
    if (held != canvas_->viewTransform()) canvas_->setViewTransform(held);
    syncingView_ = false;
  });

  CanvasController* cc = canvasController_;
  EdgeController* ec = edgeController_;
  EdgeDragController* dc = edgeDrag_;
  connect(canvas_, &FlowchartCanvas::nodeTapped, cc, &CanvasController::onNodeTap);
  connect(canvas_, &FlowchartCanvas::nodeDoubleTapped, cc, &CanvasController::onNodeDoubleTap);
  connect(canvas_, &FlowchartCanvas::nodeDropped, cc, &CanvasController::onNodeMoveEnd);
  connect(canvas_, &FlowchartCanvas::nodeResizeFinished, cc, &CanvasController::onNodeResizeEnd);
  connect(canvas_, &FlowchartCanvas::pointerMoved, cc, &CanvasController::onHover);
  connect(canvas_, &FlowchartCanvas::backgroundPressed, this, [this, cc, dc](QPointF p, Qt::MouseButton button, QPoint global) {
    if (button == Qt::RightButton) {
      // A right press opens a menu only when the controller returns an edge for that point, and it
      // never reaches the left-button handling below.
      if (const std::optional<Edge> e = cc->onSecondaryPress(p)) showEdgeMenu(*e, global);
      return;
    }
    if (button != Qt::LeftButton) return;
    cc->onBackgroundPress(p);
    // onLinePress decides whether the press takes hold of a line. Only then does the canvas enter
    // its line drag, whose moves and end go to the same controller through the connections below.
    if (dc->onLinePress(p)) canvas_->beginLineDrag();
  });
  connect(canvas_, &FlowchartCanvas::backgroundTapped, cc, &CanvasController::onBackgroundTap);
  connect(canvas_, &FlowchartCanvas::backgroundDoubleTapped, cc, &CanvasController::onBackgroundDoubleTap);
  connect(canvas_, &FlowchartCanvas::lineDragMoved, dc, &EdgeDragController::onEdgeDragUpdate);
  connect(canvas_, &FlowchartCanvas::lineDragEnded, dc, &EdgeDragController::onEdgeDragEnd);
  connect(canvas_, &FlowchartCanvas::handleDragStarted, dc, &EdgeDragController::onHandleDragStart);
  connect(canvas_, &FlowchartCanvas::handleDragMoved, dc, &EdgeDragController::onHandleDragMove);
  connect(canvas_, &FlowchartCanvas::handleDragEnded, dc, &EdgeDragController::onEdgeDragEnd);
  connect(canvas_, &FlowchartCanvas::connectDragStarted, ec, &EdgeController::onConnectDragStart);
  connect(canvas_, &FlowchartCanvas::connectDragMoved, ec, &EdgeController::onConnectDragMove);
  connect(canvas_, &FlowchartCanvas::connectDragEnded, ec, [ec](NodeId, QPointF p) {
    // The release point is passed on as a last move, so the connection ends where the pointer was
    // let go and not at the last reported move.
    ec->onConnectDragMove(p);
    ec->onConnectDragEnd();
  });
  connect(canvas_, &FlowchartCanvas::dropHoverChanged, c, &WorkbenchController::setDropHover);
  connect(canvas_, &FlowchartCanvas::payloadDropped, cc, &CanvasController::dropPayload);

  // All four signals run the same refresh. It copies the whole state and not a difference, so
  // several of them arriving for one action do no harm beyond the repeated work.
  connect(c, &WorkbenchController::selectionChanged, this, &DesktopFlowchartPage::refreshCanvasState);
  connect(c, &WorkbenchController::edgeStateChanged, this, &DesktopFlowchartPage::refreshCanvasState);
  connect(c, &WorkbenchController::modesChanged, this, &DesktopFlowchartPage::refreshCanvasState);
  connect(c, &WorkbenchController::connectionChanged, this, &DesktopFlowchartPage::refreshCanvasState);
  connect(dc, &EdgeDragController::changed, this, &DesktopFlowchartPage::refreshEdgeHandles);
  connect(c, &WorkbenchController::dropHoverChanged, this, [this, c] {
    dropOverlay_->setVisible(c->dropHover());
    dropOverlay_->raise();
  });
  connect(&c->model(), &FlowchartModel::changed, this, [this] {
    refreshCounter();
    refreshEdgeHandles();
    placeOverlays();
  });
  refreshCanvasState();
  refreshCounter();
}

// Accepts 'A', 'B' or 'C'; another letter gives null.
PanelDivider* DesktopFlowchartPage::divider(char which) const {
  return which == 'A' ? dividerA_ : which == 'B' ? dividerB_ : which == 'C' ? dividerC_ : nullptr;
}

// ---- state -> widgets -----------------------------------------------------------------------------

void DesktopFlowchartPage::applyLayout() {
  const WorkbenchLayout& l = controller_->layout();
  // Collapsing or opening a side column slides it over 200 ms; a divider drag
  // follows the pointer at once.
  const bool animate = !scope_.reduceMotion() && isVisible();
  slideWidth(sidebar_, int(std::round(controller_->shownSidebarWidth())),
             animate && l.sidebarCollapsed != shownSidebarCollapsed_, sidebarSlide_);
  slideWidth(simulation_, int(std::round(controller_->shownSimulationWidth())),
             animate && l.simulationCollapsed != shownSimulationCollapsed_, simulationSlide_);
  // The challenge column has the simulation panel's width and collapses with it.
  slideWidth(challengeColumn_, int(std::round(controller_->shownSimulationWidth())),
             animate && l.simulationCollapsed != shownSimulationCollapsed_, challengeSlide_);
  // Updated only after the three slides above, which compare the new flags with these to tell a
  // collapse from a mere change of width.
  shownSidebarCollapsed_ = l.sidebarCollapsed;
  shownSimulationCollapsed_ = l.simulationCollapsed;
  bottom_->setFixedHeight(int(std::round(controller_->shownBottomHeight())));
  ribbon_->setFixedHeight(controller_->ribbonHeight());
  sidebar_->header()->setFixedHeight(controller_->ribbonHeight());
  // A panel shrunk to 40 px shows no title.
  sidebarTitle_->hide();  // the sidebar's tabs stand in its header
  simulationTitle_->setVisible(!l.simulationCollapsed);
  // Collapsed, the column keeps only its header's chevron (and the builder's
  // balloon, which lies over the body on its own).
  auto* chevron = static_cast<CollapseChevron*>(simulationCollapse_);
  chevron->icon = l.simulationCollapsed ? Icon::chevronLeft : Icon::chevronRight;
  chevron->setToolTip(l.simulationCollapsed ? scope_.tr2(QStringLiteral("Buka panel"), QStringLiteral("Expand panel"))
                                            : scope_.tr2(QStringLiteral("Tutup panel"), QStringLiteral("Collapse panel")));
  chevron->update();
  // Found by its object name: if that name changed, the body would stay visible in a collapsed
  // panel. A missing widget is simply skipped.
  if (auto* body = simulation_->body()->findChild<QWidget*>(QStringLiteral("simulationScroll")))
    body->setVisible(!l.simulationCollapsed);
  // Comes after the simulation chevron's tooltip is set, because the challenge chevron copies that
  // tooltip.
  refreshChallengeColumn();
  for (int i = 0; i < bottomTabs_.size(); ++i) bottomTabs_[i]->setSelected(int(l.bottomTab) == i);
  canvas_->setEdgeRenderMode(l.edgeMode);
  canvas_->setSnapToGrid(l.snapEnabled);
  canvas_->setShowDebugMarkers(l.showDebugMarkers);
  ribbonBar_->setStyle(l.ribbonStyle);
  // The grid is switched off through its colour in the canvas theme, so a change of the layout's
  // showGrid takes effect only by applying the theme again.
  applyTheme();
}

// Sets a panel's width at once or over 200 ms. `slide` is the caller's own pointer, one per panel,
// and clears itself when the animation is deleted. With a panel going from 280 to 40, a second
// call for 40 lets it run on, while a call for 280 stops it and slides back from the width reached
// so far.
void DesktopFlowchartPage::slideWidth(QWidget* panel, int width, bool animate, QPointer<QVariantAnimation>& slide) {
  if (slide) {
    if (slide->endValue().toInt() == width) return;  // already on its way there
    slide->stop();
  }
  if (!animate || panel->width() == width) {
    panel->setFixedWidth(width);
    return;
  }
  slide = new QVariantAnimation(this);
  slide->setDuration(200);
  slide->setStartValue(panel->width());
  slide->setEndValue(width);
  // Each step sets a fixed width, so the surrounding layout gives the freed or needed pixels to
  // the canvas as the slide goes on.
  connect(slide, &QVariantAnimation::valueChanged, panel, [panel](const QVariant& v) { panel->setFixedWidth(v.toInt()); });
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Widgets that paint themselves get only a flag and a repaint. The ribbon bar, sidebar view and
// menus are used without a null check, so this must not run before buildDocumentCommands is done.
// The casts depend on the widget types created in buildFrame, buildChallengeColumn and
// buildDocumentCommands.
void DesktopFlowchartPage::applyTheme() {
  const bool dark = scope_.isDark();
  CanvasTheme t;
  t.background = FcTheme::panelBg(dark);
  // A transparent colour stands for a hidden grid; the canvas gets no separate switch here.
  t.grid = controller_->layout().showGrid ? FcTheme::grid(dark) : QColor(Qt::transparent);
  t.edge = FcTheme::edgeColor(dark);
  t.accent = FcTheme::accent(dark);
  t.hover = FcTheme::hoverEdge(dark);
  t.arrow = FcTheme::travelingArrow(dark);
  t.waypoint = FcTheme::accent(dark);
  canvas_->setTheme(t);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, FcTheme::pageBg(dark));
  setPalette(pal);
  setAutoFillBackground(true);
  static_cast<RibbonFrame*>(ribbon_)->dark = dark;
  ribbon_->update();
  for (WorkbenchPanel* panel : {sidebar_, simulation_, challengeColumn_, bottom_}) panel->setDark(dark);
  static_cast<CollapseChevron*>(simulationCollapse_)->dark = dark;
  static_cast<CollapseChevron*>(challengeCollapse_)->dark = dark;
  challengeCollapse_->update();
  challengePanel_->setDark(dark);
  for (QAbstractButton* b : {ribbonLeft_, ribbonRight_}) {
    static_cast<CollapseChevron*>(b)->dark = dark;
    b->update();
  }
  simulationCollapse_->update();
  for (PanelDivider* d : {dividerA_, dividerB_, dividerC_}) d->setDark(dark);
  for (TabBtn* tab : std::as_const(bottomTabs_)) tab->setDark(dark);
  for (CanvasChip* chip : {counter_, coachChip_, gamificationChip_, selectedBadge_}) chip->setDark(dark);
  status_->setDark(dark);
  if (coach_) coach_->setDark(dark);
  zoomBar_->setDark(dark);
  minimap_->setDark(dark);
  dropOverlay_->setDark(dark);
  ribbonBar_->applyTheme();
  sidebarView_->applyTheme();
  menus_->applyTheme();
  for (QLabel* label : {sidebarTitle_, simulationTitle_, challengeTitle_}) setLabelColour(label, FcTheme::text(dark));
  setLabelColour(documentTitle_, FcTheme::textMuted(dark));
  if (auto* name = ribbon_->findChild<QLabel*>(QStringLiteral("appName"))) setLabelColour(name, FcTheme::accent(dark));
}

void DesktopFlowchartPage::retranslate() {
  auto tr2 = [this](const char* id, const char* en) { return scope_.tr2(QString::fromUtf8(id), QString::fromUtf8(en)); };
  sidebarTitle_->setText(tr2("Palet", "Palette"));
  const QStringList tabTexts{tr2("Kode", "Code"), tr2("Konsol", "Console"), QStringLiteral("Output")};
  for (int i = 0; i < bottomTabs_.size(); ++i) {
    bottomTabs_[i]->setText(tabTexts[i]);
    // A caption in the other language can differ in width, so the header's layout has to ask for
    // the tab's size again.
    bottomTabs_[i]->updateGeometry();
  }
  openers_[0]->setText(tr2("Buka berkas…", "Open file…"));
  openers_[1]->setText(tr2("Animasi", "Animation"));
  openers_[2]->setText(tr2("Video Belajar", "Learning Videos"));
  ribbonBar_->retranslate();
  sidebarView_->retranslate();
  menus_->retranslate();
  if (coach_) coach_->retranslate();
  // The tooltip for unsaved changes is translated as well, so the title is refreshed along with
  // the rest.
  refreshDocumentTitle();
}

void DesktopFlowchartPage::refreshCanvasState() {
  const WorkbenchController& c = *controller_;
  QList<NodeId> shown = c.selectedIds();
  // The single selected node need not be in the list of ids, and is added only when absent. Ids 3
  // and 5 with node 7 show 3, 5 and 7; with node 5 they stay 3 and 5.
  if (c.selectedNodeId() && !shown.contains(*c.selectedNodeId())) shown << *c.selectedNodeId();
  canvas_->setSelectedNodes(shown);
  canvas_->setSelectedEdge(edgeController_->liveEdge(c.selectedEdge()));
  canvas_->setHoveredEdge(c.hoveredEdge());
  canvas_->setConnectMode(c.connectMode());
  // While connecting() holds, no source is passed, even if connectFromId() has a value.
  canvas_->setConnectSource(c.connecting() ? std::nullopt : c.connectFromId());
  canvas_->setPanEnabled(c.navigateMode());
  refreshSelectionBadge();
  refreshEdgeHandles();
}

void DesktopFlowchartPage::refreshSelectionBadge() {
  const int n = int(controller_->selectedIds().size());
  selectedBadge_->setText(QStringLiteral("Selected: %1").arg(n));
  selectedBadge_->setVisible(n > 0);
  // The badge is in no layout, so it is fitted to its new text here; without this, "Selected: 12"
  // would be cut to the room of "Selected: 1".
  selectedBadge_->resize(selectedBadge_->sizeHint());
}

void DesktopFlowchartPage::refreshCounter() {
  const FlowchartModel& m = controller_->model();
  counter_->setText(QStringLiteral("%1 node • %2 edge").arg(m.nodes().size()).arg(m.edges().size()));
  counter_->resize(counter_->sizeHint());
  // The counter is the base of the stack of chips at the lower left, so a new size means placing
  // them again.
  placeOverlays();
}

void DesktopFlowchartPage::refreshEdgeHandles() {
  QList<FlowchartCanvas::Handle> handles;
  for (const EdgeDragController::Handle& h : edgeDrag_->handles()) handles << FlowchartCanvas::Handle{h.id, h.point, h.bend};
  canvas_->setHandles(handles);
  // The dragged tip is drawn where the pointer is.
  canvas_->clearLive();
  if (edgeDrag_->dragEdge() && edgeDrag_->dragTipPos()) {
    // The tip is attached by the key of the edge as liveEdge returns it; when it returns none, the
    // edge held by the drag serves instead. Without both an edge and a tip position no live tip is
    // set, and the one cleared above stays gone.
    const std::optional<Edge> live = edgeController_->liveEdge(edgeDrag_->dragEdge());
    canvas_->setLiveEdgeTip(edgeKey(live ? *live : *edgeDrag_->dragEdge()), *edgeDrag_->dragTipPos());
    canvas_->liveRepaint();
  }
}

void DesktopFlowchartPage::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The canvas keeps its least height; the bottom panel gives way in a short window.
  const double bars = controller_->ribbonHeight() + 24 /* status line */ + 5 /* divider */;
  // A page 800 px high with a 100 px ribbon has 800 - 100 - 24 - 5 = 671 px for canvas and bottom
  // panel; the cap is what remains of that after kMinCanvasHeight.
  controller_->setBottomHeightCap(height() - bars - WorkbenchController::kMinCanvasHeight);
}

void DesktopFlowchartPage::refreshRibbonArrows() {
  const QScrollBar* bar = ribbonScroll_->horizontalScrollBar();
  // Shown while the groups overflow; once shown they stay until the groups fit
  // beside them, so their own width cannot make them flicker.
  const bool overflow = bar->maximum() > 0;
  // True just when the arrows' state is out of date: overflowing while hidden, or fitting while
  // shown. isHidden() reads the widget's own setting; isVisible() would also be false whenever the
  // page itself is not shown.
  if (overflow == ribbonRight_->isHidden()) {
    ribbonLeft_->setVisible(overflow);
    ribbonRight_->setVisible(overflow);
  }
  // At either end the arrow pointing there is greyed out but stays in place, so the groups do not
  // shift while scrolling.
  ribbonLeft_->setEnabled(bar->value() > bar->minimum());
  ribbonRight_->setEnabled(bar->value() < bar->maximum());
  for (QAbstractButton* b : {ribbonLeft_, ribbonRight_}) b->update();
}

void DesktopFlowchartPage::placeOverlays() {
  const QSize box = canvasBox_->size();
  // The chips stack upwards, each placed from the one below, so the order of these moves counts.
  // In a box 600 px high with a 24 px counter and 28 px chips, the tops come to 568, 536 and 504.
  counter_->move(8, box.height() - 8 - counter_->height());
  gamificationChip_->resize(gamificationChip_->sizeHint());
  gamificationChip_->move(8, counter_->y() - 4 - gamificationChip_->height());
  coachChip_->resize(coachChip_->sizeHint());
  coachChip_->move(8, gamificationChip_->y() - 4 - coachChip_->height());
  selectedBadge_->move(8, 8);
  zoomBar_->move(box.width() - 8 - zoomBar_->width(), box.height() - 8 - zoomBar_->height());
  // The minimap is given room only when the box is large enough in both directions.
  minimap_->setRoom(box.width() >= CanvasMinimap::kRoomWidth && box.height() >= CanvasMinimap::kRoomHeight);
  minimap_->move(box.width() - 8 - minimap_->width(), 8);
  dropOverlay_->setGeometry(QRect(QPoint(0, 0), box));
  // Raised in turn, so later ones lie higher; the drop overlay comes last and covers the other
  // overlays during a drag.
  for (QWidget* w : std::initializer_list<QWidget*>{counter_, coachChip_, gamificationChip_, selectedBadge_, zoomBar_, minimap_, dropOverlay_})
    w->raise();
}

bool DesktopFlowchartPage::eventFilter(QObject* watched, QEvent* event) {
  // The wheel moves the ribbon sideways.
  if (watched == ribbonScroll_ && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    QScrollBar* bar = ribbonScroll_->horizontalScrollBar();
    // A common wheel notch is 120 units and so moves the ribbon 60 px; turning it down moves to
    // the right. Both axes are added, so a sideways wheel or touchpad works as well.
    bar->setValue(bar->value() - wheel->angleDelta().y() / 2 - wheel->angleDelta().x() / 2);
    // Consumed, so the scroll area does not handle the same turn a second time.
    return true;
  }
  // Closing the window with unsaved changes asks first.
  // Also while another screen is shown over the workbench: the chart is still open under it.
  if (watched == window() && event->type() == QEvent::Close && !closeConfirmed_ && document_->isDirty()) {
    // The close is refused at once because the answer arrives through a callback. On a yes,
    // closeConfirmed_ lets the second close() pass the test above; without it, a document still
    // dirty would bring the question back each time. On a no, the window just stays open.
    event->ignore();
    QPointer<DesktopFlowchartPage> self(this);
    document_->confirmClose([self](bool go) {
      if (!self || !go) return;
      self->closeConfirmed_ = true;
      self->window()->close();
    });
    return true;
  }
  if (watched == canvasBox_ && event->type() == QEvent::Resize) {
    controller_->view().setCanvasSize(QSizeF(canvasBox_->size()));
    // A new size is what a deferred centring may be waiting for, so its retries start afresh.
    centerRetries_ = 0;
    placeOverlays();
  }
  return QWidget::eventFilter(watched, event);
}

void DesktopFlowchartPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  placeOverlays();
  coach_->pageShown();
  // Puts the focus inside the page, so the shortcuts work without a click first.
  if (!canvas_->hasFocus()) canvas_->setFocus();
  if (auto* main = qobject_cast<QMainWindow*>(window())) {
    menus_->install(main);
    // Runs at each show; Qt moves a filter that is already installed and does not add a second
    // one. hideEvent leaves it in place, so the question about unsaved changes still comes while
    // another screen covers the page.
    main->installEventFilter(this);
  }
}

void DesktopFlowchartPage::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // The menus live in the main window, so a covered or closed page has to take its own out or they
  // would remain beside another screen.
  menus_->uninstall();
}

// ---- documents and commands -------------------------------------------------------------------

void DesktopFlowchartPage::buildDocumentCommands() {
  // Built in order of need: queue and dialogs go into the document controller, the clipboard into
  // the arrange commands, and these with the document into the commands, which the ribbon bar and
  // menus then take by reference.
  queue_ = new DocOpQueue(this);
  dialogs_ = new QtWorkbenchDialogs(this, scope_);
  document_ = new DocumentController(*controller_, *queue_, *dialogs_, scope_.preferences(), this);
  // Hands an event name from the document controller to the gamification service and shows the
  // badges that come back over this page.
  document_->recordEvent = [this](const QString& type) {
    scope_.showBadgeRewards(this, scope_.gamification().recordEvent(type));
  };
  properties_ = new PropertiesController(*controller_, this);
  clipboard_ = new SystemClipboard;
  arrange_ = new ArrangeCommands(*controller_, *clipboard_, this);
  sidebarController_ = new SidebarController(*controller_, *document_, *queue_, this);
  // Asked anew at each use, so the sidebar follows a change of language. The explicit return type
  // keeps this a reference; without it the lambda would return a copy.
  sidebarController_->localizations = [this]() -> const AppLocalizations& { return scope_.localizations(); };
  sidebarController_->viewHost = [this]() -> const ExampleViewHost* { return canvas_; };
  connect(sidebarController_, &SidebarController::fitRequested, this, [this](int ticket) {
    QPointer<DesktopFlowchartPage> self(this);
    // Centres twice, on the next turn of the event loop and again after half a second. The ticket
    // drops outdated requests: if example 5 is inserted within 500 ms of example 4, the late
    // centring for 4 finds the sequence at 5 and does nothing.
    for (int delay : {0, 500})
      QTimer::singleShot(delay, this, [self, ticket] {
        if (self && ticket == self->sidebarController_->exampleInsertSeq()) self->controller_->centerView();
      });
  });
  commands_ = new WorkbenchCommands(*controller_, *canvasController_, *document_, *arrange_, this);
  commands_->pageAction = [this](WbCommand c) { runPageCommand(int(c)); };
  export_ = new ExportController(*controller_, *document_, *dialogs_, this);
  // Generated from the chart and the current target language at the time of the call; text typed
  // into the code panel plays no part.
  export_->codeText = [this] { return generateCode(controller_->model(), controller_->layout().targetLang); };
  export_->langName = [this] { return targetLangName(controller_->layout().targetLang); };
  connect(export_, &ExportController::exportingChanged, this, [this] { commands_->setExporting(export_->isExporting()); });

  // The groups scroll sideways when the window is too narrow for them.
  auto* ribbonScroll = new QScrollArea(ribbon_);
  ribbonScroll->setObjectName(QStringLiteral("ribbonScroll"));
  ribbonScroll->setFrameShape(QFrame::NoFrame);
  ribbonScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ribbonScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ribbonScroll->setWidgetResizable(true);
  // The selector names this one scroll area, so the rule does not spread to the widgets inside it.
  // With the viewport unfilled as well, the ribbon's own background shows through.
  ribbonScroll->setStyleSheet(QStringLiteral("QScrollArea#ribbonScroll{background:transparent;}"));
  ribbonScroll->viewport()->setAutoFillBackground(false);
  ribbonBar_ = new RibbonBar(*commands_, scope_, ribbonScroll);
  ribbonBar_->setAutoFillBackground(false);
  ribbonScroll->setWidget(ribbonBar_);
  ribbonScroll->installEventFilter(this);
  ribbonScroll_ = ribbonScroll;
  // Arrows at both ends show that more groups lie beyond the window's edge and bring them in.
  auto arrow = [this](Icon icon, const char* name, int direction) {
    auto* b = new CollapseChevron(ribbon_);
    b->icon = icon;
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    connect(b, &QAbstractButton::clicked, this, [this, direction] {
      QScrollBar* bar = ribbonScroll_->horizontalScrollBar();
      // Moves by two thirds of the visible width, so part of the groups stays in sight, but by at
      // least 120 px: a 900 px viewport moves 600, a 150 px one 120 instead of 100. The scroll bar
      // itself stops at its ends.
      bar->setValue(bar->value() + direction * std::max(120, ribbonScroll_->viewport()->width() * 2 / 3));
    });
    return b;
  };
  ribbonLeft_ = arrow(Icon::chevronLeft, "ribbonScrollLeft", -1);
  ribbonRight_ = arrow(Icon::chevronRight, "ribbonScrollRight", 1);
  auto* ribbonRow = static_cast<QHBoxLayout*>(ribbon_->layout());
  // buildFrame already put the document title in this row, so the three are inserted before it.
  // Only the scroll area has a stretch, which keeps the title at the right edge.
  ribbonRow->insertWidget(0, ribbonLeft_);
  ribbonRow->insertWidget(1, ribbonScroll, 1);
  ribbonRow->insertWidget(2, ribbonRight_);
  QScrollBar* ribbonBar = ribbonScroll->horizontalScrollBar();
  // The range changes with the width of the window or the groups, the value with scrolling; either
  // can change which arrows are shown or enabled.
  connect(ribbonBar, &QScrollBar::rangeChanged, this, &DesktopFlowchartPage::refreshRibbonArrows);
  connect(ribbonBar, &QScrollBar::valueChanged, this, &DesktopFlowchartPage::refreshRibbonArrows);
  propertiesPanel_ = new PropertiesPanel(*properties_, scope_);
  sidebarView_ = new SidebarView(*sidebar_, *controller_, *sidebarController_, *propertiesPanel_, scope_);
  sidebarView_->setChallengeStarter([this](const FlowchartChallenge& c) { startChallenge(c); });
  sidebarView_->setChallengeTrailing([this] { return makeTeamCard(scope_); });
  // No autosave while a challenge runs: the file keeps the chart of before it.
  document_->challengeRunning = [this] { return challenge_->isRunning(); };

  menus_ = new WorkbenchMenus(*commands_, scope_, this);
  menus_->addOpener(0, openers_[0]);
  menus_->addOpener(2, openers_[1]);
  menus_->addOpener(3, openers_[2]);

  // The one key table; guarded keys do nothing while a text field is edited.
  for (const KeyBinding& binding : workbenchKeyBindings()) {
    auto* shortcut = new QShortcut(binding.keys, this);
    // Limits the keys to a focus inside this page, so they do not fire while another screen has
    // it.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The binding is captured by value, because the loop's reference is gone by the time a key is
    // pressed.
    connect(shortcut, &QShortcut::activated, this, [this, binding] { commands_->runFromKey(binding); });
  }

  connect(document_, &DocumentController::titleChanged, this, &DesktopFlowchartPage::refreshDocumentTitle);
  connect(document_, &DocumentController::dirtyChanged, this, &DesktopFlowchartPage::refreshDocumentTitle);
  document_->loadRecentFiles();
  privatefiles::clearPrintDir();
  QPointer<DesktopFlowchartPage> self(this);
  // Waits for the event loop, so a recovery question cannot come up from within the constructor,
  // before the page is complete.
  QTimer::singleShot(0, this, [self] {
    if (self) self->document_->checkAutoSaveRecovery();
  });
  document_->startAutosaveTimer();
}

// ---- challenges ------------------------------------------------------------------------------------

void DesktopFlowchartPage::buildChallengeColumn(QHBoxLayout* row) {
  challengeColumn_ = titledPanel(WorkbenchPanel::Edge::left, QStringLiteral("challengeColumn"), this, challengeTitle_);
  challengeColumn_->header()->setFixedHeight(38);
  challengeTitle_->setText(QStringLiteral("🎯 Tantangan"));
  auto* chevron = new CollapseChevron(challengeColumn_->header());
  challengeCollapse_ = chevron;
  chevron->setObjectName(QStringLiteral("challengeCollapse"));
  challengeColumn_->header()->layout()->addWidget(chevron);
  connect(chevron, &QAbstractButton::clicked, controller_, [this] {
    // The same flag as for the simulation panel: a column collapsed before a challenge starts is
    // still collapsed during it, and the other way round.
    controller_->updateLayout([](WorkbenchLayout& l) { l.simulationCollapsed = !l.simulationCollapsed; });
  });
  auto* box = new QVBoxLayout(challengeColumn_->body());
  box->setContentsMargins(0, 0, 0, 0);
  QPointer<DesktopFlowchartPage> self(this);
  challengePanel_ = new ChallengePanel(
      *challenge_, controller_->model(),
      [self](const QList<GamificationBadge>& badges) {
        // Badges are shown over the page, so they are left out while another screen covers it.
        if (self && self->isVisible()) self->scope_.showBadgeRewards(self, badges);
      },
      [self] {
        if (self) self->exitChallenge();
      },
      challengeColumn_->body());
  challengePanel_->setTeamSectionFactory([self](ChallengeSessionController& session, QWidget* parent) {
    return self ? new TeamMissionSection(self->scope_.team(), session, parent) : nullptr;
  });
  box->addWidget(challengePanel_);
  row->addWidget(challengeColumn_);
  // Stays hidden until the session reports a running challenge through refreshChallengeColumn.
  challengeColumn_->hide();
  connect(challenge_, &ChallengeSessionController::changed, this, &DesktopFlowchartPage::refreshChallengeColumn);
}

void DesktopFlowchartPage::refreshChallengeColumn() {
  if (!challengeColumn_) return;
  const bool running = challenge_->isRunning();
  const bool collapsed = controller_->layout().simulationCollapsed;
  // Exactly one of the two columns is shown, chosen by whether a challenge runs. They share one
  // place in the row and the same width, so the canvas does not jump when they change over.
  simulation_->setVisible(!running);
  challengeColumn_->setVisible(running);
  challengeTitle_->setVisible(!collapsed);
  challengeColumn_->body()->setVisible(!collapsed);
  auto* chevron = static_cast<CollapseChevron*>(challengeCollapse_);
  chevron->icon = collapsed ? Icon::chevronLeft : Icon::chevronRight;
  chevron->setToolTip(simulationCollapse_->toolTip());
  chevron->update();
}

void DesktopFlowchartPage::startChallenge(const FlowchartChallenge& challenge) {
  // The chart of before is kept where the recovery offer finds it after a crash.
  challenge_->setSnapshotFile(document_->autosavePath());
  // Comes after setSnapshotFile, so the session knows where to keep the earlier chart before it
  // takes over the model.
  challenge_->start(challenge, controller_->model());
  // Transient state such as a selection can refer to the chart from before the challenge, so it is
  // reset first; then the code is generated and the view centred for the chart now in the model.
  controller_->resetDocumentTransientState();
  controller_->generateCode();
  controller_->centerView();
}

void DesktopFlowchartPage::exitChallenge() {
  // A repeated request ends here. Going on without a running challenge would reset the selection
  // and rewrite the autosave for no reason.
  if (!challenge_->isRunning()) return;
  challenge_->exit(controller_->model());
  controller_->resetDocumentTransientState();
  controller_->generateCode();
  controller_->centerView();
  // The kept file went with the challenge; the returned chart is unsaved work again.
  document_->rewriteAutoSave();
}

void DesktopFlowchartPage::refreshDocumentTitle() {
  // The simulation column is headed by the open document's title, the same in both languages.
  simulationTitle_->setText(document_->documentTitle());
  // The header cuts a long title with an ellipsis, so the tooltip carries it in full.
  simulationTitle_->setToolTip(document_->documentTitle());
  // Runs for changes of the title and of the dirty state alike, since both go into this one text:
  // a saved "Sort" reads "Sort", an edited one "Sort  •".
  documentTitle_->setText(document_->documentTitle() + (document_->isDirty() ? QStringLiteral("  •") : QString()));
  documentTitle_->setToolTip(document_->isDirty() ? scope_.tr2(QStringLiteral("Ada perubahan yang belum disimpan"),
                                                               QStringLiteral("Unsaved changes"))
                                                  : QString());
}

void DesktopFlowchartPage::runPageCommand(int command) {
  // May be null, so the cases that open a screen through it test it first and otherwise do
  // nothing. Commands without a case here end in the default and are ignored.
  Router* router = scope_.router();
  switch (WbCommand(command)) {
    case WbCommand::exportPng:
      export_->exportPng();
      return;
    case WbCommand::exportPdf:
      export_->exportPdf();
      return;
    case WbCommand::print:
      export_->printFlowchart();
      return;
    case WbCommand::runToggle:
      runView_->run().toggleRun();
      return;
    case WbCommand::step:
      runView_->run().pauseOrStep();
      return;
    case WbCommand::guide:
      if (router) router->pushNamed(QStringLiteral("/manual"));
      return;
    case WbCommand::about:
      // open() returns at once, so the page goes on working behind the dialog.
      makeAboutQuorvane(this, scope_.isDark())->open();
      return;
    case WbCommand::codeEditor:
      if (router) router->pushNamed(QStringLiteral("/project-editor-new"));
      return;
    case WbCommand::fullscreen:
      if (QWidget* w = window()) w->isFullScreen() ? w->showNormal() : w->showFullScreen();
      return;
    case WbCommand::toggleTheme:
      scope_.themeController().toggle();
      return;
    case WbCommand::gettingStarted:
      coach_->showTour();
      return;
    case WbCommand::learningModules:
      if (router) router->push(new LearningPage(scope_), QStringLiteral("learning"));
      return;
    case WbCommand::lessonPlan:
      if (router) router->push(new ModulAjarPage(scope_), QStringLiteral("lesson-plan"));
      return;
    case WbCommand::quiz:
      if (router) router->push(new QuizPage(scope_), QStringLiteral("quiz"));
      return;
    case WbCommand::sumatifTest:
      if (router) router->push(new SumatifTestPage(scope_), QStringLiteral("sumatif"));
      return;
    case WbCommand::dailyReview:
      pickAndOpenPhaseQuiz(scope_, this);
      return;
    default:
      return;
  }
}

// ---- input ------------------------------------------------------------------------------------------

bool DesktopFlowchartPage::isEditingText() const {
  // Goes by the focus of the whole application, so a field in a dialog counts too. The three
  // classes include whatever derives from them; a text widget with another base would have to be
  // added here to be recognised.
  const QWidget* f = QApplication::focusWidget();
  if (!f) return false;
  return qobject_cast<const QLineEdit*>(f) || qobject_cast<const QPlainTextEdit*>(f) ||
         qobject_cast<const QTextEdit*>(f);
}

void DesktopFlowchartPage::keyPressEvent(QKeyEvent* e) {
  // A held key deletes only once, since its repeats are passed on. Keys that reach the page while
  // a text field has the focus must not delete nodes either, as Backspace there is meant for the
  // text.
  if (e->isAutoRepeat() || isEditingText()) {
    QWidget::keyPressEvent(e);
    return;
  }
  if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
    canvasController_->deleteSelected();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void DesktopFlowchartPage::showSnack(const QString& text) { SnackBar::showOn(this, text); }

void DesktopFlowchartPage::showEdgeMenu(const Edge& edge, QPoint globalPos) {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("edgeMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // popup() returns at once and the caller's edge is a local value, so the actions keep a copy.
  // The menu frees itself on closing because of the attribute above.
  const Edge e = edge;
  using A = EdgeController::EdgeAction;
  menu->addAction(EdgeController::actionText(A::editLabel), this, [this, e] { editEdgeLabel(e); });
  menu->addAction(EdgeController::actionText(A::reverse), this, [this, e] { edgeController_->reverseEdge(e); });
  menu->addAction(EdgeController::actionText(A::remove), this, [this, e] { edgeController_->deleteEdge(e); });
  menu->popup(globalPos);
}

void DesktopFlowchartPage::editEdgeLabel(const Edge& edge) {
  TextRequest r;
  r.title = QStringLiteral("Edit Label");
  // An edge without a label opens the dialog with an empty field.
  r.initial = edge.label.value_or(QString());
  r.placeholder = QStringLiteral("Label...");
  r.okText = QStringLiteral("Save");
  r.field = TextRequest::Field::bracketLine;
  r.minWidth = 280;
  r.dark = scope_.isDark();
  r.name = QStringLiteral("edgeLabelDialog");
  r.parts = QStringLiteral("edgeLabel");
  r.okName = QStringLiteral("edgeLabelSave");
  // The answer comes after this method may have returned, so the callback holds a copy of the edge
  // and a guarded pointer to the page.
  const Edge openedOn = edge;
  QPointer<DesktopFlowchartPage> self(this);
  askText(this, r, [self, openedOn](std::optional<QString> text) {
    // No value means the dialog was cancelled and leaves the label alone. An empty text is still
    // an answer and goes on to saveLabel.
    if (self && text) self->edgeController_->saveLabel(openedOn, *text);
  });
}
