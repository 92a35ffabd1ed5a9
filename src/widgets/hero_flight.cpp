/*
 * Animates a logo disc between two places on a click-through overlay as large as the window. One
 * progress value, advanced by the animation, drives each repaint. The window owns the overlay,
 * which otherwise deletes itself on landing.
 */
#include "widgets/hero_flight.h"

#include <QPainter>

#include "shell/app_theme.h"
#include "widgets/paint_helpers.h"

HeroFlight::HeroFlight(QWidget* window, const End& from, const End& to) : QWidget(window), from_(from), to_(to) {
  setObjectName(QStringLiteral("heroFlight"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(window->rect());
}

void HeroFlight::fly(QWidget* window, const End& from, const End& to, int durationMs, std::function<void()> landed) {
  auto* flight = new HeroFlight(window, from, to);
  // Both ends are doubles because integers would interpolate in whole steps and the disc would
  // jump.
  flight->animation_.setStartValue(0.0);
  flight->animation_.setEndValue(1.0);
  flight->animation_.setDuration(durationMs);
  flight->animation_.setEasingCurve(QEasingCurve::InOutCubic);
  QObject::connect(&flight->animation_, &QVariantAnimation::valueChanged, flight, [flight](const QVariant& v) {
    flight->t_ = v.toDouble();
    flight->update();
  });
  QObject::connect(&flight->animation_, &QVariantAnimation::finished, flight, [flight, landed] {
    // Runs while the overlay still shows, so the callback can reveal what replaces the disc
    // without a flicker.
    if (landed) landed();
    flight->hide();
    // Deferred because the animation emitting this signal is a member of the flight.
    flight->deleteLater();
  });
  flight->show();
  flight->raise();
  flight->animation_.start();
}

void HeroFlight::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  auto mix = [this](qreal a, qreal b) { return a + (b - a) * t_; };
  const QRectF r(mix(from_.circle.x(), to_.circle.x()), mix(from_.circle.y(), to_.circle.y()),
                 mix(from_.circle.width(), to_.circle.width()), mix(from_.circle.height(), to_.circle.height()));
  const qreal radius = r.width() / 2;
  paintCircleShadow(p, r.center() + QPointF(0, 8), radius, QColor(0, 0, 0, 40), 20);
  p.setPen(Qt::NoPen);
  p.setBrush(blend(to_.fill, from_.fill, t_));
  p.drawEllipse(r.center(), radius, radius);
  // Width and fraction are mixed separately: 100 to 200 and 0.5 to 0.8 give 150 * 0.65 = 97.5
  // halfway.
  const qreal logo = r.width() * mix(from_.logoFraction, to_.logoFraction);
  paintAppLogo(p, QRectF(r.center().x() - logo / 2, r.center().y() - logo / 2, logo, logo), devicePixelRatioF());
}
