#pragma once
// The worker side of a program run: what an interpreter receives and what it
// hands back. Every learner program runs in a fresh `quorvane-runner` process
// (see isolate_runner.h for the caller's side); inside it, the job for the
// request's language is looked up by name and called once on a thread with a
// large stack. The job returns one console text together with a status.
//
// How an interpreter plugs in
// ---------------------------
// 1. Write the job as a plain function of the request, for instance
//
//      RunnerOutcome runCJob(const RunnerRequest& request);   // in services/runners/c/
//
//    It runs synchronously; the caller kills the worker 8 seconds after it
//    started. An interpreter keeps the engine contract (engine_contract.h):
//    it stops itself at its time budget, a little before, keeping its output,
//    and the job is then often just engineOutcome(runXProgram(...)).
//
// 2. Register it in a small file of its own under tools/runner/, named
//    engine_<language>.cpp, e.g. tools/runner/engine_c.cpp:
//
//      #include "services/runners/runner_job.h"
//      #include "services/runners/c/c_runner.h"
//      QUORVANE_RUNNER_ENGINE("c", runCJob);
//      QUORVANE_RUNNER_ENGINE("cpp", runCppJob);
//
//    The registration must live in tools/runner/ and not inside the engine
//    library: the worker links quorvane_engine statically, and the linker drops
//    any library object that nothing refers to, static registrations included.
//    The file under tools/runner/ is compiled into the worker itself and pulls
//    the job (and with it the interpreter) in.
//
// 3. The caller's entry point (CRunner::runSource and friends, in the app
//    process) builds a RunnerRequest with the same language name and calls
//    runProgram() of isolate_runner.h. qrv's `run-program LANG FILE` does the
//    same, so a registered language is reachable from the shell at once.
//
// Language names in use: "c", "cpp", "python", "pascal", "dart". Names that
// begin with "test:" are reserved for the worker's own test jobs.
//
// Workers are often started ahead of need and wait idle for their request
// (isolate_runner.h), so static initialisers in the worker cost the learner
// nothing; each worker still serves exactly one run and then exits, so a job
// may leave global state behind without harming the next run.
//
// Input
// -----
// `stdinText` is the whole standard input of the run ("" when none was given),
// lines separated by "\n"; the program reads it from the start. A read past its
// end is answered as the runner's rules say: normally the engine stops and ends
// the console text with the end-of-input marker line (stdin_eof.h), and reports
// RunnerOutcome::Status::needsInput. When `stdinClosed` is set, the learner has
// answered "end of input": a read past the end must then behave as the
// language's own end of file (scanf returns EOF, cin fails, input() raises
// EOFError, readln gives an empty line, readLineSync() returns null) and no
// marker is written, so programs that read until end of input can finish.
// Should a real error occur after the input ran out, keep it: the text is the
// output, the error line, and then the marker line (use
// RunnerOutcome::inputExhausted with the error line).
//
// Output
// ------
// Collect the program's output in a QString and return it. Never write to the
// process's stdout or stderr: the reply travels on stdout. Output is capped at
// kRunnerOutputCap characters: call checkRunnerOutput(buffer) after appending
// (cheap, one comparison); past the cap it throws RunnerOutputLimit, which the
// engine must let through (a catch (...) must rethrow it). The worker then
// returns the output up to the cap with a closing warning line. Engines that
// never call it are capped after they return, which costs memory but is safe.
//
// Errors
// ------
// What the program printed before an error stays, as a real toolchain shows
// it: the console text is the output, then the error line on a line of its
// own, "[" + banner + "] Error: " + message (runnerTextWithError builds it; a
// line break is added only when the output does not end with one). An engine
// that turns a failure of the learner's program into its own error line
// returns RunnerOutcome::failed(output, runnerErrorLine(banner, message)), or
// inputExhausted(output, errorLine) when the input had run out by then. An
// engine may also throw RunnerError(message, output) (or any std::exception,
// which carries no output): the caller then gets the same text, and the
// message alone as the failure. std::bad_alloc must not be caught and turned
// into a line (rethrow it): the worker reports exhausted memory itself, with a
// line that names the cause.
//
// Limits
// ------
// The job runs on a thread with a kRunnerEngineStackBytes stack; the process
// has an address-space limit of kRunnerAddressSpaceBytes. A stack overflow, a
// memory exhaustion or a fatal signal ends the worker and the caller at once
// gets an Indonesian line naming the cause. Engines still keep their own depth
// limits and time budget (they give the learner clearer messages and keep the
// output).

#include <QList>
#include <QString>
#include <functional>
#include <string>
#include <utility>

// One run's request. Copied into the worker as JSON; nothing is shared.
struct RunnerRequest {
  QString language;  // "c", "cpp", "python", "pascal", "dart"
  // Project files, path -> text, in the caller's order (some lookups take the
  // first match in this order). A single source is one entry.
  QList<std::pair<QString, QString>> files;
  QString entry;      // path of the entry file among `files`
  QString stdinText;  // the whole standard input; "" when none was given
  bool stdinClosed = false;  // the learner answered "end of input" (see above)
  QString banner;     // the engine banner; empty picks runnerBanner(language)

  // Text of the file `path`, or nullptr when the request has no such file.
  const QString* file(const QString& path) const;
  // Text of the entry file ("" when missing).
  QString entryText() const;
  // A request for one source text, stored under `entryName`.
  static RunnerRequest forSource(const QString& language, const QString& source,
                                 const QString& stdinText, const QString& entryName);
  // A request for a project's files with its entry.
  static RunnerRequest forProject(const QString& language, const QList<std::pair<QString, QString>>& files,
                                  const QString& entry, const QString& stdinText);
};

// The error line of every runner: "[" + banner + "] Error: " + message.
QString runnerErrorLine(const QString& banner, const QString& message);
// The console text of a run that failed: what the program printed, then the
// error line on a line of its own. The same rule for engines that collect
// their output as UTF-8 bytes.
QString runnerTextWithError(const QString& output, const QString& errorLine);
std::string runnerTextWithError(const std::string& output, const std::string& errorLine);

// What the job hands back.
struct RunnerOutcome {
  enum class Status {
    finished,     // the program ran to its end; text is its output
    error,        // the program failed; text ends with the engine's error line
    needsInput,   // the program read past its input; text ends with the marker line
    outputLimit,  // set by the worker: output cut at the cap, closing line added
  };
  Status status = Status::finished;
  QString text;

  static RunnerOutcome finished(QString text) { return {Status::finished, std::move(text)}; }
  // `text` already holds the output and the error line.
  static RunnerOutcome failed(QString text) { return {Status::error, std::move(text)}; }
  // What the program printed, then the error line on a line of its own.
  static RunnerOutcome failed(const QString& output, const QString& errorLine) {
    return {Status::error, runnerTextWithError(output, errorLine)};
  }
  // `output` is what the program printed; the marker line is appended on a line
  // of its own. With `errorLine`, a real error after the input ran out, that
  // line stands between the output and the marker.
  static RunnerOutcome inputExhausted(const QString& output, const QString& errorLine = {});
};

using RunnerEngine = std::function<RunnerOutcome(const RunnerRequest&)>;

// Registry of the worker's jobs, by language name. Registering a name twice
// replaces the job.
bool registerRunnerEngine(const QString& language, RunnerEngine engine);
RunnerEngine findRunnerEngine(const QString& language);
QStringList registeredRunnerLanguages();

#define QV_RUNNER_CONCAT_INNER(a, b) a##b
#define QV_RUNNER_CONCAT(a, b) QV_RUNNER_CONCAT_INNER(a, b)
#define QUORVANE_RUNNER_ENGINE(LANGUAGE, FN)                         \
  static const bool QV_RUNNER_CONCAT(qvRunnerEngine_, __LINE__) =    \
      ::registerRunnerEngine(QStringLiteral(LANGUAGE), FN)

// A failure of the learner's program, raised by an engine. Its text form is
// the message alone; `output` is what the program printed before it, which
// the caller's console keeps above the error line.
class RunnerError {
 public:
  explicit RunnerError(QString message, QString output = {})
      : message_(std::move(message)), output_(std::move(output)) {}
  const QString& message() const { return message_; }
  const QString& output() const { return output_; }

 private:
  QString message_;
  QString output_;
};

// Raised by checkRunnerOutput once the output passes the cap. Deliberately not
// a std::exception, so the engines' handlers for learner errors let it pass.
struct RunnerOutputLimit {
  QString output;  // the output, cut at the last line break before the cap
};

// Limits of one run, named here once for every engine and the worker.
// The output cap counts characters of the console text (bytes in the engines
// that collect UTF-8).
inline constexpr qsizetype kRunnerOutputCap = 2 * 1024 * 1024;
inline constexpr size_t kRunnerEngineStackBytes = 64u << 20;
inline constexpr size_t kRunnerAddressSpaceBytes = 1024ull * 1024 * 1024;
// The caller kills the worker this long after it started...
inline constexpr int kRunnerTimeLimitMs = 8000;
// ...and every engine stops itself a little before, keeping its output
// (engine_contract.h).
inline constexpr int kEngineTimeBudgetMs = 7000;

// The message of the time-out line (after "] Error: "):
// "program tidak selesai dalam 8 detik (kemungkinan loop tak berujung)."
QString runnerTimeoutMessage();

// Throws RunnerOutputLimit when `output` is longer than kRunnerOutputCap.
inline void checkRunnerOutput(const QString& output);
RunnerOutputLimit makeRunnerOutputLimit(const QString& output);
inline void checkRunnerOutput(const QString& output) {
  if (output.size() > kRunnerOutputCap) throw makeRunnerOutputLimit(output);
}

// The closing line written after output cut at the cap.
QString runnerOutputLimitLine();

// The banner of the error lines of each language ("Quorvane C Runner v1", ...).
QString runnerBanner(const QString& language);
