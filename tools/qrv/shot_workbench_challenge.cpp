// qrv shot workbench, challenge states:
//   challenge:ID                  the challenge just started
//   challenge:luas_persegi:fixed16  checked with a chart that always prints 16
//   challenge:luas_persegi:passed   checked with a right chart
//   challenge:hints3              three hints shown
//   challenge:team                a team challenge checked right, its team mission from the class simulator
//   sidebar:challenges            the sidebar's list, the first challenge solved
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <memory>

#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"
#include "services/challenges/team_mission_model.h"
#include "services/core/preferences.h"
#include "services/platform/quiz_server_client.h"
#include "shell/app_scope.h"
#include "shot_workbench_challenge.h"
#include "support/class_simulator.h"
#include "widgets/challenge_panel.h"
#include "widgets/team_mission_section.h"

namespace {

const QString kChallenge = QStringLiteral("challenge:");

// Gives back a copy, so the caller can change the challenge for one picture without altering the
// catalogue.
std::optional<FlowchartChallenge> findChallenge(AppScope& scope, const QString& id) {
  for (const FlowchartChallenge& c : scope.challenges().allChallenges())
    if (c.id == id) return c;
  return std::nullopt;
}

// Start, the side asked, `shown` printed, Stop: one column.
Json squareChart(const char* shown, bool compute) {
  // Without the compute step the column is 1, 3, 5, 2 at y 140, 270, 400 and 530. With it, node 4
  // takes y 400 and the two nodes below move down by 130, to 530 and 660.
  Json nodes = Json::array();
  auto node = [&](int id, int y, const char* title, quint32 colour, const char* shape, const char* payload,
                  const char* mode) {
    nodes.push_back({{"id", id},         {"x", 400},           {"y", y},
                     {"title", title},   {"color", colour},    {"shape", shape},
                     {"payload", payload ? Json(payload) : Json(nullptr)},
                     {"ioMode", mode ? Json(mode) : Json(nullptr)}});
  };
  node(1, 140, "Start", 0xFF66BB6A, "rounded", nullptr, nullptr);
  node(3, 270, "Masukkan sisi", 0xFFFFCA28, "parallelogram", "sisi", "input");
  Json edges = Json::array({{{"from", 1}, {"to", 3}}});
  // The node that the output hangs from: 3, or 4 once the compute step stands between them.
  int last = 3;
  if (compute) {
    node(4, 400, "Hitung luas", 0xFF42A5F5, "rectangle", "luas = sisi * sisi", nullptr);
    edges.push_back({{"from", 3}, {"to", 4}});
    last = 4;
  }
  // The text in `shown` becomes the output's payload: "luas" prints the computed variable, while
  // "16" prints the same number for any side and so is right only for a side of 4.
  node(5, compute ? 530 : 400, "Tampilkan luas", 0xFFFFCA28, "parallelogram", shown, "output");
  node(2, compute ? 660 : 530, "Stop", 0xFFEF5350, "rounded", nullptr, nullptr);
  edges.push_back({{"from", last}, {"to", 5}});
  edges.push_back({{"from", 5}, {"to", 2}});
  // One above the highest id in use, which is 5 in both forms, so a node added later cannot clash.
  return {{"nextId", 6}, {"nodes", nodes}, {"edges", edges}};
}

// The sample class in this process, the learner Wulan in a team of three:
// Hana has handed in her own answer, Intan asks for help with a condition.
QString startTeamClass(qrv::ShotContext& ctx) {
  using Sim = qvtest::ClassSimulator;
  // Comes before the static applySettings call below, which is handed no preferences of its own.
  Preferences::setShared(&ctx.scope.preferences());
  // Allocated on the heap and given the window, since the team mission still needs the class after
  // this function has returned.
  auto* server = new qvtest::FakeClassroomServer(&ctx.window);
  auto* sim = new Sim(*server, &ctx.window);
  QString failure;
  if (!sim->loadFile(QStringLiteral(QRV_TEST_DATA_DIR "/classroom/class.json"), &failure)) return failure;
  // The number 24A001 must be that of a member in the team below, and the class code must equal
  // team.classCode, or the learner would not belong to the team.
  QuizServerClient::applySettings({QStringLiteral("RPL-XA"), server->baseUrl(), QStringLiteral("Wulan Nugroho"),
                                   QStringLiteral("24A001")});
  Sim::TeamRecord team;
  team.id = 41;
  team.classCode = QStringLiteral("RPL-XA");
  team.name = QStringLiteral("Tim Elang");
  team.code = QStringLiteral("T4K9QZ");
  team.members = {{QStringLiteral("24A001"), QStringLiteral("Wulan Nugroho"), QStringLiteral("ketua")},
                  {QStringLiteral("24A002"), QStringLiteral("Hana Wibowo"), QStringLiteral("anggota")},
                  {QStringLiteral("24A003"), QStringLiteral("Intan Wibowo"), QStringLiteral("anggota")}};
  sim->teams().append(team);
  // Filed under the team's id and the challenge id. Both must match the team above and the
  // luas_persegi that the team state starts, or the mission would find no report.
  sim->phaseReports()[{team.id, QStringLiteral("luas_persegi")}][QStringLiteral("individual")] = {
      Sim::PhaseReport{QStringLiteral("24A002"), QStringLiteral("Hana Wibowo"), 3, 3, true}};
  Sim::HelpRecord help;
  help.id = 900;
  help.teamId = team.id;
  help.challengeId = QStringLiteral("luas_persegi");
  help.fromNis = QStringLiteral("24A003");
  help.fromName = QStringLiteral("Intan Wibowo");
  help.kind = QStringLiteral("kondisi");
  sim->helpRequests().append(help);
  return {};
}

}  // namespace

// These are the states offered in the list; applyWorkbenchChallengeState itself takes any
// challenge id that findChallenge knows.
QStringList workbenchChallengeStates() {
  return {kChallenge + QStringLiteral("sapa_aku"), kChallenge + QStringLiteral("luas_persegi:fixed16"),
          kChallenge + QStringLiteral("luas_persegi:passed"), kChallenge + QStringLiteral("hints3"),
          kChallenge + QStringLiteral("team"), QStringLiteral("sidebar:challenges")};
}

bool isWorkbenchChallengeState(const QString& state) {
  return state.startsWith(kChallenge) || state == QLatin1String("sidebar:challenges");
}

// Called from the ready poll once the default chart is in. It returns a message on failure, and
// sets `settled` only when a check was started, because the result of that arrives later.
QString applyWorkbenchChallengeState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state,
                                     std::function<bool()>& settled) {
  WorkbenchController& wb = page->controller();
  ChallengeService& catalogue = ctx.scope.challenges();
  catalogue.load();
  if (state == QLatin1String("sidebar:challenges")) {
    // Completes the challenge only when it is not yet solved, so preferences that already hold it
    // are left as they are.
    if (!catalogue.isCompleted(QStringLiteral("sapa_aku"))) {
      if (auto first = findChallenge(ctx.scope, QStringLiteral("sapa_aku"))) catalogue.completeChallenge(*first);
    }
    wb.updateLayout([](WorkbenchLayout& l) {
      l.sidebarTab = SidebarTab::challenges;
      l.sidebarCollapsed = false;
    });
    return {};
  }
  // "challenge:luas_persegi:fixed16" splits into luas_persegi and fixed16. Splitting gives at
  // least one part, so parts[0] exists even when nothing follows the prefix.
  QStringList parts = state.mid(kChallenge.size()).split(QLatin1Char(':'));
  const bool team = parts[0] == QLatin1String("team");
  // The class has to be up and the settings applied before startChallenge runs. Replacing parts
  // then sends the team state down the same path as luas_persegi:passed.
  if (team) {
    if (QString failure = startTeamClass(ctx); !failure.isEmpty()) return failure;
    parts = {QStringLiteral("luas_persegi"), QStringLiteral("passed")};
  }
  const QString id = parts[0] == QLatin1String("hints3") ? QStringLiteral("jumlah_dua") : parts[0];
  std::optional<FlowchartChallenge> challenge = findChallenge(ctx.scope, id);
  if (!challenge) return QStringLiteral("no challenge ") + id;
  if (team) {
    // As the class server's team configuration marks it.
    challenge->teamMode = true;
    challenge->targetMin = 80;
  }
  // The kept chart goes to a file of the picture's own, not the user's autosave.
  static QTemporaryDir scratch;
  // Set before startChallenge, so whatever is kept from there on goes to the scratch folder. The
  // folder is static and lasts until the process ends, well after this function returns.
  page->documentController().setAutosavePath(scratch.filePath(QStringLiteral("autosave.json")));
  page->startChallenge(*challenge);
  ChallengeSessionController& session = page->challengeSession();
  if (parts[0] == QLatin1String("hints3"))
    for (int i = 0; i < 3; ++i) session.nextHint();
  // A state without a second part, such as sapa_aku or hints3, reads as empty here and ends with
  // no wait set.
  const QString check = parts.value(1);
  if (check.isEmpty()) return {};
  if (check != QLatin1String("fixed16") && check != QLatin1String("passed")) return QStringLiteral("unknown check ") + check;
  // Placed after startChallenge and before the click, so the check runs on this chart and not on
  // the one the challenge opened with.
  wb.model().restoreSnapshot(check == QLatin1String("passed") ? squareChart("luas", true) : squareChart("16", false));
  wb.centerView();
  page->challengePanel()->checkButton()->click();
  ChallengeSessionController* s = &session;
  if (!team) {
    // A wrong answer settles as well as a right one: only the presence of a result counts, which
    // fixed16 relies on.
    settled = [s] { return !s->checking() && s->lastResult().has_value(); };
    return {};
  }
  // The team's state arrived and the mission stands in view.
  ChallengePanel* panel = page->challengePanel();
  // Kept on the heap because the lambda is stored and called after this function returns; copies
  // of it share one count.
  auto scrolled = std::make_shared<int>(0);
  settled = [s, panel, scrolled] {
    TeamMissionSection* section = panel->teamSection();
    // The section pointer is tested before its model is asked, since the section may not exist yet
    // on the first polls.
    if (s->checking() || !s->lastResult() || !section || section->model().loading()) return false;
    if (section->model().handIn() == TeamMissionModel::HandIn::none) return false;
    // Scrolled again on each poll that gets this far, because the layout may still be growing and
    // a scroll bar clamps its value to the current range. The 8 pixels leave a small gap above the
    // section.
    if (auto* scroll = panel->findChild<QScrollArea*>(QStringLiteral("challengePanelScroll")))
      scroll->verticalScrollBar()->setValue(section->y() - 8);
    // Counts only the polls that passed the tests above, so the fourth of them is the first to
    // answer true.
    return ++*scrolled > 3;  // a few polls for the layout to settle
  };
  return {};
}
