// The Dart runner's worker job: the project's files rewritten
// (dart_rewrites.cpp), compiled and run by the interpreter (dart_interp.h),
// every print gathered into the console text; failures become the runner's
// error line, followed by the main file's name.

#include <QRegularExpression>

#include "services/runners/dart/dart_interp.h"
#include "services/runners/dart/dart_runner.h"
#include "services/runners/runner_limits.h"
#include "services/runners/stdin_eof.h"

namespace dart_runner {

namespace {

const QString kWrapperPath = QStringLiteral("__entry_wrapper.dart");

QString marker() { return QString::fromUtf16(kQrvStdinEofMarker); }

}  // namespace

QString describeEvalError(const QString& text) {
  QString t = text;
  if (t.startsWith(u"Exception: ")) t.remove(0, 11);
  return t;
}

QString stdinExhaustedHint(const QString& message) {
  const QString m = marker();
  if (!message.contains(m)) return message;
  QString t = message;
  t.remove(m);
  t = t.trimmed();
  t = t.section(u'\n', 0, 0);
  t.remove(QStringLiteral("Runtime error: "));
  return t + QStringLiteral("\n\nProgram meminta input lagi, tetapi ") + QString::fromUtf16(kQrvInputExhaustedPhrase) +
         QStringLiteral(".\nMasukkan satu nilai tambahan per baris untuk melanjutkan, atau hentikan program.");
}

namespace {

// Thrown from the print hook when the program reads past its input: the run
// stops there, as in every other runner, and the console asks for more. It is
// no Dart exception, so no catch of the learner's program can hold it back.
struct StdinStop {};

// What the program prints, as the console shows it: a write without a line
// end waits for the next print and then stands on its own line.
struct Console {
  QString out;
  bool any = false;
  QString partial;
  bool eof = false;
  bool closed = false;

  void line(const QString& l) {
    if (any) out += u'\n';
    out += l;
    any = true;
    checkRunnerOutput(out);
  }
  void print(const QString& text) {
    if (text.startsWith(marker())) {
      if (closed) return;  // the learner closed the input: the read gives null
      eof = true;
      throw StdinStop{};
    }
    static const QString toStdout = stdoutMarker(), toStderr = stderrMarker();
    if (text.startsWith(toStdout) || text.startsWith(toStderr)) {
      partial += text.mid(text.startsWith(toStdout) ? toStdout.size() : toStderr.size());
      if (out.size() + partial.size() > kRunnerOutputCap) {
        line(partial);
        partial.clear();
      }
      return;
    }
    bool flushed = false;
    if (!partial.isEmpty()) {
      line(partial);
      partial.clear();
      flushed = true;
    }
    if (text.isEmpty() && flushed) return;
    line(text);
  }
  QString finish() {
    if (!partial.isEmpty()) {
      line(partial);
      partial.clear();
    }
    return out;
  }
};

// Compile errors name lines of the rewritten main file; give them the
// learner's own line numbers again.
QString fixLines(const QString& message, int shift, int insertLine) {
  if (shift == 0) return message;
  static const QRegularExpression re(QStringLiteral(R"(\(baris (\d+)\))"));
  QString out = message;
  auto m = re.match(out);
  if (!m.hasMatch()) return out;
  int line = m.captured(1).toInt();
  if (line >= insertLine + shift) line -= shift;
  out.replace(m.capturedStart(1), m.capturedLength(1), QString::number(line));
  return out;
}

EngineResult runHere(const DartProjectFiles& projectFiles, const QString& mainPath, const QString& stdinText,
                     const EngineOptions& options) {
  EngineResult res;
  const QString missing = missingMainMessage(projectFiles, mainPath);
  if (!missing.isEmpty()) {
    res.status = EngineStatus::error;
    res.message = missing;
    res.beforeStart = true;
    res.text = errorLine(missing);
    return res;
  }
  qsizetype chars = 0;
  for (const auto& file : projectFiles) chars += file.second.size();
  if (auto refused = refuseLongSource(chars, runnerBanner(QStringLiteral("dart")))) return *refused;
  DartProjectFiles files = normaliseFiles(projectFiles);
  QString main = mainPath;
  if (main.startsWith(u'/')) main.remove(0, 1);
  const QString literal = stdinLiteral(stdinText);
  static const QRegularExpression ioImport(QStringLiteral(R"(^\s*import\s+['"]dart:io['"]\s*;)"),
                                           QRegularExpression::MultilineOption);
  int shift = 0, insertLine = 0;
  for (auto& [path, text] : files) {
    text = applyEmptyStatementCompat(applyDoubleDivisionCompat(text));
    if (ioImport.match(text).hasMatch()) {
      int s = 0, at = 0;
      text = applyIoShim(text, literal, &s, &at);
      if (path == main) {
        shift = s;
        insertLine = at;
      }
    }
  }
  files.append({kWrapperPath, entryWrapper(main)});
  const QString filePart = QStringLiteral("\n\nFile: ") + main;

  Console console;
  console.closed = options.stdinClosed;
  dartrun::DartProgram program;
  program.setMainFile(main);
  try {
    program.compile(files, QStringLiteral("package:default/") + kWrapperPath);
  } catch (const dartrun::DartCompileFailure& f) {
    res.status = EngineStatus::error;
    res.beforeStart = true;
    res.message = stdinExhaustedHint(describeEvalError(fixLines(f.text, shift, insertLine)));
    res.text = errorLine(res.message) + filePart;
    return res;
  }
  program.setPrintHook([&console](const QString& line) { console.print(line); });
  program.setTimeBudget(options.timeBudgetMs);
  try {
    program.run(QStringLiteral("main"));
  } catch (const StdinStop&) {
    res.output = console.finish();
    res.status = EngineStatus::needsInput;
    res.inputExhausted = true;
    res.text = RunnerOutcome::inputExhausted(res.output).text;
    return res;
  } catch (const dartrun::DartRunFailure& f) {
    res.output = console.finish();
    res.status = EngineStatus::error;
    if (f.text == u"\x01timeout") {
      res.timedOut = true;
      res.message = runnerTimeoutMessage();
      res.text = res.output.isEmpty() ? errorLine(res.message) : res.output + u'\n' + errorLine(res.message);
      return res;
    }
    res.inputExhausted = console.eof;
    if (console.eof && f.text == u"Instance of '__QrvStdinExhausted'") {
      res.status = EngineStatus::needsInput;
      res.text = RunnerOutcome::inputExhausted(res.output).text;
      return res;
    }
    QString first = f.text.section(u'\n', 0, 0);
    // `stdin.readLineSync()!` on a closed input: what `null!` says
    if (first == u"Instance of '__QrvStdinExhausted'") first = QStringLiteral("Null check operator used on a null value");
    res.message = stdinExhaustedHint(describeEvalError(QStringLiteral("Runtime error: ") + describeEvalError(first)));
    const QString line = errorLine(res.message) + filePart;
    res.text = console.eof ? RunnerOutcome::inputExhausted(res.output, line).text
                           : runnerTextWithError(res.output, line);
    return res;
  }
  res.output = console.finish();
  res.text = res.output;
  if (console.eof) {
    res.status = EngineStatus::needsInput;
    res.inputExhausted = true;
    res.text = RunnerOutcome::inputExhausted(res.output).text;
  }
  return res;
}

}  // namespace

}  // namespace dart_runner

EngineResult runDartProject(const DartProjectFiles& files, const QString& mainPath, const QString& stdinText,
                            const EngineOptions& options) {
  const auto run = [&] {
    try {
      return dart_runner::runHere(files, mainPath, stdinText, options);
    } catch (const RunnerOutputLimit& limit) {
      EngineResult res;
      res.status = EngineStatus::outputLimit;
      res.text = limit.output;
      return res;
    }
  };
  if (!options.ownThread) return run();
  EngineResult result;
  runOnEngineStack([&] { result = run(); });
  return result;
}

RunnerOutcome runDartJob(const RunnerRequest& request) {
  EngineOptions options;
  options.stdinClosed = request.stdinClosed;
  options.ownThread = false;  // the job already runs on the worker's large-stack thread
  return engineOutcome(runDartProject(request.files, request.entry, request.stdinText, options));
}
