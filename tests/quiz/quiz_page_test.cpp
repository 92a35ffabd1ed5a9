// The quiz page and its player on the offscreen platform: the layout at
// 900/899 px, the level states the desktop panel shows, locked levels and
// cards taking no clicks, the two-step back, a level played by keyboard to
// each kind of result, the English twins, and an empty level.
#include <QApplication>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "models/rewards.h"
#include "pages/quiz/quiz_page.h"
#include "pages/quiz/quiz_page_parts.h"
#include "pages/quiz/quiz_player.h"
#include "pages/quiz/quiz_widgets.h"
#include "quiz_fixture.h"
#include "services/learning/module_state.h"
#include "services/quiz/quiz_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"

namespace {

using quiztest::RawDb;

// Drives the quiz page the way a user does, through key presses, clicks and window widths, and
// reads the outcome from the widgets and from the quiz state behind them. The fixture puts a plain
// base screen on the router so that the quiz page has something to go back to, and open() pushes
// the page on top. History that a test needs is played straight into the state before open(), so
// the page is built with it. Reduced motion and a transition time of 0 keep animations out of the
// way, and events are processed after each key so that the checks see the updated widgets.
struct Fixture {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope{*prefs};
  QStackedWidget stack;
  Router router{&stack};
  QuizPage* page = nullptr;
  explicit Fixture(int width = 1280) {
    scope.setReduceMotion(true);
    scope.setRouter(&router);
    router.setTransitionMs(0);
    stack.resize(width, 800);
    router.push(new QWidget, "base");
    stack.show();
  }
  QuizState& quiz() { return scope.quizState(); }
  QuizPage& open() {
    page = new QuizPage(scope);
    router.push(page, "quiz");
    QApplication::processEvents();
    return *page;
  }
  // Sends the key to the child that holds the page's focus, or to the page itself if there is
  // none. A test can therefore choose the receiver by calling setFocus() first.
  void key(int k) {
    QTest::keyClick(page->focusWidget() ? page->focusWidget() : page, Qt::Key(k));
    QApplication::processEvents();
  }
  // Plays the level in progress by keyboard: `right` answers right, then Enter.
  void playByKeys(int right) {
    // The count is read once, before the loop, because the last Enter ends the level.
    const int n = int(quiz().currentQuestions().size());
    for (int i = 0; i < n; ++i) {
      const QuizQuestion& q = quiz().currentQuestions()[i];
      // A wrong pick is the option after the right one, wrapping round: with 4 options and the
      // right one at 3, (3 + 1) % 4 gives 0. Key_A + 0 is then the A key.
      const int pick = i < right ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size());
      key(Qt::Key_A + pick);
      key(Qt::Key_Return);
    }
  }
  // Plays a level on the state alone, without a page, and leaves its attempt in the history.
  // Levels have to be played in order, since startQuiz() refuses a locked one. A failing ASSERT
  // ends only this helper, not the test that called it.
  void playDirect(int module, int level, int right) {
    quiz().load();
    ASSERT_TRUE(quiz().startQuiz(module, level));
    const int n = int(quiz().currentQuestions().size());
    for (int i = 0; i < n; ++i) {
      const QuizQuestion& q = quiz().currentQuestions()[i];
      quiz().selectAnswer(i < right ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size()));
      quiz().nextQuestion();
    }
    // Leaves the finished level, so that a page opened afterwards starts on the list; the recorded
    // attempt stays.
    quiz().reset();
  }
};

TEST(QuizPage, LayoutFollowsTheWidthAndALevelCarriesAcross) {
  Fixture f(900);
  QuizPage& page = f.open();
  EXPECT_TRUE(page.isDesktopLayout());
  f.stack.resize(899, 800);
  QApplication::processEvents();
  ASSERT_FALSE(page.isDesktopLayout());
  EXPECT_EQ(page.mobile()->title(), QStringLiteral("Kuis Interaktif"));
  EXPECT_EQ(page.mobile()->cards().size(), 6);

  ASSERT_TRUE(f.quiz().startQuiz(1, 1));
  // Answering before the resize gives the new layout something to carry over: it must show
  // question 1 with its feedback, taken from the state and not from the old widgets.
  f.quiz().selectAnswer(0);
  f.stack.resize(1000, 800);
  QApplication::processEvents();
  ASSERT_TRUE(page.isDesktopLayout());
  ASSERT_NE(page.player(), nullptr);
  EXPECT_EQ(page.player()->progressText(), QStringLiteral("Soal 1 dari 20"));
  EXPECT_FALSE(page.player()->feedback()->isHidden());
}

TEST(QuizPage, DesktopPanelShowsTheLevelStates) {
  Fixture f;
  // 20 of 20 passes level 1 and opens level 2; 15 of 20 is 75% and no pass, so level 3 stays
  // locked.
  f.playDirect(1, 1, 20);
  f.playDirect(1, 2, 15);
  QuizPage& page = f.open();
  DesktopQuizView* d = page.desktop();
  ASSERT_NE(d, nullptr);
  struct Case {
    int level;
    const char* lockRow;
    const char* best;
    bool passed;
    const char* start;
    bool startEnabled;
  };
  const Case cases[] = {
      {1, "Terbuka", "Skor terbaik: 100%", true, "Kerjakan Ulang", true},
      {2, "Terbuka", "Skor terbaik: 75%", false, "Mulai Kuis", true},  // 15 of 20: shown, not passed
      {3, "Selesaikan level sebelumnya", "Skor terbaik: 0%", false, "Mulai Kuis", false},
  };
  for (const Case& c : cases) {
    if (d->levelChips()[c.level - 1]->look().unlocked) d->selectLevel(c.level);
    else d->levelChips()[c.level - 1]->click();  // a locked chip takes no click
    // The click on the locked chip must leave the selection of the case before it, so the order of
    // the cases matters.
    if (c.level == 3) {
      EXPECT_EQ(d->selectedLevel(), 2);
    }
    if (c.level == 3) continue;
    EXPECT_EQ(d->lockRowText(), QString::fromUtf8(c.lockRow)) << c.level;
    EXPECT_EQ(d->bestRowText(), QString::fromUtf8(c.best)) << c.level;
    EXPECT_EQ(d->passedTagShown(), c.passed) << c.level;
    EXPECT_EQ(d->startButton()->text(), QString::fromUtf8(c.start)) << c.level;
    EXPECT_EQ(d->startButton()->isEnabled(), c.startEnabled) << c.level;
  }
  EXPECT_EQ(d->levelChips()[0]->label(), QStringLiteral("Level 1  100%"));
  EXPECT_EQ(d->questionRows().size(), 20);

  // Level 2 stays selected in a module where it is locked.
  d->selectModule(2);
  // Index 2 is module 3, where nothing has been played, so its level 2 is locked although the same
  // level is open in module 1.
  EXPECT_EQ(d->selectedLevel(), 2);
  EXPECT_EQ(d->lockRowText(), QStringLiteral("Selesaikan level sebelumnya"));
  EXPECT_FALSE(d->startButton()->isEnabled());
}

TEST(QuizPage, LockedCardsTakeNoClicksAndBackGoesInTwoSteps) {
  Fixture f;
  QuizPage& page = f.open();
  DesktopQuizView* d = page.desktop();
  d->selectModule(1);
  f.key(Qt::Key_Return);  // starts the selected level (module 2, level 1)
  ASSERT_EQ(f.quiz().currentModule(), 2);
  ASSERT_NE(page.player(), nullptr);
  // While a level of module 2 is in progress its own card is the active one and another module's
  // card is locked, so the click below must not move the selection.
  EXPECT_TRUE(d->cards()[3]->isLocked());
  EXPECT_TRUE(d->cards()[1]->isActive());
  QTest::mouseClick(d->cards()[3], Qt::LeftButton);
  EXPECT_EQ(d->selectedModuleIndex(), 1);

  // Five answers put the player in the middle of the level, so Escape has real progress to throw
  // away.
  for (int i = 0; i < 5; ++i) {
    f.key(Qt::Key_A);
    f.key(Qt::Key_Return);
  }
  f.key(Qt::Key_Escape);  // first step: the level is abandoned, nothing recorded
  EXPECT_FALSE(f.quiz().currentModule());
  EXPECT_TRUE(f.quiz().attempts().isEmpty());
  EXPECT_TRUE(f.scope.quizDatabase().passedLevels()->isEmpty());
  EXPECT_EQ(f.router.currentScreen(), &page);
  EXPECT_EQ(page.player(), nullptr);
  EXPECT_EQ(d->selectedModuleIndex(), 1);
  f.key(Qt::Key_Escape);  // second step: the page closes
  // The page is compared by address only; nothing is read from it after it has closed.
  EXPECT_NE(f.router.currentScreen(), static_cast<QWidget*>(&page));
}

TEST(QuizPage, KeyboardPicksModulesAndLevelsBeforeStarting) {
  Fixture f;
  // A perfect level 1 opens level 2 of module 1, which gives the Right key below one open and one
  // locked level to meet.
  f.playDirect(1, 1, 20);
  QuizPage& page = f.open();
  DesktopQuizView* d = page.desktop();
  f.key(Qt::Key_Down);
  f.key(Qt::Key_Down);
  EXPECT_EQ(d->selectedModuleIndex(), 2);
  f.key(Qt::Key_Up);
  f.key(Qt::Key_Up);
  f.key(Qt::Key_Right);  // module 1: level 2 is open
  EXPECT_EQ(d->selectedLevel(), 2);
  f.key(Qt::Key_Right);  // level 3 is locked: the selection stays
  EXPECT_EQ(d->selectedLevel(), 2);
  // Focus on the card makes key() send Enter there instead of to the page.
  d->cards()[4]->setFocus();
  f.key(Qt::Key_Return);  // a focused card takes Enter: it selects, nothing starts
  EXPECT_EQ(d->selectedModuleIndex(), 4);
  EXPECT_FALSE(f.quiz().currentModule());
  // Hands the keyboard back to the page, where Enter starts a level. Level 1 is chosen again
  // because the selection was still on level 2, which is locked in module 5.
  page.setFocus();
  d->selectLevel(1);
  f.key(Qt::Key_Return);
  EXPECT_EQ(f.quiz().currentModule(), 5);
  EXPECT_EQ(f.quiz().currentLevel(), 1);
}

TEST(QuizPage, PlayedByKeyboardToEachResult) {
  Fixture f;
  QuizPage& page = f.open();
  f.key(Qt::Key_Return);
  QuizPlayer* player = page.player();
  ASSERT_NE(player, nullptr);

  // A wrong answer: marks, feedback, one answer only.
  const QuizQuestion first = f.quiz().currentQuestions()[0];
  const int wrong = (first.correctIndex + 1) % 4;
  f.key(Qt::Key_A + wrong);
  EXPECT_EQ(player->options()[wrong]->mark(), OptionTile::Mark::wrong);
  EXPECT_EQ(player->options()[first.correctIndex]->mark(), OptionTile::Mark::correct);
  EXPECT_EQ(player->feedback()->tag(), QStringLiteral("Kurang Tepat"));
  EXPECT_EQ(player->feedback()->text(), first.explanation);
  EXPECT_EQ(player->nextButton()->text(), QStringLiteral("Soal Selanjutnya"));
  // The question is already answered, so the right option chosen now must not add a point.
  f.key(Qt::Key_A + first.correctIndex);
  EXPECT_EQ(f.quiz().score(), 0);
  f.key(Qt::Key_Return);
  // The rest right: 19 of 20.
  for (int i = 1; i < 20; ++i) {
    const QuizQuestion& q = f.quiz().currentQuestions()[i];
    f.key(Qt::Key_A + q.correctIndex);
    // The label has to be read between the answer and Enter, because that Enter replaces the last
    // question with the result.
    if (i == 19) {
      EXPECT_EQ(player->nextButton()->text(), QStringLiteral("Lihat Hasil"));
    }
    f.key(Qt::Key_Return);
  }
  ASSERT_TRUE(player->showsResult());
  EXPECT_EQ(player->resultTitle(), QStringLiteral("Belum Lulus"));
  EXPECT_EQ(player->resultCount(), QStringLiteral("19 dari 20 benar"));
  EXPECT_EQ(player->resultMessage(), QStringLiteral("Jawab semua soal dengan benar untuk lulus!"));
  EXPECT_EQ(player->resultButton()->text(), QStringLiteral("Coba Lagi"));
  EXPECT_FALSE(player->confettiShown());
  f.key(Qt::Key_Return);  // Coba Lagi: the same level from its first question
  EXPECT_EQ(f.quiz().currentLevel(), 1);
  EXPECT_EQ(f.quiz().currentIndex(), 0);
  EXPECT_EQ(f.quiz().score(), 0);
  EXPECT_FALSE(player->showsResult());

  f.playByKeys(20);
  EXPECT_EQ(player->resultTitle(), QStringLiteral("Level Selesai!"));
  EXPECT_EQ(player->resultMessage(), QStringLiteral("Level 2 sudah terbuka!"));
  EXPECT_EQ(player->resultButton()->text(), QStringLiteral("Level 2"));
  EXPECT_TRUE(player->confettiShown());
  // The best score rises from the 95 of the first run (19 of 20) to 100.
  EXPECT_EQ(f.scope.progressTracker().quizBestScore(1), 100);
  EXPECT_TRUE(f.scope.rewards().has(QStringLiteral("bronze")));
  f.key(Qt::Key_Return);
  EXPECT_EQ(f.quiz().currentLevel(), 2);
  // Enter on a result goes on to the next level. It is left out after level 5, so that the final
  // result stays up for the checks below.
  for (int level = 2; level <= 5; ++level) {
    f.playByKeys(20);
    if (level < 5) f.key(Qt::Key_Return);
  }
  EXPECT_EQ(player->resultMessage(), QStringLiteral("Semua level selesai!"));
  EXPECT_EQ(player->resultButton()->text(), QStringLiteral("Kembali ke Daftar Kuis"));
  f.key(Qt::Key_Return);
  EXPECT_FALSE(f.quiz().currentModule());
  EXPECT_EQ(page.desktop()->cards()[0]->accessibleDescription(), QStringLiteral("5/5 level"));
}

TEST(QuizPage, EnglishTwinsOnlyWhereThePlayerHasThem) {
  Fixture f;
  f.scope.localeController().setLocale(AppLocale{"en", "US"});
  f.scope.setSystemLocale(AppLocale{"en", "US"});
  QuizPage& page = f.open();
  f.key(Qt::Key_Return);
  QuizPlayer* player = page.player();
  f.key(Qt::Key_A + (f.quiz().currentQuestions()[0].correctIndex + 1) % 4);
  EXPECT_EQ(player->nextButton()->text(), QStringLiteral("Next Question"));
  // The tag and the progress line stay Indonesian under an English locale, while the button beside
  // them changes; the mix is what this test pins down.
  EXPECT_EQ(player->feedback()->tag(), QStringLiteral("Kurang Tepat"));
  EXPECT_EQ(player->progressText(), QStringLiteral("Soal 1 dari 20"));
  f.key(Qt::Key_Return);
  for (int i = 1; i < 20; ++i) {
    f.key(Qt::Key_A + f.quiz().currentQuestions()[i].correctIndex);
    if (i == 19) {
      EXPECT_EQ(player->nextButton()->text(), QStringLiteral("View Result"));
    }
    f.key(Qt::Key_Return);
  }
  EXPECT_EQ(player->resultCount(), QStringLiteral("19 of 20 correct"));
  EXPECT_EQ(player->resultButton()->text(), QStringLiteral("Coba Lagi"));
  // Switching the language while the result shows redraws it in Indonesian.
  f.scope.localeController().setLocale(AppLocale{"id", "ID"});
  QApplication::processEvents();
  // The player is asked for afresh instead of through the earlier pointer, so the check also holds
  // if the switch builds a new one.
  ASSERT_NE(page.player(), nullptr);
  EXPECT_EQ(page.player()->resultCount(), QStringLiteral("19 dari 20 benar"));
}

TEST(QuizPage, SmallScreenBadgesStartOnlyOpenLevels) {
  Fixture f(899);
  QuizPage& page = f.open();
  MobileQuizView* m = page.mobile();
  ASSERT_NE(m, nullptr);
  MobileModuleCard* card = m->cards()[1];
  EXPECT_EQ(card->progressText(), QStringLiteral("0/5 Level Selesai 0%"));
  // Badges count from 0, so index 1 is level 2; module 2 has no history, which keeps it locked.
  QTest::mouseClick(card->badges()[1], Qt::LeftButton);  // level 2, locked
  EXPECT_FALSE(f.quiz().currentModule());
  QTest::mouseClick(card->badges()[0], Qt::LeftButton);
  EXPECT_EQ(f.quiz().currentModule(), 2);
  EXPECT_TRUE(m->levelChipShown());
  EXPECT_EQ(m->title(), QStringLiteral("Level 1"));
  ASSERT_NE(page.player(), nullptr);
  EXPECT_EQ(page.player()->backToList(), nullptr);  // the bar carries the back control
  QTest::mouseClick(m->backButton(), Qt::LeftButton);
  EXPECT_FALSE(f.quiz().currentModule());
  EXPECT_EQ(m->title(), QStringLiteral("Kuis Interaktif"));
}

TEST(QuizPage, LevelWithoutQuestionsCannotStart) {
  Fixture f;
  // Opening first creates and seeds the file. A short bank is refilled only at open, and this
  // service is now open, so the rows deleted below stay away when the page loads.
  ASSERT_TRUE(f.scope.quizDatabase().database());
  {
    RawDb raw(f.scope.quizDatabase().filePath());
    ASSERT_TRUE(raw.exec(QStringLiteral("DELETE FROM quiz_questions WHERE module_id = 3 AND level = 1")));
  }
  QuizPage& page = f.open();
  page.desktop()->selectModule(2);
  EXPECT_EQ(page.desktop()->emptyListText(), QStringLiteral("Belum ada soal untuk level ini"));
  EXPECT_FALSE(page.desktop()->startButton()->isEnabled());
  // Enter is a second way to start a level, so it has to refuse as the disabled button does.
  f.key(Qt::Key_Return);
  EXPECT_FALSE(f.quiz().currentModule());
}

}  // namespace
