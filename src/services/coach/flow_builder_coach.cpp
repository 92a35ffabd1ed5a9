/*
 * Checks a flowchart against a list of steps and corrects it as the learner works. apply() takes
 * one reported action, first undoes or completes it where the current step or the target chart
 * calls for that, and then lets advance() move index_ over each step in a row whose test passes;
 * validate() does only this second part and leaves the document alone. Both share index_ and
 * lastHint_: moving the index drops the hint, and a repair stores a new one. The static functions
 * judge single arrows by the roles that coach:: finds in the document at that moment.
 */
#include "services/coach/flow_builder_coach.h"

#include "models/flowchart_model.h"
#include "services/coach/coach_roles.h"

// The switch has no default, so a compiler that warns about unhandled enumerators can point to a
// new one; a value outside the enum gives a null string.
QString flowCoachVerdictName(FlowCoachVerdict verdict) {
  switch (verdict) {
    case FlowCoachVerdict::idle: return QStringLiteral("FlowCoachVerdict.idle");
    case FlowCoachVerdict::advance: return QStringLiteral("FlowCoachVerdict.advance");
    case FlowCoachVerdict::repair: return QStringLiteral("FlowCoachVerdict.repair");
  }
  return {};
}

QString flowCoachActionName(FlowCoachAction action) {
  switch (action) {
    case FlowCoachAction::paletteTouched: return QStringLiteral("FlowCoachAction.paletteTouched");
    case FlowCoachAction::connectModeToggled: return QStringLiteral("FlowCoachAction.connectModeToggled");
    case FlowCoachAction::nodeAdded: return QStringLiteral("FlowCoachAction.nodeAdded");
    case FlowCoachAction::nodeRemoved: return QStringLiteral("FlowCoachAction.nodeRemoved");
    case FlowCoachAction::nodeSelected: return QStringLiteral("FlowCoachAction.nodeSelected");
    case FlowCoachAction::nodeEdited: return QStringLiteral("FlowCoachAction.nodeEdited");
    case FlowCoachAction::edgeCreated: return QStringLiteral("FlowCoachAction.edgeCreated");
    case FlowCoachAction::edgeRemoved: return QStringLiteral("FlowCoachAction.edgeRemoved");
  }
  return {};
}

FlowBuilderCoach::FlowBuilderCoach(QList<FlowCoachStep> steps) : steps_(std::move(steps)) {}

// The pointer leads into steps_, which stays unchanged after construction, so it holds while this
// object lives; with 15 steps it is null at index_ 15.
const FlowCoachStep* FlowBuilderCoach::currentStep() const {
  return index_ >= 0 && index_ < stepCount() ? &steps_[index_] : nullptr;
}

// All moves go through here, so that a hint left from before the move is dropped with it.
void FlowBuilderCoach::moveTo(int index) {
  index_ = index;
  lastHint_.reset();
}

bool FlowBuilderCoach::advance(const FlowchartModel& document, const FlowCoachContext& context) {
  bool moved = false;
  // Each step's test is copied first: a test never changes the document, but
  // the list entry must not be read after the index has moved past it.
  while (const FlowCoachStep* step = currentStep()) {
    const FlowCoachStep::DoneFn done = step->isDone;
    // A step without a test ends the walk, so only nextStep() gets past it. With steps 3 and 4 met
    // and step 5 open, one call takes index_ from 3 to 5.
    if (!done || !done(document, context)) break;
    moveTo(index_ + 1);
    moved = true;
  }
  return moved;
}

// When nothing moves, lastHint_ stays as it is, so a check that follows a repair does not wipe its
// message.
FlowCoachResult FlowBuilderCoach::validate(const FlowchartModel& document, const FlowCoachContext& context) {
  if (advance(document, context)) return {FlowCoachVerdict::advance, std::nullopt, false};
  return {};
}

bool FlowBuilderCoach::nextStep() {
  if (index_ >= stepCount()) return false;
  moveTo(index_ + 1);
  return true;
}

// Stepping back onto a step whose goal is still met lasts only until the next validate(), which
// moves forward over it again.
bool FlowBuilderCoach::prevStep() {
  if (index_ < 1) return false;
  moveTo(index_ - 1);
  return true;
}

namespace {

// Removes this arrow record, or when the caller holds a value that is no
// longer the document's, the first arrow with the same ends and label.
void removeArrow(FlowchartModel& document, const Edge& arrow) {
  if (document.removeEdge(arrow)) return;
  for (const Edge& e : document.edges())
    if (e.sameEnds(arrow)) {
      // removeEdge() changes the list being walked, so the arrow is copied first and the loop is
      // left right after the removal.
      const Edge copy = e;
      document.removeEdge(copy);
      return;
    }
}

}  // namespace

FlowCoachResult FlowBuilderCoach::apply(FlowchartModel& document, const FlowCoachContext& context,
                                        FlowCoachAction action, const std::optional<Edge>& arrowIn,
                                        const std::optional<FlowNode>& nodeIn) {
  const FlowCoachStep* current = currentStep();
  if (!current) return {};
  // The step this call started with: its texts are used even when the
  // document's listener moves the index on during the call.
  const FlowCoachStep step = *current;
  const std::optional<Edge> arrow = arrowIn;
  const std::optional<FlowNode> node = nodeIn;
  // The step's hint function gets pointers to these copies, so they stay valid after the node or
  // arrow has been taken out of the document.
  const FlowNode* nodePtr = node ? &*node : nullptr;
  const Edge* arrowPtr = arrow ? &*arrow : nullptr;
  // Evaluated only when called, so after a removal the hint function sees the document without the
  // refused node or arrow.
  auto hintFor = [&]() -> std::optional<QString> {
    return step.hint ? step.hint(action, nodePtr, arrowPtr, document, context) : std::nullopt;
  };
  // Called after the document changes: a listener that moves the index during them clears
  // lastHint_, and a hint stored earlier would be lost.
  auto repair = [&](const QString& message, bool changed) {
    lastHint_ = message;
    return FlowCoachResult{FlowCoachVerdict::repair, message, changed};
  };

  // Becomes true when arrows around a placed node are removed or added, and reaches the caller as
  // modelChanged in the results at the end.
  bool linked = false;
  if (action == FlowCoachAction::nodeAdded && node) {
    if (step.accepts && !step.accepts(*node, document)) {
      document.removeNode(node->id);
      const std::optional<QString> hint = hintFor();
      return repair(hint ? *hint : QStringLiteral("Node tidak diperlukan — dihapus. ") + step.instruction, true);
    }
    // Leaves the placed node with incoming arrows from its required predecessor only: if P must
    // lead to N and the document has X → N, that arrow goes and P → N is added.
    if (const std::optional<NodeId> before = step.prevFor ? step.prevFor(*node, document) : std::nullopt) {
      // Copies: every removal notifies, and the listener may run the builder.
      QList<Edge> wrong;
      for (const Edge& e : document.edges())
        if (e.to == node->id && e.from != *before) wrong << e;
      // removeEdge() stands before the || so that it runs for every arrow; the other way round,
      // the first success would skip the rest.
      for (const Edge& e : wrong) linked = document.removeEdge(e) || linked;
      // ensureEdge() makes the same test, but it is needed here so that linked is set only when
      // the arrow was missing.
      if (!coach::hasEdge(document, before, node->id)) {
        ensureEdge(document, *before, node->id);
        linked = true;
      }
    }
  }

  if (action == FlowCoachAction::edgeCreated && arrow) {
    const std::optional<int> guided = guidedStepForEdge(*arrow, document);
    // A Stop link is part of the target chart and edgeAllowed() would pass it, so its turn is
    // tested separately: at index_ 11 the arrow of step 12 is early and is removed, at index_ 12
    // it stays.
    const bool early = guided && *guided > index_;
    if (early || !edgeAllowed(*arrow, document)) {
      removeArrow(document, *arrow);
      if (early)
        return repair(QStringLiteral("Panah ini menyusul langkah lain — ikuti urutan panduan. ") + step.instruction,
                      true);
      const std::optional<QString> hint = hintFor();
      return repair(hint ? *hint : QStringLiteral("Panah tidak diperlukan — dihapus. ") + step.instruction, true);
    }
  }

  // Only arrows of the target chart are put back; the removal of another arrow goes on to the
  // ordinary step check below.
  if (action == FlowCoachAction::edgeRemoved && arrow && edgeAllowed(*arrow, document)) {
    if (coach::hasEdge(document, arrow->from, arrow->to))
      return repair(QStringLiteral("Panah bagian flowchart ini dibutuhkan — penghapusan dibatalkan."), true);
    // The label is worked out anew, not taken from the removed arrow: with "Ya" still on the other
    // branch, the restored one gets "Tidak".
    ensureEdge(document, arrow->from, arrow->to);
    return repair(QStringLiteral("Panah dibutuhkan untuk simulasi — dipulihkan. ") + step.instruction, true);
  }

  if (advance(document, context)) return {FlowCoachVerdict::advance, std::nullopt, linked};

  // A removed node gets this fixed message without asking the step's hint function; for other
  // actions an empty hint counts as none and the result is idle.
  const std::optional<QString> message =
      action == FlowCoachAction::nodeRemoved
          ? std::optional<QString>(QStringLiteral("Node dihapus — sesuaikan kembali agar cocok dengan panduan. ") +
                                   step.instruction)
          : hintFor();
  if (message && !message->isEmpty()) return repair(*message, linked);
  return {FlowCoachVerdict::idle, std::nullopt, linked};
}

// A role that has no node yet makes every pair containing it false, and direction counts: Start →
// Input passes, Input → Start does not.
bool FlowBuilderCoach::edgeAllowed(const Edge& arrow, const FlowchartModel& document) {
  const std::optional<FlowNode> start = coach::startOf(document), stop = coach::stopOf(document);
  const std::optional<FlowNode> input = coach::inputOf(document), cond = coach::condOf(document);
  const std::optional<FlowNode> yes = coach::belowOutputOf(document), no = coach::rightOutputOf(document);
  auto is = [&](const std::optional<FlowNode>& a, const std::optional<FlowNode>& b) {
    return a && b && arrow.from == a->id && arrow.to == b->id;
  };
  return is(start, input) || is(input, cond) || is(cond, yes) || is(cond, no) || is(yes, stop) || is(no, stop);
}

bool FlowBuilderCoach::isStopLink(const Edge& arrow, const FlowchartModel& document) {
  const std::optional<FlowNode> stop = coach::stopOf(document);
  if (!stop || arrow.to != stop->id) return false;
  const std::optional<FlowNode> yes = coach::belowOutputOf(document), no = coach::rightOutputOf(document);
  return (yes && arrow.from == yes->id) || (no && arrow.from == no->id);
}

// The numbers count from zero like index_, with which apply() compares them.
std::optional<int> FlowBuilderCoach::guidedStepForEdge(const Edge& arrow, const FlowchartModel& document) {
  if (!isStopLink(arrow, document)) return std::nullopt;
  const std::optional<FlowNode> yes = coach::belowOutputOf(document);
  return yes && arrow.from == yes->id ? 12 : 14;
}

void FlowBuilderCoach::ensureEdge(FlowchartModel& document, NodeId from, NodeId to) {
  if (coach::hasEdge(document, from, to)) return;
  document.addEdge(Edge(from, to, nextBranchLabel(document, from)));
}

bool FlowBuilderCoach::isYesLabel(const QString& label) {
  static const QStringList kYes{QStringLiteral("ya"), QStringLiteral("yes"), QStringLiteral("true"),
                                QStringLiteral("1"),  QStringLiteral("y"),   QStringLiteral("benar")};
  return kYes.contains(label.trimmed().toLower());
}

std::optional<QString> FlowBuilderCoach::nextBranchLabel(const FlowchartModel& document, NodeId sourceId) {
  const FlowNode* source = document.findNode(sourceId);
  if (!source || source->shape != FlowNodeShape::diamond) return std::nullopt;
  int labelled = 0;
  bool yes = false;
  for (const Edge& e : document.edges()) {
    if (e.from != sourceId || !e.label || e.label->isEmpty()) continue;
    ++labelled;
    yes = yes || isYesLabel(*e.label);
  }
  // The yes test comes first, so a decision with only a "Tidak" arrow gets "Ya" next. Starting
  // from no arrows, the labels run "Ya", "Tidak", then none; arrows without a label are not
  // counted.
  if (!yes) return QStringLiteral("Ya");
  if (labelled < 2) return QStringLiteral("Tidak");
  return std::nullopt;
}

QString CoachBalloonState::finishedTitle() {
  return QStringLiteral("Flowchart lengkap! Kedua cabang (Ya / Tidak) sudah tersambung ke Stop.");
}

QString CoachBalloonState::finishedRunHint() {
#ifdef Q_OS_MACOS
  const QString runKey = QStringLiteral("⌘R");
#else
  const QString runKey = QStringLiteral("Ctrl+R");
#endif
  return QStringLiteral("Pilih tab 'Simulasi' lalu tekan Run (F5 / ") + runKey +
         QStringLiteral(") untuk menjalankan simulasi dan melihat variabel 'nilai' bekerja.");
}
