#include "services/runners/pascal/pascal_engine.h"

#include <pthread.h>

#include <algorithm>
#include <exception>

#include "services/runners/pascal/pascal_io.h"
#include "services/runners/pascal/pascal_parser.h"
#include "services/runners/pascal/pascal_resolve.h"
#include "services/runners/stdin_eof.h"

namespace pascal {

QString pascalBanner() { return QStringLiteral("Quorvane Pascal Runner v1"); }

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
  const size_t margin = std::max<size_t>(size / 8, 1u << 20);
  return margin < size ? static_cast<const char*>(low) + margin : nullptr;
}

QString errorText(const QString& out, const QString& message) {
  QString text = out;
  if (!text.isEmpty() && !text.endsWith(u'\n')) text += u'\n';
  return text + u'[' + pascalBanner() + QStringLiteral("] Error: ") + message;
}

PascalRunResult runOnThisThread(const QString& source, const QString& stdinText, bool stdinClosed) {
  PascalRunResult res;
  Ctx c;
  c.inputLines = splitInput(stdinText);
  c.stdinClosed = stdinClosed;
  c.stackLimit = stackLimitOfThisThread();
  ResolvedProgram prog;
  try {
    {
      PascalParser parser(tokenize(source));
      const PProgram tree = parser.parse();
      resolveProgram(tree, prog);
    }
    c.globals.reserve(prog.globalTypes.size());
    for (DT t : prog.globalTypes) c.globals.push_back(defaultValue(t));
    try {
      prog.main.exec(c);  // an exit in the main program ends it normally
    } catch (const HaltSignal&) {
    }
    res.text = c.out;
  } catch (const PError& e) {
    res.status = PascalRunStatus::error;
    res.message = e.message;
    res.text = errorText(c.out, e.message);
  } catch (const InputExhausted&) {
    res.status = PascalRunStatus::needsInput;
    const QString marker = QString::fromUtf16(kQrvStdinEofMarker);
    res.text = c.out.isEmpty() ? marker : c.out + u'\n' + marker;
  } catch (const OutputFlood&) {
    res.status = PascalRunStatus::outputLimit;
    res.text = makeRunnerOutputLimit(c.out).output;
  }
  return res;
}

struct ThreadArgs {
  const QString* source;
  const QString* input;
  bool stdinClosed;
  PascalRunResult result;
  std::exception_ptr failure;  // exhausted memory, carried to the caller's thread
};

void* threadMain(void* p) {
  auto* a = static_cast<ThreadArgs*>(p);
  try {
    a->result = runOnThisThread(*a->source, *a->input, a->stdinClosed);
  } catch (...) {
    a->failure = std::current_exception();
  }
  return nullptr;
}

}  // namespace

PascalRunResult runPascalProgram(const QString& source, const QString& stdinText, bool stdinClosed, bool ownThread) {
  if (!ownThread) return runOnThisThread(source, stdinText, stdinClosed);
  ThreadArgs args{&source, &stdinText, stdinClosed, {}, nullptr};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kRunnerEngineStackBytes);
  pthread_t th;
  const bool started = pthread_create(&th, &attr, threadMain, &args) == 0;
  pthread_attr_destroy(&attr);
  if (!started) return runOnThisThread(source, stdinText, stdinClosed);
  pthread_join(th, nullptr);
  if (args.failure) std::rethrow_exception(args.failure);
  return args.result;
}

}  // namespace pascal
