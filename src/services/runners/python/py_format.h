#pragma once
// Text forms of numbers and the format languages: format specs
// ("{:>8.2f}", f-strings, format()), str.format and printf-style "%".

#include <string>
#include <string_view>

#include "services/runners/python/py_runtime.h"

namespace pyinterp {

// format(value, pattern) as Python computes it.
std::string formatValue(const Value& v, std::string_view spec);
// ascii(value): the repr with non-ASCII characters escaped.
std::string asciiRepr(const Value& v);
// "fmt" % args
std::string percentFormat(std::string_view fmt, const Value& args);
// "fmt".format(*args, **kwargs)
std::string formatMethod(std::string_view fmt, Args& a, int firstArg);

// Python's repr of a float ("3.0", "1e+16", "0.30000000000000004", "inf").
std::string reprFloat(double d);

}  // namespace pyinterp
