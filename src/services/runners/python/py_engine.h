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

#include "services/runners/engine_contract.h"

namespace pyinterp {

// Runs the project whose entry file is `entry` (a path among `files`).
EngineResult runPythonProject(const std::vector<std::pair<std::string, std::string>>& files, const std::string& entry,
                              const std::string& stdinText, const EngineOptions& options = {});
// Runs one program text.
EngineResult runPythonSource(const std::string& source, const std::string& stdinText,
                             const EngineOptions& options = {});

// Bytes the calling thread's object allocator holds. A run frees every object
// it made, cycles included, so runs on one thread (options.ownThread false)
// leave it as the first one did.
size_t allocatorBytes();

}  // namespace pyinterp
