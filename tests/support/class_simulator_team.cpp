// The simulator's team requests: forming teams, the team state of a
// challenge, help requests and phase reports. A student is known by number,
// or by name when the number is empty; by default any request with a class
// and a name is accepted, as the classroom server does.
#include "support/class_simulator.h"

namespace qvtest {

namespace {

Json text(const QString& s) { return qv::toJson(s); }

// A non-empty number decides alone and the name is then ignored. With an empty number the names
// must be equal, case included, even if the member has a number. Member {"12", "Ana"} matches
// ("12", "Bo") and ("", "Ana"), but not ("13", "Ana").
bool sameStudent(const ClassSimulator::TeamMemberRecord& m, const QString& nis, const QString& name) {
  return nis.isEmpty() ? m.name == name : m.nis == nis;
}

Json teamJson(const ClassSimulator::TeamRecord& t) {
  return {{"id", t.id}, {"name", text(t.name)}, {"code", text(t.code)}};
}

Json membersJson(const ClassSimulator::TeamRecord& t) {
  Json list = Json::array();
  for (const auto& m : t.members) list.push_back({{"nis", text(m.nis)}, {"name", text(m.name)}, {"role", text(m.role)}});
  return list;
}

ScriptedReply teamReply(const ClassSimulator::TeamRecord& t) {
  return ClassSimulator::ok({{"team", teamJson(t)}, {"members", membersJson(t)}});
}

// 32 characters, with I, O, 0 and 1 left out. teamCreate uses the size as its number base, so
// changing the alphabet changes the codes it makes.
const QString kCodeAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

}  // namespace

// Class codes are compared trimmed and without regard to case; the student's name is compared as
// passed in. The result points into teams_, so don't hold it across a change to that list.
ClassSimulator::TeamRecord* ClassSimulator::teamOf(const QString& classCode, const QString& nis, const QString& name) {
  for (TeamRecord& t : teams_) {
    if (t.classCode.compare(classCode.trimmed(), Qt::CaseInsensitive) != 0) continue;
    for (const TeamMemberRecord& m : t.members)
      if (sameStudent(m, nis, name)) return &t;
  }
  return nullptr;
}

ScriptedReply ClassSimulator::teamCreate(const RecordedRequest& r) {
  const QString code = field(r, QStringLiteral("class")), name = field(r, QStringLiteral("name")).trimmed();
  const QString nis = field(r, QStringLiteral("nis")), student = field(r, QStringLiteral("student")).trimmed();
  // This check has to come before the next one, which dereferences the same lookup.
  if (!classByCode(code)) return refuse(QStringLiteral("class_not_found"));
  if (checkNis_ && !knownStudent(*classByCode(code), nis)) return refuse(QStringLiteral("unknown_student"));
  // The name was trimmed above, so blanks around it don't count towards the 3 to 40 characters,
  // both ends included.
  if (student.isEmpty() || name.size() < 3 || name.size() > 40) return refuse(QStringLiteral("invalid_params"));
  // Keeps a student in one team per class. teamOf returns the first match, so a second membership
  // would not be found.
  if (teamOf(code, nis, student)) return refuse(QStringLiteral("already_in_team"));
  TeamRecord t;
  // Help requests draw from the same counter, so a team and a help request don't share an id.
  t.id = nextId_++;
  t.classCode = code.trimmed().toUpper();
  t.name = name;
  // A short code nobody else has: "T" and the id in the code alphabet.
  for (qint64 n = t.id; t.code.size() < 5; n /= kCodeAlphabet.size()) t.code.prepend(kCodeAlphabet[int(n % kCodeAlphabet.size())]);
  // The loop writes the id in base 32, lowest digit first, padded with 'A' to five places. Id 33
  // gives 'B' (33 % 32 = 1), 'B' again (1 % 32), then three 'A', so the code becomes "TAAABB".
  // Codes stay distinct for ids below 32^5 = 33554432.
  t.code.prepend(QLatin1Char('T'));
  t.members.append({nis, student, QStringLiteral("ketua")});
  teams_.append(t);
  return teamReply(t);
}

ScriptedReply ClassSimulator::teamJoin(const RecordedRequest& r) {
  const QString code = field(r, QStringLiteral("class")), joinCode = field(r, QStringLiteral("code")).trimmed();
  const QString nis = field(r, QStringLiteral("nis")), student = field(r, QStringLiteral("student")).trimmed();
  if (!classByCode(code)) return refuse(QStringLiteral("class_not_found"));
  if (checkNis_ && !knownStudent(*classByCode(code), nis)) return refuse(QStringLiteral("unknown_student"));
  if (student.isEmpty()) return refuse(QStringLiteral("invalid_params"));
  // Tested before the code is looked up, so a student who has a team gets this answer even with a
  // wrong code.
  if (teamOf(code, nis, student)) return refuse(QStringLiteral("already_in_team"));
  for (TeamRecord& t : teams_) {
    if (t.classCode.compare(code.trimmed(), Qt::CaseInsensitive) != 0 || t.code.compare(joinCode, Qt::CaseInsensitive) != 0)
      continue;
    // Appends through the reference into teams_, so the reply already lists the new member, after
    // those who joined earlier.
    t.members.append({nis, student, QStringLiteral("anggota")});
    return teamReply(t);
  }
  return refuse(QStringLiteral("team_not_found"));
}

ScriptedReply ClassSimulator::teamGet(const RecordedRequest& r) {
  const QString code = field(r, QStringLiteral("class"));
  if (!classByCode(code)) return refuse(QStringLiteral("class_not_found"));
  const TeamRecord* t = teamOf(code, field(r, QStringLiteral("nis")), field(r, QStringLiteral("student")));
  // Having no team is a normal answer here, a null team, whereas helpRequest and teamSubmit refuse
  // with "no_team".
  if (!t) return ok({{"team", nullptr}});
  return teamReply(*t);
}

ScriptedReply ClassSimulator::teamChallengeState(const RecordedRequest& r) {
  const QString code = field(r, QStringLiteral("class")), challengeId = field(r, QStringLiteral("challenge_id"));
  if (!classByCode(code)) return refuse(QStringLiteral("class_not_found"));
  const TeamRecord* t = teamOf(code, field(r, QStringLiteral("nis")), field(r, QStringLiteral("student")));
  if (!t) return ok({{"team", nullptr}});
  qint64 target = 70;
  // A script can override the target per challenge: {"team_config": {"c1": {"target_min": 80}}}
  // gives 80 for c1 and leaves 70 for others. A missing or wrongly typed level also leaves 70.
  if (const auto config = script_.find("team_config"); config != script_.end() && config->is_object()) {
    const auto c = config->find(challengeId.toStdString());
    if (c != config->end() && c->is_object() && c->contains("target_min") && (*c)["target_min"].is_number())
      target = (*c)["target_min"].get<qint64>();
  }
  // The lookup creates an empty entry when nothing was reported yet, so the loops over byPhase
  // then simply find nothing.
  const auto& byPhase = reports_[{t->id, challengeId}];
  Json attempts = Json::object();
  for (const auto& [phase, list] : byPhase) {
    if (list.isEmpty()) continue;
    // teamSubmit appends the newest report at the end, so this is the latest one from any member,
    // not the best.
    const PhaseReport& last = list.last();
    attempts[phase.toStdString()] = {{"phase", text(phase)},
                                     {"nis", text(last.nis)},
                                     {"score", last.score},
                                     {"total", last.total},
                                     {"passed", last.passed ? 1 : 0}};
  }
  Json members = Json::array();
  for (const TeamMemberRecord& m : t->members) {
    Json row = {{"nis", text(m.nis)}, {"name", text(m.name)}, {"individual", nullptr}, {"retry", nullptr},
                {"phase_done", nullptr}, {"done", false}};
    for (const auto& [phase, list] : byPhase)
      for (const PhaseReport& p : list) {
        if (!sameStudent(m, p.nis, p.name)) continue;
        // Whole percent, rounded down: 2 of 3 gives 200 / 3 = 66. A total of 0 gives 0 instead of
        // a division by zero.
        const qint64 percent = p.total > 0 ? p.score * 100 / p.total : 0;
        if (phase == u"individual" || phase == u"retry") row[phase.toStdString()] = percent;
        // Overwritten on each match, so it ends as the phase visited last in byPhase's own order,
        // not the one sent last.
        row["phase_done"] = text(phase);
        // Once true it stays true: one passed report in any phase is enough.
        row["done"] = row["done"].get<bool>() || p.passed;
      }
    members.push_back(row);
  }
  Json help = Json::array();
  for (const HelpRecord& h : help_) {
    // A request made without a challenge id shows up under each challenge of its team.
    if (h.teamId != t->id || (!h.challengeId.isEmpty() && h.challengeId != challengeId)) continue;
    help.push_back({{"id", h.id}, {"from_nis", text(h.fromNis)}, {"from_name", text(h.fromName)},
                    {"kind", text(h.kind)}, {"status", text(h.status)},
                    {"resolved_by_name", h.resolvedBy ? text(*h.resolvedBy) : Json(nullptr)}});
  }
  return ok({{"team", teamJson(*t)},
             {"attempts", attempts},
             {"config", {{"target_min", target}}},
             {"members", members},
             {"helpRequests", help}});
}

// Both actions need the sender to be in a team, and a request can be resolved from within the team
// that made it.
ScriptedReply ClassSimulator::helpRequest(const RecordedRequest& r) {
  const QString code = field(r, QStringLiteral("class")), action = field(r, QStringLiteral("action"));
  const QString nis = field(r, QStringLiteral("nis")), student = field(r, QStringLiteral("student")).trimmed();
  if (!classByCode(code)) return refuse(QStringLiteral("class_not_found"));
  TeamRecord* t = teamOf(code, nis, student);
  if (!t) return refuse(QStringLiteral("no_team"));
  if (action == u"create") {
    HelpRecord h;
    h.id = nextId_++;
    h.teamId = t->id;
    h.challengeId = field(r, QStringLiteral("challenge_id"));  // a client may leave it out
    h.fromNis = nis;
    h.fromName = student;
    h.kind = field(r, QStringLiteral("kind")).isEmpty() ? QStringLiteral("umum") : field(r, QStringLiteral("kind"));
    help_.append(h);
    return ok({{"id", h.id}});
  }
  if (action == u"resolve") {
    const std::optional<qint64> id = wholeField(r, QStringLiteral("id"));
    for (HelpRecord& h : help_) {
      // A missing or malformed id matches nothing, and neither does another team's request; both
      // end in "not_found".
      if (!id || h.id != *id || h.teamId != t->id) continue;
      if (h.status != u"open") return refuse(QStringLiteral("already_resolved"));
      const bool own = nis.isEmpty() ? h.fromName == student : h.fromNis == nis;
      // Without strictHelp_ a student may close their own request, but gets a plain ok; the award
      // is for helping someone else.
      if (strictHelp_ && own) return refuse(QStringLiteral("own_request"));
      h.status = QStringLiteral("resolved");
      h.resolvedBy = student;
      return own ? ok() : ok({{"award", "help_given"}});
    }
    return refuse(QStringLiteral("not_found"));
  }
  return refuse(QStringLiteral("bad_action"));
}

ScriptedReply ClassSimulator::teamSubmit(const RecordedRequest& r) {
  const QString code = field(r, QStringLiteral("class")), phase = field(r, QStringLiteral("phase"));
  const QString nis = field(r, QStringLiteral("nis")), student = field(r, QStringLiteral("student")).trimmed();
  if (!classByCode(code)) return refuse(QStringLiteral("class_not_found"));
  const TeamRecord* t = teamOf(code, nis, student);
  if (!t) return refuse(QStringLiteral("no_team"));
  // Must stay ahead of the reports_ lookup below, which would otherwise create an entry under an
  // unknown phase.
  if (phase != u"individual" && phase != u"team" && phase != u"retry") return refuse(QStringLiteral("invalid_params"));
  // Missing or malformed numbers count as 0, and only the exact text "1" is a pass. The result is
  // taken as sent, not worked out from score and total.
  PhaseReport p{nis, student, wholeField(r, QStringLiteral("score")).value_or(0),
                wholeField(r, QStringLiteral("total")).value_or(0), field(r, QStringLiteral("passed")) == u"1"};
  QList<PhaseReport>& list = reports_[{t->id, field(r, QStringLiteral("challenge_id"))}][phase];
  // A repeated report replaces the old one when number and name both agree. Removing first and
  // appending after moves it to the end, where teamChallengeState looks for the latest.
  list.removeIf([&](const PhaseReport& old) { return old.nis == p.nis && old.name == p.name; });
  list.append(p);
  return ok();
}

}  // namespace qvtest
