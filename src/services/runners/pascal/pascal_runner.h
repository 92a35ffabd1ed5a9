#pragma once
// PascalRunner: the Pascal runner's entry points. Each run goes to a fresh
// worker process (services/runners/isolate_runner.h) whose "pascal" job merges
// the project's units into one program text and interprets it
// (pascal_engine.h). Results carry the console text and a status beside it.
//
// Units: every `uses` clause names units; a unit is the project file named
// after it (".pas", then ".pp"; exact key first, then without regard to case).
// Its heading, interface/implementation lines, final "end." and own uses
// clauses are dropped, and the units (each before the units that use it, each
// once) are inserted right after the main program's first uses clause. The
// standard units (crt, sysutils, math, ...) need no file; any other unit
// without one ends the run with a line naming it.

#include <QFuture>
#include <QList>
#include <QString>
#include <utility>

#include "services/runners/isolate_runner.h"

using PascalProjectFiles = QList<std::pair<QString, QString>>;

class PascalRunner {
 public:
  static QFuture<RunnerResult> runSource(const QString& source, const QString& stdinText = {});
  static QFuture<RunnerResult> runProject(const PascalProjectFiles& files, const QString& mainPath,
                                          const QString& stdinText = {});

  // The requests the entry points send (for callers that run them their own way).
  static RunnerRequest sourceRequest(const QString& source, const QString& stdinText);
  static RunnerRequest projectRequest(const PascalProjectFiles& files, const QString& mainPath,
                                      const QString& stdinText);

  // The main program with its units merged in; "" when `mainPath` is not a
  // key of `files`.
  static QString resolveTranslationUnit(const PascalProjectFiles& files, const QString& mainPath);
  // Units named in uses clauses (of the main file and of the units found)
  // that are neither project files nor standard units, in order of mention.
  static QStringList missingUnits(const PascalProjectFiles& files, const QString& mainPath);
};

// The worker's job (registered in tools/runner/engine_pascal.cpp).
RunnerOutcome runPascalJob(const RunnerRequest& request);
