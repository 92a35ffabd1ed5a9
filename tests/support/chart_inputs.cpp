/*
 * Builds the charts that tests run, each paired with the lines typed into it, and runs a chart to
 * collect what it prints. chartCases() takes fixtures from disk first and then inserts each
 * built-in example once per language. The answers come from a fixture's own input file, from
 * exampleInputs() or from the default list. chartRunOutput() feeds such a list to the executor,
 * and withoutPrompts() strips the questions from a console text so that the two can be compared.
 */
#include "support/chart_inputs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "services/examples/example_utils.h"
#include "services/execution/flow_executor.h"
#include "services/l10n/app_localizations.h"
#include "services/translation/codegen_graph.h"
#include "support/test_env.h"

namespace qvtest {

QStringList defaultInputs() { return {"4", "3", "2", "5", "1", "0", "7", "6"}; }

QStringList exampleInputs(const QString& key, bool english) {
  // This example reads words as well as numbers, so its answers depend on the language of the
  // inserted chart.
  if (key == QLatin1String("Bangun Datar"))
    return english ? QStringList{"7", "5", "triangle", "perimeter"} : QStringList{"7", "5", "segitiga", "keliling"};
  // 91 is 7 times 13, so it is not a prime although it may look like one.
  if (key == QLatin1String("Bilangan Prima")) return {"91"};
  if (key == QLatin1String("Switch / Case")) return {"2"};
  return defaultInputs();
}

std::vector<ChartCase> chartCases() {
  std::vector<ChartCase> list;
  for (const QString& folder : {QStringLiteral("charts"), QStringLiteral("codegen")}) {
    const QDir dir(dataPath(folder));
    // Sorting by name keeps the order of the cases the same on every machine.
    for (const QFileInfo& f : dir.entryInfoList({"*.quorvane"}, QDir::Files, QDir::Name)) {
      ChartCase c;
      c.name = folder + u'/' + f.completeBaseName();
      c.model = std::make_unique<FlowchartModel>();
      QFile file(f.absoluteFilePath());
      // A fixture that cannot be opened is left out of the list without failing.
      if (!file.open(QIODevice::ReadOnly)) continue;
      c.model->restoreSnapshot(parseFlowchartJson(file.readAll()));
      const QString inputFile = f.absolutePath() + u'/' + f.completeBaseName() + QStringLiteral(".input");
      // Blank lines in an input file are not answers: "4", an empty line and "3" give two inputs.
      c.inputs = QFile::exists(inputFile) ? readTextFile(inputFile).split(u'\n', Qt::SkipEmptyParts) : defaultInputs();
      list.push_back(std::move(c));
    }
  }
  for (const ExampleChart& e : builtInExamples()) {
    for (bool english : {false, true}) {
      ChartCase c;
      c.name = QStringLiteral("example ") + e.key + (english ? QStringLiteral(" (en)") : QStringLiteral(" (id)"));
      c.model = std::make_unique<FlowchartModel>();
      insertExampleChart(e, english ? AppLocalizations::english() : AppLocalizations::indonesian(), *c.model,
                         kFallbackExampleBase);
      c.inputs = exampleInputs(e.key, english);
      list.push_back(std::move(c));
    }
  }
  return list;
}

std::optional<QStringList> chartRunOutput(FlowchartModel& model, const QStringList& inputs) {
  int next = 0;
  QStringList printed;
  // One callback serves both directions. Printed text is collected and needs no answer, while a
  // read takes the next input in order.
  FlowExecutor exec(model, [&](const QString& text, bool isInput) -> std::optional<QString> {
    if (!isInput) {
      printed << text;
      return std::nullopt;
    }
    // When the answers run out, the read gets no value instead of an index past the list.
    if (next >= inputs.size()) return std::nullopt;
    return inputs[next++];
  });
  if (!exec.run().success) return std::nullopt;
  return printed;
}

QString withoutPrompts(QString text, const FlowchartModel& model) {
  QStringList prompts;
  for (const codegen::CgNode& n : codegen::graphFromModel(model).nodes)
    if (!n.inputPrompt.isEmpty()) prompts << n.inputPrompt;
  // Longest first, because a short prompt may end a longer one. With "N" and "Nilai N", removing
  // "N " first would turn "Nilai N 5" into "Nilai 5", and the longer prompt would no longer be
  // found.
  std::sort(prompts.begin(), prompts.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& p : prompts) text.replace(p + u' ', QString());
  return text;
}

}  // namespace qvtest
