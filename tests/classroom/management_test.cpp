// The management card's state against the class simulator: loads and the
// selection, deleting a class, adding and deleting questions and results,
// and what a logout leaves.
#include <QSignalSpy>

#include "classroom_fixture.h"
#include "services/classroom/teacher_panel_controller.h"

// Logs in before the controller exists, so start() finds a session and each test begins as a
// signed-in teacher with nothing loaded on the management card. Tests change state through
// settle(), read it back through m(), and use requestsTo() when it matters what reached the
// server.
class Management : public ClassroomFixture {
 protected:
  void SetUp() override {
    // The base part comes first: it points the client at the fake server and installs the
    // in-memory preferences, which the login on the next line needs.
    ClassroomFixture::SetUp();
    ASSERT_TRUE(login().session);
    panel = std::make_unique<TeacherPanelController>(TeacherPanelArgs{}, timers);
    // Attached before start(), so a message sent while the panel starts up is recorded too.
    said = std::make_unique<QSignalSpy>(panel.get(), &TeacherPanelController::message);
    panel->start();
    // The load begun by start() has to end here, otherwise its requests would mix with those of
    // the first action under test.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->loading(); }, 5000));
    ASSERT_TRUE(panel->loggedIn());
  }
  // Runs an action and waits until nothing has been under way for 60 ms
  // (no request, no load): an action's follow-up load starts before its
  // reply is done, so a quiet stretch means the chain ended.
  void settle(const std::function<void()>& action) {
    action();
    // The loading flag is polled beside the count of active calls: a load that is marked as
    // running but has no request out at that moment still restarts the quiet stretch.
    waitQuiet(5000, [this] { return m().loading(); });
  }
  const ManagementState& m() const { return panel->management(); }
  // The first argument of the newest message, or an empty string when none was sent. The spy is
  // not cleared between steps, so an unchanged text does not prove that a new message came.
  QString lastMessage() const { return said->isEmpty() ? QString() : said->constLast()[0].toString(); }
  int requestsTo(const QString& action) const {
    int n = 0;
    // The action name is looked for in the query and in the form body. A request that carried it
    // in both would still count once.
    for (const auto& r : server.requests("/api/teacher_manage.php"))
      if (r.queryValue("action") == action || r.formValue("action") == action) ++n;
    return n;
  }

  // Members are destroyed in reverse order: the spy first, then the panel it watches, then the
  // timers the panel was given. Keep this order when adding members.
  ManualClassroomTimers timers;
  std::unique_ptr<TeacherPanelController> panel;
  std::unique_ptr<QSignalSpy> said;
};

TEST_F(Management, LoadingTheClassesSelectsTheFirstAndLoadsItsResults) {
  EXPECT_TRUE(m().classes.isEmpty());  // nothing is loaded at login
  settle([&] { panel->mgmtLoadClasses(); });
  // A fatal check, because the lines below index into the list.
  ASSERT_EQ(m().classes.size(), 2);
  EXPECT_EQ(m().classes[0].name, "X RPL A");
  EXPECT_EQ(m().classes[0].students, 40);
  EXPECT_EQ(m().selectedClassId, 7);
  EXPECT_EQ(m().results.size(), 62);  // loaded although the results panel is closed
  EXPECT_FALSE(m().showResults);

  // The script has no results for class 8, so the empty list below shows that the 62 rows of class
  // 7 were replaced and not merely hidden.
  settle([&] { panel->mgmtShowResults(8); });
  EXPECT_EQ(m().selectedClassId, 8);
  EXPECT_TRUE(m().showResults);
  EXPECT_TRUE(m().results.isEmpty());
  settle([&] { panel->mgmtShowQuestions(7); });
  EXPECT_TRUE(m().showQuestions);
  EXPECT_FALSE(m().showResults);
  ASSERT_EQ(m().questions.size(), 2);  // phase 1 of class 7
  EXPECT_TRUE(m().questions[1].blocked);
  // Phase 1 is the lowest; counting goes on past what the server knows.
  panel->mgmtPreviousPhase();
  EXPECT_EQ(m().phase, 1);
  // Each step settles before the next, so no phase change meets a load still under way: 1 + 4
  // steps gives phase 5, which has no questions.
  for (int i = 0; i < 4; ++i) settle([&] { panel->mgmtNextPhase(); });
  EXPECT_EQ(m().phase, 5);
  EXPECT_TRUE(m().questions.isEmpty());
}

TEST_F(Management, PercentagesAndBands) {
  struct Case {
    qint64 score, total, percent;
    classroom::ScoreBand band;
  };
  // Percentages round to the nearest whole number, halves upwards: 1/8 is 12.5 and gives 13,
  // 149/200 is 74.5 and gives 75. A total of zero or less gives 0 instead of a division.
  const QList<Case> cases = {
      {0, 0, 0, classroom::ScoreBand::poor},      {3, 4, 75, classroom::ScoreBand::good},
      {1, 3, 33, classroom::ScoreBand::poor},     {1, 2, 50, classroom::ScoreBand::middling},
      {1, 8, 13, classroom::ScoreBand::poor},     {149, 200, 75, classroom::ScoreBand::good},
      {5, -2, 0, classroom::ScoreBand::poor},     {2, 3, 67, classroom::ScoreBand::middling},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classroom::resultPercent(c.score, c.total), c.percent) << c.score << "/" << c.total;
    // The band is taken from the rounded percentage, which is why 149/200 counts as good although
    // the exact value lies below 75.
    EXPECT_EQ(classroom::scoreBand(classroom::resultPercent(c.score, c.total)), c.band) << c.score << "/" << c.total;
  }
  // A result with neither name nor phase still gives a full sentence: "Siswa" stands in for the
  // name and a dash for the phase.
  EXPECT_EQ(TeacherPanelController::deleteResultPrompt(ManagedResult{}),
            "Nilai \"Siswa\" fase - akan dihapus permanen.");
  ManagedResult named;
  named.name = QString("Adi");
  named.phase = 2;
  EXPECT_EQ(TeacherPanelController::deleteResultPrompt(named), "Nilai \"Adi\" fase 2 akan dihapus permanen.");
}

TEST_F(Management, AddingAQuestionSendsTheKeptOptionsAndTheMarkedOne) {
  settle([&] { panel->mgmtShowQuestions(7); });
  struct Case {
    const char* what;
    QString question;
    QStringList options;
    // Zero-based index into the four option fields as typed, before empty ones are dropped.
    int chosen;
    std::optional<QStringList> sentOptions;  // none: refused, nothing sent
    // One-based position among the options that are sent, as text. With a, empty, c, d and index 2
    // marked, the list becomes a, c, d; c is now second, so "2" is sent.
    QString answer;
    QString message;
  };
  const QString refusedFew = "Isi pertanyaan dan minimal 2 opsi jawaban.";
  const QString refusedMarked = "Opsi yang ditandai sebagai jawaban benar masih kosong.";
  const QList<Case> cases = {
      {"A, C and D with C marked", "Q1", {"a", "", "c", "d"}, 2, QStringList{"a", "c", "d"}, "2",
       "Soal ditambahkan ke fase 1."},
      {"blanks around options are trimmed", "  Q2 ", {" a ", "b", "", ""}, 1, QStringList{"a", "b"}, "2",
       "Soal ditambahkan ke fase 1."},
      {"the marked option left empty", "Q3", {"a", "", "c", "d"}, 1, std::nullopt, "", refusedMarked},
      {"an empty question", "   ", {"a", "b", "", ""}, 0, std::nullopt, "", refusedFew},
      {"one option", "Q4", {"a", "", "", ""}, 0, std::nullopt, "", refusedFew},
  };
  for (const Case& c : cases) {
    // Recorded requests pile up from case to case, so each case compares with the count taken just
    // before it.
    const int before = requestsTo("save_question");
    settle([&] { panel->mgmtAddQuestion(c.question, c.options, c.chosen); });
    // A refusal should start no request at all, so a little extra time is given for an unwanted
    // one to show up.
    if (!c.sentOptions) QTest::qWait(50);
    EXPECT_EQ(lastMessage(), c.message) << c.what;
    if (!c.sentOptions) {
      EXPECT_EQ(requestsTo("save_question"), before) << c.what;
      continue;
    }
    // Fatal, because the search below dereferences its result at once and needs at least one
    // matching request.
    ASSERT_EQ(requestsTo("save_question"), before + 1) << c.what;
    // Kept in a local because the form reference below points into this list.
    const auto sent = server.requests("/api/teacher_manage.php");
    // Searched from the end to get this case's save. The card's loads use the same path, so the
    // very last request need not be the save.
    const auto& form = std::find_if(sent.rbegin(), sent.rend(), [](const auto& r) {
                         return r.formValue("action") == "save_question";
                       })->form;
    QStringList options;
    QString answer;
    // Options are gathered in the order the fields were sent, so the comparison below checks their
    // order as well as their text.
    for (const auto& [k, v] : form) {
      if (k.startsWith("option[")) options << v;
      if (k == "answer") answer = v;
    }
    EXPECT_EQ(options, *c.sentOptions) << c.what;
    EXPECT_EQ(answer, c.answer) << c.what;
  }
  EXPECT_EQ(m().questions.size(), 4);  // the two added ones, reloaded
  // The question check is the dialog's too, so nothing typed is lost there.
  EXPECT_EQ(TeacherPanelController::questionProblem("Q", {"a", "", "c", ""}, 1), refusedMarked);
  EXPECT_EQ(TeacherPanelController::questionProblem("Q", {"a", "", "c", ""}, 2), std::nullopt);
}

TEST_F(Management, DeletingAClassChecksTheServersAnswer) {
  settle([&] { panel->mgmtLoadClasses(); });
  // Class 7 is selected with its results open, so the deletion below hits the class on show and
  // has to move the selection.
  settle([&] { panel->mgmtShowResults(7); });
  // A refusal is said and the class stays.
  server.replyOnce("/api/teacher_manage.php", qvtest::ScriptedReply(200, R"({"ok":false,"error":"not_found"})"));
  settle([&] { panel->mgmtDeleteClass(7); });
  EXPECT_EQ(lastMessage(), "Gagal menghapus kelas.");
  EXPECT_EQ(m().classes.size(), 2);
  // Deleted: the selection goes, the first remaining class is selected and
  // the results panel stays open on it.
  settle([&] { panel->mgmtDeleteClass(7); });
  // The class list is loaded anew after the deletion, so both the shorter list and the end of
  // loading are awaited before the selection is read.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m().classes.size() == 1 && !m().loading(); }, 5000));
  ASSERT_EQ(m().classes.size(), 1);
  EXPECT_EQ(m().selectedClassId, 8);
  EXPECT_TRUE(m().showResults);
  // Asks the simulator itself: the class is gone on the server and not just from the panel's list.
  EXPECT_EQ(sim.classById(7), nullptr);
}

TEST_F(Management, QuestionsAndResultsAreDeletedWithTheirMessages) {
  settle([&] { panel->mgmtShowQuestions(7); });
  settle([&] { panel->mgmtNextPhase(); });
  // Sets the baseline of three: the refused deletion has to leave it alone and the accepted one
  // brings it to two.
  ASSERT_EQ(m().questions.size(), 3);
  settle([&] { panel->mgmtDeleteQuestion(205); });  // another teacher's
  QTest::qWait(50);
  EXPECT_EQ(lastMessage(), "Gagal: not_owner");
  settle([&] { panel->mgmtDeleteQuestion(204); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return m().questions.size() == 2; }, 3000));
  EXPECT_EQ(m().questions.size(), 2);

  settle([&] { panel->mgmtShowResults(7); });
  // A copy, not a reference: the list is reloaded after the deletion, and the same record is
  // needed for the second attempt.
  const ManagedResult first = m().results.constFirst();
  settle([&] { panel->mgmtDeleteResult(first); });
  // One fewer than the 62 results the script gives class 7.
  EXPECT_TRUE(QTest::qWaitFor([&] { return m().results.size() == 61; }, 3000));
  EXPECT_EQ(lastMessage(), "Nilai dihapus.");
  EXPECT_EQ(m().results.size(), 61);
  settle([&] { panel->mgmtDeleteResult(first); });  // already gone
  QTest::qWait(50);
  EXPECT_EQ(lastMessage(), "Gagal menghapus nilai.");
  // Counts requests on every path, so a call to some other address would be noticed too.
  const int before = server.requests().size();
  panel->mgmtDeleteResult(ManagedResult{});  // no id: nothing to delete
  QTest::qWait(50);
  EXPECT_EQ(server.requests().size(), before);
}

TEST_F(Management, CreatingAClassNamesItsCode) {
  settle([&] { panel->mgmtLoadClasses(); });
  settle([&] { panel->mgmtCreateClass("  XI RPL C "); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return m().classes.size() == 3 && !m().loading(); }, 5000));
  // The name is trimmed, while the code is read from the simulator's newest class because the
  // server side chooses it.
  EXPECT_EQ(lastMessage(), "Kelas \"XI RPL C\" dibuat. Kode: " + sim.classes().constLast().code);
  EXPECT_EQ(m().classes.size(), 3);
  server.replyOnce("/api/teacher_manage.php", qvtest::ScriptedReply(500));
  settle([&] { panel->mgmtCreateClass("Y"); });
  QTest::qWait(50);
  EXPECT_EQ(lastMessage(), "Gagal membuat kelas.");
}

TEST_F(Management, LogoutClearsWhatTheCardShowedAndDropsAnswersOnTheirWay) {
  settle([&] { panel->mgmtLoadClasses(); });
  settle([&] { panel->mgmtShowQuestions(7); });
  ASSERT_FALSE(m().classes.isEmpty());
  // Holds the reply back for 300 ms, so that the results request is still open when the logout
  // happens.
  server.delayHandler("/api/teacher_manage.php", 300);
  panel->mgmtShowResults(7);
  panel->logout();
  // Read with no turn of the event loop since logout(), so the state must be cleared within that
  // call.
  EXPECT_TRUE(m().classes.isEmpty());
  EXPECT_FALSE(m().selectedClassId);
  EXPECT_TRUE(m().questions.isEmpty());
  EXPECT_EQ(m().phase, 1);
  // Twice the delay, so the reply has had time to arrive. If it were still accepted, the 62
  // results of class 7 would appear after the logout.
  QTest::qWait(600);
  EXPECT_TRUE(m().results.isEmpty());
  EXPECT_FALSE(m().loading());
}

TEST_F(Management, AFailedOrMistypedLoadLeavesAnEmptyList) {
  settle([&] { panel->mgmtLoadClasses(); });
  // The reply is well formed except for a score sent as text. That one field makes the whole load
  // fail, so no partly read row may appear.
  server.replyOnce("/api/teacher_manage.php",
                   qvtest::ScriptedReply(200, R"({"ok":true,"results":[{"id":1,"name":"a","score":"9"}]})"));
  // Results of class 7 were already loaded along with the classes, so an empty list means the
  // failed load cleared them.
  settle([&] { panel->mgmtLoadResults(); });
  EXPECT_TRUE(m().results.isEmpty());
  server.replyOnce("/api/teacher_manage.php", qvtest::ScriptedReply(200, R"({"ok":true,"classes":"none"})"));
  // The same for classes: the two loaded at the start must not stay on show after a reply that
  // cannot be read.
  settle([&] { panel->mgmtLoadClasses(); });
  EXPECT_TRUE(m().classes.isEmpty());
}
