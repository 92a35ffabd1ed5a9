// Practice templates of 600 lines: the editor's guard and locked ranges on
// one keystroke inside the student's region, and the teacher's preview of the
// template (the colouring alone, and the whole read-only view laid out).

#include <QString>

#include "bench_main.h"
#include "pages/classroom/practice_preview_card.h"
#include "services/classroom/practice_preview.h"
#include "services/classroom/practice_template.h"

namespace {

// 600 lines of C: a locked header and footer around one region of 200 lines.
QString bigTemplate() {
  QString t = QStringLiteral("#include <stdio.h>\n\n");
  for (int i = 0; i < 198; ++i)
    t += QStringLiteral("int helper%1(int x) { return x * %1 + 7; /* bantu */ }\n").arg(i);
  t += QStringLiteral("int main() {\n    ") + PracticeTemplate::startMarkerFor(QStringLiteral("c")) + QLatin1Char('\n');
  for (int i = 0; i < 200; ++i) t += QStringLiteral("    int v%1 = helper%2(%1);\n").arg(i).arg(i % 198);
  t += QStringLiteral("    ") + PracticeTemplate::endMarkerFor(QStringLiteral("c")) + QLatin1Char('\n');
  for (int i = 0; i < 197; ++i) t += QStringLiteral("    printf(\"%d\\n\", helper%1(%1));\n").arg(i);
  t += QStringLiteral("}\n");
  return t;
}

void BM_PracticeEditGuardKeystroke(benchmark::State& state) {
  const QString lang = QStringLiteral("c");
  const QString before = bigTemplate();
  const int at = int(before.indexOf(QStringLiteral("int v100")));
  QString after = before;
  after.insert(at, QLatin1Char('x'));
  for (auto _ : state) {
    // What one keystroke costs: the guard's comparison, then the ranges the
    // page hands the editor for the new text.
    const bool accepted = PracticeTemplate::skeleton(before, lang) == PracticeTemplate::skeleton(after, lang);
    benchmark::DoNotOptimize(accepted);
    benchmark::DoNotOptimize(PracticeTemplate::lockedRanges(after, lang));
  }
  state.counters["lines"] = double(before.count(QLatin1Char('\n')));
}
BENCHMARK(BM_PracticeEditGuardKeystroke)->Unit(benchmark::kMicrosecond);

void BM_PracticePreviewColouring(benchmark::State& state) {
  const QString text = bigTemplate();
  for (auto _ : state) benchmark::DoNotOptimize(practice_preview::templateLines(text, QStringLiteral("c")));
}
BENCHMARK(BM_PracticePreviewColouring)->Unit(benchmark::kMillisecond);

void BM_PracticePreviewView(benchmark::State& state) {
  const QString text = bigTemplate();
  for (auto _ : state) {
    PracticeTemplatePreview view(text, QStringLiteral("c"));
    view.resize(720, 400);
    benchmark::DoNotOptimize(view.sizeHint());
  }
}
BENCHMARK(BM_PracticePreviewView)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
