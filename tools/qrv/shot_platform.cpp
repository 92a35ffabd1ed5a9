// qrv shot: the intro animation, the video library and the file viewer, in the
// still-picture states their pages offer, without the network.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "shell/app_scope.h"
#include "app/flowchart_app.h"
#include "shell/router.h"
#include "pages/screen_samples.h"
#include "services/platform/video_library_service.h"
#include "shot_registry.h"

namespace {

// Previews and the sample PDF are written here; removed when qrv ends.
QString scratchFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

QString showAnimation(qrv::ShotContext& ctx) {
  QWidget* page = screen_samples::animation(ctx.scope, ctx.state);
  if (!page) return QStringLiteral("no animation state ") + ctx.state;
  ctx.app.router().push(page, QStringLiteral("/animation"));
  return {};
}

QString showVideos(qrv::ShotContext& ctx) {
  // The list the library tests use, unless another server reply is given.
  const QString listPath =
      ctx.file.isEmpty() ? QStringLiteral(QRV_TEST_DATA_DIR "/videos/sample_library.json") : ctx.file;
  QFile f(listPath);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + listPath + ": " + f.errorString();
  const QList<LearningVideo> library = screen_samples::libraryFromReply(f.readAll());
  if (library.isEmpty() && ctx.state != QLatin1String("empty"))
    return listPath + QStringLiteral(": no videos in the reply");
  QWidget* page = screen_samples::videos(ctx.scope, ctx.state, library, scratchFolder());
  if (!page) return QStringLiteral("no videos state ") + ctx.state;
  ctx.app.router().push(page, QStringLiteral("videos"));
  return {};
}

QString showViewer(qrv::ShotContext& ctx) {
  QWidget* page = screen_samples::viewer(ctx.scope, ctx.state, scratchFolder());
  if (!page) return QStringLiteral("no viewer state ") + ctx.state;
  ctx.app.router().push(page, QStringLiteral("viewer"));
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("animation"), QStringLiteral("route \"/animation\": the intro run, paused mid-way"),
                screen_samples::animationStates, showAnimation);
QRV_SHOT_SCREEN(QStringLiteral("videos"),
                QStringLiteral("the video library: a fixture list (--file: another server reply) or none"),
                screen_samples::videosStates, showVideos, true);
QRV_SHOT_SCREEN(QStringLiteral("viewer"), QStringLiteral("the file viewer on a PDF written with QPdfWriter"),
                screen_samples::viewerStates, showViewer);
