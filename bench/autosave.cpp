// Autosave of a 500-node chart: the part on the interface thread (taking the
// snapshot), the worker's part (encoding and the private, atomic write), and
// one whole tick from the timer to the finished write.

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_main.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "controllers/desktop/workbench_dialogs.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"
#include "services/editing/doc_op_queue.h"
#include "services/files/private_files.h"

namespace {

// Times an autosave in two separate steps and then as one path, on charts built by the same
// fillChart. The first two benchmarks call a single step in a plain loop, while the whole tick
// goes through DocumentController and runs the event loop until the returned future is finished.
// The dialogs given to that controller answer at once with no choice, so a question cannot leave
// the benchmark waiting for a person.
struct NoDialogs : WorkbenchDialogs {
  void choose(const QString&, const QString&, const QList<DialogButton>&, std::function<void(std::optional<int>)> d) override {
    d(std::nullopt);
  }
  void askText(const QString&, const QString&, const QString&, const QString&,
               std::function<void(std::optional<QString>)> d) override {
    d(std::nullopt);
  }
  void pickRecent(const QStringList&, std::function<void(std::optional<QString>)> d) override { d(std::nullopt); }
};

// 500 nodes with titles and payloads, 499 arrows.
void fillChart(FlowchartModel& model) {
  Json nodes = Json::array(), edges = Json::array();
  for (int i = 0; i < 500; ++i) {
    // Ids start at 1 and the grid has 25 columns and 20 rows: i = 26 becomes node 27 in column 1,
    // row 1, at (255, 225).
    const FlowNode n(i + 1, QPointF(100 + (i % 25) * 155.0, 80 + (i / 25) * 145.0), QStringLiteral("x = x + %1").arg(i),
                     0xFF64B5F6, i % 3 ? FlowNodeShape::rectangle : FlowNodeShape::parallelogram,
                     QStringLiteral("total = total * %1 + y").arg(i), std::nullopt, std::nullopt, std::nullopt,
                     std::nullopt, true);
    nodes.push_back(n.toJson());
    if (i > 0) edges.push_back(Edge(i, i + 1).toJson());
  }
  // nextId is one past the highest id used above, so it must grow with the node count.
  model.restoreSnapshot(Json{{"nextId", 501}, {"nodes", nodes}, {"edges", edges}});
}

void BM_AutosaveInterfaceThread(benchmark::State& state) {
  FlowchartModel model;
  fillChart(model);
  for (auto _ : state) benchmark::DoNotOptimize(model.snapshot());
}
BENCHMARK(BM_AutosaveInterfaceThread)->Unit(benchmark::kMicrosecond);

void BM_AutosaveWorker(benchmark::State& state) {
  QTemporaryDir dir;
  FlowchartModel model;
  fillChart(model);
  // Taken once, outside the loop, so that only the encoding and the write are timed.
  const Json snapshot = model.snapshot();
  const QString path = dir.filePath("autosave.json");
  for (auto _ : state) privatefiles::writeFile(path, qv::dumpJson(snapshot));
}
BENCHMARK(BM_AutosaveWorker)->Unit(benchmark::kMicrosecond);

void BM_AutosaveWholeTick(benchmark::State& state) {
  QTemporaryDir dir;
  std::unique_ptr<Preferences> prefs(Preferences::createInMemory());
  FlowchartModel model;
  fillChart(model);
  WorkbenchController wb(model, *prefs);
  DocOpQueue queue;
  NoDialogs dialogs;
  DocumentController doc(wb, queue, dialogs, *prefs);
  doc.setAutosavePath(dir.filePath("autosave.json"));
  int i = 0;
  for (auto _ : state) {
    // One edit, then the tick: the whole write every time.
    model.updateNode(1 + (i++ % 500), {.title = QStringLiteral("edit %1").arg(i)});
    // Events are processed while waiting, in slices of about 1 ms, so work queued to this thread
    // can run before the future finishes.
    QFuture<void> f = doc.autoSave();
    while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
}
// Wall-clock time is needed here: the CPU time of this thread would leave out work done on another
// one.
BENCHMARK(BM_AutosaveWholeTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

QV_BENCHMARK_MAIN();
