#pragma once
// Built-in functions and methods of the C/C++ interpreter: one table
// (c_builtins.cpp) with a row per built-in that holds its name, how the
// compiler types a call of it and the function that runs it.
//
// A plain row is typed by its signature: a result kind and one rule per
// argument. Irregular built-ins (abs, min, sort, printf, the string methods
// that pick a faster form on a variable, ...) name a compile hook instead;
// the hook builds the call's node, or returns null when the call is not this
// built-in after all (min with three arguments), and the compiler goes on
// looking for a user function or class of that name.

#include "services/runners/c/c_nodes.h"

#include <string_view>

namespace cinterp {

struct CompilerState;
struct Builtin;

// How a plain row checks and converts one argument.
enum class ArgRule : uint8_t {
  Int,           // a number, converted to int
  Long,          // a number, converted to long long
  Real,          // a number, converted to double
  Size,          // converted to long long (any value that converts)
  Char,          // converted to char (a string method's character)
  Text,          // a string or a char array, read as text
  TextOrChar,    // text, or one character (a string method's argument)
  CharArrayOut,  // a char array variable the built-in writes into
  Stream,        // compiled and then dropped (the stdin of fgets)
};

// What a built-in is called on: a function, or a method of a value.
enum class Receiver : uint8_t { None, String, InStream, OutStream };

// One call being compiled: the call expression and, for a method, its object.
struct BuiltinCall {
  const Expr& e;
  ExprNodeP object;  // null for a function
  size_t count() const { return e.kids.size() - first(); }
  const Expr& arg(size_t k) const { return *e.kids[first() + k]; }
  size_t first() const { return e.kind == ExprKind::MethodCall ? 1 : 0; }
};

using BuiltinCompile = ExprNodeP (*)(CompilerState& c, const Builtin& b, BuiltinCall& call);

constexpr int kMaxBuiltinArgs = 3;

struct Builtin {
  const char* name;
  bool cppOnly;
  Receiver receiver;
  Kind result;
  uint8_t argc;                     // arguments the signature names
  ArgRule args[kMaxBuiltinArgs];
  uint8_t optional;                 // trailing arguments that may be left out (methods)
  bool mutates;                     // a method that changes its string: needs a variable
  BuiltinCompile compile;           // null: typed by the signature
  BuiltinRun run;
};

// The row for `name` called on `on` in the dialect, or null.
const Builtin* findBuiltin(std::string_view name, Receiver on, bool cpp);

// A function of the standard C or C++ library that no row holds: a call of
// it is refused as not supported, rather than as an unknown name.
bool isLibraryFunction(std::string_view name, bool cpp);

// Types a call of a built-in (by its signature or its hook). Null when the
// hook declines the call.
ExprNodeP compileBuiltin(CompilerState& c, const Builtin& b, BuiltinCall& call);

}  // namespace cinterp
