#include "services/translation/codegen_graph.h"

#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/prep_statement_parser.h"

namespace codegen {

CgGraph graphFromModel(const FlowchartModel& model) {
  CgGraph g;
  g.nodes.reserve(model.nodes().size());
  for (const FlowNode& n : model.nodes()) {
    CgNode c;
    c.id = n.id;
    c.title = n.title;
    c.shape = static_cast<CgShape>(static_cast<int>(n.shape));
    c.payload = n.payload;
    c.ioMode = n.ioMode;
    if (n.shape == FlowNodeShape::parallelogram) {
      c.inputPrompt = inputPromptFor(n);
      const std::optional<QString> trimmedPayload =
          n.payload ? std::optional<QString>(n.payload->trimmed()) : std::nullopt;
      c.inputName = deriveInputVarName(trimmedPayload, n.title);
      // What an output node shows: its payload, or its title without one.
      const QString shown = (n.payload ? *n.payload : n.title).trimmed();
      c.verbatimOutput = isVerbatimOutputText(shown);
    }
    g.nodes.append(c);
  }
  g.edges.reserve(model.edges().size());
  for (const Edge& e : model.edges()) g.edges.append(CgEdge{e.from, e.to, e.label});
  return g;
}

bool cgIsStartTitle(const QString& title) { return isStartTitle(title); }
bool cgIsStopTitle(const QString& title) { return isStopTitle(title); }

std::pair<QString, bool> cgStripDeclaredType(const QString& statement) {
  const StrippedDeclaration s = stripDeclaredType(statement);
  return {s.text, s.isFloating};
}

QStringList cgSplitPreparationStatements(const QString& text) { return splitPreparationStatements(text); }

}  // namespace codegen
