// Fuzzes the Dart interpreter with whole programs: any text must compile to a
// program or one compile error, and a program must finish, fail with a Dart
// error, or stop at its time budget — never crash, hang or misbehave. The
// run happens on a thread with the worker's stack, as in the worker.

#include <cstddef>
#include <cstdint>

#include "services/runners/dart/dart_interp.h"
#include "services/runners/engine_contract.h"

namespace {

void runOne(const QString& source) {
  dartrun::DartProgram program;
  qsizetype printed = 0;
  program.setMainFile(QStringLiteral("main.dart"));
  program.setTimeBudget(300);
  program.setCallDepthLimit(1500);  // sanitizer frames are several times larger
  try {
    program.compile({{QStringLiteral("main.dart"), source}}, QStringLiteral("package:default/main.dart"));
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 8192) return 0;
  const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  runOnEngineStack([&source] { runOne(source); });
  return 0;
}
