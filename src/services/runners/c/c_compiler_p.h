#pragma once
// The compiler's private state, shared by the files that make up its work:
//
//   c_compile_types.cpp   type words to types, conversions, sizes
//   c_compile_exprs.cpp   names, operators, assignment
//   c_compile_calls.cpp   user functions, methods, constructors, built-in calls
//   c_compile_stmts.cpp   declarations, initialisers, statements
//   c_compiler.cpp        records and function signatures, the order of the passes
//
// Built-in functions are typed by their rows in c_builtins.cpp.

#include "services/runners/c/c_compiler.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace cinterp {

// Throws the compile error `msg` with the line appended: "... (baris N).".
[[noreturn]] void failAt(const std::string& msg, int line);

// The arithmetic operator of an operator text ("+", "<<=" without its "=").
Op opOf(const std::string& text);

// `&x` as an expression: only reference parameters, scanf targets and
// pointer initialisers accept it; everywhere else it is refused.
struct AddrOfNode : LvalueNode {
  ExprNodeP inner;
  explicit AddrOfNode(ExprNodeP x) : inner(std::move(x)) {}
  Value* lvalue(Run& r) override { return inner->lvalue(r); }
  NumPlace place(Run& r) override { return inner->place(r); }
  bool packs() const override { return inner->packs(); }
  int64_t evalInt(Run& r) override { return inner->evalInt(r); }
  double evalReal(Run& r) override { return inner->evalReal(r); }
  Value evalValue(Run& r) override { return inner->evalValue(r); }
};

// Where a name's value lives.
struct VarInfo {
  enum class Storage : uint8_t { Local, LocalRef, Global, Field } storage = Storage::Local;
  int slot = 0;
  const CType* t = nullptr;
  bool ptrRef = false;     // a pointer used as a reference (*p, p->x)
  bool isPointer = false;  // declared with '*': no pointer arithmetic
};

struct CompilerState {
  bool cpp = false;
  // How each global has been declared so far, for declarations that repeat it.
  struct GlobalDecl {
    bool hasInit = false;
    bool defined = false;  // declared once without extern
  };
  std::map<std::string, GlobalDecl> globalDecls;
  // Owners of everything the nodes point at; they live as long as the run.
  std::vector<std::unique_ptr<CType>> typeStore;
  std::vector<std::unique_ptr<RecInfo>> recStore;
  std::vector<std::unique_ptr<FuncInfo>> funcStore;
  std::vector<StmtNodeP> stmtStore;
  // Names in scope.
  std::map<std::string, RecInfo*> records;
  std::map<std::string, std::vector<FuncInfo*>> functions;  // overloads by name
  std::map<std::string, VarInfo> globals;
  std::vector<std::map<std::string, VarInfo>> scopes;       // innermost last
  FuncInfo* curFunc = nullptr;
  RecInfo* curClass = nullptr;
  int nglobals = 0;
  std::vector<StmtNodeP> staticInits;  // static locals, run once before main
  const CType* prims[static_cast<int>(Kind::IStream) + 1] = {};
  std::map<RecInfo*, const CType*> recTypes;

  // ---------------------------------------------------------- types (c_compile_types.cpp)
  const CType* prim(Kind k);
  const CType* arrayOf(const CType* elem, int64_t len);
  const CType* recOf(RecInfo* info);
  // Base type of the words (no pointers, no arrays). Returns null for "auto".
  const CType* baseType(const std::string& words, int line);
  // The same for a declaration with `pointers` '*' marks: a type it cannot
  // name (a struct only declared ahead) is then a pointer the subset refuses.
  const CType* baseTypeOf(const std::string& words, int pointers, int line);
  std::string typeName(const CType* t);
  int64_t sizeOf(const CType* t);
  int64_t alignOf(const CType* t);
  static Kind promote(Kind k);
  static int rank(Kind k);
  static Kind common(Kind a, Kind b);
  static bool isAddr(ExprNode* e);
  static bool isStrLike(const CType* t);
  static bool sameElem(const CType* a, const CType* b);
  static bool sameElemOrKind(const CType* a, const CType* b);
  // The same type: kinds, array lengths and records all agree.
  static bool sameType(const CType* a, const CType* b);
  // Two functions (or methods) whose parameters have the same types.
  static bool sameParams(const FuncInfo* a, const FuncInfo* b);
  static bool wrapNeeded(Kind from, Kind to);
  // `e` converted to `to` as C converts on assignment; throws when it cannot be.
  ExprNodeP conv(ExprNodeP e, const CType* to, int line);
  // Gives a node another static type of the same representation (a wider
  // integer that holds every value, double for float): no conversion node.
  ExprNodeP retag(ExprNodeP e, const CType* to);
  // `e` as a condition (an integer, a real compared with zero, a stream's state).
  ExprNodeP cond(ExprNodeP e, int line);

  // ---------------------------------------------------------- expressions (c_compile_exprs.cpp)
  VarInfo* findVar(const std::string& name);
  ExprNodeP varNode(const VarInfo& v);
  ExprNodeP intConst(int64_t v, Kind k, int line);
  ExprNodeP ident(const Expr& e);
  ExprNodeP expr(const Expr& e);
  ExprNodeP exprInner(const Expr& e);
  ExprNodeP binary(const Expr& e);
  ExprNodeP coutItem(ExprNodeP left, const Expr& rightE);
  ExprNodeP unary(const Expr& e);
  // base[idx] for an array-typed base (idx already a long): the node its
  // element type and storage call for.
  ExprNodeP indexNode(ExprNodeP base, ExprNodeP idx);
  void checkNotPtr(const Expr& target, int line);
  ExprNodeP assign(const Expr& e);

  // ---------------------------------------------------------- calls (c_compile_calls.cpp)
  // The overload whose parameters fit the arguments best; throws when none takes their count.
  FuncInfo* pickOverload(const std::vector<FuncInfo*>& cands, const std::vector<ExprP>& args);
  void bindArgs(FuncInfo* f, const std::vector<ExprP>& args, std::vector<ExprNodeP>& out, int line);
  ExprNodeP call(const Expr& e);
  ExprNodeP methodCall(const Expr& e);

  // ---------------------------------------------------------- statements (c_compile_stmts.cpp)
  const CType* declType(const TypeSpec& ts, const Declarator& d, const Expr* init, int line,
                        std::vector<ExprNodeP>* dimNodes, bool& ptrRef);
  static int64_t inferLen(const Expr* init, const CType* base, size_t ndims);
  // Initialisers follow C's brace elision: a flat list fills nested arrays and
  // structs element by element ({0} for a matrix, {1, 2, 3, 4} for int[2][2]).
  std::unique_ptr<InitNode> fillAggregate(const std::vector<ExprP>& items, size_t& cur, const CType* t, int line);
  std::unique_ptr<InitNode> initElement(const std::vector<ExprP>& items, size_t& cur, const CType* et, int line);
  std::unique_ptr<InitNode> compileInit(const Expr& init, const CType* t, int line);
  StmtNodeP declStmt(const Stmt& s, bool global);
  StmtNodeP stmt(const Stmt& s);
  StmtNodeP stmtInner(const Stmt& s);
  // The body of if/while/for opens its own scope even without braces.
  StmtNodeP scoped(const Stmt& s);

  // ---------------------------------------------------------- functions and records (c_compiler.cpp)
  // Every expression of a statement tree, each before its operands.
  static void forEachExpr(const Stmt* s, const std::function<void(const Expr&)>& fn);
  void collectIndexed(const Stmt* s, std::set<std::string>& out);
  // The pointer parameters that hold an array: indexed in their function, or
  // passed on to a parameter that holds one (void pass(int *b) { show(b); }).
  // The others alias one variable of the caller.
  void findPointerArrays(const Program& prog);
  std::map<const FuncDecl*, std::set<size_t>> pointerArrays;
  FuncInfo* declareFunc(const FuncDecl& d, RecInfo* owner);
  // Adds a method or constructor to its class: one with the parameters of a
  // base class's replaces it, a second body of the class's own is an error.
  void addMethod(RecInfo* rec, FuncInfo* f, int line);
  // The arguments main receives: none, or argc = 1 and argv = {"main"}.
  void mainArguments(FuncInfo* main, std::vector<ExprNodeP>& args);
  void compileBody(FuncInfo* f);
  void registerRecord(const StructDef& def);
};

}  // namespace cinterp
