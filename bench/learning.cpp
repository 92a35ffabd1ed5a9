// The learning screens: the module list from its push to its first painted
// frame (the module texts read anew), the lesson plan page likewise, a
// chapter switch of the manual, and the lesson plan's PDF — composed alone,
// and on its worker while a window keeps repainting (the longest gap between
// two frames).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>

#include "bench_main.h"
#include "bench_screen.h"
#include "data/content_repository.h"
#include "data/lesson_plan_content.h"
#include "data/module_content.h"
#include "pages/learning/learning_page.h"
#include "pages/learning/manual_page.h"
#include "pages/learning/modul_ajar_page.h"
#include "pages/learning/pdf_composer.h"
#include "services/core/preferences.h"
#include "services/learning/learning_documents.h"

namespace {

void BM_LearningPageFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchShell shell;
    state.SetIterationTime(shell.firstFrame("learning", [&] {
      // The module texts are read from the content as on the first opening.
      const content::ModuleSet set = content::readModules(content::ContentRepository::builtIn());
      benchmark::DoNotOptimize(set.modules.size());
      return new LearningPage(shell.scope);
    }));
  }
}
BENCHMARK(BM_LearningPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LessonPlanPageFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchShell shell;
    state.SetIterationTime(shell.firstFrame("lesson-plan", [&] { return new ModulAjarPage(shell.scope); }));
  }
}
BENCHMARK(BM_LessonPlanPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ManualChapterSwitch(benchmark::State& state) {
  BenchShell shell;
  auto* page = new ManualPage(shell.scope);
  shell.router.push(page, "manual");
  shell.stack.grab();
  int chapter = 0;
  for (auto _ : state) {
    chapter = (chapter + 1) % page->chapterCount();
    QElapsedTimer clock;
    clock.start();
    page->selectChapter(chapter);
    const QPixmap frame = shell.stack.grab();
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    benchmark::DoNotOptimize(frame.width());
  }
}
BENCHMARK(BM_ManualChapterSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(28);

void BM_LessonPlanPdf(benchmark::State& state) {
  const QList<PdfBlock> blocks = learning_docs::lessonPlanPdfBlocks(rppAlgoritma());
  for (auto _ : state) benchmark::DoNotOptimize(PdfComposer::compose(blocks).size());
}
BENCHMARK(BM_LessonPlanPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LessonPlanPdfRepaintGap(benchmark::State& state) {
  BenchShell shell;
  auto* page = new ModulAjarPage(shell.scope);
  shell.router.push(page, "lesson-plan");
  shell.stack.grab();
  const QList<PdfBlock> blocks = learning_docs::lessonPlanPdfBlocks(rppAlgoritma());
  for (auto _ : state) {
    bool done = false;
    PdfComposer::composeAsync(blocks, page, [&done](const QByteArray&) { done = true; });
    QElapsedTimer frame;
    frame.start();
    qint64 longest = 0;
    while (!done) {
      shell.stack.repaint();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      longest = qMax(longest, frame.nsecsElapsed());
      frame.restart();
    }
    state.SetIterationTime(double(longest) / 1e9);
  }
}
BENCHMARK(BM_LessonPlanPdfRepaintGap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

QV_BENCHMARK_MAIN();
