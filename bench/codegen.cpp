// Code generation for a 200-node chart in each of the eleven languages.
// The chart is a chain of blocks: assignments, an if/else whose sides meet
// again, a counting loop with an output, and an input, repeated.

#include "bench_main.h"
#include "models/edge.h"
#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "services/translation/code_generator.h"

#include <memory>

namespace {

// withMerges: each block's if/else meets again before the loop, so the nested
// form would copy every later block into both sides (the dispatch form takes
// over past the size bound); without, the if/else sides run on separately to
// the next block's loop only through the "else" side.
std::unique_ptr<FlowchartModel> makeChart(int targetNodes, bool withMerges) {
  auto m = std::make_unique<FlowchartModel>();
  auto add = [&](qint64 id, FlowNodeShape shape, const QString& title, std::optional<QString> payload = std::nullopt,
                 std::optional<QString> io = std::nullopt) {
    m->addNode(FlowNode(id, QPointF(200 + (id % 10) * 200, 100 + (id / 10) * 120), title, 0xFF64B5F6u, shape, payload, io,
                        std::nullopt, std::nullopt, std::nullopt, true));
  };
  add(1, FlowNodeShape::rounded, "Mulai");
  qint64 prev = 1, id = 2;
  int block = 0;
  while (id + 10 < targetNodes) {
    const QString k = QString::number(block++);
    const qint64 in = id++, a = id++, d = id++, t = id++, e = id++, j = id++, init = id++, loop = id++, body = id++, incr = id++;
    add(in, FlowNodeShape::parallelogram, "n" + k, std::nullopt, QString("input"));
    add(a, FlowNodeShape::rectangle, "Hitung", QString("x%1 = n%1 * 2 + 1").arg(k));
    add(d, FlowNodeShape::diamond, "Kondisi", QString("x%1 > 10").arg(k));
    add(t, FlowNodeShape::rectangle, "Proses", QString("y%1 = x%1 - 10").arg(k));
    add(e, FlowNodeShape::rectangle, "Proses", QString("y%1 = 10 - x%1").arg(k));
    add(j, FlowNodeShape::parallelogram, "Output", QString("'Hasil: ' + y%1").arg(k), QString("output"));
    add(init, FlowNodeShape::hexagon, "Awal", QString("i%1 = 0").arg(k));
    add(loop, FlowNodeShape::diamond, "Ulang", QString("i%1 < 3").arg(k));
    add(body, FlowNodeShape::parallelogram, "Output", QString("i%1").arg(k), QString("output"));
    add(incr, FlowNodeShape::rectangle, "Naik", QString("i%1 = i%1 + 1").arg(k));
    m->addEdge(Edge(prev, in));
    m->addEdge(Edge(in, a));
    m->addEdge(Edge(a, d));
    m->addEdge(Edge(d, t, QString("Ya")));
    m->addEdge(Edge(d, e, QString("Tidak")));
    if (withMerges) m->addEdge(Edge(t, j));
    m->addEdge(Edge(e, j));
    m->addEdge(Edge(j, init));
    m->addEdge(Edge(init, loop));
    m->addEdge(Edge(loop, body, QString("Ya")));
    m->addEdge(Edge(body, incr));
    m->addEdge(Edge(incr, loop));
    prev = loop;
  }
  const qint64 stop = id++;
  add(stop, FlowNodeShape::rounded, "Selesai");
  // The last loop's exit: every other loop leaves to the next block.
  m->addEdge(Edge(prev, stop, QString("Tidak")));
  return m;
}

void BM_GenerateAllLanguages(benchmark::State& state) {
  const auto chart = makeChart(200, state.range(0) != 0);
  qint64 bytes = 0;
  for (auto _ : state) {
    for (TargetLang lang : kAllTargetLangs) {
      const QString code = generateCode(*chart, lang);
      bytes += code.size();
      benchmark::DoNotOptimize(code);
    }
  }
  state.counters["nodes"] = chart->nodes().size();
  state.SetBytesProcessed(bytes * 2);
}
BENCHMARK(BM_GenerateAllLanguages)->ArgName("merges")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GenerateOneLanguage(benchmark::State& state) {
  const auto chart = makeChart(200, false);
  const TargetLang lang = kAllTargetLangs[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(generateCode(*chart, lang));
  state.SetLabel(targetLangName(lang).toStdString());
}
BENCHMARK(BM_GenerateOneLanguage)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
