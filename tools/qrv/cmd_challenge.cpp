// qrv challenge: the flowchart challenge catalogue and its checker. `list`
// prints the catalogue in its order with what is open and what is done;
// `check ID CHART` grades a flowchart file as the challenge panel does,
// printing each test's input, expected and actual output and the structural
// messages (exit 0 when it passes, 1 when not). A pass on a store given with
// --prefs is recorded as a completion, with the badges it earns.
#include <QFile>

#include "models/flowchart_model.h"
#include "points_env.h"
#include "qrv_command.h"
#include "services/challenges/challenge_checker.h"
#include "services/challenges/challenge_service.h"
#include "services/gamification/gamification_service.h"

namespace {

// Lists the challenge catalogue or grades one chart, on the preferences and clock that PointsEnv
// supplies. runChallenge builds the points service, then the challenge service on top of it, loads
// the catalogue, optionally fetches the server's challenges, and hands over to list or check. A
// pass goes through completeChallenge, which may start a points sync, so the run waits for that
// before returning its exit code.
const char* kUsage =
    "usage: qrv challenge (list | check ID CHART) [--fetch] [--prefs FILE] [--now ISO]";

// Turns the asynchronous fetch into a blocking one. The wait lasts two seconds longer than the
// service's own time-out, and its outcome is not reported: the command goes on with the catalogue
// as it then stands.
void fetch(ChallengeService& challenges) {
  bool done = false;
  challenges.fetchServerChallenges(nullptr, [&] { done = true; });
  qrv::waitUntil([&] { return done; }, ChallengeService::kFetchTimeoutMs + 2000);
}

int list(ChallengeService& challenges) {
  // Empty at first, so it differs from any phase number and the first challenge always gets a
  // heading.
  std::optional<qint64> phase;
  // Runs on across phases instead of restarting under each heading.
  int position = 0;
  for (const FlowchartChallenge& c : challenges.allChallenges()) {
    if (c.phase != phase) qrv::out() << "Fase " << c.phase << " — " << challengePhaseTitle(c.phase) << "\n";
    phase = c.phase;
    ++position;
    QStringList marks;
    marks << (challenges.isUnlocked(c) ? QStringLiteral("open") : QStringLiteral("locked"));
    if (challenges.isCompleted(c.id)) marks << QStringLiteral("done");
    if (c.teamMode) marks << QStringLiteral("team %1").arg(c.targetMin);
    qrv::out() << QStringLiteral("  %1. %2").arg(position, 2).arg(c.id, -18) << c.emoji << " " << c.title << "  ["
               << marks.join(QStringLiteral(", ")) << "]  " << c.tests.size() << " test(s), +" << c.xp
               << " Poin Jago\n";
  }
  return 0;
}

// Keeps each test on one output line: a line break in the text is shown as the two characters \n.
// Quotes and backslashes stay as they are, so this is for reading, not for parsing back.
QString quoted(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

int check(ChallengeService& challenges, const QString& id, const QString& chartPath) {
  std::optional<FlowchartChallenge> challenge;
  for (const FlowchartChallenge& c : challenges.allChallenges())
    if (c.id == id) challenge = c;
  // An unknown id gives 2, like an unreadable chart, which leaves 1 for a chart that was graded
  // and did not pass.
  if (!challenge) {
    qrv::err() << "qrv challenge: no challenge \"" << id << "\" (qrv challenge list)" << Qt::endl;
    return 2;
  }
  QFile file(chartPath);
  if (!file.open(QIODevice::ReadOnly)) {
    qrv::err() << "qrv challenge: cannot read " << chartPath << ": " << file.errorString() << Qt::endl;
    return 2;
  }
  Json snapshot;
  try {
    snapshot = parseFlowchartJson(file.readAll());
  } catch (const qv::JsonError& e) {
    qrv::err() << "qrv challenge: " << chartPath << " is not a flowchart file: " << e.what() << Qt::endl;
    return 2;
  }
  const ChallengeCheckResult result = ChallengeChecker::check(snapshot, *challenge);
  auto& o = qrv::out();
  o << challenge->emoji << " " << challenge->title << " (" << challenge->id << ")\n";
  // Results and test cases are paired by index, so the checker's results must be in the order of
  // the challenge's tests and no more numerous.
  for (qsizetype i = 0; i < result.tests.size(); ++i) {
    const ChallengeTestResult& t = result.tests[i];
    const ChallengeTestCase& test = challenge->tests[i];
    o << "test " << (i + 1) << " " << (t.passed ? "pass" : "FAIL") << "  input ["
      << test.stdinLines.join(QStringLiteral(", ")) << "]  expected " << quoted(t.expected) << "  actual "
      << quoted(t.actual) << (test.anyContent ? "  (line count only)" : "") << "\n";
  }
  for (const QString& message : result.feedback) o << "message: " << message << "\n";
  o << (result.passed ? "PASSED " : "NOT PASSED ") << result.passedCount() << "/" << result.tests.size() << "\n";
  // Only a pass reaches completeChallenge; its return value is the list of badges printed here.
  if (result.passed) {
    const QList<GamificationBadge> badges = challenges.completeChallenge(*challenge);
    for (const GamificationBadge& b : badges) o << "badge " << b.emoji << " " << b.id << " (" << b.title << ")\n";
  }
  return result.passed ? 0 : 1;
}

int runChallenge(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::unique_ptr<qrv::PointsEnv> env = qrv::PointsEnv::fromArgs(args, QStringLiteral("challenge"));
  if (!env) return 2;
  const bool fetchFirst = qrv::takeFlag(args, QStringLiteral("--fetch"));
  GamificationService points(env->prefs(), env->clock());
  ChallengeService challenges(env->prefs(), points);
  challenges.load();
  int rc = 2;
  // Comes after load() and before either subcommand, so --fetch works for list and check alike.
  if (fetchFirst) fetch(challenges);
  // value(0) yields an empty string when no words are left, so a bare command falls through to the
  // usage text instead of reading past the list.
  if (args.value(0) == u"list" && args.size() == 1) {
    rc = list(challenges);
  } else if (args.value(0) == u"check" && args.size() == 3) {
    rc = check(challenges, args[1], args[2]);
  } else {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  // A completion's points event starts a sync; let it finish as the application would.
  qrv::waitUntil([&] { return !points.isSyncing(); }, GamificationService::kSyncTimeoutMs + 2000);
  // The grade decides the exit code, even if the sync is still running when the wait gives up.
  return rc;
}

}  // namespace

QRV_SERVICE_COMMAND("challenge", "challenge list [--fetch]|check ID CHART [--prefs F] [--now ISO]",
                 "list the flowchart challenges or grade a flowchart file against one", runChallenge);
