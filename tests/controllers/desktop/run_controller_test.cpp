// The workbench's run on a manual clock: starting, pacing, step mode, input,
// step back by replay, finishing and stopping.
#include <gtest/gtest.h>

#include "run_fixture.h"

namespace {

// Both ways of starting must refuse: toggleRun and stepNext. The messages are cleared in between,
// so the second comparison sees the text from stepNext alone.
TEST(RunControllerTest, RefusesChartsWithoutStartOrStop) {
  struct Case {
    bool start, stop;
    const char* message;
  } cases[] = {{false, true, "Tidak ditemukan node Start"}, {true, false, "Tidak ditemukan node Stop"}};
  for (const Case& c : cases) {
    RunFixture f;
    if (c.start) f.add(1, "Start", FlowNodeShape::rounded);
    f.add(2, "", FlowNodeShape::rectangle, QStringLiteral("x = 1"));
    if (c.stop) f.add(3, "Stop", FlowNodeShape::rounded);
    f.run.toggleRun();
    EXPECT_EQ(f.snacks, QStringList{c.message});
    EXPECT_FALSE(f.run.isRunning());
    EXPECT_FALSE(f.run.isPaused());
    f.snacks.clear();
    f.run.stepNext();
    EXPECT_EQ(f.snacks, QStringList{c.message}) << "step mode refuses the same way";
    EXPECT_FALSE(f.run.isRunning());
  }
}

TEST(RunControllerTest, FibonacciRunAsksForNAndPrintsTheResult) {
  RunFixture f;
  f.fibonacci();
  // Queued before the start, because runAll drives the whole run and leaves the test no moment to
  // call answerInput.
  f.answers.push_back(QStringLiteral("7"));
  f.run.toggleRun();
  EXPECT_TRUE(f.run.isRunning());
  EXPECT_EQ(f.consoleTabs, 1);
  EXPECT_EQ(f.codeRefreshes, 1);
  f.clock.runAll();
  EXPECT_FALSE(f.run.isRunning());
  EXPECT_EQ(f.prompts.size(), 1);
  // With b starting at 0 and a at 1, seven rounds give b = 1, 1, 2, 3, 5, 8, 13.
  EXPECT_EQ(f.run.outputs(), QStringList{"13"});
  const QStringList lines = f.lines();
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.contains("> a=1 b=0 i=1")) << lines.join("\n").toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("INPUT: ") + f.prompts.first()));
  EXPECT_TRUE(lines.contains("n = 7"));
  EXPECT_TRUE(lines.contains("b = 13"));
  EXPECT_EQ(f.recorded, QStringList{"flowchart_run"});
  EXPECT_EQ(f.fits, 1) << "the view is fitted after the run";
  // Finishing clears the trail and the current node, while the outputs and console lines stay
  // readable.
  EXPECT_TRUE(f.run.trail().isEmpty());
  EXPECT_FALSE(f.run.currentNodeId());
}

TEST(RunControllerTest, PacingFollowsTheSpeed) {
  struct Case {
    int speed, pacing, arrow;
  } cases[] = {{50, 50, 100}, {2000, 2000, 1000}, {401, 401, 200}, {400, 400, 200}};
  for (const Case& c : cases) {
    RunFixture f;
    f.run.setDelayMs(c.speed);
    EXPECT_EQ(f.run.pacingMs(), c.pacing);
    EXPECT_EQ(f.run.arrowMarkMs(), c.arrow);
  }
  // On the clock: one event per delay, the arrow mark cleared after its time.
  RunFixture f;
  f.chain({"x = 1", "y = 2"});
  f.run.setDelayMs(2000);
  f.run.toggleRun();
  // The first node is reached at time 0, without waiting for the clock. The arrow from 1 to 2 is
  // marked at 2000 and cleared at 3000, and the checks sit one millisecond before and at each of
  // those times.
  EXPECT_EQ(f.run.currentNodeId(), 1);
  EXPECT_FALSE(f.run.activeEdgeFrom());
  f.clock.advance(1999);
  EXPECT_FALSE(f.run.activeEdgeFrom()) << "the next event waits for the whole delay";
  f.clock.advance(1);
  EXPECT_EQ(f.run.activeEdgeFrom(), 1);
  EXPECT_EQ(f.run.activeEdgeTo(), 2);
  f.clock.advance(999);
  EXPECT_EQ(f.run.activeEdgeFrom(), 1);
  f.clock.advance(1);
  EXPECT_FALSE(f.run.activeEdgeFrom()) << "the arrow stays marked for half the delay";
}

// Each stepNext reaches one more node and leaves the run paused; togglePause switches to timed
// running and back. The clock is run dry while paused to show that no leftover timer moves the
// run.
TEST(RunControllerTest, StepModeWalksOneNodeAtATime) {
  RunFixture f;
  f.fibonacci();
  f.run.stepNext();  // from idle: step mode
  EXPECT_TRUE(f.run.isRunning());
  EXPECT_TRUE(f.run.isPaused());
  EXPECT_EQ(f.run.currentNodeId(), 1);
  EXPECT_EQ(f.run.activeEdgeFrom(), 1) << "the Start node's first arrow is shown";
  EXPECT_EQ(f.run.activeEdgeTo(), 2);
  EXPECT_FALSE(f.run.canStepBack()) << "one node reached";
  EXPECT_TRUE(f.clock.idle() || f.clock.nextDue() > 0);
  f.clock.runAll();
  EXPECT_EQ(f.run.currentNodeId(), 1) << "a paused run does not move by itself";

  // No answer is queued in the fixture, so the question at node 2 stays open until answerInput
  // supplies the value. The variable is set by that call, without a further step.
  f.run.stepNext();
  EXPECT_EQ(f.run.currentNodeId(), 2);
  EXPECT_TRUE(f.run.awaitingInput());
  f.run.answerInput(QStringLiteral("7"));
  EXPECT_EQ(f.variables(), "{n: 7}");
  EXPECT_EQ(f.run.trail(), (QList<NodeId>{1, 2}));
  EXPECT_TRUE(f.run.canStepBack());
  f.run.stepNext();
  EXPECT_EQ(f.run.currentNodeId(), 3);
  EXPECT_EQ(f.run.trail().size(), 3);

  // Resume continues at the set speed; Pause takes effect after the current node's arrow.
  f.run.togglePause();
  EXPECT_FALSE(f.run.isPaused());
  // One full delay carries the resumed run from node 3 to node 4.
  f.clock.advance(f.run.pacingMs());
  EXPECT_EQ(f.run.currentNodeId(), 4);
  f.run.togglePause();
  const NodeId at = *f.run.currentNodeId();
  f.clock.runAll();
  EXPECT_EQ(f.run.currentNodeId(), at);
  EXPECT_TRUE(f.run.isRunning());
  EXPECT_EQ(f.run.recordedInputs(), QStringList{"7"});
  // Starting, stepping, pausing and resuming all belong to one run, so it is recorded once.
  EXPECT_EQ(f.recorded, QStringList{"flowchart_run"});
}

// Back runs the chart again from the start and halts one node earlier, so console, variables and
// trail must equal those saved when node 2 was the newest. Answers come from the recorded inputs,
// which is why the number of prompts stays at 1.
TEST(RunControllerTest, BackReplaysToThePreviousNodeWithTheRecordedAnswers) {
  RunFixture f;
  f.fibonacci();
  f.run.stepNext();
  f.run.stepNext();
  f.run.answerInput(QStringLiteral("7"));
  // Snapshot after two nodes.
  const QStringList linesAt2 = f.lines();
  const QString varsAt2 = f.variables();
  f.run.stepNext();
  ASSERT_EQ(f.run.currentNodeId(), 3);
  ASSERT_NE(f.lines(), linesAt2);

  f.run.stepBack();
  EXPECT_EQ(f.run.currentNodeId(), 2);
  EXPECT_EQ(f.run.trail(), (QList<NodeId>{1, 2}));
  EXPECT_EQ(f.lines(), linesAt2);
  EXPECT_EQ(f.variables(), varsAt2) << "7 is fed again";
  EXPECT_EQ(f.prompts.size(), 1) << "no new question";
  EXPECT_TRUE(f.run.isPaused());
  EXPECT_EQ(f.recorded, QStringList{"flowchart_run"}) << "a replay is not a new run";

  // Next goes on from there as before; Back once more, then Back with one node does nothing.
  f.run.stepNext();
  EXPECT_EQ(f.run.currentNodeId(), 3);
  EXPECT_FALSE(f.run.isReplaying());
  // Two nodes back from node 3 ends at node 1. A further Back has no earlier node to replay to and
  // must leave the run alive.
  f.run.stepBack();
  f.run.stepBack();
  EXPECT_EQ(f.run.currentNodeId(), 1);
  f.run.stepBack();
  EXPECT_EQ(f.run.currentNodeId(), 1);
  EXPECT_TRUE(f.run.isRunning());
}

// A skipped question records nothing, so a replay can meet more questions than it has answers.
// With "5" recorded for a, b gets 5 again although it was skipped the first time, giving {a: 5, b:
// 5}. With nothing recorded both stay unset, giving {}. In neither case may the replay open a new
// question.
TEST(RunControllerTest, ReplayFeedsTheLastAnswerAgainOrNone) {
  // Two input nodes; only the first was answered before the step back.
  for (bool answered : {true, false}) {
    RunFixture f;
    f.add(1, "Start", FlowNodeShape::rounded);
    f.add(2, "a", FlowNodeShape::parallelogram, QStringLiteral("a"), QStringLiteral("input"));
    f.add(3, "b", FlowNodeShape::parallelogram, QStringLiteral("b"), QStringLiteral("input"));
    f.add(4, "", FlowNodeShape::rectangle, QStringLiteral("c = 1"));
    f.add(5, "Stop", FlowNodeShape::rounded);
    f.arrow(1, 2);
    f.arrow(2, 3);
    f.arrow(3, 4);
    f.arrow(4, 5);
    f.run.stepNext();
    f.run.stepNext();
    f.run.answerInput(answered ? std::optional<QString>("5") : std::nullopt);
    f.run.stepNext();
    // The second question stays open: skip it.
    f.run.answerInput(std::nullopt);
    f.run.stepNext();
    ASSERT_EQ(f.run.currentNodeId(), 4);
    f.run.stepBack();
    EXPECT_EQ(f.run.currentNodeId(), 3);
    EXPECT_FALSE(f.run.awaitingInput());
    EXPECT_EQ(f.prompts.size(), 2);
    // The replay reached node 3 with every recorded answer used: the last one again, or none.
    EXPECT_EQ(f.variables(), answered ? "{a: 5, b: 5}" : "{}");
  }
}

TEST(RunControllerTest, CancelledInputMovesOnWithTheVariableUnset) {
  RunFixture f;
  f.fibonacci();
  f.run.stepNext();
  f.run.stepNext();
  f.run.answerInput(std::nullopt);
  EXPECT_EQ(f.variables(), "{}");
  // A cancelled answer is left out of the recorded inputs, so a later replay cannot tell that this
  // question was asked.
  EXPECT_TRUE(f.run.recordedInputs().isEmpty());
  EXPECT_EQ(f.run.activeEdgeTo(), 3) << "moved along the input node's arrow and waits there";
  EXPECT_TRUE(f.run.isPaused());
}

// Back must count from nodesReached, not from the trail. With 2501 nodes reached the target is
// 2500; the capped trail holds 2000 ids and would give 1999. After nodes 1 and 2 the run
// alternates between 3 and 4, so i is still far below 100000 and the loop does not exit.
TEST(RunControllerTest, BackAfterLongRunsGoesBackOneNode) {
  // A two-node loop that outlasts the capped trail.
  auto build = [](RunFixture& f) {
    f.add(1, "Start", FlowNodeShape::rounded);
    f.add(2, "", FlowNodeShape::rectangle, QStringLiteral("i = 0"));
    f.add(3, "i < 100000", FlowNodeShape::diamond);
    f.add(4, "", FlowNodeShape::rectangle, QStringLiteral("i = i + 1"));
    f.add(5, "Stop", FlowNodeShape::rounded);
    f.arrow(1, 2);
    f.arrow(2, 3);
    f.arrow(3, 4, QStringLiteral("Ya"));
    f.arrow(3, 5, QStringLiteral("Tidak"));
    f.arrow(4, 3);
  };
  RunFixture f;
  build(f);
  f.run.stepNext();
  // The first stepNext reached node 1, and these 2500 steps bring the count to 2501.
  for (int i = 1; i < 2501; ++i) f.run.stepNext();
  ASSERT_EQ(f.run.nodesReached(), 2501);
  EXPECT_EQ(f.run.trail().size(), 2000) << "the newest 2000 ids are kept";
  f.run.stepBack();
  EXPECT_EQ(f.run.nodesReached(), 2500);

  // A second run stepped straight to 2500 nodes is the reference: going back must leave the same
  // node, variables and trail as never having gone further.
  RunFixture g;
  build(g);
  g.run.stepNext();
  for (int i = 1; i < 2500; ++i) g.run.stepNext();
  EXPECT_EQ(f.run.currentNodeId(), g.run.currentNodeId());
  EXPECT_EQ(f.variables(), g.variables());
  EXPECT_EQ(f.run.trail(), g.run.trail());
}

TEST(RunControllerTest, FinishedRunPrintsVariablesAndError) {
  RunFixture f;
  f.chain({"x = 3", "y = 2.5"});
  f.run.toggleRun();
  f.clock.runAll();
  // A run that reaches Stop ends its console with one line per variable and no error line after
  // them.
  QStringList tail = f.lines().mid(f.lines().size() - 2);
  EXPECT_EQ(tail, (QStringList{"x = 3", "y = 2.5"}));

  RunFixture g;
  g.add(1, "Start", FlowNodeShape::rounded);
  g.add(2, "", FlowNodeShape::rectangle, QStringLiteral("x = 1"));
  g.add(3, "", FlowNodeShape::rectangle, QStringLiteral("y = x"));
  g.add(4, "Stop", FlowNodeShape::rounded);
  g.arrow(1, 2);
  g.arrow(2, 3);
  // The arrow back to node 2 makes an endless loop and leaves Stop out of reach, so only the loop
  // limit can end this run. The variables are still printed, and the error comes after them as the
  // last line.
  g.arrow(3, 2);
  g.run.setDelayMs(50);
  g.run.toggleRun();
  g.clock.runAll(100000000);
  ASSERT_FALSE(g.run.isRunning());
  EXPECT_EQ(g.lines().last(), "Error: Loop terdeteksi di node 2 (limit exceeded)");
  EXPECT_EQ(g.lines().mid(g.lines().size() - 3, 2), (QStringList{"x = 1", "y = 1"}));
}

// Stopping by hand prints no variables, unlike a finished run. Fitting the view is delayed:
// nothing at 299 ms, once at 300.
TEST(RunControllerTest, StopEndsAtOnceWithoutResultLines) {
  RunFixture f;
  f.fibonacci();
  f.run.stepNext();
  f.run.stepNext();
  f.run.answerInput(QStringLiteral("7"));
  const QStringList before = f.lines();
  f.run.toggleRun();
  EXPECT_FALSE(f.run.isRunning());
  EXPECT_FALSE(f.run.currentNodeId());
  EXPECT_EQ(f.lines(), before);
  EXPECT_EQ(f.fits, 0);
  f.clock.advance(299);
  EXPECT_EQ(f.fits, 0);
  f.clock.advance(1);
  EXPECT_EQ(f.fits, 1);
  // Stopping while a question is open ignores a late answer.
  RunFixture g;
  g.fibonacci();
  g.run.toggleRun();
  // With no queued answer the clock runs dry while the question is still open, so the run is
  // stopped in the middle of waiting for input.
  g.clock.runAll();
  ASSERT_TRUE(g.run.awaitingInput());
  g.run.toggleRun();
  g.run.answerInput(QStringLiteral("7"));
  EXPECT_FALSE(g.run.isRunning());
  EXPECT_TRUE(g.run.outputs().isEmpty());
}

// One key, three cases: from idle it starts step mode at node 1, while paused it steps to the next
// node, and during a timed run it only pauses.
TEST(RunControllerTest, F10PausesARunningRunAndOtherwiseSteps) {
  RunFixture f;
  f.chain({"x = 1", "y = 2", "z = 3"});
  f.run.pauseOrStep();
  EXPECT_TRUE(f.run.isPaused());
  EXPECT_EQ(f.run.currentNodeId(), 1);
  f.run.pauseOrStep();
  EXPECT_EQ(f.run.currentNodeId(), 2);
  f.run.togglePause();
  ASSERT_FALSE(f.run.isPaused());
  f.run.pauseOrStep();
  EXPECT_TRUE(f.run.isPaused());
}

TEST(RunControllerTest, CameraCentresTheCurrentNodeAtZoom14) {
  RunFixture f;
  f.fibonacci();
  f.run.stepNext();
  const FlowNode* start = f.model.findNode(1);
  ASSERT_TRUE(start);
  EXPECT_DOUBLE_EQ(f.view.zoom(), 1.4);
  // The node must land at (500, 300) on screen, so the translation is that point minus the zoomed
  // position. A node at x = 200 would need 500 - 280 = 220.
  EXPECT_DOUBLE_EQ(f.view.translation().x(), 500 - start->position.x() * 1.4);
  EXPECT_DOUBLE_EQ(f.view.translation().y(), 300 - start->position.y() * 1.4);
}

}  // namespace
