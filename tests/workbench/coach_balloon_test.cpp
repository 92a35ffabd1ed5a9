// The coach balloon and the drawing of the target chart.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "painters/coach_target_painter.h"
#include "widgets/coach_balloon.h"
#include "widgets/coach_target_diagram.h"

namespace {

using P = TargetFlowchartPainter;

// An anchor is the point where the line from the rectangle's centre towards a target crosses the
// outline. The centre here is (50, 25).
TEST(TargetDiagram, ArrowsLeaveTheOutlinesAndLabelsSitBesideVerticalArrows) {
  const QRectF r(0, 0, 100, 50);
  EXPECT_EQ(P::anchor(r, {250, 25}), QPointF(100, 25));
  EXPECT_EQ(P::anchor(r, {50, 225}), QPointF(50, 50));
  EXPECT_EQ(P::anchor(r, {50, 25}), QPointF(50, 25)) << "the centre itself";
  // The target lies at 45 degrees. The bottom edge is 25 away and the right edge 50, so the line
  // leaves through the bottom at (50 + 25, 25 + 25).
  const QPointF diagonal = P::anchor(r, {150, 125});
  EXPECT_NEAR(diagonal.x(), 75, 1e-9);
  EXPECT_NEAR(diagonal.y(), 50, 1e-9);

  // 110 + 20 / 2 + 8 = 128, halfway down between 93 and 117.
  EXPECT_EQ(P::labelCentre({20, 14}, {110, 93}, {110, 117}), QPointF(128, 105)) << "vertical: right by w/2 + 8";
  EXPECT_EQ(P::labelCentre({40, 14}, {194, 138}, {246, 138}), QPointF(220, 138)) << "horizontal: on the middle";

  // White titles on Start, Kondisi and Stop; black on Input and Output.
  QStringList white, black;
  // The conditional yields one of the two lists itself, so the title is appended to it and node
  // order is kept.
  for (const P::DiaNode& n : P::nodes()) (P::textColorFor(n.color) == Qt::white ? white : black) << n.title;
  EXPECT_EQ(white, (QStringList{"Start", "Kondisi", "Stop"}));
  EXPECT_EQ(black, (QStringList{"Input", "Output", "Output"}));
  EXPECT_EQ(P::edges().size(), 6);
}

TEST(TargetDiagram, ShrinksToANarrowPanelAndNeverGrows) {
  FlowTargetDiagram d;
  // The full size is 430 by 270; half the width gives half the height, and 900 stays at 270.
  EXPECT_EQ(d.heightForWidth(215), 135);
  EXPECT_EQ(d.heightForWidth(430), 270);
  EXPECT_EQ(d.heightForWidth(900), 270);
}

TEST(CoachBalloon, StepAndFinishedForms) {
  FlowBuilderCoachBalloon b;
  // The balloon is never shown, so the checks use isHidden(), which reports an explicit hide even
  // without a visible window.
  CoachBalloonState s;
  s.stepNumber = 1;
  s.totalSteps = 15;
  s.instruction = "Klik node Kondisi";
  s.hintText = QString();
  s.canNext = true;
  b.setState(s);
  EXPECT_EQ(b.headerText(), "Coach Flowchart — Langkah 1/15");
  EXPECT_FALSE(b.prevButton()->isEnabled());
  EXPECT_TRUE(b.nextButton()->isEnabled());
  EXPECT_TRUE(b.hintBox()->isHidden()) << "an empty hint shows no box";
  EXPECT_TRUE(b.explanationLabel()->isHidden());
  EXPECT_EQ(b.closeButton()->text(), "Batal");

  s.hintText = "Langkah saat ini: klik node Kondisi.";
  b.setState(s);
  EXPECT_FALSE(b.hintBox()->isHidden());

  CoachBalloonState done;
  done.stepNumber = 15;
  done.totalSteps = 15;
  done.finished = true;
  done.canPrev = true;
  b.setState(done);
  EXPECT_EQ(b.headerText(), "Coach Flowchart — Selesai");
  // canPrev is true here, yet the finished form hides the button anyway.
  EXPECT_TRUE(b.prevButton()->isHidden());
  EXPECT_TRUE(b.nextButton()->isHidden());
  EXPECT_EQ(b.closeButton()->text(), "Tutup");
  // rgb() leaves out transparency, so only the colour is compared.
  EXPECT_EQ(b.frameColor().rgb(), QColor(0xFF4CAF50).rgb());
#ifndef Q_OS_MACOS
  EXPECT_TRUE(CoachBalloonState::finishedRunHint().contains("(F5 / Ctrl+R)"));
#endif
}

}  // namespace
