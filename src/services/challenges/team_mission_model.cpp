/*
 * Derives the team mission panel's contents from two sources: the service's state of this
 * challenge, looked up afresh on each call, and the last result given to setResult(). Until the
 * service has a state, the getters return empty, undone or false values. The actions go through
 * run(), which allows one operation at a time and turns its outcome into a message. changed()
 * tells the view to read the getters again.
 */
#include "services/challenges/team_mission_model.h"

#include "services/classroom/team_access.h"

namespace {

// The first three are handed to submitPhase() as the phase; kOpen is compared with the status of
// help requests.
const QString kIndividual = QStringLiteral("individual");
const QString kTeam = QStringLiteral("team");
const QString kRetry = QStringLiteral("retry");
const QString kOpen = QStringLiteral("open");

}  // namespace

const QList<QPair<QString, QString>>& TeamMissionModel::helpKinds() {
  static const QList<QPair<QString, QString>> kinds = {
      {QStringLiteral("paham_soal"), QStringLiteral("Aku belum paham soalnya")},
      {QStringLiteral("input"), QStringLiteral("Aku bingung menentukan input")},
      {QStringLiteral("kondisi"), QStringLiteral("Aku bingung membuat kondisi")},
      {QStringLiteral("flowchart"), QStringLiteral("Aku bingung menyusun flowchart")},
      {QStringLiteral("kode"), QStringLiteral("Aku bingung mengubah ke kode")},
      {QStringLiteral("error"), QStringLiteral("Aku menemukan error")},
      {QStringLiteral("umum"), QStringLiteral("Aku butuh bantuan")},
  };
  return kinds;
}

QString TeamMissionModel::helpLabel(const QString& kind) {
  for (const auto& [key, label] : helpKinds())
    if (key == kind) return label;
  // A kind missing from the table is shown as its raw key, so a request of an unknown kind still
  // gets a row.
  return kind;
}

// Only an absent code means success; an empty code is still a failure and, like every code not
// listed, gets the general text.
QString TeamMissionModel::messageFor(const std::optional<QString>& code, const QString& success) {
  if (!code) return success;
  if (*code == u"no_identity") return QStringLiteral("Masuk dengan kode kelas dulu ya.");
  if (*code == u"no_team") return QStringLiteral("Gabung tim dulu lewat menu Gamifikasi.");
  if (*code == u"offline") return QStringLiteral("Belum ada internet — coba lagi setelah tersambung.");
  if (*code == u"rate_limited") return QStringLiteral("Terlalu sering. Coba sebentar lagi.");
  return QStringLiteral("Gagal. Coba lagi.");
}

QString TeamMissionModel::handInLabel(HandIn handIn) {
  switch (handIn) {
    case HandIn::individual: return QStringLiteral("Kirim Jawaban Individu");
    case HandIn::team: return QStringLiteral("Kirim Solusi Tim");
    case HandIn::retry: return QStringLiteral("Kirim Ulang (Coba Lagi)");
    case HandIn::none: break;
  }
  return {};
}

TeamMissionModel::TeamMissionModel(TeamAccess& team, FlowchartChallenge challenge, QObject* parent)
    : QObject(parent), team_(team), challenge_(std::move(challenge)) {
  // Read before the first build: an unknown number would offer "Bantu ✓" on
  // the learner's own request.
  myNis_ = team_.studentNis();
  myName_ = team_.studentName();
  team_.load();
  team_.loadChallengeStates();
  // The signal is passed on without looking at which challenge it concerns, so changed() may come
  // while this challenge's state is the same.
  connect(&team_, &TeamAccess::challengeStatesChanged, this, &TeamMissionModel::changed);
}

void TeamMissionModel::fetchState() {
  team_.fetchChallengeState(challenge_.id, this, [](std::optional<TeamChallengeStateData>) {});
}

// The count is -1 without a result, so going from no result to one with 0 passed tests is still
// reported (-1 against 0). A result with the same verdict and count is stored silently;
// handInNow() then sends its numbers.
void TeamMissionModel::setResult(const std::optional<ChallengeCheckResult>& result) {
  const bool before = passed();
  const int countBefore = result_ ? result_->passedCount() : -1;
  result_ = result;
  if (before != passed() || countBefore != (result_ ? result_->passedCount() : -1)) emit changed();
}

QString TeamMissionModel::targetText() const { return QStringLiteral("🎯 target %1").arg(challenge_.targetMin); }

// The first and last chips need only a recorded value, while the team chip also needs the team's
// solution to have passed.
QList<TeamMissionModel::Chip> TeamMissionModel::chips() const {
  const std::optional<TeamChallengeStateData> s = team_.stateFor(challenge_.id);
  return {{QStringLiteral("Pikir Sendiri"), s && s->individual.has_value()},
          {QStringLiteral("Kerja Tim"), s && s->team && s->team->passed},
          {QStringLiteral("Coba Lagi"), s && s->retry.has_value()}};
}

// Depends on the service's map alone, so a fetch that brings no state leaves it true.
bool TeamMissionModel::loading() const { return !team_.stateFor(challenge_.id).has_value(); }

QStringList TeamMissionModel::memberRows() const {
  QStringList rows;
  const std::optional<TeamChallengeStateData> s = team_.stateFor(challenge_.id);
  if (!s) return rows;
  // A dash means nothing was handed in; a score of 0 is shown as 0.
  const auto score = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("—"); };
  for (const TeamMemberProgress& m : s->members)
    rows << (m.done ? QStringLiteral("🟢") : QStringLiteral("🟡")) + QStringLiteral(" ") + m.name +
                QStringLiteral(" — indiv: ") + score(m.individual) + QStringLiteral(" · ulang: ") + score(m.retry);
  return rows;
}

// The steps open in a fixed order, and the first unfinished one is offered. With an individual
// entry and a team entry that did not pass, the answer is still team; once the team has passed and
// no retry is recorded, it is retry. A new check that fails, or a cleared result, takes the button
// away whatever the state says.
TeamMissionModel::HandIn TeamMissionModel::handIn() const {
  const std::optional<TeamChallengeStateData> s = team_.stateFor(challenge_.id);
  if (!s || !passed()) return HandIn::none;
  if (!s->individual) return HandIn::individual;
  if (!s->team || !s->team->passed) return HandIn::team;
  if (!s->retry) return HandIn::retry;
  return HandIn::none;
}

QString TeamMissionModel::banner() const {
  const std::optional<TeamChallengeStateData> s = team_.stateFor(challenge_.id);
  if (!s || !passed() || s->openHelp() <= 0) return {};
  return QStringLiteral("🔥 Misi Baru! Kamu sudah paham — bantu %1 temanmu yang lagi nyangkut.").arg(s->openHelp());
}

// When the learner has a number, names are not compared, so a request without a number under the
// same name counts as another learner's. When the learner has none, a request that carries a
// number is never own, which keeps a namesake's request apart. With neither number nor name known,
// nothing is own.
bool TeamMissionModel::isOwn(const HelpRequest& request) const {
  if (!myNis_.isEmpty()) return request.fromNis == myNis_;
  // Without a number the server knows the learner by name.
  return request.fromNis.isEmpty() && !myName_.isEmpty() && request.fromName.trimmed() == myName_;
}

QList<TeamMissionModel::HelpRow> TeamMissionModel::helpRows() const {
  QList<HelpRow> rows;
  const std::optional<TeamChallengeStateData> s = team_.stateFor(challenge_.id);
  if (!s) return rows;
  for (const HelpRequest& h : s->helpRequests) {
    if (h.status != kOpen) continue;
    // The learner's own open request stays in the list, only without the offer to help.
    rows << HelpRow{h.id, QStringLiteral("🙋 ") + h.fromName + QStringLiteral(" — ") + helpLabel(h.kind), !isOwn(h)};
  }
  return rows;
}

// Allows one open request per learner: an own request whose status is no longer open does not
// block a new one.
bool TeamMissionModel::canAskHelp() const {
  const std::optional<TeamChallengeStateData> s = team_.stateFor(challenge_.id);
  if (!s) return false;
  for (const HelpRequest& h : s->helpRequests)
    if (h.status == kOpen && isOwn(h)) return false;
  return true;
}

void TeamMissionModel::handInNow() {
  // Worked out again at the press, so a button left over from an older state sends nothing once
  // that step is done.
  const HandIn which = handIn();
  if (which == HandIn::none) return;
  const QString phase = which == HandIn::individual ? kIndividual : which == HandIn::team ? kTeam : kRetry;
  const QString success = which == HandIn::individual ? QStringLiteral("Tercatat! Pikir Sendiri selesai.")
                          : which == HandIn::team     ? QStringLiteral("Mantap! Solusi tim terkirim.")
                                                      : QStringLiteral("Coba Lagi tercatat. Kamu keren!");
  // A hand-in is offered only when passed() holds, which needs a result, so the zeros are never
  // sent from here. The score is the number of passed tests, not a percentage.
  const qint64 score = result_ ? result_->passedCount() : 0;
  const qint64 total = result_ ? result_->tests.size() : 0;
  const QString id = challenge_.id;
  run([this, id, phase, score, total](QObject* context, TeamAccess::ErrorDone done) {
        team_.submitPhase(id, phase, score, total, context, std::move(done));
      },
      success);
}

void TeamMissionModel::help(qint64 requestId) {
  // Only a request offered with "Bantu ✓": never the learner's own.
  bool offered = false;
  // Checked against the current rows: a request closed since the view was drawn is no longer among
  // them, and the call does nothing.
  for (const HelpRow& row : helpRows())
    if (row.id == requestId && row.canHelp) offered = true;
  if (!offered) return;
  const QString id = challenge_.id;
  run([this, id, requestId](QObject* context, TeamAccess::ErrorDone done) {
        team_.resolveHelpRequest(requestId, id, context, std::move(done));
      },
      QStringLiteral("Mantap! Kamu dapat Poin Ngebantu."));
}

void TeamMissionModel::askHelp(const QString& kind) {
  // Only an empty kind is refused; a text outside helpKinds() is passed on as it is.
  if (kind.isEmpty()) return;
  const QString id = challenge_.id;
  run([this, id, kind](QObject* context, TeamAccess::ErrorDone done) {
        team_.createHelpRequest(kind, id, context, std::move(done));
      },
      QStringLiteral("Permintaan dikirim — semoga temanmu segera membantu!"));
}

// A call made while another operation is under way is dropped without a message. The operation has
// to call `done`, since nothing else lowers busy_.
void TeamMissionModel::run(Operation operation, const QString& success) {
  if (busy_) return;
  // Raised before the operation starts, so an answer that comes at once, inside the call, still
  // lowers it last.
  busy_ = true;
  emit changed();
  // The answer is dropped with the model (the section no longer shown).
  operation(this, [this, success](std::optional<QString> code) {
    // Lowered before both signals, so a listener reads the new value and may start the next action
    // from its slot.
    busy_ = false;
    emit changed();
    emit message(messageFor(code, success));
  });
}
