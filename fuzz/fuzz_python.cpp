// Fuzzes the Python runner's front end: any text, as a program, must give
// logical lines and a syntax tree or one syntax error message — never a
// crash, a hang or undefined behaviour. The f-string fields are parsed too,
// since the parser reads them as it meets them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "services/runners/python/py_parser.h"
#include "services/runners/python/py_tokens.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 16384) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    pyinterp::Block program = pyinterp::parseProgram(text);
    (void)program;
  } catch (const pyinterp::SyntaxError& e) {
    if (e.message.empty()) __builtin_trap();  // every refusal names its cause
  }
  return 0;
}
