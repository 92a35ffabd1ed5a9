#pragma once
// Running a converted chart for qrv convert --run.

#include <QString>
#include <QStringList>

#include <QList>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/core/json.h"
#include "services/execution/user_function.h"

namespace qrv {

// A converted chart placed as the lesson simulation places it (columns joined
// by connector pairs when it is long, rows otherwise), as a flowchart snapshot.
Json placedSnapshot(const QList<FlowNode>& nodes, const QList<Edge>& edges);

// Runs the chart (a flowchart snapshot) with the flowchart executor: inputs are
// answered in order, output goes to stdout the way the source program writes
// it (printf and cout text as it is; print, writeln and Dart print one line
// each). "/" divides by the rule of the language. Returns the exit status.
int runConvertedChart(const Json& snapshot, const UserFunctions& functions, const QString& language,
                      const QStringList& inputs);

}  // namespace qrv
