// The canvas view: zoom steps, centring, fitting the chart and the
// boundary margin; the minimap's geometry and its press.
#include <gtest/gtest.h>

#include "controllers/desktop/view_transform.h"
#include "workbench_fixture.h"

namespace {
FlowNode at(NodeId id, QPointF p) {
  return FlowNode(id, p, "n", 0xFF64B5F6, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true);
}
}  // namespace

TEST(ViewTransformZoom, StepsStopAtTheLimits) {
  const struct {
    double factor;
    QList<double> zooms;
  } sequences[] = {
      {ViewTransform::kZoomIn, {1.25, 1.5, 1.5}},
      {ViewTransform::kZoomOut, {0.8, 0.64, 0.512, 0.4096, 0.32768, 0.262144, 0.2097152, 0.2, 0.2}},
  };
  for (const auto& s : sequences) {
    ViewTransform v;
    v.setCanvasSize({800, 600});
    for (double z : s.zooms) {
      v.zoomBy(s.factor);
      EXPECT_NEAR(v.zoom(), z, 1e-9);
    }
  }
}

TEST(ViewTransformZoom, AboutTheMiddleOfTheCanvas) {
  // Before the canvas has a size: the window's estimate (1440 x 900 with
  // panels 240 and 300 and a bottom panel of 250 leaves 900 x 554).
  ViewTransform estimated;
  estimated.setViewportEstimate([] { return QSizeF(1440 - 240 - 300, 900 - 250 - 48 - 48); });
  estimated.zoomBy(ViewTransform::kZoomIn);
  EXPECT_DOUBLE_EQ(estimated.zoom(), 1.25);
  EXPECT_DOUBLE_EQ(estimated.translation().x(), -112.5);
  EXPECT_DOUBLE_EQ(estimated.translation().y(), -69.25);

  // Laid out: the real box's middle stays put.
  ViewTransform v;
  v.setViewportEstimate([] { return QSizeF(5000, 5000); });
  v.setCanvasSize({1000, 500});
  v.set(0.8, {30, -40});
  const QPointF middle = v.toScene({500, 250});
  v.zoomBy(ViewTransform::kZoomIn);
  EXPECT_NEAR(v.fromScene(middle).x(), 500, 1e-9);
  EXPECT_NEAR(v.fromScene(middle).y(), 250, 1e-9);
}

TEST(ViewTransformFit, CentreViewAndCentreOnPoint) {
  ViewTransform v;
  v.setCanvasSize({800, 600});
  v.set(0.7, {12, 34});
  ASSERT_TRUE(v.centerView({}));
  EXPECT_EQ(v.matrix(), QTransform());

  // 180 x 100 at (400, 300) in 800 x 600: 420 x 340, min(1.905, 1.765) clamped to 1.5.
  ASSERT_TRUE(v.centerView({at(1, {400, 300})}));
  EXPECT_DOUBLE_EQ(v.zoom(), 1.5);
  EXPECT_DOUBLE_EQ(v.translation().x(), -200);
  EXPECT_DOUBLE_EQ(v.translation().y(), -150);

  // A chart far larger than the view fits at the canvas's own minimum, not below it.
  ASSERT_TRUE(v.centerView({at(1, {100, 100}), at(2, {3900, 2900})}));
  EXPECT_DOUBLE_EQ(v.zoom(), ViewTransform::kMinZoom);

  v.set(0.5, {0, 0});
  v.centerOnPoint({1000, 800});
  EXPECT_DOUBLE_EQ(v.zoom(), 0.5);
  EXPECT_EQ(v.fromScene({1000, 800}), QPointF(400, 300));

  // Without a laid-out box or an estimate there is nothing to fit yet.
  ViewTransform unsized;
  EXPECT_FALSE(unsized.centerView({at(1, {0, 0})}));
}

TEST(ViewTransformFit, PanningStaysWithinTheMargin) {
  ViewTransform v;
  v.setCanvasSize({1000, 800});
  // Panned far to the right of the scene: held at 3000 beyond its right edge.
  const QTransform held = v.clampedToMargin(QTransform(1, 0, 0, 1, -20000, 100));
  EXPECT_DOUBLE_EQ(-held.dx() + 1000, kCanvasWidth + ViewTransform::kBoundaryMargin);
  EXPECT_DOUBLE_EQ(held.dy(), 100);  // within the margin: unchanged
}

TEST(CanvasMinimapGeometry, BoxesCentredAndPressCentresTheView) {
  const MinimapGeometry g = MinimapGeometry::of({at(1, {1000, 800})});
  ASSERT_FALSE(g.empty);
  EXPECT_EQ(g.bounds, QRectF(QPointF(890, 720), QPointF(1110, 880)));
  EXPECT_NEAR(g.scale, 160.0 / 220, 1e-12);
  EXPECT_NEAR(g.offset.y(), (120 - 160 * 160.0 / 220) / 2, 1e-12);
  // The node's box sits around the node's own position.
  EXPECT_NEAR(g.nodeBox({1000, 800}).center().x(), g.toMinimap({1000, 800}).x(), 1e-9);
  EXPECT_NEAR(g.nodeBox({1000, 800}).center().y(), g.toMinimap({1000, 800}).y(), 1e-9);

  ViewTransform v;
  v.setCanvasSize({800, 600});
  v.centerOnPoint(g.toScene({80, 60}));
  EXPECT_NEAR(v.toScene({400, 300}).x(), 1000, 1e-9);
  EXPECT_NEAR(v.toScene({400, 300}).y(), 800, 1e-9);

  EXPECT_TRUE(MinimapGeometry::of({}).empty);
  ViewTransform unsized;
  EXPECT_TRUE(g.viewport(unsized).isEmpty());
}
