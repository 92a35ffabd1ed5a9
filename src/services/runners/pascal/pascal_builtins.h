#pragma once
// The built-in functions of the Pascal subset: length, abs, sqr, sqrt, trunc,
// round, odd, chr, ord, upcase, lowercase, pred, succ, and FloatToStr (which
// the code generator's Pascal uses for reals). Any other name inside an
// expression raises "Fungsi bawaan '...' tidak dikenal." once its arguments
// have been evaluated.

#include "services/runners/pascal/pascal_runtime.h"

namespace pascal {

// The node for a call of built-in `name` (lower case) with resolved arguments.
XEP makeBuiltinCall(const QString& name, std::vector<XEP> args);

}  // namespace pascal
