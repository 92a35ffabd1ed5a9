#pragma once
// Loading a flowchart file into a document, shared by the flowchart subcommands.

#include <QFile>
#include <QLoggingCategory>

#include "models/chart_limits.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"

namespace qrv {

// Reads and restores the file; prints the reason and returns false when it
// cannot. The per-node developer-log lines are shown with `showLog`.
inline bool loadFlowchartFile(const QString& path, FlowchartModel& model, bool showLog) {
  if (showLog) QLoggingCategory::setFilterRules(QStringLiteral("quorvane.flow.debug=true"));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    err() << "qrv: cannot read " << path << ": " << f.errorString() << Qt::endl;
    return false;
  }
  try {
    const Json snapshot = parseFlowchartJson(f.readAll());
    chartlimits::checkSnapshot(snapshot);
    model.restoreSnapshot(snapshot);
  } catch (const qv::JsonError& e) {
    err() << "qrv: " << path << ": " << QString::fromUtf8(e.what()) << Qt::endl;
    return false;
  }
  return true;
}

}  // namespace qrv
