#pragma once
// The two painters of the project workspace's code-flowchart preview: one
// node (shape, fill, outline, text) into a box of its size, and every
// connection of the chart (straight or elbow-routed, arrow heads, labels that
// keep clear of nodes and of each other) into a box the size of the scene.
// Their geometry is free functions so it can be tested without painting.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"
#include "models/flow_node.h"

class QPainter;

namespace codeflow {

// The outline of a shape in the box (0, 0)-(size): rectangle with radius 4,
// stadium, diamond, inscribed ellipse, parallelogram and hexagon.
QPainterPath nodeOutline(FlowNodeShape shape, QSizeF size);

// Where the ray from the rectangle's centre towards `target` leaves it; the
// centre itself when the target is the centre.
QPointF borderPoint(const QRectF& rect, QPointF target);
// A straight connection: from the border of one box towards the other's
// centre, and back.
QList<QPointF> straightPoints(const QRectF& fromBox, const QRectF& toBox);
// The filled arrow head at the last point, pointing along the last segment
// (9 long, 0.45 radians either side).
QPainterPath arrowHead(QPointF previous, QPointF tip);

// An elbow route whose end runs along the side of the box it enters (or
// leaves), as a route into a top port that arrives sideways does: that part
// is hidden under the box and the head sits away from the visible line. The
// end is given a short stub straight out of its port instead, so the line
// meets its head. Routes that already leave and enter head-on come back as
// they are.
QList<QPointF> squareRouteEnds(const QList<QPointF>& route, const QRectF& fromBox, const QRectF& toBox);

// Near-black text on light fills (relative luminance above 0.5), white on dark.
QColor textColorOn(const QColor& fill);

// A node's box in a scene whose top-left corner is `origin`, centred on its
// effective position.
QRectF nodeBox(const FlowNode& node, QPointF position, QPointF origin = {});

// Every node's box (effective position = position + drag offset) widened by
// 60; (-50, -50)-(350, 250) for an empty chart.
QRectF sceneBounds(const QList<FlowNode>& nodes, const QHash<NodeId, QPointF>& dragOffsets = {});
// The one fit of the scene into a view: scale min(w / bw, h / bh) clamped to
// [0.15, 1.5], the scene's centre at the view's centre.
QTransform fitTransform(const QRectF& bounds, QSizeF view);

// The rectangle of an edge label of text size `textSize`: the first of the
// label candidates around the polyline that collides with nothing, first
// keeping clear of the connection's own two node shapes, then ignoring them;
// otherwise centred on the first candidate.
QRectF placeEdgeLabel(QSizeF textSize, const QList<QPointF>& points, const QList<FlowNode>& localNodes,
                      NodeId fromId, NodeId toId, const QList<QRectF>& placed);

// The effective position of every node: its position plus its drag offset.
QHash<NodeId, QPointF> effectivePositions(const QList<FlowNode>& nodes, const QHash<NodeId, QPointF>& dragOffsets);

}  // namespace codeflow

class CodeFlowNodePainter {
 public:
  CodeFlowNodePainter(FlowNode node, bool isDark) : node_(std::move(node)), isDark_(isDark) {}
  void paint(QPainter& p, QSizeF size) const;
  // Only a different node record or a theme change needs a repaint.
  bool shouldRepaint(const CodeFlowNodePainter& old) const {
    return !node_.isSameRecord(old.node_) || isDark_ != old.isDark_;
  }
  const FlowNode& node() const { return node_; }

 private:
  FlowNode node_;
  bool isDark_;
};

class CodeFlowEdgePainter {
 public:
  CodeFlowEdgePainter(QList<FlowNode> nodes, QList<Edge> edges, QHash<NodeId, QPointF> positions, QPointF origin,
                      bool isDark, bool elbow);
  void paint(QPainter& p, QSizeF size) const;
  bool shouldRepaint(const CodeFlowEdgePainter& old) const;

  // The points drawn for each edge, in list order (none for an edge whose
  // node is missing); elbow routes are computed once per painter.
  QList<QList<QPointF>> edgePoints() const;
  // The label rectangles as the last paint placed them, in edge order.
  const QList<QRectF>& placedLabels() const { return placed_; }

 private:
  const QList<FlowNode>& localNodes() const;
  QList<QPointF> orthogonalPoints(const FlowNode& from, const FlowNode& to, const Edge& edge) const;

  QList<FlowNode> nodes_;
  QList<Edge> edges_;
  QHash<NodeId, QPointF> positions_;
  QPointF origin_;
  bool isDark_;
  bool elbow_;
  mutable std::optional<QList<FlowNode>> local_;
  mutable std::optional<RouteMap> routes_;
  mutable QList<QRectF> placed_;
};
