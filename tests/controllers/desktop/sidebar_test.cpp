// The sidebar's logic: the palette's description card and inserting examples
// through the document queue.
#include <gtest/gtest.h>

#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/sidebar_controller.h"
#include "fake_dialogs.h"
#include "services/editing/doc_op_queue.h"
#include "services/examples/examples.h"
#include "services/l10n/app_localizations.h"
#include "workbench_fixture.h"

namespace {
// Members are declared in the order they depend on each other: doc holds queue and dialogs, side
// holds doc and queue. They are destroyed in reverse and before anything in Bench, so side and doc
// go while the workbench and the store they refer to still exist.
struct SideBench : Bench {
  FakeDialogs dialogs;
  DocOpQueue queue;
  DocumentController doc{*wb, queue, dialogs, *prefs};
  SidebarController side{*wb, doc, queue};
  QStringList titles() const {
    QStringList out;
    for (const FlowNode& n : model.nodes()) out << n.title;
    return out;
  }
};
}  // namespace

// Walks the card's order of precedence: a hovered palette row beats an entered tool, a tool beats
// the pinned row, and the default text shows when none of them is set. Palette rows are addressed
// by index, here 1 for Stop, 3 for Input and 6 for Kondisi.
TEST(PaletteInfoCard, HoverThenToolThenPinThenDefault) {
  SideBench b;
  EXPECT_EQ(b.side.infoCard().title, "Keterangan");
  EXPECT_EQ(b.side.infoCard().description, "Arahkan kursor ke node atau alat untuk melihat keterangannya.");
  EXPECT_FALSE(b.side.infoCard().learnLink);

  b.side.clickPalette(6);  // pin Kondisi
  EXPECT_EQ(b.side.infoCard().title, "Kondisi");
  b.side.enterTool("Arrow Mode", "hint A");
  EXPECT_EQ(b.side.infoCard().title, "Arrow Mode");
  EXPECT_FALSE(b.side.infoCard().learnLink);
  b.side.setHoveredPalette(3);
  EXPECT_EQ(b.side.infoCard().title, "Input");
  EXPECT_EQ(b.side.infoCard().description, "Membaca input dari pengguna, misalnya nilai angka atau teks.");
  EXPECT_TRUE(b.side.infoCard().learnLink);
  // -1 means no row is hovered.
  b.side.setHoveredPalette(-1);
  // Straight from one tool row onto another: the first row's leave comes late.
  b.side.enterTool("Grid", "hint G");
  // Leaving names the row being left, so a late leave for "Arrow Mode" must not clear "Grid",
  // which has already taken its place.
  b.side.leaveTool("Arrow Mode");
  EXPECT_EQ(b.side.infoCard().description, "hint G");
  b.side.leaveTool("Grid");
  EXPECT_EQ(b.side.infoCard().title, "Kondisi");
  b.side.clickPalette(1);  // the pin moves
  EXPECT_EQ(b.side.infoCard().title, "Stop");
  b.side.clickPalette(1);  // and goes
  EXPECT_EQ(b.side.infoCard().title, "Keterangan");
}

TEST(ExampleInsert, QuickClicksEndWithTheLastExampleAndAskBeforeReplacingWork) {
  SideBench b;
  b.side.localizations = []() -> const AppLocalizations& { return AppLocalizations::english(); };
  QFuture<bool> first = b.side.insertExample("Hello World");
  // Set after the first insert is requested and before anything is waited for; that insert meets
  // an empty chart and uses up no answer.
  b.dialogs.choices = {1};  // "Clear" before the second replaces the first
  QFuture<bool> second = b.side.insertExample("Bangun Datar");
  ASSERT_TRUE(waitFor(second));
  EXPECT_TRUE(first.result());
  EXPECT_TRUE(second.result());
  EXPECT_EQ(b.doc.documentTitle(), "Rectangle Area/Perimeter");
  EXPECT_EQ(b.model.nodes().size(), bangunDatarExample().nodes.size());
  EXPECT_EQ(b.dialogs.asked, QStringList{"New Flowchart"}) << "the empty chart was not asked about";
  // An inserted example counts as saved work, so replacing it asked "New Flowchart"; the node
  // added by hand below makes the next question "Unsaved Changes".
  EXPECT_FALSE(b.doc.isDirty());

  // Unsaved work: Cancel keeps it.
  b.model.addNodeAt({3000, 2500}, 0xFF42A5F5, FlowNodeShape::rectangle, "mine");
  b.dialogs.choices = {0};
  QFuture<bool> third = b.side.insertExample("Fibonacci");
  ASSERT_TRUE(waitFor(third));
  EXPECT_FALSE(third.result());
  EXPECT_EQ(b.dialogs.asked.last(), "Unsaved Changes");
  EXPECT_TRUE(b.titles().contains("mine"));
  EXPECT_FALSE(b.side.insertExample("no such example").result());
}
