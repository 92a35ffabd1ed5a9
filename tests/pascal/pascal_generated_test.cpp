// The Pascal the code generator writes for every chart fixture (tests/data
// charts and codegen, and the built-in examples in both interface languages)
// runs in the interpreter and prints what the flowchart run prints, on the
// same answers.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"
#include "services/execution/flow_executor.h"
#include "services/l10n/app_localizations.h"
#include "services/runners/pascal/pascal_engine.h"
#include "services/translation/code_generator.h"
#include "services/translation/codegen_graph.h"
#include "support/test_env.h"

namespace {

struct Fixture {
  QString name;
  std::unique_ptr<FlowchartModel> model = std::make_unique<FlowchartModel>();
  QStringList answers{"4", "3", "2", "5", "1", "0", "7", "6"};
};

std::vector<Fixture> fixtures() {
  std::vector<Fixture> all;
  for (const char* folder : {"charts", "codegen"}) {
    const QDir dir(qvtest::dataPath(QString::fromLatin1(folder)));
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.quorvane")}, QDir::Files, QDir::Name)) {
      Fixture fx;
      fx.name = QString::fromLatin1(folder) + u'/' + f.completeBaseName();
      QFile file(f.absoluteFilePath());
      if (!file.open(QIODevice::ReadOnly)) continue;
      fx.model->restoreSnapshot(parseFlowchartJson(file.readAll()));
      const QString answers = qvtest::readTextFile(f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".input"));
      if (!answers.isEmpty()) fx.answers = answers.split(u'\n', Qt::SkipEmptyParts);
      all.push_back(std::move(fx));
    }
  }
  for (const ExampleChart& e : builtInExamples()) {
    for (const bool english : {false, true}) {
      Fixture fx;
      fx.name = QStringLiteral("example ") + e.key + (english ? QStringLiteral(" (en)") : QStringLiteral(" (id)"));
      insertExampleChart(e, english ? AppLocalizations::english() : AppLocalizations::indonesian(), *fx.model,
                         kFallbackExampleBase);
      // Answers that reach the interesting branches.
      if (e.key == QLatin1String("Bangun Datar"))
        fx.answers = {"7", "5", english ? "triangle" : "segitiga", english ? "perimeter" : "keliling"};
      else if (e.key == QLatin1String("Bilangan Prima"))
        fx.answers = {"91"};
      else if (e.key == QLatin1String("Switch / Case"))
        fx.answers = {"2"};
      all.push_back(std::move(fx));
    }
  }
  return all;
}

TEST(PascalGenerated, ChartProgramsPrintWhatTheChartRunPrints) {
  int compared = 0;
  for (const Fixture& fx : fixtures()) {
    int next = 0;
    QStringList printed;
    const FlowExecutorResult chartRun =
        FlowExecutor(*fx.model, [&](const QString& text, bool isInput) -> std::optional<QString> {
          if (!isInput) printed << text;
          else if (next < fx.answers.size()) return fx.answers[next++];
          return std::nullopt;
        }).run();
    if (!chartRun.success) continue;  // a chart that fails its own run says nothing about the program
    const QString program = generateCode(*fx.model, TargetLang::pascal);
    EngineOptions closed;
    closed.stdinClosed = true;
    const EngineResult r = pascal::runPascalProgram(program, fx.answers.join(u'\n') + u'\n', closed);
    ASSERT_EQ(r.status, EngineStatus::finished)
        << fx.name.toStdString() << "\n" << r.text.toStdString() << "\n" << program.toStdString();
    // The program asks its questions on the console (the prompt and a blank);
    // the chart run does not print them.
    QString output = r.text;
    QStringList prompts;
    for (const codegen::CgNode& n : codegen::graphFromModel(*fx.model).nodes)
      if (!n.inputPrompt.isEmpty()) prompts << n.inputPrompt;
    std::sort(prompts.begin(), prompts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& p : prompts) output.remove(p + u' ');
    if (output.endsWith(u'\n')) output.chop(1);
    EXPECT_EQ(output.toStdString(), printed.join(u'\n').toStdString()) << fx.name.toStdString() << "\n"
                                                                       << program.toStdString();
    ++compared;
  }
  EXPECT_GE(compared, 30);
}

}  // namespace
