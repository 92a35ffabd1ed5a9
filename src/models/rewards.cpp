/*
 * Keeps the earned ids in a cache that load() fills from the preferences and award() writes back
 * as a whole list. The flag keepAside_ carries the news of a damaged stored value from load() to
 * the next award().
 */
#include "models/rewards.h"

#include "services/core/json.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"

const QStringList& RewardManager::load() {
  // An empty cache means "not read yet", so while nothing is earned each call reads the store
  // again.
  if (!cache_.isEmpty()) return cache_;
  const std::optional<Json> raw = prefs_.rawValue(kKey);
  if (!raw) return cache_;
  std::optional<Json> list;
  if (raw->is_string()) list = qv::tryParseJson(QByteArray::fromStdString(raw->get<std::string>()));
  bool whole = list && list->is_array();
  if (list && list->is_array()) {
    for (const Json& e : *list) {
      if (!e.is_string()) {
        whole = false;
        continue;
      }
      const QString id = qv::toQString(e.get<std::string>());
      if (!cache_.contains(id)) cache_ << id;
    }
  }
  if (!whole) {
    keepAside_ = true;
    qCWarning(lcProgress).noquote() << "[rewards] stored rewards read in part";
  }
  return cache_;
}

void RewardManager::award(const QString& id) {
  load();
  if (cache_.contains(id)) return;
  cache_ << id;
  // The old value must be copied before the setString() on kKey below, which overwrites it.
  if (keepAside_) {
    if (const std::optional<Json> raw = prefs_.rawValue(kKey))
      prefs_.setString(kDamagedKey, raw->is_string() ? qv::toQString(raw->get<std::string>()) : qv::dumpJsonString(*raw));
    keepAside_ = false;
  }
  prefs_.setString(kKey, qv::dumpJsonString(qv::toJson(cache_)));
}

QString RewardManager::rewardIdForLevel(int level) {
  static const QStringList ids = {QStringLiteral("bronze"), QStringLiteral("silver"), QStringLiteral("gold"),
                                  QStringLiteral("platinum"), QStringLiteral("diamond")};
  // Levels start at 1 and the list at 0: level 1 gives ids[0], while 0 or 6 gives the last id.
  if (level < 1 || level > 5) return ids.last();
  return ids[level - 1];
}
