/*
 * Draws the small parts that frame the workbench canvas, from dividers and panels to the minimap
 * and the drop hint. Each widget paints itself from FcTheme colours and keeps its own dark flag,
 * so the owner has to call setDark on each of them when the theme changes. Those that show
 * workbench data keep no copy of it: they read the controller while painting and use its signals
 * only to ask for a repaint or a new size. User input goes the other way, as a drag signal, a
 * click on the zoom buttons or a new centre for the view.
 */
#include "pages/desktop/workbench_widgets.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "widgets/fc_theme.h"

// ---- PanelDivider ----------------------------------------------------------------------

PanelDivider::PanelDivider(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation_(orientation) {
  // The orientation is that of the line, not of the movement: a vertical divider is 5 px wide,
  // stretches in height and is dragged sideways.
  if (orientation_ == Qt::Vertical) {
    setFixedWidth(5);
    setCursor(Qt::SizeHorCursor);
  } else {
    setFixedHeight(5);
    setCursor(Qt::SizeVerCursor);
  }
}

void PanelDivider::setDark(bool dark) {
  dark_ = dark;
  update();
}

void PanelDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // During a drag the pointer can leave the 5 px strip, so dragging_ keeps the highlight on
  // without underMouse.
  const bool hot = underMouse() || dragging_;
  p.setPen(QPen(hot ? FcTheme::accent(dark_) : FcTheme::border(dark_), 1));
  if (orientation_ == Qt::Vertical)
    p.drawLine(QPointF(width() / 2.0, 0), QPointF(width() / 2.0, height()));
  else
    p.drawLine(QPointF(0, height() / 2.0), QPointF(width(), height() / 2.0));
  // A grip in the middle shows that the line can be dragged.
  const QColor grip = hot ? FcTheme::accent(dark_) : FcTheme::textFaint(dark_);
  // The grip is centred on both axes. For a vertical divider of 5 x 400 it covers x 1 to 4 and y
  // 182 to 218.
  const QRectF bar = orientation_ == Qt::Vertical ? QRectF(width() / 2.0 - 1.5, height() / 2.0 - 18, 3, 36)
                                                  : QRectF(width() / 2.0 - 18, height() / 2.0 - 1.5, 36, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(grip);
  p.drawRoundedRect(bar, 1.5, 1.5);
}

// The hover state is not stored. paintEvent asks underMouse, so entering and leaving only need a
// repaint.
void PanelDivider::enterEvent(QEnterEvent*) { update(); }
void PanelDivider::leaveEvent(QEvent*) { update(); }

void PanelDivider::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  // Global coordinates, because the divider itself moves when the panels resize, which would
  // distort positions measured inside it.
  last_ = e->globalPosition();
}

void PanelDivider::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  // Each signal carries the step since the last event, not the distance from the press. Pressed at
  // x 300 and moved to 304 and then 310, a vertical divider emits 4 and then 6, so the receiver
  // has to add them up.
  const QPointF d = e->globalPosition() - last_;
  last_ = e->globalPosition();
  const double delta = orientation_ == Qt::Vertical ? d.x() : d.y();
  // Movement purely along the line gives 0 and is not reported.
  if (delta != 0) Q_EMIT dragged(delta);
}

void PanelDivider::mouseReleaseEvent(QMouseEvent*) {
  dragging_ = false;
  // Repaints because the highlight must go if the pointer was released away from the divider.
  update();
}

// ---- StatusLine ---------------------------------------------------------------------------

StatusLine::StatusLine(WorkbenchController& controller, QWidget* parent) : QWidget(parent), c_(controller) {
  setObjectName(QStringLiteral("workbenchStatus"));
  setFixedHeight(24);
  // update has several overloads, and qOverload<> picks the one without arguments.
  connect(&c_, &WorkbenchController::statusChanged, this, qOverload<>(&QWidget::update));
}

void StatusLine::setDark(bool dark) {
  dark_ = dark;
  update();
}

// Gives the painted content as one string: items A and B with version V become "A | B | V". On
// screen, gaps take the place of the bars.
QString StatusLine::text() const { return c_.statusItems().join(QStringLiteral(" | ")) + " | " + c_.versionText(); }

void StatusLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FcTheme::statusBg(dark_));
  p.setPen(QPen(FcTheme::border(dark_), 1));
  // Half a pixel down puts the 1 px line in the middle of the top pixel row.
  p.drawLine(QPointF(0, 0.5), QPointF(width(), 0.5));
  QFont f = font();
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(FcTheme::textFaint(dark_));
  const QFontMetrics fm(f);
  int x = 12;
  for (const QString& item : c_.statusItems()) {
    p.drawText(QRect(x, 0, fm.horizontalAdvance(item) + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, item);
    // Each item starts 16 px after the measured end of the one before. With widths of 40 and 60,
    // the items start at 12 and 68, and a third would start at 144.
    x += fm.horizontalAdvance(item) + 16;
  }
  p.drawText(QRect(0, 0, width() - 12, height()), Qt::AlignVCenter | Qt::AlignRight, c_.versionText());
}

// ---- CanvasMinimap ---------------------------------------------------------------------------

CanvasMinimap::CanvasMinimap(WorkbenchController& controller, QWidget* parent) : QWidget(parent), c_(controller) {
  setObjectName(QStringLiteral("canvasMinimap"));
  setCursor(Qt::PointingHandCursor);
  // Moving or zooming the view only shifts the viewport frame, so a repaint is enough. A model
  // change can empty or fill the chart, so it goes through refresh, which also sets size and
  // visibility.
  connect(&c_.view(), &ViewTransform::changed, this, qOverload<>(&QWidget::update));
  connect(&c_.model(), &FlowchartModel::changed, this, &CanvasMinimap::refresh);
  refresh();
}

void CanvasMinimap::setDark(bool dark) {
  dark_ = dark;
  update();
}

void CanvasMinimap::setRoom(bool room) {
  // An unchanged value returns early, which spares a resize and repaint when the owner reports the
  // same room again.
  if (room == room_) return;
  room_ = room;
  refresh();
}

void CanvasMinimap::refresh() {
  // The map needs both a node and enough room. Otherwise it is hidden and also shrunk to 0 x 0, so
  // code that places it by its size reserves no space.
  const bool any = !c_.model().nodes().isEmpty() && room_;
  if (any)
    setFixedSize(int(MinimapGeometry::kWidth), int(MinimapGeometry::kHeight));
  else
    setFixedSize(0, 0);
  setVisible(any);
  update();
}

void CanvasMinimap::paintEvent(QPaintEvent*) {
  const QList<FlowNode>& nodes = c_.model().nodes();
  if (nodes.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(FcTheme::border(dark_), 1));
  p.setBrush(FcTheme::minimapBg(dark_));
  p.drawRoundedRect(box, 6, 6);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
  // Set after the frame is drawn, so nodes, edges and a viewport reaching beyond the map are cut
  // at the inner rounded edge while the frame stays whole.
  p.setClipPath(clip);

  // Worked out afresh from the nodes, as mousePressEvent does, so a click is mapped with the same
  // geometry as the picture.
  const MinimapGeometry g = MinimapGeometry::of(nodes);
  p.setPen(QPen(FcTheme::borderStrong(dark_), 0.5));
  for (const Edge& e : c_.model().edges()) {
    const FlowNode* a = c_.model().findNode(e.from);
    const FlowNode* b = c_.model().findNode(e.to);
    // An edge with an end that is not found in the model is skipped. Edges come before nodes so
    // that the boxes cover the line ends.
    if (a && b) p.drawLine(g.toMinimap(a->position), g.toMinimap(b->position));
  }
  p.setPen(Qt::NoPen);
  for (const FlowNode& n : nodes) {
    QColor fill = QColor::fromRgba(n.color);
    // Scales the node's own alpha instead of replacing it: an opaque colour gets 0.8, a
    // half-transparent one 0.4.
    fill.setAlphaF(fill.alphaF() * 0.8);
    p.setBrush(fill);
    p.drawRoundedRect(g.nodeBox(n.position), 2, 2);
  }
  const QRectF viewport = g.viewport(c_.view());
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(FcTheme::textFaint(dark_), 1));
  // The viewport rectangle is shifted by the map's offset here, at drawing time.
  p.drawRect(viewport.translated(g.offset));
}

void CanvasMinimap::mousePressEvent(QMouseEvent* e) {
  const MinimapGeometry g = MinimapGeometry::of(c_.model().nodes());
  // With no nodes there is nothing to map a point to, so the view stays where it is.
  if (g.empty) return;
  c_.view().centerOnPoint(g.toScene(e->position()));
  e->accept();
}

// ---- ZoomBar ----------------------------------------------------------------------------------

ZoomBar::ZoomBar(WorkbenchController& controller, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("zoomBar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  in_ = new ZoomBtn(Icon::plus, this);
  out_ = new ZoomBtn(Icon::minus, this);
  fit_ = new ZoomBtn(Icon::fitScreen, this);
  in_->setObjectName(QStringLiteral("zoomIn"));
  out_->setObjectName(QStringLiteral("zoomOut"));
  fit_->setObjectName(QStringLiteral("zoomFit"));
  in_->setAccessibleName(QStringLiteral("Zoom in"));
  out_->setAccessibleName(QStringLiteral("Zoom out"));
  fit_->setAccessibleName(QStringLiteral("Fit"));
  row->addWidget(in_);
  // This 1 px gap, and the one below, is where paintEvent draws the separators.
  row->addSpacing(1);
  row->addWidget(out_);
  row->addSpacing(1);
  row->addWidget(fit_);
  WorkbenchController* c = &controller;
  connect(in_, &QAbstractButton::clicked, c, &WorkbenchController::zoomIn);
  connect(out_, &QAbstractButton::clicked, c, &WorkbenchController::zoomOut);
  connect(fit_, &QAbstractButton::clicked, c, &WorkbenchController::centerView);
  // Taken once all the buttons are in the row. A button added later would need the size set again.
  setFixedSize(sizeHint());
}

void ZoomBar::setDark(bool dark) {
  dark_ = dark;
  // The buttons paint themselves, so repainting the bar alone would leave them in the old theme.
  for (ZoomBtn* b : {in_, out_, fit_}) b->setDark(dark);
  update();
}

void ZoomBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(FcTheme::border(dark_), 1));
  p.setBrush(FcTheme::chromeBg(dark_));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  // The 1 x 24 separators between the buttons.
  for (ZoomBtn* b : {out_, fit_}) {
    // Half a pixel left of the button is the centre of the 1 px gap. A button starting at x 27
    // gets its line at 26.5.
    const double x = b->geometry().left() - 0.5;
    const double top = (height() - 24) / 2.0;
    p.drawLine(QPointF(x, top), QPointF(x, top + 24));
  }
}

// ---- CanvasChip --------------------------------------------------------------------------------

CanvasChip::CanvasChip(Icon icon, Style style, QWidget* parent) : QAbstractButton(parent), icon_(icon), style_(style) {
  setFocusPolicy(Qt::StrongFocus);
}

void CanvasChip::setDark(bool dark) {
  dark_ = dark;
  update();
}

void CanvasChip::setBold(bool bold) {
  bold_ = bold;
  // Bold text is wider, so the layout has to ask sizeHint again.
  updateGeometry();
}

QSize CanvasChip::sizeHint() const {
  QFont f = font();
  f.setPixelSize(11);
  if (bold_) f.setWeight(QFont::DemiBold);
  const int icon = icon_ == Icon::none ? 0 : 18;
  // Must match the offsets in paintEvent. Text 50 px wide with an icon gives 88: the text starts
  // at 28 and has 88 - 28 - 8 = 52 px. Without an icon it is 70, with the text at 10 and again 52
  // px.
  return {QFontMetrics(f).horizontalAdvance(text()) + 20 + icon, style_ == Style::accent ? 22 : 26};
}

void CanvasChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor textColour;
  if (style_ == Style::accent) {
    // Both start as the same accent colour and then get their own alpha, leaving a faint fill
    // inside a slightly stronger frame.
    QColor fill = FcTheme::accent(dark_), frame = fill;
    fill.setAlphaF(0.2);
    frame.setAlphaF(0.3);
    p.setPen(QPen(frame, 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, 4, 4);
    textColour = FcTheme::accent(dark_);
  } else {
    // Only this style shows keyboard focus, by an accent border.
    p.setPen(QPen(hasFocus() ? FcTheme::accent(dark_) : FcTheme::border(dark_), 1));
    p.setBrush(FcTheme::chromeBg(dark_));
    p.drawRoundedRect(r, 6, 6);
    textColour = isCheckable() || bold_ ? FcTheme::text(dark_) : FcTheme::textDim(dark_);
  }
  double x = 10;
  if (icon_ != Icon::none) {
    paintIcon(p, icon_, QRectF(x, (height() - 14) / 2.0, 14, 14), textColour, kIconPanel);
    x += 18;
  }
  QFont f = font();
  f.setPixelSize(11);
  if (bold_) f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(textColour);
  p.drawText(QRectF(x, 0, width() - x - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- DropHoverOverlay --------------------------------------------------------------------------

DropHoverOverlay::DropHoverOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dropHover"));
  // The overlay lies over the canvas, so mouse events have to pass through to the widgets below.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DropHoverOverlay::setDark(bool dark) {
  dark_ = dark;
  update();
}

void DropHoverOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor accent = FcTheme::accent(dark_);
  p.setPen(QPen(accent, 2));
  p.setBrush(Qt::NoBrush);
  // A 2 px pen reaches 1 px to each side of its line, so the inset of 1 keeps the whole frame
  // inside the widget.
  p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  QFont f = font();
  f.setPixelSize(13);
  p.setFont(f);
  const QString text = message();
  // Text, then 20 for the icon, 8 for the gap and 16 of padding at each end. For text 200 px wide
  // the pill is 260: the icon spans 16 to 36 and the text 44 to 244.
  const int w = QFontMetrics(f).horizontalAdvance(text) + 20 + 8 + 32;
  const QRectF pill(QPointF((width() - w) / 2.0, (height() - 40) / 2.0), QSizeF(w, 40));
  QColor fill = accent;
  fill.setAlphaF(0.15);
  p.setPen(Qt::NoPen);
  // The tint over the canvas colour, so the message stays readable over a node.
  p.setBrush(FcTheme::panelBg(dark_));
  p.drawRoundedRect(pill, 8, 8);
  p.setBrush(fill);
  p.drawRoundedRect(pill, 8, 8);
  paintIcon(p, Icon::addCircle, QRectF(pill.left() + 16, pill.center().y() - 10, 20, 20), accent, kIconPanel);
  p.setPen(accent);
  p.drawText(QRectF(pill.left() + 44, pill.top(), pill.width() - 52, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
}

// ---- WorkbenchPanel --------------------------------------------------------------------------------

WorkbenchPanel::WorkbenchPanel(Edge border, QWidget* parent) : QFrame(parent), border_(border) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new QWidget(this);
  header_->setObjectName(QStringLiteral("panelHeader"));
  header_->setFixedHeight(40);
  body_ = new QWidget(this);
  column->addWidget(header_);
  // The stretch of 1 gives the body all the height left over by the fixed 40 px header.
  column->addWidget(body_, 1);
}

void WorkbenchPanel::setDark(bool dark) {
  dark_ = dark;
  update();
}

void WorkbenchPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FcTheme::pageBg(dark_));
  // Follows the header's real geometry, so the colour split stays right if its height changes.
  p.fillRect(header_->geometry(), FcTheme::chromeBg(dark_));
  p.setPen(QPen(FcTheme::border(dark_), 1));
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // bottom() is the last row inside the header, 39 for a 40 px header at the top, so the line at
  // 39.5 lies within it and takes nothing from the body.
  p.drawLine(QPointF(0, header_->geometry().bottom() + 0.5), QPointF(width(), header_->geometry().bottom() + 0.5));
  // Only the chosen side gets a line. The half-pixel inset of r keeps it fully visible at the
  // panel's edge.
  switch (border_) {
    case Edge::left: p.drawLine(r.topLeft(), r.bottomLeft()); break;
    case Edge::right: p.drawLine(r.topRight(), r.bottomRight()); break;
    case Edge::top: p.drawLine(r.topLeft(), r.topRight()); break;
  }
}
