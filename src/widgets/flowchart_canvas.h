#pragma once
// FlowchartCanvas: the one canvas every flowchart screen draws through.
//
// Layers, bottom to top: the grid as a fixed background of the visible area
// (it neither pans nor zooms); inside the pannable, zoomable canvas the arrow
// layer (its own item, repainted alone during drags), one NodeWidget per node
// in document order keyed by node id, and the connection and tip-drag
// previews, which take no pointer events.
//
// The view transform (zoom and pan, canvas -> view) is the transform of one
// root item that holds every canvas item, so it is exact (no scroll-bar
// rounding) and can be animated freely. The view itself maps 1:1 onto its
// viewport.
//
// The canvas reads a FlowchartModel and rebuilds on its changed() signal; it
// installs in the document the node size rule as its views show text
// (documentSizeRule), so the document measures its nodes as they change and
// ports and arrows attach to the boxes drawn, and its arrows and hit tests use
// the document's route cache. It pans and zooms itself; it never edits the
// document: screens hear the gestures through the signals and edit through
// their controllers.

#include <QGraphicsView>
#include <QHash>
#include <QSet>
#include <QImage>
#include <QPointer>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "painters/flow_painters.h"
#include "services/core/view_host.h"
#include "widgets/node_widget.h"

class FlowchartModel;
class QGraphicsObject;
class QVariantAnimation;
class EdgeLayerItem;
class PreviewItem;
class CanvasHandleItem;
class QTimer;

// Colours of one canvas theme.
// A handle's circle: `diameter` across to the ring's outer edge, filled with
// `fill`, ringed with `border` `borderWidth` wide.
struct CanvasHandleLook {
  qreal diameter;
  QColor fill;
  QColor border;
  qreal borderWidth;
};

struct CanvasTheme {
  QColor background = QColor::fromRgba(0xFFF8FAFC);
  QColor grid = QColor::fromRgba(0xFF94A3B8);
  QColor edge = QColor::fromRgba(0xFF64748B);
  QColor accent = QColor::fromRgba(0xFF0EA5E9);
  QColor hover = QColor::fromRgba(0xD90F172A);
  QColor arrow = QColor::fromRgba(0xFFFFFFFF);
  QColor waypoint = QColor::fromRgba(0xFF0EA5E9);

  static CanvasTheme light();
  static CanvasTheme dark();
};

class FlowchartCanvas : public QGraphicsView, public ExampleViewHost {
  Q_OBJECT
 public:
  explicit FlowchartCanvas(QWidget* parent = nullptr);
  ~FlowchartCanvas() override;

  // ---- document -----------------------------------------------------------
  void setModel(FlowchartModel* model);
  FlowchartModel* model() const { return model_; }
  // Rebuilds the node views and the arrow layer from the model now.
  void rebuild();

  // ---- look -----------------------------------------------------------------
  void setTheme(const CanvasTheme& theme);
  const CanvasTheme& theme() const { return theme_; }
  void setEdgeRenderMode(EdgeRenderMode mode);
  EdgeRenderMode edgeRenderMode() const { return mode_; }
  void setCanvasSize(QSizeF size);  // 4000 x 3000 on the editors
  QSizeF canvasSize() const { return canvasSize_; }
  void setShowPayload(bool on);
  void setPayloadMaxLines(int lines);
  void setConnectMode(bool on);  // shows the connect handles
  bool connectMode() const { return connectMode_; }
  void setSnapToGrid(bool on);   // multiples of 20 while dragging
  void setShowDebugMarkers(bool on);
  // Node appearance animations (off for still pictures).
  void setAnimateAppearance(bool on) { animateAppearance_ = on; }

  // ---- selection, run focus, highlights -----------------------------------------
  void setSelectedNodes(const QList<NodeId>& ids);
  QList<NodeId> selectedNodes() const { return selected_; }
  std::optional<NodeId> selectedNodeId() const;
  // The node a run is at: it pulses, the others turn passive.
  void setRunFocus(std::optional<NodeId> id);
  // The arrow a run is traversing, and the phase of its flash (0 ... 1).
  void setFlash(std::optional<NodeId> from, std::optional<NodeId> to, qreal pulse = 0);
  void setSelectedEdge(const std::optional<Edge>& edge);
  std::optional<Edge> selectedEdge() const { return selectedEdge_; }
  void setHoveredEdge(const std::optional<Edge>& edge);
  void setConnectSource(std::optional<NodeId> id);

  // ---- live drags (the arrow layer repaints alone) -----------------------------------
  void setLivePosition(NodeId id, QPointF centre);
  void setLiveSize(NodeId id, QSizeF size);
  void setLiveEdgeTip(const QString& edgeKey, QPointF tip);
  void clearLive();
  // The change notifier of the live maps: repaints the arrow layer.
  void liveRepaint();
  // The nodes being dragged or resized (the keys of the live maps).
  QSet<NodeId> movingNodeIds() const;

  // Previews above the nodes.
  void showConnectPreview(NodeId from, QPointF pointerCanvas, std::optional<NodeId> hoverNode);
  void showTipPreview(QPointF tip, QPointF anchor);
  void hidePreviews();

  // ---- view transform -----------------------------------------------------------
  QTransform viewTransform() const;
  void setViewTransform(const QTransform& t);
  QPointF mapToCanvas(QPointF viewPoint) const;
  QPointF mapFromCanvas(QPointF canvasPoint) const;
  qreal zoom() const;
  // Zooms by a factor keeping the canvas point under `viewAnchor` in place.
  void zoomBy(qreal factor, QPointF viewAnchor);
  void setZoomRange(qreal minScale, qreal maxScale);

  // ExampleViewHost: nullopt while the canvas is not on screen.
  std::optional<QSizeF> viewportSize() const override;
  std::optional<QPointF> viewToCanvas(QPointF viewPoint) const override;

  // ---- queries -----------------------------------------------------------------------
  NodeWidget* nodeView(NodeId id) const { return views_.value(id, nullptr); }
  QList<NodeWidget*> nodeViews() const;
  std::optional<NodeId> nodeAt(QPointF viewPoint) const;
  // The arrow nearest to the view point, nearer than `tolerance` canvas units
  // (the document's hit test; the earlier arrow on a tie).
  std::optional<Edge> edgeAt(QPointF viewPoint, qreal tolerance = 8) const;
  // What the arrow layer currently paints with.
  EdgePaintInputs edgeInputs() const;

  // ---- screen-driven input ------------------------------------------------------------
  // Dragging the empty canvas pans the view (on by default).
  void setPanEnabled(bool on) { panEnabled_ = on; }
  // The canvas keeps the arrow under the mouse itself (on by default); a
  // screen that decides what is hovered turns it off and listens to pointerMoved.
  void setHoverTracking(bool on) { hoverTracking_ = on; }
  // Accepts drags that carry this MIME type (none: no drops). A drag may also
  // carry kGrabOffsetMime, "x,y": where the dragged chip was grabbed, so the
  // drop point is the chip's top-left corner.
  void setDropMimeType(const QString& mime);
  static const QString kGrabOffsetMime;
  // Called from a backgroundPressed handler: the press starts a line drag
  // (moves and the release are reported, the view does not pan).
  void beginLineDrag() { lineDragRequested_ = true; }
  // Handles drawn above the nodes; each takes every press within 14 units of
  // its point and reports its drags.
  struct Handle {
    QString id;
    QPointF point;
    bool filled = false;  // a filled (bend) handle, 16 across; else 18 and hollow
    // A look of the screen's own instead (canvas units, like the point).
    std::optional<CanvasHandleLook> look;
  };
  void setHandles(const QList<Handle>& handles);
  const QList<Handle>& handles() const { return handles_; }

  // Ends every appearance and glide at once (for still pictures and tests).
  void settle();
  // Paints background, grid and canvas into an image of the widget's size.
  QImage renderImage(qreal devicePixelRatio = 1.0);

 Q_SIGNALS:
  void nodeTapped(NodeId id);
  void nodeDoubleTapped(NodeId id);
  void nodeDragged(NodeId id, QPointF centre);
  void nodeDropped(NodeId id, QPointF centre);
  void nodeResized(NodeId id, QPointF centre, QSizeF size);
  void nodeResizeFinished(NodeId id, QPointF centre, QSizeF size);
  void connectRequested(NodeId from, NodeId to, QString toPortId);
  void edgeTapped(const Edge& edge);
  void canvasTapped(QPointF canvasPoint);
  void viewTransformChanged();
  // Screen-driven input (canvas units).
  void pointerMoved(QPointF canvasPoint);
  void pointerLeft();
  void backgroundPressed(QPointF canvasPoint, Qt::MouseButton button, QPoint globalPos);
  // A single tap on the background that did not become part of a double tap.
  void backgroundTapped(QPointF canvasPoint);
  void backgroundDoubleTapped(QPointF canvasPoint);
  void lineDragMoved(QPointF canvasPoint);
  void lineDragEnded();
  void handleDragStarted(const QString& id);
  void handleDragMoved(const QString& id, QPointF canvasDelta);
  void handleDragEnded(const QString& id);
  void connectDragStarted(NodeId from);
  void connectDragMoved(QPointF canvasPointer);
  void connectDragEnded(NodeId from, QPointF canvasPointer);
  void dropHoverChanged(bool over);
  void payloadDropped(const QByteArray& payload, QPointF canvasPoint);

 protected:
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  friend class EdgeLayerItem;
  QSize visibleSize() const;
  NodeWidgetInputs inputsFor(const FlowNode& node) const;
  NodeWidgetCallbacks callbacksFor(NodeId id);
  void refreshNodeInputs();
  void installSizeRule();
  void onConnectMove(NodeId from, QPointF canvasPos);
  void onConnectEnd(NodeId from);

  QPointer<FlowchartModel> model_;
  QGraphicsScene* scene_;
  QGraphicsObject* root_;
  EdgeLayerItem* edgeLayer_;
  PreviewItem* preview_;
  QHash<NodeId, NodeWidget*> views_;

  CanvasTheme theme_;
  EdgeRenderMode mode_ = EdgeRenderMode::straight;
  QSizeF canvasSize_{4000, 3000};
  bool showPayload_ = true;
  int payloadMaxLines_ = 2;
  bool connectMode_ = false;
  bool snap_ = false;
  bool debugMarkers_ = false;
  bool animateAppearance_ = true;
  bool laidOut_ = false;
  qreal minScale_ = 0.05;
  qreal maxScale_ = 4.0;

  QList<NodeId> selected_;
  std::optional<NodeId> runFocus_;
  std::optional<NodeId> flashFrom_, flashTo_;
  qreal pulse_ = 0;
  std::optional<Edge> selectedEdge_;
  std::optional<Edge> hoveredEdge_;
  std::optional<NodeId> connectSource_;

  QHash<NodeId, QPointF> livePositions_;
  QHash<NodeId, QSizeF> liveSizes_;
  QHash<QString, QPointF> liveEdgeTips_;

  // Connection drag from a connect handle.
  std::optional<NodeId> connectDragFrom_;
  QPointF connectPointer_;

  // The ground (background colour and grid) of the visible area, drawn once
  // per size and theme: every line of the grid is a fill that the raster
  // engine hands to its thread pool, which costs more than the line.
  const QImage& ground(QSize size);
  QImage gridCache_;
  QColor gridCacheBackground_, gridCacheColor_;

  // Panning with the pointer on empty canvas.
  bool panning_ = false;
  QPoint panLast_;
  QPoint pressPoint_;

  bool panEnabled_ = true;
  bool hoverTracking_ = true;
  QString dropMime_;
  bool lineDragRequested_ = false;
  bool lineDragging_ = false;
  bool backgroundPress_ = false;
  QList<Handle> handles_;
  QString handleDrag_;
  QPointF handleLast_;
  CanvasHandleItem* handleItem_ = nullptr;
  QTimer* tapTimer_ = nullptr;
  QPointF pendingTap_;
};

// Frames the nodes with these ids in the canvas, animated over `durationMs`
// (zero or less: at once) with the ease-in-out curve; sets the target again
// 150 ms later. `done` runs when the transform has reached its target.
void centerAndZoomToNodes(FlowchartCanvas* canvas, const FlowchartModel& model, const QList<NodeId>& nodeIds,
                          int durationMs, qreal maxScale = 1.8, qreal padding = 0.15, ViewInset inset = {},
                          std::function<void()> done = {});
