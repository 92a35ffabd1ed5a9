// The simulator's points requests: the challenge list, the sync that adds a
// student's events up and the class leaderboard.
#include <algorithm>

#include "services/gamification/gamification_state.h"
#include "support/class_simulator.h"

namespace qvtest {

namespace {
// Takes a status because the sync refuses bad input with 400, where refuse() answers 200.
ScriptedReply json(const Json& body, int status = 200) { return ScriptedReply(status, qv::dumpJson(body)); }
}  // namespace

// Counts back from the latest day that has an entry, not from today, and stops at the first gap:
// entries on the 3rd, 5th and 6th give 2.
qint64 ClassSimulator::PointsStudent::streak() const {
  if (pointsByDay.empty()) return 0;
  qint64 n = 1;
  for (QDate d = pointsByDay.rbegin()->first.addDays(-1); pointsByDay.count(d) > 0; d = d.addDays(-1)) ++n;
  return n;
}

// The map is sorted by date, so its last entry is the latest day whatever order the events came
// in.
qint64 ClassSimulator::PointsStudent::naik() const {
  return pointsByDay.empty() ? 0 : pointsByDay.rbegin()->second;
}

ScriptedReply ClassSimulator::challengesGet(const RecordedRequest&) {
  return json({{"ok", true}, {"challenges", challenges_}, {"team_config", Json::object()}});
}

// Adds a batch of events to the totals the leaderboard reads. Both refusals come before the
// student is looked up, so a refused request creates no entry. Events are not remembered between
// requests: the same batch sent twice earns its points twice, while a badge is kept once.
ScriptedReply ClassSimulator::gamificationSync(const RecordedRequest& request) {
  const QString classCode = request.formValue(QStringLiteral("class"));
  const QString name = request.formValue(QStringLiteral("name"));
  if (classCode.isEmpty() || name.isEmpty()) return json({{"ok", false}, {"error", "missing_identity"}}, 400);
  const std::optional<Json> events = qv::tryParseJson(request.formValue(QStringLiteral("events")).toUtf8());
  if (!events || !events->is_array()) return json({{"ok", false}, {"error", "bad_events"}}, 400);
  const QString nis = request.formValue(QStringLiteral("nis"));
  // The class code is used as sent, without a check against the scripted classes, so the
  // leaderboard must be asked with the same spelling.
  PointsStudent& s = points_[classCode][nis.isEmpty() ? name : nis];
  s.name = name;
  s.nis = nis;
  for (const Json& e : *events) {
    if (!e.is_object() || !e.contains("t") || !e["t"].is_string()) continue;
    const QString type = qv::toQString(e["t"].get<std::string>());
    // The prefix is 6 characters long, so "badge:x" stores "x". The early continue keeps badges
    // out of the points and the days.
    if (type.startsWith(QLatin1String("badge:"))) {
      const QString id = type.mid(6);
      if (!s.badges.contains(id)) s.badges << id;
      continue;
    }
    const qint64 points = eventPoints(type);
    s.xp += points;
    const QDate day = e.contains("d") && e["d"].is_string()
                          ? QDate::fromString(qv::toQString(e["d"].get<std::string>()), QStringLiteral("yyyy-MM-dd"))
                          : QDate();
    // An event without a readable date still counts in xp and its category, but not in streak() or
    // naik().
    if (day.isValid()) s.pointsByDay[day] += points;
    if (type.startsWith(QLatin1String("quiz_"))) s.logika += points;
    else if (type == u"practice_done") s.coding += points;
    else if (type.startsWith(QLatin1String("flowchart_")) || type == u"challenge_done") s.flowchart += points;
    else if (type == u"help_given") s.ngebantu += points;
  }
  return json({{"ok", true}, {"xp", s.xp}, {"streak", s.streak()}, {"badges", qv::toJson(s.badges)}});
}

ScriptedReply ClassSimulator::gamificationLeaderboard(const RecordedRequest& request) {
  const QString classCode = request.queryValue(QStringLiteral("class"));
  const QString nis = request.queryValue(QStringLiteral("nis"));
  QList<PointsStudent> students;
  // Uses find() because operator[] would create the class; an unknown one gets an empty list.
  if (auto it = points_.find(classCode); it != points_.end())
    for (const auto& [key, s] : it->second) students << s;
  // Students with equal xp keep the map's key order and still get different ranks: 50, 50, 30 rank
  // 1, 2, 3.
  std::stable_sort(students.begin(), students.end(),
                   [](const PointsStudent& a, const PointsStudent& b) { return a.xp > b.xp; });
  Json entries = Json::array();
  for (qsizetype i = 0; i < students.size(); ++i) {
    const PointsStudent& s = students[i];
    // An empty number must not match, or students synced without one would all be marked as the
    // asker.
    entries.push_back({{"rank", i + 1},          {"name", s.name.toStdString()}, {"xp", s.xp},
                       {"streak", s.streak()},   {"badges", s.badges.size()},    {"logika", s.logika},
                       {"coding", s.coding},     {"flowchart", s.flowchart},     {"naik", s.naik()},
                       {"ngebantu", s.ngebantu}, {"is_me", !nis.isEmpty() && s.nis == nis}});
  }
  return json({{"ok", true}, {"entries", entries}});
}

}  // namespace qvtest
