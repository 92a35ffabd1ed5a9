// qrv dart-chart: charts the entry function of a Dart project made of the
// given files (keyed by their bare names, as the project workspace keys
// them), optionally with calls expanded, and prints the chart as text or as a
// laid-out flowchart file for qrv render. Findings, cycles and counts follow
// the text form; with --json they go to stderr.

#include <QFileInfo>

#include "convert_run.h"
#include "qrv_command.h"
#include "services/dartchart/code_flow_analyzer.h"
#include "services/translation/code_to_flowchart.h"
#include "widgets/code_flowchart_preview.h"

namespace {

void printFindings(QTextStream& o, const FlowchartAnalysis& a) {
  for (const QString& c : a.cycles) o << "cycle: " << c << "\n";
  for (const FlowDiagnostic& d : a.diagnostics)
    o << (d.level == FlowDiagLevel::error ? "error " : "warning ") << d.file << ":" << d.line << ": " << d.message
      << "\n";
  o << "files " << a.filesAnalyzed << ", imports " << a.importsResolved << ", symbols " << a.symbolCount
    << ", cycles " << a.cycles.size() << "; Unresolved: " << a.unresolvedSymbols() << ", Errors: " << a.syntaxErrors()
    << ", Semantic: " << a.semanticErrors() << "\n";
}

// Laid out in rows as the project workspace lays it out; a chart too tall for
// the canvas is cut into columns joined by connector pairs instead.
Json placedChart(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  const QList<FlowNode> rows = layoutConvertedFlowchartNodes(nodes, edges);
  double bottom = 0;
  for (const FlowNode& n : rows) bottom = qMax(bottom, n.boundingRect().bottom());
  if (bottom > 2900) return qrv::placedSnapshot(nodes, edges);
  NodeId highest = 0;
  Json nodeList = Json::array();
  for (const FlowNode& n : rows) {
    highest = qMax(highest, n.id);
    nodeList.push_back(n.toJson());
  }
  Json edgeList = Json::array();
  for (const Edge& e : edges) edgeList.push_back(e.toJson());
  Json snapshot = Json::object();
  snapshot["nextId"] = highest + 1;
  snapshot["nodes"] = nodeList;
  snapshot["edges"] = edgeList;
  return snapshot;
}

// Draws the chart as the project workspace's preview shows it, fitted into
// the picture.
int renderPreview(const QList<FlowNode>& nodes, const QList<Edge>& edges, const QString& out, bool elbow, bool dark,
                  QSize size) {
  CodeFlowchartPreview view;
  view.setEditorPalette(dark ? editor_palettes::darkPlus() : editor_palettes::lightPlus());
  view.setElbowEdges(elbow);
  view.resize(size);
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  view.setChart(layoutConvertedFlowchartNodes(nodes, edges), edges);
  if (!view.grab().save(out, "PNG")) {
    qrv::err() << "qrv: cannot write " << out << "\n";
    return 1;
  }
  return 0;
}

int runDartChart(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::optional<QString> entryArg = qrv::takeOption(args, "--entry");
  const bool expand = qrv::takeFlag(args, "--expand");
  const bool json = qrv::takeFlag(args, "--json");
  const std::optional<QString> render = qrv::takeOption(args, "--render");
  const QString mode = qrv::takeOption(args, "--mode").value_or(QStringLiteral("elbow"));
  const bool dark = qrv::takeFlag(args, "--dark");
  const QString sizeText = qrv::takeOption(args, "--size").value_or(QStringLiteral("1000x800"));
  const QStringList wh = sizeText.split(QLatin1Char('x'));
  const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
  if (args.isEmpty() || (mode != "elbow" && mode != "straight") || size.width() <= 0 || size.height() <= 0) {
    qrv::err() << "usage: qrv dart-chart FILE... [--entry FILE] [--expand] [--json] "
                  "[--render OUT.png [--mode elbow|straight] [--dark] [--size WxH]]\n";
    return 2;
  }
  QHash<QString, QString> files;
  for (const QString& path : args) {
    const std::optional<QString> text = qrv::readFileOrComplain(path);
    if (!text) return 1;
    files.insert(QFileInfo(path).fileName(), *text);
  }
  // The entry is named by its path or its key; a name that is no file of the
  // project is passed on and reported by the analysis.
  const QString entry = QFileInfo(entryArg.value_or(args.first())).fileName();

  FlowchartAnalysis analysis = CodeFlowAnalyzer(files, entry, 200000).analyze();
  const auto [nodes, edges] = analysis.buildDisplay(expand);

  if (render) {
    const int rc = renderPreview(nodes, edges, *render, mode == "elbow", dark, size);
    printFindings(qrv::err(), analysis);
    return rc;
  }
  if (json) {
    qrv::out() << qv::dumpJsonString(placedChart(nodes, edges), 2) << "\n";
    printFindings(qrv::err(), analysis);
    return 0;
  }
  QTextStream& o = qrv::out();
  for (const FlowNode& n : nodes) {
    o << n.id << " " << flowNodeShapeName(n.shape) << " \"" << n.title << "\"";
    if (n.metadata) {
      o << " [" << n.metadata->value("nodeType", "") << " " << n.metadata->value("file", "") << ":"
        << n.metadata->value("line", "");
      if (const auto key = n.metadata->value("symbolKey"); key && n.metadata->value("nodeType", "") == "call")
        o << " -> " << *key;
      if (n.metadata->value("resolved", "") == "false") o << " unresolved";
      o << "]";
    }
    o << "\n";
  }
  for (const Edge& e : edges) {
    o << e.from << " -> " << e.to;
    if (e.label) o << " [" << *e.label << "]";
    o << "\n";
  }
  printFindings(o, analysis);
  return 0;
}

}  // namespace

QRV_COMMAND("dart-chart",
            "dart-chart FILE... [--entry FILE] [--expand] [--json] [--render OUT.png [--mode elbow|straight] "
            "[--dark] [--size WxH]]",
            "chart the entry function of a Dart project (text, a flowchart file with --json, or the "
            "workspace's preview as a picture with --render)",
            runDartChart);
