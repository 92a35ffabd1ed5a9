// qrv convert: source code to a laid-out flowchart, printed as text or as the
// flowchart file's JSON, and optionally run with the flowchart executor.

#include <QFileInfo>

#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "services/translation/code_to_flowchart.h"
#include "convert_run.h"

namespace {

// Charts one source file and sends the result to one of three outputs: a run, JSON or a text
// listing. The language comes from --lang, or else from the file extension, and is settled before
// the file is read. The converter gets the functions table by reference, so that table is read
// only after convert() has returned; both the run and the text listing use it. Bad usage exits
// with 2 and an unreadable file with 1, while a run returns the status of the chart's execution.
QString languageFor(const QString& path, const std::optional<QString>& given) {
  if (given && !given->isEmpty()) return given->toLower();
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == "py") return "python";
  if (ext == "pas" || ext == "pp" || ext == "dpr") return "pascal";
  if (ext == "dart") return "dart";
  if (ext == "cpp" || ext == "cc" || ext == "cxx" || ext == "hpp" || ext == "c++") return "cpp";
  // Any other extension, or none, counts as C, so the unknown-language check in runConvert can
  // fail only on a --lang value.
  return "c";
}

QString shapeName(FlowNodeShape s) { return flowNodeShapeName(s); }

int runConvert(const QStringList& argsIn) {
  QStringList args = argsIn;
  const auto lang = qrv::takeOption(args, "--lang");
  const bool json = qrv::takeFlag(args, "--json");
  const bool run = qrv::takeFlag(args, "--run");
  const QStringList inputs = qrv::takeAll(args, "--input");
  if (args.size() != 1) {
    qrv::err() << "usage: qrv convert FILE [--lang c|cpp|python|pascal|dart] [--json] [--run --input V ...]"
               << Qt::endl;
    return 2;
  }
  const QString language = languageFor(args[0], lang);
  if (!QStringList({"c", "cpp", "python", "pascal", "dart"}).contains(language)) {
    qrv::err() << "qrv: unknown language \"" << language << "\"" << Qt::endl;
    return 2;
  }
  const auto source = qrv::readFileOrComplain(args[0]);
  if (!source) return 1;

  UserFunctions functions;
  CodeToFlowchartConverter converter(*source, functions, language);
  const auto [nodes, edges] = converter.convert();
  for (const QString& w : converter.warnings()) qrv::err() << "peringatan: " << w << Qt::endl;

  // Tested before --json, so giving both flags runs the chart and prints no JSON. Without --run
  // the --input values are dropped.
  if (run) {
    FlowchartModel model;
    model.restoreSnapshot(qrv::placedSnapshot(nodes, edges));
    return qrv::runChartAsProgram(model, functions, inputs);
  }

  auto& o = qrv::out();
  if (json) {
    o << qv::dumpJsonString(qrv::placedSnapshot(nodes, edges), 2) << "\n";
    return 0;
  }
  for (const FlowNode& n : nodes) {
    o << n.id << " " << shapeName(n.shape) << " \"" << n.title << "\"";
    // The payload is shown only where it differs from the title, with its line breaks replaced so
    // that a multi-line payload stays on one line.
    if (n.payload && *n.payload != n.title) o << " : " << QString(*n.payload).replace('\n', QStringLiteral(" ⏎ "));
    if (n.ioMode) o << " (" << *n.ioMode << ")";
    o << "\n";
  }
  for (const Edge& e : edges) {
    o << e.from << " -> " << e.to;
    if (e.label) o << " [" << *e.label << "]";
    o << "\n";
  }
  const QStringList names = functions.keys();
  for (const QString& name : names) {
    const UserFunction& f = functions[name];
    o << "function " << name << "(" << f.params.join(", ") << "): " << f.body.join(" ⏎ ") << "\n";
  }
  return 0;
}

}  // namespace

QRV_COMMAND("convert", "convert FILE [--lang L] [--json] [--run --input V ...]",
            "source code to a flowchart (text, JSON, or run it)", runConvert);
