/*
 * Runs the built qrv program as a child process and collects its exit code and output; the build
 * defines the folder through QV_BINARY_DIR.
 */
#include "support/qrv_process.h"

#include <QFileInfo>
#include <QProcess>

namespace qvtest {

namespace {
QString qrvPath() { return QStringLiteral(QV_BINARY_DIR "/qrv"); }
}  // namespace

bool qrvBuilt() { return QFileInfo::exists(qrvPath()); }

QrvRun qrv(const QStringList& args) {
  QProcess p;
  p.start(qrvPath(), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace qvtest
