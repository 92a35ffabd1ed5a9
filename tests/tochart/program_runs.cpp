/*
 * Runs one program text in two ways whose printed output can be compared. One path converts the
 * text to a chart, loads that into a model through a JSON snapshot and drives the executor event
 * by event, answering its questions from a list. The other writes the text to a temporary
 * directory, compiles it unless it is Python, and runs the result as a child process. A failed run
 * comes back as a value with its reason, so the caller decides how to report it.
 */
#include "program_runs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "services/execution/flow_executor.h"
#include "services/translation/code_to_flowchart.h"

namespace qvtest {

namespace {

NativeRun runProcess(const QString& program, const QStringList& args, const QByteArray& input = {},
                     const QString& workDir = {}) {
  QProcess p;
  if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
  p.start(program, args);
  if (!p.waitForStarted(10000)) return {false, {}, "cannot start " + program};
  p.write(input);
  p.closeWriteChannel();
  // The limit holds for one process, so a build and the run after it get a minute each. The second
  // wait collects the killed child before the QProcess is destroyed.
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {false, {}, program + " timed out"};
  }
  // After a crash the exit code means nothing, so the exit status is tested too. Output is
  // returned even when the run failed.
  const bool ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return {ok, QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

ConvertedRun convertAndRun(const QString& source, const QString& language, const QStringList& inputs) {
  ConvertedRun run;
  UserFunctions functions;
  CodeToFlowchartConverter converter(source, functions, language);
  const auto [nodes, edges] = converter.convert();
  run.warnings = converter.warnings();
  run.nodes = nodes;

  NodeId highest = 0;
  Json nodeList = Json::array();
  for (const FlowNode& n : nodes) {
    nodeList.push_back(n.toJson());
    highest = qMax(highest, n.id);
  }
  Json edgeList = Json::array();
  for (const Edge& e : edges) edgeList.push_back(e.toJson());
  Json snapshot = Json::object();
  // New ids must lie above those in use: nodes 1 to 5 give 6, and an empty chart gives 1.
  snapshot["nextId"] = highest + 1;
  snapshot["nodes"] = nodeList;
  snapshot["edges"] = edgeList;
  FlowchartModel model;
  model.restoreSnapshot(snapshot);

  const FlowExecutor executor(model, {}, functions);
  auto controller = std::make_shared<StepController>();
  ExecutionStream stream = executor.runStepwise(controller);
  qsizetype next = 0;
  while (true) {
    // No event means either a closed stream or a run paused between steps. The state tells them
    // apart, and a paused run needs resume to go on.
    const std::optional<ExecutionEvent> event = stream.next();
    if (!event) {
      if (stream.state() == ExecutionStream::State::closed) break;
      controller->resume();
      continue;
    }
    if (const auto* output = event->as<OutputEvent>()) {
      run.output += output->text + output->lineEnd;
    } else if (event->as<InputRequestEvent>()) {
      // The answer must be in place before resume. Once the inputs are used up, nullopt is handed
      // over instead.
      controller->pendingInput = next < inputs.size() ? std::optional<QString>(inputs[next++]) : std::nullopt;
      controller->resume();
    } else if (const auto* finished = event->as<FinishedEvent>()) {
      if (!finished->result.success) run.error = finished->result.error.value_or(QStringLiteral("failed"));
      break;
    }
  }
  return run;
}

std::optional<NativeRun> nativeRun(const QString& source, const QString& language, const QByteArray& input,
                                   QString* skip) {
  static const QHash<QString, QString> tools = {{"c", "/usr/bin/gcc"},     {"cpp", "/usr/bin/g++"},
                                                {"python", "/usr/bin/python3"}, {"py", "/usr/bin/python3"},
                                                {"pascal", "/usr/bin/fpc"},  {"pas", "/usr/bin/fpc"}};
  const QString tool = tools.value(language);
  if (tool.isEmpty() || !QFile::exists(tool)) {
    *skip = (tool.isEmpty() ? language : tool) + " is not installed";
    return std::nullopt;
  }
  QTemporaryDir dir;
  const bool python = tool.endsWith(u"python3");
  const bool pascal = tool.endsWith(u"fpc");
  const QString file =
      dir.filePath(python ? "prog.py" : pascal ? "prog.pas" : tool.endsWith(u"g++") ? "prog.cpp" : "prog.c");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return NativeRun{false, {}, "cannot write " + file};
  f.write(source.toUtf8());
  f.close();
  // With -I Python ignores its environment variables and the user's site-packages, so the
  // machine's setup does not change the result.
  if (python) return runProcess(tool, {"-I", file}, input);
  const QString exe = dir.filePath("prog");
  const NativeRun built = pascal ? runProcess(tool, {"-v0", "-FE" + dir.path(), "-o" + exe, file}, {}, dir.path())
                                 : runProcess(tool, {file, "-o", exe, "-lm"});
  // Compiler messages may arrive on either stream, so both go into the detail.
  if (!built.ok) return NativeRun{false, {}, "build failed: " + built.output + built.detail};
  return runProcess(exe, {}, input);
}

}  // namespace qvtest
