/*
 * Turns project and file names into paths and does the disk work on them. Every call that takes a
 * project name passes it through projectPath, which judges the name alone; writeFile goes on
 * through writablePath, which also looks at the disk. readMeta and writeMeta take a folder path
 * instead, and the entry and language calls get that path from getProjectDir. No path is
 * remembered between calls, so a folder moved or removed meanwhile is noticed by the next one.
 */
#include "services/projects/project_storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "services/files/private_files.h"
#include "services/projects/project_rules.h"
#include "services/projects/starters.h"

namespace {

QString homeFolder() {
  if (qEnvironmentVariableIsSet("HOME")) return qEnvironmentVariable("HOME");
  if (qEnvironmentVariableIsSet("USERPROFILE")) return qEnvironmentVariable("USERPROFILE");
  // Without either, the system's own documents folder (its parent stands in
  // for home, so "Documents" lands where the system keeps it).
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(docs).absolutePath();
}

// Callers refuse links first: a write must never land outside the project.
bool writeText(const QString& path, const QByteArray& bytes) { return writeWholeFile(path, bytes); }

// isSymLink looks at the path itself, whereas exists() and isDir() follow a link to its target. A
// link whose target is gone therefore counts as not existing, and the callers below test for links
// separately.
bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

}  // namespace

QString ProjectStorage::baseDir() {
  const QString dir = QDir(homeFolder()).filePath(QStringLiteral("Documents/Quorvane"));
  // mkpath also succeeds when the folder is already there, so this can run on each call.
  QDir().mkpath(dir);
  return dir;
}

QString ProjectStorage::projectsDir() {
  const QString dir = QDir(baseDir()).filePath(QStringLiteral("projects"));
  QDir().mkpath(dir);
  return dir;
}

QString ProjectStorage::starterFileFor(const QString& language) {
  if (language == u"python") return QStringLiteral("main.py");
  if (language == u"c") return QStringLiteral("main.c");
  if (language == u"cpp") return QStringLiteral("main.cpp");
  if (language == u"pascal") return QStringLiteral("main.pas");
  return QStringLiteral("main.dart");
}

// Checks the name only; the folder may not exist, which createProject relies on. nullopt means the
// name was refused.
std::optional<QString> ProjectStorage::projectPath(const QString& project) const {
  if (!projects::isSafeComponent(project)) return std::nullopt;
  return QDir(projectsDir()).filePath(project);
}

std::optional<QString> ProjectStorage::writablePath(const QString& project, const QString& file) const {
  const auto dir = projectPath(project);
  if (!dir || !projects::isSafeComponent(file)) return std::nullopt;
  const QFileInfo dirInfo(*dir);
  // isDir() is also true for a link to a folder, so the link test is needed to keep writes inside
  // the project.
  if (!dirInfo.isDir() || dirInfo.isSymLink()) return std::nullopt;
  const QString path = QDir(*dir).filePath(file);
  if (isLink(path)) return std::nullopt;
  return path;
}

// Without QDir::Hidden, folders the system treats as hidden are left out.
QStringList ProjectStorage::listProjects() const {
  return QDir(projectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

QStringList ProjectStorage::listFiles(const QString& project) const {
  const auto dir = projectPath(project);
  if (!dir || !QFileInfo(*dir).isDir()) return {};
  // A save cut off before its rename left a hidden temporary file: cleared,
  // and never listed as one of the student's files.
  removeSaveLeftovers(*dir);
  // Hidden files are asked for so that the meta file, whose name starts with a dot, is listed.
  // That also brings in any leftover that could not be removed, which the next step filters out.
  QStringList files = QDir(*dir).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
  files.removeIf([](const QString& name) { return isSaveLeftover(name); });
  return files;
}

QString ProjectStorage::readFile(const QString& project, const QString& file, bool* ok) const {
  if (ok) *ok = true;
  const auto dir = projectPath(project);
  if (!dir || !projects::isSafeComponent(file)) {
    if (ok) *ok = false;
    return {};
  }
  QFile in(QDir(*dir).filePath(file));
  // A missing file is not a failure: the result is empty and ok stays true. Callers need ok to
  // tell an empty file from one that could not be read.
  if (!in.exists()) return {};
  if (!in.open(QIODevice::ReadOnly)) {
    if (ok) *ok = false;
    return {};
  }
  return QString::fromUtf8(in.readAll());
}

bool ProjectStorage::writeFile(const QString& project, const QString& file, const QString& text) const {
  const auto path = writablePath(project, file);
  return path && writeText(*path, text.toUtf8());
}

bool ProjectStorage::deleteFile(const QString& project, const QString& file) const {
  const auto dir = projectPath(project);
  if (!dir || !projects::isSafeComponent(file)) return false;
  const QString path = QDir(*dir).filePath(file);
  const QFileInfo info(path);
  // A link with a missing target fails exists(), yet it can still be deleted because of the second
  // test.
  if (!info.exists() && !info.isSymLink()) return false;
  // Real folders are refused here, but a link to a folder passes, and remove() then takes away the
  // link and not the folder.
  if (info.isDir() && !info.isSymLink()) return false;
  return QFile::remove(path);
}

bool ProjectStorage::createProject(const QString& project, const QString& language) const {
  const auto dir = projectPath(project);
  if (!dir) return false;
  if (QFileInfo::exists(*dir) || isLink(*dir)) return false;
  // The folder has to exist before writeFile, because writablePath refuses a project without one.
  if (!QDir().mkpath(*dir)) return false;
  const QString starter = starterFileFor(language);
  if (!writeFile(project, starter, starterTemplate(language, project))) return false;
  Json meta = Json::object();
  meta["entry"] = qv::toJson(starter);
  meta["language"] = qv::toJson(language);
  return writeMeta(*dir, meta);
}

bool ProjectStorage::deleteProject(const QString& project) const {
  const auto dir = projectPath(project);
  if (!dir) return false;
  const QFileInfo info(*dir);
  // A link is removed itself; what it points at is not the project's.
  if (info.isSymLink()) return QFile::remove(*dir);
  // Reached only for something that is not a link, so the recursive removal starts in a real
  // folder.
  if (!info.isDir()) return false;
  return QDir(*dir).removeRecursively();
}

// The target must be free, a dangling link included, so a rename never merges into or replaces
// another project. The meta file moves along unchanged, as createProject stores no project name in
// its keys.
bool ProjectStorage::renameProject(const QString& oldName, const QString& newName) const {
  const auto from = projectPath(oldName);
  const auto to = projectPath(newName);
  if (!from || !to) return false;
  if (!QFileInfo(*from).isDir() || QFileInfo::exists(*to) || isLink(*to)) return false;
  return QDir().rename(*from, *to);
}

// Adds to projectPath the demand that the folder exists, so the meta calls do not run for a
// missing project.
std::optional<QString> ProjectStorage::getProjectDir(const QString& project) const {
  const auto dir = projectPath(project);
  if (!dir || !QFileInfo(*dir).isDir()) return std::nullopt;
  return dir;
}

Json ProjectStorage::readMeta(const QString& projectDir) const {
  const QString path = QDir(projectDir).filePath(metaFileName());
  // The link test on the path matters for a dangling link, which looks missing: without it the
  // empty file would be written where a link stands. If creating the file fails, the open below
  // fails too and the result is {}.
  if (!QFileInfo::exists(path) && !isLink(path) && !isLink(projectDir)) writeText(path, {});
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return Json::object();
  const QByteArray bytes = in.readAll();
  if (bytes.trimmed().isEmpty()) return Json::object();
  auto parsed = qv::tryParseJson(bytes);
  if (!parsed || !parsed->is_object()) return Json::object();
  return *parsed;
}

// Takes a folder path and so bypasses writablePath, which is why both link tests are repeated
// here.
bool ProjectStorage::writeMeta(const QString& projectDir, const Json& meta) const {
  if (isLink(projectDir)) return false;
  const QString path = QDir(projectDir).filePath(metaFileName());
  if (isLink(path)) return false;
  return writeText(path, qv::dumpJson(meta));
}

namespace {
std::optional<QString> metaString(const Json& meta, const char* key) {
  auto it = meta.find(key);
  // A value of another type, such as a number, counts as absent, so get<std::string> only meets
  // strings.
  if (it == meta.end() || !it->is_string()) return std::nullopt;
  return qv::toQString(it->get<std::string>());
}
}  // namespace

std::optional<QString> ProjectStorage::getEntryFile(const QString& project) const {
  const auto dir = getProjectDir(project);
  if (!dir) return std::nullopt;
  return metaString(readMeta(*dir), "entry");
}

bool ProjectStorage::setEntryFile(const QString& project, const QString& file) const {
  const auto dir = getProjectDir(project);
  if (!dir) return false;
  // The whole object is read, changed and written back, so a language already stored there
  // survives.
  Json meta = readMeta(*dir);
  meta["entry"] = qv::toJson(file);
  return writeMeta(*dir, meta);
}

std::optional<QString> ProjectStorage::getProjectLanguage(const QString& project) const {
  const auto dir = getProjectDir(project);
  if (!dir) return std::nullopt;
  return metaString(readMeta(*dir), "language");
}
