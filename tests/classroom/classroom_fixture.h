#pragma once
// A fresh class for each test: an in-memory preferences store pointing at the
// class simulator (playing tests/data/classroom/class.json), a fake credential
// store, and nothing left over from another test (login kept in memory, push
// handlers, shortened time-outs).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <memory>

#include "services/classroom/push_hooks.h"
#include "services/core/preferences.h"
#include "services/net/http_client.h"
#include "services/platform/notification_service.h"
#include "services/platform/quiz_server_client.h"
#include "support/class_simulator.h"
#include "support/fake_classroom_server.h"
#include "support/fake_credential_store.h"
#include "support/test_env.h"

// The script's teacher.
inline const QString kTeacher = QStringLiteral("bu.sari");
inline const QString kPassword = QStringLiteral("guru-rpl-2026");

class ClassroomFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    Preferences::setShared(prefs.get());
    QuizServerClient::setEndpoint(server.baseUrl());
    QuizServerClient::resetSessionForTesting();
    NotificationService::resetSessionForTesting();
    PushHooks::resetForTesting();
    QString error;
    ASSERT_TRUE(sim.loadFile(qvtest::dataPath("classroom/class.json"), &error)) << error.toStdString();
  }
  void TearDown() override {
    HttpClient::setTimeoutScaleForTesting(1.0);
    NotificationService::resetSessionForTesting();
    PushHooks::resetForTesting();
    Preferences::setShared(nullptr);
  }

  // Runs `start` and the event loop until it answers.
  template <class T>
  T await(const std::function<void(std::function<void(T)>)>& start, int timeoutMs = 10000) {
    const std::optional<T> r = qvtest::awaitResult<T>(start, timeoutMs);
    EXPECT_TRUE(r.has_value()) << "no answer within " << timeoutMs << " ms";
    return r.value_or(T{});
  }

  // Waits until no request has been under way for 60 ms (a call's token is
  // read from the credential store on the next turn of the event loop, so a
  // short quiet stretch means every chain of calls ended).
  void waitQuiet(int timeoutMs = 5000, const std::function<bool()>& busy = {}) {
    QElapsedTimer quiet, total;
    quiet.start();
    total.start();
    while (total.elapsed() < timeoutMs) {
      if (HttpClient::activeCalls() > 0 || (busy && busy())) quiet.restart();
      if (quiet.elapsed() >= 60) return;
      QTest::qWait(5);
    }
    ADD_FAILURE() << "requests still under way after " << timeoutMs << " ms";
  }

  TeacherLoginResult login(const QString& user = kTeacher, const QString& password = kPassword) {
    return await<TeacherLoginResult>(
        [&](auto done) { NotificationService::loginTeacherDetailed(user, password, &context, done); });
  }

  std::unique_ptr<Preferences> prefs;
  qvtest::FakeClassroomServer server;
  qvtest::ClassSimulator sim{server};
  qvtest::FakeCredentialStore keys;
  QObject context;
};
