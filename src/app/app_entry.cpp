#include "app/app_entry.h"

#include <QMainWindow>
#include <QStackedWidget>

#include "services/core/logging.h"

void quorvaneAppMain(QMainWindow* window, const QStringList& arguments) {
  Q_UNUSED(arguments);
  // The navigator: screens are pushed onto and popped off this stack.
  auto* navigator = new QStackedWidget(window);
  navigator->setObjectName(QStringLiteral("navigator"));
  window->setCentralWidget(navigator);
  qCInfo(lcApp).noquote() << "[quorvane] application started";
}
