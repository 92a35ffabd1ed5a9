/*
 * Counts findings by scanning the whole list on each call, so the numbers follow any change to
 * diagnostics. An error is either semantic or syntax, never both, while the unresolved count
 * ignores the level and can overlap with either.
 */
#include "services/translation/flowchart_analysis.h"

namespace {
// Case-sensitive on purpose: "Semantic" alone counts as a syntax error.
bool mentionsSemantic(const FlowDiagnostic& d) { return d.message.contains(QLatin1String("semantic")); }
}  // namespace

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
