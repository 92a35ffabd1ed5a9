// qrv mobile-run: the phone screen's run of a chart, with its own interpreter,
// on a manual clock. Toasts, questions and messages are printed as they come;
// the run's trace (kind and text) and its console follow at the end. With
// --step the commands of --do drive the run controls one after another, and
// the state after each is printed.
#include <QStringList>
#include <deque>
#include <memory>

#include "controllers/desktop/run_clock.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/preferences.h"
#include "services/examples/example_utils.h"
#include "services/l10n/app_localizations.h"

namespace {

// Plays a flowchart through the phone screen's controllers with no window. runMobile takes its
// options, lets loadChart fill the model, and builds a screen controller on a manual clock, so
// time passes only when settle() runs that clock. Hooks stand in for the dialogs: they print as
// the run goes, while the result hook only stores its result. After that the chart either runs in
// one go or follows the step commands, and whether a result was stored decides what is printed
// last and which exit code is returned.
const char* kUsage =
    "usage: qrv mobile-run FILE|example:KEY [--input V ...] [--ui id|en] [--delay MS] [--step --do \"next; back; stop\"]\n"
    "commands: run | next | back | pause | resume | stop\n";

// Keeps each record on one line, because the output separates its fields with tabs and its records
// with line ends: "a" and "b" on two lines come out as "a ⏎ b". The copy is needed since replace()
// changes the string it is called on.
QString oneLine(const QString& text) { return QString(text).replace(u'\n', QStringLiteral(" ⏎ ")); }

// Fills the model in place and returns false after a failure, which the caller turns into exit
// code 1. The language matters for examples only; a chart from a file is loaded as it is.
bool loadChart(const QString& arg, FlowchartModel& model, bool english) {
  if (!arg.startsWith(QLatin1String("example:"))) return qrv::loadFlowchartFile(arg, model, false);
  // The prefix "example:" is eight characters long, so mid(8) leaves just the key.
  const ExampleChart* chart = findExample(arg.mid(8));
  if (!chart) {
    qrv::err() << "qrv: no example " << arg.mid(8) << " (" << exampleKeys().join(", ") << ")\n";
    return false;
  }
  insertExampleChart(*chart, english ? AppLocalizations::english() : AppLocalizations::indonesian(), model,
                     QPointF(600, 500));
  return true;
}

// The order of the tests decides the word: an open result is reported as finished before the
// running flag is looked at. A run under way gives a line such as: paused at 3 "Input n", 4
// snapshots. The trace may be null, so each use of it is guarded.
QString stateLine(const MobileEditorState& s, const MobileRunController& run) {
  if (run.resultOpen()) return QStringLiteral("finished");
  if (!s.isRunning) return QStringLiteral("idle");
  QString where;
  // A negative number means that no node is about to run, and the position is then left out.
  if (const MobileRunTrace* t = run.trace(); t && t->nodeAboutToRun() >= 0) {
    const FlowNode* n = t->nodeAboutToRunNode();
    where = QStringLiteral(" at %1").arg(t->nodeAboutToRun());
    if (n) where += QStringLiteral(" \"%1\"").arg(oneLine(n->title));
  }
  // Waiting for an answer is tested before the pause, so a run that is in both conditions shows as
  // asking.
  const QString kind = run.awaitingInput() ? QStringLiteral("asking")
                       : s.isPaused        ? QStringLiteral("paused")
                                           : QStringLiteral("running");
  return kind + where + QStringLiteral(", %1 snapshots").arg(run.trace() ? run.trace()->snapshotCount() : 0);
}

int runMobile(const QStringList& argsIn) {
  QStringList args = argsIn;
  // Options are taken out of args first, so that just the chart should remain. A mistyped option
  // stays behind, makes the count wrong and leads to the usage text.
  const QStringList inputs = qrv::takeAll(args, QStringLiteral("--input"));
  const QString ui = qrv::takeOption(args, QStringLiteral("--ui")).value_or(QStringLiteral("id"));
  const std::optional<QString> delay = qrv::takeOption(args, QStringLiteral("--delay"));
  const bool step = qrv::takeFlag(args, QStringLiteral("--step"));
  const std::optional<QString> script = qrv::takeOption(args, QStringLiteral("--do"));
  // A script without --step is refused, while --step without a script is accepted and simply runs
  // no commands.
  if (args.size() != 1 || (ui != u"id" && ui != u"en") || (script && !step)) {
    qrv::err() << kUsage;
    return 2;
  }
  const bool english = ui == u"en";
  FlowchartModel model;
  if (!loadChart(args[0], model, english)) return 1;

  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  ManualRunClock clock;
  // The screen is built on the model, the preferences and the clock, so these are declared before
  // it and are destroyed after it.
  MobileScreenController screen(model, *prefs, MobileClock::manual(clock));
  screen.setViewport([] { return std::optional<QSizeF>(QSizeF(400, 650)); }, [] { return QSizeF(400, 650); });
  screen.setEnglish(english);
  screen.start();
  MobileEditorState& state = screen.state();
  MobileRunController& run = screen.run();
  if (delay) state.setStepDelayMs(delay->toInt());

  auto& o = qrv::out();
  std::deque<QString> answers(inputs.begin(), inputs.end());
  std::optional<MobileRunResult> result;
  qsizetype printedLines = 0;
  // An empty toast text prints nothing.
  QObject::connect(&state, &MobileEditorState::toastChanged, [&] {
    if (!state.toastText.isEmpty()) o << "toast\t" << oneLine(state.toastText) << "\n";
  });
  // Questions are answered inside the hook, from the --input values in the order given. Once they
  // are used up the answer is nullopt, a cancel: with one value, the first question gets it and
  // the second is cancelled.
  run.hooks().askInput = [&](const QString& prompt, std::function<void(std::optional<QString>)> answer) {
    if (answers.empty()) {
      o << "ask\t" << prompt << ": (cancelled)\n";
      answer(std::nullopt);
      return;
    }
    const QString a = answers.front();
    answers.pop_front();
    o << "ask\t" << prompt << ": " << a << "\n";
    answer(a);
  };
  run.hooks().recordEvent = [&](const QString& type) { o << "event\t" << type << "\n"; };
  run.hooks().showMessage = [&](const QString& text, int) { o << "message\t" << text << "\n"; };
  // Only the result is kept, for the report at the end; the callback that comes with it is not
  // called.
  run.hooks().showResult = [&](const MobileRunResult& r, std::function<void()>) { result = r; };

  // A run goes on by itself until it waits for a step, asks, or ends. A
  // chart that loops for ever stops at the trace limit; the clock limit is a
  // last guard.
  auto settle = [&] { clock.runAll(qint64(1) << 40); };
  // Prints the trace lines added since the last call, with printedLines as the count already
  // shown. If five lines were shown and a step back leaves three, the count drops to three, so the
  // next step prints from the fourth line on.
  auto printNewLines = [&] {
    const MobileRunTrace* t = run.trace();
    if (!t) return;
    const QList<MobileRunLine>& lines = t->lines();
    if (printedLines > lines.size()) printedLines = lines.size();  // a step back
    for (; printedLines < lines.size(); ++printedLines)
      o << "  " << lines[printedLines].kind << "\t" << oneLine(lines[printedLines].text) << "\n";
  };

  if (!step) {
    run.runWithInterstitial();
    settle();
  } else {
    const QStringList commands = script.value_or(QString()).split(u';', Qt::SkipEmptyParts);
    for (const QString& raw : commands) {
      const QString c = raw.trimmed();
      o << "> " << c << "\n";
      if (c == u"next") run.stepNext();
      else if (c == u"back") run.stepBack();
      else if (c == u"stop") run.requestStop();
      else if (c == u"run") run.runWithInterstitial();
      else if (c == u"pause" || c == u"resume") {
        // togglePause() flips the state, so it is called only when the wanted state differs from
        // the present one. A pause on a paused run, or a resume on one that is not paused, does
        // nothing.
        if ((c == u"pause") != state.isPaused) run.togglePause();
      } else {
        qrv::err() << "qrv mobile-run: unknown command \"" << c << "\"\n" << kUsage;
        return 2;
      }
      // The clock is run before anything is printed, so the lines and the state belong to the
      // point the command led to.
      settle();
      printNewLines();
      o << "state: " << stateLine(state, run) << "\n";
    }
  }

  if (!result) {
    if (run.trace()) {
      o << "trace (run not finished):\n";
      for (const MobileRunLine& line : run.trace()->lines()) o << line.kind << "\t" << oneLine(line.text) << "\n";
    }
    // A script may well end in the middle of a run, so a run still going counts as success. With
    // no result and no run left, the exit code is 1.
    return state.isRunning ? 0 : 1;
  }
  o << "trace:\n";
  for (const MobileRunLine& line : result->lines) o << line.kind << "\t" << oneLine(line.text) << "\n";
  o << "console:\n" << result->outputText;
  return 0;
}

}  // namespace

QRV_COMMAND("mobile-run", "mobile-run FILE|example:KEY [--input V ...] [--ui id|en] [--step --do \"next; back; stop\"]",
            "run a chart with the phone screen's interpreter on a manual clock: toasts, trace, console", runMobile);
