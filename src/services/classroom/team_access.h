#pragma once
// What the team card and the challenge panel's team mission need of the team
// service: its two change-notifying values, the learner's identity as the
// profile gives it, and the operations they start. TeamService is the
// application's implementation; tests answer the operations themselves.
//
// Every operation answers through its callback, which runs only while
// `context` lives (a null context: always). An error callback gets nullopt on
// success or a short error code.

#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "models/classroom/team_records.h"

class TeamAccess : public QObject {
  Q_OBJECT
 public:
  using ErrorDone = std::function<void(std::optional<QString>)>;
  using StateDone = std::function<void(std::optional<TeamChallengeStateData>)>;
  using ChallengeStates = QMap<QString, TeamChallengeStateData>;

  using QObject::QObject;

  virtual const TeamState& state() const = 0;
  virtual std::optional<TeamChallengeStateData> stateFor(const QString& challengeId) const = 0;
  // The learner's student number and name from the class profile, trimmed
  // (empty when not set), read at the moment of the call.
  virtual QString studentNis() const = 0;
  virtual QString studentName() const = 0;

  virtual void load() = 0;
  virtual void createTeam(const QString& name, QObject* context, ErrorDone done) = 0;
  virtual void joinTeam(const QString& code, QObject* context, ErrorDone done) = 0;
  virtual void syncNow(QObject* context, std::function<void(bool)> done) = 0;

  virtual void loadChallengeStates() = 0;
  virtual void fetchChallengeState(const QString& challengeId, QObject* context, StateDone done) = 0;
  virtual void createHelpRequest(const QString& kind, const QString& challengeId, QObject* context,
                                 ErrorDone done) = 0;
  virtual void resolveHelpRequest(qint64 requestId, const QString& challengeId, QObject* context,
                                  ErrorDone done) = 0;
  virtual void submitPhase(const QString& challengeId, const QString& phase, qint64 score, qint64 total,
                           QObject* context, ErrorDone done) = 0;

 Q_SIGNALS:
  void stateChanged();
  void challengeStatesChanged();
};
