#pragma once
// The body of one node inside its node view: the outline of its shape filled
// in the node's colour, a soft drop shadow, a border for the selected node or
// the source of a new connection, a glow for a selected Start or Stop node, a
// raised look for the node a run is at, and the ring of a junction node.

#include <QColor>
#include <QPainterPath>
#include <QSizeF>
#include <optional>

#include "models/flow_node.h"

class QPainter;

struct NodeShapeStyle {
  QColor color;
  FlowNodeShape shape = FlowNodeShape::rectangle;
  bool isTerminal = false;       // title is a start or stop word
  bool isSelected = false;
  bool isConnectSource = false;
  qreal glow = 0;                // 0 ... 12
  bool isPassive = false;
  bool focusActive = false;
  bool isMerge = false;          // metadata "role" == "merge"

  bool operator==(const NodeShapeStyle& o) const;
};

class NodeShapePainter {
 public:
  explicit NodeShapePainter(const NodeShapeStyle& style) : style_(style) {}

  // Draws into the box (0, 0, w, h): extrusion, glow, shadow, fill, border.
  void paint(QPainter& p, QSizeF size) const;
  bool shouldRepaint(const NodeShapePainter& old) const { return !(old.style_ == style_); }
  const NodeShapeStyle& style() const { return style_; }

  // The outline of a shape in a box at the origin.
  static QPainterPath outlineFor(FlowNodeShape shape, bool isTerminal, QSizeF size);
  // Alpha (of 255) of the glow for that outline; nullopt: the outline never glows.
  static std::optional<int> glowAlphaFor(FlowNodeShape shape, bool isTerminal);
  // Steps of the paint, public for the node view's hit shape and for tests.
  static void paintTerminalOval(QPainter& p, QSizeF size, const QBrush& brush);
  static void drawExtrusionPath(QPainter& p, const QPainterPath& outline, const QColor& color,
                                qreal depth = 8);

 private:
  void paintMerge(QPainter& p, QSizeF size) const;
  NodeShapeStyle style_;
};
