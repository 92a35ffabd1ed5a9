/*
 * Paints a ring, a bar and a card straight from stored values, with no child widgets or layouts of
 * their own. The setters store what they are given and ask for a repaint with update(), so several
 * calls in a row end in one paint. The ring and the bar clamp their fraction to 0..1 on the way
 * in, and painting relies on that range.
 */
#include "pages/gamification/gami_widgets.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "painters/quiz_painters.h"
#include "shell/app_theme.h"

ProgressRingWidget::ProgressRingWidget(int diameter, int stroke, QWidget* parent)
    : QWidget(parent), stroke_(stroke), mainFont_(AppTheme::font(diameter / 4, QFont::Bold)) {
  setFixedSize(diameter, diameter);
}

void ProgressRingWidget::setFraction(double fraction) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  update();
}

void ProgressRingWidget::setColors(const QColor& fill, const QColor& track) {
  fill_ = fill;
  track_ = track;
  update();
}

void ProgressRingWidget::setTexts(const QString& main, const QString& top, const QString& bottom) {
  main_ = main;
  top_ = top;
  bottom_ = bottom;
  update();
}

void ProgressRingWidget::setTextColor(const QColor& c) {
  text_ = c;
  update();
}

void ProgressRingWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintProgressRing(p, QRectF(rect()), fraction_, track_, fill_, stroke_);
  p.setPen(text_);
  QFont small = AppTheme::font(std::max(9, height() / 9), QFont::DemiBold);
  const QFontMetrics mm(mainFont_), sm(small);
  const int gap = 2;
  // Height of the whole text block, so that it can be centred as one. With a main line of 30 and a
  // top line of 12, total is 30 + 12 + 2 = 44 and a ring 86 high starts drawing at y = 21. An
  // empty line takes neither height nor gap.
  const int total = mm.height() + (top_.isEmpty() ? 0 : sm.height() + gap) + (bottom_.isEmpty() ? 0 : sm.height() + gap);
  int y = (height() - total) / 2;
  if (!top_.isEmpty()) {
    p.setFont(small);
    p.drawText(QRect(0, y, width(), sm.height()), Qt::AlignCenter, top_);
    y += sm.height() + gap;
  }
  p.setFont(mainFont_);
  p.drawText(QRect(0, y, width(), mm.height()), Qt::AlignCenter, main_);
  y += mm.height() + gap;
  if (!bottom_.isEmpty()) {
    p.setFont(small);
    p.drawText(QRect(0, y, width(), sm.height()), Qt::AlignCenter, bottom_);
  }
}

LinearBarWidget::LinearBarWidget(int height, QWidget* parent) : QWidget(parent) { setFixedHeight(height); }

void LinearBarWidget::setFraction(double fraction) {
  fraction_ = std::clamp(fraction, 0.0, 1.0);
  update();
}

void LinearBarWidget::setColors(const QColor& fill, const QColor& track) {
  fill_ = fill;
  track_ = track;
  update();
}

void LinearBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const double r = height() / 2.0;
  p.setBrush(track_);
  p.drawRoundedRect(QRectF(rect()), r, r);
  if (fraction_ > 0) {
    p.setBrush(fill_);
    // The fill is at least as wide as the bar is high, or its round ends would not fit: at height
    // 8 and width 200, a fraction of 0.01 gives 8 and not 2. Zero draws the track alone.
    p.drawRoundedRect(QRectF(0, 0, std::max<double>(height(), width() * fraction_), height()), r, r);
  }
}

RoundCard::RoundCard(QWidget* parent, int radius) : QFrame(parent), radius_(radius) {}

void RoundCard::setColors(const QColor& background, const QColor& border) {
  bg_ = background;
  border_ = border;
  // An invalid to_ is what tells paintEvent to use the flat background, so a gradient set earlier
  // ends here.
  to_ = QColor();
  update();
}

void RoundCard::setGradient(const QColor& from, const QColor& to) {
  bg_ = from;
  to_ = to;
  border_ = QColor();
  update();
}

void RoundCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Half a pixel inwards keeps the one pixel border whole inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (to_.isValid()) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, bg_);
    g.setColorAt(1, to_);
    p.setBrush(g);
  } else {
    p.setBrush(bg_);
  }
  p.setPen(border_.isValid() ? QPen(border_, 1) : Qt::NoPen);
  p.drawRoundedRect(r, radius_, radius_);
}
