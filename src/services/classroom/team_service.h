#pragma once
// The student's side of team work with the classroom server: forming a team
// (creating one, or joining one by its code), an offline queue of the create
// and join requests made while the server could not be reached, the team
// state of each flowchart challenge, help requests and team phase reports.
//
//   team         load() state() stateChanged() createTeam() joinTeam() fetchTeam() syncNow()
//   challenges   loadChallengeStates() fetchChallengeState() stateFor() challengeStates()
//                challengeStatesChanged() createHelpRequest() resolveHelpRequest() submitPhase()
//
// One instance lives for the whole run (AppScope::team()); the team card and
// the challenge panel's team mission show its two values and call its
// operations. Nothing throws: an operation answers nullopt on success or a
// short error code: "invalid_params", "no_identity", "offline",
// "server_error", or the server's own "error" text. Only a create or join
// that cannot reach the server is queued; syncNow sends the queue again.
//
// Every request reads the class code, name and student number from the
// profile (QuizServerClient) anew; the class code and name are required, a
// missing number is sent as "". Answers run only while `context` lives (a
// null context: always).
//
// Stored: "team_state_v1" (the team, removed when there is none),
// "team_queue_v1" (the queue, oldest first) and "team_challenge_states_v1"
// (target and member progress per challenge; attempts and help requests are
// fetched again).

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/team_records.h"
#include "services/classroom/team_access.h"
#include "services/net/http_client.h"

class Preferences;

class TeamService : public TeamAccess {
  Q_OBJECT
 public:
  static inline const QString kStateKey = QStringLiteral("team_state_v1");
  static inline const QString kQueueKey = QStringLiteral("team_queue_v1");
  static inline const QString kChallengeStatesKey = QStringLiteral("team_challenge_states_v1");
  static constexpr int kTimeoutMs = 10'000;

  static inline const QString kInvalidParams = QStringLiteral("invalid_params");
  static inline const QString kNoIdentity = QStringLiteral("no_identity");
  static inline const QString kOffline = QStringLiteral("offline");
  static inline const QString kServerError = QStringLiteral("server_error");

  explicit TeamService(Preferences& prefs, QObject* parent = nullptr);

  // Told of help given ("help_given") and of a finished team phase
  // ("team_done"); the application passes the points service's recordEvent.
  void setEventRecorder(std::function<void(const QString& type)> record) { recordEvent_ = std::move(record); }

  const TeamState& state() const override { return state_; }
  const ChallengeStates& challengeStates() const { return challengeStates_; }

  // ---- the team ----------------------------------------------------------------------
  // Reads the stored team and queue, once per run (the store answers at once,
  // so every caller sees the loaded state when it returns).
  void load() override;
  // The name trimmed, 3 to 40 characters.
  void createTeam(const QString& name, QObject* context, ErrorDone done) override;
  // The code trimmed and upper-cased, 1 to 8 characters. A join refused with
  // "already_in_team" succeeds when fetching the team does.
  void joinTeam(const QString& code, QObject* context, ErrorDone done) override;
  // Replaces the team with the server's (none: "team_state_v1" removed).
  void fetchTeam(QObject* context, ErrorDone done);
  // Sends the queue again, in order; `done(true)` when nothing is left in it.
  // Entries that reach the server go, accepted or refused (a refusal is kept
  // as the state's lastError); those still offline stay. Requests queued by
  // other callers while it runs stay queued. A call made while one runs
  // joins it.
  void syncNow(QObject* context, std::function<void(bool)> done) override;

  // ---- challenge states ----------------------------------------------------------------
  // Reads the stored states while none are in memory.
  void loadChallengeStates() override;
  // The server's state of the challenge, kept in memory and stored; nullopt
  // when the student has no team. On any failure the state in memory.
  void fetchChallengeState(const QString& challengeId, QObject* context, StateDone done) override;
  std::optional<TeamChallengeStateData> stateFor(const QString& challengeId) const override;
  // kind: "paham_soal", "input", "kondisi", "flowchart", "kode", "error", "umum".
  void createHelpRequest(const QString& kind, const QString& challengeId, QObject* context, ErrorDone done) override;
  void resolveHelpRequest(qint64 requestId, const QString& challengeId, QObject* context, ErrorDone done) override;
  // phase: "individual", "team" or "retry". "passed" carries the verdict:
  // score * 100 / total reaching the challenge's target.
  void submitPhase(const QString& challengeId, const QString& phase, qint64 score, qint64 total, QObject* context,
                   ErrorDone done) override;

  QString studentNis() const override;
  QString studentName() const override;

  // What a team reply gives: an error, or a team, or neither (no team).
  struct TeamReply {
    std::optional<QString> error;
    std::optional<TeamInfo> team;
  };
  static TeamReply parseTeamReply(const HttpResponse& response);

 private:
  struct Identity {
    QString classCode, name, nis;
  };
  enum class Origin { caller, replay };

  std::optional<Identity> identity() const;
  void post(const QString& path, const HttpFields& fields, HttpClient::Done done);
  void get(const QString& path, const HttpFields& query, HttpClient::Done done);
  void createTeamImpl(const QString& name, Origin origin, ErrorDone done);
  void joinTeamImpl(const QString& code, Origin origin, ErrorDone done);
  void applyTeam(const std::optional<TeamInfo>& team);
  void persist(const std::optional<TeamInfo>& team);
  Json readQueue() const;
  static Json decodeQueue(const QString& text);
  void setQueue(const Json& queue);
  void enqueue(const Json& op);
  void dropQueued(const QString& op);
  void setChallengeState(const QString& challengeId, const TeamChallengeStateData& state);
  void saveChallengeStates();
  void setState(TeamState next);
  // The shared path of help requests and phase reports.
  void postAndRefresh(const QString& path, const HttpFields& fields, const QString& challengeId,
                      std::function<void(const Json& reply)> ownStep, ErrorDone done);
  void replayFrom(int index);
  void finishSync(bool result);

  // Wraps `done` so that it runs only while `context` lives.
  template <class T>
  static std::function<void(T)> guarded(QObject* context, std::function<void(T)> done);

  Preferences& prefs_;
  std::function<void(const QString&)> recordEvent_;
  TeamState state_;
  ChallengeStates challengeStates_;
  bool loaded_ = false;
  quint64 teamFormed_ = 0;  // teams created or joined so far: a fetch older than the last one is stale

  // syncNow under way: the snapshot it replays, the entries it keeps, and
  // what other callers queued or removed meanwhile.
  struct Sync {
    Json entries = Json::array();
    Json kept = Json::array();
    Json appended = Json::array();
    QStringList dropped;
    QList<std::function<void(bool)>> waiters;
  };
  std::optional<Sync> sync_;
};

template <class T>
std::function<void(T)> TeamService::guarded(QObject* context, std::function<void(T)> done) {
  const bool hasContext = context != nullptr;
  QPointer<QObject> alive(context);
  return [hasContext, alive, done = std::move(done)](T value) {
    if (!done || (hasContext && !alive)) return;
    done(std::move(value));
  };
}
