#pragma once
// Syntax tree of the C/C++ teaching subset. Built once by CParser, read by the
// compiler that turns it into executable nodes. Every record carries the line
// it started on, so run-time messages can name it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cinterp {

// A failure of the learner's program, from any phase; `message` is the text
// after "Error: ".
struct CError {
  std::string message;
};

// One token: the text decides its kind (digit: number, quote: literal, ...).
struct CTok {
  std::string text;
  int line = 0;
};

// A declared type as written: the type words joined with one space ("unsigned
// int", "struct Point", "string"), plus the declarator marks.
struct TypeSpec {
  std::string words;
  int pointers = 0;   // number of '*' marks
  bool reference = false;
  bool isConst = false;
  bool isStatic = false;
  bool isExtern = false;  // a declaration only: the definition is elsewhere
};

struct Expr;
struct Stmt;
using ExprP = std::unique_ptr<Expr>;
using StmtP = std::unique_ptr<Stmt>;

enum class ExprKind : uint8_t {
  Num, Str, Char, Ident, This, Call, MethodCall, Member, Index, Assign, Unary, Bin,
  Ternary, ArrayInit, Cast, Comma, SizeOf
};

struct Expr {
  ExprKind kind;
  int line = 0;
  std::string name;  // identifier, callee, member name, operator text, literal content
  bool isReal = false;
  int64_t ival = 0;
  double dval = 0;
  bool postfix = false;
  TypeSpec castType;  // Cast and SizeOf of a type
  std::vector<ExprP> kids;  // operands, arguments (MethodCall: kids[0] is the object)
};

// One declarator of a declaration: name, array dimensions (a null entry for
// empty brackets), initialiser or constructor arguments.
struct Declarator {
  std::string name;
  int line = 0;
  int pointers = 0;
  bool reference = false;
  std::vector<ExprP> dims;
  bool hasDims = false;
  ExprP init;
  bool ctorCall = false;
  std::vector<ExprP> ctorArgs;
};

enum class StmtKind : uint8_t {
  Compound, Expression, Decl, If, While, DoWhile, For, Switch, Break, Continue, Return, Empty
};

struct SwitchCase {
  bool isDefault = false;
  ExprP value;
  std::vector<StmtP> body;
};

struct Stmt {
  StmtKind kind;
  int line = 0;
  std::vector<StmtP> stmts;  // Compound
  ExprP expr;                // Expression, If/While/DoWhile/Switch condition, Return value, For cond
  ExprP step;                // For
  StmtP init;                // For
  StmtP body;                // loops, If then
  StmtP elseStmt;            // If
  TypeSpec type;             // Decl
  std::vector<Declarator> decls;
  std::vector<SwitchCase> cases;
};

struct Param {
  TypeSpec type;
  std::string name;
  int arrayDims = 0;  // number of [] pairs
  ExprP defaultValue;  // C++: int f(int a, int b = 2)
};

struct FuncDecl {
  TypeSpec ret;
  std::string name;
  std::string owner;  // a method defined outside its class: Persegi::luas
  bool callsBaseCtor = false;  // the initialiser list names a base class
  std::vector<Param> params;
  StmtP body;  // null for a prototype
  int line = 0;
};

struct FieldDecl {
  TypeSpec type;
  std::string name;
  std::vector<ExprP> dims;
  int line = 0;
};

struct StructDef {
  std::string name;
  std::vector<FieldDecl> fields;
  std::vector<std::unique_ptr<FuncDecl>> methods;  // classes only
  bool isClass = false;
  bool hasBody = false;
  std::string base;  // the first base class named after ':'

  int line = 0;
};

struct TopItem {
  enum Kind : uint8_t { Global, Function, Struct } kind;
  StmtP global;                      // a Decl statement
  std::unique_ptr<FuncDecl> func;
  std::unique_ptr<StructDef> record;
};

struct Program {
  std::vector<TopItem> items;
};

}  // namespace cinterp
