// Copy, paste, duplicate, align, distribute and the automatic layout.
#include <gtest/gtest.h>

#include <QSet>

#include "controllers/desktop/arrange_commands.h"
#include "services/core/json.h"
#include "workbench_fixture.h"

namespace {
// Runs the arranging commands against a test workbench and checks the resulting nodes, the history
// index and the message shown to the user. An in-memory clipboard replaces the system one, so a
// test can read what a copy wrote or plant text for a paste. The usual path is to add nodes to the
// model, select them through the workbench, call the command, then compare positions or ids and
// undo. Several tests note the history index first, because a command must add the right number of
// undo steps, or none when it refuses.
struct MemoryClipboard : NodeClipboard {
  // Empty until something is written, which lets the copy test tell "nothing written" from "empty
  // text written".
  std::optional<QString> value;
  void setText(const QString& text) override { value = text; }
  std::optional<QString> text() const override { return value; }
};

struct ArrangeBench : Bench {
  MemoryClipboard clip;
  // Must stay below clip: members are constructed in declaration order, and the commands are
  // handed the clipboard here.
  ArrangeCommands cmd{*wb, clip};
  // Returns x in the order of the given ids, not in model order. The ids must exist, as the lookup
  // result is dereferenced unchecked.
  QList<double> xs(const QList<NodeId>& ids) const {
    QList<double> out;
    for (NodeId id : ids) out << model.findNode(id)->position.x();
    return out;
  }
};
}  // namespace

TEST(NodeClipboard, CopyWritesNodesInDrawingOrderWithTheIdMap) {
  ArrangeBench b;
  b.node(3, {200, 200}, "a");
  b.node(5, {600, 200}, "b");
  b.node(8, {600, 600}, "c");
  b.cmd.copySelected();
  EXPECT_FALSE(b.clip.value) << "nothing selected";
  EXPECT_EQ(b.wb->lastSnack(), "");

  b.model.updateNode(3, {.customSize = QSizeF(240, 120)});
  // Selected as 5 then 3, yet the copy below lists 3 first: the order comes from the model, not
  // from the selection.
  b.wb->selectNodes({5, 3}, 5);
  b.cmd.copySelected();
  ASSERT_TRUE(b.clip.value);
  const Json j = qv::parseJson(b.clip.value->toUtf8());
  // Both entries hold 9, one past the highest id in this chart, so the map gives no separate id
  // per node. That pasted ids are distinct is checked in the paste test.
  EXPECT_EQ(j["idMap"], Json::parse(R"({"3":"9","5":"9"})"));
  ASSERT_EQ(j["nodes"].size(), 2u);
  EXPECT_EQ(j["nodes"][0]["id"], 3);
  EXPECT_EQ(j["nodes"][1]["id"], 5);
  EXPECT_EQ(b.wb->lastSnack(), "Copied 2 node(s)");
  // The single selected node alone is copied too.
  b.wb->selectNodes({}, 8);
  b.cmd.copySelected();
  EXPECT_EQ(qv::parseJson(b.clip.value->toUtf8())["nodes"].size(), 1u);
}

TEST(NodeClipboard, PasteAddsFreshNodesAsOneStepAndRefusesBadText) {
  ArrangeBench b;
  b.node(3, {200, 200}, "a");
  b.node(5, {600, 200}, "b");
  b.model.updateNode(3, {.customSize = QSizeF(240, 120)});
  // Builds the text straight from the ids, so this test depends on neither the selection nor the
  // copy command.
  b.clip.value = ArrangeCommands::clipboardText(b.model, {3, 5});
  const int h0 = b.model.historyIndex();
  EXPECT_EQ(b.cmd.pasteNodes(), 2);
  EXPECT_EQ(b.model.historyIndex(), h0 + 1);
  EXPECT_EQ(b.cmd.pasteNodes(), 2);
  ASSERT_EQ(b.model.nodes().size(), 6);
  // Sets drop duplicates, so a size of six proves that no id or place is shared, neither between
  // the two pastes nor with the originals.
  QSet<NodeId> ids;
  QSet<QPair<double, double>> places;
  for (const FlowNode& n : b.model.nodes()) {
    ids << n.id;
    places << qMakePair(n.position.x(), n.position.y());
  }
  EXPECT_EQ(ids.size(), 6);
  EXPECT_EQ(places.size(), 6) << "the second paste goes to free places";
  // Index 2 is the first pasted node, the copy of node 3. Paste keeps the user's size, while
  // duplicating drops it.
  EXPECT_EQ(b.model.nodes()[2].customSize, QSizeF(240, 120));
  // One undo takes back the whole second paste, from six nodes to four.
  b.model.undo();
  EXPECT_EQ(b.model.nodes().size(), 4);

  // The last text starts with a valid node and ends with a broken one. It must add nothing, so a
  // paste may not change the model before the whole list has been read.
  const QList<QString> bad{"not json", "[]", R"({"nodes":{}})", R"({"nodes":[1]})",
                           R"({"nodes":[{"id":1,"x":0,"y":0,"title":"ok","color":1,"shape":"rectangle"},{"id":"x"}]})"};
  for (const QString& text : bad) {
    SCOPED_TRACE(text.toStdString());
    b.clip.value = text;
    const int h = b.model.historyIndex();
    EXPECT_EQ(b.cmd.pasteNodes(), 0);
    EXPECT_EQ(b.model.nodes().size(), 4);
    EXPECT_EQ(b.model.historyIndex(), h);
  }
  // More nodes than the cap: nothing.
  Json many = Json::object();
  many["nodes"] = Json::array();
  // One node over the limit. The paste is refused outright, not cut down to the first kMaxPaste
  // nodes.
  for (int i = 0; i < ArrangeCommands::kMaxPaste + 1; ++i)
    many["nodes"].push_back(FlowNode(i + 1, {100, 100}, "n", 1, FlowNodeShape::rectangle, {}, {}, {}, {}, {}, true).toJson());
  b.clip.value = qv::dumpJsonString(many);
  EXPECT_EQ(b.cmd.pasteNodes(), 0);

  b.wb->hooks().coachRunning = [] { return true; };
  // This text is valid, so the refusal can only come from the running coach.
  b.clip.value = ArrangeCommands::clipboardText(b.model, {3});
  EXPECT_EQ(b.cmd.pasteNodes(), 0);
  EXPECT_EQ(b.wb->lastSnack(), "Tempel tidak tersedia selama panduan Coach Flowchart.");
}

TEST(NodeClipboard, DuplicateSelectsTheCopiesWithoutUserSize) {
  ArrangeBench b;
  b.node(1, {200, 200}, "a");
  b.node(2, {600, 200}, "b");
  b.node(3, {1000, 200}, "c");
  b.model.updateNode(1, {.customSize = QSizeF(240, 120)});
  b.wb->selectNodes({1, 2, 3}, 2);
  b.cmd.duplicateSelected();
  ASSERT_EQ(b.model.nodes().size(), 6);
  EXPECT_EQ(b.wb->selectedIds(), (QList<NodeId>{4, 5, 6}));
  // The selected list moves on to the copies 4, 5 and 6, but the primary node stays the original
  // 2, which is not in that list.
  EXPECT_EQ(b.wb->selectedNodeId(), std::optional<NodeId>(2));
  EXPECT_FALSE(b.model.findNode(4)->customSize);
  // Three copies take three undos to get from six nodes back to three, unlike a paste, where one
  // undo removes both nodes.
  for (int i = 0; i < 3; ++i) b.model.undo();
  EXPECT_EQ(b.model.nodes().size(), 3);
}

TEST(ArrangeCommands, AlignAndDistributeAsOneUndoStep) {
  struct Case {
    AlignMode mode;
    QList<double> xs;
    QList<double> expected;
  };
  // Aligning uses the extreme x of the selection, 300 on the right or 100 on the left.
  // Distributing keeps the two outer nodes and spaces the rest evenly: (200 + 300) / 2 = 250. The
  // last case shows that outer and middle are decided by position, not by selection order, since
  // 300 comes first there and still stays.
  const QList<Case> cases{
      {AlignMode::alignRight, {100, 300, 250}, {300, 300, 300}},
      {AlignMode::alignLeft, {100, 300, 250}, {100, 100, 100}},
      {AlignMode::distributeH, {200, 210, 300}, {200, 250, 300}},
      {AlignMode::distributeH, {300, 200, 210}, {300, 200, 250}},
  };
  for (const Case& c : cases) {
    ArrangeBench b;
    QList<NodeId> ids;
    for (int i = 0; i < c.xs.size(); ++i) ids << b.node(i + 1, {c.xs[i], 200.0 + 300 * i});
    // No primary node is set, so aligning must work from the selected list alone.
    b.wb->selectNodes(ids, std::nullopt);
    const int h = b.model.historyIndex();
    b.cmd.alignNodes(c.mode);
    EXPECT_EQ(b.xs(ids), c.expected);
    EXPECT_EQ(b.model.historyIndex(), h + 1);
    b.model.undo();
    EXPECT_EQ(b.xs(ids), c.xs);
  }
  // Too few nodes: nothing at all.
  ArrangeBench b;
  b.node(1, {100, 100});
  b.node(2, {400, 100});
  b.wb->selectNodes({1}, 1);
  // Taken once for both calls below: one node is too few to align and two are too few to
  // distribute, and neither attempt may add an undo step.
  const int h = b.model.historyIndex();
  b.cmd.alignNodes(AlignMode::alignRight);
  b.wb->selectNodes({1, 2}, 1);
  b.cmd.alignNodes(AlignMode::distributeV);
  EXPECT_EQ(b.model.historyIndex(), h);
  // Vertical distribution moves y only.
  b.node(3, {700, 400});
  // The y values are now 100, 130 and 400, so the middle node must go to (100 + 400) / 2 = 250
  // while its x stays 400.
  b.model.updateNode(2, {.position = QPointF(400, 130)});
  b.wb->selectNodes({1, 2, 3}, std::nullopt);
  b.cmd.alignNodes(AlignMode::distributeV);
  EXPECT_EQ(b.model.findNode(2)->position, QPointF(400, 250));
}

TEST(ArrangeCommands, AutoLayoutPutsLayersInCentredRows) {
  {
    ArrangeBench b;
    b.node(1, {900, 900});
    b.node(2, {100, 1500});
    // The arrow puts node 2 one layer below node 1, which gives two rows 190 apart, at y 80 and
    // 270. The old positions play no part.
    b.model.addEdge(Edge(1, 2));
    b.cmd.autoLayout();
    EXPECT_EQ(b.model.findNode(1)->position, QPointF(90, 80));
    EXPECT_EQ(b.model.findNode(2)->position, QPointF(90, 270));
    EXPECT_EQ(b.wb->lastSnack(), "Auto-layout applied");
    b.model.undo();
    EXPECT_EQ(b.model.findNode(1)->position, QPointF(900, 900));
  }
  {
    ArrangeBench b;
    b.node(1, {900, 900});
    b.node(2, {100, 1500});
    // Without an arrow both nodes belong to the first layer and share a row, 280 apart.
    b.cmd.autoLayout();
    EXPECT_EQ(b.model.findNode(1)->position, QPointF(90, 80));
    EXPECT_EQ(b.model.findNode(2)->position, QPointF(370, 80));
  }
  {
    // A narrower row is centred under the widest one.
    ArrangeBench b;
    b.node(1, {900, 900});
    b.node(2, {100, 1500});
    b.node(3, {500, 1500});
    b.model.addEdge(Edge(1, 2));
    b.model.addEdge(Edge(1, 3));
    b.cmd.autoLayout();
    // The lower row has its nodes at 90 and 370, so the single node above sits at their middle,
    // (90 + 370) / 2 = 230.
    EXPECT_EQ(b.model.findNode(1)->position, QPointF(230, 80));
    EXPECT_EQ(b.model.findNode(2)->position, QPointF(90, 270));
    EXPECT_EQ(b.model.findNode(3)->position, QPointF(370, 270));
  }
  ArrangeBench one;
  one.node(1, {900, 900});
  const int h = one.model.historyIndex();
  // A lone node is left where it is, with no undo step and no message.
  one.cmd.autoLayout();
  EXPECT_EQ(one.model.historyIndex(), h);
  EXPECT_EQ(one.wb->lastSnack(), "");
}
