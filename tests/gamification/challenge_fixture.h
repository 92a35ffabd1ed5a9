#pragma once
// A learner's device (PointsTest) with the challenge catalogue loaded and a
// session over it and a chart, for the session, panel and team mission tests.
// holdChecks() makes checks answer only when the test says: `waiting` holds
// the callbacks of the checks under way.
#include <functional>
#include <memory>
#include <stdexcept>

#include "data/builtin_challenges.h"
#include "models/flowchart_model.h"
#include "points_fixture.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"

inline const FlowchartChallenge& builtin(const QString& id) {
  for (const FlowchartChallenge& c : builtinChallenges())
    if (c.id == id) return c;
  throw std::runtime_error("no built-in " + id.toStdString());
}

class ChallengeTest : public PointsTest {
 protected:
  void SetUp() override {
    PointsTest::SetUp();
    catalogue = std::make_unique<ChallengeService>(*prefs, service());
    catalogue->load();
    session = std::make_unique<ChallengeSessionController>(*catalogue);
  }
  void TearDown() override {
    session.reset();
    catalogue.reset();
    PointsTest::TearDown();
  }
  void holdChecks() {
    session->setCheckRunner([this](Json, FlowchartChallenge, QObject*, std::function<void(ChallengeCheckResult)> done) {
      waiting << done;
    });
  }

  FlowchartModel model;
  std::unique_ptr<ChallengeService> catalogue;
  std::unique_ptr<ChallengeSessionController> session;
  QList<std::function<void(ChallengeCheckResult)>> waiting;
};
