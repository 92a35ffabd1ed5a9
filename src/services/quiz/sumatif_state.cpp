/*
 * Runs a summative test drawn at random from the whole bank and formats its results as text.
 * load() reads the questions, the lock and the history; startTest() picks the questions, and
 * answerCurrent() scores and advances until the last answer ends the test and saveAttempt() stores
 * it. The lock follows the passed levels counted by the quiz database. The free functions at the
 * end turn score, percentage and date into the grade, the history row and the share message.
 */
#include "services/quiz/sumatif_state.h"

#include <algorithm>

#include "models/rewards.h"
#include "services/core/clock.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"
#include "services/quiz/quiz_database.h"

SumatifTestState::SumatifTestState(Preferences& prefs, QuizDatabaseService& database, RewardManager& rewards, Clock& clock,
                                   QuizRandom random, QObject* parent)
    : QObject(parent), prefs_(prefs), database_(database), rewards_(rewards), clock_(clock), random_(std::move(random)) {}

// A failed read keeps the previous lock value, so a database error neither opens nor closes the
// test.
void SumatifTestState::readLock() {
  const qv::Expected<bool> all = database_.allLevelsPassed();
  if (all) isLocked_ = !*all;
  else qCWarning(lcStorage).noquote() << QStringLiteral("Sumatif DB load error: ") + all.error();
}

void SumatifTestState::load() {
  if (loaded_) {
    // Levels passed since the first load open the test without a restart.
    const bool before = isLocked_;
    readLock();
    if (isLocked_ != before) Q_EMIT changed();
    return;
  }
  if (const qv::Expected<QList<QVariantMap>> rows = database_.getAllQuestions()) {
    for (const QVariantMap& row : *rows) {
      const qv::Expected<QuizQuestion> q = QuizQuestion::fromMap(row);
      if (q) questions_ << *q;
      else qCWarning(lcStorage).noquote() << QStringLiteral("Sumatif DB load error: ") + q.error();
    }
  } else {
    qCWarning(lcStorage).noquote() << QStringLiteral("Sumatif DB load error: ") + rows.error();
  }
  readLock();

  if (const std::optional<Json> raw = prefs_.rawValue(kHistoryKey)) {
    std::optional<Json> list;
    if (raw->is_string()) list = qv::tryParseJson(QByteArray::fromStdString(raw->get<std::string>()));
    // One unreadable entry is enough to clear this flag: readable entries still load, and the full
    // stored text is kept aside for saveAttempt().
    bool whole = list && list->is_array();
    if (whole) {
      for (const Json& entry : *list) {
        const qv::Expected<SumatifAttempt> a = SumatifAttempt::fromJson(entry);
        if (a) attempts_ << *a;
        else whole = false;
      }
    }
    if (!whole) {
      damagedHistory_ = raw->is_string() ? qv::toQString(raw->get<std::string>()) : qv::dumpJsonString(*raw);
      qCWarning(lcStorage).noquote() << QStringLiteral("Sumatif history read in part");
    }
  }
  rewards_.load();
  loaded_ = true;
  Q_EMIT changed();
}

void SumatifTestState::startTest() {
  currentQuestions_ = questions_;
  // Shuffling a copy and cutting it gives a sample that draws no bank entry twice; a bank smaller
  // than kQuestionCount gives a shorter test.
  std::shuffle(currentQuestions_.begin(), currentQuestions_.end(), random_);
  if (currentQuestions_.size() > kQuestionCount) currentQuestions_.resize(kQuestionCount);
  currentIndex_ = 0;
  score_ = 0;
  isFinished_ = false;
  Q_EMIT changed();
}

void SumatifTestState::answerCurrent(int option) {
  if (isFinished_ || currentQuestions_.isEmpty()) return;
  if (currentIndex_ < currentQuestions_.size() && option == currentQuestions_[currentIndex_].correctIndex) ++score_;
  if (currentIndex_ + 1 < currentQuestions_.size()) {
    ++currentIndex_;
    Q_EMIT changed();
    return;
  }
  // currentIndex_ stays on the last question here, so isFinished_ is what marks the end and blocks
  // further answers.
  isFinished_ = true;
  Q_EMIT changed();
  saveAttempt();
}

void SumatifTestState::saveAttempt() {
  const SumatifAttempt attempt{score_, int(currentQuestions_.size()), clock_.now()};
  attempts_ << attempt;
  if (damagedHistory_) {
    prefs_.setString(kDamagedKey, *damagedHistory_);
    damagedHistory_.reset();
  }
  Json list = Json::array();
  for (const SumatifAttempt& a : std::as_const(attempts_)) list.push_back(a.toJson());
  prefs_.setString(kHistoryKey, qv::dumpJsonString(list));
  // The check on total keeps an empty test from counting as perfect, since 0 >= 0 holds.
  if (attempt.total > 0 && attempt.score >= attempt.total) rewards_.award(RewardManager::kGoldHero);
  // The page shows the reward's banner once it is held.
  Q_EMIT changed();
}

// Divides by the whole test, not by the answers given so far: 10 right out of 40 is 25.0 even
// halfway through.
double SumatifTestState::percentage() const {
  return currentQuestions_.isEmpty() ? 0.0 : double(score_) * 100.0 / double(currentQuestions_.size());
}

// The limits are inclusive and tested from the top down: 90 gives A, 89 and 75 give B, 74 gives C
// and 59 gives D.
SumatifGrade sumatifGrade(int percent) {
  if (percent >= 90) return {QStringLiteral("A"), QStringLiteral("Luar biasa!")};
  if (percent >= 75) return {QStringLiteral("B"), QStringLiteral("Baik! Tingkatkan lagi.")};
  if (percent >= 60) return {QStringLiteral("C"), QStringLiteral("Cukup, perlu belajar lagi.")};
  return {QStringLiteral("D"), QStringLiteral("Perlu banyak belajar.")};
}

// No leading zeros: 9 March is written as 9/3 and then the year.
QString sumatifDateText(const QDate& date) { return date.toString(QStringLiteral("d/M/yyyy")); }

QString sumatifHistoryRow(const SumatifAttempt& attempt) {
  return QStringLiteral("%1/%2 (%3%) %4")
      .arg(attempt.score)
      .arg(attempt.total)
      .arg(roundedPercent(attempt.score, attempt.total))
      .arg(sumatifDateText(attempt.timestamp.date()));
}

// percent and grade are taken as given, so the caller must derive them from the same score and
// total.
QString sumatifShareText(int score, int total, int percent, const QString& grade, const QDate& date) {
  const QString rule = QString(15, QChar(0x2501));
  return QStringLiteral("📝 *Hasil Tes Sumatif - Quorvane*\n") + rule + u'\n' +
         QStringLiteral("Nilai: %1/%2\n").arg(score).arg(total) + QStringLiteral("Persentase: %1%\n").arg(percent) +
         QStringLiteral("Grade: ") + grade + u'\n' + QStringLiteral("Tanggal: ") + sumatifDateText(date) + u'\n' + rule + u'\n' +
         QStringLiteral("*Catatan Guru:* ") + QString(17, u'_') + u'\n';
}
