/*
 * Keeps one process-wide set of push handlers, device token and start flag, and passes incoming
 * messages on to the handlers. init() takes the client through its steps in order and gives it the
 * two dispatch functions. These look up the handlers when a message arrives, so a handler may be
 * set or replaced after init(). The tap handler has to be set before init(), though, or the
 * message that launched the application is dropped.
 */
#include "services/classroom/push_hooks.h"

namespace {

struct Hooks {
  PushHooks::TapHandler onTap;
  PushHooks::ForegroundHandler onForeground;
  const void* foregroundOwner = nullptr;
  std::optional<QString> token;
  bool started = false;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

void PushHooks::setTapHandler(TapHandler handler) { hooks().onTap = std::move(handler); }

void PushHooks::setForegroundHandler(const void* owner, ForegroundHandler handler) {
  hooks().onForeground = std::move(handler);
  hooks().foregroundOwner = owner;
}

void PushHooks::clearForegroundHandler(const void* owner) {
  // A newer owner may have replaced the handler already; the older owner's late clear must then
  // leave it in place.
  if (hooks().foregroundOwner != owner) return;
  hooks().onForeground = nullptr;
  hooks().foregroundOwner = nullptr;
}

bool PushHooks::hasForegroundHandler() { return bool(hooks().onForeground); }

std::optional<QString> PushHooks::token() { return hooks().token; }

bool PushHooks::started() { return hooks().started; }

void PushHooks::init(PushClient* client) {
  if (!client || !client->supported() || hooks().started) return;
  if (!client->initialise(PushConfig{})) return;
  if (!client->requestPermission()) return;
  if (const std::optional<QString> token = client->deviceToken(); token && !token->isEmpty()) hooks().token = token;
  if (!client->listen(&PushHooks::dispatchForeground, &PushHooks::dispatchTap)) return;
  if (const std::optional<PushMessage> first = client->initialMessage()) dispatchTap(*first);
  // Reached only after listen() succeeded. A missing or empty token does not prevent the start;
  // token() then simply stays nullopt.
  hooks().started = true;
}

void PushHooks::dispatchTap(const PushMessage& message) {
  const QVariantMap data = message.data;
  const QString action = data.value(QStringLiteral("click_action")).toString();
  if (action.isEmpty() || !hooks().onTap) return;
  hooks().onTap(action, data);
}

void PushHooks::dispatchForeground(const PushMessage& message) {
  if (!hooks().onForeground) return;
  QString title = QStringLiteral("Quorvane");
  QString body;
  if (message.notification) {
    if (message.notification->title) title = *message.notification->title;
    body = message.notification->body.value_or(QString());
  }
  // A copy, so a handler that replaces itself does not end its own call.
  const ForegroundHandler handler = hooks().onForeground;
  handler(title, body);
}

void PushHooks::registerWithTeacher(const QString&) {}

void PushHooks::unregisterTeacher() {}

void PushHooks::resetForTesting() { hooks() = Hooks{}; }
