#pragma once
// Compiler from the syntax tree to executable nodes (names resolved to slots,
// every expression typed as gcc types it).

#include "services/runners/c/c_nodes.h"

#include <memory>
#include <set>
#include <vector>

namespace cinterp {

class Compiler {
 public:
  explicit Compiler(bool cpp);
  ~Compiler();
  // Throws CError on the first error; false when there is no main function.
  bool compile(const Program& prog);

  FuncInfo* main = nullptr;
  int nglobals = 0;
  std::vector<XSP> globalInits;   // top-level declarations, in source order
  std::vector<XSP> staticInits;   // static locals, initialised once before main

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace cinterp
