/*
 * Takes a Pascal source text through tokenizing, parsing and resolving, then executes the resolved
 * main block against one Ctx, which carries the input lines, the output, the globals, the stack
 * limit and the time flag. A run ends normally or through a thrown PError, InputExhausted or
 * OutputFlood, and each of these becomes a status and a text in the EngineResult. The source
 * length is checked first; the run then stays on the caller's thread or goes through
 * runOnEngineStack. The stack limit must be taken inside runOnThisThread, since it belongs to the
 * thread that executes.
 */
#include "services/runners/pascal/pascal_engine.h"

#include <pthread.h>

#include <algorithm>

#include "services/runners/pascal/pascal_io.h"
#include "services/runners/pascal/pascal_parser.h"
#include "services/runners/pascal/pascal_resolve.h"
#include "services/runners/runner_limits.h"
#include "services/runners/stdin_eof.h"

namespace pascal {

namespace {

// The lowest address the run may use on this thread's stack before it stops
// a recursion with a message: what is left below serves the deepest nesting
// one call level can hold.
const char* stackLimitOfThisThread() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) return nullptr;
  void* low = nullptr;
  size_t size = 0;
  const bool ok = pthread_attr_getstack(&attr, &low, &size) == 0;
  pthread_attr_destroy(&attr);
  if (!ok || !low) return nullptr;
  // A 64 MB stack keeps 8 MB in reserve, a 4 MB one the minimum of 1 MB. A stack of 1 MB or less
  // gets no address limit.
  const size_t margin = std::max<size_t>(size / 8, 1u << 20);
  return margin < size ? static_cast<const char*>(low) + margin : nullptr;
}

EngineResult runOnThisThread(const QString& source, const QString& stdinText, const EngineOptions& options) {
  EngineResult res;
  Ctx c;
  c.inputLines = splitInput(stdinText);
  c.stdinClosed = options.stdinClosed;
  c.stackLimit = stackLimitOfThisThread();
  // Declared after c, so it is destroyed before the flag it was given.
  RunWatchdog watchdog(c.timeUp, options.timeBudgetMs);
  ResolvedProgram prog;
  bool started = false;
  try {
    {
      PascalParser parser(tokenize(source));
      const PProgram tree = parser.parse();
      resolveProgram(tree, prog);
    }
    c.globals.reserve(prog.globalTypes.size());
    for (DT t : prog.globalTypes) c.globals.push_back(defaultValue(t));
    c.vars[Ctx::kGlobals] = c.globals.data();  // the globals never move from here on
    // From here on an error belongs to the running program, so beforeStart stays false.
    started = true;
    try {
      // HaltSignal is caught inside the outer try, so a halt still reaches the line that stores
      // the normal output.
      prog.main.exec(c);  // an exit in the main program ends it normally
    } catch (const HaltSignal&) {
    }
    res.text = c.out;
  } catch (const PError& e) {
    res.status = EngineStatus::error;
    res.output = c.out;
    res.message = e.message;
    res.beforeStart = !started;
    res.timedOut = c.outOfTime();
    res.text = runnerTextWithError(c.out, runnerErrorLine(runnerBanner(QStringLiteral("pascal")), e.message));
  } catch (const InputExhausted&) {
    res.status = EngineStatus::needsInput;
    res.inputExhausted = true;
    const QString marker = QString::fromUtf16(kQrvStdinEofMarker);
    res.text = c.out.isEmpty() ? marker : c.out + u'\n' + marker;
  } catch (const OutputFlood&) {
    res.status = EngineStatus::outputLimit;
    res.text = makeRunnerOutputLimit(c.out).output;
  }
  return res;
}

}  // namespace

EngineResult runPascalProgram(const QString& source, const QString& stdinText, const EngineOptions& options) {
  if (auto refused = refuseLongSource(source.size(), runnerBanner(QStringLiteral("pascal")))) return *refused;
  if (!options.ownThread) return runOnThisThread(source, stdinText, options);
  EngineResult result;
  runOnEngineStack([&] { result = runOnThisThread(source, stdinText, options); });
  return result;
}

}  // namespace pascal
