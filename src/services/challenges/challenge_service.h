#pragma once
// ChallengeService: the catalogue of flowchart challenges the screens show
// and the learner's completions. The catalogue is the sixteen built-ins
// (data/builtin_challenges.h), which challenges from the classroom server may
// replace (at the built-in's place) or extend (as extras after the built-ins
// of their phase), and a team configuration that makes challenges team
// missions. Challenges open one after another; a completion is stored and
// records the "challenge_done" points event once.
//
//   catalogue    allChallenges() isUnlocked() serverChallenges() teamConfig()
//   completions  load() isCompleted() completed() completeChallenge()
//   server       fetchServerChallenges()
//   signals      completedChanged() serverRevisionChanged()
//   checking     ChallengeChecker (challenge_checker.h)
//
// The list screen calls load() and fetchServerChallenges() when it opens and
// rebuilds on either signal. A server list that does not read whole (any
// malformed record, "ok" not true, no reply in 8 s) is refused and the cached
// last good reply is taken instead; nothing reads the cache otherwise.

#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>

#include "services/challenges/flowchart_challenge.h"
#include "services/gamification/gamification_state.h"

class GamificationService;
class Preferences;
struct HttpResponse;

class ChallengeService : public QObject {
  Q_OBJECT
 public:
  static inline const QString kCompletedKey = QStringLiteral("challenge_completed_v1");
  static inline const QString kServerCacheKey = QStringLiteral("challenge_server_cache_v1");
  static constexpr int kFetchTimeoutMs = 8'000;

  ChallengeService(Preferences& prefs, GamificationService& points, QObject* parent = nullptr);

  // ---- catalogue --------------------------------------------------------------------
  // Phase by phase, ascending: the built-ins of the phase (each replaced by a
  // server challenge of its id, which keeps the built-in's place and phase),
  // then the server extras of the phase (phase > 0 only) by sortOrder, then
  // id. Team-configured challenges come back as team missions with their
  // target. Computed anew at each call.
  QList<FlowchartChallenge> allChallenges() const;
  // Open when it is the first of the catalogue, not in the catalogue, already
  // completed, or when every challenge before it is completed. A completed
  // challenge stays open when an earlier one is added later.
  bool isUnlocked(const FlowchartChallenge& challenge) const;
  const QList<FlowchartChallenge>& serverChallenges() const { return serverChallenges_; }
  // Challenge id to its team configuration object ({"target_min": n}).
  const QMap<QString, Json>& teamConfig() const { return teamConfig_; }
  // Raised each time a server list (fresh or cached) is taken in.
  int serverRevision() const { return serverRevision_; }

  // ---- completions --------------------------------------------------------------------
  // Reads the stored completions once per process.
  void load();
  bool isLoaded() const { return loaded_; }
  bool isCompleted(const QString& id) const { return completed_.contains(id); }
  // Completed ids in the order completed.
  const QStringList& completed() const { return completed_; }
  // Records a first completion (stored, then the "challenge_done" event) and
  // returns the badges it earned; nothing and an empty list when the
  // challenge was completed before.
  QList<GamificationBadge> completeChallenge(const FlowchartChallenge& challenge);

  // ---- server ------------------------------------------------------------------------
  // GET /api/challenges_get.php: a good reply is taken in and cached; any
  // failure takes in the cached reply (when it reads). `done` runs when it is
  // over, while `context` lives (a null context: always).
  void fetchServerChallenges(QObject* context = nullptr, std::function<void()> done = {});

 Q_SIGNALS:
  void completedChanged();
  void serverRevisionChanged();

 private:
  // Takes in a reply object whose "ok" is true; throws qv::JsonError (and
  // changes nothing) when a record does not read.
  void takeIn(const Json& reply);
  void loadServerCache();
  void onFetched(const HttpResponse& response);

  Preferences& prefs_;
  GamificationService& points_;
  QStringList completed_;
  bool loaded_ = false;
  QList<FlowchartChallenge> serverChallenges_;
  QMap<QString, Json> teamConfig_;
  int serverRevision_ = 0;
};
