#pragma once
// QuizState: the interactive module quiz — every question of the bank, the
// history of finished level attempts and the level being played. One lives
// for the whole run in the application scope; the splash loads it after the
// modules (StartupStage::quizzes), and the quiz page and its player read it
// and change it through the operations below. Every change sends changed().
//
//   load()                 the bank from the quiz database (the in-memory bank
//                          when the database fails or is empty), the history,
//                          the earned rewards; once per run
//   startQuiz(m, L)        plays a level; refuses a locked level or one without questions
//   selectAnswer(i)        the first answer to the shown question counts
//   nextQuestion()         on to the next; after the last one the attempt is saved
//   reset()                no level in progress (nothing recorded)
//
// A level is unlocked when it is level 1 or when an attempt at the level
// before it had every answer right. Saving an attempt stores the whole
// history under "quiz_attempts_v2" (JSON objects joined by "|", oldest
// first), writes the level's passed flag to the database (a perfect attempt
// 1, any other 0), awards the level's reward on a perfect attempt and gives
// the score to the progress tracker. A stored history that reads only in part
// keeps what reads; its raw text is kept under "quiz_attempts_v2.damaged"
// before the next save writes a clean list.

#include <QList>
#include <QObject>
#include <optional>

#include "models/quiz/quiz_records.h"
#include "services/quiz/question_bank.h"

class Clock;
class Preferences;
class ProgressTracker;
class QuizDatabaseService;
class RewardManager;

class QuizState : public QObject {
  Q_OBJECT
 public:
  static inline const QString kAttemptsKey = QStringLiteral("quiz_attempts_v2");
  static inline const QString kDamagedKey = QStringLiteral("quiz_attempts_v2.damaged");

  // `progress` may be null (no tracker to inform). `fallbackBank` gives the
  // in-memory bank (the built-in one when left empty).
  QuizState(Preferences& prefs, QuizDatabaseService& database, RewardManager& rewards, ProgressTracker* progress,
            Clock& clock, QuizRandom random, QObject* parent = nullptr);

  void setFallbackBank(std::function<QList<SeedQuestion>(QuizRandom&)> bank) { fallbackBank_ = std::move(bank); }

  void load();
  bool startQuiz(int moduleId, int level);
  void selectAnswer(int index);
  void nextQuestion();
  void reset();

  bool isLevelUnlocked(int moduleId, int level) const;
  // A perfect attempt of the level exists.
  bool isLevelPassed(int moduleId, int level) const;
  // The number of passed levels of the module (0..5).
  int passedLevelCount(int moduleId) const;
  // The best whole percentage among the level's attempts; 0 without attempts.
  int bestScoreForModuleLevel(int moduleId, int level) const;
  QList<QuizQuestion> questionsForModuleLevel(int moduleId, int level) const;

  const QList<QuizQuestion>& questions() const { return questions_; }
  const QList<QuizAttempt>& attempts() const { return attempts_; }
  bool isLoaded() const { return loaded_; }
  std::optional<int> currentModule() const { return currentModule_; }
  int currentLevel() const { return currentLevel_; }
  int currentIndex() const { return currentIndex_; }
  std::optional<int> selectedAnswer() const { return selectedAnswer_; }
  bool isAnswered() const { return isAnswered_; }
  int score() const { return score_; }
  const QList<QuizQuestion>& currentQuestions() const { return currentQuestions_; }
  // All questions of the level in progress have been passed.
  bool isFinished() const { return currentModule_ && currentIndex_ >= currentQuestions_.size(); }
  // Whether the in-memory bank is used (the database failed or was empty).
  bool usesFallbackBank() const { return fallback_; }

 Q_SIGNALS:
  void changed();

 private:
  void saveAttempt();
  QList<QuizAttempt> parseAttempts(const QString& text);

  Preferences& prefs_;
  QuizDatabaseService& database_;
  RewardManager& rewards_;
  ProgressTracker* progress_;
  Clock& clock_;
  QuizRandom random_;
  std::function<QList<SeedQuestion>(QuizRandom&)> fallbackBank_;

  QList<QuizQuestion> questions_;
  QList<QuizAttempt> attempts_;
  bool loaded_ = false;
  bool loading_ = false;
  bool fallback_ = false;
  std::optional<QString> damagedHistory_;  // the stored text, until the next save keeps it aside
  std::optional<int> currentModule_;
  int currentLevel_ = 1;
  int currentIndex_ = 0;
  std::optional<int> selectedAnswer_;
  bool isAnswered_ = false;
  int score_ = 0;
  QList<QuizQuestion> currentQuestions_;
};
