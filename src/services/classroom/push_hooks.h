#pragma once
// The push-message hooks: at start-up push messaging is prepared once; after
// that a message whose notification the user tapped goes to the tap handler
// (set by the start-up, which opens the teacher panel for the click action
// "open_teacher_panel") and a message received in the foreground to the
// foreground handler (set by the teacher panel while it is open).
//
// On this desktop no push client is supported: init() returns at once, no
// permission is asked, no token is read and neither handler is ever called.
// registerWithTeacher() and unregisterTeacher() would bind the device to a
// teacher account; they do nothing.

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

struct PushNotificationPart {
  std::optional<QString> title;
  std::optional<QString> body;
};

struct PushMessage {
  QVariantMap data;
  std::optional<PushNotificationPart> notification;
};

// Configuration handed to the client: empty texts here.
struct PushConfig {
  QString apiKey, appId, senderId, projectId;
};

// The platform's push-messaging client. Each step answers false (or nullopt)
// when it fails.
class PushClient {
 public:
  virtual ~PushClient() = default;
  virtual bool supported() const = 0;
  virtual bool initialise(const PushConfig& config) = 0;
  virtual bool requestPermission() = 0;
  virtual std::optional<QString> deviceToken() = 0;
  using MessageHandler = std::function<void(const PushMessage&)>;
  virtual bool listen(MessageHandler foreground, MessageHandler tapped) = 0;
  // The message whose tap started the application, if any.
  virtual std::optional<PushMessage> initialMessage() = 0;
};

class PushHooks {
 public:
  using TapHandler = std::function<void(const QString& clickAction, const QVariantMap& data)>;
  using ForegroundHandler = std::function<void(const QString& title, const QString& body)>;

  static void setTapHandler(TapHandler handler);
  // The foreground handler belongs to `owner`; clearForegroundHandler(owner)
  // removes it only while it is still that owner's (a screen that closes takes
  // its handler with it).
  static void setForegroundHandler(const void* owner, ForegroundHandler handler);
  static void clearForegroundHandler(const void* owner);
  static bool hasForegroundHandler();

  // The device's push token, when the client gave one that is not empty.
  static std::optional<QString> token();
  static bool started();

  // Prepares push messaging once: nothing for a null or unsupported client or
  // after a successful start; a failing step ends quietly, so a later call
  // starts again.
  static void init(PushClient* client);
  // A tapped message: its "click_action" (empty when absent) and a copy of its
  // data go to the tap handler; a message without a click action is ignored.
  static void dispatchTap(const PushMessage& message);
  // A message received in the foreground: its title ("Quorvane" when it has
  // none) and body (empty when none) go to the foreground handler.
  static void dispatchForeground(const PushMessage& message);

  static void registerWithTeacher(const QString& teacherToken);
  static void unregisterTeacher();

  static void resetForTesting();
};
