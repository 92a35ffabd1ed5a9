#pragma once
// What a run command runs: the project run chooses the entry file among the
// project's sources and the runner by its extension; the current-file run
// runs the editor's text; Dart runs go through their own entry rules. The
// plan carries the files, the entry, the runner and the prompt list; running
// a plan is one call (a future for the interface, blocking for qrv).

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

struct RunnerResult;

namespace projects {

// File name -> text, in the project folder's listing order.
using FileMap = QList<std::pair<QString, QString>>;

enum class RunKind { none, c, cpp, python, pascal, dart };

struct RunPlan {
  RunKind kind = RunKind::none;
  FileMap files;          // the project files (a single-source run: one entry)
  QString entry;          // the entry's name among `files`
  bool singleSource = false;
  QStringList prompts;    // one per expected input
  QString errorLine;      // kind none: the console line that explains why nothing runs
};

// The file map of a project: its sources in listing order (the meta file and
// unsupported files left out); an open file gives its buffer, even an empty
// one, and the others their disk text. Dart sources are cleaned.
FileMap buildFileMap(const QStringList& listing, const std::function<std::optional<QString>(const QString&)>& openBuffer,
                     const std::function<QString(const QString&)>& readDisk);

// The project run: the meta entry when it is a source of the map, else the
// first of main.dart, main.c, main.cpp, main.pas, main.py, else the first
// file; a header entry gives way to a C or C++ source.
RunPlan planProjectRun(const FileMap& files, const std::optional<QString>& entryFile);
// The Dart run: the meta entry when it is a .dart file of the map, else
// main.dart, else the first .dart file.
RunPlan planDartRun(const FileMap& files, const std::optional<QString>& entryFile);
// The current-file run: C, C++, Python and Pascal run the editor text alone;
// a Dart file runs its project (`dartFiles`) with itself as the entry.
RunPlan planFileRun(const QString& file, const QString& buffer, const FileMap& dartFiles);

// The runner calls.
QFuture<RunnerResult> startPlan(const RunPlan& plan, const std::optional<QString>& stdinText);
RunnerResult runPlanBlocking(const RunPlan& plan, const std::optional<QString>& stdinText);

// Console lines of the run commands.
QString noEntryLine();
QString headerEntryLine();
QString noDartEntryLine();

}  // namespace projects
