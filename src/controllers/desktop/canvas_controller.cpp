/*
 * Turns pointer gestures and palette drops on the canvas into changes of the model and of the
 * workbench's selection. Positions come in as scene coordinates and pass through snapped() when a
 * node is placed or moved; arrows are found and changed through the EdgeController. Handlers that
 * change the document regenerate the code afterwards, and several report the step to the coach. A
 * background press stores its position in lastTapPos_, which the following tap reads, so the press
 * has to come first.
 */
#include "controllers/desktop/canvas_controller.h"

#include <QSet>
#include <cmath>

#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "models/node_geometry.h"
#include "services/core/json.h"
#include "services/execution/flow_executor.h"

// The title "t" and the shape "s" are required, and an unknown shape name refuses the payload. The
// colour "c" and mode "io" are optional: one that is absent or of the wrong type leaves the field
// as it was.
std::optional<PalettePayload> PalettePayload::fromJson(const QByteArray& json) {
  try {
    const Json j = qv::parseJson(QString::fromUtf8(json));
    if (!j.is_object() || !j.contains("t") || !j["t"].is_string() || !j.contains("s") || !j["s"].is_string())
      return std::nullopt;
    PalettePayload p;
    p.title = QString::fromStdString(j["t"].get<std::string>());
    const std::optional<FlowNodeShape> shape = flowNodeShapeFromName(QString::fromStdString(j["s"].get<std::string>()));
    if (!shape) return std::nullopt;
    p.shape = *shape;
    // Read as 64 bits first, because an opaque colour such as 0xFF4CAF50 is larger than a signed
    // 32-bit integer can hold.
    if (j.contains("c") && j["c"].is_number_integer()) p.color = quint32(j["c"].get<qint64>());
    if (j.contains("io") && j["io"].is_string()) p.io = QString::fromStdString(j["io"].get<std::string>());
    return p;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

QByteArray PalettePayload::toJson() const {
  Json j = Json::object();
  j["t"] = title.toStdString();
  j["s"] = flowNodeShapeName(shape).toStdString();
  j["c"] = qint64(color);
  // A missing mode is written as null, which fromJson() passes over since it is not a string, so
  // the payload survives the round trip.
  j["io"] = io ? Json(io->toStdString()) : Json(nullptr);
  return QByteArray::fromStdString(j.dump());
}

const QList<PalettePayload>& paletteItems() {
  // Built on first use and kept, so the returned reference stays valid for callers.
  static const QList<PalettePayload> items{
      {QStringLiteral("Start"), FlowNodeShape::rounded, 0xFF4CAF50, std::nullopt},
      {QStringLiteral("Stop"), FlowNodeShape::rounded, 0xFFEF5350, std::nullopt},
      {QStringLiteral("Proses"), FlowNodeShape::rectangle, 0xFF42A5F5, std::nullopt},
      {QStringLiteral("Input"), FlowNodeShape::parallelogram, 0xFFFFCA28, QStringLiteral("input")},
      {QStringLiteral("Output"), FlowNodeShape::parallelogram, 0xFFFFCA28, QStringLiteral("output")},
      {QStringLiteral("Persiapan"), FlowNodeShape::hexagon, 0xFF26A69A, std::nullopt},
      {QStringLiteral("Kondisi"), FlowNodeShape::diamond, 0xFFFFA726, std::nullopt},
      {QStringLiteral("Connector"), FlowNodeShape::circle, 0xFF7E57C2, std::nullopt},
  };
  return items;
}

std::optional<PalettePayload> paletteItem(const QString& title) {
  for (const PalettePayload& p : paletteItems())
    if (p.title.compare(title, Qt::CaseInsensitive) == 0) return p;
  return std::nullopt;
}

CanvasController::CanvasController(WorkbenchController& workbench, EdgeController& edges, QObject* parent)
    : QObject(parent), wb_(workbench), edges_(edges) {}

QPointF CanvasController::snapped(QPointF p) const { return wb_.layout().snapEnabled ? snapToGrid(p) : p; }

std::optional<FlowNode> CanvasController::nodeAt(QPointF p) const {
  // Gives the first hit in the model's order, as a copy that later changes to the model cannot
  // invalidate.
  for (const FlowNode& n : wb_.model().nodes())
    if (nodeHitTest(n, p)) return n;
  return std::nullopt;
}

bool CanvasController::addNodeAtScene(QPointF p, quint32 color, const std::optional<QString>& ioMode,
                                      FlowNodeShape shape, const QString& title) {
  FlowchartModel& model = wb_.model();
  // The point is shifted by (60, 25) before snapping: a drop at (200, 100) asks for (140, 75). A
  // refused node ends here, before the selection or the code is touched.
  if (!model.addNodeAt(snapped(p - QPointF(60, 25)), color, shape, title, std::nullopt, ioMode)) return false;
  // addNodeAt() reports success but not the id, so it is worked out from the counter. This has to
  // be read before anything else adds a node.
  const NodeId id = model.nextId() - 1;
  const std::optional<NodeId> anchor = wb_.autoConnectFromId();
  if (wb_.autoConnect() && anchor && *anchor != id) {
    // The flag is up just for this one call. The catch lowers it again before passing the
    // exception on, since otherwise later arrows drawn by hand would count as automatic.
    edges_.setAutoConnecting(true);
    try {
      edges_.tryAddEdge(*anchor, id);
    } catch (...) {
      edges_.setAutoConnecting(false);
      throw;
    }
    edges_.setAutoConnecting(false);
  }
  // The new node becomes the next anchor, so nodes added one after another form a chain.
  wb_.setAutoConnectFromId(id);
  wb_.selectNodes({id}, id);
  wb_.selectEdge(std::nullopt);
  wb_.generateCode();
  if (const FlowNode* n = model.findNode(id)) wb_.coachApply(FlowCoachAction::nodeAdded, std::nullopt, *n);
  return true;
}

bool CanvasController::dropPayload(const QByteArray& payload, QPointF p) {
  // Cleared before the payload is checked, so that a refused drop also ends the hover state.
  wb_.setDropHover(false);
  const std::optional<PalettePayload> item = PalettePayload::fromJson(payload);
  if (!item) return false;
  if (!addNodeAtScene(p, item->color, item->io, item->shape, item->title)) return false;
  wb_.showSnack(item->title + QStringLiteral(" node added"));
  return true;
}

void CanvasController::onNodeTap(NodeId id) {
  const FlowNode* found = wb_.model().findNode(id);
  if (!found) return;
  // A copy, because the calls below can change the model while the coach still needs the node as
  // it was tapped.
  const FlowNode n = *found;
  if (wb_.connectMode()) {
    const std::optional<NodeId> source = wb_.connectFromId();
    if (!source) {
      wb_.setConnectFromId(id);
      wb_.selectNodes({id}, id);
    } else if (*source == id) {
      // Tapping the source a second time cancels the started arrow; connect mode itself stays on.
      wb_.setConnectFromId(std::nullopt);
    } else {
      const bool told = edges_.tryAddEdge(*source, id);
      wb_.setConnectFromId(std::nullopt);
      // Without the coach, connect mode stays on for the next arrow; while the coach is running,
      // one arrow ends it.
      wb_.setConnectMode(!wb_.coachRunning());
      wb_.selectEdge(std::nullopt);
      wb_.selectNodes({id}, id);
      // When tryAddEdge() returns true, the nodeSelected report below is skipped for this tap.
      if (told) {
        wb_.generateCode();
        return;
      }
    }
    wb_.coachApply(FlowCoachAction::nodeSelected, std::nullopt, n);
    wb_.generateCode();
    return;
  }
  wb_.selectNodes({id}, id);
  wb_.selectEdge(std::nullopt);
  wb_.showPropertiesTab();
  Q_EMIT propertiesRequested();
  // A plain tap also moves the auto-connect anchor, so the next added node is joined to the one
  // tapped last.
  wb_.setAutoConnectFromId(id);
  wb_.coachApply(FlowCoachAction::nodeSelected, std::nullopt, n);
  wb_.generateCode();
}

void CanvasController::onNodeDoubleTap(NodeId id) {
  const FlowNode* n = wb_.model().findNode(id);
  if (!n) return;
  const FlowNode node = *n;
  wb_.selectNodes({id}, id);
  wb_.showPropertiesTab();
  Q_EMIT propertiesRequested();
  wb_.coachApply(FlowCoachAction::nodeSelected, std::nullopt, node);
}

void CanvasController::onNodeMoveEnd(NodeId id, QPointF centre) {
  FlowchartModel& model = wb_.model();
  const FlowNode* found = model.findNode(id);
  if (!found) return;
  const FlowNode before = *found;
  const QPointF target = snapped(centre);
  // The shift is taken from the snapped target. A node dragged from (100, 100) to (130, 100)
  // without snapping gives (30, 0), which the other selected nodes then follow.
  const QPointF d = target - before.position;
  const bool inSelection = wb_.selectedIds().contains(id);
  if (inSelection)
    for (NodeId other : wb_.selectedIds()) {
      if (other == id) continue;
      const FlowNode* o = model.findNode(other);
      if (!o) continue;
      // Each follower is snapped by itself, so nodes that were off the grid may shift slightly
      // against one another.
      model.updateNode(other, FlowNodeChanges{.position = snapped(o->position + d)}, false);
    }
  model.updateNode(id, FlowNodeChanges{.position = target}, false);
  // The moves above were made without entries of their own, so a single undo step covers the whole
  // group.
  model.commitHistory();
  wb_.generateCode();
  // Dragging an unselected node selects it; dragging a selected one keeps the group together.
  if (!inSelection) wb_.selectNodes({id}, id);
  wb_.coachApply(FlowCoachAction::nodeEdited, std::nullopt, before);
}

void CanvasController::onNodeResizeEnd(NodeId id, QPointF centre, QSizeF size) {
  wb_.model().updateNode(id, FlowNodeChanges{.position = snapped(centre), .customSize = size});
  wb_.generateCode();
}

void CanvasController::onBackgroundPress(QPointF p) {
  const std::optional<Edge> f = edges_.findEdgeAt(p);
  // The node selection is emptied before the arrow is set, and a press that hits no arrow clears
  // the arrow selection too.
  wb_.selectNodes({}, std::nullopt);
  wb_.selectEdge(f);
  wb_.setPointerScenePos(p);
  lastTapPos_ = p;
}

void CanvasController::onBackgroundTap() {
  // Needs a stored press position, and ignores a press that landed on a node even if an arrow runs
  // beneath it.
  if (!lastTapPos_ || nodeAt(*lastTapPos_)) return;
  if (const std::optional<Edge> e = edges_.findEdgeAt(*lastTapPos_)) Q_EMIT editLabelRequested(*e);
}

void CanvasController::onBackgroundDoubleTap(QPointF p) {
  lastTapPos_ = p;
  // An arrow under the pointer takes the double tap for its label; empty canvas centres the view
  // instead.
  if (const std::optional<Edge> e = edges_.findEdgeAt(p)) {
    Q_EMIT editLabelRequested(*e);
    return;
  }
  wb_.centerView();
}

std::optional<Edge> CanvasController::onSecondaryPress(QPointF p) const { return edges_.findEdgeAt(p); }

void CanvasController::onHover(QPointF p) {
  wb_.setHoveredEdge(edges_.findEdgeAt(p));
  wb_.setPointerScenePos(p);
}

void CanvasController::deleteSelected() {
  // While text is being edited the command belongs to the text field, so no node or arrow may
  // vanish.
  if (isEditingText()) return;
  // A selected arrow goes before nodes: the command ends in this branch even if the arrow no
  // longer exists, in which case the stale selection is just cleared.
  if (const std::optional<Edge> selected = wb_.selectedEdge()) {
    // The document's current arrow: a reshaped arrow is a new value there.
    const std::optional<Edge> live = edges_.liveEdge(selected);
    if (live) {
      edges_.deleteEdge(*live);
    } else {
      wb_.selectEdge(std::nullopt);
    }
    return;
  }
  QList<NodeId> ids = wb_.selectedIds();
  // The primary node may be missing from the multiple selection, so it is added unless already
  // there.
  if (const std::optional<NodeId> primary = wb_.selectedNodeId(); primary && !ids.contains(*primary)) ids << *primary;
  FlowchartModel& model = wb_.model();
  const QSet<NodeId> idSet(ids.cbegin(), ids.cend());
  // One protected node refuses the whole deletion; the others are not removed without it.
  if (!FlowExecutor::protectedNodeIds(model, idSet).isEmpty()) {
    wb_.showSnack(protectedMessage());
    return;
  }
  // Each id once, one history entry for the whole command.
  model.removeNodes(ids);
  wb_.selectNodes({}, std::nullopt);
  wb_.generateCode();
  // With nothing selected, the coach is not told of a removal.
  if (!ids.isEmpty()) wb_.coachApply(FlowCoachAction::nodeRemoved);
}

// An empty std::function is skipped, since calling one would throw.
void CanvasController::runCanvasAction(const std::function<void()>& action) {
  if (!isEditingText() && action) action();
}
