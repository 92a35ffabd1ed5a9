// The points page: its controller's texts and rules (sync chip rows, ages,
// profile figures, the category note), one refresh for two presses against
// the loopback server, and the page itself — layout by width, badge cells,
// the board's rows, the stale banner, keys.
#include <QApplication>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "pages/gamification/gamification_page.h"
#include "points_fixture.h"
#include "services/gamification/gamification_page_controller.h"
#include "shell/app_scope.h"
#include "shell/router.h"

namespace {

using C = GamificationPageController;

TEST(PointsPageRules, SyncChipRowsInOrder) {
  // A fixed Jakarta time; the last row converts it to local time for its expected text, so the
  // test holds in whatever zone the machine runs.
  const QDateTime at = jakarta(2024, 5, 6, 7, 5);
  struct Case {
    bool loading;
    int pending;
    std::optional<QDateTime> last;
    QString text;
    QRgb fg;
  } cases[] = {
      {true, 3, at, "⏳ Menyinkronkan…", 0xFF1565C0},
      {false, 1, at, "⏳ 1 event menunggu dikirim", 0xFFB26A00},
      {false, 3, std::nullopt, "⏳ 3 event menunggu dikirim", 0xFFB26A00},
      {false, 0, std::nullopt, "Belum tersinkron — butuh internet", 0xFF6B7280},
      {false, 0, at, "✓ Tersinkron pukul " + C::hhmm(at.toLocalTime()), 0xFF2E7D32},
  };
  for (const Case& c : cases) {
    // The first state that applies wins: loading hides a queue of 3, and a queue hides the last
    // sync time. Only with neither does that time decide between the last two texts.
    const SyncChipLook look = C::syncChip(c.loading, c.pending, c.last);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.foreground.rgba(), c.fg) << c.text.toStdString();
  }
  EXPECT_EQ(C::hhmm(QDateTime(QDate(2024, 1, 1), QTime(7, 5))), "07:05");
}

TEST(PointsPageRules, AgesTruncateAtEachUnit) {
  const QDateTime now = jakarta(2024, 5, 6, 12, 0);
  struct Case {
    qint64 secondsAgo;
    QString text;
  } cases[] = {{0, "baru saja"},     {59, "baru saja"},        {60, "1 mnt lalu"},   {3599, "59 mnt lalu"},
               {3600, "1 jam lalu"}, {23 * 3600 + 3599, "23 jam lalu"}, {24 * 3600, "1 hari lalu"}, {49 * 3600, "2 hari lalu"}};
  // The cases sit on both sides of each unit's edge: 59 and 60 seconds, 3599 and 3600, and 86399
  // and 86400. Remainders are dropped, so 49 hours read as 2 days.
  for (const Case& c : cases) EXPECT_EQ(C::fmtTime(now.addSecs(-c.secondsAgo), now), c.text) << c.secondsAgo;
  LeaderboardData board;
  // A board without a fetch time has no age to show, so the text asks for a reload instead.
  EXPECT_EQ(C::staleText(board, now), "Offline — muat ulang saat online");
  board.fetchedAt = now.addSecs(-49 * 3600);
  EXPECT_EQ(C::staleText(board, now), "Offline — data terakhir 2 hari lalu");
}

TEST(PointsPageRules, ProfileFigures) {
  GamificationState state;
  state.xp = 250;
  state.streak = 4;
  ProfileFigures f = C::profile(state, std::nullopt);
  // Level 2 starts at 100 points and is 200 wide, so 250 points are 150 into it and the bar stands
  // at 150 / 200 = 0.75.
  EXPECT_EQ(f.level, 2);
  EXPECT_EQ(f.into, 150);
  EXPECT_EQ(f.width, 200);
  EXPECT_DOUBLE_EQ(f.progress, 0.75);
  EXPECT_EQ(f.progressLine, "150 / 200 Poin menuju Level Jago 3");
  EXPECT_EQ(f.pointsLine, "250 Poin Jago");
  EXPECT_EQ(f.streakChip, "🔥 4 Hari Berturut-turut");
  // Without a board there is no rank to show, and the chip text stays empty.
  EXPECT_TRUE(f.rankChip.isEmpty());
  LeaderboardData board;
  LeaderboardEntry other, me;
  other.rank = 1;
  me.rank = 7;
  me.isMe = true;
  board.entries = {other, me};
  // The rank comes from the entry marked isMe, here the second in the list, and is its rank field,
  // not its position.
  EXPECT_EQ(C::profile(state, board).rankChip, "🥇 Peringkat #7");
}

// Puts the real page on a router over a plain stack, with the scope built on the in-memory
// preferences and fixed clock of the base fixture. Motion is reduced and transitions take 0 ms, so
// tests need not wait for animations.
class PointsPageTest : public PointsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the preferences that the scope is built on.
    PointsTest::SetUp();
    scope = std::make_unique<AppScope>(*prefs, clock);
    scope->setReduceMotion(true);
    router = std::make_unique<Router>(&stack);
    scope->setRouter(router.get());
    router->setTransitionMs(0);
    // A widget below the page, so that closing the page leaves a depth of 1 and not an empty
    // stack.
    router->push(new QWidget, "base");
  }
  // Takes things down in the reverse order of set-up: the scope was built on the preferences, so
  // it goes before the base clears the shared ones.
  void TearDown() override {
    router.reset();
    scope.reset();
    PointsTest::TearDown();
  }
  // Each call builds a new page and points `page` at it, so text() reads the page opened last.
  // Processing events lets the first layout and redraw happen before a test looks.
  GamificationPage& open(int width = 1440) {
    stack.resize(width, 900);
    stack.show();
    page = new GamificationPage(*scope);
    router->push(page, "gamification");
    QApplication::processEvents();
    return *page;
  }
  // Gives an empty string both for a label that does not exist and for one hidden within the page,
  // so an isEmpty check covers either case.
  QString text(const char* name) {
    auto* l = page->findChild<QLabel*>(QLatin1String(name));
    return l && l->isVisibleTo(page) ? l->text() : QString();
  }
  // Writes three rows with ranks 1 to 3 and 300, 200 and 100 points, the second being the
  // learner's own. It goes straight to the preferences, so it must run before the service reads
  // its cached board. The names carry tags to show whether a label would render them.
  void cacheBoard(qint64 flowchart, int hoursAgo) {
    LeaderboardData board;
    for (int i = 0; i < 3; ++i) {
      LeaderboardEntry e;
      e.rank = i + 1;
      e.name = QStringLiteral("<b>Nama %1</b>").arg(i);
      e.xp = 300 - 100 * i;
      e.streak = i;
      e.flowchart = flowchart;
      e.isMe = i == 1;
      board.entries << e;
    }
    // Stored as local time without a zone, as the service keeps it.
    board.fetchedAt = clock.now().toLocalTime().addSecs(-3600 * hoursAgo);
    prefs->setString(GamificationService::kLeaderboardKey, qv::dumpJsonString(board.toJson()));
  }
  QStackedWidget stack;
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<Router> router;
  GamificationPage* page = nullptr;
};

TEST_F(PointsPageTest, TwoPressesMakeOneRefreshAndTheChipEndsSynced) {
  // Three events recorded offline (no class yet), then the class is joined.
  for (const char* t : {"flowchart_run", "flowchart_save", "quiz_done"}) scope->gamification().recordEvent(t);
  settle();
  joinClass();
  replyOk();
  server.replyJson("/api/gamification_leaderboard.php", {{"ok", true}, {"entries", {{{"rank", 1}, {"name", "Siti"}, {"xp", 300}}}}},
                   200, 200);
  GamificationPage& p = open();
  GamificationPageController& c = p.controller();
  // Opening the page has already started a refresh; nothing was pressed yet.
  EXPECT_TRUE(c.loading());
  EXPECT_EQ(text("syncChip"), "⏳ Menyinkronkan…");
  // The two presses, one by call and one by key, both fall into the refresh under way. The call
  // reports its refusal by returning false.
  EXPECT_FALSE(c.refresh());
  QTest::keyClick(&p, Qt::Key_F5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.loading(); }, 5000));
  QApplication::processEvents();  // the page redraws once after a run of changes
  EXPECT_EQ(server.requests("/api/gamification_sync.php").size(), 1);
  EXPECT_EQ(server.requests("/api/gamification_leaderboard.php").size(), 1);
  EXPECT_EQ(c.pending(), 0);
  EXPECT_EQ(text("syncChip"), "✓ Tersinkron pukul 10:00");  // the clock's wall time, stored without a zone
  EXPECT_TRUE(p.findChild<QWidget*>("boardRow_0"));
  EXPECT_FALSE(p.findChild<QLabel*>("staleBanner"));  // fetched in this run
}

TEST_F(PointsPageTest, OfflineWithQueueAndCachedBoard) {
  cacheBoard(0, 49);
  for (const char* t : {"flowchart_run", "flowchart_save", "quiz_done"}) scope->gamification().recordEvent(t);
  settle();
  const int waiting = scope->gamification().pendingEventsCount();  // the events and their badge events
  ASSERT_GE(waiting, 3);
  GamificationPage& p = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller().loading(); }, 5000));
  QApplication::processEvents();  // the page redraws once after a run of changes
  // No class is joined here, so the queue cannot be sent and the chip still counts it after
  // loading ends.
  EXPECT_EQ(text("syncChip"), QStringLiteral("⏳ %1 event menunggu dikirim").arg(waiting));
  EXPECT_EQ(text("staleBanner"), "Offline — data terakhir 2 hari lalu");
  // The cached board is enough for the rank: its own row has index 1 and rank 2.
  EXPECT_EQ(text("rankChip"), "🥇 Peringkat #2");
  // Names from the server stay plain text; the own row is marked.
  QWidget* own = p.findChild<QWidget*>("boardRow_1");
  ASSERT_TRUE(own);
  auto* name = own->findChild<QLabel*>("name");
  EXPECT_EQ(name->text(), "<b>Nama 1</b> (kamu)");
  EXPECT_EQ(name->textFormat(), Qt::PlainText);
  // The flowchart category with every value 0: the note, and the rows remain.
  EXPECT_TRUE(text("syncNote").isEmpty());
  auto* chip = p.findChild<QToolButton*>("kategori_" + debugName(PapanJagoKategori::jagoFlowchart));
  ASSERT_TRUE(chip);
  // Chooses the category by keyboard, which also puts the focus where the last check expects to
  // find it.
  chip->setFocus();
  QTest::keyClick(chip, Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_EQ(p.controller().kategori(), PapanJagoKategori::jagoFlowchart);
  EXPECT_EQ(text("syncNote"), "Nilai kategori ini muncul setelah papan tersinkron dengan server.");
  EXPECT_TRUE(p.findChild<QWidget*>("boardRow_2"));
  // Focus stays on the chosen chip after the page redraws.
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), chip->objectName());
}

TEST_F(PointsPageTest, FirstUseAndLayoutByWidth) {
  struct Case {
    // 992 is the narrowest width with four badge columns; one pixel less gives three, and 800
    // still does.
    int width, columns;
  } cases[] = {{992, 4}, {991, 3}, {800, 3}};
  for (const Case& c : cases) {
    GamificationPage& p = open(c.width);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller().loading(); }, 5000));
    QApplication::processEvents();  // the page redraws once after a run of changes
    EXPECT_EQ(p.badgeColumns(), c.columns) << c.width;
    // With no queue and no sync so far, the chip falls through to its never-synced text.
    EXPECT_EQ(text("syncChip"), "Belum tersinkron — butuh internet");
    EXPECT_TRUE(text("boardEmptyText").startsWith("Belum ada data."));
    // Every badge locked, its description shown.
    const auto cells = p.findChildren<QWidget*>(QRegularExpression("^badge_"));
    EXPECT_EQ(cells.size(), allBadges().size());
    for (QWidget* cell : cells) {
      EXPECT_FALSE(cell->property("earned").toBool());
      EXPECT_TRUE(cell->findChild<QLabel*>("badgeDescription"));
    }
    // Escape closes the page, so each width starts again from the base widget alone.
    QTest::keyClick(&p, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(router->depth(), 1);
  }
}

TEST_F(PointsPageTest, EarnedBadgeShowsNoDescriptionAndCelebrationsComeOnce) {
  QList<GamificationBadge> celebrated;
  int calls = 0;
  GamificationPage::setCelebrationHandler([&](QWidget*, const QList<GamificationBadge>& b) {
    celebrated = b;
    ++calls;
  });
  // The badge is earned before any page exists, so the page has to pick up the waiting celebration
  // when it opens.
  const QList<GamificationBadge> earned = scope->gamification().recordEvent("flowchart_run");
  ASSERT_FALSE(earned.isEmpty());
  GamificationPage& p = open();
  // Keeps the event loop running until the handler has been called, since the celebration need not
  // come within open().
  QTRY_COMPARE(calls, 1);
  EXPECT_EQ(celebrated, earned);
  QWidget* cell = p.findChild<QWidget*>("badge_" + earned.first().id);
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->property("earned").toBool());
  EXPECT_FALSE(cell->findChild<QLabel*>("badgeDescription"));
  QTest::keyClick(&p, Qt::Key_Escape);
  open();
  QApplication::processEvents();
  // Gives a late second celebration time to arrive; without the wait, the count could be checked
  // before it had a chance to run.
  QTest::qWait(20);
  EXPECT_EQ(calls, 1);
  // The handler is static and holds references to this test's locals, so it is cleared before they
  // go out of scope.
  GamificationPage::setCelebrationHandler({});
}

}  // namespace
