/*
 * Merges the built-in challenges with those of the server, keeps the learner's completions and
 * decides what is open. A fetch leads through onFetched() to takeIn(), which replaces the server
 * list and the team configuration and raises the revision; when that fails, loadServerCache()
 * feeds the stored reply through the same takeIn(). allChallenges() builds the merged list from
 * these members at each call, and isUnlocked() walks it against the completed ids. Completions go
 * the other way, from completeChallenge() to the preferences and then to the points service.
 */
#include "services/challenges/challenge_service.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <algorithm>
#include <map>

#include "data/builtin_challenges.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"
#include "services/gamification/gamification_service.h"
#include "services/net/http_client.h"
#include "services/platform/quiz_server_client.h"
#include "services/core/bounded_number.h"

// Both are kept as references, so they must outlive this object.
ChallengeService::ChallengeService(Preferences& prefs, GamificationService& points, QObject* parent)
    : QObject(parent), prefs_(prefs), points_(points) {}

// ---- catalogue -------------------------------------------------------------------------------

QList<FlowchartChallenge> ChallengeService::allChallenges() const {
  const QList<FlowchartChallenge>& builtins = builtinChallenges();
  const QStringList& builtinIds = builtinChallengeIds();
  QHash<QString, const FlowchartChallenge*> replacements;
  QList<const FlowchartChallenge*> extras;
  for (const FlowchartChallenge& c : serverChallenges_) {
    if (builtinIds.contains(c.id))
      replacements.insert(c.id, &c);  // a later one overrides an earlier one
    else
      extras.append(&c);
  }

  std::map<qint64, QList<FlowchartChallenge>> builtinGroups, extraGroups;
  for (const FlowchartChallenge& b : builtins) {
    const FlowchartChallenge* replacement = replacements.value(b.id);
    // Grouped by the built-in's phase even when the replacement names another, so the catalogue
    // order holds.
    builtinGroups[b.phase].append(replacement ? *replacement : b);
  }
  for (const FlowchartChallenge* e : extras)
    if (e->phase > 0) extraGroups[e->phase].append(*e);
  for (auto& [phase, group] : extraGroups)
    std::stable_sort(group.begin(), group.end(), [](const FlowchartChallenge& a, const FlowchartChallenge& b) {
      if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
      return a.id < b.id;  // code-unit order
    });

  QSet<qint64> phaseSet;
  for (const auto& [phase, group] : builtinGroups) phaseSet.insert(phase);
  for (const auto& [phase, group] : extraGroups) phaseSet.insert(phase);
  // A set has no order, so the phases are sorted here; with built-ins in 1 and 2 and extras in 2
  // and 4 the list runs 1, 2, 4.
  QList<qint64> phases(phaseSet.begin(), phaseSet.end());
  std::sort(phases.begin(), phases.end());

  QList<FlowchartChallenge> result;
  for (qint64 phase : phases) {
    if (auto it = builtinGroups.find(phase); it != builtinGroups.end()) result += it->second;
    if (auto it = extraGroups.find(phase); it != extraGroups.end()) result += it->second;
  }
  if (teamConfig_.isEmpty()) return result;
  for (FlowchartChallenge& c : result) {
    auto entry = teamConfig_.constFind(c.id);
    if (entry == teamConfig_.constEnd()) continue;
    c.teamMode = true;
    // A target that is not a number keeps the challenge's own.
    auto target = entry->find("target_min");
    if (target != entry->end())
      if (auto n = qv::boundedInteger(*target)) c.targetMin = *n;
  }
  return result;
}

bool ChallengeService::isUnlocked(const FlowchartChallenge& challenge) const {
  if (isCompleted(challenge.id)) return true;
  const QList<FlowchartChallenge> all = allChallenges();
  qsizetype position = -1;
  for (qsizetype i = 0; i < all.size(); ++i)
    if (all[i].id == challenge.id) {
      position = i;
      break;
    }
  if (position <= 0) return true;
  for (qsizetype i = 0; i < position; ++i)
    if (!isCompleted(all[i].id)) return false;
  return true;
}

// ---- completions -----------------------------------------------------------------------------

void ChallengeService::load() {
  if (loaded_) return;
  loaded_ = true;
  if (const std::optional<QStringList> stored = prefs_.stringList(kCompletedKey)) {
    QStringList ids;
    for (const QString& id : *stored)
      if (!ids.contains(id)) ids << id;
    completed_ = ids;
    Q_EMIT completedChanged();
  }
}

QList<GamificationBadge> ChallengeService::completeChallenge(const FlowchartChallenge& challenge) {
  // The stored ids must be in before the check: otherwise an old completion would earn points
  // again, and the write below would replace the stored list with the new id alone.
  load();
  if (completed_.contains(challenge.id)) return {};
  completed_.append(challenge.id);
  Q_EMIT completedChanged();
  prefs_.setStringList(kCompletedKey, completed_);
  // The event's own points, whatever the challenge's xp shows.
  return points_.recordEvent(QStringLiteral("challenge_done"));
}

// ---- server ------------------------------------------------------------------------------------

void ChallengeService::takeIn(const Json& reply) {
  // Read into a local list first, so a record that throws leaves the current catalogue as it was.
  // An absent or null list counts as empty and clears the server challenges.
  QList<FlowchartChallenge> list;
  if (auto it = reply.find("challenges"); it != reply.end() && !it->is_null()) {
    if (!it->is_array()) throw qv::JsonError("\"challenges\" is not a list");
    for (const Json& record : *it) {
      // Entries that are not objects, or have no id or no tests, are left out quietly; a JsonError
      // refuses the reply as a whole.
      if (!record.is_object()) continue;
      FlowchartChallenge c = FlowchartChallenge::fromJson(record);
      if (!c.id.isEmpty() && !c.tests.isEmpty()) list.append(std::move(c));
    }
  }
  serverChallenges_ = std::move(list);
  QMap<QString, Json> config;
  if (auto it = reply.find("team_config"); it != reply.end() && it->is_object())
    for (auto entry = it->begin(); entry != it->end(); ++entry)
      if (entry.value().is_object()) config.insert(qv::toQString(entry.key()), entry.value());
  // Replaced, not merged: a reply without team_config ends earlier team missions.
  teamConfig_ = std::move(config);
  // Raised after both members are in place, so a slot of the signal reads the new catalogue.
  ++serverRevision_;
  Q_EMIT serverRevisionChanged();
}

void ChallengeService::loadServerCache() {
  const QString text = prefs_.getString(kServerCacheKey);
  if (text.isEmpty()) return;
  const std::optional<Json> cached = qv::tryParseJson(text.toUtf8());
  if (!cached || !cached->is_object()) return;
  auto ok = cached->find("ok");
  // The type is tested before the value is read as bool, since reading another type that way
  // throws.
  if (ok == cached->end() || !ok->is_boolean() || !ok->get<bool>()) return;
  try {
    takeIn(*cached);
  } catch (const qv::JsonError& e) {
    qCDebug(lcProgress).noquote() << "[challenge] cached list not taken:" << e.what();
  }
}

void ChallengeService::fetchServerChallenges(QObject* context, std::function<void()> done) {
  const bool hasContext = context != nullptr;
  // A null QPointer alone cannot tell a context never given from one destroyed meanwhile;
  // hasContext does, so done runs in the first case and is skipped in the second.
  auto finish = [hasContext, guard = QPointer<QObject>(context), done = std::move(done)] {
    if (done && (!hasContext || guard)) done();
  };
  const QUrl url = QuizServerClient::endpointUrl(QStringLiteral("/api/challenges_get.php"));
  // Without an address nothing is sent, and done runs before this method returns.
  if (url.isEmpty()) {
    loadServerCache();
    finish();
    return;
  }
  HttpClient::get(url, {}, kFetchTimeoutMs, this, [this, finish](const HttpResponse& response) {
    onFetched(response);
    finish();
  });
}

void ChallengeService::onFetched(const HttpResponse& response) {
  const std::optional<Json> reply = classroomReply(response);
  if (!reply) {
    loadServerCache();
    return;
  }
  // takeIn reads the whole reply before anything changes: one bad record refuses it.
  try {
    takeIn(*reply);
  } catch (const qv::JsonError& e) {
    qCDebug(lcProgress).noquote() << "[challenge] server list refused:" << e.what();
    loadServerCache();
    return;
  }
  // Stored only after takeIn() accepted it, so a refused reply does not replace the last good one.
  prefs_.setString(kServerCacheKey, qv::dumpJsonString(*reply));
}
