// The code-flowchart painters: shapes, border points, arrow heads, text
// colour, scene bounds and fit, label placement and what the painters draw.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "painters/code_flow_painters.h"
#include "services/translation/code_to_flowchart.h"

namespace {

FlowNode node(NodeId id, QPointF pos, QSizeF size = {180, 100}, FlowNodeShape shape = FlowNodeShape::rectangle,
              quint32 color = 0xFF1565C0, std::optional<FlowMetadata> metadata = std::nullopt,
              QString title = QStringLiteral("N")) {
  return FlowNode(id, pos, title, color, shape, std::nullopt, std::nullopt, std::move(metadata), std::nullopt, size,
                  true);
}

QList<QPointF> pointsOf(const QPainterPath& path) {
  QList<QPointF> pts;
  for (int i = 0; i < path.elementCount(); ++i) pts << QPointF(path.elementAt(i));
  return pts;
}

}  // namespace

TEST(CodeFlowGeometry, ShapeOutlines) {
  const QSizeF s(100, 40);
  for (FlowNodeShape shape : {FlowNodeShape::rectangle, FlowNodeShape::rounded, FlowNodeShape::diamond,
                              FlowNodeShape::circle, FlowNodeShape::parallelogram, FlowNodeShape::hexagon})
    EXPECT_EQ(codeflow::nodeOutline(shape, s).boundingRect(), QRectF(0, 0, 100, 40)) << int(shape);
  // Polygons, corner by corner (the closing element repeats the first).
  EXPECT_EQ(pointsOf(codeflow::nodeOutline(FlowNodeShape::diamond, s)).mid(0, 4),
            (QList<QPointF>{{50, 0}, {100, 20}, {50, 40}, {0, 20}}));
  EXPECT_EQ(pointsOf(codeflow::nodeOutline(FlowNodeShape::parallelogram, s)).mid(0, 4),
            (QList<QPointF>{{18, 0}, {100, 0}, {82, 40}, {0, 40}}));
  EXPECT_EQ(pointsOf(codeflow::nodeOutline(FlowNodeShape::hexagon, s)).mid(0, 6),
            (QList<QPointF>{{25, 0}, {75, 0}, {100, 20}, {75, 40}, {25, 40}, {0, 20}}));
  // The stadium is round at its ends: its corner is outside, the middle of its end inside.
  const QPainterPath stadium = codeflow::nodeOutline(FlowNodeShape::rounded, s);
  EXPECT_FALSE(stadium.contains(QPointF(1, 1)));
  EXPECT_TRUE(stadium.contains(QPointF(1, 20)));
  EXPECT_TRUE(codeflow::nodeOutline(FlowNodeShape::rectangle, s).contains(QPointF(2, 2)));
}

TEST(CodeFlowGeometry, BorderAndStraightPoints) {
  const QRectF r(0, 0, 100, 50);
  const struct {
    QPointF target, expected;
  } cases[] = {
      {{300, 25}, {100, 25}},  {{-300, 25}, {0, 25}},   {{50, -10}, {50, 0}},
      {{50, 400}, {50, 50}},   {{150, 125}, {75, 50}},  {{50, 25}, {50, 25}},  // the centre itself
  };
  for (const auto& c : cases) EXPECT_EQ(codeflow::borderPoint(r, c.target), c.expected) << c.target.x();

  // One above the other: from the middle of the upper bottom side to the
  // middle of the lower top side.
  const QRectF upper(0, 0, 180, 100), lower(0, 300, 180, 100);
  EXPECT_EQ(codeflow::straightPoints(upper, lower), (QList<QPointF>{{90, 100}, {90, 300}}));
}

TEST(CodeFlowGeometry, ArrowHeadTouchesTheTip) {
  const QList<QPointF> pts = pointsOf(codeflow::arrowHead(QPointF(0, 0), QPointF(100, 0)));
  ASSERT_GE(pts.size(), 3);
  EXPECT_EQ(pts[0], QPointF(100, 0));
  for (int i : {1, 2}) {
    EXPECT_NEAR(std::hypot(pts[i].x() - 100, pts[i].y()), 9, 1e-9);
    EXPECT_NEAR(std::abs(std::atan2(pts[i].y(), 100 - pts[i].x())), 0.45, 1e-9);
  }
  EXPECT_LT(pts[1].y() * pts[2].y(), 0);  // one on either side
}

TEST(CodeFlowGeometry, TextColourByLuminance) {
  const QColor onYellow = codeflow::textColorOn(QColor::fromRgba(0xFFFFF59D));
  EXPECT_EQ(onYellow.rgb() & 0xFFFFFF, 0u);
  EXPECT_NEAR(onYellow.alphaF(), 0.87, 0.01);
  EXPECT_EQ(codeflow::textColorOn(QColor::fromRgba(0xFF0D47A1)), QColor(Qt::white));
}

TEST(CodeFlowGeometry, SceneBoundsAndFit) {
  EXPECT_EQ(codeflow::sceneBounds({}), QRectF(QPointF(-50, -50), QPointF(350, 250)));
  const QList<FlowNode> one{node(1, {0, 0})};
  EXPECT_EQ(codeflow::sceneBounds(one), QRectF(QPointF(-150, -110), QPointF(150, 110)));
  // A custom size and a drag offset both count.
  const QList<FlowNode> two{node(1, {0, 0}), node(2, {0, 400}, {40, 20})};
  EXPECT_EQ(codeflow::sceneBounds(two, {{2, {500, 0}}}), QRectF(QPointF(-150, -110), QPointF(580, 470)));

  // The empty scene in a large view: scale 1.5 at most, centred.
  const QRectF emptyBox(0, 0, 400, 300);
  const QTransform big = codeflow::fitTransform(emptyBox, QSizeF(2000, 2000));
  EXPECT_DOUBLE_EQ(big.m11(), 1.5);
  EXPECT_EQ(big.map(emptyBox.center()), QPointF(1000, 1000));
  // A very tall chart in a small view: 0.15 at least.
  const QTransform tall = codeflow::fitTransform(QRectF(0, 0, 300, 40000), QSizeF(400, 300));
  EXPECT_DOUBLE_EQ(tall.m11(), 0.15);
  EXPECT_DOUBLE_EQ(codeflow::fitTransform(QRectF(0, 0, 800, 400), QSizeF(400, 400)).m11(), 0.5);
}

TEST(CodeFlowEdges, MissingEndsAreNotDrawnAndLabelsDoNotOverlap) {
  // A decision with two labelled branches leaving it close together.
  const QList<FlowNode> nodes{node(1, {300, 100}, {120, 60}, FlowNodeShape::diamond), node(2, {200, 300}),
                              node(3, {420, 300})};
  const QList<Edge> edges{Edge(1, 2, QStringLiteral("Ya")), Edge(1, 3, QStringLiteral("Tidak")), Edge(1, 99)};
  const QHash<NodeId, QPointF> positions = codeflow::effectivePositions(nodes, {});
  for (const bool elbow : {false, true}) {
    const CodeFlowEdgePainter painter(nodes, edges, positions, QPointF(0, 0), false, elbow);
    const QList<QList<QPointF>> pts = painter.edgePoints();
    ASSERT_EQ(pts.size(), 3);
    EXPECT_TRUE(pts[2].isEmpty());  // node 99 is missing
    QImage img(600, 500, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    {
      QPainter p(&img);
      painter.paint(p, img.size());
    }
    ASSERT_EQ(painter.placedLabels().size(), 2);  // none for the edge that is not drawn
    const QRectF a = painter.placedLabels()[0], b = painter.placedLabels()[1];
    EXPECT_FALSE(a.intersects(b)) << elbow;
    for (const QRectF& r : {a, b}) EXPECT_GT(r.height(), 4);
  }
  // The straight line ends on the border of its target box, where the head sits.
  const CodeFlowEdgePainter straight(nodes, {Edge(1, 2)}, positions, QPointF(0, 0), false, false);
  EXPECT_EQ(straight.edgePoints()[0].last(), codeflow::borderPoint(codeflow::nodeBox(nodes[1], {200, 300}),
                                                                   QPointF(300, 100)));
}

TEST(CodeFlowEdges, ElbowEndsMeetTheirPortsHeadOn) {
  // From a box (-50, 0)-(50, 50) to a box (50, 200)-(150, 260).
  const QRectF from(-50, 0, 100, 50), to(50, 200, 100, 60);
  struct Case {
    const char* what;
    QList<QPointF> route, expected;
  };
  const Case cases[] = {
      {"sideways into the top port: a stub down into it",
       {{0, 50}, {0, 200}, {100, 200}},
       {{0, 50}, {0, 184}, {100, 184}, {100, 200}}},
      {"sideways out of the bottom port: a stub down out of it",
       {{0, 50}, {100, 50}, {100, 200}},
       {{0, 50}, {0, 66}, {100, 66}, {100, 200}}},
      {"head-on at both ends: unchanged",
       {{0, 50}, {0, 120}, {100, 120}, {100, 200}},
       {{0, 50}, {0, 120}, {100, 120}, {100, 200}}},
      {"a lane into the right side: unchanged",
       {{0, 50}, {0, 300}, {200, 300}, {200, 230}, {150, 230}},
       {{0, 50}, {0, 300}, {200, 300}, {200, 230}, {150, 230}}},
      {"no room before the corner: unchanged",
       {{0, 194}, {0, 200}, {100, 200}},
       {{0, 194}, {0, 200}, {100, 200}}},
      {"a straight route: unchanged", {{100, 50}, {100, 200}}, {{100, 50}, {100, 200}}},
  };
  for (const Case& c : cases) EXPECT_EQ(codeflow::squareRouteEnds(c.route, from, to), c.expected) << c.what;
}

TEST(CodeFlowEdges, ConvertedChartsDrawStraightColumnsAndHeadOnElbows) {
  // Start, a wide statement, a decision with two branches of unequal width,
  // a narrow statement after them and Stop, placed as a converted chart is.
  QList<FlowNode> nodes{node(1, {}, {100, 40}, FlowNodeShape::rounded), node(2, {}, {320, 50}),
                        node(3, {}, {140, 70}, FlowNodeShape::diamond), node(4, {}, {260, 50}),
                        node(5, {}, {120, 50}), node(6, {}, {110, 50}), node(7, {}, {100, 40}, FlowNodeShape::rounded)};
  const QList<Edge> edges{Edge(1, 2), Edge(2, 3), Edge(3, 4, QStringLiteral("Ya")),
                          Edge(3, 5, QStringLiteral("Tidak")), Edge(4, 6), Edge(5, 6), Edge(6, 7)};
  nodes = layoutConvertedFlowchartNodes(nodes, edges);
  const QHash<NodeId, QPointF> positions = codeflow::effectivePositions(nodes, {});
  const CodeFlowEdgePainter painter(nodes, edges, positions, QPointF(0, 0), false, true);
  const QList<QList<QPointF>> pts = painter.edgePoints();
  // The nodes alone in their rows share one centre line: straight arrows.
  for (const int k : {0, 1, 6}) {
    ASSERT_EQ(pts[k].size(), 2) << k;
    EXPECT_EQ(pts[k][0].x(), pts[k][1].x()) << k;
  }
  // Every arrow ends travelling into its port and starts travelling out of
  // its own, so no part of it runs hidden along a box edge and each line
  // meets its head.
  const auto boxOf = [&](NodeId id) {
    for (const FlowNode& n : nodes)
      if (n.id == id) return codeflow::nodeBox(n, n.position);
    return QRectF();
  };
  const auto inward = [](QPointF p, const QRectF& box, QPointF travel) {
    if (std::abs(p.y() - box.top()) < 0.5) return travel.y() > 0;
    if (std::abs(p.y() - box.bottom()) < 0.5) return travel.y() < 0;
    if (std::abs(p.x() - box.left()) < 0.5) return travel.x() > 0;
    return travel.x() < 0;
  };
  for (qsizetype k = 0; k < edges.size(); ++k) {
    const QList<QPointF>& p = pts[k];
    ASSERT_GE(p.size(), 2) << k;
    EXPECT_TRUE(inward(p.last(), boxOf(edges[k].to), p.last() - p[p.size() - 2])) << "arrow " << k << " end";
    // A decision's corner ports leave its outline whichever way the line runs.
    if (edges[k].from != 3) {
      EXPECT_TRUE(inward(p.first(), boxOf(edges[k].from), p.first() - p[1])) << "arrow " << k << " start";
    }
  }
}

TEST(CodeFlowEdges, RepaintOnlyForOtherInputs) {
  const QList<FlowNode> nodes{node(1, {0, 0}), node(2, {0, 300})};
  const QList<Edge> edges{Edge(1, 2)};
  const QHash<NodeId, QPointF> positions = codeflow::effectivePositions(nodes, {});
  const CodeFlowEdgePainter a(nodes, edges, positions, {0, 0}, true, true);
  EXPECT_FALSE(CodeFlowEdgePainter(nodes, edges, positions, {0, 0}, true, true).shouldRepaint(a));
  EXPECT_TRUE(CodeFlowEdgePainter(nodes, edges, codeflow::effectivePositions(nodes, {}), {0, 0}, true, true)
                  .shouldRepaint(a));  // a fresh position map
  EXPECT_TRUE(CodeFlowEdgePainter(nodes, edges, positions, {1, 0}, true, true).shouldRepaint(a));
  EXPECT_TRUE(CodeFlowEdgePainter(nodes, edges, positions, {0, 0}, true, false).shouldRepaint(a));

  const CodeFlowNodePainter n(nodes[0], true);
  EXPECT_FALSE(CodeFlowNodePainter(nodes[0], true).shouldRepaint(n));
  EXPECT_TRUE(CodeFlowNodePainter(nodes[0], false).shouldRepaint(n));
  EXPECT_TRUE(CodeFlowNodePainter(nodes[0].copyWith({.title = QStringLiteral("x")}), true).shouldRepaint(n));
}

TEST(CodeFlowNodes, MergePointIsARingAndADot) {
  const FlowNode merge = node(1, {0, 0}, {22, 22}, FlowNodeShape::circle, 0xFFE53935,
                              FlowMetadata{{QStringLiteral("role"), QStringLiteral("merge")}}, QStringLiteral("Gabung"));
  QImage img(22, 22, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    CodeFlowNodePainter(merge, true).paint(p, QSizeF(22, 22));
  }
  EXPECT_EQ(img.pixelColor(11, 11).rgb(), QColor::fromRgba(0xFFE53935).rgb());  // the dot (radius 4.95)
  EXPECT_EQ(img.pixelColor(11, 4).alpha(), 0);                                  // between dot and ring
  EXPECT_GT(img.pixelColor(11, 0).alpha(), 0);                                  // the ring
  EXPECT_EQ(img.pixelColor(0, 0).alpha(), 0);                                   // no box, no text
}

TEST(CodeFlowNodes, FillOutlineAndTextColour) {
  // A light fill with a title: filled shape, dark text somewhere in the middle.
  const FlowNode light = node(1, {0, 0}, {180, 100}, FlowNodeShape::rectangle, 0xFFFFF59D, std::nullopt,
                              QStringLiteral("Mulai"));
  QImage img(180, 100, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    CodeFlowNodePainter(light, false).paint(p, QSizeF(180, 100));
  }
  EXPECT_EQ(img.pixelColor(10, 10).rgb(), QColor::fromRgba(0xFFFFF59D).rgb());
  int dark = 0;
  for (int x = 40; x < 140; ++x)
    for (int y = 35; y < 65; ++y) dark += img.pixelColor(x, y).lightness() < 100;
  EXPECT_GT(dark, 20);
}
