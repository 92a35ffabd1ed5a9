#pragma once
// GamificationService: the one points service of the application ("Poin
// Jago"). It keeps the learner's points, level, badges, daily streak and a
// counter per event type on the device, awards an event type's points at
// most once per calendar day, queues the events for the classroom server and
// sends them when a class code and a student name are set, remembers the
// badges not yet celebrated, and holds the class leaderboard.
//
//   record       recordEvent() recordQuiz() maybeDailyCheckIn()
//   state        state() stateChanged()
//   server       syncNow() isSyncing() lastSyncTime() pendingEventsCount()
//   celebrate    takePendingCelebrations()
//   leaderboard  leaderboard() loadLeaderboard() leaderboardChanged()
//   records and rules: gamification_state.h, leaderboard.h
//
// Everything works offline: points, streak and badges change at once, and a
// later sync may correct points and streak and add badges. The preferences
// store answers at once, so recording returns its badges at once; only the
// server calls answer later, in a callback that runs while its context lives.
//
// Who records what (each caller shows the badges it gets back; every new
// badge is also kept for the points page to celebrate later):
//   "daily"           the home screen at start (maybeDailyCheckIn)
//   "flowchart_run"   every run start on the workbench and the phone editor
//   "flowchart_save"  every successful flowchart save
//   "quiz_done", "quiz_perfect"  a phase exam's end (recordQuiz)
//   "practice_done", "help_given", "team_done"  the online classroom
//   "challenge_done"  ChallengeService::completeChallenge
//
// The offline queue keeps every event until the server acknowledged it:
// each event is on disk before any request leaves; a sync sends the oldest
// 300 at most and removes exactly those after a reply with "ok" true, then
// sends the next 300; a failed request removes nothing. One sync runs at a
// time: a call made during one joins it and gets its answer. A sync starts
// after every recordEvent, when the home screen shows its first frame and
// when the points page refreshes; nothing syncs on a timer.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "services/core/json.h"
#include "services/gamification/event_queue.h"
#include "services/gamification/gamification_state.h"
#include "services/gamification/leaderboard.h"

class Clock;
class Preferences;
struct HttpResponse;

class GamificationService : public QObject {
  Q_OBJECT
 public:
  // Preference keys.
  static inline const QString kStateKey = QStringLiteral("gamification_state_v1");
  static inline const QString kStateDamagedKey = QStringLiteral("gamification_state_v1.damaged");
  static inline const QString kAwardedKey = QStringLiteral("gamification_awarded_types_v1");
  static inline const QString kLastDailyKey = QStringLiteral("gamification_last_daily_v1");
  static inline const QString kLastSyncKey = QStringLiteral("gamification_last_sync_v1");
  static inline const QString kPendingBadgesKey = QStringLiteral("gamification_pending_badges_v1");
  static inline const QString kLeaderboardKey = QStringLiteral("gamification_leaderboard_v1");

  static constexpr int kSyncTimeoutMs = 10'000;
  static constexpr int kLeaderboardTimeoutMs = 10'000;
  // Events per request; the queue itself has no limit.
  static constexpr int kSyncBatch = 300;
  // A board younger than this is not fetched again unless forced.
  static constexpr int kLeaderboardFreshSecs = 300;

  // Reads the stored state and the cached leaderboard. A stored state that
  // does not read whole keeps every field that does, and its text is kept
  // aside under "gamification_state_v1.damaged" before anything overwrites it.
  explicit GamificationService(Preferences& prefs, Clock& clock, QObject* parent = nullptr);
  ~GamificationService() override;

  const GamificationState& state() const { return state_; }
  // None until a board was cached or fetched.
  const std::optional<LeaderboardData>& leaderboard() const { return leaderboard_; }
  Clock& clock() const { return clock_; }

  // ---- recording ----------------------------------------------------------------------
  // Records one event: counts it, moves the streak and the last active day,
  // adds its points when its type was not yet awarded today, queues it (once
  // a day per type) with its badge events, keeps the new badges for a later
  // celebration, writes everything to disk and starts a sync. Returns the
  // badges this event earned, in list order.
  QList<GamificationBadge> recordEvent(const QString& type, const Json& meta = nullptr);
  // "quiz_done", then "quiz_perfect" when total > 0 and score >= total, both
  // with the meta text {"score":S,"total":T}; the badges of both.
  QList<GamificationBadge> recordQuiz(qint64 score, qint64 total);
  // "daily" at most once per calendar day; an empty list on a day that had it.
  QList<GamificationBadge> maybeDailyCheckIn();

  // ---- the server ------------------------------------------------------------------------
  // Sends the queue (see above). `done(true)` only when every request of this
  // sync was acknowledged; false without a class code or a student name, with
  // an empty queue (no request) and on any failure. `done` runs only while
  // `context` lives (a null context: always).
  void syncNow(QObject* context = nullptr, std::function<void(bool)> done = {});
  bool isSyncing() const { return syncing_; }
  // The local time of the last acknowledged request.
  std::optional<QDateTime> lastSyncTime() const;
  // Events waiting to be sent.
  int pendingEventsCount();

  // The badges waiting to be celebrated, in the order earned; the list is
  // emptied.
  QList<GamificationBadge> takePendingCelebrations();

  // The class leaderboard: the current board when it is younger than 300 s
  // and `force` is false, or when no class code is set; otherwise a fresh one
  // from the server (published and cached), or on any failure the current
  // board. Never none: the empty board stands in. `done` as for syncNow.
  void loadLeaderboard(bool force, QObject* context = nullptr, std::function<void(const LeaderboardData&)> done = {});

 Q_SIGNALS:
  void stateChanged();
  void leaderboardChanged();
  void syncingChanged();
  // Every finished sync (joined calls included once).
  void syncFinished(bool ok);

 private:
  void load();
  void save();
  void publish(GamificationState state);
  QStringList awardedTypes(const QString& today) const;
  void markAwarded(const QString& today, const QString& type);
  void addPending(const QList<GamificationBadge>& badges);
  void sendNextBatch();
  void onSyncReply(const Json& batch, const HttpResponse& response);
  void finishSync(bool ok);

  Preferences& prefs_;
  Clock& clock_;
  EventQueue queue_;
  GamificationState state_;
  std::optional<LeaderboardData> leaderboard_;

  bool syncing_ = false;
  bool syncAcknowledged_ = false;  // a request of the running sync was acknowledged
  struct SyncWaiter {
    bool hasContext = false;
    QPointer<QObject> context;
    std::function<void(bool)> done;
  };
  QList<SyncWaiter> syncWaiters_;
};
