/*
 * Checks where edges attach to a node: the port lists, the point on the outline, free ports with
 * their text ids, the choice of a port for an edge, and the intersection tests. The cases take
 * nodes from one helper, centred on (100, 100) unless moved, and compare port ids, sides, points
 * or offsets from the centre. The title matters beside the shape, because one such as Start
 * changes the ports or the outline of some shapes. The last test compares segmentsMeet with a
 * direct calculation on generated points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "models/node_ports.h"

namespace {

// With the defaults the box runs from (10, 50) to (190, 150), so its half sizes are 90 and 50;
// many expected numbers below rest on these.
FlowNode node(FlowNodeShape shape, QPointF pos = QPointF(100, 100), const QString& title = "X",
              std::optional<QSizeF> size = std::nullopt) {
  return FlowNode(1, pos, title, 0, shape, std::nullopt, std::nullopt, std::nullopt, std::nullopt, size, true);
}

// Writes a port as id:side:x,y:P or S, in list order, so one string comparison also checks the
// order. mid(13) cuts a prefix of 13 characters off the side name and leaves a bare word such as
// top.
QString describe(const QList<NodePort>& ports) {
  QStringList parts;
  for (const NodePort& p : ports)
    parts << QStringLiteral("%1:%2:%3,%4:%5")
                 .arg(p.id, nodePortSideName(p.side).mid(13))
                 .arg(p.offset.x())
                 .arg(p.offset.y())
                 .arg(p.primary ? "P" : "S");
  return parts.join(' ');
}

}  // namespace

TEST(NodePorts, FixedPortListsByShape) {
  using S = FlowNodeShape;
  // Order is part of the expectation, since ties between ports can be decided by it. The terminal
  // list puts out before right and makes both sides secondary. A title such as Selesai or start
  // moves rectangles and circles to that list, while a diamond keeps its own.
  const QString other = "in:top:0,-50:P right:right:90,0:P out:bottom:0,50:P left:left:-90,0:P";
  const QString terminal = "in:top:0,-50:P out:bottom:0,50:P right:right:90,0:S left:left:-90,0:S";
  const QString decision = "in:top:0,-50:P ya:right:90,0:P tidak:left:-90,0:P out:bottom:0,50:P";
  struct Case {
    FlowNodeShape shape;
    const char* title;
    QString expected;
  };
  const Case cases[] = {
      {S::rectangle, "X", other},        {S::circle, "X", other},
      {S::rectangle, "Selesai", terminal}, {S::circle, "start", terminal},
      {S::rounded, "anything", terminal}, {S::parallelogram, "X", terminal},
      {S::hexagon, "X", terminal},       {S::diamond, "X", decision},
      {S::diamond, "Start", decision},
  };
  for (const Case& c : cases) EXPECT_EQ(describe(portsFor(node(c.shape, QPointF(100, 100), c.title))), c.expected) << c.title;

  // The four fixed ports come first and the corners after them, so mid(4) leaves just the corners,
  // which are secondary.
  const QList<NodePort> all = allPortsFor(node(S::rectangle));
  ASSERT_EQ(all.size(), 8);
  EXPECT_EQ(describe(all.mid(4)), "tl:left:-90,-50:S tr:right:90,-50:S bl:left:-90,50:S br:right:90,50:S");
  // A diamond's corner ports sit on its outline, with the fixed sides.
  const QList<NodePort> d = allPortsFor(node(S::diamond));
  // The line from the centre to the box corner (-90, -50) meets the outline where |x| / 90 + |y| /
  // 50 = 1, which is halfway, at (-45, -25).
  EXPECT_NEAR(d[4].offset.x(), -45, 1e-9);
  EXPECT_NEAR(d[4].offset.y(), -25, 1e-9);
  EXPECT_EQ(d[4].side, NodePortSide::left);
  EXPECT_EQ(d[5].side, NodePortSide::right);
}

TEST(NodePorts, BoundaryAttachmentByShape) {
  const QPointF c(100, 100);
  // Square box: a diagonal goes to left or right, never to top or bottom.
  const auto sq = node(FlowNodeShape::rectangle, c, "X", QSizeF(100, 100));
  EXPECT_EQ(boundaryAttachmentFor(sq, c + QPointF(50, 50)).side, NodePortSide::right);
  EXPECT_EQ(boundaryAttachmentFor(sq, c + QPointF(-50, -50)).side, NodePortSide::left);
  EXPECT_EQ(boundaryAttachmentFor(sq, c + QPointF(-1, -50)).side, NodePortSide::top);
  // The given point only sets a direction: (5, 5) from the centre lies inside the box and is
  // carried out to its corner.
  EXPECT_EQ(boundaryAttachmentFor(sq, c + QPointF(5, 5)).point, QPointF(150, 150));
  // Degenerate direction: bottom middle.
  const auto at = boundaryAttachmentFor(node(FlowNodeShape::rectangle), c);
  EXPECT_EQ(at.point, QPointF(100, 150));
  EXPECT_EQ(at.side, NodePortSide::bottom);

  // Each component of a unit vector along the diagonal, so k times a distance along that ray is
  // the x offset.
  const double k = std::sqrt(0.5);
  const auto startCircle = boundaryAttachmentFor(node(FlowNodeShape::circle, c, "Start"), c + QPointF(1, 1));
  // Distance along the ray to an ellipse with half axes 90 and 50, about 61.8, which puts x near
  // 143.7. The title Start gives the circle this outline; the plain one below has radius 50, half
  // the shorter side, and x near 135.4.
  const double dEllipse = 1 / std::sqrt(std::pow(k / 90, 2) + std::pow(k / 50, 2));
  EXPECT_NEAR(startCircle.point.x(), 100 + k * dEllipse, 1e-9);
  const auto plainCircle = boundaryAttachmentFor(node(FlowNodeShape::circle, c, "X"), c + QPointF(1, 1));
  EXPECT_NEAR(plainCircle.point.x(), 100 + k * 50, 1e-9);
  const auto diamond = boundaryAttachmentFor(node(FlowNodeShape::diamond, c), c + QPointF(1, 1));
  // The ray leaves the diamond where x / 90 + y / 50 = 1; with x = y that is 4500 / 140, about
  // 32.1 from the centre.
  EXPECT_NEAR(diamond.point.x(), 100 + k / (k / 90 + k / 50), 1e-9);
  // A rounded node without a terminal title attaches on its box.
  EXPECT_EQ(boundaryAttachmentFor(node(FlowNodeShape::rounded, c, "X"), c + QPointF(90, 90)).point, QPointF(150, 150));
}

TEST(NodePorts, FreePorts) {
  const auto n = node(FlowNodeShape::rectangle);
  // The id holds the offset as fractions of the half sizes: (90, 20) gives 90 / 90 = 1.000 and 20
  // / 50 = 0.400.
  const NodePort p = freePortAt(n, QPointF(190, 120));
  EXPECT_EQ(p.id, "p@1.000@0.400");
  EXPECT_EQ(p.side, NodePortSide::right);
  EXPECT_EQ(p.offset, QPointF(90, 20));
  EXPECT_TRUE(p.primary);
  // Just left of the vertical centre line on the top side.
  EXPECT_EQ(freePortAt(n, QPointF(99.99, 40)).id, "p@0.000@-1.000");
  // The centre has no direction and falls back to the middle of the right side, whereas
  // boundaryAttachmentFor picks the bottom middle.
  EXPECT_EQ(freePortAt(n, QPointF(100, 100)).id, "p@1.000@0.000");
  // A point that is not a number still gives a well-formed port.
  const NodePort nanPort = freePortAt(n, QPointF(std::nan(""), std::nan("")));
  EXPECT_EQ(nanPort.id, "p@0.000@-1.000");
  EXPECT_TRUE(std::isfinite(nanPort.offset.x()) && std::isfinite(nanPort.offset.y()));

  // A value that rounds to zero loses its minus sign; otherwise one place could get two different
  // ids.
  EXPECT_EQ(fmtCoord(-0.0), "0.000");
  EXPECT_EQ(fmtCoord(-0.0004), "0.000");
  EXPECT_EQ(fmtCoord(-1), "-1.000");
  EXPECT_EQ(fmtCoord(0.4), "0.400");

  for (const char* bad : {"p@x@0.5", "p@1@0@3", "q@1@0", "p@1", "p@@1", "p@nan@0", "p@inf@1"})
    EXPECT_FALSE(freePortFromId(n, bad)) << bad;
  const auto spaced = freePortFromId(n, "p@ 1.0 @ 0.4 ");
  ASSERT_TRUE(spaced);
  // The id stays exactly as given, spaces included, while the numbers are read without them, so a
  // stored id still matches itself.
  EXPECT_EQ(spaced->id, "p@ 1.0 @ 0.4 ");
  EXPECT_EQ(spaced->offset, QPointF(90, 20));
  // Only the direction of fractions outside -1..1 matters.
  EXPECT_EQ(freePortFromId(n, "p@4@0")->offset, QPointF(90, 0));
}

TEST(NodePorts, InputPortChoice) {
  using S = FlowNodeShape;
  struct Case {
    FlowNodeShape shape;
    QPointF source;
    std::optional<QString> portId;
    const char* expected;
  };
  const QPointF c(100, 100);
  // Rectangles compare the plain distances, not scaled to the box: 301 against 300 goes right,
  // although 301 / 90 is less than 300 / 50. The hexagon keeps in even for a source below. A known
  // or free port id overrides the geometry, and an unknown one such as nope falls back to it.
  const Case cases[] = {
      {S::rectangle, c, std::nullopt, "in"},
      {S::hexagon, c + QPointF(0, 300), std::nullopt, "in"},
      {S::parallelogram, c + QPointF(10, -300), std::nullopt, "in"},
      {S::rectangle, c + QPointF(0, 300), std::nullopt, "out"},
      {S::rectangle, c + QPointF(300, 300), std::nullopt, "out"},  // a tie goes vertical
      {S::rectangle, c + QPointF(301, 300), std::nullopt, "right"},
      {S::diamond, c + QPointF(300, 0), std::nullopt, "ya"},
      {S::diamond, c + QPointF(-300, 0), std::nullopt, "tidak"},
      {S::hexagon, c + QPointF(-300, 0), std::nullopt, "left"},
      {S::rectangle, c + QPointF(0, 300), QString("tl"), "tl"},
      {S::rectangle, c + QPointF(0, 300), QString("nope"), "out"},
      {S::rectangle, c + QPointF(0, 300), QString("p@-1.000@0.000"), "p@-1.000@0.000"},
  };
  for (const Case& k : cases) EXPECT_EQ(pickInputPort(node(k.shape), k.source, k.portId).id, k.expected) << k.expected;
}

TEST(NodePorts, OutputPortChoice) {
  using S = FlowNodeShape;
  const QPointF c(100, 100);
  struct Case {
    FlowNodeShape shape;
    QPointF target;
    std::optional<QString> branch;
    const char* expected;
  };
  // Branch words on a diamond are matched trimmed and without case; maybe is not one of them and
  // ends at out, which faces the target. Among scores the lowest wins. The rectangle's even
  // diagonal goes to out, although right comes earlier in its list.
  const Case cases[] = {
      {S::diamond, c + QPointF(0, 300), QString(" YA "), "ya"},
      {S::diamond, c + QPointF(0, 300), QString("Benar"), "ya"},
      {S::diamond, c + QPointF(0, 300), QString("False"), "tidak"},
      {S::diamond, c + QPointF(0, 300), QString("maybe"), "out"},
      {S::diamond, c + QPointF(300, 10), std::nullopt, "ya"},
      {S::diamond, c + QPointF(0, -300), std::nullopt, "ya"},  // "in" never leaves; the earlier of the ties
      {S::parallelogram, c + QPointF(300, 0), std::nullopt, "right"},   // 3 against 10
      {S::parallelogram, c + QPointF(60, 80), std::nullopt, "out"},     // 2 against 7
      {S::parallelogram, c + QPointF(0, -300), std::nullopt, "right"},  // 13, 23, 13: the earlier
      {S::rectangle, c + QPointF(200, 200), std::nullopt, "out"},
      {S::rectangle, c + QPointF(-200, 100), std::nullopt, "left"},
      {S::rectangle, c, std::nullopt, "left"},  // no direction: the last fixed port
  };
  for (const Case& k : cases)
    EXPECT_EQ(pickOutputPort(node(k.shape), k.target, k.branch).id, k.expected)
        << k.expected << " " << k.branch.value_or("-").toStdString();
  // An explicit port id wins over the branch word, which alone would give ya.
  EXPECT_EQ(pickOutputPort(node(S::diamond), c + QPointF(0, 300), QString("ya"), QString("out")).id, "out");
}

TEST(NodePorts, DroppedInputPort) {
  const auto n = node(FlowNodeShape::rectangle);
  // A drop 0.2 from the centre counts as the centre, so the source above decides and gives in. At
  // 0.5 the direction is used and a free port results. Without a source the centre itself becomes
  // a free port.
  EXPECT_EQ(droppedInputPort(n, QPointF(100.2, 100), QPointF(100, -200)).id, "in");
  EXPECT_EQ(droppedInputPort(n, QPointF(100.5, 100), QPointF(100, -200)).id, "p@1.000@0.000");
  EXPECT_EQ(droppedInputPort(n, QPointF(100, 100)).id, "p@1.000@0.000");
}

TEST(NodePorts, SegmentAndShapeTests) {
  const QRectF r(0, 0, 100, 50);
  // The test is against the four sides and not the area, so a segment that stays inside meets
  // nothing. Parallel segments do not count either, which is why one lying along a side fails
  // unless it reaches the corners.
  EXPECT_FALSE(segmentRectIntersect(QPointF(10, 10), QPointF(90, 40), r));  // wholly inside
  EXPECT_TRUE(segmentRectIntersect(QPointF(50, -10), QPointF(50, 10), r));
  EXPECT_TRUE(segmentRectIntersect(QPointF(50, -10), QPointF(50, 0), r));  // touching counts
  EXPECT_FALSE(segmentRectIntersect(QPointF(10, 0), QPointF(90, 0), r));   // along a side
  EXPECT_TRUE(segmentRectIntersect(QPointF(0, 0), QPointF(100, 0), r));    // ... but meeting its corners
  EXPECT_FALSE(segmentRectIntersect(QPointF(-10, -10), QPointF(-1, 60), r));

  // The rectangle's corner nearest the centre, (34, 64), is (-66, -36) away from it. 66 / 90 + 36
  // / 50 is about 1.45, outside the diamond, and the sum of the squares is about 1.06, just
  // outside the ellipse of a Start circle too.
  const QRectF corner(8, 48, 26, 16);  // the empty corner of a diamond's box
  EXPECT_FALSE(nodeShapeOverlaps(node(FlowNodeShape::diamond), corner));
  EXPECT_TRUE(nodeShapeOverlaps(node(FlowNodeShape::rectangle), corner));
  EXPECT_TRUE(nodeShapeOverlaps(node(FlowNodeShape::diamond), QRectF(95, 45, 10, 10)));  // holds the top vertex
  EXPECT_TRUE(nodeShapeOverlaps(node(FlowNodeShape::diamond), QRectF(40, 60, 200, 2)));  // crosses two sides
  EXPECT_FALSE(nodeShapeOverlaps(node(FlowNodeShape::circle, QPointF(100, 100), "Start"), corner));
  EXPECT_TRUE(nodeShapeOverlaps(node(FlowNodeShape::circle), QRectF(140, 90, 10, 10)));
  EXPECT_FALSE(nodeShapeOverlaps(node(FlowNodeShape::rectangle), QRectF(190, 60, 10, 10)));  // edges touch
}

// The segment test compares numerators instead of dividing; its answers must
// be those of the quotients themselves, on ordinary geometry and on values
// where rounding, signed zeros, underflow and infinities decide.
TEST(NodePorts, SegmentsMeetAgreesWithTheQuotients) {
  // Solves a + alpha * s = q1 + beta * t with cross products; the segments meet when both factors
  // lie in 0 to 1, ends included. A cross product below 1e-9 counts as parallel. NaN fails the
  // comparisons and gives false, while -0.0 passes as zero.
  const auto byQuotients = [](QPointF a, QPointF b, QPointF q1, QPointF q2) {
    const QPointF s = b - a, t = q2 - q1;
    const double c = s.x() * t.y() - s.y() * t.x();
    if (std::abs(c) < 1e-9) return false;
    const QPointF k = q1 - a;
    const double alpha = (k.x() * t.y() - k.y() * t.x()) / c;
    const double beta = (k.x() * s.y() - k.y() * s.x()) / c;
    return alpha >= 0 && alpha <= 1 && beta >= 0 && beta <= 1;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double special[] = {0.0, -0.0, 1.0, -1.0, 1e-300, -1e-300, 1e-200, 3e-162, 1e300, -1e300, 1e308,
                            inf, -inf, std::nan(""), 0.1, 0.2, 0.3, 1.0 / 3, 2.0 / 3, 100, 100.5, 1e-9, 1e-5};
  // The fixed seed repeats the same number sequence on each run. The multiplication wraps modulo
  // 2^64 by design, and the shift drops the low bits, which are the least random in this kind of
  // generator.
  quint64 seed = 42;
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return seed >> 11;
  };
  const auto pick = [&](int kind) {
    const quint64 r = next();
    switch (kind) {
      case 0: return special[r % std::size(special)];
      case 1: return double(qint64(r % 401) - 200);  // grid points: many touching and collinear cases
      default: return (double(r % 2000001) - 1000000) / 997.0;  // awkward fractions
    }
  };
  int meetings = 0;
  for (int i = 0; i < 300000; ++i) {
    // Each kind of value gets 100000 rounds, and the four points of a round share one kind.
    const int kind = i % 3;
    const QPointF a(pick(kind), pick(kind)), b(pick(kind), pick(kind)), q1(pick(kind), pick(kind)),
        q2(pick(kind), pick(kind));
    const bool expected = byQuotients(a, b, q1, q2);
    meetings += expected;
    // Prints the coordinates because the seed alone does not fix them: the order in which the two
    // pick calls of a point are evaluated is left to the compiler.
    ASSERT_EQ(segmentsMeet(a, b, q1, q2), expected) << a.x() << ',' << a.y() << ' ' << b.x() << ',' << b.y() << ' '
                                                    << q1.x() << ',' << q1.y() << ' ' << q2.x() << ',' << q2.y();
  }
  EXPECT_GT(meetings, 10000);  // the table reaches both answers
  // Endpoints exactly on the other segment, and a crossing whose quotient
  // underflows to a negative zero.
  EXPECT_TRUE(segmentsMeet(QPointF(0, 0), QPointF(10, 0), QPointF(10, -5), QPointF(10, 5)));
  EXPECT_TRUE(segmentsMeet(QPointF(0, 0), QPointF(10, 0), QPointF(0, 0), QPointF(0, 5)));
  // Here alpha is -2e-300 / 2e300, which underflows to -0.0 and passes as zero, and beta is 0.5,
  // so the quotients say the segments meet. The sign of the numerator alone would say they do not.
  EXPECT_EQ(segmentsMeet(QPointF(0, 0), QPointF(1e300, 0), QPointF(-1e-300, -1), QPointF(-1e-300, 1)),
            byQuotients(QPointF(0, 0), QPointF(1e300, 0), QPointF(-1e-300, -1), QPointF(-1e-300, 1)));
}
