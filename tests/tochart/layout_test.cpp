// Placing converted charts: layers, rows, columns and connector pairs.

#include <gtest/gtest.h>

#include "models/node_ports.h"
#include "services/translation/code_to_flowchart.h"
#include "tochart_print.h"

namespace {

// Nodes with a custom size, so that the numbers do not depend on fonts.
FlowNode box(NodeId id, double w = 100, double h = 50) {
  return FlowNode(id, QPointF(0, 0), QString("N%1").arg(id), 0xFF2196F3, FlowNodeShape::rectangle, std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, QSizeF(w, h), true);
}

QList<FlowNode> chain(int n) {
  QList<FlowNode> nodes;
  for (int i = 1; i <= n; ++i) nodes << box(i);
  return nodes;
}
QList<Edge> chainEdges(int n) {
  QList<Edge> edges;
  for (int i = 1; i < n; ++i) edges << Edge(i, i + 1);
  return edges;
}

}  // namespace

TEST(Layout, ConnectorLabels) {
  EXPECT_EQ(c2f::connectorLabel(0), "A");
  EXPECT_EQ(c2f::connectorLabel(25), "Z");
  EXPECT_EQ(c2f::connectorLabel(26), "A2");
  EXPECT_EQ(c2f::connectorLabel(27), "B2");
  EXPECT_EQ(c2f::connectorLabel(51), "Z2");
  EXPECT_EQ(c2f::connectorLabel(52), "A3");
}

TEST(Layout, LayersFromRootsCyclesAndUnreachedNodes) {
  // 1 -> 2, 1 -> 3, 3 -> 2; 4 and 5 unreached (5 -> 4 keeps 4 from being a root).
  const auto l = c2f::bfsLayers({box(1), box(2), box(3), box(5), box(4)},
                                {Edge(1, 2), Edge(1, 3), Edge(3, 2), Edge(5, 4), Edge(4, 5)});
  EXPECT_EQ(l.layers.value(0), QList<NodeId>({1}));
  EXPECT_EQ(l.layers.value(1), QList<NodeId>({2, 3}));
  EXPECT_EQ(l.layers.value(2), QList<NodeId>({5}));
  EXPECT_EQ(l.layers.value(3), QList<NodeId>({4}));
  EXPECT_EQ(l.highest, 3);
  const auto cycle = c2f::bfsLayers({box(7), box(8)}, {Edge(7, 8), Edge(8, 7)});
  EXPECT_EQ(cycle.layers.value(0), QList<NodeId>({7}));
}

TEST(Layout, RowsShareACentreLineAndStepByTheTallestNodes) {
  const auto placed = c2f::bfsLayers({}, {});
  Q_UNUSED(placed);
  const QList<FlowNode> nodes = {box(1, 100, 40), box(2, 120, 80), box(3, 200, 60), box(4, 100, 52)};
  const QList<FlowNode> out =
      layoutConvertedFlowchartNodes(nodes, {Edge(1, 2), Edge(1, 3), Edge(2, 4), Edge(3, 4)});
  ASSERT_EQ(out.size(), 4);
  // The widest row (120 + 50 + 200) starts at 60; every row is centred on
  // its middle, 60 + 370 / 2.
  EXPECT_EQ(out[0].position, QPointF(245, 70));
  EXPECT_EQ(out[1].position, QPointF(120, 70 + 20 + 40 + 60));
  EXPECT_EQ(out[2].position, QPointF(60 + 120 + 50 + 100, 190));
  EXPECT_EQ(out[3].position, QPointF(245, 190 + 40 + 26 + 60));
  EXPECT_EQ(out[1].layoutSize, QSizeF(120, 80));
  // One node comes back as it was.
  const QList<FlowNode> one = layoutConvertedFlowchartNodes({box(1)}, {});
  EXPECT_EQ(one[0].position, QPointF(0, 0));
  EXPECT_FALSE(one[0].layoutSize);
}

// A decision's "Ya" arrow leaves the diamond's right corner and its "Tidak"
// arrow the left one; each branch sits on its arrow's side, also further
// down and inside nested branches. Each case names two payloads that share a
// row, the one expected on the left first.
TEST(Layout, BranchesSitOnTheSideTheirArrowLeaves) {
  const struct {
    const char* program;
    const char* left;
    const char* right;
  } cases[] = {
      {"x = int(input())\nif x > 0:\n    print('pos')\nelse:\n    print('neg')\nprint('end')\n", "'neg'", "'pos'"},
      {"x = int(input())\nwhile x > 0:\n    x = x - 1\nprint('end')\n", "'end'", "x = x - 1"},
      // Second rows of both branches: the then-branch stays right.
      {"x = int(input())\nif x > 0:\n    print('a')\n    print('a2')\nelse:\n    print('b')\n    print('b2')\n",
       "'b2'", "'a2'"},
      {"a = int(input())\nb = int(input())\nif a > 0:\n    if b > 0:\n        print('pp')\n    else:\n"
       "        print('pn')\nelse:\n    print('n')\n",
       "'pn'", "'pp'"},
      {"a = int(input())\nb = int(input())\nif a > 0:\n    if b > 0:\n        print('pp')\n    else:\n"
       "        print('pn')\nelse:\n    print('n')\n",
       "'n'", "b > 0"},
  };
  for (const auto& c : cases) {
    UserFunctions functions;
    CodeToFlowchartConverter conv(QString::fromUtf8(c.program), functions, "python");
    const auto [nodes, edges] = conv.convert();
    const QList<FlowNode> placed = layoutConvertedFlowchartNodes(nodes, edges);
    auto find = [&](const char* payload) -> const FlowNode* {
      for (const FlowNode& n : placed)
        if (n.payload == QString::fromUtf8(payload)) return &n;
      return nullptr;
    };
    const FlowNode* left = find(c.left);
    const FlowNode* right = find(c.right);
    ASSERT_TRUE(left && right) << c.program;
    EXPECT_EQ(left->position.y(), right->position.y()) << c.program;
    EXPECT_LT(left->position.x(), right->position.x()) << c.program << "\n" << c.left << " should be left of "
                                                       << c.right;
  }
  // The arrows themselves agree: every labelled arrow of a decision into the
  // row below leaves on the side its target sits.
  UserFunctions functions;
  const auto [nodes, edges] =
      CodeToFlowchartConverter(QString::fromUtf8(cases[3].program), functions, "python").convert();
  const QList<FlowNode> placed = layoutConvertedFlowchartNodes(nodes, edges);
  QHash<NodeId, FlowNode> byId;
  for (const FlowNode& n : placed) byId.insert(n.id, n);
  int checked = 0;
  for (const Edge& e : edges) {
    const FlowNode& from = byId[e.from];
    const FlowNode& to = byId[e.to];
    if (from.shape != FlowNodeShape::diamond || to.position.y() <= from.position.y() ||
        to.position.x() == from.position.x())
      continue;
    const NodePort port = pickOutputPort(from, to.position, e.label);
    EXPECT_EQ(port.side, to.position.x() > from.position.x() ? NodePortSide::right : NodePortSide::left)
        << e.from << "->" << e.to;
    ++checked;
  }
  EXPECT_GE(checked, 3);
}

TEST(Layout, ColumnsOfNineAndConnectorPairs) {
  const FlowchartColumns nine = splitFlowchartIntoColumns(chain(9), chainEdges(9));
  EXPECT_EQ(nine.columns.size(), 1);
  EXPECT_EQ(nine.nodes.size(), 9);

  const FlowchartColumns ten = splitFlowchartIntoColumns(chain(10), chainEdges(10) << Edge(10, 1, QString("Ya")));
  ASSERT_EQ(ten.columns.size(), 2);
  EXPECT_EQ(ten.columns[0], QList<NodeId>({1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
  EXPECT_EQ(ten.columns[1], QList<NodeId>({12, 10}));
  ASSERT_EQ(ten.nodes.size(), 12);
  EXPECT_EQ(ten.nodes[10].title, "A");
  EXPECT_EQ(ten.nodes[10].shape, FlowNodeShape::circle);
  EXPECT_EQ(ten.nodes[10].customSize, QSizeF(64, 64));
  EXPECT_EQ(ten.nodes[10].color, 0xFF607D8Bu);
  EXPECT_EQ(ten.nodes[11].title, "A");
  QStringList edges;
  for (const Edge& e : ten.edges) edges << QString("%1>%2%3").arg(e.from).arg(e.to).arg(e.label ? QString(":" + *e.label) : QString());
  // The back edge 10 -> 1 stays plain.
  EXPECT_EQ(edges.join(' '), "1>2 2>3 3>4 4>5 5>6 6>7 7>8 8>9 10>1:Ya 9>11 11>12 12>10");

  const QList<FlowNode> placed = layoutColumnedFlowchartNodes(ten.nodes, ten.columns);
  ASSERT_EQ(placed.size(), 12);
  EXPECT_EQ(placed[0].position, QPointF(110, 70));
  EXPECT_EQ(placed[1].position, QPointF(110, 70 + 25 + 25 + 60));
  // Second column: the in-connector (64 high) on top, then node 10.
  EXPECT_EQ(placed[10].id, 12);
  EXPECT_EQ(placed[10].position, QPointF(60 + 100 + 60 + 50, 70));
  EXPECT_EQ(placed[11].position, QPointF(270, 70 + 32 + 25 + 60));
}

TEST(Layout, ManyCrossEdgesUseNumberedLabels) {
  // Node 1 fans out to 30 nodes: columns of 9, 27+ cross edges.
  QList<FlowNode> nodes{box(1)};
  QList<Edge> edges;
  for (int i = 2; i <= 31; ++i) {
    nodes << box(i);
    edges << Edge(1, i);
  }
  const FlowchartColumns cols = splitFlowchartIntoColumns(nodes, edges);
  QStringList labels;
  for (const FlowNode& n : cols.nodes) {
    if (n.id > 31 && n.id % 2 == 0) labels << n.title;
  }
  ASSERT_GE(labels.size(), 22);
  EXPECT_EQ(labels[0], "A");
  // Ids of connectors start after the highest given id, in pairs.
  EXPECT_EQ(cols.nodes[31].id, 32);
  EXPECT_EQ(cols.nodes[32].id, 33);
}

TEST(Layout, SizeEstimates) {
  FlowNode tiny(5, QPointF(), "x", 0xFF2196F3, FlowNodeShape::rectangle, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, true);
  EXPECT_EQ(c2f::estimateNodeSize(tiny), QSizeF(100, 52));
  FlowNode longTitle(6, QPointF(), QString(300, 'W'), 0xFF2196F3, FlowNodeShape::rectangle, std::nullopt,
                     std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
  EXPECT_EQ(c2f::estimateNodeSize(longTitle).width(), 420);
  FlowNode same(7, QPointF(), "x", 0xFF2196F3, FlowNodeShape::rectangle, QString(" x "), std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, true);
  EXPECT_EQ(c2f::estimateNodeSize(same), QSizeF(100, 52));
  FlowNode two(8, QPointF(), "Stat", 0xFF2196F3, FlowNodeShape::rectangle, QString("a = 1\nb = 2\nc = 3"),
               std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
  const QSizeF s = c2f::estimateNodeSize(two);
  EXPECT_GE(s.height(), 11 * 1.2 + 2 + 3 * 14 * 1.2 + 20 - 0.01);
  EXPECT_EQ(c2f::estimateNodeSize(box(9, 33, 44)), QSizeF(33, 44));
}
