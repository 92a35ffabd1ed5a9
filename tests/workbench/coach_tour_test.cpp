// The spotlight tour: balloon placement, the overlay's life and the
// workbench's seen mark.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "pages/desktop/workbench_tour.h"
#include "painters/coach_painters.h"
#include "services/core/preferences.h"
#include "widgets/coach_overlay.h"
#include "services/coach/coach_tour_layout.h"

namespace {

// Checks the tour from its arithmetic up to its stored mark: first the pure placement and painter
// functions with fixed numbers, then the overlay in real windows, then the workbench's use of it.
// The overlay fades, scrolls and deletes itself through the event loop, so these tests wait for a
// condition instead of checking at once. A QPointer tells when the overlay is gone; the raw
// pointer must not be used after that. The finish callback fires once for a tour that was shown,
// whether it was completed or cancelled.
TEST(CoachTourLayout, PlacesTheBalloonOnTheSideWithRoom) {
  struct Case {
    const char* what;
    QSizeF area;
    std::optional<QRectF> target;
    double left, top, width;
    bool above;
  };
  // With a target the balloon is centred on it and kept 16 from the left edge: 650 - 420 / 2 =
  // 440, but 20 - 210 becomes 16. Above, its top is 400 - 16 - 180 = 204; below, 100 + 40 + 16 =
  // 156. If neither side has room, the larger one wins and a tie goes to the bottom, 400 - 180 -
  // 16 = 204, even if the balloon then covers the target. Without a target, 50 is taken off the
  // width first: (1440 - 50 - 420) / 2 = 485.
  const Case cases[] = {
      {"room above: 196 above the target", {1440, 900}, QRectF(600, 400, 100, 40), 440, 204, 420, true},
      {"high target: below it", {1440, 900}, QRectF(600, 100, 100, 40), 440, 156, 420, false},
      {"near the left edge", {1440, 900}, QRectF(0, 400, 40, 40), 16, 204, 420, true},
      {"window narrower than the balloon + 82", {300, 900}, QRectF(250, 400, 40, 40), 16, 204, 280, true},
      {"both rooms small, equal: at the bottom", {1440, 400}, QRectF(600, 150, 100, 100), 440, 204, 420, false},
      {"both rooms small, more above: at the top", {1440, 400}, QRectF(600, 180, 100, 100), 440, 16, 420, true},
      {"no target: centred", {1440, 900}, std::nullopt, 485, 360, 420, false},
      {"narrow: width follows the window", {400, 900}, std::nullopt, 0, 360, 350, false},
  };
  for (const Case& c : cases) {
    const CoachTourPlacement p = CoachTourLayout::place(c.area, c.target);
    EXPECT_DOUBLE_EQ(p.left, c.left) << c.what;
    EXPECT_DOUBLE_EQ(p.top, c.top) << c.what;
    EXPECT_DOUBLE_EQ(p.width, c.width) << c.what;
    EXPECT_EQ(p.above, c.above) << c.what;
  }
  // A balloon taller than 180 (a long text on a phone) was placed as if 180
  // high and covered the control it points at: its own height counts.
  struct Tall {
    const char* what;
    double height, top;
    bool above;
  } talls[] = {{"shorter: placed as 180", 120, 720 - 16 - 180, true},
               {"taller: its bottom 16 above the target", 250, 720 - 16 - 250, true}};
  for (const Tall& t : talls) {
    // 180 acts as the least height: 120 still gives 720 - 16 - 180 = 524, while 250 gives 454.
    const CoachTourPlacement p = CoachTourLayout::place({400, 850}, QRectF(30, 720, 150, 50), t.height);
    EXPECT_DOUBLE_EQ(p.top, t.top) << t.what;
    EXPECT_EQ(p.above, t.above) << t.what;
  }
  // A balloon of 180 would need 196 and fit above a target at 200; one of 250 needs 266 and does
  // not. Below, its top is 200 + 50 + 16 = 266.
  const CoachTourPlacement low = CoachTourLayout::place({400, 850}, QRectF(30, 200, 150, 50), 250);
  EXPECT_FALSE(low.above) << "no room above a 250-high balloon: below";
  EXPECT_DOUBLE_EQ(low.top, 266);
  // The arrow from the balloon's bottom edge to 8 above the target, bent upwards.
  const auto [start, end] = CoachTourLayout::arrowEnds(QRectF(440, 204, 420, 180), QRectF(600, 400, 100, 40), true);
  // 384 is the balloon's bottom, 204 + 180, and 392 is 400 - 8. Both ends share x 650, the centre
  // of balloon and target alike.
  EXPECT_EQ(start, QPointF(650, 384));
  EXPECT_EQ(end, QPointF(650, 392));
  // The midpoint is (150, 200) in both calls. The control point lies 20 above it when the arrow
  // runs up the screen and 20 below it when it runs down.
  EXPECT_EQ(CoachTourLayout::arrowControl({100, 300}, {200, 100}), QPointF(150, 180));
  EXPECT_EQ(CoachTourLayout::arrowControl({100, 100}, {200, 300}), QPointF(150, 220));
}

TEST(CoachPainters, RepaintOnlyWhenTheirFieldsChange) {
  const CoachMaskPainter a{QRectF(1, 2, 3, 4)};
  CoachMaskPainter b = a;
  b.radius = 20;  // not a repaint field
  EXPECT_FALSE(b.shouldRepaint(a));
  b.hole = QRectF(1, 2, 3, 5);
  EXPECT_TRUE(b.shouldRepaint(a));
  // The hole is the target grown by 6 on each side: 1 - 6 = -5, 2 - 6 = -4, 3 + 12 = 15, 4 + 12 =
  // 16.
  EXPECT_EQ(a.holeRect(), QRectF(-5, -4, 15, 16));
  const CoachArrowPainter arrow{{0, 0}, {10, 10}};
  CoachArrowPainter moved = arrow;
  EXPECT_FALSE(moved.shouldRepaint(arrow));
  moved.end = {10, 11};
  EXPECT_TRUE(moved.shouldRepaint(arrow));
}

// A shown window with one button to point at. The window owns the button, and at y 400 there is
// room for a balloon above it.
struct TourWindow {
  QWidget window;
  QPushButton* target;
  TourWindow() {
    window.resize(800, 600);
    target = new QPushButton("Run", &window);
    target->setGeometry(500, 400, 80, 30);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
};

TEST(CoachOverlayWidget, EmptyTourShowsNothingAndNeverFinishes) {
  TourWindow w;
  int finished = 0;
  // No overlay means no finish either, so a caller must not wait for the callback of an empty
  // tour.
  EXPECT_EQ(runCoachOverlay(w.target, [&](bool) { ++finished; }, {}), nullptr);
  QTest::qWait(10);
  EXPECT_EQ(CoachOverlay::current(&w.window), nullptr);
  EXPECT_EQ(finished, 0);
}

TEST(CoachOverlayWidget, StepsMoveOnWithTheKeyboardAndTheTourReportsTrue) {
  TourWindow w;
  QList<int> shown;
  QList<bool> finished;
  int passed = 0;
  // The fourth field runs when its step is left. The second one throws, to show that the tour
  // still ends and reports.
  QList<CoachStep> steps{{w.target, "Satu", "Pertama", [&] { ++passed; }},
                         {nullptr, "Dua", "Tanpa target", [] { throw std::runtime_error("ignored"); }}};
  CoachOverlay* o = runCoachOverlay(
      w.target, [&](bool v) { finished << v; }, steps, [&](int i) { shown << i; });
  ASSERT_NE(o, nullptr);
  QPointer<CoachOverlay> guard(o);
  // The first step counts as ready only when its callback has come and the fade has reached 1.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown == QList<int>{0} && o->fade() == 1; }));
  EXPECT_EQ(o->nextButton()->text(), "Berikutnya");
  EXPECT_EQ(o->cancelButton()->text(), "Batal");
  // The hole frames the target exactly; the balloon sits above it.
  // (Read from the button itself: a platform may still adjust its size after
  // the window is shown.)
  const QRect target(w.target->mapTo(&w.window, QPoint(0, 0)), w.target->size());
  EXPECT_EQ(o->targetRect(), QRectF(target));
  EXPECT_TRUE(o->placement().above);
  // 196 is the balloon's 180 plus the gap of 16.
  EXPECT_EQ(o->balloon()->y(), target.top() - 196);
  EXPECT_TRUE(o->maskLayer()->testAttribute(Qt::WA_TransparentForMouseEvents));
  // Tab reaches "Batal", Shift+Tab goes back; Enter presses the focused button.
  EXPECT_TRUE(o->nextButton()->hasFocus());
  // Sent to whatever has the focus, as a keyboard would, because each key moves it. Shift+Tab
  // arrives in Qt as Backtab.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(o->cancelButton()->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(o->nextButton()->hasFocus());
  QTest::keyClick(o->nextButton(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return o->index() == 1 && o->fade() == 1; }));
  EXPECT_EQ(passed, 1);
  EXPECT_EQ(shown, (QList<int>{0, 1}));
  EXPECT_EQ(o->nextButton()->text(), "Selesai");
  EXPECT_FALSE(o->targetRect().has_value());
  // 750 is the window's 800 less 50, the same rule as in the placement table.
  EXPECT_EQ(o->balloon()->x(), (750 - 420) / 2) << "no target: centred";
  o->nextButton()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  EXPECT_EQ(finished, QList<bool>{true}) << "a throwing step callback is ignored";
  EXPECT_EQ(CoachOverlay::current(&w.window), nullptr);
}

TEST(CoachOverlayWidget, OneStepTourShowsSelesaiAtOnce) {
  TourWindow w;
  CoachOverlay* o = runCoachOverlay(w.target, [](bool) {}, {{w.target, "Satu", "Saja", {}}});
  ASSERT_NE(o, nullptr);
  // The label follows from the step being the last, so index 0 of a single step already has it.
  EXPECT_EQ(o->nextButton()->text(), "Selesai");
}

TEST(CoachOverlayWidget, EscapeIsBatal) {
  TourWindow w;
  QList<bool> finished;
  CoachOverlay* o = runCoachOverlay(
      w.target, [&](bool v) { finished << v; }, {{w.target, "Satu", "Pertama", {}}, {nullptr, "Dua", "Kedua", {}}});
  ASSERT_NE(o, nullptr);
  QPointer<CoachOverlay> guard(o);
  // The key goes to the focused widget, so the overlay must have taken the focus first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return o->nextButton()->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  // Cancelling reports true as well: the value does not tell a cancelled tour from a completed
  // one.
  EXPECT_EQ(finished, QList<bool>{true});
}

TEST(CoachOverlayWidget, ATargetScrolledOutOfViewComesTo50FromTheLeft) {
  QWidget window;
  window.resize(400, 300);
  auto* area = new QScrollArea(&window);
  area->setGeometry(0, 0, 400, 100);
  auto* strip = new QWidget;
  strip->setFixedSize(2000, 60);
  auto* far = new QPushButton("Jauh", strip);
  far->setGeometry(1200, 10, 80, 30);
  area->setWidget(strip);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The empty argument before the area is the callback for shown steps.
  CoachOverlay* o = runCoachOverlay(&window, [](bool) {}, {{far, "Jauh", "Di kanan", {}}}, {}, area);
  ASSERT_NE(o, nullptr);
  // 1200 - 50 = 1150. The strip is about 1600 wider than the view, so the scroll bar's range does
  // not cut this value short.
  EXPECT_TRUE(QTest::qWaitFor([&] { return area->horizontalScrollBar()->value() == 1150; }));
}

TEST(WorkbenchTour, CancelStoresTheSeenMarkAndASeenTourDoesNotStartAgain) {
  TourWindow w;
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  WorkbenchTourTargets targets;
  targets.canvas = &w.window;
  targets.runButton = w.target;
  const QList<CoachStep> steps = workbench_tour::steps(targets);
  // Only two targets are set, yet the tour keeps all its steps.
  ASSERT_EQ(steps.size(), 8);
  EXPECT_EQ(steps[4].title, "Jalankan Simulasi");
  EXPECT_TRUE(steps[0].body.contains("palet node di kiri: seret bentuk ke canvas"));
  EXPECT_FALSE(steps[1].body.contains("klik di canvas"));

  CoachOverlay* o = workbench_tour::maybeShowOnStart(&w.window, *prefs, targets);
  ASSERT_NE(o, nullptr);
  QPointer<CoachOverlay> guard(o);
  o->cancelButton()->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  EXPECT_TRUE(prefs->getBool(workbench_tour::kSeenKey));
  EXPECT_EQ(workbench_tour::maybeShowOnStart(&w.window, *prefs, targets), nullptr);
  // The menu item shows it regardless.
  CoachOverlay* again = workbench_tour::show(&w.window, *prefs, targets);
  EXPECT_NE(again, nullptr);
  // Deleted while the window and the preferences it was given both exist; at the end of the test
  // the preferences go before the window.
  delete again;
}

}  // namespace
