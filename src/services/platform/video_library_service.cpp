/*
 * Keeps a local SQLite copy of the server's video list, the user's favourite marks and a folder of
 * preview images. A refresh downloads the list, puts the stored marks on it, replaces the table
 * and then starts the preview downloads. The methods that touch the database go through one named
 * connection, which opens on first use and is upgraded there if its schema is older. Marks live in
 * their own table, so they outlast videos that drop out of the list. Downloads that must finish
 * without their screen are tied to an application-wide object instead of the caller's context.
 */
#include "services/platform/video_library_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTimer>
#include <QVariantList>
#include <algorithm>
#include <memory>

#include "services/core/logging.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"

namespace {

const QString kConnection = QStringLiteral("quorvane_videos");
const QString kFileName = QStringLiteral("quorvane_videos.db");
QString folderOverride;

// Background downloads outlive the screens that started them.
QObject* serviceLifetime() {
  // The object is a child of the application, which deletes it at exit; the QPointer then reads
  // null, so a later call makes a new one instead of returning a dangling pointer.
  static QPointer<QObject> object;
  if (!object) object = new QObject(QCoreApplication::instance());
  return object;
}

bool exec(QSqlQuery& q, const QString& sql) {
  if (q.exec(sql)) return true;
  qCWarning(lcStorage).noquote() << "[videos] " + q.lastError().text();
  return false;
}

// Brings a database file to the current schema and returns false if it can't be used. A new file
// reports version 0 and takes the same path as version 1: IF NOT EXISTS skips tables already
// there, and copying the marks from an empty table adds nothing. The version number is written
// inside the transaction, so a failed step rolls it back too and the next opening repeats the
// whole upgrade.
bool createOrUpgrade(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!exec(q, QStringLiteral("PRAGMA user_version")) || !q.next()) return false;
  const int version = q.value(0).toInt();
  if (version == VideoLibraryService::kSchemaVersion) return true;
  if (version > VideoLibraryService::kSchemaVersion) {
    qCWarning(lcStorage).noquote() << "[videos] database written by a newer version; left alone";
    return false;
  }
  if (!db.transaction()) return false;
  bool ok = exec(q, QStringLiteral("CREATE TABLE IF NOT EXISTS videos ("
                                   "id INTEGER PRIMARY KEY, "
                                   "title TEXT NOT NULL, "
                                   "category TEXT NOT NULL, "
                                   "youtube_id TEXT NOT NULL, "
                                   "description TEXT NOT NULL DEFAULT '', "
                                   "sort_order INTEGER NOT NULL DEFAULT 0, "
                                   "favorite INTEGER NOT NULL DEFAULT 0)")) &&
            exec(q, QStringLiteral("CREATE TABLE IF NOT EXISTS favorite_videos (id INTEGER PRIMARY KEY)")) &&
            // Version 1 kept the marks only in videos.favorite.
            exec(q, QStringLiteral("INSERT OR IGNORE INTO favorite_videos (id) SELECT id FROM videos WHERE favorite <> 0")) &&
            exec(q, QStringLiteral("PRAGMA user_version = %1").arg(VideoLibraryService::kSchemaVersion));
  if (ok) ok = db.commit();
  if (!ok) db.rollback();
  return ok;
}

// The shared database, opened on first use; a failed opening is forgotten so
// the next call tries again.
std::optional<QSqlDatabase> database() {
  // The false argument fetches the connection without opening it, so opening happens below, after
  // the path is set. Setting the path at each opening is what makes a folder changed by
  // setFolder() take effect. Qt ties a connection to the thread that created it, so callers must
  // stay on one thread.
  QSqlDatabase db = QSqlDatabase::contains(kConnection) ? QSqlDatabase::database(kConnection, false)
                                                         : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
  if (db.isOpen()) return db;
  QDir().mkpath(VideoLibraryService::folder());
  db.setDatabaseName(VideoLibraryService::databasePath());
  if (!db.open()) {
    qCWarning(lcStorage).noquote() << "[videos] cannot open database: " + db.lastError().text();
    return std::nullopt;
  }
  if (!createOrUpgrade(db)) {
    db.close();
    return std::nullopt;
  }
  return db;
}

// Sets the mark of every video from the id set, overriding whatever mark the fresh list carried.
QList<LearningVideo> withFavorites(const QList<LearningVideo>& fresh, const QSet<qint64>& favorites) {
  QList<LearningVideo> out;
  out.reserve(fresh.size());
  for (const LearningVideo& v : fresh) out << v.withFavorite(favorites.contains(v.id));
  return out;
}

}  // namespace

QString VideoLibraryService::folder() {
  if (!folderOverride.isEmpty()) return folderOverride;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Closing first matters: database() returns an already open connection without looking at the
// path, so the old file would stay in use.
void VideoLibraryService::setFolder(const QString& f) {
  close();
  folderOverride = f;
}

QString VideoLibraryService::databasePath() { return folder() + QLatin1Char('/') + kFileName; }

QString VideoLibraryService::thumbDir() { return folder() + QStringLiteral("/video_thumbs"); }

// The inner block destroys the local handle before removeDatabase(), because Qt warns that a
// connection is still in use while a QSqlDatabase copy of it exists.
void VideoLibraryService::close() {
  if (!QSqlDatabase::contains(kConnection)) return;
  {
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    db.close();
  }
  QSqlDatabase::removeDatabase(kConnection);
}

int VideoLibraryService::openSchemaVersion() {
  std::optional<QSqlDatabase> db = database();
  if (!db) return 0;
  QSqlQuery q(*db);
  if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return 0;
  return q.value(0).toInt();
}

// The mark comes from the join with favorite_videos, not from the videos.favorite column. Rows
// whose YouTube id isn't playable are left out of the result but stay in the table.
QList<LearningVideo> VideoLibraryService::loadCached() {
  QList<LearningVideo> out;
  std::optional<QSqlDatabase> db = database();
  if (!db) return out;
  QSqlQuery q(*db);
  if (!exec(q, QStringLiteral("SELECT v.id, v.title, v.category, v.youtube_id, v.description, v.sort_order, "
                              "CASE WHEN f.id IS NULL THEN 0 ELSE 1 END AS favorite "
                              "FROM videos v LEFT JOIN favorite_videos f ON f.id = v.id "
                              "ORDER BY v.category ASC, v.sort_order ASC, v.id ASC")))
    return {};
  while (q.next()) {
    LearningVideo v = LearningVideo::fromDbRow(q.record());
    if (isPlayableYouTubeId(v.youtubeId)) out << v;
  }
  return out;
}

QSet<qint64> VideoLibraryService::favoriteIds() {
  QSet<qint64> ids;
  std::optional<QSqlDatabase> db = database();
  if (!db) return ids;
  QSqlQuery q(*db);
  if (!exec(q, QStringLiteral("SELECT id FROM favorite_videos"))) return ids;
  while (q.next()) ids.insert(q.value(0).toLongLong());
  return ids;
}

// Passes the parsed list to `done`, or nullopt when there is no address, no usable reply or no
// "videos" array. An empty array is a success and gives an empty list. Unsuitable elements are
// skipped one by one, while an exception during parsing discards the whole list.
void VideoLibraryService::fetch(QObject* context, ListDone done) {
  // Remembered separately because a null guard alone can't tell a caller that passed no context,
  // who still wants the answer, from one whose context has been destroyed, who must not be called.
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  auto finish = [hasContext, guard, done](const std::optional<QList<LearningVideo>>& list) {
    if (hasContext && !guard) return;
    if (done) done(list);
  };
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/videos_get.php"));
  if (url.isEmpty()) {
    // Deferred to the event loop so that `done` doesn't run before fetch() has returned.
    QTimer::singleShot(0, context ? context : serviceLifetime(), [finish] { finish(std::nullopt); });
    return;
  }
  HttpClient::get(url, {}, kListTimeoutMs, context, [finish](const HttpResponse& r) {
    const std::optional<Json> reply = classroomReply(r);
    if (!reply) {
      finish(std::nullopt);
      return;
    }
    const auto videos = reply->find("videos");
    if (videos == reply->end() || !videos->is_array()) {
      finish(std::nullopt);
      return;
    }
    QList<LearningVideo> list;
    try {
      for (const Json& element : *videos) {
        if (!element.is_object()) continue;
        const LearningVideo v = LearningVideo::fromJson(element);
        if (v.id <= 0 || v.title.isEmpty() || v.category.isEmpty() || !isPlayableYouTubeId(v.youtubeId)) continue;
        // One entry per id: a later element replaces an earlier one in place,
        // as the stored table keeps the later one.
        auto same = std::find_if(list.begin(), list.end(), [&](const LearningVideo& o) { return o.id == v.id; });
        if (same != list.end()) {
          *same = v;
        } else {
          list << v;
        }
      }
    } catch (const std::exception& e) {
      qCDebug(lcNet).noquote() << QStringLiteral("[videos] unreadable list: ") + QString::fromUtf8(e.what());
      finish(std::nullopt);
      return;
    }
    finish(list);
  });
}

QList<LearningVideo> VideoLibraryService::mergeFavorites(const QList<LearningVideo>& cached,
                                                         const QList<LearningVideo>& fresh) {
  QSet<qint64> favorites;
  for (const LearningVideo& v : cached)
    if (v.favorite) favorites.insert(v.id);
  return withFavorites(fresh, favorites);
}

// The marks are read when the reply arrives, so one set during the download still counts. They
// must be read before save(), which deletes the stored mark of any listed video that comes in
// unmarked. A failed save doesn't stop the previews or the answer: `done` still gets the merged
// list.
void VideoLibraryService::refresh(QObject* context, ListDone done) {
  const bool hasContext = context != nullptr;
  QPointer<QObject> guard(context);
  // The list is stored even when the caller is gone by then.
  fetch(serviceLifetime(), [hasContext, guard, done](const std::optional<QList<LearningVideo>>& fresh) {
    if (!fresh) {
      if ((!hasContext || guard) && done) done(std::nullopt);
      return;
    }
    QSet<qint64> favorites = favoriteIds();
    for (const LearningVideo& v : loadCached())
      if (v.favorite) favorites.insert(v.id);
    const QList<LearningVideo> merged = withFavorites(*fresh, favorites);
    save(merged);
    cacheThumbs(merged);
    if ((!hasContext || guard) && done) done(merged);
  });
}

// With stored marks {3, 7} and a list holding 3 marked and 5 unmarked, 3 is kept, 5 is cleared and
// 7 stays for the day it is listed again. An empty list empties the videos table and touches no
// marks.
bool VideoLibraryService::save(const QList<LearningVideo>& videos) {
  std::optional<QSqlDatabase> db = database();
  if (!db || !db->transaction()) return false;
  QSqlQuery q(*db);
  bool ok = exec(q, QStringLiteral("DELETE FROM videos"));
  if (ok && !videos.isEmpty()) {
    QVariantList ids, titles, categories, youtubeIds, descriptions, orders, marks;
    for (const LearningVideo& v : videos) {
      ids << v.id;
      titles << v.title;
      categories << v.category;
      youtubeIds << v.youtubeId;
      descriptions << v.description;
      orders << v.sortOrder;
      marks << (v.favorite ? 1 : 0);
    }
    ok = q.prepare(QStringLiteral("INSERT OR REPLACE INTO videos "
                                  "(id, title, category, youtube_id, description, sort_order, favorite) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    if (ok) {
      // execBatch() takes one list per placeholder and runs once per row, so the lists must have
      // equal lengths and be bound in the column order of the INSERT.
      for (const QVariantList* column : {&ids, &titles, &categories, &youtubeIds, &descriptions, &orders, &marks})
        q.addBindValue(*column);
      ok = q.execBatch();
    }
    // The listed videos' marks become the stored ones; unlisted favourites stay.
    QVariantList favoriteOn, favoriteOff;
    for (const LearningVideo& v : videos) (v.favorite ? favoriteOn : favoriteOff) << v.id;
    QSqlQuery f(*db);
    if (ok && !favoriteOn.isEmpty()) {
      ok = f.prepare(QStringLiteral("INSERT OR IGNORE INTO favorite_videos (id) VALUES (?)"));
      f.addBindValue(favoriteOn);
      ok = ok && f.execBatch();
    }
    if (ok && !favoriteOff.isEmpty()) {
      ok = f.prepare(QStringLiteral("DELETE FROM favorite_videos WHERE id = ?"));
      f.addBindValue(favoriteOff);
      ok = ok && f.execBatch();
    }
    if (!ok) qCWarning(lcStorage).noquote() << "[videos] save failed: " + q.lastError().text() + f.lastError().text();
  }
  if (ok) ok = db->commit();
  if (!ok) db->rollback();
  return ok;
}

// Both tables change in one transaction so the column and the mark table agree. An id without a
// row in videos updates nothing there, but its mark is still stored or removed.
bool VideoLibraryService::setFavorite(qint64 id, bool favorite) {
  std::optional<QSqlDatabase> db = database();
  if (!db || !db->transaction()) return false;
  QSqlQuery q(*db);
  bool ok = q.prepare(QStringLiteral("UPDATE videos SET favorite = ? WHERE id = ?"));
  q.addBindValue(favorite ? 1 : 0);
  q.addBindValue(id);
  ok = ok && q.exec();
  QSqlQuery f(*db);
  ok = ok && f.prepare(favorite ? QStringLiteral("INSERT OR IGNORE INTO favorite_videos (id) VALUES (?)")
                                : QStringLiteral("DELETE FROM favorite_videos WHERE id = ?"));
  f.addBindValue(id);
  ok = ok && f.exec();
  if (ok) ok = db->commit();
  if (!ok) db->rollback();
  return ok;
}

// The id is checked before it becomes part of a path. An empty file counts as missing, so
// cacheThumb() will download it again.
std::optional<QString> VideoLibraryService::thumbFile(const QString& youtubeId) {
  if (!isPlayableYouTubeId(youtubeId)) return std::nullopt;
  const QFileInfo info(thumbDir() + QLatin1Char('/') + youtubeId + QStringLiteral(".jpg"));
  if (!info.isFile() || info.size() <= 0) return std::nullopt;
  return info.absoluteFilePath();
}

void VideoLibraryService::cacheThumb(const LearningVideo& video, std::function<void()> done) {
  auto finish = [done] {
    if (done) done();
  };
  if (!isPlayableYouTubeId(video.youtubeId) || thumbFile(video.youtubeId)) {
    // Even with nothing to download, `done` runs from the event loop; a run of stored previews in
    // cacheThumbs() therefore doesn't nest one call inside another.
    QTimer::singleShot(0, serviceLifetime(), finish);
    return;
  }
  const QString id = video.youtubeId;
  HttpClient::get(video.thumbUrl(), {}, kThumbTimeoutMs, serviceLifetime(), [id, finish](const HttpResponse& r) {
    if (r.status == 200 && !r.body.isEmpty()) {
      QDir().mkpath(thumbDir());
      // QSaveFile writes to a temporary file and renames it on commit, so thumbFile() can't find a
      // half-written picture. A failed download or write still calls `finish`, which keeps the
      // queue moving.
      QSaveFile file(thumbDir() + QLatin1Char('/') + id + QStringLiteral(".jpg"));
      if (file.open(QIODevice::WriteOnly) && file.write(r.body) == r.body.size()) {
        file.commit();
      } else {
        file.cancelWriting();
      }
    }
    finish();
  });
}

// The limit counts list positions, not downloads: if 10 of the first 30 previews are stored, at
// most 20 are fetched and the 31st video waits.
void VideoLibraryService::cacheThumbs(const QList<LearningVideo>& videos, std::function<void()> done) {
  auto queue = std::make_shared<QList<LearningVideo>>(videos.mid(0, kThumbsPerRefresh));
  // Each download's callback holds the chain; the chain itself only a weak link.
  auto next = std::make_shared<std::function<void()>>();
  // A strong pointer inside the function's own capture would form a cycle and never be freed. The
  // lock succeeds because whoever is running the step holds a strong pointer: first this method,
  // later the callback of the previous download.
  std::weak_ptr<std::function<void()>> weak = next;
  *next = [queue, weak, done] {
    if (queue->isEmpty()) {
      if (done) done();
      return;
    }
    const LearningVideo v = queue->takeFirst();
    std::shared_ptr<std::function<void()>> self = weak.lock();
    cacheThumb(v, [self] { (*self)(); });
  };
  (*next)();
}
