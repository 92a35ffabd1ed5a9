#pragma once
// ChallengeSessionController: the challenge a flowchart screen is working on.
// Starting keeps the open flowchart aside, clears the canvas and seeds it
// with Start and Stop joined by an arrow; a check runs the checker on a copy
// of the document on a worker and, on the first success, records the
// completion; hints are revealed one at a time; leaving puts the kept
// flowchart back. changed() follows every change of the fields below.
//
//   state      challenge() lastResult() checking() completed() hintsShown() savedSnapshot()
//   commands   start() exit() runCheck() nextHint() dispose()
//   seeding    insertChallengeStartStop()
//
// The flowchart kept at the first start stays until exit(), also when another
// challenge is started meanwhile, so leaving always brings back the learner's
// own chart. It is also written to a file (setSnapshotFile(): the autosave
// file, which the recovery offer reads after a crash) and the file goes at
// exit(). A check that was begun before an exit() or another start() changes
// nothing shown; a first completion it earned is still recorded.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>

#include "services/challenges/challenge_checker.h"
#include "services/challenges/flowchart_challenge.h"
#include "services/core/json.h"
#include "services/gamification/gamification_state.h"

class ChallengeService;
class FlowchartModel;

class ChallengeSessionController : public QObject {
  Q_OBJECT
 public:
  // Where Start and Stop are put and their colours.
  static constexpr QPointF kStartCentre{400, 180};
  static constexpr QPointF kStopCentre{400, 560};
  static constexpr quint32 kStartColour = 0xFF66BB6A;
  static constexpr quint32 kStopColour = 0xFFEF5350;

  // How a check is run; by default ChallengeChecker::check on a worker
  // thread. Tests give one that answers when they say.
  using CheckRunner = std::function<void(Json snapshot, FlowchartChallenge challenge, QObject* context,
                                         std::function<void(ChallengeCheckResult)> done)>;

  explicit ChallengeSessionController(ChallengeService& catalogue, QObject* parent = nullptr);
  ~ChallengeSessionController() override;

  const std::optional<FlowchartChallenge>& challenge() const { return challenge_; }
  bool isRunning() const { return challenge_.has_value(); }
  const std::optional<ChallengeCheckResult>& lastResult() const { return lastResult_; }
  bool checking() const { return checking_; }
  bool completed() const { return completed_; }
  int hintsShown() const { return hintsShown_; }
  const std::optional<Json>& savedSnapshot() const { return savedSnapshot_; }

  // The file the kept flowchart is written to at start and removed from at
  // exit; empty (the default): none.
  void setSnapshotFile(const QString& path) { snapshotFile_ = path; }
  QString snapshotFile() const { return snapshotFile_; }
  void setCheckRunner(CheckRunner runner) { runner_ = std::move(runner); }

  void start(const FlowchartChallenge& challenge, FlowchartModel& model);
  void exit(FlowchartModel& model);
  // Checks the model as it is now; `done` gets the badges a first completion
  // earned (empty otherwise). Nothing happens, and `done` gets the empty list
  // at once, while no challenge runs or a check is under way.
  void runCheck(const FlowchartModel& model, std::function<void(const QList<GamificationBadge>&)> done = {});
  void nextHint();
  // Forgets the kept flowchart (the file stays: the chart it holds is the
  // learner's, offered again at the next start).
  void dispose();

  // Start at (400, 180), Stop at (400, 560) and an arrow between them, with
  // the model's next ids; nothing when the model has a start node.
  static void insertChallengeStartStop(FlowchartModel& model);

 Q_SIGNALS:
  void changed();

 private:
  void finishCheck(quint64 session, const FlowchartChallenge& checked, const ChallengeCheckResult& result,
                   const std::function<void(const QList<GamificationBadge>&)>& done);
  void removeSnapshotFile();

  ChallengeService& catalogue_;
  std::optional<FlowchartChallenge> challenge_;
  std::optional<ChallengeCheckResult> lastResult_;
  bool checking_ = false;
  bool completed_ = false;
  int hintsShown_ = 0;
  std::optional<Json> savedSnapshot_;
  // Raised by every start and exit: a check answers only the session it began in.
  quint64 session_ = 0;
  QString snapshotFile_;
  CheckRunner runner_;
};
