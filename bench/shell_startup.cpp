// Start-up of the shell up to the splash's first painted frame: the
// application scope, the root application with its theme, the route table,
// the window and the first paint. Process start and library loading are not
// in it (see the host's QUORVANE_STARTUP_TRACE for those).
#include <QEvent>
#include <QMainWindow>
#include <memory>

#include "shell/app_scope.h"
#include "app/flowchart_app.h"
#include "shell/router.h"
#include "bench_main.h"
#include "services/core/preferences.h"

namespace {

class PaintProbe : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void BM_StartToFirstSplashFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
    QMainWindow window;
    window.resize(1280, 800);
    AppScope scope(*prefs);
    FlowchartApp app(&window, scope);
    app.start();
    PaintProbe probe;
    app.router().currentScreen()->installEventFilter(&probe);
    window.show();
    while (!probe.painted) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    state.PauseTiming();
    window.hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstSplashFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

QV_BENCHMARK_MAIN()
