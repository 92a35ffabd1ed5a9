/*
 * Drives a flowchart run to its end by pulling events from an ExecutionStream, the same stream
 * runStepwise() gives to callers that step through it themselves. run() answers input requests
 * through the StepController it shares with the stream, passes output to io, and returns the
 * result carried by the finishing event. The static helpers find the Start and Stop terminals and
 * work out which selected ones must stay.
 */
#include "services/execution/flow_executor.h"

#include "models/flowchart_model.h"

// Only the address of the model is kept, so the model must outlive the executor.
FlowExecutor::FlowExecutor(const FlowchartModel& model, Io io, UserFunctions userFunctions, DivisionMode division)
    : model(&model), io(std::move(io)), userFunctions(std::move(userFunctions)), division(division) {}

ExecutionStream FlowExecutor::runStepwise(std::shared_ptr<StepController> controller) const {
  // io is not passed on: whoever pulls from this stream answers input through the controller.
  return ExecutionStream(model, std::move(controller), userFunctions, division);
}

FlowExecutorResult FlowExecutor::run() const {
  auto controller = std::make_shared<StepController>();
  ExecutionStream stream = runStepwise(controller);
  const auto trail = [&] { return stream.trail(); };
  const auto ioFailure = [&](const QString& message) {
    FlowExecutorResult r;
    r.trail = trail();
    r.error = message;
    return r;
  };
  while (true) {
    std::optional<ExecutionEvent> event = stream.next();
    if (!event) {
      if (stream.state() == ExecutionStream::State::closed) return ioFailure(QString());  // not reached
      // No event while the stream is not closed means it waits on the controller, so it is resumed
      // and asked again.
      controller->resume();
      continue;
    }
    try {
      if (const auto* request = event->as<InputRequestEvent>()) {
        // The answer must be in place before resume() lets the run go on; without an io the
        // variable stays unset.
        controller->pendingInput = io ? io(request->prompt, true) : std::nullopt;
        controller->resume();
      } else if (const auto* output = event->as<OutputEvent>()) {
        if (io) io(output->text, false);
      }
    } catch (const std::exception& e) {
      return ioFailure(QString::fromUtf8(e.what()));
    }
    if (auto* finished = std::get_if<FinishedEvent>(&event->data)) {
      // A stepwise result carries no trail, so it is filled in here from the stream.
      finished->result.trail = trail();
      return std::move(finished->result);
    }
  }
}

std::optional<FlowNode> FlowExecutor::findStartNode(const FlowchartModel& model) {
  for (const FlowNode& node : model.nodes())
    if (node.isStart()) return node;
  return std::nullopt;
}

std::optional<FlowNode> FlowExecutor::findStopNode(const FlowchartModel& model) {
  for (const FlowNode& node : model.nodes())
    if (node.isStop()) return node;
  return std::nullopt;
}

QSet<NodeId> FlowExecutor::protectedNodeIds(const FlowchartModel& model, const QSet<NodeId>& selected) {
  QSet<NodeId> result;
  if (selected.isEmpty()) return result;
  // A found node is protected only if it is selected and no other node passes the same test: with
  // two Stop nodes, neither is protected.
  const auto protect = [&](const std::optional<FlowNode>& found, bool (FlowNode::*test)() const) {
    if (!found || !selected.contains(found->id)) return;
    for (const FlowNode& node : model.nodes())
      if (node.id != found->id && (node.*test)()) return;
    result.insert(found->id);
  };
  protect(findStartNode(model), &FlowNode::isStart);
  protect(findStopNode(model), &FlowNode::isStop);
  return result;
}
