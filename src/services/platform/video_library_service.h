#pragma once
// The learning-video library: the server's list, kept with the user's
// favourite marks in a local SQLite database so the library also works
// offline, and small preview images on disk.
//
//   loadCached     the stored list (empty on any failure)
//   fetch          the server's list, or nullopt
//   refresh        fetch, merge the favourites, store, start the previews
//   mergeFavorites the fresh list with the cached favourite marks
//   save           replaces the stored list in one transaction
//   setFavorite    marks or unmarks one video
//   cacheThumbs    downloads the missing previews of the first 30 videos
//   thumbFile      the stored preview of a video id, if any
//
// Storage: "quorvane_videos.db" in the documents folder, schema version 2:
// the table videos (id, title, category, youtube_id, description, sort_order,
// favorite) and favorite_videos (id), which keeps the favourite marks of
// videos the server no longer lists, so an empty or partial list never loses
// them. Version 1 files (videos alone) are upgraded on opening. Previews are
// "<youtube id>.jpg" in "video_thumbs" beside it; only ids that pass
// isPlayableYouTubeId ever become a file name or an address.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "models/learning_video.h"

class VideoLibraryService {
 public:
  static constexpr int kSchemaVersion = 2;
  static constexpr int kListTimeoutMs = 6000;
  static constexpr int kThumbTimeoutMs = 8000;
  static constexpr int kThumbsPerRefresh = 30;

  using ListDone = std::function<void(const std::optional<QList<LearningVideo>>&)>;

  static QList<LearningVideo> loadCached();
  static void fetch(QObject* context, ListDone done);
  static void refresh(QObject* context, ListDone done);
  static QList<LearningVideo> mergeFavorites(const QList<LearningVideo>& cached, const QList<LearningVideo>& fresh);
  // False when the database could not be written (the table is then unchanged).
  static bool save(const QList<LearningVideo>& videos);
  static bool setFavorite(qint64 id, bool favorite);
  // Every favourite id, listed or not.
  static QSet<qint64> favoriteIds();

  // Previews: one download at a time; `done` (optional) when all have ended.
  static void cacheThumbs(const QList<LearningVideo>& videos, std::function<void()> done = {});
  static void cacheThumb(const LearningVideo& video, std::function<void()> done = {});
  static std::optional<QString> thumbFile(const QString& youtubeId);

  // The folder holding the database and "video_thumbs": the documents folder
  // unless set (tests, still pictures). Setting it closes the open database.
  static QString folder();
  static void setFolder(const QString& folder);
  static QString thumbDir();
  static QString databasePath();
  // The schema version of the open database file (0 when none is open).
  static int openSchemaVersion();
  // Closes the database (it opens again on the next use).
  static void close();
};
