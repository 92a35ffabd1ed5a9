#pragma once
// What the code generator reads of a flowchart: the nodes in drawing order and
// the arrows in creation order, with the few fields it needs. Built once per
// generation from the document; the generator never changes the document.

#include "services/translation/target_lang.h"

#include <QList>
#include <QString>
#include <optional>

class FlowchartModel;

namespace codegen {

// Mirrors the order of FlowNodeShape.
enum class CgShape { rectangle, rounded, diamond, circle, parallelogram, hexagon };

struct CgNode {
  qint64 id = 0;
  QString title;
  CgShape shape = CgShape::rectangle;
  std::optional<QString> payload;
  std::optional<QString> ioMode;
  // What the document's own rules say about the node, taken once.
  QString inputPrompt;                    // inputPromptFor(node)
  std::optional<QString> inputName;       // deriveInputVarName(trimmed payload, title)
  std::optional<QString> payloadOnlyName; // deriveInputVarName(trimmed payload, "")
  bool verbatimOutput = false;            // isVerbatimOutputText(output text)

  bool operator==(const CgNode&) const = default;
};

struct CgEdge {
  qint64 from = 0;
  qint64 to = 0;
  std::optional<QString> label;

  bool operator==(const CgEdge&) const = default;
};

struct CgGraph {
  QList<CgNode> nodes;
  QList<CgEdge> edges;

  bool operator==(const CgGraph&) const = default;
};

// The generator's view of a document.
CgGraph graphFromModel(const FlowchartModel& model);

// Start and stop words of the document's rules.
bool cgIsStartTitle(const QString& title);
bool cgIsStopTitle(const QString& title);
// (text without a leading declared type, is the type a floating one)
std::pair<QString, bool> cgStripDeclaredType(const QString& statement);
QStringList cgSplitPreparationStatements(const QString& text);

}  // namespace codegen
