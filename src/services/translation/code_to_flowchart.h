#pragma once
// Code to flowchart: C, C++, Python, Pascal or Dart source becomes a chart
// that begins with Start and ends with Stop, and the program's own functions
// become user functions that the chart's expressions can call.
//
//   CodeToFlowchartConverter   the conversion (text stages in
//                              code_to_flowchart_text.h, node building in
//                              code_to_flowchart_build.cpp)
//   layoutConvertedFlowchartNodes, splitFlowchartIntoColumns,
//   layoutColumnedFlowchartNodes   placing a converted chart
//                              (code_to_flowchart_layout.cpp)

#include <QList>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <utility>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/execution/user_function.h"
#include "services/translation/code_to_flowchart_text.h"

// Node colours of converted charts.
namespace c2f::colors {
inline constexpr quint32 start = 0xFF4CAF50;
inline constexpr quint32 stop = 0xFFF44336;
inline constexpr quint32 function = 0xFF7E57C2;
inline constexpr quint32 input = 0xFF00BCD4;
inline constexpr quint32 preparation = 0xFF26A69A;
inline constexpr quint32 process = 0xFF2196F3;
inline constexpr quint32 jump = 0xFFEF6C00;  // break and continue
inline constexpr quint32 output = 0xFFFF9800;
inline constexpr quint32 decision = 0xFF9C27B0;
inline constexpr quint32 merge = 0xFF546E7A;
inline constexpr quint32 connector = 0xFF607D8B;
}  // namespace c2f::colors

class CodeToFlowchartConverter {
 public:
  // The registry belongs to the caller, who passes it (usually empty) and
  // keeps it for the run; the conversion adds every function it finds.
  // The language ("c", "cpp", "python", "pascal", "dart") is recorded on the
  // Start node so that runs print and divide as the program does; left
  // empty, it is recognised from the source.
  CodeToFlowchartConverter(QString source, UserFunctions& functions, QString language = {});

  // Nodes (Start first with id 1, Stop last, ids in list order, positions
  // zero) and edges. Never fails: what the stages cannot read becomes plain
  // statement nodes.
  std::pair<QList<FlowNode>, QList<Edge>> convert();

  // What the last conversion could not read properly (the text was kept in a
  // statement node); empty for a clean conversion.
  const QStringList& warnings() const { return warnings_; }

  const QString source;
  const QString language;

 private:
  UserFunctions& functions_;
  QStringList warnings_;
};

// The language of a program text: "c", "cpp", "python", "pascal", "dart", or
// empty when nothing tells.
QString detectSourceLanguage(const QString& source);

namespace c2f {
// The node and edge building alone, from a token list.
struct BuildOptions {
  QString language;           // recorded on the Start node; "pascal" joins writeln's pieces
  bool functionBody = false;  // returns become return nodes instead of being dropped
  // Declared types of variables known before the tokens (Pascal's var
  // sections); declarations among the tokens are added as they come.
  QHash<QString, QString> declaredTypes;
  // The program's functions that return a character (C and C++: cout
  // prints their value as one).
  QSet<QString> charFunctions = {};
  // A function's body: the names that are its own before its statements
  // (value parameters, Pascal's var section, its result). A statement that
  // changes any other variable is marked: a call works on a copy of the
  // program's variables, so the change would be lost. None for the program.
  std::optional<QSet<QString>> functionLocals = std::nullopt;
};
std::pair<QList<FlowNode>, QList<Edge>> buildFlowchart(const QList<Token>& tokens, const KnownFn& known,
                                                       const WarnFn& warn = {}, const BuildOptions& options = {});
// Merging of straight runs of plain statements, and duplicate-edge removal.
std::pair<QList<FlowNode>, QList<Edge>> compressConsecutiveStatements(const QList<FlowNode>& nodes,
                                                                      const QList<Edge>& edges);
QList<Edge> dedupeEdges(const QList<Edge>& edges);
}  // namespace c2f

// ---- layout -------------------------------------------------------------------

struct FlowchartColumns {
  QList<QList<NodeId>> columns;
  QList<Edge> edges;
  QList<FlowNode> nodes;
};

// Rows of breadth-first layers from y = 70, x from 60; fewer than 2 nodes
// come back unchanged.
QList<FlowNode> layoutConvertedFlowchartNodes(const QList<FlowNode>& nodes, const QList<Edge>& edges);
// Columns of at most 9 layered ids; arrows into a later column become pairs of
// lettered connector circles.
FlowchartColumns splitFlowchartIntoColumns(const QList<FlowNode>& nodes, const QList<Edge>& edges);
// Column by column from x = 60; nodes in no column are left out.
QList<FlowNode> layoutColumnedFlowchartNodes(const QList<FlowNode>& nodes, const QList<QList<NodeId>>& columns);

namespace c2f {
struct Layers {
  QMap<int, QList<NodeId>> layers;
  int highest = 0;
};
Layers bfsLayers(const QList<FlowNode>& nodes, const QList<Edge>& edges);
QSizeF estimateNodeSize(const FlowNode& node);
QString connectorLabel(int index);
}  // namespace c2f
