#include "convert_run.h"

#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/execution/flow_executor.h"

namespace qrv {

int runConvertedChart(const Json& snapshot, const UserFunctions& functions, const QString& language,
                      const QStringList& inputs) {
  FlowchartModel model;
  model.restoreSnapshot(snapshot);
  const DivisionMode division = language == QLatin1String("python") ? DivisionMode::pythonStyle
                                : language == QLatin1String("dart") ? DivisionMode::dartStyle
                                                                    : DivisionMode::cStyle;
  // printf and cout write their text as it is; print, writeln and Dart's
  // print end the line.
  const bool lineOutput = language == QLatin1String("python") || language == QLatin1String("pascal") ||
                          language == QLatin1String("dart");
  int next = 0;
  const FlowExecutor executor(
      model,
      [&](const QString& text, bool isInput) -> std::optional<QString> {
        if (isInput) {
          if (next < inputs.size()) return inputs[next++];
          return std::nullopt;
        }
        out() << text;
        if (lineOutput) out() << "\n";
        return std::nullopt;
      },
      functions, division);
  const FlowExecutorResult result = executor.run();
  out().flush();
  if (!result.success) {
    err() << "error: " << result.error.value_or(QString()) << Qt::endl;
    return 1;
  }
  return 0;
}

}  // namespace qrv
