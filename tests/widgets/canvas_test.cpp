// The canvas: node views follow the document, the arrow layer's painter
// (what is drawn, repaint test, live drags), hit tests, base point and
// framing on a real view.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "models/node_ports.h"
#include "models/route_cache.h"
#include "services/examples/example_utils.h"
#include "services/examples/examples.h"
#include "services/l10n/app_localizations.h"
#include "widgets/flowchart_canvas.h"

namespace {

// Small documents made of box() nodes are checked at two levels. The EdgePainter tests fill an
// EdgePaintInputs by hand and read the computed drawings, with no widget involved. The CanvasTest
// fixture joins a real model to a real canvas, where settle() brings the views up to date before
// geometry is read. Drags live only in the canvas's live positions and its signals, so several
// tests check that the model stays as it was.
FlowNode box(NodeId id, QPointF pos, const QString& title = "Proses") {
  return FlowNode(id, pos, title, 0xFF64B5F6, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true);
}

// Both nodes share x = 200, so the arrow between them can be one straight vertical segment.
EdgePaintInputs twoNodes() {
  EdgePaintInputs in;
  in.nodes = {box(1, {200, 200}), box(2, {200, 500})};
  in.edges = {Edge(1, 2)};
  return in;
}

}  // namespace

TEST(EdgePainter, WhatIsDrawnForEachEdge) {
  EdgePaintInputs in = twoNodes();
  in.edges << Edge(1, 9, QStringLiteral("Ya"));  // target deleted
  auto drawings = EdgePainter(in).drawings();
  // Node 9 is not in the list, so only the arrow from 1 to 2 remains.
  ASSERT_EQ(drawings.size(), 1);  // the edge to a missing node is skipped
  EXPECT_EQ(drawings[0].second.points.size(), 2);  // straight: one segment
  EXPECT_FALSE(drawings[0].second.routed);
  EXPECT_EQ(drawings[0].second.width, 3);

  // A waypoint puts the arrow on its orthogonal route.
  in.edges = {Edge(1, 2, std::nullopt, std::nullopt, std::nullopt, {QPointF(400, 350)})};
  drawings = EdgePainter(in).drawings();
  ASSERT_EQ(drawings.size(), 1);
  EXPECT_TRUE(drawings[0].second.routed);
  EXPECT_GT(drawings[0].second.points.size(), 2);

  // Highlights: the selected node's arrows, the selected arrow, the hovered one.
  in = twoNodes();
  in.selectedNodeId = 2;
  EXPECT_EQ(EdgePainter(in).drawings()[0].second.color, QColor::fromRgba(0xFFFFD600));
  in.selected = true;
  in.selectedFromId = 1;
  in.selectedToId = 2;
  EXPECT_EQ(EdgePainter(in).drawings()[0].second.width, 5);
  in.flashFromId = 1;
  in.flashToId = 2;
  // The arrow is still selected here, so a width of 4.7 instead of 5 shows that the flash sets the
  // width in place of the selection.
  in.pulse = 0.25;
  const auto flash = EdgePainter(in).drawings()[0].second;
  EXPECT_TRUE(flash.flashing);
  EXPECT_NEAR(flash.width, 4.7, 1e-9);
  EXPECT_NEAR(flash.blur, 3.3, 1e-9);
}

TEST(EdgePainter, DeletedTargetLeavesNoInk) {
  EdgePaintInputs in;
  in.nodes = {box(1, {200, 200})};
  in.edges = {Edge(1, 2, QStringLiteral("Ya"))};
  QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    // The painter must be finished before the pixels are counted, hence the block.
    QPainter p(&img);
    EdgePainter(in).paint(p, QSizeF(400, 400));
  }
  int inked = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (img.pixelColor(x, y).alpha() > 0) ++inked;
  EXPECT_LT(inked, 2 * 60);  // only the two faint marks (radius 4)
}

TEST(EdgePainter, LiveDragMovesOnlyOutgoingWaypoints) {
  EdgePaintInputs in = twoNodes();
  in.nodes << box(3, {600, 200});
  in.edges = {Edge(1, 2, {}, {}, {}, {QPointF(300, 300)}), Edge(3, 1, {}, {}, {}, {QPointF(500, 100)})};
  // Node 1 is held 10 to the right of its stored place. Its outgoing arrow's waypoint moves along
  // from 300 to 310, while the waypoint of the arrow coming in from node 3 stays.
  in.livePositions = QHash<NodeId, QPointF>{{1, QPointF(210, 200)}};
  const QList<Edge> live = EdgePainter(in).liveWaypointEdges();
  EXPECT_EQ(live[0].waypoints.first(), QPointF(310, 300));
  EXPECT_EQ(live[1].waypoints.first(), QPointF(500, 100));
  EXPECT_EQ(EdgePainter(in).effective(in.nodes[0]).position, QPointF(210, 200));
  // A node without a live position keeps the stored one.
  EXPECT_EQ(EdgePainter(in).effective(in.nodes[1]).position, QPointF(200, 500));
}

TEST(EdgePainter, RepaintTest) {
  const EdgePaintInputs base = twoNodes();
  const EdgePainter old(base);
  EXPECT_FALSE(EdgePainter(base).shouldRepaint(old));  // same lists, same values
  auto changed = [&](auto edit) {
    EdgePaintInputs in = base;
    edit(in);
    return EdgePainter(in).shouldRepaint(old);
  };
  EXPECT_TRUE(changed([](EdgePaintInputs& in) { in.pulse = 0.5; }));
  EXPECT_TRUE(changed([](EdgePaintInputs& in) { in.hoveredFromId = 1; }));
  // The copy holds equal nodes but is another list, and that alone asks for a repaint: node lists
  // are compared by identity, not by content.
  EXPECT_TRUE(changed([](EdgePaintInputs& in) { in.nodes = QList<FlowNode>(in.nodes.begin(), in.nodes.end()); }));
  // An empty live map differs from having none, which is the state in base.
  EXPECT_TRUE(changed([](EdgePaintInputs& in) { in.livePositions = QHash<NodeId, QPointF>{}; }));
  // Equal live maps in different objects are equal.
  EdgePaintInputs a = base, b = base;
  a.livePositions = QHash<NodeId, QPointF>{{1, QPointF(5, 5)}};
  b.livePositions = QHash<NodeId, QPointF>{{1, QPointF(5, 5)}};
  EXPECT_FALSE(EdgePainter(b).shouldRepaint(EdgePainter(a)));
  b.livePositions = QHash<NodeId, QPointF>{{1, QPointF(5, 6)}};
  EXPECT_TRUE(EdgePainter(b).shouldRepaint(EdgePainter(a)));
}

class CanvasTest : public ::testing::Test {
 protected:
  // Declared before the canvas so that it is destroyed after it; the canvas holds a pointer to the
  // model.
  FlowchartModel model;
  FlowchartCanvas canvas;
  void SetUp() override {
    canvas.resize(1000, 800);
    canvas.setAnimateAppearance(false);
    canvas.setModel(&model);
  }
};

TEST_F(CanvasTest, NodeViewsFollowTheDocument) {
  insertExampleChart(ifExample(), AppLocalizations::indonesian(), model, QPointF(500, 400));
  ASSERT_EQ(canvas.nodeViews().size(), 6);
  EXPECT_LT(canvas.nodeView(1)->zValue(), canvas.nodeView(6)->zValue());  // document order
  // The pointer is compared after another node is removed: the surviving view must be the same
  // object, not a new one for the same id.
  NodeWidget* kept = canvas.nodeView(3);
  model.removeNode(4);
  EXPECT_EQ(canvas.nodeViews().size(), 5);
  EXPECT_EQ(canvas.nodeView(3), kept);  // keyed by id across rebuilds
  EXPECT_EQ(canvas.nodeView(4), nullptr);
  // The measured size is expected in the document only after settling.
  canvas.settle();
  EXPECT_TRUE(model.findNode(3)->layoutSize.has_value());
}

TEST_F(CanvasTest, LiveDragRepaintsOnlyTheArrows) {
  model.addNode(box(1, {200, 200}));
  model.addNode(box(2, {200, 500}));
  model.addEdge(Edge(1, 2));
  canvas.settle();
  const quint64 revision = model.revision();
  const QPointF before = EdgePainter(canvas.edgeInputs()).drawings()[0].second.points.first();
  // Node 1 moves from x = 200 to 260, so the arrow's first point must shift by exactly 60 although
  // nothing is stored.
  canvas.setLivePosition(1, QPointF(260, 200));
  canvas.liveRepaint();
  const QPointF during = EdgePainter(canvas.edgeInputs()).drawings()[0].second.points.first();
  EXPECT_NEAR(during.x() - before.x(), 60, 1e-9);
  EXPECT_EQ(model.revision(), revision);  // the document is not touched mid-drag
  // Dropping the live position must bring back the very same start point, which shows that the
  // drag left nothing behind.
  canvas.clearLive();
  EXPECT_EQ(EdgePainter(canvas.edgeInputs()).drawings()[0].second.points.first(), before);
}

TEST_F(CanvasTest, HitTestsUnderTheViewTransform) {
  model.addNode(box(1, {200, 200}));
  model.addNode(box(2, {200, 500}));
  model.addEdge(Edge(1, 2));
  canvas.settle();
  // Scale 2 and offset (-100, -50): canvas point (200, 200) appears at (300, 350). Hit tests take
  // view coordinates, so every point goes through mapFromCanvas first.
  canvas.setViewTransform(QTransform(2, 0, 0, 2, -100, -50));
  EXPECT_EQ(canvas.nodeAt(canvas.mapFromCanvas({200, 200})), 1);
  EXPECT_EQ(canvas.nodeAt(canvas.mapFromCanvas({200, 350})), std::nullopt);
  // Three units beside the line x = 200 still hits the arrow; 40 units beside it, as tested below,
  // does not.
  const auto edge = canvas.edgeAt(canvas.mapFromCanvas({203, 350}));
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->to, 2);
  EXPECT_FALSE(canvas.edgeAt(canvas.mapFromCanvas({240, 350})));
  EXPECT_EQ(canvas.mapToCanvas(canvas.mapFromCanvas({123, 456})), QPointF(123, 456));
}

TEST_F(CanvasTest, ArrowsAndTheirHitTestAreTheDocuments) {
  // Two arrows leave node 1 downwards: the canvas picks what the document's
  // hit test (the one the workbench's controllers ask) picks.
  model.addNode(box(1, {200, 200}));
  model.addNode(box(2, {200, 500}));
  model.addNode(box(3, {200, 800}));
  model.addEdge(Edge(1, 2));
  model.addEdge(Edge(1, 3));
  canvas.setEdgeRenderMode(EdgeRenderMode::elbow);
  canvas.settle();
  const auto hit = canvas.edgeAt(canvas.mapFromCanvas({203, 350}));
  ASSERT_TRUE(hit);
  // Both arrows run down the same column here, so the hit could be either; the canvas and the
  // document must settle on the same one.
  EXPECT_TRUE(hit->sameEnds(Edge(1, 2)));
  const auto documentHit = model.routeCache().edgeAt({203, 350}, EdgeRenderMode::elbow, 8);
  ASSERT_TRUE(documentHit);
  EXPECT_TRUE(hit->sameEnds(*documentHit));
  // The arrow layer draws the document's routes: painting and hovering route nothing again.
  const int runs = model.routeCache().routingRuns();
  // The canvas must hand on the routes the document has already computed. The run counter is read
  // before hovering, so any new routing would show up as a higher number.
  EXPECT_EQ(canvas.edgeInputs().cachedRoutes, model.routeCache().sharedElbowRoutes());
  canvas.edgeAt(canvas.mapFromCanvas({240, 600}));
  EXPECT_EQ(model.routeCache().routingRuns(), runs);
}

TEST_F(CanvasTest, BasePointAndFramingOnAShownCanvas) {
  EXPECT_EQ(canvas.viewportSize(), std::nullopt);  // not on screen yet
  canvas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
  // With no transform the base point is the middle of the 1000 x 800 view.
  EXPECT_EQ(exampleBaseNow(&canvas), QPointF(500, 400));
  canvas.setViewTransform(QTransform(2, 0, 0, 2, -100, -50));
  // The same middle taken back through the transform: (500 + 100) / 2 = 300 and (400 + 50) / 2 =
  // 225.
  EXPECT_EQ(exampleBaseNow(&canvas), QPointF(300, 225));

  model.addNode(box(1, {700, 900}));
  canvas.resize(1000, 1000);
  bool done = false;
  // With a duration of 0, done is called before the function returns, so it can be checked at
  // once.
  centerAndZoomToNodes(&canvas, model, {1}, 0, 1.8, 0.15, {}, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(canvas.zoom(), 1.8);
  // The view is now 1000 x 1000, so the framed node must sit at its middle, (500, 500).
  EXPECT_EQ(canvas.mapFromCanvas({700, 900}), QPointF(500, 500));
  // The target is set once more 150 ms later.
  canvas.setViewTransform(QTransform());
  // The transform was just reset, so only the repeated setting can restore 1.8. Waiting for it
  // also keeps it from falling into the animated run below.
  EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.zoom() == 1.8; }, 3000));

  // Animated: reaches the target when done is called.
  canvas.setViewTransform(QTransform());
  done = false;
  centerAndZoomToNodes(&canvas, model, {1}, 120, 1.5, 0.15, {}, [&] { done = true; });
  // Still false right after the call: an animated run must report its end later, from the event
  // loop.
  EXPECT_FALSE(done);
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
  EXPECT_DOUBLE_EQ(canvas.zoom(), 1.5);
}

TEST_F(CanvasTest, DraggingANodeReportsItOnceAtTheEnd) {
  model.addNode(box(1, {200, 200}));
  canvas.settle();
  const qsizetype history = model.historyLength();
  QSignalSpy dragged(&canvas, &FlowchartCanvas::nodeDragged);
  QSignalSpy dropped(&canvas, &FlowchartCanvas::nodeDropped);
  NodeWidget* v = canvas.nodeView(1);
  v->beginDrag();
  v->dragBy({30, 0});
  // The steps add up: 200 + 30 + 30 = 260 across and 200 + 0 + 10 = 210 down. Each step is
  // reported as dragged, but only endDrag reports a drop.
  v->dragBy({30, 10});
  EXPECT_EQ(dragged.count(), 2);
  EXPECT_EQ(canvas.edgeInputs().livePositions->value(1), QPointF(260, 210));
  v->endDrag();
  ASSERT_EQ(dropped.count(), 1);
  EXPECT_EQ(dropped[0][1].toPointF(), QPointF(260, 210));
  // The screen's controller stores the move; the canvas never edits the document.
  EXPECT_EQ(model.findNode(1)->position, QPointF(200, 200));
  EXPECT_EQ(model.historyLength(), history);
  // The live positions are cleared entirely, not left as an empty map, which the painter would
  // treat as a difference.
  EXPECT_FALSE(canvas.edgeInputs().livePositions.has_value());
}

TEST_F(CanvasTest, PointerGesturesReachTheNodesAndTheCanvas) {
  model.addNode(box(1, {200, 200}));
  model.addNode(box(2, {200, 500}));
  canvas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
  canvas.settle();
  QSignalSpy taps(&canvas, &FlowchartCanvas::nodeTapped);
  QSignalSpy dropped(&canvas, &FlowchartCanvas::nodeDropped);
  QSignalSpy canvasTaps(&canvas, &FlowchartCanvas::canvasTapped);
  // Events go to the viewport. The view has no transform yet, so its pixels equal canvas
  // coordinates and (200, 200) is the centre of node 1.
  QWidget* vp = canvas.viewport();

  // A click on a node is a tap on it; selecting is the screen's.
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(200, 200));
  ASSERT_EQ(taps.count(), 1);
  EXPECT_EQ(taps[0][0].value<NodeId>(), 1);
  EXPECT_TRUE(canvas.selectedNodes().isEmpty());

  // A drag reports the dropped place once; the document is the screen's to change.
  QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(200, 500));
  QTest::mouseMove(vp, QPoint(230, 510));
  QTest::mouseMove(vp, QPoint(260, 520));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(260, 520));
  ASSERT_EQ(dropped.count(), 1);
  // The drop lies the full (60, 20) from the start, so no part of the pointer's way is lost at the
  // beginning of the drag.
  EXPECT_EQ(dropped[0][1].toPointF(), QPointF(260, 520));
  EXPECT_EQ(model.findNode(2)->position, QPointF(200, 500));

  // A drag on empty canvas pans the view.
  QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(600, 300));
  QTest::mouseMove(vp, QPoint(650, 320));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(650, 320));
  // The pointer moved by (50, 20), and the canvas origin moves by just as much.
  EXPECT_EQ(canvas.mapFromCanvas({0, 0}), QPointF(50, 20));
  // A click on empty canvas is a tap on it.
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(800, 700));
  // The spy has been listening since the start, so a count of 1 also shows that neither the node
  // click nor the pan was taken for a tap on the canvas.
  EXPECT_EQ(canvasTaps.count(), 1);
}

TEST_F(CanvasTest, ConnectHandleDragRequestsAnArrow) {
  model.addNode(box(1, {200, 200}));
  model.addNode(box(2, {200, 500}));
  canvas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
  canvas.settle();
  canvas.setConnectMode(true);
  QSignalSpy requested(&canvas, &FlowchartCanvas::connectRequested);
  QWidget* vp = canvas.viewport();
  // The handle's rectangle is in the node's own coordinates, so its centre goes first to the
  // canvas and then to the view.
  const QPoint handle = canvas.mapFromCanvas(canvas.nodeView(1)->mapToParent(canvas.nodeView(1)->connectHandleRect().center())).toPoint();
  QTest::mousePress(vp, Qt::LeftButton, {}, handle);
  QTest::mouseMove(vp, handle + QPoint(10, 100));
  // Ends inside node 2, slightly above its centre, so the release finds a target node.
  QTest::mouseMove(vp, QPoint(200, 495));
  QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(200, 495));
  ASSERT_EQ(requested.count(), 1);
  EXPECT_EQ(requested[0][0].value<NodeId>(), 1);
  EXPECT_EQ(requested[0][1].value<NodeId>(), 2);
  // The expected port comes from the same function with the drop point and the source's position,
  // so the test holds whichever port that function picks.
  EXPECT_EQ(requested[0][2].toString(), droppedInputPort(*model.findNode(2), QPointF(200, 495), QPointF(200, 200)).id);
  EXPECT_TRUE(model.edges().isEmpty());  // the screen's controller adds it
  EXPECT_EQ(model.findNode(1)->position, QPointF(200, 200));  // the handle does not move the node
}
