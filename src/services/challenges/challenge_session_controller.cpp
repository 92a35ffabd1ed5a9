/*
 * Runs one challenge at a time on the learner's canvas. start() puts the chart aside as a snapshot
 * and clears the canvas, exit() brings it back, and runCheck() sends a snapshot to the runner,
 * whose answer returns through finishCheck(). The session number ties these together: start() and
 * exit() raise it, so an answer from an earlier session is recognised and does not touch the state
 * on show, except to mark the same challenge completed.
 */
#include "services/challenges/challenge_session_controller.h"

#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "models/flowchart_model.h"
#include "services/challenges/challenge_service.h"
#include "services/files/private_files.h"

namespace {

void checkOnWorker(Json snapshot, FlowchartChallenge challenge, QObject* context,
                   std::function<void(ChallengeCheckResult)> done) {
  // The worker owns copies of the snapshot and the challenge, so it does not touch the live model.
  // then() with a context delivers the result in that object's thread and drops it if the object
  // is destroyed first.
  QtConcurrent::run([snapshot = std::move(snapshot), challenge = std::move(challenge)] {
    return ChallengeChecker::check(snapshot, challenge);
  }).then(context, [done = std::move(done)](ChallengeCheckResult result) { done(std::move(result)); });
}

}  // namespace

ChallengeSessionController::ChallengeSessionController(ChallengeService& catalogue, QObject* parent)
    : QObject(parent), catalogue_(catalogue), runner_(checkOnWorker) {}

ChallengeSessionController::~ChallengeSessionController() = default;

void ChallengeSessionController::start(const FlowchartChallenge& challenge, FlowchartModel& model) {
  ++session_;
  challenge_ = challenge;
  lastResult_.reset();
  checking_ = false;
  hintsShown_ = 0;
  completed_ = catalogue_.isCompleted(challenge.id);
  // A switch from one challenge to another keeps the learner's chart, not the
  // canvas of the challenge left.
  if (!savedSnapshot_) {
    savedSnapshot_ = model.snapshot();
    if (!snapshotFile_.isEmpty() && !model.nodes().isEmpty())
      privatefiles::writeFile(snapshotFile_, qv::dumpJson(*savedSnapshot_));
  }
  model.clearAll();
  insertChallengeStartStop(model);
  Q_EMIT changed();
}

void ChallengeSessionController::exit(FlowchartModel& model) {
  ++session_;
  const std::optional<Json> snapshot = std::move(savedSnapshot_);
  challenge_.reset();
  lastResult_.reset();
  // Needed after the move above: a moved-from optional still holds a value, and the next start()
  // would take it for a saved chart and skip its own snapshot.
  savedSnapshot_.reset();
  checking_ = false;
  if (snapshot) {
    try {
      model.restoreSnapshot(*snapshot);
    } catch (const std::exception&) {
      // The challenge ends all the same.
    }
    removeSnapshotFile();
  }
  Q_EMIT changed();
}

void ChallengeSessionController::runCheck(const FlowchartModel& model,
                                          std::function<void(const QList<GamificationBadge>&)> done) {
  // Refused without a challenge or while a check runs; done is still called, at once, so a waiting
  // caller is released.
  if (!challenge_ || checking_) {
    if (done) done({});
    return;
  }
  checking_ = true;
  lastResult_.reset();
  Q_EMIT changed();
  // Session and challenge are copied because start() or exit() may change the members before the
  // answer comes.
  const quint64 session = session_;
  const FlowchartChallenge checked = *challenge_;
  QPointer<ChallengeSessionController> self(this);
  runner_(model.snapshot(), checked, this, [self, session, checked, done](ChallengeCheckResult result) {
    if (self) self->finishCheck(session, checked, result, done);
  });
}

void ChallengeSessionController::finishCheck(quint64 session, const FlowchartChallenge& checked,
                                             const ChallengeCheckResult& result,
                                             const std::function<void(const QList<GamificationBadge>&)>& done) {
  const bool current = session == session_;
  QList<GamificationBadge> badges;
  // The completion counts even when the learner has moved on meanwhile; the
  // catalogue records a challenge once.
  const bool alreadyDone = current ? completed_ : catalogue_.isCompleted(checked.id);
  if (result.passed && !alreadyDone) badges = catalogue_.completeChallenge(checked);
  // A late answer leaves checking_ alone, since start() and exit() cleared it and a newer check
  // may be running. completed_ is only raised in this method, so a failed retry does not undo a
  // completion.
  if (current) {
    if (result.passed) completed_ = true;
    checking_ = false;
    lastResult_ = result;
    Q_EMIT changed();
  } else if (result.passed && challenge_ && challenge_->id == checked.id && !completed_) {
    // The same challenge was started again while the check ran: its chip shows the completion.
    completed_ = true;
    Q_EMIT changed();
  }
  if (done) done(badges);
}

void ChallengeSessionController::nextHint() {
  if (!challenge_ || hintsShown_ >= challenge_->hints.size()) return;
  ++hintsShown_;
  Q_EMIT changed();
}

void ChallengeSessionController::dispose() {
  // Drops the saved chart without restoring it and leaves the snapshot file in place. With the
  // receivers disconnected, a check that ends later no longer reaches them through changed().
  savedSnapshot_.reset();
  disconnect(this, &ChallengeSessionController::changed, nullptr, nullptr);
}

void ChallengeSessionController::removeSnapshotFile() {
  if (!snapshotFile_.isEmpty()) privatefiles::removeFile(snapshotFile_);
}

void ChallengeSessionController::insertChallengeStartStop(FlowchartModel& model) {
  for (const FlowNode& n : model.nodes())
    if (n.isStart()) return;
  const NodeId startId = model.nextId();
  if (!model.addNode(FlowNode(startId, kStartCentre, QStringLiteral("Start"), kStartColour, FlowNodeShape::rounded)))
    return;
  const NodeId stopId = model.nextId();
  // A model that already has a Stop refuses a second one; Start stays alone then.
  if (!model.addNode(FlowNode(stopId, kStopCentre, QStringLiteral("Stop"), kStopColour, FlowNodeShape::rounded))) return;
  // Reached only when both nodes were accepted, so the edge has two ends.
  model.addEdge(Edge(startId, stopId));
}
