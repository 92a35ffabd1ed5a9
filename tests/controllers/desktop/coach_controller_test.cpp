// The guided builder on the workbench's real canvas rules (drops with the
// automatic arrow, taps, Arrow Mode), without a window.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "controllers/desktop/coach_controller.h"
#include "controllers/desktop/document_controller.h"
#include "fake_dialogs.h"
#include "services/editing/doc_op_queue.h"
#include "services/execution/flow_executor.h"
#include "support/qrv_process.h"
#include "workbench_fixture.h"

namespace {

// Plays the guided flowchart exercise through the calls that drops, taps and mode switches make,
// and checks the coach's step, its repairs and the finished chart. One bench answers the coach's
// request for a new chart at once, so its tests run without waiting. The other uses the real
// document controller, whose New goes through a queue and may ask a question, so its tests must
// let the event loop run before they look at the result. The remaining tests run the exercise
// through the qrv program and destroy the controllers in an unusual order.
struct CoachBench : Bench {
  std::unique_ptr<CoachController> coach;
  int newCalls = 0;
  // False plays a user who cancels New: the chart stays untouched and the coach must not start.
  bool newAnswer = true;

  CoachBench() {
    coach = std::make_unique<CoachController>(*wb);
    // Stands in for New and answers before it returns. Start takes id 1 and Stop id 2, so the
    // first item dropped gets id 3, which the tests rely on. The anchor is set last, after the
    // transient state is reset, so that the first drop is linked from Start.
    coach->setNewFlowchart([this](std::function<void(bool)> done) {
      ++newCalls;
      if (!newAnswer) return done(false);
      model.restoreSnapshot(Json::parse(R"({"nextId": 1, "nodes": [], "edges": []})"));
      start(1, {400, 80});
      stop(2, {400, 720});
      wb->resetDocumentTransientState();
      wb->setAutoConnectFromId(1);
      done(true);
    });
  }
  // The coach refers to the workbench, which belongs to the base class, so it has to go first.
  ~CoachBench() { coach.reset(); }

  // A palette item dropped so that its centre lands on `centre` (snapping on).
  void drop(const QString& item, QPointF centre) {
    // A dropped item is centred 60 left of and 25 above the drop point, then snapped; for a centre
    // of (400, 240) the drop is at (460, 265). A failed ASSERT here leaves only this helper, and
    // the calling test goes on.
    ASSERT_TRUE(canvas->dropPayload(paletteItem(item)->toJson(), centre + QPointF(60, 25)));
  }
  // Typing in the Properties panel.
  void payload(NodeId id, const QString& text) { model.updateNode(id, FlowNodeChanges{.payload = text}); }
  // Changing the tab and telling the coach are two separate calls, and a test that wants the step
  // to count needs both.
  void palette() {
    wb->updateLayout([](WorkbenchLayout& l) { l.sidebarTab = SidebarTab::palette; });
    wb->coachApply(FlowCoachAction::paletteTouched);
  }
  // A toggle, not a switch to on: called while Arrow Mode is active, it turns the mode off.
  void arrowMode() {
    wb->setConnectMode(!wb->connectMode());
    wb->coachApply(FlowCoachAction::connectModeToggled);
  }
  // Counts from 0, while the balloon's step number counts from 1. Needs a coach that has been
  // started.
  int index() const { return coach->coach()->index(); }
  // The executor uses one callback for both directions: for input it returns the answer, for
  // output it collects the text and returns nothing. Every input in the chart gets the same
  // answer.
  QString run(const QString& answer) {
    QStringList printed;
    const FlowExecutorResult r = FlowExecutor(model, [&](const QString& text, bool isInput) -> std::optional<QString> {
                                   if (isInput) return answer;
                                   printed << text;
                                   return std::nullopt;
                                 }).run();
    EXPECT_TRUE(r.success) << r.error.value_or("").toStdString();
    return printed.join("\n");
  }
};

TEST(CoachController, StartSetsUpTheCanvasAndCancelKeepsTheDocument) {
  CoachBench b;
  b.newAnswer = false;
  b.coach->start();
  EXPECT_FALSE(b.coach->running()) << "New was cancelled";
  b.newAnswer = true;
  // These settings are the opposite of what the exercise needs, so the checks after the start
  // prove that the coach sets them itself.
  b.wb->setConnectMode(true);
  b.wb->setAutoConnect(false);
  b.wb->updateLayout([](WorkbenchLayout& l) {
    l.sidebarTab = SidebarTab::examples;
    l.simulationCollapsed = true;
  });
  b.coach->start();
  ASSERT_TRUE(b.coach->running());
  EXPECT_TRUE(b.wb->autoConnect());
  EXPECT_FALSE(b.wb->connectMode());
  EXPECT_FALSE(b.wb->navigateMode());
  EXPECT_EQ(b.wb->layout().sidebarTab, SidebarTab::palette);
  EXPECT_FALSE(b.wb->layout().simulationCollapsed);
  EXPECT_EQ(b.coach->simPanelTab(), 1);
  const CoachBalloonState s = b.coach->balloonState();
  EXPECT_EQ(s.stepNumber, 1);
  EXPECT_EQ(s.totalSteps, 15);
  EXPECT_FALSE(s.canPrev);
  EXPECT_TRUE(s.canNext);
  b.coach->start();
  // One call for the cancelled start and one for the accepted start; the third start must not ask
  // for a new chart, which would wipe the exercise.
  EXPECT_EQ(b.newCalls, 2) << "a running coach is not started again";

  b.drop("Input", {400, 240});
  const qsizetype nodes = b.model.nodes().size();
  b.coach->cancel();
  EXPECT_FALSE(b.coach->running());
  EXPECT_EQ(b.coach->simPanelTab(), 0);
  EXPECT_EQ(b.model.nodes().size(), nodes);
  // After a cancel the balloon state is empty, with no steps at all.
  EXPECT_EQ(b.coach->balloonState().totalSteps, 0);
}

// The builder on the workbench's own New: its questions, its queue, and the
// cancel that New does first.
struct CoachOnNew : Bench {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  DocOpQueue queue;
  std::unique_ptr<DocumentController> doc;
  std::unique_ptr<CoachController> coach;
  CoachOnNew() {
    doc = std::make_unique<DocumentController>(*wb, queue, dialogs, *prefs);
    // Keeps the autosave inside the temporary directory, so a test run cannot touch a real
    // autosave file.
    doc->setAutosavePath(dir.filePath("autosave.json"));
    coach = std::make_unique<CoachController>(*wb);
    coach->useDocuments(*doc);
  }
  // Reverse order of construction: the coach uses the document controller, which in turn uses the
  // queue and the dialogs.
  ~CoachOnNew() {
    coach.reset();
    doc.reset();
  }
  // Lets the queued New answer.
  bool settle() {
    // Runs the event loop for up to five seconds. Both conditions matter: the coach must have its
    // answer, and the queue must be empty so that no later operation can still change the chart.
    return QTest::qWaitFor([&] { return !coach->starting() && queue.pending() == 0; }, 5000);
  }
  void drop(const QString& item, QPointF centre) {
    ASSERT_TRUE(canvas->dropPayload(paletteItem(item)->toJson(), centre + QPointF(60, 25)));
  }
  QStringList titles() const {
    QStringList out;
    for (const FlowNode& n : model.nodes()) out << n.title;
    return out;
  }
};

TEST(CoachController, StartAwaitsTheWorkbenchNewWithItsQuestions) {
  CoachOnNew b;
  b.node(1, {400, 300}, "x = 1");
  ASSERT_TRUE(b.doc->isDirty());

  // "Cancel" in the unsaved-changes question: no builder, the chart stays.
  b.dialogs.choices = {0};
  b.coach->start();
  // The start only puts New in the queue; until that answers, the coach is starting but not yet
  // running.
  EXPECT_TRUE(b.coach->starting());
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(b.dialogs.asked, QStringList{"Unsaved Changes"});
  EXPECT_FALSE(b.coach->running());
  EXPECT_EQ(b.titles(), QStringList{"x = 1"});

  // "Discard": New's own cancel of the builder does not end this start.
  b.dialogs.choices = {1};
  b.coach->start();
  EXPECT_FALSE(b.coach->running()) << "the builder waits for New";
  ASSERT_TRUE(b.settle());
  ASSERT_TRUE(b.coach->running());
  EXPECT_EQ(b.coach->coach()->index(), 0);
  EXPECT_EQ(b.coach->simPanelTab(), 1);
  EXPECT_EQ(b.titles(), (QStringList{"Start", "Stop"}));
  // Here the anchor on Start comes from the workbench's own New, not from a test substitute.
  EXPECT_EQ(b.wb->autoConnectFromId(), std::optional<NodeId>(b.model.nodes()[0].id));
  EXPECT_FALSE(b.doc->isDirty());

  // New ends a running builder before anything else, even when its question
  // is then cancelled.
  b.drop("Input", {400, 240});
  b.dialogs.choices = {0};
  // Cleared so that the list checked below holds only the question of this New.
  b.dialogs.asked.clear();
  b.doc->newFlowchart();
  // Checked before settling on purpose: the builder ends within the call itself, before the
  // question is answered.
  EXPECT_FALSE(b.coach->running());
  EXPECT_EQ(b.coach->simPanelTab(), 0);
  ASSERT_TRUE(b.settle());
  EXPECT_EQ(b.dialogs.asked, QStringList{"Unsaved Changes"});
  EXPECT_EQ(b.titles(), (QStringList{"Start", "Stop", "Input"}));
}

TEST(CoachController, ANewOfTheUsersOwnForgetsAStartStillWaiting) {
  CoachOnNew b;
  // Both News replace the chart; the user's comes after the builder's.
  b.coach->start();
  // Issued while the coach still waits for its own New. That one also completes, but its answer
  // must no longer start the builder, or the coach would take over the user's fresh chart.
  b.doc->newFlowchart();
  ASSERT_TRUE(b.settle());
  EXPECT_FALSE(b.coach->running());
  EXPECT_EQ(b.titles(), (QStringList{"Start", "Stop"}));
  // And a later start is not held back by the forgotten one ("Clear").
  b.dialogs.choices = {1};
  b.coach->start();
  ASSERT_TRUE(b.settle());
  EXPECT_TRUE(b.coach->running());
}

TEST(CoachController, TheWholeExerciseEndsWithAChartThatTellsEvenFromOdd) {
  CoachBench b;
  b.coach->start();
  b.drop("Input", {400, 240});
  EXPECT_EQ(b.index(), 1);
  b.payload(3, "'Masukkan nilai'");
  b.drop("Kondisi", {400, 380});
  b.payload(4, "nilai % 2 == 0");
  b.drop("Output", {400, 520});
  b.payload(5, "nilai + ' Bilangan Genap'");
  // Three drops and three typed texts have completed six steps, so the coach now asks for a tap on
  // the condition.
  EXPECT_EQ(b.index(), 6);
  // Moves the anchor from the first Output, 5, back to the condition, 4. The next drop then
  // becomes the second branch and gets the label "Tidak".
  b.canvas->onNodeTap(4);
  EXPECT_EQ(b.index(), 7);
  b.drop("Output", {650, 380});
  b.payload(6, "nilai + ' Bilangan Ganjil'");
  EXPECT_EQ(b.labelsFrom(4), (QStringList{"Ya", "Tidak"}));
  EXPECT_EQ(b.index(), 9);
  b.palette();
  b.arrowMode();
  EXPECT_EQ(b.index(), 11);
  // In Arrow Mode the first tap picks the source and the second the target, so this pair links
  // Output 5 to Stop 2.
  b.canvas->onNodeTap(5);
  b.canvas->onNodeTap(2);
  EXPECT_EQ(b.index(), 13);
  EXPECT_FALSE(b.wb->connectMode()) << "Arrow Mode switches itself off after a connection";
  // Needed again because the mode went off after the first connection; without it the next taps
  // would only select nodes.
  b.arrowMode();
  b.canvas->onNodeTap(6);
  b.canvas->onNodeTap(2);
  EXPECT_EQ(b.index(), 15);
  const CoachBalloonState s = b.coach->balloonState();
  EXPECT_TRUE(s.finished);
  // The index is now 15, one past the last step, yet the displayed number stays at 15 and does not
  // become 16.
  EXPECT_EQ(s.stepNumber, 15);
  EXPECT_TRUE(s.instruction.isEmpty());

  // 12 % 2 is 0, so the run takes the "Ya" branch; 11 leaves 1 and takes "Tidak". This proves that
  // the arrows and labels form a program that works, not just a chart of the right shape.
  EXPECT_EQ(b.run("12"), "12 Bilangan Genap");
  EXPECT_EQ(b.run("11"), "11 Bilangan Ganjil");
}

TEST(CoachController, ASkippedConditionTapStillLinksTheSecondOutputFromTheCondition) {
  CoachBench b;
  b.coach->start();
  b.drop("Input", {400, 240});
  b.payload(3, "Masukkan nilai");
  b.drop("Kondisi", {400, 380});
  b.payload(4, "nilai % 2 == 0");
  b.drop("Output", {400, 520});
  b.payload(5, "nilai + ' Bilangan Genap'");
  ASSERT_EQ(b.index(), 6);
  EXPECT_TRUE(b.coach->next());  // "Lanjut" over "Klik node Kondisi"
  // Skipping the step does not move the anchor, so it is still on the first Output and an ordinary
  // drop would be linked from there.
  EXPECT_EQ(b.wb->autoConnectFromId(), 5);
  b.drop("Output", {650, 380});
  // The coach has to replace the automatic arrow: none may remain from 5 to 6, and the new Output
  // must hang from the condition as its second branch.
  EXPECT_FALSE(b.hasEdge(5, 6));
  EXPECT_EQ(b.labelsFrom(4), (QStringList{"Ya", "Tidak"}));
  EXPECT_EQ(b.index(), 8);
}

TEST(CoachController, DeletingAChartArrowIsRefusedWithTheCoachMessage) {
  CoachBench b;
  b.coach->start();
  b.drop("Input", {400, 240});
  ASSERT_TRUE(b.hasEdge(1, 3));
  b.edges->deleteEdge(b.model.edges().first());
  EXPECT_TRUE(b.hasEdge(1, 3));
  EXPECT_EQ(b.wb->lastSnack(), "Panah bagian flowchart ini dibutuhkan — penghapusan dibatalkan.");
  // Tapping Start then the Input in Arrow Mode takes the arrow away; the coach puts it back.
  b.wb->setConnectMode(true);
  b.canvas->onNodeTap(1);
  b.canvas->onNodeTap(3);
  EXPECT_TRUE(b.hasEdge(1, 3));
  EXPECT_TRUE(b.coach->coach()->lastHint()->startsWith("Panah dibutuhkan untuk simulasi — dipulihkan. "));
  b.edges->saveLabel(b.model.edges().first(), "x");
  EXPECT_EQ(b.wb->lastSnack(), "Label panah diatur otomatis selama panduan Coach Flowchart.");
  // The refused edit must leave the label unset, not empty.
  EXPECT_EQ(b.model.edges().first().label, std::nullopt);
}

TEST(CoachController, QrvCoachRunsTheExerciseFromAShell) {
  if (!qvtest::qrvBuilt()) GTEST_SKIP() << "qrv is not built";
  QTemporaryDir dir;
  const QString out = dir.filePath("genap.quorvane");
  // The wrong first item uses up id 3 before the coach deletes it. The Input therefore gets 4, and
  // the later commands address 5, 6 and 7.
  const qvtest::QrvRun r = qvtest::qrv(
      {"coach", "--out", out, "--do",
       "drop Proses 460,265; drop Input 460,265; payload 4 'Masukkan nilai'; drop Kondisi 460,405; "
       "payload 5 nilai % 2 == 0; drop Output 460,545; payload 6 nilai + ' Bilangan Genap'; tap 5; "
       "drop Output 710,405; payload 7 nilai + ' Bilangan Ganjil'; palette; arrow-mode; tap 6; tap 2; arrow-mode; "
       "tap 7; tap 2"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // A wrong item does not advance the exercise: the coach removes it, reports a repair and stays
  // on step 1.
  EXPECT_TRUE(r.out.contains("> drop Proses 460,265\n  step 1/15: Tambahkan node Input dari panel kiri Palette dan taruh "
                             "di bawah node Start\n  verdict: FlowCoachVerdict.repair\n  hint: Node Proses tidak "
                             "diperlukan — dihapus. Tambahkan node Input dari panel Palette.\n"))
      << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("  arrow 5->6 \"Ya\"\n"));
  EXPECT_TRUE(r.out.contains("  arrow 5->7 \"Tidak\"\n"));
  // Node 7 was dropped at 710,405, which gives a centre of 650,380; snapping to the grid of 20
  // moves x up to 660. Node 3 is absent, as the repair removed it.
  EXPECT_TRUE(r.out.endsWith("  finished (15 steps)\n  verdict: FlowCoachVerdict.advance\n"
                             "  node 1 rounded \"Start\" at 400,80\n  node 2 rounded \"Stop\" at 400,720\n"
                             "  node 4 parallelogram \"Input\" at 400,240 payload 'Masukkan nilai'\n"
                             "  node 5 diamond \"Kondisi\" at 400,380 payload nilai % 2 == 0\n"
                             "  node 6 parallelogram \"Output\" at 400,520 payload nilai + ' Bilangan Genap'\n"
                             "  node 7 parallelogram \"Output\" at 660,380 payload nilai + ' Bilangan Ganjil'\n"
                             "  arrow 1->4\n  arrow 4->5\n  arrow 5->6 \"Ya\"\n  arrow 5->7 \"Tidak\"\n"
                             "  arrow 6->2\n  arrow 7->2\n"))
      << r.out.toStdString();
  // Runs the saved file in a separate process, so the chart must also survive being written and
  // read back.
  for (auto [answer, printed] : {std::pair{"12", "12 Bilangan Genap\n"}, {"11", "11 Bilangan Ganjil\n"}}) {
    const qvtest::QrvRun run = qvtest::qrv({"run", out, "--input", answer});
    EXPECT_TRUE(run.out.startsWith(printed)) << run.out.toStdString();
  }
  // A command the script language does not know ends the program with exit code 2.
  const qvtest::QrvRun bad = qvtest::qrv({"coach", "--do", "fly 1"});
  EXPECT_EQ(bad.exitCode, 2);
}

}  // namespace

// The workbench page deletes its children in the order it made them: the
// workbench before the coach. The coach must then leave the workbench's hooks
// alone instead of writing into freed memory (a crash on closing the window;
// valgrind and the sanitizers see it on every run).
TEST(CoachController, GoesQuietlyWhenTheWorkbenchWentFirst) {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  FlowchartModel model;
  QObject page;
  // Both controllers have the page as parent, but deleting a QObject by hand takes it off its
  // parent's list, so the page does not delete them again at the end of the test.
  auto* wb = new WorkbenchController(model, *prefs, std::nullopt, &page);
  auto* coach = new CoachController(*wb, &page);
  // Makes sure the coach did install its hook; otherwise the deletions below would prove nothing.
  ASSERT_TRUE(bool(wb->hooks().coachRunning));
  delete wb;
  delete coach;  // reads nothing of the deleted workbench
  SUCCEED();
}
