/*
 * Redirects a test process to a throwaway home and gives helpers for temporary folders and test
 * data. The environment has to be set before the application object exists, since Qt picks its
 * platform plugin from it at construction.
 */
#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cstdlib>

namespace qvtest {
namespace {
QTemporaryDir* homeDir = nullptr;
}

void isolateUserFolders() {
  // A second call keeps the first home.
  if (homeDir) return;
  homeDir = new QTemporaryDir(QDir::tempPath() + "/qv-test-home-XXXXXX");
  const QByteArray home = homeDir->path().toUtf8();
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", home + "/.config");
  qputenv("XDG_DATA_HOME", home + "/.local/share");
  qputenv("XDG_CACHE_HOME", home + "/.cache");
  qputenv("XDG_RUNTIME_DIR", home + "/.runtime");
  QDir().mkpath(homeDir->path() + "/.runtime");
  // The runtime folder must be open to its owner only, as the XDG rules demand.
  QFile::setPermissions(homeDir->path() + "/.runtime",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A platform chosen by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QStandardPaths::setTestModeEnabled(true);
  // Removed at exit so repeated runs leave nothing behind.
  std::atexit([] {
    delete homeDir;
    homeDir = nullptr;
  });
}

// Before isolateUserFolders() has run, this is the user's own home.
QString testHome() { return homeDir ? homeDir->path() : QDir::homePath(); }

std::unique_ptr<QTemporaryDir> makeTempDir() {
  return std::make_unique<QTemporaryDir>(testHome() + "/tmp-XXXXXX");
}

QString dataPath(const QString& relative) {
#ifdef QV_TEST_DATA_DIR
  return QStringLiteral(QV_TEST_DATA_DIR) + "/" + relative;
#else
  return relative;
#endif
}

QString readTextFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

}  // namespace qvtest
