// qrv example: writes a built-in example chart as a flowchart file, laid out
// around the canvas centre (2000, 1500) as in an empty, unmeasured view.
#include <QFile>
#include <QSaveFile>

#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "services/examples/example_utils.h"
#include "services/l10n/app_localizations.h"

namespace {

// Builds a named example chart in a fresh model and writes the model's snapshot as JSON to
// standard output or a file. The example is looked up by key, inserted around the fallback base
// point with texts in the chosen language, and only then serialised. Bad usage exits with 2; an
// unknown name, a failed insertion or a failed write exits with 1.
int runExample(const QStringList& argsIn) {
  QStringList args = argsIn;
  const QString lang = qrv::takeOption(args, "--lang").value_or("id");
  const auto outPath = qrv::takeOption(args, "--out", "-o");
  const bool list = qrv::takeFlag(args, "--list");
  // Answered before the argument checks, so --list needs no NAME.
  if (list) {
    const AppLocalizations& loc = AppLocalizations::forLocaleName(lang);
    for (const QString& key : exampleKeys()) qrv::out() << key << "\t" << exampleMenuLabel(loc, key) << "\n";
    return 0;
  }
  if (args.size() != 1 || (lang != "id" && lang != "en")) {
    qrv::err() << "usage: qrv example NAME [--lang id|en] [--out FILE]   (qrv example --list)" << Qt::endl;
    return 2;
  }
  const ExampleChart* chart = findExample(args[0]);
  if (!chart) {
    qrv::err() << "qrv example: no example \"" << args[0] << "\"; one of: " << exampleKeys().join(", ") << Qt::endl;
    return 1;
  }
  FlowchartModel model;
  const ExampleInsertResult r =
      insertExampleChart(*chart, AppLocalizations::forLocaleName(lang), model, kFallbackExampleBase);
  if (!r.ok) {
    qrv::err() << "qrv example: " << r.message << Qt::endl;
    return 1;
  }
  const QByteArray text = qv::dumpJson(model.snapshot(), 2) + "\n";
  // No --out, an empty path or a lone dash all mean standard output.
  if (!outPath || outPath->isEmpty() || *outPath == "-") {
    qrv::out() << QString::fromUtf8(text);
    return 0;
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
  // write leaves an existing file as it was. Without the commit nothing would appear at the path.
  QSaveFile f(*outPath);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
    qrv::err() << "qrv example: cannot write " << *outPath << ": " << f.errorString() << Qt::endl;
    return 1;
  }
  return 0;
}

}  // namespace

QRV_COMMAND("example", "example NAME [--lang id|en] [--out FILE]",
            "write a built-in example chart as a flowchart file (--list: the names)", runExample);
