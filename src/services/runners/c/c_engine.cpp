/*
 * Runs one C or C++ program from source text to an EngineResult. The text passes through the
 * preprocessor, lexer, parser and compiler, and the resulting nodes then execute against a single
 * Run that holds input, output and globals. Failures at any stage arrive as exceptions and become
 * a status here, with the output printed so far kept.
 */
#include "services/runners/c/c_engine.h"

#include "services/runners/c/c_compiler.h"
#include "services/runners/c/c_directives.h"
#include "services/runners/c/c_lexer.h"
#include "services/runners/c/c_parser.h"
#include "services/runners/runner_limits.h"
#include "services/runners/stdin_eof.h"

namespace cinterp {

namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

EngineResult runOnThisThread(const std::string& source, const std::string& stdinText, bool cpp,
                             const EngineOptions& options) {
  const QString banner = runnerBanner(cpp ? QStringLiteral("cpp") : QStringLiteral("c"));
  Run r;
  r.in = stdinText;
  r.cpp = cpp;
  // The counter outlives a run, so each run starts it again from zero.
  gLiveElements = 0;
  RunWatchdog watchdog(r.timeUp, options.timeBudgetMs);
  EngineResult res;
  bool started = false;
  try {
    MacroTable macros;
    std::vector<CTok> toks = lex(preprocess(source, macros));
    if (cpp) toks = collapseStdNamespace(toks);
    CParser parser(std::move(toks), cpp);
    Program prog = parser.parseProgram();
    Compiler comp(cpp);
    if (!comp.compile(prog)) throw CError{"tidak ada fungsi main()."};
    r.globals.resize(static_cast<size_t>(comp.nglobals));
    // Splits CError in two: a syntax or compile error reports beforeStart, while one thrown from a
    // global initialiser onwards does not.
    started = true;
    try {
      // An ExitSignal from an initialiser or from main still counts as a finished run.
      for (auto& s : comp.staticInits) s->exec(r);
      for (auto& s : comp.globalInits) s->exec(r);
      callFunction(r, comp.main, comp.mainArgs, nullptr);
    } catch (const ExitSignal&) {
    }
    res.text = fromUtf8(r.out);
    res.status = EngineStatus::finished;
  } catch (const CError& e) {
    res.status = EngineStatus::error;
    res.output = fromUtf8(r.out);
    res.message = fromUtf8(e.message);
    res.beforeStart = !started;
    res.timedOut = r.outOfTime();
    res.text = runnerTextWithError(res.output, runnerErrorLine(banner, res.message));
  } catch (const OutputFlood&) {
    // Cuts at the cap, then back to the last newline, so "ab\ncd" keeps "ab\n"; text without a
    // newline keeps the whole cut.
    std::string cut = r.out.substr(0, size_t(kRunnerOutputCap));
    size_t lastBreak = cut.rfind('\n');
    if (lastBreak != std::string::npos) cut.resize(lastBreak + 1);
    res.text = fromUtf8(cut);
    res.status = EngineStatus::outputLimit;
    r.globals.clear();
    r.ret = Value();
    return res;
  }
  if (r.exhausted && !options.stdinClosed) {
    res.text += QLatin1Char('\n');
    res.text += QString::fromUtf16(kQrvStdinEofMarker);
    res.inputExhausted = true;
    // An error keeps its status even when input ran out.
    if (res.status == EngineStatus::finished) res.status = EngineStatus::needsInput;
  }
  // Values must be released while the run's counters are still valid.
  r.globals.clear();
  r.ret = Value();
  return res;
}

}  // namespace

EngineResult runCProgram(const std::string& source, const std::string& stdinText, bool cpp,
                         const EngineOptions& options) {
  // UTF-8 never has fewer bytes than UTF-16 units, so only sources over the cap in bytes need
  // converting to be measured.
  if (source.size() > size_t(kRunnerMaxSourceChars))
    if (auto refused = refuseLongSource(fromUtf8(source).size(), runnerBanner(cpp ? QStringLiteral("cpp") : QStringLiteral("c"))))
      return *refused;
  if (!options.ownThread) return runOnThisThread(source, stdinText, cpp, options);
  EngineResult result;
  runOnEngineStack([&] { result = runOnThisThread(source, stdinText, cpp, options); });
  return result;
}

}  // namespace cinterp
