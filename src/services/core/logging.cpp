#include "services/core/logging.h"

#include <cstdio>

Q_LOGGING_CATEGORY(lcApp, "quorvane.app")
Q_LOGGING_CATEGORY(lcPrefs, "quorvane.prefs")
Q_LOGGING_CATEGORY(lcFlow, "quorvane.flow")
Q_LOGGING_CATEGORY(lcExec, "quorvane.exec")
Q_LOGGING_CATEGORY(lcTranslate, "quorvane.translate")
Q_LOGGING_CATEGORY(lcRunner, "quorvane.runner")
Q_LOGGING_CATEGORY(lcNet, "quorvane.net")
Q_LOGGING_CATEGORY(lcStorage, "quorvane.storage")

namespace qv {
namespace {
void handler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  const QByteArray line = msg.toLocal8Bit();
  std::fprintf(stderr, "%s\n", line.constData());
  if (type == QtFatalMsg) std::abort();
}
}  // namespace

void installLogHandler() { qInstallMessageHandler(handler); }
}  // namespace qv
