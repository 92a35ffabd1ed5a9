#pragma once
// The Code tab of the workbench's bottom panel and its header controls: the
// embedded TextFileEditor showing CodePanelController's code, the font-size
// box, the language picker, Generate with its sync circle, Copy and the
// height toggle; the editor's Save (a save dialog) and Run (EditedCodeRunner
// with its input dialogs, the result in the console).

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class AppScope;
class CodePanelController;
class EditedCodeRunner;
class ProgramRunners;
class QComboBox;
class QLabel;
class QWidget;
class SimCtrlBtn;
class TextFileEditor;
class WorkbenchController;
class WorkbenchPanel;
class WorkbenchRunView;

class CodePanelView : public QObject {
  Q_OBJECT
 public:
  CodePanelView(AppScope& scope, WorkbenchController& workbench, WorkbenchRunView& runView,
                WorkbenchPanel& bottomPanel, ProgramRunners& runners, QWidget* page);

  CodePanelController& controller() { return *ctrl_; }
  EditedCodeRunner& runner() { return *runner_; }
  TextFileEditor* editor() const { return editor_; }
  QComboBox* languagePicker() const { return picker_; }
  QWidget* generateButton() const { return generate_; }
  SimCtrlBtn* copyButton() const { return copy_; }
  SimCtrlBtn* heightToggle() const { return heightBtn_; }
  QLabel* fontSizeLabel() const { return fontLabel_; }
  SimCtrlBtn* fontDown() const { return fontDown_; }
  SimCtrlBtn* fontUp() const { return fontUp_; }
  // The open question of a code run or of a discard, if any.
  QDialog* dialog() const { return dialog_; }

  void copyCode();
  void saveCode();
  void runCode();

 private:
  void buildHeader(WorkbenchPanel& bottomPanel);
  void applyLayout();
  void applyTheme();
  void retranslate();
  void refreshState();
  void askValue(const QString& text, std::function<void(std::optional<QString>)> done);
  void askDiscard(std::function<void()> proceed);
  void showSnack(const QString& text);

  AppScope& scope_;
  WorkbenchController& wb_;
  WorkbenchRunView& runView_;
  QWidget* page_;
  CodePanelController* ctrl_;
  EditedCodeRunner* runner_;
  TextFileEditor* editor_ = nullptr;
  QWidget* extras_ = nullptr;  // picker, Generate, Copy: only on the Code tab
  QComboBox* picker_ = nullptr;
  QWidget* generate_ = nullptr;
  SimCtrlBtn* copy_ = nullptr;
  SimCtrlBtn* heightBtn_ = nullptr;
  QWidget* fontBox_ = nullptr;
  QLabel* fontA_ = nullptr;
  QLabel* fontLabel_ = nullptr;
  SimCtrlBtn* fontDown_ = nullptr;
  SimCtrlBtn* fontUp_ = nullptr;
  QPointer<QDialog> dialog_;
  bool syncingPicker_ = false;
};
