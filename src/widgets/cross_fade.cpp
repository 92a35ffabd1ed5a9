/*
 * Covers a widget with a picture of its present look and fades that picture out. Call it before
 * changing the widget, because the picture is taken during the call.
 */
#include "widgets/cross_fade.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QWidget>

void crossFade(QWidget* host, int durationMs) {
  if (!host || durationMs <= 0 || !host->isVisible() || host->size().isEmpty()) return;
  auto* overlay = new QLabel(host);
  overlay->setObjectName(QStringLiteral("crossFadeOverlay"));
  overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  overlay->setPixmap(host->grab());
  overlay->setGeometry(host->rect());
  auto* effect = new QGraphicsOpacityEffect(overlay);
  overlay->setGraphicsEffect(effect);
  overlay->show();
  overlay->raise();
  auto* animation = new QPropertyAnimation(effect, "opacity", overlay);
  animation->setDuration(durationMs);
  animation->setStartValue(1.0);
  animation->setEndValue(0.0);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  // The effect and the animation are children of the overlay, so deleting it frees them too.
  QObject::connect(animation, &QPropertyAnimation::finished, overlay, &QObject::deleteLater);
  animation->start();
}
