#pragma once
// PyRunner: the Python runner's entry points. Each run goes to a fresh worker
// process (services/runners/isolate_runner.h) whose "python" job runs the
// interpreter (py_engine.h). Results carry the console text and a status.

#include <QFuture>
#include <QList>
#include <QString>
#include <utility>

#include "services/runners/isolate_runner.h"

using PyProjectFiles = QList<std::pair<QString, QString>>;

class PyRunner {
 public:
  // One program text, run as main.py.
  static QFuture<RunnerResult> runSource(const QString& source, const QString& stdinText = {});
  // A project: every file can be imported by its name without ".py".
  static QFuture<RunnerResult> runProject(const PyProjectFiles& files, const QString& entry,
                                          const QString& stdinText = {});

  // The requests the entry points send (for callers that run them their own way).
  static RunnerRequest sourceRequest(const QString& source, const QString& stdinText);
  static RunnerRequest projectRequest(const PyProjectFiles& files, const QString& entry, const QString& stdinText);
};

// The worker's job (registered in tools/runner/engine_python.cpp).
RunnerOutcome runPythonJob(const RunnerRequest& request);
