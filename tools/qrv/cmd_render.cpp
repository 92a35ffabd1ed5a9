// qrv render: draws a flowchart file the way the canvas shows it, into a PNG.
#include <QFileInfo>
#include <QImage>

#include "models/chart_limits.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "widgets/flowchart_canvas.h"

namespace {

int runRender(const QStringList& argsIn) {
  QStringList args = argsIn;
  // Options and flags are taken out of args before the count is checked, so the one entry left has
  // to be the file.
  const auto outPath = qrv::takeOption(args, "--out", "-o");
  const QString mode = qrv::takeOption(args, "--mode").value_or("straight");
  const auto select = qrv::takeOption(args, "--select");
  const QString sizeText = qrv::takeOption(args, "--size").value_or("1200x900");
  const bool dark = qrv::takeFlag(args, "--dark");
  if (args.size() != 1 || !outPath || outPath->isEmpty()) {
    qrv::err() << "usage: qrv render FILE -o out.png [--mode elbow|straight] [--select ID] [--size WxH] [--dark]"
               << Qt::endl;
    return 2;
  }
  const auto renderMode = edgeRenderModeFromName(mode);
  if (!renderMode) {
    qrv::err() << "qrv render: --mode must be elbow or straight" << Qt::endl;
    return 2;
  }
  const QStringList wh = sizeText.split('x');
  // A missing or non-numeric part becomes 0, so "1200" or "1200xabc" gives h = 0 and fails the
  // range check below.
  const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
  if (wh.size() != 2 || w < 16 || h < 16 || w > 10000 || h > 10000) {
    qrv::err() << "qrv render: --size must be WxH, for example 1200x900" << Qt::endl;
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args[0]);
  if (!text) return 1;

  FlowchartModel model;
  try {
    const Json snapshot = qv::parseJson(*text);
    // The limits are checked before the model takes the snapshot. The return value is not used, so
    // a refusal reaches the user only as an exception, caught below together with parse errors.
    chartlimits::checkSnapshot(snapshot);
    model.restoreSnapshot(snapshot);
  } catch (const std::exception& e) {
    qrv::err() << "qrv render: " << args[0] << ": " << e.what() << Qt::endl;
    return 1;
  }

  FlowchartCanvas canvas;
  canvas.resize(w, h);
  canvas.setAnimateAppearance(false);
  canvas.setTheme(dark ? CanvasTheme::dark() : CanvasTheme::light());
  canvas.setEdgeRenderMode(*renderMode);
  canvas.setModel(&model);
  if (select) {
    bool ok = false;
    const qint64 id = select->toLongLong(&ok);
    if (!ok || !model.findNode(id)) {
      qrv::err() << "qrv render: no node with id " << *select << Qt::endl;
      return 1;
    }
    canvas.setSelectedNodes({id});
  }
  canvas.settle();

  // Fit the whole chart, boxes included, with a margin.
  if (!model.nodes().isEmpty()) {
    // A null rectangle united with another gives the other, so the first node sets the bounds and
    // the origin is not drawn in by itself.
    QRectF bounds;
    for (const FlowNode& n : model.nodes()) bounds |= n.boundingRect();
    bounds.adjust(-70, -50, 70, 50);
    // The tighter side decides the scale, and 1.6 keeps a small chart from being blown up. At
    // 1200x900, padded bounds of 540x300 give 2.2 and 3, so 1.6 is used; 2400x1000 gives 0.5 and
    // 0.9, so 0.5 is used.
    const qreal s = std::min({w / bounds.width(), h / bounds.height(), 1.6});
    // A point x lands at s * x + w / 2 - s * center.x, which puts the centre of the bounds in the
    // middle of the picture.
    canvas.setViewTransform(QTransform(s, 0, 0, s, w / 2.0 - s * bounds.center().x(), h / 2.0 - s * bounds.center().y()));
  }
  const QImage img = canvas.renderImage();
  if (!img.save(*outPath, "PNG")) {
    qrv::err() << "qrv render: cannot write " << *outPath << Qt::endl;
    return 1;
  }
  qrv::out() << QFileInfo(*outPath).absoluteFilePath() << "\n";
  return 0;
}

}  // namespace

QRV_COMMAND("render", "render FILE -o PNG [--mode elbow|straight] [--select ID] [--size WxH] [--dark]",
            "draw a flowchart file as the canvas shows it", runRender);
