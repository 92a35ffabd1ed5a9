/*
 * Paints the panel buttons by hand from theme colours and the flags each button holds, and lets
 * Enter press a push button. Setters store a value and ask for a repaint; paintEvent then draws
 * background, focus ring, icon and text in that order, so that later parts lie on top. The sizes
 * in sizeHint() and the offsets in paintEvent() describe the same layout and have to be changed
 * together.
 */
#include "widgets/fc_buttons.h"

#include <QKeyEvent>

#include <QPainter>
#include <QPainterPath>

#include "widgets/fc_theme.h"

// ---- ToolbarBtn ----------------------------------------------------------------------------

ToolbarBtn::ToolbarBtn(Icon icon, const QString& tooltip, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Without an action there is nothing to run, so the button starts disabled until setAction()
  // gives it one.
  setEnabled(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    // The slot reads action_ at click time, so setAction() can replace the action without
    // connecting again.
    if (action_) action_();
  });
}

void ToolbarBtn::setLabel(const QString& label) {
  label_ = label;
  // The label changes the size hint, from 28 x 28 without one to 44 high with one, so the layout
  // must ask again.
  updateGeometry();
  update();
}

void ToolbarBtn::setAction(std::function<void()> action) {
  action_ = std::move(action);
  // Passing an empty function disables the button.
  setEnabled(bool(action_));
  update();
}

void ToolbarBtn::setActive(bool on) {
  active_ = on;
  update();
}

void ToolbarBtn::setColor(std::optional<QColor> color) {
  color_ = color;
  update();
}

void ToolbarBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

QSize ToolbarBtn::sizeHint() const {
  if (label_.isEmpty()) return {28, 28};
  QFont f = font();
  f.setPixelSize(11);
  // A label 50 wide gives a button 62 wide, a label 10 wide the minimum of 28. In the height of 44
  // the icon takes 4 to 22 and the text 24 to 40.
  return {std::max(28, QFontMetrics(f).horizontalAdvance(label_) + 12), 44};
}

void ToolbarBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the one-pixel focus outline on pixel centres and keeps it inside the
  // widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (active_) {
    QColor a = FcTheme::accent(dark_);
    a.setAlpha(0x33);
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawRoundedRect(r, 4, 4);
  }
  if (hasFocus()) {
    p.setPen(QPen(FcTheme::accent(dark_), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 4, 4);
  }
  // Disabled wins over a colour set by the owner, which wins over the muted default.
  const QColor c = !isEnabled() ? FcTheme::textFaint(dark_) : color_ ? *color_ : FcTheme::textMuted(dark_);
  if (label_.isEmpty()) {
    paintIcon(p, icon_, QRectF(0, 0, 18, 18).translated(r.center() - QPointF(9, 9)), c, kIconPanel);
    return;
  }
  paintIcon(p, icon_, QRectF(r.center().x() - 9, 4, 18, 18), c, kIconPanel);
  QFont f = font();
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(c);
  const QRectF textBox(2, 24, width() - 4, 16);
  p.drawText(textBox, Qt::AlignHCenter | Qt::AlignVCenter,
             QFontMetrics(f).elidedText(label_, Qt::ElideRight, int(textBox.width())));
}

// ---- TabBtn -------------------------------------------------------------------------------------

TabBtn::TabBtn(Icon icon, const QString& label, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void TabBtn::setSelected(bool on) {
  selected_ = on;
  update();
}

void TabBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

QSize TabBtn::sizeHint() const {
  QFont f = font();
  f.setPixelSize(11);
  // Measured as drawn when selected, so the bolder label always fits.
  f.setWeight(QFont::DemiBold);
  // The icon takes 14, the gap after it 6 and the two sides 10 each, so the text starts at 10 + 14
  // + 6 = 30, where paintEvent() draws it.
  return {QFontMetrics(f).horizontalAdvance(text()) + 14 + 6 + 20, 28};
}

void TabBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (selected_) {
    p.setPen(Qt::NoPen);
    p.setBrush(FcTheme::tabBg(dark_));
    p.drawRoundedRect(r, 6, 6);
  }
  if (hasFocus()) {
    p.setPen(QPen(FcTheme::accent(dark_), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 6, 6);
  }
  const QColor iconColour = selected_ ? FcTheme::accent(dark_) : FcTheme::textFaint(dark_);
  const QColor textColour = selected_ ? FcTheme::text(dark_) : FcTheme::textFaint(dark_);
  paintIcon(p, icon_, QRectF(10, (height() - 14) / 2.0, 14, 14), iconColour, kIconPanel);
  QFont f = font();
  f.setPixelSize(11);
  if (selected_) f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(textColour);
  p.drawText(QRectF(30, 0, width() - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- ZoomBtn ---------------------------------------------------------------------------------------

ZoomBtn::ZoomBtn(Icon icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ZoomBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

void ZoomBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || hasFocus()) {
    // Hover alone gives the soft fill; the outline is added with keyboard focus.
    p.setPen(hasFocus() ? QPen(FcTheme::accent(dark_), 1) : Qt::NoPen);
    p.setBrush(FcTheme::overlaySoft(dark_));
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
  }
  paintIcon(p, icon_, QRectF(8, 8, 16, 16), FcTheme::textMuted(dark_), kIconPanel);
}

void EnterPushButton::keyPressEvent(QKeyEvent* e) {
  // Repeats from a held key are not handled here but passed to the base class.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
    if (isEnabled()) click();
    e->accept();
    return;
  }
  QPushButton::keyPressEvent(e);
}
