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

// The editor parses whatever the learner typed, up to 200,000 characters:
// shapes that make lookahead or recovery work hard must stay linear.
QString adversarial(int shape) {
  const char* unit = "";
  const char* head = "void main() {\n  x = ";
  switch (shape) {
    case 0: unit = "a < b, "; break;             // every `<` could open type arguments
    case 1: unit = "Map<int, "; head = "void main() {\n  "; break;  // a type that never closes
    case 2: unit = ") ] "; head = ""; break;     // stray closers, one diagnostic each
    default: unit = "..f(1)"; head = "void main() {\n  a"; break;  // one long cascade
  }
  QString text = QString::fromLatin1(head);
  const QString piece = QString::fromLatin1(unit);
  while (text.size() < 200000) text += piece;
  return text + QStringLiteral(";\n}\n");
}

void BM_ParseAdversarial(benchmark::State& state) {
  const QString text = adversarial(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<dart::ParsedUnit> unit = dart::parseUnit(text);
    benchmark::DoNotOptimize(unit->root());
  }
}
BENCHMARK(BM_ParseAdversarial)->ArgName("shape")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
