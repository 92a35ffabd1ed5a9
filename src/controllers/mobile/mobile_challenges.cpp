/*
 * Runs challenges on the open document. A pick goes to start(), where the session takes over the
 * document, and leave() puts the learner's chart back and autosaves it; exitChallenge() and
 * close() both go through leave(). The file hooks installed at construction tell the file
 * controller whether a challenge runs. Bringing the chart back at the end of the screen's life is
 * the work of close(), not of the destructor.
 */
#include "controllers/mobile/mobile_challenges.h"

#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_files.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_view_control.h"
#include "models/flowchart_model.h"
#include "services/challenges/challenge_service.h"
#include "services/challenges/challenge_session_controller.h"

MobileChallenges::MobileChallenges(MobileScreenController& screen, ChallengeService& catalogue, QObject* parent)
    : QObject(parent), screen_(screen), model_(&screen.state().model()),
      session_(new ChallengeSessionController(catalogue, this)) {
  connect(session_, &ChallengeSessionController::changed, this, &MobileChallenges::changed);
  MobileFileHooks& files = screen_.files().hooks();
  files.challengeRunning = [this] { return session_->isRunning(); };
  // While a challenge runs the autosave file holds the chart kept aside; a
  // save of the attempt must not take it away.
  files.keepAutoSave = files.challengeRunning;
}

// The hooks belong to the screen's file controller and capture `this`, so they are emptied before
// the object goes. The screen must therefore still exist here.
MobileChallenges::~MobileChallenges() {
  MobileFileHooks& files = screen_.files().hooks();
  files.challengeRunning = {};
  files.keepAutoSave = {};
}

bool MobileChallenges::isRunning() const { return session_->isRunning(); }

void MobileChallenges::openChallengeList(std::function<void()> done) {
  if (session_->isRunning()) return openChallengePanel(std::move(done));
  if (!hooks_.pickChallenge) {
    if (done) done();
    return;
  }
  // The pick may arrive after this object is gone or the screen has closed. In those cases nothing
  // starts, but `done` still runs so that the caller can go on.
  QPointer<MobileChallenges> self(this);
  hooks_.pickChallenge([self, done](const std::optional<FlowchartChallenge>& picked) {
    if (!self || !picked || self->closed_ || !self->screen_.state().isShown()) {
      if (done) done();
      return;
    }
    self->start(*picked);
    self->openChallengePanel(done);
  });
}

void MobileChallenges::start(const FlowchartChallenge& challenge) {
  if (!model_) return;
  // The learner's chart is kept where the recovery offer finds it after a crash.
  session_->setSnapshotFile(screen_.files().autoSavePath());
  session_->start(challenge, *model_);
  screen_.resetDocumentTransientState();
  // The fresh Start and Stop stand where the view may not be looking.
  screen_.view().centerView(MobileViewControl::kFitMs);
}

void MobileChallenges::openChallengePanel(std::function<void()> done) {
  if (!session_->isRunning() || !hooks_.openPanel || closed_) {
    if (done) done();
    return;
  }
  // `done` may be empty; the wrapper gives the hook a function it can call without a check.
  hooks_.openPanel([done] {
    if (done) done();
  });
}

void MobileChallenges::exitChallenge() {
  if (hooks_.closePanel) hooks_.closePanel();
  if (closed_ || !session_->isRunning()) return;
  leave();
  screen_.resetDocumentTransientState();
  screen_.view().centerView(MobileViewControl::kFitMs);
}

void MobileChallenges::leave() {
  if (!model_) {
    session_->dispose();
    return;
  }
  // The chart has to be back before autoSave() below, or the attempt would be written in its
  // place. When the model is already gone there is nothing to restore, and the session is only
  // disposed of.
  session_->exit(*model_);
  if (model_->nodes().isEmpty()) return;
  // The next autosave would skip a text it wrote before the challenge.
  screen_.state().lastAutoSaveJson.clear();
  screen_.files().autoSave();
}

void MobileChallenges::onBadges(const QList<GamificationBadge>& badges) {
  if (badges.isEmpty() || closed_ || !screen_.state().isShown() || !hooks_.showBadges) return;
  hooks_.showBadges(badges);
}

// With two of three tests passed, the status reads "2/3 test lulus".
QString MobileChallenges::stripText() const {
  const std::optional<FlowchartChallenge>& c = session_->challenge();
  if (!c) return {};
  QString status = QStringLiteral("Belum dicek");
  if (const std::optional<ChallengeCheckResult>& r = session_->lastResult())
    status = QStringLiteral("%1/%2 test lulus").arg(r->passedCount()).arg(r->tests.size());
  return c->emoji + u' ' + c->title + QStringLiteral(" — ") + status;
}

void MobileChallenges::close() {
  if (closed_) return;
  // Set before the panel closes, so a callback run by that closing can't open the panel again, and
  // exitChallenge() returns before it touches the view. leave() then runs before the final
  // dispose(), while the session still holds the chart.
  closed_ = true;
  if (hooks_.closePanel) hooks_.closePanel();
  if (session_->isRunning()) leave();
  session_->dispose();
}
