#pragma once
// The Python interpreter as a library: a project's files and standard input
// in, console text out. Used by the runner worker's job and by tests
// in-process.
//
// A run: logical lines and tokens (py_tokens), the syntax tree (py_parser),
// names resolved to locals (py_compile), then the tree-walking executor
// (py_exec) over values (py_values, py_ops, py_objects) with the built-ins
// (py_builtins, py_methods) and modules (py_modules). Output printed before
// an error is kept; the error line follows it.

#include <string>
#include <utility>
#include <vector>

namespace pyinterp {

enum class PyRunStatus { finished, error, needsInput, outputLimit };

struct PyRunResult {
  // The console text as the runner returns it. For outputLimit: the output
  // cut after its last line break within the cap, without a closing line.
  std::string text;
  PyRunStatus status = PyRunStatus::finished;
};

struct PyRunOptions {
  bool stdinClosed = false;  // reading past the input is Python's own EOFError, no marker
  bool ownThread = true;     // run on a thread with a large stack (callers that have none)
  // The run stops itself with the time-out line after this long (0: never),
  // ahead of the worker's 8-second limit, so its output so far is kept.
  int timeBudgetMs = 7000;
};

// Runs the project whose entry file is `entry` (a path among `files`).
PyRunResult runPythonProject(const std::vector<std::pair<std::string, std::string>>& files, const std::string& entry,
                             const std::string& stdinText, PyRunOptions options = {});
// Runs one program text.
PyRunResult runPythonSource(const std::string& source, const std::string& stdinText, PyRunOptions options = {});

extern const char* const kPythonBanner;  // "Quorvane Python Runner v1"

}  // namespace pyinterp
