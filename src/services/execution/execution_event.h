#pragma once
// The events of a step-by-step run, in the order a run can send them for one
// node: NodeEvent on arrival; BeforeExecuteEvent and AfterExecuteEvent around
// a process or preparation node (a decision sends BeforeExecuteEvent with its
// evaluated condition and no AfterExecuteEvent); InputRequestEvent from an
// input node (the run then waits for the answer, then AfterExecuteEvent);
// OutputEvent from an output node; EdgeTraverseEvent for every edge taken;
// FinishedEvent last, with an empty trail.

#include <QString>
#include <variant>

#include "models/flow_node.h"
#include "services/execution/flow_executor_result.h"
#include "services/execution/value.h"

struct NodeEvent {
  FlowNode node;
};
struct BeforeExecuteEvent {
  FlowNode node;
  QString text;
};
// A copy of all variables at that moment; later steps do not change it.
struct AfterExecuteEvent {
  VariableMap variables;
};
struct InputRequestEvent {
  FlowNode node;
  QString prompt;
};
struct OutputEvent {
  QString text;
  // What the program writes after the text: a line break, or for charts
  // converted from code what the statement ends with ("" for printf).
  QString lineEnd = QStringLiteral("\n");
};
struct EdgeTraverseEvent {
  NodeId fromId;
  NodeId toId;
};
struct FinishedEvent {
  FlowExecutorResult result;
};

enum class ExecutionEventKind { node, beforeExecute, afterExecute, inputRequest, output, edgeTraverse, finished };

class ExecutionEvent {
 public:
  using Data = std::variant<NodeEvent, BeforeExecuteEvent, AfterExecuteEvent, InputRequestEvent, OutputEvent,
                            EdgeTraverseEvent, FinishedEvent>;

  template <class E>
  ExecutionEvent(E event) : data(std::move(event)) {}

  ExecutionEventKind kind() const { return static_cast<ExecutionEventKind>(data.index()); }
  // The event as its own kind, or nullptr.
  template <class E>
  const E* as() const { return std::get_if<E>(&data); }

  Data data;
};

// One line per event, as `qrv run --events` prints it:
//   NodeEvent 2 "Proses"          BeforeExecuteEvent 2 "x = 1"
//   AfterExecuteEvent {x: 1}      EdgeTraverseEvent 2 -> 3
//   FinishedEvent success         FinishedEvent error "Node 7 tidak ditemukan"
QString describeEvent(const ExecutionEvent& event);
// "{x: 1, nama: Budi}" — the variables with their value texts.
QString describeVariables(const VariableMap& variables);
