#pragma once
// A step-by-step flowchart run as a pull-based state machine: each call of
// next() hands out the next ExecutionEvent. Nothing runs before the first
// pull; between pulls the run holds still; dropping the stream ends the run
// without a FinishedEvent. The whole run (FlowExecutor::run) drives this same
// machine, so the two never disagree.
//
//   auto controller = std::make_shared<StepController>();
//   ExecutionStream stream = executor.runStepwise(controller);
//   while (auto event = stream.next()) { ... }
//   // stream.state(): waiting (for step/resume or an input answer) or closed

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/execution/execution_event.h"
#include "services/execution/step_controller.h"
#include "services/execution/user_function.h"

class FlowchartModel;

class ExecutionStream {
 public:
  enum class State {
    ready,    // next() has an event to give
    waiting,  // the run waits for the controller (step, resume, or an input answer)
    closed,   // the FinishedEvent has been handed out
  };

  ExecutionStream(const FlowchartModel* model, std::shared_ptr<StepController> controller,
                  UserFunctions userFunctions, DivisionMode division);

  // The next event; nullopt while the run waits or after it has closed.
  std::optional<ExecutionEvent> next();
  State state() const;

  // The steps taken so far, for the whole run's trail.
  const QStringList& trail() const { return trail_; }
  const StepController& controller() const { return *controller_; }

 private:
  enum class Resume { start, arrive, afterInput, done };

  void pump();
  void start();
  void arrive(NodeId id);
  void finishInput();
  void advanceFrom(const FlowNode& node);
  void takeEdge(NodeId from, NodeId to);
  void finish(bool success, std::optional<QString> error, bool keepVariables = true);

  void handleProcess(const FlowNode& node);
  void handlePreparation(const FlowNode& node);
  void handleTerminal(const FlowNode& node);
  void handleDecision(const FlowNode& node);
  void handleInputOutput(const FlowNode& node);
  void handleRead(const FlowNode& node);
  void handleWrite(const FlowNode& node);

  QPointer<const FlowchartModel> model_;
  std::shared_ptr<StepController> controller_;
  UserFunctions userFunctions_;
  DivisionMode division_;

  QHash<NodeId, FlowNode> nodes_;
  QHash<NodeId, QList<Edge>> outs_;
  VariableMap variables_;
  QHash<NodeId, int> visits_;
  QStringList trail_;

  std::deque<ExecutionEvent> queue_;
  Resume resume_ = Resume::start;
  NodeId target_ = 0;                 // the node to arrive at next
  std::optional<FlowNode> inputNode_; // the input node waiting for its answer
  qsizetype inputTrailIndex_ = -1;
  bool finished_ = false;             // FinishedEvent queued
};
