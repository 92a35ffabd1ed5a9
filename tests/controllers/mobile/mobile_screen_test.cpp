// The phone screen's start and close, its footer words and the delay knob.
#include <gtest/gtest.h>

#include <QTest>

#include "mobile_fixture.h"

namespace {

TEST(MobileScreen, TheFooterCountsNodesAndSpansTheirCentres) {
  MobileFixture f;
  MobileFooterInfo info = f.screen.footerInfo();
  EXPECT_EQ(info.name, "New Flowchart");
  EXPECT_EQ(info.count, "Node: 0");
  EXPECT_EQ(info.area, "Area: 3000 x 4000") << "an empty document counts the whole canvas, height first";
  EXPECT_EQ(info.hint, "");
  f.add(1, "a", FlowNodeShape::rectangle, {}, {}, QPointF(300, 200));
  // The span is taken between centres, so a single node measures zero whatever its size.
  EXPECT_EQ(f.screen.footerInfo().area, "Area: 0 x 0");
  f.add(2, "b", FlowNodeShape::rectangle, {}, {}, QPointF(700, 500));
  f.add(3, "c", FlowNodeShape::rectangle, {}, {}, QPointF(500, 900));
  // The centres reach from 200 to 900 down and from 300 to 700 across, giving 700 x 400 with the
  // height first.
  EXPECT_EQ(f.screen.footerInfo().area, "Area: 700 x 400");
  for (bool english : {false, true}) {
    f.screen.setEnglish(english);
    // Selection is emptied for each language, since a selection replaces the node count in the
    // footer.
    f.state().multiSelection.clear();
    f.state().selectedNodeId.reset();
    EXPECT_EQ(f.screen.footerInfo().count, english ? "Nodes: 3" : "Node: 3");
    // The second argument makes each tap add to the selection.
    for (NodeId id : {1, 2, 3}) f.gestures().onNodeTap(id, true);
    info = f.screen.footerInfo();
    // The selection words and the hint are the same in both languages, unlike the node count.
    EXPECT_EQ(info.count, "Selected: 3");
    EXPECT_EQ(info.hint, "Ketuk dua kali node untuk mengatur properti");
  }
}

TEST(MobileScreen, TheDelayKnobTapsToOneAndDragsFourTimesItsMovement) {
  MobileFixture f;
  EXPECT_EQ(f.state().stepDelayMs(), 1000);
  // Four ms per unit of movement: 100 adds 400 to 1000, and -30 takes 120 from 1400.
  f.screen.dragDelayKnob(100);
  EXPECT_EQ(f.state().stepDelayMs(), 1400) << "down slows the run";
  f.screen.dragDelayKnob(-30);
  EXPECT_EQ(f.state().stepDelayMs(), 1280);
  // Would give 1280 + 4000 = 5280, but the delay is held at 3000.
  f.screen.dragDelayKnob(1000);
  EXPECT_EQ(f.state().stepDelayMs(), 3000);
  f.screen.tapDelayKnob();
  EXPECT_EQ(f.state().stepDelayMs(), 1);
  // Would go below zero; 1 is the lower end.
  f.screen.dragDelayKnob(-50);
  EXPECT_EQ(f.state().stepDelayMs(), 1);
}

TEST(MobileScreen, TheFirstStartInsertsTheTemplateOnce) {
  MobileFixture f;
  bool inserted = false;
  QObject::connect(&f.screen, &MobileScreenController::firstRunInserted, [&inserted] { inserted = true; });
  f.screen.firstFrame();
  // The replacement runs on the document queue, from the event loop.
  for (int i = 0; i < 200 && !inserted; ++i) {
    // Both waits are needed: qWait() runs the event loop that serves the document queue, and
    // settle() moves the manual clock. The limit of 200 rounds keeps a failure from hanging the
    // test.
    QTest::qWait(5);
    f.settle();
  }
  ASSERT_TRUE(inserted);
  ASSERT_EQ(f.model.nodes().size(), 2);
  EXPECT_TRUE(f.model.nodes()[0].isStart());
  EXPECT_TRUE(f.model.nodes()[1].isStop());
  EXPECT_EQ(f.model.edges().size(), 1);
  // At the centre of the fitted empty canvas: Stop there, Start 410 above.
  EXPECT_EQ(f.model.nodes()[1].position, QPointF(2000, 1500));
  EXPECT_EQ(f.model.nodes()[0].position, QPointF(2000, 1090));
  EXPECT_TRUE(f.prefs->getBool("auto_inserted_example"));
  EXPECT_EQ(f.state().docName, "New Flowchart");
  EXPECT_FALSE(f.state().inserting);

  // A later start inserts nothing, even on an empty document.
  f.model.clearAll();
  MobileFixture again;
  // The stored flag is what holds the insert back here, as this document is empty too.
  again.prefs->setBool("auto_inserted_example", true);
  again.prefs->setString("last_flowchart_name", "Tugas 1");
  again.screen.firstFrame();
  // There is no signal to wait for when nothing is inserted, so a fixed wait gives an unwanted
  // insert time to appear.
  QTest::qWait(20);
  again.settle();
  EXPECT_TRUE(again.model.nodes().isEmpty());
  EXPECT_EQ(again.state().docName, "Tugas 1");
}

TEST(MobileScreen, ANewerReplacementMakesTheOlderSkipItsFollowUp) {
  MobileFixture f;
  QStringList order;
  // Builds an insert job that notes its turn, adds one node and then calls inserted() to report
  // that it is done.
  auto insertOne = [&f, &order](QString title) {
    return [&f, &order, title](std::function<void()> inserted) {
      order << title;
      f.model.addNode(FlowNode(f.model.nextId(), {500, 500}, title, 0, FlowNodeShape::rectangle));
      inserted();
    };
  };
  int done = 0;
  f.screen.applyInsert("Pertama", insertOne("one"), [&done] { ++done; });
  f.screen.applyInsert("Kedua", insertOne("two"), [&done] { ++done; });
  // The generation rises with each request, before the jobs have run; that is how the first can
  // later see that it is no longer the newest.
  EXPECT_EQ(f.state().insertGeneration, 2);
  for (int i = 0; i < 200 && done < 2; ++i) {
    QTest::qWait(5);
    f.settle();
  }
  EXPECT_EQ(order, (QStringList{"one", "two"}));
  ASSERT_EQ(f.model.nodes().size(), 1) << "each replacement empties the document first";
  EXPECT_EQ(f.model.nodes()[0].title, "two");
  // The name comes from the newer request, although both jobs ran and both callbacks were called.
  EXPECT_EQ(f.state().docName, "Kedua");
  EXPECT_FALSE(f.state().inserting);
}

}  // namespace
