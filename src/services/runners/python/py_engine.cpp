/*
 * Runs a Python project held in memory and turns its outcome into an EngineResult.
 * runPythonProject checks the source size, then calls runHere directly or through
 * runOnEngineStack. runHere fills an Interp with files and input lines, then parses, compiles and
 * runs the entry file. Python errors, time-outs and the output cap arrive as C++ exceptions, which
 * it maps to status and text. Interp publishes itself through tHeap and tInterp and clears them
 * when destroyed, so runs sharing those pointers must not overlap.
 */
#include "services/runners/python/py_engine.h"

#include "services/runners/python/py_bigint_stop.h"
#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_modules.h"
#include "services/runners/python/py_nodes.h"
#include "services/runners/python/py_parser.h"
#include "services/runners/runner_limits.h"
#include "services/runners/stdin_eof.h"

namespace pyinterp {

namespace {

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Python's view of the input: lines without their breaks; a final line break
// ends the last line rather than starting an empty one.
std::vector<std::string> inputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;
  // Takes \r\n, \r and \n each as one break: "a\r\nb" and "a\r\nb\n" both give a and b, while
  // empty text gives no lines. pending is false after a break, so the end of the text then adds
  // nothing.
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
      lines.push_back(std::move(cur));
      cur.clear();
      pending = false;
      continue;
    }
    cur += c;
    pending = true;
  }
  if (pending) lines.push_back(std::move(cur));
  return lines;
}

QString errorLine(const QString& message) { return runnerErrorLine(runnerBanner(QStringLiteral("python")), message); }

EngineResult runHere(const std::vector<std::pair<std::string, std::string>>& files, const std::string& entry,
                     const std::string& stdinText, const EngineOptions& options) {
  Interp I;
  I.stdinClosed = options.stdinClosed;
  I.input = inputLines(stdinText);
  const std::string* source = nullptr;
  for (const auto& f : files) {
    I.files.push_back({f.first, f.second});
    if (f.first == entry) source = &f.second;
  }
  const size_t slash = entry.rfind('/');
  if (slash != std::string::npos) I.entryDir = entry.substr(0, slash + 1);

  EngineResult res;
  std::string message;
  bool failed = false;
  bool eofOnly = false;
  if (!source) {
    res.message = QStringLiteral("file utama \"") + fromUtf8(entry) + QStringLiteral("\" tidak ditemukan di file proyek.");
    res.text = errorLine(res.message);
    res.status = EngineStatus::error;
    res.beforeStart = true;
    return res;
  }
  // Both are built on I.outOfTime and declared after I, so they are destroyed before the flag they
  // were given.
  RunWatchdog watchdog(I.outOfTime, options.timeBudgetMs);
  const bigint::StopScope bigintStop(I.outOfTime);
  bool outOfTime = false;
  try {
    // The inner try handles errors of the Python program; the outer one takes the stops, including
    // one raised while an inner handler formats an exception.
    try {
      Block ast = parseProgram(*source);
      auto* mod = new ModuleObj();
      Value holder(mod);
      mod->name = I.s_main;
      // Set before the module runs, so that a test of __name__ against "__main__" holds in the
      // entry file.
      mod->globals[size_t(mod->slot(I.s_name))] = Value(I.s_main);
      I.modules["__main__"] = holder;
      Program* prog = compileModule(I, ast, mod);
      ast.clear();
      runModule(I, prog, mod);
    } catch (SyntaxError& e) {
      failed = true;
      message = e.message;
    } catch (PyThrow& t) {
      Value exc = std::move(t.exc);
      if (isInstance(exc, I.exc[int(Exc::SystemExit)])) {
        // exit(): the program ends normally.
      } else if (exc.is(OK::Instance) && exc.as<InstObj>()->excView().inputExhausted) {
        // Running out of input uncaught leaves failed false, so no error line is added to the
        // text.
        eofOnly = true;
      } else {
        failed = true;
        // exceptionLine can itself throw a Python exception; the class name then serves as the
        // message.
        try {
          message = exceptionLine(exc);
        } catch (PyThrow&) {
          message = exc.as<InstObj>()->klass()->name->s;
        }
      }
    }
  } catch (RunStop& stop) {
    if (stop.kind == RunStop::Kind::output) {
      std::string cut = I.out.substr(0, size_t(kRunnerOutputCap));
      // Drops the partial last line: a cut of "ab\ncd" keeps "ab\n". Without any line break the
      // text ends at the byte cap.
      const size_t lastBreak = cut.rfind('\n');
      if (lastBreak != std::string::npos) cut.resize(lastBreak + 1);
      res.text = fromUtf8(cut);
      res.status = EngineStatus::outputLimit;
      return res;
    }
    outOfTime = true;
  } catch (bigint::Stopped&) {
    outOfTime = true;
  }
  if (outOfTime) {
    failed = true;
    res.timedOut = true;
    message = runnerTimeoutMessage().toStdString();
  }
  res.output = fromUtf8(I.out);
  res.text = res.output;
  const bool exhausted = I.exhausted && !options.stdinClosed;
  const QString marker = QString::fromUtf16(kQrvStdinEofMarker);
  if (failed) {
    res.message = fromUtf8(message);
    res.text = runnerTextWithError(res.output, errorLine(res.message));
    res.status = EngineStatus::error;
    if (exhausted) {
      res.text += QLatin1Char('\n') + marker;
      res.inputExhausted = true;
    }
    return res;
  }
  if (exhausted) {
    // With no output the marker stands alone, without an empty line before it.
    if (eofOnly && res.text.isEmpty()) res.text = marker;
    else res.text += QLatin1Char('\n') + marker;
    res.status = EngineStatus::needsInput;
    res.inputExhausted = true;
  }
  return res;
}

}  // namespace

EngineResult runPythonProject(const std::vector<std::pair<std::string, std::string>>& files, const std::string& entry,
                              const std::string& stdinText, const EngineOptions& options) {
  size_t bytes = 0;
  for (const auto& f : files) bytes += f.second.size();
  // A UTF-8 byte count is never below the UTF-16 length, so a total within the limit needs no
  // decoding. Two-byte letters count as one char each, so a project over the limit in bytes can
  // still be within it in chars.
  if (bytes > size_t(kRunnerMaxSourceChars)) {
    qsizetype chars = 0;
    for (const auto& f : files) chars += fromUtf8(f.second).size();
    if (auto refused = refuseLongSource(chars, runnerBanner(QStringLiteral("python")))) return *refused;
  }
  if (!options.ownThread) return runHere(files, entry, stdinText, options);
  EngineResult result;
  runOnEngineStack([&] { result = runHere(files, entry, stdinText, options); });
  return result;
}

EngineResult runPythonSource(const std::string& source, const std::string& stdinText, const EngineOptions& options) {
  return runPythonProject({{"main.py", source}}, "main.py", stdinText, options);
}

// ---------------------------------------------------------------- Interp

Interp::Interp() {
  // Set before names and built-ins are created; container code such as SetObj::update reads
  // tInterp.
  tHeap = &heap;
  tInterp = this;
  s_init = names.get("__init__");
  s_str = names.get("__str__");
  s_repr = names.get("__repr__");
  s_name = names.get("__name__");
  s_main = names.get("__main__");
  s_eq = names.get("__eq__");
  s_ne = names.get("__ne__");
  s_lt = names.get("__lt__");
  s_le = names.get("__le__");
  s_gt = names.get("__gt__");
  s_ge = names.get("__ge__");
  s_hash = names.get("__hash__");
  s_len = names.get("__len__");
  s_bool = names.get("__bool__");
  s_iter = names.get("__iter__");
  s_next = names.get("__next__");
  s_getitem = names.get("__getitem__");
  s_setitem = names.get("__setitem__");
  s_contains = names.get("__contains__");
  s_call = names.get("__call__");
  s_args = names.get("args");
  s_class = names.get("__class__");
  s_dict = names.get("__dict__");
  installBuiltins(*this);
}

Interp::~Interp() {
  // Values first, then the compiled code, then whatever cycles remain.
  retval.reset();
  handling.clear();
  modules.clear();
  builtins.clear();
  classValues.reset();
  for (Value& v : charCache) v.reset();
  programs.clear();
  names.releaseAll();
  heap.freeAll();
  // Cleared after freeAll, so destructors run by the steps above still find both pointers set.
  tHeap = nullptr;
  tInterp = nullptr;
}

}  // namespace pyinterp
