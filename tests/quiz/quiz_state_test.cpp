// The module quiz state over a real database file and a store in memory:
// loading (database, fallback, history), unlocking and best scores, playing
// a level to its end, what a finished level records, and a damaged history.
#include <QSignalSpy>

#include "quiz_fixture.h"
#include "services/quiz/quiz_state.h"

namespace {

using namespace quiztest;

class QuizStateTest : public QuizTest {
 protected:
  QuizState& state(QuizDatabaseService::SeedSource seed = builtInSeed()) {
    if (!quiz) quiz = std::make_unique<QuizState>(*prefs, db(std::move(seed)), *rewards, progress.get(), clock, QuizRandom(5));
    return *quiz;
  }
  // Plays the level in progress with `right` of its questions answered correctly.
  void play(int right) {
    QuizState& s = state();
    const int n = int(s.currentQuestions().size());
    for (int i = 0; i < n; ++i) {
      const QuizQuestion& q = s.currentQuestions()[i];
      s.selectAnswer(i < right ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size()));
      s.nextQuestion();
    }
  }
  std::unique_ptr<QuizState> quiz;
};

TEST_F(QuizStateTest, LoadsTheDatabaseOnceAndTheStoredHistory) {
  prefs->setString(QuizState::kAttemptsKey,
                   QStringLiteral("{\"moduleId\":2,\"level\":1,\"score\":20,\"total\":20,\"timestamp\":\"2026-03-01T09:00:00.000\"}"));
  QSignalSpy changed(&state(), &QuizState::changed);
  state().load();
  state().load();
  EXPECT_TRUE(state().isLoaded());
  EXPECT_FALSE(state().usesFallbackBank());
  EXPECT_EQ(state().questions().size(), 600);
  EXPECT_EQ(state().attempts().size(), 1);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(state().isLevelUnlocked(2, 2));
  EXPECT_EQ(state().questionsForModuleLevel(4, 3).size(), 20);
}

TEST_F(QuizStateTest, FallsBackToTheBankInMemoryWhenTheDatabaseFails) {
  // A file where the folder should be: the database cannot be made.
  QFile blocker(dir->path() + QStringLiteral("/blocked"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QuizDatabaseService broken(blocker.fileName(), builtInSeed());
  QuizState s(*prefs, broken, *rewards, progress.get(), clock, QuizRandom(5));
  s.load();
  EXPECT_TRUE(s.usesFallbackBank());
  ASSERT_EQ(s.questions().size(), 600);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(s.questions()[i].id, i + 1);
  // Playing still stores the attempt; the flag and the reward are skipped.
  ASSERT_TRUE(s.startQuiz(1, 1));
  for (int i = 0; i < 20; ++i) {
    s.selectAnswer(s.currentQuestions()[i].correctIndex);
    s.nextQuestion();
  }
  EXPECT_EQ(s.attempts().size(), 1);
  EXPECT_TRUE(prefs->containsKey(QuizState::kAttemptsKey));
  EXPECT_FALSE(rewards->has(QStringLiteral("bronze")));
}

TEST_F(QuizStateTest, UnlockingAndBestScoresFollowTheHistory) {
  EXPECT_TRUE(state().isLevelUnlocked(2, 1));
  EXPECT_FALSE(state().isLevelUnlocked(2, 2));
  EXPECT_EQ(state().bestScoreForModuleLevel(2, 1), 0);
  struct Case {
    QList<QuizAttempt> history;
    bool level2Open;
    int best;
  };
  const QDateTime t = clock.now();
  const Case cases[] = {
      {{{2, 1, 19, 20, t}}, false, 95},
      {{{2, 1, 19, 20, t}, {2, 1, 20, 20, t}}, true, 100},
      {{{2, 1, 20, 20, t}, {2, 1, 3, 20, t}}, true, 100},  // a later failure keeps the level open
      {{{2, 1, 2, 3, t}}, false, 67},
      {{{2, 1, 199, 200, t}}, false, 100},  // 99.5 % shows as 100 but is no pass
      {{{3, 1, 20, 20, t}}, false, 0},
  };
  for (const Case& c : cases) {
    QStringList pieces;
    for (const QuizAttempt& a : c.history) pieces << qv::dumpJsonString(a.toJson());
    auto p = std::unique_ptr<Preferences>(Preferences::createInMemory());
    p->setString(QuizState::kAttemptsKey, pieces.join(u'|'));
    QuizState s(*p, db(), *rewards, nullptr, clock, QuizRandom(1));
    s.load();
    EXPECT_EQ(s.isLevelUnlocked(2, 2), c.level2Open) << pieces.join(u'|').toStdString();
    EXPECT_EQ(s.bestScoreForModuleLevel(2, 1), c.best) << pieces.join(u'|').toStdString();
    EXPECT_EQ(s.isLevelPassed(2, 1), c.level2Open);
  }
}

TEST_F(QuizStateTest, APerfectLevelRecordsEverything) {
  state().load();
  ASSERT_TRUE(state().startQuiz(2, 1));
  EXPECT_EQ(state().currentQuestions(), state().questionsForModuleLevel(2, 1));  // bank order, no shuffle
  QSignalSpy changed(&state(), &QuizState::changed);
  play(20);
  EXPECT_TRUE(state().isFinished());
  EXPECT_EQ(state().score(), 20);
  ASSERT_EQ(state().attempts().size(), 1);
  EXPECT_EQ(prefs->getString(QuizState::kAttemptsKey),
            QStringLiteral("{\"moduleId\":2,\"level\":1,\"score\":20,\"total\":20,\"timestamp\":\"2026-03-05T10:11:12.345\"}"));
  EXPECT_EQ(*db().passedLevels(), (QList<QPair<int, int>>{{2, 1}}));
  EXPECT_TRUE(rewards->has(QStringLiteral("bronze")));
  EXPECT_EQ(progress->quizBestScore(2), 100);
  EXPECT_TRUE(state().isLevelUnlocked(2, 2));
  EXPECT_EQ(changed.count(), 40);  // an answer and a move per question; the last move after the save

  // A failed retry after the perfect one: the flag goes back to 0 (the
  // summative test counts the level again only after the next perfect run),
  // the next level stays open, no reward, the history grows.
  ASSERT_TRUE(state().startQuiz(2, 1));
  play(19);
  EXPECT_EQ(db().passedLevels()->size(), 0);
  EXPECT_TRUE(state().isLevelUnlocked(2, 2));
  EXPECT_EQ(state().attempts().size(), 2);
  EXPECT_EQ(prefs->getString(QuizState::kAttemptsKey).count(u'|'), 1);
  EXPECT_EQ(rewards->earned(), QStringList{QStringLiteral("bronze")});
}

TEST_F(QuizStateTest, LevelFiveEarnsDiamond) {
  state().load();
  for (int level = 1; level <= 5; ++level) {
    ASSERT_TRUE(state().startQuiz(2, level)) << level;
    play(20);
  }
  EXPECT_EQ(rewards->earned(), (QStringList{"bronze", "silver", "gold", "platinum", "diamond"}));
}

TEST_F(QuizStateTest, OneAnswerPerQuestionAndNoPlayOnLockedOrEmptyLevels) {
  state().load();
  EXPECT_FALSE(state().startQuiz(1, 2));  // locked
  EXPECT_FALSE(state().currentModule());
  ASSERT_TRUE(state().startQuiz(1, 1));
  const QuizQuestion first = state().currentQuestions()[0];
  state().selectAnswer(first.correctIndex);
  state().selectAnswer((first.correctIndex + 1) % 4);
  EXPECT_EQ(state().selectedAnswer(), first.correctIndex);
  EXPECT_EQ(state().score(), 1);

  QuizDatabaseService sparse(dir->path() + QStringLiteral("/sparse"), [] {
    QList<SeedQuestion> bank = smallBank(2);
    bank.erase(std::remove_if(bank.begin(), bank.end(), [](const SeedQuestion& q) { return q.moduleId == 3; }), bank.end());
    return bank;
  });
  QuizState s(*prefs, sparse, *rewards, nullptr, clock, QuizRandom(1));
  s.load();
  EXPECT_EQ(s.questions().size(), 50);  // what the database holds, nothing topped up
  EXPECT_FALSE(s.startQuiz(3, 1));      // no questions: nothing starts
  EXPECT_FALSE(s.currentModule());
}

TEST_F(QuizStateTest, AbandoningRecordsNothing) {
  state().load();
  ASSERT_TRUE(state().startQuiz(1, 1));
  for (int i = 0; i < 19; ++i) {
    state().selectAnswer(state().currentQuestions()[i].correctIndex);
    state().nextQuestion();
  }
  state().reset();
  EXPECT_FALSE(state().currentModule());
  EXPECT_EQ(state().score(), 0);
  EXPECT_TRUE(state().attempts().isEmpty());
  EXPECT_FALSE(prefs->containsKey(QuizState::kAttemptsKey));
  EXPECT_TRUE(db().passedLevels()->isEmpty());
  EXPECT_TRUE(rewards->earned().isEmpty());
}

TEST_F(QuizStateTest, DamagedHistoryKeepsWhatReadsAndHealsOnTheNextSave) {
  const QString good1 = QStringLiteral("{\"moduleId\":1,\"level\":1,\"score\":20,\"total\":20,\"timestamp\":\"2026-03-01T09:00:00.000\"}");
  const QString good2 = QStringLiteral("{\"moduleId\":1,\"level\":2,\"score\":5,\"total\":20,\"timestamp\":\"2026-03-02T09:00:00.000\"}");
  const QString stored = good1 + QStringLiteral("|{broken|   |") + good2 + QStringLiteral("|{\"score\":\"x\"}");
  prefs->setString(QuizState::kAttemptsKey, stored);
  state().load();
  ASSERT_EQ(state().attempts().size(), 2);
  EXPECT_TRUE(state().isLevelUnlocked(1, 2));
  EXPECT_EQ(prefs->getString(QuizState::kAttemptsKey), stored);  // untouched until a save

  ASSERT_TRUE(state().startQuiz(1, 2));
  play(20);
  EXPECT_EQ(prefs->getString(QuizState::kDamagedKey), stored);
  const QStringList pieces = prefs->getString(QuizState::kAttemptsKey).split(u'|');
  ASSERT_EQ(pieces.size(), 3);
  EXPECT_EQ(pieces[0], good1);
  EXPECT_EQ(pieces[1], good2);
}

}  // namespace
