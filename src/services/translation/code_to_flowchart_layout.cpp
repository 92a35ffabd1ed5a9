// Placing converted charts: breadth-first layers laid out in rows, or for long
// charts columns of at most nine nodes joined by lettered connector pairs.
// Node sizes follow the node size rule, with as many payload lines as the
// chart preview shows.

#include <QHash>
#include <QQueue>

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
  QList<FlowNode> out;
  double y = 70;
  for (int l = 0; l <= layers.highest; ++l) {
    double x = axis - rowWidth(l) / 2;
    for (NodeId id : layers.layers.value(l)) {
      const QSizeF s = sizes.value(id);
      out.append(placed(nodes[index.value(id)], QPointF(x + s.width() / 2, y), s));
      x += s.width() + 50;
    }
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
