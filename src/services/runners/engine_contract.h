#pragma once
// The contract every interpreter keeps: C and C++ (c_engine.h), Python
// (py_engine.h), Pascal (pascal_engine.h) and Dart (dart_interp.h). An engine
// is a pure function of its program text (or files), its standard input and
// one EngineOptions; it never throws for anything the learner's program does
// and answers with one EngineResult. The worker's job for the language turns
// that into a RunnerOutcome (engineOutcome); tests and benchmarks call the
// engine in-process.
//
// Limits shared by every engine and the worker live in runner_job.h, each
// named once: the time budget (kEngineTimeBudgetMs), the stack of the engine
// thread (kRunnerEngineStackBytes), the output cap (kRunnerOutputCap, counted
// in characters, or in bytes by the engines that collect UTF-8) and the
// end-of-input marker (kQrvStdinEofMarker, stdin_eof.h).
//
// Time: an engine stops itself once `timeBudgetMs` have passed since it
// started, keeping what the program printed, and ends with its own loop
// message or the time-out line (runnerTimeoutMessage). A RunWatchdog raises
// the engine's flag when the budget is spent; the engine reads the flag at
// every loop pass and call, which costs one load. Nothing else stops a
// finished program early: no count of steps or passes ends a run.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>

#include "services/runners/runner_job.h"

struct EngineOptions {
  // The learner answered "end of input": a read past the end is the
  // language's own end of file and no marker is written.
  bool stdinClosed = false;
  // Run on a thread of its own with a kRunnerEngineStackBytes stack (for
  // callers that have none; the worker's job already runs on one).
  bool ownThread = true;
  // Milliseconds of running after which the engine stops itself (0: never).
  int timeBudgetMs = kEngineTimeBudgetMs;
};

enum class EngineStatus {
  finished,     // the program ran to its end
  error,        // the program failed; text ends with the error line (then the marker when inputExhausted)
  needsInput,   // the program read past its input; text ends with the marker line
  outputLimit,  // the output passed the cap; text is the output cut after its last line break, no closing line
};

struct EngineResult {
  EngineStatus status = EngineStatus::finished;
  // The console text exactly as the runner returns it.
  QString text;
  // For error: what the program printed before it, and the message of the
  // error line (the text after "] Error: ").
  QString output;
  QString message;
  // The input ran out (and was not closed): the text ends with the marker line.
  bool inputExhausted = false;
  // For error: found before the program started (syntax, refusals).
  bool beforeStart = false;
  // For error: the engine's time budget was spent.
  bool timedOut = false;

  bool failed() const { return status == EngineStatus::error; }
};

// The outcome the worker returns for `result`: error with the input run out
// is needsInput (the console asks for more); outputLimit throws
// RunnerOutputLimit, for the worker to add its closing line.
RunnerOutcome engineOutcome(const EngineResult& result);

// Runs `work` on a new thread whose stack holds kRunnerEngineStackBytes (with
// `guardBytes` of guard pages below it, when not 0) and waits for it. When no
// such thread can be made (the address space is too tight), runs it here.
// Whatever `work` throws is thrown again here.
void runOnEngineStack(const std::function<void()>& work, size_t guardBytes = 0);

// Sets `timeUp` once `budgetMs` milliseconds have passed, unless destroyed
// first. A budget of 0 or less never sets it. One timer thread of the process
// serves every watchdog, so a run starts no thread of its own and never waits
// for one to end.
class RunWatchdog {
 public:
  RunWatchdog(std::atomic<bool>& timeUp, int budgetMs);
  ~RunWatchdog();
  RunWatchdog(const RunWatchdog&) = delete;
  RunWatchdog& operator=(const RunWatchdog&) = delete;

 private:
  std::uint64_t id_ = 0;  // 0: no deadline
};
