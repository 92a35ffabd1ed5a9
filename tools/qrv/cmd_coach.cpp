// qrv coach: the guided builder ("Coach Flowchart") without a window. The
// coach starts on a new chart (Start above Stop) or on --chart FILE; the
// commands are those of qrv canvas plus the coach's own actions, run on the
// workbench's real controllers. After each command the step, the verdict, the
// hint, the nodes and the arrows are printed.
#include <QRegularExpression>
#include <QSaveFile>

#include "canvas_script.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/coach_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/edge_drag_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/preferences.h"
#include "services/execution/flow_executor.h"

namespace {

QString usage() {
  return QStringLiteral(
             "usage: qrv coach [--chart FILE] --do \"CMD; CMD; ...\" [--out FILE]\n"
             "coach commands: payload ID TEXT | palette | arrow-mode | next | prev | cancel\n"
             "canvas commands: ") +
         QString::fromUtf8(qrv::canvasScriptCommands());
}

// Ten significant digits in the short form, so 400.0 prints as 400 and 62.5 as 62.5, with no
// trailing zeros to disturb a comparison of outputs.
QString num(double v) { return QString::number(v, 'g', 10); }

// A new chart as the workbench's New makes it: Start above Stop.
void newChart(FlowchartModel& model) {
  // Both terminals share the x of 400 and differ in y, which puts Start (80) above Stop (720). The
  // node is built as a FlowNode and turned into JSON so that the snapshot has the form
  // restoreSnapshot reads.
  auto terminal = [](NodeId id, double y, const QString& title, quint32 color) {
    return FlowNode(id, QPointF(400, y), title, color, FlowNodeShape::rounded, {}, {}, {}, {}, {}, true).toJson();
  };
  Json snapshot = Json::object();
  // Ids 1 and 2 are used by the two terminals below, so the next free id is 3. That is why the
  // example at the end of the file speaks of "payload 3" after its first drop.
  snapshot["nextId"] = 3;
  snapshot["nodes"] = Json::array({terminal(1, 80, QStringLiteral("Start"), 0xFF4CAF50),
                                   terminal(2, 720, QStringLiteral("Stop"), 0xFFEF5350)});
  snapshot["edges"] = Json::array();
  model.restoreSnapshot(snapshot);
}

// Prints the coach part from the coach and the chart part from the workbench's model, so nodes and
// arrows appear even when no coach is running. A null coach() means not running, and a null
// currentStep() means the steps are used up.
void printState(const WorkbenchController& wb, const CoachController& coach) {
  auto& o = qrv::out();
  if (const FlowBuilderCoach* c = coach.coach()) {
    // index() counts from 0 and the output from 1: index 0 of 5 steps prints "step 1/5".
    if (const FlowCoachStep* step = c->currentStep())
      o << "  step " << c->index() + 1 << "/" << c->stepCount() << ": " << step->instruction << "\n";
    else
      o << "  finished (" << c->stepCount() << " steps)\n";
    o << "  verdict: " << flowCoachVerdictName(coach.lastVerdict()) << "\n";
    if (c->lastHint()) o << "  hint: " << *c->lastHint() << "\n";
  } else {
    o << "  coach: not running\n";
  }
  for (const FlowNode& n : wb.model().nodes()) {
    o << "  node " << n.id << " " << flowNodeShapeName(n.shape) << " \"" << n.title << "\" at " << num(n.position.x())
      << "," << num(n.position.y());
    if (n.payload) o << " payload " << *n.payload;
    o << "\n";
  }
  for (const Edge& e : wb.model().edges()) {
    o << "  arrow " << e.from << "->" << e.to;
    if (e.label) o << " \"" << *e.label << "\"";
    o << "\n";
  }
  if (wb.connectMode()) o << "  arrow mode on\n";
}

// Returns 2 for bad arguments or a command that cannot run, 1 when the coach does not start or the
// output file cannot be written, and 0 otherwise.
int runCoach(const QStringList& arguments) {
  QStringList args = arguments;
  // The three options are taken out of args first, so anything still left at the test below is an
  // argument nobody knows and leads to the usage text.
  const std::optional<QString> commands = qrv::takeOption(args, QStringLiteral("--do"));
  const std::optional<QString> chart = qrv::takeOption(args, QStringLiteral("--chart"));
  const std::optional<QString> outPath = qrv::takeOption(args, QStringLiteral("--out"));
  if (!commands || !args.isEmpty()) {
    qrv::err() << usage();
    return 2;
  }
  FlowchartModel model;
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  // Set before the workbench is built, because its constructor is handed these preferences.
  prefs->setString(QStringLiteral("desktop_edge_mode"), QStringLiteral("straight"));
  // The controllers below are constructed on this object and on one another, so the order of these
  // declarations matters: they are destroyed in reverse, the coach first and the model last.
  WorkbenchController wb(model, *prefs);
  EdgeController edges(wb);
  CanvasController canvas(wb, edges);
  EdgeDragController drag(wb, edges);
  CoachController coach(wb);
  // The coach asks for its chart through this callback, so it has to be set before start(). The
  // callback answers through done before it returns, with false when --chart cannot be loaded. The
  // transient state is reset after the new chart is in place, and the auto-connect source is set
  // after that, or the reset could undo it.
  coach.setNewFlowchart([&](std::function<void(bool)> done) {
    if (chart) {
      if (!qrv::loadFlowchartFile(*chart, model, false)) return done(false);
    } else {
      newChart(model);
    }
    wb.resetDocumentTransientState();
    if (const std::optional<FlowNode> start = FlowExecutor::findStartNode(model)) wb.setAutoConnectFromId(start->id);
    done(true);
  });
  coach.start();
  if (!coach.running()) return 1;
  qrv::CanvasScript script{model, wb, edges, canvas, drag};
  auto& o = qrv::out();
  o << "> start\n";
  printState(wb, coach);

  // One whitespace character separates the id from the text, and the rest is kept as it is:
  // "payload 3 Isi nilai" gives id 3 and "Isi nilai". Commands are trimmed first, so "payload 3 "
  // with nothing after it does not match and goes to the canvas script instead.
  static const QRegularExpression payloadCommand(QStringLiteral("^payload\\s+(\\d+)\\s(.*)$"));
  // The split knows no quoting, so a payload text cannot contain a semicolon. Blank pieces, as in
  // "palette; ; next", are passed over.
  for (QString command : commands->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    command = command.trimmed();
    if (command.isEmpty()) continue;
    o << "> " << command << "\n";
    // Without this the state printed after the command could still show the verdict of an earlier
    // one.
    coach.resetLastVerdict();
    bool ok = true;
    if (const QRegularExpressionMatch m = payloadCommand.match(command); m.hasMatch()) {
      // What typing in the Properties panel does: the document changes, the listener checks.
      ok = model.updateNode(m.captured(1).toLongLong(), FlowNodeChanges{.payload = m.captured(2)});
      wb.generateCode();
    } else if (command == "palette") {
      // The tab is switched before the coach is told, so its check meets the layout as it is after
      // the action.
      wb.updateLayout([](WorkbenchLayout& l) { l.sidebarTab = SidebarTab::palette; });
      wb.coachApply(FlowCoachAction::paletteTouched);
    } else if (command == "arrow-mode") {
      // A toggle: a second arrow-mode turns the mode off again, and the coach is told both times.
      wb.setConnectMode(!wb.connectMode());
      wb.coachApply(FlowCoachAction::connectModeToggled);
    } else if (command == "next") {
      coach.next();
    } else if (command == "prev") {
      coach.prev();
    } else if (command == "cancel") {
      coach.cancel();
    } else {
      ok = script.run(command);
    }
    if (!ok) {
      // The first command that fails ends the run, before its state is printed and before --out is
      // written. What earlier commands printed stays.
      qrv::err() << "qrv coach: cannot run \"" << command << "\"\n" << usage();
      return 2;
    }
    printState(wb, coach);
  }
  o.flush();
  if (outPath) {
    // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed write
    // leaves an existing file as it was.
    QSaveFile f(*outPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::fromStdString(model.snapshot().dump(2))) < 0 || !f.commit()) {
      qrv::err() << "qrv coach: cannot write " << *outPath << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

QRV_COMMAND("coach",
            "coach [--chart FILE] --do \"drop Input 400,200; payload 3 'Masukkan nilai'; tap 4; palette; arrow-mode; "
            "tap 5; tap 2\" [--out FILE]",
            "run the guided builder on the workbench's canvas rules and print its step after each command", runCoach);
