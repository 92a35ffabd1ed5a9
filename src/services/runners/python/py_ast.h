#pragma once
// Syntax tree of the Python runner, as the parser builds it. Records carry
// data only; the resolver (py_compile) turns them into executable nodes.

#include <memory>
#include <string>
#include <vector>

namespace pyinterp {

struct Expr;
struct Stmt;
using ExprP = std::unique_ptr<Expr>;
using StmtP = std::unique_ptr<Stmt>;
using Block = std::vector<StmtP>;

enum class EK : uint8_t {
  num,        // text: the literal as written
  str,        // text: the value
  fstr,       // items: str parts and field parts
  field,      // a: the expression; text: conversion ("", "r", "s", "a"); b: the format part after ":" (an fstr) or null
  boolean,    // text: "True" or "False"
  none,
  name,       // text
  tuple,      // items
  list,       // items
  set,        // items
  dict,       // items: keys, values: values
  lambda,     // params, a: body
  unary,      // text: "-", "+", "not"; a
  binary,     // text: operator; a, b
  boolop,     // text: "and" or "or"; a, b
  compare,    // items: operands; ops: operators ("<", "not in", ...)
  ternary,    // a: value if true; b: condition; c: value if false
  attr,       // a: object; text: name
  index,      // a: object; b: index
  slice,      // a: object; b, c, d: start, stop, step (each may be null)
  call,       // a: callee; items: arguments; argNames: keyword or "" per argument
};

struct Expr {
  EK kind;
  int line = 0;
  std::string text;
  ExprP a, b, c, d;
  std::vector<ExprP> items;
  std::vector<ExprP> values;
  std::vector<std::string> ops;
  std::vector<std::string> argNames;
  std::vector<std::string> params;
  Expr(EK k, int l) : kind(k), line(l) {}
};

struct Param {
  std::string name;
  ExprP defaultValue;  // may be null
};

struct Handler {
  ExprP type;        // null for a bare except
  std::string name;  // "" when no "as"
  int line = 0;
  Block body;
};

struct ElifClause {
  ExprP cond;
  Block body;
};

enum class SK : uint8_t {
  expr, assign, augAssign, ifStmt, whileStmt, forStmt, tryStmt, def, classDef, returnStmt,
  breakStmt, continueStmt, pass, import, raise
};

struct Stmt {
  SK kind;
  int line = 0;
  // assign: target (name, tuple of names, attribute or index); augAssign: target and op.
  ExprP target;
  ExprP value;  // assign/augAssign/expr/return/raise value; if/while condition; for iterable
  std::string op;
  std::vector<std::string> names;  // for: loop variables; import: imported names
  std::vector<std::string> aliases;
  Block body;
  Block orElse;
  Block finally;
  bool hasElse = false;
  bool hasFinally = false;
  std::vector<ElifClause> elifs;
  std::vector<Handler> handlers;
  // def and class
  std::string name;
  std::vector<Param> params;
  std::string varArgs, kwArgs;
  std::string base;  // class base name ("" none)
  // import
  std::string module;
  std::string alias;
  bool isFrom = false;
  Stmt(SK k, int l) : kind(k), line(l) {}
};

}  // namespace pyinterp
