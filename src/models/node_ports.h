#pragma once
// Node ports: the connection points of a node, the side each faces, how a
// port is chosen when an arrow names none, free ports ("p@fx@fy") made by
// dropping an arrow end anywhere on a node's outline, and the shape tests the
// routing and label placement share. Everything is a pure function of a node
// and plain points.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cmath>
#include <optional>

#include "models/flow_node.h"

enum class NodePortSide { top, bottom, left, right };

// "NodePortSide.top", ...
QString nodePortSideName(NodePortSide side);
// Outward unit normal: top (0,-1), bottom (0,1), left (-1,0), right (1,0).
QPointF outwardNormal(NodePortSide side);

struct NodePort {
  QString id;
  NodePortSide side;
  QPointF offset;  // from the node centre
  bool primary;

  QPointF worldFor(const FlowNode& node) const { return node.position + offset; }
};

struct BoundaryAttachment {
  QPointF point;
  NodePortSide side;
};

// The four fixed ports, in the shape's order.
QList<NodePort> portsFor(const FlowNode& node);
// The fixed ports, then the corners "tl", "tr", "bl", "br".
QList<NodePort> allPortsFor(const FlowNode& node);
// Point on the node's outline in the direction of `point`, and its side.
BoundaryAttachment boundaryAttachmentFor(const FlowNode& node, QPointF point);
// The free port of a well-formed "p@fx@fy" id, else nullopt.
std::optional<NodePort> freePortFromId(const FlowNode& node, const QString& id);
// The free port nearest in direction to the point.
NodePort freePortAt(const FlowNode& node, QPointF point);
// Three decimals, never "-0.000".
QString fmtCoord(double x);

// Where an arrow coming from `source` enters the node.
NodePort pickInputPort(const FlowNode& node, QPointF source, const std::optional<QString>& portId = std::nullopt);
// Where an arrow towards `target` leaves the node; a decision uses the branch label.
NodePort pickOutputPort(const FlowNode& node, QPointF target, const std::optional<QString>& branch = std::nullopt,
                        const std::optional<QString>& portId = std::nullopt);
// The input port for a new arrow dropped on the node.
NodePort droppedInputPort(const FlowNode& node, QPointF drop, std::optional<QPointF> source = std::nullopt);

// Shared with the routing and hit tests of this module.
NodePort sideCenterPort(const FlowNode& node, QPointF target);
NodePort directionPort(const FlowNode& node, QPointF target);
bool isTerminalNode(const FlowNode& node);  // rounded, or a start/stop title
bool nodeShapeOverlaps(const FlowNode& node, const QRectF& rect);
// Whether num / den lies in [0, 1], for |den| >= 1e-9, without dividing in
// the common case: a correctly rounded quotient keeps its order against 0 and
// 1, so comparing the numerator with 0 and den gives the same answer. Only a
// quotient that could round to a signed zero, or a huge or infinite den, is
// divided out.
inline bool quotientInUnitRange(double num, double den) {
  if (!(std::abs(den) <= 1e300) || (num != 0 && std::abs(num) < 1e-20)) {
    const double q = num / den;
    return q >= 0 && q <= 1;
  }
  return den > 0 ? num >= 0 && num <= den : num <= 0 && num >= den;
}
// Whether the segments a-b and q1-q2 cross or touch; parallel ones never do.
inline bool segmentsMeet(QPointF a, QPointF b, QPointF q1, QPointF q2) {
  const QPointF s = b - a, t = q2 - q1;
  const double c = s.x() * t.y() - s.y() * t.x();
  if (std::abs(c) < 1e-9) return false;
  const QPointF k = q1 - a;
  return quotientInUnitRange(k.x() * t.y() - k.y() * t.x(), c) && quotientInUnitRange(k.x() * s.y() - k.y() * s.x(), c);
}
// Whether the segment a-b crosses (or touches) a side of the rectangle.
bool segmentRectIntersect(QPointF a, QPointF b, const QRectF& rect);
