/*
 * Pins down how FlowchartModel edits, records, restores and numbers a document, through its public
 * calls alone. A typical test fills a model with quietNode or a JSON snapshot, calls an operation,
 * then reads back the node and edge lists, nextId, the history length or the count of changed
 * signals. A refused edit has to return false, and a bad snapshot has to throw, with nodes and
 * edges kept as they were. Models are local to a test, so no document is shared; one test replaces
 * the process-wide message handler and puts it back. computeAutoLayoutLayers is tested as a plain
 * function, without a model.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "models/flowchart_model.h"

using qv::parseJson;

namespace {

// The default title N is neither start nor stop, so a test may add several such nodes without
// meeting the uniqueness rule. Without a customSize the model places the node as a box of 180 x
// 100.
FlowNode quietNode(NodeId id, QPointF pos, const QString& title = "N",
                   FlowNodeShape shape = FlowNodeShape::rectangle, std::optional<QSizeF> customSize = std::nullopt) {
  return FlowNode(id, pos, title, 0xFF000000u, shape, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                  customSize, true);
}

// Keeps the model's own order, so comparing with an expected list checks the stacking order as
// well as which nodes exist.
QList<NodeId> ids(const FlowchartModel& m) {
  QList<NodeId> out;
  for (const auto& n : m.nodes()) out << n.id;
  return out;
}

}  // namespace

TEST(FlowchartModel, FirstEditOfANewDocumentCanBeUndone) {
  FlowchartModel m;
  QSignalSpy spy(&m, &FlowchartModel::changed);
  EXPECT_FALSE(m.undo());
  ASSERT_TRUE(m.addNode(quietNode(1, QPointF(500, 500), "Start", FlowNodeShape::rounded)));
  ASSERT_TRUE(m.addNode(quietNode(2, QPointF(500, 900), "Stop", FlowNodeShape::rounded)));
  EXPECT_EQ(spy.count(), 2);
  EXPECT_TRUE(m.undo());
  EXPECT_EQ(ids(m), QList<NodeId>({1}));
  EXPECT_TRUE(m.undo());
  EXPECT_TRUE(m.nodes().isEmpty());
  EXPECT_FALSE(m.undo());
  EXPECT_TRUE(m.redo());
  EXPECT_TRUE(m.redo());
  EXPECT_FALSE(m.redo());
  EXPECT_EQ(ids(m), QList<NodeId>({1, 2}));
  // Two adds, two undos and two redos that worked make six signals; the three refused calls add
  // none.
  EXPECT_EQ(spy.count(), 6);
}

TEST(FlowchartModel, TerminalTitlesAreUniqueForStartAndStopOnly) {
  FlowchartModel m;
  ASSERT_TRUE(m.addNode(quietNode(1, QPointF(500, 500), "Start", FlowNodeShape::rounded)));
  // Titles are compared trimmed and without regard to case, so this one counts as a second Start.
  EXPECT_FALSE(m.addNode(quietNode(2, QPointF(900, 500), " START ", FlowNodeShape::rounded)));
  const NodeId before = m.nextId();
  EXPECT_FALSE(m.addNodeAt(QPointF(0, 0), 1, FlowNodeShape::rounded, " START "));
  EXPECT_EQ(m.nextId(), before + 1);  // the refused node spent its id
  EXPECT_TRUE(m.addNodeAt(QPointF(0, 0), 1, FlowNodeShape::rounded, "Mulai"));
  EXPECT_TRUE(m.addNodeAt(QPointF(0, 0), 1, FlowNodeShape::rounded, "Mulai"));
  // The rule looks at the title and not at the shape: these two are plain rectangles.
  ASSERT_TRUE(m.addNode(quietNode(10, QPointF(1500, 500), "stop")));
  EXPECT_FALSE(m.addNode(quietNode(11, QPointF(1500, 900), "Stop")));

  EXPECT_TRUE(m.updateNode(1, {.color = 0xFF123456u}));
  EXPECT_TRUE(m.updateNode(1, {.title = QString("start")}));  // itself does not count
  const qsizetype entries = m.historyLength();
  // A refused rename must leave the history alone too, otherwise undo would gain a step that
  // changes nothing.
  EXPECT_FALSE(m.updateNode(10, {.title = QString("Start")}));
  EXPECT_EQ(m.findNode(10)->title, "stop");
  EXPECT_EQ(m.historyLength(), entries);
}

TEST(FlowchartModel, AddNodeAtPlacements) {
  FlowchartModel m;
  // The centre (0, 0) is clamped to (90, 50), half of 180 x 100. The second node finds that spot
  // taken and lands 148 lower, the height of 100 plus 48, which gives y = 198.
  ASSERT_TRUE(m.addNodeAt(QPointF(0, 0), 1, FlowNodeShape::rectangle, "A"));
  ASSERT_TRUE(m.addNodeAt(QPointF(0, 0), 1, FlowNodeShape::rectangle, "B"));
  EXPECT_EQ(m.nodes()[0].position, QPointF(90, 50));
  EXPECT_EQ(m.nodes()[1].position, QPointF(90, 198));
  EXPECT_EQ(m.nodes()[1].id, 2);
  EXPECT_EQ(m.nextId(), 3);

  // Touching the 24 gap exactly counts as free.
  FlowchartModel t;
  ASSERT_TRUE(t.addNode(quietNode(1, QPointF(1000, 1000))));
  EXPECT_EQ(t.findFreePosition(QPointF(1000 + 180 + 24, 1000), kDefaultNodeSize), QPointF(1204, 1000));
  EXPECT_EQ(t.findFreePosition(QPointF(1000, 1000), kDefaultNodeSize), QPointF(1000, 1148));

  // Everything blocked: the clamped desired centre comes back.
  FlowchartModel full;
  // This node fills the whole 4000 x 3000 canvas. The desired (-50, 5000) is pulled to x = 180 / 2
  // = 90 and y = 3000 - 50 = 2950, and is returned although it overlaps.
  ASSERT_TRUE(full.addNode(quietNode(1, QPointF(2000, 1500), "Big", FlowNodeShape::rectangle, QSizeF(4000, 3000))));
  EXPECT_EQ(full.findFreePosition(QPointF(-50, 5000), kDefaultNodeSize), QPointF(90, 2950));
}

TEST(FlowchartModel, ClampingKeepsTheBoxInsideTheCanvas) {
  FlowchartModel m;
  // A box 5000 wide cannot fit: the lower bound for its centre is 2500, the upper one 4000 - 2500
  // = 1500. The y of 10 rises to 50, half the height.
  ASSERT_TRUE(m.addNode(quietNode(1, QPointF(10, 10), "W", FlowNodeShape::rectangle, QSizeF(5000, 100))));
  EXPECT_EQ(m.nodes()[0].position, QPointF(1500, 50));  // upper bound applied last
  ASSERT_TRUE(m.addNode(quietNode(2, QPointF(3999, 2999))));
  EXPECT_EQ(m.nodes()[1].position, QPointF(3910, 2950));
  EXPECT_EQ(m.nextId(), 3);
  // Only the size is given, yet the centre has to move to keep the larger box inside: 4000 - 200 =
  // 3800 and 3000 - 200 = 2800.
  ASSERT_TRUE(m.updateNode(2, {.title = QString("T"), .customSize = QSizeF(400, 400)}));
  EXPECT_EQ(m.findNode(2)->position, QPointF(3800, 2800));  // clamp on every update
}

TEST(FlowchartModel, AddNodeRefusesARepeatedId) {
  FlowchartModel m;
  // An id chosen by the caller moves nextId past itself, here to 5, and the refused second node
  // leaves it there.
  ASSERT_TRUE(m.addNode(quietNode(4, QPointF(500, 500))));
  EXPECT_FALSE(m.addNode(quietNode(4, QPointF(900, 500))));
  EXPECT_EQ(m.nodes().size(), 1);
  EXPECT_EQ(m.nextId(), 5);
}

TEST(FlowchartModel, EdgesRefuseSelfLoopsAndDuplicates) {
  FlowchartModel m;
  EXPECT_FALSE(m.addEdge(Edge(1, 1)));
  // The model holds no nodes at this point, so addEdge does not require the ends of an edge to
  // exist.
  EXPECT_TRUE(m.addEdge(Edge(1, 2)));
  // An empty label counts as no label in the comparison, so this repeats the edge above. A
  // different label makes a second edge between the same nodes legal.
  EXPECT_FALSE(m.addEdge(Edge(1, 2, QString(""))));
  EXPECT_TRUE(m.addEdge(Edge(1, 2, QString("ya"))));
  EXPECT_EQ(m.edges().size(), 2);

  EXPECT_FALSE(m.removeEdge(Edge(1, 2)));  // equal but another record
  // A copy still stands for the same record, so it can be used to remove the original. A reference
  // would not do, because the list element is gone after the first removal.
  const Edge first = m.edges()[0];
  EXPECT_TRUE(m.removeEdge(first));
  EXPECT_EQ(m.edges().size(), 1);
  EXPECT_FALSE(m.removeEdge(first));
}

TEST(FlowchartModel, RemoveNodeTakesItsEdgesAndAlwaysRecords) {
  FlowchartModel m;
  m.addNode(quietNode(1, QPointF(500, 500)));
  m.addNode(quietNode(2, QPointF(900, 500)));
  m.addNode(quietNode(3, QPointF(1300, 500)));
  m.addEdge(Edge(1, 2));
  m.addEdge(Edge(2, 3));
  m.addEdge(Edge(1, 3));
  QSignalSpy spy(&m, &FlowchartModel::changed);
  const qsizetype entries = m.historyLength();
  m.removeNode(2);
  EXPECT_EQ(ids(m), QList<NodeId>({1, 3}));
  ASSERT_EQ(m.edges().size(), 1);
  EXPECT_EQ(m.edges()[0].to, 3);
  // An unknown id changes no node or edge but still adds a history entry and a signal, so the two
  // calls make two of each.
  m.removeNode(42);
  EXPECT_EQ(m.historyLength(), entries + 2);
  EXPECT_EQ(spy.count(), 2);
}

TEST(FlowchartModel, MovingANodeShiftsOnlyOutgoingWaypointsByTheClampedDistance) {
  FlowchartModel m;
  m.addNode(quietNode(1, QPointF(500, 500)));
  m.addNode(quietNode(2, QPointF(900, 500)));
  // Waypoints follow the source of their edge: this one belongs to node 1 and moves with it, the
  // next starts at node 2 and must stay.
  m.addEdge(Edge(1, 2, std::nullopt, std::nullopt, std::nullopt, {QPointF(600, 600)}));
  m.addEdge(Edge(2, 1, std::nullopt, std::nullopt, std::nullopt, {QPointF(700, 700)}));
  ASSERT_TRUE(m.updateNode(1, {.position = QPointF(510, 500)}));
  EXPECT_EQ(m.edges()[0].waypoints[0], QPointF(610, 600));
  EXPECT_EQ(m.edges()[1].waypoints[0], QPointF(700, 700));
  // The shift is the distance really moved: from 510 to 90 is -420, so the waypoint goes from 610
  // to 190. Using the requested x would tear the route away from its node.
  ASSERT_TRUE(m.updateNode(1, {.position = QPointF(-1000, 500)}));  // clamped to x = 90
  EXPECT_EQ(m.edges()[0].waypoints[0], QPointF(190, 600));
  ASSERT_TRUE(m.updateNode(1, {.title = QString("x")}));  // no position: no shift
  EXPECT_EQ(m.edges()[0].waypoints[0], QPointF(190, 600));
}

TEST(FlowchartModel, DragWithoutHistoryThenCommitIsOneUndoStep) {
  FlowchartModel m;
  m.addNode(quietNode(1, QPointF(500, 500)));
  const qsizetype entries = m.historyLength();
  // Passing false changes the node without a history entry, so many small moves do not fill the
  // undo list. commitHistory then stores the end state once, and one undo goes from x = 550
  // straight back to 500.
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(m.updateNode(1, {.position = QPointF(500 + i * 10, 500)}, false));
  EXPECT_EQ(m.historyLength(), entries);
  m.commitHistory();
  EXPECT_TRUE(m.undo());
  EXPECT_EQ(m.findNode(1)->position, QPointF(500, 500));
  EXPECT_FALSE(m.updateNode(99, {.title = QString("x")}));
}

TEST(FlowchartModel, UpdateEdgeFindsByRecordThenByEndsAndNeverDuplicates) {
  FlowchartModel m;
  for (NodeId id = 1; id <= 3; ++id) m.addNode(quietNode(id, QPointF(400 * id, 500)));
  m.addEdge(Edge(1, 2, std::nullopt, std::nullopt, QString("in")));
  m.addEdge(Edge(1, 3));
  const qsizetype entries = m.historyLength();

  EXPECT_TRUE(m.updateEdge(m.edges()[0], {.toPortId = std::nullopt}));
  EXPECT_EQ(m.edges()[0].toPortId, QString("in"));  // ports are never cleared here
  // This edge is a new record without a port, so its ends decide. The label takes part in that
  // match: the same ends with the label ya find nothing.
  EXPECT_TRUE(m.updateEdge(Edge(1, 2), {.toPortId = QString("left")}));  // found by its ends
  EXPECT_EQ(m.edges()[0].toPortId, QString("left"));
  EXPECT_FALSE(m.updateEdge(Edge(1, 2, QString("ya")), {.toPortId = QString("in")}));

  // Retargeting onto a node this source already reaches, or onto itself.
  EXPECT_FALSE(m.updateEdge(m.edges()[0], {.toId = 3}));
  EXPECT_FALSE(m.updateEdge(m.edges()[0], {.toId = 1}));
  EXPECT_EQ(m.edges()[0].to, 2);
  // Two updates returned true above and still added no entry, so a caller who wants them undoable
  // has to record the state separately.
  EXPECT_EQ(m.historyLength(), entries);  // never records history
}

TEST(FlowchartModel, RelabellingAddressesOneEdge) {
  FlowchartModel m;
  m.addEdge(Edge(1, 2, QString("1")));
  m.addEdge(Edge(1, 2, QString("2")));
  // Both edges join 1 and 2, so the record passed in is what picks the second one and leaves the
  // first alone.
  ASSERT_TRUE(m.updateEdgeLabel(m.edges()[1], QString("default")));
  EXPECT_EQ(m.edges()[0].label, QString("1"));
  EXPECT_EQ(m.edges()[1].label, QString("default"));
  EXPECT_FALSE(m.updateEdgeLabel(m.edges()[1], QString("1")));  // would duplicate the first
  ASSERT_TRUE(m.updateEdgeLabel(m.edges()[0], std::nullopt));
  EXPECT_FALSE(m.edges()[0].label);
  // updateEdgeLabel does record history, unlike updateEdge, so one undo brings back the label just
  // removed.
  EXPECT_TRUE(m.undo());
  EXPECT_EQ(m.edges()[0].label, QString("1"));
  EXPECT_FALSE(m.updateEdgeLabel(Edge(5, 6), QString("x")));
}

TEST(FlowchartModel, OrderingClearAndRedoTail) {
  FlowchartModel m;
  for (NodeId id = 1; id <= 3; ++id) m.addNode(quietNode(id, QPointF(400 * id, 500)));
  // The front is the end of the list: sendToBack moves 3 to its start, bringToFront returns it to
  // the end.
  m.sendToBack(3);
  EXPECT_EQ(ids(m), QList<NodeId>({3, 1, 2}));
  m.bringToFront(3);
  EXPECT_EQ(ids(m), QList<NodeId>({1, 2, 3}));
  const qsizetype entries = m.historyLength();
  // An unknown id adds no entry here, in contrast to removeNode.
  m.bringToFront(77);
  EXPECT_EQ(m.historyLength(), entries);

  // Clearing also restarts the numbering. Undo has to bring back nextId 4 together with the nodes,
  // otherwise the next new node would be given id 1, which is in use again.
  m.clearAll();
  EXPECT_TRUE(m.nodes().isEmpty());
  EXPECT_EQ(m.nextId(), 1);
  EXPECT_TRUE(m.undo());
  EXPECT_EQ(m.nodes().size(), 3);
  EXPECT_EQ(m.nextId(), 4);
  // A new edit after an undo drops the undone states, so the cleared document can no longer be
  // reached by redo.
  m.addEdge(Edge(1, 2));
  EXPECT_FALSE(m.redo());
}

TEST(FlowchartModel, SnapshotIsTheFileForm) {
  FlowchartModel m;
  m.addNode(quietNode(1, QPointF(500, 500), "Start", FlowNodeShape::rounded));
  m.addEdge(Edge(1, 2, QString("Ya")));
  // The exact text matters, key order and number form included: coordinates keep a decimal point,
  // 0xFF000000 is written as 4278190080, unset payload and ioMode appear as null, and an unset
  // custom size is left out.
  EXPECT_EQ(qv::dumpJson(m.snapshot()),
            R"({"nextId":2,"nodes":[{"id":1,"x":500.0,"y":500.0,"title":"Start","color":4278190080,"shape":"rounded","payload":null,"ioMode":null}],"edges":[{"from":1,"to":2,"label":"Ya"}]})");
}

TEST(FlowchartModel, RestoreClampsRaisesNextIdAndResetsHistory) {
  FlowchartModel m;
  m.addNode(quietNode(9, QPointF(500, 500)));
  QSignalSpy spy(&m, &FlowchartModel::changed);
  // Unknown keys such as extra are ignored. Node 9 had pushed nextId to 10, but that does not
  // carry over: the given 3 is too low for node 5, so it becomes 6.
  m.restoreSnapshot(parseJson(QByteArray(R"({"nextId":3,"extra":1,"nodes":[
      {"id":1,"x":0,"y":0,"title":"A","color":1},
      {"id":5,"x":100,"y":100,"title":"B","color":1,"customWidth":400,"customHeight":50}],
      "edges":[{"from":1,"to":5}]})")));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(ids(m), QList<NodeId>({1, 5}));
  EXPECT_EQ(m.nodes()[0].position, QPointF(90, 50));
  // Half the custom width of 400 is 200, so x rises from 100 to 200, while y = 100 already fits a
  // height of 50.
  EXPECT_EQ(m.nodes()[1].position, QPointF(200, 100));
  EXPECT_EQ(m.nextId(), 6);  // never below the largest id + 1
  // The restored state is the only entry of a new history, so undo cannot lead back into the
  // previous document.
  EXPECT_EQ(m.historyLength(), 1);
  EXPECT_EQ(m.historyIndex(), 0);
  EXPECT_FALSE(m.undo());
  EXPECT_TRUE(m.addNodeAt(QPointF(2000, 2000), 1, FlowNodeShape::rectangle, "C"));
  EXPECT_EQ(m.nodes().last().id, 6);
}

TEST(FlowchartModel, MalformedSnapshotLeavesTheDocumentUntouched) {
  // Several texts begin with valid parts and fail later, such as a good node followed by an edge
  // without its target. They catch a restore that changes the model while it is still reading.
  const char* bad[] = {
      R"({"nodes":[],"edges":[]})",
      R"({"nextId":1.5,"nodes":[],"edges":[]})",
      R"({"nextId":1,"nodes":{},"edges":[]})",
      R"({"nextId":1,"nodes":[]})",
      R"({"nextId":1,"nodes":[1],"edges":[]})",
      R"({"nextId":4,"nodes":[{"id":1,"x":0,"y":0,"title":"A","color":1}],"edges":[{"from":1}]})",
      R"({"nextId":4,"nodes":[{"id":1,"x":0,"y":0,"title":"A","color":1},{"id":2}],"edges":[]})",
      R"([])",
      // Ids at or above 2^63 would turn negative.
      R"({"nextId":9223372036854775808,"nodes":[],"edges":[]})",
      R"({"nextId":4,"nodes":[{"id":18446744073709551615,"x":0,"y":0,"title":"A","color":1}],"edges":[]})",
      R"({"nextId":4,"nodes":[],"edges":[{"from":1,"to":9223372036854775808}]})",
  };
  for (const char* text : bad) {
    FlowchartModel m;
    m.addNode(quietNode(7, QPointF(500, 500)));
    m.addEdge(Edge(7, 8));
    const QByteArray before = qv::dumpJson(m.snapshot());
    const qsizetype entries = m.historyLength();
    QSignalSpy spy(&m, &FlowchartModel::changed);
    EXPECT_THROW(m.restoreSnapshot(parseJson(QByteArray(text))), qv::JsonError) << text;
    EXPECT_EQ(qv::dumpJson(m.snapshot()), before) << text;
    EXPECT_EQ(m.historyLength(), entries);
    EXPECT_EQ(spy.count(), 0);
  }
}

TEST(FlowchartModel, RestoreRenumbersRepeatedIds) {
  FlowchartModel m;
  // The new number must also avoid ids that come later in the list: the second 2 cannot become 3,
  // which C holds, so it gets 4. The edge from 2 goes on meaning the first node with that id.
  m.restoreSnapshot(parseJson(QByteArray(R"({"nextId":1,"nodes":[
      {"id":2,"x":500,"y":500,"title":"A","color":1},
      {"id":2,"x":900,"y":500,"title":"B","color":1},
      {"id":3,"x":1300,"y":500,"title":"C","color":1}],
      "edges":[{"from":2,"to":3}]})")));
  EXPECT_EQ(ids(m), QList<NodeId>({2, 4, 3}));
  EXPECT_EQ(m.nodes()[1].title, "B");
  EXPECT_EQ(m.nextId(), 5);
  EXPECT_EQ(m.edges()[0].from, 2);
}

TEST(FlowchartModel, DeeplyNestedInputFailsCleanly) {
  // Nesting this deep could exhaust the stack of a recursive parser; the required outcome is an
  // ordinary JsonError.
  QByteArray text = R"({"nextId":1,"nodes":[{"id":1,"x":0,"y":0,"title":"A","color":1,"metadata":{"a":)";
  text += QByteArray(100000, '[') + QByteArray(100000, ']') + "}}],\"edges\":[]}";
  EXPECT_THROW(parseFlowchartJson(text), qv::JsonError);
  // Strings may hold any number of brackets.
  const QByteArray quoted = R"({"nextId":1,"nodes":[{"id":1,"x":0,"y":0,"title":")" + QByteArray(1000, '[') +
                            R"(\"","color":1}],"edges":[]})";
  FlowchartModel m;
  m.restoreSnapshot(parseFlowchartJson(quoted));
  EXPECT_EQ(m.nodes()[0].title, QString(1000, '[') + '"');
}

TEST(FlowchartModel, WithoutASizeRuleNodesKeepTheirSizeAndUndoRebuildsThemWithout) {
  FlowchartModel m;
  m.addNode(quietNode(1, QPointF(500, 500)).copyWith({.layoutSize = QSizeF(120, 60)}));
  EXPECT_EQ(m.findNode(1)->effectiveSize(), QSizeF(120, 60));  // as it came
  m.updateNode(1, {.title = QString("a much longer title than before")});
  EXPECT_EQ(m.findNode(1)->effectiveSize(), QSizeF(120, 60));  // not measured
  // The revision has to end up higher although the undo below returns to an earlier state.
  const quint64 rev = m.revision();
  m.addNode(quietNode(2, QPointF(900, 500)));
  m.undo();
  EXPECT_FALSE(m.findNode(1)->layoutSize);  // the history holds no sizes
  EXPECT_GT(m.revision(), rev);
}

// Layer 0 holds the roots, and a node lies below its predecessors as far as cycles and the limit
// allow. In the first example the back edge from 3 to 2 leaves 2 in layer 1. In the third, 1 and 5
// are roots, 2 has layer 1, and the cycle of 3 and 4 starts after it at 2.
TEST(ComputeAutoLayoutLayers, Examples) {
  auto nodes = [](std::initializer_list<NodeId> list) {
    QList<FlowNode> out;
    for (NodeId id : list) out << quietNode(id, QPointF(500, 500));
    return out;
  };
  // Keeps the order in which the map yields its entries, so the expected lists check that too: in
  // the last one 3 stands before 2 although its layer is higher.
  auto layers = [](const LayerMap& m) {
    QList<std::pair<NodeId, int>> out;
    for (const auto& e : m) out << e;
    return out;
  };
  using L = QList<std::pair<NodeId, int>>;
  // A->B, B->C, C->B
  EXPECT_EQ(layers(computeAutoLayoutLayers(nodes({1, 2, 3}), {Edge(1, 2), Edge(2, 3), Edge(3, 2)})),
            L({{1, 0}, {2, 1}, {3, 2}}));
  // Pure cycle: the first node is the root.
  EXPECT_EQ(layers(computeAutoLayoutLayers(nodes({1, 2, 3}), {Edge(1, 2), Edge(2, 3), Edge(3, 1)})),
            L({{1, 0}, {2, 1}, {3, 2}}));
  // A lone node is a root; a separate cycle gets layers after the highest.
  EXPECT_EQ(layers(computeAutoLayoutLayers(nodes({1, 2, 3, 4, 5}),
                                           {Edge(1, 2), Edge(3, 4), Edge(4, 3)})),
            L({{1, 0}, {5, 0}, {2, 1}, {3, 2}, {4, 3}}));
  // Longest path wins; an edge into a missing node still gets a layer.
  EXPECT_EQ(layers(computeAutoLayoutLayers(nodes({1, 2, 3}), {Edge(1, 3), Edge(1, 2), Edge(2, 3), Edge(3, 99)})),
            L({{1, 0}, {3, 2}, {2, 1}, {99, 2}}));  // rises stop at n - 1
  EXPECT_TRUE(computeAutoLayoutLayers({}, {Edge(1, 2)}).isEmpty());
}

TEST(ComputeAutoLayoutLayers, LongChainStaysLinear) {
  QList<FlowNode> nodes;
  QList<Edge> edges;
  for (NodeId id = 1; id <= 3000; ++id) {
    nodes << quietNode(id, QPointF(500, 500));
    if (id > 1) edges << Edge(id - 1, id);
  }
  // The last of 3000 nodes needs layer 2999, exactly the limit of n - 1, which must not cut a
  // plain chain short.
  const LayerMap m = computeAutoLayoutLayers(nodes, edges);
  EXPECT_EQ(m.value(3000), 2999);
}

TEST(FlowchartModel, LargestIdsDoNotOverflow) {
  FlowchartModel m;
  // qInstallMessageHandler takes a plain function pointer, and a lambda converts to one only
  // without captures; a static list can be used inside it all the same. The list outlives the
  // test, hence the clear for repeated runs.
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& msg) { logged.append(msg); });
  m.restoreSnapshot(parseJson(QByteArray(R"({"nextId":1,"nodes":[
      {"id":9223372036854775807,"x":500,"y":500,"title":"A","color":1},
      {"id":9223372036854775807,"x":900,"y":500,"title":"B","color":1}],"edges":[]})")));
  // Put back before the checks, so that messages reach the previous handler again whatever the
  // checks find.
  qInstallMessageHandler(previous);
  // No id lies above the maximum of a signed 64-bit number, so the second node takes the next free
  // one below it. nextId stops at the maximum for the same reason, and since that id is taken,
  // addNodeAt refuses instead of wrapping round.
  EXPECT_EQ(ids(m), QList<NodeId>({9223372036854775807LL, 9223372036854775806LL}));
  // The log names the id the node got, not the one first tried.
  EXPECT_EQ(logged, QStringList{"FlowchartModel.restoreSnapshot duplicate id=9223372036854775807 renumbered to "
                                "9223372036854775806"});
  EXPECT_EQ(m.nextId(), 9223372036854775807LL);
  EXPECT_FALSE(m.addNodeAt(QPointF(0, 0), 1, FlowNodeShape::rectangle, "C"));  // no id left to hand out
  EXPECT_EQ(m.nodes().size(), 2);
}
