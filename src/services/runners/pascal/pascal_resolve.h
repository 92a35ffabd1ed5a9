#pragma once
// Pascal name resolution: the syntax tree becomes executable nodes with every
// name bound to a slot before anything runs.
//
// Scopes are lexical: a routine sees its parameters, locals and constants,
// then the program's globals and constants, never its caller's locals. Each
// variable has its own type. Inside a function its name (and Result) is the
// result variable, which the function may assign and read as often as it
// likes; the function returns when its body ends or at exit. A parameterless
// routine named without parentheses is called.
//
// Names that cannot be bound do not stop the run here: they become nodes that
// raise the interpreter's message when (and only if) the run reaches them.
// Constants are evaluated here, in source order; their errors end the run
// before the program starts.

#include <QHash>

#include "services/runners/pascal/pascal_ast.h"
#include "services/runners/pascal/pascal_nodes.h"

namespace pascal {

struct ResolvedProgram {
  std::vector<std::unique_ptr<FuncInfo>> funcs;
  std::vector<DT> globalTypes;
  Block main;
};

// Throws PError for a constant whose value cannot be computed.
void resolveProgram(const PProgram& prog, ResolvedProgram& out);

}  // namespace pascal
