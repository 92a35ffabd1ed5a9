#pragma once
// NodeWidget: the view of one flowchart node on a canvas. It draws the node's
// shape with its title (and payload), the IN/OUT badge, selection border,
// glow, the active pulse and raised look of a run's node, resize handles and
// the connect handle; sizes itself from its text; springs into view, glides
// to new positions, follows drags. Its box follows the node size rule
// (models/node_size.h), by which the document measures the node too, so ports
// and arrows attach to what is really drawn.
//
// The item's position is the displayed centre in canvas units (its parent is
// the canvas's transformed root). Inputs are set by the canvas on every
// rebuild with setInputs(); callbacks are plain functions, each optional
// except onDragEnd.

#include <QGraphicsObject>
#include <QSizeF>
#include <functional>
#include <optional>

#include "models/flow_node.h"
#include "models/node_geometry.h"
#include "models/node_size.h"
#include "painters/paint_support.h"

class QVariantAnimation;

struct NodeWidgetInputs {
  bool isSelected = false;
  bool isPassive = false;
  bool isConnectSource = false;
  bool showConnectHandle = false;
  bool focusActive = false;
  bool showPayload = true;
  int payloadMaxLines = 2;
  std::function<QPointF(QPointF)> snap;  // applied to the dragged centre
};

// One step of a drag on the connect handle.
struct ConnectDragStep {
  QPointF delta;        // canvas units since the previous step
  QPointF canvasPos;    // pointer in canvas units
  QPointF viewPos;      // pointer in view (scene) coordinates
};

struct NodeWidgetCallbacks {
  std::function<void()> onTap;
  std::function<void()> onDoubleTap;
  std::function<void(QPointF)> onDragUpdate;
  std::function<void(QPointF)> onDragEnd;
  std::function<void(NodeId)> onConnectDragStart;
  std::function<void(const ConnectDragStep&)> onConnectDragMove;
  std::function<void()> onConnectDragEnd;
  std::function<void(QPointF, QSizeF)> onResize;
  std::function<void(QPointF, QSizeF)> onResizeEnd;
};

// Text colour on a fill: black above luminance 0.5, else white.
QColor nodeTextColor(const QColor& fill);

class NodeWidget : public QGraphicsObject {
  Q_OBJECT
 public:
  explicit NodeWidget(const FlowNode& node, QGraphicsItem* parent = nullptr);
  ~NodeWidget() override;

  NodeId nodeId() const { return node_.id; }
  const FlowNode& node() const { return node_; }
  const NodeWidgetInputs& inputs() const { return in_; }

  // The update of the inputs by the screen (glow and pulse clocks, glide to a
  // moved node, text cache).
  void setNode(const FlowNode& node);
  void setInputs(const NodeWidgetInputs& inputs);
  void apply(const FlowNode& node, const NodeWidgetInputs& inputs);
  void setCallbacks(NodeWidgetCallbacks callbacks) { cb_ = std::move(callbacks); }

  // Current state, read by the canvas and tests.
  QPointF displayPos() const { return displayPos_; }
  QSizeF computedSize() const;  // S
  QSizeF boxSize() const;       // B
  QPointF displayedCentre() const;
  qreal scaleFactor() const;    // k
  qreal glowValue() const { return glow_; }
  qreal activeValue() const { return active_; }
  bool isDragging() const { return dragging_; }
  bool isResizing() const { return resizing_; }
  bool glowRunning() const;
  bool activeRunning() const;
  bool gliding() const;

  // Jumps every running clock to its settled state (appearance complete, no
  // glide); pulsing clocks keep running. Used for still pictures.
  void settle();
  // Sets the appearance clock (0 ... 1); tests and still pictures use it.
  void setAppearance(qreal t);

  // Programmatic gestures (the mouse handlers call these too).
  void beginDrag();
  void dragBy(QPointF delta);
  void endDrag();
  void beginResize();
  void resizeBy(ResizeHandle handle, QPointF delta);
  void endResize();

  // Handle centres in item coordinates, in ResizeHandle order.
  QList<QPointF> handlePoints() const;
  QRectF connectHandleRect() const;
  bool handlesVisible() const { return in_.isSelected && !in_.isPassive && !in_.focusActive; }

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* e) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* e) override;

 private:
  enum class Grab { none, body, handle, connect };
  void applyInputRules();
  void animateToPosition(QPointF target);
  void relayout();
  QRectF boxRect() const;  // B * k centred at the origin
  QPointF toCanvas(QPointF scenePos) const;
  std::optional<ResizeHandle> handleAt(QPointF itemPos) const;

  FlowNode node_;
  NodeWidgetInputs in_;
  NodeWidgetCallbacks cb_;

  QVariantAnimation* glowClock();
  QVariantAnimation* activeClock();
  QVariantAnimation* moveClock();

  QVariantAnimation* addController_ = nullptr;
  QVariantAnimation* glowController_ = nullptr;
  QVariantAnimation* activeController_ = nullptr;
  QVariantAnimation* moveController_ = nullptr;
  qreal add_ = 0;
  qreal glow_ = 0;
  qreal active_ = 1;

  QPointF displayPos_;
  QPointF dragRaw_;  // where an unsnapped drag would have put the node
  bool dragging_ = false;
  bool resizing_ = false;
  std::optional<QPointF> resizePos_;
  std::optional<QSizeF> resizeSize_;
  mutable QString sizeCacheText_;
  mutable QSizeF sizeCache_;
  mutable int sizeCacheLines_ = -1;

  Grab grab_ = Grab::none;
  bool gestureStarted_ = false;
  std::optional<ResizeHandle> grabHandle_;
  QPointF pressScreen_;
  QPointF lastCanvas_;
  QRectF lastBounds_;
};
