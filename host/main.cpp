// The Quorvane program: creates the application object and the one window,
// hands them to the application library and ends when the window closes.

#include <QApplication>
#include <QMainWindow>

#include "app/app_entry.h"
#include "services/core/logging.h"

int main(int argc, char** argv) {
  qv::installLogHandler();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quorvane"));
  QApplication::setOrganizationName(QStringLiteral("Quorvane"));
  QApplication::setQuitOnLastWindowClosed(true);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Quorvane"));
  window.resize(1280, 800);
  window.setMinimumSize(800, 600);

  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  quorvaneAppMain(&window, arguments);

  window.show();
  return app.exec();
}
