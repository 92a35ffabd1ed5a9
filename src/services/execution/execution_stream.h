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
#include <memory>
#include <optional>
#include <vector>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/execution/execution_event.h"
#include "services/execution/flow_statements.h"
#include "services/execution/function_flow.h"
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

  // The steps taken so far joined by " → ", for the whole run's trail.
  const QString& trail() const { return trail_; }
  const StepController& controller() const { return *controller_; }

 private:
  enum class Resume { start, arrive, afterInput, done };

  void pump();
  void start();
  void arrive(NodeId id);
  void finishInput();
  void appendTrail(const QString& step);
  void advanceFrom(const FlowNode& node);
  void takeEdge(NodeId from, NodeId to);
  void finish(bool success, std::optional<QString> error, bool keepVariables = true);
  // Output that functions wrote while this node was evaluated, as events.
  void flushFunctionOutput();

  // What a node's texts ask, read at its first visit and kept for the run.
  struct NodePlan {
    QString title;  // trimmed
    QString text;   // the text the node runs, evaluates or prints
    flow::ProcessPlan process;  // process nodes
    QStringList statements;     // preparation nodes
    bool switchLike = false;    // decisions
    struct Outcome {
      std::optional<NodeId> to;  // none: no branch to follow
      QString trail;
      QString label;
    };
    Outcome outcomes[2];  // decisions on a condition: [false], [true]
    bool verbatim = false;  // output nodes: the text prints unchanged
  };
  const NodePlan& planFor(const FlowNode& node);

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
  // The language of a chart converted from a program (its Start node says):
  // the run divides and prints as that language does.
  std::optional<SourceLanguage> language_;
  FunctionOutputScope* scope_ = nullptr;
  QHash<QString, QString> declaredTypes_;  // of a converted program's variables

  QHash<NodeId, FlowNode> nodes_;
  QHash<NodeId, QList<Edge>> outs_;
  VariableMap variables_;
  QHash<NodeId, int> visits_;
  QHash<NodeId, NodePlan> plans_;
  QString trail_;
  qsizetype trailSteps_ = 0;
  qsizetype lastTrailStart_ = 0;
  qsizetype outputChars_ = 0;  // printed so far, counted against the memory bound

  // Events of the current node not handed out yet: queue_[queueHead_] on.
  std::vector<ExecutionEvent> queue_;
  size_t queueHead_ = 0;
  bool queueEmpty() const { return queueHead_ == queue_.size(); }
  Resume resume_ = Resume::start;
  NodeId target_ = 0;                 // the node to arrive at next
  NodeId current_ = 0;                // the node being run
  std::optional<FlowNode> inputNode_; // the input node waiting for its answer
  qsizetype inputTrailStart_ = -1;  // where the waiting question's step begins in trail_
  bool finished_ = false;             // FinishedEvent queued
};
