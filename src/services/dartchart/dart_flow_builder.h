#pragma once
// The flow builder: one Dart function body becomes flowchart nodes and arrows,
// statement by statement. Used by CodeFlowAnalyzer (the entry chart) and by
// FlowchartAnalysis::ensureBodyBuilt (body charts); not a public interface.
//
// Control flow is drawn as the program runs it: switch cases and catch
// clauses fan out from their switch and try nodes (Dart has no fall-through),
// and break, continue and return jump to where they lead (the loop's exit or
// condition, the switch's end, the function's end) instead of running on into
// the next statement.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/dartchart/flowchart_analysis.h"

namespace dart {
struct Node;
struct Expr;
struct Stmt;
struct FunctionDeclaration;
}  // namespace dart

namespace dartchart {

// Node colours of the project chart (ARGB).
namespace colors {
inline constexpr quint32 start = 0xFF4CAF50;
inline constexpr quint32 stop = 0xFFF44336;
inline constexpr quint32 header = 0xFF00897B;
inline constexpr quint32 returns = 0xFFFFA726;
inline constexpr quint32 decision = 0xFF9C27B0;
inline constexpr quint32 variable = 0xFF1E88E5;
inline constexpr quint32 statement = 0xFF2196F3;
inline constexpr quint32 input = 0xFF00BCD4;
inline constexpr quint32 output = 0xFFFF9800;
inline constexpr quint32 external = 0xFF26A69A;
inline constexpr quint32 call = 0xFF5C6BC0;
inline constexpr quint32 unresolved = 0xFFEF5350;
}  // namespace colors

// Whitespace runs become one space, ends trimmed; longer than 64 characters
// gives the first 61 and "...".
QString titleText(const QString& text);

class FlowBuilder {
 public:
  FlowBuilder(QList<CallSite>& callSites, QList<FlowDiagnostic>& diagnostics, QString file,
              const ParsedDartFile& parsedFile, const OrderedMap<QString, FunctionDecl>& functions);

  // Start, the statements, Stop (ids from 1).
  FlowChart buildEntryChart(const dart::FunctionDeclaration& function);
  // Start joined to Stop, both at line 1.
  FlowChart buildEmptyChart();
  // Header, the statements, and RETURN unless the body ends in its one return.
  FlowChart buildBodyChart(const FunctionDecl& decl);

  struct Exit {
    NodeId id = 0;
    std::optional<QString> label;
  };
  enum class JumpKind { Break, Continue, Return };
  struct Jump {
    JumpKind kind = JumpKind::Return;
    QString target;  // the label named by break or continue; empty for the innermost
    Exit from;
  };
  // What one statement or statement list gives: where control enters, where
  // it leaves at the end, and the jumps that leave it elsewhere.
  struct Result {
    NodeId entry = 0;  // 0: nothing was converted
    QList<Exit> exits;
    QList<Jump> jumps;
    bool empty() const { return entry == 0; }
  };

 private:
  struct NodeSpec {
    quint32 color = colors::statement;
    int line = 1;
    QString kind;  // the metadata's "nodeType"
    FlowNodeShape shape = FlowNodeShape::rectangle;
    QString title;
    std::optional<QString> payload;
    std::optional<QString> ioMode;
    bool withFunctionName = false;
    std::optional<QString> sourceCode;
    std::optional<QString> targetFile;
    std::optional<QString> targetFunction;
    std::optional<QString> symbolKey;
    std::optional<bool> resolved;
  };

  NodeId addNode(const NodeSpec& spec);
  void addEdge(NodeId from, NodeId to, const std::optional<QString>& label);
  Result leaf(NodeId id) const;

  Result convertList(const QList<const dart::Stmt*>& statements, bool* returnsAtOnce = nullptr);
  Result convertStatement(const dart::Stmt* s, const QStringList& labels = {});
  Result convertBlock(const dart::Stmt* block, const QList<const dart::Stmt*>& statements);
  Result convertIf(const dart::Stmt* s);
  Result convertLoop(const dart::Stmt* s, const QStringList& labels);
  Result convertSwitch(const dart::Stmt* s, const QStringList& labels);
  Result convertTry(const dart::Stmt* s);
  Result convertVariables(const dart::Stmt* s);
  Result convertExpressionStatement(const dart::Stmt* s);
  NodeId addStatementNode(const dart::Node* at, const QString& text);
  NodeId addCallNode(const QString& name, const QString& callText, int offset);
  // Joins pending exits to a node, each arrow with the exit's label or the given one.
  void connect(const QList<Exit>& exits, NodeId to, const std::optional<QString>& label = std::nullopt,
               bool overrideLabel = false);

  QString nodeText(const dart::Node* n) const;
  QString slice(int start, int end) const;
  int lineOf(int offset) const;
  const FunctionDecl* resolveFunction(const QString& name) const;
  bool isBoilerplateReturn(const dart::Stmt* s) const;
  static bool referencesExistingValue(const dart::Node* e);

  QList<CallSite>& callSites_;
  QList<FlowDiagnostic>& diagnostics_;
  QString file_;
  const ParsedDartFile& parsed_;
  const OrderedMap<QString, FunctionDecl>& functions_;
  QList<FlowNode> nodes_;
  QList<Edge> edges_;
  NodeId nextId_ = 1;
  std::optional<QString> currentFunction_;
};

}  // namespace dartchart
