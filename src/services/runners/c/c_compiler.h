#pragma once
// Compiler from the syntax tree (c_ast.h) to executable nodes (c_nodes.h):
// every name resolved to a slot, every expression typed as gcc types it.
// Its working state and the split of its work over files: c_compiler_p.h.

#include "services/runners/c/c_nodes.h"

#include <memory>
#include <vector>

namespace cinterp {

struct CompilerState;

class Compiler {
 public:
  explicit Compiler(bool cpp);
  ~Compiler();
  // Throws CError on the first error; false when there is no main function.
  bool compile(const Program& prog);

  FuncInfo* main = nullptr;
  std::vector<ExprNodeP> mainArgs;      // argc and argv, when main takes them
  int nglobals = 0;
  std::vector<StmtNodeP> globalInits;   // top-level declarations, in source order
  std::vector<StmtNodeP> staticInits;   // static locals, initialised once before main

 private:
  std::unique_ptr<CompilerState> d;
};

}  // namespace cinterp
