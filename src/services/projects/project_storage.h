#pragma once
// The learner's projects on disk: one folder per project under
// <home>/Documents/Quorvane/projects, holding the source files side by side
// and the meta file ".project.json" ({"entry": file, "language": lang},
// compact, keys in that order). Home is $HOME, else $USERPROFILE, else the
// system's documents folder's parent (never the shared temporary folder).
//
// Stateless and synchronous: every call works the folders out anew and
// creates the base and projects folders when they are missing. Names are
// single path components: empty names, ".", "..", separators, NUL and other
// control characters are refused, and nothing is written through a symbolic
// link or outside the projects folder. Writes go through QSaveFile.

#include <QString>
#include <QStringList>
#include <optional>

#include "services/core/json.h"

class ProjectStorage {
 public:
  static QString metaFileName() { return QStringLiteral(".project.json"); }

  // The base folder (created when missing); the projects folder below it.
  static QString baseDir();
  static QString projectsDir();

  // Folder names directly inside the projects folder, unsorted.
  QStringList listProjects() const;
  // Plain files directly inside the project folder (the meta file among
  // them when it exists), unsorted; empty for a missing project.
  QStringList listFiles(const QString& project) const;
  // The file's text; "" when it does not exist. `ok` turns false when the
  // file exists but cannot be read, or a name is refused.
  QString readFile(const QString& project, const QString& file, bool* ok = nullptr) const;
  // Creates or replaces the whole file. False when refused or the write failed.
  bool writeFile(const QString& project, const QString& file, const QString& text) const;
  bool deleteFile(const QString& project, const QString& file) const;
  // False, with nothing changed, when the project exists or a name is
  // refused; else the folder, the language's starter file and the meta file.
  bool createProject(const QString& project, const QString& language) const;
  bool deleteProject(const QString& project) const;
  bool renameProject(const QString& oldName, const QString& newName) const;
  std::optional<QString> getEntryFile(const QString& project) const;
  bool setEntryFile(const QString& project, const QString& file) const;
  std::optional<QString> getProjectLanguage(const QString& project) const;
  std::optional<QString> getProjectDir(const QString& project) const;

  // The meta object of a project folder; {} when missing, blank, broken or
  // not an object. A missing meta file is created empty.
  Json readMeta(const QString& projectDir) const;
  bool writeMeta(const QString& projectDir, const Json& meta) const;

  // The starter file a new project of `language` gets ("main.py", ...).
  static QString starterFileFor(const QString& language);

 private:
  std::optional<QString> projectPath(const QString& project) const;
  std::optional<QString> writablePath(const QString& project, const QString& file) const;
};
