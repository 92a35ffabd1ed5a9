/*
 * Runs the levelled module quiz in memory and records each finished level. load() fills the
 * question list and the attempt history once; startQuiz() copies one level's questions into the
 * running state, and selectAnswer() and nextQuestion() then work through them until the index
 * passes the last question and saveAttempt() runs. The history in attempts_ decides which levels
 * are passed and unlocked here, while the database receives a separate flag per level. Preferences
 * hold the history as text between runs.
 */
#include "services/quiz/quiz_state.h"

#include "models/progress_model.h"
#include "models/rewards.h"
#include "services/core/clock.h"
#include "services/core/logging.h"
#include "services/core/preferences.h"
#include "services/quiz/quiz_database.h"

QuizState::QuizState(Preferences& prefs, QuizDatabaseService& database, RewardManager& rewards, ProgressTracker* progress,
                     Clock& clock, QuizRandom random, QObject* parent)
    : QObject(parent),
      prefs_(prefs),
      database_(database),
      rewards_(rewards),
      progress_(progress),
      clock_(clock),
      random_(std::move(random)) {}

void QuizState::load() {
  // A second call while the first runs, or after it, does nothing.
  if (loaded_ || loading_) return;
  loading_ = true;

  const qv::Expected<QList<QVariantMap>> rows = database_.getAllQuestions();
  if (!rows) {
    qCWarning(lcStorage).noquote() << QStringLiteral("DB init error: ") + rows.error() +
                                          QStringLiteral(" — falling back to in-memory questions");
  } else {
    for (const QVariantMap& row : *rows) {
      const qv::Expected<QuizQuestion> q = QuizQuestion::fromMap(row);
      if (q) questions_ << *q;
      else qCWarning(lcStorage).noquote() << QStringLiteral("DB init error: row %1: ").arg(row.value(QStringLiteral("id")).toString()) + q.error();
    }
  }
  // Empty after a failed read, an empty table or rows that all failed to parse; the fallback
  // questions then get ids from 1 upwards.
  if (questions_.isEmpty()) {
    fallback_ = true;
    const QList<SeedQuestion> bank = fallbackBank_ ? fallbackBank_(random_) : question_bank::generateAllQuestions(random_);
    for (int i = 0; i < bank.size(); ++i) questions_ << QuizQuestion::fromSeed(bank[i], i + 1);
  }

  if (const std::optional<Json> raw = prefs_.rawValue(kAttemptsKey)) {
    if (raw->is_string()) {
      attempts_ << parseAttempts(qv::toQString(raw->get<std::string>()));
    } else {
      // A value that is not a string cannot be split into attempts, so it is kept as JSON text for
      // kDamagedKey.
      damagedHistory_ = qv::dumpJsonString(*raw);
      qCWarning(lcStorage).noquote() << QStringLiteral("Failed to parse quiz attempts: not a text");
    }
  }

  rewards_.load();
  loaded_ = true;
  loading_ = false;
  Q_EMIT changed();
}

// Blank pieces are skipped without counting as damage, so an empty stored text gives an empty
// history. Of three pieces with one unreadable, two are returned, and the whole text goes to
// damagedHistory_, not just the bad piece.
QList<QuizAttempt> QuizState::parseAttempts(const QString& text) {
  QList<QuizAttempt> list;
  bool damaged = false;
  const QDateTime now = clock_.now();
  for (const QString& piece : text.split(u'|')) {
    if (piece.trimmed().isEmpty()) continue;
    QString error;
    const std::optional<Json> json = qv::tryParseJson(piece.toUtf8(), &error);
    if (!json) {
      damaged = true;
      qCWarning(lcStorage).noquote() << QStringLiteral("Failed to parse quiz attempts: ") + error;
      continue;
    }
    const qv::Expected<QuizAttempt> attempt = QuizAttempt::fromJson(*json, now);
    if (!attempt) {
      damaged = true;
      qCWarning(lcStorage).noquote() << QStringLiteral("Failed to parse quiz attempts: ") + attempt.error();
      continue;
    }
    list << *attempt;
  }
  if (damaged) damagedHistory_ = text;
  return list;
}

bool QuizState::startQuiz(int moduleId, int level) {
  // Both refusals come before any field is written, so a level already in progress carries on
  // unchanged.
  if (!isLevelUnlocked(moduleId, level)) return false;
  QList<QuizQuestion> level_questions = questionsForModuleLevel(moduleId, level);
  if (level_questions.isEmpty()) {
    qCWarning(lcStorage).noquote() << QStringLiteral("Warning: No questions found for module %1 level %2. Total loaded questions: %3")
                                          .arg(moduleId)
                                          .arg(level)
                                          .arg(questions_.size());
    return false;
  }
  currentModule_ = moduleId;
  currentLevel_ = level;
  currentIndex_ = 0;
  selectedAnswer_.reset();
  isAnswered_ = false;
  score_ = 0;
  currentQuestions_ = std::move(level_questions);
  Q_EMIT changed();
  return true;
}

void QuizState::selectAnswer(int index) {
  if (isAnswered_ || !currentModule_ || currentIndex_ >= currentQuestions_.size()) return;
  selectedAnswer_ = index;
  isAnswered_ = true;
  if (index == currentQuestions_[currentIndex_].correctIndex) ++score_;
  Q_EMIT changed();
}

// An answer is not required: a skipped question adds nothing to score_ but still counts in the
// attempt's total.
void QuizState::nextQuestion() {
  // Also stops a further call after the last question, which would save the attempt twice.
  if (currentIndex_ >= currentQuestions_.size()) return;
  ++currentIndex_;
  selectedAnswer_.reset();
  isAnswered_ = false;
  const bool finished = currentIndex_ >= currentQuestions_.size();
  // Saved before the signal, so listeners already see the attempt and the level it unlocks.
  if (finished) saveAttempt();
  Q_EMIT changed();
}

void QuizState::reset() {
  currentModule_.reset();
  currentLevel_ = 1;
  currentIndex_ = 0;
  selectedAnswer_.reset();
  isAnswered_ = false;
  score_ = 0;
  currentQuestions_.clear();
  Q_EMIT changed();
}

void QuizState::saveAttempt() {
  if (!currentModule_) return;
  const QuizAttempt attempt{*currentModule_, currentLevel_, score_, int(currentQuestions_.size()), clock_.now()};
  attempts_ << attempt;

  // The whole history from memory, so no attempt is lost to an interleaved
  // save and a damaged stored text heals (its raw form kept aside first).
  if (damagedHistory_) {
    prefs_.setString(kDamagedKey, *damagedHistory_);
    damagedHistory_.reset();
  }
  QStringList pieces;
  pieces.reserve(attempts_.size());
  for (const QuizAttempt& a : std::as_const(attempts_)) pieces << qv::dumpJsonString(a.toJson());
  prefs_.setString(kAttemptsKey, pieces.join(u'|'));

  if (progress_) progress_->saveQuizScore(attempt.moduleId, attempt.score, attempt.total);

  const bool passed = attempt.perfect();
  // By now the attempt is in attempts_ and handed to preferences, so a failed flag write does not
  // take back the level it unlocked.
  const qv::Expected<bool> written = database_.setLevelPassed(attempt.moduleId, attempt.level, passed);
  if (!written) {
    qCWarning(lcStorage).noquote() << QStringLiteral("Failed to save quiz attempt: ") + written.error();
    return;  // the caller notifies
  }
  if (passed) rewards_.award(RewardManager::rewardIdForLevel(attempt.level));
}

// Looks only at the level directly before: level 3 needs a perfect attempt at level 2, whatever
// level 1 shows.
bool QuizState::isLevelUnlocked(int moduleId, int level) const {
  if (level == 1) return true;
  return isLevelPassed(moduleId, level - 1);
}

// One perfect attempt is enough, so a later, weaker one does not lock the next level again.
bool QuizState::isLevelPassed(int moduleId, int level) const {
  return std::any_of(attempts_.cbegin(), attempts_.cend(),
                     [&](const QuizAttempt& a) { return a.moduleId == moduleId && a.level == level && a.perfect(); });
}

int QuizState::passedLevelCount(int moduleId) const {
  int count = 0;
  for (int level = 1; level <= 5; ++level) count += isLevelPassed(moduleId, level) ? 1 : 0;
  return count;
}

int QuizState::bestScoreForModuleLevel(int moduleId, int level) const {
  int best = 0;
  // Attempts of 8/20 and 15/20 give 75, the better of the two.
  for (const QuizAttempt& a : attempts_)
    if (a.moduleId == moduleId && a.level == level) best = std::max(best, roundedPercent(a.score, a.total));
  return best;
}

// The order of questions_ is kept, so a level is asked in the same order each time during a run.
QList<QuizQuestion> QuizState::questionsForModuleLevel(int moduleId, int level) const {
  QList<QuizQuestion> list;
  for (const QuizQuestion& q : questions_)
    if (q.moduleId == moduleId && q.level == level) list << q;
  return list;
}
