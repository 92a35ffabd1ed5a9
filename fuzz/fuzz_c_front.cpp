// libFuzzer target for the C/C++ interpreter's front end: any bytes go
// through the directive pass (macros, guards, refusals), the tokenizer and
// the parser, in C and in C++. Errors are expected; crashes, hangs and
// stack exhaustion are not.

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/runners/c/c_directives.h"
#include "services/runners/c/c_lexer.h"
#include "services/runners/c/c_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string source(reinterpret_cast<const char*>(data), size);
  for (const bool cpp : {false, true}) {
    try {
      cinterp::MacroTable macros;
      std::vector<cinterp::CTok> tokens = cinterp::lex(cinterp::preprocess(source, macros));
      if (cpp) tokens = cinterp::collapseStdNamespace(tokens);
      cinterp::CParser parser(std::move(tokens), cpp);
      parser.parseProgram();
    } catch (const cinterp::CError&) {
    }
  }
  return 0;
}
