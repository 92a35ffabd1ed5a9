// The Dart the code generator writes for every chart fixture and built-in
// example runs in the interpreter and prints what the flowchart run of the
// chart prints, on the same answers. No Dart toolchain exists here, so this
// is also the check of the generator's Dart.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

#include "dart_run_util.h"
#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/execution/flow_executor.h"
#include "services/l10n/app_localizations.h"
#include "services/translation/code_generator.h"
#include "services/translation/codegen_graph.h"
#include "support/chart_inputs.h"
#include "support/test_env.h"

namespace {

struct Chart {
  QString name;
  std::unique_ptr<FlowchartModel> model;
  QStringList inputs;
};

std::vector<Chart> charts() {
  std::vector<Chart> list;
  for (const QString& folder : {QStringLiteral("charts"), QStringLiteral("codegen")}) {
    const QDir dir(qvtest::dataPath(folder));
    for (const QFileInfo& f : dir.entryInfoList({"*.quorvane"}, QDir::Files, QDir::Name)) {
      Chart c;
      c.name = folder + u'/' + f.completeBaseName();
      c.model = std::make_unique<FlowchartModel>();
      QFile file(f.absoluteFilePath());
      if (!file.open(QIODevice::ReadOnly)) continue;
      c.model->restoreSnapshot(parseFlowchartJson(file.readAll()));
      const QString inputFile = f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".input");
      c.inputs = QFile::exists(inputFile) ? qvtest::readTextFile(inputFile).split(u'\n', Qt::SkipEmptyParts)
                                          : qvtest::defaultInputs();
      list.push_back(std::move(c));
    }
  }
  for (const ExampleChart& e : builtInExamples()) {
    for (bool english : {false, true}) {
      Chart c;
      c.name = QStringLiteral("example ") + e.key + (english ? QStringLiteral(" (en)") : QStringLiteral(" (id)"));
      c.model = std::make_unique<FlowchartModel>();
      insertExampleChart(e, english ? AppLocalizations::english() : AppLocalizations::indonesian(), *c.model,
                         kFallbackExampleBase);
      c.inputs = qvtest::exampleInputs(e.key, english);
      list.push_back(std::move(c));
    }
  }
  return list;
}

TEST(DartRunnerCharts, GeneratedDartPrintsWhatTheChartRunPrints) {
  int compared = 0;
  for (Chart& c : charts()) {
    int next = 0;
    QStringList printed;
    FlowExecutor exec(*c.model, [&](const QString& text, bool isInput) -> std::optional<QString> {
      if (!isInput) {
        printed << text;
        return std::nullopt;
      }
      if (next >= c.inputs.size()) return std::nullopt;
      return c.inputs[next++];
    });
    if (!exec.run().success) continue;  // charts that fail in the flowchart run (an endless loop) are not compared
    QStringList prompts;
    for (const codegen::CgNode& n : codegen::graphFromModel(*c.model).nodes)
      if (!n.inputPrompt.isEmpty()) prompts << n.inputPrompt;
    const QString code = generateCode(*c.model, TargetLang::dart);
    const darttest::RunResult r = darttest::runDartFiles({{QStringLiteral("main.dart"), code}}, QStringLiteral("main.dart"),
                                                         c.inputs.join(u'\n'), true);
    // The program's console without the questions it asked before each read:
    // a question written without a line end stands on a console line of its
    // own, which is empty once the question is taken out.
    QString text = r.text;
    std::sort(prompts.begin(), prompts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& p : prompts) text.replace(p + u' ', QString());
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
