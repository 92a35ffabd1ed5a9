/*
 * Copies a flowchart into plain value structs for the generator and wraps the document's text
 * rules. graphFromModel keeps the model's order of nodes and edges and, for parallelogram nodes
 * alone, works out the prompt, the input name and the verbatim flag ahead of time. Those readings,
 * the type stripping and the statement splitting keep their answers in thread_local memos, so each
 * answer must depend on its key text alone.
 */
#include "services/translation/codegen_graph.h"

#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/prep_statement_parser.h"
#include "services/translation/codegen_memo.h"

namespace codegen {

CgGraph graphFromModel(const FlowchartModel& model) {
  CgGraph g;
  g.nodes.reserve(model.nodes().size());
  for (const FlowNode& n : model.nodes()) {
    CgNode c;
    c.id = n.id;
    c.title = n.title;
    // The cast goes by position, so CgShape and FlowNodeShape must list their enumerators in the
    // same order.
    c.shape = static_cast<CgShape>(static_cast<int>(n.shape));
    c.payload = n.payload;
    c.ioMode = n.ioMode;
    if (n.shape == FlowNodeShape::parallelogram) {
      // The document's rules read the title and the payload only: their
      // answers are kept by those texts.
      struct Reading {
        QString prompt;
        std::optional<QString> inputName;
        bool verbatim = false;
      };
      thread_local TextMemo<Reading> memo;
      // The payload's length keeps payload and title apart: "ab" with title "c" gives "2:abc", "a"
      // with title "bc" gives "1:abc". No payload gives -1, an empty one 0.
      const QString key =
          QString::number(n.payload ? n.payload->size() : -1) + u':' + n.payload.value_or(QString()) + n.title;
      const Reading r = memo.get(key, [&] {
        Reading reading;
        reading.prompt = inputPromptFor(n);
        const std::optional<QString> trimmedPayload =
            n.payload ? std::optional<QString>(n.payload->trimmed()) : std::nullopt;
        reading.inputName = deriveInputVarName(trimmedPayload, n.title);
        // What an output node shows: its payload, or its title without one.
        reading.verbatim = isVerbatimOutputText((n.payload ? *n.payload : n.title).trimmed());
        return reading;
      });
      c.inputPrompt = r.prompt;
      c.inputName = r.inputName;
      c.verbatimOutput = r.verbatim;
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
  thread_local TextMemo<std::pair<QString, bool>> memo;
  return memo.get(statement, [&] {
    const StrippedDeclaration s = stripDeclaredType(statement);
    return std::pair<QString, bool>{s.text, s.isFloating};
  });
}

QStringList cgSplitPreparationStatements(const QString& text) {
  thread_local TextMemo<QStringList> memo;
  return memo.get(text, [&] { return splitPreparationStatements(text); });
}

}  // namespace codegen
