#pragma once
// The built-in functions, the methods of built-in types and the built-in
// classes. Each entry of the tables in py_builtins.cpp and py_methods.cpp puts
// a function's signature (name, argument counts, keywords) beside its
// implementation.

#include <string>
#include <string_view>

#include "services/runners/python/py_runtime.h"

namespace pyinterp {

// Makes the built-in classes, exception classes and functions of a run.
void installBuiltins(Interp& I);
// The built-in value of a name (function or class), or nullptr.
const Value* builtinValue(Interp& I, const std::string& name);
bool isBuiltinRange(const Value& v);

// Which built-in type's methods a value has (none for instances, classes, ...).
inline BuiltinType builtinTypeOf(const Value& v) {
  switch (v.tag) {
    case Tag::Bool:
    case Tag::Int: return BuiltinType::int_;
    case Tag::Float: return BuiltinType::float_;
    case Tag::Obj: break;
    default: return BuiltinType::none;
  }
  switch (v.o->kind) {
    case OK::Str: return BuiltinType::str;
    case OK::List: return BuiltinType::list;
    case OK::Tuple: return BuiltinType::tuple;
    case OK::Dict: return BuiltinType::dict;
    case OK::Set: return BuiltinType::set;
    case OK::BigInt: return BuiltinType::int_;
    default: return BuiltinType::none;
  }
}
const BuiltinDef* findMethod(BuiltinType t, std::string_view name);
// Calls a built-in after checking its argument counts and keywords. For a
// method, args.v[0] is the object and is not counted.
Value callBuiltin(Interp& I, const BuiltinDef* def, Args& args, bool method);

// Calling a built-in class: int("5"), list(...), ValueError("pesan").
Value constructBuiltin(Interp& I, ClassObj* cls, Args& args);

// The keyword argument `name`, or nullptr.
const Value* kwArg(const Args& a, std::string_view name);
// The argument at position `k`, else the keyword `name`, else nullptr.
const Value* argAt(const Args& a, int k, std::string_view name);

// Conversions the built-ins share.
Value toInt(const Value& v, int base = -1);
Value toFloat(const Value& v);
double asDouble(const Value& v);  // int, bool or float; raises otherwise
ValueArray sortedValues(ValueArray items, const Value* key, bool reverse);

}  // namespace pyinterp
