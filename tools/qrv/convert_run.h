#pragma once
// Running a chart converted from a program the way the program runs: for
// qrv convert --run and for qrv run of a saved converted chart.

#include <QStringList>

#include <QList>

#include "models/edge.h"
#include "models/flow_node.h"
#include "services/core/json.h"
#include "services/execution/user_function.h"

class FlowchartModel;

namespace qrv {

// A converted chart placed as the lesson simulation places it (columns joined
// by connector pairs when it is long, rows otherwise), as a flowchart snapshot.
Json placedSnapshot(const QList<FlowNode>& nodes, const QList<Edge>& edges);

// Runs the chart with the flowchart executor: inputs are answered in order,
// each output is written with the line end its node records (printf and cout
// write exactly their text; print and writeln end the line). The chart's
// Start node names the language, whose division and number forms the run
// uses. Returns the exit status; an error goes to stderr after the output.
int runChartAsProgram(const FlowchartModel& model, const UserFunctions& functions, const QStringList& inputs);

}  // namespace qrv
