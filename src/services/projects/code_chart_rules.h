#pragma once
// The code-to-flowchart tab's rules without a screen: which files are
// analysed, when a chart is still the chart of the editor text, the summary
// line under the chart, and how a chart becomes the workbench's document.
// Also the palette's line arithmetic.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/core/json.h"
#include "services/translation/target_lang.h"

class FlowchartAnalysis;

namespace projects {

inline constexpr int kChartFileLimit = 200000;

// The analyser's input: every listed file whose lower-cased name ends in
// ".dart", read by `read` (nullopt = unreadable), then `currentFile` set to
// `trimmedBuffer`. One unreadable file leaves only the current file.
QHash<QString, QString> chartInputFiles(const QStringList& listed,
                                        const std::function<std::optional<QString>(const QString&)>& read,
                                        const QString& currentFile, const QString& trimmedBuffer);

// The chart is shown while it has nodes and was made from the editor text
// (leading and trailing blanks aside).
bool isChartCurrent(const QList<FlowNode>& nodes, const QString& chartSource, const QString& buffer);

// "Files: N • Imports: N • Symbols: N • Unresolved: N • Errors: N •
// Semantic: N • Cycles: N"; all zero without an analysis.
QString chartSummaryLine(const FlowchartAnalysis* analysis);

// The largest node id plus 1, or 1 without nodes.
NodeId nextFreeNodeId(const QList<FlowNode>& nodes);
// The document {"nextId", "nodes", "edges"} the workbench restores.
Json chartSnapshot(const QList<FlowNode>& nodes, const QList<Edge>& edges);
// "c", "cpp", "python", "pascal" pick their target; anything else is Dart.
TargetLang targetLangForWorkspace(const QString& lang);

// Offset of the start of a 1-based line: 0 for line 1 and below, the text's
// length when the text has fewer lines.
int lineStartOffset(const QString& text, int line);

}  // namespace projects
