#pragma once
// One video of the learning-video library, and the list functions the panel
// filters with.
//
//   LearningVideo        the record (immutable; a changed favourite mark is a new record)
//   isPlayableYouTubeId  5 to 20 letters, digits, "_" or "-": the only ids that
//                        reach an address, a web view or a file name
//   filterVideos         favourites only, one category, or all
//   videoCategories      the category names for the filter chips

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "services/core/json.h"

bool isPlayableYouTubeId(const QString& id);

struct LearningVideo {
  qint64 id = 0;
  QString title;
  QString category;
  QString youtubeId;
  QString description;
  qint64 sortOrder = 0;
  bool favorite = false;

  // The medium still image on the video host's image server.
  QUrl thumbUrl() const;
  // The video's watch page.
  QUrl watchUrl() const;

  LearningVideo withFavorite(bool on) const {
    LearningVideo v = *this;
    v.favorite = on;
    return v;
  }

  // A server list element: "id" and "sort_order" numbers (integer part),
  // "title", "category", "youtube_id", "description" texts; absent or null
  // gives 0 or "". Any other kind throws qv::JsonError. Never a favourite.
  static LearningVideo fromJson(const Json& object);
  // A database row of the same columns plus "favorite" (not 0: a favourite).
  static LearningVideo fromDbRow(const QSqlRecord& row);
};

// The videos of one category (compared trimmed and in lower case), every video
// for an empty category, or, with favoritesOnly, every favourite whatever the
// category. Order is kept.
QList<LearningVideo> filterVideos(const QList<LearningVideo>& videos, const QString& category, bool favoritesOnly);

// The trimmed, non-empty categories, each once (the first spelling met),
// sorted without regard to case.
QStringList videoCategories(const QList<LearningVideo>& videos);
