#include "app/app_entry.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "shell/app_scope.h"
#include "app/flowchart_app.h"
#include "app/keychain_credential_store.h"
#include "shell/platform_plugins.h"
#include "app/push_tap_hand_over.h"
#include "services/core/logging.h"
#include "services/platform/desktop_shortcut_service.h"
#include "services/platform/open_file_service.h"
#include "services/platform/start_args.h"
#include "services/classroom/push_hooks.h"

namespace {

// The platform's push plug-ins as the push hooks' client. On this desktop the
// plug-ins report push messaging unavailable, so the hooks start nothing.
class PluginPushClient : public PushClient {
 public:
  explicit PluginPushClient(PlatformPlugins& plugins) : plugins_(plugins) {}
  bool supported() const override { return plugins_.pushMessaging().isActive(); }
  bool initialise(const PushConfig&) override { return plugins_.pushCore().initialize(); }
  bool requestPermission() override { return true; }
  std::optional<QString> deviceToken() override { return std::nullopt; }
  bool listen(MessageHandler, MessageHandler tapped) override {
    plugins_.pushMessaging().setTapHandler([tapped](const QString& action, const QVariantMap& data) {
      PushMessage message;
      message.data = data;
      message.data.insert(QStringLiteral("click_action"), action);
      tapped(message);
    });
    plugins_.pushMessaging().init();
    return true;
  }
  std::optional<PushMessage> initialMessage() override { return std::nullopt; }

 private:
  PlatformPlugins& plugins_;
};

}  // namespace

void quorvaneAppMain(QMainWindow* window, const QStringList& arguments) {
  // Fonts come with the system packages; nothing is ever downloaded.
  // A file named on the command line waits for the screen that opens files.
  handleInitialArgs(arguments, OpenFileService::instance());

  // The desktop link is made alongside start-up, never waited for.
  QTimer::singleShot(0, [] { DesktopShortcutService::instance().ensureShortcut(); });

  installSystemCredentialStore();
  PlatformPlugins& plugins = PlatformPlugins::instance();
  auto* scope = new AppScope(plugins.preferences().store(), window);
  auto* app = new FlowchartApp(window, *scope, window);

  // Push taps open the teacher panel; on this platform none ever arrives.
  QPointer<FlowchartApp> appRef(app);
  auto* handOver = new PushTapHandOver(
      [appRef](const PushTapContext& context) { return appRef && appRef->openTeacherPanel(context); }, window);
  QPointer<PushTapHandOver> handOverRef(handOver);
  // The tap handler is in place before push messaging starts.
  PushHooks::setTapHandler([handOverRef](const QString& action, const QVariantMap& data) {
    if (handOverRef) handOverRef->handleTap(action, data);
  });
  static PluginPushClient pushClient(plugins);
  PushHooks::init(&pushClient);

  app->start();
  qCInfo(lcApp).noquote() << "[quorvane] application started";
}
