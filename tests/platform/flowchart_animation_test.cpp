// The intro animation: the demonstration run with its scripted answers, the
// panels it fills, and leaving exactly once (at the end, on skip, never after
// the screen is gone).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "controllers/flowchart_animation_controller.h"
#include "models/flowchart_model.h"
#include "pages/flowchart_animation_page.h"
#include "services/core/preferences.h"
#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/flowchart_canvas.h"

namespace {

using Controller = FlowchartAnimationController;
// Base timing for the whole file. Tests that need another delay copy it and change one field, so
// the fixed waits further down (60, 80 and 250 ms) only prove something while the run's steps stay
// well below them.
const Controller::Timing kFast = Controller::Timing{}.faster(40);

// Expected lines in the order the run writes them; with side 8 the area is 8 * 8 = 64. Other tests
// depend on the positions: the English run replaces entries 3 to 5, and the page test counts on
// exactly seven lines.
const QStringList kIndonesianOutput = {"Luas/Keliling Persegi", "Input sisi = 8", "Input pilihan = luas",
                                       "> Periksa",             "> Hitung Luas",  "Luas: 64",
                                       "Selesai"};

// Runs the event loop until the spy has a signal, and returns at once if it already has one. It
// can't tell whether a second signal follows, so a test for "exactly once" has to wait a little
// longer and then check the count.
bool waitForNavigation(QSignalSpy& spy, int ms = 5000) {
  return QTest::qWaitFor([&] { return spy.count() > 0; }, ms);
}

}  // namespace

TEST(IntroAnimation, TheDemonstrationChart) {
  FlowchartModel id, en;
  Controller::buildDemoChart(id, AppLocalizations::indonesian());
  Controller::buildDemoChart(en, AppLocalizations::english());
  ASSERT_EQ(id.nodes().size(), 10);
  ASSERT_EQ(id.edges().size(), 10);
  EXPECT_EQ(id.nodes()[0].id, 1);
  EXPECT_EQ(id.nodes()[9].id, 10);
  EXPECT_EQ(id.nodes()[5].position, QPointF(540, 1210));  // (800, 760) + (-260, 450)
  EXPECT_EQ(id.nodes()[3].payload, QString("Masukkan pilihan (luas/keliling)"));
  EXPECT_EQ(en.nodes()[3].payload, QString("Enter choice (area/perimeter)"));
  EXPECT_EQ(en.nodes()[4].title, "Check");
  EXPECT_EQ(en.nodes()[6].payload, QString("'Area: ' + luas"));
  EXPECT_EQ(en.nodes()[1].title, "Luas/Keliling Persegi");  // the same in both
  EXPECT_EQ(id.edges()[4].label, QString("Ya"));
  EXPECT_EQ(en.edges()[5].label, QString("Tidak"));  // these two labels in both languages
  // The name is matched without regard to outer blanks or case, so "  SISI " finds the answer for
  // sisi. An unknown name gives no value at all, which is not the same as an empty answer.
  EXPECT_EQ(Controller::fixedInputFor("  SISI "), QString("8"));
  EXPECT_EQ(Controller::fixedInputFor("Pilihan"), QString("luas"));
  EXPECT_EQ(Controller::fixedInputFor("umur"), std::nullopt);
}

TEST(IntroAnimation, RunsToTheEndAndLeavesOnce) {
  for (const bool indonesian : {true, false}) {
    Controller c(kFast);
    c.build(indonesian ? AppLocalizations::indonesian() : AppLocalizations::english());
    QSignalSpy navigate(&c, &Controller::navigate);
    QStringList outputs;
    QObject::connect(&c, &Controller::changed, &c, [&] { outputs = c.outputLines(); });
    c.start();
    ASSERT_TRUE(waitForNavigation(navigate));
    // Keeps the event loop going after the first signal, so that a second departure would still be
    // counted.
    QTest::qWait(60);
    EXPECT_EQ(navigate.count(), 1);
    EXPECT_EQ(navigate[0][0].toString(), "/");
    QStringList expected = kIndonesianOutput;
    // Only the decision's title, the process title and the printed prefix are translated. The
    // heading, the input lines and even the closing "Selesai" are the same in English.
    if (!indonesian) {
      expected[3] = "> Check";
      expected[4] = "> Calculate Area";
      expected[5] = "Area: 64";
    }
    EXPECT_EQ(c.outputLines(), expected);
    EXPECT_EQ(c.variableEntries(), (QStringList{"sisi = 8", "pilihan = luas", "luas = 64"}));
  }
}

TEST(IntroAnimation, AnAnswerHandedOverAtOnceIsNotLost) {
  // No typing delay: the answer arrives as soon as the request is seen, before
  // the run has settled into its wait. Both answers must still be used.
  Controller::Timing timing = kFast;
  timing.inputDelayMs = 0;
  Controller c(timing);
  c.build(AppLocalizations::indonesian());
  QSignalSpy navigate(&c, &Controller::navigate);
  c.start();
  ASSERT_TRUE(waitForNavigation(navigate));
  EXPECT_EQ(c.outputLines(), kIndonesianOutput);
  EXPECT_EQ(c.variableEntries(), (QStringList{"sisi = 8", "pilihan = luas", "luas = 64"}));
}

TEST(IntroAnimation, EventsAreShownAtLeastTheHoldApart) {
  Controller::Timing timing = kFast;
  // Replaces the scaled hold with one long enough to measure in milliseconds.
  timing.holdMs = 30;
  Controller c(timing);
  c.build(AppLocalizations::indonesian());
  QList<qint64> nodeTimes;
  QElapsedTimer clock;
  clock.start();
  // Starts empty, so a change reported before any node is current is not recorded. A change that
  // leaves the node as it was, such as a new output line, adds no time either.
  std::optional<NodeId> last;
  QObject::connect(&c, &Controller::changed, &c, [&] {
    if (c.currentNode() != last) {
      last = c.currentNode();
      nodeTimes << clock.elapsed();
    }
  });
  QSignalSpy navigate(&c, &Controller::navigate);
  c.start();
  ASSERT_TRUE(waitForNavigation(navigate));
  // Eight of the ten nodes are visited, because the answer "luas" takes only one branch of the
  // decision. A ninth entry would mean that the current node was cleared or visited again before
  // the navigation.
  ASSERT_EQ(nodeTimes.size(), 8);  // Start, output, two inputs, decision, process, output, Stop
  // One millisecond of slack: whole-millisecond readings can show 29 for a gap a hair under 30.
  for (int i = 1; i < nodeTimes.size(); ++i) EXPECT_GE(nodeTimes[i] - nodeTimes[i - 1], 29) << i;
}

TEST(IntroAnimation, SkipLeavesAtOnceWhateverTheMoment) {
  // During the zoom: the zoom's end no longer starts a run.
  {
    Controller c(kFast);
    c.build(AppLocalizations::indonesian());
    QSignalSpy navigate(&c, &Controller::navigate);
    std::function<void()> zoomDone;
    // The zoom function receives the callback that begins the run. Storing it instead of calling
    // it holds the controller in the zoom for as long as the test wants.
    c.start([&](std::function<void()> done) { zoomDone = done; });
    c.skip();
    c.skip();
    // No event loop runs between the skips and this check, so the signal must come from within
    // skip() itself, and the second call must add nothing.
    EXPECT_EQ(navigate.count(), 1);
    // Plays a zoom that finishes after the screen was left. The callback must still be callable
    // then, but may not start the run or add output.
    zoomDone();
    QTest::qWait(80);
    EXPECT_FALSE(c.running());
    EXPECT_TRUE(c.outputLines().isEmpty());
    EXPECT_EQ(navigate.count(), 1);
  }
  // During the run: no event after the skip, and the end does not leave again.
  {
    Controller c(kFast);
    c.build(AppLocalizations::indonesian());
    QSignalSpy navigate(&c, &Controller::navigate);
    c.start();
    // Two lines mean that the run is past its first input, so the skip lands in the middle with
    // steps still to come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.outputLines().size() >= 2; }, 3000));
    c.skip();
    const QStringList atSkip = c.outputLines();
    EXPECT_EQ(navigate.count(), 1);
    QTest::qWait(250);
    EXPECT_EQ(c.outputLines(), atSkip);
    EXPECT_EQ(navigate.count(), 1);
  }
  // After the end, while the last wait runs.
  {
    Controller::Timing timing = kFast;
    // Widens the gap between the last output line and the navigation so that the skip falls inside
    // it. The 300 ms wait afterwards is longer than this 200 ms delay, so a finish timer left
    // alive would fire and make the count 2.
    timing.finishDelayMs = 200;
    Controller c(timing);
    c.build(AppLocalizations::indonesian());
    QSignalSpy navigate(&c, &Controller::navigate);
    c.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.outputLines().contains("Selesai"); }, 3000));
    c.skip();
    QTest::qWait(300);
    EXPECT_EQ(navigate.count(), 1);
  }
}

TEST(IntroAnimation, AClosedScreenNeverActsAgain) {
  Controller c(kFast);
  c.build(AppLocalizations::indonesian());
  QSignalSpy navigate(&c, &Controller::navigate);
  c.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.outputLines().size() >= 1; }, 3000));
  // Unlike skip(), closing gives no navigation, and it also turns a later skip() into a no-op. The
  // output must stay as it was at this moment.
  c.dispose();
  const QStringList atClose = c.outputLines();
  QTest::qWait(250);
  EXPECT_EQ(c.outputLines(), atClose);
  EXPECT_EQ(navigate.count(), 0);
  c.skip();
  EXPECT_EQ(navigate.count(), 0);
}

TEST(IntroAnimation, AnInputWithoutScriptedAnswerDoesNotHangTheRun) {
  Controller c(kFast);
  c.build(AppLocalizations::indonesian());
  FlowchartModel& m = c.model();
  // Throws away the demonstration chart but keeps the built controller, so the run works on the
  // four nodes added below.
  m.clearAll();
  m.addNode(FlowNode(m.nextId(), {800, 400}, "Start", 0xFF66BB6A, FlowNodeShape::rounded));
  m.addNode(FlowNode(m.nextId(), {800, 550}, "umur", 0xFF80CBC4, FlowNodeShape::parallelogram, QString("umur"),
                     QString("input")));
  m.addNode(FlowNode(m.nextId(), {800, 700}, "Keluaran", 0xFFFFA726, FlowNodeShape::parallelogram,
                     QString("'umur: ' + umur"), QString("output")));
  m.addNode(FlowNode(m.nextId(), {800, 850}, "Stop", 0xFFEF5350, FlowNodeShape::rounded));
  // A copy of the node list, taken before the edges change the model. The loop links each node to
  // the next, which gives three edges for four nodes.
  const QList<FlowNode> nodes = m.nodes();
  for (int i = 0; i + 1 < nodes.size(); ++i) m.addEdge(Edge(nodes[i].id, nodes[i + 1].id));
  QSignalSpy navigate(&c, &Controller::navigate);
  c.start();
  ASSERT_TRUE(waitForNavigation(navigate));
  // 8 is the scripted answer for sisi; it must not be reused for a name that has none. The run
  // still has to go on to its closing line.
  EXPECT_FALSE(c.outputLines().contains("Input umur = 8"));
  EXPECT_EQ(c.outputLines().last(), "Selesai");
  EXPECT_EQ(navigate.count(), 1);
}

// Runs the page inside a real router with in-memory preferences and an Indonesian locale. The
// member order matters: destruction goes backwards, so the stack with its pages goes first, then
// the scope they refer to, then the preferences the scope was built on.
class IntroPage : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
    stack = std::make_unique<QStackedWidget>();
    router = new Router(stack.get(), scope.get());
    // With no transition time, a test can check the current route directly after a click.
    router->setTransitionMs(0);
    scope->setRouter(router);
    // A bare widget stands in for the start screen, the target that the controller names when it
    // leaves.
    router->addRoute("/", [] { return new QWidget(); });
    router->addRoute("/animation", [this] { return new FlowchartAnimationPage(*scope, kFast); });
  }
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<QStackedWidget> stack;
  Router* router = nullptr;
};

TEST_F(IntroPage, PlaysInTheRouterAndReturnsToTheStartRoute) {
  stack->resize(800, 600);
  stack->show();
  // Created before the push, so opening the page is the first of the two counted changes.
  QSignalSpy routes(router, &Router::routeChanged);
  auto* page = qobject_cast<FlowchartAnimationPage*>(router->pushNamed("/animation"));
  ASSERT_TRUE(page);
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentRoute() == "/"; }, 5000));
  QTest::qWait(60);
  EXPECT_EQ(routes.count(), 2);  // "/animation", then "/" once
  EXPECT_EQ(routes[1][0].toString(), "/");
}

TEST_F(IntroPage, SkipButtonDuringTheRun) {
  stack->resize(800, 600);
  stack->show();
  auto* page = qobject_cast<FlowchartAnimationPage*>(router->pushNamed("/animation"));
  ASSERT_TRUE(page);
  // The run begins only after the opening zoom, so wait for it before clicking.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->controller().running(); }, 3000));
  // Created after the push, so only the change caused by the skip is counted.
  QSignalSpy routes(router, &Router::routeChanged);
  page->skipButton()->click();
  EXPECT_EQ(router->currentRoute(), "/");
  QTest::qWait(200);
  EXPECT_EQ(routes.count(), 1);
}

TEST_F(IntroPage, PanelsFollowTheWidthAndShowTheRun) {
  FlowchartAnimationPage page(*scope, kFast);
  page.resize(800, 600);
  page.show();
  // Zero events have been played, so both panels show their "-" placeholder.
  page.showMidRun(0);
  EXPECT_TRUE(page.panelsSideBySide());
  EXPECT_EQ(page.variablesText(), "-");
  EXPECT_EQ(page.outputText(), "-");
  page.resize(600, 800);
  QCoreApplication::processEvents();
  EXPECT_FALSE(page.panelsSideBySide());

  // Plays the rest without timers: the next line already finds all seven lines, with no event loop
  // in between.
  page.controller().fastForward(100);
  EXPECT_EQ(page.outputText(), kIndonesianOutput.join('\n'));
  // Seven lines in a five-row panel: scrolled to the newest, no row cut.
  QCoreApplication::processEvents();
  const auto* scroll = page.findChild<QScrollArea*>();
  ASSERT_TRUE(scroll);
  // Row height rounded up to whole pixels, which lets the checks below use exact multiples.
  const int row = qCeil(QFontMetricsF(scroll->widget()->font()).lineSpacing());
  EXPECT_EQ(scroll->viewport()->height() % row, 0);
  EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value() % row, 0);
  // Scroll offset plus visible height reaches the bottom of the text: with five rows visible, 2 *
  // row + 5 * row = 7 * row.
  EXPECT_EQ(scroll->verticalScrollBar()->value() + scroll->viewport()->height(), 7 * row);
  // No-break spaces around "=" keep a name and its value together when the line wraps. The gaps
  // between the pairs stay ordinary blanks, so the text can break there.
  EXPECT_EQ(page.variablesText(), QString("sisi = 8    pilihan = luas    luas = 64").replace(" = ", "\u00A0=\u00A0"));
  // The chart is framed in the view, and the run's node is highlighted.
  ASSERT_TRUE(page.canvas()->nodeView(1));
  EXPECT_GT(page.canvas()->zoom(), 0.2);
  EXPECT_EQ(page.canvas()->edgeInputs().mode, EdgeRenderMode::straight);
}
