// qrv team: the team service on a preferences store.
//
//   qrv team create NAME | join CODE | sync | state
//
// --prefs FILE keeps the team, the offline queue and the profile between
// runs (without it a store in memory); --endpoint URL, --class CODE,
// --name NAME and --nis N set the profile in that store first.
#include "points_env.h"
#include "qrv_command.h"
#include "services/classroom/team_service.h"
#include "services/core/preferences.h"
#include "services/platform/quiz_server_client.h"

namespace {

const char* kUsage = "usage: qrv team (create NAME | join CODE | sync | state) [--prefs FILE] [--endpoint URL] "
                     "[--class CODE] [--name NAME] [--nis N]";

// Prints the state as the service holds it, without asking for a sync. The queue length is shown
// even with no team, and the last refusal only when there is one.
void printState(const TeamService& team) {
  auto& o = qrv::out();
  const TeamState& s = team.state();
  if (s.team) {
    o << "team " << s.team->name << " (code " << s.team->code << ", id " << s.team->id << ")\n";
    for (const TeamMember& m : s.team->members)
      o << "  " << m.name << " (" << (m.nis.isEmpty() ? QStringLiteral("-") : m.nis) << ") " << m.role << "\n";
  } else {
    o << "no team\n";
  }
  o << "queued " << s.queued << "\n";
  if (s.lastError) o << "last refusal " << *s.lastError << "\n";
}

int runTeam(const QStringList& argsIn) {
  QStringList args = argsIn;
  // The environment takes its own options out of args and owns the preferences, so it is made
  // first and must outlive the service built on them. Null ends the command with 2.
  const std::unique_ptr<qrv::PointsEnv> env = qrv::PointsEnv::fromArgs(args, QStringLiteral("team"));
  if (!env) return 2;
  // The profile is set before the service is created and loaded, so a request made below already
  // goes out with it.
  if (const auto v = qrv::takeOption(args, QStringLiteral("--endpoint"))) QuizServerClient::setEndpoint(*v);
  if (const auto v = qrv::takeOption(args, QStringLiteral("--class"))) QuizServerClient::setClassCode(*v);
  if (const auto v = qrv::takeOption(args, QStringLiteral("--name"))) QuizServerClient::setStudentName(*v);
  if (const auto v = qrv::takeOption(args, QStringLiteral("--nis"))) QuizServerClient::setStudentNis(*v);
  if (args.isEmpty()) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  TeamService team(env->prefs());
  team.load();
  const QString what = args.takeFirst();
  // Two levels tell three cases apart: the outer one empty means no answer yet, an empty inner one
  // means success, and a text inside is the error.
  std::optional<std::optional<QString>> error;
  const auto finish = [&](std::optional<QString> e) { error.emplace(std::move(e)); };
  // The word count is part of each match, so a missing name or an extra word falls through to the
  // usage text.
  if (what == u"create" && args.size() == 1) {
    team.createTeam(args[0], nullptr, finish);
  } else if (what == u"join" && args.size() == 1) {
    team.joinTeam(args[0], nullptr, finish);
  } else if (what == u"sync" && args.isEmpty()) {
    std::optional<bool> done;
    team.syncNow(nullptr, [&](bool ok) { done = ok; });
    // If the minute passes without an answer, done stays empty and counts as false, so the sync is
    // reported as incomplete with exit code 1.
    qrv::waitUntil([&] { return done.has_value(); }, 60000);
    qrv::out() << "sync " << (done.value_or(false) ? "complete" : "incomplete") << "\n";
    printState(team);
    return done.value_or(false) ? 0 : 1;
  } else if (what == u"state" && args.isEmpty()) {
    printState(team);
    return 0;
  } else {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  // Waits five seconds longer than the service's own timeout, so the service can report that
  // timeout itself before "no answer" is used.
  qrv::waitUntil([&] { return error.has_value(); }, TeamService::kTimeoutMs + 5000);
  const std::optional<QString> result = error.value_or(QStringLiteral("no answer"));
  qrv::out() << (result ? QStringLiteral("error ") + *result : QStringLiteral("ok")) << "\n";
  // The state is printed after an error too, so the queue and the last refusal can be seen.
  printState(team);
  return result ? 1 : 0;
}

}  // namespace

QRV_SERVICE_COMMAND("team", "team create NAME|join CODE|sync|state [--prefs FILE]",
                 "the student's team: create or join one, send the offline queue, show the state", runTeam);
