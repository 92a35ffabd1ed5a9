#pragma once
// "Ulangan Harian": the teacher-released exam of one tutorial phase, a view
// over PhaseQuizController. The gate checks the token and shows the server
// state; then the downloaded questions one at a time (options, two columns
// to pair, items to order, an essay field), each judged at once; then the
// result with the upload's outcome. Its own dark look, whatever the theme;
// Indonesian only.
//
// Keys: Enter submits the token, moves on ("Lanjut"/"Selesai") or checks an
// essay; 1-9 pick an option of a multiple-choice question; Esc closes.

#include <functional>

#include "widgets/dark_look.h"

class AppScope;
class PhaseQuizController;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

struct PhaseQuizArgs {
  QString lang;       // "dart", "python", "c", "cpp", "pascal"
  QString langLabel;  // "Dart", "Python", ...
  int phaseIndex = 0;
  QString phaseTitle;
  std::function<void()> onFinished;
};

class PhaseQuizPage : public dark_look::DarkScreen {
  Q_OBJECT
 public:
  PhaseQuizPage(AppScope& scope, PhaseQuizArgs args, QWidget* parent = nullptr);

  PhaseQuizController& controller() { return *controller_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void leave() override { close(); }

 private:
  void render();
  QWidget* buildGate();
  QWidget* buildBankError();
  QWidget* buildQuestion();
  QWidget* buildResult();
  void close();

  AppScope& scope_;
  PhaseQuizArgs args_;
  PhaseQuizController* controller_;
  QPlainTextEdit* essayField_ = nullptr;
  int lastIndex_ = -1;
};
