#pragma once
// RewardManager: the rewards the learner earned in the module quizzes and the
// summative test — short ids kept as a JSON list under "earned_rewards_v1".
//
//   load()  fills the cache from the store while it is empty (the module quiz
//           and the summative test await it before any attempt can end)
//   award() adds an id once and stores the list (loads first)
//   has()   reads the cache only
//   rewardIdForLevel()  "bronze", "silver", "gold", "platinum", "diamond"
//
// Ids: "bronze" .. "diamond" for passing quiz level 1 .. 5 (any other level
// gives "diamond"), "gold_hero" for a summative test with every answer right.
// A stored list keeps its texts when some elements are not; a stored value
// that does not read whole is kept aside under "earned_rewards_v1.damaged"
// before award() writes, so no earlier reward is lost by a new one.

#include <QString>
#include <QStringList>

class Preferences;

class RewardManager {
 public:
  static inline const QString kKey = QStringLiteral("earned_rewards_v1");
  static inline const QString kDamagedKey = QStringLiteral("earned_rewards_v1.damaged");
  static inline const QString kGoldHero = QStringLiteral("gold_hero");

  explicit RewardManager(Preferences& prefs) : prefs_(prefs) {}

  // The earned ids in the order earned (the cache itself).
  const QStringList& load();
  void award(const QString& id);
  bool has(const QString& id) const { return cache_.contains(id); }
  const QStringList& earned() const { return cache_; }

  static QString rewardIdForLevel(int level);

 private:
  Preferences& prefs_;
  QStringList cache_;
  bool keepAside_ = false;  // the stored value did not read whole
};
