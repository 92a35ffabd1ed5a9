#pragma once
// Runs the Dart runner's engine in this process, on a thread with the
// worker's stack size (deep recursion needs it), for the interpreter tests.

#include "services/runners/dart/dart_runner.h"

namespace darttest {

struct RunResult {
  RunnerOutcome::Status status = RunnerOutcome::Status::finished;
  QString text;
  bool outputLimit = false;
};

inline RunResult runDartFiles(const DartProjectFiles& files, const QString& entry, const QString& stdinText = {},
                              bool stdinClosed = false, int timeBudgetMs = kEngineTimeBudgetMs) {
  EngineOptions options;
  options.stdinClosed = stdinClosed;
  options.timeBudgetMs = timeBudgetMs;
  const EngineResult r = runDartProject(files, entry, stdinText, options);
  RunResult result;
  result.text = r.text;
  if (r.status == EngineStatus::outputLimit) result.outputLimit = true;
  else result.status = engineOutcome(r).status;
  return result;
}

inline RunResult runDart(const QString& source, const QString& stdinText = {}) {
  return runDartFiles({{QStringLiteral("main.dart"), source}}, QStringLiteral("main.dart"), stdinText);
}

// The console text of a program.
inline QString output(const QString& source, const QString& stdinText = {}) { return runDart(source, stdinText).text; }

inline QString errorPrefix() { return QStringLiteral("[dart_runner:zoned_print_capture:v4_stdin_eof] Error: "); }

}  // namespace darttest
