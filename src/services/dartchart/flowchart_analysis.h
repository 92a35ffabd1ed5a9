#pragma once
// The chart of a Dart project's entry function and everything found on the
// way: the symbol index of every file reached through local imports, the
// import cycles, counts, and the findings the project workspace lists under
// the chart.
//
//   FlowDiagnostic, FlowDiagLevel ... one finding (level, message, file, line)
//   FunctionKind, FunctionDecl ...... one indexed symbol (function, method,
//                                     getter, setter, class)
//   CallSite ........................ one resolved call statement
//   FlowchartAnalysis ............... the result of CodeFlowAnalyzer::analyze
//                                     (code_flow_analyzer.h): the entry chart,
//                                     findings, counts; body charts built on
//                                     demand (ensureBodyBuilt) and the chart to
//                                     show with calls expanded (buildDisplay)
//
// The analysis keeps the parsed files alive (shared), because indexed
// symbols point into their syntax trees. It is not safe for use from several
// threads: displaying it with expanded calls adds body charts and findings.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "models/edge.h"
#include "models/flow_node.h"
#include "models/ordered_map.h"

namespace dart {
class ParsedUnit;
struct FunctionBody;
struct Stmt;
}  // namespace dart

enum class FlowDiagLevel { error, warning };
// "FlowDiagLevel.error", "FlowDiagLevel.warning".
QString flowDiagLevelName(FlowDiagLevel level);

struct FlowDiagnostic {
  FlowDiagLevel level = FlowDiagLevel::error;
  QString message;
  QString file;  // the key of the file concerned
  int line = 1;  // 1-based; 1 for findings without a place
};

enum class FunctionKind { function, method, getter, setter, classDecl };
// "FunctionKind.function", ... "FunctionKind.classDecl".
QString functionKindName(FunctionKind kind);

// One parsed project file: its key and the front end's unit (source, tree,
// line table).
struct ParsedDartFile {
  QString path;
  std::shared_ptr<const dart::ParsedUnit> unit;
  const QString& source() const;
  int lineOf(int offset) const;
};

struct FunctionDecl {
  QString functionName;  // for a class, the class name
  QString file;
  int line = 1;  // line of the name
  FunctionKind kind = FunctionKind::function;
  QStringList params;  // names in order; "?" for a parameter without one
  QString sourceCode;  // the declaration as written
  QString symbolKey;   // "file:name" or "file:Class.member"
  std::shared_ptr<const ParsedDartFile> parsedFile;  // null for classes
  const dart::FunctionBody* body = nullptr;          // null for classes

  // "file:name", followed by "(a, b)" when there are parameters.
  QString signature() const;
  // The first node of a body chart: teal rounded node titled by the signature.
  FlowNode headerNode(NodeId id, int line) const;
};

struct CallSite {
  QString file;       // where the call stands
  int line = 1;
  QString symbolKey;  // the called function
};

using FlowChart = std::pair<QList<FlowNode>, QList<Edge>>;

class FlowchartAnalysis {
 public:
  QList<FlowNode> nodes;  // the chart of the entry function; empty without a parsed entry file
  QList<Edge> edges;
  OrderedMap<QString, FunctionDecl> functions;  // by symbolKey, in the order found
  QList<CallSite> callSites;
  QList<FlowDiagnostic> diagnostics;  // in the order they were found
  QStringList cycles;                 // "a.dart -> b.dart -> a.dart"
  int filesAnalyzed = 0;
  int importsResolved = 0;
  int symbolCount = 0;
  QHash<QString, FlowChart> bodyCache;  // body charts by symbolKey, built on demand

  // Error-level findings whose message contains "semantic" (lower case).
  int semanticErrors() const;
  // Error-level findings whose message does not contain "semantic".
  int syntaxErrors() const;
  // Findings of any level whose message starts with "Unresolved function".
  int unresolvedSymbols() const;

  // The statements of a block body; empty for an arrow, empty or missing body.
  static QList<const dart::Stmt*> bodyStatements(const dart::FunctionBody* body);

  // Builds the body chart of a declaration once (header, statements, RETURN)
  // into bodyCache; its findings and call sites join this analysis.
  void ensureBodyBuilt(const FunctionDecl& decl);

  // The chart to show: the entry chart itself, or with every call of a known
  // function replaced, recursively, by a fresh copy of that function's body
  // chart. Expanded ids start above the entry chart's highest id.
  FlowChart buildDisplay(bool expandCalls);

  // Expansion stops opening calls this deep, or once the display holds this
  // many nodes; the calls left closed stay call nodes and one finding says so.
  static constexpr int kMaxExpansionDepth = 32;
  static constexpr int kMaxDisplayNodes = 5000;

 private:
  bool expansionLimitReported_ = false;
  friend class FlowDisplayBuilder;
};
