// Grid lines, arrow heads, flash parameters and the tip preview.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "models/text_measure.h"
#include "painters/flow_painters.h"
#include "painters/paint_support.h"

TEST(GridPainter, LinesEvery40WithEveryFifthMajor) {
  const auto xs = GridPainter::linesFor(1000);
  ASSERT_EQ(xs.size(), 25);
  EXPECT_EQ(xs.last().first, 960);
  for (const auto& [x, major] : xs) EXPECT_EQ(major, int(x) % 200 == 0) << x;
  EXPECT_EQ(GridPainter::linesFor(700).last().first, 680);
  EXPECT_EQ(GridPainter::linesFor(0).size(), 0);

  // Drawn alphas: 31 for minor lines, 71 for major ones, whatever the colour's alpha.
  QImage img(400, 100, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    GridPainter(QColor::fromRgba(0x10FF0000)).paint(p, QSizeF(400, 100));
  }
  EXPECT_GT(img.pixelColor(200, 50).alpha(), img.pixelColor(40, 50).alpha());
  EXPECT_EQ(img.pixelColor(20, 50).alpha(), 0);
  EXPECT_GT(img.pixelColor(40, 50).alpha(), 0);
}

TEST(EdgeGeometryPaint, ArrowHeadSizeAndShape) {
  EXPECT_DOUBLE_EQ(arrowHeadSize(3), 12);      // 10.8 raised to 12
  EXPECT_DOUBLE_EQ(arrowHeadSize(4), 14.4);    // hovered
  EXPECT_DOUBLE_EQ(arrowHeadSize(5), 15);      // selected
  EXPECT_DOUBLE_EQ(arrowHeadSize(3.6), 12.96); // a flash at pulse 0

  const QPainterPath head = arrowHeadPath(QPointF(100, 100), M_PI / 2, 12);  // pointing down
  ASSERT_EQ(head.elementCount(), 4);
  const QPointF a = head.elementAt(1), b = head.elementAt(2);
  EXPECT_NEAR(QLineF(QPointF(100, 100), a).length(), 12, 1e-9);
  EXPECT_NEAR(QLineF(QPointF(100, 100), b).length(), 12, 1e-9);
  EXPECT_LT(a.y(), 100);
  EXPECT_LT(b.y(), 100);
  EXPECT_NEAR(QLineF(a, b).length(), 2 * 12 * std::sin(0.45), 1e-9);  // half-angle 0.45
}

TEST(EdgeGeometryPaint, FlashFollowsPulse) {
  struct Case {
    qreal g, width, blur, alpha, halo;
  };
  for (const Case& c : {Case{0, 3.6, 2.4, 0.8, 4}, Case{0.25, 4.7, 3.3, 1.0, 8}, Case{0.75, 6.9, 5.1, 0.6, 0}}) {
    const FlashStyle f = flashStyleFor(c.g);
    EXPECT_NEAR(f.width, c.width, 1e-9) << c.g;
    EXPECT_NEAR(f.blur, c.blur, 1e-9) << c.g;
    EXPECT_NEAR(f.lineAlpha, c.alpha, 1e-9) << c.g;
    EXPECT_NEAR(f.haloExtra, c.halo, 1e-9) << c.g;
  }
}

TEST(EdgeGeometryPaint, TravellingArrowPointsAlongThePath) {
  // A downward path: the arrow at the middle has its tip lowest.
  auto paintAt = [](QPointF from, QPointF to) {
    QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QPainterPath path(from);
    path.lineTo(to);
    drawTravelingArrow(p, path, Qt::black, 0.5);
    return img;
  };
  auto centroid = [](const QImage& img) {
    qreal sx = 0, sy = 0, n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (int a = img.pixelColor(x, y).alpha(); a > 0) {
          sx += x * a;
          sy += y * a;
          n += a;
        }
    return QPointF(sx / n, sy / n);
  };
  // The triangle's mass lies behind its tip (the point on the path).
  EXPECT_LT(centroid(paintAt({100, 20}, {100, 180})).y(), 100);  // running down: points down
  EXPECT_GT(centroid(paintAt({180, 100}, {20, 100})).x(), 100);  // running left: points left
}

TEST(TipDragPreview, DashesAndTarget) {
  using Spans = QList<std::pair<qreal, qreal>>;
  EXPECT_EQ(EdgeTipDragPreviewPainter::dashSpans(20), (Spans{{0, 6}, {11, 17}}));
  EXPECT_EQ(EdgeTipDragPreviewPainter::dashSpans(15), (Spans{{0, 6}, {11, 15}}));
  EXPECT_TRUE(EdgeTipDragPreviewPainter::dashSpans(0.9).isEmpty());

  const FlowNode node(1, {100, 100}, QStringLiteral("A"), 0xFF64B5F6, FlowNodeShape::rectangle, {}, {}, {}, {}, {},
                      true);
  const QList<FlowNode> nodes{node};
  EXPECT_TRUE(EdgeTipDragPreviewPainter({195, 100}, {0, 0}, nodes).target().has_value());   // 5 outside
  EXPECT_FALSE(EdgeTipDragPreviewPainter({197, 100}, {0, 0}, nodes).target().has_value());  // 7 outside
  EXPECT_TRUE(EdgeTipDragPreviewPainter({4, 44}, {0, 0}, nodes).target().has_value());      // left/top edges inside
  EXPECT_FALSE(EdgeTipDragPreviewPainter({196, 100}, {0, 0}, nodes).target().has_value());  // right edge outside
}

// Lines are centred with the advances measured with the text; a text measured
// in one face and drawn in another is centred by the face it is drawn in.
TEST(MeasuredTextDrawing, CentresByTheFaceItIsDrawnIn) {
  const QString text = QStringLiteral("Masukkan nilai\nhasil = a * b");
  const QFont small = canvas::canvasFont(12), large = canvas::canvasFont(20, QFont::Bold);
  auto draw = [](const canvas::MeasuredText& m, const QFont& font) {
    QImage img(240, 80, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    canvas::drawMeasuredText(p, m, font, 0, 0, 240, Qt::black);
    return img;
  };
  const canvas::MeasuredText inSmall = canvas::measureText(text, {small, 0, 2, 240});
  const canvas::MeasuredText inLarge = canvas::measureText(text, {large, 0, 2, 240});
  ASSERT_EQ(inSmall.lines, inLarge.lines);
  ASSERT_EQ(inLarge.lineWidths.size(), 2);
  EXPECT_GT(inLarge.lineWidths[0], inSmall.lineWidths[0]);
  // Drawn in the large face: the same picture whichever face measured it.
  canvas::MeasuredText stale = inSmall;
  stale.baseline = inLarge.baseline;
  stale.lineAdvance = inLarge.lineAdvance;
  EXPECT_EQ(draw(stale, large), draw(inLarge, large));
  // And the measured advances are the ones the face gives.
  const QFontMetricsF fm(large);
  for (qsizetype i = 0; i < inLarge.lines.size(); ++i) EXPECT_EQ(inLarge.lineWidths[i], fm.horizontalAdvance(inLarge.lines[i]));
}

// Code conversions lay charts out on worker threads while the screen measures
// its own texts: the shared measurement cache takes that.
TEST(MeasuredTextDrawing, MeasuringFromManyThreadsAtOnce) {
  const QFont font = canvas::canvasFont(14);
  const canvas::MeasuredText reference = canvas::measureText(QStringLiteral("x = 17"), {font, 0, 2, 160});
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i) {
        canvas::measureText(QStringLiteral("node %1 of thread %2").arg(i).arg(t), {font, 0, 2, 160});
        if (canvas::measureText(QStringLiteral("x = 17"), {font, 0, 2, 160}).lines != reference.lines) ++wrong;
      }
    });
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}
