/*
 * Paints the two button kinds of the simulation column and works out how a quiz score bar looks.
 * Both buttons store what their setters receive and schedule a repaint; paintEvent() then derives
 * tile, edge and icon colours from that state. The glow of a SimCtrlBtn adds a clock: a looping
 * animation writes glowValue_, and the paint code turns it into a pulse and a moving band.
 * progressBarFor() keeps no state and maps a score to colour, height and number.
 */
#include "pages/desktop/sim_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

#include "widgets/fc_theme.h"

// ---- SimCtrlBtn -------------------------------------------------------------------------------------

SimCtrlBtn::SimCtrlBtn(Icon icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  accent_ = FcTheme::accent(true);
}

void SimCtrlBtn::setIcon(Icon icon) {
  icon_ = icon;
  update();
}

// The size hint depends on the text, so the layout has to be told through updateGeometry() as well
// as the repaint. Without text the tooltip, as it stands at the time of this call, becomes the
// accessible name.
void SimCtrlBtn::setLabel(const QString& label) {
  label_ = label;
  setAccessibleName(label.isEmpty() ? toolTip() : label);
  updateGeometry();
  update();
}

void SimCtrlBtn::setActive(bool on) {
  active_ = on;
  update();
}

void SimCtrlBtn::setAccent(const QColor& accent) {
  accent_ = accent;
  update();
}

void SimCtrlBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

// The early return keeps a repeated call from starting a second animation over the first.
void SimCtrlBtn::setGlow(bool on) {
  if (on == glow_) return;
  glow_ = on;
  if (on) {
    glowAnim_ = new QVariantAnimation(this);
    glowAnim_->setStartValue(0.0);
    glowAnim_->setEndValue(1.0);
    glowAnim_->setDuration(4000);
    glowAnim_->setLoopCount(-1);
    // The previous value is tested too, so the step that leaves the first quarter, say 0.248 to
    // 0.252, still repaints once and clears the band.
    connect(glowAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      const double before = glowValue_;
      glowValue_ = v.toDouble();
      // Only the first second of a cycle changes the look.
      if (glowValue_ < 0.25 || before < 0.25) update();
    });
    glowAnim_->start();
  } else {
    delete glowAnim_;
    glowAnim_ = nullptr;
    glowValue_ = 0;
    update();
  }
}

// Left pad 8, icon 14, gap 4, text, right pad 8: a text 20 px wide gives 54. The 10 px font and
// the text start at 26 must match paintEvent().
QSize SimCtrlBtn::sizeHint() const {
  if (label_.isEmpty()) return {30, 26};
  QFont f = font();
  f.setPixelSize(10);
  const int w = QFontMetrics(f).horizontalAdvance(label_);
  return {8 + 14 + 4 + w + 8, 26};
}

void SimCtrlBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  auto alpha = [](QColor c, double a) {
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
  };
  QColor bg = active_ ? alpha(accent_, 0.2) : FcTheme::overlaySoft(dark_);
  QColor border = active_ ? alpha(accent_, 0.4) : FcTheme::border(dark_);
  QColor fg = active_ ? accent_ : FcTheme::textDim(dark_);
  QPainterPath path;
  path.addRoundedRect(r, 6, 6);
  // t runs from 0 to 1 within the lit quarter and s is one sine pulse over it: glowValue_ 0.0625
  // gives t 0.25 and s 1, 0.1875 gives t 0.75 and s 0.
  if (glow_ && glowValue_ < 0.25) {
    const double t = glowValue_ / 0.25;
    const double s = 0.5 + 0.5 * std::sin(2 * M_PI * t);
    border = alpha(accent_, 0.35 + 0.35 * s);
    // A band of light sweeping from left to right.
    const double cx = r.center().x(), hw = r.width() / 2, cy = r.center().y(), hh = r.height() / 2;
    // At t 0 the gradient spans the button exactly; at t 1 it starts at the right edge, leaving
    // the plain bg colour across the button.
    QLinearGradient g(QPointF(cx + (2 * t - 1) * hw, cy - hh), QPointF(cx + (2 * t + 1) * hw, cy + hh));
    g.setColorAt(0, bg);
    g.setColorAt(0.35, alpha(accent_, 0.05 + 0.3 * s));
    g.setColorAt(0.6, alpha(QColor::fromRgba(0xFFB388FF), 0.05 + 0.3 * s));
    g.setColorAt(1, bg);
    p.fillPath(path, bg);
    p.fillPath(path, g);
    if (!active_) {
      const QColor a = FcTheme::textDim(dark_);
      fg = QColor::fromRgbF(float(a.redF() + (accent_.redF() - a.redF()) * s),
                            float(a.greenF() + (accent_.greenF() - a.greenF()) * s),
                            float(a.blueF() + (accent_.blueF() - a.blueF()) * s),
                            float(a.alphaF() + (accent_.alphaF() - a.alphaF()) * s));
    }
  } else {
    p.fillPath(path, bg);
  }
  p.setPen(QPen(hasFocus() ? accent_ : border, 1));
  p.drawPath(path);
  if (label_.isEmpty()) {
    paintIcon(p, icon_, QRectF((width() - 14) / 2.0, (height() - 14) / 2.0, 14, 14), fg, kIconPanel);
    return;
  }
  paintIcon(p, icon_, QRectF(8, (height() - 14) / 2.0, 14, 14), fg, kIconPanel);
  QFont f = font();
  f.setPixelSize(10);
  p.setFont(f);
  p.setPen(fg);
  p.drawText(QRectF(26, 0, width() - 26 - 6, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
}

// ---- RunButton ----------------------------------------------------------------------------------------

RunButton::RunButton(Icon icon, const QColor& accent, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), accent_(accent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(36);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RunButton::setIcon(Icon icon) {
  icon_ = icon;
  update();
}

void RunButton::setAccent(const QColor& accent) {
  accent_ = accent;
  update();
}

void RunButton::setDark(bool dark) {
  dark_ = dark;
  update();
}

void RunButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor tile = accent_;
  QColor fg = accent_;
  if (isEnabled()) {
    // On a white panel the pale accents need a stronger tile and a darker
    // icon to stand apart from a disabled button.
    const float base = dark_ ? 0.16f : 0.34f;
    // Pressed is tested before hover because a pressed button is normally under the mouse too. On
    // dark the alphas are 0.16, 0.24 on hover and 0.32 pressed.
    tile.setAlphaF(isDown() ? base + 0.16f : underMouse() ? base + 0.08f : base);
    if (!dark_) fg = accent_.darker(165);
  } else {
    tile = dark_ ? FcTheme::overlaySoft(dark_) : QColor(Qt::transparent);
    fg = FcTheme::textFaint(dark_);
    fg.setAlphaF(fg.alphaF() * (dark_ ? 0.6f : 0.45f));
  }
  QPainterPath path;
  path.addRoundedRect(r, 8, 8);
  p.fillPath(path, tile);
  QColor edge = isEnabled() ? (dark_ ? accent_ : accent_.darker(130)) : FcTheme::border(dark_);
  if (isEnabled()) edge.setAlphaF(hasFocus() ? 0.9f : dark_ ? 0.35f : 0.75f);
  p.setPen(QPen(edge, 1));
  p.drawPath(path);
  paintIcon(p, icon_, QRectF((width() - 18) / 2.0, (height() - 18) / 2.0, 18, 18), fg, kIconPanel);
}

// ---- progress --------------------------------------------------------------------------------------------

ProgressBarLook progressBarFor(int best) {
  // A score of 0 or less leaves a 4 px stub without a number, so the module still has a visible
  // place.
  if (best <= 0) return {QColor(), 4, false};
  // 100 points make 40 px: 50 gives 20 in orange, 79 gives 31.6 in orange, 80 gives 32 in green.
  const double h = best / 100.0 * 40;
  if (best >= 80) return {QColor::fromRgba(0xFF43E97B), h, true};
  if (best >= 50) return {QColor::fromRgba(0xFFFFB74D), h, true};
  return {QColor::fromRgba(0xFFEF5350), h, true};
}
