#include "pages/desktop/workbench_coach.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "models/flowchart_model.h"
#include "pages/desktop/workbench_controller.h"
#include "pages/desktop/workbench_widgets.h"
#include "services/execution/flow_executor.h"
#include "shell/app_scope.h"
#include "widgets/coach_balloon.h"
#include "widgets/coach_overlay.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"

WorkbenchCoach::WorkbenchCoach(QWidget* page, AppScope& scope, WorkbenchController& workbench,
                               WorkbenchPanel* simulation, QLabel* simulationTitle)
    : QObject(page), page_(page), scope_(scope), wb_(workbench), simulation_(simulation), simulationTitle_(simulationTitle) {
  coach_ = new CoachController(wb_, this);
  coach_->setNewFlowchart([this](std::function<void(bool)> done) { newFlowchartFallback(std::move(done)); });

  // The two tabs in the simulation panel's header, shown while a coach runs.
  if (auto* header = qobject_cast<QHBoxLayout*>(simulation_->header()->layout())) {
    const FcIcon icons[] = {FcIcon::play, FcIcon::tips};
    for (int i = 0; i < 2; ++i) {
      tabs_[i] = new TabBtn(icons[i], QString(), simulation_->header());
      tabs_[i]->setObjectName(i == 0 ? QStringLiteral("simTabSimulation") : QStringLiteral("simTabGuide"));
      tabs_[i]->hide();
      header->insertWidget(1 + i, tabs_[i]);
      connect(tabs_[i], &QAbstractButton::clicked, coach_, [this, i] { coach_->setSimPanelTab(i); });
    }
  }

  // The balloon in a vertically scrolling area over the panel's body.
  guide_ = new QScrollArea(simulation_->body());
  guide_->setObjectName(QStringLiteral("coachGuide"));
  guide_->setFrameShape(QFrame::NoFrame);
  guide_->setWidgetResizable(true);
  guide_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("coachGuideHolder"));
  auto* box = new QVBoxLayout(holder);
  box->setContentsMargins(10, 10, 10, 10);
  balloon_ = new FlowBuilderCoachBalloon(holder);
  box->addWidget(balloon_, 0, Qt::AlignTop);
  box->addStretch(1);
  guide_->setWidget(holder);
  guide_->hide();
  simulation_->body()->installEventFilter(this);

  connect(balloon_, &FlowBuilderCoachBalloon::closeRequested, coach_, &CoachController::cancel);
  connect(balloon_, &FlowBuilderCoachBalloon::prevRequested, coach_, &CoachController::prev);
  connect(balloon_, &FlowBuilderCoachBalloon::nextRequested, coach_, &CoachController::next);
  connect(coach_, &CoachController::changed, this, &WorkbenchCoach::refresh);
  connect(coach_, &CoachController::simPanelTabChanged, this, &WorkbenchCoach::refresh);
  setDark(scope_.isDark());
  retranslate();
  refresh();
}

CoachOverlay* WorkbenchCoach::showTour() {
  return workbench_tour::show(page_, scope_.preferences(), targets_);
}

void WorkbenchCoach::pageShown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  // After the first frame: the targets then have their places.
  QTimer::singleShot(0, this, [this] {
    if (page_ && page_->isVisible()) workbench_tour::maybeShowOnStart(page_, scope_.preferences(), targets_);
  });
}

void WorkbenchCoach::setDark(bool dark) {
  balloon_->setDark(dark);
  for (TabBtn* t : tabs_)
    if (t) t->setDark(dark);
  guide_->widget()->setStyleSheet(
      QStringLiteral("#coachGuideHolder { background: %1; }").arg(FcTheme::statusBg(dark).name(QColor::HexArgb)));
  guide_->setStyleSheet(QStringLiteral("QScrollArea { background: %1; border: none; }")
                            .arg(FcTheme::statusBg(dark).name(QColor::HexArgb)));
}

void WorkbenchCoach::retranslate() {
  if (tabs_[0]) tabs_[0]->setText(scope_.tr2(QStringLiteral("Simulasi"), QStringLiteral("Simulation")));
  if (tabs_[1]) tabs_[1]->setText(scope_.tr2(QStringLiteral("Panduan Awal"), QStringLiteral("Getting Started")));
}

void WorkbenchCoach::refresh() {
  const bool running = coach_->running();
  const int tab = coach_->simPanelTab();
  for (int i = 0; i < 2; ++i)
    if (tabs_[i]) {
      tabs_[i]->setVisible(running);
      tabs_[i]->setSelected(tab == i);
    }
  if (simulationTitle_) simulationTitle_->setVisible(!running && !wb_.layout().simulationCollapsed);
  balloon_->setState(coach_->balloonState());
  const bool showGuide = running && tab == 1;
  guide_->setVisible(showGuide);
  if (showGuide) {
    placeGuide();
    guide_->raise();
  }
}

void WorkbenchCoach::placeGuide() { guide_->setGeometry(simulation_->body()->rect()); }

bool WorkbenchCoach::eventFilter(QObject* watched, QEvent* event) {
  if (watched == simulation_->body() && event->type() == QEvent::Resize) placeGuide();
  return QObject::eventFilter(watched, event);
}

namespace {

void makeNewChart(WorkbenchController& wb) {
  auto terminal = [](NodeId id, double y, const QString& title, quint32 color) {
    return FlowNode(id, QPointF(400, y), title, color, FlowNodeShape::rounded, {}, {}, {}, {}, {}, true).toJson();
  };
  Json snapshot = Json::object();
  snapshot["nextId"] = 3;
  snapshot["nodes"] = Json::array({terminal(1, 80, QStringLiteral("Start"), 0xFF4CAF50),
                                   terminal(2, 720, QStringLiteral("Stop"), 0xFFEF5350)});
  snapshot["edges"] = Json::array();
  wb.model().restoreSnapshot(snapshot);
  wb.resetDocumentTransientState();
  wb.setAutoConnectFromId(1);
  wb.generateCode();
  wb.centerView();
}

}  // namespace

void WorkbenchCoach::newFlowchartFallback(std::function<void(bool)> done) {
  const FlowchartModel& m = wb_.model();
  const bool onlyTerminals = m.edges().isEmpty() && m.nodes().size() <= 2 &&
                             std::all_of(m.nodes().cbegin(), m.nodes().cend(),
                                         [](const FlowNode& n) { return n.isStart() || n.isStop(); });
  if (onlyTerminals || !page_) {
    makeNewChart(wb_);
    done(true);
    return;
  }
  // Never replace a drawn chart without asking.
  auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("New Flowchart"),
                              QStringLiteral("Start a new flowchart for Coach Flowchart? The current chart will be "
                                             "replaced."),
                              QMessageBox::NoButton, page_);
  QPushButton* replace = box->addButton(QStringLiteral("New Flowchart"), QMessageBox::AcceptRole);
  box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<WorkbenchCoach> guard(this);
  connect(box, &QMessageBox::finished, this, [guard, box, replace, done = std::move(done)](int) {
    const bool yes = box->clickedButton() == replace;
    if (guard && yes) makeNewChart(guard->wb_);
    done(guard && yes);
  });
  box->open();
}
