/*
 * Feeds console text to the colour legend and checks what it derives: no chips and a zero size for
 * plain lines, and otherwise a chip row that grows taller when the width no longer holds it.
 */
#include <gtest/gtest.h>

#include "widgets/console_legend.h"

namespace {

TEST(ConsoleColorLegend, ShowsNothingForPlainOutput) {
  ConsoleColorLegend legend;
  legend.setText(QStringLiteral("halo\ndunia"));
  EXPECT_TRUE(legend.chips().isEmpty());
  EXPECT_FALSE(legend.isVisibleTo(nullptr) && legend.isVisible());
  EXPECT_EQ(legend.sizeHint(), QSize(0, 0));
}

TEST(ConsoleColorLegend, WrapsChipsWhenNarrow) {
  ConsoleColorLegend legend;
  legend.setFontSize(10.5);
  legend.setText(QStringLiteral("Saran: a\nWarning: b\nError: c"));
  // The expected order is not that of the text, whose lines run suggestion, warning, error.
  EXPECT_EQ(legend.chips(), (QList<ConsoleKind>{ConsoleKind::error, ConsoleKind::warning, ConsoleKind::suggestion}));
  const int wide = legend.heightForWidth(1000);
  EXPECT_GT(wide, 0);
  EXPECT_GT(legend.heightForWidth(60), wide);  // one chip per row
  legend.resize(legend.sizeHint());
  EXPECT_FALSE(legend.grab().isNull());
}

}  // namespace
