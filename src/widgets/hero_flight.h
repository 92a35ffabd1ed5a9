#pragma once
// The logo flying from one screen to the next: an overlay over the window that
// moves a logo disc from one rectangle to another, blending the disc colour and
// the logo's margin, then removes itself.

#include <QColor>
#include <QRectF>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class HeroFlight : public QWidget {
 public:
  struct End {
    QRectF circle;       // in the window's coordinates
    QColor fill;         // disc colour
    qreal logoFraction;  // logo size over disc size
  };
  // Starts at once; `landed` runs when the disc has arrived.
  static void fly(QWidget* window, const End& from, const End& to, int durationMs, std::function<void()> landed);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  HeroFlight(QWidget* window, const End& from, const End& to);
  End from_, to_;
  double t_ = 0.0;
  QVariantAnimation animation_;
};
