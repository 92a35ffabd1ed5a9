#pragma once
// The learner's points ("Poin Jago") as records and pure rules: the state
// (points, streak, last active day, badges, a counter per event type), the
// fixed list of 15 badges, the points of each event type, and the rules over
// them: levels, the daily streak and the badges a change earns.
//
//   records   GamificationBadge GamificationState
//   tables    allBadges() findBadge() eventPoints()
//   rules     levelForXp() xpIntoLevel() xpForNextLevel() todayDate()
//             nextStreak() badgeMet() newlyEarned()
//
// Numbers read from stored state or a server are held to +-1e9 and every
// rule computes in 64 bits, so no value a file or a server sends can
// overflow a level or a sum.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/ordered_map.h"
#include "services/core/json.h"

class Clock;

struct GamificationBadge {
  QString id;
  QString title;
  QString description;
  QString emoji;

  bool operator==(const GamificationBadge& other) const { return id == other.id; }
};

// The 15 badges in their fixed order (the order of the badge grid, of
// newlyEarned and of celebrations).
const QList<GamificationBadge>& allBadges();
// The badge of the list with this id, or nullptr.
const GamificationBadge* findBadge(const QString& id);
// The badges of the list whose ids are given, in the given order; unknown ids
// are skipped.
QList<GamificationBadge> badgesForIds(const QStringList& ids);

// Points of an event type; 0 for a type not in the table.
int eventPoints(const QString& type);

using EventCounts = OrderedMap<QString, qint64>;

// The learner's state. A value: every change makes a new one.
struct GamificationState {
  qint64 xp = 0;
  qint64 streak = 0;
  std::optional<QString> lastActive;  // yyyy-MM-dd
  QStringList badges;                 // a set in insertion order
  EventCounts counts;

  qint64 level() const;
  // The sum of all counts.
  qint64 totalEvents() const;
  qint64 count(const QString& type) const { return counts.value(type, 0); }

  // {"xp","streak","lastActive","badges","counts"}; lastActive null when none.
  Json toJson() const;
  // Strict: a present value of the wrong kind (xp or streak not a number,
  // lastActive not a text, badges not an array, counts not an object, a count
  // not a number) throws qv::JsonError. Missing or null values take their
  // defaults; badge entries that are not texts are dropped.
  static GamificationState fromJson(const Json& json);
  // Field by field: each field that reads is kept, each that does not takes
  // its default. `complete` tells whether every present field read.
  static GamificationState readLenient(const Json& json, bool* complete);
};

// ---- rules -------------------------------------------------------------------------

// The level of a number of points: 1 from 0 (and below), 2 from 100, 3 from
// 300, 4 from 600, 5 from 1000, 6 from 1500: the largest L with
// xp >= 50 L (L - 1), worked out in closed form.
qint64 levelForXp(qint64 xp);
// The points gathered inside the current level.
qint64 xpIntoLevel(qint64 xp);
// The width of level L: 100 L.
qint64 xpForNextLevel(qint64 level);
// The clock's local calendar date as yyyy-MM-dd.
QString todayDate(const Clock& clock);
// The streak after an event on `today`: 1 with no last day, the same streak
// on the same day, one more when the last day is the calendar day before
// today, else 1 (a gap, a day in the future, a date that does not read).
// Calendar days, not hours, so a day of 23 or 25 hours counts as one.
qint64 nextStreak(qint64 streak, const std::optional<QString>& lastActive, const QString& today);
// Whether the state earns the badge; an id outside the list never does.
bool badgeMet(const QString& badgeId, const GamificationState& state);
// The badges of the list, in list order, that `after` earns and `before`
// does not hold.
QList<GamificationBadge> newlyEarned(const GamificationState& before, const GamificationState& after);
