// Every built-in example as the workbench canvas draws it, in both arrow
// modes and both interface languages: no node box on top of another, no
// arrow through a node it does not join or through another arrow's label,
// no arrow through the body of a node it joins, no label on a node.
#include <QLineF>
#include <QRectF>
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "models/node_size.h"
#include "painters/flow_painters.h"
#include "services/examples/example_utils.h"
#include "services/l10n/app_localizations.h"

namespace {

// Boxes closer than this look glued together on the canvas.
constexpr qreal kNodeGap = 16;

// Whether the segment a-b runs through the rectangle (touching its outline counts).
bool segmentMeetsRect(QPointF a, QPointF b, const QRectF& r) {
  if (r.contains(a) || r.contains(b)) return true;
  return segmentRectIntersect(a, b, r);
}

// Whether p lies inside the node's outline, deeper than `depth` (a diamond
// by its sloped sides, any other node by its box).
bool deepInside(const FlowNode& n, QPointF p, qreal depth = 2) {
  const QSizeF s = n.effectiveSize();
  const qreal hw = s.width() / 2 - depth, hh = s.height() / 2 - depth;
  if (hw <= 0 || hh <= 0) return false;
  const QPointF d = p - n.position;
  if (n.shape == FlowNodeShape::diamond) return std::abs(d.x()) / hw + std::abs(d.y()) / hh < 1;
  return std::abs(d.x()) < hw && std::abs(d.y()) < hh;
}

// Whether the segment a-b runs through the inside of the node (sampled every
// pixel; a segment that starts or ends on the outline only touches it).
bool segmentEntersNode(QPointF a, QPointF b, const FlowNode& n) {
  const int steps = qMax(1, int(QLineF(a, b).length()));
  for (int k = 0; k <= steps; ++k)
    if (deepInside(n, a + (b - a) * (qreal(k) / steps))) return true;
  return false;
}

QString describe(const FlowNode& n) { return QStringLiteral("node %1 \"%2\"").arg(n.id).arg(n.title); }
QString describe(const Edge& e) { return QStringLiteral("arrow %1->%2").arg(e.from).arg(e.to); }

// Every fault of the chart as drawn, one line each.
QStringList layoutFaults(const FlowchartModel& model, EdgeRenderMode mode) {
  QStringList faults;
  const QList<FlowNode>& nodes = model.nodes();
  for (qsizetype i = 0; i < nodes.size(); ++i)
    for (qsizetype j = i + 1; j < nodes.size(); ++j) {
      const QRectF a = nodes[i].boundingRect().adjusted(-kNodeGap / 2, -kNodeGap / 2, kNodeGap / 2, kNodeGap / 2);
      const QRectF b = nodes[j].boundingRect().adjusted(-kNodeGap / 2, -kNodeGap / 2, kNodeGap / 2, kNodeGap / 2);
      if (a.intersects(b)) faults << describe(nodes[i]) + " overlaps " + describe(nodes[j]);
    }

  EdgePaintInputs in;
  in.nodes = nodes;
  in.edges = model.edges();
  in.mode = mode;
  const EdgeLayerFrame frame = EdgePainter(in).frame();
  for (const EdgeLayerFrame::Item& item : frame.items) {
    const QList<QPointF>& pts = item.drawing.points;
    for (const FlowNode& n : nodes) {
      if (n.id == item.edge.from || n.id == item.edge.to) continue;
      for (qsizetype k = 0; k + 1 < pts.size(); ++k)
        if (segmentMeetsRect(pts[k], pts[k + 1], n.boundingRect())) {
          faults << describe(item.edge) + " crosses " + describe(n);
          break;
        }
    }
    // Its own ends are left and entered at their outline, not through them.
    for (const FlowNode& n : nodes) {
      if (n.id != item.edge.from && n.id != item.edge.to) continue;
      for (qsizetype k = 0; k + 1 < pts.size(); ++k)
        if (segmentEntersNode(pts[k], pts[k + 1], n)) {
          faults << describe(item.edge) + " runs through its own " + describe(n);
          break;
        }
    }
    for (const EdgeLayerFrame::Item& other : frame.items) {
      if (&other == &item || !other.label) continue;
      for (qsizetype k = 0; k + 1 < pts.size(); ++k)
        if (segmentMeetsRect(pts[k], pts[k + 1], other.label->box)) {
          faults << describe(item.edge) + " crosses the label of " + describe(other.edge);
          break;
        }
    }
    if (item.label)
      for (const FlowNode& n : nodes)
        if (n.boundingRect().intersects(item.label->box))
          faults << "the label of " + describe(item.edge) + " lies on " + describe(n);
  }
  return faults;
}

}  // namespace

TEST(ExampleLayout, NoOverlapsOrCrossingsInEitherArrowMode) {
  struct Mode {
    EdgeRenderMode mode;
    const char* name;
  };
  const Mode modes[] = {{EdgeRenderMode::straight, "straight"}, {EdgeRenderMode::elbow, "elbow"}};
  for (const AppLocalizations* loc : {&AppLocalizations::indonesian(), &AppLocalizations::english()}) {
    for (const ExampleChart& chart : builtInExamples()) {
      FlowchartModel model;
      ASSERT_TRUE(insertExampleChart(chart, *loc, model, kFallbackExampleBase).ok) << chart.key.toStdString();
      // As the workbench canvas has its nodes measured (payload shown, two lines).
      model.setSizeRule(documentSizeRule(NodeSizeRule{}));
      for (const Mode& m : modes) {
        const QStringList faults = layoutFaults(model, m.mode);
        EXPECT_TRUE(faults.isEmpty()) << chart.key.toStdString() << " (" << m.name << ", "
                                      << (loc->isIndonesian() ? "id" : "en") << "):\n  "
                                      << faults.join("\n  ").toStdString();
      }
    }
  }
}

// The checker itself: a chart with each fault is caught.
TEST(ExampleLayout, CheckerFindsEachFault) {
  auto node = [](NodeId id, QPointF at, const QString& title) {
    return FlowNode(id, at, title, 0xFF64B5F6, FlowNodeShape::rectangle, std::nullopt, std::nullopt);
  };
  {  // one box on another
    FlowchartModel m;
    m.addNode(node(1, {500, 500}, "a"));
    m.addNode(node(2, {510, 520}, "b"));
    m.setSizeRule(documentSizeRule(NodeSizeRule{}));
    EXPECT_EQ(layoutFaults(m, EdgeRenderMode::straight).size(), 1);
  }
  {  // a straight arrow through a third node between its ends
    FlowchartModel m;
    m.addNode(node(1, {500, 300}, "a"));
    m.addNode(node(2, {500, 500}, "b"));
    m.addNode(node(3, {500, 700}, "c"));
    m.addEdge(Edge(1, 3));
    m.setSizeRule(documentSizeRule(NodeSizeRule{}));
    const QStringList faults = layoutFaults(m, EdgeRenderMode::straight);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains("crosses node 2")) << faults[0].toStdString();
    EXPECT_TRUE(layoutFaults(m, EdgeRenderMode::elbow).isEmpty());  // routed around it
  }
  {  // an arrow through the body of its own diamond: the "Ya" arrow leaves by
     // the right corner for a node on its left in the same row and, routed
     // straight, runs back across the diamond; leaving or entering at the
     // outline is no fault
    FlowchartModel m;
    m.addNode(FlowNode(1, {500, 300}, "d", 0xFFBA68C8, FlowNodeShape::diamond, std::nullopt, std::nullopt));
    m.addNode(node(2, {250, 300}, "left"));
    m.setSizeRule(documentSizeRule(NodeSizeRule{}));
    const QList<FlowNode>& nodes = m.nodes();
    const QPointF corner = nodes[0].position + QPointF(nodes[0].effectiveSize().width() / 2, 0);
    const QPointF side = nodes[1].position + QPointF(nodes[1].effectiveSize().width() / 2, 0);
    EXPECT_TRUE(segmentEntersNode(corner, side, nodes[0]));
    EXPECT_FALSE(segmentEntersNode(corner, corner + QPointF(40, 0), nodes[0]));
    EXPECT_FALSE(segmentEntersNode(corner, corner + QPointF(0, 80), nodes[0]));  // down from the corner
    EXPECT_FALSE(segmentEntersNode(side, side + QPointF(40, 0), nodes[1]));
  }
}

