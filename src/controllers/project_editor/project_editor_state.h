#pragma once
// The project workspace's state and logic: projects and files, open tabs,
// saving, the console and its interactive runs, the project symbols the
// editor gets, and the preferences the screen keeps. The page and its
// widgets only draw it and forward input; tests drive it without a window.
//
// Storage is synchronous (local files); runs go through ProgramRunners
// (futures), symbol scans run off the interface thread. Questions to the
// learner (unsaved tabs, deletions) are the page's: operations that would drop
// unsaved text either take the learner's decision as an argument or refuse.

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "controllers/project_editor/console_model.h"
#include "models/edge.h"
#include "models/flow_node.h"
#include "services/projects/code_examples.h"
#include "services/projects/interactive_run.h"
#include "services/projects/palette_symbols.h"
#include "services/projects/project_storage.h"
#include "services/projects/project_tabs.h"
#include "services/projects/run_plan.h"
#include "services/projects/symbol_scan.h"
#include "services/tutorial/tutorial_catalog.h"

class FlowchartAnalysis;
class Preferences;
class ProgramRunners;
struct EditorPalette;

class ProjectEditorState : public QObject {
  Q_OBJECT
 public:
  using Formatter = std::function<QString(const QString& fileName, const QString& text)>;

  ProjectEditorState(Preferences& prefs, ProgramRunners& runners, QObject* parent = nullptr);
  ~ProjectEditorState() override;

  // Loads the preferences and the project list (the screen's start).
  void start();
  void setFormatter(Formatter formatter) { formatter_ = std::move(formatter); }
  void setSymbolScanDelayMs(int ms) { scanTimer_.setInterval(ms); }

  // ---- Projects and files ----
  const QStringList& projects() const { return projects_; }
  QString projectLang(const QString& project) const;  // "dart" when unknown
  const std::optional<QString>& currentProject() const { return currentProject_; }
  const QStringList& files() const { return files_; }
  const std::optional<QString>& entryFile() const { return entryFile_; }
  bool loading() const { return loading_; }
  const QString& lang() const { return lang_; }
  void setLang(const QString& lang);
  QString contentLang() const;

  void refreshProjects();
  // `openFirst`: open the first file when none of the project's is current.
  void refreshFiles(const QString& project, bool openFirst = true);
  // Selecting another project closes the tabs of the one before; true when it
  // did anything. It refuses while tabs are dirty unless `discard` (the page
  // asks first and saves when the learner wants).
  bool selectProjectAndOpen(const QString& project, bool discard = false);
  bool switchNeedsConfirm(const QString& project) const;
  // Creates (or, when the slug exists, opens) a project; false for an empty slug.
  bool createProject(const QString& typedName, const QString& language);
  // Deletes a project; the tabs close only when it is the current one.
  void deleteProject(const QString& project);
  // "" on success, else the message to show.
  QString renameProject(const QString& oldName, const QString& typedName);

  // ---- Tabs and the editor ----
  const ProjectTabs& tabs() const { return tabs_; }
  const std::optional<QString>& currentFile() const { return tabs_.currentFile; }
  const QString& buffer() const { return tabs_.buffer; }
  bool isDirty(const QString& file) const { return tabs_.isDirty(file); }
  bool hasUnsavedChanges() const { return tabs_.hasUnsavedChanges(); }
  // Opens a file; one already open only becomes the active tab.
  void openFile(const QString& file);
  void switchTab(int index);
  // Closes a tab; a dirty one only with `discard` (or after saving it).
  bool closeTab(int index, bool discard = false);
  bool saveAndCloseTab(int index);
  void onEditorChanged(const QString& text);
  bool saveFile();
  bool saveDirtyBuffers();
  void formatAllFiles();
  void setAsEntry();
  void setEntryFor(const QString& file);
  // A file name typed in the new-file dialog or the drawer (already
  // resolved); opens it when it exists. False when refused (the console says why).
  bool createFile(const QString& name);
  void deleteFile(const QString& file);
  // Bumped whenever the buffer changes from outside the editor (reload,
  // format, insertion): the editor must take the new text.
  int bufferRevision() const { return bufferRevision_; }
  const std::optional<int>& jumpToOffset() const { return jumpToOffset_; }
  // Asks the editor to place the caret at an offset of the current file.
  void setJumpToOffset(std::optional<int> offset) {
    jumpToOffset_ = offset;
    notify();
  }

  // ---- Console and runs ----
  ConsoleModel& console() { return console_; }
  const ConsoleModel& console() const { return console_; }
  bool running() const { return running_; }
  bool showDebugLines() const { return showDebugLines_; }
  void setShowDebugLines(bool on);
  // The label beside the input field while an input request is pending.
  const std::optional<QString>& stdinPromptLabel() const { return stdinPromptLabel_; }
  void runProject();
  void runCurrentFile();
  void submitTerminalInput(const QString& text);
  void cancelTerminalInput();
  void clearConsole();
  void appendConsoleLine(const QString& line);

  // ---- Console and sidebar preferences ----
  bool consoleOnRight() const { return consoleOnRight_; }
  double consoleSize() const { return consoleSize_; }
  double consoleFontSize() const { return consoleFontSize_; }
  void toggleConsolePosition();
  void setConsoleSize(double size);  // clamped by position
  void saveConsolePanel();
  void changeConsoleFontSize(int delta);
  bool sidebarCollapsed() const { return sidebarCollapsed_; }
  double sidebarWidth() const { return sidebarWidth_; }
  int sidebarTab() const { return sidebarTab_; }
  void selectSidebarTab(int index);
  void collapseSidebar();
  void setSidebarWidth(double width);
  void saveSidebarPrefs();
  const EditorPalette& editorPalette() const { return *palette_; }
  void onThemeChanged(const EditorPalette& palette);

  // ---- Project symbols and the Dart helpers ----
  const projects::SymbolMap& externalSymbols() const { return externalSymbols_; }
  QList<ExternalSymbol> externalSymbolsFor(const QString& text) const;
  void scheduleProjectSymbolScan();
  // Scans now; `done` runs once the result is applied (or dropped as stale).
  void scanProjectSymbols(std::function<void()> done = {});
  QStringList functionSuggestions();
  // .dart files of the project other than the current one.
  QStringList importCandidates() const;
  const projects::FunctionMap& projectFunctions() const { return projectFunctions_; }
  void insertAtCursor(const QString& text);
  void insertImport(const QString& file);

  // ---- Code to flowchart (sidebar tab 3) ----
  const QList<FlowNode>& flowNodes() const { return flowNodes_; }
  const QList<Edge>& flowEdges() const { return flowEdges_; }
  const FlowchartAnalysis* flowAnalysis() const { return flowAnalysis_.get(); }
  bool expandFlowCalls() const { return expandFlowCalls_; }
  bool showFlowDiagnostics() const { return showFlowDiagnostics_; }
  // The chart is shown while it was made from the editor text as it stands.
  bool flowChartCurrent() const;
  bool converting() const { return convertsInFlight_ > 0; }
  // Charts the current file (with the project's other .dart files) off the
  // interface thread; only the newest conversion applies. `done` runs once
  // this conversion is applied or dropped.
  void convertToFlowchart(std::function<void()> done = {});
  void toggleExpandFlowCalls(std::function<void()> done = {});
  void toggleFlowDiagnostics();
  // The chart the workbench receives: the shown one when current, else a
  // fresh conversion that leaves the tab as it is. Nothing without text,
  // file or project.
  std::optional<std::pair<QList<FlowNode>, QList<Edge>>> chartForWorkbench();

  // ---- Loading examples and lesson code into a project ----
  // Writing `text` as `file` of `project` (created for `lang` when missing).
  struct LoadRequest {
    QString project;
    QString lang;
    QString file;
    QString text;
    bool makeEntry = false;    // the file becomes the project's entry
    bool projectLang = false;  // the workspace takes `lang` for the project
  };
  enum class LoadCheck {
    ready,
    // The file holds text the learner may have written: ask first.
    replacesText,
    // The file is open with unsaved edits: never replaced.
    dirtyTab,
  };
  LoadCheck checkLoad(const LoadRequest& request) const;
  // True when loading moves to another project while tabs hold unsaved text
  // (the page saves or discards first, as for any project switch).
  bool loadLeavesUnsavedTabs(const LoadRequest& request) const;
  // Writes and opens the file; a clean open tab takes the new text.
  bool performLoad(const LoadRequest& request);
  // The examples of the content language; the request for one (nothing for
  // a title without a usable name).
  QList<CodeExample> activeExamples() const;
  std::optional<LoadRequest> exampleLoad(const CodeExample& example) const;

  // ---- Tutorial ----
  // The phases of the content language (the language of the edited file).
  QList<DartPhase> activePhases() const { return tutorial::tutorialPhases(contentLang()); }
  QString tutorialLabel() const { return tutorial::tutorialLabel(contentLang()); }
  bool tutorialOpen() const { return tutorialOpen_; }
  bool tutorialMinimized() const { return tutorialMinimized_; }
  bool mobileShowLesson() const { return mobileShowLesson_; }
  // The position, always inside the active list ((0, 0) when it is empty).
  tutorial::Position tutorialPosition() const;
  int tutorialPhase() const { return tutorialPosition().phase; }
  int tutorialLesson() const { return tutorialPosition().lesson; }
  // Null while the content language has no tutorial.
  std::optional<DartPhase> currentPhase() const;
  std::optional<DartLesson> currentLesson() const;
  int totalTutorialLessons() const { return tutorial::totalLessons(activePhases()); }
  int cumulativeLessonIndex() const { return tutorial::cumulativeIndex(activePhases(), tutorialPosition()); }
  bool hasPreviousLesson() const { return tutorial::previousPosition(activePhases(), tutorialPosition()).has_value(); }
  bool hasNextLesson() const { return tutorial::nextPosition(activePhases(), tutorialPosition()).has_value(); }
  const QList<int>& visitedLessons() const { return visitedLessons_; }
  bool phaseComplete() const { return phaseComplete_; }
  std::optional<int> phaseBestScore() const { return phaseBestScore_; }
  // The question count of that score's exam, when it was stored with it.
  std::optional<int> phaseBestTotal() const { return phaseBestTotal_; }
  bool phaseCompleteAt(int phase) const { return phaseCompleteByIndex_.value(phase, false); }
  int phaseBestScoreAt(int phase) const { return phaseBestScoreByIndex_.value(phase, 0); }
  std::optional<int> phaseBestTotalAt(int phase) const {
    const int total = phaseBestTotalByIndex_.value(phase, 0);
    return total > 0 ? std::optional<int>(total) : std::nullopt;
  }

  // Opens the tutorial at its first lesson.
  void openTutorial();
  // Opens it at a lesson (a lesson tapped in the sidebar's list); only that
  // lesson is recorded as visited.
  void openTutorialAt(int phase, int lesson);
  void closeTutorial();
  void selectTutorialLesson(int phase, int lesson);
  void nextLesson();
  void prevLesson();
  void setMobileShowLesson(bool lesson);
  void toggleTutorialMinimized();
  void refreshTutorialProgress();
  // True when the exam of that phase may start; otherwise the refusal is
  // shown as a message.
  bool startPhaseQuizFor(int phase);
  // Where lesson code goes: the main file of the content language in the
  // tutorial's own project, which no typed project name can produce.
  LoadRequest tutorialLoad(const QString& code) const;
  static QString tutorialProject() { return QStringLiteral("_tutorial"); }

  // ---- Command palette ----
  // Opens the file (or its tab) and asks the editor to put the caret at the
  // start of the 1-based line.
  void openAndJump(const QString& file, int line);
  // The palette's "Simbol" rows of the project's Dart files: live text for
  // the current file, the disk for the others.
  QList<projects::PaletteSymbol> paletteSymbols() const;
  // Makes a sidebar tab the active one without opening a collapsed sidebar
  // or writing the preference.
  void setSidebarTabQuietly(int index);

  ProjectStorage& storage() { return storage_; }

  // The class notifications: one poll at start (silent), then one every two
  // minutes that reports how many arrived since the last one seen.
  void startNotificationPoll();
  void pollNotifications(bool report);
  static constexpr int kNotificationPollMs = 120000;
  const QTimer& notificationTimer() const { return notifPoll_; }

 Q_SIGNALS:
  void changed();
  // A short message at the bottom of the screen.
  void message(const QString& text, int durationMs);
  // The output sheet should show (a run started, input is asked, a console line about a file).
  void outputSheetRequested();
  // An input request is pending; the sheet focuses its field.
  void inputRequested();
  // `count` class notifications are newer than the last one seen.
  void notificationsWaiting(int count);

 private:
  void loadPrefs();
  void setCurrentProject(const std::optional<QString>& project);
  QString diskText(const QString& file) const;
  projects::FileMap fileMap() const;
  void startRun(const projects::RunPlan& plan);
  void beginRun(const projects::RunPlan& plan);
  void runPass();
  void onPass(quint64 id, const RunnerResult& result);
  void finishRun();
  void autoAddImport(const QString& file);
  void replaceBuffer(const QString& file, const QString& text);
  void notify() { Q_EMIT changed(); }
  // Hands a worker's result to `apply` on this object's thread, never after
  // this object is gone; nothing when the worker threw. QFuture::then with
  // this as context is not enough: the worker checks the context and then
  // posts to it, and the object can be destroyed between the two. A watcher
  // owned by this object is detached under the future's lock when it dies.
  template <class T, class F>
  void whenFinished(QFuture<T> future, F apply) {
    auto* watcher = new QFutureWatcher<T>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, apply = std::move(apply)]() mutable {
      watcher->deleteLater();
      if (!watcher->isCanceled()) apply(watcher->result());  // a worker that threw is canceled
    });
    watcher->setFuture(std::move(future));
  }

  Preferences& prefs_;
  ProgramRunners& runners_;
  ProjectStorage storage_;
  Formatter formatter_;

  QStringList projects_;
  QHash<QString, QString> projectLangs_;
  std::optional<QString> currentProject_;
  QStringList files_;
  std::optional<QString> entryFile_;
  bool loading_ = true;
  QString lang_ = QStringLiteral("dart");
  ProjectTabs tabs_;
  int bufferRevision_ = 0;
  std::optional<int> jumpToOffset_;

  ConsoleModel console_;
  bool showDebugLines_ = false;
  bool running_ = false;
  std::optional<QString> stdinPromptLabel_;
  std::unique_ptr<InteractiveRun> run_;
  projects::RunPlan plan_;
  quint64 runId_ = 0;
  bool passInFlight_ = false;
  std::optional<projects::RunPlan> nextPlan_;

  bool consoleOnRight_ = false;
  double consoleSize_ = 200;
  double consoleFontSize_ = 12;
  bool sidebarCollapsed_ = false;
  double sidebarWidth_ = 280;
  int sidebarTab_ = 0;
  const EditorPalette* palette_;

  projects::SymbolMap externalSymbols_;
  projects::FunctionMap projectFunctions_;
  QTimer scanTimer_;
  QTimer notifPoll_;
  int symbolScanGeneration_ = 0;

  struct ChartJob;
  std::shared_ptr<ChartJob> chartJob() const;
  QList<FlowNode> flowNodes_;
  QList<Edge> flowEdges_;
  QString flowSource_;
  std::shared_ptr<FlowchartAnalysis> flowAnalysis_;
  bool expandFlowCalls_ = false;
  bool showFlowDiagnostics_ = false;
  int convertGeneration_ = 0;
  int convertsInFlight_ = 0;

  void markTutorialLessonVisited(int lesson);
  void loadTutorialPrefs();
  bool tutorialOpen_ = false;
  bool tutorialMinimized_ = false;
  tutorial::Position tutorialAt_;
  bool mobileShowLesson_ = true;
  QList<int> visitedLessons_;
  bool phaseComplete_ = false;
  std::optional<int> phaseBestScore_;
  std::optional<int> phaseBestTotal_;
  QHash<int, bool> phaseCompleteByIndex_;
  QHash<int, int> phaseBestScoreByIndex_;
  QHash<int, int> phaseBestTotalByIndex_;

  // What the loaders last wrote, by "project/file": text still equal to it
  // is not the learner's and is replaced without a question.
  QHash<QString, QString> loadedTexts_;
};
