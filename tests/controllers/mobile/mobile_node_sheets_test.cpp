// The rules of the add-node sheet, the edit-node sheet and the properties
// overlay: terminal titles, refused adds, what a save clears, the palette,
// one undo step per overlay edit and the refused overlay title.
#include <gtest/gtest.h>

#include "controllers/mobile/mobile_node_sheets.h"
#include "controllers/mobile/mobile_selection_commands.h"
#include "mobile_fixture.h"

namespace {

using Sheets = MobileNodeSheets;

// Each row builds a fresh chart from its rounded titles and checks three answers: the words
// offered to a new node, the words offered in a node's own sheet, and whether another rounded node
// may be added.
TEST(MobileNodeSheets, TerminalTitleOptions) {
  struct Case {
    QStringList rounded;  // rounded nodes of the chart, ids from 1
    // The node whose sheet is open. Its own word does not count as taken: with "Mulai" on the
    // chart as node 1, that node's sheet still offers "Mulai" beside "Stop", while the add sheet
    // offers just "Stop".
    std::optional<NodeId> self;
    QString title;
    // The lists part when both terminals exist: the add list is empty, while the sheet of a node
    // titled "Node 3" still gets "Start".
    QStringList addOptions, editOptions;
    bool canAddRounded;
  } cases[] = {
      {{}, std::nullopt, "Node 1", {"Start", "Stop"}, {"Start", "Stop"}, true},
      {{"Start"}, std::nullopt, "Node 2", {"Stop"}, {"Stop"}, true},
      {{"Start", "Stop"}, std::nullopt, "Node 3", {}, {"Start"}, false},
      // The only start terminal's own sheet: its own word first.
      {{"Mulai"}, 1, "Mulai", {"Stop"}, {"Mulai", "Stop"}, true},
      {{"Mulai", "Selesai"}, 2, "Selesai", {}, {"Selesai"}, false},
  };
  for (const Case& c : cases) {
    MobileFixture f;
    NodeId id = 1;
    for (const QString& t : c.rounded) f.add(id++, t, FlowNodeShape::rounded);
    const std::string what = QString(c.rounded.join(",") + " / " + c.title).toStdString();
    EXPECT_EQ(Sheets::addOptions(f.model), c.addOptions) << what;
    EXPECT_EQ(Sheets::roundedOptions(f.model, c.self, c.title), c.editOptions) << what;
    EXPECT_EQ(Sheets::canAddRounded(f.model, FlowNodeShape::rounded), c.canAddRounded) << what;
    // The limit concerns the rounded shape: a diamond passes also in the two rows where a rounded
    // node is refused.
    EXPECT_TRUE(Sheets::canAddRounded(f.model, FlowNodeShape::diamond));
  }
  // The lookup trims spaces and ignores case, so "  stop " finds index 1.
  EXPECT_EQ(Sheets::shownOption({"Start", "Stop"}, "  stop "), 1);
  // A word outside the list gives 0, the same index as a match on the first option, so the result
  // alone does not tell the two apart.
  EXPECT_EQ(Sheets::shownOption({"Start", "Stop"}, "Mulai"), 0);
}

TEST(MobileNodeSheets, TheAddSheetsShapeSetsColourTitleAndPayload) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  Sheets& s = f.screen.sheets();
  // One node is on the chart and id 2 is next, hence the title "Node 2".
  MobileNodeDraft d = s.newAddDraft();
  EXPECT_EQ(d.title, "Node 2");
  EXPECT_EQ(d.color, 0xFF42A5F5u);
  // Gives the change to rounded a payload to clear.
  d.payload = "x = 1";
  s.setAddShape(d, FlowNodeShape::rounded);
  EXPECT_EQ(d.title, "Stop") << "only Stop is left to a rounded node";
  EXPECT_EQ(d.color, 0xFF66BB6Au);
  EXPECT_TRUE(d.payload.isEmpty());
  s.setAddShape(d, FlowNodeShape::hexagon);
  EXPECT_EQ(d.color, 0xFF26A69Au);
}

TEST(MobileNodeSheets, ARefusedAddSpendsItsIdAndBlankTitlesAreNamedByTheirId) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  Sheets& s = f.screen.sheets();
  MobileNodeDraft d = s.newAddDraft();
  // Lower case on purpose: the clash with the existing "Start" is found without regard to case.
  d.title = "start";
  EXPECT_FALSE(s.add(d));
  EXPECT_EQ(f.messages, QStringList{Sheets::kAddRefused});
  // Reading nextId() spends nothing, since the add below still receives 3.
  EXPECT_EQ(f.model.nextId(), 3) << "id 2 is spent";
  // The same draft is used again after its refusal. The blank title becomes "Node 3" from the id
  // actually given, not the "Node 2" first proposed, and the payload is trimmed.
  d.title = "  ";
  d.payload = "  n = 5 ";
  const std::optional<NodeId> added = s.add(d);
  ASSERT_EQ(added, 3);
  EXPECT_EQ(f.model.findNode(3)->title, "Node 3");
  EXPECT_EQ(f.model.findNode(3)->payload, "n = 5");
  EXPECT_EQ(f.state().selectedNodeId, 3);
  // The add point: mid-width, 35 % down the visible canvas.
  f.state().setView({0.5, -100, 0});
  // The view is undone by taking off the pan and dividing by the scale: x is (200 + 100) / 0.5 =
  // 600, y is 227.5 / 0.5 = 455.
  EXPECT_EQ(s.addPoint(), QPointF((200 + 100) / 0.5, 650 * 0.35 / 0.5));
  // Without a layout there is no visible area to measure, and the point falls back to the middle
  // of the 4000 by 3000 canvas.
  f.laidOut = false;
  EXPECT_EQ(s.addPoint(), QPointF(2000, 1500));

  // "start" is free when the only start terminal is titled "Mulai".
  MobileFixture g;
  g.add(1, "Mulai", FlowNodeShape::rounded);
  MobileNodeDraft e = g.screen.sheets().newAddDraft();
  e.title = "start";
  EXPECT_TRUE(g.screen.sheets().add(e));
}

TEST(MobileNodeSheets, SavingWritesTheDraftAndClearsWhatItEmptied) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "Baca n", FlowNodeShape::parallelogram, QStringLiteral("n"), QStringLiteral("input"));
  f.add(3, "Stop", FlowNodeShape::rounded);
  Sheets& s = f.screen.sheets();

  // The draft is a separate value; the model changes when save() accepts it.
  MobileNodeDraft d = Sheets::editDraft(*f.model.findNode(2));
  EXPECT_EQ(d.mode, "input");
  d.mode.clear();  // Auto
  d.payload = "  ";
  ASSERT_TRUE(s.save(2, d));
  EXPECT_FALSE(f.model.findNode(2)->ioMode);
  // Accepts an absent payload as well as an empty one.
  EXPECT_EQ(f.model.findNode(2)->payload.value_or(""), "");
  // With no stored mode the effective one is worked out, and for this node it is still "input".
  EXPECT_EQ(effectiveIoMode(*f.model.findNode(2)), "input");

  d = Sheets::editDraft(*f.model.findNode(2));
  // Mode and payload are filled before the shape changes, so the checks after the save show that a
  // circle keeps neither.
  d.mode = "output";
  d.payload = "n * 2";
  s.setEditShape(d, 2, FlowNodeShape::circle);
  EXPECT_TRUE(d.title.isEmpty());
  ASSERT_TRUE(s.save(2, d));
  const FlowNode* c = f.model.findNode(2);
  EXPECT_EQ(c->shape, FlowNodeShape::circle);
  EXPECT_EQ(c->title, "");
  EXPECT_EQ(c->payload.value_or(""), "");
  EXPECT_FALSE(c->ioMode) << "only a parallelogram keeps a mode";

  // A second Stop is refused: the node stays as it was.
  d = Sheets::editDraft(*f.model.findNode(2));
  // The shape changes along with the title, so a partly applied save would show. The title "stop"
  // clashes with node 3 although the draft is a rectangle.
  d.shape = FlowNodeShape::rectangle;
  d.title = "stop";
  f.messages.clear();
  EXPECT_FALSE(s.save(2, d));
  EXPECT_EQ(f.messages, QStringList{"Gagal menyimpan flowchart"});
  EXPECT_EQ(f.model.findNode(2)->shape, FlowNodeShape::circle);
}

TEST(MobileNodeSheets, ThePaletteLeadsWithAColourItDoesNotHold) {
  // This colour is already among the 18, so nothing is added; an unknown one is put in front and
  // makes 19.
  EXPECT_EQ(Sheets::editPalette(0xFF42A5F5).size(), 18);
  const QList<quint32> own = Sheets::editPalette(0xFF123456);
  EXPECT_EQ(own.size(), 19);
  EXPECT_EQ(own.first(), 0xFF123456u);
  EXPECT_EQ(Sheets::overlayChips().size(), 13);
}

TEST(MobileNodeSheets, DeletingFromTheSheetProtectsTheOnlyTerminals) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "x = 1");
  f.add(3, "Stop", FlowNodeShape::rounded);
  Sheets& s = f.screen.sheets();
  // Node 1 is the one start terminal, so the call returns false and posts the reason.
  EXPECT_FALSE(s.deleteFromSheet(1));
  EXPECT_EQ(f.messages.last(), MobileSelectionCommands::kProtectedMessage);
  // Opens the overlay on node 2, so that the delete has one to close.
  f.gestures().onNodeDoubleTap(2);
  EXPECT_TRUE(s.deleteFromSheet(2));
  EXPECT_EQ(f.messages.last(), "Node #2 dihapus");
  EXPECT_FALSE(f.state().propertiesNodeId) << "the overlay of the deleted node closes";
  EXPECT_FALSE(f.state().selectedNodeId);
  // The overlay's delete has its own refusal text and its result is not read here, so the message
  // and the surviving node are the evidence.
  s.overlayDelete(3);
  EXPECT_EQ(f.messages.last(), Sheets::kOverlayProtected);
  EXPECT_TRUE(f.model.findNode(3));
}

TEST(MobileNodeSheets, TheOverlayWritesEachEditAsOneUndoStep) {
  MobileFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "a", FlowNodeShape::rectangle, QStringLiteral("x"));
  f.add(3, "Stop", FlowNodeShape::rounded);
  Sheets& s = f.screen.sheets();
  f.gestures().onNodeDoubleTap(2);
  const auto texts = s.overlayTexts();
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->first, "a");
  EXPECT_EQ(texts->second, "x");
  EXPECT_FALSE(s.overlayTexts()) << "loaded once per node";
  const int start = f.model.historyIndex();
  // Two titles and one payload make three history entries; edits typed in a row are not merged.
  for (const char* typed : {"ab", "abc"}) EXPECT_TRUE(s.setOverlayTitle(2, typed).accepted);
  s.setOverlayPayload(2, "");
  EXPECT_EQ(f.model.historyIndex() - start, 3);
  // Undo runs backwards: first the emptied payload returns to "x", then the title goes from "abc"
  // to "ab".
  f.model.undo();
  EXPECT_EQ(f.model.findNode(2)->payload, "x");
  f.model.undo();
  EXPECT_EQ(f.model.findNode(2)->title, "ab");

  // A refused title says why; the node keeps its own.
  const MobileTitleEdit refused = s.setOverlayTitle(2, "Stop");
  EXPECT_FALSE(refused.accepted);
  EXPECT_FALSE(refused.reason.isEmpty());
  EXPECT_EQ(f.model.findNode(2)->title, "ab");

  // A terminal title picked in the overlay drops the payload; Auto drops the mode.
  f.model.updateNode(1, FlowNodeChanges{.payload = QStringLiteral("left over")});
  s.pickOverlayTerminal(1, "Mulai");
  EXPECT_EQ(f.model.findNode(1)->title, "Mulai");
  EXPECT_EQ(f.model.findNode(1)->payload.value_or(""), "");
  f.model.updateNode(2, FlowNodeChanges{.shape = FlowNodeShape::parallelogram, .ioMode = QStringLiteral("output")});
  // Read after the direct model update above, so that just the switch to Auto is counted.
  const int beforeAuto = f.model.historyIndex();
  s.setOverlayMode(2, "");
  EXPECT_FALSE(f.model.findNode(2)->ioMode);
  EXPECT_EQ(f.model.historyIndex(), beforeAuto + 1) << "Auto is one undo step";
}

}  // namespace
