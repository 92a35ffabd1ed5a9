#pragma once
// What the code generator learns of a chart before it writes a line, the
// same for every language: the arrows as tables, the order of a depth-first
// walk, which nodes lie on a common cycle, the do-while loops, how the
// inputs are used. Kept for the last chart, so that writing one chart in
// all eleven languages analyses it once. Internal to the translation engine.

#include "services/translation/codegen_graph.h"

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

class ChartAnalysis {
 public:
  explicit ChartAnalysis(const CgGraph& graph);
  ChartAnalysis(const ChartAnalysis&) = delete;
  ChartAnalysis& operator=(const ChartAnalysis&) = delete;

  // The analysis of this graph: the kept one when the graph is the last
  // one analysed on this thread.
  static std::shared_ptr<const ChartAnalysis> of(const CgGraph& graph);

  bool canReach(qint64 from, qint64 target) const;
  // Whether the two nodes lie on a common cycle.
  bool onCommonCycle(qint64 a, qint64 b) const;
  BoolTargets boolTargets(qint64 decisionId) const;
  bool isTwoWay(qint64 decisionId, const QString& content) const;
  // The variable the node's text counts up (i = i + 1, i += 1, i++), if any.
  std::optional<QString> countedVar(const CgNode& node) const;

  const CgGraph graph;   // read only through const access: the tables point into it
  QHash<qint64, const CgNode*> nodeById;
  QHash<qint64, QList<qint64>> succ;
  QHash<qint64, QList<const CgEdge*>> outEdges;
  QHash<qint64, QList<qint64>> preds;
  QHash<qint64, int> preorder;
  const CgNode* start = nullptr;

  QStringList inputKeys;
  QStringList coerceInputs;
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
  BoolTargets boolTargetsOf(qint64 decisionId) const;
  bool labelsSayTwoWay(qint64 decisionId) const;

  QHash<qint64, int> component_;   // strongly connected component of every node
  QHash<qint64, BoolTargets> boolTargets_;  // of every node with arrows out
  QSet<qint64> twoWayByLabels_;             // decisions whose labels alone make them two-way
  mutable QHash<qint64, QSet<qint64>> reachersOf_;  // canReach's answers, by target
  mutable QHash<qint64, std::optional<QString>> countedVarOf_;
};

}  // namespace codegen
