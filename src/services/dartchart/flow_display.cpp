// The chart the workspace shows: the entry chart as it is, or with every call
// of a known function opened into a fresh copy of that function's body chart.

#include <QSet>

#include "services/dartchart/flowchart_analysis.h"

// Copies charts recursively, giving each copied node a fresh id from next_, so two calls of one
// function get two separate copies whose arrows can't mix. Cached charts are read and never
// changed; only ids and positions differ in the copies.
class FlowDisplayBuilder {
 public:
  // firstId_ stays fixed while next_ grows, so their difference is the number of nodes copied so
  // far across all recursion levels. The size limit in expandable relies on that.
  explicit FlowDisplayBuilder(FlowchartAnalysis& a) : a_(a) {
    NodeId highest = 0;
    for (const FlowNode& n : a.nodes) highest = qMax(highest, n.id);
    next_ = highest + 1;
    firstId_ = next_;
  }

  // Entry and exit are the first and last node in list order, not found by following arrows. A
  // caller's arrows into a call lead to entry, and those out of it leave from exit.
  struct Expanded {
    QList<FlowNode> nodes;
    QList<Edge> edges;
    NodeId entry = 0;  // 0: none
    NodeId exit = 0;
  };

  // `open` holds the functions being expanded on the current path: a function
  // is opened once per path, so recursion shows one level and stops.
  Expanded expand(const QList<FlowNode>& nodes, const QList<Edge>& edges, const QSet<QString>& open, int depth) {
    Expanded out;
    // A node lands either in newId (copied as it is) or in callEntry and callExit (opened), which
    // lets the arrow pass below tell the two cases apart.
    QHash<NodeId, NodeId> newId, callEntry, callExit;
    QList<Edge> bodyEdges;
    for (const FlowNode& n : nodes) {
      if (const FunctionDecl* decl = expandable(n, open, depth)) {
        a_.ensureBodyBuilt(*decl);
        // Held by value: the nested expand can insert into bodyCache, and a reference into a QHash
        // would not survive that.
        const FlowChart body = a_.bodyCache.value(decl->symbolKey);
        if (!body.first.isEmpty()) {
          // Each call extends its own copy of the set, so two sibling calls of one function both
          // open, while a call of it from inside its own body stays closed.
          QSet<QString> inner = open;
          inner.insert(decl->symbolKey);
          Expanded sub = expand(body.first, body.second, inner, depth + 1);
          if (sub.entry != 0) {
            callEntry.insert(n.id, sub.entry);
            callExit.insert(n.id, sub.exit);
            if (out.entry == 0) out.entry = sub.entry;
            out.exit = sub.exit;
            out.nodes += sub.nodes;
            bodyEdges += sub.edges;
            continue;
          }
        }
      }
      const NodeId id = next_++;
      newId.insert(n.id, id);
      out.nodes.append(n.copyWith({.id = id, .position = QPointF(0, 0)}));
      if (out.entry == 0) out.entry = id;
      out.exit = id;
    }
    out.edges = bodyEdges;
    for (const Edge& e : edges) {
      // If call 3 was opened into nodes 10 to 14, arrow 2 -> 3 now ends at 10 and arrow 3 -> 4
      // starts at 14. A 0 marks an end that is not among the nodes, and such an arrow is dropped.
      const NodeId from = callExit.value(e.from, newId.value(e.from, 0));
      const NodeId to = callEntry.value(e.to, newId.value(e.to, 0));
      if (from == 0 || to == 0 || from == to) continue;
      out.edges.append(Edge(from, to, e.label));
    }
    return out;
  }

 private:
  // The limits are tested last, so the warning arises only for a call that would otherwise have
  // opened. They are tested per call, not per node: a body once opened is copied to its end, so
  // the display can pass kMaxDisplayNodes.
  const FunctionDecl* expandable(const FlowNode& n, const QSet<QString>& open, int depth) {
    if (!n.metadata || n.metadata->value(QStringLiteral("nodeType")) != QLatin1String("call")) return nullptr;
    const std::optional<QString> key = n.metadata->value(QStringLiteral("symbolKey"));
    if (!key || open.contains(*key)) return nullptr;
    const FunctionDecl* decl = a_.functions.find(*key);
    if (decl == nullptr) return nullptr;
    // Many call paths multiply the chart: past the limits the calls stay closed.
    if (depth >= FlowchartAnalysis::kMaxExpansionDepth ||
        next_ - firstId_ >= FlowchartAnalysis::kMaxDisplayNodes) {
      // The flag lives in the analysis, not in this builder, so displaying the chart again does
      // not repeat the finding.
      if (!a_.expansionLimitReported_) {
        a_.expansionLimitReported_ = true;
        a_.diagnostics.append({FlowDiagLevel::warning,
                               QStringLiteral("Perluasan panggilan dibatasi: ") + decl->functionName +
                                   QStringLiteral("() dan panggilan sesudahnya tidak dibuka (bagan terlalu besar)"),
                               n.metadata->value(QStringLiteral("file"), QString()),
                               n.metadata->value(QStringLiteral("line"), QStringLiteral("1")).toInt()});
      }
      return nullptr;
    }
    return decl;
  }

  FlowchartAnalysis& a_;
  NodeId next_ = 1;
  NodeId firstId_ = 1;
};

FlowChart FlowchartAnalysis::buildDisplay(bool expandCalls) {
  if (!expandCalls || functions.isEmpty()) return {nodes, edges};
  FlowDisplayBuilder builder(*this);
  // The set of open functions starts empty, so an entry function that is indexed and calls itself
  // is still opened once.
  FlowDisplayBuilder::Expanded e = builder.expand(nodes, edges, {}, 0);
  return {e.nodes, e.edges};
}
