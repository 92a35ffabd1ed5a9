/*
 * Converts team records to and from JSON, both as the classroom server sends them and in a smaller
 * stored form. Outer readers fetch nested lists and objects through helpers that treat an absent
 * key like an empty container, then let the inner readers build the elements.
 * TeamChallengeStateData::fromJson takes a full reply, while toStored and fromStored form a
 * separate pair that carries just the target and the member progress. A team's member list is read
 * strictly, whereas the challenge lists skip elements that are not objects.
 */
#include "models/classroom/team_records.h"

#include "models/classroom/classroom_records.h"

namespace {

QString text(const Json& o, const char* key, const QString& def = {}) {
  return qv::optionalString(o, key).value_or(def);
}

qint64 whole(const Json& o, const char* key, qint64 def = 0) { return classroom::wholeNumber(o, key).value_or(def); }

// The array under `key` (empty when absent or null); throws on another kind.
const Json& arrayOrEmpty(const Json& o, const char* key) {
  // Static, because the function returns a reference and the empty result must outlive the call.
  // Otherwise the reference leads into `o`, which has to stay alive while it is used.
  static const Json empty = Json::array();
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return empty;
  if (!it->is_array()) throw qv::JsonError(std::string(key) + ": expected an array");
  return *it;
}

const Json& objectOrEmpty(const Json& o, const char* key) {
  static const Json empty = Json::object();
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return empty;
  if (!it->is_object()) throw qv::JsonError(std::string(key) + ": expected an object");
  return *it;
}

// Keeps "no value" apart from 0 in the written JSON: absent becomes null, which reads back as
// absent.
Json optionalWhole(const std::optional<qint64>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

// Relies on the caller having checked that `o` is an object, as TeamInfo::fromJson does. The "?"
// replaces an absent or null name; an empty name stays empty.
TeamMember TeamMember::fromJson(const Json& o) {
  TeamMember m;
  m.nis = text(o, "nis");
  m.name = text(o, "name", QStringLiteral("?"));
  m.role = text(o, "role", QStringLiteral("anggota"));
  return m;
}

Json TeamMember::toJson() const {
  return {{"nis", nis.toStdString()}, {"name", name.toStdString()}, {"role", role.toStdString()}};
}

TeamInfo TeamInfo::fromJson(const Json& o) {
  if (!o.is_object()) throw qv::JsonError("team: expected an object");
  TeamInfo t;
  t.id = whole(o, "id");
  t.name = text(o, "name");
  t.code = text(o, "code");
  for (const Json& m : arrayOrEmpty(o, "members")) {
    // Stricter than the challenge lists: one element of another kind fails the whole team, so a
    // shortened member list is never returned.
    if (!m.is_object()) throw qv::JsonError("members: expected objects");
    t.members.append(TeamMember::fromJson(m));
  }
  return t;
}

Json TeamInfo::toJson() const {
  Json list = Json::array();
  for (const TeamMember& m : members) list.push_back(m.toJson());
  return {{"id", id}, {"name", name.toStdString()}, {"code", code.toStdString()}, {"members", list}};
}

TeamAttempt TeamAttempt::fromJson(const Json& o) {
  (void)qv::optionalString(o, "phase");
  (void)qv::optionalString(o, "nis");
  (void)qv::optionalNumber(o, "score");
  (void)qv::optionalNumber(o, "total");
  TeamAttempt a;
  // Compared as a double, so 1 and 1.0 count as passed, while true, "1" and 2 do not. A value of
  // another kind reads as false here and does not throw.
  const auto passed = o.find("passed");
  a.passed = passed != o.end() && passed->is_number() && passed->get<double>() == 1.0;
  return a;
}

TeamMemberProgress TeamMemberProgress::fromJson(const Json& o) {
  TeamMemberProgress p;
  p.nis = text(o, "nis");
  p.name = text(o, "name", QStringLiteral("?"));
  p.individual = classroom::wholeNumber(o, "individual");
  p.retry = classroom::wholeNumber(o, "retry");
  p.phaseDone = qv::optionalString(o, "phase_done");
  // As with "passed" in an attempt, a value of another kind does not throw: the number 1 simply
  // leaves `done` false.
  const auto done = o.find("done");
  p.done = done != o.end() && done->is_boolean() && done->get<bool>();
  return p;
}

Json TeamMemberProgress::toJson() const {
  return {{"nis", nis.toStdString()},
          {"name", name.toStdString()},
          {"individual", optionalWhole(individual)},
          {"retry", optionalWhole(retry)},
          {"phase_done", phaseDone ? Json(phaseDone->toStdString()) : Json(nullptr)},
          {"done", done}};
}

HelpRequest HelpRequest::fromJson(const Json& o) {
  HelpRequest h;
  h.id = whole(o, "id");
  h.fromNis = text(o, "from_nis");
  h.fromName = text(o, "from_name", QStringLiteral("?"));
  h.kind = text(o, "kind", QStringLiteral("umum"));
  h.status = text(o, "status", QStringLiteral("open"));
  (void)qv::optionalString(o, "resolved_by_name");
  return h;
}

// A request that came without a status was read as "open" and is therefore counted.
int TeamChallengeStateData::openHelp() const {
  int n = 0;
  for (const HelpRequest& h : helpRequests) n += h.status == u"open" ? 1 : 0;
  return n;
}

TeamChallengeStateData TeamChallengeStateData::fromJson(const Json& reply) {
  if (!reply.is_object()) throw qv::JsonError("challenge state: expected an object");
  TeamChallengeStateData s;
  const Json& attempts = objectOrEmpty(reply, "attempts");
  const Json& config = objectOrEmpty(reply, "config");
  // An absent "config" arrives here as an empty object and gives the default 70; a "target_min" of
  // 82.6 gives 82.
  s.targetMin = whole(config, "target_min", kDefaultTargetMin);
  const auto attempt = [&](const char* phase) -> std::optional<TeamAttempt> {
    const auto it = attempts.find(phase);
    if (it == attempts.end() || !it->is_object()) return std::nullopt;
    // The reply is const, so the phase name is set on a copy. It replaces any "phase" the server
    // sent, which means the type check in TeamAttempt::fromJson sees a text for that key.
    Json copy = *it;
    copy["phase"] = phase;
    return TeamAttempt::fromJson(copy);
  };
  s.individual = attempt("individual");
  s.team = attempt("team");
  s.retry = attempt("retry");
  for (const Json& m : arrayOrEmpty(reply, "members"))
    if (m.is_object()) s.members.append(TeamMemberProgress::fromJson(m));
  for (const Json& h : arrayOrEmpty(reply, "helpRequests"))
    if (h.is_object()) s.helpRequests.append(HelpRequest::fromJson(h));
  return s;
}

// Not interchangeable with fromJson: the target is "targetMin" at the top level here, but
// "target_min" inside "config" in a reply. Attempts and help requests stay empty.
TeamChallengeStateData TeamChallengeStateData::fromStored(const Json& o) {
  TeamChallengeStateData s;
  s.targetMin = whole(o, "targetMin", kDefaultTargetMin);
  for (const Json& m : arrayOrEmpty(o, "members"))
    if (m.is_object()) s.members.append(TeamMemberProgress::fromJson(m));
  return s;
}

// The keys must match those in fromStored. A renamed one would raise no error on reading, but give
// the default target or an empty member list.
Json TeamChallengeStateData::toStored() const {
  Json list = Json::array();
  for (const TeamMemberProgress& m : members) list.push_back(m.toJson());
  return {{"targetMin", targetMin}, {"members", list}};
}
