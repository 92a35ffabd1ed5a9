/*
 * Supplies the themed colours, card frames and custom widgets that the classroom screens are put
 * together from. The painted widgets keep what their setter last received and draw from that.
 * ContentListView asks its RowDelegate for each row's height at the current width and fixes its
 * own height to the sum, so it must be refitted when the rows or the width change. CollapsibleCard
 * animates its maximum height and cuts its height hints to that limit, so the layout around it
 * follows each step.
 */
#include "pages/classroom/classroom_widgets.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/app_scope.h"
#include "shell/app_theme.h"

namespace classroom_ui {

// The dark theme gets the paler shade and the light theme the deeper one, so each stands out from
// its background.
QColor green(bool dark) { return dark ? QColor(0xFF81C784) : QColor(0xFF2E7D32); }
QColor orange(bool dark) { return dark ? QColor(0xFFFFB74D) : QColor(0xFFE65100); }
QColor amber(bool dark) { return dark ? QColor(0xFFFFD54F) : QColor(0xFFB26A00); }
QColor red(bool dark) { return dark ? QColor(0xFFEF9A9A) : QColor(0xFFC62828); }
QColor lightBlue(bool dark) { return dark ? QColor(0xFF81D4FA) : QColor(0xFF0277BD); }
QColor badgeRed() { return QColor(0xFFD32F2F); }
QColor text(bool dark) { return AppTheme::forDark(dark).scheme().onSurface; }
QColor muted(bool dark) { return AppTheme::forDark(dark).scheme().onSurfaceVariant; }
QColor tint(const QColor& c, bool dark) { return withAlpha(c, dark ? 46 : 30); }

// The layouts and labels belong to the frame through Qt's parent chain, so the returned pointers
// are valid only while the frame lives. The title takes the spare width of the header, which
// pushes whatever a caller adds later to the right edge.
Card makeCard(QWidget* parent, const QString& title, const QPixmap& icon, const QString& objectName) {
  Card card;
  card.frame = new QFrame(parent);
  card.frame->setObjectName(objectName);
  card.frame->setProperty("card", true);
  card.body = new QVBoxLayout(card.frame);
  card.body->setContentsMargins(16, 14, 16, 16);
  card.body->setSpacing(10);
  card.header = new QHBoxLayout();
  card.header->setSpacing(8);
  if (!icon.isNull()) {
    auto* iconLabel = new QLabel(card.frame);
    iconLabel->setPixmap(icon);
    card.header->addWidget(iconLabel);
  }
  card.title = new QLabel(title, card.frame);
  card.title->setTextFormat(Qt::PlainText);
  QFont f = AppTheme::font(TypeScale::titleMedium, QFont::Bold);
  card.title->setFont(f);
  card.header->addWidget(card.title, 1);
  card.body->addLayout(card.header);
  return card;
}

QString fieldStyle(bool dark) {
  const ColorScheme& s = AppTheme::forDark(dark).scheme();
  // Focus must not move the text: border 1 plus padding 6 and 10 gives 7 and 11 pixels, and border
  // 2 plus padding 5 and 9 gives the same. The radio indicator also keeps its size, 14 + 2 + 2 =
  // 18 unchecked and 8 + 5 + 5 = 18 checked. Its radius of 9 is half of that, which makes it
  // round.
  return QStringLiteral("QLineEdit, QPlainTextEdit { padding: 6px 10px; border: 1px solid %1; border-radius: 8px;"
                        " background: %2; color: %3; selection-background-color: %4; }"
                        "QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid %4; padding: 5px 9px; }"
                        "QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px;"
                        " border: 2px solid %1; background: %2; }"
                        "QRadioButton::indicator:checked { border: 5px solid %4; width: 8px; height: 8px; }"
                        "QRadioButton:focus { outline: none; }"
                        "QRadioButton::indicator:focus { border-color: %4; }")
      .arg(s.outline.name(QColor::HexArgb),
           (dark ? blend(s.surfaceContainerLow, AppTheme::dark().background(), 0.5) : s.surface).name(QColor::HexArgb),
           s.onSurface.name(QColor::HexArgb), s.primary.name(QColor::HexArgb));
}

QLabel* plainLabel(const QString& text, QWidget* parent, bool wrap) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(wrap);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// ---- pills ----------------------------------------------------------------------------------

QSize pillSize(const QString& text, const QFont& font) {
  // Leaves 8 pixels on either side of the text and 3 above and below: text 30 wide in a font 15
  // high gives 46 by 21.
  const QFontMetrics fm(font);
  return QSize(fm.horizontalAdvance(text) + 16, fm.height() + 6);
}

int paintPill(QPainter& p, const QPoint& topLeft, const QString& text, const QColor& background,
              const QColor& foreground, const QFont& font) {
  const QSize size = pillSize(text, font);
  const QRect r(topLeft, size);
  // The painter belongs to the caller, so its pen, brush, font and render hint are put back
  // afterwards.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawRoundedRect(r, size.height() / 2.0, size.height() / 2.0);
  p.setFont(font);
  p.setPen(foreground);
  p.drawText(r, Qt::AlignCenter, text);
  p.restore();
  return size.width();
}

Pill::Pill(QWidget* parent) : QWidget(parent) {
  QFont f = font();
  f.setPixelSize(12);
  f.setBold(true);
  setFont(f);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Pill::set(const QString& text, const QColor& background, const QColor& foreground) {
  text_ = text;
  bg_ = background;
  fg_ = foreground;
  setAccessibleName(text);
  // The size policy is Fixed and the hint depends on the text, so the layout has to ask again;
  // update() covers a change of colours alone.
  updateGeometry();
  update();
}

QSize Pill::sizeHint() const { return pillSize(text_, font()); }

void Pill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintPill(p, QPoint(0, (height() - sizeHint().height()) / 2), text_, bg_, fg_, font());
}

// ---- value box --------------------------------------------------------------------------------

ValueBox::ValueBox(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFont(AppTheme::font(TypeScale::bodyMedium));
}

void ValueBox::set(const QString& text, const QColor& foreground, const QColor& background, bool spaced) {
  text_ = text;
  fg_ = foreground;
  bg_ = background;
  // The font is built anew on each call, so the letter spacing of an earlier spaced value does not
  // linger.
  QFont f = AppTheme::font(TypeScale::bodyMedium, spaced ? QFont::Bold : QFont::Normal);
  if (spaced) f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  setFont(f);
  // paintEvent() may cut the text, so the tooltip and the accessible name carry it whole.
  setToolTip(text);
  setAccessibleName(text);
  update();
}

QSize ValueBox::sizeHint() const { return QSize(200, fontMetrics().height() + 12); }
QSize ValueBox::minimumSizeHint() const { return QSize(40, fontMetrics().height() + 12); }

void ValueBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(bg_);
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  p.setPen(fg_);
  p.setFont(font());
  const QRect inner = rect().adjusted(10, 0, -10, 0);
  p.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text_, Qt::ElideRight, inner.width()));
}

// ---- bell -------------------------------------------------------------------------------------

BellButton::BellButton(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("notificationBell"));
  setAutoRaise(true);
  setFixedSize(40, 40);
  setIconSize(QSize(22, 22));
  setFocusPolicy(Qt::StrongFocus);
}

void BellButton::setUnread(int count) {
  unread_ = count;
  update();
}

void BellButton::paintEvent(QPaintEvent* event) {
  QToolButton::paintEvent(event);
  if (unread_ <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(10);
  f.setBold(true);
  const QString label = unread_ > 99 ? QStringLiteral("99+") : QString::number(unread_);
  // The minimum equals the badge's height, so a single digit sits in a full circle. A label 6
  // pixels wide gives 14 and is raised to 16; one of 18 gives 26.
  const int w = std::max(16, QFontMetrics(f).horizontalAdvance(label) + 8);
  const QRect badge(width() - w - 2, 3, w, 16);
  p.setPen(Qt::NoPen);
  p.setBrush(badgeRed());
  p.drawRoundedRect(badge, 8, 8);
  p.setPen(Qt::white);
  p.setFont(f);
  p.drawText(badge, Qt::AlignCenter, label);
}

// ---- lists ------------------------------------------------------------------------------------

bool RowDelegate::dark() const { return scope_.isDark(); }

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* view = qobject_cast<const QListView*>(option.widget);
  // refit() measures with the viewport's width too, so the row heights the view lays out add up to
  // the height the list was given.
  const int width = view ? view->viewport()->width() : option.rect.width();
  return QSize(width, heightFor(index, width));
}

ContentListView::ContentListView(QWidget* parent) : QListView(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setUniformItemSizes(false);
  setResizeMode(QListView::Adjust);
  // contentHeight() adds up row heights alone, so spacing here would push the last rows past the
  // fixed height.
  setSpacing(0);
  setMouseTracking(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
}

// QListView does not take ownership of a delegate, so its creator must keep it alive while the
// list uses it. The typed pointer is kept too because contentHeight() needs heightFor(), which
// Qt's delegate classes lack.
void ContentListView::setRowDelegate(RowDelegate* delegate) {
  delegate_ = delegate;
  setItemDelegate(delegate);
}

// Gives 0 without a model, a delegate or rows. Rows of 40, 40 and 56 pixels give 136.
int ContentListView::contentHeight(int width) const {
  if (!model() || !delegate_) return 0;
  int h = 0;
  const int rows = model()->rowCount();
  for (int r = 0; r < rows; ++r) h += delegate_->heightFor(model()->index(r, 0), width);
  return h;
}

void ContentListView::refit() {
  const int w = viewport()->width() > 0 ? viewport()->width() : width();
  // Noted before the height is set, so that a resize caused by the new height finds this width
  // already fitted.
  fittedWidth_ = w;
  setFixedHeight(contentHeight(w));
  doItemsLayout();
  viewport()->update();
}

void ContentListView::refitIf(bool rowsChanged) {
  if (rowsChanged) {
    refit();
  } else {
    viewport()->update();  // the rows stay; what their painting reads may not
  }
}

void ContentListView::setKeyHandler(KeyHandler handler) {
  keyHandler_ = std::move(handler);
  setFocusPolicy(Qt::StrongFocus);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void ContentListView::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  // keyPressEvent() calls the handler only when there is a current row, so the first row becomes
  // current if none is.
  if (!currentIndex().isValid() && model() && model()->rowCount() > 0) setCurrentIndex(model()->index(0, 0));
}

void ContentListView::keyPressEvent(QKeyEvent* event) {
  if (keyHandler_ && currentIndex().isValid() && keyHandler_(event, currentIndex())) {
    event->accept();
    return;
  }
  const int key = event->key();
  // Tab leaves the list as it leaves any field; the arrows walk the rows.
  if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End) {
    QListView::keyPressEvent(event);
    return;
  }
  // An ignored key goes on to the parent widget; passing it to QListView would start its search by
  // typed letters.
  event->ignore();
}

void ContentListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  // Text wraps by width, so only a new width needs new row heights. Reacting to height as well
  // would answer refit()'s own change.
  if (event->size().width() != event->oldSize().width() && viewport()->width() != fittedWidth_) refit();
}

// ---- collapsible card -------------------------------------------------------------------------

CollapsibleCard::CollapsibleCard(QWidget* child, bool visible, bool reduceMotion, QWidget* parent)
    : QWidget(parent), child_(child), visible_(visible), reduceMotion_(reduceMotion) {
  // No layout: the child keeps its full height at the top and this frame
  // clips it while the frame's height moves.
  child_->setParent(this);
  child_->move(0, 0);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setVisible(visible);
  if (!visible) setMaximumHeight(0);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    setMaximumHeight(std::max(0, v.toInt()));
    updateGeometry();
  });
  // Runs when an animation reaches its end, not when stop() breaks it off midway. Hiding waits
  // until then so that the closing can be seen. An opened card drops its limit so that the child
  // can later grow past the height the animation ended at.
  connect(&animation_, &QVariantAnimation::finished, this, [this] {
    if (!visible_) {
      hide();
    } else {
      setMaximumHeight(QWIDGETSIZE_MAX);
    }
    updateGeometry();
  });
}

int CollapsibleCard::childHeight(int width) const {
  return child_->hasHeightForWidth() ? child_->heightForWidth(width) : child_->sizeHint().height();
}

// With a child 300 high and the limit at 120 the card asks for 120; once the limit is lifted it
// asks for 300.
int CollapsibleCard::heightForWidth(int width) const { return std::min(maximumHeight(), childHeight(width)); }

QSize CollapsibleCard::sizeHint() const {
  const int w = width() > 0 ? width() : child_->sizeHint().width();
  return QSize(child_->sizeHint().width(), heightForWidth(w));
}

QSize CollapsibleCard::minimumSizeHint() const { return QSize(0, 0); }

void CollapsibleCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  child_->setGeometry(0, 0, width(), childHeight(width()));
}

void CollapsibleCard::refresh() {
  // No layout watches the child, and a change in its height alone brings no resizeEvent() here, so
  // its geometry is set by hand.
  child_->setGeometry(0, 0, width(), childHeight(width()));
  updateGeometry();
}

void CollapsibleCard::setCardVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  animation_.stop();
  if (reduceMotion_) {
    setMaximumHeight(visible ? QWIDGETSIZE_MAX : 0);
    setVisible(visible);
    updateGeometry();
    return;
  }
  const int full = childHeight(width() > 0 ? width() : child_->sizeHint().width());
  if (visible) {
    // The limit drops to 0 before show(), or the card could flash at full height before the first
    // step.
    setMaximumHeight(0);
    show();
    animation_.setStartValue(0);
    animation_.setEndValue(full);
    animation_.setDuration(kOpenMs);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
  } else {
    // Closing starts from the height on screen: a card of 300 that has opened only to 120 starts
    // at 120 and does not jump.
    animation_.setStartValue(std::min(full, height()));
    animation_.setEndValue(0);
    animation_.setDuration(kCloseMs);
    animation_.setEasingCurve(QEasingCurve::InCubic);
  }
  animation_.start();
}

void restyle(QWidget* widget, const QString& sheet) {
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

}  // namespace classroom_ui
