// qrv shot workspace: the project workspace (route "/project-editor-new") on
// sample projects in a private home folder: empty, three tabs with one
// unsaved, the console on the right, a Python run waiting for input, the
// narrow layout, the guard on leaving and each dialog.

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QFuture>
#include <QPointer>
#include <QPromise>

#include "app/flowchart_app.h"
#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/code_chart_tab.h"
#include "pages/project_editor/console_panel.h"
#include "pages/project_editor/output_sheet.h"
#include "pages/project_editor/project_editor_page.h"
#include "services/core/preferences.h"
#include "services/projects/program_runners.h"
#include "services/tutorial/tutorial_catalog.h"
#include "services/tutorial/tutorial_progress.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "shot_registry.h"
#include "widgets/code_flowchart_preview.h"
#include "widgets/command_palette.h"

namespace {

// Answers a two-number Python program: asks until it has both numbers.
class SampleRunners : public ProgramRunners {
 public:
  // The reply depends on the input text alone; the plan is ignored and no program is started. Each
  // call gets the input as a whole and returns the whole transcript from the first line on. With
  // no input it asks for the first number, and with "3\n4" it finishes with "Hasil: 7".
  QFuture<RunnerResult> run(const projects::RunPlan&, const std::optional<QString>& in) override {
    RunnerResult r;
    const QStringList lines = in ? in->split('\n') : QStringList();
    if (lines.size() < 2) {
      // The prompts shown so far come first and the marker line last; the second prompt joins once
      // one line has been given.
      r.status = RunStatus::needsInput;
      r.text = QStringLiteral("Program penjumlahan\nMasukkan angka pertama: ") +
               (lines.size() == 1 ? QStringLiteral("Masukkan angka kedua: ") : QString()) +
               QStringLiteral("\n__QRV_STDIN_EOF__:\n");
    } else {
      r.text = QStringLiteral("Program penjumlahan\nMasukkan angka pertama: Masukkan angka kedua: Hasil: ") +
               QString::number(lines[0].toInt() + lines[1].toInt()) + u'\n';
    }
    // The future is already finished when it is returned, so no worker thread is involved.
    return QtFuture::makeReadyFuture(r);
  }
};

// These names are compared as literals in showWorkspace(), so renaming one means changing it there
// as well.
QStringList states() {
  return {QStringLiteral("three-tabs"),  QStringLiteral("empty"),         QStringLiteral("console-right"),
          QStringLiteral("python-awaiting-input"), QStringLiteral("narrow"), QStringLiteral("exit-guard"),
          QStringLiteral("create-project"), QStringLiteral("new-file"),   QStringLiteral("delete-file"),
          QStringLiteral("delete-project"), QStringLiteral("rename"),     QStringLiteral("close-tab"),
          QStringLiteral("functions"),      QStringLiteral("import"),     QStringLiteral("chart-elbow"),
          QStringLiteral("chart-straight"), QStringLiteral("diagnostics"), QStringLiteral("start"),
          QStringLiteral("tutorial-wide"),  QStringLiteral("tutorial-minimised"), QStringLiteral("tutorial-narrow"),
          QStringLiteral("examples"),       QStringLiteral("palette"),     QStringLiteral("palette-buka"),
          QStringLiteral("palette-no-result"), QStringLiteral("chart-branches")};
}

// Writes the projects to disk through ProjectStorage, so it has to run after HOME points at the
// sample folder and before the page is built. The Python state gets a single project, the others
// three.
void seedProjects(bool python) {
  ProjectStorage store;
  if (python) {
    store.createProject(QStringLiteral("penjumlahan"), QStringLiteral("python"));
    // The prompts and the result label repeat the texts SampleRunners replies with. The source is
    // shown in the editor but not executed, so a change to one side has to be made on the other.
    store.writeFile(QStringLiteral("penjumlahan"), QStringLiteral("main.py"),
                    QStringLiteral("print(\"Program penjumlahan\")\na = int(input(\"Masukkan angka pertama: \"))\n"
                                   "b = int(input(\"Masukkan angka kedua: \"))\nprint(\"Hasil:\", a + b)\n"));
    return;
  }
  store.createProject(QStringLiteral("kalkulator"), QStringLiteral("dart"));
  // tambah() and sapa() come from hitung.dart. The diagnostics state later finds the
  // sapa('Quorvane') line by its exact text, indentation and line break included, and adds a call
  // after it.
  store.writeFile(QStringLiteral("kalkulator"), QStringLiteral("main.dart"),
                  QStringLiteral("import 'dart:io';\nimport 'hitung.dart';\n\nvoid main() {\n  stdout.write('Angka pertama: ');\n"
                                 "  final a = int.parse(stdin.readLineSync()!);\n  stdout.write('Angka kedua: ');\n"
                                 "  final b = int.parse(stdin.readLineSync()!);\n  print('Jumlah: ${tambah(a, b)}');\n"
                                 "  sapa('Quorvane');\n}\n"));
  store.writeFile(QStringLiteral("kalkulator"), QStringLiteral("hitung.dart"),
                  QStringLiteral("/// Fungsi hitung sederhana.\nint tambah(int a, int b) {\n  return a + b;\n}\n\n"
                                 "int kali(int a, int b) => a * b;\n\nvoid sapa(String nama) {\n  print('Halo, $nama!');\n}\n"));
  store.writeFile(QStringLiteral("kalkulator"), QStringLiteral("catatan.dart"),
                  QStringLiteral("void catat(String pesan) {\n  print('[catatan] $pesan');\n}\n"));
  // These two projects get no file content here; the first is the one named in the delete-project
  // dialog.
  store.createProject(QStringLiteral("nilai-ujian"), QStringLiteral("c"));
  store.createProject(QStringLiteral("tugas-python"), QStringLiteral("python"));
}

// The order matters: home folder, files and preferences come first, then the page is built and
// pushed, then its state is driven. States that settle later set ctx.ready, a check that returns
// true once the picture may be taken. A returned text is an error, raised before the page is
// built.
QString showWorkspace(qrv::ShotContext& ctx) {
  // Static, so the folder lasts until the process ends and is removed then; the page goes on using
  // it after this function has returned.
  static QTemporaryDir home;
  if (!home.isValid()) return QStringLiteral("no temporary folder for the sample projects");
  // Has to come before the removal below, which would otherwise act on the projects folder of the
  // real home.
  qputenv("HOME", home.path().toUtf8());
  // The folder is shared by all calls in one process, so projects of an earlier state are cleared
  // first.
  QDir(ProjectStorage::projectsDir()).removeRecursively();
  const QString& state = ctx.state;
  const bool python = state == u"python-awaiting-input";
  if (state != u"empty") seedProjects(python);
  if (state == u"diagnostics") {
    // An unknown call and an import cycle give the strip something to list.
    ProjectStorage store;
    const QString p = QStringLiteral("kalkulator");
    // This file imports hitung.dart and the next one imports catatan.dart, which closes the cycle.
    // The new hitung.dart keeps tambah() and sapa(), so main.dart's calls to them still resolve
    // and hitungRataRata() is the unknown one.
    store.writeFile(p, QStringLiteral("catatan.dart"),
                    QStringLiteral("import 'hitung.dart';\n\nvoid catat(String pesan) {\n  print('[catatan] $pesan');\n}\n"));
    store.writeFile(p, QStringLiteral("hitung.dart"),
                    QStringLiteral("import 'catatan.dart';\n\nint tambah(int a, int b) {\n  catat('tambah');\n  return a + b;\n}\n\n"
                                   "void sapa(String nama) {\n  print('Halo, $nama!');\n}\n"));
    store.writeFile(p, QStringLiteral("main.dart"),
                    QString(store.readFile(p, QStringLiteral("main.dart")))
                        .replace(QStringLiteral("  sapa('Quorvane');\n"), QStringLiteral("  sapa('Quorvane');\n  hitungRataRata(a, b);\n")));
  }
  if (state == u"chart-branches") {
    // A branch and a loop: each branch's nodes on the side its arrow leaves.
    ProjectStorage().writeFile(
        QStringLiteral("kalkulator"), QStringLiteral("main.dart"),
        QStringLiteral("import 'dart:io';\n\nvoid main() {\n  stdout.write('Nilai: ');\n"
                       "  final nilai = int.parse(stdin.readLineSync()!);\n  if (nilai >= 75) {\n    print('Lulus');\n"
                       "  } else {\n    print('Belum lulus');\n  }\n  var i = 3;\n  while (i > 0) {\n    print(i);\n"
                       "    i = i - 1;\n  }\n  print('Selesai');\n}\n"));
  }
  if (state == u"console-right") {
    // Stored before the page is constructed, so the values are already there when it first reads
    // them.
    ctx.scope.preferences().setBool(QStringLiteral("console_position"), true);
    ctx.scope.preferences().setDouble(QStringLiteral("console_size"), 340);
  }
  if (state.startsWith(u"tutorial-")) {
    // The test course stands in for the built-in tutorials.
    QFile f(QStringLiteral(QRV_TEST_DATA_DIR "/tutorial/course.json"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("the test course is missing");
    const QList<DartPhase> course = tutorial::readTutorialCourse(Json::parse(f.readAll().toStdString()));
    // The course is captured by value because the source is called after this function has ended.
    // The argument is ignored, so each request gets this same course.
    tutorial::setTutorialSource([course](const QString&) { return course; });
    // Marks the lesson at 0, 0 as visited, while the one opened further down is 0, 1, so the
    // picture shows progress behind the open lesson.
    TutorialProgressService::markLessonVisited(ctx.scope.preferences(), QStringLiteral("dart"), 0, 0);
  }
  // Brings the width below 720 and keeps the height: 1200 becomes 700, while a window already
  // narrower than 720 is left alone.
  if ((state == u"narrow" || state == u"tutorial-narrow") && ctx.window.width() >= 720) ctx.window.resize(700, ctx.window.height());
  // The page receives a pointer to the runners and outlives this function, so they must be static.
  static SampleRunners runners;
  auto* page = new ProjectEditorPage(ctx.scope, &runners);
  ctx.app.router().push(page, QStringLiteral("/project-editor-new"));
  ProjectEditorState& s = page->state();
  const bool tabs = state == u"three-tabs" || state == u"exit-guard" || state == u"close-tab" ||
                    state == u"console-right" || state == u"narrow" || state == u"functions" || state == u"import";
  if (tabs && !python) {
    s.openFile(QStringLiteral("hitung.dart"));
    s.openFile(QStringLiteral("catatan.dart"));
    // Edits the buffer of the file opened just before, catatan.dart, without saving it. This has
    // to happen before main.dart is opened, or the change would land in that file.
    s.onEditorChanged(s.buffer() + QStringLiteral("\nvoid catatLagi() {}\n"));
    s.openFile(QStringLiteral("main.dart"));
    s.switchTab(2);
  }
  if (state == u"console-right") {
    // Written straight to the console without a run. The lines match what the sample project
    // prints for inputs that add up to 7, such as 3 and 4.
    s.appendConsoleLine(QStringLiteral("Angka pertama: Angka kedua: Jumlah: 7"));
    s.appendConsoleLine(QStringLiteral("Halo, Quorvane!"));
  }
  if (python) {
    s.runProject();
    // The run reports its need for input asynchronously to this function, so the picture waits
    // until the page has a prompt label.
    ctx.ready = [page] { return page->state().stdinPromptLabel().has_value(); };
  }
  if (state == u"exit-guard") page->requestLeave();
  if (state == u"create-project") page->showCreateProjectDialog();
  if (state == u"new-file") page->showCreateFileDialog();
  // The file and project names asked about here and below are those created by seedProjects();
  // renaming a sample there means renaming it here.
  if (state == u"delete-file") page->askDeleteFile(QStringLiteral("hitung.dart"));
  if (state == u"delete-project") page->askDeleteProject(QStringLiteral("nilai-ujian"));
  if (state == u"rename") page->askRenameProject(QStringLiteral("kalkulator"));
  if (state == u"close-tab") page->askCloseTab(1);
  if (state == u"functions") page->showFunctionsDialog();
  if (state.startsWith(u"tutorial-")) {
    s.openTutorialAt(0, 1);
    // A toggle, so it has to follow the opening of the lesson.
    if (state == u"tutorial-minimised") s.toggleTutorialMinimized();
  }
  if (state == u"examples") s.selectSidebarTab(1);
  if (state.startsWith(u"palette")) {
    // The palette opens over the shown page.
    const QString query = state == u"palette-buka" ? QStringLiteral("buka") : state == u"palette-no-result" ? QStringLiteral("zzz") : QString();
    QMainWindow* window = &ctx.window;
    // Called repeatedly until it returns true, and `mutable` lets it keep the palette between
    // calls. The first calls wait for the page to be visible, one call opens and places the
    // palette, and later ones report whether it shows. The QPointer turns null if the dialog is
    // deleted, in which case the next call opens a new one.
    ctx.ready = [page, query, window, palette = QPointer<CommandPaletteDialog>()]() mutable {
      if (!page->isVisible()) return false;
      if (!palette) {
        palette = page->openCommandPalette();
        if (!palette) return false;
        palette->searchField()->setText(query);
        // The picture is the main window's: the palette is drawn inside it,
        // over the whole window as it covers it on screen.
        palette->setParent(window, Qt::Widget);
        palette->setGeometry(window->rect());
        // Changing a widget's parent hides it, so it has to be shown again, and the focus is set
        // only after that.
        palette->show();
        palette->raise();
        palette->searchField()->setFocus();
        // Gives the event loop another turn to lay out and paint the palette with its query before
        // the picture is taken.
        return false;
      }
      return palette->isVisible();
    };
  }
  if (state.startsWith(u"chart-") || state == u"diagnostics" || state == u"start") {
    if (state == u"diagnostics") s.toggleFlowDiagnostics();
    s.selectSidebarTab(3);
    s.setSidebarWidth(440);
    // The start state stops here: the sidebar tab is open, but no conversion has been requested.
    if (state != u"start") {
      const bool straight = state == u"chart-straight";
      s.convertToFlowchart();
      // The conversion may finish later, so the picture waits until the chart is current. Straight
      // edges are applied to the preview only then, in the same call that reports ready.
      ctx.ready = [page, straight] {
        if (!page->state().flowChartCurrent()) return false;
        if (straight) page->codeChartTab()->preview()->setElbowEdges(false);
        return true;
      };
    }
  }
  if (state == u"import") {
    // The tab is switched first, so the dialog opens with the file at index 1 as the active one.
    s.switchTab(1);
    page->showImportDialog();
  }
  return {};
}

}  // namespace

QRV_SHOT_SCREEN(QStringLiteral("workspace"),
                QStringLiteral("route \"/project-editor-new\": the project workspace with sample projects"), states,
                showWorkspace);
