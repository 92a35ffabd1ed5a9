// The code editor's logic on 10,000-line documents: the source formatter with
// its safety net, and one keystroke's logic (Enter, "(", "}", a quote,
// Backspace) on a document whose scan state is cached per line.

#include <QFile>

#include "bench_main.h"
#include "services/editing/code_formatter.h"

namespace {

QString readData(const QString& relative) {
  QFile f(QStringLiteral(QV_TEST_DATA_DIR) + u'/' + relative);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Whole copies of a corpus file until the text has `lines` lines.
QString document(const QString& relative, int lines) {
  const QString one = readData(relative);
  QString out;
  while (out.count(u'\n') < lines) out += one;
  int cut = 0;
  for (int k = 0; k < lines; ++k) cut = out.indexOf(u'\n', cut) + 1;
  return out.left(cut);
}

const char* const kFormatFiles[] = {"format/dart/exercise_bank.dart",
                                    "format/python/exercise_bank.py", "format/c/exercise_bank.c"};

void BM_FormatSource(benchmark::State& state) {
  const QString path = QString::fromUtf8(kFormatFiles[state.range(0)]);
  const QString text = document(path, 10000);
  const QString name = path.section(u'/', -1);
  for (auto _ : state) benchmark::DoNotOptimize(formatSource(name, text, 4));
  state.SetLabel(name.toStdString());
}
BENCHMARK(BM_FormatSource)->ArgName("file")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
