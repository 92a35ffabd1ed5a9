/*
 * Ties a flowchart run to the widgets that show and steer it. The constructor makes the console
 * and the run controller, fills the controller's hooks with calls into the workbench, then builds
 * the simulation column and the bottom stack around them. After that signals carry the work: the
 * controller reports focus, edges, outputs and questions, and the handlers here pass them to the
 * canvas, the views or the input dialog. Layout, theme and language are read once at the end of
 * construction and again whenever their signals arrive.
 */
#include "pages/desktop/workbench_run_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/workbench_console.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/progress_model.h"
#include "pages/desktop/console_views.h"
#include "pages/desktop/simulation_panel.h"
#include "pages/desktop/workbench_widgets.h"
#include "pages/gamification/progress_page.h"
#include "pages/learning/modul_ajar_page.h"
#include "pages/quiz/quiz_page.h"
#include "services/gamification/gamification_service.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/fc_theme.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/text_input_dialog.h"

WorkbenchRunView::WorkbenchRunView(AppScope& scope, WorkbenchController& workbench, FlowchartCanvas& canvas,
                                   WorkbenchPanel& simulationPanel, WorkbenchPanel& bottomPanel, QWidget* page)
    : QObject(page), scope_(scope), wb_(workbench), canvas_(canvas), page_(page) {
  console_ = new WorkbenchConsole(this);
  // The controller takes the console by reference, so the console has to be made first.
  run_ = new RunController(wb_.model(), wb_.view(), *console_, RunClock::real(), this);
  // Read once for the camera, whereas the pulse handler below asks for the setting again at each
  // restart.
  run_->setAnimateCamera(!scope_.reduceMotion());
  RunHooks& h = run_->hooks();
  WorkbenchController* wb = &wb_;
  // The hooks hold a bare pointer to the workbench, so it has to stay alive for as long as the
  // controller can call them.
  h.generateCode = [wb] { wb->generateCode(); };
  h.showConsoleTab = [wb] { wb->updateLayout([](WorkbenchLayout& l) { l.bottomTab = BottomTab::console; }); };
  h.showSnack = [wb](const QString& text) { wb->showSnack(text); };
  h.centerView = [wb] { wb->centerView(); };
  // Every run start counts; the run never waits for it and shows no badges.
  AppScope* points = &scope_;
  h.recordEvent = [points](const QString& type) { points->gamification().recordEvent(type); };

  // The simulation column's body.
  auto* simColumn = new QVBoxLayout(simulationPanel.body());
  simColumn->setContentsMargins(0, 0, 0, 0);
  // The column scrolls when the window is too short for all its controls,
  // so it never makes the window taller than the screen allows.
  auto* simScroll = new QScrollArea(simulationPanel.body());
  simScroll->setObjectName(QStringLiteral("simulationScroll"));
  simScroll->setFrameShape(QFrame::NoFrame);
  // The panel follows the width of the viewport, which matters because the horizontal scroll bar
  // is switched off.
  simScroll->setWidgetResizable(true);
  simScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The last selector reaches the panel inside the viewport, so the background painted by the
  // surrounding WorkbenchPanel shows through.
  simScroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  sim_ = new SimulationPanel(*run_, wb_, scope_, simScroll);
  simScroll->setWidget(sim_);
  simColumn->addWidget(simScroll);
  SimPanelHooks& sh = sim_->hooks();
  QPointer<QWidget> guard(page);
  // The window is looked up at each call, not stored, so the hook acts on whatever window holds
  // the page at that moment. Once the page is gone, it does nothing.
  sh.toggleFullscreen = [guard] {
    if (!guard) return;
    QWidget* w = guard->window();
    if (w->isFullScreen()) w->showNormal();
    else w->showFullScreen();
  };
  sh.isFullscreen = [guard] { return guard && guard->window()->isFullScreen(); };
  AppScope* s = &scope_;
  // The router is fetched when the button is used, and a null router makes the request a no-op.
  // The two hooks below follow the same rule.
  sh.openCodeEditor = [s] {
    if (Router* router = s->router()) router->pushNamed(QStringLiteral("/project-editor-new"));
  };
  sh.openQuiz = [s] {
    if (Router* router = s->router()) router->push(new QuizPage(*s), QStringLiteral("quiz"));
  };
  sh.openLessonPlan = [s] {
    if (Router* router = s->router()) router->push(new ModulAjarPage(*s), QStringLiteral("lesson-plan"));
  };
  // Comes after the assignments above, so that the panel sees the filled hooks.
  sim_->applyHooks();
  // The progress card: counts from the tracker, one bar per module of the course.
  ProgressTracker* tracker = &scope_.progressTracker();
  ModuleState* modules = &scope_.moduleState();
  ProgressSource progress;
  // The source holds functions, not numbers, so a refresh after either changed signal below reads
  // the current counts and scores.
  progress.completedModules = [tracker] { return tracker->completedModules(); };
  progress.totalModules = [tracker] { return tracker->totalModules(); };
  progress.modules = [tracker, modules] {
    QList<ModuleProgressItem> items;
    for (const Module& m : modules->modules()) items << ModuleProgressItem{QString::number(m.id), tracker->quizBestScore(m.id)};
    return items;
  };
  progress.openProgress = [s] {
    if (Router* router = s->router()) router->push(new ProgressPage(*s), QStringLiteral("progress"));
  };
  sim_->setProgressSource(std::move(progress));
  connect(tracker, &ProgressTracker::changed, sim_, &SimulationPanel::refreshProgress);
  connect(modules, &ModuleState::changed, sim_, &SimulationPanel::refreshProgress);

  // The bottom panel's body: one view per tab, all kept alive.
  auto* bottomColumn = new QVBoxLayout(bottomPanel.body());
  bottomColumn->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(bottomPanel.body());
  stack_->setObjectName(QStringLiteral("bottomStack"));
  codeHost_ = new QWidget(stack_);
  codeHost_->setObjectName(QStringLiteral("codeHost"));
  consoleView_ = new WorkbenchConsoleView(*console_, stack_);
  outputView_ = new OutputCardsView(stack_);
  // The order of these three calls is the page index. applyLayout casts bottomTab straight to that
  // index, so a new tab needs the same place here as in the enum.
  stack_->addWidget(codeHost_);
  stack_->addWidget(consoleView_);
  stack_->addWidget(outputView_);
  bottomColumn->addWidget(stack_);
  // A narrow window squeezes the bottom panel's header and editor rather than widening the page.
  bottomPanel.header()->setMinimumWidth(1);
  bottomPanel.body()->setMinimumWidth(1);

  pulse_ = new QVariantAnimation(this);
  pulse_->setStartValue(0.0);
  pulse_->setEndValue(1.0);
  pulse_->setDuration(600);
  // The value runs evenly from 0 to 1, so 300 ms into the pulse the canvas gets 0.5. It is kept in
  // pulseValue_ too, because refreshCanvasMarks redraws the edge between two steps of the
  // animation.
  connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    pulseValue_ = v.toDouble();
    if (run_->activeEdgeFrom()) canvas_.setFlash(run_->activeEdgeFrom(), run_->activeEdgeTo(), pulseValue_);
  });

  connect(run_, &RunController::focusChanged, this, &WorkbenchRunView::refreshCanvasMarks);
  connect(run_, &RunController::edgeChanged, this, &WorkbenchRunView::refreshCanvasMarks);
  connect(run_, &RunController::pulseRestarted, this, [this] {
    // Set to 0 before the choice below: with reduced motion or no run, no further values come, and
    // later edge marks are drawn with 0.
    pulseValue_ = 0;
    if (run_->isRunning() && !scope_.reduceMotion()) pulse_->start();
    else pulse_->stop();
  });
  connect(run_, &RunController::outputsChanged, this, [this] { outputView_->setOutputs(run_->outputs()); });
  connect(run_, &RunController::consoleScrollRequested, this, [this] { consoleView_->scrollToEnd(); });
  connect(run_, &RunController::inputRequested, this, &WorkbenchRunView::showInputDialog);
  // A run stopped while it asked closes its question.
  connect(run_, &RunController::stateChanged, this, [this] {
    // Other state changes can arrive while the question is still pending, and those leave the
    // dialog open.
    if (inputDialog_ && !run_->awaitingInput()) inputDialog_->reject();
  });
  connect(&wb_, &WorkbenchController::transientStateReset, run_, &RunController::clearForNewDocument);
  connect(&wb_, &WorkbenchController::layoutChanged, this, &WorkbenchRunView::applyLayout);
  connect(&scope_, &AppScope::themeChanged, this, &WorkbenchRunView::applyTheme);
  connect(&scope_, &AppScope::languageChanged, this, &WorkbenchRunView::applyLanguage);
  // The signals only tell of later changes, so the present state is fetched here. All the views
  // must exist by now, since these methods use them unchecked.
  applyLayout();
  applyTheme();
  applyLanguage();
}

WorkbenchRunView::~WorkbenchRunView() {
  // The dialog is opened on the page, not on this object, so it is removed explicitly. The
  // QPointer is null if it has already gone.
  if (inputDialog_) inputDialog_->deleteLater();
}

// Only Ctrl is looked at among the modifiers, so Shift+F5 acts like F5. A false result leaves the
// key to the caller.
bool WorkbenchRunView::handleKey(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (e->key() == Qt::Key_F5 || (ctrl && e->key() == Qt::Key_R)) {
    run_->toggleRun();
    return true;
  }
  if (e->key() == Qt::Key_F10) {
    run_->pauseOrStep();
    return true;
  }
  return false;
}

void WorkbenchRunView::refreshCanvasMarks() {
  // Outside a run the focus is set to nullopt, which takes the mark off the last node even if the
  // controller still remembers it.
  canvas_.setRunFocus(run_->isRunning() ? run_->currentNodeId() : std::nullopt);
  canvas_.setFlash(run_->activeEdgeFrom(), run_->activeEdgeTo(), pulseValue_);
}

void WorkbenchRunView::applyLayout() {
  const WorkbenchLayout& l = wb_.layout();
  const int tab = int(l.bottomTab);
  stack_->setCurrentIndex(tab);
  consoleView_->setFontSize(l.panelFontSize);
  outputView_->setFontSize(l.panelFontSize);
  // Selecting the Console tab shows its last line.
  if (tab != lastBottomTab_ && l.bottomTab == BottomTab::console) consoleView_->scrollToEnd();
  lastBottomTab_ = tab;
}

void WorkbenchRunView::applyTheme() {
  const bool dark = scope_.isDark();
  consoleView_->setDark(dark);
  outputView_->setDark(dark);
  sim_->applyTheme();
}

void WorkbenchRunView::applyLanguage() {
  consoleView_->setLanguage(scope_.locale().languageCode);
  sim_->retranslate();
}

void WorkbenchRunView::showInputDialog(const QString& prompt) {
  TextRequest r;
  r.title = prompt;
  r.placeholder = QStringLiteral("Value...");
  r.minWidth = 280;
  r.dark = scope_.isDark();
  r.name = QStringLiteral("runInputDialog");
  r.parts = QStringLiteral("runInput");
  // The answer arrives later through the callback, when the controller may be gone, hence the weak
  // pointer. The optional is passed on as it comes, empty or not.
  QPointer<RunController> run(run_);
  inputDialog_ = askText(page_, r, [run](std::optional<QString> answer) {
    if (run) run->answerInput(answer);
  });
}
