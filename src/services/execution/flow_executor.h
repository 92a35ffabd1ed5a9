#pragma once
// Runs a flowchart document as a program: from the Start node along the
// edges, executing process and preparation nodes, deciding at decisions,
// reading and writing at input/output nodes, until a Stop node or a node with
// nowhere to go. A node entered for the 2001st time ends the run ("Loop
// terdeteksi di node 3 (limit exceeded)").
//
// run() gives one FlowExecutorResult; runStepwise() tells the same run as a
// stream of events (execution_stream.h) for screens that animate it.

#include <QSet>
#include <functional>
#include <memory>
#include <optional>

#include "models/flow_node.h"
#include "services/execution/execution_stream.h"
#include "services/execution/flow_executor_result.h"
#include "services/execution/step_controller.h"
#include "services/execution/user_function.h"

class FlowchartModel;

class FlowExecutor {
 public:
  // Input and output of the whole run: called with isInput true for a
  // question (the answer, or none to leave the variable unset) and false for
  // an output line (the answer is ignored). It may throw; the run then fails
  // with the exception's text.
  using Io = std::function<std::optional<QString>(const QString& prompt, bool isInput)>;

  FlowExecutor(const FlowchartModel& model, Io io = {}, UserFunctions userFunctions = {},
               DivisionMode division = DivisionMode::cStyle);

  FlowExecutorResult run() const;
  ExecutionStream runStepwise(std::shared_ptr<StepController> controller) const;

  // The first node in document order that is a Start (Stop) terminal.
  static std::optional<FlowNode> findStartNode(const FlowchartModel& model);
  static std::optional<FlowNode> findStopNode(const FlowchartModel& model);
  // The selected ids that must not be deleted: the only Start and the only
  // Stop node of the chart.
  static QSet<NodeId> protectedNodeIds(const FlowchartModel& model, const QSet<NodeId>& selected);

  static constexpr int kVisitLimit = 2000;

 private:
  const FlowchartModel* model;
  Io io;
  UserFunctions userFunctions;
  DivisionMode division;
};
