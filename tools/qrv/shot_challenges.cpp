// qrv shot: the challenge list page (the phone editor's), over the home screen.
#include "app/flowchart_app.h"
#include "pages/challenges/challenge_list_page.h"
#include "services/challenges/challenge_service.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"

namespace {

// fresh: nothing solved; progress: the first three solved, the fourth open.
QString showChallengeList(qrv::ShotContext& ctx) {
  ChallengeService& catalogue = ctx.scope.challenges();
  // The catalogue is loaded and marked before the page is built, so the page starts from the
  // finished state.
  catalogue.load();
  if (ctx.state == u"progress") {
    // A list of its own, so that completing a challenge cannot shift the entries being walked. A
    // catalogue with fewer than three is marked as far as it goes.
    const QList<FlowchartChallenge> all = catalogue.allChallenges();
    for (int i = 0; i < 3 && i < all.size(); ++i) catalogue.completeChallenge(all[i]);
  }
  // Home replaces the current route first; the list is then pushed on top of it.
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  ctx.app.router().push(new ChallengeListPage(ctx.scope, {}), QStringLiteral("challenges"));
  return {};
}

QStringList challengeListStates() { return {QStringLiteral("fresh"), QStringLiteral("progress")}; }

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("challenge-list"),
                QStringLiteral("the challenge list page: a fresh device, three challenges solved"), challengeListStates,
                showChallengeList, false, QStringLiteral("1440x900"));
// Shares its function and states with the wide screen; only the picture size differs, so a change
// there alters both.
QRV_SHOT_SCREEN(QStringLiteral("challenge-list-narrow"), QStringLiteral("the challenge list page 800 px wide, same states"),
                challengeListStates, showChallengeList, false, QStringLiteral("800x900"));
