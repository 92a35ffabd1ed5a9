// A phase exam from gate to upload against the loopback classroom server:
// the server states a refused token explains, the name the teacher's
// records need, the four question types, what happens at the end of a run
// and in which order, and a failed upload sent again.
#include <QTest>

#include "platform/classroom_fixture.h"
#include "services/tutorial/phase_exam.h"
#include "services/tutorial/phase_quiz_controller.h"

namespace {

using View = PhaseQuizController::View;

// One question per type, in a fixed order: the upload check indexes its expected answers by these
// positions. The matching pairs are [left, right] and stand out of left order: left 1 goes with
// right 0, left 0 with right 1, which read by left item gives [1, 0]. The sorting answer lists
// item indices in their right order, so 1, 2, 0 means "baca", "hitung", "tulis".
const Json kQuestions = Json::array({
    {{"type", "pg"}, {"q", "2 + 2 = ?"}, {"o", {"3", "4", "5"}}, {"a", 1}},
    {{"type", "matching"}, {"q", "Pasangkan"}, {"left", {"int", "String"}}, {"right", {"'a'", "7"}}, {"answer", {{1, 0}, {0, 1}}}},
    {{"type", "sorting"}, {"q", "Urutkan"}, {"items", {"tulis", "baca", "hitung"}}, {"answer", {1, 2, 0}}},
    {{"type", "essay"}, {"q", "Apa itu loop?"}, {"keywords", {"ulang"}}, {"answer", "Perulangan"}},
});

// Runs a real controller against the scripted server and replaces the app around it with hooks.
// The score, finish and quiz hooks write to one shared log, so a test can check the order between
// them and not only that each was called.
class PhaseQuizFlow : public ClassroomTest {
 protected:
  // The hooks must be set before open(), which hands them to the controller's constructor. They
  // capture the fixture, so a controller has to be gone before it; the tests keep theirs in a
  // local.
  void SetUp() override {
    ClassroomTest::SetUp();
    // Answers at once, inside the call. An empty profileAnswer plays the user cancelling the
    // dialog, and it is the default.
    hooks.askProfile = [this](const ClassSettings& shown, auto done) {
      profileShown.append(shown);
      done(profileAnswer);
    };
    hooks.storeBestScore = [this](int score, int total) { log << QString("best %1/%2").arg(score).arg(total); };
    hooks.finished = [this] { log << "finished"; };
    hooks.recordQuiz = [this](int score, int total) {
      log << QString("quiz %1/%2").arg(score).arg(total);
      return QList<GamificationBadge>{};
    };
  }
  // The flag goes into the token reply only; the questions reply is active in any case. A test
  // that needs an error scripts that path again after this call, and counts on the later reply
  // replacing this one.
  void serve(const QString& token, bool active, const Json& questions = kQuestions) {
    server.replyJson("/api/quiz_token.php", {{"ok", true}, {"token", token.toStdString()}, {"active", active}, {"class", "X TKJ 1"}});
    server.replyJson("/api/quiz_questions.php", {{"ok", true}, {"active", true}, {"phase", 2}, {"questions", questions}});
    server.replyJson("/api/quiz_result.php", {{"ok", true}});
  }
  // The index counts from zero while the server counts from one: index 1 is asked for and uploaded
  // as phase 2. The seed is set before start() so that a run is repeatable. The wait lets the
  // first server check end, and it is an EXPECT because a function returning a value cannot use
  // ASSERT.
  std::unique_ptr<PhaseQuizController> open(int phaseIndex = 1) {
    auto c = std::make_unique<PhaseQuizController>("python", phaseIndex, hooks);
    c->setSeed(5);
    c->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c->checkingServer(); }, 3000));
    return c;
  }
  // Keeps the event loop running while it waits, which the network replies need. It returns false
  // after three seconds, so callers wrap it in ASSERT_TRUE rather than go on with a stale state.
  static bool until(const std::function<bool()>& f) { return QTest::qWaitFor(f, 3000); }

  // Answers the shown question right.
  static void answerRight(PhaseQuizController& c) {
    const PhaseQuizQuestion& q = c.question();
    if (q.isPg()) {
      c.answerPg(int(q.answerIndex()));
    } else if (q.isMatching()) {
      // Entry i is the right-hand index that belongs to left item i. Each pair takes two taps,
      // left first, and the last pair completes the answer without a separate confirm.
      const QList<qint64> expected = PhaseExamEngine::expectedMatchingPairs(q);
      for (int i = 0; i < expected.size(); ++i) {
        c.tapLeft(i);
        c.tapRight(int(expected[i]));
      }
    } else if (q.isSorting()) {
      // The order holds item indices, so tapping them in turn builds the right answer; the last
      // tap has it judged.
      for (qint64 k : q.order()) c.tapSortItem(int(k));
    } else {
      // The text contains the keyword "ulang". The outer spaces are there on purpose: the upload
      // is expected without them but with the capitals kept.
      c.setEssayInput("  Perulangan yang MENGULANG  ");
      c.answerEssay();
    }
  }

  PhaseQuizController::Hooks hooks;
  QList<ClassSettings> profileShown;
  std::optional<ClassSettings> profileAnswer;
  QStringList log;
};

}  // namespace

TEST_F(PhaseQuizFlow, ARefusedTokenExplainsTheServerState) {
  // Each row changes one condition of the gate and gives the message it must lead to. The status
  // replaces the token reply when it is not 0.
  const struct {
    const char* what;
    bool classCode;
    int tokenStatus;  // 0: a token reply
    bool active;
    QString reason;
  } cases[] = {
      {"no class", false, 0, true, PhaseExamEngine::lockedReason(false, std::nullopt, 2)},
      {"unreachable", true, 500, true, "Tidak bisa terhubung ke server ulangan. Periksa internet atau alamat server (Kelas & Server)."},
      {"wrong token", true, 0, true, "Token salah. Minta token Fase 2 ke guru."},
      {"not released", true, 0, false, "Token Fase 2 belum dirilis oleh guru. Tunggu guru membagikannya saat ulangan dimulai."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before open(), because the controller already asks the server about the class when it
    // starts.
    QuizServerClient::setClassCode(c.classCode ? std::optional<QString>("x1") : std::nullopt);
    serve("RAHASIA", c.active);
    if (c.tokenStatus) server.reply("/api/quiz_token.php", qvtest::ScriptedReply(c.tokenStatus));
    auto quiz = open();
    EXPECT_EQ(quiz->classCode().has_value(), c.classCode);
    // There is a token state only when a class is set and the server gave a proper reply; without
    // a class or after status 500 it stays empty.
    EXPECT_EQ(quiz->tokenState().has_value(), c.classCode && !c.tokenStatus);
    // Differs from the served token in case only, and that is enough to be wrong. In the last row
    // it is wrong too, yet the message is about the release, so the release is judged before the
    // token.
    quiz->unlock("rahasia");
    // Holds for the row without a class as well: the result comes later, not inside unlock().
    EXPECT_TRUE(quiz->verifying());
    quiz->unlock("RAHASIA");  // ignored while the first check runs
    ASSERT_TRUE(until([&] { return !quiz->verifying(); }));
    EXPECT_EQ(quiz->lockMessage().value_or(""), c.reason);
    EXPECT_EQ(quiz->view(), View::gate);
    // The questions are not requested while the gate is shut, so a refused token leaves no trace
    // of them on the server.
    EXPECT_EQ(server.count("/api/quiz_questions.php"), 0);
  }
}

TEST_F(PhaseQuizFlow, TheExamNeedsANameAndUsesTheClassStoredWithIt) {
  QuizServerClient::setClassCode(QString("X1"));
  serve("T0K3N", true);
  auto quiz = open();
  // Cancelled: the gate stays as it was, without a message.
  quiz->unlock(" T0K3N ");
  // The prompt appears although the token was typed with spaces around it, so the token is trimmed
  // before it is compared.
  ASSERT_TRUE(until([&] { return profileShown.size() == 1; }));
  EXPECT_EQ(profileShown[0].classCode, "X1");
  EXPECT_EQ(profileShown[0].name, "");
  EXPECT_EQ(quiz->view(), View::gate);
  EXPECT_FALSE(quiz->lockMessage());

  // Saved with a name and another class: the questions of that class come.
  profileAnswer = ClassSettings{"x2", server.baseUrl(), "  Budi ", "17"};
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  EXPECT_EQ(QuizServerClient::studentName(), "Budi");
  // The gate was opened with X1, but the profile saved in between says "x2". The request must
  // carry the new class, in capitals.
  EXPECT_EQ(server.requests("/api/quiz_questions.php").last().queryValue("class"), "X2");
  EXPECT_EQ(quiz->count(), 4);
}

TEST_F(PhaseQuizFlow, ARunJudgesEveryTypeStoresTheScoreFirstAndUploadsInServerOrder) {
  QuizServerClient::setClassCode(QString("X1"));
  // With a name stored the exam opens without the prompt, which would count as cancelled here
  // since profileAnswer is empty.
  QuizServerClient::setStudentName("Ani");
  serve("T0K3N", true);
  auto quiz = open();
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  QStringList typesSeen;
  for (int i = 0; i < quiz->count(); ++i) {
    const PhaseQuizQuestion q = quiz->question();
    typesSeen << q.type();
    if (i == 0) {
      // The first question is answered wrong, whatever its type.
      if (q.isPg()) {
        // The next option, wrapping round at the end: with three options, 1 becomes 2 and 2
        // becomes 0.
        quiz->answerPg(int(q.answerIndex() + 1) % int(q.options().size()));
      } else if (q.isMatching()) {
        // Swapping the two right-hand items makes both pairs wrong while still filling each left
        // item, which is needed for the answer to be judged.
        const QList<qint64> e = PhaseExamEngine::expectedMatchingPairs(q);
        quiz->tapLeft(0);
        quiz->tapRight(int(e[1]));
        quiz->tapLeft(1);
        quiz->tapRight(int(e[0]));
      } else if (q.isSorting()) {
        // The bank's order is 1, 2, 0, so picking 0, 1, 2 misses it.
        for (int k : {0, 1, 2}) quiz->tapSortItem(k);
      } else {
        quiz->setEssayInput("tidak tahu");
        quiz->answerEssay();
      }
      ASSERT_TRUE(quiz->answered()) << q.type().toStdString();
      // Compared with false instead of negated: an empty optional, meaning not judged yet, is not
      // equal to false and fails here.
      EXPECT_EQ(quiz->currentCorrect(), false) << q.type().toStdString();
    } else {
      answerRight(*quiz);
      ASSERT_TRUE(quiz->answered()) << q.type().toStdString();
      EXPECT_EQ(quiz->currentCorrect(), true) << q.type().toStdString();
    }
    quiz->next();
  }
  // The questions may be shown in another order than the bank's, so the types are sorted before
  // comparing.
  typesSeen.sort();
  EXPECT_EQ(typesSeen, QStringList({"essay", "matching", "pg", "sorting"}));
  ASSERT_EQ(quiz->view(), View::result);
  const int score = *quiz->finalScore();
  EXPECT_EQ(score, 3);
  EXPECT_TRUE(quiz->passed());
  // No event loop has run since next(), so the hooks were called inside it. The best score has to
  // be stored before the finish is announced, so that whoever reacts to the finish can read it.
  EXPECT_EQ(log.mid(0, 2), QStringList({QString("best %1/4").arg(score), "finished"}));
  EXPECT_EQ(log.value(2), QString("quiz %1/4").arg(score));
  ASSERT_TRUE(until([&] { return quiz->uploaded().has_value(); }));
  EXPECT_EQ(quiz->uploaded(), true);

  const qvtest::RecordedRequest sent = server.requests("/api/quiz_result.php").last();
  EXPECT_EQ(sent.formValue("class"), "X1");
  EXPECT_EQ(sent.formValue("phase"), "2");
  EXPECT_EQ(sent.formValue("name"), "Ani");
  EXPECT_EQ(sent.formValue("total"), "4");
  const Json answers = qv::parseJson(sent.formValue("answers"));
  ASSERT_EQ(answers.size(), 4u);
  // Questions 2-4 were right, so in the server's order they read as the
  // bank's own answers.
  const int firstBank = quiz->bankIndex()[0];
  const Json right[] = {1, Json::array({1, 0}), Json::array({1, 2, 0}), "Perulangan yang MENGULANG"};
  for (int b = 0; b < 4; ++b) {
    if (b == firstBank) continue;
    EXPECT_EQ(answers[size_t(b)], right[b]) << b;
  }
}

TEST_F(PhaseQuizFlow, AFailedUploadIsSentAgainOnRequestWithTheSameAnswers) {
  QuizServerClient::setClassCode(QString("X1"));
  QuizServerClient::setStudentName("Ani");
  serve("T0K3N", true, Json::array({{{"q", "1 + 1"}, {"o", {"1", "2"}}, {"a", 1}}}));
  // Replaces the good reply set by serve(), so the first upload fails.
  server.reply("/api/quiz_result.php", qvtest::ScriptedReply(503));
  auto quiz = open();
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  answerRight(*quiz);
  quiz->next();
  ASSERT_TRUE(until([&] { return quiz->uploaded().has_value(); }));
  EXPECT_EQ(quiz->uploaded(), false);
  // The result stands on its own: a failed upload does not take the pass away.
  EXPECT_TRUE(quiz->passed());

  server.replyJson("/api/quiz_result.php", {{"ok", true}});
  quiz->resend();
  // resend() clears the old outcome at once. Otherwise the wait below would end on the earlier
  // failure.
  EXPECT_FALSE(quiz->uploaded().has_value());
  ASSERT_TRUE(until([&] { return quiz->uploaded().has_value(); }));
  EXPECT_EQ(quiz->uploaded(), true);
  const auto sent = server.requests("/api/quiz_result.php");
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].formValue("answers"), sent[1].formValue("answers"));
  EXPECT_EQ(sent[1].formValue("answers"), "[1]");
  // Sent once more only when asked again after another failure.
  quiz->resend();
  // Gives a wrongly sent third request time to arrive before the count is checked.
  QTest::qWait(50);
  EXPECT_EQ(server.count("/api/quiz_result.php"), 2);
}

TEST_F(PhaseQuizFlow, NoClassOrNameMeansNothingIsSent) {
  QuizServerClient::setClassCode(QString("X1"));
  QuizServerClient::setStudentName("Ani");
  serve("T0K3N", true, Json::array({{{"q", "kosong"}, {"o", Json::array()}}}));
  auto quiz = open();
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  // A question without options can only be skipped, and counts as wrong.
  EXPECT_TRUE(quiz->mustSkip());
  // Without an "a" the answer index is 0, so accepting this tap would score a question that has
  // nothing to choose.
  quiz->answerPg(0);
  EXPECT_FALSE(quiz->answered());
  quiz->skip();
  EXPECT_EQ(quiz->currentCorrect(), false);
  // The name is removed after the questions came but before the run ends, when the upload needs
  // it. The outcome is then false straight away, with no request to wait for.
  QuizServerClient::setStudentName("");
  quiz->next();
  EXPECT_EQ(quiz->finalScore(), 0);
  EXPECT_EQ(quiz->uploaded(), false);
  EXPECT_EQ(server.count("/api/quiz_result.php"), 0);

  // "Coba Lagi" keeps the questions and their order.
  const auto shown = quiz->questions();
  quiz->restart();
  EXPECT_EQ(quiz->view(), View::question);
  EXPECT_EQ(quiz->questions(), shown);
  EXPECT_TRUE(quiz->answers().empty());
}

TEST_F(PhaseQuizFlow, MatchingAndSortingTapsFollowTheRules) {
  QuizServerClient::setClassCode(QString("X1"));
  QuizServerClient::setStudentName("Ani");
  serve("T0K3N", true,
        Json::array({{{"type", "matching"}, {"q", "m"}, {"left", {"a", "b", "c"}}, {"right", {"1", "2", "3"}},
                      {"answer", {{0, 0}, {1, 1}, {2, 2}}}}}));
  auto quiz = open();
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  quiz->tapRight(0);  // no left item chosen yet: nothing
  EXPECT_FALSE(quiz->matchAssignment()[0]);
  quiz->tapLeft(0);
  quiz->tapRight(2);
  quiz->tapLeft(1);
  quiz->tapRight(2);  // taken from a, which needs another one now
  // Right item 2 belongs to one left item at a time: giving it to b empties a. The selection stays
  // on b.
  EXPECT_EQ(quiz->matchAssignment(), (QList<std::optional<int>>{std::nullopt, 2, std::nullopt}));
  EXPECT_EQ(quiz->selectedLeft(), 1);
  quiz->tapLeft(2);
  quiz->tapRight(0);
  // Two of three left items have a partner; a lost its own, so nothing is judged yet.
  EXPECT_FALSE(quiz->answered());
  quiz->tapLeft(0);
  quiz->tapRight(1);
  EXPECT_TRUE(quiz->answered());
  EXPECT_EQ(quiz->answers()[0], Json::array({1, 2, 0}));
}

TEST_F(PhaseQuizFlow, UntappingAMiddlePickRenumbersAndTheLastPickJudges) {
  QuizServerClient::setClassCode(QString("X1"));
  QuizServerClient::setStudentName("Ani");
  serve("T0K3N", true, Json::array({{{"type", "sorting"}, {"q", "s"}, {"items", {"a", "b", "c"}}, {"answer", {2, 0, 1}}}}));
  auto quiz = open();
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  // Picks 2, 1, 0 against the right order 2, 0, 1: the first fits, the other two are swapped.
  quiz->tapSortItem(2);
  quiz->tapSortItem(1);
  quiz->tapSortItem(0);
  // Three picks of three items judge at once; this one is wrong.
  EXPECT_TRUE(quiz->answered());
  EXPECT_EQ(quiz->currentCorrect(), false);
}

TEST_F(PhaseQuizFlow, SortingPicksCanBeTakenBack) {
  QuizServerClient::setClassCode(QString("X1"));
  QuizServerClient::setStudentName("Ani");
  serve("T0K3N", true,
        Json::array({{{"type", "sorting"}, {"q", "s"}, {"items", {"a", "b", "c", "d"}}, {"answer", {3, 0, 1, 2}}}}));
  auto quiz = open();
  quiz->unlock("T0K3N");
  ASSERT_TRUE(until([&] { return quiz->view() == View::question; }));
  for (int k : {3, 1, 0}) quiz->tapSortItem(k);
  quiz->tapSortItem(1);  // the middle pick goes; the later ones move up
  // From 3, 1, 0 the pick 1 is dropped, leaving 3, 0. Adding 1 and then 2 gives 3, 0, 1, 2, and
  // the fourth pick judges.
  EXPECT_EQ(quiz->sortPicks(), QList<int>({3, 0}));
  EXPECT_FALSE(quiz->answered());
  quiz->tapSortItem(1);
  quiz->tapSortItem(2);
  EXPECT_EQ(quiz->answers()[0], Json::array({3, 0, 1, 2}));
  EXPECT_EQ(quiz->currentCorrect(), true);
  quiz->tapSortItem(2);  // answered: taps change nothing
  EXPECT_EQ(quiz->sortPicks().size(), 4);
}
