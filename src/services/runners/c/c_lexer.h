#pragma once
// Tokenizer of the C/C++ interpreter (c_lexer.cpp).

#include "services/runners/c/c_ast.h"

#include <string>
#include <vector>

namespace cinterp {

// Comments and white space dropped; literals keep their quotes around the
// decoded content ('\n' in the source is one newline character).
std::vector<CTok> lex(const std::string& text);

// std :: x  ->  x  (unless x is a keyword): the C++ standard names are built in.
std::vector<CTok> collapseStdNamespace(const std::vector<CTok>& toks);

bool isCKeyword(const std::string& word);

inline bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9'); }

}  // namespace cinterp
