// ProjectEditorPage: the command palette, loading examples and lesson code,
// and the tutorial actions that reach other screens.
#include <QPointer>
#include <QTimer>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/project_editor_page.h"
#include "pages/project_editor/workspace_dialogs.h"
#include "pages/tutorial/phase_quiz_page.h"
#include "pages/tutorial/tutorial_simulation_page.h"
#include "painters/icons.h"
#include "services/l10n/app_localizations.h"
#include "services/tutorial/tutorial_catalog.h"
#include "shell/app_scope.h"
#include "widgets/command_palette.h"

namespace {
const QColor kGreen(0x66, 0xBB, 0x6A);
const QColor kTeal(0x26, 0xA6, 0x9A);
const QColor kLightBlue(0x4F, 0xC3, 0xF7);
const QColor kOrange(0xFF, 0xA7, 0x26);
const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kBlue(0x42, 0xA5, 0xF5);
const QColor kPurple(0xAB, 0x47, 0xBC);
const QColor kYellow(0xFF, 0xEE, 0x58);

CommandPaletteEntry entry(const QString& category, const QString& title, const QString& subtitle, Icon icon,
                          const QColor& color, std::function<void()> action) {
  return {category, title, subtitle, iconSet(icon, color, 18, IconSetKind::doubleOnly, kIconLight), color, std::move(action)};
}
}  // namespace

// The list is rebuilt from the state at each opening: fixed commands first, then one entry per
// project file, then one per symbol. Actions that only touch the state capture the raw pointer,
// which holds because the state is the page's child and openCommandPalette drops the action if the
// page goes first. Actions that call the page itself go through a QPointer.
QList<CommandPaletteEntry> ProjectEditorPage::buildPaletteEntries() {
  QList<CommandPaletteEntry> out;
  ProjectEditorState* s = state_;
  QPointer<ProjectEditorPage> self(this);
  const QString cmd = QStringLiteral("Perintah");
  out << entry(cmd, QStringLiteral("Simpan File (Ctrl+S)"), {}, Icon::save, kGreen, [s] { s->saveFile(); })
      << entry(cmd, QStringLiteral("Simpan Semua"), {}, Icon::saveAll, kGreen, [s] { s->saveDirtyBuffers(); })
      << entry(cmd, QStringLiteral("Format Semua File"), {}, Icon::autoFix, kTeal, [s] { s->formatAllFiles(); })
      << entry(cmd, QStringLiteral("Jalankan Project"), {}, Icon::play, kGreen, [s] { s->runProject(); })
      << entry(cmd, QStringLiteral("Jalankan File Ini"), {}, Icon::playCircle, kGreen, [s] { s->runCurrentFile(); })
      << entry(cmd, QStringLiteral("Buat File Baru"), {}, Icon::newFile, kLightBlue,
               [self] {
                 if (self && self->state_->currentProject()) self->showCreateFileDialog();
               })
      << entry(cmd, QStringLiteral("Buat Project Baru"), {}, Icon::newFolder, kLightBlue,
               [self] {
                 if (self) self->showCreateProjectDialog();
               })
      << entry(cmd, QStringLiteral("Jadikan Entry"), {}, Icon::flag, kOrange, [s] { s->setAsEntry(); })
      << entry(cmd, QStringLiteral("Tutorial"), {}, Icon::book, kAmber,
               [self] {
                 if (self) self->tutorialCommand();
               })
      << entry(cmd, QStringLiteral("Code ke Flowchart"), {}, Icon::tree, kTeal, [s] { s->setSidebarTabQuietly(3); })
      << entry(cmd,
               indonesian() ? QStringLiteral("Panel Guru \u2014 password, laporan & reset")
                            : QStringLiteral("Teacher Panel \u2014 password, reports & reset"),
               {}, Icon::admin, kBlue, [self] {
                 if (self) Q_EMIT self->teacherPanelRequested();
               });
  for (const QString& file : state_->files()) {
    // The entry file may be unset; comparing with the empty optional is then false for each file,
    // and all of them get the plain subtitle.
    const bool entryFile = file == state_->entryFile();
    out << entry(QStringLiteral("File"), file, entryFile ? QStringLiteral("entry") : QStringLiteral("Buka file"),
                 Icon::sourceFile, kBlue, [s, file] { s->openFile(file); });
  }
  for (const projects::PaletteSymbol& sym : state_->paletteSymbols()) {
    // The file and line are copied out because the action runs long after this loop has ended and
    // its reference to the symbol is gone.
    const QString file = sym.file;
    const int line = sym.line;
    out << entry(QStringLiteral("Simbol"), sym.name, sym.subtitle(), sym.isClass ? Icon::category : Icon::function,
                 sym.isClass ? kPurple : kYellow, [s, file, line] { s->openAndJump(file, line); });
  }
  return out;
}

// Returns while the dialog is still open, since open() does not block; the choice is handled in
// the finished handler. A hidden page gives null and no dialog.
CommandPaletteDialog* ProjectEditorPage::openCommandPalette() {
  if (!isVisible()) return nullptr;
  const QList<CommandPaletteEntry> entries = buildPaletteEntries();
  if (entries.isEmpty()) return nullptr;
  auto* dialog = new CommandPaletteDialog(entries, this);
  dialog->setObjectName(QStringLiteral("commandPalette"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The chosen entry runs after the dialog has gone.
  connect(dialog, &QDialog::finished, this, [dialog] {
    // chosen() is an index into the dialog's entries and is empty when the palette was dismissed.
    // The action is copied out here because the dialog deletes itself on closing.
    if (const auto chosen = dialog->chosen()) {
      auto action = dialog->model().entries()[*chosen].action;
      // The zero timer waits for the event loop, and the page as its context object cancels the
      // action if the page is destroyed before then.
      if (action) QTimer::singleShot(0, dialog->parent(), action);
    }
  });
  dialog->open();
  return dialog;
}

// ---- Loading examples and lesson code ---------------------------------------

void ProjectEditorPage::requestLoad(const ProjectEditorState::LoadRequest& request, const QString& what,
                                    std::function<void()> then) {
  using Check = ProjectEditorState::LoadCheck;
  // The check decides the path before anything changes. A dirty tab for the file refuses the load
  // with a message, differing text asks for a replacement first, and any other result goes
  // straight to perform().
  const Check check = state_->checkLoad(request);
  if (check == Check::dirtyTab) {
    showMessage(request.file + QStringLiteral(" punya perubahan yang belum disimpan. Simpan dulu, lalu coba lagi."), 4000);
    return;
  }
  QPointer<ProjectEditorPage> self(this);
  // The follow-up runs only when performLoad reports success, so a caller such as
  // runTutorialExample never runs a file that was not loaded.
  auto load = [self, request, then] {
    if (self && self->state_->performLoad(request) && then) then();
  };
  // This is the second question, about other unsaved tabs. It comes after the replace question: a
  // load that replaces text and also leaves unsaved tabs asks about the text first and about
  // saving next.
  auto perform = [self, request, load] {
    if (!self) return;
    if (!self->state_->loadLeavesUnsavedTabs(request)) {
      load();
      return;
    }
    self->withSavedOrDiscarded(QStringLiteral("Proyek belum disimpan"),
                               QStringLiteral("Ada perubahan yang belum disimpan. Simpan perubahan sebelum pindah project?"),
                               load);
  };
  if (check == Check::replacesText) {
    showReplaceDialog(this, QStringLiteral("Ganti isi ") + request.file + QStringLiteral("?"),
                      QStringLiteral("File ") + request.file + QStringLiteral(" di project \"") + request.project +
                          QStringLiteral("\" berisi kode lain. Isinya akan diganti dengan ") + what + u'.',
                      QStringLiteral("Ganti"), perform);
    return;
  }
  perform();
}

void ProjectEditorPage::loadExample(const CodeExample& example) {
  // An example for which the state gives no request is dropped silently, without a message.
  if (auto request = state_->exampleLoad(example)) requestLoad(*request, QStringLiteral("kode contoh \"") + example.title + u'"');
}

void ProjectEditorPage::loadTutorialCode(const QString& code, std::function<void()> then) {
  requestLoad(state_->tutorialLoad(code), QStringLiteral("kode pelajaran"), std::move(then));
}

// Running is passed as the follow-up of loading, not called after it, because the load may wait
// for one or two dialogs. If the file's tab is dirty, the learner sees only the message and
// nothing runs.
void ProjectEditorPage::runTutorialExample() {
  const std::optional<DartLesson> lesson = state_->currentLesson();
  if (!lesson) return;
  QPointer<ProjectEditorPage> self(this);
  loadTutorialCode(lesson->code(), [self] {
    if (self) self->state_->runCurrentFile();
  });
}

void ProjectEditorPage::startPhaseQuiz(int phase) {
  // The phase's completion is read again: lessons may have been read in
  // another window of the run since the panel was drawn.
  state_->refreshTutorialProgress();
  // The state can refuse the quiz, and it decides on the progress just read above, so the refresh
  // has to stay before this call.
  if (!state_->startPhaseQuizFor(phase)) return;
  Router* router = scope_.router();
  if (!router) return;
  const QList<DartPhase> phases = state_->activePhases();
  PhaseQuizArgs args;
  args.lang = state_->contentLang();
  args.langLabel = state_->tutorialLabel();
  args.phaseIndex = phase;
  // The phase number is a zero-based position in activePhases() and indexes the list directly, so
  // callers must pass a position from that same list.
  args.phaseTitle = phases[phase].title();
  QPointer<ProjectEditorPage> self(this);
  // The quiz page lies over this one and can report after this page has gone, hence the guarded
  // pointer. Reading the progress again lets the tutorial views show the result.
  args.onFinished = [self] {
    if (self) self->state_->refreshTutorialProgress();
  };
  router->push(new PhaseQuizPage(scope_, args), QStringLiteral("phase-quiz"));
}

// The simulation gets the lesson's own code, not the text in the editor, so the learner's edits do
// not show there. Without a lesson or a router nothing happens.
void ProjectEditorPage::openTutorialSimulation() {
  const std::optional<DartLesson> lesson = state_->currentLesson();
  Router* router = scope_.router();
  if (!lesson || !router) return;
  router->push(new TutorialSimulationPage(scope_, lesson->code(), state_->tutorialLabel(), lesson->title()),
               QStringLiteral("tutorial-simulation"));
}
