/*
 * Runs a flowchart node by node as events are pulled. next() empties the queue first and calls
 * pump() only when it is empty; pump() continues at the point kept in resume_. A node's handler
 * changes variables_ and trail_, queues its events and ends in one of three ways: takeEdge() sets
 * the next target, an input node leaves Resume::afterInput, or finish() closes the run. start()
 * has to come first, because it fills the node and edge tables and the language settings that the
 * handlers and planFor() read.
 */
#include "services/execution/execution_stream.h"

#include "models/flowchart_model.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/flow_branches.h"
#include "services/execution/flow_executor.h"
#include "services/execution/flow_statements.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/run_memory.h"
#include "services/execution/source_expression.h"

// A null controller is replaced by a new one, so controller_ can be used everywhere without a
// check.
ExecutionStream::ExecutionStream(const FlowchartModel* model, std::shared_ptr<StepController> controller,
                                 UserFunctions userFunctions, DivisionMode division)
    : model_(model),
      controller_(controller ? std::move(controller) : std::make_shared<StepController>()),
      userFunctions_(std::move(userFunctions)),
      division_(division) {}

// Events already queued are handed out even while the controller waits; the wait only holds back
// the next pump(). A process node's events therefore all arrive before a pause at its edge takes
// effect.
std::optional<ExecutionEvent> ExecutionStream::next() {
  if (queueEmpty()) {
    if (finished_ || controller_->isWaiting()) return std::nullopt;
    pump();
    if (queueEmpty()) return std::nullopt;
  }
  ExecutionEvent event = std::move(queue_[queueHead_++]);
  if (queueHead_ == queue_.size()) {
    // Drained: the storage is reused for the next node's events.
    queue_.clear();
    queueHead_ = 0;
  }
  // The waits begin as their event is handed out, so the receiver can answer
  // or step at once.
  if (event.kind() == ExecutionEventKind::edgeTraverse) {
    controller_->waitIfPaused();
  } else if (event.kind() == ExecutionEventKind::inputRequest) {
    // The explicit pause makes a question stop a run that was not paused, too; an edge has no such
    // pause.
    controller_->pause();
    controller_->waitIfPaused();
  }
  return event;
}

// The order of the tests matters: finish() sets finished_ while the FinishedEvent is still queued,
// so the state stays ready until that event has been taken and only then becomes closed.
ExecutionStream::State ExecutionStream::state() const {
  if (!queueEmpty()) return State::ready;
  if (finished_) return State::closed;
  if (controller_->isWaiting()) return State::waiting;
  return State::ready;
}

// Does one step of the run: a whole node, or the second half of an input node after its answer.
// Exceptions from the step end here as a failed FinishedEvent, behind the events the node had
// already queued.
void ExecutionStream::pump() {
  FunctionOutputScope scope(language_);
  scope_ = &scope;
  // Declared after scope and so destroyed before it: scope_ is null again before the local object
  // it points to goes away, on every way out.
  struct Reset {
    FunctionOutputScope*& s;
    ~Reset() { s = nullptr; }
  } reset{scope_};
  try {
    switch (resume_) {
      case Resume::start: start(); break;
      case Resume::arrive: arrive(target_); break;
      case Resume::afterInput: finishInput(); break;
      case Resume::done: break;
    }
    // Variables, trail and printed output count together against one bound. The node may already
    // have queued its edge by now; finish() then replaces Resume::arrive, so the target is not
    // run.
    if (!finished_) checkRunTextLength(textSize(variables_) + trail_.size() + outputChars_);
  } catch (const RunMemoryError& e) {
    // Whatever the chart, the message says which node outgrew the bound.
    const auto node = nodes_.constFind(current_);
    finish(false, node != nodes_.constEnd() ? nodeError(*node, e.message()) : e.message(), false);
  } catch (const EvalError& e) {
    // A converted program's run names the node it stopped at.
    const auto node = nodes_.constFind(current_);
    finish(false, language_ && node != nodes_.constEnd() ? nodeError(*node, e.message()) : e.message(), false);
  } catch (const std::exception& e) {
    finish(false, QString::fromUtf8(e.what()), false);
  }
  flushFunctionOutput();
}

// Collected function output becomes events at the moment of this call, so the place of the call
// decides the order. A process node's function output follows its AfterExecuteEvent and precedes
// its edge.
void ExecutionStream::flushFunctionOutput() {
  if (!scope_ || scope_->isEmpty()) return;
  for (FunctionOutput& piece : scope_->take()) {
    outputChars_ += piece.text.size() + piece.end.size();
    queue_.emplace_back(OutputEvent{piece.text, piece.end});
  }
}

// Copies nodes and edges, after which the run no longer reads the model. outs_ keeps the model's
// edge order, which advanceFrom() relies on. A model that is null or already deleted ends like a
// chart without a Start node.
void ExecutionStream::start() {
  if (model_) {
    for (const FlowNode& node : model_->nodes()) nodes_.insert(node.id, node);
    for (const Edge& edge : model_->edges()) outs_[edge.from].append(edge);
  }
  const std::optional<FlowNode> startNode = model_ ? FlowExecutor::findStartNode(*model_) : std::nullopt;
  if (!startNode) {
    finish(false, QStringLiteral("Tidak ditemukan node 'Start'"), false);
    return;
  }
  // The functions a converted chart carries, unless the caller gave them.
  const UserFunctions carried = userFunctionsFromNodes(model_->nodes());
  for (auto it = carried.constBegin(); it != carried.constEnd(); ++it)
    if (!userFunctions_.contains(it.key())) userFunctions_.insert(it.key(), it.value());
  // A chart converted from a program divides as its language does.
  language_ = chartSourceLanguage(*startNode);
  if (language_) {
    // "name:type;name:type": the types the program declared.
    const QString types = startNode->metadata->value(QStringLiteral("types"), QString());
    for (const QString& entry : types.split(u';', Qt::SkipEmptyParts)) {
      // "x:int;y" declares only x as int: an entry without a colon, or with nothing before it, is
      // skipped.
      const qsizetype colon = entry.indexOf(u':');
      if (colon > 0) declaredTypes_.insert(entry.left(colon).trimmed(), entry.mid(colon + 1).trimmed());
    }
    // The chart's own language replaces the division mode given to the constructor.
    division_ = divisionModeFor(*language_);
    // pump() made this scope before the language was known, so the first step has to set it
    // afterwards.
    if (scope_) scope_->language = language_;
  }
  arrive(startNode->id);
}

// Cancelling is noticed here, between nodes, and not in the middle of one. These early ends keep
// the variables reached so far, unlike an exception.
void ExecutionStream::arrive(NodeId id) {
  if (controller_->cancelled()) {
    finish(false, QStringLiteral("Dibatalkan oleh pengguna"));
    return;
  }
  // Counts visits per node, not steps of the run. The visit that reaches kVisitLimit still runs;
  // the one after it stops the run.
  if (++visits_[id] > FlowExecutor::kVisitLimit) {
    finish(false, QStringLiteral("Loop terdeteksi di node %1 (limit exceeded)").arg(id));
    return;
  }
  const auto it = nodes_.constFind(id);
  if (it == nodes_.constEnd()) {
    finish(false, QStringLiteral("Node %1 tidak ditemukan").arg(id));
    return;
  }
  // The reference stays valid through the handlers because nodes_ is filled in start() and not
  // changed later.
  const FlowNode& node = *it;
  current_ = id;
  queue_.emplace_back(NodeEvent{node});
  // What the chart cannot express stops the run here, before it could
  // print a value the program never would.
  if (const auto error = unsupportedNodeError(node)) {
    finish(false, *error);
    return;
  }
  switch (node.shape) {
    case FlowNodeShape::rectangle: handleProcess(node); break;
    case FlowNodeShape::hexagon: handlePreparation(node); break;
    case FlowNodeShape::rounded:
    case FlowNodeShape::circle: handleTerminal(node); break;
    case FlowNodeShape::diamond: handleDecision(node); break;
    case FlowNodeShape::parallelogram: handleInputOutput(node); break;
  }
}

// Returns a reference into plans_, which a later insert may invalidate. Each handler asks only for
// its own node's plan, and only once. The plan depends on division_ and outs_, so both must be
// final before the first visit.
const ExecutionStream::NodePlan& ExecutionStream::planFor(const FlowNode& node) {
  auto it = plans_.find(node.id);
  if (it != plans_.end()) return *it;
  NodePlan plan;
  plan.title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  switch (node.shape) {
    case FlowNodeShape::rectangle:
      plan.text = payload.isEmpty() ? plan.title : payload;
      if (!plan.text.isEmpty()) plan.process = flow::planProcessNode(node, division_);
      break;
    case FlowNodeShape::hexagon:
      plan.text = payload.isEmpty() ? plan.title : payload;
      if (!plan.text.isEmpty()) plan.statements = flow::preparationStatements(plan.text, division_);
      break;
    case FlowNodeShape::diamond: {
      // A payload that is present but blank is used as it is and does not fall back to the title,
      // unlike the process and preparation cases above.
      plan.text = (node.payload ? *node.payload : node.title).trimmed();
      const QList<Edge> outs = outs_.value(node.id);
      plan.switchLike = flow::isSwitchLike(outs, plan.text);
      if (!plan.switchLike) {
        const QString shown = plan.title.isEmpty() ? plan.text : plan.title;
        // Index 0 is the false outcome, index 1 the true one. With no title and the text "x > 3",
        // the true outcome gets the trail "x > 3 (Ya)" and the label "apakah x > 3 ? Ya". A
        // missing edge leaves "to" empty, which matters only if that outcome is reached.
        for (const bool c : {false, true}) {
          const QString outcome = c ? QStringLiteral("Ya") : QStringLiteral("Tidak");
          NodePlan::Outcome& o = plan.outcomes[c ? 1 : 0];
          const Edge* edge = flow::pickEdgeForBool(outs, c);
          if (edge) o.to = edge->to;
          o.trail = shown + QStringLiteral(" (") + outcome + QStringLiteral(")");
          o.label = QStringLiteral("apakah ") + plan.text + QStringLiteral(" ? ") + outcome;
        }
      }
      break;
    }
    case FlowNodeShape::parallelogram:
      plan.text = (node.payload ? *node.payload : node.title).trimmed();
      plan.verbatim = isVerbatimOutputText(plan.text);
      break;
    case FlowNodeShape::rounded:
    case FlowNodeShape::circle:
      break;
  }
  return *plans_.insert(node.id, std::move(plan));
}

// A node with neither payload nor title runs nothing and adds no trail step, but the run still
// moves on.
void ExecutionStream::handleProcess(const FlowNode& node) {
  const NodePlan& plan = planFor(node);
  if (!plan.text.isEmpty()) {
    // Queued before the statement runs, so the receiver still gets the text when it throws; no
    // AfterExecuteEvent follows then.
    queue_.emplace_back(BeforeExecuteEvent{node, plan.text});
    flow::StatementContext ctx{variables_, &userFunctions_, division_, language_ ? &declaredTypes_ : nullptr};
    flow::executeProcessPlan(plan.process, ctx);
    queue_.emplace_back(AfterExecuteEvent{variables_});
  }
  if (!plan.title.isEmpty()) appendTrail(plan.title);
  advanceFrom(node);
}

void ExecutionStream::handlePreparation(const FlowNode& node) {
  const NodePlan& plan = planFor(node);
  if (!plan.text.isEmpty()) {
    queue_.emplace_back(BeforeExecuteEvent{node, plan.text});
    flow::StatementContext ctx{variables_, &userFunctions_, division_, language_ ? &declaredTypes_ : nullptr};
    // Statements run in order on the same variables; an exception in one skips the rest.
    for (const QString& statement : plan.statements) flow::executeStatement(statement, ctx);
    queue_.emplace_back(AfterExecuteEvent{variables_});
  }
  if (!plan.title.isEmpty()) appendTrail(plan.title);
  advanceFrom(node);
}

// Only a stop title ends the run here. Other titles pass through to the next node, and the trail
// shows recognised start and stop titles in one fixed spelling.
void ExecutionStream::handleTerminal(const FlowNode& node) {
  const QString title = node.title.trimmed();
  if (!title.isEmpty())
    appendTrail((isStartTitle(title) ? QStringLiteral("Start") : isStopTitle(title) ? QStringLiteral("Stop") : title));
  if (isStopTitle(title)) {
    finish(true, std::nullopt);
    return;
  }
  advanceFrom(node);
}

void ExecutionStream::handleDecision(const FlowNode& node) {
  const NodePlan& plan = planFor(node);
  if (!plan.switchLike) {
    // The event's label contains the outcome, so the condition is evaluated before
    // BeforeExecuteEvent is queued. A condition that throws leaves no such event.
    const bool c = evaluateCondition(plan.text, variables_, &userFunctions_, division_);
    const NodePlan::Outcome& o = plan.outcomes[c ? 1 : 0];
    appendTrail(o.trail);
    queue_.emplace_back(BeforeExecuteEvent{node, o.label});
    // A decision with no branch to follow is a broken chart, not a finished run.
    if (!o.to) {
      finish(false, QStringLiteral("Tidak ada cabang keluar dari node %1").arg(node.id));
      return;
    }
    takeEdge(node.id, *o.to);
    return;
  }
  const QString& title = plan.title;
  const QString& text = plan.text;
  const QList<Edge> outs = outs_.value(node.id);
  // The branch depends on the value itself, so it is chosen on each visit instead of in the plan.
  // A value of 3 for the text "hari" gives the outcome "hari = 3".
  const Value v = evaluateExpression(text, variables_, &userFunctions_, division_);
  const Edge* edge = flow::pickEdgeForSwitch(outs, v);
  const QString outcome = text + QStringLiteral(" = ") + valueText(v);
  appendTrail((title.isEmpty() ? text : title) + QStringLiteral(" (") + outcome + QStringLiteral(")"));
  queue_.emplace_back(BeforeExecuteEvent{node, QStringLiteral("switch ") + outcome});
  if (!edge) {
    finish(false, QStringLiteral("Tidak ada cabang untuk nilai %1 di node %2").arg(valueText(v)).arg(node.id));
    return;
  }
  takeEdge(node.id, edge->to);
}

// Only the exact mode "input" reads; a missing mode or another one writes.
void ExecutionStream::handleInputOutput(const FlowNode& node) {
  if (effectiveIoMode(node).value_or(QString()) == u"input") handleRead(node);
  else handleWrite(node);
}

void ExecutionStream::handleRead(const FlowNode& node) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  const QString label = title.isEmpty() ? payload : title;
  // -1 means there is no question in the trail that finishInput() could complete.
  inputTrailStart_ = -1;
  if (!label.isEmpty()) {
    appendTrail(QStringLiteral("Input ") + label);
    inputTrailStart_ = lastTrailStart_;
  }

  // A node whose mode says both input and output stores its evaluated text
  // under its title instead of asking.
  QString mode = node.ioMode.value_or(QString()).toLower();
  // Without a mode, an empty payload means asking and a filled one means storing. Title "x" with
  // payload "2 + 3" would set x to 5.
  if (mode.isEmpty()) mode = payload.isEmpty() ? QStringLiteral("input") : QStringLiteral("output");
  if (mode.contains(u"output")) {
    const Value v = evaluateExpression((node.payload ? *node.payload : node.title).trimmed(), variables_,
                                       &userFunctions_, division_);
    if (!title.isEmpty()) {
      variables_.set(title, v);
      queue_.emplace_back(AfterExecuteEvent{variables_});
    }
    advanceFrom(node);
    return;
  }

  // The node stops halfway, without taking an edge. The next pump() calls finishInput(), which
  // needs the node kept here; the controller's wait starts only when next() hands out this event.
  queue_.emplace_back(InputRequestEvent{node, inputPromptFor(node)});
  inputNode_ = node;
  resume_ = Resume::afterInput;
}

void ExecutionStream::finishInput() {
  const FlowNode node = *inputNode_;
  inputNode_.reset();
  const std::optional<QString> answer = controller_->pendingInput;
  // Resumed without an answer: the variables and the trail stay as they are, no AfterExecuteEvent
  // is sent, and the run moves on.
  if (!answer) {
    advanceFrom(node);
    return;
  }
  // An input node of a converted chart knows the type of the variable it
  // reads ("double x" takes 7 as 7.0).
  const std::optional<QString> type = language_ && node.metadata ? node.metadata->value(QStringLiteral("type"))
                                                                 : std::nullopt;
  const std::optional<SourceDialect> dialect = sourceDialectOf(division_);
  // The dialect of the division mode decides first, then the declared type; without either the
  // answer is parsed freely.
  const Value value = dialect ? sourceInputValue(*answer, type.value_or(QString()), *dialect)
                      : type  ? inputValueForType(*answer, *type)
                              : parseFlowInputScalar(*answer);
  std::optional<QString> name = deriveInputVarName(node.payload, node.title);
  // Falls back to the title, then the payload. If both are empty the answer is not stored.
  if (!name || name->isEmpty()) {
    const QString title = node.title.trimmed();
    const QString payload = node.payload.value_or(QString()).trimmed();
    name = !title.isEmpty() ? std::optional<QString>(title)
                            : !payload.isEmpty() ? std::optional<QString>(payload) : std::nullopt;
  }
  if (name) {
    variables_.set(*name, value);
    // The question is still the trail's last step: nothing runs between the
    // question and its answer.
    if (inputTrailStart_ >= 0) {
      // Replaces the question by the question with its answer. In "Start → Input x" the step
      // begins at 8, so the trail is cut to "Start → " and becomes "Start → Input x = 7". The step
      // count does not change.
      trail_.truncate(inputTrailStart_);
      trail_ += QStringLiteral("Input ") + *name + QStringLiteral(" = ") + valueText(value);
    }
  }
  queue_.emplace_back(AfterExecuteEvent{variables_});
  advanceFrom(node);
}

void ExecutionStream::handleWrite(const FlowNode& node) {
  const NodePlan& plan = planFor(node);
  const FunctionOutput out =
      outputNodeText(node, plan.text, plan.verbatim, variables_, &userFunctions_, division_, language_);
  if (!plan.title.isEmpty()) appendTrail(plan.title);
  else if (!out.text.isEmpty()) appendTrail(out.text);
  // Evaluating the text may have run functions that print; their output goes in front of the
  // node's own.
  flushFunctionOutput();
  outputChars_ += out.text.size() + out.end.size();
  queue_.emplace_back(OutputEvent{out.text, out.end});
  advanceFrom(node);
}

// The separator precedes each step but the first. lastTrailStart_ is taken after it, so cutting
// there leaves the separator in place.
void ExecutionStream::appendTrail(const QString& step) {
  if (trailSteps_++ > 0) trail_ += QStringLiteral(" → ");
  lastTrailStart_ = trail_.size();
  trail_ += step;
}

// Follows the first outgoing edge and ignores others. A node without one ends the run
// successfully, even if no Stop node was reached.
void ExecutionStream::advanceFrom(const FlowNode& node) {
  const auto it = outs_.constFind(node.id);
  if (it == outs_.constEnd() || it->isEmpty()) {
    finish(true, std::nullopt);
    return;
  }
  takeEdge(node.id, it->first().to);
}

// Only records the target; the next node runs at a later pull, which lets the controller hold the
// run at the edge. Callers must queue nothing more for the node after this.
void ExecutionStream::takeEdge(NodeId from, NodeId to) {
  flushFunctionOutput();
  queue_.emplace_back(EdgeTraverseEvent{from, to});
  target_ = to;
  resume_ = Resume::arrive;
}

// Flushes first so that FinishedEvent stays the last event. With keepVariables false the result's
// variables are empty.
void ExecutionStream::finish(bool success, std::optional<QString> error, bool keepVariables) {
  flushFunctionOutput();
  FlowExecutorResult result;
  if (keepVariables) result.variables = variables_;
  result.success = success;
  result.error = std::move(error);
  queue_.emplace_back(FinishedEvent{std::move(result)});
  finished_ = true;
  resume_ = Resume::done;
}
