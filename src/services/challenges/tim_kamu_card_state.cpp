/*
 * Supplies the team card from the service's state, read anew on each call, and sends create and
 * join requests through run(), one at a time. start() sends queued requests and reports a refusal
 * that appears meanwhile. changed() follows both the service's state and busy_, so a view needs
 * only that signal to refresh.
 */
#include "services/challenges/tim_kamu_card_state.h"

#include "services/classroom/team_access.h"

// Codes outside the table get the general text. "offline" has its own wording because the request
// is kept and sent later, not lost.
QString TimKamuCardState::errorMessage(const QString& code) {
  static const QList<QPair<QString, QString>> table = {
      {QStringLiteral("no_identity"), QStringLiteral("Masuk dengan kode kelas dulu ya.")},
      {QStringLiteral("invalid_params"), QStringLiteral("Isian belum benar.")},
      {QStringLiteral("name_taken"), QStringLiteral("Nama tim sudah dipakai di kelasmu.")},
      {QStringLiteral("team_not_found"), QStringLiteral("Kode gabung tidak ditemukan.")},
      {QStringLiteral("team_full"), QStringLiteral("Tim itu sudah penuh.")},
      {QStringLiteral("already_in_team"), QStringLiteral("Kamu sudah punya tim.")},
      {QStringLiteral("offline"), QStringLiteral("Belum ada internet — permintaan disimpan, menyusul saat online.")},
      {QStringLiteral("rate_limited"), QStringLiteral("Terlalu sering. Coba sebentar lagi.")},
  };
  for (const auto& [key, text] : table)
    if (key == code) return text;
  return QStringLiteral("Gagal. Coba lagi.");
}

TimKamuCardState::TimKamuCardState(TeamAccess& team, QObject* parent) : QObject(parent), team_(team) {
  team_.load();
  nis_ = team_.studentNis();
  // Connected last, so a stateChanged sent while load() runs is not passed on.
  connect(&team_, &TeamAccess::stateChanged, this, &TimKamuCardState::changed);
}

void TimKamuCardState::start() {
  // A copy taken before the sync, to tell a new refusal from an old one: nothing before and
  // "team_full" after gives a message, "team_full" both times gives none.
  const std::optional<QString> before = team_.state().lastError;
  team_.syncNow(this, [this, before](bool) {
    // A queued request the server refused just now: the learner made it
    // offline and learns of the refusal here.
    const std::optional<QString>& after = team_.state().lastError;
    if (after && after != before) emit message(errorMessage(*after));
  });
}

const std::optional<TeamInfo>& TimKamuCardState::team() const { return team_.state().team; }

QList<TimKamuCardState::MemberLine> TimKamuCardState::members() const {
  QList<MemberLine> out;
  const std::optional<TeamInfo>& t = team();
  if (!t) return out;
  for (const TeamMember& m : t->members) {
    // Without the test for an empty number, a learner who has none would be matched with every
    // member whose number is empty.
    const bool me = !nis_.isEmpty() && m.nis == nis_;
    out << MemberLine{m.name + (me ? QStringLiteral(" (kamu)") : QString()), m.role == u"ketua"};
  }
  return out;
}

bool TimKamuCardState::waiting() const { return team_.state().queued >= 1; }

void TimKamuCardState::createTeam(const QString& name) {
  // Outer spaces are cut before sending, so " Elang " is created as "Elang".
  const QString trimmed = name.trimmed();
  run([this, trimmed](QObject* context, std::function<void(std::optional<QString>)> done) {
    team_.createTeam(trimmed, context, std::move(done));
  });
}

void TimKamuCardState::joinTeam(const QString& code) {
  const QString trimmed = code.trimmed();
  run([this, trimmed](QObject* context, std::function<void(std::optional<QString>)> done) {
    team_.joinTeam(trimmed, context, std::move(done));
  });
}

// A second request while one is under way is dropped silently, and busy_ falls only when the
// operation calls its callback.
void TimKamuCardState::run(std::function<void(QObject*, std::function<void(std::optional<QString>)>)> operation) {
  if (busy_) return;
  busy_ = true;
  emit changed();
  operation(this, [this](std::optional<QString> code) {
    // Lowered before the signals, so a slot of message() can already start another request.
    busy_ = false;
    emit changed();
    emit message(code ? errorMessage(*code) : kSaved);
  });
}
