#pragma once
// SumatifTestState: the summative test ("Tes Sumatif") — 30 questions drawn
// at random from the whole quiz database, open once all 30 quiz levels are
// passed. One lives for the whole run in the application scope; its page
// calls load() each time it opens.
//
//   load()            the bank, the lock, the history and the rewards the
//                     first time; later calls read the lock again only
//   startTest()       a new test of at most 30 shuffled questions
//   answerCurrent(i)  records the answer and moves on; the last one ends the
//                     test and saves it
//
// The history is a JSON array of attempts under "sumatif_scores_v1", oldest
// first, rewritten whole after every test. Entries that do not read are
// skipped and the stored text kept under "sumatif_scores_v1.damaged" before
// the next save. A perfect test earns "gold_hero". Notifies at the end of
// load(), after startTest(), after each answer and after the save.

#include <QDate>
#include <QList>
#include <QObject>
#include <optional>

#include "models/quiz/quiz_records.h"
#include "services/quiz/question_bank.h"

class Clock;
class Preferences;
class QuizDatabaseService;
class RewardManager;

class SumatifTestState : public QObject {
  Q_OBJECT
 public:
  static inline const QString kHistoryKey = QStringLiteral("sumatif_scores_v1");
  static inline const QString kDamagedKey = QStringLiteral("sumatif_scores_v1.damaged");
  static constexpr int kQuestionCount = 30;

  SumatifTestState(Preferences& prefs, QuizDatabaseService& database, RewardManager& rewards, Clock& clock, QuizRandom random,
                   QObject* parent = nullptr);

  void load();
  void startTest();
  void answerCurrent(int option);

  const QList<QuizQuestion>& questions() const { return questions_; }
  const QList<QuizQuestion>& currentQuestions() const { return currentQuestions_; }
  const QList<SumatifAttempt>& attempts() const { return attempts_; }
  bool isLoaded() const { return loaded_; }
  int currentIndex() const { return currentIndex_; }
  int score() const { return score_; }
  bool isFinished() const { return isFinished_; }
  bool isLocked() const { return isLocked_; }
  // score / number of current questions x 100; 0 before a test.
  double percentage() const;
  // percentage() as a whole number, halves away from zero (in integers).
  int roundedPercentage() const { return roundedPercent(score_, currentQuestions_.size()); }

 Q_SIGNALS:
  void changed();

 private:
  void readLock();
  void saveAttempt();

  Preferences& prefs_;
  QuizDatabaseService& database_;
  RewardManager& rewards_;
  Clock& clock_;
  QuizRandom random_;

  QList<QuizQuestion> questions_;
  QList<QuizQuestion> currentQuestions_;
  QList<SumatifAttempt> attempts_;
  std::optional<QString> damagedHistory_;
  bool loaded_ = false;
  int currentIndex_ = 0;
  int score_ = 0;
  bool isFinished_ = false;
  bool isLocked_ = true;
};

// The grade of a rounded percentage: "A" from 90, "B" from 75, "C" from 60, "D" below.
struct SumatifGrade {
  QString letter;
  QString message;
};
SumatifGrade sumatifGrade(int percent);
// A date as day/month/year without leading zeros ("5/3/2026").
QString sumatifDateText(const QDate& date);
// "27/30 (90%) 5/3/2026"
QString sumatifHistoryRow(const SumatifAttempt& attempt);
// The report a student sends to the teacher.
QString sumatifShareText(int score, int total, int percent, const QString& grade, const QDate& date);
