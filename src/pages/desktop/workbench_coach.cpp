#include "pages/desktop/workbench_coach.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "controllers/desktop/workbench_controller.h"
#include "pages/desktop/workbench_widgets.h"
#include "shell/app_scope.h"
#include "widgets/coach_balloon.h"
#include "widgets/coach_overlay.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"

WorkbenchCoach::WorkbenchCoach(QWidget* page, AppScope& scope, WorkbenchController& workbench,
                               DocumentController& documents, WorkbenchPanel* simulation, QLabel* simulationTitle)
    : QObject(page), page_(page), scope_(scope), wb_(workbench), simulation_(simulation), simulationTitle_(simulationTitle) {
  coach_ = new CoachController(wb_, this);
  coach_->useDocuments(documents);

  // The two tabs in a strip under the simulation panel's header, shown while
  // a coach runs and the column is open.
  if (auto* column = qobject_cast<QVBoxLayout*>(simulation_->layout())) {
    strip_ = new QWidget(simulation_);
    strip_->setObjectName(QStringLiteral("simTabStrip"));
    strip_->setFixedHeight(30);
    auto* row = new QHBoxLayout(strip_);
    row->setContentsMargins(8, 4, 8, 2);
    row->setSpacing(4);
    const Icon icons[] = {Icon::play, Icon::lightbulb};
    for (int i = 0; i < 2; ++i) {
      tabs_[i] = new TabBtn(icons[i], QString(), strip_);
      tabs_[i]->setObjectName(i == 0 ? QStringLiteral("simTabSimulation") : QStringLiteral("simTabGuide"));
      row->addWidget(tabs_[i]);
      connect(tabs_[i], &QAbstractButton::clicked, coach_, [this, i] { coach_->setSimPanelTab(i); });
    }
    row->addStretch(1);
    strip_->hide();
    column->insertWidget(1, strip_);
  }

  // The balloon in a vertically scrolling area over the panel's body.
  guide_ = new QScrollArea(simulation_->body());
  guide_->setObjectName(QStringLiteral("coachGuide"));
  guide_->setFrameShape(QFrame::NoFrame);
  // The holder is sized here (sizeGuide), not by the scroll area: the
  // balloon's height follows its width, and a scroll area that resizes such
  // a widget itself can keep resizing it as its scroll bar comes and goes.
  guide_->setWidgetResizable(false);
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
  // The tab strip and the title follow the column's collapsing.
  connect(&wb_, &WorkbenchController::layoutChanged, this, &WorkbenchCoach::refreshHeader);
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
  // The page re-applies its theme on every layout change; a new style sheet
  // re-lays out the guide, so it is set only when the theme really changes.
  if (dark_ && *dark_ == dark) return;
  dark_ = dark;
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
    if (tabs_[i]) tabs_[i]->setSelected(tab == i);
  refreshHeader();
  balloon_->setState(coach_->balloonState());
  const bool showGuide = running && tab == 1;
  guide_->setVisible(showGuide);
  if (showGuide) {
    placeGuide();  // the balloon's height may have changed with its texts
    guide_->raise();
  }
}

void WorkbenchCoach::refreshHeader() {
  const bool collapsed = wb_.layout().simulationCollapsed;
  if (strip_) strip_->setVisible(coach_->running() && !collapsed);
  if (simulationTitle_) simulationTitle_->setVisible(!collapsed);
}

void WorkbenchCoach::placeGuide() {
  guide_->setGeometry(simulation_->body()->rect());
  sizeGuide();
}

void WorkbenchCoach::sizeGuide() {
  const int full = guide_->width(), tall = guide_->height();
  const QMargins m = guide_->widget()->layout()->contentsMargins();
  auto needed = [&](int width) {
    return balloon_->heightForWidth(std::max(0, width - m.left() - m.right())) + m.top() + m.bottom();
  };
  int width = full;
  int height = needed(width);
  if (height > tall) {
    // The scroll bar takes its room from the width.
    width -= guide_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, guide_->verticalScrollBar());
    height = needed(width);
  }
  guide_->widget()->resize(width, std::max(height, tall));
}

bool WorkbenchCoach::eventFilter(QObject* watched, QEvent* event) {
  if (watched == simulation_->body() && event->type() == QEvent::Resize) placeGuide();
  return QObject::eventFilter(watched, event);
}
