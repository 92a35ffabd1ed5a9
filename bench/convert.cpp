// Converting a program to a chart as its nesting and its else-if chains
// grow: the time should follow the program's length, not its square.

#include "bench_main.h"
#include "services/translation/code_to_flowchart.h"

namespace {

// if (x > 0) { if (x > 0) { ... x = x + 1; } }, `depth` levels.
QString nestedIfs(int depth) {
  QString s = QStringLiteral("#include <stdio.h>\nint main() {\n  int x = 1;\n");
  for (int i = 0; i < depth; ++i) s += QStringLiteral("if (x > %1) {\n").arg(i);
  s += QStringLiteral("x = x + 1;\n");
  for (int i = 0; i < depth; ++i) s += QStringLiteral("}\n");
  s += QStringLiteral("  printf(\"%d\\n\", x);\n  return 0;\n}\n");
  return s;
}

// if (x == 0) { ... } else if (x == 1) { ... } ..., `branches` of them.
QString elseIfChain(int branches) {
  QString s = QStringLiteral("#include <stdio.h>\nint main() {\n  int x = 1, y = 0;\n");
  for (int i = 0; i < branches; ++i)
    s += QStringLiteral("%1if (x == %2) {\n    y = %2;\n  }").arg(i ? QStringLiteral(" else ") : QStringLiteral("  ")).arg(i);
  s += QStringLiteral("\n  printf(\"%d\\n\", y);\n  return 0;\n}\n");
  return s;
}

void convert(benchmark::State& state, const QString& source) {
  qsizetype nodes = 0;
  for (auto _ : state) {
    UserFunctions functions;
    CodeToFlowchartConverter converter(source, functions, QStringLiteral("c"));
    nodes = converter.convert().first.size();
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = double(nodes);
}

void BM_ConvertNestedIfs(benchmark::State& state) { convert(state, nestedIfs(int(state.range(0)))); }
BENCHMARK(BM_ConvertNestedIfs)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ConvertElseIfChain(benchmark::State& state) { convert(state, elseIfChain(int(state.range(0)))); }
BENCHMARK(BM_ConvertElseIfChain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
