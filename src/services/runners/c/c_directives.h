#pragma once
// Directives of the C/C++ interpreter (c_directives.cpp): the step before the
// tokenizer.

#include <map>
#include <string>

namespace cinterp {

// The object-like macros defined at a point of the text: name -> value.
using MacroTable = std::map<std::string, std::string>;

// Handles the directives and expands the macros, returning the text for the
// tokenizer; every directive line becomes an empty line, so line numbers stay.
//
// What the teaching subset holds, done as C does it:
//   #define NAME VALUE   takes effect from its line (a redefinition too); the
//                        value is expanded where the name is used, with the
//                        macros defined there, and fully (B defined as (A + 1)
//                        gives the value of A); a name without a value is 1
//   #undef NAME          from its line on, NAME is plain text again
//   #include <...>       nothing to read: the library functions are built in;
//                        so is "stdio.h" and every other standard header
//   #pragma              ignored
//   #ifndef G / #define G ... #endif around a header: an include guard
// Everything else ends the run with a CError that names it and its line:
// conditional compilation, macros with parameters, other directives, and a
// quoted #include that is left in the text (the project has no such file).
// `macros` holds the macros defined at the end of the text.
std::string preprocess(const std::string& text, MacroTable& macros);

}  // namespace cinterp
