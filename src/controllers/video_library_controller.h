#pragma once
// The video library panel's state and actions: the list as last loaded or
// synchronised, the filter (all, favourites, one category), the search text,
// and the flags of the first load and of synchronisation. The panel widget
// draws visibleVideos() and forwards taps.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "models/learning_video.h"

class VideoLibraryController : public QObject {
  Q_OBJECT
 public:
  // The filter text of the favourites view; no category name can equal it.
  static inline const QString kFavoritesFilter = QString(QChar(0)) + QStringLiteral("favorit");

  enum class EmptyMessage { none, noMatch, noFavorites, noVideos };

  explicit VideoLibraryController(QObject* parent = nullptr);

  // Reads the stored list, then synchronises (once; the panel calls it when first shown).
  void bootstrap();
  // Downloads the server's list; does nothing while one is under way.
  void sync();
  // Flips the favourite mark of a video at once and stores it.
  void toggleFavorite(qint64 id);
  void setFilter(const QString& filter);
  void setSearch(const QString& text);
  // Shows a given list as if it had been loaded (still pictures, tests).
  void showList(const QList<LearningVideo>& videos, bool syncFailed = false);

  const QList<LearningVideo>& videos() const { return videos_; }
  QString filter() const { return filter_; }
  QString search() const { return search_; }
  bool favoritesView() const { return filter_ == kFavoritesFilter; }
  bool loaded() const { return loaded_; }
  bool syncing() const { return syncing_; }
  bool syncFailed() const { return syncFailed_; }

  // The list as the panel shows it now: filter, then search (title,
  // description or category containing the trimmed, lower-cased text).
  QList<LearningVideo> visibleVideos() const;
  // The chips' categories, from the whole list.
  QStringList categories() const;
  // Which message stands in for an empty visible list.
  EmptyMessage emptyMessage() const;

 Q_SIGNALS:
  void changed();

 private:
  QList<LearningVideo> videos_;
  QString filter_;
  QString search_;
  bool bootstrapped_ = false;
  bool loaded_ = false;
  bool syncing_ = false;
  bool syncFailed_ = false;
};
