// qrv canvas: the workbench's canvas rules without a window. Commands run on
// the real controllers one after another; after each the document, the
// selection and any new message are printed.
#include <QFile>
#include <QSaveFile>

#include "flow_file.h"
#include "models/flowchart_model.h"
#include "pages/desktop/canvas_controller.h"
#include "pages/desktop/edge_controller.h"
#include "pages/desktop/edge_drag_controller.h"
#include "pages/desktop/workbench_controller.h"
#include "qrv_command.h"
#include "services/core/preferences.h"

namespace {

const char* kUsage =
    "usage: qrv canvas [FILE] --do \"CMD; CMD; ...\" [--snap on|off] [--mode elbow|straight] [--out FILE]\n"
    "commands: drop ITEM X,Y | tap ID | dtap ID | connect A B | drag A X,Y | move ID X,Y | select ID[,ID...]\n"
    "          arrow A B | press X,Y | reshape X,Y X,Y | handle NAME DX,DY | label A B [TEXT] | reverse A B\n"
    "          delete | undo | redo | navigate on|off | arrowmode on|off | autoconnect on|off\n";

std::optional<QPointF> point(const QString& text) {
  const QStringList xy = text.split(QLatin1Char(','));
  bool okX = false, okY = false;
  if (xy.size() != 2) return std::nullopt;
  const double x = xy[0].toDouble(&okX), y = xy[1].toDouble(&okY);
  if (!okX || !okY) return std::nullopt;
  return QPointF(x, y);
}

QString num(double v) { return QString::number(v, 'g', 10); }
QString pt(QPointF p) { return num(p.x()) + "," + num(p.y()); }

void printState(const WorkbenchController& wb, QString& lastSnack) {
  auto& o = qrv::out();
  for (const FlowNode& n : wb.model().nodes())
    o << "  node " << n.id << " " << flowNodeShapeName(n.shape) << " \"" << n.title << "\" at " << pt(n.position) << "\n";
  for (const Edge& e : wb.model().edges()) {
    o << "  arrow " << e.from << "->" << e.to;
    if (e.label) o << " \"" << *e.label << "\"";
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
  if (wb.lastSnack() != lastSnack) {
    lastSnack = wb.lastSnack();
    o << "  message: " << lastSnack << "\n";
  }
}

int runCanvas(const QStringList& arguments) {
  QStringList args = arguments;
  const std::optional<QString> script = qrv::takeOption(args, QStringLiteral("--do"));
  const QString snap = qrv::takeOption(args, QStringLiteral("--snap")).value_or(QStringLiteral("on"));
  const QString mode = qrv::takeOption(args, QStringLiteral("--mode")).value_or(QStringLiteral("elbow"));
  const std::optional<QString> outPath = qrv::takeOption(args, QStringLiteral("--out"));
  if (!script || args.size() > 1 || (snap != "on" && snap != "off") || (mode != "elbow" && mode != "straight")) {
    qrv::err() << kUsage;
    return 2;
  }
  FlowchartModel model;
  if (args.size() == 1 && !qrv::loadFlowchartFile(args[0], model, false)) return 1;
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  prefs->setString(QStringLiteral("desktop_edge_mode"), mode);
  prefs->setBool(QStringLiteral("desktop_snap_enabled"), snap == "on");
  WorkbenchController wb(model, *prefs);
  EdgeController edges(wb);
  CanvasController canvas(wb, edges);
  EdgeDragController drag(wb, edges);
  auto& o = qrv::out();
  QString lastSnack;

  auto findEdge = [&](const QString& a, const QString& b) -> std::optional<Edge> {
    for (const Edge& e : model.edges())
      if (QString::number(e.from) == a && QString::number(e.to) == b) return e;
    return std::nullopt;
  };

  for (QString command : script->split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    command = command.trimmed();
    if (command.isEmpty()) continue;
    const QStringList w = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString verb = w[0];
    o << "> " << command << "\n";
    bool ok = true;
    if (verb == "drop" && w.size() == 3) {
      const std::optional<PalettePayload> item = paletteItem(w[1]);
      const std::optional<QPointF> p = point(w[2]);
      ok = item && p;
      if (ok) canvas.dropPayload(item->toJson(), *p);
    } else if ((verb == "tap" || verb == "dtap") && w.size() == 2) {
      verb == "tap" ? canvas.onNodeTap(w[1].toInt()) : canvas.onNodeDoubleTap(w[1].toInt());
    } else if (verb == "connect" && w.size() == 3) {
      const bool was = wb.connectMode();
      wb.setConnectMode(true);
      canvas.onNodeTap(w[1].toInt());
      canvas.onNodeTap(w[2].toInt());
      wb.setConnectMode(was);
    } else if (verb == "drag" && w.size() == 3) {
      const std::optional<QPointF> p = point(w[2]);
      ok = p.has_value();
      if (ok) {
        edges.onConnectDragStart(w[1].toInt());
        edges.onConnectDragMove(*p);
        edges.onConnectDragEnd();
      }
    } else if (verb == "move" && w.size() == 3) {
      const std::optional<QPointF> p = point(w[2]);
      ok = p.has_value();
      if (ok) canvas.onNodeMoveEnd(w[1].toInt(), *p);
    } else if (verb == "select" && w.size() == 2) {
      QList<NodeId> ids;
      for (const QString& id : w[1].split(QLatin1Char(','))) ids << id.toInt();
      wb.selectNodes(ids, ids.last());
    } else if (verb == "arrow" && w.size() == 3) {
      const std::optional<Edge> e = findEdge(w[1], w[2]);
      ok = e.has_value();
      if (ok) wb.selectEdge(e);
    } else if (verb == "press" && w.size() == 2) {
      const std::optional<QPointF> p = point(w[1]);
      ok = p.has_value();
      if (ok) canvas.onBackgroundPress(*p);
    } else if (verb == "reshape" && w.size() == 3) {
      const std::optional<QPointF> from = point(w[1]), to = point(w[2]);
      ok = from && to;
      if (ok && drag.onLinePress(*from)) {
        drag.onEdgeDragUpdate(*to);
        drag.onEdgeDragEnd();
      }
    } else if (verb == "handle" && w.size() == 3) {
      const std::optional<QPointF> d = point(w[2]);
      ok = d.has_value();
      if (ok) {
        drag.onHandleDragStart(w[1]);
        drag.onHandleDragMove(w[1], *d);
        drag.onEdgeDragEnd();
      }
    } else if (verb == "label" && w.size() >= 3) {
      const std::optional<Edge> e = findEdge(w[1], w[2]);
      ok = e.has_value();
      if (ok) edges.saveLabel(*e, w.mid(3).join(QLatin1Char(' ')));
    } else if (verb == "reverse" && w.size() == 3) {
      const std::optional<Edge> e = findEdge(w[1], w[2]);
      ok = e.has_value();
      if (ok) edges.reverseEdge(*e);
    } else if (verb == "delete" && w.size() == 1) {
      canvas.deleteSelected();
    } else if (verb == "undo" && w.size() == 1) {
      model.undo();
    } else if (verb == "redo" && w.size() == 1) {
      model.redo();
    } else if ((verb == "navigate" || verb == "arrowmode" || verb == "autoconnect") && w.size() == 2 &&
               (w[1] == "on" || w[1] == "off")) {
      const bool on = w[1] == "on";
      if (verb == "navigate") wb.setNavigateMode(on);
      else if (verb == "arrowmode") wb.setConnectMode(on);
      else wb.setAutoConnect(on);
    } else {
      ok = false;
    }
    if (!ok) {
      qrv::err() << "qrv canvas: cannot run \"" << command << "\"\n" << kUsage;
      return 2;
    }
    printState(wb, lastSnack);
  }
  o.flush();
  if (outPath) {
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
