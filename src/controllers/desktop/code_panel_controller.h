#pragma once
// CodePanelController: the generated code of the workbench's Code tab,
// without widgets. It keeps the generator's latest text, the text last pushed
// into the editor and the editor's current text; it follows chart changes
// while the user has not edited the code, marks the code out of sync after
// every chart change, and regenerates on Generate, a language change or a new
// document. Discarding edited code asks first. Copy and save work on the
// editor's text; saving writes atomically.

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "controllers/desktop/workbench_prefs.h"
#include "services/translation/target_lang.h"

class WorkbenchController;

class CodePanelController : public QObject {
  Q_OBJECT
 public:
  static constexpr double kMinFontSize = 10, kMaxFontSize = 48;

  explicit CodePanelController(WorkbenchController& workbench, QObject* parent = nullptr);

  // Asks before edited code is thrown away; `proceed` runs on yes. None: proceed at once.
  std::function<void(std::function<void()> proceed)> confirmDiscard;

  const QString& generatedCode() const { return generated_; }
  const QString& loadedCode() const { return loaded_; }
  const QString& editableCode() const { return editable_; }
  bool codeEdited() const { return edited_; }
  bool codeStale() const { return stale_; }
  // The Generate button's red circle.
  bool codeOutOfSync() const;
  TargetLang targetLang() const;
  QString fileName() const { return codeFilenameFor(targetLang()); }

  // "flowchart." and the language's extension; defined for every language.
  static QString codeFilenameFor(TargetLang lang);
  static QString labelFor(TargetLang lang);
  // The picker's languages: Dart, Python, C, C++, Pascal.
  static const QList<TargetLang>& offeredLangs();
  // The height toggle, from the height shown: below the readable height (or
  // the most a small window allows, `cap`) it opens to it, else it folds to compact.
  static double toggledHeight(double height, double cap = kReadableBottomHeight);
  static double steppedFontSize(double size, int delta);

  // Refreshes the generated text only, leaving the editor alone ("// Error" on failure).
  void generateCode();
  // Regenerates and loads into the editor; clears both flags.
  void reloadFromFlowchart();
  // The document listener: regenerate, mark stale, follow unless edited.
  void onDocumentChanged();
  // The editor's text after a change.
  void onEditorChanged(const QString& text);

  // Generate and the language picker; both ask before dropping an edit.
  void pressGenerate();
  void chooseLanguage(TargetLang lang);
  void changeFontSize(int delta);
  void toggleHeight();

  // Copy: the text to put on the clipboard, or none for an empty code.
  std::optional<QString> copyText() const;
  // Writes the editable code to `path` atomically; the message to show.
  QString saveTo(const QString& path) const;
  // The empty-code message of a run, in the interface language.
  static QString emptyCodeMessage(bool english);

 Q_SIGNALS:
  // The editor must show loadedCode() (a reload, or the chart followed).
  void loadedCodeChanged();
  // Flags, the language or the file name changed.
  void stateChanged();

 private:
  void load(const QString& text);
  void withDiscardConfirmed(std::function<void()> action);

  WorkbenchController& wb_;
  QString generated_;
  QString loaded_;
  QString editable_;
  bool edited_ = false;
  bool stale_ = false;
};
