// Arrows on the workbench canvas: connecting (and taking an arrow away by
// connecting again), branch labels, the hit test, connection drags, labels,
// deleting and reversing.
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "services/coach/flow_builder_coach.h"
#include "workbench_fixture.h"

TEST(FlowBuilderCoachLabels, NextBranchLabel) {
  const struct {
    QList<std::optional<QString>> existing;
    std::optional<QString> expected;
  } cases[] = {
      {{}, "Ya"},
      {{" YES "}, "Tidak"},
      {{"Tidak"}, "Ya"},
      {{"Ya", "Tidak"}, std::nullopt},
      {{std::nullopt}, "Ya"},  // an unlabelled arrow does not count
  };
  for (const auto& c : cases) {
    Bench b;
    b.decision(1, {400, 200});
    NodeId next = 2;
    for (const auto& label : c.existing) {
      b.node(next, {200.0 + 200 * next, 600});
      b.model.addEdge(Edge(1, next++, label));
    }
    EXPECT_EQ(FlowBuilderCoach::nextBranchLabel(b.model, 1), c.expected);
  }
  Bench p;
  p.node(1, {400, 200});
  EXPECT_EQ(FlowBuilderCoach::nextBranchLabel(p.model, 1), std::nullopt);
}

TEST(EdgeConnect, TwoTapsConnectTakeAwayAndCancel) {
  Bench b;
  b.node(1, {200, 200}, "A");
  b.node(2, {200, 600}, "B");
  b.wb->setConnectMode(true);
  b.canvas->onNodeTap(1);
  b.canvas->onNodeTap(2);
  EXPECT_TRUE(b.hasEdge(1, 2));
  EXPECT_EQ(b.wb->selectedIds(), QList<NodeId>{2});
  EXPECT_TRUE(b.wb->connectMode());
  b.canvas->onNodeTap(1);
  b.canvas->onNodeTap(2);
  EXPECT_FALSE(b.hasEdge(1, 2));
  b.canvas->onNodeTap(1);
  b.canvas->onNodeTap(1);
  EXPECT_TRUE(b.model.edges().isEmpty());
  EXPECT_FALSE(b.wb->connectFromId());
  EXPECT_EQ(b.wb->selectedIds(), QList<NodeId>{1});

  // A labelled arrow A -> B goes whatever its label; B -> A is a new one.
  b.model.addEdge(Edge(1, 2, QStringLiteral("mine")));
  b.edges->tryAddEdge(1, 2);
  EXPECT_TRUE(b.model.edges().isEmpty());
  b.edges->tryAddEdge(2, 1);
  EXPECT_TRUE(b.hasEdge(2, 1));
}

TEST(EdgeConnect, DecisionBranchesByTaps) {
  Bench b;
  b.decision(1, {400, 200});
  for (NodeId id : {2, 3, 4}) b.node(id, {200.0 * id, 600});
  b.wb->setConnectMode(true);
  for (NodeId id : {2, 3, 4}) {
    b.canvas->onNodeTap(1);
    b.canvas->onNodeTap(id);
  }
  EXPECT_EQ(b.labelsFrom(1), (QStringList{"Ya", "Tidak", "<none>"}));
}

TEST(EdgeHitTest, DistanceLimitAndTies) {
  Bench b;
  b.node(1, {200, 200});
  b.node(2, {200, 800});
  b.model.addEdge(Edge(1, 2));  // a vertical line at x = 200
  EXPECT_TRUE(b.edges->findEdgeAt({227.9, 500}));
  EXPECT_FALSE(b.edges->findEdgeAt({228, 500}));

  b.node(3, {240, 200});
  b.node(4, {240, 800});
  b.model.addEdge(Edge(3, 4));  // x = 240
  EXPECT_EQ(b.edges->findEdgeAt({210, 500})->from, 1);   // 10 against 30
  EXPECT_EQ(b.edges->findEdgeAt({229, 500})->from, 3);   // 29 against 11
  EXPECT_EQ(b.edges->findEdgeAt({220, 500})->from, 1);   // equal: the earlier arrow

  Bench empty;
  EXPECT_FALSE(empty.edges->findEdgeAt({0, 0}));
}

TEST(EdgeConnect, DragEndsOnANodeOrSaysWhyNot) {
  Bench b;
  b.node(1, {200, 200}, "A");
  b.node(2, {600, 200}, "B");
  b.wb->setConnectMode(true);
  b.edges->onConnectDragStart(1);
  b.edges->onConnectDragMove({560, 210});
  b.edges->onConnectDragEnd();
  ASSERT_TRUE(b.hasEdge(1, 2));
  EXPECT_TRUE(b.model.edges()[0].fromPortId && b.model.edges()[0].toPortId);
  EXPECT_FALSE(b.wb->connecting());

  const struct {
    QPointF drop;
    bool message;
  } misses[] = {{{220, 200}, false}, {{1200, 1200}, true}};  // 20 units from A: silent
  for (const auto& m : misses) {
    Bench c;
    c.node(1, {200, 200}, "A");
    c.edges->onConnectDragStart(1);
    c.edges->onConnectDragMove(m.drop);
    c.edges->onConnectDragEnd();
    EXPECT_TRUE(c.model.edges().isEmpty());
    EXPECT_EQ(c.wb->lastSnack(),
              m.message ? QStringLiteral("Tidak ada node tujuan — seret ke node lain untuk membuat panah") : QString());
  }
  // 30 units from the centre, still over the source's hit box: the message too.
  Bench d;
  d.node(1, {200, 200}, "A");
  d.edges->onConnectDragStart(1);
  d.edges->onConnectDragMove({230, 200});
  d.edges->onConnectDragEnd();
  EXPECT_FALSE(d.wb->lastSnack().isEmpty());
}

TEST(EdgeCommands, LabelsReverseAndDelete) {
  Bench b;
  b.decision(1, {200, 200});
  b.node(2, {200, 600});
  b.model.addEdge(Edge(1, 2, QStringLiteral("Ya"), QStringLiteral("bottom"), QStringLiteral("top"), {QPointF(300, 400)}));
  b.edges->reverseEdge(b.model.edges()[0]);
  ASSERT_EQ(b.model.edges().size(), 1);
  const Edge r = b.model.edges()[0];
  EXPECT_EQ(std::make_pair(r.from, r.to), std::make_pair(NodeId(2), NodeId(1)));
  EXPECT_EQ(r.label, std::optional<QString>("Ya"));
  EXPECT_FALSE(r.fromPortId || r.toPortId);
  EXPECT_TRUE(r.waypoints.isEmpty());
  // Reversing onto an arrow that already exists leaves only that one.
  b.model.addEdge(Edge(1, 2, QStringLiteral("Ya")));
  b.edges->reverseEdge(b.model.edges()[1]);
  ASSERT_EQ(b.model.edges().size(), 1);
  EXPECT_EQ(b.model.edges()[0].from, 2);

  Bench l;
  l.node(1, {200, 200});
  l.node(2, {200, 600});
  l.model.addEdge(Edge(1, 2, QStringLiteral("first")));
  l.model.addEdge(Edge(1, 2, QStringLiteral("second")));
  // The dialog saves on the arrow it was opened for, not on the first between the nodes.
  l.edges->saveLabel(l.model.edges()[1], QStringLiteral("  "));
  EXPECT_EQ(l.labelsFrom(1), (QStringList{"first", "  "}));
  l.edges->saveLabel(l.model.edges()[0], QString());
  EXPECT_EQ(l.labelsFrom(1), (QStringList{"<none>", "  "}));

  // Delete after the arrow was reshaped (the document holds a new value).
  const Edge selected = l.model.edges()[1];
  l.wb->selectEdge(selected);
  l.model.updateEdge(selected, EdgeUpdate{.waypoints = QList<QPointF>{QPointF(400, 400)}});
  l.canvas->deleteSelected();
  EXPECT_EQ(l.model.edges().size(), 1);
  EXPECT_FALSE(l.wb->selectedEdge());
}
