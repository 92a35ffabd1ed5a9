// The phone screen's view control: fitting, zooming, the run's node focus,
// waiting for the layout, and the pinch and margin rules of the canvas.
#include <gtest/gtest.h>

#include <cmath>

#include "controllers/mobile/mobile_fixture.h"
#include "pages/mobile/mobile_canvas_touch.h"

namespace {

FlowNode box(NodeId id, QPointF at) { return FlowNode(id, at, "n", 0, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true); }

// The offsets may differ by half a pixel, the scale by only a thousandth, since it is multiplied
// by scene coordinates in the thousands.
void expectView(const MobileView& v, double s, double tx, double ty, const char* what) {
  EXPECT_NEAR(v.s, s, 1e-3) << what;
  EXPECT_NEAR(v.tx, tx, 0.5) << what;
  EXPECT_NEAR(v.ty, ty, 0.5) << what;
}

TEST(MobileView, FitsTheChartOrTheEmptyCanvas) {
  // An empty canvas is fitted about scene point (2000, 1500): at 0.2 it lands on 400 - 200 = 200
  // and 300 + 0 = 300, the middle of 400 x 600. The single node lands at 800 - 600 = 200 across
  // and 640 - 390 = 250 down, a little above the middle.
  expectView(MobileViewControl::fitView({}, {400, 600}), 0.2, -200, 0, "empty canvas: 0.1 clamped up to 0.2");
  expectView(MobileViewControl::fitView({box(1, {1000, 800})}, {400, 600}), 0.8, -600, -390, "one node");
  // Spread over the whole width: fitted below the pinch minimum, down to 0.05.
  const QList<FlowNode> wide = {box(1, {90, 500}), box(2, {3910, 500})};
  EXPECT_NEAR(MobileViewControl::fitView(wide, {400, 600}).s, 400.0 / 4320, 1e-4);
  // 210 / 4320 is about 0.049, so the lower limit of 0.05 takes over.
  EXPECT_DOUBLE_EQ(MobileViewControl::fitView(wide, {210, 600}).s, 0.05);
}

TEST(MobileView, ZoomStaysWithinItsLimitsAboutTheCentre) {
  const MobileView at14{1.4, -100, 50};
  // 1.4 * 1.25 is 1.75, held to 1.5. A view already at that limit gives no new view, and a fitted
  // scale far below 0.2 is raised to it: 0.0926 * 1.25 is only about 0.116.
  const std::optional<MobileView> in = MobileViewControl::zoomedView(at14, 1.25, {400, 600});
  ASSERT_TRUE(in);
  EXPECT_DOUBLE_EQ(in->s, 1.5);
  // The scene point in the middle stays in the middle.
  const QPointF middle = at14.toScene({200, 300});
  EXPECT_NEAR(in->fromScene(middle).x(), 200, 1e-9);
  EXPECT_NEAR(in->fromScene(middle).y(), 300, 1e-9);
  EXPECT_FALSE(MobileViewControl::zoomedView(*in, 1.25, {400, 600})) << "a second Zoom In does nothing";
  const std::optional<MobileView> up = MobileViewControl::zoomedView({400.0 / 4320, 0, 0}, 1.25, {400, 600});
  ASSERT_TRUE(up);
  EXPECT_DOUBLE_EQ(up->s, 0.2);

  MobileFixture f;
  f.state().setView({1.4, 0, 0});
  f.view().zoomBy(MobileViewControl::kZoomIn);
  f.settle();
  EXPECT_DOUBLE_EQ(f.state().view().s, 1.5);
  EXPECT_EQ(f.clock.now(), MobileViewControl::kZoomMs) << "animated over 200 ms";
}

TEST(MobileView, TheRunFocusesNodesAtAScaleOfTheViewportWidth) {
  // The scale is 0.45 * width / 140, kept between 0.2 and 1.5: width 360 gives 1.157, 1000 would
  // give 3.21 and 50 would give 0.16. The node sits 150 above the middle in the viewports 700 and
  // 900 tall, and in the middle of the one 280 tall.
  struct Case {
    double w, h, scale, y;
  } cases[] = {{360, 700, 0.45 * 360 / 140, 200}, {1000, 700, 1.5, 200}, {360, 280, 0.45 * 360 / 140, 140},
               {50, 900, 0.2, 300}};
  for (const Case& c : cases) {
    const MobileView v = MobileViewControl::focusView({500, 400}, {c.w, c.h});
    EXPECT_NEAR(v.s, c.scale, 1e-9);
    EXPECT_NEAR(v.fromScene({500, 400}).x(), c.w / 2, 1e-9);
    EXPECT_NEAR(v.fromScene({500, 400}).y(), c.y, 1e-9);
  }
  EXPECT_NEAR(MobileViewControl::focusScale(360), 1.157, 1e-3);

  MobileFixture f;
  f.add(3, "Proses", FlowNodeShape::rectangle, {}, {}, QPointF(700, 900));
  f.state().setStepDelayMs(50);
  // No arrival time can be -1, so a focus that never reports back fails the check.
  qint64 arrived = -1;
  f.view().centerOnNode(3, [&] { arrived = f.clock.now(); });
  f.settle();
  EXPECT_EQ(f.state().selectedNodeId, 3);
  EXPECT_EQ(arrived, 350) << "a node focus asked for by the screen takes 350 ms";
  const qint64 before = f.clock.now();
  f.view().centerAndHighlightNode(3, {700, 900}, std::nullopt, [&] { arrived = f.clock.now(); });
  f.settle();
  EXPECT_EQ(arrived - before, 100) << "at a 50 ms delay a focus still takes 100 ms";
  expectView(f.state().view(), MobileViewControl::focusView({700, 900}, f.viewport).s,
             MobileViewControl::focusView({700, 900}, f.viewport).tx,
             MobileViewControl::focusView({700, 900}, f.viewport).ty, "the node focused");
  f.view().centerOnNode(99);
  f.settle();
  EXPECT_EQ(f.state().selectedNodeId, 3) << "an id not in the document changes nothing";
}

TEST(MobileView, AFitWaitsForTheLayoutThenUsesTheScreen) {
  MobileFixture f;
  f.laidOut = false;
  bool done = false;
  f.view().centerView(std::nullopt, [&done] { done = true; });
  // With the layout never ready, the waiting ends after 6 * 80 = 480 ms, and one millisecond
  // earlier nothing has been reported yet.
  f.clock.advance(6 * 80 - 1);
  EXPECT_FALSE(done);
  f.clock.advance(1);
  EXPECT_TRUE(done);
  // The screen less its bars: 400 x 738.
  expectView(f.state().view(), MobileViewControl::fitView({}, {400, 738}).s, 200 - 2000 * 0.2, 369 - 1500 * 0.2,
             "fitted to the screen's size");
}

TEST(MobileView, PinchZoomsAboutItsCentreWithinLimits) {
  // The arguments pair a centre with a finger distance, first as the pinch began and then as it is
  // now. 200 / 100 would double the scale but is held to 1.5, 50 / 100 halves it, and 1 / 100 is
  // raised to 0.2.
  const MobileView start{1.0, 0, 0};
  // Fingers spread to twice their distance about (100, 100): the point under
  // the centre stays.
  const MobileView twice = MobileCanvasTouch::pinchedView(start, {100, 100}, 100, {100, 100}, 200);
  EXPECT_DOUBLE_EQ(twice.s, 1.5) << "held to 1.5";
  EXPECT_NEAR(twice.fromScene({100, 100}).x(), 100, 1e-9);
  const MobileView pinched = MobileCanvasTouch::pinchedView(start, {100, 100}, 100, {140, 120}, 50);
  EXPECT_DOUBLE_EQ(pinched.s, 0.5);
  EXPECT_NEAR(pinched.fromScene({100, 100}).x(), 140, 1e-9) << "two fingers also pan";
  EXPECT_NEAR(pinched.fromScene({100, 100}).y(), 120, 1e-9);
  EXPECT_DOUBLE_EQ(MobileCanvasTouch::pinchedView(start, {0, 0}, 100, {0, 0}, 1).s, 0.2);
  // The scene may be moved 3000 beyond its edges, no further.
  const MobileView far = MobileViewControl::clampedToMargin({1.0, 9000, 0}, {400, 600});
  EXPECT_DOUBLE_EQ(far.tx, 3000);
}

}  // namespace
