#pragma once
// A learner's device for the points, challenge and progress tests: an
// in-memory preferences store that also holds the class profile, a fixed
// clock, and the loopback classroom server the profile points at. Time-outs
// are shortened (a 10 s sync waits 1 s).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTest>
#include <QTimeZone>
#include <memory>

#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/gamification/gamification_service.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"
#include "support/fake_classroom_server.h"

inline QDateTime jakarta(int y, int mo, int d, int h = 10, int mi = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Asia/Jakarta"));
}

class PointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    Preferences::setShared(prefs.get());
    QuizServerClient::setEndpoint(server.baseUrl());
    HttpClient::setTimeoutScaleForTesting(0.1);
  }
  void TearDown() override {
    points.reset();
    HttpClient::setTimeoutScaleForTesting(1.0);
    Preferences::setShared(nullptr);
  }

  // Class code, name and number as the profile dialog stores them.
  void joinClass(const QString& name = "Budi", const QString& nis = "0042") {
    QuizServerClient::setClassCode(QStringLiteral("X1"));
    QuizServerClient::setStudentName(name);
    QuizServerClient::setStudentNis(nis);
  }
  GamificationService& service() {
    if (!points) points = std::make_unique<GamificationService>(*prefs, clock);
    return *points;
  }
  Json queue() { return EventQueue(*prefs).entries(); }
  // Waits for the sync under way (if any) to end.
  void settle() { EXPECT_TRUE(QTest::qWaitFor([&] { return !points || !points->isSyncing(); }, 5000)); }
  void replyOk(const Json& extra = Json::object()) {
    Json body = {{"ok", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) body[it.key()] = it.value();
    server.replyJson("/api/gamification_sync.php", body);
  }
  QList<Json> sentBatches() {
    QList<Json> out;
    for (const qvtest::RecordedRequest& r : server.requests("/api/gamification_sync.php"))
      out << qv::parseJson(r.formValue("events"));
    return out;
  }

  std::unique_ptr<Preferences> prefs;
  FixedClock clock{jakarta(2024, 5, 6)};
  qvtest::FakeClassroomServer server;
  std::unique_ptr<GamificationService> points;
};
