// Fuzzes the Dart project chart: any text, taken as a project of one or two
// files (split at a line "//--"), charts without a crash, a hang or a stack
// overflow; the entry chart and the display with calls expanded only join
// nodes that exist, and the expanded display stays within its limits.

#include <QHash>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "services/dartchart/code_flow_analyzer.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void checkChart(const FlowChart& chart) {
  QSet<NodeId> ids;
  for (const FlowNode& n : chart.first) {
    check(!ids.contains(n.id));
    ids.insert(n.id);
  }
  for (const Edge& e : chart.second) check(ids.contains(e.from) && ids.contains(e.to) && e.from != e.to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QHash<QString, QString> files;
  const qsizetype cut = text.indexOf(QStringLiteral("\n//--\n"));
  files.insert(QStringLiteral("main.dart"), cut < 0 ? text : text.left(cut));
  if (cut >= 0) files.insert(QStringLiteral("util.dart"), text.mid(cut + 6));

  FlowchartAnalysis a = CodeFlowAnalyzer(files, QStringLiteral("main.dart"), 200000).analyze();
  check(a.filesAnalyzed >= 1 && a.filesAnalyzed <= 2);
  check(!a.nodes.isEmpty());
  checkChart({a.nodes, a.edges});
  const FlowChart shown = a.buildDisplay(true);
  checkChart(shown);
  check(shown.first.size() <= 200000);
  return 0;
}
