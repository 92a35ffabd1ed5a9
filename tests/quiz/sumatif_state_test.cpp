// The summative test state: the lock and when it is read, the draw of a
// test, answering to the end, the history (strict entries, damaged text kept
// aside), the reward, and the page's grade, history row and report texts.
#include <QSignalSpy>

#include "quiz_fixture.h"
#include "services/quiz/sumatif_state.h"

namespace {

using namespace quiztest;

// A test can write preferences or levels first and only then touch state(), which makes the
// object. Later calls return the same one, so a second load() or startTest() works on what the
// first left behind.
class SumatifTest : public QuizTest {
 protected:
  // The seed counts only on the first call. Once sumatif exists the argument is ignored, so a test
  // that wants another bank builds a state of its own.
  SumatifTestState& state(QuizDatabaseService::SeedSource seed = builtInSeed()) {
    if (!sumatif) sumatif = std::make_unique<SumatifTestState>(*prefs, db(std::move(seed)), *rewards, clock, QuizRandom(9));
    return *sumatif;
  }
  // Marks the first count levels passed and writes false for the rest. With 29, n is 29 at (6, 5)
  // and 29 < 29 fails, so only that level stays unpassed. A failed ASSERT leaves this helper, not
  // the calling test.
  void passAll(int count = 30) {
    int n = 0;
    for (int m = 1; m <= 6; ++m)
      for (int l = 1; l <= 5; ++l) ASSERT_TRUE(db().setLevelPassed(m, l, n++ < count));
  }
  // Needs a started test. The first right questions get their correct index, the others -1, which
  // is no option; the question is looked up anew each turn because an answer moves currentIndex().
  void answerAll(int right) {
    SumatifTestState& s = state();
    const int n = int(s.currentQuestions().size());
    for (int i = 0; i < n; ++i) {
      const QuizQuestion& q = s.currentQuestions()[s.currentIndex()];
      s.answerCurrent(i < right ? q.correctIndex : -1);
    }
  }
  std::unique_ptr<SumatifTestState> sumatif;
};

TEST_F(SumatifTest, LockedUntilAllThirtyLevelsPassedAndReadAgainOnOpen) {
  EXPECT_TRUE(state().isLocked());  // before load
  passAll(29);
  state().load();
  EXPECT_TRUE(state().isLocked());
  EXPECT_EQ(state().questions().size(), 600);
  ASSERT_TRUE(db().setLevelPassed(6, 5, true));
  // Created after the first load, so it counts the signals of the second load alone.
  QSignalSpy changed(&state(), &SumatifTestState::changed);
  state().load();  // the page opens again: the lock is read anew, the rest kept
  EXPECT_FALSE(state().isLocked());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(state().questions().size(), 600);
}

TEST_F(SumatifTest, ATestIsThirtyShuffledQuestionsOrAllOfAShortBank) {
  passAll();
  state().load();
  EXPECT_EQ(state().percentage(), 0.0);
  state().startTest();
  ASSERT_EQ(state().currentQuestions().size(), 30);
  // A question drawn twice would leave fewer than 30 ids in the set.
  QSet<qint64> ids;
  for (const QuizQuestion& q : state().currentQuestions()) ids.insert(q.id);
  EXPECT_EQ(ids.size(), 30);
  EXPECT_NE(state().currentQuestions().mid(0, 30), state().questions().mid(0, 30));

  // Declared before the database and the state that use it, so it is destroyed after both.
  auto shortDir = qvtest::makeTempDir();
  QuizDatabaseService small(shortDir->path(), [] { return smallBank(20).mid(0, 12); });
  SumatifTestState s(*prefs, small, *rewards, clock, QuizRandom(2));
  s.load();
  s.startTest();
  EXPECT_EQ(s.currentQuestions().size(), 12);
}

TEST_F(SumatifTest, AnsweringToTheEndSavesTheHistoryThenTheReward) {
  passAll();
  state().load();
  state().startTest();
  QSignalSpy changed(&state(), &SumatifTestState::changed);
  answerAll(30);
  EXPECT_TRUE(state().isFinished());
  EXPECT_EQ(state().score(), 30);
  EXPECT_EQ(state().roundedPercentage(), 100);
  EXPECT_EQ(changed.count(), 31);  // 30 answers, then the save
  EXPECT_EQ(prefs->getString(SumatifTestState::kHistoryKey),
            QStringLiteral("[{\"score\":30,\"total\":30,\"timestamp\":\"2026-03-05T10:11:12.345\"}]"));
  EXPECT_TRUE(rewards->has(RewardManager::kGoldHero));

  // After the end, answers change nothing.
  state().answerCurrent(0);
  EXPECT_EQ(state().score(), 30);
  // The index stays on the last question and does not run on to 30, which would be past the end of
  // the list.
  EXPECT_EQ(state().currentIndex(), 29);

  state().startTest();
  answerAll(17);  // an answer that is no option counts wrong and moves on
  EXPECT_EQ(state().score(), 17);
  EXPECT_EQ(state().roundedPercentage(), 57);
  EXPECT_EQ(state().attempts().size(), 2);
  // Still one entry: the 57% test neither takes the reward away nor adds a second.
  EXPECT_EQ(rewards->earned(), QStringList{RewardManager::kGoldHero});
}

TEST_F(SumatifTest, EmptyBankStaysReady) {
  QuizDatabaseService empty(dir->path() + QStringLiteral("/e"), [] { return QList<SeedQuestion>{}; });
  SumatifTestState s(*prefs, empty, *rewards, clock, QuizRandom(2));
  s.load();
  s.startTest();
  EXPECT_TRUE(s.currentQuestions().isEmpty());
  // There is no question to index here. Finishing would put a 0/0 attempt into the history.
  s.answerCurrent(0);
  EXPECT_FALSE(s.isFinished());
  EXPECT_TRUE(s.attempts().isEmpty());
}

TEST_F(SumatifTest, HistoryEntriesAreReadOneByOneAndTheDamagedTextKeptAside) {
  // The second entry has 5.0 where an integer is required and the third a timestamp that is no
  // date, so 20 and 28 survive, in stored order.
  const QString stored =
      QStringLiteral("[{\"score\":20,\"total\":30,\"timestamp\":\"2026-03-01T08:00:00.000\"},"
                     "{\"score\":5.0,\"total\":30,\"timestamp\":\"2026-03-02T08:00:00.000\"},"
                     "{\"score\":25,\"total\":30,\"timestamp\":\"kemarin\"},"
                     "{\"score\":28,\"total\":30,\"timestamp\":\"2026-03-04T08:00:00.000\"}]");
  prefs->setString(SumatifTestState::kHistoryKey, stored);
  passAll();
  state().load();
  ASSERT_EQ(state().attempts().size(), 2);
  EXPECT_EQ(state().attempts()[1].score, 28);
  state().startTest();
  answerAll(0);
  // Checked after a finished test, because saving the new attempt replaces the text under the
  // history key.
  EXPECT_EQ(prefs->getString(SumatifTestState::kDamagedKey), stored);
  const Json saved = qv::parseJson(prefs->getString(SumatifTestState::kHistoryKey));
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_EQ(saved[0]["score"], 20);
  EXPECT_EQ(saved[2]["score"], 0);
}

TEST_F(SumatifTest, BadRowsAreSkipped) {
  ASSERT_TRUE(db().database());
  {
    // The inner block closes this connection before load() reads the table.
    RawDb raw(dbPath());
    ASSERT_TRUE(raw.exec(QStringLiteral("UPDATE quiz_questions SET options = 'bukan json' WHERE id = 5")));
  }
  state().load();
  EXPECT_EQ(state().questions().size(), 599);
}

TEST(SumatifTexts, GradesRowsAndTheReport) {
  struct Case {
    int score, total;
    const char* grade;
    int percent;
  };
  // 26/30 is 86.67, rounds to 87 and misses the A at 90; 7/8 is 87.5 and rounds up to 88; 0/0
  // gives 0 instead of dividing by zero.
  const Case cases[] = {{30, 30, "A", 100}, {27, 30, "A", 90}, {26, 30, "B", 87}, {23, 30, "B", 77}, {22, 30, "C", 73},
                        {18, 30, "C", 60}, {17, 30, "D", 57}, {7, 8, "B", 88}, {0, 0, "D", 0}};
  for (const Case& c : cases) {
    const int p = roundedPercent(c.score, c.total);
    EXPECT_EQ(p, c.percent) << c.score << "/" << c.total;
    EXPECT_EQ(sumatifGrade(p).letter, QString::fromLatin1(c.grade)) << c.score << "/" << c.total;
  }
  EXPECT_EQ(sumatifGrade(90).message, QStringLiteral("Luar biasa!"));
  EXPECT_EQ(sumatifGrade(75).message, QStringLiteral("Baik! Tingkatkan lagi."));
  EXPECT_EQ(sumatifGrade(60).message, QStringLiteral("Cukup, perlu belajar lagi."));
  EXPECT_EQ(sumatifGrade(59).message, QStringLiteral("Perlu banyak belajar."));
  EXPECT_EQ(sumatifHistoryRow({27, 30, QDateTime(QDate(2026, 3, 5), QTime(9, 0))}), QStringLiteral("27/30 (90%) 5/3/2026"));
  EXPECT_EQ(sumatifHistoryRow({3, 0, QDateTime(QDate(2026, 12, 25), QTime(9, 0))}), QStringLiteral("3/0 (0%) 25/12/2026"));
  EXPECT_EQ(sumatifShareText(27, 30, 90, QStringLiteral("A"), QDate(2026, 3, 5)),
            QStringLiteral("📝 *Hasil Tes Sumatif - Quorvane*\n━━━━━━━━━━━━━━━\nNilai: 27/30\nPersentase: 90%\nGrade: A\n"
                           "Tanggal: 5/3/2026\n━━━━━━━━━━━━━━━\n*Catatan Guru:* _________________\n"));
}

}  // namespace
