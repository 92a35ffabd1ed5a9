// qrv sim: the workbench's run of a chart on a manual clock. Commands run
// the real RunController one after another; after each, the state, the
// current node, the trail, the variables and the new console lines are
// printed. A paced run ("run", "resume") moves on until it waits or ends.
#include <deque>

#include "controllers/desktop/run_clock.h"
#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/view_transform.h"
#include "controllers/desktop/workbench_console.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/examples/example_utils.h"
#include "services/execution/execution_event.h"
#include "services/l10n/app_localizations.h"

namespace {

const char* kUsage =
    "usage: qrv sim FILE|example:KEY [--input V ...] [--speed MS] --do \"run; next; back; pause; resume; stop\"\n"
    "commands: run | next | back | pause | resume | stop | f10 | wait MS\n";

// The order of the tests decides the word when several hold: a run that is replaying is called so
// even if it also waits for input or is paused, and "running" is what remains.
QString stateName(const RunController& r) {
  if (!r.isRunning()) return QStringLiteral("idle");
  if (r.isReplaying()) return QStringLiteral("replaying");
  if (r.awaitingInput()) return QStringLiteral("asking");
  return r.isPaused() ? QStringLiteral("paused") : QStringLiteral("running");
}

int runSim(const QStringList& argsIn) {
  QStringList args = argsIn;
  const QStringList inputs = qrv::takeAll(args, QStringLiteral("--input"));
  const std::optional<QString> speed = qrv::takeOption(args, QStringLiteral("--speed"));
  const std::optional<QString> script = qrv::takeOption(args, QStringLiteral("--do"));
  if (args.size() != 1 || !script) {
    qrv::err() << kUsage;
    return 2;
  }
  FlowchartModel model;
  if (args[0].startsWith(QLatin1String("example:"))) {
    // mid(8) drops the eight characters of "example:" and leaves the key.
    const ExampleChart* chart = findExample(args[0].mid(8));
    if (!chart) {
      qrv::err() << "qrv: no example " << args[0].mid(8) << " (" << exampleKeys().join(", ") << ")\n";
      return 1;
    }
    insertExampleChart(*chart, AppLocalizations::indonesian(), model, QPointF(600, 500));
  } else if (!qrv::loadFlowchartFile(args[0], model, false)) {
    return 1;
  }

  ViewTransform view;
  view.setCanvasSize(QSizeF(1000, 600));
  WorkbenchConsole console;
  ManualRunClock clock;
  RunController run(model, view, console, clock);
  // The camera is not animated, as nothing is drawn here and only the state of the run is printed.
  run.setAnimateCamera(false);
  QString message;
  int fits = 0;
  run.hooks().showSnack = [&message](const QString& m) { message = m; };
  run.hooks().centerView = [&fits] { ++fits; };
  if (speed) run.setDelayMs(speed->toInt());
  // A queue of its own, because the handler below uses the answers up across all the commands of
  // the script, not afresh for each one.
  std::deque<QString> answers(inputs.begin(), inputs.end());
  QObject::connect(&run, &RunController::inputRequested, [&](const QString& prompt) {
    auto& o = qrv::out();
    if (answers.empty()) {
      o << "  asked \"" << prompt << "\": cancelled\n";
      // The request is still answered, with nullopt, so a run with no inputs left is not kept
      // waiting.
      run.answerInput(std::nullopt);
      return;
    }
    const QString a = answers.front();
    // The answer leaves the queue before it is handed over. Should answerInput lead straight to
    // another request, the handler is entered again and must find the next answer at the front.
    answers.pop_front();
    o << "  asked \"" << prompt << "\": " << a << "\n";
    run.answerInput(a);
  });

  // A paced run goes on by itself: let it, until it waits or ends.
  auto settle = [&] {
    // The guard bounds a chart that loops without end: after a million steps the command goes on
    // and prints the state reached.
    for (int guard = 0; guard < 1000000 && !clock.idle(); ++guard) {
      if (run.isRunning() && run.isPaused()) {
        clock.advance(3000);  // marks and fits fall due; a paused run stays
        break;
      }
      // Jumps straight to the next timer instead of waiting in real time. The lower bound of 0
      // keeps the clock from being moved backwards.
      clock.advance(std::max<qint64>(clock.nextDue(), 0));
    }
  };

  // Counts the console lines already printed, so each command shows only what it added.
  int shownLines = 0;
  for (QString command : script->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    command = command.trimmed();
    if (command.isEmpty()) continue;
    const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = words.first();
    qrv::out() << "> " << command << "\n";
    message.clear();
    if (verb == QLatin1String("run")) run.toggleRun();
    else if (verb == QLatin1String("next")) run.stepNext();
    else if (verb == QLatin1String("back")) run.stepBack();
    else if (verb == QLatin1String("pause") || verb == QLatin1String("resume")) {
      // Toggles only when that leads to the state asked for: "resume" acts on a paused run and
      // "pause" on one that is not paused. Otherwise the command changes nothing.
      if (run.isPaused() == (verb == QLatin1String("resume"))) run.togglePause();
    } else if (verb == QLatin1String("stop")) {
      // Stopping shares its toggle with "run", so without this test "stop" on an idle chart would
      // start it.
      if (run.isRunning()) run.toggleRun();
    } else if (verb == QLatin1String("f10")) run.pauseOrStep();
    else if (verb == QLatin1String("wait") && words.size() == 2) clock.advance(words[1].toLongLong());
    else {
      qrv::err() << "qrv: unknown command \"" << command << "\"\n" << kUsage;
      // An unknown command ends the script here, after the commands before it have run and printed
      // their state.
      return 2;
    }
    // "wait" must move the clock by just the time given, and "pause" must leave the run where it
    // is, so neither lets the timers play out.
    if (verb != QLatin1String("wait") && verb != QLatin1String("pause")) settle();
    auto& o = qrv::out();
    o << "  state: " << stateName(run);
    if (run.currentNodeId()) o << "  node: #" << *run.currentNodeId();
    o << "  trail: " << run.trail().size() << "  reached: " << run.nodesReached() << "\n";
    o << "  variables: " << describeVariables(run.variables()) << "\n";
    if (!run.outputs().isEmpty()) o << "  outputs: [" << run.outputs().join(QStringLiteral(", ")) << "]\n";
    if (!message.isEmpty()) o << "  message: " << message << "\n";
    if (console.size() < shownLines) shownLines = 0;  // cleared by a new run or a step back
    for (int i = shownLines; i < console.size(); ++i) o << "  | " << console.lines().at(i) << "\n";
    shownLines = console.size();
  }
  return 0;
}

}  // namespace

QRV_COMMAND("sim", "sim FILE|example:KEY [--input V ...] [--speed MS] --do \"run; next; back; pause; resume; stop\"",
            "run a chart as the workbench does, on a manual clock, and print the run after each command", runSim);
