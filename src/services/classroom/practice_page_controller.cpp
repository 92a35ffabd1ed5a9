/*
 * Takes a student from the token gate through the task list and the editor to an uploaded answer,
 * and words the page's texts. Each step changes member state and emits changed(), after which
 * view() picks the screen from that state. unlock() leads on to loadAssignments(), and
 * startAssignment() opens a task. submit() may pass through openSettings() for a missing name
 * before continueSubmit() grades locally and uploads; uploadPending_, testing_ and submitting_
 * mark the stages of that path.
 */
#include "services/classroom/practice_page_controller.h"

#include <QPointer>
#include <cmath>

#include "services/classroom/practice_server_client.h"
#include "services/classroom/practice_template.h"
#include "services/gamification/gamification_state.h"
#include "services/tutorial/phase_exam.h"

namespace {

// Blank text counts as absent, but a value that passes comes back untrimmed, spaces included.
std::optional<QString> nonEmpty(const std::optional<QString>& s) {
  if (!s || s->trimmed().isEmpty()) return std::nullopt;
  return s;
}

const QString kChecking = QStringLiteral("Memeriksa...");

}  // namespace

// The runner is held by reference and must outlive the controller. language_ reads args_, which is
// declared before it and therefore already filled; args_.lang keeps the key as given, and that key
// goes into server requests.
PracticePageController::PracticePageController(PracticePageArgs args, Hooks hooks, PracticeRunner& runner,
                                               QObject* parent)
    : QObject(parent),
      args_(std::move(args)),
      hooks_(std::move(hooks)),
      runner_(runner),
      language_(practice::languageOrDart(args_.lang)) {}

// The order matters where several conditions hold. A failed upload leaves submitResult_ with ok
// false, so the work view stays. gated_ outranks loading_, so the gate remains on screen during
// the first download until its answer arrives.
PracticePageController::View PracticePageController::view() const {
  if (submitResult_ && submitResult_->ok) return View::result;
  if (chosen_) return View::work;
  if (gated_) return View::gate;
  if (loading_) return View::loading;
  // Tasks from an earlier download may still be in tasks_ after a failed one; testing this first
  // shows the failure instead of the old list.
  if (loadFailed_) return View::loadFailed;
  if (tasks_ && !tasks_->active) return View::notReleased;
  if (tasks_ && !tasks_->assignments.isEmpty()) return View::list;
  return View::empty;
}

// ---- gate ----------------------------------------------------------------------------------

void PracticePageController::refreshServerState(std::function<void()> done) {
  const std::optional<QString> code = nonEmpty(QuizServerClient::classCode());
  if (!code) {
    // Without a code there is nothing to ask the server, and both values are cleared so that
    // lockedReason() asks for the code instead of blaming the connection.
    classCode_.reset();
    tokenState_.reset();
    checking_ = false;
    emit changed();
    if (done) done();
    return;
  }
  QPointer<PracticePageController> self(this);
  QuizServerClient::fetchToken(*code, phaseNo(), this, [self, code, done](std::optional<QuizTokenState> state) {
    if (!self) return;
    // The code is stored even when no state came back. That pair, a code without a state, is how
    // lockedReason() and statusRows() recognise an unreachable server.
    self->classCode_ = code;
    self->tokenState_ = std::move(state);
    self->checking_ = false;
    emit self->changed();
    if (done) done();
  });
}

void PracticePageController::unlock(const QString& typedToken) {
  unlocking_ = true;
  lockMessage_.reset();
  emit changed();
  QPointer<PracticePageController> self(this);
  QuizGateService::verifyToken(typedToken, phaseNo(), this, [self](bool ok) {
    if (!self) return;
    if (ok) {
      self->unlocking_ = false;
      emit self->changed();
      self->loadAssignments();
      return;
    }
    // After a refused token the phase state is fetched again before the reason is worded, so the
    // message rests on a new answer. unlocking_ stays set until then.
    self->refreshServerState([self] {
      if (!self) return;
      self->unlocking_ = false;
      self->lockMessage_ = self->lockedReason();
      emit self->changed();
    });
  });
}

QString PracticePageController::lockedReason() const {
  const QString n = QString::number(phaseNo());
  if (!classCode_)
    return QStringLiteral("Pasang Kode Kelas dulu — minta kode ke guru, lalu ketuk \"Kelas & Server\".");
  if (!tokenState_) return QStringLiteral("Tidak bisa terhubung ke server. Periksa internet atau alamat server (Kelas & Server).");
  // Having a state means the server answered. If the phase is active, the typed token must be the
  // wrong one; otherwise the teacher has not released it yet.
  if (tokenState_->active) return QStringLiteral("Token salah. Minta token Fase ") + n + QStringLiteral(" ke guru.");
  return QStringLiteral("Token Fase ") + n +
         QStringLiteral(" belum dirilis oleh guru. Tunggu guru membagikannya saat sesi praktik dimulai.");
}

void PracticePageController::openSettings(std::function<void()> after) {
  // Without a dialog hook there is nothing to show, but after() still runs so that a waiting
  // caller such as submit() can go on.
  if (!hooks_.askSettings) {
    if (after) after();
    return;
  }
  ClassSettings shown;
  shown.classCode = classCode_.value_or(QString());
  shown.endpoint = QuizServerClient::endpoint();
  shown.name = QuizServerClient::studentName().value_or(QString());
  shown.nis = QuizServerClient::studentNis().value_or(QString());
  QPointer<PracticePageController> self(this);
  hooks_.askSettings(shown, [self, after](std::optional<ClassSettings> settings) {
    if (!self) return;
    if (settings) {
      QuizServerClient::applySettings(*settings);
      self->checking_ = true;
      emit self->changed();
      self->refreshServerState();
    }
    if (after) after();
  });
}

QList<PracticePageController::StatusRow> PracticePageController::statusRows() const {
  QList<StatusRow> rows;
  StatusRow server{QStringLiteral("Server"), kChecking, Tone::neutral};
  // During a check the rows keep their neutral "checking" value, so an older answer is not shown
  // as the current state.
  if (!checking_) {
    if (!classCode_) server.value = QStringLiteral("Kode Kelas belum dipasang");
    else if (!tokenState_) server = {server.label, QStringLiteral("Server tidak terjangkau"), Tone::red};
    else server = {server.label, QStringLiteral("Server terhubung"), Tone::green};
  }
  rows.append(server);

  StatusRow klass{QStringLiteral("Kelas"), kChecking, Tone::neutral};
  if (!checking_) {
    // The best name known wins: the class name from the server, then the bare class code, then
    // "not set". With a code but no answer from the server, the code itself is shown.
    const std::optional<QString> name = tokenState_ ? nonEmpty(tokenState_->className) : std::nullopt;
    if (name) klass = {klass.label, *name, Tone::amber};
    else if (classCode_) klass = {klass.label, *classCode_, Tone::brighter};
    else klass.value = QStringLiteral("Belum dipasang");
  }
  rows.append(klass);

  // This row is optional, so the list has four rows with a school name and three without one.
  if (!checking_ && tokenState_ && nonEmpty(tokenState_->school))
    rows.append({QStringLiteral("Sekolah"), *tokenState_->school, Tone::amber});

  StatusRow token{QStringLiteral("Token Fase ") + QString::number(phaseNo()), kChecking, Tone::neutral};
  if (!checking_) {
    if (tokenState_ && tokenState_->active) token = {token.label, QStringLiteral("Sudah dirilis"), Tone::green};
    else token.value = QStringLiteral("Belum dirilis");
  }
  rows.append(token);
  return rows;
}

// ---- tasks ---------------------------------------------------------------------------------

void PracticePageController::loadAssignments() {
  // classCode_ is filled by refreshServerState(); until that has answered, the stored setting is
  // used. With neither, nothing is requested and the state stays as it was.
  const std::optional<QString> code = classCode_ ? classCode_ : nonEmpty(QuizServerClient::classCode());
  if (!code) return;
  loading_ = true;
  loadFailed_ = false;
  emit changed();
  QPointer<PracticePageController> self(this);
  PracticeServerClient::fetchAssignments(*code, phaseNo(), args_.lang, this,
                                         [self](std::optional<PracticeFetchResult> result) {
                                           if (!self) return;
                                           self->loading_ = false;
                                           // The gate opens on a failed download as well, which
                                           // lets view() reach loadFailed instead of returning to
                                           // the token prompt.
                                           self->gated_ = false;
                                           if (result) self->tasks_ = std::move(result);
                                           else self->loadFailed_ = true;
                                           emit self->changed();
                                         });
}

void PracticePageController::startAssignment(const PracticeAssignment& task) {
  chosen_ = task;
  code_ = task.templateText;
  output_.reset();
  grade_.reset();
  // A successful result left over from an earlier task would make view() keep showing the result
  // screen over the newly opened one.
  submitResult_.reset();
  emit changed();
}

// Class "X-1", school "S", phase 2 and three tasks give "X-1 · S — Fase 2 · 3 tugas". A blank
// class name becomes "Kelas Anda", and a blank school is left out.
QString PracticePageController::listHeader() const {
  QString out = tasks_ ? nonEmpty(tasks_->className).value_or(QStringLiteral("Kelas Anda")) : QStringLiteral("Kelas Anda");
  if (tasks_ && nonEmpty(tasks_->schoolName)) out += QStringLiteral(" · ") + *tasks_->schoolName;
  const qsizetype count = tasks_ ? tasks_->assignments.size() : 0;
  return out + QStringLiteral(" — Fase ") + QString::number(phaseNo()) + QStringLiteral(" · ") +
         QString::number(count) + QStringLiteral(" tugas");
}

// Five tests, two of them samples, at version 3 give "5 test case · 2 contoh · v3"; without
// samples the middle part is dropped.
QString PracticePageController::taskLine(const PracticeAssignment& task) {
  QString out = QString::number(task.tests.size()) + QStringLiteral(" test case · ");
  if (const int samples = task.sampleCount(); samples > 0) out += QString::number(samples) + QStringLiteral(" contoh · ");
  return out + QStringLiteral("v") + QString::number(task.version);
}

// ---- work ----------------------------------------------------------------------------------------

void PracticePageController::setCode(const QString& code) {
  // Equal text emits nothing, so an editor that reports back the text it was just given does not
  // set off another round of changed().
  if (code == code_) return;
  code_ = code;
  emit changed();
}

bool PracticePageController::codeIntact() const {
  return chosen_ && PracticeTemplate::lockedIntact(code_, chosen_->templateText, args_.lang);
}

void PracticePageController::run() {
  if (running_ || !chosen_) return;
  running_ = true;
  output_.reset();
  emit changed();
  QPointer<PracticePageController> self(this);
  // A free run gets empty input and the code as it is at the press; edits made during the run do
  // not affect it.
  runner_.run(language_, code_, QString(), this, [self](const RunnerResult& result) {
    if (!self) return;
    self->running_ = false;
    self->output_ = result;
    emit self->changed();
  });
}

void PracticePageController::grade(std::function<void()> done) {
  // A refused call returns without running done, so done means that a whole test run has finished.
  if (!chosen_ || testing_) return;
  testing_ = true;
  grade_.reset();
  emit changed();
  QPointer<PracticePageController> self(this);
  PracticeGrader::grade(runner_, *chosen_, code_, language_, this, [self, done](const PracticeGrade& grade) {
    if (!self) return;
    self->testing_ = false;
    self->grade_ = grade;
    // testing_ and grade_ are set before this signal and before done, so both listeners and done
    // can read the finished grade.
    emit self->changed();
    if (done) done();
  });
}

void PracticePageController::submit() {
  if (!chosen_ || !canSubmit()) return;
  // Checked before any dialog or test run, so a changed locked part costs the student a message
  // rather than an upload recorded with 0.
  if (!codeIntact()) {
    if (hooks_.toast) hooks_.toast(kLockedUploadMessage, kLockedUploadMs);
    return;
  }
  // Set before the settings dialog can open, so canSubmit() is false while the dialog is up and a
  // second press does nothing.
  uploadPending_ = true;
  emit changed();
  if (!nonEmpty(QuizServerClient::studentName())) {
    QPointer<PracticePageController> self(this);
    openSettings([self] {
      if (self) self->continueSubmit();
    });
    return;
  }
  continueSubmit();
}

void PracticePageController::continueSubmit() {
  const std::optional<QString> name = nonEmpty(QuizServerClient::studentName());
  const std::optional<QString> code = classCode_ ? classCode_ : nonEmpty(QuizServerClient::classCode());
  // Reached without a name when the dialog was cancelled or left blank. The upload is given up and
  // the button freed; code_ stays untouched.
  if (!name || !code) {
    uploadPending_ = false;
    emit changed();
    return;
  }
  // The tests run on the code as it is now, and that same code is sent.
  const QString sent = code_;
  QPointer<PracticePageController> self(this);
  grade([self, sent, name, code] {
    if (!self) return;
    // uploadPending_ was still set when grade() cleared testing_ and emitted. submitting_ takes
    // over here before the next signal, so canSubmit() does not turn true between test run and
    // request.
    self->uploadPending_ = false;
    self->submitting_ = true;
    emit self->changed();
    PracticeServerClient::Submission s;
    s.assignmentId = self->chosen_->id;
    s.classCode = *code;
    s.code = sent;
    // Inputs and outputs are paired by index. Hidden tests are included because the server grades
    // them from these outputs; a test without an outcome is sent with empty output.
    for (qsizetype i = 0; i < self->chosen_->tests.size(); ++i)
      s.detail.append({self->chosen_->tests[i].stdinText,
                       i < self->grade_->outcomes.size() ? self->grade_->outcomes[i].output : QString()});
    s.lang = self->args_.lang;
    s.studentName = *name;
    s.studentNis = nonEmpty(QuizServerClient::studentNis());
    s.phase = self->phaseNo();
    s.version = self->chosen_->version;
    PracticeServerClient::submitAssignment(s, self, [self](PracticeSubmitResult result) {
      if (!self) return;
      self->submitting_ = false;
      // Failures are stored too: view() moves to the result screen when ok is set, and otherwise
      // the work view can word the error with submitMessage().
      self->submitResult_ = result;
      emit self->changed();
      // Points only for an answer the server took whole: a changed locked
      // part is recorded with 0 and earns nothing.
      if (result.ok && result.locked && self->hooks_.recordEvent) {
        const QList<GamificationBadge> badges = self->hooks_.recordEvent(QStringLiteral("practice_done"));
        if (!badges.isEmpty() && self->hooks_.showBadges) self->hooks_.showBadges(badges);
      }
    });
  });
  if (!testing_) {  // a test run of another code was going: nothing starts
    uploadPending_ = false;
    emit changed();
  }
}

// ---- texts ------------------------------------------------------------------------------------------

QString PracticePageController::shortForm(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
  if (s.size() <= 40) return s;
  return s.left(40) + QStringLiteral("…");
}

// A total below 1, as in a task without sample tests, gives 0 and avoids dividing by zero. Halves
// round up for positive scores: 2 of 3 gives 67, and 1 of 8 (12.5) gives 13.
qint64 PracticePageController::percent(qint64 score, qint64 total) {
  if (total < 1) return 0;
  return qint64(std::llround(double(score) * 100.0 / double(total)));
}

// Input "3", line break, "4" with expected "7" reads "3⏎4 → 7".
QString PracticePageController::sampleLine(const PracticeTestCase& test) {
  const QString expected = shortForm(test.expected);
  if (test.stdinText.isEmpty()) return QStringLiteral("tanpa input → ") + expected;
  return shortForm(test.stdinText) + QStringLiteral(" → ") + expected;
}

// The last % in the pattern has no digit after it, so arg() leaves it as a plain sign: weights 3
// of 4 give "Hasil Uji: 3/4 (75%)".
QString PracticePageController::gradeHeading(const PracticeGrade& g) {
  return QStringLiteral("Hasil Uji: %1/%2 (%3%)").arg(g.passedWeight).arg(g.totalWeight).arg(percent(g.passedWeight, g.totalWeight));
}

QString PracticePageController::hiddenLine(qint64 hiddenWeight) {
  return QString::number(hiddenWeight) + QStringLiteral(" bobot test tersembunyi — dinilai server saat jawaban dikirim.");
}

PracticePageController::CaseRow PracticePageController::caseRow(int index, const PracticeTestCase& test,
                                                                const PracticeCaseOutcome& outcome) {
  CaseRow row;
  const QString head = QStringLiteral("Test #") + QString::number(index + 1) + QStringLiteral(" (bobot ") +
                       QString::number(test.weight) + QStringLiteral(") — ");
  // A sample without a verdict is treated like a hidden test, which guarantees that passed holds a
  // value when it is read below. index counts from 0, the label from 1.
  if (!test.sample || !outcome.passed) {
    row.kind = CaseRow::Kind::hidden;
    row.first = head + QStringLiteral("tersembunyi, dinilai server");
    row.second = QStringLiteral("dapat: ") + shortForm(outcome.output);
    return row;
  }
  row.first = head + (test.stdinText.isEmpty() ? QStringLiteral("tanpa input")
                                               : QStringLiteral("input: ") + shortForm(test.stdinText));
  // A passed test leaves the second line empty; a failed one sets expected and actual output side
  // by side.
  if (*outcome.passed) {
    row.kind = CaseRow::Kind::passed;
  } else {
    row.kind = CaseRow::Kind::failed;
    row.second = QStringLiteral("harap: ") + shortForm(test.expected) + QStringLiteral("  ·  dapat: ") +
                 shortForm(outcome.output);
  }
  return row;
}

QString PracticePageController::submitMessage(const PracticeSubmitResult& result) {
  // A failure without an error code falls back to kUnknown. Codes with no wording of their own
  // appear in brackets in the last message.
  const QString code = result.error.value_or(PracticeServerClient::kUnknown);
  if (code == u"window_closed") return QStringLiteral("Sesi praktik sudah ditutup guru (token fase tidak aktif).");
  if (code == u"template_changed")
    return QStringLiteral("Template tugas telah diperbarui guru. Muat ulang tugas lalu kerjakan dari versi terbaru.");
  if (code == u"network") return QStringLiteral("Tidak bisa terhubung ke server. Periksa internet lalu kirim lagi.");
  return QStringLiteral("Pengiriman gagal (") + code + QStringLiteral("). Coba lagi.");
}

qint64 PracticePageController::resultScore() const {
  // Presence is tested, not value, so a server score of 0 still replaces the local one. The local
  // fallback covers the sample tests alone, as hidden ones have no verdict here.
  if (submitResult_ && submitResult_->score) return *submitResult_->score;
  return grade_ ? grade_->passedWeight : 0;
}

qint64 PracticePageController::resultTotal() const {
  if (submitResult_ && submitResult_->total) return *submitResult_->total;
  return grade_ ? grade_->totalWeight : 0;
}

QString PracticePageController::resultNote() const {
  if (submitResult_ && !submitResult_->locked)
    return QStringLiteral("Perhatian: area terkunci ikut berubah, jadi nilai tercatat 0. Kembalikan bagian di luar "
                          "penanda dan kirim ulang bila ini keliru.");
  QString note = QStringLiteral("Area terkunci terverifikasi tidak berubah. ");
  // The sentence about recalculation by the server is added when the server actually sent a score;
  // otherwise the number shown is the local one.
  if (submitResult_ && submitResult_->score)
    note += QStringLiteral("Nilai dihitung ulang server dari seluruh test, termasuk yang tersembunyi. ");
  return note + QStringLiteral("Kode dan nilai Anda tersimpan di rekap guru.");
}
