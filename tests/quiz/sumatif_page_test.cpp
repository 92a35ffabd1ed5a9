// The summative test page on the offscreen platform: locked while loading
// and until all levels pass, the lock read again on opening, the last-result
// card, a test answered by keyboard, the grade and banner, the history rows
// and the report copied for the teacher.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "models/rewards.h"
#include "pages/quiz/quiz_widgets.h"
#include "pages/quiz/sumatif_test_page.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/quiz/quiz_database.h"
#include "services/quiz/sumatif_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/snack_bar.h"

namespace {

struct Fixture {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  FixedClock clock{QDateTime(QDate(2026, 3, 5), QTime(9, 30))};
  AppScope scope{*prefs, clock};
  QStackedWidget stack;
  Router router{&stack};
  Fixture() {
    scope.setReduceMotion(true);
    scope.setRouter(&router);
    router.setTransitionMs(0);
    stack.resize(1000, 800);
    router.push(new QWidget, "base");
    stack.show();
  }
  void passAll(int count = 30) {
    int n = 0;
    for (int m = 1; m <= 6; ++m)
      for (int l = 1; l <= 5; ++l) scope.quizDatabase().setLevelPassed(m, l, n++ < count);
  }
  SumatifTestPage* open() {
    auto* page = new SumatifTestPage(scope);
    router.push(page, "sumatif");
    return page;
  }
  void answer(SumatifTestPage* page, int right) {
    SumatifTestState& s = scope.sumatifState();
    const int n = int(s.currentQuestions().size());
    for (int i = 0; i < n; ++i) {
      const QuizQuestion& q = s.currentQuestions()[s.currentIndex()];
      QTest::keyClick(page, Qt::Key(Qt::Key_A + (i < right ? q.correctIndex : (q.correctIndex + 1) % int(q.options.size()))));
    }
  }
};

TEST(SumatifPage, LockedWhileLoadingAndUntilEveryLevelPasses) {
  Fixture f;
  f.passAll(29);
  SumatifTestPage* page = f.open();
  EXPECT_EQ(page->view(), SumatifTestPage::View::locked);  // the load has not run yet
  QApplication::processEvents();
  EXPECT_EQ(page->view(), SumatifTestPage::View::locked);
  f.router.pop();
  f.passAll(30);
  page = f.open();  // opening again reads the lock anew
  QApplication::processEvents();
  EXPECT_EQ(page->view(), SumatifTestPage::View::start);
  EXPECT_EQ(page->lastResultText(), QString());
}

TEST(SumatifPage, ATestByKeyboardGradedWithBannerHistoryAndReport) {
  Fixture f;
  f.passAll();
  f.prefs->setString(SumatifTestState::kHistoryKey,
                     QStringLiteral("[{\"score\":20,\"total\":30,\"timestamp\":\"2026-03-01T08:00:00.000\"}]"));
  SumatifTestPage* page = f.open();
  QApplication::processEvents();
  ASSERT_EQ(page->view(), SumatifTestPage::View::start);
  EXPECT_EQ(page->lastResultText(), QStringLiteral("20/30 (67%)"));
  QTest::keyClick(page, Qt::Key_Return);
  ASSERT_EQ(page->view(), SumatifTestPage::View::test);
  EXPECT_EQ(page->progressText(), QStringLiteral("1/30"));
  // The first question is drawn at random; the bank has questions of two to five options.
  EXPECT_GE(page->options().size(), 2);
  EXPECT_LE(page->options().size(), 5);
  f.answer(page, 30);
  ASSERT_EQ(page->view(), SumatifTestPage::View::result);
  EXPECT_EQ(page->percentText(), QStringLiteral("100%"));
  EXPECT_EQ(page->gradeText(), QStringLiteral("A"));
  EXPECT_EQ(page->scoreLine(), QStringLiteral("30 dari 30 soal benar"));
  EXPECT_EQ(page->messageText(), QStringLiteral("Luar biasa!"));
  EXPECT_TRUE(page->goldBannerShown());  // the state tells the page once the reward is held
  EXPECT_EQ(page->historyRows(), (QStringList{QStringLiteral("30/30 (100%) 5/3/2026"), QStringLiteral("20/30 (67%) 1/3/2026")}));

  QApplication::clipboard()->clear();
  page->shareButton()->click();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("📝 *Hasil Tes Sumatif - Quorvane*\n━━━━━━━━━━━━━━━\nNilai: 30/30\nPersentase: 100%\nGrade: A\n"
                           "Tanggal: 5/3/2026\n━━━━━━━━━━━━━━━\n*Catatan Guru:* _________________\n"));
  ASSERT_NE(SnackBar::current(page), nullptr);
  EXPECT_EQ(SnackBar::current(page)->text(), QStringLiteral("Hasil disalin. Tempel di pesan untuk guru."));
  EXPECT_EQ(page->shareButton()->text(), QStringLiteral("Salin Hasil untuk Guru"));

  // Six more tests: the history shows the five newest.
  for (int k = 0; k < 6; ++k) {
    page->retryButton()->click();
    f.answer(page, 17);
  }
  EXPECT_EQ(page->gradeText(), QStringLiteral("D"));
  EXPECT_EQ(page->percentText(), QStringLiteral("57%"));
  EXPECT_FALSE(page->goldBannerShown());
  EXPECT_EQ(page->historyRows().size(), 5);
  EXPECT_EQ(page->historyRows().first(), QStringLiteral("17/30 (57%) 5/3/2026"));
}

TEST(SumatifPage, TheFifthOptionIsAnsweredWithE) {
  // One generated question has five options; the drawing is random, so tests
  // are started until one of them comes up (about every second test).
  Fixture f;
  f.passAll();
  SumatifTestPage* page = f.open();
  QApplication::processEvents();
  SumatifTestState& s = f.scope.sumatifState();
  bool met = false;
  for (int attempt = 0; attempt < 60 && !met; ++attempt) {
    if (page->view() == SumatifTestPage::View::start) page->startButton()->click();
    else page->retryButton()->click();
    ASSERT_EQ(page->view(), SumatifTestPage::View::test);
    while (!s.isFinished()) {
      const int i = s.currentIndex();
      const QuizQuestion& q = s.currentQuestions()[i];
      const bool wide = q.options.size() == 5;
      QTest::keyClick(page, Qt::Key(wide ? Qt::Key_E : Qt::Key_A));
      ASSERT_TRUE(s.isFinished() || s.currentIndex() == i + 1) << "question " << i << " took no answer";
      met = met || wide;
    }
  }
  EXPECT_TRUE(met);
  EXPECT_EQ(page->view(), SumatifTestPage::View::result);
}

TEST(SumatifPage, OneAttemptShowsNoHistory) {
  Fixture f;
  f.passAll();
  SumatifTestPage* page = f.open();
  QApplication::processEvents();
  page->startButton()->click();
  f.answer(page, 23);
  EXPECT_EQ(page->gradeText(), QStringLiteral("B"));
  EXPECT_EQ(page->percentText(), QStringLiteral("77%"));
  EXPECT_TRUE(page->historyRows().isEmpty());  // the attempt just finished is the only one
  QTest::keyClick(page, Qt::Key_Escape);
  EXPECT_NE(f.router.currentScreen(), static_cast<QWidget*>(page));
}

}  // namespace
