/*
 * Turns server JSON and database rows into LearningVideo records, builds their web addresses, and
 * filters and groups lists of them. The JSON path is strict about kinds: integerPart and text read
 * through present, which treats an absent field and a null one alike, and throw on a value of the
 * wrong kind. The list functions compare categories trimmed and in lower case, so a name from
 * videoCategories finds its videos again in filterVideos.
 */
#include "models/learning_video.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

// The result points into the given object and is valid only while that object lives unchanged.
const Json* present(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return nullptr;
  return &*it;
}

qint64 integerPart(const Json& o, const char* key) {
  const Json* v = present(o, key);
  if (!v) return 0;
  if (v->is_number_integer()) return v->get<qint64>();
  if (v->is_number_unsigned()) return 0;  // beyond 64 bits: no usable id
  if (v->is_number_float()) {
    // Drops the fraction toward zero: 3.9 gives 3 and -3.9 gives -3. The bound lies below 2^63
    // (about 9.22e18), so the cast cannot overflow; larger or non-finite values give 0.
    const double d = std::trunc(v->get<double>());
    return std::isfinite(d) && std::fabs(d) < 9.0e18 ? qint64(d) : 0;
  }
  throw qv::JsonError(QStringLiteral("field \"%1\": expected number").arg(QLatin1String(key)).toStdString());
}

QString text(const Json& o, const char* key) {
  const Json* v = present(o, key);
  if (!v) return QString();
  if (!v->is_string())
    throw qv::JsonError(QStringLiteral("field \"%1\": expected text").arg(QLatin1String(key)).toStdString());
  return QString::fromStdString(v->get_ref<const std::string&>());
}

}  // namespace

bool isPlayableYouTubeId(const QString& id) {
  // Ends in \z because $ would also accept a line feed after the last character.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{5,20}\\z"));
  return pattern.match(id).hasMatch();
}

QUrl LearningVideo::thumbUrl() const {
  QUrl u(QStringLiteral("https://i.ytimg.com"));
  u.setPath(QStringLiteral("/vi/") + youtubeId + QStringLiteral("/mqdefault.jpg"));
  return u;
}

QUrl LearningVideo::watchUrl() const {
  QUrl u(QStringLiteral("https://www.youtube.com/watch"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("v"), youtubeId);
  u.setQuery(q);
  return u;
}

LearningVideo LearningVideo::fromJson(const Json& o) {
  if (!o.is_object()) throw qv::JsonError("video: expected object");
  LearningVideo v;
  v.id = integerPart(o, "id");
  v.title = text(o, "title");
  v.category = text(o, "category");
  v.youtubeId = text(o, "youtube_id");
  v.description = text(o, "description");
  v.sortOrder = integerPart(o, "sort_order");
  return v;
}

LearningVideo LearningVideo::fromDbRow(const QSqlRecord& row) {
  LearningVideo v;
  // Columns are read by name, so their order in the query does not matter.
  v.id = row.value(QStringLiteral("id")).toLongLong();
  v.title = row.value(QStringLiteral("title")).toString();
  v.category = row.value(QStringLiteral("category")).toString();
  v.youtubeId = row.value(QStringLiteral("youtube_id")).toString();
  v.description = row.value(QStringLiteral("description")).toString();
  v.sortOrder = row.value(QStringLiteral("sort_order")).toLongLong();
  v.favorite = row.value(QStringLiteral("favorite")).toLongLong() != 0;
  return v;
}

QList<LearningVideo> filterVideos(const QList<LearningVideo>& videos, const QString& category, bool favoritesOnly) {
  QList<LearningVideo> out;
  // Tested first, so the category is ignored when favourites are asked for.
  if (favoritesOnly) {
    for (const LearningVideo& v : videos)
      if (v.favorite) out << v;
    return out;
  }
  if (category.isEmpty()) return videos;
  const QString wanted = category.trimmed().toLower();
  for (const LearningVideo& v : videos)
    if (v.category.trimmed().toLower() == wanted) out << v;
  return out;
}

QStringList videoCategories(const QList<LearningVideo>& videos) {
  QStringList names;
  QSet<QString> seen;
  for (const LearningVideo& v : videos) {
    const QString name = v.category.trimmed();
    if (name.isEmpty()) continue;
    // For " Loop ", "loop" and "Array" the result is "Array", "Loop": the folded form detects
    // repeats, the trimmed one is shown.
    const QString folded = name.toLower();
    if (seen.contains(folded)) continue;
    seen.insert(folded);
    names << name;
  }
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
  return names;
}
