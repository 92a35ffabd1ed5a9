#pragma once
// "Tugas Praktik": the practice tasks of one tutorial phase in one language,
// a view over PracticePageController. The gate checks the token and shows
// the server's state; then the task list; then the work on one task: the
// template in the code editor with its locked part, the free run, the local
// test run and the upload; then the result. Its own dark look, whatever the
// theme; Indonesian only.
//
// The code editor is made once per task id and template version and stays
// while the view is rebuilt, so nothing typed is lost when an upload fails.
//
// Keys: Enter in the token field unlocks; Tab reaches every button, Enter or
// Space presses it; Alt+J runs, Alt+U tests, Alt+K sends (the editor's own
// run key runs too); Enter on the result closes; Esc closes.

#include <QPointer>
#include <optional>
#include <utility>

#include "services/classroom/practice_page_controller.h"
#include "widgets/dark_look.h"

class AppScope;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TextFileEditor;

class PracticePage : public dark_look::DarkScreen {
  Q_OBJECT
 public:
  // `runner`: where programs run (the runner worker when null).
  PracticePage(AppScope& scope, PracticePageArgs args, PracticeRunner* runner = nullptr, QWidget* parent = nullptr);

  PracticePageController& controller() { return *controller_; }
  // The editor of the open task; null before a task is open.
  TextFileEditor* editor() const { return editor_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The button of Alt+J, Alt+U or Alt+K in the work view.
  QPushButton* altButton(const QKeyEvent* key) const;
  void leave() override { close(); }

 private:
  void render();
  QWidget* buildGate();
  QWidget* buildCentered(const QString& name, int icon, const QString& title, const QString& text,
                         bool retry);
  QWidget* buildList();
  QWidget* buildResult();
  QWidget* workView();
  void updateWork();
  void fillOutputPanel();
  void fillGradePanel();
  void close();

  AppScope& scope_;
  PracticePageArgs args_;
  PracticePageController* controller_;

  // The work view, kept across renders of the same task.
  QPointer<QWidget> work_;
  QString workKey_;  // "practice-editor-<id>-<version>"
  TextFileEditor* editor_ = nullptr;
  QFrame* lockStrip_ = nullptr;
  QLabel* lockIcon_ = nullptr;
  QLabel* lockText_ = nullptr;
  QWidget* legend_ = nullptr;
  QPushButton* runButton_ = nullptr;
  QPushButton* testButton_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  QWidget* outputPanel_ = nullptr;
  QWidget* gradePanel_ = nullptr;
  QFrame* errorBox_ = nullptr;
  QLabel* errorText_ = nullptr;
  // What the output and test panels show now (refilled only when it changes).
  std::optional<std::pair<QString, bool>> shownOutput_;
  std::optional<PracticeGrade> shownGrade_;
  std::optional<QList<PracticeTestCase>> shownTests_;
};

// Pushes the practice page on the application's navigator; the page, or
// null when there is no navigator.
QWidget* openPracticePage(AppScope& scope, const PracticePageArgs& args);
