// The Python generated from every chart fixture and built-in example runs in
// the interpreter and prints what the flowchart run of the chart prints, on
// the same answers.

#include <gtest/gtest.h>


#include "models/flowchart_model.h"
#include "services/runners/python/py_engine.h"
#include "services/translation/code_generator.h"
#include "support/chart_inputs.h"

namespace {

TEST(PyCharts, GeneratedPythonPrintsWhatTheChartRunPrints) {
  int compared = 0;
  for (qvtest::ChartCase& c : qvtest::chartCases()) {
    const std::optional<QStringList> run = qvtest::chartRunOutput(*c.model, c.inputs);
    if (!run) continue;  // charts that fail in the flowchart run (an endless loop) are not compared
    const QStringList& printed = *run;
    const QString code = generateCode(*c.model, TargetLang::python);
    EngineOptions options;
    options.stdinClosed = true;
    const EngineResult r =
        pyinterp::runPythonSource(code.toStdString(), c.inputs.join(u'\n').toStdString(), options);
    // The program's console without the questions it asked before each read.
    const QString text = qvtest::withoutPrompts(r.text, *c.model);
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    EXPECT_EQ(lines.join(u'\n').toStdString(), printed.join(u'\n').toStdString())
        << c.name.toStdString() << "\n" << code.toStdString();
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

}  // namespace
