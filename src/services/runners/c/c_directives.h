#pragma once
// Directives of the C/C++ interpreter (c_directives.cpp): the step before the
// tokenizer.

#include <string>
#include <utility>
#include <vector>

namespace cinterp {

// Macro table in insertion order: a repeated name keeps its place, takes the new value.
using MacroTable = std::vector<std::pair<std::string, std::string>>;

// Empties every directive line (line numbers stay), records "#define NAME VALUE"
// and substitutes the macros in table order. A function-like macro's name stands for 1.
std::string preprocess(const std::string& text, MacroTable& macros);

// Replaces every whole identifier `name` outside comments and literals by `value`.
std::string substituteIdentifiers(const std::string& text, const std::string& name,
                                  const std::string& value);

}  // namespace cinterp
