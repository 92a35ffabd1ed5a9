#pragma once
// How the guided builder recognises the parts of its target chart (the
// even/odd test) in whatever the learner has drawn: Start, Stop, the Input,
// the Condition, the Yes output (the output nearest below the Condition) and
// the No output (an output to the Condition's right). Every query reads the
// document as it is at that moment and returns copies, so a caller may change
// the document afterwards without holding a reference into its lists.
//
// Also the text comparisons the steps use for the payloads a learner types.

#include <QString>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"

class FlowchartModel;

namespace coach {

std::optional<FlowNode> startOf(const FlowchartModel& doc);
std::optional<FlowNode> stopOf(const FlowchartModel& doc);
// A parallelogram whose input/output mode is exactly "input" ("output").
bool isInputNode(const FlowNode& node);
bool isOutputNode(const FlowNode& node);
// The first input node (diamond) whose id is not `excludeId`.
std::optional<FlowNode> inputOf(const FlowchartModel& doc, std::optional<NodeId> excludeId = std::nullopt);
std::optional<FlowNode> condOf(const FlowchartModel& doc, std::optional<NodeId> excludeId = std::nullopt);
// Among the outputs whose centre lies below the Condition's, the one with the
// smallest centre y (the earliest on a tie); none without a Condition.
std::optional<FlowNode> belowOutputOf(const FlowchartModel& doc);
// The first output that is not `excludeId`, not the Yes output and whose
// centre x is greater than the Condition's; none without a Condition.
std::optional<FlowNode> rightOutputOf(const FlowchartModel& doc, std::optional<NodeId> excludeId = std::nullopt);
int outputCount(const FlowchartModel& doc, std::optional<NodeId> excludeId = std::nullopt);
// Whether an arrow leads from `from` to `to`, whatever its label; false when either is none.
bool hasEdge(const FlowchartModel& doc, std::optional<NodeId> from, std::optional<NodeId> to);
// The node that must lead into a placed node: Start for an input, the Input
// for a diamond, the Condition for an output; none otherwise or when that role is missing.
std::optional<NodeId> prevFor(const FlowNode& node, const FlowchartModel& doc);

// White space removed, then one pair of enclosing single or double quotes dropped.
QString norm(const std::optional<QString>& text);
// norm(a) == norm(b), letter case counting.
bool eq(const std::optional<QString>& a, const QString& b);
// A quote, at least one white-space character, then `word` literally.
bool hasLeadingSpaceBefore(const std::optional<QString>& text, const QString& word);

}  // namespace coach
