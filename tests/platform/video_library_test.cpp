// The video library store: the server's list, the SQLite table with its
// schema version and favourites, and the preview images.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "classroom_fixture.h"
#include "services/platform/video_library_service.h"

namespace {

using List = std::optional<QList<LearningVideo>>;

// Builds one element as the server sends it. The description is derived from the title, "Variabel"
// giving "Belajar Variabel", so tests can check it without passing it in.
Json video(qint64 id, const char* title, const char* category, const char* youtubeId, qint64 order = 0) {
  return {{"id", id}, {"title", title}, {"category", category}, {"youtube_id", youtubeId},
          {"description", "Belajar " + std::string(title)}, {"sort_order", order}};
}

QList<qint64> ids(const QList<LearningVideo>& videos) {
  QList<qint64> out;
  for (const LearningVideo& v : videos) out << v.id;
  return out;
}

QList<qint64> favoriteIdsOf(const QList<LearningVideo>& videos) {
  QList<qint64> out;
  for (const LearningVideo& v : videos)
    if (v.favorite) out << v.id;
  return out;
}

// Builds a complete video whose id yields a playable YouTube id: 7 gives "vid7abcde", nine
// characters. Otherwise loadCached would leave the row out.
LearningVideo make(qint64 id, const QString& category, bool favorite = false) {
  LearningVideo v;
  v.id = id;
  v.title = QStringLiteral("Video %1").arg(id);
  v.category = category;
  v.youtubeId = QStringLiteral("vid%1abcde").arg(id);
  v.favorite = favorite;
  return v;
}

}  // namespace

// Gives each test its own folder for the database and the previews, and leads image requests to
// the loopback server. Folder and rewriter are static settings of the services, so whatever SetUp
// installs TearDown has to take away.
class VideoLibrary : public ClassroomTest {
 protected:
  void SetUp() override {
    ClassroomTest::SetUp();
    folder = qvtest::makeTempDir();
    VideoLibraryService::setFolder(folder->path());
    // The image host of the video service is the loopback server here.
    HttpClient::setUrlRewriterForTesting([this](const QUrl& url) {
      // Only the image host is redirected. The path is kept, so a preview arrives as
      // /vi/<id>/mqdefault.jpg and can be scripted by that path.
      if (url.host() != QLatin1String("i.ytimg.com")) return url;
      QUrl local(server.baseUrl());
      local.setPath(url.path());
      return local;
    });
  }
  // The rewriter captures this fixture and must be gone before it is. The folder setting is
  // cleared while the temporary directory still exists.
  void TearDown() override {
    HttpClient::setUrlRewriterForTesting({});
    VideoLibraryService::setFolder({});
    ClassroomTest::TearDown();
  }

  // Downloads, stores and returns the list with its favourite marks, while fetch() below stops
  // after the download and checking.
  List refresh() {
    return *qvtest::awaitResult<List>([&](auto done) { VideoLibraryService::refresh(&context, done); });
  }
  List fetch() { return *qvtest::awaitResult<List>([&](auto done) { VideoLibraryService::fetch(&context, done); }); }
  void serve(const Json& videos) { server.replyJson("/api/videos_get.php", {{"ok", true}, {"videos", videos}}); }

  std::unique_ptr<QTemporaryDir> folder;
};

TEST_F(VideoLibrary, FetchKeepsOnlyCompleteVideosWithPlayableIds) {
  // Only 3 and 11 are complete. The others each break one rule: an id that is not positive, an
  // empty title, category or video id, a character outside the allowed set, 4 characters where 5
  // are needed, 21 where 20 are the limit, or not an object at all. These are skipped one by one
  // and do not spoil the rest.
  serve(Json::array({video(3, "Variabel", "Dasar", "abcDEF_12-3"),
                     video(0, "Nol", "Dasar", "zeroID123"),
                     video(-4, "Negatif", "Dasar", "negID1234"),
                     video(5, "", "Dasar", "noTitle12"),
                     video(6, "Tanpa kategori", "", "noCat1234"),
                     video(7, "Tanpa id", "Dasar", ""),
                     video(8, "Jalan keluar", "Dasar", "../../x"),
                     video(9, "Terlalu pendek", "Dasar", "abcd"),
                     video(10, "Terlalu panjang", "Dasar", "abcdefghijklmnopqrstu"),
                     "bukan objek",
                     video(11, "Perulangan", "Lanjut", "loop_2024")}));
  List list = fetch();
  ASSERT_TRUE(list);
  EXPECT_EQ(ids(*list), (QList<qint64>{3, 11}));
  EXPECT_EQ((*list)[0].description, "Belajar Variabel");
  const auto request = server.requests("/api/videos_get.php")[0];
  EXPECT_EQ(request.method, "GET");
  EXPECT_TRUE(request.query.isEmpty());

  Json wrong = video(12, "Id teks", "Dasar", "textId123");
  // Unlike the plain string in the list above, which was skipped, an object with a field of the
  // wrong type rejects the whole list, valid neighbour included.
  wrong["id"] = "12";
  serve(Json::array({video(3, "Variabel", "Dasar", "abcDEF_12-3"), wrong}));
  EXPECT_EQ(fetch(), std::nullopt);  // one element of the wrong kind fails the download

  // No list, a text in place of the list, and an "ok" that is 1 instead of true.
  for (const Json& reply : {Json{{"ok", true}}, Json{{"ok", true}, {"videos", "none"}}, Json{{"ok", 1}, {"videos", Json::array()}}}) {
    server.replyJson("/api/videos_get.php", reply);
    EXPECT_EQ(fetch(), std::nullopt) << reply.dump();
  }
  shortenTimeOuts(0.05);
  server.reply("/api/videos_get.php", qvtest::ScriptedReply(200, R"({"ok":true,"videos":[]})").after(1500));  // 6 s: 300 ms
  EXPECT_EQ(fetch(), std::nullopt);
}

TEST_F(VideoLibrary, DuplicateIdsAppearOnceWithTheLaterData) {
  serve(Json::array({video(1, "Lama", "Dasar", "first1234"), video(2, "Dua", "Dasar", "second123"),
                     video(1, "Baru", "Dasar", "later1234")}));
  List list = refresh();
  ASSERT_TRUE(list);
  // The repeated id keeps its first position but takes the data of its last appearance, hence 1
  // before 2 and the title "Baru".
  EXPECT_EQ(ids(*list), (QList<qint64>{1, 2}));
  EXPECT_EQ((*list)[0].title, "Baru");
  EXPECT_EQ(ids(VideoLibraryService::loadCached()), (QList<qint64>{1, 2}));
}

TEST_F(VideoLibrary, FavouritesSurviveEmptyAndPartialLists) {
  serve(Json::array({video(1, "Satu", "Dasar", "one123456"), video(2, "Dua", "Dasar", "two123456"),
                     video(3, "Tiga", "Lanjut", "three1234")}));
  ASSERT_TRUE(refresh());
  ASSERT_TRUE(VideoLibraryService::setFavorite(1, true));
  ASSERT_TRUE(VideoLibraryService::setFavorite(3, true));
  EXPECT_EQ(favoriteIdsOf(VideoLibraryService::loadCached()), (QList<qint64>{1, 3}));

  serve(Json::array());  // a server that lost its list
  // An empty list is a valid answer, unlike nullopt: it clears the videos but must not clear the
  // marks.
  List empty = refresh();
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->isEmpty());
  EXPECT_TRUE(VideoLibraryService::loadCached().isEmpty());

  serve(Json::array({video(3, "Tiga", "Lanjut", "three1234"), video(4, "Empat", "Dasar", "four12345")}));
  List partial = refresh();
  ASSERT_TRUE(partial);
  // Video 1 is missing from this list, so its mark cannot show. It must still be remembered for
  // the next step.
  EXPECT_EQ(favoriteIdsOf(*partial), QList<qint64>{3});

  serve(Json::array({video(1, "Satu", "Dasar", "one123456"), video(3, "Tiga", "Lanjut", "three1234")}));
  List back = refresh();
  ASSERT_TRUE(back);
  EXPECT_EQ(favoriteIdsOf(*back), (QList<qint64>{1, 3}));  // the mark came back with the video
  // Removing the mark has to clear the remembered one too, otherwise the next refresh would bring
  // it back.
  ASSERT_TRUE(VideoLibraryService::setFavorite(1, false));
  EXPECT_EQ(favoriteIdsOf(VideoLibraryService::loadCached()), QList<qint64>{3});

  // A failed download leaves the table as it was.
  server.reply("/api/videos_get.php", qvtest::ScriptedReply(500));
  EXPECT_EQ(refresh(), std::nullopt);
  EXPECT_EQ(ids(VideoLibraryService::loadCached()), (QList<qint64>{1, 3}));
}

TEST_F(VideoLibrary, StoredListOrderAndMergeRule) {
  ASSERT_TRUE(VideoLibraryService::save({make(5, "b"), make(2, "B"), make(9, "a"), make(1, "b")}));
  // category ASC, sort_order ASC, id ASC (SQLite compares texts by bytes).
  EXPECT_EQ(ids(VideoLibraryService::loadCached()), (QList<qint64>{2, 9, 1, 5}));

  // The first list is the old one and supplies only the marks; the second is the new one and
  // decides members and order. Video 2 loses the mark it arrives with because the old list has it
  // unmarked, 7 disappears with its mark, and 3 starts without one.
  const QList<LearningVideo> merged =
      VideoLibraryService::mergeFavorites({make(1, "a", true), make(2, "a", false), make(7, "a", true)},
                                          {make(2, "a", true), make(1, "a"), make(3, "a")});
  EXPECT_EQ(ids(merged), (QList<qint64>{2, 1, 3}));
  EXPECT_EQ(favoriteIdsOf(merged), QList<qint64>{1});
}

TEST_F(VideoLibrary, ASaveThatFailsLeavesTheTableAsItWas) {
  ASSERT_TRUE(VideoLibraryService::save({make(1, "Dasar", true), make(2, "Dasar")}));
  LearningVideo broken = make(3, "Dasar");
  broken.title = QString();  // NULL breaks "title TEXT NOT NULL" halfway through the batch
  // Row 4 comes before the broken one and would go in without trouble. The batch has to be one
  // transaction, so that 4 vanishes again and the earlier rows 1 and 2 remain.
  EXPECT_FALSE(VideoLibraryService::save({make(4, "Dasar"), broken, make(5, "Dasar")}));
  const QList<LearningVideo> kept = VideoLibraryService::loadCached();
  EXPECT_EQ(ids(kept), (QList<qint64>{1, 2}));
  EXPECT_EQ(favoriteIdsOf(kept), QList<qint64>{1});
}

TEST_F(VideoLibrary, SchemaVersionAndUpgradeOfAFirstVersionFile) {
  // A file as the first version wrote it: the videos table alone, marks in its column.
  {
    // The inner block makes the database and query objects go out of scope before removeDatabase,
    // since Qt warns about a connection still in use. The separate connection name keeps this
    // writer apart from the service.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "v1-writer");
    db.setDatabaseName(folder->path() + "/quorvane_videos.db");
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("CREATE TABLE videos (id INTEGER PRIMARY KEY, title TEXT NOT NULL, category TEXT NOT NULL, "
                       "youtube_id TEXT NOT NULL, description TEXT NOT NULL DEFAULT '', "
                       "sort_order INTEGER NOT NULL DEFAULT 0, favorite INTEGER NOT NULL DEFAULT 0)"));
    ASSERT_TRUE(q.exec("INSERT INTO videos VALUES (1, 'Satu', 'Dasar', 'one123456', '', 0, 1), "
                       "(2, 'Dua', 'Dasar', 'two123456', '', 0, 0), (3, 'Jahat', 'Dasar', '../evil', '', 0, 0)"));
    // SQLite keeps this number in the file itself, and the service reads it to tell which layout
    // it has opened.
    ASSERT_TRUE(q.exec("PRAGMA user_version = 1"));
    db.close();
  }
  QSqlDatabase::removeDatabase("v1-writer");

  // Opening the file performs the upgrade from version 1 to 2, so everything after this line works
  // on the new layout.
  EXPECT_EQ(VideoLibraryService::openSchemaVersion(), 2);
  const QList<LearningVideo> videos = VideoLibraryService::loadCached();
  EXPECT_EQ(ids(videos), (QList<qint64>{1, 2}));  // a row with an unplayable id is never handed out
  EXPECT_EQ(favoriteIdsOf(videos), QList<qint64>{1});
  serve(Json::array());
  ASSERT_TRUE(refresh());
  // The refresh emptied the videos, yet the mark of video 1 is still known. The upgrade must
  // therefore have carried the marks over from the old column.
  EXPECT_EQ(VideoLibraryService::favoriteIds(), QSet<qint64>{1});

  // A file from a newer version is left alone.
  VideoLibraryService::close();
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "future");
    db.setDatabaseName(folder->path() + "/quorvane_videos.db");
    ASSERT_TRUE(db.open());
    // Higher than the 2 the service knows, so the layout has to be taken as unknown.
    QSqlQuery(db).exec("PRAGMA user_version = 9");
    db.close();
  }
  QSqlDatabase::removeDatabase("future");
  EXPECT_TRUE(VideoLibraryService::loadCached().isEmpty());
  // Reading gives nothing and saving is refused, so data of a layout the service does not
  // understand is not overwritten.
  EXPECT_FALSE(VideoLibraryService::save({make(1, "Dasar")}));
}

TEST_F(VideoLibrary, PreviewsAreWrittenOnlyForPlayableIdsInsideTheirFolder) {
  server.reply("/vi/good_id1/mqdefault.jpg", qvtest::ScriptedReply(200, "JPEGDATA").withType("image/jpeg"));
  LearningVideo good = make(1, "Dasar");
  good.youtubeId = "good_id1";
  LearningVideo evil = make(2, "Dasar");
  evil.youtubeId = "../../../escape";

  bool done = false;
  // The callback comes once the whole batch is dealt with, and the skipped id must not hold it up.
  VideoLibraryService::cacheThumbs({good, evil}, [&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
  EXPECT_EQ(VideoLibraryService::thumbFile("good_id1"), QDir(folder->path()).filePath("video_thumbs/good_id1.jpg"));
  QFile written(folder->path() + "/video_thumbs/good_id1.jpg");
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "JPEGDATA");
  EXPECT_EQ(VideoLibraryService::thumbFile("../../../escape"), std::nullopt);
  EXPECT_EQ(server.count("/vi/good_id1/mqdefault.jpg"), 1);
  EXPECT_EQ(server.requests().size(), 1);  // nothing was asked for the other id
  // Hidden entries are listed too, so a stray file would show. There is no database either,
  // because storing previews does not open the table.
  const QStringList everything =
      QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  EXPECT_EQ(everything, QStringList{"video_thumbs"});

  // Stored previews are not fetched again; an empty file counts as missing.
  done = false;
  VideoLibraryService::cacheThumbs({good}, [&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
  // The count still stands at 1: the callback came without a new request.
  EXPECT_EQ(server.count("/vi/good_id1/mqdefault.jpg"), 1);
  // Cut to zero bytes, the file no longer counts as a preview, so the next call asks the server
  // again and the count rises to 2.
  QFile::resize(written.fileName(), 0);
  EXPECT_EQ(VideoLibraryService::thumbFile("good_id1"), std::nullopt);
  done = false;
  VideoLibraryService::cacheThumbs({good}, [&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
  EXPECT_EQ(server.count("/vi/good_id1/mqdefault.jpg"), 2);

  // An error status or an empty body writes nothing.
  LearningVideo missing = make(3, "Dasar");
  missing.youtubeId = "missing12";
  server.reply("/vi/missing12/mqdefault.jpg", qvtest::ScriptedReply(200, ""));
  done = false;
  VideoLibraryService::cacheThumbs({missing}, [&] { done = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 3000));
  EXPECT_EQ(VideoLibraryService::thumbFile("missing12"), std::nullopt);
}

TEST_F(VideoLibrary, ARefreshFetchesThePreviewsOfTheFirstThirty) {
  Json list = Json::array();
  // Two more than the limit of 30, all in one category and with the same sort order, so the list
  // runs by id and the first thirty are clip1xyz to clip30xyz.
  for (int i = 1; i <= 32; ++i) {
    list.push_back(video(i, "V", "Dasar", QStringLiteral("clip%1xyz").arg(i).toStdString().c_str()));
    server.reply(QStringLiteral("/vi/clip%1xyz/mqdefault.jpg").arg(i), qvtest::ScriptedReply(200, "J"));
  }
  serve(list);
  ASSERT_TRUE(refresh());
  auto stored = [] { return QDir(VideoLibraryService::thumbDir()).entryList(QDir::Files).size(); };
  // The list is delivered without waiting for the images, so their arrival has to be polled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored() == 30; }, 8000));
  // Reaching 30 is not enough: the extra wait gives a 31st image time to turn up and fail the next
  // check.
  QTest::qWait(100);
  EXPECT_EQ(stored(), 30);
  EXPECT_TRUE(VideoLibraryService::thumbFile("clip30xyz"));
  EXPECT_FALSE(VideoLibraryService::thumbFile("clip31xyz"));
}

TEST(VideoLists, FilterAndCategories) {
  // The spaces and differing capitals are deliberate input: 1 and 3 share one category, and 5 has
  // only a blank one.
  const QList<LearningVideo> videos = {make(1, " Dasar "), make(2, "lanjut", true), make(3, "dasar"),
                                       make(4, "Algoritma", true), make(5, "  ")};
  // An empty filter stands for the whole library, including the video with the blank category.
  EXPECT_EQ(ids(filterVideos(videos, "", false)), (QList<qint64>{1, 2, 3, 4, 5}));
  // Both sides are trimmed and compared without regard to case, so "DASAR " finds " Dasar " and
  // "dasar".
  EXPECT_EQ(ids(filterVideos(videos, "DASAR ", false)), (QList<qint64>{1, 3}));
  EXPECT_EQ(ids(filterVideos(videos, "dasar", true)), (QList<qint64>{2, 4}));  // favourites of every category
  EXPECT_TRUE(filterVideos(videos, "Fisika", false).isEmpty());
  // Spellings of one category are merged into a single trimmed entry, here that of the first
  // video, and the blank category is left out.
  EXPECT_EQ(videoCategories(videos), (QStringList{"Algoritma", "Dasar", "lanjut"}));
  EXPECT_TRUE(videoCategories({}).isEmpty());
}

TEST(VideoLists, PlayableIdsAndAddresses) {
  // Five and twenty characters are the two ends of the allowed length; letters, digits, "_" and
  // "-" are the allowed characters.
  for (const char* ok : {"abcde", "A_b-C9", "abcdefghijklmnopqrst", "dQw4w9WgXcQ"}) EXPECT_TRUE(isPlayableYouTubeId(ok)) << ok;
  // The last entry guards a trap of regular expressions: a plain "$" also matches before a final
  // line break, so "abcde\n" would pass without a strict end anchor.
  for (const char* bad : {"abcd", "abcdefghijklmnopqrstu", "abc de", "abc/def", "../abcde", "abcde.jpg", "",
                          "abcdé", "abcde\n"})
    EXPECT_FALSE(isPlayableYouTubeId(bad)) << bad;
  LearningVideo v = make(1, "a");
  v.youtubeId = "dQw4w9WgXcQ";
  EXPECT_EQ(v.thumbUrl().toString(), "https://i.ytimg.com/vi/dQw4w9WgXcQ/mqdefault.jpg");
  EXPECT_EQ(v.watchUrl().toString(), "https://www.youtube.com/watch?v=dQw4w9WgXcQ");
}
