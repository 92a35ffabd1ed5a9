// Challenges on the phone screen without widgets: "Tantangan" opens the list
// or the running challenge's panel, a picked challenge takes the canvas while
// the learner's chart waits (in the autosave file too), leaving brings the
// chart back — also when the screen closes mid-challenge — and the strip and
// the badge message follow the checks.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "controllers/mobile/mobile_challenges.h"
#include "controllers/mobile/mobile_files.h"
#include "data/builtin_challenges.h"
#include "mobile_fixture.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"
#include "services/core/clock.h"
#include "services/files/private_files.h"
#include "services/gamification/gamification_service.h"

namespace {

FlowchartChallenge builtin(const QString& id) {
  for (const FlowchartChallenge& c : builtinChallenges())
    if (c.id == id) return c;
  throw std::runtime_error("no built-in " + id.toStdString());
}

struct ChallengeFixture : MobileFixture {
  QTemporaryDir privateDir;
  FixedClock day{QDateTime(QDate(2026, 3, 2), QTime(10, 0))};
  GamificationService points{*prefs, day};
  ChallengeService catalogue{*prefs, points};
  std::unique_ptr<MobileChallenges> challenges;
  // What the picker answers (none: left without a choice), and what was asked.
  std::optional<FlowchartChallenge> pick;
  int picks = 0, panels = 0, panelCloses = 0;
  std::function<void()> closePanel;
  QList<QList<GamificationBadge>> badgesShown;

  ChallengeFixture() {
    privatefiles::setRootForTesting(privateDir.path());
    catalogue.load();
    challenges = std::make_unique<MobileChallenges>(screen, catalogue);
    MobileChallengeHooks& h = challenges->hooks();
    h.pickChallenge = [this](MobileChallengeHooks::Picked done) {
      ++picks;
      done(pick);
    };
    h.openPanel = [this](std::function<void()> closed) {
      ++panels;
      closePanel = std::move(closed);
    };
    h.closePanel = [this] {
      ++panelCloses;
      if (closePanel) std::exchange(closePanel, {})();
    };
    h.showBadges = [this](const QList<GamificationBadge>& b) { badgesShown << b; };
    // The learner's own chart, with a selection on it.
    add(7, "Mulai", FlowNodeShape::rounded);
    add(9, "x = 1", FlowNodeShape::rectangle, QString("x = 1"));
    arrow(7, 9);
    state().selectedNodeId = 7;
  }
  ~ChallengeFixture() {
    challenges.reset();
    privatefiles::setRootForTesting({});
  }
  QString autosaveText() const {
    const std::optional<QByteArray> bytes = privatefiles::readFile(privatefiles::autosaveFilePath(), 1 << 20);
    return bytes ? QString::fromUtf8(*bytes) : QString();
  }
  QString chartText() const { return qv::dumpJsonString(model.snapshot()); }
  // The autosave file holds this chart.
  bool autosaveHolds(const QString& chart) const {
    const QString text = autosaveText();
    return !text.isEmpty() && qv::parseJson(text) == qv::parseJson(chart);
  }
};

TEST(MobileChallenges, APickedChallengeTakesTheCanvasAndLeavingBringsTheChartBack) {
  ChallengeFixture f;
  const QString own = f.chartText();

  // Backing out of the list changes nothing.
  bool listDone = false;
  f.challenges->openChallengeList([&] { listDone = true; });
  EXPECT_EQ(f.picks, 1);
  EXPECT_TRUE(listDone);
  EXPECT_EQ(f.panels, 0);
  EXPECT_EQ(f.chartText(), own);
  EXPECT_TRUE(f.challenges->stripText().isEmpty());

  // A pick: Start -> Stop on a clean canvas, the selection gone, the panel open.
  f.pick = builtin("sapa_aku");
  listDone = false;
  f.challenges->openChallengeList([&] { listDone = true; });
  EXPECT_EQ(f.picks, 2);
  EXPECT_EQ(f.panels, 1);
  EXPECT_FALSE(listDone) << "the list's work ends when the panel closes";
  ASSERT_EQ(f.model.nodes().size(), 2);
  EXPECT_EQ(f.model.nodes()[0].title, "Start");
  EXPECT_EQ(f.model.nodes()[1].title, "Stop");
  EXPECT_EQ(f.model.edges().size(), 1);
  EXPECT_FALSE(f.state().selectedNodeId);
  EXPECT_EQ(f.challenges->stripText(), QString::fromUtf8("👋 Sapa Aku — Belum dicek"));

  // The learner's chart waits in the autosave file; the attempt is never
  // autosaved, and a save of the attempt leaves the file alone.
  EXPECT_TRUE(f.autosaveHolds(own));
  f.model.addNode(FlowNode(f.model.nextId(), {400, 300}, "Halo", 0xFF42A5F5, FlowNodeShape::parallelogram,
                           QString("'Halo'"), QString("output")));
  f.screen.files().autoSave();
  f.screen.files().clearAutoSave();
  EXPECT_TRUE(f.autosaveHolds(own));

  // The panel closed another way: the challenge goes on; "Tantangan" now
  // opens the panel without the list.
  f.closePanel();
  EXPECT_TRUE(listDone);
  f.challenges->openChallengeList();
  EXPECT_EQ(f.picks, 2);
  EXPECT_EQ(f.panels, 2);

  // "Keluar Tantangan": the panel closes and the chart of before is back,
  // written again as the autosave.
  f.challenges->exitChallenge();
  EXPECT_EQ(f.panelCloses, 1);
  EXPECT_FALSE(f.challenges->isRunning());
  EXPECT_EQ(f.chartText(), own);
  EXPECT_TRUE(f.challenges->stripText().isEmpty());
  EXPECT_TRUE(f.autosaveHolds(own));
}

TEST(MobileChallenges, TheStripCountsTheLastCheckAndOnlyNewBadgesShow) {
  ChallengeFixture f;
  f.pick = builtin("sapa_aku");
  f.challenges->openChallengeList();
  f.challenges->session().setCheckRunner(
      [](Json, FlowchartChallenge, QObject*, std::function<void(ChallengeCheckResult)> done) {
        ChallengeCheckResult r;
        r.tests = {{true, "a", "a"}, {false, "b", "c"}, {true, "d", "d"}};
        done(r);
      });
  f.challenges->session().runCheck(f.model);
  EXPECT_EQ(f.challenges->stripText(), QString::fromUtf8("👋 Sapa Aku — 2/3 test lulus"));

  f.challenges->onBadges({});
  EXPECT_TRUE(f.badgesShown.isEmpty()) << "a passing check that earns no badge shows nothing";
  GamificationBadge badge;
  badge.id = "first_challenge";
  f.challenges->onBadges({badge});
  ASSERT_EQ(f.badgesShown.size(), 1);
  EXPECT_EQ(f.badgesShown[0][0].id, "first_challenge");
}

// Closing the screen mid-challenge used to drop the kept chart with the
// screen, leaving the attempt in the document the rest of the application
// edits: the learner's chart is back instead.
TEST(MobileChallenges, ClosingTheScreenDuringAChallengeBringsTheChartBack) {
  ChallengeFixture f;
  const QString own = f.chartText();
  f.pick = builtin("sapa_aku");
  f.challenges->openChallengeList();
  ASSERT_TRUE(f.challenges->isRunning());
  f.challenges->close();
  f.screen.close();
  EXPECT_FALSE(f.challenges->isRunning());
  EXPECT_EQ(f.chartText(), own);
  EXPECT_EQ(f.panelCloses, 1);
  EXPECT_TRUE(f.autosaveHolds(own));

  // A pick that answers after the close starts nothing.
  MobileChallengeHooks::Picked late;
  f.challenges->hooks().pickChallenge = [&](MobileChallengeHooks::Picked done) { late = std::move(done); };
  f.challenges->openChallengeList();
  ASSERT_TRUE(late);
  late(builtin("sapa_aku"));
  EXPECT_FALSE(f.challenges->isRunning());
  EXPECT_EQ(f.chartText(), own);
}

}  // namespace
