// libFuzzer target for the Pascal front end: any bytes go through the
// tokenizer, the parser and the resolver (which also evaluates constants).
// Errors are expected; crashes, hangs and stack exhaustion are not.

#include <QString>
#include <cstddef>
#include <cstdint>

#include "services/runners/pascal/pascal_parser.h"
#include "services/runners/pascal/pascal_resolve.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return 0;
  const QString source = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  try {
    pascal::PascalParser parser(pascal::tokenize(source));
    const pascal::PProgram program = parser.parse();
    pascal::ResolvedProgram resolved;
    pascal::resolveProgram(program, resolved);
  } catch (const pascal::PError&) {
  }
  return 0;
}
