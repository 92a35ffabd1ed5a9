// Whole-chart replacements of the phone screen (new flowchart, examples, the
// tour's inserts), the examples search, the notification poll and the tour's
// step table.
#include <gtest/gtest.h>

#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_notif_poll.h"
#include "controllers/mobile/mobile_tour_steps.h"
#include "mobile_fixture.h"

namespace {

// Titles in the order the model holds its nodes, so a comparison also pins that Start comes before
// Stop.
QStringList titles(const FlowchartModel& m) {
  QStringList t;
  for (const FlowNode& n : m.nodes()) t << n.title;
  return t;
}

TEST(MobileReplacer, NewFlowchartAsksOnlyOverNodesAndTheLastRequestWins) {
  MobileFixture f;
  MobileDocReplacer& r = f.screen.replacer();
  r.newBlankFlowchart();
  // The replacement is queued rather than done inside the call, so its result can be read after
  // pumping.
  f.pump();
  EXPECT_TRUE(f.questions.isEmpty()) << "an empty chart is replaced without asking";
  EXPECT_EQ(titles(f.model), (QStringList{"Start", "Stop"}));

  f.add(10, "x = 1");
  // The fixture answers questions with these button indexes: 0 declines and 1 confirms.
  f.choices = {0};
  r.newBlankFlowchart();
  f.pump();
  ASSERT_EQ(f.questions.size(), 1);
  EXPECT_EQ(f.questions[0],
            "New Flowchart|Buang flowchart lama dan mulai dari awal?\nPerubahan yang belum disimpan akan hilang.");
  EXPECT_TRUE(f.model.findNode(10)) << "Batal keeps the chart";

  // Two quick requests: both run in turn; only the second names and frames.
  f.state().docName = "Old";
  int finished = 0;
  // Stays empty if the first callback does not run, which a plain bool would hide as false.
  std::optional<bool> insertingAfterFirst;
  QString nameAfterFirst;
  f.choices = {1, 1};
  // This callback reads the state when the first replacement ends and the second is still to come.
  // That is the moment when an older request could wrongly clear the flag or set the name.
  r.newBlankFlowchart([&] {
    ++finished;
    insertingAfterFirst = f.state().inserting;
    nameAfterFirst = f.state().docName;
  });
  r.chooseExample("Bilangan Prima", {}, [&finished] { ++finished; });
  // Both questions are answered at once, one earlier plus two now making three, but neither
  // replacement has finished yet.
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(f.questions.size(), 3);
  EXPECT_TRUE(f.state().inserting || f.state().insertGeneration > 0);
  EXPECT_TRUE(f.pump([&finished] { return finished == 2; }));
  EXPECT_EQ(insertingAfterFirst, true) << "the newer request holds the flag";
  EXPECT_EQ(nameAfterFirst, "Old") << "the older request skips its follow-up";
  EXPECT_FALSE(f.state().inserting);
  EXPECT_EQ(f.state().docName, "Bilangan Prima");
  EXPECT_TRUE(std::any_of(f.model.nodes().begin(), f.model.nodes().end(), [](const FlowNode& n) { return n.isStart(); }));
  // The blank template has exactly two nodes, so a larger count shows that the second request's
  // chart is the one that stayed.
  EXPECT_GT(f.model.nodes().size(), 2) << "the example, not the template";
}

TEST(MobileReplacer, ExamplesSearchByKeyOrLabelAndTheGridHasTwoOrFourColumns) {
  MobileFixture f;
  MobileDocReplacer& r = f.screen.replacer();
  // Case is ignored, and the result holds the example's key, not its label.
  EXPECT_EQ(r.filterExamples("PRIMA"), QStringList{"Bilangan Prima"});
  // An empty search gives the full list of 13.
  EXPECT_EQ(r.filterExamples("").size(), 13);
  EXPECT_TRUE(r.filterExamples("xyz").isEmpty());
  EXPECT_TRUE(r.filterExamples("sum").isEmpty()) << "Indonesian labels do not say sum";
  // Switching language changes the labels searched while the keys stay: "sum" now matches the
  // label "Sum 1..n" and returns the key "Jumlah 1..n".
  f.screen.setEnglish(true);
  EXPECT_EQ(r.filterExamples("sum"), QStringList{"Jumlah 1..n"});
  EXPECT_EQ(r.label("Jumlah 1..n"), "Sum 1..n");
  EXPECT_EQ(MobileDocReplacer::gridColumns(599), 2);
  // The limit belongs to the wide side: 599 gives two columns, 600 four.
  EXPECT_EQ(MobileDocReplacer::gridColumns(600), 4);
}

TEST(MobileReplacer, AnExampleTileAsksOverNodesAndWaitsForARunningReplacement) {
  MobileFixture f;
  MobileDocReplacer& r = f.screen.replacer();
  bool closed = false;
  // The chart is empty here, so the example goes in without a question and the callback reports
  // that the panel may close.
  r.chooseExample("Hello World", [&closed] { closed = true; });
  f.pump();
  EXPECT_TRUE(f.questions.isEmpty());
  EXPECT_TRUE(closed);
  EXPECT_EQ(f.state().docName, "Hello World");
  // The snapshot is compared after the refusal, so a change to any part it covers would show, not
  // just a different title.
  const Json before = f.model.snapshot();
  closed = false;
  f.choices = {0};
  r.chooseExample("Fibonacci", [&closed] { closed = true; });
  ASSERT_EQ(f.questions.size(), 1);
  EXPECT_EQ(f.questions[0], "Ganti Flowchart|Ganti flowchart yang ada dengan \"Fibonacci\"?");
  EXPECT_FALSE(closed) << "Tidak leaves the panel open";
  EXPECT_EQ(f.model.snapshot(), before);
  // Set by hand in place of a real running replacement. The tile is then ignored before a question
  // is asked, which keeps the count at 1.
  f.state().inserting = true;
  r.chooseExample("Fibonacci");
  EXPECT_EQ(f.questions.size(), 1) << "ignored while a replacement runs";
}

TEST(MobileReplacer, TheToursInsertsAskOnlyOverUnsavedWork) {
  MobileFixture f;
  MobileDocReplacer& r = f.screen.replacer();
  // Picks the last entry of whatever list it is given, so that the "random" example is the same on
  // each run.
  r.randomIndex = [](int count) { return count - 1; };
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "Stop", FlowNodeShape::rounded);
  r.insertRandomExampleAutoConfirm();
  f.pump();
  EXPECT_TRUE(f.questions.isEmpty()) << "the template is no work to lose";
  EXPECT_EQ(f.state().docName, "Piramida Bintang");
  // An example just put in holds no work either.
  r.insertTourEndExample();
  f.pump();
  EXPECT_TRUE(f.questions.isEmpty());
  EXPECT_EQ(f.state().docName, "Jumlah 1..n");
  // Work of the user's: "Tidak" keeps it and the tour goes on.
  f.add(99, "mine");
  // The node added after the example counts as the user's work, and this snapshot is what a
  // refusal must leave untouched.
  const Json mine = f.model.snapshot();
  bool went = false;
  f.choices = {0};
  // Unlike chooseExample(), which skips its callback on a refusal, this one calls it either way;
  // otherwise the tour would stop at the question.
  r.insertTourEndExample([&went] { went = true; });
  f.pump();
  EXPECT_TRUE(went);
  ASSERT_EQ(f.questions.size(), 1);
  EXPECT_TRUE(f.questions[0].startsWith("Ganti Flowchart|"));
  EXPECT_EQ(f.model.snapshot(), mine);
}

TEST(MobileTour, TwentyOneStepsWithTheStopButtonFromNineToEleven) {
  // The steps, their actions and the range with the stop button must agree in both languages.
  for (bool en : {false, true}) {
    const QList<MobileTourStep> steps = mobileTourSteps(en);
    ASSERT_EQ(steps.size(), 21);
    EXPECT_EQ(steps[0].action, MobileTourAction::randomExample);
    EXPECT_EQ(steps[20].action, MobileTourAction::sumExample);
    // Between the first and the last step, indexes 1 to 19, none carries an action.
    for (int i = 1; i < 20; ++i) EXPECT_EQ(steps[i].action, MobileTourAction::none) << i;
    MobileFixture f;
    QList<int> shown;
    for (int i = 0; i < 21; ++i) {
      // Steps are entered in order on one state, so the flag has to be switched off again at step
      // 12 as well as on at step 9.
      mobileTourStepChanged(f.state(), steps, i);
      if (f.state().tourShowsStop) shown << i;
    }
    EXPECT_EQ(shown, (QList<int>{9, 10, 11}));
  }
  EXPECT_EQ(mobileTourSteps(false)[0].body, "Tambah Node — Simpan Flowchart — Contoh — Bahasa");
  EXPECT_EQ(mobileTourSteps(true)[1].title, "Connect");
  MobileFixture f;
  markMobileCoachSeen(*f.prefs);
  // The stored key is spelled out, so renaming it in the code alone fails here.
  EXPECT_TRUE(f.prefs->getBool("seen_flowchart_tutorial"));
}

TEST(MobileNotifications, TheBellCountsAndOnlyATimersRiseSpeaks) {
  MobileFixture f(false);
  MobileNotifPoll& poll = f.screen.notifications();
  // The hooks capture this, the server list and the counters by reference, so the test can change
  // the answers while polling goes on.
  std::optional<QString> classCode;
  int requests = 0;
  QList<AppNotification> server;
  QStringList shown;
  std::function<void()> action;
  std::function<void()> panelClosed;
  MobileNotifHooks& h = poll.hooks();
  h.classCode = [&classCode] { return classCode; };
  h.studentNis = [] { return std::optional<QString>("123"); };
  // Ids above 10 count as unread: {4, 11, 12, 13} gives 3, adding 14 and 15 gives 5, and {4} alone
  // gives 0.
  h.lastSeenId = [] { return qint64(10); };
  // Answers inside the call, so the effects of a tick can be checked as soon as it returns.
  h.fetch = [&](const std::optional<QString>&, const std::optional<QString>&, MobileNotifHooks::Done done) {
    ++requests;
    done(server);
  };
  // Keeps the action instead of running it; the test presses it later.
  h.showPersistent = [&](const QString& text, const QString& act, std::function<void()> onAction) {
    shown << text + " [" + act + "]";
    action = std::move(onAction);
  };
  h.openTeacherPanel = [&](std::function<void()> closed) { panelClosed = std::move(closed); };
  auto notes = [](QList<qint64> ids) {
    QList<AppNotification> list;
    for (qint64 id : ids) list << AppNotification{id, "grade_recorded", "t", std::nullopt, ""};
    return list;
  };

  f.screen.start();
  EXPECT_TRUE(poll.isPolling());
  EXPECT_EQ(requests, 0) << "no class code, no request";
  poll.tick();
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(f.state().unreadCount, 0);

  classCode = "RPL-1";
  server = notes({4, 11, 12, 13});
  // Begins polling afresh, now with a class code, so this fetch sets the count without a message
  // and later ones are compared with it.
  poll.startNotifPoll();
  EXPECT_EQ(f.state().unreadCount, 3);
  EXPECT_TRUE(shown.isEmpty()) << "the first poll is silent";
  poll.tick();
  EXPECT_TRUE(shown.isEmpty()) << "the same count says nothing";
  server = notes({4, 11, 12, 13, 14, 15});
  // The count rises from 3 to 5, and the message names the total of 5, not the 2 that were added.
  poll.tick();
  EXPECT_EQ(f.state().unreadCount, 5);
  EXPECT_EQ(shown, QStringList{"🔔 5 notifikasi baru — token aktif / nilai tersimpan [Lihat]"});
  ASSERT_TRUE(action);
  // Pressing the action opens the teacher panel, and closing that panel fetches again, which
  // brings the count down without waiting for a tick.
  action();
  ASSERT_TRUE(panelClosed);
  server = notes({4});
  panelClosed();
  EXPECT_EQ(f.state().unreadCount, 0);
  EXPECT_EQ(shown.size(), 1) << "a fall is silent";
  f.screen.close();
  EXPECT_FALSE(poll.isPolling());
}

}  // namespace
