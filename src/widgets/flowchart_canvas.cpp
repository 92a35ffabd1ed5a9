/*
 * Shows a flowchart model as a scene that can be panned and zoomed, and turns mouse input into
 * signals. One root item carries the view transform; node widgets, arrows, previews and handles
 * are its children, stacked by z value. Model changes arrive in rebuild(), which keeps a widget
 * for each node id. Positions and sizes of a drag live in separate maps that edgeInputs() lays
 * over the model until the drop. The arrow layer keeps pictures of what it drew, so a change to
 * the arrows from outside a drag has to raise its stamp.
 */
#include "widgets/flowchart_canvas.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "models/edge_hit_test.h"
#include "models/edge_routing.h"
#include "models/node_geometry.h"
#include "models/node_ports.h"
#include "models/route_cache.h"
#include "services/examples/example_utils.h"
#include "models/flowchart_model.h"
#include "painters/paint_support.h"

// The light look is the type's own default values; dark() starts from the same defaults and
// replaces the colours it names.
CanvasTheme CanvasTheme::light() { return CanvasTheme{}; }

CanvasTheme CanvasTheme::dark() {
  CanvasTheme t;
  t.background = QColor::fromRgba(0xFF1E1E2E);
  t.grid = QColor::fromRgba(0xFF94A3B8);
  t.edge = QColor::fromRgba(0xFF94A3B8);
  t.accent = QColor::fromRgba(0xFF64FFDA);
  t.hover = QColor::fromRgba(0xD9FFFFFF);
  t.arrow = QColor::fromRgba(0xFFFFFFFF);
  t.waypoint = QColor::fromRgba(0xFF0EA5E9);
  return t;
}

// QPixmapCache counts in kilobytes, so this is 64 MB.
constexpr int kNodePictureCacheKb = 64 * 1024;

// ---- items ---------------------------------------------------------------------

// For copying a picture kept at one device pixel per unit: no transform, and
// no smooth sampling, which changes nothing at whole pixels but would send the
// copy through the raster engine's span fills (and its thread pool) instead
// of a plain blend.
static void blitSetup(QPainter& p) {
  // This changes the painter for good, so callers put save() and restore() around it and the copy.
  p.resetTransform();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

// Holds every canvas item; its transform is the view transform.
class CanvasRootItem : public QGraphicsObject {
 public:
  // The root paints nothing itself, so its own rectangle may be empty; the children bring theirs.
  QRectF boundingRect() const override { return {}; }
  void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

// A layer as large as the canvas plus a margin of 400 around it (arrows and
// handles may reach past the edge); it never takes pointer events itself.
class CanvasLayerItem : public QGraphicsObject {
 public:
  explicit CanvasLayerItem(FlowchartCanvas* canvas) : canvas_(canvas) { setAcceptedMouseButtons(Qt::NoButton); }
  QRectF boundingRect() const override {
    const QSizeF s = canvas_->canvasSize();
    return QRectF(-400, -400, s.width() + 800, s.height() + 800);
  }
  void canvasResized() { prepareGeometryChange(); }

 protected:
  FlowchartCanvas* canvas_;
};

// The arrow layer: paints all arrows with one EdgePainter, below the nodes.
class EdgeLayerItem : public CanvasLayerItem {
 public:
  explicit EdgeLayerItem(FlowchartCanvas* canvas) : CanvasLayerItem(canvas) {
    // Without this flag Qt fills exposedRect with the whole bounding rectangle, and each repaint
    // would copy or draw the full layer.
    setFlag(ItemUsesExtendedStyleOption);
  }
  // Something other than a drag changed what the arrows look like.
  void invalidateRest() { ++stamp_; }
  // There are three ways through. A later step of a drag reuses the kept picture of the resting
  // arrows. A view that cannot be kept as a picture is drawn directly. Otherwise a kept picture is
  // brought up to date where needed and its exposed part copied, and during a drag the moving
  // arrows are drawn on top.
  void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget*) override {
    const QSet<NodeId> moving = canvas_->movingNodeIds();
    // All of these must match the moment the rest picture was made: the same dragged nodes, no
    // change counted by the stamp and the same view transform. If one differs, the slower path
    // below makes the picture again.
    if (!moving.isEmpty() && restValid_ && restMoving_ == moving && restStamp_ == stamp_ && painted_ &&
        restTransform_ == p->worldTransform()) {
      // A later step of the same drag: the rest is unchanged, so only the
      // dragged nodes' arrows are worked out and drawn.
      EdgePaintInputs in = canvas_->edgeInputs();
      // An arrow stays if either of its ends is being dragged.
      in.edges.removeIf([&moving](const Edge& e) { return !moving.contains(e.from) && !moving.contains(e.to); });
      // This painter lives for one step. It does not replace painted_, which stays as it was when
      // the rest picture was made.
      const EdgePainter touching(std::move(in));
      const std::optional<QRectF> exposed = option ? std::optional<QRectF>(option->exposedRect) : std::nullopt;
      QRect target = restArea_;
      // exposedRect is in canvas units; the transform takes it to device pixels, rounded outwards
      // so that no partly covered pixel is missed.
      if (exposed) target = restTransform_.mapRect(*exposed).toAlignedRect().intersected(restArea_);
      if (!target.isEmpty()) {
        p->save();
        blitSetup(*p);
        // The picture starts at restArea_'s corner, so the source is shifted by it: with the area
        // at (40, 30), a target at (100, 80) is read from (60, 50).
        p->drawImage(target.topLeft(), rest_, target.translated(-restArea_.topLeft()));
        p->restore();
      }
      p->save();
      p->setRenderHint(QPainter::Antialiasing);
      p->setRenderHint(QPainter::TextAntialiasing);
      touching.paintFrameLayer(*p, canvas_->canvasSize(), touching.frame(), exposed, EdgePainter::Layer::touching,
                               moving);
      p->restore();
      return;
    }
    // Routes, paths and label places are worked out again only when what the
    // arrows are drawn from has changed.
    EdgePainter painter(canvas_->edgeInputs());
    if (!painted_ || painter.shouldRepaint(*painted_)) {
      // The frame has to be taken before the painter is moved away on the next line.
      frame_ = painter.frame();
      painted_.emplace(std::move(painter));
      pictureValid_ = false;
    }
    const std::optional<QRectF> exposed = option ? std::optional<QRectF>(option->exposedRect) : std::nullopt;
    // The arrows of the visible area are kept as a picture while neither
    // they nor the view change: a repaint of the nodes above them (a pulse, a
    // glow) copies the exposed part instead of stroking every arrow again.
    // Pictures are kept at one device pixel per unit only.
    const QTransform device = p->worldTransform();
    const qreal dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
    const QSize visible = canvas_->visibleSize();
    // The part of the layer that is in view, in device pixels. Areas outside the window are not
    // kept, so panning changes the transform and makes a new picture.
    const QRect area = device.mapRect(boundingRect()).toAlignedRect().intersected(QRect(QPoint(0, 0), visible));
    const bool cacheable = qFuzzyCompare(dpr, 1.0) && device.isAffine() && !device.isRotating() && !area.isEmpty() &&
                           qint64(area.width()) * area.height() <= kMaxPicturePixels;
    // High-density screens, rotated or perspective views, an empty area and very large areas take
    // this direct way, without any kept picture.
    if (!cacheable) {
      p->save();
      p->setRenderHint(QPainter::Antialiasing);
      p->setRenderHint(QPainter::TextAntialiasing);
      painted_->paintFrame(*p, canvas_->canvasSize(), frame_, exposed);
      p->restore();
      return;
    }
    // While nodes are dragged, the arrows that do not touch them are kept as
    // one picture for the whole drag; only the dragged nodes' arrows are
    // drawn again at each step.
    if (!moving.isEmpty()) {
      // Any difference in nodes, view, area or stamp makes the picture stale. Once it is made, the
      // following steps of the drag leave through the short path at the top.
      if (!restValid_ || restMoving_ != moving || restTransform_ != device || restArea_ != area ||
          restStamp_ != stamp_) {
        // An image of the right size is used again; it is cleared next, since it still holds the
        // earlier arrows.
        if (rest_.size() != area.size()) rest_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        rest_.fill(Qt::transparent);
        QPainter ip(&rest_);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::TextAntialiasing);
        // Qt applies the left factor first: canvas units go to device pixels, and these are then
        // shifted so that the area's corner becomes (0, 0) of the picture.
        ip.setTransform(device * QTransform::fromTranslate(-area.left(), -area.top()));
        // The picture is drawn for the whole area and not just the exposed part, because later
        // repaints may expose other parts of it.
        const QRectF whole = device.inverted().mapRect(QRectF(area));
        painted_->paintFrameLayer(ip, canvas_->canvasSize(), frame_, whole, EdgePainter::Layer::rest, moving);
        ip.end();
        restValid_ = true;
        restMoving_ = moving;
        restTransform_ = device;
        restArea_ = area;
        restStamp_ = stamp_;
      }
      QRect target = area;
      if (exposed) target = device.mapRect(*exposed).toAlignedRect().intersected(area);
      if (!target.isEmpty()) {
        p->save();
        blitSetup(*p);
        p->drawImage(target.topLeft(), rest_, target.translated(-area.topLeft()));
        p->restore();
      }
      p->save();
      p->setRenderHint(QPainter::Antialiasing);
      p->setRenderHint(QPainter::TextAntialiasing);
      painted_->paintFrameLayer(*p, canvas_->canvasSize(), frame_, exposed, EdgePainter::Layer::touching, moving);
      p->restore();
      // The full picture shows the dragged nodes' arrows where they were before, so it must be
      // drawn anew once the drag is over.
      pictureValid_ = false;
      return;
    }
    // Outside a drag the rest picture is given up, so the next drag starts with a fresh one even
    // if it moves the same nodes.
    restValid_ = false;
    // Changes to the arrows themselves have already cleared pictureValid_ above; here the view and
    // the visible area are compared.
    if (!pictureValid_ || pictureTransform_ != device || pictureArea_ != area) {
      if (picture_.size() != area.size()) picture_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
      picture_.fill(Qt::transparent);
      QPainter ip(&picture_);
      ip.setRenderHint(QPainter::Antialiasing);
      ip.setRenderHint(QPainter::TextAntialiasing);
      ip.setTransform(device * QTransform::fromTranslate(-area.left(), -area.top()));
      const QRectF whole = device.inverted().mapRect(QRectF(area));
      painted_->paintFrame(ip, canvas_->canvasSize(), frame_, whole);
      ip.end();
      pictureTransform_ = device;
      pictureArea_ = area;
      pictureValid_ = true;
    }
    QRect target = area;
    if (exposed) target = device.mapRect(*exposed).toAlignedRect().intersected(area);
    if (target.isEmpty()) return;
    p->save();
    blitSetup(*p);
    p->drawImage(target.topLeft(), picture_, target.translated(-area.topLeft()));
    p->restore();
  }

 private:
  // About 16.8 million pixels, for example 4096 x 4096, which at four bytes a pixel takes 64 MB
  // for one picture.
  static constexpr qint64 kMaxPicturePixels = 16 * 1024 * 1024;
  // The painter of the last full pass, empty before the first paint. Its inputs are what the next
  // pass is compared with, and frame_ is what it worked out; the two are replaced together.
  std::optional<EdgePainter> painted_;
  EdgeLayerFrame frame_;
  QImage picture_;
  bool pictureValid_ = false;
  QTransform pictureTransform_;
  QRect pictureArea_;
  QImage rest_;
  bool restValid_ = false;
  QSet<NodeId> restMoving_;
  QTransform restTransform_;
  QRect restArea_;
  quint64 restStamp_ = 0;
  // Counts the changes reported by invalidateRest(). restStamp_ holds the count at which the rest
  // picture was made, so unequal numbers mean it is stale.
  quint64 stamp_ = 0;
};

// The rubber band and the tip preview; never takes pointer events.
class PreviewItem : public CanvasLayerItem {
 public:
  using CanvasLayerItem::CanvasLayerItem;
  // Both previews can be set at the same time and are drawn independently; hidePreviews() clears
  // both.
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (connect) TempConnectPainter(*connect).paint(*p, canvas_->canvasSize());
    if (tip) EdgeTipDragPreviewPainter(tip->first, tip->second, canvas_->model() ? canvas_->model()->nodes() : QList<FlowNode>())
                 .paint(*p, canvas_->canvasSize());
    p->restore();
  }
  std::optional<TempConnectInputs> connect;
  std::optional<std::pair<QPointF, QPointF>> tip;
};

// The drag handles a screen puts on the canvas (a selected arrow's ends and
// bends); drawn above the nodes, hit-tested by the canvas itself.
class CanvasHandleItem : public CanvasLayerItem {
 public:
  using CanvasLayerItem::CanvasLayerItem;
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const CanvasTheme& t = canvas_->theme();
    for (const FlowchartCanvas::Handle& h : canvas_->handles()) {
      if (h.look) {
        // Half the border lies outside the ellipse's radius, so it is taken off: diameter 16 with
        // border 2 gives radius 7, and the stroke reaches from 6 to 8.
        const qreal r = h.look->diameter / 2 - h.look->borderWidth / 2;
        p->setPen(h.look->borderWidth > 0 ? QPen(h.look->border, h.look->borderWidth) : QPen(Qt::NoPen));
        p->setBrush(h.look->fill);
        p->drawEllipse(h.point, r, r);
        continue;
      }
      // The outer radius, 8 or 9; the pen of 2 is allowed for by drawing at r - 1.
      const qreal r = h.filled ? 8 : 9;
      p->setPen(QPen(t.accent, 2));
      p->setBrush(h.filled ? t.accent : t.background);
      p->drawEllipse(h.point, r - 1, r - 1);
    }
    p->restore();
  }
};

// The drag source may add the grab point under this type as the text "x,y"; dropEvent() reads it.
const QString FlowchartCanvas::kGrabOffsetMime = QStringLiteral("application/x-quorvane-grab-offset");

// ---- canvas -------------------------------------------------------------------------

FlowchartCanvas::FlowchartCanvas(QWidget* parent) : QGraphicsView(parent) {
  // Node pictures are kept in the shared pixmap cache: room for a large chart
  // at an overview zoom, so a frame does not push out its own pictures.
  QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), kNodePictureCacheKb));
  scene_ = new QGraphicsScene(this);
  // Without an index a lookup goes through the items one by one, but nothing has to be updated
  // when nodes move.
  scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
  setScene(scene_);
  // The view itself must not scroll: panning and zooming live in the root item's transform, and
  // the scene stays pinned to the viewport. The anchors below are off for the same reason.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setTransformationAnchor(QGraphicsView::NoAnchor);
  setResizeAnchor(QGraphicsView::NoAnchor);
  setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  setFrameShape(QFrame::NoFrame);
  setCacheMode(QGraphicsView::CacheNone);
  // Needed for move events without a pressed button, which drive pointerMoved and the hover
  // highlight.
  setMouseTracking(true);

  root_ = new CanvasRootItem;
  scene_->addItem(root_);
  edgeLayer_ = new EdgeLayerItem(this);
  edgeLayer_->setParentItem(root_);
  // Nodes get z values from 1 upwards in rebuild(), so -1 keeps the arrows under them, and the 1e9
  // below keeps previews and handles above.
  edgeLayer_->setZValue(-1);
  preview_ = new PreviewItem(this);
  preview_->setParentItem(root_);
  preview_->setZValue(1e9);
  preview_->setVisible(false);
  handleItem_ = new CanvasHandleItem(this);
  handleItem_->setParentItem(root_);
  handleItem_->setZValue(1e9 + 1);
  handleItem_->setVisible(false);
  tapTimer_ = new QTimer(this);
  tapTimer_->setSingleShot(true);
  connect(tapTimer_, &QTimer::timeout, this, [this] { Q_EMIT backgroundTapped(pendingTap_); });
  // The scene rectangle is as large as the view, at least 1 x 1, so there is nothing to scroll to.
  scene_->setSceneRect(0, 0, std::max(1, width()), std::max(1, height()));
}

FlowchartCanvas::~FlowchartCanvas() = default;

void FlowchartCanvas::setModel(FlowchartModel* model) {
  if (model_ == model) return;
  if (model_) disconnect(model_, nullptr, this, nullptr);
  model_ = model;
  if (model_) {
    // The rule is installed before rebuild() reads the nodes further down.
    installSizeRule();
    connect(model_, &FlowchartModel::changed, this, &FlowchartCanvas::rebuild);
    connect(model_, &QObject::destroyed, this, [this] {
      for (NodeWidget* v : std::as_const(views_)) delete v;
      views_.clear();
    });
  }
  // The new model may use the same ids for other nodes. Were the old widgets kept, rebuild() would
  // match them by id and take them over.
  for (NodeWidget* v : std::as_const(views_)) delete v;
  views_.clear();
  rebuild();
}

NodeWidgetInputs FlowchartCanvas::inputsFor(const FlowNode& node) const {
  NodeWidgetInputs in;
  // The node in run focus looks selected whatever the selection says, and while a focus is set
  // every other node is passive.
  in.isSelected = selected_.contains(node.id) || (runFocus_ && *runFocus_ == node.id);
  in.isPassive = runFocus_ && *runFocus_ != node.id;
  in.focusActive = runFocus_.has_value();
  in.isConnectSource = connectSource_ && *connectSource_ == node.id;
  in.showConnectHandle = connectMode_;
  in.showPayload = showPayload_;
  in.payloadMaxLines = payloadMaxLines_;
  // With snapping off, snap keeps its default value.
  if (snap_) in.snap = [](QPointF p) { return snapToGrid(p); };
  return in;
}

// The callbacks hold the node's id rather than the node, since they outlive any one state of the
// model's list.
NodeWidgetCallbacks FlowchartCanvas::callbacksFor(NodeId id) {
  NodeWidgetCallbacks cb;
  cb.onTap = [this, id] { Q_EMIT nodeTapped(id); };
  cb.onDoubleTap = [this, id] { Q_EMIT nodeDoubleTapped(id); };
  cb.onDragUpdate = [this, id](QPointF c) {
    // The live position is stored before the signal goes out, so a directly connected listener
    // that queries the canvas already finds the new place.
    setLivePosition(id, c);
    liveRepaint();
    Q_EMIT nodeDragged(id, c);
  };
  cb.onDragEnd = [this, id](QPointF c) {
    // The live position is removed before nodeDropped, so it no longer hides the model's own.
    // liveRepaint() just schedules a paint, so a model change made directly in a slot of
    // nodeDropped is in place before the arrows are drawn again.
    livePositions_.remove(id);
    liveRepaint();
    Q_EMIT nodeDropped(id, c);
  };
  cb.onResize = [this, id](QPointF c, QSizeF s) {
    // Resizing can move the centre too, so both maps are filled, and onResizeEnd clears both.
    setLivePosition(id, c);
    setLiveSize(id, s);
    liveRepaint();
    Q_EMIT nodeResized(id, c, s);
  };
  cb.onResizeEnd = [this, id](QPointF c, QSizeF s) {
    livePositions_.remove(id);
    liveSizes_.remove(id);
    liveRepaint();
    Q_EMIT nodeResizeFinished(id, c, s);
  };
  cb.onConnectDragStart = [this](NodeId from) {
    // With this set, edgeInputs() leaves out connectFromId: during a connect drag the rubber band
    // shows the source instead.
    connectDragFrom_ = from;
    setConnectSource(from);
    Q_EMIT connectDragStarted(from);
  };
  // The step's position is remembered by onConnectMove(), because the end callback brings none.
  cb.onConnectDragMove = [this, id](const ConnectDragStep& step) { onConnectMove(id, step.canvasPos); };
  cb.onConnectDragEnd = [this, id] { onConnectEnd(id); };
  return cb;
}

// Matches widgets to the model by node id: known nodes get their new state, new ones a widget, and
// widgets whose node is gone are deleted. Keeping a widget keeps its own state across model
// changes, such as a press or drag in progress.
void FlowchartCanvas::rebuild() {
  edgeLayer_->invalidateRest();
  QSet<NodeId> alive;
  if (model_) {
    const QList<FlowNode>& nodes = model_->nodes();
    for (int i = 0; i < nodes.size(); ++i) {
      const FlowNode& n = nodes[i];
      alive.insert(n.id);
      NodeWidget* v = views_.value(n.id, nullptr);
      if (!v) {
        v = new NodeWidget(n, root_);
        v->setCallbacks(callbacksFor(n.id));
        v->apply(n, inputsFor(n));
        if (!animateAppearance_) v->settle();
        views_.insert(n.id, v);
      } else {
        v->apply(n, inputsFor(n));
      }
      // Later nodes in the model's list lie above earlier ones, so a changed order is taken up
      // here as well.
      v->setZValue(i + 1);
    }
  }
  for (auto it = views_.begin(); it != views_.end();) {
    if (!alive.contains(it.key())) {
      delete it.value();
      // erase() returns the next entry; advancing the erased iterator would not be valid.
      it = views_.erase(it);
    } else {
      ++it;
    }
  }
  // A selected arrow whose ends no longer match any arrow of the model is deselected here, without
  // a signal.
  if (selectedEdge_ && model_) {
    bool found = false;
    for (const Edge& e : model_->edges())
      if (e.sameEnds(*selectedEdge_)) found = true;
    if (!found) selectedEdge_.reset();
  }
  edgeLayer_->update();
}

void FlowchartCanvas::refreshNodeInputs() {
  edgeLayer_->invalidateRest();
  if (!model_) return;
  for (const FlowNode& n : model_->nodes())
    if (NodeWidget* v = views_.value(n.id, nullptr)) v->apply(n, inputsFor(n));
  edgeLayer_->update();
}

// Goes through the model's list rather than views_, so the widgets come in the order of the nodes.
QList<NodeWidget*> FlowchartCanvas::nodeViews() const {
  QList<NodeWidget*> list;
  if (!model_) return list;
  for (const FlowNode& n : model_->nodes())
    if (NodeWidget* v = views_.value(n.id, nullptr)) list << v;
  return list;
}

// ---- look -------------------------------------------------------------------------

void FlowchartCanvas::setTheme(const CanvasTheme& theme) {
  edgeLayer_->invalidateRest();
  theme_ = theme;
  resetCachedContent();
  // The background needs no reset here: ground() compares its colours at the next repaint and
  // redraws itself.
  viewport()->update();
  edgeLayer_->update();
}

void FlowchartCanvas::setEdgeRenderMode(EdgeRenderMode mode) {
  edgeLayer_->invalidateRest();
  mode_ = mode;
  edgeLayer_->update();
}

void FlowchartCanvas::setCanvasSize(QSizeF size) {
  // The layers take their bounding rectangles from canvasSize_. Qt must be told before a rectangle
  // changes, so these calls have to come before the assignment, or the scene would keep outdated
  // areas.
  edgeLayer_->canvasResized();
  handleItem_->canvasResized();
  preview_->canvasResized();
  canvasSize_ = size;
}

void FlowchartCanvas::setShowPayload(bool on) {
  showPayload_ = on;
  // How much payload is shown affects node sizes, so the model gets the new rule before the
  // widgets are given their inputs.
  installSizeRule();
  refreshNodeInputs();
}

void FlowchartCanvas::setPayloadMaxLines(int lines) {
  payloadMaxLines_ = lines;
  installSizeRule();
  refreshNodeInputs();
}

void FlowchartCanvas::installSizeRule() {
  if (model_)
    model_->setSizeRule(documentSizeRule(NodeSizeRule{.showPayload = showPayload_, .payloadMaxLines = payloadMaxLines_}));
}

void FlowchartCanvas::setConnectMode(bool on) {
  connectMode_ = on;
  refreshNodeInputs();
}

void FlowchartCanvas::setSnapToGrid(bool on) {
  snap_ = on;
  refreshNodeInputs();
}


void FlowchartCanvas::setShowDebugMarkers(bool on) {
  edgeLayer_->invalidateRest();
  debugMarkers_ = on;
  edgeLayer_->update();
}

// ---- selection and highlights ----------------------------------------------------------

void FlowchartCanvas::setSelectedNodes(const QList<NodeId>& ids) {
  selected_ = ids;
  refreshNodeInputs();
}

std::optional<NodeId> FlowchartCanvas::selectedNodeId() const {
  // The run focus comes before the selection. With two nodes selected and no focus the answer is
  // none, not the first.
  if (runFocus_) return runFocus_;
  if (selected_.size() == 1) return selected_.first();
  return std::nullopt;
}

void FlowchartCanvas::setRunFocus(std::optional<NodeId> id) {
  const std::optional<NodeId> old = runFocus_;
  runFocus_ = id;
  // A run moving from one node to the next changes the look of those two only
  // (every other node stays passive): a step costs the same on any chart size.
  if (old && id && model_) {
    if (*old == *id) return;
    for (NodeId n : {*old, *id}) {
      const FlowNode* node = model_->findNode(n);
      NodeWidget* v = views_.value(n, nullptr);
      if (node && v) v->apply(*node, inputsFor(*node));
    }
    return;
  }
  // Reached when a focus begins or ends, which changes the passive look of all nodes.
  refreshNodeInputs();
}

void FlowchartCanvas::setFlash(std::optional<NodeId> from, std::optional<NodeId> to, qreal pulse) {
  edgeLayer_->invalidateRest();
  flashFrom_ = from;
  flashTo_ = to;
  pulse_ = pulse;
  edgeLayer_->update();
}

void FlowchartCanvas::setSelectedEdge(const std::optional<Edge>& edge) {
  edgeLayer_->invalidateRest();
  selectedEdge_ = edge;
  edgeLayer_->update();
}

void FlowchartCanvas::setHoveredEdge(const std::optional<Edge>& edge) {
  // Arrows count as the same when their ends agree. Mouse moves call this often, and an unchanged
  // hover then costs no repaint.
  const bool same = (!edge && !hoveredEdge_) || (edge && hoveredEdge_ && edge->sameEnds(*hoveredEdge_));
  hoveredEdge_ = edge;
  if (!same) {
    edgeLayer_->invalidateRest();
    edgeLayer_->update();
  }
}

void FlowchartCanvas::setConnectSource(std::optional<NodeId> id) {
  connectSource_ = id;
  refreshNodeInputs();
}

// ---- live drags ------------------------------------------------------------------------

void FlowchartCanvas::setLivePosition(NodeId id, QPointF centre) { livePositions_.insert(id, centre); }
void FlowchartCanvas::setLiveSize(NodeId id, QSizeF size) { liveSizes_.insert(id, size); }
void FlowchartCanvas::setLiveEdgeTip(const QString& key, QPointF tip) { liveEdgeTips_.insert(key, tip); }

// Drops all live values at once, so the arrows go back to what the model says.
void FlowchartCanvas::clearLive() {
  livePositions_.clear();
  liveSizes_.clear();
  liveEdgeTips_.clear();
  liveRepaint();
}

// The stamp is left alone on purpose: a drag step must not make the picture of the resting arrows
// stale.
void FlowchartCanvas::liveRepaint() { edgeLayer_->update(); }

// A node counts as moving while it has a live position or a live size. Live arrow tips are not
// counted, so dragging a tip takes the ordinary paint path.
QSet<NodeId> FlowchartCanvas::movingNodeIds() const {
  QSet<NodeId> ids;
  for (auto it = livePositions_.cbegin(); it != livePositions_.cend(); ++it) ids.insert(it.key());
  for (auto it = liveSizes_.cbegin(); it != liveSizes_.cend(); ++it) ids.insert(it.key());
  return ids;
}

// Collects everything the arrows are drawn from into one value. Painting and mid-drag hit tests
// both use it, so a click finds an arrow where it is shown.
EdgePaintInputs FlowchartCanvas::edgeInputs() const {
  EdgePaintInputs in;
  if (model_) {
    in.nodes = model_->nodes();
    in.edges = model_->edges();
  }
  in.mode = mode_;
  in.showDebugMarkers = debugMarkers_;
  in.selectedNodeId = selectedNodeId();
  in.flashFromId = flashFrom_;
  in.flashToId = flashTo_;
  in.pulse = pulse_;
  in.edgeColor = theme_.edge;
  in.accentColor = theme_.accent;
  in.hoverColor = theme_.hover;
  in.arrowColor = theme_.arrow;
  in.waypointColor = theme_.waypoint;
  if (selectedEdge_) {
    in.selected = true;
    in.selectedFromId = selectedEdge_->from;
    in.selectedToId = selectedEdge_->to;
    // The selected arrow's waypoints, at their live positions.
    if (model_)
      for (const Edge& e : std::as_const(in.edges))
        if (e.sameEnds(*selectedEdge_)) {
          // The bends move with the arrow's source node. If the model has it at (100, 100) and the
          // drag at (130, 90), d is (30, -10), and a bend at (200, 150) is shown at (230, 140).
          QPointF d;
          if (auto it = livePositions_.constFind(e.from); it != livePositions_.constEnd())
            if (const FlowNode* n = model_->findNode(e.from)) d = *it - n->position;
          for (const QPointF& w : e.waypoints) in.waypointHandles << w + d;
        }
  }
  if (hoveredEdge_) {
    in.hovered = true;
    in.hoveredFromId = hoveredEdge_->from;
    in.hoveredToId = hoveredEdge_->to;
  }
  if (connectSource_ && !connectDragFrom_) in.connectFromId = connectSource_;
  if (!livePositions_.isEmpty()) in.livePositions = livePositions_;
  if (!liveSizes_.isEmpty()) in.liveSizes = liveSizes_;
  in.liveEdgeTips = liveEdgeTips_;
  // During a drag the painter routes again only the arrows of the dragged nodes.
  if (model_) {
    // The cached routes are fetched in elbow mode, or in any mode as soon as one arrow has
    // waypoints.
    bool routed = mode_ == EdgeRenderMode::elbow;
    for (const Edge& e : std::as_const(in.edges)) routed = routed || !e.waypoints.isEmpty();
    if (routed) in.cachedRoutes = model_->routeCache().sharedElbowRoutes();
  }
  return in;
}

// ---- previews ---------------------------------------------------------------------------

void FlowchartCanvas::showConnectPreview(NodeId from, QPointF pointer, std::optional<NodeId> hoverNode) {
  if (!model_) return;
  const FlowNode* f = model_->findNode(from);
  if (!f) return;
  // The inputs hold copies of the nodes, so the preview does not follow later model changes until
  // the next pointer step.
  TempConnectInputs in{*f, pointer, std::nullopt, model_->nodes(), mode_, theme_.accent};
  if (hoverNode)
    if (const FlowNode* h = model_->findNode(*hoverNode)) in.hoverNode = *h;
  preview_->connect = in;
  preview_->setVisible(true);
  preview_->update();
}

void FlowchartCanvas::showTipPreview(QPointF tip, QPointF anchor) {
  preview_->tip = std::make_pair(tip, anchor);
  preview_->setVisible(true);
  preview_->update();
}

void FlowchartCanvas::hidePreviews() {
  preview_->connect.reset();
  preview_->tip.reset();
  preview_->setVisible(false);
}

void FlowchartCanvas::onConnectMove(NodeId from, QPointF canvasPos) {
  connectPointer_ = canvasPos;
  Q_EMIT connectDragMoved(canvasPos);
  std::optional<NodeId> hover;
  // nodeAt() takes view coordinates, while the drag reports canvas coordinates.
  const QPointF viewPos = mapFromCanvas(canvasPos);
  // The source itself is not offered as a target; onConnectEnd() turns it down as well.
  if (auto id = nodeAt(viewPos); id && *id != from) hover = id;
  showConnectPreview(from, canvasPos, hover);
}

void FlowchartCanvas::onConnectEnd(NodeId from) {
  Q_EMIT connectDragEnded(from, connectPointer_);
  const QPointF viewPos = mapFromCanvas(connectPointer_);
  // The target is looked up before the drag state is cleared, and the state is cleared before
  // connectRequested, so a listener finds the canvas out of the drag.
  std::optional<NodeId> target = nodeAt(viewPos);
  hidePreviews();
  connectDragFrom_.reset();
  setConnectSource(std::nullopt);
  // Letting go over empty canvas or over the source ends the drag without a request.
  if (!target || *target == from || !model_) return;
  const FlowNode* fromNode = model_->findNode(from);
  const FlowNode* toNode = model_->findNode(*target);
  if (!fromNode || !toNode) return;
  const NodePort port = droppedInputPort(*toNode, connectPointer_, fromNode->position);
  // The model is not changed here; making the arrow is left to whoever handles the signal.
  Q_EMIT connectRequested(from, *target, port.id);
}

// ---- view transform -------------------------------------------------------------------

QTransform FlowchartCanvas::viewTransform() const { return root_->transform(); }

void FlowchartCanvas::setViewTransform(const QTransform& t) {
  root_->setTransform(t);
  Q_EMIT viewTransformChanged();
}

QPointF FlowchartCanvas::mapToCanvas(QPointF viewPoint) const {
  bool ok = false;
  const QTransform inv = root_->transform().inverted(&ok);
  // A transform that cannot be inverted, such as scale 0, gives the point back unchanged;
  // viewToCanvas() reports the same case as nullopt.
  return ok ? inv.map(viewPoint) : viewPoint;
}

QPointF FlowchartCanvas::mapFromCanvas(QPointF canvasPoint) const { return root_->transform().map(canvasPoint); }

// Taking one matrix entry is enough as long as the view scales both axes alike and does not
// rotate, as the transforms from zoomBy() do.
qreal FlowchartCanvas::zoom() const { return root_->transform().m11(); }

void FlowchartCanvas::setZoomRange(qreal minScale, qreal maxScale) {
  minScale_ = minScale;
  maxScale_ = maxScale;
}

void FlowchartCanvas::zoomBy(qreal factor, QPointF anchor) {
  const qreal s = zoom();
  const qreal next = std::clamp(s * factor, minScale_, maxScale_);
  // At the end of the range nothing changes, so no signal is sent either.
  if (next == s) return;
  const QPointF c = mapToCanvas(anchor);
  // The offset is chosen so that the canvas point under the anchor stays there. From scale 1
  // without offset to 2 at (100, 50), the offset is (-100, -50), and 2 * 100 - 100 is 100 again.
  setViewTransform(QTransform(next, 0, 0, next, anchor.x() - next * c.x(), anchor.y() - next * c.y()));
}

std::optional<QSizeF> FlowchartCanvas::viewportSize() const {
  if (!isVisible()) return std::nullopt;
  // Visible but without a show or resize event so far: the viewport's size means nothing yet, and
  // callers have to handle the exception.
  if (!laidOut_) throw ViewportNotLaidOut();
  return QSizeF(viewport()->size());
}

std::optional<QPointF> FlowchartCanvas::viewToCanvas(QPointF viewPoint) const {
  bool ok = false;
  const QTransform inv = root_->transform().inverted(&ok);
  if (!ok) return std::nullopt;
  return inv.map(viewPoint);
}

// ---- queries ---------------------------------------------------------------------------

std::optional<NodeId> FlowchartCanvas::nodeAt(QPointF viewPoint) const {
  // Scene and view coordinates agree because the scene starts at (0, 0) and is not scrolled, so
  // the view point can be used as it is. Items come topmost first, and those that are not node
  // widgets are skipped.
  for (QGraphicsItem* item : scene_->items(viewPoint, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    if (auto* v = dynamic_cast<NodeWidget*>(item)) return v->nodeId();
  }
  return std::nullopt;
}

std::optional<Edge> FlowchartCanvas::edgeAt(QPointF viewPoint, qreal tolerance) const {
  if (!model_) return std::nullopt;
  const QPointF p = mapToCanvas(viewPoint);
  // Without a drag the model's route cache answers, which avoids working out the drawings of all
  // arrows.
  if (livePositions_.isEmpty() && liveSizes_.isEmpty() && liveEdgeTips_.isEmpty())
    return model_->routeCache().edgeAt(p, mode_, tolerance);
  // Mid-drag the arrows are where they are drawn, not where the document has them.
  RouteMap drawn;
  for (const auto& [edge, drawing] : EdgePainter(edgeInputs()).drawings()) drawn.insert(edgeKey(edge), drawing.points);
  return edgeNearestTo(model_->edges(), drawn, p, tolerance);
}

void FlowchartCanvas::settle() {
  for (NodeWidget* v : std::as_const(views_)) v->settle();
  edgeLayer_->update();
}

QSize FlowchartCanvas::visibleSize() const {
  // A canvas that was never shown has not laid its viewport out yet.
  return isVisible() ? viewport()->size() : size();
}

QImage FlowchartCanvas::renderImage(qreal dpr) {
  const QSize size = visibleSize();
  // Rounded up so that no partial pixel is lost: 801 x 600 at 1.25 gives 1002 x 750.
  QImage img(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))),
             QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  QPainter p(&img);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  const QRectF area(QPointF(0, 0), QSizeF(size));
  // The screen's ground at one pixel per unit is copied; at other scales it
  // is drawn straight into the picture rather than copied and scaled.
  if (dpr == 1 && theme_.background.alpha() == 255) {
    p.save();
    blitSetup(p);
    p.drawImage(QPoint(0, 0), ground(size));
    p.restore();
  } else {
    p.fillRect(area, theme_.background);
    GridPainter(theme_.grid).paint(p, area.size());
  }
  scene_->setSceneRect(area);
  // Painted straight into the picture: through their on-screen caches every
  // node would be painted into a cache and then copied, and each copy wakes
  // the raster engine's thread pool (most of a large chart's export).
  for (NodeWidget* v : std::as_const(views_)) v->setCacheMode(QGraphicsItem::NoCache);
  // Source and target are the same rectangle, so the scene is painted without further scaling; the
  // device pixel ratio does the rest.
  scene_->render(&p, area, area);
  // The on-screen caches must be switched on again, or every later repaint would draw the nodes
  // from scratch.
  for (NodeWidget* v : std::as_const(views_)) v->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
  p.end();
  return img;
}

// ---- events ------------------------------------------------------------------------------

void FlowchartCanvas::drawBackground(QPainter* painter, const QRectF&) {
  // Fixed to the visible area: the grid neither pans nor zooms.
  painter->save();
  blitSetup(*painter);
  painter->drawImage(QPoint(0, 0), ground(visibleSize()));
  painter->restore();
}

// The result refers to the kept image and changes with the next call for another size or theme, so
// use it at once rather than hold on to it.
const QImage& FlowchartCanvas::ground(QSize size) {
  // The background never moves, so it is drawn once per size and theme.
  if (gridCache_.size() != size || gridCacheBackground_ != theme_.background || gridCacheColor_ != theme_.grid) {
    // An opaque ground is kept without alpha: copying it is then a plain copy
    // of rows instead of a blend of every pixel.
    gridCache_ = QImage(size, theme_.background.alpha() == 255 ? QImage::Format_RGB32
                                                                 : QImage::Format_ARGB32_Premultiplied);
    gridCache_.fill(theme_.background);
    QPainter gp(&gridCache_);
    gp.setRenderHint(QPainter::Antialiasing);
    GridPainter(theme_.grid).paint(gp, QSizeF(size));
    gridCacheBackground_ = theme_.background;
    gridCacheColor_ = theme_.grid;
  }
  return gridCache_;
}

void FlowchartCanvas::resizeEvent(QResizeEvent* e) {
  QGraphicsView::resizeEvent(e);
  laidOut_ = true;
  // The scene follows the viewport's size, and the scroll bars are set back to 0, so that view and
  // scene coordinates stay equal.
  scene_->setSceneRect(0, 0, std::max(1, viewport()->width()), std::max(1, viewport()->height()));
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
}

void FlowchartCanvas::showEvent(QShowEvent* e) {
  QGraphicsView::showEvent(e);
  laidOut_ = true;
}

void FlowchartCanvas::wheelEvent(QWheelEvent* e) {
  // A usual wheel notch is 120 units, so two notches forward scale by 1.1 * 1.1 = 1.21 and one
  // notch back divides by 1.1. Purely sideways wheel movement gives 0 and is left alone.
  const qreal steps = e->angleDelta().y() / 120.0;
  if (steps == 0) return;
  zoomBy(std::pow(1.1, steps), e->position());
  e->accept();
}

void FlowchartCanvas::mousePressEvent(QMouseEvent* e) {
  const QPointF canvasPoint = mapToCanvas(e->position());
  // Handles lie above everything and take every press in their touch area.
  if (e->button() == Qt::LeftButton)
    for (const Handle& h : std::as_const(handles_))
      if (std::abs(canvasPoint.x() - h.point.x()) <= 14 && std::abs(canvasPoint.y() - h.point.y()) <= 14) {
        // The touch area is a square of 28 canvas units, so at zoom 0.5 it is 14 pixels wide on
        // screen. Where two overlap, the earlier handle in the list wins.
        handleDrag_ = h.id;
        handleLast_ = canvasPoint;
        e->accept();
        Q_EMIT handleDragStarted(h.id);
        return;
      }
  QGraphicsView::mousePressEvent(e);
  // An item that took the press has become the mouse grabber, and the scene handles the rest of
  // the gesture.
  if (e->isAccepted() && scene_->mouseGrabberItem()) return;
  // Empty canvas: the screen may take the press as a line drag; else a pan.
  pressPoint_ = e->pos();
  backgroundPress_ = true;
  // The flag is cleared before the signal and read right after it, so the request has to be made
  // while backgroundPressed is being delivered. A queued connection would answer too late, and the
  // press would become a pan.
  lineDragRequested_ = false;
  Q_EMIT backgroundPressed(canvasPoint, e->button(), e->globalPosition().toPoint());
  if (lineDragRequested_) {
    lineDragRequested_ = false;
    lineDragging_ = true;
    e->accept();
    return;
  }
  if (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) {
    // Set even when panning is switched off, because the release handler recognises taps on arrows
    // and empty canvas through it.
    panning_ = true;
    panLast_ = e->pos();
    if (panEnabled_) viewport()->setCursor(Qt::ClosedHandCursor);
    e->accept();
  }
}

void FlowchartCanvas::mouseMoveEvent(QMouseEvent* e) {
  const QPointF canvasPoint = mapToCanvas(e->position());
  // A non-empty id marks a handle drag, so handles need non-empty ids. This check comes first, as
  // it does for the press.
  if (!handleDrag_.isEmpty()) {
    // The step is in canvas units: at zoom 2, ten pixels of mouse movement report 5.
    const QPointF d = canvasPoint - handleLast_;
    handleLast_ = canvasPoint;
    Q_EMIT handleDragMoved(handleDrag_, d);
    e->accept();
    return;
  }
  if (lineDragging_) {
    Q_EMIT lineDragMoved(canvasPoint);
    e->accept();
    return;
  }
  if (panning_) {
    const QPoint d = e->pos() - panLast_;
    // Updated even while panning is off, so switching it on during a press does not make the view
    // jump.
    panLast_ = e->pos();
    if (panEnabled_) {
      QTransform t = viewTransform();
      // The offset is applied after the scale, so adding view pixels to it keeps the canvas under
      // the pointer at any zoom.
      t = QTransform(t.m11(), t.m12(), t.m21(), t.m22(), t.dx() + d.x(), t.dy() + d.y());
      setViewTransform(t);
    }
    e->accept();
    return;
  }
  QGraphicsView::mouseMoveEvent(e);
  Q_EMIT pointerMoved(canvasPoint);
  if (hoverTracking_ && !scene_->mouseGrabberItem() && model_ && !nodeAt(e->position()))
    setHoveredEdge(edgeAt(e->position()));
}

void FlowchartCanvas::mouseReleaseEvent(QMouseEvent* e) {
  if (!handleDrag_.isEmpty()) {
    const QString id = handleDrag_;
    // The drag is over before the signal is sent, so a listener may change the handles or start
    // something new.
    handleDrag_.clear();
    e->accept();
    Q_EMIT handleDragEnded(id);
    return;
  }
  if (lineDragging_) {
    lineDragging_ = false;
    // A press on an arrow that never left its place is still a tap on the arrow.
    const bool tap = (e->pos() - pressPoint_).manhattanLength() < 3 && e->button() == Qt::LeftButton;
    backgroundPress_ = false;
    e->accept();
    Q_EMIT lineDragEnded();
    // The tap is reported after lineDragEnded and through the timer, so a double click can still
    // cancel it.
    if (tap) {
      pendingTap_ = mapToCanvas(e->position());
      tapTimer_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
    return;
  }
  // The distance is the sum of both axes: one pixel right and one down is still a tap, two right
  // and one down is not. After a double click on empty canvas backgroundPress_ is unset, so its
  // second release is not another tap.
  const bool tap = backgroundPress_ && (e->pos() - pressPoint_).manhattanLength() < 3 && e->button() == Qt::LeftButton;
  backgroundPress_ = false;
  if (tap) {
    // A single tap waits out the double-click interval.
    pendingTap_ = mapToCanvas(e->position());
    tapTimer_->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
  }
  if (panning_) {
    panning_ = false;
    viewport()->unsetCursor();
    // edgeTapped and canvasTapped go out at once, whereas backgroundTapped for the same tap waits
    // for the timer.
    if (tap) {
      // A tap on empty canvas or on an arrow.
      if (auto edge = edgeAt(e->position()))
        Q_EMIT edgeTapped(*edge);
      else
        Q_EMIT canvasTapped(mapToCanvas(e->position()));
    }
    e->accept();
    return;
  }
  QGraphicsView::mouseReleaseEvent(e);
}

void FlowchartCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && !nodeAt(e->position())) {
    bool onHandle = false;
    const QPointF p = mapToCanvas(e->position());
    for (const Handle& h : std::as_const(handles_))
      onHandle = onHandle || (std::abs(p.x() - h.point.x()) <= 14 && std::abs(p.y() - h.point.y()) <= 14);
    if (!onHandle) {
      // Cancels the waiting tap of the first click, so a double click does not also arrive as
      // backgroundTapped.
      tapTimer_->stop();
      e->accept();
      Q_EMIT backgroundDoubleTapped(p);
      return;
    }
  }
  QGraphicsView::mouseDoubleClickEvent(e);
}

void FlowchartCanvas::leaveEvent(QEvent* e) {
  QGraphicsView::leaveEvent(e);
  Q_EMIT pointerLeft();
}

void FlowchartCanvas::setHandles(const QList<Handle>& handles) {
  handles_ = handles;
  handleItem_->setVisible(!handles_.isEmpty());
  handleItem_->update();
}

void FlowchartCanvas::setDropMimeType(const QString& mime) {
  dropMime_ = mime;
  setAcceptDrops(!mime.isEmpty());
  // The viewport is the widget under the pointer in a scroll area, so it has to accept drops as
  // well as the view. An empty type switches both off.
  viewport()->setAcceptDrops(!mime.isEmpty());
}

void FlowchartCanvas::dragEnterEvent(QDragEnterEvent* e) {
  if (dropMime_.isEmpty() || !e->mimeData()->hasFormat(dropMime_)) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  Q_EMIT dropHoverChanged(true);
}

void FlowchartCanvas::dragMoveEvent(QDragMoveEvent* e) {
  if (dropMime_.isEmpty() || !e->mimeData()->hasFormat(dropMime_)) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
}

void FlowchartCanvas::dragLeaveEvent(QDragLeaveEvent* e) {
  e->accept();
  Q_EMIT dropHoverChanged(false);
}

void FlowchartCanvas::dropEvent(QDropEvent* e) {
  if (dropMime_.isEmpty() || !e->mimeData()->hasFormat(dropMime_)) {
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  // Qt sends no leave event after a drop, so the hover state is ended here.
  Q_EMIT dropHoverChanged(false);
  // The chip's top-left corner: the pointer less the point where it was grabbed.
  QPointF at = e->position();
  // With "12,8" and the pointer at (200, 100), the corner is (188, 92) in view pixels, which is
  // then mapped to the canvas. A missing or malformed offset leaves the pointer's own position.
  const QStringList grab = QString::fromUtf8(e->mimeData()->data(kGrabOffsetMime)).split(QLatin1Char(','));
  if (grab.size() == 2) {
    bool okX = false, okY = false;
    const double gx = grab[0].toDouble(&okX), gy = grab[1].toDouble(&okY);
    if (okX && okY && std::isfinite(gx) && std::isfinite(gy)) at -= QPointF(gx, gy);
  }
  Q_EMIT payloadDropped(e->mimeData()->data(dropMime_), mapToCanvas(at));
}

// ---- framing --------------------------------------------------------------------------

void centerAndZoomToNodes(FlowchartCanvas* canvas, const FlowchartModel& model, const QList<NodeId>& nodeIds,
                          int durationMs, qreal maxScale, qreal padding, ViewInset inset,
                          std::function<void()> done) {
  // Without a canvas the call ends here, and done is not called.
  if (!canvas) return;
  QPointer<FlowchartCanvas> guard(canvas);
  // The nodes are copied because the framing may run later, when the model has changed or no
  // longer exists.
  const QList<FlowNode> nodes = model.nodes();
  auto frame = [guard, nodes, nodeIds, durationMs, maxScale, padding, inset, done](std::optional<QSizeF> box) {
    if (!guard) return;
    QSizeF viewSize;
    // Without a viewport size the window's size is used for the framing.
    if (box) {
      viewSize = *box;
    } else {
      QWidget* w = guard->window();
      viewSize = w ? QSizeF(w->size()) : QSizeF(guard->size());
    }
    const std::optional<QTransform> target = frameTransformFor(nodes, nodeIds, viewSize, maxScale, padding, inset);
    // With nothing to frame the view stays as it is, but done is still called so that the caller
    // can go on.
    if (!target) {
      if (done) done();
      return;
    }
    const QTransform goal = *target;
    // The late repeat keeps only the target and the canvas.
    auto repeat = [guard, goal] {
      // The canvas is the timer's context object, so Qt drops the call if the canvas is deleted
      // within the 150 ms.
      QTimer::singleShot(150, guard.data(), [guard, goal] {
        if (guard) guard->setViewTransform(goal);
      });
    };
    if (durationMs <= 0) {
      guard->setViewTransform(goal);
      if (done) done();
      repeat();
      return;
    }
    const QTransform start = guard->viewTransform();
    // The canvas owns the animation, which also deletes itself when it stops, so no pointer to it
    // is kept.
    auto* anim = new QVariantAnimation(guard.data());
    anim->setDuration(durationMs);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setEasingCurve(canvas::easeInOut());
    QObject::connect(anim, &QVariantAnimation::valueChanged, guard.data(), [guard, start, goal](const QVariant& v) {
      if (!guard) return;
      const qreal t = v.toReal();
      // Halfway from zoom 1 to 0.5 this gives 0.75. Scale and offset are blended while the
      // rotation entries are set to 0.
      auto lerp = [t](qreal a, qreal b) { return a + (b - a) * t; };
      guard->setViewTransform(QTransform(lerp(start.m11(), goal.m11()), 0, 0, lerp(start.m22(), goal.m22()),
                                         lerp(start.dx(), goal.dx()), lerp(start.dy(), goal.dy())));
    });
    QObject::connect(anim, &QVariantAnimation::finished, guard.data(), [guard, goal, done, repeat] {
      // The goal is set exactly at the end and before done runs, so the caller finds the final
      // view.
      if (guard) guard->setViewTransform(goal);
      if (done) done();
      repeat();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
  };

  // Look the viewport up, at most 10 times 80 ms; a viewport never laid out
  // fails the framing.
  whenViewportReady(canvas, canvas, 80, 10, frame);
}
