#pragma once
// WorkbenchCommands: every command of the workbench in one place — what each
// does, when the ribbon offers it, and the one key-binding table (each key
// bound once; the menus only show the keys). The menu bar, the ribbon and the
// page's shortcuts all run commands through here.
//
// Commands that open screens or change the window are the page's: it handles
// them through `pageAction`.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class ArrangeCommands;
class CanvasController;
class DocumentController;
class WorkbenchController;

enum class WbCommand {
  newDoc, open, save, recent,
  undo, redo, copy, paste, duplicate, remove,
  alignLeft, alignRight, alignTop, alignBottom, distributeH, distributeV, toFront, toBack, autoLayout,
  exportPng, exportPdf, print,
  guide, about, codeEditor,
  toggleGrid, toggleSnap, toggleElbow, toggleDebug, fullscreen, toggleTheme,
  dailyReview, quiz, lessonPlan, gettingStarted, learningModules,
  runToggle, step,
  sumatifTest,
};

struct KeyBinding {
  QKeySequence keys;
  WbCommand command;
  bool guarded;  // nothing while a text field has the keyboard
};

// The page's shortcut table.
const QList<KeyBinding>& workbenchKeyBindings();
// The keys a command is bound to, for menus and tooltips ("" when none).
QKeySequence keysOf(WbCommand command);

class WorkbenchCommands : public QObject {
  Q_OBJECT
 public:
  WorkbenchCommands(WorkbenchController& wb, CanvasController& canvas, DocumentController& doc,
                    ArrangeCommands& arrange, QObject* parent = nullptr);

  // Commands the page carries out (screens, window, export, run).
  std::function<void(WbCommand)> pageAction;

  // Runs the command now (menu items and ribbon buttons).
  void run(WbCommand command);
  // Runs it from a key: guarded commands do nothing while text is edited.
  void runFromKey(const KeyBinding& binding);
  // Whether the ribbon's button for the command reacts now.
  bool ribbonEnabled(WbCommand command) const;

  bool isExporting() const { return exporting_; }
  void setExporting(bool on);

 Q_SIGNALS:
  // Something the ribbon's enabling depends on changed.
  void enablingChanged();

 private:
  WorkbenchController& wb_;
  CanvasController& canvas_;
  DocumentController& doc_;
  ArrangeCommands& arrange_;
  bool exporting_ = false;
};
