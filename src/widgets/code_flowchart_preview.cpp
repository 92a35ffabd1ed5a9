/*
 * Shows a chart through one transform that maps the scene box, with its top-left corner as origin,
 * to the widget. Wheel, keys and background drags change that transform through
 * setTransformClamped(), while dragging a node changes its entry in dragOffsets_. What affects the
 * connections goes through chartChanged(), which drops the cached edge painter, and the next paint
 * builds it again. Painting and hit testing both derive node boxes from position, drag offset and
 * scene origin, so they agree on where a node is.
 */
#include "widgets/code_flowchart_preview.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "painters/paint_support.h"
#include "painters/icons.h"

namespace {
constexpr qreal kMinZoom = 0.1;
constexpr qreal kMaxZoom = 2.0;
// The margin is in scene units and grows on screen with the zoom; kKeyPan is in view pixels and
// does not.
constexpr qreal kBoundaryMargin = 200;
constexpr qreal kKeyPan = 40;
}  // namespace

CodeFlowchartPreview::CodeFlowchartPreview(QWidget* parent)
    : QWidget(parent), palette_(editor_palettes::darkPlus()) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // Qt does not erase the background with this attribute, so paintEvent() has to fill the whole
  // widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Pratinjau flowchart"));

  toggle_ = new QFrame(this);
  toggle_->setObjectName(QStringLiteral("edgeModeToggle"));
  auto* row = new QHBoxLayout(toggle_);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(2);
  auto makeOption = [this, row](const QString& label, bool elbow) {
    auto* b = new QToolButton(toggle_);
    b->setText(label);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(13, 13));
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::StrongFocus);
    connect(b, &QToolButton::clicked, this, [this, elbow] { setElbowEdges(elbow); });
    row->addWidget(b);
    return b;
  };
  straightButton_ = makeOption(QStringLiteral("Lurus"), false);
  elbowButton_ = makeOption(QStringLiteral("Siku"), true);
  styleToggle();
}

void CodeFlowchartPreview::setChart(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  // Has to be tested before the assignments. It compares the lists' shared storage, not their
  // contents, so an equal list built separately counts as a new chart.
  const bool same = nodes.isSharedWith(nodes_) && edges.isSharedWith(edges_);
  nodes_ = nodes;
  edges_ = edges;
  if (!same) {
    dragOffsets_.clear();
    fitted_ = false;
    transform_ = QTransform();
    // While the view is hidden or has no size, the fit waits for showEvent() or resizeEvent().
    if (width() > 0 && height() > 0 && isVisible()) fitOnce(width(), height());
  }
  chartChanged();
}

void CodeFlowchartPreview::setEditorPalette(const EditorPalette& palette) {
  palette_ = palette;
  styleToggle();
  chartChanged();
}

void CodeFlowchartPreview::setElbowEdges(bool elbow) {
  if (elbow_ != elbow) {
    elbow_ = elbow;
    chartChanged();
    emit elbowEdgesChanged(elbow);
  }
  // Runs even when nothing changed: a click on the active option unchecks that button, and this
  // checks it again.
  styleToggle();
}

// Built on first use after a change, which is why the cache and the counter are mutable. The
// reference holds until the next chartChanged(). routings_ counts elbow builds only.
const CodeFlowEdgePainter& CodeFlowchartPreview::edgePainter() const {
  if (!edgePainter_) {
    const QHash<NodeId, QPointF> positions = codeflow::effectivePositions(nodes_, dragOffsets_);
    edgePainter_.emplace(nodes_, edges_, positions, sceneBounds().topLeft(), palette_.isDark, elbow_);
    if (elbow_) ++routings_;
  }
  return *edgePainter_;
}

void CodeFlowchartPreview::chartChanged() {
  edgePainter_.reset();
  update();
}

void CodeFlowchartPreview::fitOnce(qreal width, qreal height) {
  // Later resizes keep the user's zoom and pan; only a new chart in setChart() clears fitted_.
  if (fitted_ || width <= 0 || height <= 0) return;
  fitted_ = true;
  const QRectF b = sceneBounds();
  // The transform acts on the scene box, whose top-left corner is the
  // origin: centring the box centres the chart.
  transform_ = codeflow::fitTransform(QRectF(QPointF(0, 0), b.size()), QSizeF(width, height));
  update();
}

void CodeFlowchartPreview::setTransformClamped(const QTransform& t) {
  // The view may show at most the margin around the scene box; when the box
  // with its margin is smaller than the view, the box stays inside it.
  const qreal s = t.m11();
  const QRectF boundary = QRectF(QPointF(0, 0), sceneBounds().size()).adjusted(-kBoundaryMargin, -kBoundaryMargin,
                                                                               kBoundaryMargin, kBoundaryMargin);
  qreal dx = t.dx(), dy = t.dy();
  const auto clampAxis = [](qreal offset, qreal lo, qreal hi, qreal view, qreal scale) {
    // Visible scene range: [-offset / scale, (view - offset) / scale].
    const qreal extent = (hi - lo) * scale;
    // For a box 600 wide at scale 1, lo is -200 and hi is 800. A view of 500 allows offsets from
    // -300 to 200. A view of 1200 is wider than the 1000 in between, so the limits swap to 200 and
    // 400; std::clamp needs the lower one first.
    if (extent >= view) return std::clamp(offset, view - hi * scale, -lo * scale);
    return std::clamp(offset, -lo * scale, view - hi * scale);
  };
  dx = clampAxis(dx, boundary.left(), boundary.right(), width(), s);
  dy = clampAxis(dy, boundary.top(), boundary.bottom(), height(), s);
  transform_ = QTransform(s, 0, 0, s, dx, dy);
  update();
}

void CodeFlowchartPreview::zoomBy(qreal factor, QPointF anchor) {
  const qreal s = zoom();
  const qreal next = std::clamp(s * factor, kMinZoom, kMaxZoom);
  if (qFuzzyCompare(next, s)) return;
  const QPointF scene = transform_.inverted().map(anchor);
  // Keeps the scene point under the anchor in place: from zoom 1 and offset 0, doubling at anchor
  // 100 gives offset -100, and 100 * 2 - 100 is 100 again. The clamp can still shift it near the
  // margin.
  setTransformClamped(QTransform(next, 0, 0, next, anchor.x() - scene.x() * next, anchor.y() - scene.y() * next));
}

std::optional<NodeId> CodeFlowchartPreview::nodeAt(QPointF viewPoint) const {
  const QPointF p = transform_.inverted().map(viewPoint);
  const QPointF origin = sceneBounds().topLeft();
  // Backwards, because paintEvent() draws in list order and the last node lies on top.
  for (qsizetype i = nodes_.size() - 1; i >= 0; --i) {
    const FlowNode& n = nodes_[i];
    if (codeflow::nodeBox(n, n.position + dragOffsets_.value(n.id), origin).contains(p)) return n.id;
  }
  return std::nullopt;
}

void CodeFlowchartPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette_.background);
  p.setClipRect(rect());
  p.setTransform(transform_);
  const QRectF bounds = sceneBounds();
  // Connections come first, so the nodes cover them.
  edgePainter().paint(p, bounds.size());
  const QPointF origin = bounds.topLeft();
  const QRectF visible = transform_.inverted().mapRect(QRectF(rect()));
  for (const FlowNode& n : nodes_) {
    const QRectF r = codeflow::nodeBox(n, n.position + dragOffsets_.value(n.id), origin);
    if (!r.adjusted(-4, -4, 4, 4).intersects(visible)) continue;
    p.save();
    p.translate(r.topLeft());
    CodeFlowNodePainter(n, palette_.isDark).paint(p, r.size());
    p.restore();
  }
}

void CodeFlowchartPreview::resizeEvent(QResizeEvent*) {
  fitOnce(width(), height());
  placeToggle();
}

void CodeFlowchartPreview::showEvent(QShowEvent*) {
  fitOnce(width(), height());
  placeToggle();
}

void CodeFlowchartPreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  lastPointer_ = event->position();
  if (const auto id = nodeAt(event->position())) {
    drag_ = Drag::node;
    dragNode_ = *id;
    setCursor(Qt::ClosedHandCursor);
  } else {
    drag_ = Drag::pan;
  }
  event->accept();
}

// Node movement is divided by the zoom to follow the pointer: 10 pixels at zoom 0.5 are 20 chart
// units. lastPointer_ advances even when a pan is clamped, so reversing at the margin moves the
// view at once.
void CodeFlowchartPreview::mouseMoveEvent(QMouseEvent* event) {
  const QPointF delta = event->position() - lastPointer_;
  lastPointer_ = event->position();
  if (drag_ == Drag::node) {
    // The pointer's movement in chart units.
    dragOffsets_[dragNode_] += delta / zoom();
    chartChanged();
  } else if (drag_ == Drag::pan) {
    QTransform t = transform_;
    setTransformClamped(QTransform(t.m11(), 0, 0, t.m22(), t.dx() + delta.x(), t.dy() + delta.y()));
  }
}

void CodeFlowchartPreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    drag_ = Drag::none;
    unsetCursor();
  }
}

void CodeFlowchartPreview::wheelEvent(QWheelEvent* event) {
  const qreal steps = event->angleDelta().y() / 120.0;
  // A wheel notch is 120 units and zooms by 1.1. Finer devices give fractions: 60 units zoom by
  // about 1.049.
  if (steps != 0) zoomBy(std::pow(1.1, steps), event->position());
  event->accept();
}

void CodeFlowchartPreview::keyPressEvent(QKeyEvent* event) {
  const QPointF centre(width() / 2.0, height() / 2.0);
  const QTransform& t = transform_;
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomBy(1.2, centre);
      break;
    case Qt::Key_Minus:
      zoomBy(1 / 1.2, centre);
      break;
    case Qt::Key_Left:
      // The offset moves the chart, so Left adds to it to show what lies further left.
      setTransformClamped(QTransform(t.m11(), 0, 0, t.m22(), t.dx() + kKeyPan, t.dy()));
      break;
    case Qt::Key_Right:
      setTransformClamped(QTransform(t.m11(), 0, 0, t.m22(), t.dx() - kKeyPan, t.dy()));
      break;
    case Qt::Key_Up:
      setTransformClamped(QTransform(t.m11(), 0, 0, t.m22(), t.dx(), t.dy() + kKeyPan));
      break;
    case Qt::Key_Down:
      setTransformClamped(QTransform(t.m11(), 0, 0, t.m22(), t.dx(), t.dy() - kKeyPan));
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  event->accept();
}

// Sized first, since the position is measured from the right edge: a toggle 120 wide in a view of
// 500 goes to x = 372.
void CodeFlowchartPreview::placeToggle() {
  toggle_->adjustSize();
  toggle_->move(width() - toggle_->width() - 8, 8);
  toggle_->raise();
}

// Needs both buttons to exist, so the constructor calls it last. It ends with placeToggle()
// because the bold checked label can change the toggle's width.
void CodeFlowchartPreview::styleToggle() {
  straightButton_->setChecked(!elbow_);
  elbowButton_->setChecked(elbow_);
  const QColor surface = canvas::withAlphaF(palette_.surface, 0.9);
  toggle_->setStyleSheet(
      QStringLiteral("QFrame#edgeModeToggle{background:%1;border:1px solid %2;border-radius:8px;}"
                     "QToolButton{border:none;border-radius:6px;padding:3px 7px;font-size:11px;color:%3;"
                     "font-weight:normal;background:transparent;}"
                     "QToolButton:checked{color:%4;font-weight:600;}"
                     "QToolButton:hover{background:%5;}"
                     "QToolButton:focus{border:1px solid %4;}")
          .arg(surface.name(QColor::HexArgb), palette_.border.name(QColor::HexArgb),
               palette_.textMuted.name(QColor::HexArgb), palette_.accent.name(QColor::HexArgb),
               palette_.hoverBackground.name(QColor::HexArgb)));
  straightButton_->setIcon(iconSet(Icon::straightArrow, elbow_ ? palette_.textMuted : palette_.accent, 13, IconSetKind::sharp));
  elbowButton_->setIcon(iconSet(Icon::elbowRoute, elbow_ ? palette_.accent : palette_.textMuted, 13, IconSetKind::sharp));
  placeToggle();
}
