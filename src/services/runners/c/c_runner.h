#pragma once
// CRunner: the C and C++ runner's entry points. Each run goes to a fresh
// worker process (services/runners/isolate_runner.h) whose "c" or "cpp" job
// builds the project's translation unit and interprets it (c_engine.h).
// Results carry the console text and a status beside it.

#include <QFuture>
#include <QList>
#include <QString>
#include <utility>

#include "services/runners/isolate_runner.h"

using CProjectFiles = QList<std::pair<QString, QString>>;

class CRunner {
 public:
  static QFuture<RunnerResult> runSource(const QString& source, const QString& stdinText = {});
  static QFuture<RunnerResult> runCppSource(const QString& source, const QString& stdinText = {});
  static QFuture<RunnerResult> runProject(const CProjectFiles& files, const QString& entry,
                                          const QString& stdinText = {});
  static QFuture<RunnerResult> runCppProject(const CProjectFiles& files, const QString& entry,
                                             const QString& stdinText = {});

  // The requests the entry points send (for callers that run them their own way).
  static RunnerRequest sourceRequest(const QString& source, const QString& stdinText, bool cpp);
  static RunnerRequest projectRequest(const CProjectFiles& files, const QString& entry,
                                      const QString& stdinText, bool cpp);

  // One program text from a project: the entry with its quoted includes
  // written in place, then the sources paired with the headers it includes.
  // "" when `entry` is not a path of `files`. An include the project does not
  // hold stays in the text, so the run names it.
  static QString resolveTranslationUnit(const CProjectFiles& files, const QString& entry, bool cpp = false);

  // The same unit with the origin of each of its lines: the file and the line
  // in that file, so messages can name the line the learner sees.
  struct UnitLine {
    QString file;
    int line = 0;
  };
  struct TranslationUnit {
    QString text;
    QList<UnitLine> lines;  // one per line of `text`
  };
  static TranslationUnit buildTranslationUnit(const CProjectFiles& files, const QString& entry, bool cpp = false);

  // `message` with its closing "(baris N)" turned from a line of the unit
  // into the line of its file: "(baris 5)" in the entry, "(baris 2 di
  // util.h)" in another file.
  static QString messageForFiles(const QString& message, const TranslationUnit& unit, const QString& entry);
};

// The worker's jobs (registered in tools/runner/engine_c.cpp).
RunnerOutcome runCJob(const RunnerRequest& request);
RunnerOutcome runCppJob(const RunnerRequest& request);
