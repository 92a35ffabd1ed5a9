// Copy, paste, duplicate and delete of the phone screen's selection, on a
// real document: ids, arrows between copies, history steps, the clipboard
// across deletes, and the Start/Stop protection.
#include <gtest/gtest.h>

#include "controllers/mobile/mobile_selection_commands.h"
#include "mobile_fixture.h"

namespace {

// Ids in model order, so the comparisons below check where copies are placed as well as which ids
// they get.
QList<NodeId> ids(const FlowchartModel& m) {
  QList<NodeId> out;
  for (const FlowNode& n : m.nodes()) out << n.id;
  return out;
}

TEST(MobileSelection, DuplicatingAChainCopiesItsInnerArrowsAndSelectsTheCopies) {
  MobileFixture f;
  f.add(1, "A");
  f.add(2, "B");
  f.add(3, "C");
  f.add(4, "D");
  f.arrow(1, 2);
  f.arrow(2, 3);
  f.arrow(1, 4);  // to a node that is not selected: not copied
  f.state().multiSelection = {1, 2, 3};
  f.screen.selection().duplicateSelectedNodes();
  EXPECT_EQ(ids(f.model), (QList<NodeId>{1, 2, 3, 4, 5, 6, 7}));
  const QList<Edge>& e = f.model.edges();
  // Three original arrows plus the two between selected nodes. The copies come last, at indexes 3
  // and 4, and join the new ids.
  ASSERT_EQ(e.size(), 5);
  EXPECT_EQ(std::pair(e[3].from, e[3].to), std::pair(NodeId(5), NodeId(6)));
  EXPECT_EQ(std::pair(e[4].from, e[4].to), std::pair(NodeId(6), NodeId(7)));
  EXPECT_EQ(f.state().multiSelection, (QList<NodeId>{5, 6, 7}));
  EXPECT_EQ(f.state().selectedNodeId, 7) << "the copy of C";
  EXPECT_EQ(f.model.findNode(7)->title, "C");
  for (NodeId id : {5, 6, 7}) {
    const FlowNode* n = f.model.findNode(id);
    // Copies 5, 6 and 7 come from 1, 2 and 3, so the source is always four lower.
    EXPECT_FALSE(n->customSize);
    EXPECT_FALSE(n->boundingRect().intersects(f.model.findNode(id - 4)->boundingRect()))
        << "moved clear of its source";
  }
}

TEST(MobileSelection, TheClipboardOutlivesItsNodesAndEachPastedPieceIsOneUndo) {
  MobileFixture f;
  f.add(1, "A");
  f.add(2, "B");
  f.model.addEdge(Edge(1, 2, QStringLiteral("ya"), QStringLiteral("bottom"), QStringLiteral("top"),
                       {QPointF(600, 300)}));
  MobileSelectionCommands& cmd = f.screen.selection();
  f.state().multiSelection = {1, 2};
  cmd.copySelectedNodes();
  f.state().multiSelection.clear();
  f.state().selectedNodeId.reset();
  cmd.copySelectedNodes();  // nothing selected: the clipboard stays
  // The sources are deleted before pasting, so the paste can succeed only from data the clipboard
  // holds itself.
  f.model.removeNode(1);
  f.model.removeNode(2);
  const int before = f.model.historyIndex();
  cmd.pasteNodes();
  // The ids of the deleted nodes are not used again.
  ASSERT_EQ(ids(f.model), (QList<NodeId>{3, 4}));
  ASSERT_EQ(f.model.edges().size(), 1);
  const Edge& pasted = f.model.edges().first();
  // The label is copied, while the ports and waypoints of the source arrow are left behind.
  EXPECT_EQ(pasted.label, "ya");
  EXPECT_FALSE(pasted.fromPortId);
  EXPECT_FALSE(pasted.toPortId);
  EXPECT_TRUE(pasted.waypoints.isEmpty());
  // Two nodes and one arrow, each its own history step, so three undos empty the document again.
  EXPECT_EQ(f.model.historyIndex() - before, 3);
  for (int i = 0; i < 3; ++i) f.model.undo();
  EXPECT_TRUE(f.model.nodes().isEmpty());
  // Pasting twice: the second set moves clear of the first.
  cmd.pasteNodes();
  cmd.pasteNodes();
  ASSERT_EQ(f.model.nodes().size(), 4);
  // Nodes 0 and 2 are the first of each pasted pair, both copies of "A".
  EXPECT_FALSE(f.model.nodes()[0].boundingRect().intersects(f.model.nodes()[2].boundingRect()));
}

TEST(MobileSelection, ASecondStartIsLeftOutOfAPasteWithItsArrows) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "x = 1");
  f.arrow(1, 2);
  f.state().multiSelection = {1, 2};
  f.screen.selection().duplicateSelectedNodes();
  // Just the process node is copied. The arrow needs both ends among the copies, so without the
  // second Start it is dropped too.
  EXPECT_EQ(f.model.nodes().size(), 3);
  EXPECT_EQ(f.model.edges().size(), 1);
  EXPECT_EQ(f.state().multiSelection, QList<NodeId>{4}) << "id 3 was spent on the refused Start";
}

TEST(MobileSelection, TheOnlyStartOrStopKeepsTheWholeSelection) {
  struct Case {
    QStringList titles;  // rounded for Start/Mulai/Stop, else process
    QList<NodeId> selected;
    // Nodes expected to remain. A selection holding the last start or stop terminal is refused
    // whole, so nothing goes, while "Start" and "Mulai" cover for each other and either one may be
    // deleted.
    qsizetype left;
  } cases[] = {
      {{"Start", "a", "b", "Stop"}, {1, 2, 3}, 4},
      {{"Start", "a", "b", "Stop"}, {2, 3}, 2},
      {{"Start", "Mulai", "Stop"}, {1}, 2},
      {{"Start", "Mulai", "Stop"}, {2}, 2},
      {{"Start", "Stop"}, {2}, 2},
  };
  for (const Case& c : cases) {
    MobileFixture f;
    NodeId id = 1;
    for (const QString& t : c.titles)
      f.add(id++, t, isStartTitle(t) || isStopTitle(t) ? FlowNodeShape::rounded : FlowNodeShape::rectangle);
    f.state().multiSelection = c.selected;
    f.screen.selection().deleteSelectedNodes();
    EXPECT_EQ(f.model.nodes().size(), c.left) << c.titles.join(",").toStdString();
    // The message must appear exactly in the rows where no node was removed.
    EXPECT_EQ(f.messages.contains(MobileSelectionCommands::kProtectedMessage),
              c.left == c.titles.size())
        << c.titles.join(",").toStdString();
  }
}

TEST(MobileSelection, ShortcutsAndTheDeleteKeyReachTheCommands) {
  MobileFixture f;
  f.add(1, "A");
  f.add(2, "B");
  MobileGestureController& g = f.gestures();
  // A tap with false selects node 1 alone, giving copy something to take.
  g.onNodeTap(1, false);
  g.onShortcut(MobileGestureController::Shortcut::copy);
  g.onShortcut(MobileGestureController::Shortcut::paste);
  EXPECT_EQ(ids(f.model), (QList<NodeId>{1, 2, 3}));
  // Works on the selection the paste left and selects its own copy, node 4, which is the one the
  // delete key removes below.
  g.onShortcut(MobileGestureController::Shortcut::duplicate);
  EXPECT_EQ(ids(f.model), (QList<NodeId>{1, 2, 3, 4}));
  // Captured by reference, so the test can move the focus out of the text field without setting
  // the hook again.
  bool typing = true;
  g.hooks().isEditingText = [&typing] { return typing; };
  // False leaves the key to the text field, and no node is deleted.
  EXPECT_FALSE(g.onDeleteKey()) << "Backspace in the overlay's title field edits the text";
  EXPECT_EQ(f.model.nodes().size(), 4);
  typing = false;
  EXPECT_TRUE(g.onDeleteKey());
  EXPECT_EQ(ids(f.model), (QList<NodeId>{1, 2, 3}));
  EXPECT_FALSE(f.state().selectedNodeId);
}

}  // namespace
