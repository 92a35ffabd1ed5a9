#pragma once
// CoachController: the workbench side of the guided builder ("Coach
// Flowchart"), without widgets. It owns the running FlowBuilderCoach, plugs
// into the workbench's report points (WorkbenchController::hooks), builds the
// context of each call from the workbench's fields, and gives the balloon its
// view of the state. The page shows it; qrv coach and the tests drive it.

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

#include "services/coach/flow_builder_coach.h"

class DocumentController;
class WorkbenchController;
struct CoachVerdict;

class CoachController : public QObject {
  Q_OBJECT
 public:
  // Replaces the document by a new chart (Start above Stop, Start the
  // automatic-arrow anchor) after the usual confirmations, then calls `done`
  // with false when the user cancelled; it may answer later (a dialog). The
  // workbench's New cancels the coach first: that cancel is not taken as
  // the end of the start that asked for the New.
  using NewFlowchart = std::function<void(std::function<void(bool)> done)>;

  explicit CoachController(WorkbenchController& workbench, QObject* parent = nullptr);
  ~CoachController() override;

  void setNewFlowchart(NewFlowchart fn) { newFlowchart_ = std::move(fn); }
  // The workbench's documents: the builder starts on their New, with its
  // questions, and their New ends a running builder.
  void useDocuments(DocumentController& documents);

  bool running() const { return coach_ != nullptr; }
  const FlowBuilderCoach* coach() const { return coach_.get(); }
  // The simulation panel's tab: 0 Simulation, 1 "Panduan Awal". A run's
  // start shows the Simulation tab (onRunStarted).
  int simPanelTab() const { return simPanelTab_; }
  void setSimPanelTab(int tab);
  void onRunStarted() {
    if (running()) setSimPanelTab(0);
  }

  // "Coach Flowchart": after New, the canvas set up for the exercise and the
  // balloon shown. Nothing while a coach runs or starts, or when New was
  // cancelled.
  void start();
  // A start waits for its New (a question may be open).
  bool starting() const { return starting_; }
  // Ends the coach, or forgets a start still waiting for its New; the
  // document is kept.
  void cancel();
  // The balloon's "Kembali" and "Lanjut" ("Lanjut" also checks the chart,
  // which may move over steps already done).
  bool prev();
  bool next();

  FlowCoachContext context() const;
  // A report point: the action with its arrow and node.
  FlowCoachResult apply(FlowCoachAction action, const std::optional<Edge>& edge = std::nullopt,
                        const std::optional<FlowNode>& node = std::nullopt);
  // Checks the chart after a change of the document.
  FlowCoachResult validate();
  // Asked before an arrow is deleted or reversed.
  CoachVerdict askRemoveEdge(const Edge& edge);

  // The verdict of the last report that was not idle since resetLastVerdict (qrv prints it).
  FlowCoachVerdict lastVerdict() const { return lastVerdict_; }
  void resetLastVerdict() { lastVerdict_ = FlowCoachVerdict::idle; }

  CoachBalloonState balloonState() const;

  // What Duplicate and Paste say while a coach runs (they then do nothing).
  static QString duplicateRefusal() { return QStringLiteral("Duplikat tidak tersedia selama panduan Coach Flowchart."); }
  static QString pasteRefusal() { return QStringLiteral("Tempel tidak tersedia selama panduan Coach Flowchart."); }

 Q_SIGNALS:
  // The coach's step, hint or running state changed: the balloon is rebuilt.
  void changed();
  void simPanelTabChanged(int tab);

 private:
  void note(const FlowCoachResult& r);
  void begin();

  WorkbenchController& wb_;
  // The page deletes its children in the order it made them, the workbench
  // first: by the time this controller goes, its hooks may be gone with it.
  QPointer<WorkbenchController> wbAlive_;
  std::unique_ptr<FlowBuilderCoach> coach_;
  NewFlowchart newFlowchart_;
  int simPanelTab_ = 0;
  FlowCoachVerdict lastVerdict_ = FlowCoachVerdict::idle;
  bool starting_ = false;
  // Counts starts; a New answer counts only for the start that is still current.
  quint64 startTicket_ = 0;
  bool inOwnNew_ = false;
};
