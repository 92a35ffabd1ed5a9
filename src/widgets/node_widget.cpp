/*
 * Shows one flowchart node and turns pointer gestures on it into moves, resizes and connect drags.
 * New data comes in through apply(), which stores it, lets applyInputRules() start or stop the
 * clocks, and ends in relayout(). Clock ticks and gestures change the shared state (displayed
 * place, appearance, pulse, live resize box) and then go through relayout() too, except the glow,
 * which only repaints. Painting, hit testing and bounds all derive from boxRect(), the box size
 * times scaleFactor(). A gesture runs press, move, release: the press picks what is grabbed, and
 * begin, step and end follow only once the pointer has really moved.
 */
#include "widgets/node_widget.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "painters/shape_painter.h"
#include "widgets/io_mode_badge.h"

namespace {

constexpr qreal kMargin = 44;  // paint reach outside the box: glow, shadow, handles

// Blur radius of a box shadow given as a standard deviation.
qreal sigmaForRadius(qreal radius) { return radius * 0.57735 + 0.5; }

// A node without metadata, or without a "role" entry, is not a merge node.
bool isMergeNode(const FlowNode& n) {
  return n.metadata && n.metadata->value(QStringLiteral("role")) == QStringLiteral("merge");
}

// The back-and-forth clocks run 0 -> 2 linearly; the phase folds it to 0 -> 1 -> 0.
qreal foldPhase(qreal v) { return v <= 1.0 ? v : 2.0 - v; }

}  // namespace

QColor nodeTextColor(const QColor& fill) {
  return canvas::relativeLuminance(fill) > 0.5 ? QColor::fromRgba(0xFF000000) : QColor::fromRgba(0xFFFFFFFF);
}

// ---------------------------------------------------------------------------

NodeWidget::NodeWidget(const FlowNode& node, QGraphicsItem* parent)
    : QGraphicsObject(parent), node_(node), displayPos_(node.position) {
  setAcceptHoverEvents(true);
  // Presses of other buttons are not delivered to this item, so they reach whatever lies beneath
  // it.
  setAcceptedMouseButtons(Qt::LeftButton);
  setPos(displayPos_);
  // The node's picture (shape, shadow, texts, badge) is kept in device pixels
  // and drawn again until the node changes: a canvas frame copies most nodes.
  setCacheMode(QGraphicsItem::DeviceCoordinateCache);

  // The clock runs linearly; the springy curve is applied in scaleFactor(), so settle() and
  // setAppearance() can write add_ directly.
  addController_ = new QVariantAnimation(this);
  addController_->setDuration(350);
  addController_->setStartValue(0.0);
  addController_->setEndValue(1.0);
  connect(addController_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    add_ = v.toReal();
    relayout();
  });

  addController_->start();
  relayout();
}

// The clocks are child objects that QObject deletes later; they are stopped here, while the
// members their ticks write to still exist. A null entry is a clock that was never needed.
NodeWidget::~NodeWidget() {
  for (QVariantAnimation* a : {addController_, glowController_, activeController_, moveController_})
    if (a) a->stop();
}

// The glow, pulse and glide are made when first needed: a large chart has
// thousands of nodes, few of which ever glow or move.
QVariantAnimation* NodeWidget::glowClock() {
  if (glowController_) return glowController_;
  glowController_ = new QVariantAnimation(this);
  glowController_->setDuration(1800);  // 900 ms each way
  glowController_->setStartValue(0.0);
  glowController_->setEndValue(2.0);
  glowController_->setLoopCount(-1);
  connect(glowController_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // At 0.5 and again at 1.5 the phase is 0.5, so the glow rises to 12 at the middle of the loop
    // and falls back the same way. The box does not change with it, so a repaint is enough.
    glow_ = 12.0 * canvas::easeInOut().valueForProgress(foldPhase(v.toReal()));
    QGraphicsItem::update();
  });
  return glowController_;
}

QVariantAnimation* NodeWidget::activeClock() {
  if (activeController_) return activeController_;
  activeController_ = new QVariantAnimation(this);
  activeController_->setDuration(1800);
  activeController_->setStartValue(0.0);
  activeController_->setEndValue(2.0);
  activeController_->setLoopCount(-1);
  connect(activeController_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // Swings from 1 to 2 and back. scaleFactor() multiplies it into the box, so bounds and handles
    // move with each tick and a full relayout is needed.
    active_ = 1.0 + canvas::easeInOut().valueForProgress(foldPhase(v.toReal()));
    relayout();
  });
  return activeController_;
}

// Only the curve is fixed here; animateToPosition() sets the duration and both ends before every
// start.
QVariantAnimation* NodeWidget::moveClock() {
  if (moveController_) return moveController_;
  moveController_ = new QVariantAnimation(this);
  moveController_->setEasingCurve(canvas::easeOutCubic());
  connect(moveController_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    // A node taken out of its scene ignores the ticks and keeps its last place.
    if (!scene()) return;
    displayPos_ = v.toPointF();
    relayout();
  });
  return moveController_;
}

// A clock not yet created counts as not running, so the state queries never create one.
static bool running(const QVariantAnimation* a) { return a && a->state() == QAbstractAnimation::Running; }

bool NodeWidget::glowRunning() const { return running(glowController_); }
bool NodeWidget::activeRunning() const { return running(activeController_); }
bool NodeWidget::gliding() const { return running(moveController_); }

void NodeWidget::setNode(const FlowNode& node) { apply(node, in_); }
void NodeWidget::setInputs(const NodeWidgetInputs& inputs) { apply(node_, inputs); }

// setNode() and setInputs() pass the widget's own member for the half that stays, so one of the
// two assignments is a self-assignment. Both must be done before applyInputRules(), which reads
// node and inputs together.
void NodeWidget::apply(const FlowNode& node, const NodeWidgetInputs& inputs) {
  node_ = node;
  in_ = inputs;
  applyInputRules();
  relayout();
}

void NodeWidget::applyInputRules() {
  // Glow of a selected Start or Stop node.
  if (isTerminalTitle(node_.title) && in_.isSelected) {
    if (!glowRunning()) glowClock()->start();
  } else if (glowRunning()) {
    // Stopping a clock sends no final value, so the glow has to be put back by hand or it would
    // freeze at its last strength.
    glowController_->stop();
    glow_ = 0;
  }
  // Active pulse of the run's node.
  if (in_.focusActive && !in_.isPassive && in_.isSelected) {
    if (!activeRunning()) activeClock()->start();
  } else if (activeRunning()) {
    activeController_->stop();
    // Without this reset the node would stay enlarged at the scale the pulse had reached.
    active_ = 1;
  }
  // While a drag is on, the stored position lags behind the pointer, and a glide would pull the
  // node back to it. A call during a glide begins a new one from the place reached.
  if (node_.position != displayPos_ && !dragging_) animateToPosition(node_.position);
  const NodeTextLayout text = nodeDisplayText(node_, in_.showPayload);
  if (text.displayText != sizeCacheText_) {
    // A zero size is what computedSize() takes to mean that nothing is kept, so the next call
    // measures again.
    sizeCacheText_.clear();
    sizeCache_ = QSizeF(0, 0);
  }
}

void NodeWidget::animateToPosition(QPointF target) {
  if (moveController_) moveController_->stop();
  // Less than a quarter of a canvas unit is not worth an animation: the node jumps there.
  if (QLineF(displayPos_, target).length() < 0.25) {
    displayPos_ = target;
    relayout();
    return;
  }
  QVariantAnimation* move = moveClock();
  move->setDuration(180);
  // Starting from the shown place lets a redirected glide carry on without a jump.
  move->setStartValue(displayPos_);
  move->setEndValue(target);
  move->start();
}

void NodeWidget::settle() {
  if (addController_->state() == QAbstractAnimation::Running) addController_->stop();
  add_ = 1;
  if (gliding()) {
    moveController_->stop();
    // Stopping leaves the node halfway; its stored position is where every glide was heading.
    displayPos_ = node_.position;
  }
  relayout();
}

void NodeWidget::setAppearance(qreal t) {
  // Stopped first, or the next tick would overwrite the value set here. The value is kept as
  // given; scaleFactor() clamps it to 0 ... 1.
  addController_->stop();
  add_ = t;
  relayout();
}

QSizeF NodeWidget::computedSize() const {
  const NodeTextLayout text = nodeDisplayText(node_, in_.showPayload);
  // The kept size holds only for the same text and the same line limit. squaredForCircle() runs on
  // every call instead, because it depends on the node, which this test does not cover.
  if (!(text.displayText == sizeCacheText_ && !sizeCache_.isNull() && sizeCacheLines_ == in_.payloadMaxLines)) {
    sizeCache_ = computeNodeSize(text, in_.payloadMaxLines);
    sizeCacheText_ = text.displayText;
    sizeCacheLines_ = in_.payloadMaxLines;
  }
  return squaredForCircle(node_, sizeCache_);
}

QSizeF NodeWidget::boxSize() const {
  // A live resize wins over the node's custom size, which wins over the size measured from the
  // text.
  if (resizing_ && resizeSize_) return *resizeSize_;
  if (node_.customSize) return *node_.customSize;
  return computedSize();
}

QPointF NodeWidget::displayedCentre() const {
  if (resizing_ && resizePos_) return *resizePos_;
  return displayPos_;
}

qreal NodeWidget::scaleFactor() const {
  qreal e = canvas::elasticOutValue(std::clamp(add_, 0.0, 1.0));
  // Clamping lets a NaN through, so it is caught afterwards; otherwise it would spread into the
  // box, the bounds and the item's shape. With a spring value of 1 and a pulse of 1.5 the scale is
  // 1.5, and a 100 by 40 box is shown as 150 by 60.
  if (std::isnan(e)) e = 1;
  qreal a = active_;
  if (std::isnan(a)) a = 1;
  return e * a;
}

QRectF NodeWidget::boxRect() const {
  const QSizeF b = boxSize() * scaleFactor();
  return QRectF(-b.width() / 2, -b.height() / 2, b.width(), b.height());
}

QRectF NodeWidget::boundingRect() const {
  return boxRect().adjusted(-kMargin, -kMargin, kMargin, kMargin);
}

QList<QPointF> NodeWidget::handlePoints() const { return resizeHandlePoints(boxRect()); }

QRectF NodeWidget::connectHandleRect() const {
  const QRectF r = boxRect();
  // A square of 24 centred on the right edge, so half of it lies outside the box: with a box 100
  // wide it spans x from 38 to 62. The scale moves it but does not resize it.
  return QRectF(r.right() - 12, r.center().y() - 12, 24, 24);
}

QPainterPath NodeWidget::shape() const {
  QPainterPath path;
  path.addRect(boxRect());
  // Handles and connect handle stick out of the box; without them in the shape, presses on their
  // outer halves would miss the node.
  if (handlesVisible())
    for (const QPointF& h : handlePoints()) path.addEllipse(h, 6, 6);
  if (in_.showConnectHandle) path.addRect(connectHandleRect());
  return path;
}

void NodeWidget::relayout() {
  const QPointF c = displayedCentre();
  if (pos() != c) setPos(c);
  const QRectF b = boundingRect();
  if (b != lastBounds_) {
    prepareGeometryChange();
    lastBounds_ = b;
  }
  // Needed even when place and bounds are unchanged, as after a new colour: it discards the
  // picture kept by the device cache.
  QGraphicsItem::update();
}

void NodeWidget::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  const qreal k = scaleFactor();
  if (k <= 0.001) return;
  const QRectF box = boxRect();
  const QColor fill = QColor::fromRgba(node_.color);
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setRenderHint(QPainter::TextAntialiasing);

  // Shape.
  NodeShapeStyle style;
  style.color = fill;
  style.shape = node_.shape;
  style.isTerminal = isTerminalTitle(node_.title);
  style.isSelected = in_.isSelected;
  style.isConnectSource = in_.isConnectSource;
  style.glow = glow_;
  style.isPassive = in_.isPassive;
  style.focusActive = in_.focusActive;
  style.isMerge = isMergeNode(node_);
  p->save();
  p->translate(box.topLeft());
  NodeShapePainter(style).paint(*p, box.size());
  p->restore();

  // Text.
  const QColor textColor = (in_.focusActive && in_.isPassive) ? QColor(Qt::white) : nodeTextColor(fill);
  const qreal f = std::clamp(k, 0.8, 1.6);
  // Within one percent of full size the text is drawn unscaled and the fitting below is skipped.
  const bool steady = k >= 0.99 && k <= 1.01;
  const QRectF content = box.adjusted(18, 8, -18, -8);
  const QSizeF base = boxSize();
  // A box narrower than the inset still gets a positive width to lay text out in.
  const qreal layoutWidth = std::max(1.0, base.width() - kNodeTextInset);
  const QString payload = node_.payload.value_or(QString()).trimmed();
  const bool twoLine = nodeDisplayText(node_, in_.showPayload).twoLine;
  // Lay the text out at its resting size, then scale it: by f while the box
  // animates, and further down (never up) when it would not fit.
  qreal textScale = steady ? 1.0 : f;
  if (!twoLine) {
    const canvas::TextStyle style = nodeTitleTextStyle(layoutWidth);
    const QFont& font = style.font;
    const auto m = canvas::measureText(node_.title, style);
    const qreal tw = std::min(m.size.width(), layoutWidth);
    // Room is taken from the scaled box, text size from the resting one. A 200 by 60 box at scale
    // 0.5 leaves 64 by 14; text of 120 by 20 then gets the least of 0.8, 0.53 and 0.7, so 0.53.
    // The zero tests keep empty text from dividing by zero.
    if (!steady && tw > 0 && m.size.height() > 0)
      textScale = std::min({textScale, content.width() / tw, content.height() / m.size.height()});
    p->save();
    p->translate(content.center());
    p->scale(textScale, textScale);
    canvas::drawMeasuredText(*p, m, font, -layoutWidth / 2, -m.size.height() / 2, layoutWidth, textColor);
    p->restore();
  } else {
    const canvas::TextStyle headStyle = nodeHeadTextStyle(layoutWidth);
    const canvas::TextStyle tailStyle = nodePayloadTextStyle(layoutWidth, std::max(1, in_.payloadMaxLines));
    const QFont& headFont = headStyle.font;
    const QFont& tailFont = tailStyle.font;
    const auto hm = canvas::measureText(node_.title, headStyle);
    const auto tm = canvas::measureText(payload, tailStyle);
    // The gap of 2 between title and payload must match the one used when drawing the payload.
    // Heights of 20 and 30 give 52, so the title starts at -26 and the payload at -4.
    const qreal totalH = hm.size.height() + 2 + tm.size.height();
    const qreal tw = std::min(std::max(hm.size.width(), tm.size.width()), layoutWidth);
    if (!steady && tw > 0 && totalH > 0)
      textScale = std::min({textScale, content.width() / tw, content.height() / totalH});
    p->save();
    p->translate(content.center());
    p->scale(textScale, textScale);
    const qreal top = -totalH / 2;
    canvas::drawMeasuredText(*p, hm, headFont, -layoutWidth / 2, top, layoutWidth, canvas::withAlphaF(textColor, 0.75));
    canvas::drawMeasuredText(*p, tm, tailFont, -layoutWidth / 2, top + hm.size.height() + 2, layoutWidth, textColor);
    p->restore();
  }

  // IN / OUT badge in the top-right corner.
  if (auto mode = effectiveIoMode(node_)) {
    const QSizeF bs = IoModeBadge::badgeSize(*mode, true);
    // The badge's right edge sits 8 inside the box; its size does not follow the node's scale.
    IoModeBadge::paintBadge(*p, QPointF(box.right() - 8 - bs.width(), box.top() + 6), *mode, true);
  }

  // Resize handles.
  if (handlesVisible()) {
    const QColor shadow = QColor::fromRgba(0x42000000);
    QPainterPath dot;
    // Built around the origin and moved by the painter, so one path serves every handle.
    dot.addEllipse(QPointF(0, 0), 6, 6);
    for (const QPointF& h : handlePoints()) {
      p->save();
      p->translate(h + QPointF(0, 1));
      canvas::fillBlurredPath(*p, dot, shadow, sigmaForRadius(2), QStringLiteral("handle-shadow"));
      p->restore();
      p->setPen(QPen(QColor::fromRgba(0xFF1E88E5), 2));
      p->setBrush(Qt::white);
      p->drawEllipse(h, 5, 5);  // 12 across including the border
    }
  }

  // Connect handle on the right edge.
  if (in_.showConnectHandle) {
    const QPointF c = connectHandleRect().center();
    QPainterPath dot;
    dot.addEllipse(QPointF(0, 0), 7, 7);
    p->save();
    p->translate(c + QPointF(0, 1));
    canvas::fillBlurredPath(*p, dot, QColor::fromRgba(0x73000000), sigmaForRadius(4), QStringLiteral("connect-shadow"));
    p->restore();
    p->setPen(QPen(Qt::white, 2));
    p->setBrush(QColor::fromRgba(0xFF64FFDA));
    p->drawEllipse(c, 6, 6);  // 14 across including the border
  }
  p->restore();
}

// ---- gestures ---------------------------------------------------------------

void NodeWidget::beginDrag() {
  dragging_ = true;
  dragRaw_ = displayPos_;
  // A glide still running would overwrite the dragged place on its next tick.
  if (moveController_) moveController_->stop();
  if (addController_->state() == QAbstractAnimation::Running) addController_->pause();
  relayout();
}

void NodeWidget::dragBy(QPointF delta) {
  if (resizing_) return;
  // The pointer's own path is followed and only the shown place snaps, so
  // steps shorter than half a grid cell still add up.
  dragRaw_ += delta;
  QPointF p = dragRaw_;
  // With a snap to the nearest 20, three steps of 6 from 100 make the raw place 106, 112 and 118,
  // and the node shows at 100, 120 and 120.
  if (in_.snap) p = in_.snap(p);
  displayPos_ = p;
  relayout();
  if (cb_.onDragUpdate) cb_.onDragUpdate(displayPos_);
}

void NodeWidget::endDrag() {
  // Cleared before the callback, so that a position the owner applies from inside it is not
  // ignored by applyInputRules().
  dragging_ = false;
  relayout();
  if (cb_.onDragEnd) cb_.onDragEnd(displayPos_);
}

void NodeWidget::beginResize() {
  resizing_ = true;
  // On a fresh resize the override is still empty, so boxSize() falls through to the custom or
  // measured size, which becomes the starting box.
  resizeSize_ = boxSize();
  resizePos_ = displayPos_;
  relayout();
}

void NodeWidget::resizeBy(ResizeHandle handle, QPointF d) {
  // Steps outside beginResize() and endResize() do nothing.
  if (!resizePos_ || !resizeSize_) return;
  const NodeBox box = resizedNodeBox({*resizePos_, *resizeSize_}, handle, d);
  resizePos_ = box.centre;
  resizeSize_ = box.size;
  relayout();
  if (cb_.onResize) cb_.onResize(*resizePos_, *resizeSize_);
}

void NodeWidget::endResize() {
  // Reported while the override still holds. Once it is cleared the box size comes from the node
  // again, so a size the owner did not store is lost.
  if (resizing_ && resizePos_ && resizeSize_ && cb_.onResizeEnd) cb_.onResizeEnd(*resizePos_, *resizeSize_);
  resizing_ = false;
  resizePos_.reset();
  resizeSize_.reset();
  relayout();
}

QPointF NodeWidget::toCanvas(QPointF scenePos) const {
  // Working in the parent's coordinates takes the canvas zoom out of the deltas: at zoom 2, a move
  // of 10 in the scene is 5 here.
  return parentItem() ? parentItem()->mapFromScene(scenePos) : scenePos;
}

std::optional<ResizeHandle> NodeWidget::handleAt(QPointF itemPos) const {
  if (!handlesVisible()) return std::nullopt;
  const QList<QPointF> pts = handlePoints();
  // The index doubles as the ResizeHandle value, so both orders must agree. Where handles of a
  // small box overlap, the first one wins.
  for (int i = 0; i < pts.size(); ++i)
    if (QLineF(pts[i], itemPos).length() <= 7) return static_cast<ResizeHandle>(i);
  return std::nullopt;
}

void NodeWidget::mousePressEvent(QGraphicsSceneMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->ignore();
    return;
  }
  gestureStarted_ = false;
  // The order of these tests settles overlaps: resize handle first, then connect handle, then
  // body.
  grabHandle_ = handleAt(e->pos());
  if (grabHandle_)
    grab_ = Grab::handle;
  else if (in_.showConnectHandle && connectHandleRect().contains(e->pos()))
    grab_ = Grab::connect;
  else
    grab_ = Grab::body;
  pressScreen_ = e->screenPos();
  lastCanvas_ = toCanvas(e->scenePos());
  e->accept();
}

void NodeWidget::mouseMoveEvent(QGraphicsSceneMouseEvent* e) {
  if (grab_ == Grab::none) return;
  const QPointF canvasPos = toCanvas(e->scenePos());
  if (!gestureStarted_) {
    // Measured in screen pixels so that the threshold does not depend on zoom. Until it is reached
    // lastCanvas_ stays put, and a release still counts as a tap.
    if (QLineF(pressScreen_, e->screenPos()).length() < 2) return;
    gestureStarted_ = true;
    // The drag starts at the pointer-down point; the first step carries the
    // whole distance moved since.
    switch (grab_) {
      case Grab::body: beginDrag(); break;
      case Grab::handle: beginResize(); break;
      case Grab::connect:
        if (cb_.onConnectDragStart) cb_.onConnectDragStart(node_.id);
        break;
      case Grab::none: break;
    }
  }
  const QPointF delta = canvasPos - lastCanvas_;
  lastCanvas_ = canvasPos;
  switch (grab_) {
    case Grab::body: dragBy(delta); break;
    case Grab::handle:
      if (grabHandle_) resizeBy(*grabHandle_, delta);
      break;
    case Grab::connect:
      if (cb_.onConnectDragMove) cb_.onConnectDragMove(ConnectDragStep{delta, canvasPos, e->scenePos()});
      break;
    case Grab::none: break;
  }
}

void NodeWidget::mouseReleaseEvent(QGraphicsSceneMouseEvent* e) {
  const Grab g = grab_;
  grab_ = Grab::none;
  if (!gestureStarted_) {
    // Only the body gives a tap; a press on a handle without movement does nothing.
    if (g == Grab::body && cb_.onTap) cb_.onTap();
    return;
  }
  gestureStarted_ = false;
  switch (g) {
    case Grab::body: endDrag(); break;
    case Grab::handle: endResize(); break;
    case Grab::connect:
      if (cb_.onConnectDragEnd) cb_.onConnectDragEnd();
      break;
    case Grab::none: break;
  }
  e->accept();
}

void NodeWidget::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* e) {
  // The press handler is not called for the second click, so grab_ stays none and the release that
  // follows reports no second tap.
  if (cb_.onDoubleTap) cb_.onDoubleTap();
  e->accept();
}

void NodeWidget::hoverMoveEvent(QGraphicsSceneHoverEvent* e) {
  const std::optional<ResizeHandle> h = handleAt(e->pos());
  // Indexed by ResizeHandle, so it must keep that order; opposite handles share a cursor.
  static const Qt::CursorShape cursors[kResizeHandleCount] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                             Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                             Qt::SizeBDiagCursor, Qt::SizeHorCursor};
  if (h)
    setCursor(cursors[static_cast<int>(*h)]);
  else if (in_.showConnectHandle && connectHandleRect().contains(e->pos()))
    setCursor(Qt::CrossCursor);
  else
    setCursor(Qt::OpenHandCursor);
}
