// The guided builder's engine on a bare document whose listener validates the
// builder inside every change, as the workbench's does.
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "services/coach/coach_roles.h"
#include "services/coach/flow_builder_coach.h"

namespace {

// Drives the guided builder without a window: tests set up small charts in a CoachDoc, change the
// model or report an action, and check the step index, the message and what is left in the chart.
// A change that is also reported reaches the coach twice, first through the listener's validate,
// which can already move the step on, then through apply, which works with the step that is
// current by then. The index counts from 0, while comments and the payload table count steps from
// 1. Start and Stop take ids 1 and 2, so the tests number their own nodes from 3.
constexpr quint32 kYellow = 0xFFFFCA28;

struct CoachDoc {
  FlowchartModel model;
  FlowBuilderCoach coach;
  FlowCoachContext ctx;
  int validations = 0;

  CoachDoc() {
    // Connected before the first add, so even Start and Stop are validated as they go in. The
    // lambda runs inside the emitting model call, so a test can read the coach's new step as soon
    // as that call returns.
    QObject::connect(&model, &FlowchartModel::changed, [this] {
      ++validations;
      coach.validate(model, ctx);
    });
    add(FlowNode(1, {400, 80}, "Start", 0xFF4CAF50, FlowNodeShape::rounded, {}, {}, {}, {}, {}, true));
    add(FlowNode(2, {400, 720}, "Stop", 0xFFEF5350, FlowNodeShape::rounded, {}, {}, {}, {}, {}, true));
  }
  // A separate void function because a fatal assertion cannot stand in the constructor. On failure
  // it leaves only this function, and the caller goes on.
  void add(const FlowNode& n) { ASSERT_TRUE(model.addNode(n)); }
  static FlowNode input(NodeId id, QPointF at, const QString& payload = {}) {
    return FlowNode(id, at, "Input", kYellow, FlowNodeShape::parallelogram, payload, QString("input"), {}, {}, {}, true);
  }
  // Shares colour and shape with input(); only the title and the string after the payload tell the
  // two apart.
  static FlowNode output(NodeId id, QPointF at, const QString& payload = {}) {
    return FlowNode(id, at, "Output", kYellow, FlowNodeShape::parallelogram, payload, QString("output"), {}, {}, {},
                    true);
  }
  static FlowNode cond(NodeId id, QPointF at, const QString& payload = {}) {
    return FlowNode(id, at, "Kondisi", 0xFFFFA726, FlowNodeShape::diamond, payload, {}, {}, {}, {}, true);
  }
  // The workbench's drop: the node, the automatic arrow from `anchor`, then the report.
  FlowCoachResult drop(const FlowNode& n, std::optional<NodeId> anchor) {
    // The order matters: node and arrow each fire the listener, so validate has seen both before
    // apply gets the report. The id must be new, since the node is looked up again by it and
    // dereferenced.
    model.addNode(n);
    if (anchor) model.addEdge(Edge(*anchor, n.id, FlowBuilderCoach::nextBranchLabel(model, *anchor)));
    return coach.apply(model, ctx, FlowCoachAction::nodeAdded, std::nullopt, *model.findNode(n.id));
  }
  // The whole target chart: 3 Input, 4 Condition, 5 Yes output, 6 No output.
  void buildTarget(bool withPayloads) {
    add(input(3, {400, 200}, withPayloads ? "'Masukkan nilai'" : ""));
    add(cond(4, {400, 340}, withPayloads ? "nilai % 2 == 0" : ""));
    add(output(5, {400, 480}, withPayloads ? "nilai + ' Bilangan Genap'" : ""));
    add(output(6, {650, 340}, withPayloads ? "nilai + ' Bilangan Ganjil'" : ""));
    // Each label is asked for just before its arrow is added, when the model holds only the
    // earlier ones. That is why 4 -> 5 stands before 4 -> 6. The order also fixes the positions
    // tests rely on: edges()[0] is 1 -> 3 and edges()[2] is 4 -> 5.
    for (auto [a, b] : {std::pair{1, 3}, {3, 4}, {4, 5}, {4, 6}})
      model.addEdge(Edge(a, b, FlowBuilderCoach::nextBranchLabel(model, a)));
  }
  bool hasEdge(NodeId a, NodeId b) const { return coach::hasEdge(model, a, b); }
  QString instruction() const { return coach.currentStep() ? coach.currentStep()->instruction : QString(); }
};

// Output 5 is inserted first but lies 200 to the right and 100 below the condition, while 6 lies
// 50 straight below it. So 6 takes the Yes role and 5 is left for the No role. In the second chart
// the single output could fit both places, and it must not be counted twice.
TEST(CoachRoles, YesOutputIsTheNearestBelowTheConditionNotTheFirstInOrder) {
  CoachDoc d;
  d.add(CoachDoc::cond(4, {400, 200}));
  d.add(CoachDoc::output(5, {600, 300}));
  d.add(CoachDoc::output(6, {400, 250}));
  EXPECT_EQ(coach::belowOutputOf(d.model)->id, 6);
  EXPECT_EQ(coach::rightOutputOf(d.model)->id, 5);

  CoachDoc only;
  only.add(CoachDoc::cond(4, {400, 200}));
  only.add(CoachDoc::output(5, {600, 300}));
  EXPECT_EQ(coach::belowOutputOf(only.model)->id, 5) << "below and right: the Yes output";
  EXPECT_FALSE(coach::rightOutputOf(only.model).has_value());
}

TEST(CoachSteps, PayloadsMatchWithQuotesAndBlanksButNotOtherCase) {
  struct Case {
    int step;  // counted from 1
    const char* payload;
    bool done;
  };
  // Step 2 accepts a matching pair of either quote, or none, and drops blanks even between the
  // words. Steps 6 and 9 are stricter because their text is printed: one or more blanks must
  // follow the opening quote, and blanks between the words count exactly.
  const Case cases[] = {
      {2, "'Masukkan nilai'", true},
      {2, "\"Masukkan nilai\"", true},
      {2, "Masukkan nilai", true},
      {2, "Masukkannilai", true},
      {2, "masukkan nilai", false},
      {2, "'Masukkan nilai\"", false},
      {4, "nilai % 2 == 0", true},
      {4, "  nilai%2  ==0 ", true},
      {4, "(nilai % 2 == 0)", false},
      {6, "nilai + ' Bilangan Genap'", true},
      {6, "nilai+'   Bilangan Genap'", true},
      {6, "nilai + 'Bilangan Genap'", false},           // no blank after the quote
      {6, "nilai + \" Bilangan Genap\"", false},        // double quotes
      {6, "nilai + ' Bilangan  Genap'", false},         // two blanks between the words
      {6, "nilai + ' bilangan genap'", false},
      {9, "nilai + ' Bilangan Ganjil'", true},
      {9, "nilai + 'Bilangan Ganjil'", false},
      {9, "nilai + ' Bilangan Genap'", false},
  };
  for (const Case& c : cases) {
    // A fresh chart with empty payloads for each case, so that no earlier payload can affect the
    // result.
    CoachDoc d;
    d.buildTarget(false);
    // The node whose payload each step asks for: step 2 the Input, 4 the condition, 6 the Yes
    // output, 9 the No output.
    const NodeId id = c.step == 2 ? 3 : c.step == 4 ? 4 : c.step == 6 ? 5 : 6;
    d.model.updateNode(id, FlowNodeChanges{.payload = QString(c.payload)});
    // The step's own check is called directly, so the result does not depend on which step the
    // coach has reached.
    EXPECT_EQ(d.coach.steps()[c.step - 1].isDone(d.model, d.ctx), c.done) << "step " << c.step << ": " << c.payload;
  }
}

TEST(CoachEngine, EnsureEdgeLeavesAnExistingArrowWhateverItsLabel) {
  CoachDoc d;
  d.buildTarget(false);
  d.model.updateEdgeLabel(d.model.edges()[2], QString("apa saja"));  // 4 -> 5
  // Read after the label edit, so the comparison below covers ensureEdge alone. Both numbers must
  // stay the same: an arrow that is already there may not cost a revision or an undo entry.
  const quint64 revision = d.model.revision();
  const int history = d.model.historyIndex();
  FlowBuilderCoach::ensureEdge(d.model, 4, 5);
  EXPECT_EQ(d.model.revision(), revision);
  EXPECT_EQ(d.model.historyIndex(), history);
  FlowBuilderCoach::ensureEdge(d.model, 5, 2);
  EXPECT_TRUE(d.hasEdge(5, 2));
}

TEST(CoachEngine, PlacedNodesAreCheckedAgainstTheStep) {
  {  // An Input above Start stays, is linked from Start, and step 1 stays with the place hint.
    CoachDoc d;
    // y grows downwards. With Start at 400 and Stop at 720, an Input at 200 is above Start, and
    // the later move to 560 puts it between them.
    d.model.updateNode(1, FlowNodeChanges{.position = QPointF(400, 400)});
    const FlowCoachResult r = d.drop(CoachDoc::input(3, {400, 200}), std::nullopt);
    EXPECT_EQ(r.verdict, FlowCoachVerdict::repair);
    EXPECT_EQ(r.message, "Posisi belum tepat — seret node ke di bawah node Start (di atas node Stop).");
    EXPECT_TRUE(r.modelChanged) << "the arrow from Start was drawn";
    EXPECT_TRUE(d.hasEdge(1, 3));
    EXPECT_EQ(d.coach.index(), 0);
    // Dragged between Start and Stop: the change completes the step at once.
    d.model.updateNode(3, FlowNodeChanges{.position = QPointF(400, 560)});
    // Nothing is reported here: the listener's validate alone moves the step on and clears the
    // hint.
    EXPECT_EQ(d.coach.index(), 1);
    EXPECT_FALSE(d.coach.lastHint().has_value());
  }
  {  // A Proses node in step 1 is removed with the wrong-type message.
    CoachDoc d;
    const FlowCoachResult r =
        d.drop(FlowNode(3, {400, 300}, "Proses", 0xFF42A5F5, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true), 1);
    EXPECT_EQ(r.verdict, FlowCoachVerdict::repair);
    EXPECT_EQ(r.message, "Node Proses tidak diperlukan — dihapus. Tambahkan node Input dari panel Palette.");
    EXPECT_EQ(d.model.findNode(3), nullptr);
    // The automatic arrow from Start has to go together with the node.
    EXPECT_TRUE(d.model.edges().isEmpty());
  }
  {  // The Input below Start completes step 1 during the insertion; the report then works with step 2.
    CoachDoc d;
    const FlowCoachResult r = d.drop(CoachDoc::input(3, {400, 300}), 1);
    EXPECT_EQ(d.coach.index(), 1);
    EXPECT_EQ(r.message, "Node Input sudah ada — fokus: klik 2x node Input lalu isi payload: 'Masukkan nilai'.");
    // A second Input is removed.
    d.drop(CoachDoc::input(4, {400, 500}), 3);
    EXPECT_EQ(d.model.findNode(4), nullptr);
    EXPECT_EQ(d.coach.index(), 1);
  }
  {  // With every role in place, a node dropped in a missingAny step is removed.
    CoachDoc d;
    d.buildTarget(true);
    // Step 7 waits for a click on the condition, which no chart can supply, so the index stops at
    // 6 although the No output of step 9 is already filled in.
    EXPECT_EQ(d.coach.index(), 6) << "steps 1 to 6 are met by the chart";
    for (const FlowNode& n : {CoachDoc::input(7, {900, 600}), CoachDoc::cond(8, {900, 600}),
                              CoachDoc::output(9, {900, 600})}) {
      d.drop(n, std::nullopt);
      EXPECT_EQ(d.model.findNode(n.id), nullptr) << n.title.toStdString();
    }
  }
}

TEST(CoachEngine, ArrowsOutsideTheStepAreRemovedAndTargetArrowsKept) {
  CoachDoc d;
  d.buildTarget(true);
  ASSERT_EQ(d.coach.index(), 6);
  // Yes output to Stop before its step.
  d.model.addEdge(Edge(5, 2));
  // The listener's validate leaves the new arrow alone; it is the report that removes it. A new
  // arrow is the last in the list.
  FlowCoachResult r = d.coach.apply(d.model, d.ctx, FlowCoachAction::edgeCreated, d.model.edges().last());
  EXPECT_EQ(r.verdict, FlowCoachVerdict::repair);
  EXPECT_EQ(r.message, "Panah ini menyusul langkah lain — ikuti urutan panduan. Klik node Kondisi");
  EXPECT_FALSE(d.hasEdge(5, 2));

  // Start to Stop, at this step and at the last one.
  for (int skip : {0, 8}) {
    // Manual moves do not need the step to be done: 6 + 8 = 14, the last of the 15 steps. An arrow
    // that is no part of the target chart is refused there too.
    for (int i = 0; i < skip; ++i) d.coach.nextStep();
    d.model.addEdge(Edge(1, 2));
    r = d.coach.apply(d.model, d.ctx, FlowCoachAction::edgeCreated, d.model.edges().last());
    EXPECT_EQ(r.verdict, FlowCoachVerdict::repair) << d.coach.index();
    EXPECT_FALSE(d.hasEdge(1, 2)) << d.coach.index();
  }
  ASSERT_EQ(d.coach.index(), 14);

  // Start -> Input taken away (a second tap in Arrow Mode): put back at once.
  const Edge startInput = d.model.edges()[0];
  d.model.removeEdge(startInput);
  r = d.coach.apply(d.model, d.ctx, FlowCoachAction::edgeRemoved, startInput);
  EXPECT_EQ(r.message, "Panah dibutuhkan untuk simulasi — dipulihkan. Klik node Stop");
  EXPECT_TRUE(d.hasEdge(1, 3));
  // Asked before a deletion while the arrow still exists: refused.
  r = d.coach.apply(d.model, d.ctx, FlowCoachAction::edgeRemoved, d.model.edges().last());
  // The same action is used for both cases; whether the arrow is still in the model decides
  // between restoring it and refusing the deletion.
  EXPECT_EQ(r.message, "Panah bagian flowchart ini dibutuhkan — penghapusan dibatalkan.");
  EXPECT_EQ(d.coach.lastHint(), r.message);
}

TEST(CoachEngine, ManualStepsStopAtTheEndsAndFinishedReportsIdle) {
  CoachDoc d;
  EXPECT_FALSE(d.coach.prevStep());
  d.coach.apply(d.model, d.ctx, FlowCoachAction::paletteTouched);
  ASSERT_TRUE(d.coach.lastHint().has_value());
  EXPECT_TRUE(d.coach.nextStep());
  EXPECT_FALSE(d.coach.lastHint().has_value()) << "moving clears the hint";
  // Runs on past the last step. Index 15 means finished: there is no current step, and further
  // calls change nothing.
  while (d.coach.nextStep()) {
  }
  EXPECT_EQ(d.coach.index(), 15);
  EXPECT_EQ(d.coach.currentStep(), nullptr);
  EXPECT_FALSE(d.coach.nextStep());
  EXPECT_EQ(d.coach.index(), 15);

  d.model.addEdge(Edge(1, 2));
  // Read after the arrow is in, so it shows that a finished coach leaves alone the Start to Stop
  // arrow it removes during the steps.
  const quint64 revision = d.model.revision();
  const FlowCoachResult r = d.coach.apply(d.model, d.ctx, FlowCoachAction::edgeCreated, d.model.edges().last());
  EXPECT_EQ(r.verdict, FlowCoachVerdict::idle);
  EXPECT_FALSE(r.modelChanged);
  EXPECT_EQ(d.model.revision(), revision);
  EXPECT_EQ(d.coach.validate(d.model, d.ctx).verdict, FlowCoachVerdict::idle);
  EXPECT_TRUE(d.coach.prevStep());
  EXPECT_EQ(d.coach.index(), 14);
}

// The text carries the enumeration's name and a dot before the value's own name.
TEST(CoachEngine, TextFormsOfTheEnumerations) {
  EXPECT_EQ(flowCoachVerdictName(FlowCoachVerdict::advance), "FlowCoachVerdict.advance");
  EXPECT_EQ(flowCoachActionName(FlowCoachAction::connectModeToggled), "FlowCoachAction.connectModeToggled");
}

}  // namespace
