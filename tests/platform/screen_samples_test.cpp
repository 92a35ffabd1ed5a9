// The still-picture states of the screens build offscreen, without the
// network, and show what their names promise.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <memory>

#include "shell/app_scope.h"
#include "pages/file_viewer_pages.h"
#include "pages/flowchart_animation_page.h"
#include "pages/pdf_viewer_page.h"
#include "pages/screen_samples.h"
#include "pages/video_library_panel.h"
#include "services/core/preferences.h"
#include "services/platform/video_library_service.h"
#include "support/test_env.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/pdf_view.h"

#include <QPdfDocument>

// Scope is built on *prefs and is therefore declared after it: members are destroyed in reverse
// order, so the scope goes before the preferences it refers to.
class ScreenSamples : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
    scratch = qvtest::makeTempDir();
  }
  // The video folder is a static setting that outlives the test, so it is reset here, before the
  // member scratch deletes its directory.
  void TearDown() override { VideoLibraryService::setFolder({}); }
  // Takes ownership of the raw page a sample function returns. The size is set before showing, so
  // the first layout already uses it.
  std::unique_ptr<QWidget> shown(QWidget* w, QSize size) {
    std::unique_ptr<QWidget> owned(w);
    owned->resize(size);
    owned->show();
    return owned;
  }
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<QTemporaryDir> scratch;
};

TEST_F(ScreenSamples, AnimationMidRun) {
  EXPECT_EQ(screen_samples::animation(*scope, "nonsense"), nullptr);
  // One size for each arrangement: 800 is at least 640 and puts the panels side by side, 600
  // stacks them.
  for (QSize size : {QSize(800, 600), QSize(600, 800)}) {
    auto page = shown(screen_samples::animation(*scope, "mid-run"), size);
    auto* animation = static_cast<FlowchartAnimationPage*>(page.get());
    EXPECT_EQ(animation->controller().currentNode(), NodeId(6));  // "Hitung Luas"
    // The highlighted edge leaves the current node: from 6 towards 7, the next step of the run.
    EXPECT_EQ(animation->controller().highlightedEdge(), std::make_pair(NodeId(6), NodeId(7)));
    EXPECT_TRUE(animation->variablesText().contains("luas"));
    EXPECT_EQ(animation->panelsSideBySide(), size.width() >= 640);
    // Every node stands inside the view.
    for (NodeWidget* view : animation->canvas()->nodeViews())
      EXPECT_TRUE(QRectF(animation->rect()).contains(animation->canvas()->mapFromCanvas(view->displayPos())));
  }
}

TEST_F(ScreenSamples, VideoLibraryFromTheFixtureList) {
  const QList<LearningVideo> library =
      screen_samples::libraryFromReply(qvtest::readTextFile(qvtest::dataPath("videos/sample_library.json")).toUtf8());
  ASSERT_EQ(library.size(), 8);
  auto page = shown(screen_samples::videos(*scope, "sample-library", library, scratch->path()), QSize(420, 760));
  VideoLibraryPanel* panel = static_cast<VideoLibraryPage*>(page.get())->panel();
  EXPECT_EQ(panel->tileCount(), 8);
  EXPECT_EQ(panel->headerText(), "");  // the page's bar names the library once
  EXPECT_EQ(panel->chipLabels(), (QStringList{"Semua", "★ Favorit", "Algoritma", "Dasar", "Percabangan", "Perulangan"}));
  // The sample puts its preview images into the scratch folder itself, so no download is needed.
  EXPECT_TRUE(VideoLibraryService::thumbFile("fcIntro0001"));
  EXPECT_TRUE(page->grab().toImage().width() > 0);

  // The same eight videos are passed in, yet none is shown: the name of the state decides, not the
  // list.
  auto empty = shown(screen_samples::videos(*scope, "empty", library, scratch->path()), QSize(420, 760));
  EXPECT_EQ(static_cast<VideoLibraryPage*>(empty.get())->panel()->bodyMessage(),
            "Belum ada video — sambungkan internet untuk memuat daftar.");
}

TEST_F(ScreenSamples, PdfViewerOnAPdfWrittenHere) {
  auto page = shown(screen_samples::viewer(*scope, "sample-pdf", scratch->path()), QSize(800, 700));
  // The viewer sits inside the returned page, hence the search among its children instead of a
  // cast.
  auto* pdf = page->findChild<PdfViewerPage*>();
  ASSERT_TRUE(pdf);
  // Checked without waiting, so the sample must hand over a document that is already loaded.
  EXPECT_TRUE(pdf->documentReady());
  EXPECT_EQ(pdf->document()->pageCount(), 3);
  // Position and number of matches: with 15 matches the text would read "1/15", the first one
  // being current.
  EXPECT_EQ(pdf->statusText(), "1/" + QString::number(pdf->searcher()->matches().size()));
  EXPECT_GE(pdf->searcher()->matches().size(), 15);
}
