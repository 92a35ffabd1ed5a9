#pragma once
// A team service whose answers the test gives: every operation is recorded
// with its arguments and waits until the test answers it (or answers at once
// with a code set beforehand). The state and the challenge states are set
// by the test, with their change signals.
#include <QPointer>

#include "services/classroom/team_access.h"

class FakeTeam : public TeamAccess {
 public:
  struct Call {
    QString what;  // "createTeam", "joinTeam", "syncNow", "fetchChallengeState", "createHelpRequest", ...
    QStringList args;
    QPointer<QObject> context;
    bool hasContext = false;
    ErrorDone done;                     // operations with an error code
    StateDone stateDone;                // fetchChallengeState
    std::function<void(bool)> syncDone;  // syncNow
  };

  const TeamState& state() const override { return state_; }
  std::optional<TeamChallengeStateData> stateFor(const QString& id) const override {
    const auto it = states_.constFind(id);
    return it == states_.constEnd() ? std::nullopt : std::optional<TeamChallengeStateData>(*it);
  }
  QString studentNis() const override { return nis; }
  QString studentName() const override { return name; }

  void load() override { ++loads; }
  void createTeam(const QString& n, QObject* c, ErrorDone d) override { record({"createTeam", {n}}, c, std::move(d)); }
  void joinTeam(const QString& code, QObject* c, ErrorDone d) override { record({"joinTeam", {code}}, c, std::move(d)); }
  void syncNow(QObject* c, std::function<void(bool)> d) override {
    Call call{"syncNow", {}};
    call.context = c;
    call.hasContext = c != nullptr;
    call.syncDone = std::move(d);
    calls << call;
  }
  void loadChallengeStates() override { ++stateLoads; }
  void fetchChallengeState(const QString& id, QObject* c, StateDone d) override {
    Call call{"fetchChallengeState", {id}};
    call.context = c;
    call.hasContext = c != nullptr;
    call.stateDone = std::move(d);
    calls << call;
  }
  void createHelpRequest(const QString& kind, const QString& id, QObject* c, ErrorDone d) override {
    record({"createHelpRequest", {kind, id}}, c, std::move(d));
  }
  void resolveHelpRequest(qint64 request, const QString& id, QObject* c, ErrorDone d) override {
    record({"resolveHelpRequest", {QString::number(request), id}}, c, std::move(d));
  }
  void submitPhase(const QString& id, const QString& phase, qint64 score, qint64 total, QObject* c,
                   ErrorDone d) override {
    record({"submitPhase", {id, phase, QString::number(score), QString::number(total)}}, c, std::move(d));
  }

  // ---- the test's side ----
  void setTeamState(TeamState s) {
    state_ = std::move(s);
    emit stateChanged();
  }
  void setChallengeState(const QString& id, TeamChallengeStateData s) {
    states_.insert(id, std::move(s));
    emit challengeStatesChanged();
  }
  // Answers the oldest waiting call of `what` (as the service would: only
  // while its context lives).
  bool answer(const QString& what, std::optional<QString> code) {
    for (int i = 0; i < calls.size(); ++i) {
      if (calls[i].what != what || answered.contains(i)) continue;
      answered << i;
      const Call c = calls[i];
      if (c.hasContext && !c.context) return true;
      if (c.done) c.done(code);
      return true;
    }
    return false;
  }
  bool answerSync(bool result) {
    for (int i = 0; i < calls.size(); ++i) {
      if (calls[i].what != u"syncNow" || answered.contains(i)) continue;
      answered << i;
      const Call c = calls[i];
      if (!(c.hasContext && !c.context) && c.syncDone) c.syncDone(result);
      return true;
    }
    return false;
  }
  QStringList callNames() const {
    QStringList out;
    for (const Call& c : calls) out << c.what;
    return out;
  }
  const Call* last(const QString& what) const {
    for (int i = int(calls.size()) - 1; i >= 0; --i)
      if (calls[i].what == what) return &calls[i];
    return nullptr;
  }

  QString nis, name;
  // Set: operations with an error code answer at once with it (nullopt inside: success).
  std::optional<std::optional<QString>> immediate;
  QList<Call> calls;
  QList<int> answered;
  int loads = 0, stateLoads = 0;

 private:
  void record(Call call, QObject* c, ErrorDone d) {
    call.context = c;
    call.hasContext = c != nullptr;
    call.done = std::move(d);
    calls << call;
    if (immediate) answer(call.what, *immediate);
  }
  TeamState state_;
  QMap<QString, TeamChallengeStateData> states_;
};
