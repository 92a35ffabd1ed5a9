/*
 * Copies, pastes, duplicates and deletes the chosen nodes of the open chart. Copy stores the nodes
 * and the edges between them as JSON in the shared editor state, and paste reads them back;
 * duplicate takes them straight from the document and leaves the clipboard as it was. Both then go
 * through makeCopies, which gives new ids, rewires the edges and selects the result.
 */
#include "controllers/mobile/mobile_selection_commands.h"

#include <QHash>
#include <QSet>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "models/flowchart_model.h"
#include "services/execution/flow_executor.h"

MobileSelectionCommands::MobileSelectionCommands(MobileEditorState& state, const MobileAsk& ask, QObject* parent)
    : QObject(parent), state_(state), ask_(ask) {}

// The multi-selection wins; the single selected node counts only when that list is empty.
QList<NodeId> MobileSelectionCommands::selection() const {
  if (!state_.multiSelection.isEmpty()) return state_.multiSelection;
  if (state_.selectedNodeId) return {*state_.selectedNodeId};
  return {};
}

void MobileSelectionCommands::copySelectedNodes() {
  const QList<NodeId> ids = selection();
  // With nothing chosen the earlier clipboard stays.
  if (ids.isEmpty()) return;
  const FlowchartModel& model = state_.model();
  QList<Json> nodes, edges;
  for (NodeId id : ids)
    if (const FlowNode* n = model.findNode(id)) nodes << n->toJson();
  // An edge is taken only if both its ends are chosen: with 1 and 2 chosen, 1→2 is copied and 2→3
  // is not.
  const QSet<NodeId> chosen(ids.begin(), ids.end());
  for (const Edge& e : model.edges())
    if (chosen.contains(e.from) && chosen.contains(e.to)) edges << e.toJson();
  state_.clipboardNodes = nodes;
  state_.clipboardEdges = edges;
}

void MobileSelectionCommands::pasteNodes() {
  if (!state_.clipboardNodes || state_.clipboardNodes->isEmpty()) return;
  QList<FlowNode> sources;
  QList<Edge> edges;
  // The records were written by this screen; one that no longer reads is skipped.
  for (const Json& j : *state_.clipboardNodes) try {
      sources << FlowNode::fromJson(j);
    } catch (const qv::JsonError&) {
    }
  // An edge whose node record was skipped does no harm here, as makeCopies finds no copy for that
  // end and drops it.
  if (state_.clipboardEdges)
    for (const Json& j : *state_.clipboardEdges) try {
        edges << Edge::fromJson(j);
      } catch (const qv::JsonError&) {
      }
  makeCopies(sources, edges);
}

void MobileSelectionCommands::duplicateSelectedNodes() {
  const QList<NodeId> ids = selection();
  if (ids.isEmpty()) return;
  const FlowchartModel& model = state_.model();
  // Held by value, so adding nodes to the document later cannot disturb the sources.
  QList<FlowNode> sources;
  for (NodeId id : ids)
    if (const FlowNode* n = model.findNode(id)) sources << *n;
  const QSet<NodeId> chosen(ids.begin(), ids.end());
  QList<Edge> edges;
  for (const Edge& e : model.edges())
    if (chosen.contains(e.from) && chosen.contains(e.to)) edges << e;
  makeCopies(sources, edges);
}

void MobileSelectionCommands::makeCopies(const QList<FlowNode>& sources, const QList<Edge>& edges) {
  FlowchartModel& model = state_.model();
  QHash<NodeId, NodeId> copyOf;
  QList<NodeId> accepted;
  // Ids are counted on locally, and a refused node still uses up its number. With sources 1, 2, 3,
  // a next id of 10 and node 2 refused, 1 becomes 10 and 3 becomes 12, and edges touching 2 are
  // left out.
  NodeId next = model.nextId();
  for (const FlowNode& src : sources) {
    const NodeId id = next++;
    const QPointF at = model.findFreePosition(src.position + kCopyOffset, kDefaultNodeSize);
    FlowNode copy(id, at, src.title, src.color, src.shape, src.payload, src.ioMode, std::nullopt, std::nullopt,
                  std::nullopt, true);
    // A second "start" or "stop" is refused by the document and left out.
    if (!model.addNode(copy)) continue;
    copyOf.insert(src.id, id);
    accepted << id;
  }
  for (const Edge& e : edges)
    if (copyOf.contains(e.from) && copyOf.contains(e.to)) model.addEdge(Edge(copyOf[e.from], copyOf[e.to], e.label));
  // If every copy was refused, the old selection stays.
  if (accepted.isEmpty()) return;
  state_.multiSelection = accepted;
  state_.selectedNodeId = accepted.last();
  state_.notify();
}

bool MobileSelectionCommands::deleteSelectedNodes() {
  const QList<NodeId> ids = selection();
  if (ids.isEmpty()) return false;
  FlowchartModel& model = state_.model();
  // Checked before anything is removed, so one protected node among the chosen ones blocks the
  // whole deletion.
  if (!FlowExecutor::protectedNodeIds(model, QSet<NodeId>(ids.begin(), ids.end())).isEmpty()) {
    if (state_.isShown()) ask_.message(kProtectedMessage, 4000);
    return false;
  }
  if (!state_.multiSelection.isEmpty()) {
    // Loops over a copy of the list, so a listener that changes the selection during a removal
    // cannot upset the loop.
    for (NodeId id : QList<NodeId>(state_.multiSelection)) model.removeNode(id);
    state_.multiSelection.clear();
  } else {
    // The id is set here: selection() was not empty and the multi-selection is, so it came from
    // this field.
    model.removeNode(*state_.selectedNodeId);
  }
  state_.selectedNodeId.reset();
  // The properties node need not be among the deleted ones, so it is forgotten only when it no
  // longer exists.
  if (state_.propertiesNodeId && !model.findNode(*state_.propertiesNodeId)) state_.propertiesNodeId.reset();
  state_.notify();
  return true;
}
