#pragma once
// The input lines the chart tests answer a run with, so that a chart run and
// the programs generated from it read the same answers.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "models/flowchart_model.h"

namespace qvtest {

// For a chart fixture without its own .input file.
QStringList defaultInputs();

// For a built-in example: particular answers where it needs them (a valid
// choice after an invalid one; a number with divisors), else the default ones.
QStringList exampleInputs(const QString& key, bool english);

// A chart with the answers its runs read.
struct ChartCase {
  QString name;
  std::unique_ptr<FlowchartModel> model;
  QStringList inputs;
};

// Every chart fixture of tests/data/charts and tests/data/codegen, then every
// built-in example in Indonesian and in English.
std::vector<ChartCase> chartCases();

// What a whole run of the chart prints on the answers; nothing when the run
// fails (an endless loop).
std::optional<QStringList> chartRunOutput(FlowchartModel& model, const QStringList& inputs);

// The program's console without the questions asked before each read (the
// chart's input prompts, longest first, each followed by its space).
QString withoutPrompts(QString text, const FlowchartModel& model);

}  // namespace qvtest
