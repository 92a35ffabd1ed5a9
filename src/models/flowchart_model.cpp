/*
 * Keeps the flowchart's nodes, edges and id counter, and the snapshots that undo and redo step
 * through. An edit typically checks the rules, changes the lists, calls pushHistory and then
 * notify; the history entry is taken after the change because it records the resulting state.
 * Undo, redo and restoreSnapshot go the other way: parseSnapshot builds a complete document first,
 * then commitParsed swaps it in and measures it. The two free functions at the end hold no state:
 * one assigns layers for automatic layout, the other checks nesting depth before parsing.
 */
#include "models/flowchart_model.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

#include "models/route_cache.h"
#include "services/core/logging.h"

namespace {

constexpr double kFreeGap = 24.0;

// Boxes share an area of positive size (touching edges do not count).
bool overlapsWithArea(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

// Both sides of a title comparison go through this, so " Start " and "START" count as the same
// terminal.
QString normalizedTerminal(const QString& title) { return title.trimmed().toLower(); }

// id + 1 without overflowing at the largest id a file can name.
NodeId idAfter(NodeId id) { return id == std::numeric_limits<NodeId>::max() ? id : id + 1; }

}  // namespace

FlowchartModel::FlowchartModel(QObject* parent) : QObject(parent) {
  // The empty state is the oldest entry, so the first edit can be undone.
  pushHistory();
}

// Defined here, where RouteCache is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
FlowchartModel::~FlowchartModel() = default;

// Built on first use, which is why the member is mutable. The cache is constructed on this model
// and owned by it, so the returned reference must not outlive the model.
RouteCache& FlowchartModel::routeCache() const {
  if (!routeCache_) routeCache_ = std::make_unique<RouteCache>(*this);
  return *routeCache_;
}

// The pointer goes into nodes_, so do not keep it across an edit, undo or restore.
const FlowNode* FlowchartModel::findNode(NodeId id) const {
  for (const FlowNode& n : nodes_)
    if (n.id == id) return &n;
  return nullptr;
}

// A 120 x 60 box centred on (10, 2990) moves to (60, 2970). For a box wider than the canvas the
// upper bound wins: at width 5000, x is first raised to 2500, then lowered to 1500.
QPointF FlowchartModel::clampPosition(QPointF c, QSizeF size) {
  double x = c.x(), y = c.y();
  const double hw = size.width() / 2, hh = size.height() / 2;
  if (x < hw) x = hw;
  if (x > kCanvasWidth - hw) x = kCanvasWidth - hw;
  if (y < hh) y = hh;
  if (y > kCanvasHeight - hh) y = kCanvasHeight - hh;
  return QPointF(x, y);
}

// Only "start" and "stop" are restricted. replacingId leaves out the node being edited, which
// would otherwise clash with its own stored title.
bool FlowchartModel::wouldDuplicateTerminalLabel(const FlowNode& node, std::optional<NodeId> replacingId) const {
  const QString t = normalizedTerminal(node.title);
  if (t != QLatin1String("start") && t != QLatin1String("stop")) return false;
  for (const FlowNode& n : nodes_) {
    if (replacingId && n.id == *replacingId) continue;
    if (normalizedTerminal(n.title) == t) return true;
  }
  return false;
}

void FlowchartModel::pushHistory() {
  // An edit made after undo discards the entries that redo could still reach: with 5 entries and
  // index 2, entries 3 and 4 go and the new state becomes entry 3.
  if (historyIndex_ < history_.size() - 1) history_.resize(historyIndex_ + 1);
  history_.append(qv::dumpJson(snapshot()));
  historyIndex_ = int(history_.size() - 1);
}

void FlowchartModel::notify() {
  // Raised before the signal, so a slot that asks for the revision already sees the new number.
  ++revision_;
  Q_EMIT changed();
}

bool FlowchartModel::addNode(const FlowNode& node, bool recordHistory) {
  if (wouldDuplicateTerminalLabel(node, std::nullopt)) return false;
  if (findNode(node.id)) {
    // Two nodes with one id would make edges and runs pick the wrong node.
    qCWarning(lcFlow).noquote() << QStringLiteral("FlowchartModel.addNode refused duplicate id=%1").arg(node.id);
    return false;
  }
  FlowNode copy = node.copyWith({});
  // The clamp uses the size the node came with; measure may then give the copy another one.
  copy.position = clampPosition(node.position, node.effectiveSize());
  measure(copy);
  nodes_.append(copy);
  // The counter only moves up: with nextId 5, adding id 12 makes it 13, while adding id 3 leaves
  // it at 5.
  nextId_ = std::max(nextId_, idAfter(node.id));
  if (recordHistory) pushHistory();
  notify();
  return true;
}

bool FlowchartModel::addNodeAt(QPointF centre, quint32 color, FlowNodeShape shape, const QString& title,
                               std::optional<QString> payload, std::optional<QString> ioMode) {
  const NodeId id = nextId_;
  nextId_ = idAfter(nextId_);
  const QPointF pos = findFreePosition(centre, kDefaultNodeSize);
  FlowNode node(id, pos, title, color, shape, std::move(payload), std::move(ioMode));
  if (wouldDuplicateTerminalLabel(node, std::nullopt)) return false;
  if (findNode(id)) return false;  // only when the ids are used up
  measure(node);
  nodes_.append(node);
  pushHistory();
  notify();
  return true;
}

bool FlowchartModel::addEdge(const Edge& edge) {
  if (edge.from == edge.to) return false;
  for (const Edge& e : edges_)
    if (e.sameEnds(edge)) return false;
  edges_.append(edge);
  pushHistory();
  notify();
  return true;
}

void FlowchartModel::removeNodes(const QList<NodeId>& ids) {
  const qsizetype before = nodes_.size();
  nodes_.removeIf([&ids](const FlowNode& n) { return ids.contains(n.id); });
  // Unknown ids leave the count unchanged, so there is neither an empty undo step nor a signal.
  if (nodes_.size() == before) return;
  edges_.removeIf([&ids](const Edge& e) { return ids.contains(e.from) || ids.contains(e.to); });
  pushHistory();
  notify();
}

void FlowchartModel::removeNode(NodeId id) {
  nodes_.removeIf([id](const FlowNode& n) { return n.id == id; });
  edges_.removeIf([id](const Edge& e) { return e.from == id || e.to == id; });
  pushHistory();
  notify();
}

bool FlowchartModel::removeEdge(const Edge& edge) {
  for (qsizetype i = 0; i < edges_.size(); ++i) {
    if (edges_[i].isSameRecord(edge)) {
      edges_.removeAt(i);
      pushHistory();
      notify();
      return true;
    }
  }
  return false;
}

// Moves the bends of the edges that leave the node; incoming edges keep theirs. A zero shift
// returns early and copies no edges.
void FlowchartModel::translateWaypoints(NodeId id, QPointF d) {
  if (d.isNull()) return;
  for (Edge& e : edges_) {
    if (e.from != id || e.waypoints.isEmpty()) continue;
    QList<QPointF> moved = e.waypoints;
    for (QPointF& p : moved) p += d;
    e = e.copyWith({.waypoints = moved});
  }
}

bool FlowchartModel::updateNode(NodeId id, const FlowNodeChanges& c, bool recordHistory) {
  qsizetype index = -1;
  for (qsizetype i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == id) {
      index = i;
      break;
    }
  if (index < 0) return false;
  const FlowNode old = nodes_[index];
  // The id and the measured size are the document's own: not changed here.
  FlowNodeChanges changes = c;
  changes.id.reset();
  changes.layoutSize.reset();
  FlowNode copy = old.copyWith(changes);
  copy.position = clampPosition(copy.position, copy.effectiveSize());
  // Checked only when the title changes, so in a loaded document that already holds two "start"
  // nodes either can still be moved or recoloured.
  if (copy.title != old.title && wouldDuplicateTerminalLabel(copy, id)) return false;
  // Measured after the clamp, which keeps to the box the node had.
  if (copy.title != old.title || copy.payload != old.payload || copy.shape != old.shape) measure(copy);
  // Uses the distance really moved after clamping, so bends do not run on while the node is held
  // at the canvas edge. It follows the title check because a refused change must leave the edges
  // untouched.
  if (c.position) translateWaypoints(id, copy.position - old.position);
  nodes_[index] = copy;
  if (recordHistory) pushHistory();
  notify();
  return true;
}

bool FlowchartModel::clearIoMode(NodeId id) {
  for (FlowNode& node : nodes_)
    if (node.id == id) {
      node.ioMode.reset();
      pushHistory();
      notify();
      return true;
    }
  return false;
}

// The exact record is sought through the whole list first; otherwise an earlier edge with equal
// ends and label could be picked in its place.
qsizetype FlowchartModel::indexOfEdge(const Edge& edge) const {
  for (qsizetype i = 0; i < edges_.size(); ++i)
    if (edges_[i].isSameRecord(edge)) return i;
  for (qsizetype i = 0; i < edges_.size(); ++i)
    if (edges_[i].sameEnds(edge)) return i;
  return -1;
}

bool FlowchartModel::updateEdge(const Edge& edge, const EdgeUpdate& c) {
  const qsizetype index = indexOfEdge(edge);
  if (index < 0) return false;
  Edge updated = edges_[index].copyWith({.toId = c.toId, .waypoints = c.waypoints});
  if (c.toPortId) updated = updated.copyWith({.toPortId = c.toPortId});
  if (c.fromPortId) updated = updated.copyWith({.fromPortId = c.fromPortId});
  // A tip dropped back on the source, or onto a node this source already
  // reaches with the same label, would make a self-loop or a duplicate.
  if (updated.from == updated.to) return false;
  // The edge's own index is skipped, since a change of ports or waypoints leaves its ends equal to
  // the stored ones.
  for (qsizetype i = 0; i < edges_.size(); ++i)
    if (i != index && edges_[i].sameEnds(updated)) return false;
  edges_[index] = updated;
  notify();
  return true;
}

bool FlowchartModel::updateEdgeLabel(const Edge& edge, const std::optional<QString>& label) {
  const qsizetype index = indexOfEdge(edge);
  if (index < 0) return false;
  const Edge updated = edges_[index].copyWith({.label = label});
  for (qsizetype i = 0; i < edges_.size(); ++i)
    if (i != index && edges_[i].sameEnds(updated)) return false;
  edges_[index] = updated;
  pushHistory();
  notify();
  return true;
}

void FlowchartModel::sendToBack(NodeId id) {
  for (qsizetype i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == id) {
      nodes_.move(i, 0);
      pushHistory();
      notify();
      return;
    }
}

void FlowchartModel::bringToFront(NodeId id) {
  for (qsizetype i = 0; i < nodes_.size(); ++i)
    if (nodes_[i].id == id) {
      nodes_.move(i, nodes_.size() - 1);
      pushHistory();
      notify();
      return;
    }
}

// The history is kept, so undo brings back the old document together with its nextId.
void FlowchartModel::clearAll() {
  nodes_.clear();
  edges_.clear();
  nextId_ = 1;
  pushHistory();
  notify();
}

// Closes a run of edits made with recordHistory false as one undo step. The document itself does
// not change here, so nothing is notified.
void FlowchartModel::commitHistory() { pushHistory(); }

bool FlowchartModel::undo() {
  if (historyIndex_ < 1) return false;
  --historyIndex_;
  // Goes through commitParsed rather than restoreSnapshot, which would clear the history being
  // walked.
  commitParsed(parseSnapshot(qv::parseJson(history_[historyIndex_])));
  notify();
  return true;
}

bool FlowchartModel::redo() {
  if (historyIndex_ >= history_.size() - 1) return false;
  ++historyIndex_;
  commitParsed(parseSnapshot(qv::parseJson(history_[historyIndex_])));
  notify();
  return true;
}

Json FlowchartModel::snapshot() const {
  Json nodes = Json::array();
  for (const FlowNode& n : nodes_) nodes.push_back(n.toJson());
  Json edges = Json::array();
  for (const Edge& e : edges_) edges.push_back(e.toJson());
  Json j = Json::object();
  j["nextId"] = nextId_;
  j["nodes"] = std::move(nodes);
  j["edges"] = std::move(edges);
  return j;
}

FlowchartModel::Parsed FlowchartModel::parseSnapshot(const Json& s) {
  // Everything is read and checked before anything is replaced, so a
  // malformed file leaves the document as it was.
  if (!s.is_object()) throw qv::JsonError("flowchart: expected object");
  Parsed p;
  const Json& nodes = qv::requireArray(s, "nodes");
  const Json& edges = qv::requireArray(s, "edges");
  p.nextId = qv::requireInt(s, "nextId");
  p.nodes.reserve(qsizetype(nodes.size()));
  for (const Json& j : nodes) {
    FlowNode n = FlowNode::fromJson(j);
    n.position = clampPosition(n.position, n.effectiveSize());
    p.nodes.append(std::move(n));
  }
  p.edges.reserve(qsizetype(edges.size()));
  for (const Json& j : edges) p.edges.append(Edge::fromJson(j));

  NodeId maxId = std::numeric_limits<NodeId>::min();
  for (const FlowNode& n : p.nodes) maxId = std::max(maxId, n.id);
  // A stored counter may lag behind the nodes: ids 1 and 7 with nextId 3 give 8. With no nodes the
  // stored value stands, as maxId is then only the type's minimum.
  if (!p.nodes.isEmpty()) p.nextId = std::max(p.nextId, idAfter(maxId));

  // A later node that repeats an id gets a fresh one; edges keep naming the
  // first node with the id, as there is no telling which one they meant.
  QSet<NodeId> seen;
  // For ids 4, 4, 2 and nextId 5, the second 4 becomes 5 and nextId moves on to 6.
  for (FlowNode& n : p.nodes) {
    if (!seen.contains(n.id)) {
      seen.insert(n.id);
      continue;
    }
    // Past the largest id, count down to a free one.
    while (seen.contains(p.nextId)) --p.nextId;
    qCWarning(lcFlow).noquote()
        << QStringLiteral("FlowchartModel.restoreSnapshot duplicate id=%1 renumbered to %2").arg(n.id).arg(p.nextId);
    n.id = p.nextId;
    p.nextId = idAfter(p.nextId);
    seen.insert(n.id);
  }
  return p;
}

// Neither records nor notifies; the callers do so in the way each needs.
void FlowchartModel::commitParsed(Parsed p) {
  nodes_ = std::move(p.nodes);
  edges_ = std::move(p.edges);
  nextId_ = p.nextId;
  // A file or history entry holds no measured sizes.
  for (FlowNode& n : nodes_) measure(n);
}

void FlowchartModel::restoreSnapshot(const Json& s) {
  // Parsing may throw, so it comes before the history is cleared: a malformed snapshot costs
  // neither the document nor its undo steps.
  commitParsed(parseSnapshot(s));
  history_.clear();
  historyIndex_ = -1;
  pushHistory();
  notify();
}

QPointF FlowchartModel::findFreePosition(QPointF desired, QSizeF size) const {
  const QPointF p = clampPosition(desired, size);
  const double w = size.width(), h = size.height();
  auto isFree = [&](QPointF c) {
    // The box is widened by the gap on both sides, so a width of 120 is tested as 168.
    const QRectF r(c.x() - w / 2 - kFreeGap, c.y() - h / 2 - kFreeGap, w + 2 * kFreeGap, h + 2 * kFreeGap);
    for (const FlowNode& n : nodes_)
      if (overlapsWithArea(r, n.boundingRect())) return false;
    return true;
  };
  if (isFree(p)) return p;
  static const int dirs[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  // Tries up to 96 places: below, above, right, left, then the diagonals, in growing rings. A ring
  // steps by half the size plus the gap, so a width of 120 steps by 84. Beside an equal box at p,
  // 84 is too close (144 is needed), and ring 2 at 168 fits. Candidates are clamped before the
  // test, so what is tested is what is returned.
  for (int ring = 1; ring <= 12; ++ring) {
    for (const auto& d : dirs) {
      const QPointF c = clampPosition(
          QPointF(p.x() + d[0] * (w / 2 + kFreeGap) * ring, p.y() + d[1] * (h / 2 + kFreeGap) * ring), size);
      if (isFree(c)) return c;
    }
  }
  return p;
}

void FlowchartModel::measure(FlowNode& node) const {
  if (sizeRule_) node.layoutSize = sizeRule_(node);
}

bool FlowchartModel::setSizeRule(SizeRule rule) {
  sizeRule_ = std::move(rule);
  // Without a rule the sizes measured earlier stay on the nodes.
  if (!sizeRule_) return false;
  bool changed = false;
  for (FlowNode& n : nodes_) {
    const QSizeF size = sizeRule_(n);
    if (n.layoutSize == size) continue;
    n.layoutSize = size;
    changed = true;
  }
  if (changed) ++layoutRevision_;
  return changed;
}

// Starts from the nodes without incoming edges and pushes each successor at least one layer below
// its predecessor. With A to B, B to C and A to C, C first gets layer 1 and rises to 2 once B is
// handled. A raised node is queued again so that its own successors rise too.
LayerMap computeAutoLayoutLayers(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  QHash<NodeId, QList<NodeId>> succ;
  QHash<NodeId, int> predCount;
  for (const FlowNode& n : nodes) {
    succ.insert(n.id, {});
    predCount.insert(n.id, 0);
  }
  for (const Edge& e : edges) {
    if (auto it = succ.find(e.from); it != succ.end()) it->append(e.to);
    if (auto it = predCount.find(e.to); it != predCount.end()) ++*it;
  }
  QList<NodeId> roots;
  for (const FlowNode& n : nodes)
    if (predCount.value(n.id) == 0) roots.append(n.id);
  // When every node has an incoming edge, the first node serves as the root so the walk has a
  // start.
  if (roots.isEmpty() && !nodes.isEmpty()) roots.append(nodes.first().id);

  LayerMap layers;
  QList<NodeId> queue;
  for (NodeId r : roots) {
    layers.insert(r, 0);
    queue.append(r);
  }
  const qsizetype n = nodes.size();
  // An index walks the queue, so the rises along long chains cost no shifting.
  for (qsizetype head = 0; head < queue.size(); ++head) {
    const NodeId u = queue[head];
    const int d = layers.value(u) + 1;
    // A path without repeats over n nodes has at most n - 1 edges, so a greater depth can only
    // come from a cycle. Without this limit, A to B and back to A would raise both forever; with n
    // = 2 the walk stops after B gets 1.
    if (d > n - 1) continue;
    const auto it = succ.constFind(u);
    // An edge may name an id that is no node; it has no successor list, so the walk ends there.
    if (it == succ.constEnd()) continue;
    for (NodeId v : *it) {
      const int* cur = layers.find(v);
      if (!cur || *cur < d) {
        layers.insert(v, d);
        queue.append(v);
      }
    }
  }
  int m = 0;
  for (const auto& e : layers) m = std::max(m, e.second);
  // Nodes no root reaches, such as a separate cycle, each get a layer of their own below the
  // deepest: after 3 come 4 and 5.
  for (const FlowNode& node : nodes)
    if (!layers.contains(node.id)) layers.insert(node.id, ++m);
  return layers;
}

Json parseFlowchartJson(const QByteArray& utf8) {
  // A flowchart file nests four levels deep (file, node list, node, metadata
  // or waypoint); anything far deeper is refused before the parser recurses.
  constexpr int kMaxDepth = 64;
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  // Scanning bytes is enough: inside a multi-byte UTF-8 character no byte equals a quote,
  // backslash or bracket. Brackets within strings are skipped, so a title such as "[[[" adds no
  // depth. Syntax is left to the parser.
  for (const char c : utf8) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) throw qv::JsonError("flowchart: nesting deeper than 64 levels");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return qv::parseJson(utf8);
}
