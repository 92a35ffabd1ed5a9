/*
 * Draws the quiz's widgets by hand and holds the helpers they share: colours, one-shot animations,
 * page shortcuts and closing a screen. A setter stores its values and asks for a repaint; an
 * animation goes through animate(), whose step changes a field such as scale_, shift_ or value_,
 * and paintEvent reads that field. Animations move the painting and not the widget, so layout and
 * click area stay put. In the widgets whose height follows their text, heightForWidth() repeats
 * sums from paintEvent(), so a change to one needs the same change in the other.
 */
#include "pages/quiz/quiz_widgets.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVariantAnimation>
#include <cmath>

#include "painters/quiz_painters.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"

// The colours are given by position, so their order here must follow the order of the struct's
// fields.
QuizColors QuizColors::of(bool dark) {
  if (dark)
    return {QColor(0x12, 0x17, 0x1E), QColor(0x1E, 0x25, 0x2E), QColor(0xE6, 0xED, 0xF3), QColor(0x9A, 0xA5, 0xB1),
            QColor(0x36, 0x3F, 0x4A)};
  return {QColor(0xF0, 0xF4, 0xF8), QColor(Qt::white), QColor(0x1F, 0x29, 0x33), QColor(0x61, 0x6E, 0x7C),
          QColor(0xD5, 0xDC, 0xE4)};
}

// The arguments change places: callers name the base first, blend() takes the tint first.
QColor QuizColors::mix(const QColor& base, const QColor& tint, double amount) { return blend(tint, base, amount); }

// For style sheets, where alpha is written from 0 to 255: a colour with alpha 30 ends in ", 30)".
QString QuizColors::css(const QColor& color) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

// Calls `step` with a value that runs from 0 to 1 along the curve. With reduced motion it calls
// step(1.0) once, before returning, and gives null, so a step must leave the widget in its final
// look at 1.
QVariantAnimation* animate(QObject* owner, int ms, int curve, bool reduceMotion, std::function<void(double)> step) {
  if (reduceMotion) {
    step(1.0);
    return nullptr;
  }
  auto* a = new QVariantAnimation(owner);
  a->setStartValue(0.0);
  a->setEndValue(1.0);
  a->setDuration(ms);
  // OutBack and OutElastic go past 1 before they settle, so a step must cope with values a little
  // above 1.
  a->setEasingCurve(QEasingCurve::Type(curve));
  QObject::connect(a, &QVariantAnimation::valueChanged, owner, [step](const QVariant& v) { step(v.toDouble()); });
  // Sets the starting look at once, so the widget is not painted in its final look before the
  // first tick.
  step(0.0);
  // The animation deletes itself when it ends, so the returned pointer must not be kept beyond
  // that.
  a->start(QAbstractAnimation::DeleteWhenStopped);
  return a;
}

void installPageKeys(QWidget* page, const QList<int>& keys, std::function<void(int)> handle) {
  for (int key : keys) {
    QList<QKeySequence> sequences{QKeySequence(key)};
    // Qt has separate codes for the main Enter key and the keypad's. Both report Key_Return to the
    // handler, which has one case to deal with.
    if (key == Qt::Key_Return) sequences << QKeySequence(Qt::Key_Enter);
    for (const QKeySequence& sequence : sequences) {
      // Fires while the focus is on the page or a widget inside it, so the page's keys need the
      // focus to stay within the page.
      auto* shortcut = new QShortcut(sequence, page, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
      QObject::connect(shortcut, &QShortcut::activated, page, [handle, key] { handle(key); });
    }
  }
}

// A page shortcut on Enter takes the key before the focused button sees it; this lets the handler
// pass the press on. It gives false when the focus is on no usable button inside the page, so the
// caller can do something else with the key.
bool clickFocusedButton(QWidget* page) {
  auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  if (!b || !page->isAncestorOf(b) || !b->isEnabled() || !b->isVisible()) return false;
  b->click();
  return true;
}

void closeQuizScreen(AppScope& scope, QWidget* page) {
  // Pops only when this page is the router's current screen, so that another screen is not removed
  // in its place. Without a router, or when pop() returns false, the page is closed as a plain
  // widget.
  if (Router* router = scope.router(); router && router->currentScreen() == page && router->pop()) return;
  page->close();
}

// ---- LevelChip ------------------------------------------------------------------------------------

LevelChip::LevelChip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("levelChip"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Gives the chip a text from the start, so its size hint and accessible name are never empty.
  setLevel(1);
}

void LevelChip::setLevel(int level) {
  text_ = QStringLiteral("Level %1").arg(level);
  setAccessibleName(text_);
  // The fixed size policy takes the width from sizeHint(), which grows with the text, so the
  // layout has to ask again.
  updateGeometry();
  update();
}

QSize LevelChip::sizeHint() const {
  const QFontMetrics fm(AppTheme::font(13, QFont::DemiBold));
  // 32 px lie left of the text (10 margin, 16 icon, 6 gap) and 12 right of it. paintEvent() starts
  // the text at 32 and lets it run to 8 px from the edge, which leaves 4 px to spare.
  return {fm.horizontalAdvance(text_) + 44, 30};
}

void LevelChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QuizColors::teal());
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  paintIcon(p, Icon::category, QRectF(10, (height() - 16) / 2.0, 16, 16), Qt::white);
  p.setPen(Qt::white);
  p.setFont(AppTheme::font(13, QFont::DemiBold));
  p.drawText(QRectF(32, 0, width() - 40, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

// ---- QuizBigButton --------------------------------------------------------------------------------

QuizBigButton::QuizBigButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(56);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void QuizBigButton::setLook(const QString& text, Icon icon, const QColor& color) {
  setText(text);
  setAccessibleName(text);
  icon_ = icon;
  color_ = color;
  update();
}

// Grows the button from nothing, a little past full size, and back to 1. It can be clicked over
// its whole area meanwhile.
void QuizBigButton::enter(bool reduceMotion) {
  animate(this, 600, QEasingCurve::OutBack, reduceMotion, [this](double v) {
    scale_ = v;
    update();
  });
}

void QuizBigButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Moves the origin to the middle, scales, and moves it back, so the button grows from its centre
  // and not from its top left corner.
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(scale_, scale_);
  p.translate(-width() / 2.0, -height() / 2.0);
  const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  QColor fill = isEnabled() ? color_ : QColor(0xB0, 0xB8, 0xC1);
  if (hover_ && isEnabled()) fill = fill.darker(108);
  // An outlined button uses its colour for border and text; a filled one has white text.
  const QColor ink = outlined_ ? fill : QColor(Qt::white);
  if (outlined_) {
    p.setPen(QPen(fill, 1.5));
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
  }
  p.drawRoundedRect(r, 14, 14);
  // The button paints itself without the style, so the focus mark must be drawn here or keyboard
  // users would not see it.
  if (hasFocus()) {
    p.setPen(QPen(withAlpha(outlined_ ? fill : QColor(0x1F, 0x29, 0x33), 160), 2, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 10, 10);
  }
  const QFont f = AppTheme::font(16, QFont::DemiBold);
  const int textW = QFontMetrics(f).horizontalAdvance(text());
  const int iconW = icon_ == Icon::none ? 0 : 22 + 10;
  // Centres icon and text as one group. In a button 332 px wide with a text of 100 and an icon
  // part of 32, the icon starts at 100 and the text at 132.
  const double x = (width() - textW - iconW) / 2.0;
  if (icon_ != Icon::none) paintIcon(p, icon_, QRectF(x, (height() - 22) / 2.0, 22, 22), ink);
  p.setPen(ink);
  p.setFont(f);
  p.drawText(QRectF(x + iconW, 0, textW + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- OptionTile -----------------------------------------------------------------------------------

namespace {
// Shared by heightForWidth() and paintEvent(), so that measuring and painting use the same sizes.
constexpr int kTilePad = 16;
constexpr int kBadge = 34;
constexpr int kMarkIcon = 24;
QFont optionFont() { return AppTheme::font(16); }
}  // namespace

OptionTile::OptionTile(int index, QWidget* parent) : QAbstractButton(parent), index_(index) {
  setObjectName(QStringLiteral("option_%1").arg(index));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag the layout would not ask heightForWidth(), and long options would be cut
  // off.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void OptionTile::setOption(const QString& text, Mark mark, bool dark) {
  // Mark and theme do not affect the height, so a new layout is needed for a new text alone.
  const bool changed = text != text_;
  text_ = text;
  mark_ = mark;
  dark_ = dark;
  // Tiles are reused for the next question. This clears the growth a right answer left behind, as
  // pulse() ends at 1.08 and not at 1.
  if (mark == Mark::neutral) {
    scale_ = 1.0;
    shift_ = 0.0;
  }
  // The letter comes from the index: 0 gives "A", 2 gives "C".
  setAccessibleName(QString(QChar(u'A' + index_)) + QStringLiteral(". ") + text);
  setCursor(mark == Mark::neutral ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (changed) updateGeometry();
  update();
}

// Grows the tile by 8 percent and leaves it so until setOption() makes it neutral again.
void OptionTile::pulse(bool reduceMotion) {
  animate(this, 800, QEasingCurve::InOutQuad, reduceMotion, [this](double v) {
    scale_ = 1.0 + 0.08 * v;
    update();
  });
}

// Two full swings of up to 6 px: v = 1/8 gives +6, 3/8 gives -6, and at 1 the sine is back to 0,
// so the tile ends in place.
void OptionTile::shake(bool reduceMotion) {
  animate(this, 600, QEasingCurve::OutElastic, reduceMotion, [this](double v) {
    shift_ = 6.0 * std::sin(4.0 * M_PI * v);
    update();
  });
}

// A tile 400 px wide leaves 280 for the text: 6 for the inset, 32 padding, 34 badge, 14 gap, 24
// mark and 10 gap are taken off. paintEvent() has 281.5, or 280.5 with the thick border, so the
// painted text does not need more lines than were measured.
int OptionTile::heightForWidth(int width) const {
  // The text wraps as painted (before the tile's scale), and the tile keeps that height.
  const int textW = std::max(40, width - 6 - 2 * kTilePad - kBadge - 14 - kMarkIcon - 10);
  const QRect b = QFontMetrics(optionFont()).boundingRect(QRect(0, 0, textW, 10000), Qt::TextWordWrap, text_);
  return std::max(kBadge, b.height()) + 2 * 14 + 6;
}

void OptionTile::paintEvent(QPaintEvent*) {
  const QuizColors c = QuizColors::of(dark_);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Applied before the scale, so the shake moves by real pixels whatever the tile's size.
  p.translate(shift_, 0);
  const QRectF full = QRectF(rect()).adjusted(3, 3, -3, -3);
  p.translate(full.center());
  // At rest the tile fills 1/1.08 of its box, so the pulse can grow it to the box.
  p.scale(scale_ / 1.08, scale_ / 1.08);
  p.translate(-full.center());
  // The neutral look; the cases below change just what differs from it.
  QColor fill = c.card, border = c.border, badge = c.border, badgeInk = c.muted, ink = c.text;
  double borderW = 1.5;
  Icon mark = Icon::none;
  switch (mark_) {
    case Mark::neutral:
      // Hover and focus show on a neutral tile alone, since an answered one is no longer a choice.
      if (hover_ || hasFocus()) border = QuizColors::teal();
      break;
    case Mark::correct:
      fill = QuizColors::mix(c.card, QuizColors::green(), dark_ ? 0.22 : 0.12);
      border = badge = QuizColors::green();
      badgeInk = Qt::white;
      borderW = 2.5;
      mark = Icon::checkCircle;
      break;
    case Mark::wrong:
      fill = QuizColors::mix(c.card, QuizColors::red(), dark_ ? 0.22 : 0.10);
      border = badge = QuizColors::red();
      badgeInk = Qt::white;
      borderW = 2.5;
      mark = Icon::close;
      break;
    case Mark::muted:
      ink = c.muted;
      break;
  }
  // The pen is centred on the outline, so half its width is taken off. The outer edge then stays
  // in place when the border goes from 1.5 to 2.5.
  const QRectF r = full.adjusted(borderW / 2, borderW / 2, -borderW / 2, -borderW / 2);
  p.setPen(QPen(border, borderW));
  p.setBrush(fill);
  p.drawRoundedRect(r, 14, 14);
  const QRectF badgeBox(r.left() + kTilePad - 3, r.center().y() - kBadge / 2.0, kBadge, kBadge);
  p.setPen(Qt::NoPen);
  p.setBrush(badge);
  p.drawEllipse(badgeBox);
  p.setPen(badgeInk);
  p.setFont(AppTheme::font(15, QFont::Bold));
  p.drawText(badgeBox, Qt::AlignCenter, QString(QChar(u'A' + index_)));
  const double textLeft = badgeBox.right() + 14;
  // Room for the mark is kept even when there is none, so the text does not wrap anew when the
  // answer shows.
  const QRectF textBox(textLeft, r.top(), r.right() - kTilePad - kMarkIcon - 10 - textLeft, r.height());
  p.setPen(ink);
  p.setFont(optionFont());
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text_);
  if (mark != Icon::none) {
    const QRectF box(r.right() - kTilePad - kMarkIcon + 3, r.center().y() - kMarkIcon / 2.0, kMarkIcon, kMarkIcon);
    if (mark == Icon::close) {  // a cancel mark: a cross in a filled circle
      p.setPen(Qt::NoPen);
      p.setBrush(border);
      p.drawEllipse(box.adjusted(1, 1, -1, -1));
      paintIcon(p, Icon::close, box.adjusted(5, 5, -5, -5), Qt::white);
    } else {
      paintIcon(p, mark, box, border);
    }
  }
}

// ---- TextCard -------------------------------------------------------------------------------------

TextCard::TextCard(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void TextCard::setContent(const QString& tag, const QString& text, const QColor& accent, const QColor& ground,
                          const QColor& ink, Icon icon, bool bigTag) {
  tag_ = tag;
  text_ = text;
  accent_ = accent;
  ground_ = ground;
  ink_ = ink;
  icon_ = icon;
  bigTag_ = bigTag;
  setAccessibleName(tag + QStringLiteral(": ") + text);
  // Text and tag size both affect the height, so the layout must ask again.
  updateGeometry();
  update();
}

void TextCard::slideIn(bool reduceMotion) {
  animate(this, 500, QEasingCurve::OutCubic, reduceMotion, [this](double v) {
    // Starts 30 percent of the width to the right, 120 px for a card of 400, and ends at 0. The
    // width is read at every step, so a resize on the way is followed.
    dx_ = (1.0 - v) * 0.3 * width();
    opacity_ = v;
    update();
  });
}

// Comes up from 20 px below while fading in; dx_ is left alone, as slideIn() owns it.
void TextCard::riseIn(bool reduceMotion) {
  animate(this, 500, QEasingCurve::OutCubic, reduceMotion, [this](double v) {
    dy_ = (1.0 - v) * 20.0;
    opacity_ = v;
    update();
  });
}

// Adds top margin, tag, gap, text and bottom margin: a text 40 px high under a small tag gives 20
// + 24 + 12 + 40 + 22 = 118. Painting then has 46 px for the text, 6 more than measured.
int TextCard::heightForWidth(int width) const {
  const QRect b = QFontMetrics(AppTheme::font(textPx_)).boundingRect(QRect(0, 0, std::max(40, width - 48), 10000), Qt::TextWordWrap, text_);
  const int tagH = bigTag_ ? 28 : 24;
  return 20 + tagH + 12 + b.height() + 22;
}

void TextCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Fades everything drawn below as well, text and icon included.
  p.setOpacity(opacity_);
  p.translate(dx_, dy_);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(withAlpha(accent_, 70), 1));
  p.setBrush(ground_);
  p.drawRoundedRect(r, 18, 18);
  double x = 24;
  const double tagTop = 20;
  if (bigTag_) {
    if (icon_ != Icon::none) {
      paintIcon(p, icon_, QRectF(x, tagTop + 1, 26, 26), accent_);
      // Moves the tag past the icon, 26 px wide with a gap of 8.
      x += 34;
    }
    p.setPen(accent_);
    p.setFont(AppTheme::font(18, QFont::Bold));
    p.drawText(QRectF(x, tagTop, width() - x - 24, 28), Qt::AlignVCenter | Qt::AlignLeft, tag_);
  } else {
    const QFont f = AppTheme::font(12, QFont::Bold);
    const QRectF pill(x, tagTop, QFontMetrics(f).horizontalAdvance(tag_) + 20, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(accent_, 36));
    p.drawRoundedRect(pill, 12, 12);
    p.setPen(accent_);
    p.setFont(f);
    p.drawText(pill, Qt::AlignCenter, tag_);
  }
  p.setPen(ink_);
  p.setFont(AppTheme::font(textPx_, bigTag_ ? QFont::Normal : QFont::DemiBold));
  // The same 20 + tag + 12 as in heightForWidth().
  const double top = tagTop + (bigTag_ ? 28 : 24) + 12;
  p.drawText(QRectF(24, top, width() - 48, height() - top - 16), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap, text_);
}

// ---- ScoreCircle ----------------------------------------------------------------------------------

ScoreCircle::ScoreCircle(QWidget* parent) : QWidget(parent) { setFixedSize(160, 160); }

// The fields are set first because animate() calls its step before it returns. Number and ring
// both come from value_, so they count up together: for 90 percent, a step at 0.5 gives 0.45 and
// shows "45%".
void ScoreCircle::show(int percent, const QColor& from, const QColor& to, const QString& caption, bool reduceMotion) {
  percent_ = percent;
  from_ = from;
  to_ = to;
  caption_ = caption;
  setAccessibleName(QStringLiteral("%1% %2").arg(percent).arg(caption));
  animate(this, 1200, QEasingCurve::OutCubic, reduceMotion, [this](double v) {
    value_ = v * percent_ / 100.0;
    update();
  });
}

void ScoreCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, from_);
  g.setColorAt(1, to_);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QRectF(rect()));
  const QRectF ring((width() - 130) / 2.0, (height() - 130) / 2.0, 130, 130);
  paintProgressRing(p, ring, value_, withAlpha(Qt::white, 70), Qt::white, 9);
  p.setPen(Qt::white);
  // From 0.995 on the number rounds to 100, and the third digit needs a smaller font to fit inside
  // the ring.
  p.setFont(AppTheme::font(value_ >= 0.995 ? 27 : 30, QFont::Bold));
  p.drawText(QRectF(0, 42, width(), 46), Qt::AlignCenter, QStringLiteral("%1%").arg(std::lround(value_ * 100)));
  p.setFont(AppTheme::font(14, QFont::DemiBold));
  p.drawText(QRectF(0, 90, width(), 24), Qt::AlignCenter, caption_);
}

// ---- ConfettiBand ---------------------------------------------------------------------------------

ConfettiBand::ConfettiBand(QWidget* parent) : QWidget(parent) {
  setFixedHeight(120);
  // Clicks pass through the band to whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ConfettiBand::start(bool reduceMotion) {
  const double total = confettiDurationMs();
  animate(this, int(total), QEasingCurve::Linear, reduceMotion, [this, total](double v) {
    // The painter works in milliseconds, so the fraction is turned back into elapsed time; the
    // linear curve keeps it even. With reduced motion the time jumps straight to the end.
    elapsed_ = v * total;
    update();
  });
}

void ConfettiBand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The pieces are worked out anew from width and time at each paint, so the band stores nothing
  // but the time.
  paintConfetti(p, confettiPieces(width(), elapsed_));
}

// ---- ProgressStrip --------------------------------------------------------------------------------

ProgressStrip::ProgressStrip(int height, QWidget* parent) : QWidget(parent) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressStrip::setValue(double value, const QColor& fill, const QColor& track) {
  // Keeps the fill inside the track whatever the caller passes.
  value_ = std::clamp(value, 0.0, 1.0);
  fill_ = fill;
  track_ = track;
  update();
}

void ProgressStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const double rad = height() / 2.0;
  p.setBrush(track_);
  p.drawRoundedRect(QRectF(rect()), rad, rad);
  if (value_ > 0) {
    p.setBrush(fill_);
    // The fill is at least as wide as it is high, so its rounded ends keep their shape: at 0.02 of
    // 200 px, a strip 8 px high shows 8 px and not 4. A value of 0 draws no fill.
    p.drawRoundedRect(QRectF(0, 0, std::max(double(height()), width() * value_), height()), rad, rad);
  }
}
