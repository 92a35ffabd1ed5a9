// qrv shot team-card: the learner's team card at the end of the challenge
// list page. none: no team yet; team: Wulan's team of three; queued: the
// same team with a request waiting for the network.
#include <QScrollArea>
#include <QScrollBar>

#include "app/flowchart_app.h"
#include "pages/challenges/challenge_list_page.h"
#include "services/classroom/team_service.h"
#include "services/core/preferences.h"
#include "services/platform/quiz_server_client.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "widgets/challenge_list_body.h"
#include "widgets/tim_kamu_card.h"

namespace {

QString showTeamCard(qrv::ShotContext& ctx) {
  Preferences& prefs = ctx.scope.preferences();
  Preferences::setShared(&prefs);
  // A name and number but no class code: the card does not reach for a server.
  QuizServerClient::setStudentName(QStringLiteral("Wulan Nugroho"));
  QuizServerClient::setStudentNis(QStringLiteral("24A001"));
  if (ctx.state != u"none") {
    TeamInfo team;
    team.id = 41;
    team.name = QStringLiteral("Tim Elang");
    team.code = QStringLiteral("T4K9QZ");
    team.members = {{QStringLiteral("24A001"), QStringLiteral("Wulan Nugroho"), QStringLiteral("ketua")},
                    {QStringLiteral("24A002"), QStringLiteral("Hana Wibowo"), QStringLiteral("anggota")},
                    {QStringLiteral("24A003"), QStringLiteral("Intan Wibowo"), QStringLiteral("anggota")}};
    prefs.setString(TeamService::kStateKey, qv::dumpJsonString(team.toJson()));
  }
  if (ctx.state == u"queued")
    prefs.setString(TeamService::kQueueKey, QStringLiteral(R"([{"op":"join","code":"R2D2XY"}])"));
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  auto* page = new ChallengeListPage(ctx.scope, {});
  ctx.app.router().push(page, QStringLiteral("challenges"));
  QPointer<ChallengeListPage> p(page);
  auto polls = std::make_shared<int>(0);
  ctx.ready = [p, polls] {
    if (!p) return false;
    auto* card = p->findChild<TimKamuCard*>();
    if (!card || !card->isVisible()) return false;
    QScrollBar* bar = p->body()->scrollArea()->verticalScrollBar();
    bar->setValue(bar->maximum());
    return ++*polls > 3;
  };
  return {};
}

QStringList teamCardStates() { return {QStringLiteral("none"), QStringLiteral("team"), QStringLiteral("queued")}; }

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("team-card"),
                QStringLiteral("the team card at the end of the challenge list: no team, a team, a request waiting"),
                teamCardStates, showTeamCard, false, QStringLiteral("1440x900"));
