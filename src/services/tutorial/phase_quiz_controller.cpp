/*
 * Carries a student through a phase exam: token, profile, download, questions, result and upload.
 * The current step is not stored; view() works it out from the flags, and changed() tells
 * listeners to read again. Server answers arrive through callbacks, and the state, bank and upload
 * requests each have a counter whose value is captured at the start, so that the answer to a
 * superseded request is ignored. Answers to questions go through record(), which keeps them in
 * shown order until finishRun() maps them back and sends them.
 */
#include "services/tutorial/phase_quiz_controller.h"

#include <QPointer>
#include <algorithm>

#include "services/tutorial/phase_exam.h"

namespace E = PhaseExamEngine;

PhaseQuizController::PhaseQuizController(QString lang, int phaseIndex, Hooks hooks, QObject* parent)
    : QObject(parent), lang_(std::move(lang)), phaseIndex_(phaseIndex), hooks_(std::move(hooks)) {}

// The order of the tests matters: a final score hides every other state, and loading is tested
// before the error because questions_ may still be empty during a download.
PhaseQuizController::View PhaseQuizController::view() const {
  if (finalScore_) return View::result;
  if (showGate_) return View::gate;
  if (loadingBank_) return View::loading;
  if (bankError_ || questions_.isEmpty()) return View::bankError;
  return View::question;
}

void PhaseQuizController::start() { refreshServerState(); }

// ---- gate ---------------------------------------------------------------------------------------

void PhaseQuizController::refreshServerState(std::function<void()> then) {
  // The class code is captured with the number, so that classCode_ and tokenState_ are replaced
  // together and describe the same request.
  const int epoch = ++stateEpoch_;
  const std::optional<QString> code = QuizServerClient::classCode();
  auto apply = [this, epoch, code, then](std::optional<QuizTokenState> state) {
    if (epoch != stateEpoch_) return;
    classCode_ = code;
    tokenState_ = state;
    checkingServer_ = false;
    // Runs once the new state is stored and before the signal, so listeners also see what the
    // continuation changed.
    if (then) then();
    Q_EMIT changed();
  };
  if (!code) {
    // Queued, so that having no class code is also answered after this call has returned.
    QMetaObject::invokeMethod(this, [apply] { apply(std::nullopt); }, Qt::QueuedConnection);
    return;
  }
  QuizServerClient::fetchToken(*code, phaseNo(), this, apply);
}

void PhaseQuizController::unlock(const QString& token) {
  // A second check (the field's Enter during the first) would prepare and
  // download twice.
  if (verifying_ || !showGate_) return;
  verifying_ = true;
  lockMessage_.reset();
  Q_EMIT changed();
  QuizGateService::verifyToken(token, phaseNo(), this, [this](bool ok) {
    if (ok) {
      verifying_ = false;
      Q_EMIT changed();
      prepareExam();
      return;
    }
    // The state is read again after a refusal, and the message is built in the continuation
    // because lockedReason needs the classCode_ and tokenState_ just stored. verifying_ stays set
    // meanwhile, which keeps unlock closed.
    refreshServerState([this] {
      verifying_ = false;
      lockMessage_ = E::lockedReason(classCode_.has_value(), tokenState_, phaseNo());
    });
  });
}

void PhaseQuizController::ensureProfile(const ClassSettings& shown, std::function<void()> then) {
  if (!hooks_.askProfile || profileOpen_) return;
  // Set before the hook is called, since the hook may answer at once. While it is set, a second
  // request for the profile is dropped together with its continuation.
  profileOpen_ = true;
  QPointer<PhaseQuizController> self(this);
  hooks_.askProfile(shown, [self, then](std::optional<ClassSettings> saved) {
    // The profile may be answered after this object is gone, so self is tested before any member
    // is touched. A cancelled profile ends here without running the continuation.
    if (!self) return;
    self->profileOpen_ = false;
    if (!saved) return;
    QuizServerClient::applySettings(*saved);
    // The class code may have changed with the profile: the download asks
    // for the class stored now.
    self->checkingServer_ = true;
    Q_EMIT self->changed();
    self->refreshServerState(then);
  });
}

void PhaseQuizController::prepareExam() {
  // The upload needs a name, so it is asked for before the download. It is tested again after the
  // profile is saved; if it is still missing, nothing is loaded and the gate stays.
  if (QuizServerClient::studentName()) {
    loadBank();
    return;
  }
  ClassSettings shown;
  shown.classCode = classCode_.value_or(QString());
  shown.endpoint = QuizServerClient::endpoint();
  ensureProfile(shown, [this] {
    if (QuizServerClient::studentName()) loadBank();
  });
}

void PhaseQuizController::openSettings() {
  ClassSettings shown;
  shown.classCode = classCode_.value_or(QString());
  shown.endpoint = QuizServerClient::endpoint();
  shown.name = QuizServerClient::studentName().value_or(QString());
  shown.nis = QuizServerClient::studentNis().value_or(QString());
  ensureProfile(shown, {});
}

void PhaseQuizController::openPractice() {
  if (!hooks_.openPractice) return;
  if (QuizServerClient::classCode()) {
    hooks_.openPractice();
    return;
  }
  // Practice needs a class: ask for the profile, filled with what is stored.
  ClassSettings shown;
  shown.endpoint = QuizServerClient::endpoint();
  shown.name = QuizServerClient::studentName().value_or(QString());
  shown.nis = QuizServerClient::studentNis().value_or(QString());
  ensureProfile(shown, [this] {
    // Tested again because the profile can be saved without a class code.
    if (QuizServerClient::classCode() && hooks_.openPractice) hooks_.openPractice();
  });
}

void PhaseQuizController::loadBank() {
  // The code from the last server check takes precedence over the stored one.
  const std::optional<QString> code = classCode_ ? classCode_ : QuizServerClient::classCode();
  if (!code || loadingBank_) return;
  showGate_ = false;
  loadingBank_ = true;
  bankError_ = false;
  const int epoch = ++bankEpoch_;
  Q_EMIT changed();
  QuizServerClient::fetchQuestions(*code, phaseNo(), lang_, this, [this, epoch](std::optional<ServerQuestionBank> bank) {
    if (epoch != bankEpoch_) return;
    // Has to be cleared before beginQuestion(), which sizes the matching slots by view() and would
    // get none while the view is still loading. For the same reason questions_ and index_ are set
    // first.
    loadingBank_ = false;
    if (bank && !bank->questions().isEmpty()) {
      bank_ = bank->questions();
      E::Shuffled s = E::shuffle(bank_, random_);
      questions_ = s.questions;
      bankIndex_ = s.bankIndex;
      permutations_ = s.permutations;
      answers_.clear();
      index_ = 0;
      score_ = 0;
      answered_ = false;
      selectedOption_.reset();
      beginQuestion();
    } else {
      bankError_ = true;
    }
    Q_EMIT changed();
  });
}

// ---- run ----------------------------------------------------------------------------------------

void PhaseQuizController::beginQuestion() {
  selectedLeft_.reset();
  // One empty slot per left item, so no slots for a question without a left column. question() is
  // read only when the view says that there is one.
  matchAssignment_ = QList<std::optional<int>>(view() == View::question ? question().left().size() : 0);
  sortPicks_.clear();
  essayInput_.clear();
}

// Callers must have checked answered_: one entry per question keeps answers_[i] in step with
// questions_[i], which currentCorrect() and the upload rely on.
void PhaseQuizController::record(const Json& answer) {
  answered_ = true;
  answers_.append(answer);
  if (E::isCorrect(question(), answer)) ++score_;
}

void PhaseQuizController::answerPg(int option) {
  if (view() != View::question || answered_ || !question().isPg()) return;
  if (option < 0 || option >= question().options().size()) return;
  selectedOption_ = option;
  record(Json(option));
  Q_EMIT changed();
}

void PhaseQuizController::tapLeft(int left) {
  if (view() != View::question || answered_ || !question().isMatching()) return;
  if (left < 0 || left >= question().left().size()) return;
  selectedLeft_ = left;
  Q_EMIT changed();
}

void PhaseQuizController::tapRight(int right) {
  if (view() != View::question || answered_ || !question().isMatching() || !selectedLeft_) return;
  if (right < 0 || right >= question().right().size()) return;
  // A right item belongs to at most one left item, so it is first taken from its present holder.
  // With slots {2, empty} and left 1 selected, tapping right 2 gives {empty, 2}, which is not yet
  // complete.
  for (std::optional<int>& slot : matchAssignment_)
    if (slot == right) {
      slot.reset();
      break;
    }
  matchAssignment_[*selectedLeft_] = right;
  // Filling the last slot records the answer at once; until then each pairing can still be
  // changed. The selected left item stays selected after a tap, so another right tap replaces its
  // partner.
  if (std::all_of(matchAssignment_.begin(), matchAssignment_.end(), [](const auto& s) { return s.has_value(); })) {
    Json answer = Json::array();
    for (const auto& slot : matchAssignment_) answer.push_back(*slot);
    record(answer);
  }
  Q_EMIT changed();
}

void PhaseQuizController::tapSortItem(int item) {
  if (view() != View::question || answered_ || !question().isSorting()) return;
  if (item < 0 || item >= question().items().size()) return;
  // A second tap takes the item back and later picks move up: {3, 1} becomes {1}. The pick that
  // completes the list is recorded at once and can't be taken back.
  if (sortPicks_.contains(item)) sortPicks_.removeOne(item);
  else sortPicks_.append(item);
  if (sortPicks_.size() >= question().items().size()) {
    Json answer = Json::array();
    for (int k : sortPicks_) answer.push_back(k);
    record(answer);
  }
  Q_EMIT changed();
}

void PhaseQuizController::setEssayInput(const QString& text) {
  // Unchanged text emits nothing, and once the question is answered the text is frozen.
  if (answered_ || essayInput_ == text) return;
  essayInput_ = text;
  Q_EMIT changed();
}

void PhaseQuizController::answerEssay() {
  if (view() != View::question || answered_) return;
  const PhaseQuizQuestion& q = question();
  // Every type other than these three is answered as text. Blank text is ignored below rather than
  // recorded as a wrong answer.
  if (q.isPg() || q.isMatching() || q.isSorting()) return;
  const QString text = essayInput_.trimmed();
  if (text.isEmpty()) return;
  record(qv::toJson(text));
  Q_EMIT changed();
}

bool PhaseQuizController::mustSkip() const { return view() == View::question && !E::canAnswer(question()); }

void PhaseQuizController::skip() {
  if (!mustSkip() || answered_) return;
  // A null counts as wrong and is uploaded as null, but it still takes its place in answers_, and
  // the question stays in the total.
  record(Json(nullptr));
  Q_EMIT changed();
}

std::optional<bool> PhaseQuizController::currentCorrect() const {
  if (view() != View::question || !answered_ || index_ >= answers_.size()) return std::nullopt;
  return E::isCorrect(question(), answers_[index_]);
}

void PhaseQuizController::next() {
  if (view() != View::question || !answered_) return;
  if (index_ + 1 < questions_.size()) {
    ++index_;
    selectedOption_.reset();
    // Answer flags are reset here because beginQuestion() clears only the matching, sorting and
    // essay input.
    answered_ = false;
    beginQuestion();
    Q_EMIT changed();
    return;
  }
  finishRun();
}

void PhaseQuizController::finishRun() {
  const int s = score_;
  const int n = count();
  // Stored before anything can close the page.
  if (hooks_.storeBestScore) hooks_.storeBestScore(s, n);
  // The hooks run outside code that may delete this object, so self is tested again after the
  // calls before members are used.
  QPointer<PhaseQuizController> self(this);
  if (hooks_.finished) hooks_.finished();
  if (!self) return;
  finalScore_ = s;
  uploaded_.reset();
  // Built once and kept, so that resend() sends the same array again.
  lastUpload_ = E::uploadArray(int(bank_.size()), questions_, bankIndex_, permutations_, answers_);
  Q_EMIT changed();
  upload();
  if (!self || !hooks_.recordQuiz) return;
  const QList<GamificationBadge> badges = hooks_.recordQuiz(s, n);
  if (self && !badges.isEmpty() && hooks_.showBadges) hooks_.showBadges(badges);
}

void PhaseQuizController::upload() {
  const int epoch = ++uploadEpoch_;
  // Empty means no outcome yet, true a delivered result and false a failed one. A missing class
  // code or name counts as failed at once, without a request.
  uploaded_.reset();
  const std::optional<QString> code = classCode_ ? classCode_ : QuizServerClient::classCode();
  const std::optional<QString> name = QuizServerClient::studentName();
  if (!code || !name) {
    uploading_ = false;
    uploaded_ = false;
    Q_EMIT changed();
    return;
  }
  uploading_ = true;
  Q_EMIT changed();
  QuizServerClient::submitResult(*code, phaseNo(), lastUpload_, lang_, *name, QuizServerClient::studentNis(), count(),
                                 this, [this, epoch](bool ok) {
                                   if (epoch != uploadEpoch_) return;
                                   uploading_ = false;
                                   uploaded_ = ok;
                                   Q_EMIT changed();
                                 });
}

void PhaseQuizController::resend() {
  // An empty optional also differs from false, so only an upload known to have failed passes this
  // test.
  if (!finalScore_ || uploading_ || uploaded_ != false) return;
  upload();
}

bool PhaseQuizController::passed() const { return finalScore_ && E::passed(*finalScore_, count()); }

// Repeats the same questions in the same shuffled order, without a new download. finalScore_ must
// be reset before beginQuestion(), because view() would otherwise still say result and a matching
// question would get no slots.
void PhaseQuizController::restart() {
  if (!finalScore_) return;
  index_ = 0;
  selectedOption_.reset();
  answered_ = false;
  score_ = 0;
  answers_.clear();
  finalScore_.reset();
  uploaded_.reset();
  uploading_ = false;
  ++uploadEpoch_;  // the old run's upload answer shows nowhere now
  beginQuestion();
  Q_EMIT changed();
}
