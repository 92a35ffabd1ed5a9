// Painting a dirty region on a thread of Qt's pool: the pixels are those the
// same painting gives on the GUI thread, only the region changes, the work
// runs on a pool thread, and devices it cannot take are left to the caller.

#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <gtest/gtest.h>

#include "widgets/pool_painting.h"

namespace {

// Tall antialiased shapes (the ones Qt splits across its pool), a gradient,
// a translucent picture and text, over what the device already holds.
void paintScene(QPainter& p, bool* onPoolThread = nullptr) {
  if (onPoolThread) *onPoolThread = QThreadPool::globalInstance()->contains(QThread::currentThread());
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(130.3, 120.7), 110);
  g.setColorAt(0, QColor(30, 90, 200, 160));
  g.setColorAt(1, QColor(30, 90, 200, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QPointF(130.3, 120.7), 110, 110);
  p.setBrush(QColor(250, 250, 250));
  p.drawEllipse(QPointF(150.6, 135.2), 70.4, 70.4);
  // A picture scaled down smoothly to a fractional place, as a logo is.
  static const QImage picture = [] {
    QImage image(220, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter q(&image);
    q.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
      q.setBrush(QColor::fromHsv(i * 30, 200, 220, 90 + i * 12));
      q.setPen(Qt::NoPen);
      q.drawEllipse(QPointF(20 + i * 16, 110 + (i % 3) * 30), 40, 70);
    }
    return image;
  }();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(60.37, 40.81, 220.42, 220.42), picture);
  p.setPen(QPen(QColor(0, 0, 0, 40), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.drawPolyline(QPolygonF({QPointF(5, 230), QPointF(120.4, 20.2), QPointF(250, 200.9)}));
  p.setPen(Qt::black);
  p.drawText(QPointF(20, 40), QStringLiteral("Selamat datang"));
}

QImage ground(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(240, 244, 250));
  g.setColorAt(1, QColor(225, 230, 245));
  p.fillRect(image.rect(), g);
  return image;
}

// A widget that paints the scene in its paint events, on the pool or not.
struct SceneWidget : QWidget {
  bool pooled = true;
  bool lastOnPool = false;
  bool lastTaken = false;
  QImage scratch;
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    lastTaken = pooled && paintOnPoolThread(p, e->region(), scratch, [this](QPainter& q) { paintScene(q, &lastOnPool); });
    if (!lastTaken) paintScene(p, &lastOnPool);
  }
};

TEST(PoolPainting, GivesTheSamePixelsAsPaintingDirectly) {
  // The whole widget, a few dirty rectangles, and the widget drawn at an
  // offset into a larger picture (the device transform shifts it).
  const QRegion parts[] = {QRegion(0, 0, 260, 240), QRegion(40, 60, 90, 130) + QRegion(150, 10, 70, 200),
                           QRegion(100, 100, 1, 1) + QRegion(0, 200, 260, 40)};
  for (const QPoint offset : {QPoint(0, 0), QPoint(17, 9)}) {
    for (const QRegion& part : parts) {
      SCOPED_TRACE(testing::Message() << "offset " << offset.x() << "," << offset.y() << " region "
                                      << part.boundingRect().x() << "," << part.boundingRect().y() << " "
                                      << part.rectCount() << " rectangles");
      SceneWidget w;
      w.resize(260, 240);
      QImage direct = ground({300, 280}), pooled = direct;
      w.pooled = false;
      w.render(&direct, offset + part.boundingRect().topLeft(), part);
      EXPECT_FALSE(w.lastOnPool);
      w.pooled = true;
      w.render(&pooled, offset + part.boundingRect().topLeft(), part);
      EXPECT_TRUE(w.lastTaken);
      EXPECT_TRUE(w.lastOnPool);
      EXPECT_EQ(direct, pooled);
      EXPECT_NE(direct, ground({300, 280})) << "nothing was painted";
    }
  }
}

TEST(PoolPainting, LeavesWhatItCannotTakeToTheCaller) {
  bool called = false;
  QImage scratch;
  const auto paint = [&](QPainter&) { called = true; };
  // A painter whose world transform is not the identity, an empty region,
  // a one-bit picture.
  QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter p(&image);
    p.translate(3, 0);
    EXPECT_FALSE(paintOnPoolThread(p, QRegion(0, 0, 50, 50), scratch, paint));
    p.resetTransform();
    EXPECT_FALSE(paintOnPoolThread(p, QRegion(), scratch, paint));
  }
  QImage mono(50, 50, QImage::Format_Mono);
  {
    QPainter p(&mono);
    EXPECT_FALSE(paintOnPoolThread(p, QRegion(0, 0, 50, 50), scratch, paint));
  }
  EXPECT_FALSE(called);
}

}  // namespace
