// The built-in teaching content on its first use: the Dart tutorial read
// from the resources and built (JSON, 30 explanations, programs, run
// records), as the workspace's tutorial panel first asks for it. Each
// iteration uses a fresh repository, so nothing is cached between them.
#include "bench_main.h"
#include "data/content_repository.h"
#include "services/learning/lesson_text.h"

namespace {

void BM_DartTutorialFirstAccess(benchmark::State& state) {
  for (auto _ : state) {
    const content::ContentRepository repository(QStringLiteral(":/data"));
    const content::Tutorial& dart = repository.tutorial(QStringLiteral("dart"));
    benchmark::DoNotOptimize(dart.phases.size());
    if (dart.phases.isEmpty()) state.SkipWithError("no Dart tutorial");
  }
}
BENCHMARK(BM_DartTutorialFirstAccess)->Unit(benchmark::kMillisecond);

// The same with the lesson texts parsed into blocks, as the panel shows
// every lesson of the course once.
void BM_DartTutorialFirstAccessAndParse(benchmark::State& state) {
  for (auto _ : state) {
    const content::ContentRepository repository(QStringLiteral(":/data"));
    qsizetype blocks = 0;
    for (const DartPhase& phase : repository.tutorial(QStringLiteral("dart")).phases)
      for (const DartLesson& lesson : phase.lessons()) blocks += LessonText::parse(lesson.explanation()).blocks().size();
    benchmark::DoNotOptimize(blocks);
  }
}
BENCHMARK(BM_DartTutorialFirstAccessAndParse)->Unit(benchmark::kMillisecond);

// Every tutorial and every example set on first use, as a session that opens
// the tutorial and the examples tab of each language would build them.
void BM_AllContentFirstAccess(benchmark::State& state) {
  for (auto _ : state) {
    const content::ContentRepository repository(QStringLiteral(":/data"));
    qsizetype n = 0;
    for (const char* lang : {"dart", "python", "c", "cpp", "pascal"}) {
      n += repository.tutorial(QLatin1String(lang)).phases.size();
      n += repository.examples(QLatin1String(lang)).examples.size();
    }
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_AllContentFirstAccess)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN()
