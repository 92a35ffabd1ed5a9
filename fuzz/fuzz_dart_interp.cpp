// Fuzzes the Dart interpreter with whole programs: any text must compile to a
// program or one compile error, and a program must finish, fail with a Dart
// error, or stop at its time budget — never crash, hang or misbehave. The
// run happens on a thread with the worker's stack, as in the worker.

#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "services/runners/dart/dart_interp.h"
#include "services/runners/runner_job.h"

namespace {

struct Job {
  QString source;
};

void* runOne(void* p) {
  const auto* job = static_cast<const Job*>(p);
  dartrun::DartProgram program;
  qsizetype printed = 0;
  program.setMainFile(QStringLiteral("main.dart"));
  program.setTimeBudget(300);
  program.setCallDepthLimit(1500);  // sanitizer frames are several times larger
  try {
    program.compile({{QStringLiteral("main.dart"), job->source}}, QStringLiteral("package:default/main.dart"));
    program.setPrintHook([&printed](const QString& line) {
      printed += line.size() + 1;
      if (printed > kRunnerOutputCap) throw RunnerOutputLimit{};
    });
    program.run(QStringLiteral("main"));
  } catch (const dartrun::DartCompileFailure& f) {
    if (!f.text.startsWith(QStringLiteral("CompileError: "))) __builtin_trap();
  } catch (const dartrun::DartRunFailure&) {
  } catch (const RunnerOutputLimit&) {
  }
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return 0;
  Job job{QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kRunnerEngineStackBytes);
  pthread_t thread;
  pthread_create(&thread, &attr, runOne, &job);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return 0;
}
