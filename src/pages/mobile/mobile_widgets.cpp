/*
 * Draws the small touch widgets by hand with QPainter and turns presses, drags and keys into Qt
 * signals. Setters store a value and ask for a repaint, and paintEvent then derives the whole
 * picture from the stored fields, so changing state does not draw at once. The buttons rely on
 * QAbstractButton for clicks, while the knob keeps its own press state and reports gestures
 * without changing its own delay; its owner must call setDelay. The footer is built from child
 * widgets in a layout, with a fade overlay that is placed by hand on resize. The toast and the
 * variables panel size themselves from their content.
 */
#include "pages/mobile/mobile_widgets.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "shell/app_theme.h"

namespace {

// The style hint lets Qt fall back to another fixed-width family when this one is not installed.
// The size is in pixels, to match row heights that are also given in pixels.
QFont monoFont(int pixelSize, int weight = QFont::Normal) {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(pixelSize);
  f.setWeight(QFont::Weight(weight));
  return f;
}

// A 2 px pen is centred on its outline, so moving the outline in by 1 px keeps the whole stroke
// inside `r`. The painter's pen and brush are left changed, which is why callers draw the ring
// last.
void paintFocusRing(QPainter& p, const QRectF& r, bool round) {
  p.setPen(QPen(QColor(0xFF, 0xB3, 0x00), 2));
  p.setBrush(Qt::NoBrush);
  if (round) p.drawEllipse(r.adjusted(1, 1, -1, -1));
  else p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 8, 8);
}

}  // namespace

// ---- MobileIconButton -------------------------------------------------------------------------------

MobileIconButton::MobileIconButton(Icon icon, const QString& tooltip, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
  setToolTip(tooltip);
  // The button shows no text, so the tooltip doubles as the name a screen reader can speak.
  setAccessibleName(tooltip);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(diameter_, diameter_);
}

void MobileIconButton::setIcon(Icon icon) {
  icon_ = icon;
  update();
}

void MobileIconButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void MobileIconButton::setHighlighted(bool on) {
  highlighted_ = on;
  update();
}

void MobileIconButton::setBadge(int count) {
  badge_ = count;
  update();
}

void MobileIconButton::setDot(bool on) {
  dot_ = on;
  update();
}

// The field is set before the fixed size because sizeHint() reads it. A changed size brings its
// own repaint.
void MobileIconButton::setDiameter(int d) {
  diameter_ = d;
  setFixedSize(d, d);
}

// An invalid colour, the default, means no fill; paintEvent tests isValid() to choose between the
// raised and the flat look.
void MobileIconButton::setFill(const QColor& fill) {
  fill_ = fill;
  update();
}

// Paints from back to front: background, icon, dot, badge, focus ring. A valid fill takes
// precedence over the highlight, so a filled button shows no tint on hover.
void MobileIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QColor c = color_;
  // The dimming goes into the copy `c`, which colours the icon; the backgrounds below use the
  // undimmed members.
  if (!isEnabled()) c.setAlphaF(0.38);
  if (fill_.isValid()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // Shadow and disc are the same size, with the disc 2 px higher: on a 40 px button both are 34
    // px across, the shadow starting at y = 4 and the disc at y = 2.
    p.drawEllipse(r.adjusted(3, 4, -3, -2));
    p.setBrush(isDown() ? fill_.darker(115) : fill_);
    p.drawEllipse(r.adjusted(3, 2, -3, -4));
  } else if (highlighted_ || isDown() || underMouse()) {
    QColor bg = color_;
    // The switched-on tint wins over the weaker one for press and hover, so a highlighted button
    // keeps its look under a finger.
    bg.setAlphaF(highlighted_ ? 0.18 : 0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawEllipse(r.adjusted(2, 2, -2, -2));
  }
  // A 40 px button gets a 22 px icon from x = 9 to 31. Rounding keeps the side a whole number of
  // pixels at other diameters.
  const double iconSide = std::round(r.width() * 0.55);
  paintIcon(p, icon_, QRectF(r.center().x() - iconSide / 2, r.center().y() - iconSide / 2, iconSide, iconSide),
                  c);
  // The dot has the same centre as a one-digit badge, 9 px in from the top right corner, so a
  // badge painted after it covers it.
  if (dot_) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFE53935));
    p.drawEllipse(QPointF(r.right() - 9, r.top() + 9), 4, 4);
  }
  if (badge_ > 0) {
    // 99 is shown as it is and 100 becomes "99+", which limits how wide the badge can grow.
    const QString t = badge_ > 99 ? QStringLiteral("99+") : QString::number(badge_);
    QFont f = AppTheme::font(10, QFont::Bold);
    p.setFont(f);
    // The minimum of 16 equals the badge's height, so with a corner radius of 8 a single digit
    // sits in a circle and longer text in a pill.
    const double w = std::max(16.0, QFontMetricsF(f).horizontalAdvance(t) + 8);
    const QRectF b(r.right() - w - 1, r.top() + 1, w, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFE53935));
    p.drawRoundedRect(b, 8, 8);
    p.setPen(Qt::white);
    p.drawText(b, Qt::AlignCenter, t);
  }
  if (hasFocus()) paintFocusRing(p, r, true);
}

// Adds Return and Enter to the keys the base class handles, such as Space. Returning without
// calling the base keeps the event accepted, so it does not travel on to the parent.
void MobileIconButton::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

// ---- MobileChip -----------------------------------------------------------------------------------------

MobileChip::MobileChip(Icon icon, const QString& label, const QColor& accent, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), accent_(accent) {
  setText(label);
  setAccessibleName(label);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFont(AppTheme::font(13, QFont::DemiBold));
  // Must follow setText and setFont, since sizeHint() measures the text in the current font.
  resize(sizeHint());
}

void MobileChip::setDark(bool dark) {
  dark_ = dark;
  update();
}

// The 46 is what paintEvent takes away around the label: 2 for the outline's inset, 34 for the
// icon side and 10 on the right. A label 50 px wide gives a chip of 96 px.
QSize MobileChip::sizeHint() const {
  return {int(QFontMetrics(font()).horizontalAdvance(text())) + 46, 36};
}

void MobileChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The bottom gives up 2 px rather than 1 so that the shadow, shifted down by 1.5, still fits
  // inside the widget.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -2);
  // A soft shadow under a white pill.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 28));
  p.drawRoundedRect(r.translated(0, 1.5), r.height() / 2, r.height() / 2);
  const QColor face = dark_ ? QColor(0xFF2D2D3F) : QColor(Qt::white);
  p.setBrush(isDown() ? face.darker(110) : face);
  p.setPen(QPen(dark_ ? QColor(255, 255, 255, 30) : QColor(0, 0, 0, 24), 1));
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  paintIcon(p, icon_, QRectF(r.left() + 10, r.center().y() - 9, 18, 18), accent_);
  p.setPen(dark_ ? QColor(0xFFECEFF1) : QColor(0xFF1E2433));
  p.setFont(font());
  // The text starts 34 px in: 10 before the icon, 18 for the icon and a gap of 6. Change these
  // together with sizeHint().
  p.drawText(r.adjusted(34, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  if (hasFocus()) paintFocusRing(p, QRectF(rect()), false);
}

void MobileChip::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

// ---- MobileChallengeStrip -----------------------------------------------------------------------------

MobileChallengeStrip::MobileChallengeStrip(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("challengeStrip"));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFont(AppTheme::font(13, QFont::DemiBold));
  setFixedHeight(kHeight);
}

QSize MobileChallengeStrip::sizeHint() const { return {200, kHeight}; }

// The room left for text, shared by shownText() and paintEvent so that the cut and the drawing
// agree. The 40 px margins hold the emoji on the left (x 10 to 36) and the expand mark on the
// right.
QRectF MobileChallengeStrip::textBox() const { return QRectF(rect()).adjusted(40, 0, -40, 0); }

// Worked out from the current width on each call, so a resize needs no handling. At a width of 200
// the text gets 120 px before it is cut.
QString MobileChallengeStrip::shownText() const {
  return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, int(textBox().width()));
}

void MobileChallengeStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), isDown() ? QColor(0xFF00332E) : QColor(0xFF004D40));
  // A copy is enlarged for the emoji; the widget's own font stays as it is, because shownText()
  // measures with it.
  QFont emoji = font();
  emoji.setPixelSize(17);
  p.setFont(emoji);
  p.setPen(Qt::white);
  p.drawText(QRectF(10, 0, 26, height()), Qt::AlignCenter, QStringLiteral("🎯"));
  p.setFont(font());
  p.drawText(textBox(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
  paintIcon(p, Icon::expandLess, QRectF(width() - 32, height() / 2.0 - 11, 22, 22), Qt::white);
  if (hasFocus()) paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), false);
}

void MobileChallengeStrip::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

// ---- DelayKnob --------------------------------------------------------------------------------------------

DelayKnob::DelayKnob(QWidget* parent) : QWidget(parent) {
  setFixedSize(kSize, kSize);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::SizeVerCursor);
  setToolTip(QStringLiteral("Delay"));
  setAccessibleName(QStringLiteral("Delay"));
}

// Stores the value without a range check and emits nothing, so a handler of dragged() can call it
// without starting a loop. paintEvent limits the ring, not the number shown.
void DelayKnob::setDelay(int ms) {
  if (ms == delay_) return;
  delay_ = ms;
  update();
}

void DelayKnob::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 36));
  p.drawEllipse(r.translated(0, 1.5));
  p.setBrush(QColor(0xFF263238));
  p.drawEllipse(r);
  // At 1000 ms the share is 1/3: the hue is 80 degrees and the arc spans 120 degrees. At 4500 ms
  // the ring is full while the text still reads 4500.
  const double share = std::clamp(delay_ / 3000.0, 0.0, 1.0);
  const QRectF ring = r.adjusted(5, 5, -5, -5);
  p.setPen(QPen(QColor(255, 255, 255, 40), 5, Qt::SolidLine, Qt::FlatCap));
  p.drawEllipse(ring);
  // Green when empty, through amber, red when full.
  const QColor colour = QColor::fromHsvF(std::max(0.0, (1 - share) * 120.0 / 360.0), 0.85, 0.92);
  p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap));
  // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. Starting at
  // 90 * 16 puts the beginning at the top, and the negative span runs clockwise.
  p.drawArc(ring, 90 * 16, -int(std::round(share * 360 * 16)));
  p.setPen(Qt::white);
  p.setFont(AppTheme::font(15, QFont::Bold));
  p.drawText(QRectF(r.left(), r.top() + r.height() * 0.22, r.width(), r.height() * 0.4), Qt::AlignCenter,
             QString::number(delay_));
  p.setPen(QColor(255, 255, 255, 170));
  p.setFont(AppTheme::font(10));
  p.drawText(QRectF(r.left(), r.top() + r.height() * 0.58, r.width(), r.height() * 0.22), Qt::AlignCenter,
             QStringLiteral("ms"));
  if (hasFocus()) paintFocusRing(p, QRectF(rect()), true);
}

// A set pressAt_ marks a gesture in progress; the move and release handlers ignore events without
// it.
void DelayKnob::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressAt_ = e->position();
  lastY_ = e->position().y();
  moved_ = false;
}

void DelayKnob::mouseMoveEvent(QMouseEvent* e) {
  if (!pressAt_) return;
  // The first 3 px of vertical travel are held back so that a shaky tap stays a tap. lastY_ is not
  // touched meanwhile, so the first signal carries the held-back part: pressed at y = 40, a move
  // to 38 is silent and a move to 36 emits -4.
  if (!moved_ && std::abs(e->position().y() - pressAt_->y()) < 3) return;
  moved_ = true;
  const double dy = e->position().y() - lastY_;
  lastY_ = e->position().y();
  // A purely sideways move after the drag has begun changes nothing, so it sends no signal.
  if (dy != 0) Q_EMIT dragged(dy);
}

void DelayKnob::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressAt_ || e->button() != Qt::LeftButton) return;
  pressAt_.reset();
  // A drag ends silently. In a double click Qt sends a second release without a second press, and
  // with pressAt_ already reset that release is ignored: the sequence is tapped(), then
  // doubleTapped().
  if (!moved_) Q_EMIT tapped();
}

// The default implementation would call mousePressEvent, which would start a new gesture and make
// the second release count as another tap.
void DelayKnob::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Q_EMIT doubleTapped();
}

void DelayKnob::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Q_EMIT doubleTapped();
    return;
  }
  QWidget::keyPressEvent(e);
}

// ---- MobileFooter --------------------------------------------------------------------------------------------

namespace {
// The fade and the chevron at the right end of the button row; they take no
// touches.
class RowFade : public QWidget {
 public:
  explicit RowFade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The footer's setDark() stores this dynamic property. While it is unset it reads as false and
    // gives the light colour.
    const QColor base = property("dark").toBool() ? QColor(0x25, 0x25, 0x40) : QColor(255, 255, 255);
    QLinearGradient g(0, 0, width(), 0);
    QColor clear = base, solid = base;
    clear.setAlpha(0);
    solid.setAlpha(235);
    g.setColorAt(0, clear);
    // Near-solid from 70% of the width on: with the 28 px the footer gives it, from about x = 20.
    g.setColorAt(0.7, solid);
    p.fillRect(rect(), g);
    paintIcon(p, Icon::chevronRight, QRectF(width() - 18, height() / 2.0 - 8, 16, 16),
                    QColor(0xFF78909C));
  }
};
}  // namespace

MobileFooter::MobileFooter(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("mobileFooter"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 6, 8);
  row->setSpacing(6);
  info_ = new QWidget(this);
  info_->setObjectName(QStringLiteral("footerInfo"));
  auto* col = new QVBoxLayout(info_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(1);
  name_ = new QLabel(info_);
  name_->setObjectName(QStringLiteral("footerName"));
  name_->setFont(AppTheme::font(13, QFont::Bold));
  count_ = new QLabel(info_);
  count_->setObjectName(QStringLiteral("footerCount"));
  area_ = new QLabel(info_);
  area_->setObjectName(QStringLiteral("footerArea"));
  for (QLabel* l : {count_, area_}) l->setFont(AppTheme::font(11));
  hint_ = new QLabel(info_);
  hint_->setObjectName(QStringLiteral("footerHint"));
  hint_->setFont(AppTheme::font(10));
  hint_->setWordWrap(true);
  col->addWidget(name_);
  col->addWidget(count_);
  col->addWidget(area_);
  col->addWidget(hint_);
  // With stretch 0 against 1 for the scroll area, the column keeps its own width and the buttons
  // take the rest.
  row->addWidget(info_, 0, Qt::AlignVCenter);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("footerButtons"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The strip grows with the viewport but does not shrink below its minimum size, and the excess
  // becomes the horizontal scroll range. Hiding the bars leaves that range usable.
  scroll_->setWidgetResizable(true);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* strip = new QWidget(scroll_);
  buttons_ = new QHBoxLayout(strip);
  // The right margin lets the last button, scrolled fully in, come clear of nearly the whole 28 px
  // fade.
  buttons_->setContentsMargins(0, 0, 24, 0);
  buttons_->setSpacing(2);
  scroll_->setWidget(strip);
  row->addWidget(scroll_, 1);
  // The row is wider than a phone: a finger flicks it sideways, a wheel
  // (either way) scrolls it, and a button reached with Tab comes into view.
  QScroller::grabGesture(scroll_->viewport(), QScroller::TouchGesture);
  scroll_->viewport()->installEventFilter(this);
  fade_ = new RowFade(this);
  // Comes last because it touches the labels and the fade, which must exist by then.
  setDark(false);
}

QScrollBar* MobileFooter::rowScrollBar() const { return scroll_->horizontalScrollBar(); }

// Turns wheel movement over the buttons into sideways scrolling. Pixel deltas, as touchpads send,
// are used as they are; otherwise the angle is divided by 3, so a notch of 120 moves 40 px. The
// axis with the larger movement counts, and true stops the scroll area from handling the event
// too.
bool MobileFooter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint pixels = wheel->pixelDelta(), angle = wheel->angleDelta();
    // A notch moves the row by about one button.
    const int delta = !pixels.isNull() ? (std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y())
                                       : (std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y()) / 3;
    QScrollBar* bar = scroll_->horizontalScrollBar();
    // Turning the wheel down gives a negative delta, which raises the value and brings later
    // buttons into view. The bar limits the value to its range.
    bar->setValue(bar->value() - delta);
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void MobileFooter::setDark(bool dark) {
  dark_ = dark;
  name_->setStyleSheet(dark ? QStringLiteral("color:#ECEFF1;") : QStringLiteral("color:#1E2433;"));
  for (QLabel* l : {count_, area_})
    l->setStyleSheet(dark ? QStringLiteral("color:#B0BEC5;") : QStringLiteral("color:#5B6478;"));
  hint_->setStyleSheet(dark ? QStringLiteral("color:#64FFDA;") : QStringLiteral("color:#00796B;"));
  // Set before the fade's update() below, since its paintEvent reads the property to choose the
  // base colour.
  fade_->setProperty("dark", dark);
  update();
  fade_->update();
}

void MobileFooter::setInfo(const QString& name, const QString& count, const QString& area, const QString& hint) {
  // The label holds the cut text, so the full name is kept for setInfoWidth() to cut again at
  // another width.
  fullName_ = name;
  name_->setText(QFontMetrics(name_->font()).elidedText(name, Qt::ElideRight, info_->width()));
  name_->setToolTip(name);
  count_->setText(count);
  area_->setText(area);
  // At most two lines of hint.
  hint_->setText(hint);
  // An empty hint is hidden so that the layout closes the gap it would leave in the column.
  hint_->setVisible(!hint.isEmpty());
  hint_->setMaximumHeight(QFontMetrics(hint_->font()).lineSpacing() * 2 + 2);
}

void MobileFooter::setInfoWidth(int width) {
  // setFixedWidth resizes the column at once, so the width read for the eliding below is the new
  // one. Widths under 60 are raised to 60.
  info_->setFixedWidth(std::max(60, width));
  name_->setText(QFontMetrics(name_->font()).elidedText(fullName_, Qt::ElideRight, info_->width()));
}

void MobileFooter::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 30));
  p.drawRoundedRect(r.translated(0, 2), 12, 12);
  p.setBrush(dark_ ? QColor(0x25, 0x25, 0x40, 242) : QColor(255, 255, 255, 242));
  p.setPen(QPen(dark_ ? QColor(255, 255, 255, 24) : QColor(0, 0, 0, 20), 1));
  p.drawRoundedRect(r, 12, 12);
}

// QRect::right() is the last pixel inside, so an area from x = 100 with width 200 has right() =
// 299, and the fade runs from 272 to 299. Raising it keeps it above the buttons.
void MobileFooter::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  const QRect area = scroll_->geometry();
  fade_->setGeometry(area.right() - 27, area.top(), 28, area.height());
  fade_->raise();
}

// ---- LiveVarsPanel -------------------------------------------------------------------------------------------

namespace {
constexpr int kVarsWidth = 200, kVarsMaxHeight = 260, kVarsHeader = 36, kVarsRow = 22;
}

LiveVarsPanel::LiveVarsPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("liveVarsPanel"));
  setAttribute(Qt::WA_TranslucentBackground);
}

// Resizes the panel to fit the new rows up to the height limit; placing it is left to the caller.
void LiveVarsPanel::setVariables(const VariableMap& vars, std::optional<qint64> currentNodeId) {
  vars_ = vars;
  current_ = currentNodeId;
  resize(sizeHint());
  update();
}

// Five variables need 36 + 10 + 5 * 22 = 156 px. Nine still fit with 244, and from ten on the
// height stays at 260 and the wheel reaches the rest.
QSize LiveVarsPanel::sizeHint() const {
  return {kVarsWidth, std::min(kVarsMaxHeight, kVarsHeader + 10 + kVarsRow * vars_.size())};
}

QColor LiveVarsPanel::valueColor(const Value& v) {
  if (v.isBool()) return v.asBool() ? QColor(0xFF69F0AE) : QColor(0xFFFF5252);
  if (v.isNumber()) return QColor(0xFFFFC107);
  return Qt::white;
}

// scroll_ counts whole rows, one per wheel notch of 120. At full height 9 rows are visible, so
// with 12 variables it ranges from 0 to 3. The event is accepted so that it does not also reach
// the parent.
void LiveVarsPanel::wheelEvent(QWheelEvent* e) {
  const int rows = vars_.size();
  const int visible = (height() - kVarsHeader - 10) / kVarsRow;
  scroll_ = std::clamp(scroll_ - e->angleDelta().y() / 120, 0, std::max(0, rows - visible));
  update();
  e->accept();
}

void LiveVarsPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRoundedRect(r.translated(0, 2), 12, 12);
  p.setBrush(QColor(0xF0283593));
  p.drawRoundedRect(r, 12, 12);
  paintIcon(p, Icon::code, QRectF(r.left() + 10, r.top() + 9, 18, 18), QColor(0xFFB39DDB));
  p.setPen(Qt::white);
  p.setFont(AppTheme::font(13, QFont::Bold));
  p.drawText(QRectF(r.left() + 34, r.top(), 100, kVarsHeader), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Variabel"));
  if (current_) {
    const QString badge = QStringLiteral("#%1").arg(*current_);
    QFont f = AppTheme::font(11, QFont::Bold);
    p.setFont(f);
    const double w = QFontMetricsF(f).horizontalAdvance(badge) + 12;
    const QRectF b(r.right() - w - 10, r.top() + 9, w, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFFFFB300));
    p.drawRoundedRect(b, 9, 9);
    p.setPen(QColor(0xFF3E2723));
    p.drawText(b, Qt::AlignCenter, badge);
  }
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  p.drawLine(QPointF(r.left() + 8, r.top() + kVarsHeader), QPointF(r.right() - 8, r.top() + kVarsHeader));
  // Keeps the rows between the header line and the bottom edge, since the loop below runs to the
  // last variable without checking whether it still fits.
  p.setClipRect(QRectF(r.left(), r.top() + kVarsHeader + 2, r.width(), r.height() - kVarsHeader - 4));
  const QFont mono = monoFont(12);
  const QFont monoBold = monoFont(12, QFont::DemiBold);
  const QFontMetricsF fm(mono);
  double y = r.top() + kVarsHeader + 5;
  for (int i = scroll_; i < vars_.size(); ++i) {
    const auto& [name, value] = vars_.at(i);
    // The value follows its name directly instead of lining up in a column: a name 30 px wide puts
    // "=" at 46 and the value at 62 from the card's left edge. Names stop at 80 px, which leaves
    // 76 for the value.
    const double nameW = std::min(80.0, fm.horizontalAdvance(name));
    p.setFont(monoBold);
    p.setPen(QColor(0xFFCE93D8));
    p.drawText(QRectF(r.left() + 12, y, nameW + 1, kVarsRow), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(name, Qt::ElideRight, 80));
    p.setFont(mono);
    p.setPen(QColor(255, 255, 255, 110));
    p.drawText(QRectF(r.left() + 16 + nameW, y, 14, kVarsRow), Qt::AlignCenter, QStringLiteral("="));
    const double valueX = r.left() + 32 + nameW;
    p.setPen(valueColor(value));
    p.drawText(QRectF(valueX, y, r.right() - 10 - valueX, kVarsRow), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(value.isNull() ? QString() : valueText(value), Qt::ElideRight, r.right() - 10 - valueX));
    y += kVarsRow;
  }
}

// ---- MobileToast ----------------------------------------------------------------------------------------------

MobileToast::MobileToast(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mobileToast"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

// Does not resize the toast. Call placeIn() afterwards, because it measures the stored text.
void MobileToast::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  update();
}

// Measures with the same font and wrapping flags as paintEvent, so a change to one must be made in
// both. The padding is 36 across and 24 down. In an area 360 wide, text may wrap at 300; text 100
// px wide gives a toast of 136 at x = 112.
void MobileToast::placeIn(const QSize& area, int top) {
  const QFont f = AppTheme::font(15, QFont::DemiBold);
  const int maxW = std::min(520, area.width() - 24);
  const QRect textBox =
      QFontMetrics(f).boundingRect(QRect(0, 0, maxW - 36, 2000), Qt::AlignCenter | Qt::TextWordWrap, text_);
  const int w = std::min(maxW, textBox.width() + 36);
  const int h = textBox.height() + 24;
  setGeometry((area.width() - w) / 2, top, w, h);
}

void MobileToast::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(QPen(QColor(0xFF80CBC4), 1.5));
  p.setBrush(QColor(0xF0212B36));
  p.drawRoundedRect(r, 14, 14);
  p.setPen(Qt::white);
  p.setFont(AppTheme::font(15, QFont::DemiBold));
  p.drawText(r.adjusted(18, 12, -18, -12), Qt::AlignCenter | Qt::TextWordWrap, text_);
}
