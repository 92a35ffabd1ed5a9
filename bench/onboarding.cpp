// The introduction screen left standing: what its idle motion costs the
// processor. The screen is shown in a 1280 x 800 window (offscreen), settles
// for a second, then the event loop runs for 5 seconds; the figure is the
// process's processor time over those seconds against the wall time.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <ctime>
#include <memory>

#include "app/flowchart_app.h"
#include "bench_main.h"
#include "pages/onboarding_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"

namespace {

double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void runFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// measureCpu: the iteration's time is the processor time, else the wall time.
void BM_OnboardingShown(benchmark::State& state, bool measureCpu) {
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  QMainWindow window;
  window.resize(1280, 800);
  AppScope scope(*prefs);
  FlowchartApp app(&window, scope);
  auto* page = qobject_cast<OnboardingPage*>(app.router().replaceNamed(QStringLiteral("/onboarding")));
  if (!page) {
    state.SkipWithError("no introduction page");
    return;
  }
  window.show();
  runFor(1000);
  for (auto _ : state) {
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = processCpuSeconds();
    runFor(5000);
    const double cpu = processCpuSeconds() - cpu0, seconds = double(wall.nsecsElapsed()) / 1e9;
    state.SetIterationTime(measureCpu ? cpu : seconds);
    state.counters["cpu_share_percent"] = 100.0 * cpu / seconds;
  }
  window.hide();
}
BENCHMARK_CAPTURE(BM_OnboardingShown, cpu, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OnboardingShown, wall, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

QV_BENCHMARK_MAIN()
