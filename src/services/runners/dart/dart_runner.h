#pragma once
// DartRunner: the Dart runner's entry point. On the caller's side it checks
// the project (the main file is there, the code parses, null safety), then a
// fresh worker process (isolate_runner.h) runs the "dart" job: the files are
// normalised, rewritten (real division, empty statements, the console
// prelude in place of dart:io), wrapped in an entry file and run by the
// project's own Dart interpreter (dart_interp.h).
//
// The console text is the program's output; a failure adds the error line
// "[dart_runner:zoned_print_capture:v4_stdin_eof] Error: ..." after what the
// program printed, followed by an empty line and "File: " + the main path.
// A check that finds errors returns its report (status `report`) instead.

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "services/runners/engine_contract.h"
#include "services/runners/isolate_runner.h"

using DartProjectFiles = QList<std::pair<QString, QString>>;

class DartRunner {
 public:
  // The only Dart entry point: a single file is the project {"main.dart": text}.
  static QFuture<RunnerResult> runProject(const DartProjectFiles& files, const QString& mainPath,
                                          const QString& stdinText = {});

  // What runProject does before the worker: the result when the run must not
  // start (missing main file, a report), else nothing and `request` is set.
  static std::optional<RunnerResult> prepare(const DartProjectFiles& files, const QString& mainPath,
                                             const QString& stdinText, RunnerRequest* request);
  // prepare() then wait in place (qrv, tests; never on the interface thread).
  static RunnerResult runProjectBlocking(const DartProjectFiles& files, const QString& mainPath,
                                         const QString& stdinText = {});
};

// The Dart engine on the contract of engine_contract.h: the project's files,
// its main file and the standard input in, the console text out. The program
// stops itself after `options.timeBudgetMs` with the time-out line, keeping
// its output, a little before the worker would be killed (dart_job.cpp).
EngineResult runDartProject(const DartProjectFiles& files, const QString& mainPath, const QString& stdinText,
                            const EngineOptions& options = {});
// The worker's job (registered in tools/runner/engine_dart.cpp).
RunnerOutcome runDartJob(const RunnerRequest& request);

namespace dart_runner {

QString tag();  // "dart_runner:zoned_print_capture:v4_stdin_eof"
QString errorLine(const QString& message);

// ---- The project's files (dart_runner.cpp) ----

// Project files -> the Dart files under their normalised paths, cleaned.
DartProjectFiles normaliseFiles(const DartProjectFiles& files);
QString sanitizeSource(const QString& source);
// The message for a main path that is not a Dart file of the project; empty
// when it is one.
QString missingMainMessage(const DartProjectFiles& files, const QString& mainPath);

// ---- Source rewrites (dart_rewrites.cpp) ----
// The prelude's print of stdout.write and stderr.write begins with these
// (the worker's console joins such pieces into lines).
QString stdoutMarker();  // "__QRV_STDOUT__:"
QString stderrMarker();  // "__QRV_STDERR__:"
QString applyDoubleDivisionCompat(const QString& source);
QString applyEmptyStatementCompat(const QString& source);
QString stdinLiteral(const QString& stdinText);
// Replaces the console library by the prelude. `linesAdded` (may be null)
// receives how many lines the rewrite added in front of the first declaration.
QString applyIoShim(const QString& source, const QString& literal, int* linesAdded = nullptr, int* insertLine = nullptr);
QString preludeSource(const QString& literal);
QString entryWrapper(const QString& mainPath);

// ---- Failure texts of the worker's job (dart_job.cpp) ----
QString describeEvalError(const QString& text);
QString stdinExhaustedHint(const QString& message);

// ---- Checks before the run, on the caller's side (dart_checks.cpp) ----

// A report text, or nothing when the project may run.
std::optional<QString> analysisReport(const DartProjectFiles& normalised);
std::optional<QString> nullSafetyReport(const DartProjectFiles& normalised);
// The analyser's English message explained in Indonesian ("" hides it).
QString explainMessage(const QString& message);

}  // namespace dart_runner
