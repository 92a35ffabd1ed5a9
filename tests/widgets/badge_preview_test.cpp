// The IN/OUT badge and the example thumbnails.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "widgets/io_mode_badge.h"
#include "widgets/mini_preview.h"

// Badge texts, colours and sizes are read from static functions, while the painted results are
// checked by drawing into a QImage and sampling single pixels. The mode is compared exactly, so a
// capital letter, a leading blank or an empty text all fall on the OUT side. The previews are
// tested in two steps: first the kind of drawing a name selects, then where the shapes of one
// drawing land.
TEST(IoModeBadge, OnlyExactInputIsIn) {
  for (auto [mode, in] : {std::pair{"input", true}, std::pair{"Input", false}, std::pair{" input", false},
                          std::pair{"output", false}, std::pair{"", false}}) {
    EXPECT_EQ(IoModeBadge::textFor(mode), in ? "IN" : "OUT") << mode;
    EXPECT_EQ(IoModeBadge::backgroundFor(mode), QColor::fromRgba(in ? 0xFF2E7D32 : 0xFF1565C0)) << mode;
  }
}

TEST(IoModeBadge, CompactIsSmallerAndPaintsItsColour) {
  const QSizeF compact = IoModeBadge::badgeSize("input", true);
  const QSizeF full = IoModeBadge::badgeSize("input", false);
  EXPECT_LT(compact.width(), full.width());
  EXPECT_LT(compact.height(), full.height());
  EXPECT_GE(compact.height(), 12);  // glyph 10 + 2 x 1
  EXPECT_LT(IoModeBadge::badgeSize("input", true).width(), IoModeBadge::badgeSize("output", true).width());

  QImage img(60, 30, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  {
    // The inner block ends the painter before the image's pixels are read.
    QPainter p(&img);
    IoModeBadge::paintBadge(p, QPointF(5, 5), "output", false);
  }
  // Just inside the left padding, below the glyph's reach: the pill's blue.
  EXPECT_EQ(img.pixelColor(7, int(5 + full.height() / 2)), QColor::fromRgba(0xFF1565C0));
}

// Names match on parts of words and regardless of case: "modifier" counts as a decision because it
// contains "if".
TEST(MiniPreview, DrawingChosenByName) {
  const QList<std::pair<QString, MiniFlowKind>> cases = {
      {"Hello World", MiniFlowKind::sequence},
      {"If (Logika If)", MiniFlowKind::decision},
      {"Switch / Case", MiniFlowKind::decision},
      {"Bangun Datar", MiniFlowKind::processDecisionProcess},
      {"Do-While Loop", MiniFlowKind::processDecisionProcess},
      {"Star Pyramid", MiniFlowKind::processDecisionProcess},
      {"modifier", MiniFlowKind::decision},
      {"If restart", MiniFlowKind::sequence},  // "start" is tested first
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(MiniFlowPainter(name).kind(), kind) << name.toStdString();
}

TEST(MiniPreview, SequenceBoxesSitWhereExpected) {
  QImage img(72, 56, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    MiniFlowPainter("Hello World").paint(p, QSizeF(72, 56));
  }
  const QColor fill = QColor::fromRgba(0xFFE0E0E0);
  // Boxes 43.2 x 10.08 centred at (36, 10.08), (36, 28), (36, 45.92).
  for (int y : {10, 28, 46}) EXPECT_EQ(img.pixelColor(36, y), fill) << y;
  // The first box ends at 10.08 + 5.04 = 15.12 and the second starts at 28 - 5.04 = 22.96, so row
  // 19 lies in the gap. The image began transparent, so the white comes from the painter.
  EXPECT_EQ(img.pixelColor(20, 19), QColor(Qt::white));  // between the first two boxes
  EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);  // rounded corner
}
