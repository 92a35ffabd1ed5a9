#include "services/execution/execution_stream.h"

#include "models/flowchart_model.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/flow_branches.h"
#include "services/execution/flow_executor.h"
#include "services/execution/flow_statements.h"
#include "services/execution/prep_statement_parser.h"

ExecutionStream::ExecutionStream(const FlowchartModel* model, std::shared_ptr<StepController> controller,
                                 UserFunctions userFunctions, DivisionMode division)
    : model_(model),
      controller_(controller ? std::move(controller) : std::make_shared<StepController>()),
      userFunctions_(std::move(userFunctions)),
      division_(division) {}

std::optional<ExecutionEvent> ExecutionStream::next() {
  if (queue_.empty()) {
    if (finished_ || controller_->isWaiting()) return std::nullopt;
    pump();
    if (queue_.empty()) return std::nullopt;
  }
  ExecutionEvent event = std::move(queue_.front());
  queue_.pop_front();
  // The waits begin as their event is handed out, so the receiver can answer
  // or step at once.
  if (event.kind() == ExecutionEventKind::edgeTraverse) {
    controller_->waitIfPaused();
  } else if (event.kind() == ExecutionEventKind::inputRequest) {
    controller_->pause();
    controller_->waitIfPaused();
  }
  return event;
}

ExecutionStream::State ExecutionStream::state() const {
  if (!queue_.empty()) return State::ready;
  if (finished_) return State::closed;
  if (controller_->isWaiting()) return State::waiting;
  return State::ready;
}

void ExecutionStream::pump() {
  try {
    switch (resume_) {
      case Resume::start: start(); break;
      case Resume::arrive: arrive(target_); break;
      case Resume::afterInput: finishInput(); break;
      case Resume::done: break;
    }
  } catch (const EvalError& e) {
    finish(false, e.message(), false);
  } catch (const std::exception& e) {
    finish(false, QString::fromUtf8(e.what()), false);
  }
}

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
  arrive(startNode->id);
}

void ExecutionStream::arrive(NodeId id) {
  if (controller_->cancelled()) {
    finish(false, QStringLiteral("Dibatalkan oleh pengguna"));
    return;
  }
  if (++visits_[id] > FlowExecutor::kVisitLimit) {
    finish(false, QStringLiteral("Loop terdeteksi di node %1 (limit exceeded)").arg(id));
    return;
  }
  const auto it = nodes_.constFind(id);
  if (it == nodes_.constEnd()) {
    finish(false, QStringLiteral("Node %1 tidak ditemukan").arg(id));
    return;
  }
  const FlowNode& node = *it;
  queue_.push_back(NodeEvent{node});
  switch (node.shape) {
    case FlowNodeShape::rectangle: handleProcess(node); break;
    case FlowNodeShape::hexagon: handlePreparation(node); break;
    case FlowNodeShape::rounded:
    case FlowNodeShape::circle: handleTerminal(node); break;
    case FlowNodeShape::diamond: handleDecision(node); break;
    case FlowNodeShape::parallelogram: handleInputOutput(node); break;
  }
}

void ExecutionStream::handleProcess(const FlowNode& node) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  const QString text = payload.isEmpty() ? title : payload;
  if (!text.isEmpty()) {
    queue_.push_back(BeforeExecuteEvent{node, text});
    flow::StatementContext ctx{variables_, &userFunctions_, division_};
    flow::executeProcessNode(node, ctx);
    queue_.push_back(AfterExecuteEvent{variables_});
  }
  if (!title.isEmpty()) trail_ << title;
  advanceFrom(node);
}

void ExecutionStream::handlePreparation(const FlowNode& node) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  const QString text = payload.isEmpty() ? title : payload;
  if (!text.isEmpty()) {
    queue_.push_back(BeforeExecuteEvent{node, text});
    flow::StatementContext ctx{variables_, &userFunctions_, division_};
    for (const QString& statement : splitPreparationStatements(text)) flow::executeStatement(statement, ctx);
    queue_.push_back(AfterExecuteEvent{variables_});
  }
  if (!title.isEmpty()) trail_ << title;
  advanceFrom(node);
}

void ExecutionStream::handleTerminal(const FlowNode& node) {
  const QString title = node.title.trimmed();
  if (!title.isEmpty())
    trail_ << (isStartTitle(title) ? QStringLiteral("Start") : isStopTitle(title) ? QStringLiteral("Stop") : title);
  if (isStopTitle(title)) {
    finish(true, std::nullopt);
    return;
  }
  advanceFrom(node);
}

void ExecutionStream::handleDecision(const FlowNode& node) {
  const QString title = node.title.trimmed();
  const QString text = (node.payload ? *node.payload : node.title).trimmed();
  const QList<Edge> outs = outs_.value(node.id);
  const Edge* edge = nullptr;
  QString outcome;
  QString label;
  QString noBranch;
  if (flow::isSwitchLike(outs, text)) {
    const Value v = evaluateExpression(text, variables_, &userFunctions_, division_);
    edge = flow::pickEdgeForSwitch(outs, v);
    outcome = text + QStringLiteral(" = ") + valueText(v);
    label = QStringLiteral("switch ") + outcome;
    noBranch = QStringLiteral("Tidak ada cabang untuk nilai %1 di node %2").arg(valueText(v)).arg(node.id);
  } else {
    const bool c = evaluateCondition(text, variables_, &userFunctions_, division_);
    edge = flow::pickEdgeForBool(outs, c);
    outcome = c ? QStringLiteral("Ya") : QStringLiteral("Tidak");
    label = QStringLiteral("apakah ") + text + QStringLiteral(" ? ") + outcome;
    noBranch = QStringLiteral("Tidak ada cabang keluar dari node %1").arg(node.id);
  }
  trail_ << (title.isEmpty() ? text : title) + QStringLiteral(" (") + outcome + QStringLiteral(")");
  queue_.push_back(BeforeExecuteEvent{node, label});
  // A decision with no branch to follow is a broken chart, not a finished run.
  if (!edge) {
    finish(false, noBranch);
    return;
  }
  takeEdge(node.id, edge->to);
}

void ExecutionStream::handleInputOutput(const FlowNode& node) {
  if (effectiveIoMode(node).value_or(QString()) == u"input") handleRead(node);
  else handleWrite(node);
}

void ExecutionStream::handleRead(const FlowNode& node) {
  const QString title = node.title.trimmed();
  const QString payload = node.payload.value_or(QString()).trimmed();
  const QString label = title.isEmpty() ? payload : title;
  inputTrailIndex_ = -1;
  if (!label.isEmpty()) {
    inputTrailIndex_ = trail_.size();
    trail_ << QStringLiteral("Input ") + label;
  }

  // A node whose mode says both input and output stores its evaluated text
  // under its title instead of asking.
  QString mode = node.ioMode.value_or(QString()).toLower();
  if (mode.isEmpty()) mode = payload.isEmpty() ? QStringLiteral("input") : QStringLiteral("output");
  if (mode.contains(u"output")) {
    const Value v = evaluateExpression((node.payload ? *node.payload : node.title).trimmed(), variables_,
                                       &userFunctions_, division_);
    if (!title.isEmpty()) {
      variables_.set(title, v);
      queue_.push_back(AfterExecuteEvent{variables_});
    }
    advanceFrom(node);
    return;
  }

  queue_.push_back(InputRequestEvent{node, inputPromptFor(node)});
  inputNode_ = node;
  resume_ = Resume::afterInput;
}

void ExecutionStream::finishInput() {
  const FlowNode node = *inputNode_;
  inputNode_.reset();
  const std::optional<QString> answer = controller_->pendingInput;
  if (!answer) {
    advanceFrom(node);
    return;
  }
  const Value value = parseFlowInputScalar(*answer);
  std::optional<QString> name = deriveInputVarName(node.payload, node.title);
  if (!name || name->isEmpty()) {
    const QString title = node.title.trimmed();
    const QString payload = node.payload.value_or(QString()).trimmed();
    name = !title.isEmpty() ? std::optional<QString>(title)
                            : !payload.isEmpty() ? std::optional<QString>(payload) : std::nullopt;
  }
  if (name) {
    variables_.set(*name, value);
    if (inputTrailIndex_ >= 0) trail_[inputTrailIndex_] = QStringLiteral("Input ") + *name + QStringLiteral(" = ") + valueText(value);
  }
  queue_.push_back(AfterExecuteEvent{variables_});
  advanceFrom(node);
}

void ExecutionStream::handleWrite(const FlowNode& node) {
  const QString title = node.title.trimmed();
  QString text = (node.payload ? *node.payload : node.title).trimmed();
  if (!isVerbatimOutputText(text)) {
    const Value v = evaluateExpression(text, variables_, &userFunctions_, division_);
    text = v.isNull() ? QString() : valueText(v);
  }
  if (!title.isEmpty()) trail_ << title;
  else if (!text.isEmpty()) trail_ << text;
  queue_.push_back(OutputEvent{text});
  advanceFrom(node);
}

void ExecutionStream::advanceFrom(const FlowNode& node) {
  const auto it = outs_.constFind(node.id);
  if (it == outs_.constEnd() || it->isEmpty()) {
    finish(true, std::nullopt);
    return;
  }
  takeEdge(node.id, it->first().to);
}

void ExecutionStream::takeEdge(NodeId from, NodeId to) {
  queue_.push_back(EdgeTraverseEvent{from, to});
  target_ = to;
  resume_ = Resume::arrive;
}

void ExecutionStream::finish(bool success, std::optional<QString> error, bool keepVariables) {
  FlowExecutorResult result;
  if (keepVariables) result.variables = variables_;
  result.success = success;
  result.error = std::move(error);
  queue_.push_back(FinishedEvent{std::move(result)});
  finished_ = true;
  resume_ = Resume::done;
}
