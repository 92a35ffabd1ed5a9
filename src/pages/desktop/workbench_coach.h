#pragma once
// WorkbenchCoach: the coaching parts of the desktop workbench put together —
// the guided builder (its controller, the "Coach Flowchart" chip's action,
// the simulation panel's "Panduan Awal" tab with the balloon) and the
// spotlight tour (after the first frame unless it has been seen, and from the
// menu). The page creates it once and places what it returns.

#include <QObject>
#include <QPointer>
#include <optional>

#include "controllers/desktop/coach_controller.h"
#include "pages/desktop/workbench_tour.h"

class AppScope;
class DocumentController;
class FlowBuilderCoachBalloon;
class QAction;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QWidget;
class TabBtn;
class WorkbenchController;
class WorkbenchPanel;

class WorkbenchCoach : public QObject {
  Q_OBJECT
 public:
  // `simulation`: the right panel, whose header gets the two tabs while a
  // coach runs and whose body the balloon covers on the "Panduan Awal" tab.
  // `documents`: the builder starts on the workbench's own New (with its
  // questions), and that New ends a running builder.
  WorkbenchCoach(QWidget* page, AppScope& scope, WorkbenchController& workbench, DocumentController& documents,
                 WorkbenchPanel* simulation, QLabel* simulationTitle);

  CoachController& controller() { return *coach_; }
  // The controls the tour points at; the page and its panels register theirs.
  WorkbenchTourTargets& tourTargets() { return targets_; }
  FlowBuilderCoachBalloon* balloon() const { return balloon_; }
  QScrollArea* guidePanel() const { return guide_; }
  TabBtn* simulationTab() const { return tabs_[0]; }
  TabBtn* guideTab() const { return tabs_[1]; }

  // The menu item "Panduan Awal" / "Getting Started": the tour, seen or not.
  CoachOverlay* showTour();
  // Called from the page's first show: the tour after the first frame unless seen.
  void pageShown();
  void setDark(bool dark);
  void retranslate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void refreshHeader();
  void placeGuide();
  void sizeGuide();

  QPointer<QWidget> page_;
  AppScope& scope_;
  WorkbenchController& wb_;
  WorkbenchPanel* simulation_;
  QLabel* simulationTitle_;
  CoachController* coach_;
  WorkbenchTourTargets targets_;
  QScrollArea* guide_ = nullptr;
  FlowBuilderCoachBalloon* balloon_ = nullptr;
  QWidget* strip_ = nullptr;  // holds the two tabs
  TabBtn* tabs_[2] = {nullptr, nullptr};
  bool shownOnce_ = false;
  std::optional<bool> dark_;
};
