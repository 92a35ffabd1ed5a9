#include "services/runners/python/py_engine.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_modules.h"
#include "services/runners/python/py_nodes.h"
#include "services/runners/python/py_parser.h"

namespace pyinterp {

const char* const kPythonBanner = "Quorvane Python Runner v1";

namespace {

const char* const kEofMarker = "__QRV_STDIN_EOF__:";

// Python's view of the input: lines without their breaks; a final line break
// ends the last line rather than starting an empty one.
std::vector<std::string> inputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;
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

std::string errorLine(const std::string& message) { return std::string("[") + kPythonBanner + "] Error: " + message; }

// Ends the run when its time budget is spent: the engine stops itself with the
// worker's time-out line before the worker would be killed, so what the
// program printed so far is kept.
class Watchdog {
 public:
  Watchdog(Interp& interp, int budgetMs) {
    if (budgetMs <= 0) return;
    thread_ = std::thread([this, &interp, budgetMs] {
      std::unique_lock lock(mutex_);
      if (wake_.wait_for(lock, std::chrono::milliseconds(budgetMs), [this] { return done_; })) return;
      interp.outOfTime.store(true);
      interp.stepLimit.store(0, std::memory_order_relaxed);
    });
  }
  ~Watchdog() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

struct Run {
  const std::vector<std::pair<std::string, std::string>>* files;
  std::string entry;
  const std::string* stdinText;
  PyRunOptions options;
  PyRunResult result;
};

PyRunResult runHere(const std::vector<std::pair<std::string, std::string>>& files, const std::string& entry,
                    const std::string& stdinText, PyRunOptions options) {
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

  PyRunResult res;
  std::string message;
  bool failed = false;
  bool eofOnly = false;
  if (!source) {
    res.text = errorLine("file utama \"" + entry + "\" tidak ditemukan di file proyek.");
    res.status = PyRunStatus::error;
    return res;
  }
  Watchdog watchdog(I, options.timeBudgetMs);
  try {
    try {
      Block ast = parseProgram(*source);
      auto* mod = new ModuleObj();
      Value holder(mod);
      mod->name = I.s_main;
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
      } else if (exc.is(OK::Instance) && exc.as<InstObj>()->inputExhausted) {
        eofOnly = true;
      } else {
        failed = true;
        try {
          message = exceptionLine(exc);
        } catch (PyThrow&) {
          message = exc.as<InstObj>()->klass()->name->s;
        }
      }
    }
  } catch (RunStop& stop) {
    if (stop.kind == RunStop::Kind::output) {
      std::string cut = I.out.substr(0, kMaxOutput);
      const size_t lastBreak = cut.rfind('\n');
      if (lastBreak != std::string::npos) cut.resize(lastBreak + 1);
      res.text = std::move(cut);
      res.status = PyRunStatus::outputLimit;
      return res;
    }
    failed = true;
    message = stop.kind == RunStop::Kind::time ? "program tidak selesai dalam 8 detik (kemungkinan loop tak berujung)."
                                               : "Terlalu banyak langkah eksekusi (kemungkinan loop tak berujung).";
  }
  res.text = std::move(I.out);
  const bool exhausted = I.exhausted && !options.stdinClosed;
  if (failed) {
    if (!res.text.empty() && res.text.back() != '\n') res.text += '\n';
    res.text += errorLine(message);
    res.status = PyRunStatus::error;
    if (exhausted) {
      res.text += '\n';
      res.text += kEofMarker;
      res.status = PyRunStatus::needsInput;
    }
    return res;
  }
  if (exhausted) {
    if (eofOnly && res.text.empty()) res.text = kEofMarker;
    else res.text += std::string("\n") + kEofMarker;
    res.status = PyRunStatus::needsInput;
  }
  return res;
}

void* threadMain(void* p) {
  auto* r = static_cast<Run*>(p);
  r->result = runHere(*r->files, r->entry, *r->stdinText, r->options);
  return nullptr;
}

}  // namespace

PyRunResult runPythonProject(const std::vector<std::pair<std::string, std::string>>& files, const std::string& entry,
                             const std::string& stdinText, PyRunOptions options) {
  if (!options.ownThread) return runHere(files, entry, stdinText, options);
  // Deep recursion of the program recurses in the tree walk: run on a thread
  // whose stack holds the depth limit comfortably.
  Run run{&files, entry, &stdinText, options, {}};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 64u << 20);
  pthread_t th;
  if (pthread_create(&th, &attr, threadMain, &run) != 0) {
    pthread_attr_destroy(&attr);
    return runHere(files, entry, stdinText, options);
  }
  pthread_attr_destroy(&attr);
  pthread_join(th, nullptr);
  return run.result;
}

PyRunResult runPythonSource(const std::string& source, const std::string& stdinText, PyRunOptions options) {
  return runPythonProject({{"main.py", source}}, "main.py", stdinText, options);
}

// ---------------------------------------------------------------- Interp

Interp::Interp() {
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
  tHeap = nullptr;
  tInterp = nullptr;
}

}  // namespace pyinterp
