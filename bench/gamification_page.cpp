// The points page from its push to its first painted frame, over a learner
// with 1,000 recorded events (every badge earned), 1,000 events waiting to be
// sent and a cached class board of 40 rows.


#include "bench_main.h"
#include "bench_screen.h"
#include "pages/gamification/gamification_page.h"
#include "services/core/json.h"
#include "services/core/preferences.h"
#include "services/gamification/event_queue.h"
#include "services/gamification/gamification_service.h"
#include "services/gamification/leaderboard.h"

namespace {

void seed(Preferences& prefs) {
  GamificationState state;
  state.xp = 9'850;
  state.streak = 31;
  state.lastActive = QStringLiteral("2026-12-17");
  for (const GamificationBadge& b : allBadges()) state.badges << b.id;
  const char* types[] = {"flowchart_run", "flowchart_save", "quiz_done", "challenge_done", "daily"};
  for (int i = 0; i < 5; ++i) state.counts.insert(QString::fromLatin1(types[i]), 200);
  prefs.setString(GamificationService::kStateKey, qv::dumpJsonString(state.toJson()));
  Json events = Json::array();
  for (int i = 0; i < 1000; ++i)
    events.push_back(Json{{"t", types[i % 5]}, {"d", "2026-12-17"}, {"m", nullptr}});
  EventQueue(prefs).append(events);
  LeaderboardData board;
  for (int i = 0; i < 40; ++i) {
    LeaderboardEntry e;
    e.rank = i + 1;
    e.name = QStringLiteral("Siswa %1").arg(i + 1);
    e.xp = 4000 - 90 * i;
    e.streak = i % 9;
    e.badges = 15 - i % 15;
    e.isMe = i == 7;
    board.entries << e;
  }
  board.fetchedAt = QDateTime::currentDateTime().addSecs(-600);
  prefs.setString(GamificationService::kLeaderboardKey, qv::dumpJsonString(board.toJson()));
}

void BM_GamificationPageFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchShell shell(QSize(1440, 900), seed);
    shell.scope.gamification();  // made at start-up, before any page
    state.SetIterationTime(shell.firstFrame("gamification", [&] { return new GamificationPage(shell.scope); }));
  }
}
BENCHMARK(BM_GamificationPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

QV_BENCHMARK_MAIN();
