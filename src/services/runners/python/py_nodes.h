#pragma once
// Executable nodes of the Python interpreter, made by the resolver
// (py_compile.cpp) from the syntax tree. Names are already resolved to local
// locals, cells, closure entries or module locals; the hot paths (integer
// arithmetic, comparisons, local variables, loops over ranges and lists,
// calls of defined functions) run without lookups or allocation.

#include <memory>
#include <string>
#include <vector>

#include "services/runners/python/py_runtime.h"

namespace pyinterp {

enum class Flow : uint8_t { normal, brk, cont, ret };

struct XE {
  int line = 0;
  virtual ~XE() = default;
  virtual Value eval(Frame& f) = 0;
  virtual bool test(Frame& f) { return truthy(eval(f)); }
};

struct XS {
  int line = 0;
  bool isReturn = false;  // a ReturnS: a call runs a return at its body's top level in place
  virtual ~XS() = default;
  virtual Flow exec(Frame& f) = 0;
};

using XEP = std::unique_ptr<XE>;
using XSP = std::unique_ptr<XS>;

// Where an assignment stores its value.
struct Target {
  virtual ~Target() = default;
  virtual void store(Frame& f, Value v) = 0;
  virtual void unbind(Frame& f) { store(f, Value()); }
};
using TargetP = std::unique_ptr<Target>;

// How a new function finds the cells of its free variables.
struct Capture {
  bool fromFree;  // from the defining function's own closure, else a cell slot
  int index;
};

struct FuncCode {
  std::string name;
  int line = 0;
  std::vector<StrObj*> params;  // plain parameters, in order
  int varArgsSlot = -1;
  int kwArgsSlot = -1;
  int nslots = 0;
  std::vector<int> cellParams;  // parameter locals that hold cells
  std::vector<int> cellLocals;  // other locals that hold cells
  std::unique_ptr<XS> body;     // def and class bodies
  std::unique_ptr<XE> expr;     // lambdas
  bool isLambda = false;
  bool simple = false;          // plain positional parameters, no cells
  // The number of positional arguments a call binds straight into the
  // locals (simple functions: every parameter), else -1; and the locals
  // a call allocates. The call path reads these instead of the vectors.
  int directArity = -1;
  int frameSize = 1;
  std::vector<Capture> captures;
};

// A compiled module (or the main program): its code and every function in it.
struct Program {
  std::vector<std::unique_ptr<FuncCode>> codes;
  FuncCode* top = nullptr;
};

// Compiles a parsed module against its module object (global locals).
// Throws SyntaxError for what Python refuses before running.
struct Stmt;
Program* compileModule(Interp& I, std::vector<std::unique_ptr<Stmt>>& body, ModuleObj* mod);

// Runs a function (defined or lambda) whose locals are already allocated and
// hold the arguments; pops the locals.
Value invokePrepared(Interp& I, FuncObj* fn, Value* locals);
// Binds arguments to a defined function and runs it.
Value callFunction(Interp& I, FuncObj* fn, Args& a, const Value* self);

// Runs a module body (its top code) in a frame of its own.
void runModule(Interp& I, Program* prog, ModuleObj* mod);

// ---------------------------------------------------------------- helpers

// Allocates and pops value-stack locals with the scope.
struct StackMark {
  ValueStack& s;
  Value* mark;
  explicit StackMark(ValueStack& st) : s(st), mark(st.top()) {}
  ~StackMark() { s.pop(mark); }
};

[[noreturn]] void raiseUnbound(const StrObj* name);
[[noreturn]] void raiseNameError(const StrObj* name);

}  // namespace pyinterp

// ---------------------------------------------------------------- node factories
// The resolver builds the executable tree only through these (py_exec.cpp).

namespace pyinterp::build {

enum class Bin : uint8_t { add, sub, mul, truediv, floordiv, mod, pow, bitand_, bitor_ };
enum class Cmp : uint8_t { lt, le, gt, ge, eq, ne, in, notIn };
enum class Un : uint8_t { neg, pos, not_ };

struct FieldPart {
  std::string literal;  // used when expr is null
  XEP expr;
  char conversion = 0;  // 'r', 's', 'a' or 0
  XEP spec;             // an f-string node, or null
};

XEP constant(Value v);
XEP local(int slot, StrObj* name);
XEP cell(int slot, StrObj* name);
XEP freeVar(int index, StrObj* name);
XEP global(ModuleObj* mod, int slot, StrObj* name, const Value* builtin);
XEP classNs(StrObj* name, XEP fallback);
XEP binary(Bin op, XEP a, XEP b);
XEP unary(Un op, XEP a);
XEP boolAnd(XEP a, XEP b);
XEP boolOr(XEP a, XEP b);
XEP ternary(XEP cond, XEP ifTrue, XEP ifFalse);
XEP compare(std::vector<XEP> items, std::vector<Cmp> ops);
XEP call(XEP fn, std::vector<XEP> args, std::vector<StrObj*> kwNames);
XEP methodCall(XEP obj, StrObj* name, std::vector<XEP> args, std::vector<StrObj*> kwNames);
// super() with no arguments inside a method: the method's class and its first parameter.
XEP superNoArgs(int selfSlot, bool selfIsCell);
XEP attr(XEP obj, StrObj* name);
XEP index(XEP obj, XEP idx);
XEP slice(XEP obj, XEP start, XEP stop, XEP step);
XEP list(std::vector<XEP> items);
XEP tuple(std::vector<XEP> items);
XEP set(std::vector<XEP> items);
XEP constantSet(ValueArray items);
XEP dict(std::vector<XEP> keys, std::vector<XEP> values);
XEP fstring(std::vector<FieldPart> parts);
XEP lambda(FuncCode* code);

TargetP tLocal(int slot);
TargetP tCell(int slot);
TargetP tFree(int index);
TargetP tGlobal(ModuleObj* mod, int slot);
TargetP tClassNs(StrObj* name);
TargetP tAttr(XEP obj, StrObj* name);
TargetP tIndex(XEP obj, XEP idx);
TargetP tUnpack(std::vector<TargetP> targets);

XSP block(std::vector<XSP> stmts);
// A def's body: always a list of statements, which calls run in place.
XSP functionBody(std::vector<XSP> stmts);
XSP exprStmt(XEP e);
XSP assign(TargetP t, XEP value);
XSP assignLocal(int slot, XEP value);
XSP augName(XEP load, TargetP store, Bin op, XEP value);
XSP augLocal(int slot, StrObj* name, Bin op, XEP value);
XSP augAttr(XEP obj, StrObj* name, Bin op, XEP value);
XSP augIndex(XEP obj, XEP idx, Bin op, XEP value);
XSP ifStmt(std::vector<XEP> conds, std::vector<XSP> bodies, XSP orElse);
XSP whileStmt(XEP cond, XSP body, XSP orElse);
XSP forStmt(TargetP target, XEP iterable, XSP body, XSP orElse);
// for NAME in range(...): when the callee is the built-in range at run time.
XSP forRange(int slot, TargetP target, XEP callee, std::vector<XEP> args, XEP fallbackIterable, XSP body, XSP orElse);
XSP returnStmt(XEP value);
XSP breakStmt();
XSP continueStmt();
XSP pass();

struct HandlerNode {
  XEP type;        // null: bare except
  TargetP target;  // null: no "as"
  XSP body;
};
XSP tryStmt(XSP body, std::vector<HandlerNode> handlers, XSP orElse, XSP finally);
XSP raise(XEP exc);
XSP def(FuncCode* code, std::vector<XEP> defaults, TargetP target);
XSP classDef(StrObj* name, XEP base, FuncCode* body, TargetP target);
// import m [as a]: binds the module (its first component) to the target.
XSP importModule(std::string module, TargetP target);
// from m import a [as b], ...; names empty with star: every public name.
XSP importFrom(std::string module, std::vector<StrObj*> names, std::vector<TargetP> targets, bool star);

}  // namespace pyinterp::build
