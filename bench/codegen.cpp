// Code generation for a 200-node chart in each of the eleven languages.
// The chart is a chain of blocks: assignments, an if/else whose sides meet
// again, a counting loop with an output, and an input, repeated.

#include "bench_main.h"
#include "models/edge.h"
#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "services/translation/code_generator.h"

#include <memory>

namespace {

// withMerges: each block's if/else meets again before the loop, so the nested
// form would copy every later block into both sides (the dispatch form takes
// over past the size bound); without, the if/else sides run on separately to
// the next block's loop only through the "else" side.
std::unique_ptr<FlowchartModel> makeChart(int targetNodes, bool withMerges) {
  // Made as one document: adding node by node records a history step each.
  Json nodes = Json::array(), edges = Json::array();
  auto add = [&](qint64 id, FlowNodeShape shape, const QString& title, std::optional<QString> payload = std::nullopt,
                 std::optional<QString> io = std::nullopt) {
    nodes.push_back(FlowNode(id, QPointF(200 + (id % 10) * 200, 100 + (id / 10) * 120), title, 0xFF64B5F6u, shape, payload,
                             io, std::nullopt, std::nullopt, std::nullopt, true)
                        .toJson());
  };
  struct Arrows {
    Json& list;
    void addEdge(const Edge& e) { list.push_back(e.toJson()); }
  } arrows{edges};
  Arrows* m = &arrows;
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
  auto chart = std::make_unique<FlowchartModel>();
  Json document = Json::object();
  document["nextId"] = id;
  document["nodes"] = std::move(nodes);
  document["edges"] = std::move(edges);
  chart->restoreSnapshot(document);
  return chart;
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

// What the workbench pays after each edit: the chart differs from the one
// analysed last (one node's text changed), so the analysis is made again and
// the code written once, in one language. Grows with the chart's size.
void BM_GenerateAfterEdit(benchmark::State& state) {
  const int nodes = int(state.range(0));
  const auto before = makeChart(nodes, true);
  const auto after = makeChart(nodes, true);
  // An assignment half-way down gets another value.
  qsizetype at = after->nodes().size() / 2;
  while (after->nodes().at(at).shape != FlowNodeShape::rectangle) ++at;
  FlowNodeChanges change;
  change.payload = after->nodes().at(at).payload.value_or(QString()) + QStringLiteral(" + 1");
  after->updateNode(after->nodes().at(at).id, change, false);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    benchmark::DoNotOptimize(generateCode(flip ? *after : *before, TargetLang::dart));
  }
  state.counters["nodes"] = before->nodes().size();
}
BENCHMARK(BM_GenerateAfterEdit)->ArgName("nodes")->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
