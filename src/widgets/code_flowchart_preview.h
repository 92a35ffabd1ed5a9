#pragma once
// The read-only chart view of the code-to-flowchart tab: draws a converted
// chart with the code-flow painters, fits it once, zooms (0.1-2.0) and pans
// within a margin of 200 around the scene, lets the learner drag single nodes
// apart (in the view only; the nodes themselves never change) and switches
// between straight ("Lurus") and elbow-routed ("Siku") connections.
// Elbow routes are computed once per chart, drag step or switch, never per
// paint.

#include <QHash>
#include <QList>
#include <QTransform>
#include <QWidget>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "painters/code_flow_painters.h"
#include "services/editing/editor_palette.h"

class QFrame;
class QToolButton;

class CodeFlowchartPreview : public QWidget {
  Q_OBJECT
 public:
  explicit CodeFlowchartPreview(QWidget* parent = nullptr);

  // New lists (not the very lists shown) clear the drags and refit at the
  // next layout; the same lists keep drags, zoom and pan. The routing choice
  // survives new charts.
  void setChart(const QList<FlowNode>& nodes, const QList<Edge>& edges);
  void setEditorPalette(const EditorPalette& palette);

  const QList<FlowNode>& nodes() const { return nodes_; }
  const QList<Edge>& edges() const { return edges_; }
  QRectF sceneBounds() const { return codeflow::sceneBounds(nodes_, dragOffsets_); }
  QPointF origin() const { return sceneBounds().topLeft(); }
  const QTransform& viewTransform() const { return transform_; }
  qreal zoom() const { return transform_.m11(); }
  bool isFitted() const { return fitted_; }
  const QHash<NodeId, QPointF>& dragOffsets() const { return dragOffsets_; }
  bool elbowEdges() const { return elbow_; }
  void setElbowEdges(bool elbow);

  // Zooms by `factor` about a point of the view, within 0.1-2.0.
  void zoomBy(qreal factor, QPointF anchor);
  // The node under a point of the view (the topmost), if any.
  std::optional<NodeId> nodeAt(QPointF viewPoint) const;
  // How many times the connections were routed (for tests and benchmarks).
  int routingCount() const { return routings_; }
  // The painter of the connections as it stands (rebuilt on change only).
  const CodeFlowEdgePainter& edgePainter() const;

  QToolButton* straightButton() const { return straightButton_; }
  QToolButton* elbowButton() const { return elbowButton_; }

 signals:
  void elbowEdgesChanged(bool elbow);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void fitOnce(qreal width, qreal height);
  void setTransformClamped(const QTransform& t);
  void chartChanged();  // positions, routing or theme: new edge painter
  void styleToggle();
  void placeToggle();

  QList<FlowNode> nodes_;
  QList<Edge> edges_;
  EditorPalette palette_;
  QTransform transform_;
  QHash<NodeId, QPointF> dragOffsets_;
  bool fitted_ = false;
  bool elbow_ = true;
  mutable std::optional<CodeFlowEdgePainter> edgePainter_;
  mutable int routings_ = 0;

  enum class Drag { none, node, pan };
  Drag drag_ = Drag::none;
  NodeId dragNode_ = 0;
  QPointF lastPointer_;

  QFrame* toggle_ = nullptr;
  QToolButton* straightButton_ = nullptr;
  QToolButton* elbowButton_ = nullptr;
};
