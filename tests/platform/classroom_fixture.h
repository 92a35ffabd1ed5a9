#pragma once
// A fresh classroom set-up for each test: an in-memory preferences store
// pointing at a loopback server, a fake credential store and no phase
// verified yet. Tests of time-outs shorten them with shortenTimeOuts().
#include <gtest/gtest.h>

#include <QObject>
#include <memory>

#include "services/core/preferences.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"
#include "support/fake_classroom_server.h"
#include "support/fake_credential_store.h"
#include "support/test_env.h"

class ClassroomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    Preferences::setShared(prefs.get());
    QuizServerClient::setEndpoint(server.baseUrl());
    QuizServerClient::resetSessionForTesting();
  }
  // Every time-out times `scale` (0.2: 5 s become 1 s, 8 s 1.6 s).
  void shortenTimeOuts(double scale) { HttpClient::setTimeoutScaleForTesting(scale); }
  void TearDown() override {
    HttpClient::setTimeoutScaleForTesting(1.0);
    QuizServerClient::resetSessionForTesting();
    Preferences::setShared(nullptr);
  }

  std::unique_ptr<Preferences> prefs;
  qvtest::FakeClassroomServer server;
  qvtest::FakeCredentialStore keys;
  QObject context;
};
