// The callers' entry points of the runners: each builds its request and
// starts it in a worker. Kept apart from the requests and the worker's jobs,
// so that the worker links none of the caller's machinery (and starts
// without loading the libraries that machinery needs).

#include <QtConcurrent/QtConcurrent>

#include "services/runners/c/c_runner.h"
#include "services/runners/dart/dart_runner.h"
#include "services/runners/isolate_runner.h"
#include "services/runners/pascal/pascal_runner.h"
#include "services/runners/python/py_runner.h"

// The last argument of sourceRequest is the only difference from runCppSource: false here, true
// there. Swapping it would run the text as the other language.
QFuture<RunnerResult> CRunner::runSource(const QString& source, const QString& stdinText) {
  return runProgram(sourceRequest(source, stdinText, false));
}

QFuture<RunnerResult> CRunner::runCppSource(const QString& source, const QString& stdinText) {
  return runProgram(sourceRequest(source, stdinText, true));
}

// The same flag as in runSource tells C from C++, here passed to projectRequest along with all the
// files and the entry path.
QFuture<RunnerResult> CRunner::runProject(const CProjectFiles& files, const QString& entry, const QString& stdinText) {
  return runProgram(projectRequest(files, entry, stdinText, false));
}

QFuture<RunnerResult> CRunner::runCppProject(const CProjectFiles& files, const QString& entry,
                                             const QString& stdinText) {
  return runProgram(projectRequest(files, entry, stdinText, true));
}

// stdinText is the whole input of this run. A program that needs another value is started again
// from the beginning with a longer text.
QFuture<RunnerResult> PyRunner::runSource(const QString& source, const QString& stdinText) {
  return runProgram(sourceRequest(source, stdinText));
}

QFuture<RunnerResult> PyRunner::runProject(const PyProjectFiles& files, const QString& entry, const QString& stdinText) {
  return runProgram(projectRequest(files, entry, stdinText));
}

QFuture<RunnerResult> PascalRunner::runSource(const QString& source, const QString& stdinText) {
  return runProgram(sourceRequest(source, stdinText));
}

QFuture<RunnerResult> PascalRunner::runProject(const PascalProjectFiles& files, const QString& mainPath,
                                               const QString& stdinText) {
  return runProgram(projectRequest(files, mainPath, stdinText));
}

// Unlike the runners above, this one has a prepare step that either fills request or settles the
// run with a result of its own.
QFuture<RunnerResult> DartRunner::runProject(const DartProjectFiles& files, const QString& mainPath,
                                             const QString& stdinText) {
  RunnerRequest request;
  // When prepare returns a result, no worker is started. The result is wrapped in an already
  // finished future, so callers handle both cases the same way.
  if (std::optional<RunnerResult> early = prepare(files, mainPath, stdinText, &request))
    return QtFuture::makeReadyFuture(*early);
  return runProgram(request);
}

// Takes the same prepare step as runProject but returns the result itself, so the calling thread
// is held until the run ends.
RunnerResult DartRunner::runProjectBlocking(const DartProjectFiles& files, const QString& mainPath,
                                            const QString& stdinText) {
  RunnerRequest request;
  if (std::optional<RunnerResult> early = prepare(files, mainPath, stdinText, &request)) return *early;
  return runProgramBlocking(request);
}
