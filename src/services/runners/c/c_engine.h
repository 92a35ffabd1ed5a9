#pragma once
// The C/C++ interpreter as a pure library: source text and standard input in,
// console text out, on the engine contract (engine_contract.h). Used by the
// runner worker's job and by tests in-process.

#include <string>

#include "services/runners/engine_contract.h"

namespace cinterp {

// Runs one program. Never throws; a failure of the program becomes the line
// "[banner] Error: message" after what the program printed before it (then
// the end-of-input marker when the input had run out).
EngineResult runCProgram(const std::string& source, const std::string& stdinText, bool cpp,
                         const EngineOptions& options = {});

}  // namespace cinterp
