// The phone screen's run controls on a manual clock: starting and refusing,
// step mode, pressing step while a node is under way, pause, step back over
// a thousand snapshots, stop, the pacing, and the screen closing mid-run.
#include <gtest/gtest.h>

#include "mobile_fixture.h"

namespace {

// Start, x = 1, y = x + 1, output y, Stop (ids 1 ... 5).
void smallChart(MobileFixture& f) {
  // The chain brings its own Start and Stop, so its ids are 1 to 4.
  f.chain({QStringLiteral("x = 1"), QStringLiteral("y = x + 1")});
  // Replace the Stop's place with an output before it.
  f.model.removeNode(4);
  // Takes the id 4 that the removed Stop had; the new Stop gets 5.
  f.add(4, QString(), FlowNodeShape::parallelogram, QStringLiteral("y"), QStringLiteral("output"));
  f.add(5, QStringLiteral("Stop"), FlowNodeShape::rounded);
  f.arrow(3, 4);
  f.arrow(4, 5);
}

TEST(MobileRunControls, RefusalsSayWhyAndRecordNothing) {
  struct Case {
    bool start, stop;
    QString message;
  } cases[] = {{false, true, "Tidak ditemukan node Start"}, {true, false, "Tidak ditemukan node Stop"}};
  // Each row leaves out one terminal, so the refusal has a single cause.
  for (const Case& c : cases) {
    MobileFixture f;
    if (c.start) f.add(1, "Start", FlowNodeShape::rounded);
    f.add(2, "", FlowNodeShape::rectangle, QStringLiteral("x = 1"));
    if (c.stop) f.add(3, "Stop", FlowNodeShape::rounded);
    // Both ways in are tried, a normal run and then step mode, which is why each row expects its
    // message twice.
    f.run().runWithInterstitial();
    f.run().stepNext();
    EXPECT_EQ(f.messages, (QStringList{c.message, c.message}));
    EXPECT_TRUE(f.events.isEmpty()) << "a refused run earns nothing";
    EXPECT_FALSE(f.state().isRunning);
    EXPECT_FALSE(f.state().isPaused) << "a refused step-mode run leaves no pause behind";
  }
}

TEST(MobileRunControls, ANormalRunGoesToTheEndAndOpensTheResult) {
  MobileFixture f;
  smallChart(f);
  f.run().runOrStop();
  EXPECT_TRUE(f.state().isRunning);
  // The run is recorded at the start, before the clock has moved.
  EXPECT_EQ(f.events, QStringList{"flowchart_run"});
  // Lets the manual clock run until the screen has nothing more to do by itself; a pause or an
  // open input card also ends the wait.
  f.settle();
  EXPECT_FALSE(f.state().isRunning);
  ASSERT_TRUE(f.result);
  // x = 1 makes y = 2, and the output node adds the line end.
  EXPECT_EQ(f.result->outputText, "2\n");
  EXPECT_TRUE(f.state().inactiveNodeIds.isEmpty());
  EXPECT_TRUE(f.state().liveVars.isEmpty());
  EXPECT_FALSE(f.state().currentNodeId);
  EXPECT_FALSE(f.state().activeEdgeFrom);
  EXPECT_TRUE(f.run().resultOpen());
  f.closeResult();
  EXPECT_FALSE(f.run().resultOpen());
  // Announcements: each node's step toast, and the second toasts of the
  // process (none: assignments), the output and the Stop.
  EXPECT_EQ(f.toasts, (QStringList{"Jalankan flowchart dan periksa hasilnya.: x = 1",
                                   "Jalankan flowchart dan periksa hasilnya.: y = x + 1", "y", "y", "Stop", "Stop"}));
}

TEST(MobileRunControls, StepModeWaitsAtStartAndAdvancesOneNodePerPress) {
  MobileFixture f;
  smallChart(f);
  // The first press starts the run and halts at Start. It runs no node, so stepsRun() is still 0.
  f.run().stepNext();
  f.settle();
  EXPECT_TRUE(f.state().isRunning);
  EXPECT_TRUE(f.state().isPaused);
  EXPECT_TRUE(f.run().isWaitingForStep());
  EXPECT_EQ(f.state().selectedNodeId, 1) << "the Start node is shown";
  EXPECT_EQ(f.run().stepsRun(), 0);
  EXPECT_TRUE(f.events.isEmpty()) << "step mode records no run";
  EXPECT_FALSE(f.run().canStepBack());

  // Presses while the node is still under way are dropped.
  f.run().stepNext();
  // Of the three presses the first is taken and the other two arrive too early, so one step is
  // counted and x is the single live variable.
  f.run().stepNext();
  f.run().stepNext();
  f.settle();
  EXPECT_EQ(f.run().stepsRun(), 1);
  EXPECT_EQ(f.state().liveVars.size(), 1);
  EXPECT_TRUE(f.run().canStepBack());

  // Back: the first node again, with the state before it.
  f.run().stepBack();
  // The step is undone by its snapshot: x is gone and node 2 is about to run again. That was the
  // one snapshot, so no further step back is possible.
  f.settle();
  EXPECT_TRUE(f.state().liveVars.isEmpty());
  EXPECT_EQ(f.state().currentNodeId, 2);
  EXPECT_EQ(f.run().trace()->nodeAboutToRun(), 2);
  EXPECT_TRUE(f.run().isWaitingForStep());
  EXPECT_FALSE(f.run().canStepBack());
}

TEST(MobileRunControls, PausingANormalRunStepsWithoutSnapshots) {
  MobileFixture f;
  smallChart(f);
  f.run().runWithInterstitial();
  f.clock.advance(600);  // past the start's view move, into the first node
  f.run().togglePause();
  f.settle();
  EXPECT_TRUE(f.run().isWaitingForStep());
  EXPECT_EQ(f.run().stepsRun(), 1) << "the node under way finished first";
  // The two presses run y = x + 1 and the output node, which with the first node makes 3.
  for (int i = 0; i < 2; ++i) {
    f.run().stepNext();
    f.settle();
  }
  EXPECT_EQ(f.run().stepsRun(), 3);
  EXPECT_TRUE(f.state().isRunning);
  EXPECT_FALSE(f.run().canStepBack()) << "a normal run keeps no snapshots";
  // The second toggle lifts the pause, and the run goes on to Stop without more presses.
  f.run().togglePause();
  f.settle();
  EXPECT_FALSE(f.state().isRunning);
  EXPECT_TRUE(f.result);
}

TEST(MobileRunControls, AThousandStepsBackAfterAThousandAndOne) {
  // x = 0, then x = x + 1 and y = x in a loop that never reaches Stop.
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "", FlowNodeShape::rectangle, QStringLiteral("x = 0"));
  f.add(3, "", FlowNodeShape::rectangle, QStringLiteral("x = x + 1"));
  f.add(4, "", FlowNodeShape::rectangle, QStringLiteral("y = x"));
  f.add(5, "Stop", FlowNodeShape::rounded);
  // A run needs a Stop to be accepted, so node 5 exists, but the run follows the arrow from 4 back
  // to 3.
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 3}, {4, 5}}) f.arrow(a, b);
  f.state().setStepDelayMs(1);
  f.run().stepNext();
  f.settle();
  f.run().stepNext();  // the first step
  f.settle();
  // The reference is taken after the first step, not before it: the snapshot from before that step
  // will be pushed out by the cap.
  const qsizetype linesAfterFirst = f.run().trace()->lines().size();
  const QString xAfterFirst = valueText(*f.run().trace()->vars().find("x"));
  for (int i = 1; i < 1001; ++i) {
    f.run().stepNext();
    f.settle();
  }
  EXPECT_EQ(f.run().stepsRun(), 1001);
  // Each of the 1001 steps leaves a snapshot and 1000 are kept, so the oldest is dropped. Stepping
  // back 1000 times therefore ends after x = 0 has run, not at the start.
  EXPECT_EQ(f.run().trace()->snapshotCount(), MobileRunTrace::kSnapshotCap);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_TRUE(f.run().canStepBack()) << i;
    f.run().stepBack();
    f.settle();
  }
  EXPECT_FALSE(f.run().canStepBack());
  EXPECT_EQ(f.run().trace()->lines().size(), linesAfterFirst) << "the state before the second step";
  EXPECT_EQ(valueText(*f.run().trace()->vars().find("x")), xAfterFirst);
  // With no snapshot left a step back must change nothing.
  f.run().stepBack();  // nothing left
  f.settle();
  EXPECT_EQ(f.run().trace()->lines().size(), linesAfterFirst);
}

TEST(MobileRunControls, StopWhilePausedEndsAtOnceOnTheStopNode) {
  MobileFixture f;
  smallChart(f);
  // Set by hand, so that the check below shows that stopping clears it.
  f.state().tourShowsStop = true;
  f.run().stepNext();
  f.settle();
  f.run().stepNext();
  f.settle();
  // The run waits for a press here, so the stop has to end that wait itself.
  f.run().requestStop();
  f.settle();
  EXPECT_FALSE(f.state().isRunning);
  EXPECT_FALSE(f.state().isPaused);
  EXPECT_FALSE(f.state().stopRequested);
  EXPECT_EQ(f.state().selectedNodeId, 5) << "the first stop terminal is selected";
  EXPECT_FALSE(f.state().tourShowsStop);
  ASSERT_TRUE(f.result);
  // Stopping runs no further node: the count stays at the one step made, and the result opens all
  // the same.
  EXPECT_EQ(f.run().stepsRun(), 1);
}

TEST(MobileRunControls, PacingFollowsTheStepDelay) {
  struct Case {
    int delay, toast, focus, edge, pause;
  } cases[] = {{50, 50, 100, 200, 50}, {199, 199, 199, 200, 199}, {200, 200, 200, 100, 200},
               {1000, 1000, 1000, 500, 1000}, {3000, 3000, 3000, 1500, 3000}};
  // The rows sit around 200 ms. Below it the edge time is a fixed 200, from there on it is half
  // the delay, so 199 gives 200 and 200 gives 100. Focus does not go under 100, as the 50 ms row
  // shows.
  for (const Case& c : cases) {
    EXPECT_EQ(MobileRunController::toastMs(c.delay), c.toast);
    EXPECT_EQ(MobileRunController::focusMs(c.delay), c.focus);
    EXPECT_EQ(MobileRunController::edgeMs(c.delay), c.edge);
    EXPECT_EQ(MobileRunController::pauseMs(c.delay), c.pause);
  }
  // One process step at 1000 ms: toast 1000 + focus 1000 + edge 500 + focus
  // of the next node 1000 + pause 1000.
  MobileFixture f;
  f.chain({QStringLiteral("x = 1"), QStringLiteral("y = 2")});
  // This press just brings the run to its wait at Start; the timing begins afterwards, so one
  // whole step is measured.
  f.run().stepNext();
  f.settle();
  const qint64 start = f.clock.now();
  f.run().stepNext();
  f.settle();
  EXPECT_EQ(f.clock.now() - start, 4500);
}

TEST(MobileRunControls, TheInputCardPacesTheRunAndAStopWaitsForIt) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "Masukkan n", FlowNodeShape::parallelogram, QStringLiteral("n"), QStringLiteral("input"));
  f.add(3, "Stop", FlowNodeShape::rounded);
  f.arrow(1, 2);
  f.arrow(2, 3);
  f.run().runWithInterstitial();
  f.settle();
  // The run is held at the card, and the fixture keeps the callback that will answer it.
  ASSERT_TRUE(f.pendingAnswer);
  // The prompt is not a copy of the node's title, which is written with a double k.
  EXPECT_EQ(f.prompts, QStringList{"Masukan n"});
  EXPECT_TRUE(f.run().awaitingInput());
  // The stop is remembered rather than carried out while the card is open.
  f.run().requestStop();
  f.settle();
  EXPECT_TRUE(f.state().isRunning) << "the card is answered first";
  // The answer releases the run, which then ends by the remembered stop. The value is still used:
  // the result's first line names n = 7.
  f.pendingAnswer(QStringLiteral("7"));
  f.settle();
  EXPECT_FALSE(f.state().isRunning);
  ASSERT_TRUE(f.result);
  EXPECT_EQ(f.result->lines.first().text, "Simulasi dengan input n = 7");
}

TEST(MobileRunControls, ClosingTheScreenEndsTheRunQuietly) {
  MobileFixture f;
  smallChart(f);
  f.run().runWithInterstitial();
  // Far enough for the run to be under way, with timed work still ahead when the screen closes.
  f.clock.advance(500);
  f.screen.close();
  // Gives leftover timers their chance to fire; none may open the result, move the view or show a
  // toast.
  f.settle();
  EXPECT_FALSE(f.result) << "no sheet after the screen closed";
  EXPECT_FALSE(f.view().isAnimating());
  EXPECT_TRUE(f.state().toastText.isEmpty());
}

}  // namespace
