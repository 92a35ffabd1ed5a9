#include <gtest/gtest.h>

#include <QFile>
#include <QPainterPath>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "models/edge_routing.h"

namespace {

FlowNode rect(NodeId id, QPointF pos, std::optional<QSizeF> size = std::nullopt,
              FlowNodeShape shape = FlowNodeShape::rectangle) {
  return FlowNode(id, pos, "N", 0, shape, std::nullopt, std::nullopt, std::nullopt, std::nullopt, size, true);
}

Route R(std::initializer_list<QPointF> points) { return Route(points); }

}  // namespace

TEST(EdgeRouting, ExamplesOfOneArrow) {
  struct Case {
    const char* name;
    QPointF a, b;
    Route expected;
  };
  const Case cases[] = {
      // Down-then-across (12) beats across-then-down (16).
      {"L-shape", QPointF(200, 100), QPointF(400, 300), R({{200, 150}, {200, 250}, {400, 250}})},
      // Ports 8 apart in x snap to their mean.
      {"snap", QPointF(200, 100), QPointF(208, 300), R({{204, 150}, {204, 250}})},
      // Nearly level nodes: side ports, snapped in y.
      {"level", QPointF(200, 100), QPointF(600, 105), R({{290, 102.5}, {510, 102.5}})},
  };
  for (const Case& c : cases) {
    const QList<FlowNode> nodes{rect(1, c.a), rect(2, c.b)};
    const RouteMap routes = routeElbowEdges(nodes, {Edge(1, 2)});
    ASSERT_EQ(routes.size(), 1) << c.name;
    EXPECT_EQ(routes.entries()[0].first, "1|2|");
    EXPECT_EQ(routes.entries()[0].second, c.expected) << c.name;
  }
}

TEST(EdgeRouting, BackEdgesRunInLanes) {
  const QList<FlowNode> nodes{rect(1, QPointF(200, 100)), rect(2, QPointF(200, 400)), rect(3, QPointF(200, 700))};
  EXPECT_EQ(routeElbowEdges({nodes[0], nodes[1]}, {Edge(2, 1)}).value("2|1|"),
            R({{290, 400}, {350, 400}, {350, 100}, {290, 100}}));
  // The longest loop takes the first lane; the next stands 48 further out.
  const LaneMap lanes = loopLaneXs(nodes, {Edge(1, 2), Edge(2, 1), Edge(3, 1, QString("Ya"))});
  ASSERT_EQ(lanes.size(), 2);
  EXPECT_EQ(lanes.entries()[0], std::make_pair(QString("3|1|Ya"), 350.0));
  EXPECT_EQ(lanes.entries()[1], std::make_pair(QString("2|1|"), 398.0));
  // A wide node inside the band pushes the lane out; one outside it does not.
  const QList<FlowNode> wide{rect(1, QPointF(200, 100)), rect(2, QPointF(200, 400)),
                             rect(3, QPointF(300, 250), QSizeF(400, 50)), rect(4, QPointF(900, 402))};
  EXPECT_EQ(loopLaneXs(wide, {Edge(2, 1)}).value("2|1|"), 560.0);
  EXPECT_TRUE(loopLaneXs(nodes, {Edge(1, 2)}).isEmpty());
}

// The lanes of many loops match a plain scan of every node for every loop,
// on charts with nodes of equal heights, wide nodes and an unplaced one.
TEST(EdgeRouting, LoopLanesMatchAScanOfEveryNode) {
  quint32 seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) & 0x7FFF);
  };
  for (int chart = 0; chart < 20; ++chart) {
    QList<FlowNode> nodes;
    const int count = 1 + chart * 3;
    for (int i = 0; i < count; ++i)
      nodes << rect(NodeId(i + 1), QPointF(next() % 900, (next() % 12) * 80.0), QSizeF(60 + next() % 300, 50));
    if (chart % 5 == 4) nodes << rect(NodeId(count + 1), QPointF(std::nan(""), std::nan("")));
    QList<Edge> edges;
    QSet<QPair<NodeId, NodeId>> seen;  // one arrow per pair, so each loop keeps its own lane
    for (int i = 0; i < count * 2; ++i) {
      const NodeId a = NodeId(1 + next() % nodes.size()), b = NodeId(1 + next() % nodes.size());
      if (!seen.contains({a, b})) edges << Edge(a, b);
      seen.insert({a, b});
    }
    const LaneMap lanes = loopLaneXs(nodes, edges);
    for (qsizetype i = 0; i < lanes.size(); ++i) {
      const auto& [key, x] = lanes.entries()[i];
      const QStringList ends = key.split(u'|');
      const FlowNode* from = nullptr;
      const FlowNode* to = nullptr;
      for (const FlowNode& n : nodes) {
        if (n.id == ends[0].toLongLong() && !from) from = &n;
        if (n.id == ends[1].toLongLong() && !to) to = &n;
      }
      ASSERT_TRUE(from && to);
      const double lo = std::min(from->position.y(), to->position.y()), hi = std::max(from->position.y(), to->position.y());
      double right = 0;
      for (const FlowNode& n : nodes)
        if (n.position.y() >= lo - 1 && n.position.y() <= hi + 1)
          right = std::max(right, n.position.x() + n.effectiveSize().width() / 2);
      EXPECT_EQ(x, right + 60 + 48.0 * double(i)) << "chart " << chart << " loop " << key.toStdString();
    }
  }
}

TEST(EdgeRouting, KeysAreRoutedInCodeUnitOrderAndMissingEndsSkipped) {
  QList<FlowNode> nodes;
  for (NodeId id : {1, 2, 3, 10}) nodes << rect(id, QPointF(300 * double(id), 300 + 200 * double(id % 3)));
  const RouteMap routes = routeElbowEdges(nodes, {Edge(2, 3), Edge(1, 2), Edge(10, 2), Edge(3, 77)});
  EXPECT_EQ(routes.keys(), QStringList({"10|2|", "1|2|", "2|3|"}));
  EXPECT_TRUE(routeElbowEdges(nodes, {}).isEmpty());

  // Keys alike in their first code units and apart later, negative ids and
  // labels beyond ASCII: the order is that of comparing the whole keys.
  QList<FlowNode> many;
  const QList<NodeId> ids{1, 2, 12, 123, 1234, 12345, -1, -12, 10, 100};
  for (qsizetype i = 0; i < ids.size(); ++i) many << rect(ids[i], QPointF(250 * double(i % 4), 200 * double(i / 4)));
  const QList<std::optional<QString>> labels{std::nullopt, QStringLiteral("Ya"), QStringLiteral("a"),
                                             QStringLiteral("\u00e9"), QStringLiteral("\U0001D11E"), QString()};
  QList<Edge> edges;
  QStringList expected;
  for (qsizetype i = 0; i < ids.size(); ++i)
    for (qsizetype j = 0; j < ids.size(); j += 3) {
      if (i == j) continue;
      edges << Edge(ids[i], ids[j], labels[(i + j) % labels.size()]);
      if (!expected.contains(edgeKey(edges.last()))) expected << edgeKey(edges.last());
    }
  std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
  EXPECT_EQ(routeElbowEdges(many, edges).keys(), expected);
}

TEST(EdgeRouting, CandidatesAvoidNodesAndEarlierRoutes) {
  // A blocker between two nodes in a column: the straight drop is refused and
  // the cheapest clear detour taken.
  const QList<FlowNode> nodes{rect(1, QPointF(500, 100)), rect(2, QPointF(500, 700)),
                              rect(3, QPointF(500, 400), QSizeF(100, 100))};
  const Route r = routeElbowEdges(nodes, {Edge(1, 2)}).value("1|2|");
  EXPECT_FALSE(polylineCollidesNodes(r, 1, nodes, 2));
  EXPECT_EQ(r.first(), QPointF(500, 150));
  EXPECT_EQ(r.last(), QPointF(500, 650));
  EXPECT_EQ(r.size(), 4);

  // Every candidate crosses the wall: fewest crossings, then the shortest,
  // and the full point list as built (an inner point equal to the end).
  const QList<FlowNode> walled{rect(1, QPointF(200, 100)), rect(2, QPointF(200, 700)),
                               rect(3, QPointF(2000, 400), QSizeF(3900, 100))};
  EXPECT_EQ(routeElbowEdges(walled, {Edge(1, 2)}).value("1|2|"), R({{200, 150}, {200, 650}, {200, 650}}));
}

TEST(EdgeRouting, CollisionAndDistanceHelpers) {
  const Route a = R({{0, 0}, {0, 10}, {100, 10}, {100, 20}});
  EXPECT_TRUE(polylinesCollide(a, R({{0, 30}, {0, 15}, {100, 15}, {100, 30}})));
  EXPECT_FALSE(polylinesCollide(a, R({{0, 30}, {0, 18}, {100, 18}, {100, 30}})));  // exactly 8 apart
  EXPECT_FALSE(polylinesCollide(a, R({{0, 10}, {50, 10}, {50, 30}})));           // three points never
  EXPECT_TRUE(collidesObstacles(a, {R({{5, 5}}), R({{0, 30}, {0, 12}, {100, 12}, {100, 30}})}));

  EXPECT_DOUBLE_EQ(pointSegDist(QPointF(5, 5), QPointF(0, 0), QPointF(10, 0)), 5);
  EXPECT_DOUBLE_EQ(pointSegDist(QPointF(13, 4), QPointF(0, 0), QPointF(10, 0)), 5);
  EXPECT_DOUBLE_EQ(pointSegDist(QPointF(3, 4), QPointF(0, 0), QPointF(0, 0)), 5);
  EXPECT_DOUBLE_EQ(segDist(QPointF(0, 0), QPointF(10, 10), QPointF(0, 10), QPointF(10, 0)), 0);
  EXPECT_DOUBLE_EQ(segDist(QPointF(0, 0), QPointF(10, 0), QPointF(0, 3), QPointF(10, 3)), 3);
  EXPECT_DOUBLE_EQ(pathLength(R({{0, 0}, {3, 4}, {3, 10}})), 11);

  const QList<FlowNode> nodes{rect(1, QPointF(100, 100)), rect(2, QPointF(500, 100))};
  const Route through = R({{0, 100}, {600, 100}});
  EXPECT_TRUE(polylineCollidesNodes(through, 1, nodes, -1));
  EXPECT_FALSE(polylineCollidesNodes(through, 1, nodes, 2));
  EXPECT_FALSE(polylineCollidesNodes(R({{0, 47}, {600, 47}}), -1, nodes, -1));  // 3 above the boxes
  EXPECT_TRUE(polylineCollidesNodes(R({{0, 48.5}, {600, 48.5}}), -1, nodes, -1));  // within the 2 margin
  EXPECT_EQ(bodyCrossingPenalty(through, 1, nodes, 2), 20);  // one segment through each end body
  EXPECT_TRUE(routeBlocked(through, nodes, 1, {}, -1));
}

// Routes count as close when an inner segment of one comes within 8 of an
// inner segment of the other; the test answers from squared distances where
// it can. Its answers must be those of the distances themselves, on elbow
// routes on a grid (many exactly 8 apart), at awkward fractions near the
// limit, and on slanted or degenerate segments.
TEST(EdgeRouting, CloseRoutesAgreeWithTheirDistances) {
  // The distances worked out plainly, with quotients and hypot.
  const auto pointDistance = [](QPointF p, QPointF a, QPointF b) {
    const QPointF v = b - a;
    const double vv = v.x() * v.x() + v.y() * v.y();
    QPointF nearest = a;
    if (vv >= 1e-9) {
      const QPointF w = p - a;
      nearest = a + v * std::clamp((w.x() * v.x() + w.y() * v.y()) / vv, 0.0, 1.0);
    }
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
  };
  const auto distance = [&](QPointF p1, QPointF p2, QPointF q1, QPointF q2) {
    const QPointF r = p2 - p1, s = q2 - q1;
    const double c = r.x() * s.y() - r.y() * s.x();
    if (std::abs(c) >= 1e-9) {
      const QPointF k = q1 - p1;
      const double alpha = (k.x() * s.y() - k.y() * s.x()) / c;
      const double beta = (k.x() * r.y() - k.y() * r.x()) / c;
      if (alpha >= 0 && alpha <= 1 && beta >= 0 && beta <= 1) return 0.0;
    }
    return std::min({pointDistance(p1, q1, q2), pointDistance(p2, q1, q2), pointDistance(q1, p1, p2),
                     pointDistance(q2, p1, p2)});
  };
  const auto byDistance = [&](const Route& a, const Route& b) {
    for (qsizetype i = 1; i + 2 < a.size(); ++i)
      for (qsizetype j = 1; j + 2 < b.size(); ++j) {
        const double d = distance(a[i], a[i + 1], b[j], b[j + 1]);
        const double published = segDist(a[i], a[i + 1], b[j], b[j + 1]);
        EXPECT_TRUE(d == published || (std::isnan(d) && std::isnan(published))) << d << " " << published;
        if (d < 8) return true;
      }
    return false;
  };
  quint64 seed = 7;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed >> 11;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double special[] = {0, 8, -8, 4.8, 6.4, 5.6568542494923806, 1e-300, 1e300, inf, std::nan("")};
  const auto coordinate = [&](int kind) -> double {
    const quint64 r = next();
    switch (kind) {
      case 0: return double(qint64(r % 9) - 4) * 4;           // grid: 8 apart often
      case 1: return double(qint64(r % 4001) - 2000) / 250.0;  // fractions around the limit
      default: return r % 5 == 0 ? special[next() % std::size(special)] : double(qint64(r % 41) - 20);
    }
  };
  int close = 0;
  for (int i = 0; i < 100000; ++i) {
    const int kind = i % 3;
    const auto route = [&] {
      Route r;
      const int points = 4 + int(next() % 2);
      QPointF p(coordinate(kind), coordinate(kind));
      for (int k = 0; k < points; ++k) {
        r << p;
        // Elbow steps on the grid; free steps otherwise.
        if (kind == 0) (k % 2 ? p.rx() : p.ry()) += coordinate(kind);
        else p = QPointF(coordinate(kind), coordinate(kind));
      }
      return r;
    };
    const Route a = route(), b = route();
    const bool expected = byDistance(a, b);
    close += expected;
    ASSERT_EQ(polylinesCollide(a, b), expected) << "case " << i;
  }
  EXPECT_GT(close, 10000);
  EXPECT_LT(close, 90000);
}

TEST(EdgeRouting, ThroughWaypoints) {
  using S = NodePortSide;
  EXPECT_EQ(orthogonalThroughWaypoints(QPointF(0, 0), S::bottom, QPointF(200, 200), S::top, {QPointF(100, 50)}),
            R({{0, 0}, {0, 50}, {100, 50}, {200, 50}, {200, 200}}));
  EXPECT_EQ(orthogonalThroughWaypoints(QPointF(0, 0), S::right, QPointF(200, 200), S::left, {QPointF(100, 50)}),
            R({{0, 0}, {100, 0}, {100, 50}, {100, 200}, {200, 200}}));
  // Alternating directions through several waypoints; a slight slant stays.
  EXPECT_EQ(orthogonalThroughWaypoints(QPointF(0, 0), S::bottom, QPointF(300.3, 300), S::top,
                                       {QPointF(100, 100), QPointF(200, 200), QPointF(300, 250)}),
            R({{0, 0}, {0, 100}, {100, 100}, {100, 200}, {200, 200}, {200, 250}, {300, 250}, {300.3, 300}}));
  // A waypoint on the start is dropped.
  EXPECT_EQ(orthogonalThroughWaypoints(QPointF(0, 0), S::bottom, QPointF(0, 100), S::top, {QPointF(0.2, 0.2)}),
            R({{0, 0}, {0, 100}}));

  // Through routeOrthogonal the ports face the other node.
  const QList<FlowNode> nodes{rect(1, QPointF(200, 100)), rect(2, QPointF(600, 500))};
  EXPECT_EQ(routeOrthogonal(nodes, std::nullopt, nodes[0], nodes[1], {.waypoints = {QPointF(400, 300)}}),
            R({{200, 150}, {200, 300}, {400, 300}, {600, 300}, {600, 450}}));
}

TEST(EdgeRouting, StraightEndsPathAndArrowHead) {
  const auto [s, e] = straightEdgeEndpoints(rect(1, QPointF(100, 100)), rect(2, QPointF(300, 105)));
  EXPECT_EQ(s, QPointF(190, 102.5));
  EXPECT_EQ(e, QPointF(210, 102.5));
  const auto [s2, e2] = straightEdgeEndpoints(rect(1, QPointF(100, 100)), rect(2, QPointF(300, 105)), QString("right"));
  EXPECT_EQ(s2, QPointF(190, 100));
  EXPECT_EQ(e2, QPointF(210, 105));
  const auto [s3, e3] = straightEdgeEndpoints(rect(1, QPointF(100, 100)), rect(2, QPointF(105, 400)));
  EXPECT_EQ(s3, QPointF(102.5, 150));
  EXPECT_EQ(e3, QPointF(102.5, 350));

  const QPainterPath path = buildOrthogonalPath(R({{0, 0}, {0, 10}, {50, 10}}));
  ASSERT_EQ(path.elementCount(), 6);  // move, line, quadratic (as a cubic: 3), line
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(0, 5));
  EXPECT_EQ(QPointF(path.elementAt(4)), QPointF(5, 10));
  EXPECT_EQ(QPointF(path.elementAt(5)), QPointF(50, 10));
  EXPECT_TRUE(buildOrthogonalPath(R({{1, 1}})).isEmpty());
  const QPainterPath degenerate = buildOrthogonalPath(R({{0, 0}, {0, 0}, {0, 40}, {30, 40}}));
  EXPECT_EQ(QPointF(degenerate.elementAt(1)), QPointF(0, 32));  // the degenerate corner adds nothing
  EXPECT_EQ(degenerate.currentPosition(), QPointF(30, 40));

  const ArrowGeometry head = arrowGeometryFor(R({{0, 0}, {0, 100}, {0, 100}}));
  EXPECT_DOUBLE_EQ(head.angle, M_PI / 2);
  EXPECT_EQ(head.tip, QPointF(0, 102));
  EXPECT_EQ(arrowGeometryFor({}).tip, QPointF(0, 0));
  EXPECT_EQ(arrowGeometryFor(R({{3, 4}})).tip, QPointF(3, 4));
  EXPECT_EQ(arrowGeometryFor(R({{3, 4}, {3, 4}})).tip, QPointF(3, 4));
  EXPECT_DOUBLE_EQ(arrowGeometryFor(R({{10, 0}, {0, 0}})).angle, M_PI);
}

TEST(EdgeRouting, PreviewRoutesFromTheFacingPort) {
  const QList<FlowNode> nodes{rect(1, QPointF(200, 100))};
  EXPECT_EQ(routePreview(nodes[0], QPointF(400, 300), nodes, NodePortSide::top),
            R({{200, 150}, {200, 300}, {400, 300}}));
}

TEST(EdgeRouting, SameInputsGiveSameRoutes) {
  QList<FlowNode> nodes;
  QList<Edge> edges;
  for (int i = 0; i < 40; ++i) nodes << rect(i + 1, QPointF(200 + (i % 5) * 300, 100 + (i / 5) * 220));
  for (int i = 0; i < 39; ++i) edges << Edge(i + 1, i + 2);
  for (int i = 10; i < 40; i += 7) edges << Edge(i, i - 9, QString("Ya"));
  const RouteMap a = routeElbowEdges(nodes, edges);
  const RouteMap b = routeElbowEdges(nodes, edges);
  ASSERT_EQ(a.size(), edges.size());
  EXPECT_EQ(a.entries(), b.entries());
  for (const auto& [key, route] : a) {
    for (qsizetype i = 0; i + 1 < route.size(); ++i) {
      const QPointF d = route[i + 1] - route[i];
      EXPECT_TRUE(std::abs(d.x()) < 1e-9 || std::abs(d.y()) < 1e-9) << key.toStdString();
    }
  }
}

TEST(EdgeRouting, NodeCollisionAgreesWithAFullScan) {
  // The collision test narrows the nodes it looks at; it must answer exactly
  // as testing every node would, touching boxes included.
  quint32 seed = 7;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % quint32(range));
  };
  QList<FlowNode> nodes;
  for (int i = 0; i < 300; ++i)
    nodes << rect(i + 1, QPointF(next(4000), next(3000)), QSizeF(20 + next(300), 20 + next(200)));
  nodes << rect(999, QPointF(2000, 1500), QSizeF(0, 0));
  for (int i = 0; i < 3000; ++i) {
    QPointF a(next(4200) - 100, next(3200) - 100);
    QPointF b = next(2) ? QPointF(a.x(), next(3200) - 100) : QPointF(next(4200) - 100, a.y());
    if (i % 10 == 0) b = QPointF(next(4200), next(3200));
    const NodeId skip = next(2) ? NodeId(next(300) + 1) : -1;
    bool expected = false;
    for (const FlowNode& n : nodes)
      if (n.id != skip && segmentRectIntersect(a, b, n.boundingRect().adjusted(-2, -2, 2, 2))) expected = true;
    ASSERT_EQ(polylineCollidesNodes(R({a, b}), skip, nodes, -1), expected) << i;
  }
}

namespace {

// Crowded pseudo-random charts (overlapping nodes, long arrows that cross many
// nodes, repeated and self arrows) whose routes were recorded once; the
// shortcuts of the search must never change which candidate wins.
QStringList crowdedChartRoutes(int charts) {
  quint32 seed = 777;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  QStringList lines;
  for (int ci = 0; ci < charts; ++ci) {
    const int n = 2 + int(next() % (ci % 10 == 0 ? 300 : 60));
    const int cols = 1 + int(next() % 12);
    const bool jitter = next() % 2;
    QList<FlowNode> nodes;
    for (int i = 0; i < n; ++i) {
      double x = 100 + (i % cols) * (100 + next() % 120), y = 80 + (i / cols) * (80 + next() % 100);
      if (jitter) {
        x += int(next() % 200) - 100;
        y += int(next() % 160) - 80;
      }
      const auto shape = next() % 5 == 0 ? FlowNodeShape::diamond : FlowNodeShape::rectangle;
      nodes << FlowNode(i + 1, QPointF(x, y), QStringLiteral("N%1").arg(i + 1), 0xFF4285F4u, shape, std::nullopt,
                        std::nullopt, std::nullopt, std::nullopt, QSizeF(60 + next() % 120, 40 + next() % 60), true);
    }
    QList<Edge> edges;
    for (int i = 1; i < n; ++i)
      if (next() % 4) edges << Edge(i, i + 1);
    const int extra = int(next() % quint32(n + 1));
    for (int k = 0; k < extra; ++k) {
      const NodeId a = next() % n + 1, b = next() % n + 1;
      edges << Edge(a, b, next() % 3 == 0 ? std::optional<QString>(QStringLiteral("Ya")) : std::nullopt);
    }
    const RouteMap routes = routeElbowEdges(nodes, edges);
    for (const Edge& e : edges) {
      const Route* r = routes.find(edgeKey(e));
      if (!r) continue;
      QString line = QStringLiteral("%1 %2:").arg(ci).arg(edgeKey(e));
      for (const QPointF& p : *r) line += QString::asprintf(" %.9g,%.9g", p.x(), p.y());
      lines << line;
    }
  }
  return lines;
}

}  // namespace

// Routing a whole chart at once must give what routing its arrows one at a
// time gives: in key order, each in the lane loopLaneXs gives its key, with
// every route before it as an obstacle, a later arrow with the same key
// taking that key's place. The charts have many repeated and upward arrows
// (repeats with no label and with an empty one share a key). Some charts
// number their nodes far apart or below zero, and some arrows name no node.
TEST(EdgeRouting, WholeChartAgreesWithOneArrowAtATime) {
  quint32 seed = 11;
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % quint32(range));
  };
  for (int chart = 0; chart < 40; ++chart) {
    QList<FlowNode> nodes;
    const int n = 3 + next(10);
    const auto idOf = [chart](int i) -> NodeId {
      switch (chart % 3) {
        case 1: return NodeId(i - 2) * 1000003;  // far apart, from below zero
        case 2: return NodeId(i) - 2;            // close together, from below zero
        default: return i;
      }
    };
    for (int i = 1; i <= n; ++i) nodes << rect(idOf(i), QPointF(next(5) * 160, next(6) * 120), QSizeF(100, 50));
    const auto nodeOf = [&](NodeId id) -> const FlowNode* {
      for (const FlowNode& node : nodes)
        if (node.id == id) return &node;
      return nullptr;
    };
    QList<Edge> edges;
    for (int k = 0; k < 2 * n; ++k) {
      const NodeId a = idOf(next(n + 1) + 1), b = idOf(next(n) + 1);  // a may name no node
      const int l = next(3);
      edges << Edge(a, b, l == 0 ? std::nullopt : std::optional<QString>(l == 1 ? "" : "Ya"));
      if (next(3) == 0) edges << edges.last();  // the same arrow again
    }
    const RouteMap whole = routeElbowEdges(nodes, edges);

    QList<qsizetype> order(edges.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
      const int c = QString::compare(edgeKey(edges[x]), edgeKey(edges[y]), Qt::CaseSensitive);
      return c != 0 ? c < 0 : edges[x].from < edges[y].from;
    });
    const LaneMap lanes = loopLaneXs(nodes, edges);
    RouteMap single;
    QList<Route> before;
    for (qsizetype k : order) {
      const Edge& e = edges[k];
      RouteOptions options;
      options.obstaclePolylines = before;
      if (const double* x = lanes.find(edgeKey(e))) options.laneX = *x;
      const FlowNode *from = nodeOf(e.from), *to = nodeOf(e.to);
      if (!from || !to) continue;
      const Route r = routeOrthogonal(nodes, e.label, *from, *to, options);
      before << r;
      single.insert(edgeKey(e), r);
    }
    ASSERT_EQ(whole.keys(), single.keys()) << chart;
    for (const QString& key : single.keys()) ASSERT_EQ(*whole.find(key), *single.find(key)) << chart << " " << key.toStdString();
  }
}

TEST(EdgeRouting, CrowdedChartsKeepTheirRecordedRoutes) {
  QFile file(QStringLiteral(QV_TEST_DATA_DIR "/routing/crowded_routes.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const QStringList actual = crowdedChartRoutes(12);
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
}
