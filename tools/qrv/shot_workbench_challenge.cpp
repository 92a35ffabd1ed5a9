// qrv shot workbench, challenge states:
//   challenge:ID                  the challenge just started
//   challenge:luas_persegi:fixed16  checked with a chart that always prints 16
//   challenge:luas_persegi:passed   checked with a right chart
//   challenge:hints3              three hints shown
//   sidebar:challenges            the sidebar's list, the first challenge solved
#include <QPushButton>
#include <QTemporaryDir>

#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/document_controller.h"
#include "pages/desktop/workbench_controller.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"
#include "shell/app_scope.h"
#include "shot_workbench_challenge.h"
#include "widgets/challenge_panel.h"

namespace {

const QString kChallenge = QStringLiteral("challenge:");

std::optional<FlowchartChallenge> findChallenge(AppScope& scope, const QString& id) {
  for (const FlowchartChallenge& c : scope.challenges().allChallenges())
    if (c.id == id) return c;
  return std::nullopt;
}

// Start, the side asked, `shown` printed, Stop: one column.
Json squareChart(const char* shown, bool compute) {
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
  int last = 3;
  if (compute) {
    node(4, 400, "Hitung luas", 0xFF42A5F5, "rectangle", "luas = sisi * sisi", nullptr);
    edges.push_back({{"from", 3}, {"to", 4}});
    last = 4;
  }
  node(5, compute ? 530 : 400, "Tampilkan luas", 0xFFFFCA28, "parallelogram", shown, "output");
  node(2, compute ? 660 : 530, "Stop", 0xFFEF5350, "rounded", nullptr, nullptr);
  edges.push_back({{"from", last}, {"to", 5}});
  edges.push_back({{"from", 5}, {"to", 2}});
  return {{"nextId", 6}, {"nodes", nodes}, {"edges", edges}};
}

}  // namespace

QStringList workbenchChallengeStates() {
  return {kChallenge + QStringLiteral("sapa_aku"), kChallenge + QStringLiteral("luas_persegi:fixed16"),
          kChallenge + QStringLiteral("luas_persegi:passed"), kChallenge + QStringLiteral("hints3"),
          QStringLiteral("sidebar:challenges")};
}

bool isWorkbenchChallengeState(const QString& state) {
  return state.startsWith(kChallenge) || state == QLatin1String("sidebar:challenges");
}

QString applyWorkbenchChallengeState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state,
                                     std::function<bool()>& settled) {
  WorkbenchController& wb = page->controller();
  ChallengeService& catalogue = ctx.scope.challenges();
  catalogue.load();
  if (state == QLatin1String("sidebar:challenges")) {
    if (!catalogue.isCompleted(QStringLiteral("sapa_aku"))) {
      if (auto first = findChallenge(ctx.scope, QStringLiteral("sapa_aku"))) catalogue.completeChallenge(*first);
    }
    wb.updateLayout([](WorkbenchLayout& l) {
      l.sidebarTab = SidebarTab::challenges;
      l.sidebarCollapsed = false;
    });
    return {};
  }
  const QStringList parts = state.mid(kChallenge.size()).split(QLatin1Char(':'));
  const QString id = parts[0] == QLatin1String("hints3") ? QStringLiteral("jumlah_dua") : parts[0];
  const std::optional<FlowchartChallenge> challenge = findChallenge(ctx.scope, id);
  if (!challenge) return QStringLiteral("no challenge ") + id;
  // The kept chart goes to a file of the picture's own, not the user's autosave.
  static QTemporaryDir scratch;
  page->documentController().setAutosavePath(scratch.filePath(QStringLiteral("autosave.json")));
  page->startChallenge(*challenge);
  ChallengeSessionController& session = page->challengeSession();
  if (parts[0] == QLatin1String("hints3"))
    for (int i = 0; i < 3; ++i) session.nextHint();
  const QString check = parts.value(1);
  if (check.isEmpty()) return {};
  if (check != QLatin1String("fixed16") && check != QLatin1String("passed")) return QStringLiteral("unknown check ") + check;
  wb.model().restoreSnapshot(check == QLatin1String("passed") ? squareChart("luas", true) : squareChart("16", false));
  wb.centerView();
  page->challengePanel()->checkButton()->click();
  ChallengeSessionController* s = &session;
  settled = [s] { return !s->checking() && s->lastResult().has_value(); };
  return {};
}
