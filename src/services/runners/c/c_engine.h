#pragma once
// The C/C++ interpreter as a pure library: source text and standard input in,
// console text out. Used by the runner worker and by tests in-process.

#include <string>

namespace cinterp {

enum class CRunStatus { Finished, Error, NeedsInput, OutputLimit };

struct CRunResult {
  // The console text exactly as the runner returns it. For OutputLimit: the
  // output cut after its last line break within the cap, without a closing line.
  std::string text;
  CRunStatus status = CRunStatus::Finished;
  // For Error: what the program printed before it, and the message of the
  // error line (the text after "Error: ").
  std::string output;
  std::string message;
  bool markerWritten = false;  // the text ends with the end-of-input marker line
};

// Runs one program. Never throws; a failure of the program becomes the line
// "[banner] Error: message" after what the program printed before it (then
// the end-of-input marker when the input had run out). With `stdinClosed`,
// reading past the input is the language's own end of file and no marker is
// written. With `ownThread`, the run gets a thread with a large stack (for
// callers that have none).
CRunResult runCProgram(const std::string& source, const std::string& stdinText, bool cpp,
                       bool stdinClosed = false, bool ownThread = true);

// Output cap, in bytes of the console text.
constexpr size_t kCOutputCap = 2u * 1024 * 1024;

extern const char* const kStdinEofMarker;  // "__QRV_STDIN_EOF__:"

}  // namespace cinterp
