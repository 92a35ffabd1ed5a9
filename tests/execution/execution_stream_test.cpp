/*
 * Checks the step-by-step run, in which the caller pulls events from a stream and steers it
 * through a shared StepController. A pull returns the next event, or nothing when the run waits or
 * is closed, and state() tells the two apart. While paused, the run waits after each arrow; an
 * input node waits for an answer in any case. The controller's calls only release or end a wait,
 * and the work itself happens at the next pull. The last test compares this with the uninterrupted
 * run.
 */
#include <gtest/gtest.h>

#include "chart_builder.h"
#include "execution_test_support.h"
#include "services/execution/flow_executor.h"

using namespace qvexec;

namespace {

using K = ExecutionEventKind;

// Pulls until the run waits or closes.
std::vector<ExecutionEvent> drain(ExecutionStream& stream) {
  // An empty pull ends the loop for a waiting run as well as a closed one, so tests can drain, act
  // on the controller and drain again.
  std::vector<ExecutionEvent> events;
  while (auto e = stream.next()) events.push_back(std::move(*e));
  return events;
}

std::vector<K> kinds(const std::vector<ExecutionEvent>& events) {
  std::vector<K> out;
  for (const auto& e : events) out.push_back(e.kind());
  return out;
}

// Needs a list that ends with the finished event. The reference points into that list, so with a
// temporary list it may be used only within the same statement.
const FlowExecutorResult& finished(const std::vector<ExecutionEvent>& events) {
  return events.back().as<FinishedEvent>()->result;
}

}  // namespace

// Fixes the event order for one statement node: arrow, node, before, after, arrow. Start and Stop
// give just a node event, and the finished event comes last.
TEST(StepRun, SequenceOfASimpleChart) {
  const auto model = ChartBuilder().start().process(2, "Proses", "x = 1").stop(3).chain({1, 2, 3}).build();
  const FlowExecutor executor(*model);
  ExecutionStream stream = executor.runStepwise(std::make_shared<StepController>());
  const auto events = drain(stream);
  EXPECT_EQ(kinds(events), (std::vector<K>{K::node, K::edgeTraverse, K::node, K::beforeExecute, K::afterExecute,
                                           K::edgeTraverse, K::node, K::finished}));
  EXPECT_EQ(events[0].as<NodeEvent>()->node.id, 1);
  EXPECT_EQ(events[3].as<BeforeExecuteEvent>()->text, QString("x = 1"));
  EXPECT_EQ(events[4].as<AfterExecuteEvent>()->variables, vars({{"x", I(1)}}));
  EXPECT_EQ(events[5].as<EdgeTraverseEvent>()->fromId, 2);
  EXPECT_EQ(events[5].as<EdgeTraverseEvent>()->toId, 3);
  EXPECT_TRUE(finished(events).success);
  // A step run leaves the trail empty; the caller has already seen each node as an event.
  EXPECT_TRUE(finished(events).trail.isEmpty());
  EXPECT_EQ(stream.state(), ExecutionStream::State::closed);
  // Pulling from a closed stream is allowed and keeps returning nothing.
  EXPECT_FALSE(stream.next().has_value());
}

TEST(StepRun, NoStartGivesOneFinishedEvent) {
  const auto model = ChartBuilder().stop(1).build();
  // The executor is a temporary that is gone after this line, so the stream must run without it.
  // The model is still needed and has to outlive the stream.
  ExecutionStream stream = FlowExecutor(*model).runStepwise(std::make_shared<StepController>());
  const auto events = drain(stream);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(finished(events).error, QString("Tidak ditemukan node 'Start'"));
}

TEST(StepRun, NothingRunsBeforeThePull) {
  const auto model = ChartBuilder().start().process(2, "Proses", "x = 1").chain({1, 2}).build();
  ExecutionStream stream = FlowExecutor(*model).runStepwise(std::make_shared<StepController>());
  // The chart is read at the first pull, not when the stream is made.
  model->updateNode(2, FlowNodeChanges{.payload = QStringLiteral("x = 2")});
  const auto events = drain(stream);
  EXPECT_EQ(finished(events).variables, vars({{"x", I(2)}}));
}

TEST(StepRun, PausedRunStopsAtEachEdgeUntilStepped) {
  const auto model = ChartBuilder().start().process(2, "a", "a = 1").process(3, "b", "b = 2").stop(4)
                         .chain({1, 2, 3, 4}).build();
  auto controller = std::make_shared<StepController>();
  // Paused before the first pull, so the very first arrow already makes the run wait.
  controller->pause();
  ExecutionStream stream = FlowExecutor(*model).runStepwise(controller);
  EXPECT_EQ(kinds(drain(stream)), (std::vector<K>{K::node, K::edgeTraverse}));
  EXPECT_EQ(stream.state(), ExecutionStream::State::waiting);
  // Pulling again does not move a waiting run forward.
  EXPECT_FALSE(stream.next().has_value());

  controller->step();
  // One step runs from the wait to the next arrow: node 2 is entered and executed, and the arrow
  // to node 3 is handed out.
  EXPECT_EQ(kinds(drain(stream)), (std::vector<K>{K::node, K::beforeExecute, K::afterExecute, K::edgeTraverse}));
  EXPECT_TRUE(controller->paused());

  // Resuming lifts the pause for good, so the remaining arrow no longer stops the run.
  controller->resume();
  EXPECT_EQ(kinds(drain(stream)),
            (std::vector<K>{K::node, K::beforeExecute, K::afterExecute, K::edgeTraverse, K::node, K::finished}));
}

TEST(StepRun, AStepWithNothingWaitingIsNotRemembered) {
  const auto model = ChartBuilder().start().process(2, "a", "a = 1").stop(3).chain({1, 2, 3}).build();
  auto controller = std::make_shared<StepController>();
  controller->pause();
  ExecutionStream stream = FlowExecutor(*model).runStepwise(controller);
  controller->step();  // nothing waits yet
  ASSERT_EQ(stream.next()->kind(), K::node);
  controller->step();  // still nothing waiting: the edge has not been handed out
  ASSERT_EQ(stream.next()->kind(), K::edgeTraverse);
  // The wait begins with this pull, after the arrow was delivered. Had either earlier step been
  // stored, the run would go on here.
  EXPECT_FALSE(stream.next().has_value());
  EXPECT_EQ(stream.state(), ExecutionStream::State::waiting);
  controller->step();
  EXPECT_EQ(stream.next()->kind(), K::node);
}

TEST(StepRun, InputRequestsWaitForTheAnswer) {
  const auto model = ChartBuilder().start().node(2, "parallelogram", "a", "a", "input").stop(3)
                         .chain({1, 2, 3}).build();
  {
    auto controller = std::make_shared<StepController>();
    ExecutionStream stream = FlowExecutor(*model).runStepwise(controller);
    EXPECT_EQ(kinds(drain(stream)), (std::vector<K>{K::node, K::edgeTraverse, K::node, K::inputRequest}));
    EXPECT_EQ(stream.state(), ExecutionStream::State::waiting);
    // The input request itself pauses the controller, although the test never did.
    EXPECT_TRUE(controller->paused());
    // Answered at once by the code that received the request: not lost.
    controller->pendingInput = QStringLiteral("5");
    // The answer has to be stored before this call, because resuming is what ends the wait.
    controller->resume();
    const auto events = drain(stream);
    EXPECT_EQ(kinds(events), (std::vector<K>{K::afterExecute, K::edgeTraverse, K::node, K::finished}));
    EXPECT_EQ(events[0].as<AfterExecuteEvent>()->variables, vars({{"a", I(5)}}));
  }
  {
    // No answer: no variable and no AfterExecuteEvent.
    auto controller = std::make_shared<StepController>();
    ExecutionStream stream = FlowExecutor(*model).runStepwise(controller);
    drain(stream);
    // Stepping on without setting pendingInput counts as giving no answer.
    controller->step();
    const auto events = drain(stream);
    EXPECT_EQ(kinds(events), (std::vector<K>{K::edgeTraverse}));  // still paused: waits after the edge
    controller->resume();
    // The run still ends normally, and the variable a was never created.
    EXPECT_TRUE(finished(drain(stream)).variables.isEmpty());
  }
}

TEST(StepRun, OutputAndDecisionEvents) {
  // Nodes 2 and 5 have no payload, so their titles are used: "x = 5" as a statement and "x" as a
  // decision. Node 3 holds a comparison and follows the "Ya" arrow, while node 5 holds a plain
  // value and follows the arrow labelled with it, 5.
  const auto model = ChartBuilder().start().process(2, "x = 5").node(3, "diamond", "Cek", "x > 3")
                         .node(4, "parallelogram", "Tulis", "'besar'", "output").node(5, "diamond", "x")
                         .stop(6).chain({1, 2, 3}).edge(3, 4, "Ya").edge(4, 5).edge(5, 6, "5").build();
  ExecutionStream stream = FlowExecutor(*model).runStepwise(std::make_shared<StepController>());
  const auto events = drain(stream);
  QStringList texts;
  for (const auto& e : events) {
    if (const auto* b = e.as<BeforeExecuteEvent>()) texts << b->text;
    // The prefix keeps printed text apart from the before texts in the one list.
    if (const auto* o = e.as<OutputEvent>()) texts << "out:" + o->text;
  }
  EXPECT_EQ(texts, QStringList({"x = 5", "apakah x > 3 ? Ya", "out:besar", "switch x = 5"}));
  // Decision and output nodes send no AfterExecuteEvent.
  EXPECT_EQ(kinds(events), (std::vector<K>{K::node, K::edgeTraverse, K::node, K::beforeExecute, K::afterExecute,
                                           K::edgeTraverse, K::node, K::beforeExecute, K::edgeTraverse, K::node,
                                           K::output, K::edgeTraverse, K::node, K::beforeExecute, K::edgeTraverse,
                                           K::node, K::finished}));
}

TEST(StepRun, CancelEndsAtTheNextNode) {
  const auto model = ChartBuilder().start().process(2, "a", "a = 1").process(3, "b", "b = 2").stop(4)
                         .chain({1, 2, 3, 4}).build();
  auto controller = std::make_shared<StepController>();
  controller->pause();
  ExecutionStream stream = FlowExecutor(*model).runStepwise(controller);
  drain(stream);
  // Executes node 2, so a is 1 when the run waits again on the way to node 3.
  controller->step();
  drain(stream);
  // Cancelling also ends the wait, with no step or resume needed. Node 3 is never announced, and
  // the variables set so far are kept in the result.
  controller->cancel();
  const auto events = drain(stream);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(finished(events).success);
  EXPECT_EQ(finished(events).error, QString("Dibatalkan oleh pengguna"));
  EXPECT_EQ(finished(events).variables, vars({{"a", I(1)}}));
}

TEST(StepRun, ErrorsAndCopiesOfVariables) {
  {
    const auto model = ChartBuilder().start().process(2, "a = 1").process(3, "b = round(1 / 0.0)").chain({1, 2, 3}).build();
    ExecutionStream stream = FlowExecutor(*model).runStepwise(std::make_shared<StepController>());
    const auto events = drain(stream);
    // The failing statement was announced but has no after event, so the event before the finished
    // one is still its before event.
    EXPECT_EQ(events[events.size() - 2].kind(), K::beforeExecute);
    EXPECT_FALSE(finished(events).success);
    EXPECT_EQ(finished(events).error, QString("Tidak bisa membulatkan NaN menjadi bilangan bulat"));
    // Unlike a cancelled run, a failed one returns no variables, even though a = 1 had been
    // executed.
    EXPECT_TRUE(finished(events).variables.isEmpty());
  }
  {
    const auto model = ChartBuilder().start().process(2, "x = 1").process(3, "x = 2").chain({1, 2, 3}).build();
    ExecutionStream stream = FlowExecutor(*model).runStepwise(std::make_shared<StepController>());
    const auto events = drain(stream);
    // Each after event carries its own copy. Both events are read after the run has ended, and the
    // first still shows 1 although x became 2 later.
    EXPECT_EQ(events[4].as<AfterExecuteEvent>()->variables, vars({{"x", I(1)}}));
    EXPECT_EQ(events[8].as<AfterExecuteEvent>()->variables, vars({{"x", I(2)}}));
  }
}

// The whole run is the event stream driven to its end: both agree on every
// fixture chart.
TEST(StepRun, AgreesWithTheWholeRun) {
  const struct {
    const char* file;
    QStringList answers;
  } cases[] = {{"sequence.quorvane", {}},      {"if_else.quorvane", {"7"}},   {"switch.quorvane", {"2"}},
               {"nested_loops.quorvane", {}},  {"sum_to_n.quorvane", {"6"}}, {"endless_loop.quorvane", {}}};
  for (const auto& c : cases) {
    const auto model = loadChart(c.file);
    QStringList answers = c.answers;
    QStringList wholeOutputs;
    const FlowExecutor executor(*model, [&](const QString& text, bool isInput) -> std::optional<QString> {
      // Takes answers from the front of the shared list, and gives none once it is empty.
      if (isInput) return answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
      wholeOutputs << text;
      return std::nullopt;
    });
    const FlowExecutorResult whole = executor.run();

    // The whole run used up the answers, so the step run needs a fresh set.
    answers = c.answers;
    QStringList stepOutputs;
    auto controller = std::make_shared<StepController>();
    // The step run reports output as events and not through the callback above; otherwise
    // wholeOutputs would grow during this run and the lists would differ.
    ExecutionStream stream = executor.runStepwise(controller);
    std::optional<FlowExecutorResult> stepped;
    while (!stepped) {
      const auto e = stream.next();
      // The run is never left waiting in this loop, so an empty pull means it stopped early. The
      // assertion also keeps the loop from spinning forever.
      ASSERT_TRUE(e.has_value()) << c.file;
      if (e->as<InputRequestEvent>()) {
        // Written even when no answer is left, so that an earlier answer cannot be used twice.
        controller->pendingInput = answers.isEmpty() ? std::nullopt : std::optional<QString>(answers.takeFirst());
        controller->resume();
      }
      if (const auto* o = e->as<OutputEvent>()) stepOutputs << o->text;
      if (const auto* f = e->as<FinishedEvent>()) stepped = f->result;
    }
    EXPECT_EQ(stepOutputs, wholeOutputs) << c.file;
    // Success and error are compared rather than required, so a chart whose run fails can take
    // part as long as both ways fail alike.
    EXPECT_EQ(stepped->success, whole.success) << c.file;
    EXPECT_EQ(stepped->error, whole.error) << c.file;
    EXPECT_EQ(stepped->variables, whole.variables) << c.file;
  }
}
