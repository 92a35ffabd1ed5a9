// qrv points: the points service ("Poin Jago") on a preferences store: record
// an event, a quiz, the daily check-in, send the queue, or show the state.
#include "points_env.h"
#include "qrv_command.h"
#include "services/core/clock.h"
#include "services/core/preferences.h"
#include "services/gamification/gamification_service.h"

namespace {

// Carries out one action on the points service and then prints the whole state, so the effect of
// the action can be read at once. The service and the queue shown by printState work on the same
// preferences store, which comes from the environment built out of the arguments. Recording may
// start a sync in the background, so those actions pass through settle() before the state is
// printed.
const char* kUsage = "usage: qrv points (event TYPE [--meta JSON] | quiz SCORE TOTAL | daily | sync | state) "
                     "[--prefs FILE] [--now ISO]";

void printBadges(const QString& what, const QList<GamificationBadge>& badges) {
  qrv::out() << what << ":";
  if (badges.isEmpty()) qrv::out() << " none";
  for (const GamificationBadge& b : badges) qrv::out() << " " << b.emoji << " " << b.id << " (" << b.title << ")";
  qrv::out() << "\n";
}

// Level figures are computed from the total xp, not read from separate fields. The queue and the
// pending badges come straight from the preferences, and a value that is absent or empty is shown
// as "-".
void printState(GamificationService& points, Preferences& prefs) {
  const GamificationState& s = points.state();
  const qint64 level = s.level();
  auto& o = qrv::out();
  o << "xp " << s.xp << " (level " << level << ", " << xpIntoLevel(s.xp) << "/" << xpForNextLevel(level)
    << " into the level)\n";
  o << "streak " << s.streak << " (last active " << s.lastActive.value_or(QStringLiteral("-")) << ")\n";
  o << "badges " << (s.badges.isEmpty() ? QStringLiteral("-") : s.badges.join(QStringLiteral(", "))) << "\n";
  QStringList counts;
  for (const auto& [type, n] : s.counts) counts << type + QLatin1Char('=') + QString::number(n);
  o << "counts " << (counts.isEmpty() ? QStringLiteral("-") : counts.join(QStringLiteral(", "))) << "\n";
  // The queue is opened anew on the store, so it shows the events still left there after the
  // action and its sync.
  EventQueue queue(prefs);
  const Json events = queue.entries();
  o << "queued " << events.size() << "\n";
  for (const Json& e : events) o << "  " << qv::dumpJsonString(e) << "\n";
  const QStringList pending = prefs.getStringList(GamificationService::kPendingBadgesKey);
  o << "pending celebrations " << (pending.isEmpty() ? QStringLiteral("-") : pending.join(QStringLiteral(", ")))
    << "\n";
  const auto last = points.lastSyncTime();
  o << "last sync " << (last ? Clock::localIsoText(*last) : QStringLiteral("-")) << "\n";
}

// A sync a recording started is let finish, as it would in the application.
void settle(GamificationService& points) {
  // The limit is two seconds longer than the service's own sync timeout, which gives the service
  // time to end a slow sync itself.
  qrv::waitUntil([&] { return !points.isSyncing(); }, GamificationService::kSyncTimeoutMs + 2000);
}

int runPoints(const QStringList& argsIn) {
  QStringList args = argsIn;
  // The shared options are handled first, because the commands below are told apart by the exact
  // number of arguments left.
  const std::unique_ptr<qrv::PointsEnv> env = qrv::PointsEnv::fromArgs(args, QStringLiteral("points"));
  if (!env) return 2;
  const std::optional<QString> metaText = qrv::takeOption(args, QStringLiteral("--meta"));
  if (args.isEmpty()) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  GamificationService points(env->prefs(), env->clock());
  const QString what = args.takeFirst();
  if (what == u"event" && args.size() == 1) {
    // Without --meta the event is recorded with a JSON null.
    Json meta = nullptr;
    if (metaText) {
      // The text is parsed before the event is recorded, so text that is not JSON leaves the store
      // without a new event.
      std::optional<Json> parsed = qv::tryParseJson(metaText->toUtf8());
      if (!parsed) {
        qrv::err() << "qrv points: --meta is not JSON" << Qt::endl;
        return 2;
      }
      meta = *parsed;
    }
    printBadges(QStringLiteral("earned"), points.recordEvent(args[0], meta));
    settle(points);
  } else if (what == u"quiz" && args.size() == 2) {
    bool okScore = false, okTotal = false;
    const qint64 score = args[0].toLongLong(&okScore), total = args[1].toLongLong(&okTotal);
    // Both numbers must parse before anything is recorded; otherwise the command ends with 2.
    if (!okScore || !okTotal) {
      qrv::err() << kUsage << Qt::endl;
      return 2;
    }
    printBadges(QStringLiteral("earned"), points.recordQuiz(score, total));
    settle(points);
  } else if (what == u"daily" && args.isEmpty()) {
    printBadges(QStringLiteral("earned"), points.maybeDailyCheckIn());
    settle(points);
  } else if (what == u"sync" && args.isEmpty()) {
    // Empty means no answer yet, which is different from an answer of false. If the wait runs out
    // it is still empty, and value_or(false) then reports a failed sync.
    std::optional<bool> result;
    points.syncNow(nullptr, [&](bool ok) { result = ok; });
    qrv::waitUntil([&] { return result.has_value(); }, GamificationService::kSyncTimeoutMs + 2000);
    qrv::out() << "sync " << (result.value_or(false) ? "ok" : "failed") << "\n";
    printState(points, env->prefs());
    // This branch prints the state itself and returns here, because its exit code must tell
    // whether the sync worked: 0 for ok, 1 for failed or unanswered.
    return result.value_or(false) ? 0 : 1;
  } else if (what == u"state" && args.isEmpty()) {
    // Shown below.
  } else {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  printState(points, env->prefs());
  return 0;
}

}  // namespace

QRV_SERVICE_COMMAND("points", "points event TYPE|quiz S T|daily|sync|state [--prefs F] [--now ISO]",
                 "record points events, send the offline queue or show the learner's points", runPoints);
