// Parsing a 5,000-line Dart file: the learner programs of tests/data/dart
// joined until the text has 5,000 lines (lexing, parsing, diagnostics).

#include <QDir>
#include <QFile>

#include "bench_main.h"
#include "services/dart/dart_unit.h"

namespace {

QString fiveThousandLines() {
  const QDir dir(QStringLiteral(QV_TEST_DATA_DIR "/dart"));
  QStringList programs;
  for (const QString& name : dir.entryList({QStringLiteral("*.dart")}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) programs << QString::fromUtf8(f.readAll());
  }
  QString text;
  int lines = 0;
  for (int i = 0; lines < 5000 && !programs.isEmpty(); ++i) {
    const QString& p = programs[i % programs.size()];
    text += p;
    lines += static_cast<int>(p.count(u'\n'));
  }
  // Cut at exactly 5,000 lines.
  int seen = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u'\n' && ++seen == 5000) return text.left(i + 1);
  return text;
}

void BM_ParseDartFile(benchmark::State& state) {
  const QString text = fiveThousandLines();
  std::size_t nodes = 0;
  for (auto _ : state) {
    std::unique_ptr<dart::ParsedUnit> unit = dart::parseUnit(text);
    nodes = unit->tokens().size();
    benchmark::DoNotOptimize(unit->root());
  }
  state.counters["lines"] = static_cast<double>(text.count(u'\n'));
  state.counters["tokens"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ParseDartFile)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
