// qrv canvas: the workbench's canvas rules without a window. Commands run on
// the real controllers one after another; after each the document, the
// selection and any new message are printed.
#include <QFile>
#include <QSaveFile>

#include "canvas_script.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/edge_drag_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/preferences.h"

namespace {

// Builds a model, an in-memory preference store and the workbench controllers, then feeds them the
// --do commands one at a time through CanvasScript. All commands share that one state, so each
// sees the selection and chart its predecessors left. The chart goes to --out only after the last
// command has succeeded. Wrong usage and a command that cannot run give exit code 2, a failed load
// or write gives 1.
QString usage() {
  return QStringLiteral("usage: qrv canvas [FILE] --do \"CMD; CMD; ...\" [--snap on|off] [--mode elbow|straight] [--out FILE]\n"
                   "commands: ") +
         QString::fromUtf8(qrv::canvasScriptCommands());
}

// At most ten significant digits and no trailing zeros, so 133.0 prints as 133 and 0.5 as 0.5.
QString num(double v) { return QString::number(v, 'g', 10); }
QString pt(QPointF p) { return num(p.x()) + "," + num(p.y()); }

// lastSnack carries the last printed message from call to call; the caller starts it empty and
// passes the same string each time.
void printState(const WorkbenchController& wb, QString& lastSnack) {
  auto& o = qrv::out();
  for (const FlowNode& n : wb.model().nodes())
    o << "  node " << n.id << " " << flowNodeShapeName(n.shape) << " \"" << n.title << "\" at " << pt(n.position) << "\n";
  for (const Edge& e : wb.model().edges()) {
    o << "  arrow " << e.from << "->" << e.to;
    if (e.label) o << " \"" << *e.label << "\"";
    // One attached end is enough to print both, with "-" for the free one: a port p at the start
    // only gives "ports p/-".
    if (e.fromPortId || e.toPortId) o << " ports " << e.fromPortId.value_or("-") << "/" << e.toPortId.value_or("-");
    if (!e.waypoints.isEmpty()) {
      o << " bends";
      for (const QPointF& w : e.waypoints) o << " " << pt(w);
    }
    o << "\n";
  }
  QStringList ids;
  for (NodeId id : wb.selectedIds()) ids << QString::number(id);
  o << "  selection: [" << ids.join(",") << "]";
  if (wb.selectedNodeId()) o << " primary " << *wb.selectedNodeId();
  if (wb.selectedEdge()) o << " arrow " << wb.selectedEdge()->from << "->" << wb.selectedEdge()->to;
  o << "\n";
  // Compares text, so the same message raised by two commands in a row is printed once.
  if (wb.lastSnack() != lastSnack) {
    lastSnack = wb.lastSnack();
    o << "  message: " << lastSnack << "\n";
  }
}

int runCanvas(const QStringList& arguments) {
  QStringList args = arguments;
  const std::optional<QString> commands = qrv::takeOption(args, QStringLiteral("--do"));
  const QString snap = qrv::takeOption(args, QStringLiteral("--snap")).value_or(QStringLiteral("on"));
  const QString mode = qrv::takeOption(args, QStringLiteral("--mode")).value_or(QStringLiteral("elbow"));
  const std::optional<QString> outPath = qrv::takeOption(args, QStringLiteral("--out"));
  if (!commands || args.size() > 1 || (snap != "on" && snap != "off") || (mode != "elbow" && mode != "straight")) {
    qrv::err() << usage();
    return 2;
  }
  // Without a FILE the commands start on this model as constructed. The objects below are built
  // from the ones above them, so keep the order: destruction runs in reverse and the model goes
  // last.
  FlowchartModel model;
  if (args.size() == 1 && !qrv::loadFlowchartFile(args[0], model, false)) return 1;
  // Holds --mode and --snap for this run, leaving the stored preferences alone. Both are set
  // before the controllers are constructed.
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setString(QStringLiteral("desktop_edge_mode"), mode);
  prefs->setBool(QStringLiteral("desktop_snap_enabled"), snap == "on");
  WorkbenchController wb(model, *prefs);
  EdgeController edges(wb);
  CanvasController canvas(wb, edges);
  EdgeDragController drag(wb, edges);
  auto& o = qrv::out();
  QString lastSnack;

  qrv::CanvasScript script{model, wb, edges, canvas, drag};

  // Every semicolon separates commands, so no command's text can contain one.
  for (QString command : commands->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    command = command.trimmed();
    if (command.isEmpty()) continue;
    o << "> " << command << "\n";
    // The first command that fails ends the run here, so --out is not written from a half-finished
    // script.
    if (!script.run(command)) {
      qrv::err() << "qrv canvas: cannot run \"" << command << "\"\n" << usage();
      return 2;
    }
    printState(wb, lastSnack);
  }
  o.flush();
  if (outPath) {
    // QSaveFile replaces the target only on commit(), so a failed open or write leaves an existing
    // file as it was.
    QSaveFile f(*outPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::fromStdString(model.snapshot().dump(2))) < 0 || !f.commit()) {
      qrv::err() << "qrv canvas: cannot write " << *outPath << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

QRV_COMMAND("canvas",
            "canvas [FILE] --do \"drop Input 500,400; tap 3; connect 1 3; move 3 133,247; delete; undo\" "
            "[--snap on|off] [--mode elbow|straight] [--out FILE]",
            "run the workbench's canvas commands on a chart and print it after each", runCanvas);
