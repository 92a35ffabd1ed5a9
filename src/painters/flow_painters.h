#pragma once
// The painters of a flowchart canvas below, between and above the node views:
// the fixed background grid, every arrow with its head, label and highlights
// (EdgePainter), the rubber band of a connection being dragged
// (TempConnectPainter) and the dashed preview of an arrow tip being dragged
// (EdgeTipDragPreviewPainter). Geometry comes from models/edge_routing.h and
// models/node_ports.h; these painters decide what is drawn, in what order and colours.

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QSet>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "models/edge.h"
#include "models/edge_routing.h"
#include "models/node_ports.h"
#include "models/flow_node.h"
#include "painters/paint_support.h"

class QPainter;

// "EdgeRenderMode.straight" / "EdgeRenderMode.elbow".
QString edgeRenderModeName(EdgeRenderMode mode);
std::optional<EdgeRenderMode> edgeRenderModeFromName(const QString& name);  // "straight" / "elbow"

// Closed triangle with its tip at `tip`, pointing along `angle`, sides `size`
// long at a half-angle of 0.45 radians.
QPainterPath arrowHeadPath(QPointF tip, qreal angle, qreal size);
// Head size for a line width: clamp(width * 3.6, 12, 15).
qreal arrowHeadSize(qreal lineWidth);
// The small arrow that travels along each contour of `path` at phase t (0 ... 1).
void drawTravelingArrow(QPainter& p, const QPainterPath& path, const QColor& color, qreal t);

// Parameters of a flashing arrow at a pulse phase g.
struct FlashStyle {
  qreal width;      // g * 4.4 + 3.6
  qreal blur;       // (g * 0.6 + 0.4) * 6
  qreal lineAlpha;  // clamp(q, 0.15, 1) with q = s * 0.4 + 0.6, s = sin(2 pi g) * 0.5 + 0.5
  qreal haloExtra;  // s * 8
};
FlashStyle flashStyleFor(qreal pulse);

// ---- grid -----------------------------------------------------------------
class GridPainter {
 public:
  explicit GridPainter(const QColor& color) : color_(color) {}
  void paint(QPainter& p, QSizeF size) const;
  bool shouldRepaint(const GridPainter& old) const { return old.color_ != color_; }

  static constexpr qreal kSpacing = 40;
  // Line positions (0, 40, ... below the extent) and whether each is major.
  static QList<std::pair<qreal, bool>> linesFor(qreal extent);

 private:
  QColor color_;
};

// ---- arrows ---------------------------------------------------------------
struct EdgePaintInputs {
  QList<FlowNode> nodes;
  QList<Edge> edges;
  EdgeRenderMode mode = EdgeRenderMode::straight;
  std::optional<NodeId> selectedNodeId;
  std::optional<NodeId> flashFromId;
  std::optional<NodeId> flashToId;
  qreal pulse = 0;

  QColor edgeColor = QColor::fromRgba(0xFF64748B);
  QColor accentColor = QColor::fromRgba(0xFF64FFDA);
  QColor hoverColor = QColor::fromRgba(0xD9FFFFFF);
  QColor arrowColor = QColor::fromRgba(0xFFFFFFFF);
  QColor waypointColor = QColor::fromRgba(0xFF0EA5E9);
  bool selected = false;
  std::optional<NodeId> selectedFromId;
  std::optional<NodeId> selectedToId;
  bool hovered = false;
  std::optional<NodeId> hoveredFromId;
  std::optional<NodeId> hoveredToId;
  std::optional<NodeId> connectFromId;
  // Live drag state; a missing map equals only a missing map.
  std::optional<QHash<NodeId, QPointF>> livePositions;
  std::optional<QHash<NodeId, QSizeF>> liveSizes;
  QHash<QString, QPointF> liveEdgeTips;
  QList<QPointF> waypointHandles;
  bool showDebugMarkers = false;
  // Routes already computed for exactly these nodes and edges (the canvas
  // caches them per document revision and mode). During a live drag only the
  // arrows that touch a dragged node are routed again; the others keep these.
  std::shared_ptr<const RouteMap> cachedRoutes;
};

struct EdgeLayerFrame;

class EdgePainter {
 public:
  explicit EdgePainter(EdgePaintInputs inputs) : in_(std::move(inputs)) {}
  void paint(QPainter& p, QSizeF canvasSize) const;
  // paint() in two halves: what is drawn (routes, paths, heads, label places)
  // worked out once, then drawn; a layer keeps the frame while its inputs do
  // not change (shouldRepaint) and draws only what meets the exposed area.
  EdgeLayerFrame frame() const;
  void paintFrame(QPainter& p, QSizeF canvasSize, const EdgeLayerFrame& frame,
                  const std::optional<QRectF>& exposed = std::nullopt) const;
  // Which part of a frame paintFrameLayer draws: the arrows that touch the
  // given nodes (drawn again on every step of a drag) or all the others with
  // the marks below them (kept as a picture while the drag lasts).
  enum class Layer { all, touching, rest };
  void paintFrameLayer(QPainter& p, QSizeF canvasSize, const EdgeLayerFrame& frame, const std::optional<QRectF>& exposed,
                       Layer layer, const QSet<NodeId>& nodes) const;
  bool shouldRepaint(const EdgePainter& old) const;
  const EdgePaintInputs& inputs() const { return in_; }

  // The node at its live position and size.
  FlowNode effective(const FlowNode& node) const;
  // The edges, with waypoints moved along with a dragged source node.
  QList<Edge> liveWaypointEdges() const;

  // What one edge is drawn as (for tests and hit tests that must agree).
  struct EdgeDrawing {
    QPainterPath path;
    QList<QPointF> points;  // route, or (first point, tip)
    QColor color;
    qreal width = 3;
    qreal blur = 0;
    bool flashing = false;
    bool routed = false;
    // Its route was worked out for this drawing (not taken from the cache).
    bool rerouted = false;
    QPainterPath head;
  };
  // Drawings of all drawable edges, in list order (edges with a missing end are left out).
  QList<std::pair<Edge, EdgeDrawing>> drawings() const;

 private:
  EdgePaintInputs in_;
};

struct EdgeLayerFrame {
  struct Label {
    QRectF box;
    canvas::MeasuredText text;
  };
  struct Item {
    Edge edge;
    EdgePainter::EdgeDrawing drawing;
    std::optional<Label> label;
    QRectF bounds;  // everything the item may ink
  };
  QList<Item> items;
};

// ---- rubber band ------------------------------------------------------------
struct TempConnectInputs {
  FlowNode fromNode;
  QPointF pointer;
  std::optional<FlowNode> hoverNode;
  QList<FlowNode> nodes;
  EdgeRenderMode mode = EdgeRenderMode::straight;
  QColor color = QColor::fromRgba(0xFF64FFDA);
};

class TempConnectPainter {
 public:
  explicit TempConnectPainter(TempConnectInputs inputs) : in_(std::move(inputs)) {}
  void paint(QPainter& p, QSizeF size) const;
  bool shouldRepaint(const TempConnectPainter& old) const;

 private:
  TempConnectInputs in_;
};

// ---- tip drag preview ---------------------------------------------------------
class EdgeTipDragPreviewPainter {
 public:
  EdgeTipDragPreviewPainter(QPointF tip, QPointF anchor, QList<FlowNode> nodes)
      : tip_(tip), anchor_(anchor), nodes_(std::move(nodes)) {}
  void paint(QPainter& p, QSizeF size) const;
  bool shouldRepaint(const EdgeTipDragPreviewPainter& old) const;

  // The first node whose box, grown by 6, holds the tip.
  std::optional<FlowNode> target() const;
  // Dash spans (from, to) as distances along anchor -> tip: 6 drawn, 5 gap.
  static QList<std::pair<qreal, qreal>> dashSpans(qreal length);

  static QColor color() { return QColor::fromRgba(0xFF0EA5E9); }

 private:
  QPointF tip_;
  QPointF anchor_;
  QList<FlowNode> nodes_;
};
