/*
 * Turns connect gestures and menu choices into changes of the model's arrows, then has the
 * workbench regenerate the code where the flow itself changes. A drag passes through start, move
 * and end, keeps its state in the workbench and finishes in tryAddEdge, which works as a toggle.
 * Removing and reversing first ask the guided builder, when one is running, and report to it
 * afterwards.
 */
#include "controllers/desktop/edge_controller.h"

#include <QLineF>
#include <limits>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/edge_hit_test.h"
#include "models/flowchart_model.h"
#include "models/node_ports.h"
#include "models/route_cache.h"
#include "services/coach/flow_builder_coach.h"

namespace {
// A missing label and an empty one count as equal, so an arrow is still found when one copy holds
// no label and the other an empty string.
bool sameLabel(const std::optional<QString>& a, const std::optional<QString>& b) {
  return a.value_or(QString()) == b.value_or(QString());
}
}  // namespace

EdgeController::EdgeController(WorkbenchController& workbench, QObject* parent) : QObject(parent), wb_(workbench) {}

std::optional<QString> EdgeController::nextBranchLabel(NodeId from) const {
  return FlowBuilderCoach::nextBranchLabel(wb_.model(), from);
}

// The search compares only the two ends, so connecting A to B a second time removes the arrow even
// when its label or ports differ. The ports passed in are used only when an arrow is added.
bool EdgeController::tryAddEdge(NodeId from, NodeId to, std::optional<QString> fromPortId,
                                std::optional<QString> toPortId) {
  FlowchartModel& model = wb_.model();
  std::optional<Edge> existing;
  for (const Edge& e : model.edges())
    if (e.from == from && e.to == to) {
      existing = e;
      break;
    }
  std::optional<Edge> added;
  if (!existing) {
    // The branch label is worked out before the arrow is added, so the new arrow does not take
    // part in choosing its own label.
    const Edge e(from, to, nextBranchLabel(from), std::move(fromPortId), std::move(toPortId));
    if (model.addEdge(e)) added = e;
  } else {
    model.removeEdge(*existing);
  }
  wb_.generateCode();
  // The code is regenerated before this return, so an automatic connection changes the document
  // fully and only the report to the builder is left out.
  if (!wb_.coachRunning() || autoConnecting_) return false;
  if (existing)
    wb_.coachApply(FlowCoachAction::edgeRemoved, existing);
  else
    wb_.coachApply(FlowCoachAction::edgeCreated, added ? added : std::optional<Edge>(Edge(from, to)));
  return true;
}

// Ports and bend points are not compared, so a copy taken before a reshape still finds its arrow.
// A changed label or end makes the lookup fail.
std::optional<Edge> EdgeController::liveEdge(const std::optional<Edge>& edge) const {
  if (!edge) return std::nullopt;
  for (const Edge& e : wb_.model().edges())
    if (e.from == edge->from && e.to == edge->to && sameLabel(e.label, edge->label)) return e;
  return std::nullopt;
}

std::optional<Edge> EdgeController::findEdgeAt(QPointF p) const {
  const FlowchartModel& model = wb_.model();
  if (model.nodes().isEmpty()) return std::nullopt;
  // The polylines come from the document's route cache: hovering never routes.
  return model.routeCache().edgeAt(p, wb_.layout().edgeMode, kHitDistance);
}

void EdgeController::onConnectDragStart(NodeId id) {
  // The pointer starts at the node's own position, or at the origin when the id is unknown, until
  // the first move replaces it.
  const FlowNode* n = wb_.model().findNode(id);
  wb_.setConnectFromId(id);
  wb_.setConnecting(true, n ? n->position : QPointF(0, 0));
  wb_.selectNodes({id}, id);
  wb_.selectEdge(std::nullopt);
}

void EdgeController::onConnectDragMove(QPointF p) {
  if (!wb_.connecting()) return;
  // An unchanged point is dropped, which spares the workbench a needless update.
  if (wb_.connectPointer() != p) wb_.setConnecting(true, p);
}

// Past the first check each path reaches the two resets at the end, so no drag state outlives the
// release. The first node in model order that contains the point becomes the target.
void EdgeController::onConnectDragEnd() {
  if (!wb_.connecting()) return;
  FlowchartModel& model = wb_.model();
  const std::optional<QPointF> q = wb_.connectPointer();
  const std::optional<NodeId> fromId = wb_.connectFromId();
  std::optional<NodeId> target;
  if (q)
    for (const FlowNode& n : model.nodes())
      if (nodeHitTest(n, *q)) {
        target = n.id;
        break;
      }
  if (fromId && target && *target != *fromId) {
    const FlowNode* s = model.findNode(*fromId);
    const FlowNode* t = model.findNode(*target);
    // Both port ids are copied into strings before tryAddEdge changes the document, so the node
    // pointers are not needed after the change.
    std::optional<QString> startPort;
    if (s) startPort = pickOutputPort(*s, *q).id;
    const QString endPort = droppedInputPort(*t, *q, s ? std::optional<QPointF>(s->position) : std::nullopt).id;
    tryAddEdge(*fromId, *target, startPort, endPort);
    // Arrow mode stays on for the next connection, except while the builder is running.
    wb_.setConnectMode(!wb_.coachRunning());
  } else if (fromId && q) {
    // A release 20 units from the source is silent, while one at 30 units shows the message, since
    // the limit is 24.
    if (const FlowNode* s = model.findNode(*fromId); s && QLineF(s->position, *q).length() > kSilentDropRadius)
      wb_.showSnack(QStringLiteral("Tidak ada node tujuan — seret ke node lain untuk membuat panah"));
  }
  wb_.setConnecting(false, std::nullopt);
  wb_.setConnectFromId(std::nullopt);
}

void EdgeController::saveLabel(const Edge& openedOn, const QString& text) {
  // (openedOn is only read before the document changes.)
  if (wb_.coachRunning()) {
    wb_.showSnack(QStringLiteral("Label panah diatur otomatis selama panduan Coach Flowchart."));
    return;
  }
  // The arrow the dialog was opened for, as the document holds it now.
  const std::optional<Edge> live = liveEdge(openedOn);
  // Nothing is saved when the arrow was removed or relabelled while the dialog was open.
  if (!live) return;
  // Empty text is stored as no label.
  wb_.model().updateEdgeLabel(*live, text.isEmpty() ? std::nullopt : std::optional<QString>(text));
}

bool EdgeController::askCoachBeforeRemoving(const Edge& edge) {
  if (!wb_.coachRunning() || !wb_.hooks().coachAskRemoveEdge) return true;
  const CoachVerdict v = wb_.hooks().coachAskRemoveEdge(edge);
  // A refusal can still come with a changed document, so the code is regenerated before the
  // refusal is looked at.
  if (v.changed) wb_.generateCode();
  if (v.refuse) {
    wb_.showSnack(v.message.isEmpty() ? QStringLiteral("Panah dibutuhkan selama panduan.") : v.message);
    return false;
  }
  return true;
}

void EdgeController::deleteEdge(const Edge& arrow) {
  const Edge edge = arrow;  // the caller's reference may point into the document
  if (!askCoachBeforeRemoving(edge)) return;
  // The selection is cleared before the removal, so it does not go on naming an arrow the document
  // no longer has.
  wb_.selectEdge(std::nullopt);
  wb_.model().removeEdge(edge);
  wb_.generateCode();
  if (wb_.coachRunning() && wb_.hooks().coachValidate) wb_.hooks().coachValidate();
}

void EdgeController::reverseEdge(const Edge& arrow) {
  const Edge edge = arrow;  // the caller's reference may point into the document
  if (!askCoachBeforeRemoving(edge)) return;
  wb_.selectEdge(std::nullopt);
  FlowchartModel& model = wb_.model();
  model.removeEdge(edge);
  // Only the ends and the label are handed over. The ports and bend points belonged to the old
  // direction and are not passed on.
  const Edge reversed(edge.to, edge.from, edge.label);
  model.addEdge(reversed);
  wb_.generateCode();
  wb_.coachApply(FlowCoachAction::edgeCreated, reversed);
}

QString EdgeController::actionText(EdgeAction action) {
  switch (action) {
    case EdgeAction::editLabel: return QStringLiteral("Edit Label");
    case EdgeAction::reverse: return QStringLiteral("Balik arah panah");
    case EdgeAction::remove: return QStringLiteral("Hapus panah");
  }
  return {};
}
