// The push hooks: nothing starts where push messaging is not supported, a
// start happens once, taps need a click action, foreground messages get the
// product name when they have no title. (The panel's own handler is tested
// with the panel.)
#include <gtest/gtest.h>

#include "services/classroom/push_hooks.h"

namespace {

// Stands in for the platform's push client. A test sets the fields to choose what each call
// returns, then hands the fake to PushHooks::init.
struct FakeClient : PushClient {
  bool isSupported = true;
  bool initOk = true, permissionOk = true, listenOk = true;
  std::optional<QString> token = QStringLiteral("device-1");
  std::optional<PushMessage> first;
  // Counts the calls that would touch the platform. supported() is left out, so asking whether
  // push works keeps the count at 0.
  int calls = 0;
  MessageHandler foreground, tapped;

  bool supported() const override { return isSupported; }
  bool initialise(const PushConfig& config) override {
    ++calls;
    // Checked on each start, in whichever test causes it: the hooks must pass a configuration
    // whose four values are empty here.
    EXPECT_TRUE(config.apiKey.isEmpty() && config.appId.isEmpty() && config.senderId.isEmpty() &&
                config.projectId.isEmpty());
    return initOk;
  }
  // The comma operator counts the call first and then yields the prepared result.
  bool requestPermission() override { return ++calls, permissionOk; }
  std::optional<QString> deviceToken() override { return ++calls, token; }
  bool listen(MessageHandler fg, MessageHandler tap) override {
    ++calls;
    foreground = std::move(fg);
    tapped = std::move(tap);
    return listenOk;
  }
  std::optional<PushMessage> initialMessage() override { return ++calls, first; }
};

PushMessage withData(QVariantMap data) {
  PushMessage m;
  m.data = std::move(data);
  return m;
}

class PushHooksTest : public ::testing::Test {
 protected:
  // PushHooks is reached through static calls, so what it holds outlives a single test. The
  // handlers set below capture locals by reference and must not be left for a later test to run.
  void SetUp() override { PushHooks::resetForTesting(); }
  void TearDown() override { PushHooks::resetForTesting(); }
};

}  // namespace

TEST_F(PushHooksTest, AnUnsupportedClientIsNeverTouched) {
  FakeClient client;
  client.isSupported = false;
  PushHooks::init(&client);
  // A null client is accepted and treated like an unsupported one.
  PushHooks::init(nullptr);
  EXPECT_EQ(client.calls, 0);
  EXPECT_FALSE(PushHooks::started());
  EXPECT_FALSE(PushHooks::token());
}

TEST_F(PushHooksTest, StartsOnceAndAFailedStartIsTriedAgain) {
  FakeClient client;
  // With listen failing, the hooks do not count as started, although initialising and the
  // permission succeeded. That lets the second init below try again.
  client.listenOk = false;
  PushHooks::init(&client);
  EXPECT_FALSE(PushHooks::started());
  client.listenOk = true;
  int taps = 0;
  // The handler has to be in place before init, because init itself delivers the message that
  // launched the application.
  PushHooks::setTapHandler([&](const QString&, const QVariantMap&) { ++taps; });
  client.first = withData({{"click_action", "open_teacher_panel"}, {"class_id", "7"}});
  PushHooks::init(&client);
  EXPECT_TRUE(PushHooks::started());
  EXPECT_EQ(PushHooks::token(), QString("device-1"));
  EXPECT_EQ(taps, 1);  // the message that started the application
  const int calls = client.calls;
  // Once started, init makes no further counted call, so the launch message is not delivered a
  // second time either.
  PushHooks::init(&client);
  EXPECT_EQ(client.calls, calls);
  // An empty device token is not kept.
  PushHooks::resetForTesting();
  // This is an optional that holds an empty string, not an empty optional; token() must report
  // both as no token.
  client.token = QString();
  PushHooks::init(&client);
  EXPECT_FALSE(PushHooks::token());
}

TEST_F(PushHooksTest, ATapNeedsAClickActionAndGetsACopyOfTheData) {
  QList<std::pair<QString, QVariantMap>> seen;
  PushHooks::setTapHandler([&](const QString& action, const QVariantMap& data) { seen.append({action, data}); });
  // Data without the key and data with an empty action are both dropped, so of the three messages
  // the last one alone reaches the handler.
  PushHooks::dispatchTap(withData({{"class_id", "7"}}));
  PushHooks::dispatchTap(withData({{"click_action", ""}, {"phase", 2}}));
  PushHooks::dispatchTap(withData({{"click_action", "open_teacher_panel"}, {"phase", 2}}));
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].first, "open_teacher_panel");
  EXPECT_EQ(seen[0].second.value("phase").toInt(), 2);
  PushHooks::setTapHandler(nullptr);
  PushHooks::dispatchTap(withData({{"click_action", "open_teacher_panel"}}));  // no handler: nothing
  EXPECT_EQ(seen.size(), 1);
}

TEST_F(PushHooksTest, ForegroundMessagesNameTheProductWhenTheyHaveNoTitle) {
  QStringList shown;
  PushHooks::setForegroundHandler(this, [&](const QString& t, const QString& b) { shown << t + "|" + b; });
  // A message with no notification part is still shown, with the product name as title and an
  // empty body: "Quorvane|".
  PushHooks::dispatchForeground(PushMessage{});
  PushMessage titled;
  titled.notification = PushNotificationPart{QString("Fase 2"), std::nullopt};
  PushHooks::dispatchForeground(titled);
  // Title and body are optional separately, so a body without a title keeps its text and gets the
  // product name alone: "Quorvane|isi".
  titled.notification = PushNotificationPart{std::nullopt, QString("isi")};
  PushHooks::dispatchForeground(titled);
  EXPECT_EQ(shown, QStringList({"Quorvane|", "Fase 2|", "Quorvane|isi"}));
}
