/*
 * Holds the editor's working state and carries out the page's requests on projects, files, tabs,
 * preferences and runs. Files live in storage_, while tabs_ holds the open texts with their
 * unsaved edits; bufferRevision_ rises when the shown text changes by other means than typing. A
 * run goes from startRun() to beginRun() and runPass(), and onPass() then runs another pass, waits
 * for an answer or finishes. Passes and symbol scans carry a number, so a result that comes too
 * late is ignored.
 */
#include "controllers/project_editor/project_editor_state.h"

#include "services/platform/notification_service.h"
#include "services/platform/quiz_server_client.h"

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "services/core/preferences.h"
#include "services/editing/code_formatter.h"
#include "services/editing/editor_palette.h"
#include "services/projects/program_runners.h"
#include "services/projects/project_rules.h"
#include "services/projects/stdin_prompts.h"

using namespace projects;

namespace {
// Case does not matter here: Main.DART counts as Dart as well.
bool isDart(const QString& name) { return name.toLower().endsWith(QStringLiteral(".dart")); }
}  // namespace

ProjectEditorState::ProjectEditorState(Preferences& prefs, ProgramRunners& runners, QObject* parent)
    : QObject(parent), prefs_(prefs), runners_(runners), palette_(editor_palettes::selectable()[0]) {
  // Kept as a replaceable function; the saving code also copes with an empty one and then writes
  // the text unformatted.
  formatter_ = [](const QString& name, const QString& text) { return formatSource(name, text); };
  // Each edit restarts this timer, so a scan begins only after 600 ms without another edit.
  scanTimer_.setSingleShot(true);
  scanTimer_.setInterval(600);
  connect(&scanTimer_, &QTimer::timeout, this, [this] {
    // The project may have been closed while the timer was waiting.
    if (currentProject_) scanProjectSymbols();
  });
}

ProjectEditorState::~ProjectEditorState() = default;

void ProjectEditorState::start() {
  // Preferences come first: refreshProjects() may open a project, whose language then replaces the
  // stored one.
  loadPrefs();
  loadTutorialPrefs();
  refreshProjects();
  startNotificationPoll();
}

// ---- Class notifications ----------------------------------------------------

void ProjectEditorState::startNotificationPoll() {
  notifPoll_.stop();
  // Without this, a second call would add another connection and every tick would poll twice.
  notifPoll_.disconnect(this);
  notifPoll_.setInterval(kNotificationPollMs);
  connect(&notifPoll_, &QTimer::timeout, this, [this] { pollNotifications(true); });
  notifPoll_.start();
  // The first poll is silent: it sends the request but passes false, so no signal follows.
  pollNotifications(false);
}

void ProjectEditorState::pollNotifications(bool report) {
  const std::optional<QString> code = QuizServerClient::classCode();
  if (!code || code->isEmpty()) return;
  // The answer is dropped when this state is gone; the last-seen id stays
  // where the teacher panel left it, so the message returns until they are read.
  NotificationService::fetchStudentNotifications(
      code, QuizServerClient::studentNis(), this, [this, report](std::optional<QList<AppNotification>> list) {
        if (!list || list->isEmpty()) return;
        const qint64 seen = NotificationService::lastSeenId();
        // Ids above the last seen one count as new: with 5 seen, the ids 5, 6 and 7 give 2.
        const auto fresh = std::count_if(list->begin(), list->end(), [seen](const AppNotification& n) { return n.id > seen; });
        if (fresh > 0 && report) Q_EMIT notificationsWaiting(int(fresh));
      });
}

// ---- Preferences ----------------------------------------------------------

void ProjectEditorState::loadPrefs() {
  // A stored language the workspace does not know is ignored and the default stays.
  if (auto lang = prefs_.string(QStringLiteral("editor_lang")); lang && isWorkspaceLanguage(*lang)) lang_ = *lang;
  if (auto theme = prefs_.integer(QStringLiteral("editor_theme"))) {
    if (const EditorPalette* p = editor_palettes::fromIndex(*theme)) palette_ = p;
  }
  const auto position = prefs_.boolean(QStringLiteral("console_position"));
  if (position) consoleOnRight_ = *position;
  // The lower limit follows the stored side, and no stored side counts as not on the right. A size
  // of 120 therefore becomes 150 on the right and stays 120 otherwise.
  if (auto size = prefs_.real(QStringLiteral("console_size")))
    consoleSize_ = std::clamp(*size, position.value_or(false) ? 150.0 : 100.0, 500.0);
  if (auto font = prefs_.real(QStringLiteral("console_font_size"))) consoleFontSize_ = std::clamp(*font, 10.0, 48.0);
  // A value of the wrong type spoils the sidebar's whole load.
  const bool collapsedOk = !prefs_.containsKey(QStringLiteral("sidebar_collapsed")) ||
                           prefs_.boolean(QStringLiteral("sidebar_collapsed"));
  // Both tests ask whether a value could be read, not what it is, so a stored false or 0 still
  // passes.
  const bool widthOk = !prefs_.containsKey(QStringLiteral("sidebar_width")) ||
                       prefs_.real(QStringLiteral("sidebar_width"));
  if (collapsedOk && widthOk) {
    if (auto c = prefs_.boolean(QStringLiteral("sidebar_collapsed"))) sidebarCollapsed_ = *c;
    if (auto w = prefs_.real(QStringLiteral("sidebar_width"))) sidebarWidth_ = std::clamp(*w, 180.0, 480.0);
  }
}

void ProjectEditorState::setLang(const QString& lang) {
  if (!isWorkspaceLanguage(lang) || lang == lang_) return;
  lang_ = lang;
  prefs_.setString(QStringLiteral("editor_lang"), lang_);
  notify();
}

QString ProjectEditorState::contentLang() const { return contentLangForFile(tabs_.currentFile, lang_); }

void ProjectEditorState::toggleConsolePosition() {
  consoleOnRight_ = !consoleOnRight_;
  saveConsolePanel();
  notify();
}

// Nothing is stored here; saveConsolePanel() does that, so a drag can resize many times and be
// written once.
void ProjectEditorState::setConsoleSize(double size) {
  consoleSize_ = std::clamp(size, consoleOnRight_ ? 150.0 : 100.0, 500.0);
  notify();
}

void ProjectEditorState::saveConsolePanel() {
  prefs_.setBool(QStringLiteral("console_position"), consoleOnRight_);
  prefs_.setDouble(QStringLiteral("console_size"), consoleSize_);
}

void ProjectEditorState::changeConsoleFontSize(int delta) {
  // Steps past a limit stop at it: 46 plus 4 gives 48.
  consoleFontSize_ = std::clamp(consoleFontSize_ + delta, 10.0, 48.0);
  prefs_.setDouble(QStringLiteral("console_font_size"), consoleFontSize_);
  notify();
}

void ProjectEditorState::selectSidebarTab(int index) {
  if (index < 0 || index > 3) return;
  // Choosing the tab already showing folds the sidebar away; choosing another, or any tab while it
  // is folded, opens it.
  if (sidebarCollapsed_ || index != sidebarTab_) {
    sidebarTab_ = index;
    sidebarCollapsed_ = false;
  } else {
    sidebarCollapsed_ = true;
  }
  saveSidebarPrefs();
  notify();
}

void ProjectEditorState::collapseSidebar() {
  sidebarCollapsed_ = true;
  saveSidebarPrefs();
  notify();
}

// Only the width in memory changes; saveSidebarPrefs() is the separate step that stores it.
void ProjectEditorState::setSidebarWidth(double width) {
  sidebarWidth_ = std::clamp(width, 180.0, 480.0);
  notify();
}

void ProjectEditorState::saveSidebarPrefs() {
  prefs_.setBool(QStringLiteral("sidebar_collapsed"), sidebarCollapsed_);
  prefs_.setDouble(QStringLiteral("sidebar_width"), sidebarWidth_);
}

void ProjectEditorState::onThemeChanged(const EditorPalette& palette) {
  // Palettes are compared by address and kept as a pointer, so the object passed in must outlive
  // its use here.
  if (&palette == palette_) return;
  palette_ = &palette;
  prefs_.setInt(QStringLiteral("editor_theme"), editor_palettes::indexOf(palette));
  notify();
}

// ---- Projects -------------------------------------------------------------

QString ProjectEditorState::projectLang(const QString& project) const {
  const QString lang = projectLangs_.value(project);
  return lang.isEmpty() ? QStringLiteral("dart") : lang;
}

// Drops everything that belongs to the project left behind. The tabs close without a question, so
// a caller that wants to keep unsaved edits checks for them first. There is no notify() here;
// callers do that once the rest is in place.
void ProjectEditorState::setCurrentProject(const std::optional<QString>& project) {
  currentProject_ = project;
  tabs_.clear();
  files_.clear();
  entryFile_.reset();
  externalSymbols_.clear();
  ++bufferRevision_;
}

void ProjectEditorState::refreshProjects() {
  loading_ = true;
  notify();
  projects_ = storage_.listProjects();
  projects_.sort();
  projectLangs_.clear();
  for (const QString& p : projects_) {
    const QString lang = storage_.getProjectLanguage(p).value_or(QString());
    projectLangs_.insert(p, lang.isEmpty() ? QStringLiteral("dart") : lang);
  }
  // A project gone from storage is let go only when no tab holds unsaved edits; otherwise it stays
  // current so that text is not lost.
  if (currentProject_ && !projects_.contains(*currentProject_) && !tabs_.hasUnsavedChanges())
    setCurrentProject(std::nullopt);
  // With nothing selected, the first project in sorted order opens, and discard is harmless to
  // edits because the tabs belong to no project.
  if (!currentProject_ && !projects_.isEmpty()) {
    selectProjectAndOpen(projects_.first(), true);
  } else if (currentProject_) {
    refreshFiles(*currentProject_);
  }
  loading_ = false;
  notify();
}

void ProjectEditorState::refreshFiles(const QString& project, bool openFirst) {
  const QString plang = projectLangs_.value(project);
  // The project's language becomes the workspace language and is stored as the preference, even
  // when the learner had chosen another.
  if (!plang.isEmpty() && plang != lang_ && isWorkspaceLanguage(plang)) {
    lang_ = plang;
    prefs_.setString(QStringLiteral("editor_lang"), lang_);
  }
  QStringList listed = storage_.listFiles(project);
  files_.clear();
  for (const QString& f : listed)
    if (isSupportedFilename(f)) files_.append(f);
  std::sort(files_.begin(), files_.end());
  // Tabs are touched only when the listing is for the current project.
  if (project == currentProject_) {
    // Unsaved edits block both branches: neither closing the tabs of an empty project nor opening
    // its first file may push them aside.
    if (files_.isEmpty() && !tabs_.hasUnsavedChanges()) {
      if (!tabs_.openTabs.isEmpty()) ++bufferRevision_;
      tabs_.clear();
    } else if (openFirst && !files_.isEmpty() && (!tabs_.currentFile || !files_.contains(*tabs_.currentFile)) &&
               !tabs_.hasUnsavedChanges()) {
      openFile(files_.first());
    }
  }
  entryFile_ = storage_.getEntryFile(project);
  // Runs after files_ is rebuilt, because the scan walks that list.
  scanProjectSymbols();
  notify();
}

bool ProjectEditorState::switchNeedsConfirm(const QString& project) const {
  return project != currentProject_ && tabs_.hasUnsavedChanges();
}

// False means the name was refused or unsaved edits stood in the way without discard. Selecting
// the current project again only refreshes it and keeps its tabs.
bool ProjectEditorState::selectProjectAndOpen(const QString& project, bool discard) {
  if (!isSafeComponent(project)) return false;
  const bool changed = project != currentProject_;
  if (!changed) {
    refreshFiles(project);
    return true;
  }
  if (tabs_.hasUnsavedChanges() && !discard) return false;
  // The tabs belong to the project they were read from: they close, so no
  // buffer is ever saved into another project.
  setCurrentProject(project);
  // Passing false keeps refreshFiles() from opening the first file, so the entry file can be
  // preferred below.
  refreshFiles(project, false);
  if (!files_.isEmpty() && !tabs_.currentFile) {
    openFile(entryFile_ && files_.contains(*entryFile_) ? *entryFile_ : files_.first());
  }
  notify();
  return true;
}

bool ProjectEditorState::createProject(const QString& typedName, const QString& language) {
  // The typed name is turned into a slug first, and that slug is the name used from here on. If
  // nothing is left of it, no project is made.
  const QString name = slug(typedName.trimmed());
  if (name.isEmpty()) return false;
  setLang(language);
  // Created before the refresh, which may set lang_ back to the current project's language.
  storage_.createProject(name, lang_);
  projects_ = storage_.listProjects();
  refreshProjects();
  // Selected with discard, so unsaved tabs have to be dealt with before this method is called.
  if (projects_.contains(name)) selectProjectAndOpen(name, true);
  return true;
}

void ProjectEditorState::deleteProject(const QString& project) {
  storage_.deleteProject(project);
  // Needed before the refresh: refreshProjects() keeps a missing project as long as its tabs hold
  // unsaved edits.
  if (project == currentProject_) setCurrentProject(std::nullopt);
  refreshProjects();
}

// Returns the error text to show, or an empty string when the rename worked or the name did not
// change.
QString ProjectEditorState::renameProject(const QString& oldName, const QString& newName) {
  if (newName.isEmpty()) return QStringLiteral("Nama tidak valid.");
  if (newName == oldName) return {};
  if (!storage_.renameProject(oldName, newName)) {
    const QString failed = QStringLiteral("Rename gagal (nama sudah ada?)");
    Q_EMIT message(failed, 4000);
    return failed;
  }
  // Only the name is replaced, so tabs and unsaved edits stay open. It must happen before the
  // refresh, which would otherwise look for the old name and may close the project.
  if (oldName == currentProject_) currentProject_ = newName;
  refreshProjects();
  return {};
}

// ---- Files and tabs -------------------------------------------------------

QString ProjectEditorState::diskText(const QString& file) const {
  return currentProject_ ? storage_.readFile(*currentProject_, file) : QString();
}

void ProjectEditorState::openFile(const QString& file) {
  if (!currentProject_) return;
  const int open = int(tabs_.openTabs.indexOf(file));
  // An open file is only brought forward; reading it again from disk would lose its unsaved edits.
  if (open >= 0) {
    switchTab(open);
    return;
  }
  QString text = diskText(file);
  if (isDart(file)) text = sanitizeDartSource(text);
  tabs_.openLoaded(file, text);
  ++bufferRevision_;
  scheduleProjectSymbolScan();
  notify();
}

void ProjectEditorState::switchTab(int index) {
  // A refused switch changes nothing, so neither the revision nor the page is touched.
  if (!tabs_.switchTo(index)) return;
  ++bufferRevision_;
  notify();
}

// Returns false for an index out of range, or for a dirty tab when discard is not set, so the page
// can ask and call again.
bool ProjectEditorState::closeTab(int index, bool discard) {
  if (index < 0 || index >= tabs_.openTabs.size()) return false;
  if (tabs_.isDirty(tabs_.openTabs.at(index)) && !discard) return false;
  tabs_.close(index);
  ++bufferRevision_;
  notify();
  return true;
}

bool ProjectEditorState::saveAndCloseTab(int index) {
  if (!currentProject_ || index < 0 || index >= tabs_.openTabs.size()) return false;
  const QString name = tabs_.openTabs.at(index);
  // Taken from the tab itself, as the one being closed need not be the current one. This path
  // cleans Dart text but does not run the formatter.
  QString text = tabs_.bufferFor(name);
  if (isDart(name)) text = sanitizeDartSource(text);
  if (!storage_.writeFile(*currentProject_, name, text)) {
    Q_EMIT message(QStringLiteral("Gagal menyimpan ") + name, 4000);
    return false;
  }
  tabs_.markSaved(name, text);
  // The text is on disk by now, so closing may skip the question about unsaved edits.
  return closeTab(index, true);
}

void ProjectEditorState::onEditorChanged(const QString& text) {
  // Equal text ends here, so an editor that reports back the text it was just given causes no
  // further round. For real typing the revision stays put, since the editor already shows that
  // text.
  if (!tabs_.currentFile || text == tabs_.buffer) return;
  tabs_.buffer = text;
  scheduleProjectSymbolScan();
  notify();
}

// The order is clean, format, write, and only then update the tab. A failed write thus leaves the
// learner's buffer exactly as typed.
bool ProjectEditorState::saveFile() {
  if (!currentProject_ || !tabs_.currentFile) return false;
  const QString name = *tabs_.currentFile;
  QString text = tabs_.buffer;
  if (isDart(name)) text = sanitizeDartSource(text);
  const QString formatted = formatter_ ? formatter_(name, text) : text;
  if (!storage_.writeFile(*currentProject_, name, formatted)) {
    // The file stays dirty, so the guard on leaving still asks.
    Q_EMIT message(QStringLiteral("Gagal menyimpan ") + name, 4000);
    return false;
  }
  // The revision rises only when formatting or cleaning changed something, so saving tidy code
  // does not make the editor reload it.
  if (formatted != tabs_.buffer) {
    tabs_.buffer = formatted;
    ++bufferRevision_;
  }
  tabs_.setText(name, formatted);
  tabs_.markSaved(name, formatted);
  Q_EMIT message(QStringLiteral("File saved"), 4000);
  refreshFiles(*currentProject_);
  return true;
}

// With no project there is nothing to write, which counts as success. The first failed write ends
// the loop; tabs written before it stay saved, and the caller must not go on to run.
bool ProjectEditorState::saveDirtyBuffers() {
  if (!currentProject_) return true;
  for (const QString& name : tabs_.dirtyTabs()) {
    QString text = tabs_.bufferFor(name);
    if (isDart(name)) text = sanitizeDartSource(text);
    if (!storage_.writeFile(*currentProject_, name, text)) {
      Q_EMIT message(QStringLiteral("Gagal menyimpan ") + name, 4000);
      notify();
      return false;
    }
    tabs_.markSaved(name, text);
  }
  notify();
  return true;
}

void ProjectEditorState::formatAllFiles() {
  if (!currentProject_) return;
  int count = 0;
  bool currentChanged = false;
  for (const QString& name : files_) {
    const bool open = tabs_.isOpen(name);
    // Open tabs are formatted from their buffer, so their unsaved edits reach the disk along with
    // the new layout.
    QString text = open ? tabs_.bufferFor(name) : diskText(name);
    if (text.isEmpty()) continue;
    if (isDart(name)) text = sanitizeDartSource(text);
    const QString formatted = formatter_ ? formatter_(name, text) : text;
    if (formatted == text) continue;
    // A failed write ends the whole pass; the files done so far stay formatted and are the ones
    // counted in the message.
    if (!storage_.writeFile(*currentProject_, name, formatted)) break;
    tabs_.markSaved(name, formatted);
    if (open) tabs_.setText(name, formatted);
    if (name == tabs_.currentFile) currentChanged = true;
    ++count;
  }
  // Raised once after the loop, and only if the visible file was among those changed.
  if (currentChanged) ++bufferRevision_;
  Q_EMIT message(count > 0 ? QString::number(count) + QStringLiteral(" file diformat")
                           : QStringLiteral("Tidak ada file yang perlu diformat"),
                 2000);
  notify();
}

void ProjectEditorState::setAsEntry() {
  if (tabs_.currentFile) setEntryFor(*tabs_.currentFile);
}

void ProjectEditorState::setEntryFor(const QString& file) {
  if (!currentProject_) return;
  storage_.setEntryFile(*currentProject_, file);
  entryFile_ = file;
  notify();
}

bool ProjectEditorState::createFile(const QString& typed) {
  if (!currentProject_) return false;
  // The project's own language picks the extension that may be added, not the workspace language.
  const QString name = completeNewFileName(typed, defaultExtensionFor(projectLang(*currentProject_)));
  if (name.trimmed().isEmpty()) return false;
  if (!isAcceptableNewFileName(name)) {
    Q_EMIT message(QStringLiteral("Nama file tidak valid: ") + name, 4000);
    return false;
  }
  if (!isSupportedFilename(name)) {
    // This refusal goes to the console rather than to a short message, so the output sheet is
    // asked to open as well.
    appendConsoleLine(unsupportedFileLine());
    Q_EMIT outputSheetRequested();
    return false;
  }
  // An existing file is opened as it is, never replaced.
  if (storage_.listFiles(*currentProject_).contains(name)) {
    refreshFiles(*currentProject_);
    openFile(name);
    return true;
  }
  const QString text = newFileText(name, *currentProject_);
  if (!storage_.writeFile(*currentProject_, name, text)) {
    Q_EMIT message(QStringLiteral("Gagal membuat ") + name, 4000);
    return false;
  }
  refreshFiles(*currentProject_);
  // main.dart must not import itself, and only Dart files are imported.
  if (name != u"main.dart" && name.toLower().endsWith(u".dart")) autoAddImport(name);
  openFile(name);
  return true;
}

void ProjectEditorState::autoAddImport(const QString& file) {
  const QString main = QStringLiteral("main.dart");
  const QString line = importStatement(file);
  if (tabs_.isOpen(main)) {
    // The open tab's text is the learner's latest: the import goes there and
    // waits for their save when the tab holds unsaved edits.
    const QString text = tabs_.bufferFor(main);
    // An empty main.dart gets no import, and a line already there is not added twice.
    if (text.isEmpty() || text.contains(line)) return;
    // Asked before the text changes, because it decides whether the new version may go to disk at
    // once.
    const bool clean = !tabs_.isDirty(main);
    const QString updated = line + u'\n' + text;
    // Marked as saved only if the write succeeded; the new text goes into the tab either way.
    if (clean && storage_.writeFile(*currentProject_, main, updated)) tabs_.markSaved(main, updated);
    replaceBuffer(main, updated);
    return;
  }
  const QString text = diskText(main);
  if (text.isEmpty() || text.contains(line)) return;
  storage_.writeFile(*currentProject_, main, line + u'\n' + text);
}

void ProjectEditorState::replaceBuffer(const QString& file, const QString& text) {
  tabs_.setText(file, text);
  // The editor takes over text it did not type itself through the revision, which a tab in the
  // background does not need.
  if (file == tabs_.currentFile) ++bufferRevision_;
  notify();
}

void ProjectEditorState::deleteFile(const QString& file) {
  if (!currentProject_) return;
  storage_.deleteFile(*currentProject_, file);
  // Noted before forget(), which may make another tab the current one.
  const bool wasCurrent = file == tabs_.currentFile;
  tabs_.forget(file);
  if (wasCurrent) ++bufferRevision_;
  if (file == entryFile_) {
    // The fallback is stored as well as set, because refreshFiles() reads the entry file back from
    // storage.
    storage_.setEntryFile(*currentProject_, QStringLiteral("main.dart"));
    entryFile_ = QStringLiteral("main.dart");
  }
  refreshFiles(*currentProject_);
}

// ---- Console and runs -----------------------------------------------------

void ProjectEditorState::setShowDebugLines(bool on) {
  showDebugLines_ = on;
  notify();
}

void ProjectEditorState::clearConsole() {
  console_.clear();
  notify();
}

void ProjectEditorState::appendConsoleLine(const QString& line) {
  console_.append({line});
  notify();
}

// An open tab's text goes before the text on disk: the first reader answers nullopt for a file
// without a tab, and the second reads storage.
FileMap ProjectEditorState::fileMap() const {
  if (!currentProject_) return {};
  return buildFileMap(
      storage_.listFiles(*currentProject_),
      [this](const QString& f) -> std::optional<QString> {
        if (!tabs_.isOpen(f)) return std::nullopt;
        return tabs_.bufferFor(f);
      },
      [this](const QString& f) { return diskText(f); });
}

void ProjectEditorState::runProject() {
  if (!currentProject_) return;
  // Edits are written first, and a failed write stops the run so it does not go ahead on
  // half-saved files.
  if (!saveDirtyBuffers()) return;
  const RunPlan plan = planProjectRun(fileMap(), entryFile_);
  if (plan.kind == RunKind::none) {
    console_.setText(plan.errorLine);
    Q_EMIT outputSheetRequested();
    notify();
    return;
  }
  startRun(plan);
}

void ProjectEditorState::runCurrentFile() {
  if (!tabs_.currentFile) return;
  if (!currentProject_) {
    appendConsoleLine(QStringLiteral("No project selected"));
    Q_EMIT outputSheetRequested();
    return;
  }
  // Stays empty for other kinds of file: they run from the editor text and are not saved first.
  FileMap dartFiles;
  if (fileExt(*tabs_.currentFile) == u"dart") {
    if (!saveDirtyBuffers()) return;
    dartFiles = fileMap();
  }
  const RunPlan plan = planFileRun(*tabs_.currentFile, tabs_.buffer, dartFiles);
  if (plan.kind == RunKind::none) {
    console_.setText(plan.errorLine);
    Q_EMIT outputSheetRequested();
    notify();
    return;
  }
  startRun(plan);
}

// One run exists at a time, and nextPlan_ has room for a single plan. Starting twice more during a
// long pass therefore runs only the last request.
void ProjectEditorState::startRun(const RunPlan& plan) {
  if (!running_) {
    beginRun(plan);
    return;
  }
  // A run under way ends first: a pending question is answered with
  // nothing, a pass still running is awaited; then the new run starts.
  nextPlan_ = plan;
  // nextPlan_ has to be set by now, because cancelling ends in finishRun(), which starts the plan
  // it finds there.
  if (run_ && run_->step() == InteractiveRun::Step::ask) cancelTerminalInput();
}

void ProjectEditorState::beginRun(const RunPlan& plan) {
  running_ = true;
  showDebugLines_ = false;
  stdinPromptLabel_.reset();
  console_.clear();
  plan_ = plan;
  run_ = std::make_unique<InteractiveRun>(plan.prompts);
  // The new number makes onPass() ignore a result that still belongs to an earlier run.
  ++runId_;
  Q_EMIT outputSheetRequested();
  notify();
  runPass();
}

// Each pass starts the program with all input gathered so far, which is why its output replaces
// the console instead of adding to it. The handlers run through this object as context and keep
// the run's number by value, so onPass() can tell whose result it gets.
void ProjectEditorState::runPass() {
  passInFlight_ = true;
  const quint64 id = runId_;
  QPointer<ProjectEditorState> self(this);
  runners_.run(plan_, run_->input())
      .then(this, [self, id](const RunnerResult& result) {
        if (self) self->onPass(id, result);
      })
      .onFailed(this, [self, id](const std::exception& e) {
        if (!self) return;
        // A failure is passed on as a crashed result with no text, the form onPass() recognises as
        // trouble in the runner rather than in the program.
        RunnerResult failed;
        failed.status = RunStatus::crashed;
        failed.failure = QString::fromUtf8(e.what());
        self->onPass(id, failed);
      })
      .onFailed(this, [self, id] {
        // Reached for anything thrown that is not a std::exception, so a pass still ends and the
        // run does not stay marked as running.
        if (!self) return;
        RunnerResult failed;
        failed.status = RunStatus::crashed;
        failed.failure = QStringLiteral("unknown");
        self->onPass(id, failed);
      });
}

void ProjectEditorState::onPass(quint64 id, const RunnerResult& result) {
  // After finishRun() there is no run_, and after a new start the number differs; either way the
  // result is dropped.
  if (id != runId_ || !run_) return;
  passInFlight_ = false;
  // All three conditions count: a program that crashed after printing has text, so it goes through
  // feed() and its output is shown.
  if (result.status == RunStatus::crashed && result.text.isEmpty() && !result.failure.isEmpty()) {
    // The future itself failed: nothing reached the console from this pass.
    console_.append({QStringLiteral("Runner error: ") + result.failure});
    run_->cancel();
    finishRun();
    return;
  }
  const auto step = run_->feed(result.text, InteractiveRun::wantsInput(result));
  console_.setText(run_->shownText());
  // A newer request outranks whatever this pass asks for: the step is ignored, and finishRun()
  // starts the waiting plan.
  if (nextPlan_) {
    finishRun();
    return;
  }
  switch (step) {
    case InteractiveRun::Step::run:
      notify();
      runPass();
      break;
    case InteractiveRun::Step::ask:
      {
        // Only the last shown line decides; the console may hold many.
        QStringList tail;
        // Debug lines are skipped from the end. If the last lines are "Name:" and "DBG: 1", the
        // label is made from "Name:"; with debug lines only, tail stays empty.
        for (int i = console_.lineCount() - 1; i >= 0; --i)
          if (!console_.lineView(i).startsWith(u"DBG:")) {
            tail.append(console_.line(i));
            break;
          }
        stdinPromptLabel_ = labelForPrompt(run_->question(), tail);
      }
      Q_EMIT outputSheetRequested();
      Q_EMIT inputRequested();
      notify();
      break;
    case InteractiveRun::Step::done:
      finishRun();
      break;
  }
}

void ProjectEditorState::finishRun() {
  // A program that printed nothing still leaves a line, so the learner can see that it ran.
  if (console_.isEmpty()) console_.append({QStringLiteral("<no output>")});
  running_ = false;
  passInFlight_ = false;
  stdinPromptLabel_.reset();
  // The run object is gone after this, so callers return without using run_ again.
  run_.reset();
  notify();
  if (nextPlan_) {
    // Copied out and cleared before the start; left in place, the plan would begin again each time
    // its own run ended.
    const RunPlan next = *nextPlan_;
    nextPlan_.reset();
    beginRun(next);
  }
}

void ProjectEditorState::submitTerminalInput(const QString& text) {
  // Input counts only while a question is open; a second press of Enter after the answer finds
  // another step and does nothing.
  if (!run_ || run_->step() != InteractiveRun::Step::ask) return;
  stdinPromptLabel_.reset();
  // The answer must be stored before the next pass, which hands the gathered input to the program.
  run_->answer(text);
  notify();
  runPass();
}

// Ends the run without another pass, and through finishRun() also starts a plan that is waiting.
void ProjectEditorState::cancelTerminalInput() {
  if (!run_ || run_->step() != InteractiveRun::Step::ask) return;
  run_->cancel();
  finishRun();
}

// ---- Project symbols ------------------------------------------------------

QList<ExternalSymbol> ProjectEditorState::externalSymbolsFor(const QString& text) const {
  // The qualifier is needed: without it the name would find this member, which takes one argument,
  // and not the free function.
  return projects::externalSymbolsFor(externalSymbols_, text);
}

void ProjectEditorState::scheduleProjectSymbolScan() { scanTimer_.start(); }

void ProjectEditorState::scanProjectSymbols(std::function<void()> done) {
  // Raised even when no scan follows, so one still under way for the project left behind cannot
  // fill in its symbols.
  const int generation = ++symbolScanGeneration_;
  if (!currentProject_) {
    if (done) done();
    return;
  }
  // All texts are collected here, so the worker gets its own copies and touches neither the tabs
  // nor storage.
  QList<std::pair<QString, QString>> texts;
  for (const QString& file : files_) {
    QString text;
    const bool open = tabs_.isOpen(file) || file == tabs_.currentFile;
    if (open) text = tabs_.bufferFor(file);
    // An open tab with no text falls back to the file on disk, and if that cannot be read either,
    // it is scanned as empty.
    if (text.isEmpty()) {
      bool ok = true;
      text = storage_.readFile(*currentProject_, file, &ok);
      // An unreadable file that is not open spoils this scan.
      if (!ok && !open) {
        // The symbols of the last complete scan stay in use, and done is still called so nobody
        // waits for it.
        if (done) done();
        return;
      }
    }
    texts.append({file, text});
  }
  whenFinished(QtConcurrent::run([texts] {
                 SymbolMap map;
                 for (const auto& [file, text] : texts) {
                   QList<ExternalSymbol> list = scanFileSymbols(file, text);
                   if (!list.isEmpty()) map.append({file, list});
                 }
                 return map;
               }),
               [this, generation, done](const SymbolMap& map) {
                 // Only the latest scan may store its map, but done is called for an outdated one
                 // too.
                 if (generation == symbolScanGeneration_) {
                   externalSymbols_ = map;
                   notify();
                 }
                 if (done) done();
               });
}

QStringList ProjectEditorState::functionSuggestions() {
  // Built anew on each call from the files on disk; the current buffer is handed over separately
  // below.
  projectFunctions_.clear();
  if (!currentProject_) return {};
  for (const QString& file : files_) {
    if (!file.endsWith(QStringLiteral(".dart"))) continue;
    const QStringList headers = extractFunctions(diskText(file));
    if (!headers.isEmpty()) projectFunctions_.append({file, headers});
  }
  return projects::functionSuggestions(projectFunctions_, tabs_.buffer);
}

// The current file is left out, since a file does not import itself.
QStringList ProjectEditorState::importCandidates() const {
  QStringList out;
  if (!currentProject_ || !tabs_.currentFile) return out;
  for (const QString& file : files_)
    if (file.endsWith(QStringLiteral(".dart")) && file != *tabs_.currentFile) out.append(file);
  return out;
}

void ProjectEditorState::insertAtCursor(const QString& text) {
  if (!tabs_.currentFile) return;
  // The text goes on a new line after the end of the buffer, and the tab stays unsaved until the
  // learner saves.
  replaceBuffer(*tabs_.currentFile, tabs_.buffer + u'\n' + text);
}

void ProjectEditorState::insertImport(const QString& file) {
  if (!tabs_.currentFile) return;
  const QString updated = projects::insertImport(tabs_.buffer, file);
  // An unchanged text means there was nothing to insert, so no revision and no message follow.
  if (updated == tabs_.buffer) return;
  replaceBuffer(*tabs_.currentFile, updated);
  Q_EMIT message(QStringLiteral("Import ditambahkan: ") + importStatement(file), 2000);
}
