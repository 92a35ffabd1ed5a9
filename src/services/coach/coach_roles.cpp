/*
 * Assigns the roles of the exercise by scanning the document's node list on each call, keeping
 * nothing between calls. The Condition is the anchor: both output lookups find it first and
 * compare centres against it, and the lookup to the right also asks for the Yes output so that one
 * node cannot hold both roles. prevFor maps a node's kind to the role that must lead into it. eq
 * compares text through norm, while hasLeadingSpaceBefore reads the raw text, because norm would
 * strip the very space it looks for.
 */
#include "services/coach/coach_roles.h"

#include "models/flowchart_model.h"
#include "services/execution/flow_executor.h"

namespace coach {

std::optional<FlowNode> startOf(const FlowchartModel& doc) { return FlowExecutor::findStartNode(doc); }
std::optional<FlowNode> stopOf(const FlowchartModel& doc) { return FlowExecutor::findStopNode(doc); }

bool isInputNode(const FlowNode& node) {
  return node.shape == FlowNodeShape::parallelogram && node.ioMode == QStringLiteral("input");
}

bool isOutputNode(const FlowNode& node) {
  return node.shape == FlowNodeShape::parallelogram && node.ioMode == QStringLiteral("output");
}

std::optional<FlowNode> inputOf(const FlowchartModel& doc, std::optional<NodeId> excludeId) {
  // Comparing an id with an empty optional gives "not equal", so the default argument excludes
  // nothing.
  for (const FlowNode& n : doc.nodes())
    if (isInputNode(n) && n.id != excludeId) return n;
  return std::nullopt;
}

std::optional<FlowNode> condOf(const FlowchartModel& doc, std::optional<NodeId> excludeId) {
  for (const FlowNode& n : doc.nodes())
    if (n.shape == FlowNodeShape::diamond && n.id != excludeId) return n;
  return std::nullopt;
}

std::optional<FlowNode> belowOutputOf(const FlowchartModel& doc) {
  const std::optional<FlowNode> cond = condOf(doc);
  if (!cond) return std::nullopt;
  std::optional<FlowNode> best;
  // y grows downwards. With the Condition at y 300 and outputs at 450 and 420, best ends as the
  // one at 420.
  for (const FlowNode& n : doc.nodes())
    if (isOutputNode(n) && n.position.y() > cond->position.y() && (!best || n.position.y() < best->position.y()))
      best = n;
  return best;
}

std::optional<FlowNode> rightOutputOf(const FlowchartModel& doc, std::optional<NodeId> excludeId) {
  const std::optional<FlowNode> cond = condOf(doc);
  if (!cond) return std::nullopt;
  // Found without excludeId, so an output lying both below and to the right is skipped here while
  // it holds the Yes role.
  const std::optional<FlowNode> yes = belowOutputOf(doc);
  for (const FlowNode& n : doc.nodes())
    if (isOutputNode(n) && n.id != excludeId && (!yes || n.id != yes->id) && n.position.x() > cond->position.x())
      return n;
  return std::nullopt;
}

int outputCount(const FlowchartModel& doc, std::optional<NodeId> excludeId) {
  int count = 0;
  for (const FlowNode& n : doc.nodes())
    if (isOutputNode(n) && n.id != excludeId) ++count;
  return count;
}

bool hasEdge(const FlowchartModel& doc, std::optional<NodeId> from, std::optional<NodeId> to) {
  if (!from || !to) return false;
  for (const Edge& e : doc.edges())
    if (e.from == *from && e.to == *to) return true;
  return false;
}

std::optional<NodeId> prevFor(const FlowNode& node, const FlowchartModel& doc) {
  std::optional<FlowNode> before;
  if (isInputNode(node))
    before = startOf(doc);
  else if (node.shape == FlowNodeShape::diamond)
    before = inputOf(doc);
  else if (isOutputNode(node))
    before = condOf(doc);
  if (!before) return std::nullopt;
  return before->id;
}

QString norm(const std::optional<QString>& text) {
  QString out;
  for (const QChar c : text.value_or(QString()))
    if (!c.isSpace()) out.append(c);
  // The size test keeps a lone quote character from counting as its own closing partner. Only the
  // outermost pair goes, so quotes inside an expression such as nilai+'x'+nilai stay.
  if (out.size() > 1 && (out.front() == u'\'' || out.front() == u'"') && out.back() == out.front())
    out = out.mid(1, out.size() - 2);
  return out;
}

bool eq(const std::optional<QString>& a, const QString& b) { return norm(a) == norm(b); }

bool hasLeadingSpaceBefore(const std::optional<QString>& text, const QString& word) {
  const QString t = text.value_or(QString());
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] != u'\'' && t[i] != u'"') continue;
    qsizetype j = i + 1;
    while (j < t.size() && t[j].isSpace()) ++j;
    // In nilai + ' Bilangan Genap' the quote is at 8 and j stops at 10, past i + 1 = 9, so a space
    // was seen. Without the space j stays at 9 and the test fails.
    if (j > i + 1 && QStringView(t).mid(j).startsWith(word)) return true;
  }
  return false;
}

}  // namespace coach
