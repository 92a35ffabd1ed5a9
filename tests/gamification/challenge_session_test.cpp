// The challenge session: what start leaves on the canvas and what exit
// brings back (also after switching challenges, and in the file a crash
// leaves), one check for two presses, badges only at a first completion, the
// hints, and checks that answer after the learner has moved on.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

#include "challenge_fixture.h"

namespace {

// A learner's own chart with ids the challenge would not give.
void drawOwnChart(FlowchartModel& m) {
  m.addNode(FlowNode(7, QPointF(300, 200), "Mulai", 0xFF66BB6A, FlowNodeShape::rounded));
  m.addNode(FlowNode(9, QPointF(300, 400), "x = 1", 0xFF42A5F5, FlowNodeShape::rectangle, QString("x = 1")));
  m.addEdge(Edge(7, 9));
}

// Three output nodes between Start and Stop: solves "sapa_aku".
void answerSapaAku(FlowchartModel& m) {
  m.clearAll();
  m.addNode(FlowNode(1, QPointF(400, 100), "Start", 0xFF66BB6A, FlowNodeShape::rounded));
  const char* lines[] = {"'Budi'", "'XII RPL 1'", "'Programmer'"};
  for (int i = 0; i < 3; ++i)
    m.addNode(FlowNode(3 + i, QPointF(400, 240 + 140 * i), "Keluaran", 0xFF42A5F5, FlowNodeShape::parallelogram,
                       QString::fromLatin1(lines[i]), QString("output")));
  m.addNode(FlowNode(2, QPointF(400, 700), "Stop", 0xFFEF5350, FlowNodeShape::rounded));
  for (auto [a, b] : std::initializer_list<std::pair<NodeId, NodeId>>{{1, 3}, {3, 4}, {4, 5}, {5, 2}}) m.addEdge(Edge(a, b));
}

ChallengeCheckResult passing(int tests = 1) {
  ChallengeCheckResult r;
  r.passed = true;
  for (int i = 0; i < tests; ++i) r.tests << ChallengeTestResult{true, "x", "x"};
  return r;
}

class SessionTest : public ChallengeTest {
 protected:
  QList<GamificationBadge> check() {
    QList<GamificationBadge> got;
    bool answered = false;
    session->runCheck(model, [&](const QList<GamificationBadge>& b) {
      got = b;
      answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000));
    return got;
  }
};

}  // namespace

TEST_F(SessionTest, StartSeedsStartAndStopAndExitBringsTheOwnChartBack) {
  drawOwnChart(model);
  const Json before = model.snapshot();
  QTemporaryDir dir;
  const QString file = dir.filePath("autosave.json");
  session->setSnapshotFile(file);
  int notes = 0;
  QObject::connect(session.get(), &ChallengeSessionController::changed, [&] { ++notes; });

  session->start(builtin("sapa_aku"), model);
  EXPECT_EQ(notes, 1);
  ASSERT_EQ(model.nodes().size(), 2);
  const FlowNode& start = model.nodes()[0];
  const FlowNode& stop = model.nodes()[1];
  EXPECT_EQ(std::tuple(start.id, start.position, start.title, start.color, start.shape),
            std::tuple(NodeId(1), QPointF(400, 180), QString("Start"), 0xFF66BB6Au, FlowNodeShape::rounded));
  EXPECT_EQ(std::tuple(stop.id, stop.position, stop.title, stop.color, stop.shape),
            std::tuple(NodeId(2), QPointF(400, 560), QString("Stop"), 0xFFEF5350u, FlowNodeShape::rounded));
  ASSERT_EQ(model.edges().size(), 1);
  EXPECT_EQ(std::pair(model.edges()[0].from, model.edges()[0].to), std::pair(NodeId(1), NodeId(2)));
  EXPECT_FALSE(model.edges()[0].label.has_value());
  // The learner's chart is in the file a crash would leave.
  QFile kept(file);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(qv::parseJson(kept.readAll()), before);
  kept.close();

  // Switching to another challenge keeps the learner's chart, not the first challenge's canvas.
  model.addNode(FlowNode(3, QPointF(400, 350), "Keluaran", 0xFF42A5F5, FlowNodeShape::parallelogram, QString("'a'"),
                         QString("output")));
  session->start(builtin("luas_persegi"), model);
  EXPECT_EQ(model.nodes().size(), 2);
  EXPECT_EQ(session->challenge()->id, "luas_persegi");

  session->exit(model);
  EXPECT_EQ(model.snapshot(), before);
  EXPECT_FALSE(session->challenge() || session->savedSnapshot());
  EXPECT_FALSE(QFile::exists(file));

  // Leaving with nothing started changes nothing.
  session->exit(model);
  EXPECT_EQ(model.snapshot(), before);
  // Seeding a chart that has a start node adds nothing.
  ChallengeSessionController::insertChallengeStartStop(model);
  EXPECT_EQ(model.snapshot(), before);
}

TEST_F(SessionTest, OneCheckForTwoPressesAndBadgesOnlyAtTheFirstCompletion) {
  session->start(builtin("sapa_aku"), model);
  answerSapaAku(model);
  QList<GamificationBadge> first, second;
  bool firstDone = false, secondDone = false;
  session->runCheck(model, [&](const QList<GamificationBadge>& b) { first = b, firstDone = true; });
  EXPECT_TRUE(session->checking());
  EXPECT_FALSE(session->lastResult());
  session->runCheck(model, [&](const QList<GamificationBadge>& b) { second = b, secondDone = true; });
  EXPECT_TRUE(secondDone && second.isEmpty());  // refused at once
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstDone; }, 5000));
  EXPECT_FALSE(session->checking());
  ASSERT_TRUE(session->lastResult());
  EXPECT_TRUE(session->lastResult()->passed);
  EXPECT_TRUE(session->completed());
  EXPECT_TRUE(catalogue->isCompleted("sapa_aku"));
  EXPECT_EQ(service().state().count("challenge_done"), 1);
  // The first points event of all earns "first_step".
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first[0].id, "first_step");

  // Passing again earns nothing and records nothing.
  EXPECT_TRUE(check().isEmpty());
  EXPECT_TRUE(session->lastResult()->passed);
  EXPECT_EQ(service().state().count("challenge_done"), 1);

  // Started again later, it shows as completed at once and still earns nothing.
  session->exit(model);
  session->start(builtin("sapa_aku"), model);
  EXPECT_TRUE(session->completed());
  answerSapaAku(model);
  EXPECT_TRUE(check().isEmpty());

  // A failing check of a fresh challenge: a result, no completion.
  session->start(builtin("luas_persegi"), model);
  EXPECT_FALSE(session->completed());
  EXPECT_TRUE(check().isEmpty());
  EXPECT_FALSE(session->lastResult()->passed);
  EXPECT_FALSE(session->completed());
}

TEST_F(SessionTest, HintsOneAtATimeUpToTheLast) {
  session->nextHint();
  EXPECT_EQ(session->hintsShown(), 0);  // no challenge
  session->start(builtin("sapa_aku"), model);
  int notes = 0;
  QObject::connect(session.get(), &ChallengeSessionController::changed, [&] { ++notes; });
  for (int i = 0; i < 5; ++i) session->nextHint();
  EXPECT_EQ(session->hintsShown(), 3);
  EXPECT_EQ(notes, 3);
  // Exit keeps the count until the next start.
  session->exit(model);
  EXPECT_EQ(session->hintsShown(), 3);
  session->start(builtin("luas_persegi"), model);
  EXPECT_EQ(session->hintsShown(), 0);
}

TEST_F(SessionTest, ACheckAnsweringAfterTheLearnerMovedOnShowsNothingButItsCompletionCounts) {
  holdChecks();
  // Left while the check ran.
  session->start(builtin("sapa_aku"), model);
  QList<GamificationBadge> badges;
  session->runCheck(model, [&](const QList<GamificationBadge>& b) { badges = b; });
  session->exit(model);
  ASSERT_EQ(waiting.size(), 1);
  waiting.takeFirst()(passing());
  EXPECT_FALSE(session->lastResult());
  EXPECT_FALSE(session->checking());
  EXPECT_TRUE(catalogue->isCompleted("sapa_aku"));
  EXPECT_FALSE(badges.isEmpty());

  // Another challenge started while the check ran: its panel keeps its own state.
  session->start(builtin("luas_persegi"), model);
  session->runCheck(model);
  session->start(builtin("jumlah_dua"), model);
  EXPECT_FALSE(session->checking());
  session->runCheck(model);  // the new challenge's own check
  ASSERT_EQ(waiting.size(), 2);
  waiting.takeFirst()(passing(3));
  EXPECT_EQ(session->challenge()->id, "jumlah_dua");
  EXPECT_TRUE(session->checking());
  EXPECT_FALSE(session->lastResult());
  EXPECT_FALSE(session->completed());
  EXPECT_TRUE(catalogue->isCompleted("luas_persegi"));
  ChallengeCheckResult failing = passing(3);
  failing.passed = false;
  waiting.takeFirst()(failing);
  EXPECT_FALSE(session->checking());
  ASSERT_TRUE(session->lastResult());
  EXPECT_FALSE(session->lastResult()->passed);

  // The same challenge started again while its old check ran: the chip shows the completion.
  session->start(builtin("kelulusan"), model);
  session->runCheck(model);
  session->start(builtin("kelulusan"), model);
  waiting.takeFirst()(passing());
  EXPECT_TRUE(session->completed());
  EXPECT_FALSE(session->lastResult());
}
