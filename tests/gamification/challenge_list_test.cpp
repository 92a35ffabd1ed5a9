// The challenge list: phase headings, rows opening one after another (live,
// as challenges are solved), the locked message, language chips, a server
// challenge of a later phase, choosing by mouse and keys, and the page that
// hands the choice to its opener.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "data/builtin_challenges.h"
#include "pages/challenges/challenge_list_page.h"
#include "points_fixture.h"
#include "services/challenges/challenge_service.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/challenge_list_body.h"
#include "widgets/snack_bar.h"

namespace {

// The mark tells the state of a row: "chevron" for open, "lock" for locked and "check" for solved.
QString markOf(QAbstractButton* row) { return row->findChild<QLabel*>("tileMark")->property("mark").toString(); }

class ListTest : public PointsTest {
 protected:
  void SetUp() override {
    PointsTest::SetUp();
    catalogue = std::make_unique<ChallengeService>(*prefs, service());
  }
  void TearDown() override {
    // The body is built over the catalogue, so it goes first.
    body.reset();
    catalogue.reset();
    PointsTest::TearDown();
  }
  void showBody(ChallengeListBody::Options options) {
    body = std::make_unique<ChallengeListBody>(*catalogue, std::move(options));
    body->resize(320, 800);
    body->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(body.get()));
    QTest::qWait(20);  // the load after the first frame
  }
  std::unique_ptr<ChallengeService> catalogue;
  std::unique_ptr<ChallengeListBody> body;
};

}  // namespace

TEST(ChallengeListTexts, PhaseHeadingsAndDetails) {
  // Phases 1 to 4 have an emoji and title of their own; others, such as 5 and 0, keep their number
  // but get the star and the title of phase 1.
  struct Case {
    qint64 phase;
    QString heading;
  } cases[] = {{1, "🌱 Fase 1 — Dasar (Output & Variabel)"}, {2, "🔀 Fase 2 — Kondisi (Percabangan)"},
               {3, "🔁 Fase 3 — Perulangan (Loop)"},         {4, "🧩 Fase 4 — Campuran"},
               {5, "⭐ Fase 5 — Dasar (Output & Variabel)"},  {0, "⭐ Fase 0 — Dasar (Output & Variabel)"}};
  for (const Case& c : cases) EXPECT_EQ(ChallengeListBody::phaseHeading(c.phase), c.heading) << c.phase;
  FlowchartChallenge c;
  c.tests = {ChallengeTestCase{}, ChallengeTestCase{}, ChallengeTestCase{}};
  c.xp = 30;
  EXPECT_EQ(ChallengeListBody::detailLine(c), "3 test case · +30 Poin Jago");
}

TEST_F(ListTest, RowsOpenOneAfterAnotherLive) {
  QList<QString> chosen;
  ChallengeListBody::Options options;
  options.onSelect = [&](const FlowchartChallenge& c) { chosen << c.id; };
  showBody(std::move(options));
  EXPECT_EQ(body->phaseHeadings(),
            QStringList({"🌱 Fase 1 — Dasar (Output & Variabel)", "🔀 Fase 2 — Kondisi (Percabangan)",
                         "🔁 Fase 3 — Perulangan (Loop)", "🧩 Fase 4 — Campuran"}));
  // A body with default options has no intro; the one inside the page does, as the last test
  // shows.
  EXPECT_FALSE(body->findChild<QWidget*>("challengeIntro"));
  const QList<QAbstractButton*> rows = body->rows();
  ASSERT_EQ(rows.size(), 16);
  EXPECT_EQ(markOf(rows[0]), "chevron");
  for (int i = 1; i < 16; ++i) EXPECT_EQ(markOf(rows[i]), "lock") << i;

  // A locked row says why and chooses nothing.
  QTest::mouseClick(rows[1], Qt::LeftButton);
  EXPECT_TRUE(chosen.isEmpty());
  SnackBar* message = SnackBar::current(body->window());
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(), ChallengeListBody::kLockedMessage);

  // An open row is chosen; solving it marks it and opens the next without leaving.
  QTest::mouseClick(rows[0], Qt::LeftButton);
  EXPECT_EQ(chosen, QStringList{"sapa_aku"});
  // The catalogue is told directly, without going through the list, so the rows have to follow its
  // change by themselves. From here on rows are looked up by id, as a completion rebuilds the list
  // and `rows` was taken before it.
  catalogue->completeChallenge(builtinChallenges()[0]);
  EXPECT_EQ(markOf(body->rowFor("sapa_aku")), "check");
  EXPECT_EQ(markOf(body->rowFor("luas_persegi")), "chevron");
  EXPECT_EQ(markOf(body->rowFor("jumlah_dua")), "lock");
  // A solved one can be chosen again.
  QTest::mouseClick(body->rowFor("sapa_aku"), Qt::LeftButton);
  EXPECT_EQ(chosen, QStringList({"sapa_aku", "sapa_aku"}));

  // Language chips: none without a tag, the tag in capitals with one.
  EXPECT_FALSE(body->rowFor("sapa_aku")->findChild<QLabel*>("tileLangTag"));
  QLabel* pascal = body->rowFor("suhu_pascal")->findChild<QLabel*>("tileLangTag");
  ASSERT_TRUE(pascal);
  EXPECT_EQ(pascal->text(), "PASCAL");
}

TEST_F(ListTest, ServerChallengeOfALaterPhaseGetsItsOwnHeading) {
  Json extra = {{"id", "srv_1"},   {"title", "<b>Tebak</b>"}, {"phase", 5},
                {"lang_tag", "c"}, {"tests", {{{"stdin", Json::array()}, {"expected", "x"}}}}};
  // The reply has to be scripted before the body is shown, because the body asks for the server
  // list when it loads.
  server.replyJson("/api/challenges_get.php", Json{{"ok", true}, {"challenges", Json::array({extra})}});
  showBody({});
  // The row appears only when the reply has been read, so the test polls until rowFor stops giving
  // null.
  ASSERT_TRUE(QTest::qWaitFor([&] { return body->rowFor("srv_1") != nullptr; }, 5000));
  EXPECT_EQ(body->phaseHeadings().last(), "⭐ Fase 5 — Dasar (Output & Variabel)");
  // Server text is shown as it is, never as markup.
  auto* title = body->rowFor("srv_1")->findChild<QLabel*>("tileTitle");
  // text() gives back the raw string under any format, so this format check is what proves the
  // tags are not rendered; a QLabel left at its default would guess rich text from them.
  EXPECT_EQ(title->textFormat(), Qt::PlainText);
  EXPECT_EQ(title->text(), "<b>Tebak</b>");
}

TEST_F(ListTest, ArrowsMoveAndEnterChooses) {
  QList<QString> chosen;
  ChallengeListBody::Options options;
  options.onSelect = [&](const FlowchartChallenge& c) { chosen << c.id; };
  showBody(std::move(options));
  // Solving the first opens the second, so that Enter on it below can choose it.
  catalogue->completeChallenge(builtinChallenges()[0]);
  // A widget gets the keyboard focus only in the active window, so the window is activated before
  // a row takes it.
  body->activateWindow();
  body->rows().first()->setFocus();
  // Each key goes to the widget focused at that moment, as the focus moves along. Down, down and
  // up make one step in all, from "sapa_aku" to "luas_persegi".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), body->rowFor("luas_persegi"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(chosen, QStringList{"luas_persegi"});
  // A rebuild (another completion) keeps the focused row.
  catalogue->completeChallenge(builtinChallenges()[1]);
  // rowFor is asked again after the rebuild, so the focus must be on the row now shown for this
  // id.
  EXPECT_EQ(QApplication::focusWidget(), body->rowFor("luas_persegi"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), body->rowFor("sapa_aku"));
}

TEST_F(ListTest, ThePageHandsTheChoiceToItsOpener) {
  AppScope scope(*prefs);
  QMainWindow window;
  window.resize(800, 900);
  auto* stack = new QStackedWidget(&window);
  window.setCentralWidget(stack);
  Router router(stack);
  scope.setRouter(&router);
  // With a home page below, a depth of 1 means that the challenge page has left the router.
  router.push(new QWidget, "home");
  window.show();

  // Gets one entry for each call of the callback: the chosen challenge, or an empty optional when
  // the page is left without a choice. Its size therefore shows that a page reports just once.
  QList<std::optional<FlowchartChallenge>> results;
  auto* page = new ChallengeListPage(scope, [&](const std::optional<FlowchartChallenge>& c) { results << c; });
  router.push(page, "challenges");
  // Gives the page's list time to load, as showBody() does.
  QTest::qWait(20);
  EXPECT_EQ(page->appBar()->title(), "Tantangan Flowchart");
  EXPECT_TRUE(page->findChild<QWidget*>("challengeIntro"));
  QTest::mouseClick(page->body()->rows().first(), Qt::LeftButton);
  ASSERT_EQ(results.size(), 1);
  ASSERT_TRUE(results[0]);
  EXPECT_EQ(results[0]->id, "sapa_aku");
  EXPECT_EQ(router.depth(), 1);

  // Leaving by the back button hands over nothing.
  page = new ChallengeListPage(scope, [&](const std::optional<FlowchartChallenge>& c) { results << c; });
  router.push(page, "challenges");
  // The result is expected right after the click, with no wait for events, so the page has to call
  // back at once.
  page->appBar()->backButton()->click();
  ASSERT_EQ(results.size(), 2);
  EXPECT_FALSE(results[1]);
  EXPECT_EQ(router.depth(), 1);

  // Escape too.
  page = new ChallengeListPage(scope, [&](const std::optional<FlowchartChallenge>& c) { results << c; });
  router.push(page, "challenges");
  QTest::keyClick(page, Qt::Key_Escape);
  ASSERT_EQ(results.size(), 3);
  EXPECT_FALSE(results[2]);
  EXPECT_EQ(router.depth(), 1);
}
