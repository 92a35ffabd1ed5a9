#pragma once
// The Pascal interpreter as a pure library: program text and standard input
// in, console text out. Used by the runner worker's job and by tests and
// benchmarks in-process.
//
// Phases, one file each: pascal_tokenizer.cpp (text to tokens),
// pascal_parser.cpp (tokens to the syntax tree of pascal_ast.h),
// pascal_resolve.cpp (names to slots, nodes of pascal_nodes.h), then the
// tree walk: pascal_exec.cpp (calls, operators, loops, case), pascal_io.cpp
// (readln, read, write, writeln) and pascal_builtins.cpp.

#include <QString>

#include "services/runners/engine_contract.h"

namespace pascal {

// Runs one program. Every failure of the program comes back as text (the
// output, then the error line on a line of its own); only exhausted memory
// (std::bad_alloc) passes out, for the worker to report. When a read found no
// input left: the output, "\n" and the marker (the marker alone after no
// output).
EngineResult runPascalProgram(const QString& source, const QString& stdinText, const EngineOptions& options = {});

}  // namespace pascal
