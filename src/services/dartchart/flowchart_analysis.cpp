/*
 * Answers questions about a finished analysis and builds body charts when they are first needed.
 * The counts are not stored but scanned from the findings at each call, so findings added by a
 * later body chart are included. Body charts go through FlowBuilder, which writes its call sites
 * and findings straight into this analysis, and the result is kept in bodyCache by symbolKey.
 */
#include "services/dartchart/flowchart_analysis.h"

#include "services/dart/dart_unit.h"
#include "services/dartchart/dart_flow_builder.h"

namespace {
// Case-sensitive on purpose: "Semantic" alone counts as a syntax error.
bool mentionsSemantic(const FlowDiagnostic& d) { return d.message.contains(QLatin1String("semantic")); }
}  // namespace

QString flowDiagLevelName(FlowDiagLevel level) {
  return level == FlowDiagLevel::error ? QStringLiteral("FlowDiagLevel.error") : QStringLiteral("FlowDiagLevel.warning");
}

QString functionKindName(FunctionKind kind) {
  // With no default case, a compiler that checks enum switches can point out a kind added later;
  // until it has a case it would be named classDecl.
  switch (kind) {
    case FunctionKind::function: return QStringLiteral("FunctionKind.function");
    case FunctionKind::method: return QStringLiteral("FunctionKind.method");
    case FunctionKind::getter: return QStringLiteral("FunctionKind.getter");
    case FunctionKind::setter: return QStringLiteral("FunctionKind.setter");
    case FunctionKind::classDecl: break;
  }
  return QStringLiteral("FunctionKind.classDecl");
}

const QString& ParsedDartFile::source() const { return unit->source(); }
int ParsedDartFile::lineOf(int offset) const { return unit->lineOf(offset); }

QString FunctionDecl::signature() const {
  QString s = file + u':' + functionName;
  if (!params.isEmpty()) s += u'(' + params.join(QStringLiteral(", ")) + u')';
  return s;
}

// The colour equals colors::header in dart_flow_builder.h and must be changed together with it.
// The line is stored as text, as metadata values are strings.
FlowNode FunctionDecl::headerNode(NodeId id, int atLine) const {
  FlowMetadata meta{{QStringLiteral("file"), file},
                    {QStringLiteral("line"), QString::number(atLine)},
                    {QStringLiteral("nodeType"), QStringLiteral("function")},
                    {QStringLiteral("functionName"), functionName},
                    {QStringLiteral("sourceCode"), sourceCode},
                    {QStringLiteral("symbolKey"), symbolKey}};
  return FlowNode(id, QPointF(0, 0), signature(), 0xFF00897B, FlowNodeShape::rounded, std::nullopt, std::nullopt,
                  std::move(meta), std::nullopt, std::nullopt, true);
}

// Uses the same message test as syntaxErrors, negated there, so each error-level finding is
// counted by exactly one of the two.
int FlowchartAnalysis::semanticErrors() const {
  int n = 0;
  for (const FlowDiagnostic& d : diagnostics)
    if (d.level == FlowDiagLevel::error && mentionsSemantic(d)) ++n;
  return n;
}

int FlowchartAnalysis::syntaxErrors() const {
  int n = 0;
  for (const FlowDiagnostic& d : diagnostics)
    if (d.level == FlowDiagLevel::error && !mentionsSemantic(d)) ++n;
  return n;
}

int FlowchartAnalysis::unresolvedSymbols() const {
  int n = 0;
  for (const FlowDiagnostic& d : diagnostics)
    if (d.message.startsWith(QLatin1String("Unresolved function"))) ++n;
  return n;
}

// The pointers are borrowed from the syntax tree and stay valid only while its parsed unit is
// alive.
QList<const dart::Stmt*> FlowchartAnalysis::bodyStatements(const dart::FunctionBody* body) {
  QList<const dart::Stmt*> out;
  if (body == nullptr) return out;
  if (const auto* b = body->as<dart::BlockFunctionBody>(); b && b->block) {
    out.reserve(b->block->statements.size());
    for (const dart::Stmt* s : b->block->statements) out.append(s);
  }
  return out;
}

void FlowchartAnalysis::ensureBodyBuilt(const FunctionDecl& decl) {
  // Building twice would add the same findings and call sites again, so a cached key ends here.
  if (bodyCache.contains(decl.symbolKey)) return;
  if (decl.body == nullptr || !decl.parsedFile) {
    // The empty chart is cached too: later requests stop at the check above, and the display keeps
    // the call node when it finds no nodes.
    bodyCache.insert(decl.symbolKey, {});
    return;
  }
  dartchart::FlowBuilder builder(callSites, diagnostics, decl.file, *decl.parsedFile, functions);
  bodyCache.insert(decl.symbolKey, builder.buildBodyChart(decl));
}
