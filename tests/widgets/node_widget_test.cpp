// Node view: sizes from measured text, the resize table and its clamps,
// snapping drags, glide versus jump, and the box the document measures alike.
#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "widgets/node_widget.h"

namespace {

FlowNode node(const QString& title, std::optional<QString> payload = std::nullopt,
              FlowNodeShape shape = FlowNodeShape::rectangle, QPointF pos = {400, 300}) {
  return FlowNode(1, pos, title, 0xFF64B5F6, shape, payload, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  true);
}

QSizeF sizeOf(const FlowNode& n, bool showPayload = true, int lines = 2) {
  return nodeViewSize(n, showPayload, lines);
}

}  // namespace

TEST(NodeViewSize, OneLineFormClampsAndWraps) {
  EXPECT_EQ(sizeOf(node("x")), QSizeF(100, 52));
  const QSizeF mid = sizeOf(node("Hitung Keliling"));
  EXPECT_GT(mid.width(), 100);
  EXPECT_LT(mid.width(), 420);
  EXPECT_EQ(mid.height(), 52);

  // A title far wider than a line: 420 wide (382 + 38), two lines, no more.
  const QString longTitle = QString("panjang ").repeated(20);
  const QSizeF wide = sizeOf(node(longTitle));
  EXPECT_EQ(wide.width(), 420);
  EXPECT_GT(wide.height(), 52);
  EXPECT_EQ(wide.height(), sizeOf(node(QString("panjang ").repeated(60))).height());  // cut at 2 lines
}

TEST(NodeViewSize, TwoLineFormAndItsTriggers) {
  // A payload equal to the title (after trimming) keeps the one-line form.
  EXPECT_EQ(sizeOf(node("i = 0", QString("  i = 0 "))), sizeOf(node("i = 0")));
  // Empty title with a one-letter payload: an empty head line above it, at least 68 high.
  const QSizeF two = sizeOf(node("", QString("n")));
  EXPECT_GE(two.height(), 68);
  EXPECT_EQ(two.width(), 100);
  EXPECT_TRUE(nodeDisplayText(node("", QString("n")), true).twoLine);
  // Without payloads shown the box is sized for the payload while no title exists.
  EXPECT_EQ(sizeOf(node("", QString("Masukkan panjang:")), false), sizeOf(node("Masukkan panjang:")));
  // More payload lines allowed makes a long payload taller.
  const FlowNode longPayload = node("Proses", QString("x = 1; ").repeated(30));
  EXPECT_GT(sizeOf(longPayload, true, 8).height(), sizeOf(longPayload, true, 2).height());
}

TEST(NodeViewSize, CircleIsSquareUnlessTerminal) {
  const QSizeF c = sizeOf(node("x", {}, FlowNodeShape::circle));
  EXPECT_EQ(c.width(), c.height());
  const QSizeF mulai = sizeOf(node("Mulai", {}, FlowNodeShape::circle));
  EXPECT_EQ(mulai, sizeOf(node("Mulai")));
  EXPECT_NE(mulai.width(), mulai.height());
}

TEST(NodeViewText, ColourByLuminance) {
  EXPECT_EQ(nodeTextColor(QColor::fromRgba(0xFFFFB74D)), QColor(Qt::black));   // light orange
  EXPECT_EQ(nodeTextColor(QColor::fromRgba(0xFF1565C0)), QColor(Qt::white));   // dark blue
  EXPECT_EQ(nodeTextColor(QColor::fromRgba(0xFFEF5350)), QColor(Qt::white));   // stop red
}

class NodeWidgetTest : public ::testing::Test {
 protected:
  QGraphicsScene scene;
  NodeWidget* make(const FlowNode& n) {
    auto* w = new NodeWidget(n);
    scene.addItem(w);
    w->settle();
    return w;
  }
};

TEST_F(NodeWidgetTest, ResizeHandlesFollowTheTableAndClamp) {
  NodeWidget* w = make(node("Proses"));
  const QSizeF start = w->boxSize();
  QPointF centre;
  QSizeF size;
  int ends = 0;
  w->setCallbacks({.onResize = [&](QPointF c, QSizeF s) { centre = c, size = s; },
                   .onResizeEnd = [&](QPointF, QSizeF) { ++ends; }});
  // Right-middle handle 10 to the right: 10 wider, both edges move by 5.
  w->beginResize();
  w->resizeBy(ResizeHandle::right, {10, 0});
  EXPECT_EQ(size, QSizeF(start.width() + 10, start.height()));
  EXPECT_EQ(centre, QPointF(400, 300));
  w->endResize();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(w->isResizing());

  // Left-middle handle 10 to the left: 10 wider, the right edge stays.
  w->beginResize();
  w->resizeBy(ResizeHandle::left, {-10, 0});
  EXPECT_EQ(size.width(), start.width() + 10);
  EXPECT_EQ(centre.x() + size.width() / 2, 400 + start.width() / 2);
  // Top-left: centre follows half the step in both directions.
  w->resizeBy(ResizeHandle::topLeft, {4, 6});
  EXPECT_EQ(size, QSizeF(start.width() + 6, start.height() - 6));
  // Limits 60 x 40 and 600 x 400.
  w->resizeBy(ResizeHandle::bottomRight, {-1000, -1000});
  EXPECT_EQ(size, QSizeF(60, 40));
  w->resizeBy(ResizeHandle::bottomRight, {5000, 5000});
  EXPECT_EQ(size, QSizeF(600, 400));
  w->endResize();
}

TEST_F(NodeWidgetTest, SnappedDragFollowsThePointerEvenInShortSteps) {
  NodeWidget* w = make(node("Proses", {}, FlowNodeShape::rectangle, {400, 300}));
  NodeWidgetInputs in;
  in.snap = [](QPointF p) { return QPointF(std::round(p.x() / 20) * 20, std::round(p.y() / 20) * 20); };
  w->setInputs(in);
  QList<QPointF> updates;
  QPointF dropped;
  w->setCallbacks({.onDragUpdate = [&](QPointF p) { updates << p; }, .onDragEnd = [&](QPointF p) { dropped = p; }});
  w->beginDrag();
  // Each step is shorter than half a grid cell; together they move the node
  // to the grid point nearest to where the pointer went.
  for (int i = 0; i < 5; ++i) w->dragBy({8, 9});
  w->endDrag();
  EXPECT_EQ(updates, (QList<QPointF>{{400, 300}, {420, 320}, {420, 320}, {440, 340}, {440, 340}}));
  EXPECT_EQ(dropped, QPointF(440, 340));
  // Unsnapped steps accumulate.
  w->setInputs({});
  w->beginDrag();
  w->dragBy({8, 9});
  w->dragBy({8, 9});
  w->endDrag();
  EXPECT_EQ(dropped, QPointF(456, 358));
}

TEST_F(NodeWidgetTest, SmallMovesJumpLargeOnesGlide) {
  NodeWidget* w = make(node("A"));
  w->setNode(node("A", {}, FlowNodeShape::rectangle, {400.2, 300}));
  EXPECT_FALSE(w->gliding());
  EXPECT_EQ(w->displayPos(), QPointF(400.2, 300));
  w->setNode(node("A", {}, FlowNodeShape::rectangle, {500, 300}));
  EXPECT_TRUE(w->gliding());
  QTest::qWait(260);
  EXPECT_FALSE(w->gliding());
  EXPECT_EQ(w->displayPos(), QPointF(500, 300));
}

TEST_F(NodeWidgetTest, TheDocumentMeasuresTheUnscaledBox) {
  FlowchartModel model;
  model.setSizeRule(documentSizeRule(NodeSizeRule{}));
  ASSERT_TRUE(model.addNode(node("Proses", QString("luas = panjang * lebar"))));
  NodeWidget* w = make(model.nodes().first());
  // Mid-way through the appearance spring the box is drawn smaller, but ports
  // and routes must see the resting size.
  w->setAppearance(0.05);
  ASSERT_LT(w->scaleFactor(), 0.9);
  ASSERT_TRUE(model.findNode(1)->layoutSize.has_value());
  EXPECT_EQ(*model.findNode(1)->layoutSize, w->boxSize());
  // A new text: the document measures it again, the view agrees.
  model.updateNode(1, FlowNodeChanges{.payload = QString("luas = panjang * lebar * tinggi / 2 + alas")});
  w->setNode(*model.findNode(1));
  w->setAppearance(1);
  EXPECT_EQ(*model.findNode(1)->layoutSize, w->boxSize());
  // A size set by hand is the box; the measured size is kept apart.
  const QSizeF measured = *model.findNode(1)->layoutSize;
  model.updateNode(1, FlowNodeChanges{.customSize = QSizeF(250, 90)});
  w->setNode(*model.findNode(1));
  EXPECT_EQ(w->boxSize(), QSizeF(250, 90));
  EXPECT_EQ(model.findNode(1)->effectiveSize(), QSizeF(250, 90));
  EXPECT_EQ(*model.findNode(1)->layoutSize, measured);
}

TEST_F(NodeWidgetTest, ClocksFollowTheInputs) {
  NodeWidget* w = make(node("Start", {}, FlowNodeShape::rounded));
  EXPECT_FALSE(w->glowRunning());
  NodeWidgetInputs selected;
  selected.isSelected = true;
  w->setInputs(selected);
  EXPECT_TRUE(w->glowRunning());
  EXPECT_TRUE(w->handlesVisible());
  EXPECT_FALSE(w->activeRunning());
  // The run's node: pulse and no handles.
  NodeWidgetInputs focused = selected;
  focused.focusActive = true;
  w->setInputs(focused);
  EXPECT_TRUE(w->activeRunning());
  EXPECT_FALSE(w->handlesVisible());
  QTest::qWait(300);
  EXPECT_GT(w->scaleFactor(), 1.0);
  w->setInputs({});
  EXPECT_FALSE(w->activeRunning());
  EXPECT_FALSE(w->glowRunning());
  EXPECT_EQ(w->scaleFactor(), 1.0);
  EXPECT_EQ(w->glowValue(), 0);
}
