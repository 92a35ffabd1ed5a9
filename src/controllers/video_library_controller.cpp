/*
 * Holds one list of videos and works out what the panel shows from it on demand. The first showing
 * publishes the stored list before the server is asked, so there is something to draw while the
 * download runs. The answer then replaces the list, or leaves it and raises the failure flag.
 * Listeners hear changed() once the fields are set, and read the state back through the getters.
 */
#include "controllers/video_library_controller.h"

#include <QPointer>

#include "services/platform/video_library_service.h"

VideoLibraryController::VideoLibraryController(QObject* parent) : QObject(parent) {}

void VideoLibraryController::bootstrap() {
  if (bootstrapped_) return;
  bootstrapped_ = true;
  videos_ = VideoLibraryService::loadCached();
  loaded_ = true;
  Q_EMIT changed();
  sync();
}

void VideoLibraryController::sync() {
  if (syncing_) return;
  syncing_ = true;
  Q_EMIT changed();
  VideoLibraryService::refresh(this, [this](const std::optional<QList<LearningVideo>>& fresh) {
    // Cleared on failure too, or sync() would return early from then on.
    syncing_ = false;
    if (!fresh) {
      syncFailed_ = true;
    } else {
      videos_ = *fresh;
      syncFailed_ = false;
    }
    Q_EMIT changed();
  });
}

void VideoLibraryController::toggleFavorite(qint64 id) {
  // The first match decides the mark for all entries with this id, so duplicates end up equal.
  bool mark = true;
  for (const LearningVideo& v : videos_)
    if (v.id == id) {
      mark = !v.favorite;
      break;
    }
  for (LearningVideo& v : videos_)
    if (v.id == id) v = v.withFavorite(mark);
  Q_EMIT changed();
  VideoLibraryService::setFavorite(id, mark);
}

void VideoLibraryController::setFilter(const QString& filter) {
  if (filter_ == filter) return;
  filter_ = filter;
  Q_EMIT changed();
}

void VideoLibraryController::setSearch(const QString& text) {
  if (search_ == text) return;
  search_ = text;
  Q_EMIT changed();
}

void VideoLibraryController::showList(const QList<LearningVideo>& videos, bool syncFailed) {
  // Makes a later bootstrap() return at once, so the stored list cannot replace this one.
  bootstrapped_ = true;
  videos_ = videos;
  loaded_ = true;
  syncing_ = false;
  syncFailed_ = syncFailed;
  Q_EMIT changed();
}

QList<LearningVideo> VideoLibraryController::visibleVideos() const {
  const bool favorites = favoritesView();
  // In the favourites view filter_ holds the marker text, which is no category, so an empty one is
  // passed.
  QList<LearningVideo> list = filterVideos(videos_, favorites ? QString() : filter_, favorites);
  const QString needle = search_.trimmed().toLower();
  if (needle.isEmpty()) return list;
  QList<LearningVideo> found;
  for (const LearningVideo& v : list)
    if (v.title.toLower().contains(needle) || v.description.toLower().contains(needle) ||
        v.category.toLower().contains(needle))
      found << v;
  return found;
}

QStringList VideoLibraryController::categories() const { return videoCategories(videos_); }

VideoLibraryController::EmptyMessage VideoLibraryController::emptyMessage() const {
  if (!visibleVideos().isEmpty()) return EmptyMessage::none;
  if (!search_.trimmed().isEmpty()) return EmptyMessage::noMatch;
  if (favoritesView() && !videos_.isEmpty()) return EmptyMessage::noFavorites;
  return EmptyMessage::noVideos;
}
