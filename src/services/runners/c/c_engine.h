#pragma once
// The C/C++ interpreter as a pure library: source text and standard input in,
// console text out. Used by the runner worker and by tests in-process.

#include <string>

namespace cinterp {

enum class CRunStatus { Finished, Error, NeedsInput };

struct CRunResult {
  std::string text;  // the console text exactly as the runner returns it
  CRunStatus status = CRunStatus::Finished;
};

// Runs one program. Never throws; every failure of the program becomes the
// single line "[banner] Error: message" (plus the end-of-input marker when the
// input had run out). Runs on a thread with a large stack.
CRunResult runCProgram(const std::string& source, const std::string& stdinText, bool cpp);

extern const char* const kStdinEofMarker;  // "__QRV_STDIN_EOF__:"

}  // namespace cinterp
