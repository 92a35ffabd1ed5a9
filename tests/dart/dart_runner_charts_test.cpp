// The Dart the code generator writes for every chart fixture and built-in
// example runs in the interpreter and prints what the flowchart run of the
// chart prints, on the same answers. No Dart toolchain exists here, so this
// is also the check of the generator's Dart.

#include <gtest/gtest.h>


#include "dart_run_util.h"
#include "models/flowchart_model.h"
#include "services/translation/code_generator.h"
#include "support/chart_inputs.h"

namespace {

TEST(DartRunnerCharts, GeneratedDartPrintsWhatTheChartRunPrints) {
  int compared = 0;
  for (qvtest::ChartCase& c : qvtest::chartCases()) {
    const std::optional<QStringList> run = qvtest::chartRunOutput(*c.model, c.inputs);
    if (!run) continue;  // charts that fail in the flowchart run (an endless loop) are not compared
    const QStringList& printed = *run;
    const QString code = generateCode(*c.model, TargetLang::dart);
    const darttest::RunResult r = darttest::runDartFiles({{QStringLiteral("main.dart"), code}}, QStringLiteral("main.dart"),
                                                         c.inputs.join(u'\n'), true);
    // The program's console without the questions it asked before each read:
    // a question written without a line end stands on a console line of its
    // own, which is empty once the question is taken out.
    const QString text = qvtest::withoutPrompts(r.text, *c.model);
    QStringList lines = text.split(u'\n');
    lines.removeAll(QString());
    QStringList expected = printed;
    expected.removeAll(QString());
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString())
        << c.name.toStdString() << "\n" << code.toStdString();
    ++compared;
  }
  EXPECT_GE(compared, 40);
}

}  // namespace
