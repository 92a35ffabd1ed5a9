// The node body: which outline each shape gets, when glows and borders are
// drawn, and the junction ring. Probed on offscreen images.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "painters/shape_painter.h"

namespace {

constexpr int kPad = 40;  // room for shadow and glow around the box

QImage paintShape(const NodeShapeStyle& style, QSizeF size) {
  QImage img(int(size.width()) + 2 * kPad, int(size.height()) + 2 * kPad, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.translate(kPad, kPad);
  NodeShapePainter(style).paint(p, size);
  return img;
}

QColor at(const QImage& img, qreal x, qreal y) { return img.pixelColor(int(x) + kPad, int(y) + kPad); }

NodeShapeStyle style(FlowNodeShape shape, quint32 color = 0xFFE53935) {
  NodeShapeStyle s;
  s.color = QColor::fromRgba(color);
  s.shape = shape;
  return s;
}

}  // namespace

TEST(ShapePainter, OutlinesFollowShapeAndTerminalTitle) {
  const QSizeF box(200, 100);
  // A terminal circle or rounded node is the ellipse of its box; any other
  // circle is a circle of the smaller side, centred.
  EXPECT_EQ(NodeShapePainter::outlineFor(FlowNodeShape::circle, true, box).boundingRect(), QRectF(0, 0, 200, 100));
  EXPECT_EQ(NodeShapePainter::outlineFor(FlowNodeShape::circle, false, box).boundingRect(), QRectF(50, 0, 100, 100));
  const QPainterPath para = NodeShapePainter::outlineFor(FlowNodeShape::parallelogram, false, box);
  EXPECT_TRUE(para.contains(QPointF(195, 5)));   // top edge runs from 0.18w to w
  EXPECT_FALSE(para.contains(QPointF(5, 5)));
  EXPECT_TRUE(para.contains(QPointF(5, 95)));    // bottom edge from 0 to 0.82w
  EXPECT_FALSE(para.contains(QPointF(195, 95)));
  const QPainterPath hex = NodeShapePainter::outlineFor(FlowNodeShape::hexagon, false, box);
  EXPECT_FALSE(hex.contains(QPointF(10, 10)));
  EXPECT_TRUE(hex.contains(QPointF(5, 50)));
  EXPECT_EQ(NodeShapePainter::glowAlphaFor(FlowNodeShape::rectangle, false), 120);
  EXPECT_EQ(NodeShapePainter::glowAlphaFor(FlowNodeShape::rounded, false), 140);
  EXPECT_EQ(NodeShapePainter::glowAlphaFor(FlowNodeShape::diamond, true), std::nullopt);
}

TEST(ShapePainter, DiamondNeverGlowsOtherShapesDo) {
  // Above the top edge only the glow can put the node's red there (the shadow
  // is black and shifted down).
  for (auto [shape, glows] : {std::pair{FlowNodeShape::diamond, false}, std::pair{FlowNodeShape::rectangle, true},
                              std::pair{FlowNodeShape::hexagon, true}}) {
    NodeShapeStyle s = style(shape);
    s.isTerminal = true;
    s.isSelected = true;
    s.glow = 12;
    const QImage img = paintShape(s, {200, 100});
    EXPECT_EQ(at(img, 100, -8).red() > 20, glows) << int(shape);
  }
}

TEST(ShapePainter, RoundedNonTerminalIsDrawnLikeRectangle) {
  EXPECT_EQ(paintShape(style(FlowNodeShape::rounded), {180, 100}), paintShape(style(FlowNodeShape::rectangle), {180, 100}));
}

TEST(ShapePainter, BordersFollowFocusConnectAndSelection) {
  const QSizeF box(180, 100);
  NodeShapeStyle plain = style(FlowNodeShape::rectangle, 0xFF64B5F6);
  NodeShapeStyle selected = plain;
  selected.isSelected = true;
  NodeShapeStyle both = selected;
  both.isConnectSource = true;
  const QColor fill = at(paintShape(plain, box), 90, 50);
  const QColor selEdge = at(paintShape(selected, box), 90, 0);
  const QColor bothEdge = at(paintShape(both, box), 90, 0);
  EXPECT_GT(selEdge.lightness(), at(paintShape(plain, box), 90, 0).lightness());  // white border
  EXPECT_LT(bothEdge.lightness(), fill.lightness() - 40);                         // black, width 2

  // A run's focus shows no border whatever the selection says.
  for (NodeShapeStyle s : {selected, both}) {
    s.focusActive = true;
    s.isPassive = true;  // no raised look, so only the border could differ
    NodeShapeStyle bare = plain;
    bare.focusActive = true;
    bare.isPassive = true;
    EXPECT_EQ(paintShape(s, box), paintShape(bare, box));
  }
}

TEST(ShapePainter, RaisedLookOnlyForTheFocusedNode) {
  NodeShapeStyle active = style(FlowNodeShape::diamond, 0xFF1565C0);
  active.focusActive = true;
  NodeShapeStyle passive = active;
  passive.isPassive = true;
  // The extrusion lies below and right of the outline: just right of the
  // diamond's right corner.
  const QImage a = paintShape(active, {200, 100});
  const QImage b = paintShape(passive, {200, 100});
  EXPECT_GT(at(a, 201.5, 53.5).blue(), at(b, 201.5, 53.5).blue() + 10);
}

TEST(ShapePainter, MergePointIsRingWithDot) {
  NodeShapeStyle s = style(FlowNodeShape::circle, 0xFF2E7D32);
  s.isMerge = true;
  s.isTerminal = true;  // a merge point titled "Start" is still a ring
  s.isSelected = true;
  const QImage img = paintShape(s, {22, 22});
  EXPECT_GT(at(img, 11, 11).alpha(), 200);      // dot, radius 4.95
  EXPECT_GT(at(img, 11 + 3, 11).alpha(), 200);
  EXPECT_LT(at(img, 11 + 7, 11).alpha(), 30);   // gap between dot and ring
  EXPECT_GT(at(img, 21, 11).alpha(), 100);      // ring at radius 11, width 2.2
  EXPECT_EQ(at(img, 11, -6).alpha(), 0);        // no shadow, no glow
  EXPECT_EQ(at(img, 11, 28).alpha(), 0);
}
