// The code-flowchart preview: the one fit, zoom limits, node drags versus
// pans, new charts versus the same chart, the straight/elbow switch and keys.
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "widgets/code_flowchart_preview.h"

namespace {

FlowNode node(NodeId id, QPointF pos, FlowNodeShape shape = FlowNodeShape::rectangle) {
  return FlowNode(id, pos, QStringLiteral("N%1").arg(id), 0xFF42A5F5, shape, std::nullopt, std::nullopt, std::nullopt,
                  std::nullopt, QSizeF(180, 100), true);
}

struct Fixture {
  CodeFlowchartPreview view;
  QList<FlowNode> nodes{node(1, {0, 0}, FlowNodeShape::rounded), node(2, {0, 250}, FlowNodeShape::diamond),
                        node(3, {300, 250}), node(4, {0, 500}, FlowNodeShape::rounded)};
  QList<Edge> edges{Edge(1, 2), Edge(2, 3, QStringLiteral("Ya")), Edge(2, 4, QStringLiteral("Tidak")), Edge(3, 4)};

  Fixture() {
    view.resize(800, 600);
    view.setChart(nodes, edges);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
  }
  // A node's centre in view coordinates.
  QPoint centreOf(NodeId id) const {
    for (const FlowNode& n : view.nodes())
      if (n.id == id)
        return view.viewTransform()
            .map(n.position + view.dragOffsets().value(id) - view.origin())
            .toPoint();
    return {};
  }
};

}  // namespace

TEST(CodeFlowchartPreview, FitsOnceCentred) {
  Fixture f;
  ASSERT_TRUE(f.view.isFitted());
  const QRectF box(QPointF(0, 0), f.view.sceneBounds().size());
  EXPECT_DOUBLE_EQ(f.view.zoom(), std::clamp(std::min(800 / box.width(), 600 / box.height()), 0.15, 1.5));
  const QPointF centre = f.view.viewTransform().map(box.center());
  EXPECT_NEAR(centre.x(), 400, 1e-6);
  EXPECT_NEAR(centre.y(), 300, 1e-6);
  // Later changes of size do not refit.
  const QTransform before = f.view.viewTransform();
  f.view.resize(500, 500);
  EXPECT_EQ(f.view.viewTransform(), before);

  CodeFlowchartPreview empty;
  empty.resize(2000, 2000);
  empty.setAttribute(Qt::WA_DontShowOnScreen);
  empty.show();
  EXPECT_DOUBLE_EQ(empty.zoom(), 1.5);
}

TEST(CodeFlowchartPreview, ZoomStaysWithinItsLimits) {
  Fixture f;
  f.view.zoomBy(100, QPointF(400, 300));
  EXPECT_DOUBLE_EQ(f.view.zoom(), 2.0);
  f.view.zoomBy(1e-4, QPointF(400, 300));
  EXPECT_DOUBLE_EQ(f.view.zoom(), 0.1);
  QTest::keyClick(&f.view, Qt::Key_Plus);
  EXPECT_NEAR(f.view.zoom(), 0.12, 1e-9);
}

TEST(CodeFlowchartPreview, DragMovesOneNodePanMovesTheView) {
  Fixture f;
  const QPoint start = f.centreOf(3);
  const QTransform before = f.view.viewTransform();
  const int routings = f.view.routingCount();
  QTest::mousePress(&f.view, Qt::LeftButton, {}, start);
  QTest::mouseMove(&f.view, start + QPoint(20, 0));
  QTest::mouseMove(&f.view, start + QPoint(40, 10));
  f.view.grab();  // a paint routes once per drag step, never per paint
  f.view.grab();
  QTest::mouseRelease(&f.view, Qt::LeftButton, {}, start + QPoint(40, 10));
  ASSERT_EQ(f.view.dragOffsets().size(), 1);
  const QPointF moved = f.view.dragOffsets().value(3);
  EXPECT_NEAR(moved.x(), 40 / f.view.zoom(), 1e-6);  // chart units
  EXPECT_NEAR(moved.y(), 10 / f.view.zoom(), 1e-6);
  EXPECT_EQ(f.view.viewTransform().m11(), before.m11());
  EXPECT_LE(f.view.routingCount() - routings, 1);
  EXPECT_EQ(f.view.nodes()[2].position, QPointF(300, 250));  // the nodes themselves never change

  // Empty space pans: the nodes stay, the view moves.
  f.view.zoomBy(2, QPointF(400, 300));  // larger than the view, so there is room to pan
  const QTransform zoomed = f.view.viewTransform();
  QPoint empty(5, 5);
  for (const QPoint p : {QPoint(5, 5), QPoint(790, 5), QPoint(5, 590), QPoint(790, 590), QPoint(400, 5)})
    if (!f.view.nodeAt(p)) empty = p;
  ASSERT_FALSE(f.view.nodeAt(empty));
  const QPoint towardsCentre = empty + QPoint(empty.x() < 400 ? 30 : -30, empty.y() < 300 ? 20 : -20);
  QTest::mousePress(&f.view, Qt::LeftButton, {}, empty);
  QTest::mouseMove(&f.view, towardsCentre);
  QTest::mouseRelease(&f.view, Qt::LeftButton, {}, towardsCentre);
  EXPECT_EQ(f.view.dragOffsets().size(), 1);
  EXPECT_NE(f.view.viewTransform(), zoomed);
}

TEST(CodeFlowchartPreview, PanStopsAtTheMargin) {
  Fixture f;
  f.view.zoomBy(2, QPointF(400, 300));
  for (int i = 0; i < 200; ++i) QTest::keyClick(&f.view, Qt::Key_Left);
  // The view's left edge shows at most 200 chart units left of the scene box.
  const QPointF left = f.view.viewTransform().inverted().map(QPointF(0, 0));
  EXPECT_NEAR(left.x(), -200, 1e-6);
}

TEST(CodeFlowchartPreview, NewListsResetTheSameListsKeep) {
  Fixture f;
  f.view.zoomBy(1.5, QPointF(100, 100));
  QTest::mousePress(&f.view, Qt::LeftButton, {}, f.centreOf(1));
  QTest::mouseMove(&f.view, f.centreOf(1) + QPoint(30, 0));
  QTest::mouseRelease(&f.view, Qt::LeftButton, {}, f.centreOf(1));
  const QTransform zoomed = f.view.viewTransform();

  // The switch keeps drags and zoom.
  f.view.straightButton()->click();
  EXPECT_FALSE(f.view.elbowEdges());
  EXPECT_TRUE(f.view.straightButton()->isChecked());
  EXPECT_FALSE(f.view.elbowButton()->isChecked());
  EXPECT_EQ(f.view.dragOffsets().size(), 1);
  EXPECT_EQ(f.view.viewTransform(), zoomed);

  f.view.setChart(f.view.nodes(), f.view.edges());  // the very same lists
  EXPECT_EQ(f.view.dragOffsets().size(), 1);
  EXPECT_EQ(f.view.viewTransform(), zoomed);

  QList<FlowNode> fresh = f.nodes;
  fresh.detach();
  fresh[0] = fresh[0].copyWith({});
  f.view.setChart(fresh, f.edges);  // a new result: drags cleared, refitted
  EXPECT_TRUE(f.view.dragOffsets().isEmpty());
  EXPECT_TRUE(f.view.isFitted());
  EXPECT_NE(f.view.viewTransform(), zoomed);
  EXPECT_FALSE(f.view.elbowEdges());  // the routing choice survives
}

TEST(CodeFlowchartPreview, NodeUnderThePointer) {
  Fixture f;
  EXPECT_EQ(f.view.nodeAt(f.centreOf(2)), std::optional<NodeId>(2));
  EXPECT_EQ(f.view.nodeAt(QPointF(2, 2)), std::nullopt);
}
