#include "services/core/logging.h"

#include <cstdio>

// Debug lines are off unless asked for: QT_LOGGING_RULES="quorvane.*.debug=true"
// (qrv: QRV_DEBUG=1). Information and warnings are always written.
Q_LOGGING_CATEGORY(lcApp, "quorvane.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPrefs, "quorvane.prefs", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFlow, "quorvane.flow", QtInfoMsg)
Q_LOGGING_CATEGORY(lcExec, "quorvane.exec", QtInfoMsg)
Q_LOGGING_CATEGORY(lcTranslate, "quorvane.translate", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRunner, "quorvane.runner", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "quorvane.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "quorvane.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProgress, "quorvane.progress", QtInfoMsg)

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
