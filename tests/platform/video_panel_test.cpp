// The video library panel against the loopback server, and the player dialog
// (fallback, error veil, full screen, navigation rule, the script channel).
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include "shell/app_scope.h"
#include "classroom_fixture.h"
#include "pages/video_library_panel.h"
#include "pages/video_player_dialog.h"
#include "platform_fakes.h"
#include "services/platform/video_library_service.h"

namespace {

Json video(qint64 id, const char* title, const char* category, const char* youtubeId, const char* description = "") {
  return {{"id", id}, {"title", title}, {"category", category}, {"youtube_id", youtubeId},
          {"description", description}, {"sort_order", 0}};
}

// Videos 1 and 3 spell their category differently, "Dasar" and "dasar ", and have to share one
// chip. Only these two have descriptions, which the search test relies on.
const Json kLibrary = Json::array({video(1, "Mengenal Variabel", "Dasar", "varIntro01", "Wadah untuk menyimpan nilai"),
                                   video(2, "Perulangan For", "Perulangan", "loopFor002"),
                                   video(3, "Percabangan If", "dasar ", "branchIf03", "Keputusan dengan kondisi"),
                                   video(4, "Rekursi", "Algoritma", "recursion4")});

// The title is long on purpose, so the dialog has to cope with one that does not fit a short line.
// Only the video id varies between tests.
LearningVideo sample(const QString& youtubeId) {
  LearningVideo v;
  v.id = 7;
  v.title = "Belajar Flowchart: simbol dan alurnya dari awal sampai akhir, lengkap dengan contoh soal";
  v.category = "Dasar";
  v.youtubeId = youtubeId;
  return v;
}

}  // namespace

class VideoPanel : public ClassroomTest {
 protected:
  void SetUp() override {
    ClassroomTest::SetUp();
    folder = qvtest::makeTempDir();
    VideoLibraryService::setFolder(folder->path());
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
  }
  // The panel goes first, while the scope it was built on, the video folder and the server are all
  // still there.
  void TearDown() override {
    panel.reset();
    VideoLibraryService::setFolder({});
    ClassroomTest::TearDown();
  }
  // Opening the panel also starts a download, so a test scripts the server's reply first. Network
  // images are switched off before the panel is shown, which leaves the list as its only traffic.
  VideoLibraryPanel& open() {
    panel = std::make_unique<VideoLibraryPanel>(*scope);
    panel->setNetworkImages(false);
    panel->resize(360, 640);
    panel->show();
    return *panel;
  }
  // The delay keeps a download running long enough for a test to look at the state in between.
  void serve(const Json& list, int delayMs = 0) {
    server.replyJson("/api/videos_get.php", {{"ok", true}, {"videos", list}}, 200, delayMs);
  }

  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<VideoLibraryPanel> panel;
  PlatformFakes fakes;
};

TEST_F(VideoPanel, ShowsTheStoredListAtOnceThenTheServersList) {
  ASSERT_TRUE(VideoLibraryService::save({LearningVideo{9, "Tersimpan", "Lama", "storedOne9", "", 0, false}}));
  serve(kLibrary, 100);
  VideoLibraryPanel& p = open();
  EXPECT_EQ(p.headerText(), "Video Belajar");
  // Read without letting the event loop run, so this is the stored list and not yet the answer of
  // the server.
  EXPECT_EQ(p.tileCount(), 1);  // the stored list, while the download runs
  EXPECT_TRUE(p.syncSpinnerShown());
  // The spinner takes the place of the refresh button while a download runs. isVisibleTo asks
  // about the button within the panel, whatever the state of the window.
  EXPECT_FALSE(p.refreshButton()->isVisibleTo(&p));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller().syncing(); }, 3000));
  EXPECT_EQ(p.tileCount(), 4);
  // The two fixed chips come first, then three categories for four videos, because "Dasar" and
  // "dasar " count as one.
  EXPECT_EQ(p.chipLabels(), (QStringList{"Semua", "★ Favorit", "Algoritma", "Dasar", "Perulangan"}));
  EXPECT_TRUE(p.noticeText().isEmpty());
  EXPECT_EQ(p.refreshButton()->toolTip(), "Muat Ulang");

  // A second synchronisation cannot start while one runs.
  serve(kLibrary, 150);
  p.refreshButton()->click();
  p.controller().sync();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller().syncing(); }, 3000));
  // One request from opening and one from the click. The direct sync() call came while the click's
  // download was running and must not add a third.
  EXPECT_EQ(server.count("/api/videos_get.php"), 2);

  // The texts follow the change of language in the open panel, without a new download.
  scope->localeController().setLocale({"en", "US"});
  EXPECT_EQ(p.headerText(), "Learning Videos");
  EXPECT_EQ(p.chipLabels().mid(0, 2), (QStringList{"All", "★ Favorites"}));
}

TEST_F(VideoPanel, OfflineKeepsTheStoredListWithANotice) {
  server.reply("/api/videos_get.php", qvtest::ScriptedReply(503));
  VideoLibraryPanel& p = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.controller().syncFailed(); }, 3000));
  EXPECT_EQ(p.noticeText(), "Gagal memuat video terbaru — menampilkan daftar tersimpan.");
  EXPECT_EQ(p.bodyMessage(), "Belum ada video — sambungkan internet untuk memuat daftar.");
  // With an empty library the favourites view still asks for the internet.
  p.clickChip(1);
  EXPECT_EQ(p.bodyMessage(), "Belum ada video — sambungkan internet untuk memuat daftar.");

  serve(kLibrary);
  p.refreshButton()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !p.controller().syncing() && !p.controller().syncFailed(); }, 3000));
  EXPECT_TRUE(p.noticeText().isEmpty());
  // Now there are videos but no stars, so the view explains how to mark one instead of asking for
  // a connection.
  EXPECT_EQ(p.bodyMessage(), "Belum ada favorit — ketuk bintang pada video untuk menyimpannya di sini.");
}

TEST_F(VideoPanel, SearchAndFiltersWorkTogether) {
  serve(kLibrary);
  VideoLibraryPanel& p = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.tileCount() == 4; }, 3000));
  const QStringList chips = p.chipLabels();

  // The search trims its text and ignores case, so this finds "Wadah untuk menyimpan nilai", the
  // description of the first video.
  QTest::keyClicks(p.searchField(), "  WADAH ");  // in a description
  EXPECT_EQ(p.tileCount(), 1);
  // Typed after the existing text, which makes the search "WADAH x", and no video contains that.
  QTest::keyClicks(p.searchField(), "x");
  EXPECT_EQ(p.bodyMessage(), "Tidak ada video yang cocok dengan pencarian Anda.");
  p.searchField()->setText("dasar");  // in a category
  EXPECT_EQ(p.tileCount(), 2);
  EXPECT_EQ(p.chipLabels(), chips);  // chips come from the whole library
  p.searchField()->clear();

  // Chip positions count from 0: everything, favourites, "Algoritma", "Dasar", "Perulangan".
  p.clickChip(3);  // "Dasar": both spellings of the category
  EXPECT_EQ(p.tileCount(), 2);
  p.clickChip(3);  // tapping the selected chip keeps it
  EXPECT_EQ(p.controller().filter(), "Dasar");
  p.clickChip(0);
  EXPECT_EQ(p.tileCount(), 4);
}

TEST_F(VideoPanel, StarsAreKeptAndUnstarringLeavesTheFavouritesView) {
  serve(kLibrary);
  VideoLibraryPanel& p = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.tileCount() == 4; }, 3000));
  // Right after a download the tiles follow the order of the server's list, so positions 1 and 3
  // are the videos 2 and 4. The stored order by category would give others.
  p.tile(1)->findChild<QToolButton*>("favoriteButton")->click();
  p.tile(3)->findChild<QToolButton*>("favoriteButton")->click();
  EXPECT_EQ(VideoLibraryService::favoriteIds(), (QSet<qint64>{2, 4}));
  EXPECT_EQ(p.tile(1)->findChild<QToolButton*>("favoriteButton")->toolTip(), "Favorit");

  p.clickChip(1);
  ASSERT_EQ(p.tileCount(), 2);
  // Position 0 now counts within the favourites, so this is video 2 and only 4 remains.
  p.tile(0)->findChild<QToolButton*>("favoriteButton")->click();
  EXPECT_EQ(p.tileCount(), 1);  // gone from the view at once
  EXPECT_EQ(VideoLibraryService::favoriteIds(), QSet<qint64>{4});
}

TEST_F(VideoPanel, ATapOnATileOpensThePlayer) {
  serve(kLibrary);
  VideoLibraryPanel& p = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return p.tileCount() == 4; }, 3000));
  // The spy must exist before the click, since it records only what is emitted afterwards.
  QSignalSpy opened(&p, &VideoLibraryPanel::videoOpened);
  QTest::mouseClick(p.tile(0), Qt::LeftButton, {}, QPoint(150, 20));
  ASSERT_EQ(opened.count(), 1);
  auto* dialog = p.window()->findChild<VideoPlayerDialog*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->video().youtubeId, "varIntro01");
  // Closes the dialog before TearDown takes the panel away.
  dialog->reject();
}

class Player : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs.reset(Preferences::createInMemory());
    scope = std::make_unique<AppScope>(*prefs);
    scope->setSystemLocale({"id", "ID"});
  }
  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AppScope> scope;
};

TEST_F(Player, WithoutAWebViewTheBrowserFallbackShows) {
  // With true the dialog asks for a web view once and ends up without a player, which leads to the
  // fallback.
  PlatformFakes fakes(true);
  VideoPlayerDialog dialog(*scope, sample("dQw4w9WgXcQ"));
  EXPECT_EQ(fakes.webViewsMade, 1);
  EXPECT_FALSE(dialog.hasPlayer());
  EXPECT_TRUE(dialog.fallbackShown());
  auto* play = dialog.findChild<QPushButton*>("fallbackPlay");
  ASSERT_TRUE(play);
  EXPECT_EQ(play->text(), "Putar di halaman YouTube");
  play->click();
  dialog.findChild<QPushButton*>("openInYouTube")->click();
  // The third way to the same page. All three have to end in the browser, hence the three recorded
  // addresses.
  dialog.playOnWatchPage();  // without a player: the browser too
  ASSERT_EQ(fakes.opened.size(), 3);
  EXPECT_EQ(fakes.opened[0].toString(), "https://www.youtube.com/watch?v=dQw4w9WgXcQ");
  EXPECT_EQ(dialog.findChild<QPushButton*>("closeButton")->text(), "Tutup");
}

TEST_F(Player, UnplayableIdsNeverReachAWebView) {
  // These fakes would let a web view be made, so the count of 0 at the end shows that the id is
  // checked before one is requested.
  PlatformFakes fakes(false);
  for (const char* id : {"abcd", "abcdefghijklmnopqrstu", "abc'de", "../x/yz", "abc de"}) {
    VideoPlayerDialog dialog(*scope, sample(id));
    EXPECT_TRUE(dialog.fallbackShown()) << id;
  }
  EXPECT_EQ(fakes.webViewsMade, 0);
}

TEST_F(Player, ErrorVeilAndFullScreen) {
  PlatformFakes fakes(true);
  VideoPlayerDialog dialog(*scope, sample("dQw4w9WgXcQ"));
  dialog.show();
  EXPECT_FALSE(dialog.veilShown());
  // The page reports errors as "error:" followed by the code. A code for refused embedding gets
  // its own explanation and a second button.
  dialog.handlePlayerMessage("error:150");
  EXPECT_EQ(dialog.errorCode(), QString("150"));
  EXPECT_EQ(dialog.veilText(), "Video ini tidak mengizinkan diputar di dalam aplikasi.");
  EXPECT_EQ(dialog.veilButtons().size(), 2);
  // An unknown message changes nothing; the veil and its code stay.
  dialog.handlePlayerMessage("something else");
  EXPECT_EQ(dialog.errorCode(), QString("150"));
  dialog.handlePlayerMessage("error:2");
  EXPECT_EQ(dialog.veilText(), "Error 2");
  // The remaining button opens the video outside. The second one is offered only when embedding is
  // refused.
  ASSERT_EQ(dialog.veilButtons().size(), 1);
  EXPECT_EQ(dialog.veilButtons()[0]->text(), "Buka di YouTube");
  dialog.handlePlayerMessage("ready");
  EXPECT_FALSE(dialog.veilShown());
  for (const char* code : {"101", "153"}) EXPECT_TRUE(VideoPlayerDialog::isEmbeddingRefused(code));
  EXPECT_FALSE(VideoPlayerDialog::isEmbeddingRefused("100"));

  const QSize normal = dialog.playerSize();
  EXPECT_LE(normal.width(), 880);
  // Integer arithmetic at 16:9: the full width of 880 gives a height of 495.
  EXPECT_EQ(normal.height(), normal.width() * 9 / 16);
  EXPECT_TRUE(dialog.titleAndActionsShown());
  dialog.findChild<QToolButton*>("fullscreenButton")->click();
  EXPECT_TRUE(dialog.isFullscreenView());
  EXPECT_FALSE(dialog.titleAndActionsShown());
  auto* exit = dialog.findChild<QToolButton*>("exitFullscreenButton");
  ASSERT_TRUE(exit && exit->isVisibleTo(&dialog));
  EXPECT_EQ(exit->toolTip(), "Layar Penuh");
  exit->click();
  EXPECT_TRUE(dialog.titleAndActionsShown());

  dialog.reject();
  dialog.handlePlayerMessage("error:5");  // after closing: ignored
  EXPECT_FALSE(dialog.veilShown());
}

TEST(PlayerNavigation, OnlyTheVideoHostsEmbedAndWatchPages) {
  // One address, whether it is for the main frame or a frame inside the page, and the expected
  // verdict.
  struct Case {
    const char* url;
    bool mainFrame;
    bool allowed;
  };
  const Case cases[] = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true, true},
      {"https://m.youtube.com/watch?v=dQw4w9WgXcQ", true, true},
      {"https://www.youtube.com/embed/dQw4w9WgXcQ?origin=x", false, true},
      {"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ", false, true},
      {"about:blank", true, true},
      {"https://www.youtube.com/embed/dQw4w9WgXcQ", true, false},  // not a top-level page here
      {"https://www.youtube.com/@somechannel", true, false},
      {"https://www.youtube.com/watch?v=x", false, false},
      {"http://www.youtube.com/watch?v=dQw4w9WgXcQ", true, false},
      {"https://www.youtube.com.evil.example/watch?v=a", true, false},
      {"https://user@www.youtube.com/watch?v=a", true, false},
      {"https://www.youtube.com:8443/watch?v=a", true, false},
      {"file:///etc/passwd", true, false},
      {"https://example.com/", false, false},
      {"javascript:alert(1)", true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VideoPlayerDialog::navigationAllowed(QUrl(c.url), c.mainFrame), c.allowed) << c.url;
}

TEST(PlayerPage, HtmlEmbedsTheIdAndOriginAsScriptStrings) {
  const QString html = VideoPlayerDialog::playerHtml("dQw4w9WgXcQ", "http://kelas.local:8080");
  EXPECT_TRUE(html.contains("videoId: \"dQw4w9WgXcQ\""));
  EXPECT_TRUE(html.contains("origin: \"http://kelas.local:8080\""));
  EXPECT_TRUE(html.contains("user-scalable=no"));
  // The loaded script calls this function by name once it is ready, so the definition has to stand
  // before the address that loads it.
  EXPECT_LT(html.indexOf("function onYouTubeIframeAPIReady"), html.indexOf("https://www.youtube.com/iframe_api"));
  // This is the sending end of the "error:" messages that handlePlayerMessage takes apart.
  EXPECT_TRUE(html.contains("AndroidPlayer.postMessage('error:' + e.data)"));
  // A browser ends a script block at "</script>" even inside a quoted string. Escaping the quote
  // alone would not do; the tag itself has to be broken up as well.
  const QString odd = VideoPlayerDialog::playerHtml("abcde", "http://x/\"</script><script>alert(1)//");
  EXPECT_FALSE(odd.contains("</script><script>alert"));
  EXPECT_EQ(VideoPlayerDialog::pageOrigin(), QuizServerClient::defaultEndpoint());
}

namespace {
// Keeps the test offline: every request to an outside host fails at once.
class OfflineInterceptor : public QWebEngineUrlRequestInterceptor {
 public:
  // The beginning "http" covers https too. Other schemes pass, so a page that does not come from
  // the network can still load.
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.requestUrl().scheme().startsWith("http")) info.block(true);
  }
};
}  // namespace

TEST_F(Player, TheScriptChannelReachesTheDialogInARealWebView) {
  PlatformFakes fakes(false);
  OfflineInterceptor offline;
  // The default profile is shared by the whole process and does not own the interceptor. It is
  // therefore detached at the end, after the inner block has destroyed the dialog and before the
  // local object goes.
  QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(&offline);
  {
    VideoPlayerDialog dialog(*scope, sample("dQw4w9WgXcQ"));
    dialog.show();
    ASSERT_TRUE(dialog.hasPlayer());
    QWebEnginePage* page = dialog.page();
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    // Only the signal is awaited, not its success flag, because the outside requests of the page
    // are blocked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() > 0; }, 20000));
    // Sent from inside the page, so the message takes the real way through the script channel
    // instead of a direct call of handlePlayerMessage.
    page->runJavaScript("AndroidPlayer.postMessage('error:153')");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.errorCode().has_value(); }, 10000));
    EXPECT_EQ(dialog.errorCode(), QString("153"));
    EXPECT_EQ(dialog.veilButtons().size(), 2);

    // The page may not wander off.
    const QUrl before = page->url();
    page->runJavaScript("window.location.href = 'https://example.com/';");
    // A navigation that must not happen gives no signal to wait for, so a fixed time is allowed
    // before the address is compared.
    QTest::qWait(300);
    EXPECT_EQ(page->url(), before);
    dialog.reject();
  }
  QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
}
