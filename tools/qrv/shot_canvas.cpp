// qrv shot canvas: the flowchart canvas with a built-in example chart, or with
// a flowchart file (--file; without it, the file `qrv example` writes for the
// prime-number chart), framed in the view.
#include <QFile>
#include <memory>
#include <optional>

#include "shell/app_scope.h"
#include "app/flowchart_app.h"
#include "shell/router.h"
#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "services/examples/example_utils.h"
#include "shot_registry.h"
#include "widgets/flowchart_canvas.h"

namespace {

const QString kExamplePrefix = QStringLiteral("example:");

// Lists the fixed states first, then one for each built-in example, its key behind the prefix that
// showCanvas() strips again.
QStringList canvasStates() {
  QStringList states{QStringLiteral("empty"), QStringLiteral("file")};
  for (const QString& key : exampleKeys()) states << kExamplePrefix + key;
  return states;
}

// What the picture still waits for. Callbacks that may run after showCanvas() has returned set
// these flags, so they are held through a shared pointer.
struct CanvasProgress {
  bool inserted = false;
  bool framed = false;
};

void frameAll(FlowchartCanvas* canvas, const FlowchartModel& model, std::shared_ptr<CanvasProgress> progress) {
  QList<NodeId> ids;
  for (const FlowNode& n : model.nodes()) ids << n.id;
  // With no nodes there is nothing to zoom to, so the flag is set here; otherwise the picture
  // would wait for a callback that is never requested.
  if (ids.isEmpty()) {
    progress->framed = true;
    return;
  }
  centerAndZoomToNodes(canvas, model, ids, 0, 1.2, 0.15, {}, [progress] { progress->framed = true; });
}

// The chart the state "file" reads without --file: a built-in example as a
// saved document holds it, read back the way an opened file is.
const QString kDefaultFileChart = QStringLiteral("Bilangan Prima");

// Inserts the example into a model of its own, then writes that to JSON text and parses it again,
// so the picture shows only what the saved form carries. On failure the result is empty and `why`
// holds the reason.
std::optional<Json> defaultChartFile(const AppLocalizations& loc, QString& why) {
  const ExampleChart* chart = findExample(kDefaultFileChart);
  if (!chart) {
    why = QStringLiteral("no example chart ") + kDefaultFileChart;
    return std::nullopt;
  }
  FlowchartModel written;
  const ExampleInsertResult r = insertExampleChart(*chart, loc, written, kFallbackExampleBase);
  if (!r.ok) {
    why = r.message;
    return std::nullopt;
  }
  return qv::parseJson(QString::fromUtf8(qv::dumpJson(written.snapshot(), 2)));
}

QString showCanvas(qrv::ShotContext& ctx) {
  // A file is accepted with the state "empty" as well, and is then drawn all the same, since the
  // file branch below is tested first. An example state with a file is refused, as the two would
  // compete for the one canvas.
  if (!ctx.file.isEmpty() && ctx.state != QLatin1String("file") && ctx.state != QLatin1String("empty"))
    return QStringLiteral("--file goes with the state \"file\"");

  FlowchartModel& model = ctx.scope.flowchartModel();
  auto* canvas = new FlowchartCanvas;
  canvas->setAnimateAppearance(false);
  canvas->setTheme(ctx.scope.isDark() ? CanvasTheme::dark() : CanvasTheme::light());
  canvas->setModel(&model);
  ctx.app.router().push(canvas, QStringLiteral("canvas"));

  auto progress = std::make_shared<CanvasProgress>();
  if (!ctx.file.isEmpty()) {
    QFile f(ctx.file);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + ctx.file + ": " + f.errorString();
    try {
      // A file that does not parse throws, and the catch turns that into the message this function
      // returns.
      model.restoreSnapshot(qv::parseJson(QString::fromUtf8(f.readAll())));
    } catch (const std::exception& e) {
      return ctx.file + ": " + QString::fromUtf8(e.what());
    }
    // The chart is in the model as soon as restoreSnapshot() returns; only the framing is left to
    // wait for.
    progress->inserted = true;
    frameAll(canvas, model, progress);
  } else if (ctx.state == QLatin1String("file")) {
    QString why;
    const std::optional<Json> file = defaultChartFile(ctx.scope.localizations(), why);
    if (!file) return why;
    model.restoreSnapshot(*file);
    progress->inserted = true;
    frameAll(canvas, model, progress);
  } else if (ctx.state.startsWith(kExamplePrefix)) {
    // The part after the prefix is the key: "example:Bilangan Prima" looks up "Bilangan Prima".
    const ExampleChart* chart = findExample(ctx.state.mid(kExamplePrefix.size()));
    if (!chart) return QStringLiteral("no example chart ") + ctx.state;
    // As the editor does: the chart around the centre of the laid-out view.
    insertExample(*chart, ctx.scope.localizations(), model, canvas, canvas,
                  [canvas, &model, progress, &ctx](const ExampleInsertResult& r) {
                    progress->inserted = true;
                    // On failure `framed` stays false, so ready never reports true. The reason
                    // goes into ctx.lateFailure because this callback has no return value to carry
                    // it.
                    if (!r.ok) {
                      ctx.lateFailure = r.message;
                      return;
                    }
                    canvas->settle();
                    frameAll(canvas, model, progress);
                  });
  } else {
    // An empty canvas has nothing to insert or frame, so both flags are set at once.
    progress->inserted = progress->framed = true;
  }
  // Asked repeatedly until it gives true. It holds its own reference to the progress, which
  // therefore outlives this function.
  ctx.ready = [canvas, progress] {
    if (!progress->inserted || !progress->framed) return false;
    canvas->settle();
    return true;
  };
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("canvas"),
                QStringLiteral("the flowchart canvas: empty, a built-in example, or a flowchart file (file: --file F, else the saved prime-number example)"), canvasStates,
                showCanvas, /*takesFile=*/true);
