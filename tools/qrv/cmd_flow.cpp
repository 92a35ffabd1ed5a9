/*
 * Loads a flowchart file into a model, prints its counts, nodes and edges as text, and can write
 * the model back out as JSON. Loading comes first and ends the run with 1 on failure, so the
 * printing and writing steps work on a loaded model. The JSON comes from the model's snapshot, not
 * from the input text, so it shows what survived the load.
 */
#include <QSaveFile>

#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"

namespace {

QString num(double v) { return QString::number(v, 'f', 1); }

int runFlow(const QStringList& arguments) {
  QStringList args = arguments;
  const auto outPath = qrv::takeOption(args, QStringLiteral("--out"), QStringLiteral("-o"));
  const bool showLog = qrv::takeFlag(args, QStringLiteral("--log"));
  if (args.size() != 1 || (outPath && outPath->isEmpty())) {
    qrv::err() << "usage: qrv flow FILE [--out FILE] [--log]\n";
    return 2;
  }
  FlowchartModel model;
  if (!qrv::loadFlowchartFile(args[0], model, showLog)) return 1;

  auto& o = qrv::out();
  o << "nodes " << model.nodes().size() << ", edges " << model.edges().size() << ", nextId " << model.nextId()
    << "\n";
  for (const FlowNode& n : model.nodes()) {
    o << "  node " << n.id << " " << flowNodeShapeName(n.shape) << " \"" << n.title << "\" (" << num(n.position.x())
      << ", " << num(n.position.y()) << ")";
    if (n.payload) o << " payload=\"" << *n.payload << "\"";
    // The mode printed is the one effectiveIoMode works out for the node, and nodes for which it
    // gives none have no io entry.
    if (const auto io = effectiveIoMode(n)) o << " io=" << *io;
    o << "\n";
  }
  for (const Edge& e : model.edges()) {
    o << "  edge " << e.from << " -> " << e.to;
    if (e.label) o << " [" << *e.label << "]";
    // One port is enough to print the pair; the end without one shows as "-".
    if (e.fromPortId || e.toPortId)
      o << " ports " << e.fromPortId.value_or(QStringLiteral("-")) << " -> " << e.toPortId.value_or(QStringLiteral("-"));
    if (!e.waypoints.isEmpty()) o << " waypoints " << e.waypoints.size();
    o << "\n";
  }
  // The summary is flushed before writing starts, so it appears ahead of a write error on the
  // other stream.
  o.flush();

  if (outPath) {
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing file as it was.
    QSaveFile f(*outPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(qv::dumpJson(model.snapshot())) < 0 || !f.commit()) {
      qrv::err() << "qrv: cannot write " << *outPath << ": " << f.errorString() << Qt::endl;
      return 1;
    }
  }
  return 0;
}

}  // namespace

QRV_COMMAND("flow", "flow FILE [--out FILE] [--log]",
            "load a flowchart file, print a summary, write it back with --out", runFlow);
