// The project workspace, offscreen: selecting a 200-file project until its
// first file shows in the editor; 100,000 console lines arriving as one
// result or in 1,000 chunks (the figure is the longest event-loop turn); and
// the workspace's own cost of one more pass of the re-run loop (runners that
// answer at once, so the program's own time is nil).

#include <QDir>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QFuture>
#include <QPromise>
#include <memory>

#include "bench_main.h"
#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/console_panel.h"
#include "pages/project_editor/output_sheet.h"
#include "pages/project_editor/project_editor_page.h"
#include "services/core/preferences.h"
#include "services/projects/program_runners.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/text_file_editor.h"

namespace {

// Stands in for real program execution: every pass asks for input again, so a run never finishes
// by itself and each submitted line leads to another pass.
class InstantRunners : public ProgramRunners {
 public:
  QFuture<RunnerResult> run(const projects::RunPlan&, const std::optional<QString>& in) override {
    RunnerResult r;
    r.status = RunStatus::needsInput;
    // The text ends with the prompt, the input received so far and the end-of-input marker on its
    // own line. On a pass without input, value_or() leaves just the prompt before the marker.
    r.text = QStringLiteral("Masukkan angka: ") + in.value_or(QString()) + QStringLiteral("\n__QRV_STDIN_EOF__:\n");
    // The future is already finished when returned, so no worker or thread adds to the measured
    // time.
    return QtFuture::makeReadyFuture(r);
  }
};

// A complete workspace window over a temporary home directory. The directory is declared first and
// therefore removed last, after the window and scope are gone.
struct Workspace {
  QTemporaryDir home;
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<QMainWindow> window;
  ProjectEditorPage* page = nullptr;
  InstantRunners runners;

  explicit Workspace(int files) {
    // Must come before the store and the scope are made, so that whatever they derive from HOME
    // lands in the temporary directory.
    qputenv("HOME", home.path().toUtf8());
    ProjectStorage store;
    // The small project is always created, giving the open benchmark something to switch away
    // from; the large one exists only when files are asked for.
    store.createProject(QStringLiteral("kecil"), QStringLiteral("c"));
    if (files > 0) {
      store.createProject(QStringLiteral("besar"), QStringLiteral("c"));
      for (int i = 0; i < files; ++i) {
        QString text = QStringLiteral("#include <stdio.h>\n\n");
        // Six functions per file, named by file and position, so names stay unique across the
        // project: file 12 holds f12_0 to f12_5.
        for (int f = 0; f < 6; ++f)
          text += QStringLiteral("int f%1_%2(int n) {\n    int t = 0;\n    for (int i = 0; i < n; i++) t += i;\n    return t;\n}\n\n")
                      .arg(i)
                      .arg(f);
        // Pads the number to three digits, modul000.c to modul199.c for 200 files, so that name
        // order equals creation order.
        store.writeFile(QStringLiteral("besar"), QStringLiteral("modul%1.c").arg(i, 3, 10, QLatin1Char('0')), text);
      }
    }
    scope = std::make_unique<AppScope>(*prefs);
    window = std::make_unique<QMainWindow>();
    auto* stack = new QStackedWidget(window.get());
    window->setCentralWidget(stack);
    auto* router = new Router(stack, window.get());
    // No transition, so an animation cannot run into the measurements.
    router->setTransitionMs(0);
    scope->setRouter(router);
    page = new ProjectEditorPage(*scope, &runners);
    router->push(page, QStringLiteral("/project-editor-new"));
    window->resize(1280, 800);
    window->show();
    QApplication::processEvents();
  }
};

void BM_WorkspaceOpen200FileProject(benchmark::State& state) {
  Workspace w(200);
  ProjectEditorState& s = w.page->state();
  for (auto _ : state) {
    // Going back to the small project and draining its events is untimed; it makes every timed
    // selection a real switch instead of a repeat of the open project.
    s.selectProjectAndOpen(QStringLiteral("kecil"), true);
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    s.selectProjectAndOpen(QStringLiteral("besar"), true);
    // Forces the editor to paint inside the timed span, without waiting for the event loop to get
    // to it.
    w.page->editor()->codeField()->viewport()->repaint();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_WorkspaceOpen200FileProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The longest event-loop turn while 100,000 lines reach the console panel
// and the output sheet.
void BM_WorkspaceConsole100kLines(benchmark::State& state) {
  Workspace w(0);
  ProjectEditorState& s = w.page->state();
  const int chunks = int(state.range(0));
  // 1 chunk carries all 100,000 lines, 1,000 chunks carry 100 lines each. The same chunk is
  // appended every time, so its text is built once, outside the timing.
  const int perChunk = 100000 / chunks;
  QStringList chunk;
  for (int i = 0; i < perChunk; ++i) chunk << QStringLiteral("baris %1: nilai\t= %2").arg(i).arg(i * 7);
  // The result arrives as one text: building it is the runner's work, not the screen's.
  const QString whole = chunk.join(u'\n');
  w.page->outputSheet()->open();
  for (auto _ : state) {
    s.clearConsole();
    QApplication::processEvents();
    // Keeps the maximum, not the sum: turns of 3, 9 and 4 ms report 9 ms, the longest time the
    // window could not respond.
    qint64 longest = 0;
    QElapsedTimer turn;
    for (int c = 0; c < chunks; ++c) {
      turn.start();
      if (chunks == 1) s.console().setText(whole);
      else s.console().append(chunk);
      QApplication::processEvents();
      longest = qMax(longest, turn.nsecsElapsed());
    }
    // The panel may still be taking in lines after the last chunk was handed over; these turns
    // count too, or a slow one would be missed.
    while (w.page->consolePanel()->feeding()) {
      turn.start();
      QApplication::processEvents();
      longest = qMax(longest, turn.nsecsElapsed());
    }
    state.SetIterationTime(double(longest) / 1e9);
  }
}
BENCHMARK(BM_WorkspaceConsole100kLines)->Arg(1)->Arg(1000)->ArgName("chunks")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Times one pass from submitting a line until the next prompt label is set. The first run, up to
// its first prompt, happens before the loop.
void BM_WorkspaceRerunOneMoreLine(benchmark::State& state) {
  Workspace w(0);
  ProjectEditorState& s = w.page->state();
  s.runProject();
  while (!s.stdinPromptLabel()) QApplication::processEvents();
  int n = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    // Each pass submits the next number, so the input grows by one line per iteration.
    s.submitTerminalInput(QString::number(++n));
    while (!s.stdinPromptLabel()) QApplication::processEvents(QEventLoop::AllEvents);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    if (n > 400) {  // stay below the loop's pass limit
      // Starts a new run after the time was recorded, so neither the cancel nor the wait for the
      // first prompt is counted.
      s.cancelTerminalInput();
      s.runProject();
      while (!s.stdinPromptLabel()) QApplication::processEvents();
      n = 0;
    }
  }
}
BENCHMARK(BM_WorkspaceRerunOneMoreLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

QV_BENCHMARK_MAIN();
