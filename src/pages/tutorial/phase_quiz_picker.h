#pragma once
// The way from the flowchart screens to a phase exam: a bottom sheet in
// which the student picks a tutorial language (Dart each time it opens) and
// one of its phases; the exam page then opens for that phase. Every phase is
// listed; whether its exam can be taken is the token gate's business.
//
// Keys: Left/Right change the language, Up/Down move between the phases,
// Enter picks, Esc closes without a pick.

#include <QDialog>
#include <functional>
#include <optional>

#include "models/tutorial.h"

class AppScope;
class QButtonGroup;
class QVBoxLayout;

struct PhaseQuizLang {
  QString label;
  QString lang;
  QList<DartPhase> phases;
};
// Dart, Python, C, C++, Pascal.
QList<PhaseQuizLang> phaseQuizLangs();

struct PhaseQuizPick {
  QString label;
  QString lang;
  DartPhase phase;
  int phaseIndex = 0;
};

class PhaseQuizPickerSheet : public QDialog {
  Q_OBJECT
 public:
  explicit PhaseQuizPickerSheet(QWidget* parent);

  const QString& selectedLang() const { return selected_; }
  void selectLang(const QString& lang);
  const std::optional<PhaseQuizPick>& pick() const { return pick_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuildRows();
  void place();

  QList<PhaseQuizLang> langs_;
  QString selected_ = QStringLiteral("dart");
  QButtonGroup* chips_;
  QWidget* rowsHost_;
  QVBoxLayout* rows_;
  std::optional<PhaseQuizPick> pick_;
};

// Opens the sheet over `parent`'s window without a nested event loop;
// `done` gets the pick, or nullopt when the sheet is dismissed.
PhaseQuizPickerSheet* showPhaseQuizPicker(QWidget* parent, std::function<void(std::optional<PhaseQuizPick>)> done);
// Pushes the exam page for the pick (its end needs no refresh here).
QWidget* openPhaseQuizPage(AppScope& scope, const PhaseQuizPick& pick);
// The menu action: the sheet, then the page for what was picked while
// `screen` is still shown.
void pickAndOpenPhaseQuiz(AppScope& scope, QWidget* screen);
