#pragma once
// Route "/project-editor-new": the project workspace. A wide layout from 720
// pixels (rail and explorer, toolbar, tabs, the code editor and the docked
// console) and a narrow one below (title bar with actions, a drawer of
// projects and files, the editor). The output sheet rises over both. Leaving
// the page or closing the window with unsaved tabs asks first.
//
// The page draws ProjectEditorState and forwards input; the questions to the
// learner (dialogs) are asked here.

#include <QPointer>
#include <functional>
#include <optional>
#include <QWidget>

#include "controllers/project_editor/project_editor_state.h"

class AppScope;
class CodeChartTab;
class CommandPaletteDialog;
struct CommandPaletteEntry;
class ExamplesTab;
class MobileTutorialView;
class TutorialPanelView;
class TutorialTabView;
class ConsolePanel;
class ExplorerSidebar;
class OutputSheet;
class ProgramRunners;
class ProjectEditorState;
class QLabel;
class QStackedLayout;
class QToolButton;
class TextFileEditor;
class WorkspaceTabBar;
class WorkspaceToolbar;
class QDialog;

class ProjectEditorPage : public QWidget {
  Q_OBJECT
 public:
  // `runners`: the worker's runners when null.
  explicit ProjectEditorPage(AppScope& scope, ProgramRunners* runners = nullptr, QWidget* parent = nullptr);
  ~ProjectEditorPage() override;

  ProjectEditorState& state() { return *state_; }
  bool isNarrow() const { return narrow_; }
  TextFileEditor* editor() const { return editor_; }
  ConsolePanel* consolePanel() const { return console_; }
  OutputSheet* outputSheet() const { return sheet_; }
  WorkspaceToolbar* toolbar() const { return toolbar_; }
  WorkspaceTabBar* tabBar() const { return tabBar_; }
  ExplorerSidebar* sidebar() const { return sidebar_; }
  QWidget* consoleHandle() const { return consoleHandle_; }
  QWidget* narrowView() const { return narrowView_; }
  QWidget* drawer() const { return drawer_; }
  QLabel* narrowTitle() const { return narrowTitle_; }
  QLabel* narrowHeader() const { return narrowHeader_; }
  QToolButton* narrowAction(int index) const;
  CodeChartTab* codeChartTab() const { return chartTab_; }
  ExamplesTab* examplesTab() const { return examplesTab_; }
  TutorialPanelView* tutorialPanel() const { return tutorialPanel_; }
  TutorialTabView* tutorialTab() const { return tutorialTab_; }
  MobileTutorialView* mobileTutorial() const { return mobileTutorial_; }

  // The back action: leaves, or asks first when tabs hold unsaved text.
  void requestLeave();
  void openDrawer();
  void closeDrawer();
  // The page's dialogs (tests and the command palette call them).
  void showCreateProjectDialog();
  void showCreateFileDialog();
  void askCloseTab(int index);
  void askSelectProject(const QString& project);
  void askDeleteProject(const QString& project);
  void askDeleteFile(const QString& file);
  void askRenameProject(const QString& project);
  void showFunctionsDialog();
  void showImportDialog();
  // Hands the code chart to the workbench; asks first when the workbench's
  // document holds a chart.
  void openChartInWorkbench();
  // The palette's rows: the commands, the project's files, its Dart symbols.
  QList<CommandPaletteEntry> buildPaletteEntries();
  // Opens the palette (without waiting for it); nothing while hidden.
  CommandPaletteDialog* openCommandPalette();
  // Loads an example into its project, asking before the learner's text is
  // replaced or unsaved tabs are left.
  void loadExample(const CodeExample& example);
  // `then` runs once the file is written and open.
  void requestLoad(const ProjectEditorState::LoadRequest& request, const QString& what, std::function<void()> then = {});
  // Lesson or challenge code into the tutorial's own project.
  void loadTutorialCode(const QString& code, std::function<void()> then = {});
  // The wide panel's play button: loads the lesson's example, then runs it.
  void runTutorialExample();
  void startPhaseQuiz(int phase);
  void openTutorialSimulation();
  // The palette's "Tutorial": the sidebar's tutorial tab when wide, the
  // tutorial itself when narrow.
  void tutorialCommand();

 Q_SIGNALS:
  // Ctrl+Shift+P or the toolbar's first action (the palette plugs in here).
  void commandPaletteRequested();
  void teacherPanelRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWide();
  void buildNarrow();
  void arrangeConsole();
  void refresh();
  void syncEditor();
  void placeEditor();
  void rebuildDrawer();
  void confirmExit(bool closeWindow);
  void leave(bool closeWindow);
  void showMessage(const QString& text, int ms);
  void showNotificationsWaiting(int count);
  void withSavedOrDiscarded(const QString& title, const QString& text, std::function<void()> proceed);
  bool indonesian() const;

  AppScope& scope_;
  ProjectEditorState* state_;
  QStackedLayout* root_;
  QWidget* loadingView_;
  QWidget* wideView_;
  QWidget* narrowView_;
  ExplorerSidebar* sidebar_;
  QWidget* column_;
  WorkspaceToolbar* toolbar_;
  WorkspaceTabBar* tabBar_;
  QWidget* editorArea_;
  QStackedLayout* editorStack_;
  QWidget* emptyHint_;
  QLabel* emptyIcon_;
  QLabel* emptyText_;
  QWidget* editorHost_;
  QWidget* consoleHandle_;
  ConsolePanel* console_;
  bool arrangedRight_ = false;
  bool arranged_ = false;

  QWidget* titleBar_;
  QLabel* narrowTitle_;
  QList<QToolButton*> narrowActions_;
  QToolButton* drawerButton_;
  QStackedLayout* narrowStack_;
  QLabel* narrowHint_;
  QWidget* narrowBody_;
  QLabel* narrowHeader_;
  QLabel* narrowLangChip_;
  QWidget* narrowEditorHost_;
  QWidget* drawer_;
  QWidget* drawerPanel_;
  QString drawerKey_;

  CodeChartTab* chartTab_;
  ExamplesTab* examplesTab_;
  TutorialPanelView* tutorialPanel_;
  TutorialTabView* tutorialTab_;
  MobileTutorialView* mobileTutorial_;
  OutputSheet* sheet_;
  TextFileEditor* editor_ = nullptr;
  std::optional<QString> editorFile_;
  int seenRevision_ = -1;
  bool narrow_ = false;
  bool exitDialogOpen_ = false;
  bool leaving_ = false;
  QPointer<QWidget> watchedWindow_;
};

QWidget* makeProjectEditorPage(AppScope& scope);
