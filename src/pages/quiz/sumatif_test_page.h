#pragma once
// SumatifTestPage ("Tes Sumatif"): the closing test of 30 questions drawn
// from the whole quiz bank, open once all 30 quiz levels are passed. Four
// views follow the application's SumatifTestState: locked, start (with the
// last result), the question being answered (no right-or-wrong marks) and
// the result with its grade, the reward banner, the report copied for the
// teacher, a new test and the recent history. Opening the page loads the
// state (the first time) or reads the lock again.
//
// Keys: A-D answer, Enter starts a test from the start view, Escape closes.

#include <QList>
#include <QWidget>

class AppScope;
class OptionTile;
class ProgressStrip;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QuizBigButton;
class QVBoxLayout;
class SumatifTestState;
class TextCard;

class SumatifTestPage : public QWidget {
  Q_OBJECT
 public:
  enum class View { locked, start, test, result };

  explicit SumatifTestPage(AppScope& scope, QWidget* parent = nullptr);

  View view() const { return view_; }
  QString lastResultText() const;       // "" when the card is hidden
  QString progressText() const;
  QList<OptionTile*> options() const { return options_; }
  QString percentText() const;
  QString gradeText() const;
  QString scoreLine() const;
  QString messageText() const;
  bool goldBannerShown() const;
  QStringList historyRows() const { return historyRows_; }
  QuizBigButton* startButton() const { return start_; }
  QuizBigButton* shareButton() const { return share_; }
  QPushButton* retryButton() const { return retry_; }
  // The share button's action: copies the report and says so.
  void shareResult();

 private:
  void refresh();
  void buildLocked();
  void buildStart();
  void buildTest();
  void buildResult();
  void showStart();
  void showTest();
  void showResult();
  void onKey(int key);
  void closePage();
  QWidget* page(const char* name, QVBoxLayout** column, int maxWidth);

  AppScope& scope_;
  SumatifTestState& state_;
  View view_ = View::locked;
  QStackedWidget* stack_;
  QScrollArea* lockedView_;
  QScrollArea* startView_;
  QScrollArea* testView_;
  QScrollArea* resultView_;
  // start
  QWidget* lastCard_;
  QLabel* lastResult_;
  QuizBigButton* start_;
  // test
  ProgressStrip* progress_;
  QLabel* progressLabel_;
  TextCard* question_;
  QVBoxLayout* optionColumn_;
  QWidget* testPage_;
  QList<OptionTile*> options_;
  // result
  QWidget* gradeBadge_;
  QLabel* scoreLine_;
  QLabel* message_;
  QLabel* banner_;
  QuizBigButton* share_;
  QPushButton* retry_;
  QWidget* historyBox_;
  QVBoxLayout* historyColumn_;
  QStringList historyRows_;
  QList<QWidget*> historyLabels_;
};
