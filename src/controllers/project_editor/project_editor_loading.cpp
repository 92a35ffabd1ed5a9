// ProjectEditorState: loading examples and lesson code into projects, and
// the command palette's jumps and symbols.
#include <QTimer>

#include "controllers/project_editor/project_editor_state.h"
#include "services/projects/code_chart_rules.h"
#include "services/projects/project_rules.h"
#include "services/projects/starters.h"

using namespace projects;

namespace {
// The project is part of the key, so main.dart in two projects is remembered separately.
QString loadKey(const QString& project, const QString& file) { return project + u'/' + file; }
}  // namespace

ProjectEditorState::LoadCheck ProjectEditorState::checkLoad(const LoadRequest& request) const {
  // Asked first because the comparisons below look only at the disk, where unsaved edits do not
  // show.
  if (request.project == currentProject_ && tabs_.isOpen(request.file) && tabs_.isDirty(request.file))
    return LoadCheck::dirtyTab;
  if (!storage_.listFiles(request.project).contains(request.file)) return LoadCheck::ready;
  const QString disk = storage_.readFile(request.project, request.file);
  // Text the loader wrote itself, or a project's untouched starter, is not
  // the learner's work.
  if (disk == request.text || disk.trimmed().isEmpty() || loadedTexts_.value(loadKey(request.project, request.file)) == disk ||
      disk == starterTemplate(request.lang, request.project) ||
      disk == starterTemplate(projectLang(request.project), request.project))
    return LoadCheck::ready;
  return LoadCheck::replacesText;
}

// performLoad() switches projects with discard set, so the page has to ask this beforehand or the
// open edits are dropped.
bool ProjectEditorState::loadLeavesUnsavedTabs(const LoadRequest& request) const {
  return request.project != currentProject_ && tabs_.hasUnsavedChanges();
}

// Of the answers from checkLoad() only dirtyTab stops the load. With replacesText the write goes
// ahead, so the caller settles that question first. False means the load did not complete, though
// the file may already be written if selecting the project is what failed.
bool ProjectEditorState::performLoad(const LoadRequest& request) {
  if (!isSafeComponent(request.project) || !isSafeComponent(request.file)) return false;
  if (checkLoad(request) == LoadCheck::dirtyTab) {
    Q_EMIT message(request.file + QStringLiteral(" punya perubahan yang belum disimpan. Simpan dulu, lalu coba lagi."),
                   4000);
    return false;
  }
  if (!storage_.listProjects().contains(request.project)) storage_.createProject(request.project, request.lang);
  if (!storage_.writeFile(request.project, request.file, request.text)) {
    Q_EMIT message(QStringLiteral("Gagal menulis ") + request.file, 4000);
    return false;
  }
  if (request.makeEntry) storage_.setEntryFile(request.project, request.file);
  // Recorded only after the write succeeded: checkLoad() later compares the disk with it to tell
  // loaded text from the learner's own.
  loadedTexts_.insert(loadKey(request.project, request.file), request.text);
  if (!projects_.contains(request.project)) {
    projects_.append(request.project);
    projects_.sort();
  }
  // The language has to be known before the project is selected, because refreshFiles() takes the
  // workspace language from this map.
  if (request.projectLang) {
    projectLangs_.insert(request.project, request.lang);
  } else if (!projectLangs_.contains(request.project)) {
    const QString lang = storage_.getProjectLanguage(request.project).value_or(QString());
    projectLangs_.insert(request.project, lang.isEmpty() ? QStringLiteral("dart") : lang);
  }
  if (request.project != currentProject_) {
    // The page has saved or discarded the tabs of the project left behind.
    if (!selectProjectAndOpen(request.project, true)) return false;
  } else {
    refreshFiles(request.project, false);
    if (tabs_.isOpen(request.file)) {
      // A clean tab shows what is on disk now.
      tabs_.setText(request.file, request.text);
      tabs_.markSaved(request.file, request.text);
      // Only the visible tab needs a new revision; another tab's text is picked up when it is
      // switched to.
      if (request.file == tabs_.currentFile) ++bufferRevision_;
    }
  }
  // Selecting the project may have opened its entry file instead, so the loaded file is brought to
  // the front here.
  openFile(request.file);
  notify();
  return true;
}

QList<CodeExample> ProjectEditorState::activeExamples() const { return codeExamplesFor(contentLang()); }

std::optional<ProjectEditorState::LoadRequest> ProjectEditorState::exampleLoad(const CodeExample& example) const {
  const QString name = exampleProjectName(example);
  if (name.isEmpty()) return std::nullopt;
  // The project's name comes from the example, but file and text follow the workspace language, so
  // one example can load in several languages.
  LoadRequest r;
  r.project = name;
  r.lang = lang_;
  r.file = mainFileFor(lang_);
  r.text = exampleText(example, lang_, name);
  return r;
}

// ---- Command palette ----------------------------------------------------------

void ProjectEditorState::openAndJump(const QString& file, int line) {
  if (!currentProject_) return;
  if (file != tabs_.currentFile) {
    // An old target must not be applied to the file about to open.
    jumpToOffset_.reset();
    notify();
    openFile(file);
    if (file != tabs_.currentFile) return;
  }
  // Worked out only once the file is current, since the offset is counted in tabs_.buffer.
  setJumpToOffset(lineStartOffset(tabs_.buffer, line));
  // Cleared again after this round of events, so the same jump can be asked twice.
  QPointer<ProjectEditorState> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && self->jumpToOffset_) self->setJumpToOffset(std::nullopt);
  });
}

QList<PaletteSymbol> ProjectEditorState::paletteSymbols() const {
  QList<PaletteSymbol> out;
  if (!currentProject_) return out;
  for (const QString& file : files_) {
    if (!isPaletteSymbolFile(file)) continue;
    // The current file is read from the buffer, so symbols typed but not yet saved are found too.
    const QString text = file == tabs_.currentFile ? tabs_.buffer : diskText(file);
    out += projects::paletteSymbols(file, text);
  }
  return out;
}

// Unlike selectSidebarTab(), this neither expands nor collapses the sidebar and writes no
// preferences.
void ProjectEditorState::setSidebarTabQuietly(int index) {
  if (index < 0 || index > 3 || index == sidebarTab_) return;
  sidebarTab_ = index;
  notify();
}
