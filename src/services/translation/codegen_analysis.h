#pragma once
// What the code generator learns of a chart before it writes a line, the
// same for every language: the arrows as tables, the order of a depth-first
// walk, which nodes lie on a common cycle, the do-while loops, how the
// inputs are used. Kept for the last chart, so that writing one chart in
// all eleven languages analyses it once. Internal to the translation engine.

#include "services/translation/codegen_graph.h"
#include "services/translation/codegen_text.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace codegen {

struct DoWhileLoop {
  qint64 decisionId = -1;
  qint64 exitId = -1;
};

// Where a decision goes when its condition holds and when it does not, the
// way a run of the chart picks its arrows.
struct BoolTargets {
  qint64 whenTrue = -1;
  qint64 whenFalse = -1;
};

// The payload, else a title that is not a generic label; empty otherwise.
QString nodeContent(const CgNode& node);

// Which of the inputs `keys` the chart's texts (one per node: payload, a
// blank, title) use as numbers, and which as whole numbers, in key order.
// A key is a plain identifier.
struct InputUses {
  QStringList numeric;
  QStringList whole;
};
InputUses inputUses(const QStringList& texts, const QStringList& keys);

// One statement of a declaring text (several statements, or a leading type).
struct StatementReading {
  QString text;              // as split off the node's text
  bool assigns = false;      // "name = value", after any leading type
  QString name, value;       // trimmed
  QString writtenType;       // the type the learner wrote; "var" counts as none
  ValueKind writtenKind = ValueKind::unknown;
};

// What a node's text says, the same in every language and on every visit:
// the walk passes a node again in every copy of a merged tail.
struct NodeReading {
  QString content;   // nodeContent
  // A process node.
  enum class Process {
    comment,      // no content: a comment asking for one (the title in `value`)
    statements,   // several statements or a leading type: `statements`
    assignment,   // `name` = `value`
    print,        // print(`value`)
    titleValue,   // a title naming a variable (`name`), the content its value (`value`)
    plain,        // any other statement (`value`)
  };
  Process process = Process::plain;
  QString name, value;
  QList<StatementReading> statements;   // also a preparation node's text
  // An input/output node.
  bool reads = false;
  QString inputVar;        // the variable a read stores to; empty without one
  bool numericInput = false;
};

class ChartAnalysis {
 public:
  explicit ChartAnalysis(const CgGraph& graph);
  ChartAnalysis(const ChartAnalysis&) = delete;
  ChartAnalysis& operator=(const ChartAnalysis&) = delete;

  // The analysis of this graph: the kept one when the graph is the last
  // one analysed on this thread.
  static std::shared_ptr<const ChartAnalysis> of(const CgGraph& graph);

  // Whether arrows lead from `from` back to `target`, for a `from` that
  // `target` reaches (a successor of it, or further along).
  bool leadsBackTo(qint64 from, qint64 target) const;
  // The arrows' targets from a node, in arrow order (empty for none).
  const QList<qint64>& successorsOf(qint64 id) const;
  const QList<const CgEdge*>& arrowsFrom(qint64 id) const;   // the arrows themselves

  // Every node, and every id that only an arrow names, has a dense index: a
  // node's is its place in graph.nodes, the arrow-only ids follow. The walk
  // keeps its per-node state in arrays by these indexes.
  int indexOf(qint64 id) const { return index_.value(id, -1); }   // -1: no node, no arrow
  int indexOf(const CgNode& node) const { return int(&node - graph.nodes.constData()); }
  qsizetype indexCount() const { return succAt_.size(); }
  const QList<int>& successorsAt(int index) const { return succAt_[index]; }
  // Whether the two nodes lie on a common cycle.
  bool onCommonCycleAt(int a, int b) const { return componentAt_[a] == componentAt_[b]; }
  BoolTargets boolTargets(qint64 decisionId) const;
  bool isTwoWay(qint64 decisionId, const QString& content) const;
  const NodeReading& readingOf(const CgNode& node) const { return readings_[indexOf(node)]; }

  // The variable the node's text counts up (i = i + 1, i += 1, i++), if any.
  std::optional<QString> countedVar(const CgNode& node) const;

  // A loop that counts a variable up, as far as the chart alone tells: the
  // variable, the node that counts it (a single statement leading straight
  // back to the decision), and the nodes before the decision that set it,
  // nearest first; the walk takes the first of those it has already run.
  struct CountingLoop {
    QString var;
    qint64 incrId = -1;
    QList<qint64> initCandidates;
  };
  // Null when the body counts no variable up.
  std::shared_ptr<const CountingLoop> countingLoop(qint64 decisionId, qint64 bodyId) const;

  const CgGraph graph;   // read only through const access: the tables point into it
  QHash<qint64, const CgNode*> nodeById;
  QHash<qint64, QList<qint64>> succ;
  QHash<qint64, QList<const CgEdge*>> outEdges;
  QHash<qint64, QList<qint64>> preds;
  QHash<qint64, int> preorder;
  QList<const CgNode*> reachedInPreorder;   // the nodes a walk from Start reaches, in pre-order
  const CgNode* start = nullptr;

  QStringList inputKeys;
  QStringList coerceInputs;
  // The same two as sets: the walk asks about names at every node.
  bool isInputKey(const QString& name) const { return inputKeySet_.contains(name); }
  bool isCoercedInput(const QString& name) const { return coerceInputSet_.contains(name); }
  QSet<QString> integerInputs;   // numeric inputs that must be whole numbers
  QHash<qint64, DoWhileLoop> doWhiles;  // by the node that starts the loop
  bool usesMath = false;
  bool hasInputNode = false;

 private:
  void buildTables();
  void numberComponents();
  void dfsOrder(qint64 startId);
  void collectChartFacts();
  void registerDoWhiles();
  void readDecisions();
  void readNodes();
  BoolTargets boolTargetsOf(qint64 decisionId) const;
  bool labelsSayTwoWay(qint64 decisionId) const;

  QSet<QString> inputKeySet_, coerceInputSet_;
  QHash<qint64, int> index_;
  QList<QList<int>> succAt_;       // successors by index
  QList<int> componentAt_;         // strongly connected component, by index
  QList<NodeReading> readings_;    // by index, for the nodes
  QHash<qint64, BoolTargets> boolTargets_;  // of every node with arrows out
  QSet<qint64> twoWayByLabels_;             // decisions whose labels alone make them two-way
  mutable QHash<qint64, std::optional<QString>> countedVarOf_;
  mutable QHash<std::pair<qint64, qint64>, std::shared_ptr<const CountingLoop>> countingLoops_;
};

}  // namespace codegen
