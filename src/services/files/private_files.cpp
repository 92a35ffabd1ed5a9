#include "services/files/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>
#include <unistd.h>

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

namespace {

// ".<name>.qvsave-XXXXXX": hidden, and never mistaken for a file of the user's.
const QString kSaveMark = QStringLiteral(".qvsave-");

const QRegularExpression& leftoverName() {
  static const QRegularExpression re(QStringLiteral("^\\..+\\.qvsave-[A-Za-z0-9]{6}$"));
  return re;
}

// A save still under way is seconds old; an older one was cut off.
bool stale(const QFileInfo& info) { return info.lastModified().secsTo(QDateTime::currentDateTime()) > 60; }

}  // namespace

bool isSaveLeftover(const QString& fileName) { return leftoverName().match(fileName).hasMatch(); }

void removeSaveLeftovers(const QString& dir) {
  const QDir d(dir);
  for (const QFileInfo& info : d.entryInfoList({QStringLiteral(".*") + kSaveMark + u'*'}, QDir::Files | QDir::Hidden))
    if (!info.isSymLink() && isSaveLeftover(info.fileName()) && stale(info)) QFile::remove(info.absoluteFilePath());
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  QFileInfo target(path);
  // A link is written through, as an editor would: the file it names changes.
  if (target.isSymLink() && target.exists()) target = QFileInfo(target.canonicalFilePath());
  const QString dir = target.absolutePath();
  removeSaveLeftovers(dir);
  // The new text goes to a hidden file beside the old one and replaces it in
  // one rename: a save cut off at any point leaves the whole old or the whole
  // new file, and at most a hidden leftover that the next save clears.
  QTemporaryFile temp(dir + QStringLiteral("/.") + target.fileName() + kSaveMark + QStringLiteral("XXXXXX"));
  if (!temp.open()) return fail(temp.errorString());
  if (temp.write(bytes) != bytes.size() || !temp.flush()) return fail(temp.errorString());
  if (::fsync(temp.handle()) != 0) return fail(QStringLiteral("the disk did not keep the file"));
  const QFileDevice::Permissions kept =
      target.exists() ? QFile::permissions(target.absoluteFilePath())
                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  temp.setPermissions(kept);
  std::error_code ec;
  std::filesystem::rename(temp.fileName().toStdString(), target.absoluteFilePath().toStdString(), ec);
  if (ec) return fail(QString::fromStdString(ec.message()));
  temp.setAutoRemove(false);  // it is the file now
  return true;
}
