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

namespace pascal {

enum class PascalRunStatus { finished, error, needsInput, outputLimit };

struct PascalRunResult {
  // The console text: the program's output; after a failure the output
  // followed by "[Quorvane Pascal Runner v1] Error: " + message on a line of
  // its own; when a read found no input left, the output, "\n" and the
  // end-of-input marker (the marker alone after no output). For outputLimit:
  // the output cut after its last line break within the cap.
  QString text;
  PascalRunStatus status = PascalRunStatus::finished;
  QString message;  // the error message alone, for error
};

// Runs one program. Every failure of the program comes back as text; only
// exhausted memory (std::bad_alloc) passes out, for the worker to report.
// With `stdinClosed` a read past the end of
// the input meets end of file instead of asking for more. With `ownThread`
// the run gets a thread with a large stack (for callers that have none).
PascalRunResult runPascalProgram(const QString& source, const QString& stdinText, bool stdinClosed = false,
                                 bool ownThread = true);

QString pascalBanner();  // "Quorvane Pascal Runner v1"

}  // namespace pascal
