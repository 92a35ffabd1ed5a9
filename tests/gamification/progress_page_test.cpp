// The progress page: its figures and colour bands from the tracker, the
// module rows from the module marks, the 899/900 layout switch, live
// rebuilds and the keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "models/progress_model.h"
#include "pages/gamification/gami_widgets.h"
#include "pages/gamification/progress_page.h"
#include "services/core/preferences.h"
#include "services/gamification/progress_summary.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"

namespace {

TEST(ProgressSummary, FiguresFromTheTracker) {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  ProgressTracker tracker(*prefs);
  tracker.load();
  ProgressFigures f = progress_summary::figures(tracker);
  EXPECT_EQ(f.percent, 0);
  EXPECT_EQ(f.total, 0);
  EXPECT_EQ(f.average, "-");
  tracker.saveQuizScore(2, 18, 20);  // 90
  tracker.saveQuizScore(5, 15, 20);  // 75
  tracker.saveQuizScore(3, 0, 20);   // known, no quiz row
  f = progress_summary::figures(tracker);
  // A score of 0 makes module 3 known to the tracker, so it counts in the total, but it gets no
  // quiz row and stays out of the average.
  EXPECT_EQ(f.total, 3);
  ASSERT_EQ(f.quizRows.size(), 2);
  EXPECT_EQ(f.quizRows[0].moduleId, 2);
  EXPECT_EQ(f.quizRows[1].moduleId, 5);
  // (90 + 75) / 2 is 82.5 and is shown as 82, unlike the percent below, which rounds up. Counting
  // module 3 would have given 55.
  EXPECT_EQ(f.average, "82%");
  // Percent rounds halves away from zero: 1 of 8 modules is 13 %.
  for (int id = 10; id < 15; ++id) tracker.saveQuizScore(id, 1, 2);
  // Modules 2, 3 and 5 plus 10 to 14 make eight known modules. One completed is 12.5 %, shown as
  // 13.
  tracker.markModuleCompleted(2);
  EXPECT_EQ(progress_summary::figures(tracker).percent, 13);
}

TEST(ProgressSummary, ColourBands) {
  // The values sit on both sides of the limits at 80 and 50. The functions part ways below 50,
  // where the header turns white, the sidebar violet and the bar red. The history text has only
  // two colours here, green from 80 and a darker orange below. The constants include the alpha
  // byte because rgba() returns it.
  struct Case {
    int value;
    QRgb header, sidebar, bar, history;
  } cases[] = {
      {80, 0xFF43E97B, 0xFF43E97B, 0xFF43E97B, 0xFF43E97B}, {79, 0xFFFFB74D, 0xFFFFB74D, 0xFFFFB74D, 0xFFF57C00},
      {50, 0xFFFFB74D, 0xFFFFB74D, 0xFFFFB74D, 0xFFF57C00}, {49, 0xFFFFFFFF, 0xFF6C63FF, 0xFFEF5350, 0xFFF57C00},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(progress_summary::headerColor(c.value).rgba(), c.header) << c.value;
    EXPECT_EQ(progress_summary::sidebarColor(c.value).rgba(), c.sidebar) << c.value;
    EXPECT_EQ(progress_summary::scoreBarColor(c.value).rgba(), c.bar) << c.value;
    EXPECT_EQ(progress_summary::historyTextColor(c.value).rgba(), c.history) << c.value;
  }
}

// Members are built in declaration order and some take an earlier one: the scope needs the
// preferences and the router needs the stack. Keep that order when adding members.
struct PageFixture {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope{*prefs};
  QStackedWidget stack;
  Router router{&stack};
  ProgressPage* page = nullptr;
  // Without motion or transition time a page change needs no waiting beyond processEvents(). The
  // base page stays underneath, so a depth of 1 means that the tested page has closed.
  PageFixture() {
    scope.setReduceMotion(true);
    scope.setRouter(&router);
    router.setTransitionMs(0);
    router.push(new QWidget, "base");
    scope.progressTracker().load();
    scope.moduleState().load();
  }
  // The stack gets its size before the page is built and pushed, so the page starts in the layout
  // for that width. Calling it again pushes a new page and points text() at it.
  ProgressPage& open(int width) {
    stack.resize(width, 800);
    stack.show();
    page = new ProgressPage(scope);
    router.push(page, "progress");
    QApplication::processEvents();
    return *page;
  }
  // Gives an empty text when the label is missing, so the comparison fails instead of the test
  // crashing.
  QString text(const char* name) {
    auto* l = page->findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QString();
  }
};

TEST(ProgressPage, NothingYet) {
  PageFixture f;
  ProgressPage& p = f.open(1280);
  EXPECT_EQ(f.text("progressHeaderLine"), "0/0 modul selesai");
  EXPECT_EQ(f.text("overallLine"), "0 dari 0 modul selesai");
  EXPECT_EQ(f.text("statQuizzes"), "0");
  EXPECT_EQ(f.text("statAverage"), "-");
  // The rows come from the module state, which lists its modules even while the tracker knows
  // none. That is why the page can read 0/0 and still show rows.
  const auto rows = p.findChildren<QWidget*>(QRegularExpression("^moduleRow_"));
  EXPECT_EQ(rows.size(), f.scope.moduleState().modules().size());
  for (QWidget* row : rows) {
    EXPECT_EQ(row->findChild<QLabel*>("moduleMark")->property("tint").toString(), "#9e9e9e");
    EXPECT_FALSE(row->findChild<QLabel*>("moduleScore"));
  }
  EXPECT_TRUE(p.findChild<QWidget*>("historyEmpty"));
}

TEST(ProgressPage, TwoQuizzesAndMarksFromTheirOwnSources) {
  PageFixture f;
  ProgressPage& p = f.open(1280);
  ProgressTracker& t = f.scope.progressTracker();
  t.saveQuizScore(1, 18, 20);
  t.saveQuizScore(2, 15, 20);
  // Module 3 done in the module marks only: a green check, no count.
  f.scope.moduleState().toggleCompleted(3);
  // The scores were saved with the page already open. The events must run before the page shows
  // the new figures.
  QApplication::processEvents();
  EXPECT_EQ(f.text("statQuizzes"), "2");
  EXPECT_EQ(f.text("statAverage"), "82%");
  // Only modules 1 and 2 are known to the tracker. Module 3 was marked in the module state, so it
  // raises neither number.
  EXPECT_EQ(f.text("statModules"), "0/2");
  struct Row {
    int id;
    QString score;
    QRgb bar;
  } rows[] = {{1, "Skor terbaik: 90%", 0xFF43E97B}, {2, "Skor terbaik: 75%", 0xFFFFB74D}};
  for (const Row& r : rows) {
    QWidget* row = p.findChild<QWidget*>(QStringLiteral("moduleRow_%1").arg(r.id));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->findChild<QLabel*>("moduleScore")->text(), r.score);
    EXPECT_EQ(row->findChild<LinearBarWidget*>("moduleBar")->fillColor().rgba(), r.bar);
    EXPECT_TRUE(p.findChild<QWidget*>(QStringLiteral("historyRow_%1").arg(r.id)));
  }
  EXPECT_TRUE(p.findChild<QWidget*>("moduleRow_3")->property("done").toBool());
  EXPECT_FALSE(p.findChild<QWidget*>("historyEmpty"));
  // One module marked through the tracker: 50 %, the sidebar ring orange.
  t.markModuleCompleted(1);
  QApplication::processEvents();
  auto* ring = p.findChild<ProgressRingWidget*>("progressRing");
  EXPECT_EQ(ring->mainText(), "50%");
  EXPECT_EQ(ring->fillColor().rgba(), 0xFFFFB74Du);
}

TEST(ProgressPage, LayoutAt900AndKeys) {
  struct Case {
    int width;
    bool desktop;
  } cases[] = {{900, true}, {899, false}};
  for (const Case& c : cases) {
    PageFixture f;
    ProgressPage& p = f.open(c.width);
    // 900 is the first desktop width. The sidebar belongs to the wide layout and the header to the
    // narrow one, and the two must not appear together.
    EXPECT_EQ(p.isDesktopLayout(), c.desktop) << c.width;
    EXPECT_EQ(bool(p.findChild<QWidget*>("progressSidebar")), c.desktop);
    EXPECT_EQ(bool(p.findChild<QWidget*>("progressHeader")), !c.desktop);
    // Tab reaches the back button, Enter on it closes.
    p.setFocus();
    QTest::keyClick(&p, Qt::Key_Tab);
    auto* back = p.findChild<QToolButton*>("progressBack");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->hasFocus());
    // Space presses a focused button, and keyClick sends both the press and the release that a
    // click needs.
    QTest::keyClick(back, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(f.router.depth(), 1);
    // The first page is closed by now, so a second one is opened to try Escape. From here on use
    // f.page, not p.
    f.open(c.width);
    QTest::keyClick(f.page, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(f.router.depth(), 1);
  }
}

}  // namespace
