// The Quorvane program: creates the application object and the one window,
// registers the platform plug-ins, hands the window to the application library
// and ends when the window closes.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>

#include "app/app_entry.h"
#include "app/platform_plugins.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"

namespace {
// The plug-ins, in this order: push (core, then messages), PDF, printing,
// sharing, preferences, SQLite, URL launching, web views.
void registerPlatformPlugins() {
  PlatformPlugins& plugins = PlatformPlugins::instance();
  plugins.registerPlugin(qt_plugins::pushCore());
  plugins.registerPlugin(qt_plugins::pushMessaging());
  plugins.registerPlugin(qt_plugins::pdfRendering());
  plugins.registerPlugin(qt_plugins::printing());
  plugins.registerPlugin(qt_plugins::sharing());
  plugins.registerPlugin(qt_plugins::preferences());
  plugins.registerPlugin(qt_plugins::sqlite());
  plugins.registerPlugin(qt_plugins::urlLauncher());
  plugins.registerPlugin(qt_plugins::webViews());
}

// With QUORVANE_STARTUP_TRACE=1, logs how long the first frame took.
class FirstFrameProbe : public QObject {
 public:
  explicit FirstFrameProbe(QElapsedTimer clock) : clock_(clock) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose) {
      if (!reported_ && event->type() == QEvent::UpdateRequest) {
        reported_ = true;
        qCInfo(lcApp).noquote() << QStringLiteral("[quorvane] first frame after %1 ms").arg(clock_.elapsed());
        watched->removeEventFilter(this);
      }
    }
    return false;
  }

 private:
  QElapsedTimer clock_;
  bool reported_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  qv::installLogHandler();
  // Web views share the OpenGL context of the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  QApplication::setQuitOnLastWindowClosed(true);

  registerPlatformPlugins();

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quorvane"));
  window.resize(1280, 800);
  window.setMinimumSize(800, 600);

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  // The window keeps its own size when the application fills it.
  const QSize size = window.size();
  quorvaneAppMain(&window, arguments);
  window.resize(size);

  FirstFrameProbe probe(clock);
  if (qEnvironmentVariableIntValue("QUORVANE_STARTUP_TRACE") == 1) window.installEventFilter(&probe);
  // Settings changed in the last moments before closing still reach the disk.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { Preferences::shared().flush(); });

  window.show();
  return app.exec();
}
