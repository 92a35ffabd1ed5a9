// qrv export: a flowchart file as the workbench exports it — the whole chart
// as PNG, or the PDF with the chart page and the generated code.
#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPdfDocument>

#include "models/chart_limits.h"
#include "models/flowchart_model.h"
#include "painters/flow_painters.h"
#include "pages/desktop/export_controller.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "services/files/private_files.h"
#include "services/translation/code_generator.h"
#include "services/translation/target_lang.h"

namespace {

// Exit codes are 2 for unusable arguments and 1 for failures in reading, parsing, drawing,
// encoding or writing. Options are taken out of args first, so what remains must be exactly the
// one input file.
int runExport(const QStringList& argsIn) {
  QStringList args = argsIn;
  const auto png = qrv::takeOption(args, "--png");
  const auto pdf = qrv::takeOption(args, "--pdf");
  const auto lang = qrv::takeOption(args, "--lang");
  const QString title = qrv::takeOption(args, "--title").value_or("New Flowchart");
  const auto preview = qrv::takeOption(args, "--preview");
  const QString mode = qrv::takeOption(args, "--mode").value_or("elbow");
  // Comparing the two flags refuses both wrong cases at once: with neither option both sides are
  // false, with both given both are true. From here on exactly one of png and pdf is set.
  if (args.size() != 1 || bool(png) == bool(pdf)) {
    qrv::err() << "usage: qrv export FILE (--png OUT | --pdf OUT) [--lang L] [--title T] [--mode elbow|straight]"
                  " [--preview PREFIX]"
               << Qt::endl;
    return 2;
  }
  const auto renderMode = edgeRenderModeFromName(mode);
  std::optional<TargetLang> target;
  if (lang) {
    // targetLangFromName gives a language even for a name it does not know, so the result is
    // turned back into its name and compared with the input. The match is exact and, unlike in qrv
    // gen, the input is not lower-cased first.
    target = targetLangFromName(*lang);
    if (targetLangName(*target) != *lang) {
      qrv::err() << "qrv export: unknown language " << *lang << Qt::endl;
      return 2;
    }
  }
  if (!renderMode) {
    qrv::err() << "qrv export: --mode must be elbow or straight" << Qt::endl;
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args[0]);
  if (!text) return 1;
  FlowchartModel model;
  try {
    const Json snapshot = parseFlowchartJson(text->toUtf8());
    // The limits are checked on the parsed JSON before the model is built from it. An exception
    // from parsing, checking or restoring ends in the same handler, which prints the file name
    // with the reason.
    chartlimits::checkSnapshot(snapshot);
    model.restoreSnapshot(snapshot);
  } catch (const std::exception& e) {
    qrv::err() << "qrv export: " << args[0] << ": " << e.what() << Qt::endl;
    return 1;
  }
  if (model.nodes().isEmpty()) {
    qrv::err() << "qrv export: Tidak ada node untuk di-export" << Qt::endl;
    return 1;
  }
  const QImage chart = ExportController::renderChart(model, *renderMode, false, bool(pdf));
  if (chart.isNull()) {
    qrv::err() << "qrv export: the chart could not be drawn into a picture" << Qt::endl;
    return 1;
  }
  QByteArray bytes;
  if (png) {
    bytes = ExportController::pngBytes(chart);
    if (bytes.isEmpty()) {
      qrv::err() << "qrv export: the picture could not be encoded as PNG" << Qt::endl;
      return 1;
    }
  } else {
    // Only this branch uses the title and the language; with --png they are accepted but have no
    // effect.
    PdfContent c;
    c.title = title;
    c.dateText = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    c.nodes = int(model.nodes().size());
    c.edges = int(model.edges().size());
    c.chart = chart;
    // Without --lang the code and langName fields keep their initial values and the PDF is still
    // built.
    if (target) {
      c.code = generateCode(model, *target);
      c.langName = targetLangName(*target);
    }
    QString error;
    bytes = ExportController::buildPdf(c, &error);
    // Empty bytes are the failure signal here, and the reason comes back through error.
    if (bytes.isEmpty()) {
      qrv::err() << "qrv export: " << error << Qt::endl;
      return 1;
    }
  }
  const QString out = png ? *png : *pdf;
  QString error;
  if (!writeWholeFile(out, bytes, &error)) {
    qrv::err() << "qrv export: cannot write " << out << ": " << error << Qt::endl;
    return 1;
  }
  qrv::out() << QFileInfo(out).absoluteFilePath() << "\n";
  // Each PDF page as a picture, to look at.
  if (pdf && preview) {
    // The pages are read from the bytes in memory, not from the file just written. The buffer is
    // declared before the document because the document reads from it, and locals are destroyed in
    // reverse order.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    for (int i = 0; i < doc.pageCount(); ++i) {
      const QSizeF pt = doc.pagePointSize(i);
      // Pages count from 0 but the names from 1, so the prefix "p" gives p-1.png for the first
      // page.
      const QString name = QStringLiteral("%1-%2.png").arg(*preview).arg(i + 1);
      // Page sizes are in points, 72 to the inch, so the factor 1.5 draws at 108 pixels per inch:
      // a 600 by 800 point page becomes 900 by 1200 pixels.
      doc.render(i, (pt * 1.5).toSize()).save(name);
      qrv::out() << QFileInfo(name).absoluteFilePath() << "\n";
    }
  }
  return 0;
}

}  // namespace

QRV_COMMAND("export", "export FILE (--png OUT | --pdf OUT) [--lang L] [--title T] [--mode elbow|straight] [--preview P]",
            "export a flowchart file as the workbench does (PNG of the whole chart, or PDF with its code)",
            runExport);
