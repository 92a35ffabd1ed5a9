#include "services/files/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace privatefiles {
namespace {

QString& testRoot() {
  static QString root;
  return root;
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

QString ensureDir(const QString& dir) {
  QDir().mkpath(dir);
  QFile::setPermissions(dir, kOwnerDir);
  return dir;
}

bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

}  // namespace

QString rootDir() {
  if (!testRoot().isEmpty()) return ensureDir(testRoot());
  QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share/Quorvane");
  return ensureDir(base + QStringLiteral("/private"));
}

void setRootForTesting(const QString& dir) { testRoot() = dir; }

QString autosaveFilePath() { return rootDir() + QStringLiteral("/quorvane_autosave.json"); }

QString printDir() { return ensureDir(rootDir() + QStringLiteral("/print")); }

bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
  const QFileInfo info(path);
  if (isLink(path) || isLink(info.absolutePath())) {
    if (error) *error = QStringLiteral("refusing a symbolic link: %1").arg(path);
    return false;
  }
  if (!writeWholeFile(path, bytes, error)) return false;
  // The folder is the owner's alone, so the moment before this is not exposed.
  QFile::setPermissions(path, kOwnerOnly);
  return true;
}

std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes) {
  const QFileInfo info(path);
  if (!info.exists() || info.isSymLink() || !info.isFile() || info.size() > maxBytes) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray bytes = f.read(maxBytes + 1);
  if (bytes.size() > maxBytes) return std::nullopt;
  return bytes;
}

void removeFile(const QString& path) { QFile::remove(path); }

void clearPrintDir() {
  QDir dir(printDir());
  for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden)) dir.remove(name);
}

}  // namespace privatefiles

QString safeFileStem(const QString& title) {
  QString out;
  out.reserve(title.size());
  for (QChar c : title) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
      continue;
    out += c;
  }
  out = out.trimmed();
  return out.isEmpty() ? QStringLiteral("Flowchart") : out;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    if (error) *error = f.errorString();
    f.cancelWriting();
    return false;
  }
  return true;
}
