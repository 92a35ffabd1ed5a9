/*
 * Packs one program or a whole project into a request for the "python" job. On the worker's side
 * it unpacks such a request, has the interpreter run it and turns the engine's result into the
 * outcome.
 */
#include "services/runners/python/py_runner.h"

#include "services/runners/python/py_engine.h"

RunnerRequest PyRunner::sourceRequest(const QString& source, const QString& stdinText) {
  return RunnerRequest::forSource(QStringLiteral("python"), source, stdinText, QStringLiteral("main.py"));
}

RunnerRequest PyRunner::projectRequest(const PyProjectFiles& files, const QString& entry, const QString& stdinText) {
  return RunnerRequest::forProject(QStringLiteral("python"), files, entry, stdinText);
}

RunnerOutcome runPythonJob(const RunnerRequest& request) {
  std::vector<std::pair<std::string, std::string>> files;
  files.reserve(size_t(request.files.size()));
  // toStdString gives UTF-8, the encoding in which the lexer steps over multi-byte characters.
  for (const auto& f : request.files) files.emplace_back(f.first.toStdString(), f.second.toStdString());
  EngineOptions options;
  options.stdinClosed = request.stdinClosed;
  options.ownThread = false;  // the job already runs on the worker's large-stack thread
  return engineOutcome(
      pyinterp::runPythonProject(files, request.entry.toStdString(), request.stdinText.toStdString(), options));
}
