#include "services/runners/c/c_engine.h"

#include "services/runners/c/c_compiler.h"
#include "services/runners/c/c_directives.h"
#include "services/runners/c/c_lexer.h"
#include "services/runners/c/c_parser.h"
#include "services/runners/runner_job.h"

#include <pthread.h>

namespace cinterp {

const char* const kStdinEofMarker = "__QRV_STDIN_EOF__:";

namespace {

CRunResult runOnThisThread(const std::string& source, const std::string& stdinText, bool cpp,
                           bool stdinClosed) {
  const std::string banner = cpp ? "Quorvane C++ Runner v1" : "Quorvane C Runner v1";
  Run r;
  r.in = stdinText;
  r.cpp = cpp;
  gLiveElements = 0;
  CRunResult res;
  try {
    MacroTable macros;
    std::vector<CTok> toks = lex(preprocess(source, macros));
    if (cpp) toks = collapseStdNamespace(toks);
    CParser parser(std::move(toks), cpp);
    Program prog = parser.parseProgram();
    Compiler comp(cpp);
    if (!comp.compile(prog)) throw CError{"tidak ada fungsi main()."};
    r.globals.resize(static_cast<size_t>(comp.nglobals));
    try {
      for (auto& s : comp.staticInits) s->exec(r);
      for (auto& s : comp.globalInits) s->exec(r);
      callFunction(r, comp.main, comp.mainArgs, nullptr);
    } catch (const ExitSignal&) {
    }
    res.text = r.out;
    res.status = CRunStatus::Finished;
  } catch (const CError& e) {
    res.status = CRunStatus::Error;
    res.output = r.out;
    res.message = e.message;
    res.text = runnerTextWithError(r.out, "[" + banner + "] Error: " + e.message);
  } catch (const OutputFlood&) {
    std::string cut = r.out.substr(0, kCOutputCap);
    size_t lastBreak = cut.rfind('\n');
    if (lastBreak != std::string::npos) cut.resize(lastBreak + 1);
    res.text = std::move(cut);
    res.status = CRunStatus::OutputLimit;
    r.globals.clear();
    r.ret = Value();
    return res;
  }
  if (r.exhausted && !stdinClosed) {
    res.text += "\n";
    res.text += kStdinEofMarker;
    res.markerWritten = true;
    if (res.status == CRunStatus::Finished) res.status = CRunStatus::NeedsInput;
  }
  // Values must be released while the run's counters are still valid.
  r.globals.clear();
  r.ret = Value();
  return res;
}

struct ThreadArgs {
  const std::string* source;
  const std::string* input;
  bool cpp;
  bool stdinClosed;
  CRunResult result;
};

void* threadMain(void* p) {
  auto* a = static_cast<ThreadArgs*>(p);
  a->result = runOnThisThread(*a->source, *a->input, a->cpp, a->stdinClosed);
  return nullptr;
}

}  // namespace

CRunResult runCProgram(const std::string& source, const std::string& stdinText, bool cpp,
                       bool stdinClosed, bool ownThread) {
  if (!ownThread) return runOnThisThread(source, stdinText, cpp, stdinClosed);
  // Deep recursion of the learner's program recurses in the tree walk too:
  // run on a thread whose stack comfortably holds the depth limit.
  ThreadArgs args{&source, &stdinText, cpp, stdinClosed, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 64u << 20);
  pthread_t th;
  if (pthread_create(&th, &attr, threadMain, &args) != 0) {
    pthread_attr_destroy(&attr);
    return runOnThisThread(source, stdinText, cpp, stdinClosed);
  }
  pthread_attr_destroy(&attr);
  pthread_join(th, nullptr);
  return args.result;
}

}  // namespace cinterp
