// The tutorial screens: the tutorial panel of the longest lesson from its
// making to its painted frame, the simulation chart of that lesson's program
// (converted, laid out and restored into the document), and one simulation
// step with the repaint of its page.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <memory>

#include "bench_main.h"
#include "controllers/tutorial/tutorial_simulation_controller.h"
#include "pages/tutorial/tutorial_simulation_page.h"
#include "services/core/preferences.h"
#include "services/tutorial/tutorial_catalog.h"
#include "shell/app_scope.h"
#include "widgets/tutorial/tutorial_panel.h"

namespace {

// Identifies a lesson by its language, its own copy of the phase and an index into that phase's
// lessons().
struct Longest {
  QString lang;
  DartPhase phase;
  int lesson = 0;
};

// The lesson with the longest explanation over every tutorial.
Longest longestLesson() {
  Longest best;
  // Starts below zero so that the first lesson visited is taken even if its explanation is empty;
  // the strict > then keeps the earlier of two equally long ones.
  qsizetype size = -1;
  for (const QString& lang : {QStringLiteral("dart"), QStringLiteral("python"), QStringLiteral("c"), QStringLiteral("cpp"),
                              QStringLiteral("pascal")})
    for (const DartPhase& phase : tutorial::tutorialPhases(lang))
      for (int l = 0; l < phase.lessons().size(); ++l)
        if (phase.lessons()[l].explanation().size() > size) {
          size = phase.lessons()[l].explanation().size();
          best = {lang, phase, l};
        }
  return best;
}

void BM_TutorialPanelLongestLesson(benchmark::State& state) {
  const Longest at = longestLesson();
  TutorialPanelData d;
  d.phase = at.phase;
  d.lesson = at.phase.lessons()[at.lesson];
  d.lessonIndex = at.lesson;
  d.spacious = true;
  d.hasPrev = d.hasNext = true;
  for (auto _ : state) {
    QElapsedTimer clock;
    // The clock covers construction, sizing and rendering: grab() paints the panel into a pixmap
    // without showing it. The panel is destroyed at the end of the pass, after the reading is
    // taken.
    clock.start();
    TutorialPanel panel(d);
    panel.resize(420, 800);
    const QPixmap frame = panel.grab();
    // Manual time is given in seconds: 2,500,000 ns become 0.0025, reported as 2.5 ms.
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    benchmark::DoNotOptimize(frame.width());
  }
}
BENCHMARK(BM_TutorialPanelLongestLesson)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SimulationChartLongestLesson(benchmark::State& state) {
  const Longest at = longestLesson();
  const QString code = at.phase.lessons()[at.lesson].code();
  for (auto _ : state) {
    // A new controller each pass, so its construction and destruction are timed along with
    // build(); the search for the lesson stays outside the loop.
    TutorialSimulationController sim(code, tutorial::tutorialLabel(at.lang));
    sim.build();
    benchmark::DoNotOptimize(sim.model().nodes().size());
  }
}
BENCHMARK(BM_SimulationChartLongestLesson)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SimulationStepWithRepaint(benchmark::State& state) {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope(*prefs);
  const Longest at = longestLesson();
  TutorialSimulationPage page(scope, at.phase.lessons()[at.lesson].code(), tutorial::tutorialLabel(at.lang),
                              at.phase.lessons()[at.lesson].title());
  // Answers every question with 7, so a lesson that reads input can be stepped with nobody typing.
  page.setInputAnswerer([](const QString&) { return std::optional<QString>(QStringLiteral("7")); });
  page.resize(1280, 800);
  page.show();
  // Handles the events queued by show() before the loop, so that the first step is not charged for
  // them.
  QCoreApplication::processEvents();
  for (auto _ : state) {
    // Rewinds a finished run with the timer paused, so a lesson with fewer steps than the 30
    // iterations still has a step to time.
    if (page.controller().finished()) {
      state.PauseTiming();
      page.controller().reset();
      state.ResumeTiming();
    }
    page.controller().stepNext();
    // repaint() paints before it returns; update() would only queue the painting and leave it out
    // of the step.
    page.repaint();
    benchmark::DoNotOptimize(page.controller().console().size());
  }
}
BENCHMARK(BM_SimulationStepWithRepaint)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

QV_BENCHMARK_MAIN();
