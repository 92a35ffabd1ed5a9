#pragma once
// TargetFlowchartPainter: the small drawing of the chart the guided builder
// leads to (Start, Input, Kondisi, the two outputs, Stop and their arrows) in
// a box of 430 × 270 diagram units. Arrows run between the nodes' outlines,
// labels sit beside mostly vertical arrows and on the middle of the others.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

#include "models/flow_node.h"

class QPainter;
class QPainterPath;

class TargetFlowchartPainter {
 public:
  static constexpr double kWidth = 430;
  static constexpr double kHeight = 270;

  struct DiaNode {
    QPointF centre;
    QSizeF size;
    FlowNodeShape shape;
    quint32 color;
    QString title;
    std::optional<QString> text;
    QRectF rect() const { return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size); }
  };
  struct DiaEdge {
    int from;
    int to;
    std::optional<QString> label;
  };
  static const QList<DiaNode>& nodes();
  static const QList<DiaEdge>& edges();

  explicit TargetFlowchartPainter(const QColor& edgeColor) : edgeColor_(edgeColor) {}
  void paint(QPainter& p) const;
  bool shouldRepaint(const TargetFlowchartPainter& old) const { return old.edgeColor_ != edgeColor_; }

  // Where the ray from the rectangle's centre towards `point` leaves it.
  static QPointF anchor(const QRectF& rect, QPointF point);
  static QPainterPath shapePath(FlowNodeShape shape, const QRectF& rect);
  // Black on light fills (relative luminance above 0.5), white on dark.
  static QColor textColorFor(quint32 fill);
  // The centre of an arrow's label of this size: the arrow's middle, moved
  // right by half the label's width + 8 for a mostly vertical arrow.
  static QPointF labelCentre(QSizeF labelSize, QPointF a, QPointF b);

 private:
  void drawNode(QPainter& p, const DiaNode& n) const;
  void drawLabel(QPainter& p, const QString& label, QPointF a, QPointF b) const;
  QColor edgeColor_;
};
