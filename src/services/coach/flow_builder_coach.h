#pragma once
// The guided builder ("Coach Flowchart"): its rules live here, without a
// window, so tests and qrv can drive them.
//
// The builder leads a learner through fifteen steps (coach_steps.cpp) that
// build one chart, the even/odd test. The workbench reports each relevant
// user action (apply) and lets the builder check the chart after every change
// of the document (validate). The builder works on the document directly: it
// removes nodes and arrows that do not belong, puts back target-chart arrows
// that were removed, links a placed node to the node that must precede it,
// leaves a hint, and moves over every step whose goal is met.
//
// Re-entrancy: the document notifies its listeners synchronously, and the
// workbench's listener calls validate(), so every change apply() makes may
// move the index before apply() goes on. apply() therefore works on a copy of
// the step it started with and on copies of nodes and arrows, never on
// references into the document's lists.
//
// nextBranchLabel is also used without a running builder: every new arrow the
// workbench draws from a decision takes its label from it.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"

class FlowchartModel;

enum class FlowCoachVerdict { idle, advance, repair };

// The user actions the workbench reports.
enum class FlowCoachAction {
  paletteTouched,
  connectModeToggled,
  nodeAdded,
  nodeRemoved,
  nodeSelected,
  nodeEdited,
  edgeCreated,
  edgeRemoved
};

// "FlowCoachVerdict.advance", "FlowCoachAction.nodeAdded", ...
QString flowCoachVerdictName(FlowCoachVerdict verdict);
QString flowCoachActionName(FlowCoachAction action);

// What the workbench shows at the moment of a call (built fresh for each).
struct FlowCoachContext {
  std::optional<NodeId> selectedId;     // the primary selected node
  std::optional<NodeId> connectFromId;  // the pending source of a connection
  bool connectMode = false;             // Arrow Mode is on
  bool paletteOpen = false;             // the sidebar shows its Palette tab
};

struct FlowCoachResult {
  FlowCoachVerdict verdict = FlowCoachVerdict::idle;
  std::optional<QString> message;
  bool modelChanged = false;  // the builder changed the document during the call
};

struct FlowCoachStep {
  using DoneFn = std::function<bool(const FlowchartModel&, const FlowCoachContext&)>;
  // (action, node or null, arrow or null, document, context): the message for
  // an action that did not complete the step, or none.
  using HintFn = std::function<std::optional<QString>(FlowCoachAction, const FlowNode*, const Edge*,
                                                      const FlowchartModel&, const FlowCoachContext&)>;
  using AcceptFn = std::function<bool(const FlowNode&, const FlowchartModel&)>;
  using PrevFn = std::function<std::optional<NodeId>(const FlowNode&, const FlowchartModel&)>;

  QString instruction;
  std::optional<QString> explanation;
  DoneFn isDone;
  HintFn hint;
  AcceptFn accepts;  // a node just placed may stay
  PrevFn prevFor;    // the node that must lead into a placed node
};

// The fifteen steps of the even/odd exercise, in order.
QList<FlowCoachStep> buildFlowBuilderCoachSteps();

// What the coach balloon shows (built anew on every change).
struct CoachBalloonState {
  int stepNumber = 1;  // counted from 1, at most totalSteps
  int totalSteps = 0;
  QString instruction;  // "" when finished
  std::optional<QString> explanation;
  std::optional<QString> hintText;
  bool finished = false;
  bool canPrev = false;
  bool canNext = false;

  // The texts the finished balloon shows; the run key is named as this
  // platform has it.
  static QString finishedTitle();
  static QString finishedRunHint();
};

class FlowBuilderCoach {
 public:
  explicit FlowBuilderCoach(QList<FlowCoachStep> steps = buildFlowBuilderCoachSteps());

  const QList<FlowCoachStep>& steps() const { return steps_; }
  int stepCount() const { return int(steps_.size()); }
  // The current step; equal to stepCount() when the chart is finished.
  int index() const { return index_; }
  bool finished() const { return index_ >= stepCount(); }
  // The message the balloon shows; cleared whenever the index changes.
  const std::optional<QString>& lastHint() const { return lastHint_; }
  // The step at index(), or null when finished.
  const FlowCoachStep* currentStep() const;

  // The check after a user action (the arrow and node it concerns, if any).
  FlowCoachResult apply(FlowchartModel& document, const FlowCoachContext& context, FlowCoachAction action,
                        const std::optional<Edge>& arrow = std::nullopt,
                        const std::optional<FlowNode>& node = std::nullopt);
  // Moves over every step whose goal is met: advance when it moved, else idle.
  FlowCoachResult validate(const FlowchartModel& document, const FlowCoachContext& context);
  // A manual skip or step back; false (and nothing changes) at the ends.
  bool nextStep();
  bool prevStep();

  // The arrow joins two parts of the target chart (Start → Input, Input →
  // Condition, Condition → either output, either output → Stop); labels and
  // ports do not matter.
  static bool edgeAllowed(const Edge& arrow, const FlowchartModel& document);
  // Leads to Stop from the Yes or the No output.
  static bool isStopLink(const Edge& arrow, const FlowchartModel& document);
  // The step that draws this arrow: 12 from the Yes output to Stop, 14 from
  // the No output; none for every other arrow.
  static std::optional<int> guidedStepForEdge(const Edge& arrow, const FlowchartModel& document);
  // Adds an arrow from → to labelled by nextBranchLabel unless one exists (any label).
  static void ensureEdge(FlowchartModel& document, NodeId from, NodeId to);

  // The label of a new arrow leaving the node: for a decision (diamond) "Ya"
  // while none of its labelled outgoing arrows carries a yes-word, then
  // "Tidak" while it has fewer than two labelled outgoing arrows, then none;
  // none for every other node and for a missing one.
  static std::optional<QString> nextBranchLabel(const FlowchartModel& document, NodeId sourceId);
  // "ya", "yes", "true", "1", "y", "benar", trimmed and in any letter case.
  static bool isYesLabel(const QString& label);

 private:
  bool advance(const FlowchartModel& document, const FlowCoachContext& context);
  void moveTo(int index);

  QList<FlowCoachStep> steps_;
  int index_ = 0;
  std::optional<QString> lastHint_;
};
