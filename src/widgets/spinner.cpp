/*
 * The ring moves on 12 degrees about every 30 ms, a full turn in 30 ticks, and its timer runs only
 * between a show and a hide event.
 */
#include "widgets/spinner.h"

#include <QPainter>
#include <algorithm>

SpinnerWidget::SpinnerWidget(int diameter, QWidget* parent) : QWidget(parent) {
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SpinnerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal w = std::max(2.0, width() / 8.0);
  p.setPen(QPen(color_, w, Qt::SolidLine, Qt::RoundCap));
  const QRectF r = QRectF(rect()).adjusted(w, w, -w, -w);
  // Angles are in sixteenths of a degree; the minus sign makes the ring turn clockwise.
  p.drawArc(r, -angle_ * 16, 270 * 16);
}

void SpinnerWidget::timerEvent(QTimerEvent*) {
  angle_ = (angle_ + 12) % 360;
  update();
}

void SpinnerWidget::showEvent(QShowEvent*) {
  if (!timer_) timer_ = startTimer(30);
}

void SpinnerWidget::hideEvent(QHideEvent*) {
  if (timer_) killTimer(timer_);
  timer_ = 0;
}

