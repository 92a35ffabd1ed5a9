#pragma once
// The records of team work with the classroom server: the student's team and
// its members, and the team state of one flowchart challenge (target,
// attempts, member progress, help requests). Plain values.
//
// The readers apply the server's types as the other classroom records do: a
// text must be a JSON string, a whole number a JSON number (a real is
// truncated toward zero); an absent or null key takes the default; a value of
// another kind throws qv::JsonError, which fails the whole reply.

#include <QList>
#include <QString>
#include <optional>

#include "services/core/json.h"

struct TeamMember {
  QString nis;
  QString name = QStringLiteral("?");
  QString role = QStringLiteral("anggota");

  static TeamMember fromJson(const Json& object);
  Json toJson() const;
  bool operator==(const TeamMember&) const = default;
};

struct TeamInfo {
  qint64 id = 0;
  QString name;
  QString code;  // the team's join code
  QList<TeamMember> members;

  TeamInfo withMembers(QList<TeamMember> list) const {
    TeamInfo copy = *this;
    copy.members = std::move(list);
    return copy;
  }
  // {"id", "name", "code", "members": [{"nis", "name", "role"}]}
  static TeamInfo fromJson(const Json& object);
  Json toJson() const;
  bool operator==(const TeamInfo&) const = default;
};

struct TeamState {
  std::optional<TeamInfo> team;
  int queued = 0;  // operations waiting in the offline queue
  // The server's refusal of a create or join the offline queue sent later:
  // the student made that request while offline and must still learn that it
  // failed. Cleared when a team is formed or fetched.
  std::optional<QString> lastError;

  bool operator==(const TeamState&) const = default;
};

struct TeamAttempt {
  bool passed = false;  // only when the attempt's "passed" is the number 1

  // Also checks the types of "phase", "nis" (texts), "score" and "total"
  // (numbers), keeping nothing of them.
  static TeamAttempt fromJson(const Json& object);
  bool operator==(const TeamAttempt&) const = default;
};

struct TeamMemberProgress {
  QString nis;
  QString name = QStringLiteral("?");
  std::optional<qint64> individual;
  std::optional<qint64> retry;
  std::optional<QString> phaseDone;  // "phase_done"
  bool done = false;                 // only when "done" is the boolean true

  static TeamMemberProgress fromJson(const Json& object);
  Json toJson() const;
  bool operator==(const TeamMemberProgress&) const = default;
};

struct HelpRequest {
  qint64 id = 0;
  QString fromNis;
  QString fromName = QStringLiteral("?");
  QString kind = QStringLiteral("umum");
  QString status = QStringLiteral("open");

  static HelpRequest fromJson(const Json& object);
  bool operator==(const HelpRequest&) const = default;
};

struct TeamChallengeStateData {
  static constexpr qint64 kDefaultTargetMin = 70;

  qint64 targetMin = kDefaultTargetMin;  // the challenge's "target_min"
  std::optional<TeamAttempt> individual;
  std::optional<TeamAttempt> team;
  std::optional<TeamAttempt> retry;
  QList<TeamMemberProgress> members;
  QList<HelpRequest> helpRequests;

  // Help requests whose status is "open".
  int openHelp() const;

  // A challenge-state reply: "attempts", "config" ("target_min"), "members",
  // "helpRequests"; list elements that are not objects are skipped.
  static TeamChallengeStateData fromJson(const Json& reply);
  // The stored form: {"targetMin", "members"}; attempts and help requests are
  // not kept on the device.
  static TeamChallengeStateData fromStored(const Json& object);
  Json toStored() const;
  bool operator==(const TeamChallengeStateData&) const = default;
};
