/*
 * Turns run events and variable maps into single text lines, one event per line. describeEvent
 * tries the event types one after another and builds the line from a node's id and quoted title or
 * from describeVariables, which also serves the end of a run.
 */
#include "services/execution/execution_event.h"

namespace {
QString quoted(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }
QString nodeText(const FlowNode& node) { return QString::number(node.id) + QStringLiteral(" ") + quoted(node.title); }
}  // namespace

// An empty map gives "{}", so the braces appear even when nothing has been assigned.
QString describeVariables(const VariableMap& variables) {
  QStringList parts;
  for (const auto& [name, value] : variables) parts << name + QStringLiteral(": ") + valueText(value);
  return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

QString describeEvent(const ExecutionEvent& event) {
  if (const auto* e = event.as<NodeEvent>()) return QStringLiteral("NodeEvent ") + nodeText(e->node);
  if (const auto* e = event.as<BeforeExecuteEvent>())
    return QStringLiteral("BeforeExecuteEvent ") + QString::number(e->node.id) + u' ' + quoted(e->text);
  if (const auto* e = event.as<AfterExecuteEvent>())
    return QStringLiteral("AfterExecuteEvent ") + describeVariables(e->variables);
  if (const auto* e = event.as<InputRequestEvent>())
    return QStringLiteral("InputRequestEvent ") + QString::number(e->node.id) + u' ' + quoted(e->prompt);
  if (const auto* e = event.as<OutputEvent>()) return QStringLiteral("OutputEvent ") + quoted(e->text);
  if (const auto* e = event.as<EdgeTraverseEvent>())
    return QStringLiteral("EdgeTraverseEvent ") + QString::number(e->fromId) + QStringLiteral(" -> ") +
           QString::number(e->toId);
  // FinishedEvent is the one alternative left after the six tests above, so the pointer is used
  // without a check. A new event type needs its own test before this line.
  const auto* f = event.as<FinishedEvent>();
  if (f->result.success) return QStringLiteral("FinishedEvent success ") + describeVariables(f->result.variables);
  return QStringLiteral("FinishedEvent error ") + quoted(f->result.error.value_or(QString())) + u' ' +
         describeVariables(f->result.variables);
}
