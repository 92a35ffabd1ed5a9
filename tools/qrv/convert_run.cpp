/*
 * Places a converted chart as a snapshot and, separately, runs a chart on the terminal. The run
 * pulls events from a stepwise stream: outputs are written as they come, input requests are
 * answered from a list, and the finished event decides the exit status. The stream and this loop
 * share a StepController, through which the loop passes answers and lets the run go on.
 */
#include "convert_run.h"

#include <memory>

#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/execution/flow_executor.h"
#include "services/translation/code_to_flowchart.h"

namespace qrv {

// In columns when the chart is long, in rows otherwise.
Json placedSnapshot(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  const FlowchartColumns split = splitFlowchartIntoColumns(nodes, edges);
  const QList<FlowNode> placed = split.columns.size() > 1 ? layoutColumnedFlowchartNodes(split.nodes, split.columns)
                                                          : layoutConvertedFlowchartNodes(nodes, edges);
  // The next id is one above the highest in use, counted after the split: ids 1, 2 and 7 give 8,
  // and an empty chart gives 1.
  NodeId highest = 0;
  for (const FlowNode& n : split.nodes) highest = qMax(highest, n.id);
  Json snapshot = Json::object();
  snapshot["nextId"] = highest + 1;
  Json nodeList = Json::array();
  for (const FlowNode& n : placed) nodeList.push_back(n.toJson());
  Json edgeList = Json::array();
  for (const Edge& e : split.edges) edgeList.push_back(e.toJson());
  snapshot["nodes"] = nodeList;
  snapshot["edges"] = edgeList;
  return snapshot;
}

int runChartAsProgram(const FlowchartModel& model, const UserFunctions& functions, const QStringList& inputs) {
  int next = 0;
  const FlowExecutor executor(model, {}, functions);
  auto controller = std::make_shared<StepController>();
  ExecutionStream stream = executor.runStepwise(controller);
  while (true) {
    const std::optional<ExecutionEvent> event = stream.next();
    if (!event) {
      // No event from an open stream means the run is paused between steps and needs a resume;
      // from a closed one it means the end.
      if (stream.state() == ExecutionStream::State::closed) break;
      controller->resume();
      continue;
    }
    if (const auto* output = event->as<OutputEvent>()) {
      out() << output->text << output->lineEnd;
    } else if (event->as<InputRequestEvent>()) {
      // The answer must be in place before resume(); once the inputs run out it is nullopt.
      controller->pendingInput = next < inputs.size() ? std::optional<QString>(inputs[next++]) : std::nullopt;
      controller->resume();
    } else if (const auto* finished = event->as<FinishedEvent>()) {
      out().flush();
      if (!finished->result.success) {
        err() << "error: " << finished->result.error.value_or(QString()) << Qt::endl;
        return 1;
      }
      return 0;
    }
  }
  out().flush();
  err() << "error: the run ended without a result" << Qt::endl;
  return 1;
}

}  // namespace qrv
