#include <gtest/gtest.h>

#include <cmath>

#include "models/edge_hit_test.h"
#include "models/node_geometry.h"

// Each handle moved by (10, 20) from a 100 x 60 box at (200, 100).
TEST(NodeGeometry, EachHandleMovesItsSidesAndTheCentre) {
  const NodeBox box{{200, 100}, {100, 60}};
  const QPointF d(10, 20);
  const struct {
    ResizeHandle handle;
    NodeBox expected;
  } cases[] = {
      {ResizeHandle::topLeft, {{205, 110}, {90, 40}}},
      {ResizeHandle::top, {{200, 110}, {100, 40}}},
      {ResizeHandle::topRight, {{200, 110}, {110, 40}}},
      {ResizeHandle::right, {{200, 100}, {110, 60}}},
      {ResizeHandle::bottomRight, {{200, 100}, {110, 80}}},
      {ResizeHandle::bottom, {{200, 100}, {100, 80}}},
      {ResizeHandle::bottomLeft, {{205, 100}, {90, 80}}},
      {ResizeHandle::left, {{205, 100}, {90, 60}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.handle));
    EXPECT_EQ(resizedNodeBox(box, c.handle, d), c.expected);
  }
  // The size stays within 60 x 40 ... 600 x 400, the centre still moves.
  EXPECT_EQ(resizedNodeBox(box, ResizeHandle::topLeft, {500, 500}), (NodeBox{{450, 350}, {60, 40}}));
  EXPECT_EQ(resizedNodeBox(box, ResizeHandle::bottomRight, {900, 900}).size, QSizeF(600, 400));

  // Handle points in the same order as the enum, clockwise from the top left.
  const QList<QPointF> pts = resizeHandlePoints(QRectF(0, 0, 40, 20));
  ASSERT_EQ(pts.size(), kResizeHandleCount);
  EXPECT_EQ(pts[int(ResizeHandle::topLeft)], QPointF(0, 0));
  EXPECT_EQ(pts[int(ResizeHandle::right)], QPointF(40, 10));
  EXPECT_EQ(pts[int(ResizeHandle::bottom)], QPointF(20, 20));
  EXPECT_EQ(pts[int(ResizeHandle::left)], QPointF(0, 10));
}

TEST(NodeGeometry, SnapsToTheNearestGridPoint) {
  EXPECT_EQ(snapToGrid({29, 31}), QPointF(20, 40));
  EXPECT_EQ(snapToGrid({10, -10}), QPointF(20, -20));  // halves away from zero
  EXPECT_EQ(snapToGrid({-29, 0}), QPointF(-20, 0));
  EXPECT_EQ(snapToGrid({7, 13}, 5), QPointF(5, 15));
}

TEST(EdgeHitTest, DistanceToARouteIsToItsNearestSegment) {
  const Route route{{0, 0}, {100, 0}, {100, 100}};
  EXPECT_DOUBLE_EQ(distanceToRoute(route, {50, 8}), 8);     // beside the first segment
  EXPECT_DOUBLE_EQ(distanceToRoute(route, {106, 50}), 6);   // beside the second
  EXPECT_DOUBLE_EQ(distanceToRoute(route, {-3, -4}), 5);    // past the start: to the end point
  EXPECT_DOUBLE_EQ(distanceToRoute(Route{{5, 5}, {5, 5}}, {8, 9}), 5);  // a segment of no length
  EXPECT_TRUE(std::isinf(distanceToRoute(Route{{0, 0}}, {0, 0})));
}
