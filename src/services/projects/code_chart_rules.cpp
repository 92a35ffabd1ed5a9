/*
 * Holds the flowchart tab's decisions as plain functions without shared state. They gather the
 * source files for the analyser, tell whether a chart still matches the editor, format the
 * analysis counts and turn nodes and edges into a JSON document.
 */
#include "services/projects/code_chart_rules.h"

#include <algorithm>

#include "services/dartchart/flowchart_analysis.h"

namespace projects {

QHash<QString, QString> chartInputFiles(const QStringList& listed,
                                        const std::function<std::optional<QString>(const QString&)>& read,
                                        const QString& currentFile, const QString& trimmedBuffer) {
  QHash<QString, QString> files;
  for (const QString& name : listed) {
    if (!name.toLower().endsWith(QStringLiteral(".dart"))) continue;
    std::optional<QString> text = read(name);
    if (!text) {
      files.clear();
      break;
    }
    files.insert(name, *text);
  }
  // Inserted last so that the editor's text replaces the copy of the same file read from the list.
  files.insert(currentFile, trimmedBuffer);
  return files;
}

// Only the buffer is trimmed here, so `chartSource` must already be the trimmed text the chart was
// made from; otherwise the two never match.
bool isChartCurrent(const QList<FlowNode>& nodes, const QString& chartSource, const QString& buffer) {
  return !nodes.isEmpty() && chartSource == buffer.trimmed();
}

QString chartSummaryLine(const FlowchartAnalysis* a) {
  const QString bullet = QStringLiteral(" \u2022 ");
  auto n = [](qsizetype v) { return QString::number(v); };
  return QStringLiteral("Files: ") + n(a ? a->filesAnalyzed : 0) + bullet + QStringLiteral("Imports: ") +
         n(a ? a->importsResolved : 0) + bullet + QStringLiteral("Symbols: ") + n(a ? a->symbolCount : 0) + bullet +
         QStringLiteral("Unresolved: ") + n(a ? a->unresolvedSymbols() : 0) + bullet + QStringLiteral("Errors: ") +
         n(a ? a->syntaxErrors() : 0) + bullet + QStringLiteral("Semantic: ") + n(a ? a->semanticErrors() : 0) +
         bullet + QStringLiteral("Cycles: ") + n(a ? a->cycles.size() : 0);
}

// Ids 2 and 7 give 8: gaps are not reused, so a new node can't take an id that is in use.
NodeId nextFreeNodeId(const QList<FlowNode>& nodes) {
  NodeId top = 0;
  for (const FlowNode& node : nodes) top = std::max(top, node.id);
  return top + 1;
}

Json chartSnapshot(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  Json doc = Json::object();
  doc["nextId"] = nextFreeNodeId(nodes);
  Json n = Json::array();
  for (const FlowNode& node : nodes) n.push_back(node.toJson());
  Json e = Json::array();
  for (const Edge& edge : edges) e.push_back(edge.toJson());
  doc["nodes"] = std::move(n);
  doc["edges"] = std::move(e);
  return doc;
}

TargetLang targetLangForWorkspace(const QString& lang) {
  if (lang == u"c") return TargetLang::c;
  if (lang == u"cpp") return TargetLang::cpp;
  if (lang == u"python") return TargetLang::python;
  if (lang == u"pascal") return TargetLang::pascal;
  return TargetLang::dart;
}

int lineStartOffset(const QString& text, int line) {
  int offset = 0;
  for (int i = 1; i < line; ++i) {
    const qsizetype nl = text.indexOf(u'\n', offset);
    if (nl < 0) return int(text.size());
    offset = int(nl) + 1;
  }
  return std::clamp(offset, 0, int(text.size()));
}

}  // namespace projects
