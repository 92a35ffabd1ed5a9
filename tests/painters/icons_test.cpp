// The icon table: every glyph draws inside its box and only there, in its
// colour; the pixmaps and icon sets screens ask for hold what they promise.
#include <QImage>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

#include "painters/icons.h"

namespace {

constexpr int kCanvas = 64;
const QRectF kBox(16, 20, 24, 24);  // off centre, so a glyph ignoring its box shows

QImage paintOnCanvas(Icon icon, const QRectF& box, IconStroke stroke = kIconRegular) {
  QImage img(kCanvas, kCanvas, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  paintIcon(p, icon, box, QColor(0xFF1565C0), stroke);
  return img;
}

int paintedPixels(const QImage& img, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qAlpha(img.pixel(x, y)) > 0) ++n;
  return n;
}

}  // namespace

TEST(Icons, EveryGlyphDrawsInsideItsBoxOnly) {
  QSet<QString> names;
  // A line may reach just past the grid's edge (round caps, a 2-unit pen).
  const QRect inside = kBox.adjusted(-2, -2, 2, 2).toAlignedRect();
  for (int i = 0; i < iconCount(); ++i) {
    const Icon icon = Icon(i);
    const QString name = QString::fromLatin1(iconName(icon));
    EXPECT_FALSE(names.contains(name)) << "two glyphs named " << name.toStdString();
    names.insert(name);
    const QImage img = paintOnCanvas(icon, kBox);
    const int all = paintedPixels(img, img.rect());
    const int within = paintedPixels(img, inside);
    if (icon == Icon::none) {
      EXPECT_EQ(all, 0);
      continue;
    }
    EXPECT_GT(within, 12) << name.toStdString() << " draws (almost) nothing";
    EXPECT_EQ(all, within) << name.toStdString() << " draws outside its box";
  }
}

TEST(Icons, GlyphIsCentredInTheLargestSquareOfAWideBox) {
  // A wide box: the glyph keeps its proportions, centred.
  const QImage wide = paintOnCanvas(Icon::close, QRectF(4, 20, 56, 24));
  const QImage square = paintOnCanvas(Icon::close, QRectF(20, 20, 24, 24));
  EXPECT_EQ(wide, square);
}

TEST(Icons, PanelStrokeNeverThinnerThanItsMinimum) {
  // At 12 px a 2-unit line is one pixel; the panels' weight keeps 1.2 px.
  const QRectF small(20, 20, 12, 12);
  const int regular = paintedPixels(paintOnCanvas(Icon::minus, small, kIconRegular), QRect(0, 0, kCanvas, kCanvas));
  const int panel = paintedPixels(paintOnCanvas(Icon::minus, small, kIconPanel), QRect(0, 0, kCanvas, kCanvas));
  EXPECT_GT(panel, regular);
  // Large enough, both weights draw the same line.
  const QRectF large(8, 8, 40, 40);
  EXPECT_EQ(paintOnCanvas(Icon::minus, large, kIconRegular), paintOnCanvas(Icon::minus, large, kIconPanel));
}

TEST(Icons, PixmapsAreCachedPerLookAndDrawnAtTheirRatio) {
  const QPixmap a = iconPixmap(Icon::copy, Qt::red, 18);
  EXPECT_EQ(a.cacheKey(), iconPixmap(Icon::copy, Qt::red, 18).cacheKey());
  EXPECT_NE(a.cacheKey(), iconPixmap(Icon::copy, Qt::blue, 18).cacheKey());
  EXPECT_NE(a.cacheKey(), iconPixmap(Icon::copy, Qt::red, 18, 2.0, kIconLight).cacheKey());
  EXPECT_EQ(a.size(), QSize(36, 36));
  EXPECT_EQ(a.devicePixelRatio(), 2.0);
  EXPECT_EQ(iconPixmap(Icon::copy, Qt::red, 18, 1.0).size(), QSize(18, 18));
}

TEST(Icons, IconSetsHoldTheirPixmaps) {
  const QColor c(0xFF2E7D32);
  const QIcon sharp = iconSet(Icon::check, c, 16, IconSetKind::sharp);
  EXPECT_EQ(sharp.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
  const QIcon doubled = iconSet(Icon::check, c, 16, IconSetKind::doubleOnly);
  EXPECT_EQ(doubled.availableSizes(), (QList<QSize>{QSize(32, 32)}));

  // The disabled state of a faded set is the same glyph, about a third as strong.
  const QIcon faded = iconSet(Icon::check, c, 16, IconSetKind::fadedDisabled);
  const QImage normal = faded.pixmap(QSize(32, 32), QIcon::Normal).toImage();
  const QImage disabled = faded.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
  int strongest = 0, strongestDisabled = 0;
  for (int y = 0; y < normal.height(); ++y)
    for (int x = 0; x < normal.width(); ++x) {
      strongest = std::max(strongest, qAlpha(normal.pixel(x, y)));
      strongestDisabled = std::max(strongestDisabled, qAlpha(disabled.pixel(x, y)));
    }
  EXPECT_EQ(strongest, 255);
  EXPECT_NEAR(strongestDisabled, 89, 2);
}
