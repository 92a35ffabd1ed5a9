/*
 * Turns a node's text into a box size and tests points against that box. nodeViewSize runs the
 * chain: nodeDisplayText picks the lines, computeNodeSize measures them, squaredForCircle adjusts
 * the result. Hit testing takes another path and starts from the node's effectiveSize, so it does
 * no measuring itself.
 */
#include "models/node_size.h"

#include <algorithm>

canvas::TextStyle nodeTitleTextStyle(qreal width) { return {canvas::canvasFont(14), 0, 2, width}; }
canvas::TextStyle nodeHeadTextStyle(qreal width) { return {canvas::canvasFont(11), 1.2, 1, width}; }
canvas::TextStyle nodePayloadTextStyle(qreal width, int payloadMaxLines) {
  return {canvas::canvasFont(14), 1.2, payloadMaxLines, width};
}

NodeTextLayout nodeDisplayText(const FlowNode& node, bool showPayload) {
  const QString t = node.title.trimmed();
  const QString p = node.payload.value_or(QString()).trimmed();
  if (showPayload && !p.isEmpty() && p != t) return {t + QLatin1Char('\n') + p, true};
  // With the payload hidden, an empty title still falls back to the payload, so the box is blank
  // only when both are empty.
  return {t.isEmpty() ? p : t, false};
}

QSizeF computeNodeSize(const NodeTextLayout& text, int payloadMaxLines) {
  const auto width = [](qreal textWidth) {
    return std::clamp(textWidth + kNodeTextPadding, kNodeMinWidth, kNodeMaxWidth);
  };
  if (!text.twoLine) {
    const auto m = canvas::measureText(text.displayText, nodeTitleTextStyle(kNodeTextMaxWidth));
    return {width(m.size.width()), std::max(kNodeMinHeight, m.size.height() + 20)};
  }
  const qsizetype nl = text.displayText.indexOf(QLatin1Char('\n'));
  const QString head = text.displayText.left(nl);
  const QString tail = text.displayText.mid(nl + 1);
  const auto hm = canvas::measureText(head, nodeHeadTextStyle(kNodeTextMaxWidth));
  const auto tm = canvas::measureText(tail, nodePayloadTextStyle(kNodeTextMaxWidth, payloadMaxLines));
  // The padding added (38) exceeds the inset taken off below (36), so a 100 wide line gets a 138
  // box with 102 for its text and does not wrap anew.
  const qreal w = width(std::max(hm.size.width(), tm.size.width()));
  // The payload wraps again in the box it gets.
  const auto tm2 = canvas::measureText(tail, nodePayloadTextStyle(w - kNodeTextInset, payloadMaxLines));
  return {w, std::max(kTwoLineNodeMinHeight, hm.size.height() + 2 + tm2.size.height() + 20)};
}

QSizeF squaredForCircle(const FlowNode& node, QSizeF size) {
  if (node.shape != FlowNodeShape::circle || isTerminalTitle(node.title)) return size;
  const qreal side = std::max(size.width(), size.height());
  return {side, side};
}

QSizeF nodeViewSize(const FlowNode& node, bool showPayload, int payloadMaxLines) {
  return squaredForCircle(node, computeNodeSize(nodeDisplayText(node, showPayload), payloadMaxLines));
}

QSizeF nodeTargetSize(const FlowNode& node) {
  QSizeF s = node.effectiveSize();
  if (s.width() == 0) s.setWidth(kNodeMinWidth);
  if (s.height() == 0) s.setHeight(kNodeMinHeight);
  return s;
}

// Tests the box whatever the node's shape. A 100 x 52 node at the origin is hit for x from -56 up
// to, but not including, 56.
bool nodeHitTest(const FlowNode& n, QPointF p) {
  const QSizeF s = nodeTargetSize(n);
  const double halfW = (s.width() + 12) / 2, halfH = (s.height() + 12) / 2;
  return p.x() >= n.position.x() - halfW && p.x() < n.position.x() + halfW && p.y() >= n.position.y() - halfH &&
         p.y() < n.position.y() + halfH;
}

// The rule is captured by value, so the returned function may outlive the argument.
FlowchartModel::SizeRule documentSizeRule(const NodeSizeRule& rule) {
  return [rule](const FlowNode& n) { return nodeViewSize(n, rule); };
}
