/*
 * Carries out one line of text as the gestures a user would make on the flowchart canvas. The line
 * is split at spaces; the verb and the number of words choose a branch, which calls the
 * controllers or the model directly. Selection and modes live in those objects, so commands build
 * on each other: "select" has to come before "delete". A true result means that the command could
 * be read and its arrow found, not that the chart changed.
 */
#include "canvas_script.h"

#include <QStringList>
#include <optional>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/edge_drag_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"

namespace qrv {

namespace {

// Reads "12,-3.5" as (12, -3.5). "12", "1,2,3" and "a,2" give nullopt. A space after the comma
// can't work, since the command has already been split there.
std::optional<QPointF> point(const QString& text) {
  const QStringList xy = text.split(QLatin1Char(','));
  bool okX = false, okY = false;
  if (xy.size() != 2) return std::nullopt;
  const double x = xy[0].toDouble(&okX), y = xy[1].toDouble(&okY);
  if (!okX || !okY) return std::nullopt;
  return QPointF(x, y);
}

}  // namespace

// Must be kept in step with the branches of run(), which accept only these word counts.
const char* canvasScriptCommands() {
  return "drop ITEM X,Y | tap ID | dtap ID | connect A B | drag A X,Y | move ID X,Y | select ID[,ID...]\n"
         "          arrow A B | press X,Y | reshape X,Y X,Y | handle NAME DX,DY | label A B [TEXT] | reverse A B\n"
         "          delete | undo | redo | navigate on|off | arrowmode on|off | autoconnect on|off\n";
}

bool CanvasScript::run(const QString& command) {
  const QStringList w = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (w.isEmpty()) return false;
  const QString verb = w[0];
  // Ids are compared as text, so "07" doesn't find node 7. If two arrows join the same nodes, the
  // first in the model's order is taken.
  auto findEdge = [&](const QString& a, const QString& b) -> std::optional<Edge> {
    for (const Edge& e : model.edges())
      if (QString::number(e.from) == a && QString::number(e.to) == b) return e;
    return std::nullopt;
  };
  bool ok = true;
  if (verb == "drop" && w.size() == 3) {
    const std::optional<PalettePayload> item = paletteItem(w[1]);
    const std::optional<QPointF> p = point(w[2]);
    ok = item && p;
    if (ok) canvas.dropPayload(item->toJson(), *p);
  } else if ((verb == "tap" || verb == "dtap") && w.size() == 2) {
    verb == "tap" ? canvas.onNodeTap(w[1].toInt()) : canvas.onNodeDoubleTap(w[1].toInt());
  } else if (verb == "connect" && w.size() == 3) {
    // Two taps draw an arrow only in connect mode, so it is switched on for them and then put
    // back, which keeps an earlier "arrowmode" setting.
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
    // "3,5,8" selects three nodes and passes 8 as the second argument. split() returns at least
    // one part, so last() is valid.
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
    // A press that hits no line skips the drag, and the command still counts as understood.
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
    // "label 1 2" saves an empty text. Words are joined with single spaces, so repeated spaces in
    // the label shrink to one.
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
  return ok;
}

}  // namespace qrv
