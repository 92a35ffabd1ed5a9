#pragma once
// The state of one phase exam page: the gate (server state, token check,
// the name the teacher's records need), the download and shuffle, answering
// and judging one question at a time, and the end of a run (best score,
// the opener's callback, the upload, the gamification record). The page
// (pages/tutorial/phase_quiz_page.h) is a view over it.
//
// The server goes through QuizServerClient; the dialogs, the stored
// progress, the practice page and the badges go through Hooks, which the
// page fills and tests replace. Every server answer is taken only while the
// controller lives and only by the step that asked for it: an answer that
// arrives after a later download, a restart or a new upload changes nothing.

#include <QObject>
#include <QRandomGenerator>
#include <functional>
#include <optional>

#include "models/phase_quiz.h"
#include "services/core/json.h"
#include "services/gamification/gamification_state.h"
#include "services/platform/quiz_server_client.h"

class PhaseQuizController : public QObject {
  Q_OBJECT
 public:
  struct Hooks {
    // The profile dialog, given the class code, endpoint, name and number to
    // show; answers the four fields, or nullopt when cancelled.
    std::function<void(const ClassSettings& shown, std::function<void(std::optional<ClassSettings>)> done)> askProfile;
    // Opens the practice page; absent while it cannot be opened.
    std::function<void()> openPractice;
    // Stores the best score of the phase with the exam's question count.
    std::function<void(int score, int total)> storeBestScore;
    // The opener's callback, once at the end of every run.
    std::function<void()> finished;
    // Records the quiz; the badges newly earned.
    std::function<QList<GamificationBadge>(int score, int total)> recordQuiz;
    std::function<void(const QList<GamificationBadge>&)> showBadges;
  };

  enum class View { gate, loading, bankError, question, result };

  PhaseQuizController(QString lang, int phaseIndex, Hooks hooks, QObject* parent = nullptr);

  // Reads the server state (the page calls it when it opens).
  void start();
  // A fixed seed for the shuffle (tests, qrv); otherwise a random one.
  void setSeed(quint32 seed) { random_.seed(seed); }

  // ---- gate -------------------------------------------------------------------------
  void unlock(const QString& token);
  void openSettings();
  void openPractice();
  bool practiceAvailable() const { return bool(hooks_.openPractice); }
  void loadBank();

  // ---- run --------------------------------------------------------------------------
  void answerPg(int option);
  void tapLeft(int left);
  void tapRight(int right);
  void tapSortItem(int item);
  void setEssayInput(const QString& text);
  void answerEssay();
  // Counts a question that offers nothing to answer as wrong.
  void skip();
  void next();
  void restart();
  // Sends the last run's answers again after a failed upload.
  void resend();

  // ---- state ------------------------------------------------------------------------
  View view() const;
  const QString& lang() const { return lang_; }
  int phaseNo() const { return phaseIndex_ + 1; }
  bool checkingServer() const { return checkingServer_; }
  bool verifying() const { return verifying_; }
  const std::optional<QString>& lockMessage() const { return lockMessage_; }
  const std::optional<QString>& classCode() const { return classCode_; }
  const std::optional<QuizTokenState>& tokenState() const { return tokenState_; }

  int count() const { return int(questions_.size()); }
  int index() const { return index_; }
  const PhaseQuizQuestion& question() const { return questions_[index_]; }
  const QList<PhaseQuizQuestion>& questions() const { return questions_; }
  const QList<PhaseQuizQuestion>& bank() const { return bank_; }
  const QList<int>& bankIndex() const { return bankIndex_; }
  const QList<QList<int>>& permutations() const { return permutations_; }
  const QList<Json>& answers() const { return answers_; }
  bool answered() const { return answered_; }
  int score() const { return score_; }
  std::optional<int> selectedOption() const { return selectedOption_; }
  std::optional<int> selectedLeft() const { return selectedLeft_; }
  const QList<std::optional<int>>& matchAssignment() const { return matchAssignment_; }
  const QList<int>& sortPicks() const { return sortPicks_; }
  const QString& essayInput() const { return essayInput_; }
  // The judged answer of the shown question; nullopt before it is answered.
  std::optional<bool> currentCorrect() const;
  // Whether the shown question can only be skipped.
  bool mustSkip() const;

  std::optional<int> finalScore() const { return finalScore_; }
  bool passed() const;
  // Absent while the upload is under way.
  std::optional<bool> uploaded() const { return uploaded_; }
  bool uploading() const { return uploading_; }
  // The answers as last uploaded, in the server's order.
  const Json& lastUpload() const { return lastUpload_; }

 Q_SIGNALS:
  void changed();

 private:
  void refreshServerState(std::function<void()> then = {});
  void prepareExam();
  void ensureProfile(const ClassSettings& shown, std::function<void()> then);
  void beginQuestion();
  void record(const Json& answer);
  void finishRun();
  void upload();

  QString lang_;
  int phaseIndex_;
  Hooks hooks_;
  QRandomGenerator random_{QRandomGenerator::securelySeeded()};

  bool showGate_ = true;
  std::optional<QString> lockMessage_;
  bool verifying_ = false;
  std::optional<QString> classCode_;
  std::optional<QuizTokenState> tokenState_;
  bool checkingServer_ = true;
  bool loadingBank_ = false;
  bool bankError_ = false;
  bool profileOpen_ = false;

  QList<PhaseQuizQuestion> bank_, questions_;
  QList<int> bankIndex_;
  QList<QList<int>> permutations_;
  QList<Json> answers_;
  int index_ = 0;
  std::optional<int> selectedOption_;
  bool answered_ = false;
  int score_ = 0;
  std::optional<int> finalScore_;
  std::optional<bool> uploaded_;
  bool uploading_ = false;
  Json lastUpload_;
  std::optional<int> selectedLeft_;
  QList<std::optional<int>> matchAssignment_;
  QList<int> sortPicks_;
  QString essayInput_;

  // Which request an answer belongs to: each new server state read,
  // download and upload counts up, and an older answer is dropped.
  int stateEpoch_ = 0, bankEpoch_ = 0, uploadEpoch_ = 0;
};
