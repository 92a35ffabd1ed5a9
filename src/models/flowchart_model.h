#pragma once
// FlowchartModel: the editable flowchart. Nodes in drawing order, edges in
// insertion order, the id counter, the rules every edit obeys (canvas limits,
// one "start" and one "stop", no duplicate arrows, unique node ids), an undo
// history of whole snapshots and a changed() signal for the views.
//
// Its snapshot {"nextId","nodes","edges"} is also the flowchart file. The
// model does no file I/O; screens read and write the text.
//
// Every change that notifies also raises revision(); geometry derived from the
// document (elbow routes, drawn polylines) is cached per revision, render mode
// and measured sizes, so a repaint or a mouse move does not route again.
//
// The document sizes its nodes itself by the size rule its views install
// (setSizeRule): a node is measured as it is added, when its title, payload or
// shape changes, and after undo, redo and restore, within the same change, so
// ports and routes see the new box before any view hears of it. Without a rule
// (tools and tests without a screen) nothing is measured and a node keeps the
// size it came with.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "models/ordered_map.h"
#include "services/core/json.h"

inline constexpr double kCanvasWidth = 4000.0;
inline constexpr double kCanvasHeight = 3000.0;

// Fields for FlowchartModel::updateEdge. Ports can be set, not cleared.
struct EdgeUpdate {
  std::optional<NodeId> toId;
  std::optional<QString> toPortId;
  std::optional<QString> fromPortId;
  std::optional<QList<QPointF>> waypoints;
};

class RouteCache;

// Node id to layer number, ids in the order they first received a layer.
using LayerMap = OrderedMap<NodeId, int>;

class FlowchartModel : public QObject {
  Q_OBJECT

 public:
  // A node's measured box from what it shows: its title, payload and shape.
  using SizeRule = std::function<QSizeF(const FlowNode&)>;

  explicit FlowchartModel(QObject* parent = nullptr);
  ~FlowchartModel() override;

  // Read-only views of the live lists.
  const QList<FlowNode>& nodes() const { return nodes_; }
  const QList<Edge>& edges() const { return edges_; }
  NodeId nextId() const { return nextId_; }
  // The first node with this id, or nullptr.
  const FlowNode* findNode(NodeId id) const;

  int historyIndex() const { return historyIndex_; }
  qsizetype historyLength() const { return history_.size(); }
  bool canUndo() const { return historyIndex_ >= 1; }
  bool canRedo() const { return historyIndex_ < history_.size() - 1; }

  // Raised by every change that notifies (edits, undo, redo, restore).
  quint64 revision() const { return revision_; }
  // Raised by setSizeRule when it changes a size, which changes geometry
  // without notifying.
  quint64 layoutRevision() const { return layoutRevision_; }

  // Refused (false) when it would duplicate a "start"/"stop" title or when a
  // node with the same id exists. The centre is clamped into the canvas.
  // recordHistory false: a command adding several nodes calls commitHistory once.
  bool addNode(const FlowNode& node, bool recordHistory = true);
  // Takes id = nextId (spent even when refused) and a free place near centre
  // for the default size.
  bool addNodeAt(QPointF centre, quint32 color, FlowNodeShape shape, const QString& title,
                 std::optional<QString> payload = std::nullopt, std::optional<QString> ioMode = std::nullopt);
  // Ignores self-loops and duplicates (same ends and label, none = ""); the
  // result says whether the edge was added.
  bool addEdge(const Edge& edge);
  // Removes the node(s) with this id and their edges; always records history.
  void removeNode(NodeId id);
  // Removes every node with one of these ids and their edges as one change
  // (one history entry); nothing when none of them exists.
  void removeNodes(const QList<NodeId>& ids);
  // Removes this very edge record (not an equal one).
  bool removeEdge(const Edge& edge);
  // recordHistory false: screens drag with it and call commitHistory at the end.
  // The changes' id and measured size are ignored.
  bool updateNode(NodeId id, const FlowNodeChanges& changes, bool recordHistory = true);
  // Finds this edge record, else the first with the same ends and label.
  // Records no history. Refuses a change that would make a self-loop or a
  // duplicate of another edge.
  bool updateEdge(const Edge& edge, const EdgeUpdate& changes);
  // Sets (or with nullopt clears) the label of this edge record, else of the
  // first edge with its ends and label. Refuses a label that would duplicate
  // another edge. Records history.
  bool updateEdgeLabel(const Edge& edge, const std::optional<QString>& label);
  // Removes the node's stored input/output mode (updateNode can only set
  // one), so that it is derived again; one history entry.
  bool clearIoMode(NodeId id);
  void sendToBack(NodeId id);
  void bringToFront(NodeId id);
  void clearAll();
  void commitHistory();
  bool undo();
  bool redo();

  // A new snapshot {"nextId","nodes","edges"}.
  Json snapshot() const;
  // Replaces the document; throws qv::JsonError (and changes nothing) when the
  // snapshot is malformed. Later nodes with an id already used are given fresh
  // ids; nextId ends above every node id. The history restarts at this state.
  void restoreSnapshot(const Json& snapshot);

  // A centre near `desired` where a box of `size`, with a gap of 24, overlaps
  // no node; `desired` (clamped) when there is none.
  QPointF findFreePosition(QPointF desired, QSizeF size) const;

  // Installs the rule the nodes are measured by from now on (an empty one
  // measures nothing) and measures every node with it in place: no history,
  // no notification; layoutRevision() is raised once when a size changed.
  // Returns whether one did.
  bool setSizeRule(SizeRule rule);

  // Routes over this document, cached per revision (models/route_cache.h).
  RouteCache& routeCache() const;

  // Keeps a box of `size` centred on the point inside the canvas (lower bound
  // first, then upper; NaN stays).
  static QPointF clampPosition(QPointF centre, QSizeF size);

 Q_SIGNALS:
  void changed();

 private:
  struct Parsed {
    QList<FlowNode> nodes;
    QList<Edge> edges;
    NodeId nextId = 1;
  };
  static Parsed parseSnapshot(const Json& snapshot);
  void commitParsed(Parsed parsed);
  void pushHistory();
  void notify();
  bool wouldDuplicateTerminalLabel(const FlowNode& node, std::optional<NodeId> replacingId) const;
  void translateWaypoints(NodeId id, QPointF delta);
  // The node's measured size by the rule, when there is one.
  void measure(FlowNode& node) const;
  qsizetype indexOfEdge(const Edge& edge) const;

  QList<FlowNode> nodes_;
  QList<Edge> edges_;
  NodeId nextId_ = 1;
  // Entries are kept as compact JSON text: a tree per entry would take several
  // times the memory, and history grows with every edit.
  QList<QByteArray> history_;
  int historyIndex_ = -1;
  quint64 revision_ = 0;
  quint64 layoutRevision_ = 0;
  SizeRule sizeRule_;
  mutable std::unique_ptr<RouteCache> routeCache_;
};

// Parses the text of a flowchart file. Throws qv::JsonError for text that is
// not JSON or that nests deeper than any flowchart file does (such text would
// otherwise exhaust the stack while being parsed).
Json parseFlowchartJson(const QByteArray& utf8);

// Longest-path layers for automatic layout.
LayerMap computeAutoLayoutLayers(const QList<FlowNode>& nodes, const QList<Edge>& edges);
