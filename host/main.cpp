// The Quorvane program: creates the application object and the one window,
// registers the platform plug-ins, hands the window to the application library
// and ends when the window closes.

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <unistd.h>

#include "app/app_entry.h"
#include "shell/platform_plugins.h"
#include "services/core/logging.h"
#include "services/core/memory_policy.h"
#include "services/core/preferences.h"

namespace {
// The plug-ins, in this order: push (core, then messages), PDF, printing,
// sharing, preferences, SQLite, URL launching, web views, the device.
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
  plugins.registerPlugin(qt_plugins::device());
}

// Milliseconds since the process started (libraries loading included), from
// /proc; -1 where that is not available.
qint64 msSinceProcessStart() {
  QFile stat(QStringLiteral("/proc/self/stat")), uptime(QStringLiteral("/proc/uptime"));
  if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 20) return -1;
  const double startTicks = fields.at(19).toDouble();  // field 22 of the whole line
  const double now = uptime.readAll().split(' ').value(0).toDouble();
  return qint64((now - startTicks / double(sysconf(_SC_CLK_TCK))) * 1000);
}

// With QUORVANE_STARTUP_TRACE=1, logs how long the first frame took: since the
// process started, since main() began, and since the application object was ready.
class FirstFrameProbe : public QObject {
 public:
  FirstFrameProbe(QElapsedTimer clock, qint64 appReadyMs) : clock_(clock), appReadyMs_(appReadyMs) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose) {
      if (!reported_ && event->type() == QEvent::UpdateRequest) {
        reported_ = true;
        const qint64 inMain = clock_.elapsed();
        qCInfo(lcApp).noquote() << QStringLiteral(
                                       "[quorvane] first frame after %1 ms (process), %2 ms (main), %3 ms "
                                       "(application object ready)")
                                       .arg(msSinceProcessStart())
                                       .arg(inMain)
                                       .arg(inMain - appReadyMs_);
        watched->removeEventFilter(this);
      }
    }
    return false;
  }

 private:
  QElapsedTimer clock_;
  qint64 appReadyMs_;
  bool reported_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  qv::keepFreedMemory();
  qv::installLogHandler();
  // Web views share the OpenGL context of the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  const qint64 appReadyMs = clock.elapsed();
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

  FirstFrameProbe probe(clock, appReadyMs);
  if (qEnvironmentVariableIntValue("QUORVANE_STARTUP_TRACE") == 1) window.installEventFilter(&probe);
  // Settings changed in the last moments before closing still reach the disk.
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { Preferences::shared().flush(); });

  window.show();
  return app.exec();
}
