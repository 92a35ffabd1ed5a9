// qrv run: run a flowchart file whole (or as its event stream) with scripted
// input, printing each output line, then the trail, the variables and the
// outcome.

#include <QFileInfo>

#include "models/flowchart_model.h"
#include "convert_run.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "services/execution/flow_executor.h"
#include "services/execution/source_output.h"

namespace {

// Turns a result into the printed summary and the exit code: 0 for success, 1 for a run that
// failed. The variables are printed before the outcome is looked at, so a failed run shows them
// too.
int report(const FlowExecutorResult& result, bool withTrail) {
  if (withTrail) qrv::out() << "trail: " << result.trail << "\n";
  qrv::out() << "variables: " << describeVariables(result.variables) << "\n";
  if (result.success) {
    qrv::out() << "success\n";
    return 0;
  }
  qrv::out() << "error: " << result.error.value_or(QString()) << "\n";
  return 1;
}

int runRun(const QStringList& input) {
  QStringList args = input;
  const QStringList answers = qrv::takeAll(args, QStringLiteral("--input"));
  const bool events = qrv::takeFlag(args, QStringLiteral("--events"));
  DivisionMode division = DivisionMode::cStyle;
  if (const auto mode = qrv::takeOption(args, QStringLiteral("--division"))) {
    if (*mode == u"c") division = DivisionMode::cStyle;
    else if (*mode == u"python") division = DivisionMode::pythonStyle;
    else if (*mode == u"dart") division = DivisionMode::dartStyle;
    else {
      qrv::err() << "error: --division is c, python or dart\n";
      return 2;
    }
  }
  if (args.size() != 1) {
    qrv::err() << "usage: qrv run FILE [--input V ...] [--division c|python|dart] [--events]\n";
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args.first());
  // Bad arguments and unreadable or malformed files exit with 2, which keeps them apart from the 1
  // that report gives a failed run.
  if (!text) return 2;
  FlowchartModel model;
  try {
    model.restoreSnapshot(qv::parseJson(*text));
  } catch (const qv::JsonError& e) {
    qrv::err() << "error: " << QFileInfo(args.first()).fileName() << ": " << e.what() << "\n";
    return 2;
  }

  // A chart converted from a program prints what the program prints, and
  // nothing else.
  if (const auto start = FlowExecutor::findStartNode(model); start && chartSourceLanguage(*start) && !events)
    return qrv::runChartAsProgram(model, {}, answers);

  // Answers in order; once they run out, an input is left unanswered.
  int nextAnswer = 0;
  // Both ways of running draw from this one counter. With a single --input 5, the first request
  // gets 5 and the second gets nullopt.
  const auto answer = [&]() -> std::optional<QString> {
    if (nextAnswer < answers.size()) return answers[nextAnswer++];
    return std::nullopt;
  };

  if (!events) {
    // One callback serves both directions: for an input it returns the next answer, otherwise the
    // prompt is a line of output, which is printed and needs no reply.
    const FlowExecutor executor(model, [&](const QString& prompt, bool isInput) -> std::optional<QString> {
      if (isInput) return answer();
      qrv::out() << prompt << "\n";
      return std::nullopt;
    }, {}, division);
    return report(executor.run(), true);
  }

  // No callback is given here, since output and input requests arrive as events from the stream
  // instead.
  const FlowExecutor executor(model, {}, {}, division);
  auto controller = std::make_shared<StepController>();
  ExecutionStream stream = executor.runStepwise(controller);
  while (true) {
    const std::optional<ExecutionEvent> event = stream.next();
    // An empty event is not always the end. A closed stream has nothing more to give and ends the
    // command with 1; otherwise the run is resumed and asked again.
    if (!event) {
      if (stream.state() == ExecutionStream::State::closed) return 1;
      controller->resume();
      continue;
    }
    qrv::out() << describeEvent(*event) << "\n";
    if (event->as<InputRequestEvent>()) {
      // The answer has to be in place before resume, because the run picks it up when it goes on.
      controller->pendingInput = answer();
      controller->resume();
    } else if (const auto* finished = event->as<FinishedEvent>()) {
      // The finished event is the only way out of this loop with exit code 0.
      return finished->result.success ? 0 : 1;
    }
  }
}

}  // namespace

QRV_COMMAND("run", "run FILE [--input V ...] [--division c|python|dart] [--events]",
            "run a flowchart file and print its output, trail, variables and outcome", runRun);
