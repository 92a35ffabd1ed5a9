// Placing converted charts: breadth-first layers laid out in rows, or for long
// charts columns of at most nine nodes joined by lettered connector pairs.
// Node sizes follow the node size rule, with as many payload lines as the
// chart preview shows.

#include <QHash>
#include <QQueue>
#include <algorithm>
#include <array>
#include <optional>

#include "models/node_ports.h"
#include "models/node_size.h"
#include "services/translation/code_to_flowchart.h"

namespace c2f {

QSizeF estimateNodeSize(const FlowNode& node) {
  if (node.customSize || node.layoutSize) return node.effectiveSize();
  return nodeViewSize(node, NodeSizeRule{.showPayload = true, .payloadMaxLines = kPreviewPayloadLines});
}

Layers bfsLayers(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  QHash<NodeId, QList<NodeId>> succ, pred;
  QSet<NodeId> ids;
  for (const FlowNode& n : nodes) ids.insert(n.id);
  for (const Edge& e : edges) {
    if (ids.contains(e.from)) succ[e.from].append(e.to);
    if (ids.contains(e.to)) pred[e.to].append(e.from);
  }
  QList<NodeId> roots;
  for (const FlowNode& n : nodes) {
    if (pred.value(n.id).isEmpty()) roots << n.id;
  }
  if (roots.isEmpty() && !nodes.isEmpty()) roots << nodes.first().id;
  QHash<NodeId, int> layer;
  QQueue<NodeId> queue;
  for (NodeId r : roots) {
    if (layer.contains(r)) continue;
    layer.insert(r, 0);
    queue.enqueue(r);
  }
  int highest = 0;
  while (!queue.isEmpty()) {
    const NodeId id = queue.dequeue();
    const int l = layer.value(id);
    highest = qMax(highest, l);
    for (NodeId s : succ.value(id)) {
      if (layer.contains(s)) continue;
      layer.insert(s, l + 1);
      queue.enqueue(s);
    }
  }
  for (const FlowNode& n : nodes) {
    if (layer.contains(n.id)) continue;
    layer.insert(n.id, ++highest);
  }
  Layers out;
  out.highest = highest;
  for (const FlowNode& n : nodes) {
    const int l = layer.value(n.id);
    if (!out.layers[l].contains(n.id)) out.layers[l].append(n.id);
  }
  return out;
}

QString connectorLabel(int index) {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (index < 26) return QString(letters[index]);
  return QString(letters[index % 26]) + QString::number(index / 26 + 1);
}

}  // namespace c2f

namespace {

FlowNode placed(const FlowNode& n, QPointF centre, QSizeF size) {
  return FlowNode(n.id, centre, n.title, n.color, n.shape, n.payload, n.ioMode, n.metadata, size, n.customSize,
                  true);
}

// Where in its row a node belongs: the branches taken from the first row
// down to it, one step per decision it descends from. A decision's "Ya"
// arrow leaves the diamond's right corner and its "Tidak" arrow the left one,
// so each branch goes on the side its arrow leaves, and stays there in the
// rows below. Paths are kept as a tree of branch steps (deep nesting would
// make copied paths quadratic); a walk of that tree, left branch, the path
// itself, right branch, ranks them from left to right.
class BranchPaths {
 public:
  static constexpr int kRoot = 0;

  // The path one step on from `from` (the same path when `side` is none).
  int step(int from, std::optional<NodePortSide> side) {
    if (!side) return from;
    const int slot = *side == NodePortSide::right ? 1 : 0;
    if (children_[from][slot] < 0) {
      children_[from][slot] = int(children_.size());
      children_.append({-1, -1});
    }
    return children_[from][slot];
  }

  // Left-to-right rank of every path.
  QList<int> ranks() const {
    QList<int> rank(children_.size(), 0);
    QList<std::pair<int, bool>> stack{{kRoot, false}};
    int next = 0;
    while (!stack.isEmpty()) {
      const auto [p, expanded] = stack.takeLast();
      if (expanded) {
        rank[p] = next++;
        continue;
      }
      if (children_[p][1] >= 0) stack.append({children_[p][1], false});
      stack.append({p, true});
      if (children_[p][0] >= 0) stack.append({children_[p][0], false});
    }
    return rank;
  }

 private:
  QList<std::array<int, 2>> children_{{-1, -1}};
};

// The side a labelled arrow leaves a diamond by, as the arrows are drawn;
// none for other nodes and for labels that do not name a branch.
std::optional<NodePortSide> branchSide(const FlowNode& from, const Edge& e) {
  if (from.shape != FlowNodeShape::diamond) return std::nullopt;
  FlowNode probe = from;
  probe.position = QPointF(0, 0);
  const NodePortSide side = pickOutputPort(probe, QPointF(0, 1000), e.label).side;
  if (side == NodePortSide::left || side == NodePortSide::right) return side;
  return std::nullopt;
}

}  // namespace

QList<FlowNode> layoutConvertedFlowchartNodes(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  if (nodes.size() < 2) return nodes;
  const c2f::Layers layers = c2f::bfsLayers(nodes, edges);
  QHash<NodeId, int> index;
  QHash<NodeId, QSizeF> sizes;
  for (int k = 0; k < nodes.size(); ++k) {
    index.insert(nodes[k].id, k);
    sizes.insert(nodes[k].id, c2f::estimateNodeSize(nodes[k]));
  }
  auto rowHeight = [&](int l) {
    double h = 0;
    for (NodeId id : layers.layers.value(l)) h = qMax(h, sizes.value(id).height());
    return h;
  };
  // Rows are centred on one vertical line, so a node alone in its row sits
  // right under the one above it and the arrow between them is straight.
  auto rowWidth = [&](int l) {
    double w = 0;
    for (NodeId id : layers.layers.value(l)) w += sizes.value(id).width() + 50;
    return w > 0 ? w - 50 : 0;
  };
  double widest = 0;
  for (int l = 0; l <= layers.highest; ++l) widest = qMax(widest, rowWidth(l));
  const double axis = 60 + widest / 2;
  // Each node takes its path from the first arrow into it from the row above.
  QHash<NodeId, int> layerOf;
  for (auto it = layers.layers.cbegin(); it != layers.layers.cend(); ++it)
    for (NodeId id : it.value()) layerOf.insert(id, it.key());
  QList<QList<const Edge*>> down(layers.highest + 1);
  for (const Edge& e : edges) {
    const int l = layerOf.value(e.from, -1);
    if (l >= 0 && layerOf.value(e.to, -1) == l + 1) down[l].append(&e);
  }
  BranchPaths paths;
  QHash<NodeId, int> pathOf;
  for (const QList<const Edge*>& row : down)
    for (const Edge* e : row) {
      if (pathOf.contains(e->to)) continue;
      pathOf.insert(e->to, paths.step(pathOf.value(e->from, BranchPaths::kRoot),
                                       branchSide(nodes[index.value(e->from)], *e)));
    }
  const QList<int> rank = paths.ranks();
  auto rankOf = [&](NodeId id) { return rank[pathOf.value(id, BranchPaths::kRoot)]; };
  QList<FlowNode> out;
  double y = 70;
  for (int l = 0; l <= layers.highest; ++l) {
    QList<NodeId> row = layers.layers.value(l);
    std::stable_sort(row.begin(), row.end(), [&](NodeId a, NodeId b) { return rankOf(a) < rankOf(b); });
    QHash<NodeId, double> xs;
    double x = axis - rowWidth(l) / 2;
    for (NodeId id : row) {
      xs.insert(id, x + sizes.value(id).width() / 2);
      x += sizes.value(id).width() + 50;
    }
    for (NodeId id : layers.layers.value(l))
      out.append(placed(nodes[index.value(id)], QPointF(xs.value(id), y), sizes.value(id)));
    y += rowHeight(l) / 2 + rowHeight(l + 1) / 2 + 60;
  }
  return out;
}

FlowchartColumns splitFlowchartIntoColumns(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  const c2f::Layers layers = c2f::bfsLayers(nodes, edges);
  QList<NodeId> order;
  for (int l = 0; l <= layers.highest; ++l) order += layers.layers.value(l);
  QList<QList<NodeId>> columns;
  for (NodeId id : order) {
    if (columns.isEmpty() || columns.last().size() >= 9) columns.append(QList<NodeId>());
    columns.last().append(id);
  }
  if (columns.size() < 2) return {columns, edges, nodes};
  QHash<NodeId, int> columnOf;
  for (int c = 0; c < columns.size(); ++c) {
    for (NodeId id : columns[c]) columnOf.insert(id, c);
  }
  QList<Edge> cross;
  for (const Edge& e : edges) {
    if (columnOf.contains(e.from) && columnOf.contains(e.to) && columnOf.value(e.to) > columnOf.value(e.from))
      cross.append(e);
  }
  if (cross.isEmpty()) return {columns, edges, nodes};
  QList<FlowNode> outNodes = nodes;
  QList<Edge> outEdges = edges;
  NodeId next = 0;
  for (const FlowNode& n : nodes) next = qMax(next, n.id);
  ++next;
  QHash<int, int> inserted;  // column -> in-connectors inserted so far
  for (int k = 0; k < cross.size(); ++k) {
    const Edge& e = cross[k];
    const QString label = c2f::connectorLabel(k);
    auto connector = [&](NodeId id) {
      return FlowNode(id, QPointF(0, 0), label, c2f::colors::connector, FlowNodeShape::circle, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt, QSizeF(64, 64), true);
    };
    const NodeId outId = next;
    const NodeId inId = next + 1;
    outNodes.append(connector(outId));
    outNodes.append(connector(inId));
    for (int j = 0; j < outEdges.size(); ++j) {
      if (outEdges[j].isSameRecord(e)) {
        outEdges.removeAt(j);
        break;
      }
    }
    outEdges.append(Edge(e.from, outId, e.label));
    outEdges.append(Edge(outId, inId));
    outEdges.append(Edge(inId, e.to));
    columns[columnOf.value(e.from)].append(outId);
    const int target = columnOf.value(e.to);
    const int h = inserted.value(target);
    columns[target].insert(h, inId);
    inserted.insert(target, h + 1);
    next += 2;
  }
  return {columns, outEdges, outNodes};
}

QList<FlowNode> layoutColumnedFlowchartNodes(const QList<FlowNode>& nodes, const QList<QList<NodeId>>& columns) {
  if (nodes.isEmpty()) return nodes;
  QHash<NodeId, int> index;
  for (int k = 0; k < nodes.size(); ++k) index.insert(nodes[k].id, k);
  QList<FlowNode> out;
  double left = 60;
  for (const QList<NodeId>& column : columns) {
    QList<int> members;
    for (NodeId id : column) {
      if (index.contains(id)) members << index.value(id);
    }
    QList<QSizeF> sizes;
    double width = 0;
    for (int k : members) {
      sizes << c2f::estimateNodeSize(nodes[k]);
      width = qMax(width, sizes.last().width());
    }
    double y = 70;
    for (int m = 0; m < members.size(); ++m) {
      if (m > 0) y += sizes[m - 1].height() / 2 + sizes[m].height() / 2 + 60;
      out.append(placed(nodes[members[m]], QPointF(left + width / 2, y), sizes[m]));
    }
    left += width + 60;
  }
  return out;
}
