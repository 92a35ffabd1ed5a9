/*
 * Builds app pages in fixed states for still pictures, with stand-alone input in place of user
 * data. A builder first checks the state name, then has any file the page shows written to the
 * scratch folder, then creates the page and brings it to the wanted state before returning it. The
 * pages come back without a parent, so they belong to the caller. A reader beside them turns a
 * server reply into the kind of video list that the library builder takes.
 */
#include "pages/screen_samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPdfWriter>

#include "pages/file_viewer_pages.h"
#include "pages/flowchart_animation_page.h"
#include "pages/pdf_viewer_page.h"
#include "pages/video_library_panel.h"
#include "services/core/json.h"
#include "services/platform/video_library_service.h"
#include "widgets/pdf_view.h"

namespace screen_samples {

namespace {

// A preview image of the size the video host serves: a gradient with a play mark.
void drawPreview(const QString& path, int index) {
  // The start hue moves 47 degrees per index and wraps at 360, which keeps it in the range fromHsv
  // accepts: index 8 gives 376, so hue 16, and the end hue is 446, so 86.
  QImage image(320, 180, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 320, 180);
  g.setColorAt(0, QColor::fromHsv((index * 47) % 360, 130, 210));
  g.setColorAt(1, QColor::fromHsv((index * 47 + 70) % 360, 170, 120));
  p.fillRect(image.rect(), g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawEllipse(QPointF(160, 90), 34, 34);
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawPolygon(QPolygonF({QPointF(148, 70), QPointF(178, 90), QPointF(148, 110)}));
  // Ends the painter before the save, so that nothing is still painting on the image while it is
  // written out.
  p.end();
  image.save(path, "JPG", 85);
}

void writeSamplePdf(const QString& path) {
  QPdfWriter writer(path);
  writer.setPageSize(QPageSize(QPageSize::A4));
  // At 72 dots per inch one painter unit is one point, so the positions and line steps below are
  // in points.
  writer.setResolution(72);
  writer.setTitle(QStringLiteral("Modul 1 - Flowchart"));
  QPainter p(&writer);
  for (int page = 1; page <= 3; ++page) {
    // A new writer already stands on its first page; asking for another at page 1 would leave a
    // blank sheet in front.
    if (page > 1) writer.newPage();
    QFont heading(QStringLiteral("DejaVu Sans"));
    heading.setPointSize(22);
    heading.setBold(true);
    p.setFont(heading);
    p.drawText(QPointF(60, 90), QStringLiteral("Modul 1 — Halaman %1").arg(page));
    QFont body(QStringLiteral("DejaVu Sans"));
    body.setPointSize(12);
    p.setFont(body);
    const QStringList lines = {
        QStringLiteral("Sebuah flowchart menggambarkan langkah-langkah algoritma dengan simbol."),
        QStringLiteral("Terminal menandai awal dan akhir; proses menghitung; jajaran genjang"),
        QStringLiteral("membaca masukan dan menulis keluaran; belah ketupat memilih jalan."),
        QStringLiteral("Panah menunjukkan urutan langkah dari Start sampai Stop."),
    };
    // Five rounds of four lines, 24 apart, put the last baseline at 140 + 19 * 24 = 596, well
    // inside an A4 page.
    qreal y = 140;
    for (int round = 0; round < 5; ++round)
      for (const QString& line : lines) {
        p.drawText(QPointF(60, y), line);
        y += 24;
      }
  }
}

}  // namespace

QStringList animationStates() { return {QStringLiteral("mid-run")}; }
QStringList videosStates() { return {QStringLiteral("sample-library"), QStringLiteral("empty")}; }
QStringList viewerStates() { return {QStringLiteral("sample-pdf")}; }

QWidget* animation(AppScope& scope, const QString& state) {
  if (!animationStates().contains(state)) return nullptr;
  auto* page = new FlowchartAnimationPage(scope);
  page->showMidRun();
  return page;
}

QWidget* videos(AppScope& scope, const QString& state, const QList<LearningVideo>& library,
                const QString& scratchFolder) {
  if (!videosStates().contains(state)) return nullptr;
  // Set before thumbDir() is asked for and before the page is built, so that both work with the
  // scratch folder.
  VideoLibraryService::setFolder(scratchFolder);
  QList<LearningVideo> shown;
  if (state == QLatin1String("sample-library")) {
    QDir().mkpath(VideoLibraryService::thumbDir());
    for (int i = 0; i < library.size(); ++i) {
      const LearningVideo& v = library[i];
      // The id becomes a file name below, so an unplayable one is dropped first. The index still
      // counts dropped entries: colours and stars follow the place in the given list, not in the
      // shown one.
      if (!isPlayableYouTubeId(v.youtubeId)) continue;
      drawPreview(VideoLibraryService::thumbDir() + QLatin1Char('/') + v.youtubeId + QStringLiteral(".jpg"), i);
      shown << v.withFavorite(i % 3 == 0);  // a few starred, as a user would have them
    }
  }
  auto* page = new VideoLibraryPage(scope);
  // Both switches go off before showList() hands over the list, so that it arrives with them
  // already off.
  page->panel()->setAutoStart(false);
  page->panel()->setNetworkImages(false);
  page->panel()->controller().showList(shown);
  return page;
}

QWidget* viewer(AppScope& scope, const QString& state, const QString& scratchFolder) {
  if (!viewerStates().contains(state)) return nullptr;
  const QString path = scratchFolder + QStringLiteral("/Modul 1 - Flowchart.pdf");
  writeSamplePdf(path);
  auto* page = new ExternalFileViewerPage(scope, path);
  if (auto* pdf = page->findChild<PdfViewerPage*>()) {
    pdf->setSearchText(QStringLiteral("flowchart"));
    // The document opens and the search runs between events: let both finish.
    QElapsedTimer clock;
    clock.start();
    // This function blocks the event loop, so events are handled here by hand, up to 20 ms a turn.
    // After 3 seconds the page is returned as far as it got, so a document that does not open
    // cannot hang the caller.
    while ((!pdf->documentReady() || pdf->searcher()->isSearching()) && clock.elapsed() < 3000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return page;
}

// A reply that does not parse, is no object or has no "videos" array gives an empty list. The "ok"
// field is not looked at.
QList<LearningVideo> libraryFromReply(const QByteArray& json) {
  QList<LearningVideo> out;
  const std::optional<Json> reply = qv::tryParseJson(json);
  if (!reply || !reply->is_object()) return out;
  auto list = reply->find("videos");
  if (list == reply->end() || !list->is_array()) return out;
  for (const Json& element : *list) {
    if (!element.is_object()) continue;
    try {
      // A throwing element is dropped alone: the exception comes before the append, so the entries
      // around it stay.
      out << LearningVideo::fromJson(element);
    } catch (const qv::JsonError&) {
    }
  }
  return out;
}

}  // namespace screen_samples
