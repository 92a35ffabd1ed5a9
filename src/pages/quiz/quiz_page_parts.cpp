/*
 * Draws the quiz page's module cards, level chips, progress ring and level badges. Pass counts and
 * level looks come in through the setters, which store them, update what accessibility tools read
 * and ask for a repaint; the paint handlers then draw from those stored fields. Chip and badge
 * colours arrive the same way, so a control needs its setter called once before its look means
 * anything. QuizModuleLook turns a module's position into its colours and icon, and a mobile card
 * hands them down to its five badges and reports their clicks as levelChosen. Glow, fade and press
 * values change step by step in animation callbacks, each of which repaints.
 */
#include "pages/quiz/quiz_page_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "pages/quiz/quiz_page.h"
#include "pages/quiz/quiz_widgets.h"
#include "painters/icons.h"
#include "painters/quiz_painters.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"

namespace {
// Without a current AppScope this is false, so the animations run in full.
bool reducedMotion() { return AppScope::current() && AppScope::current()->reduceMotion(); }

// A locked level takes no clicks and no focus.
void setUnlocked(QWidget* level, bool unlocked) {
  level->setEnabled(unlocked);
  level->setFocusPolicy(unlocked ? Qt::StrongFocus : Qt::NoFocus);
  level->setCursor(unlocked ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}
}  // namespace

// The palette repeats after six modules, so position 7 gets entry 1. Since % keeps the sign in
// C++, 6 is added and the remainder taken again: -1 gives -1, then 5, a valid index. The 6 must
// match the number of entries in the table, or the index could run past its end or skip entries.
QuizModuleLook QuizModuleLook::at(int position) {
  static const QuizModuleLook looks[] = {
      {QColor(0x4F, 0xC3, 0xF7), QColor(0x02, 0x88, 0xD1), int(Icon::lightbulb)},
      {QColor(0x81, 0xC7, 0x84), QColor(0x38, 0x8E, 0x3C), int(Icon::connectedBoxes)},
      {QColor(0xFF, 0xB7, 0x4D), QColor(0xF5, 0x7C, 0x00), int(Icon::tune)},
      {QColor(0xBA, 0x68, 0xC8), QColor(0x7B, 0x1F, 0xA2), int(Icon::refresh)},
      {QColor(0xE5, 0x73, 0x73), QColor(0xD3, 0x2F, 0x2F), int(Icon::function)},
      {QColor(0x4D, 0xB6, 0xAC), QColor(0x00, 0x79, 0x6B), int(Icon::category)},
  };
  return looks[((position % 6) + 6) % 6];
}

// The pixmap has twice the pixels in each direction but a device pixel ratio of 2, so all drawing
// below stays in logical units: size 56 makes 112 x 112 pixels that show as 56 x 56 and stay sharp
// on dense screens.
QPixmap QuizModuleLook::tile(int size) const {
  QPixmap pixmap(size * 2, size * 2);
  pixmap.setDevicePixelRatio(2.0);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, size, size);
  g.setColorAt(0, light);
  g.setColorAt(1, dark);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(0, 0, size, size), size * 0.28, size * 0.28);
  paintIcon(p, Icon(icon), QRectF(size * 0.25, size * 0.25, size * 0.5, size * 0.5), Qt::white);
  return pixmap;
}

// ---- DesktopSidebarCard ---------------------------------------------------------------------------

DesktopSidebarCard::DesktopSidebarCard(const Module& module, int position, QWidget* parent)
    : QAbstractButton(parent), title_(module.title), position_(position) {
  setObjectName(QStringLiteral("sidebarCard_%1").arg(module.id));
  setFixedHeight(80);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(module.title);
}

// The pass count, the flags and the accessible text apply at once; the glow moves only when the
// selection changes, so a refresh with the same selection does not restart it. A locked card also
// gives up keyboard focus, to match the clicks it refuses.
void DesktopSidebarCard::setState(int passedLevels, bool selected, bool active, bool locked) {
  const bool wasSelected = selected_;
  passed_ = passedLevels;
  selected_ = selected;
  active_ = active;
  locked_ = locked;
  setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
  setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
  setAccessibleDescription(QStringLiteral("%1/5 level").arg(passedLevels) + (active ? QStringLiteral(", Aktif") : QString()));
  if (selected != wasSelected) {
    const bool reduce = reducedMotion();
    // The animation starts from the glow reached so far, so a quick change of selection does not
    // jump. From 0.4, halfway through, selecting gives 0.4 + 0.6 * 0.5 = 0.7 and deselecting gives
    // 0.4 * 0.5 = 0.2.
    const double from = glow_;
    animate(this, 1200, QEasingCurve::OutCubic, reduce, [this, from, selected](double v) {
      glow_ = selected ? from + (1 - from) * v : from * (1 - v);
      update();
    });
  }
  update();
}

void DesktopSidebarCard::mousePressEvent(QMouseEvent* e) {
  if (locked_) return;  // a card of another module takes no clicks while a level runs
  QAbstractButton::mousePressEvent(e);
}

void DesktopSidebarCard::keyPressEvent(QKeyEvent* e) {
  if (locked_) return;
  // Return and Enter click the card here and the event stays accepted, so Qt does not pass it on
  // to the parent widget as well. Other keys, such as Space, are left to the base class.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(e);
}

void DesktopSidebarCard::paintEvent(QPaintEvent*) {
  const QuizModuleLook look = QuizModuleLook::at(position_);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(2, 3, -2, -3);
  // Opacity applies to everything painted after it, so this one line dims the whole card, text and
  // bar included.
  if (locked_) p.setOpacity(0.4);
  if (selected_) {
    for (int k = 3; k >= 1; --k) {  // the glow
      p.setPen(Qt::NoPen);
      // The widest and faintest layer goes first and the smaller, denser ones on top, which makes
      // the glow fade outwards. At full glow, k = 3 reaches 4.5 px beyond the card with alpha 15,
      // and k = 1 reaches 1.5 px with alpha 31.
      p.setBrush(withAlpha(look.light, int((0.15 + 0.1 * glow_) * 255 / (k + 1))));
      const double s = (16 + 8 * glow_) / 8.0 * k;
      p.drawRoundedRect(r.adjusted(-s / 2, -s / 2, s / 2, s / 2), 14 + s / 2, 14 + s / 2);
    }
    // An opaque base covers the glow layers inside the card; without it they would show through
    // the translucent tint. The tint's brush and pen set next are used by the drawRoundedRect call
    // that all three branches share.
    p.setBrush(QColor(0x0D, 0x11, 0x17));
    p.drawRoundedRect(r, 14, 14);
    p.setBrush(withAlpha(look.light, 31));
    p.setPen(QPen(withAlpha(look.light, 128), 2));
  } else if (active_) {
    p.setBrush(withAlpha(Qt::white, hover_ ? 14 : 6));
    p.setPen(QPen(withAlpha(QColor(0xFF, 0xB7, 0x4D), 102), 1.5));
  } else {
    p.setBrush(withAlpha(Qt::white, hover_ || hasFocus() ? 14 : 5));
    p.setPen(hasFocus() ? QPen(withAlpha(Qt::white, 90), 1.5) : Qt::NoPen);
  }
  p.drawRoundedRect(r, 14, 14);
  const QRectF circle(r.left() + 14, r.center().y() - 20, 40, 40);
  if (locked_) {
    paintIcon(p, Icon::lock, circle.adjusted(8, 8, -8, -8), withAlpha(Qt::white, 120));
  } else {
    QLinearGradient g(circle.topLeft(), circle.bottomRight());
    g.setColorAt(0, look.light);
    g.setColorAt(1, look.dark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(circle);
    paintIcon(p, Icon(look.icon), circle.adjusted(9, 9, -9, -9), Qt::white);
  }
  const double x = circle.right() + 14;
  // The "Aktif" tag starts 62 px from the right edge, so text on an active card stops at 70 px and
  // keeps 8 px clear of it. The progress bar keeps its full width, because it lies below the tag:
  // the tag ends 34 px from the top and the bar starts at 40.
  const double right = r.right() - (active_ ? 70 : 14);
  const QFont titleFont = AppTheme::font(14, QFont::DemiBold);
  p.setFont(titleFont);
  p.setPen(selected_ ? QColor(Qt::white) : QColor(0xC9, 0xD1, 0xD9));
  p.drawText(QRectF(x, r.top() + 12, right - x, 22), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetrics(titleFont).elidedText(title_, Qt::ElideRight, int(right - x)));
  const QRectF bar(x, r.top() + 40, r.right() - 14 - x, 4);
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(Qt::white, 30));
  p.drawRoundedRect(bar, 2, 2);
  if (passed_ > 0) {
    p.setBrush(look.light);
    // Each passed level fills a fifth of the bar: 2 passed on a 200 px bar gives 80 px. Nothing is
    // drawn at zero.
    p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * passed_ / 5.0, bar.height()), 2, 2);
  }
  p.setFont(AppTheme::font(12));
  p.setPen(QColor(0x8B, 0x94, 0x9E));
  p.drawText(QRectF(x, r.top() + 50, right - x, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1/5 level").arg(passed_));
  if (active_) {
    const QRectF tag(r.right() - 62, r.top() + 12, 50, 22);
    p.setBrush(QColor(0xFF, 0xB7, 0x4D));
    p.drawRoundedRect(tag, 11, 11);
    p.setPen(QColor(0x3E, 0x27, 0x00));
    p.setFont(AppTheme::font(11, QFont::Bold));
    p.drawText(tag, Qt::AlignCenter, QStringLiteral("Aktif"));
  }
}

// ---- LevelSelectorChip ----------------------------------------------------------------------------

LevelSelectorChip::LevelSelectorChip(int level, QWidget* parent) : QAbstractButton(parent) {
  look_.level = level;
  setObjectName(QStringLiteral("levelChip_%1").arg(level));
  setFixedHeight(48);
  setMinimumWidth(96);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
}

// A best score of 0 counts as no score and is left out, so the text is "Level 2" or "Level 2
// 80%".
QString LevelSelectorChip::label() const {
  return QStringLiteral("Level %1").arg(look_.level) + (look_.best > 0 ? QStringLiteral("  %1%").arg(look_.best) : QString());
}

// Stores the new look and fades to it from whatever is on screen, even in the middle of an earlier
// fade. The look's level number replaces the one given to the constructor.
void LevelSelectorChip::setState(const LevelLook& look, bool selected, const QColor& light, const QColor& deep, bool darkTheme) {
  const bool first = !painted_;
  // current() works from the fields overwritten just below, so the old paint has to be taken
  // first. Before the first call there is no earlier look, and the chip appears without a fade.
  const Paint before = painted_ ? current() : Paint{};
  look_ = look;
  selected_ = selected;
  light_ = light;
  deep_ = deep;
  dark_ = darkTheme;
  setUnlocked(this, look.unlocked);
  setAccessibleName(label() + (look.passed ? QStringLiteral(", lulus") : look.unlocked ? QString() : QStringLiteral(", terkunci")));
  painted_ = true;
  const Paint after = paintFor();
  // Only fill, border colour and shadow decide whether a fade is worth running. If they are equal,
  // the new paint also becomes the starting point, so a change in ink alone shows at once.
  if (first || (before.fill == after.fill && before.border == after.border && before.shadow == after.shadow)) {
    from_ = after;
    fade_ = 1;
    update();
    return;
  }
  from_ = before;
  animate(this, 250, QEasingCurve::OutCubic, reducedMotion(), [this](double v) {
    fade_ = v;
    update();
  });
}

// The paint as it stands at this moment of the fade. With fade_ at 0.4, a border going from 1 to 2
// px is 1.4 px wide. paintEvent does the same sums, so a change to the blending has to be made in
// both, or a fade that is interrupted will jump.
LevelSelectorChip::Paint LevelSelectorChip::current() const {
  const Paint to = paintFor();
  return {blend(to.fill, from_.fill, fade_), blend(to.border, from_.border, fade_), blend(to.ink, from_.ink, fade_),
          from_.borderWidth + (to.borderWidth - from_.borderWidth) * fade_, from_.shadow + (to.shadow - from_.shadow) * fade_};
}

// The target look without any fade. The lock is tested before the pass, so a locked level looks
// locked even if it was passed. Selection is laid over the result: it tints the fill already
// chosen, so a selected passed chip still shows some of its green.
LevelSelectorChip::Paint LevelSelectorChip::paintFor() const {
  const QuizColors c = QuizColors::of(dark_);
  Paint paint{c.card, c.border, c.text, 1.0, 0.0};
  if (!look_.unlocked) {
    paint.fill = dark_ ? QColor(0x2A, 0x31, 0x3A) : QColor(0xE4, 0xE8, 0xEC);
    paint.ink = c.muted;
  } else if (look_.passed) {
    paint.fill = QuizColors::mix(c.card, QuizColors::green(), dark_ ? 0.22 : 0.14);
    paint.border = withAlpha(QuizColors::green(), 140);
    paint.ink = dark_ ? QColor(0xA5, 0xD6, 0xA7) : QColor(0x2E, 0x7D, 0x32);
  }
  if (selected_) {
    paint.fill = QuizColors::mix(paint.fill, light_, 0.25);
    paint.border = deep_;
    paint.borderWidth = 2;
    paint.shadow = 1;
  }
  return paint;
}

void LevelSelectorChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(2, 3, -2, -3);
  // The look moves from the last one to this one (250 ms).
  const Paint to = paintFor();
  const double t = fade_;
  const QColor fill = blend(to.fill, from_.fill, t);
  QColor border = blend(to.border, from_.border, t);
  const QColor ink = blend(to.ink, from_.ink, t);
  const double borderW = from_.borderWidth + (to.borderWidth - from_.borderWidth) * t;
  const double shadow = from_.shadow + (to.shadow - from_.shadow) * t;
  const Icon icon = !look_.unlocked ? Icon::lock : look_.passed ? Icon::star : Icon::play;
  if (shadow > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(deep_, int(40 * shadow)));
    p.drawRoundedRect(r.adjusted(-2, 0, 2, 3), 14, 14);
  }
  // Set after the blend, so the focus colour appears at full strength at once instead of fading
  // in.
  if (hasFocus()) border = QuizColors::teal();
  p.setPen(QPen(border, borderW));
  p.setBrush(fill);
  p.drawRoundedRect(r, 12, 12);
  const QFont f = AppTheme::font(13, QFont::DemiBold);
  const QString text = QStringLiteral("Level %1").arg(look_.level);
  const QString best = look_.best > 0 ? QStringLiteral("%1%").arg(look_.best) : QString();
  const QFont bf = AppTheme::font(12, QFont::Bold);
  // Adds up icon, gap, text and the optional score so that the group can be centred. With a 50 px
  // text and a 28 px score it is 18 + 6 + 50 + 6 + 28 = 108, so drawing starts 54 px left of the
  // centre. The steps of x below must use the same gaps, or the group drifts off centre.
  const int w = 18 + 6 + QFontMetrics(f).horizontalAdvance(text) + (best.isEmpty() ? 0 : 6 + QFontMetrics(bf).horizontalAdvance(best));
  double x = r.center().x() - w / 2.0;
  paintIcon(p, icon, QRectF(x, r.center().y() - 9, 18, 18), look_.passed && look_.unlocked ? QColor(0xF9, 0xA8, 0x25) : ink);
  x += 24;
  p.setPen(ink);
  p.setFont(f);
  p.drawText(QRectF(x, r.top(), 200, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
  if (!best.isEmpty()) {
    x += QFontMetrics(f).horizontalAdvance(text) + 6;
    p.setFont(bf);
    p.setPen(look_.passed ? ink : deep_);
    p.drawText(QRectF(x, r.top(), 80, r.height()), Qt::AlignVCenter | Qt::AlignLeft, best);
  }
}

// ---- ModuleRing -----------------------------------------------------------------------------------

ModuleRing::ModuleRing(int size, QWidget* parent) : QWidget(parent) { setFixedSize(size, size); }

// Takes a count of levels, not a percentage: each of the five is worth 20, so 3 shows as 60% and
// fills 0.6 of the ring. The count should stay within 0 to 5.
void ModuleRing::setValue(int passedLevels, const QColor& fill, const QColor& track, const QColor& ink) {
  passed_ = passedLevels;
  fill_ = fill;
  track_ = track;
  ink_ = ink;
  setAccessibleName(QStringLiteral("%1%").arg(passedLevels * 20));
  update();
}

void ModuleRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintProgressRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), passed_ / 5.0, track_, fill_, 7);
  p.setPen(ink_);
  p.setFont(AppTheme::font(16, QFont::Bold));
  p.drawText(rect(), Qt::AlignCenter, QStringLiteral("%1%").arg(passed_ * 20));
}

// ---- LevelBadge -----------------------------------------------------------------------------------

LevelBadge::LevelBadge(int level, QWidget* parent) : QAbstractButton(parent) {
  look_.level = level;
  setObjectName(QStringLiteral("levelBadge_%1").arg(level));
  setFixedSize(58, 82);
  setFocusPolicy(Qt::StrongFocus);
}

void LevelBadge::setState(const LevelLook& look, const QColor& light, const QColor& deep, bool darkTheme) {
  // Read before look_ is replaced, because the pulse may start only when the level turns from not
  // passed to passed. Otherwise every refresh of a passed badge would add another endless
  // animation.
  const bool wasPassed = look_.passed;
  look_ = look;
  light_ = light;
  deep_ = deep;
  dark_ = darkTheme;
  setUnlocked(this, look.unlocked);
  setAccessibleName(QStringLiteral("Lv %1").arg(look.level) + (look.best > 0 ? QStringLiteral(" %1%").arg(look.best) : QString()));
  if (look.passed && !wasPassed) {
    // A passed badge glows on, forward and back (1500 ms each way); still at its brightest without motion.
    glow_ = 1.0;
    if (!reducedMotion()) {
      auto* pulse = new QVariantAnimation(this);
      pulse->setObjectName(QStringLiteral("badgeGlow"));
      // One loop covers the way up and the way back. The easing applies to the loop as a whole, so
      // the glow lingers near 0 and moves fastest around its peak: about 0.29 after 750 ms, 1.0
      // after 1500 ms.
      pulse->setDuration(3000);
      pulse->setStartValue(0.0);
      pulse->setKeyValueAt(0.5, 1.0);
      pulse->setEndValue(0.0);
      pulse->setEasingCurve(QEasingCurve::InOutSine);
      pulse->setLoopCount(-1);
      connect(pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        glow_ = v.toDouble();
        update();
      });
      // With a loop count of -1 the pulse does not end by itself. It is deleted once setState
      // stops it for a level that is no longer passed, or together with the badge that is its
      // parent.
      pulse->start(QAbstractAnimation::DeleteWhenStopped);
    }
  }
  if (!look.passed) {
    if (auto* pulse = findChild<QVariantAnimation*>(QStringLiteral("badgeGlow"))) pulse->stop();
    // Comes after the stop, since a stopped animation leaves glow_ at its last value.
    glow_ = 0;
  }
  update();
}

void LevelBadge::paintEvent(QPaintEvent*) {
  const QuizColors c = QuizColors::of(dark_);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF circle((width() - 48) / 2.0, 4, 48, 48);
  const QColor green(0x43, 0xA0, 0x47);
  // Unlike the chip, the badge tests the pass first, so a passed level shows its star whatever the
  // lock says.
  if (look_.passed) {
    p.setPen(Qt::NoPen);
    // The halo grows from 3 px and alpha 36 at no glow to 5 px and alpha 60 at full glow. Five
    // pixels is just what the 58 px badge leaves on either side of its 48 px circle.
    p.setBrush(withAlpha(green, int((0.3 + 0.2 * glow_) * 120)));
    p.drawEllipse(circle.adjusted(-3 - 2 * glow_, -3 - 2 * glow_, 3 + 2 * glow_, 3 + 2 * glow_));
    QLinearGradient g(circle.topLeft(), circle.bottomRight());
    g.setColorAt(0, QColor(0x81, 0xC7, 0x84));
    g.setColorAt(1, green);
    p.setBrush(g);
    p.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 2.5));
    p.drawEllipse(circle);
    paintIcon(p, Icon::star, circle.adjusted(12, 12, -12, -12), Qt::white);
  } else if (look_.unlocked) {
    p.setPen(QPen(hasFocus() ? QuizColors::teal() : deep_, 2.5));
    p.setBrush(QuizColors::mix(c.card, light_, 0.25));
    p.drawEllipse(circle);
    p.setPen(dark_ ? light_ : deep_);
    p.setFont(AppTheme::font(18, QFont::Bold));
    p.drawText(circle, Qt::AlignCenter, QString::number(look_.level));
  } else {
    p.setPen(QPen(c.border, 1.5));
    p.setBrush(dark_ ? QColor(0x2A, 0x31, 0x3A) : QColor(0xE4, 0xE8, 0xEC));
    p.drawEllipse(circle);
    paintIcon(p, Icon::lock, circle.adjusted(14, 14, -14, -14), c.muted);
  }
  p.setFont(AppTheme::font(12, QFont::DemiBold));
  p.setPen(look_.passed ? (dark_ ? QColor(0xA5, 0xD6, 0xA7) : QColor(0x2E, 0x7D, 0x32)) : c.muted);
  // The two text rows fill the rest of the fixed height: 54 to 68 for the level and 68 to 82 for
  // the score. Larger fonts would need a taller badge.
  p.drawText(QRectF(0, 54, width(), 14), Qt::AlignCenter, QStringLiteral("Lv %1").arg(look_.level));
  if (look_.best > 0) {
    p.setFont(AppTheme::font(11, QFont::Bold));
    p.setPen(c.text);
    p.drawText(QRectF(0, 68, width(), 14), Qt::AlignCenter, QStringLiteral("%1%").arg(look_.best));
  }
}

// ---- MobileModuleCard -----------------------------------------------------------------------------

MobileModuleCard::MobileModuleCard(const Module& module, int position, QWidget* parent)
    : QWidget(parent), id_(module.id), position_(position) {
  setObjectName(QStringLiteral("mobileModuleCard_%1").arg(module.id));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 14);
  column->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(14);
  icon_ = new QLabel(this);
  icon_->setFixedSize(56, 56);
  icon_->setAlignment(Qt::AlignCenter);
  head->addWidget(icon_, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  text->setSpacing(2);
  title_ = new QLabel(module.title, this);
  title_->setFont(AppTheme::font(16, QFont::Bold));
  title_->setWordWrap(true);
  summary_ = new QLabel(this);
  summary_->setFont(AppTheme::font(13));
  summary_->setWordWrap(true);
  summary_->setText(module.summary);
  // Leaves room for two lines and cuts off the rest; a line spacing of 17 gives 36 px. The Ignored
  // width policy below keeps a long summary from asking for a wider card.
  summary_->setMaximumHeight(QFontMetrics(summary_->font()).lineSpacing() * 2 + 2);
  summary_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text->addWidget(title_);
  text->addWidget(summary_);
  head->addLayout(text, 1);
  column->addLayout(head);
  auto* progressRow = new QHBoxLayout;
  progress_ = new QLabel(this);
  progress_->setFont(AppTheme::font(13, QFont::DemiBold));
  percent_ = new QLabel(this);
  percent_->setFont(AppTheme::font(13, QFont::Bold));
  progressRow->addWidget(progress_);
  progressRow->addStretch(1);
  progressRow->addWidget(percent_);
  column->addLayout(progressRow);
  bar_ = new ProgressStrip(8, this);
  column->addWidget(bar_);
  auto* badges = new QHBoxLayout;
  badges->setSpacing(0);
  for (int level = 1; level <= 5; ++level) {
    auto* badge = new LevelBadge(level, this);
    // The level is captured by value, so each badge reports its own number after the loop has
    // moved on.
    connect(badge, &QAbstractButton::clicked, this, [this, level] { Q_EMIT levelChosen(level); });
    // A stretch before each badge and one after the last spread the five evenly. The badges take 5
    // * 58 = 290 px, so with the side margins the card needs at least 326 px.
    badges->addStretch(1);
    badges->addWidget(badge);
    badges_ << badge;
  }
  badges->addStretch(1);
  column->addLayout(badges);
}

// Read back from the labels, so it holds nothing useful until setState has filled them.
QString MobileModuleCard::progressText() const { return progress_->text() + u' ' + percent_->text(); }

// The list must hold the levels in order, 1 to 5. Badge i shows the number in levels[i] but still
// emits i + 1 when clicked, so another order would start a different level from the one shown.
// With a shorter list the remaining badges keep their old look.
void MobileModuleCard::setState(const QList<LevelLook>& levels, bool darkTheme) {
  dark_ = darkTheme;
  const QuizModuleLook look = QuizModuleLook::at(position_);
  const QuizColors c = QuizColors::of(darkTheme);
  int passed = 0;
  for (const LevelLook& l : levels) passed += l.passed ? 1 : 0;
  for (int i = 0; i < badges_.size() && i < levels.size(); ++i) badges_[i]->setState(levels[i], look.light, look.dark, darkTheme);
  icon_->setPixmap(look.tile(56));
  title_->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  summary_->setStyleSheet(QStringLiteral("color: %1;").arg(c.muted.name()));
  progress_->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  percent_->setStyleSheet(QStringLiteral("color: %1;").arg((darkTheme ? look.light : look.dark).name()));
  progress_->setText(QStringLiteral("%1/5 Level Selesai").arg(passed));
  // Rests on five levels per module: 3 passed gives 60%.
  percent_->setText(QStringLiteral("%1%").arg(passed * 20));
  bar_->setValue(passed / 5.0, look.dark, withAlpha(look.light, 60));
  update();
}

// The base handler is not called, because QWidget would ignore the press and Qt would offer it to
// the parent. Accepting it makes sure the release comes back to this card.
void MobileModuleCard::mousePressEvent(QMouseEvent*) {
  animate(this, 200, QEasingCurve::OutCubic, reducedMotion(), [this](double v) {
    press_ = v;
    update();
  });
}

void MobileModuleCard::mouseReleaseEvent(QMouseEvent*) {
  // Starts from the press depth reached so far, so a short tap that got to 0.5 eases back from 0.5
  // instead of jumping to full depth first.
  const double from = press_;
  animate(this, 200, QEasingCurve::OutCubic, reducedMotion(), [this, from](double v) {
    press_ = from * (1 - v);
    update();
  });
}

void MobileModuleCard::paintEvent(QPaintEvent*) {
  const QuizColors c = QuizColors::of(dark_);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = 1 - 0.02 * press_;
  // Moving the origin to the centre and back makes the card shrink evenly on all sides. Fully
  // pressed, the scale is 0.98, so a 300 px card is drawn 294 px wide, 3 px in from each side.
  // Only the background painted here shrinks; the labels and badges are child widgets and stay as
  // they are.
  p.translate(width() / 2.0, height() / 2.0);
  p.scale(s, s);
  p.translate(-width() / 2.0, -height() / 2.0);
  // Half a pixel of inset puts the 1 px border fully inside the widget; centred on the edge
  // itself, its outer half would be clipped.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(Qt::NoPen);
  p.setBrush(withAlpha(Qt::black, dark_ ? 60 : 14));
  p.drawRoundedRect(r.translated(0, 2), 18, 18);
  p.setPen(QPen(c.border, 1));
  p.setBrush(c.card);
  p.drawRoundedRect(r, 18, 18);
}
