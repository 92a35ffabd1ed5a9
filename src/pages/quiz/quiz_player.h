#pragma once
// QuizPlayer: plays the level in progress of the quiz state — the question
// with its options, one answer, the feedback with the explanation, the next
// button — and after the last question the result with the next step (the
// next level, a retry, or back to the list). It keeps only its animations;
// everything it shows comes from QuizState, which it follows.
//
// Wide (from 900 px) it has its own "Kembali ke Daftar" row and level chip;
// narrow, the page's bar carries them. Keys (through the page): A-D answer,
// Enter presses the button that shows.

#include <QWidget>

class AppScope;
class LevelChip;
class OptionTile;
class ProgressStrip;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QuizBigButton;
class QuizState;
class QVBoxLayout;
class ScoreCircle;
class ConfettiBand;
class TextCard;

class QuizPlayer : public QWidget {
  Q_OBJECT
 public:
  QuizPlayer(AppScope& scope, QuizState& quiz, bool wide, QWidget* parent = nullptr);

  // Keyboard: answers with option `index` when it can; presses the button
  // shown (next question, result's step). True when something happened.
  bool answerKey(int index);
  bool pressOn();

  // What the view shows (tests, qrv shot).
  bool showsResult() const;
  QString progressText() const;
  QString scoreText() const;
  QList<OptionTile*> options() const { return options_; }
  TextCard* questionCard() const { return question_; }
  TextCard* feedback() const { return feedback_; }
  QuizBigButton* nextButton() const { return next_; }
  QString resultTitle() const;
  QString resultCount() const;
  QString resultMessage() const;
  QuizBigButton* resultButton() const { return resultButton_; }
  QPushButton* backToList() const { return backToList_; }
  bool confettiShown() const;

  void refresh();
  void applyTheme();

 private:
  void buildQuestionView();
  void buildResultView();
  void showQuestion();
  void showResult();
  void choose(int index);
  void runResultStep();

  AppScope& scope_;
  QuizState& quiz_;
  bool wide_;
  int lastQuestionIndex_ = -1;
  bool resultShown_ = false;
  QStackedWidget* stack_;
  // question view
  QScrollArea* questionScroll_;
  QWidget* questionPage_;
  QPushButton* backToList_ = nullptr;
  LevelChip* chip_ = nullptr;
  ProgressStrip* progress_;
  QLabel* scorePill_;
  QLabel* progressLabel_;
  TextCard* question_;
  QVBoxLayout* optionColumn_;
  QList<OptionTile*> options_;
  TextCard* feedback_;
  QuizBigButton* next_;
  // result view
  QScrollArea* resultScroll_;
  QWidget* resultPage_;
  ConfettiBand* confetti_;
  ScoreCircle* circle_;
  QLabel* resultTitle_;
  QLabel* resultCount_;
  QLabel* resultMessage_;
  QuizBigButton* resultButton_;
};
