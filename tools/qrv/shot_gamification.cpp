// qrv shot: the points page and the progress page.
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "app/flowchart_app.h"
#include "models/progress_model.h"
#include "pages/gamification/gamification_page.h"
#include "pages/gamification/progress_page.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/gamification/gamification_page_controller.h"
#include "services/core/json.h"
#include "services/gamification/gamification_service.h"
#include "services/gamification/leaderboard.h"
#include "services/learning/module_state.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "widgets/badge_celebration_dialog.h"
#include "widgets/snack_bar.h"

namespace {

// A class board of six, the learner third, fetched `minutesAgo` before now.
QString cachedBoard(const QDateTime& now, int minutesAgo) {
  struct Row {
    const char* name;
    qint64 xp, streak, badges, logika, flowchart, naik;
    bool me;
  };
  // The rows must stay in falling order of points, since the rank is simply the position in this
  // list and nothing sorts it.
  const Row rows[] = {{"Ayu Lestari", 640, 9, 7, 12, 8, 40, false},  {"Bima Saputra", 515, 4, 5, 9, 11, 15, false},
                      {"Citra Dewi", 430, 6, 4, 7, 6, 25, true},    {"Dimas Pratama", 390, 0, 3, 5, 4, 5, false},
                      {"Eka Putri Ramadhani Kusumawardani", 260, 2, 2, 3, 2, 30, false}, {"Fajar Nugroho", 120, 1, 1, 1, 0, 0, false}};
  LeaderboardData board;
  qint64 rank = 0;
  for (const Row& r : rows) {
    LeaderboardEntry e;
    e.rank = ++rank;
    e.name = QString::fromUtf8(r.name);
    e.xp = r.xp;
    e.streak = r.streak;
    e.badges = r.badges;
    e.logika = r.logika;
    e.flowchart = r.flowchart;
    e.naik = r.naik;
    e.isMe = r.me;
    board.entries << e;
  }
  // For the "queued" state minutesAgo is 49 * 60 = 2940, so the board is 176400 seconds, or 49
  // hours, old.
  board.fetchedAt = now.addSecs(-60 * minutesAgo);
  return qv::dumpJsonString(board.toJson());
}

// The board and the sync time go into the preferences before the service is asked for, and the
// points are recorded before the page is built, so the page starts from finished data.
QString showGamification(qrv::ShotContext& ctx) {
  Preferences& prefs = ctx.scope.preferences();
  const QString& s = ctx.state;
  // The scope's clock is read once, so the board's age and the last sync are measured from the
  // same moment.
  const QDateTime now = ctx.scope.clock().now();
  if (s != u"empty") {
    prefs.setString(GamificationService::kLeaderboardKey, cachedBoard(now, s == u"queued" ? 49 * 60 : 5));
    prefs.setString(GamificationService::kLastSyncKey, Clock::localIsoText(now.addSecs(-3600)));
  }
  GamificationService& points = ctx.scope.gamification();
  if (s != u"empty") {
    // A learner who ran, saved and passed a few things: points, a streak, some badges.
    points.maybeDailyCheckIn();
    for (const char* type : {"flowchart_run", "flowchart_save", "challenge_done", "quiz_done"})
      points.recordEvent(QString::fromLatin1(type));
    // Runs after recordEvent, because recording is what fills the queue. "queued" keeps its events
    // waiting; "synced" and "jagoKonsisten" drop them here.
    if (s != u"queued") {
      // Sent earlier: nothing waiting.
      prefs.remove(EventQueue::kKey);
    }
    // The result is thrown away on purpose: celebrations earned by the sample events are taken off
    // the pending list, so they are not left for the page to show.
    points.takePendingCelebrations();
  }
  // Home is put at the bottom first and the points page pushed above it. The same order is used
  // for the progress page.
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  auto* page = new GamificationPage(ctx.scope);
  ctx.app.router().push(page, QStringLiteral("gamification"));
  if (s == u"jagoKonsisten") page->controller().setKategori(PapanJagoKategori::jagoKonsisten);
  GamificationPageController* c = &page->controller();
  // The raw pointer belongs to the page's controller, so the page must stay alive as long as this
  // is polled.
  ctx.ready = [c] { return !c->loading(); };
  return {};
}

// In the "empty" state nothing is written, so the page shows whatever the scope already holds.
QString showProgress(qrv::ShotContext& ctx) {
  if (ctx.state == u"two-quizzes") {
    ProgressTracker& tracker = ctx.scope.progressTracker();
    tracker.load();
    tracker.saveQuizScore(1, 18, 20);
    tracker.saveQuizScore(2, 15, 20);
    tracker.markModuleCompleted(1);
    ctx.scope.moduleState().load();
    // toggleCompleted flips the mark, so it is called only when the module is not yet done;
    // otherwise it would clear it. The tracker above keeps its own record of completion, so both
    // are set.
    if (!ctx.scope.moduleState().isCompleted(1)) ctx.scope.moduleState().toggleCompleted(1);
  }
  if (!ctx.app.router().replaceNamed(QStringLiteral("/home"))) return QStringLiteral("no home route");
  ctx.app.router().push(new ProgressPage(ctx.scope), QStringLiteral("progress"));
  return {};
}

// Three badges in the dialog over the home screen, or two named in the short message.
QString showBadgeCelebrationShot(qrv::ShotContext& ctx) {
  QWidget* home = ctx.app.router().replaceNamed(QStringLiteral("/home"));
  if (!home) return QStringLiteral("no home route");
  // The "message" state takes the first two badges, and the other state the first three.
  const QList<GamificationBadge> badges = allBadges().mid(0, ctx.state == u"message" ? 2 : 3);
  QPointer<QWidget> screen(home);
  auto shown = std::make_shared<bool>(false);
  // The delay lets this function return and ctx.ready be set before the badges appear. With home
  // as the context object, the timer is dropped if that screen is destroyed first.
  QTimer::singleShot(50, home, [screen, badges, shown, message = ctx.state == u"message"] {
    if (!screen) return;
    if (message) showBadgeRewards(screen, badges);
    else showBadgeCelebration(screen, badges, {}, true);
    *shown = true;
  });
  // The flag is shared with the timer's lambda and turns true only after the call that shows the
  // badges has returned.
  ctx.ready = [shown] { return *shown; };
  return {};
}

QStringList progressStates() { return {QStringLiteral("empty"), QStringLiteral("two-quizzes")}; }
QStringList gamificationStates() {
  return {QStringLiteral("queued"), QStringLiteral("empty"), QStringLiteral("synced"), QStringLiteral("jagoKonsisten")};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("gamification"),
                QStringLiteral("the points page: events waiting under an old board, first use, synced, the streak category"),
                gamificationStates, showGamification, false, QStringLiteral("1440x900"));
// showGamification never sets a size itself, so the 800x900 given here is what makes this shot
// narrow.
QRV_SHOT_SCREEN(QStringLiteral("gamification-narrow"), QStringLiteral("the points page 800 px wide (three badge columns), same states"),
                gamificationStates, showGamification, false, QStringLiteral("800x900"));
// The state "3" is not parsed as a number: whatever is not "message" gets the dialog.
QRV_SHOT_SCREEN(QStringLiteral("badge-celebration"),
                QStringLiteral("new badges: the celebration dialog with three, the short message naming two"),
                [] { return QStringList{QStringLiteral("3"), QStringLiteral("message")}; }, showBadgeCelebrationShot, false,
                QStringLiteral("1440x900"));
QRV_SHOT_SCREEN(QStringLiteral("progress"), QStringLiteral("the progress page: nothing yet, two quizzes (90 % and 75 %) and a module done"),
                progressStates, showProgress, false, QStringLiteral("1440x900"));
QRV_SHOT_SCREEN(QStringLiteral("progress-narrow"), QStringLiteral("the progress page 800 px wide (narrow layout), same states"),
                progressStates, showProgress, false, QStringLiteral("800x900"));
