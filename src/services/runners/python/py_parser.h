#pragma once
// Second phase of the Python runner: logical lines to a syntax tree. The whole
// program is parsed before anything runs; the first syntax error ends the
// parse with its Indonesian message (a SyntaxError of py_tokens.h).
//
// The accepted subset: def (defaults, *args, **kwargs), class with at most one
// base, try with except clauses (a type or a tuple of types, "as" name), else
// and finally, raise, if/elif/else, while and for with else, return, break,
// continue, pass, import and from-import, assignment to names, tuples of
// names, attributes and subscripts, augmented assignment, expression
// statements. Each compound statement puts its suite on the following, deeper
// indented lines; one logical line holds one statement.

#include <string_view>
#include <vector>

#include "services/runners/python/py_ast.h"
#include "services/runners/python/py_tokens.h"

namespace pyinterp {

// Parses a whole program (or module) text.
Block parseProgram(std::string_view source);

// Parses the logical lines of a program.
Block parseLines(std::vector<LogicalLine> lines);

}  // namespace pyinterp
