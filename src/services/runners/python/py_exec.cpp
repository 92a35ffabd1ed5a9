// Fourth phase of the Python runner: the tree-walking executor. Every node of
// py_nodes.h is defined here together with calls of defined functions.
//
// Statements return a Flow (break, continue and return travel as values, not
// as C++ exceptions); a Python exception is a PyThrow. Each statement and each
// pass of a loop spends one step of the run's budget.

#include <cmath>
#include <set>

#include "services/runners/python/py_builtins.h"
#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_format.h"
#include "services/runners/python/py_modules.h"
#include "services/runners/python/py_nodes.h"

namespace pyinterp {

// Reading a local or cell whose value is still Undef ends here, so `print(x)` before `x = 1` in
// the same function becomes Python's UnboundLocalError. Undef is the executor's own mark for "no
// value yet" and must not reach Python code; None is an ordinary value and does not lead here.
[[noreturn]] void raiseUnbound(const StrObj* name) {
  raise(Exc::UnboundLocalError, "Variabel \"" + name->s + "\" belum didefinisikan.");
}

// Reached when a global slot is Undef and no built-in was bound to the name. The two outcomes
// differ in wording and in the way they are thrown: names in the set go to refuse, the rest to
// raise. The set is static, so it is built once, on the first failed lookup.
[[noreturn]] void raiseNameError(const StrObj* name) {
  // Python's own built-in names that the subset leaves out are said to be so,
  // not taken for a misspelt name.
  static const std::set<std::string> outside = {
      "aiter", "anext", "breakpoint", "bytearray", "bytes", "classmethod", "compile", "complex", "delattr", "dir",
      "eval", "exec", "frozenset", "globals", "help", "locals", "memoryview", "property", "slice", "staticmethod",
      "vars", "Ellipsis", "NotImplemented", "BaseExceptionGroup", "ExceptionGroup", "OSError", "IOError",
      "EnvironmentError", "FileNotFoundError", "FileExistsError", "PermissionError", "IsADirectoryError",
      "NotADirectoryError", "TimeoutError", "ConnectionError", "SyntaxError", "IndentationError", "TabError",
      "SystemError", "UnicodeError", "UnicodeDecodeError", "UnicodeEncodeError", "Warning", "UserWarning",
      "DeprecationWarning", "RuntimeWarning", "GeneratorExit", "FloatingPointError", "BufferError", "ReferenceError"};
  if (outside.count(name->s))
    refuse(Exc::NameError, "Nama bawaan Python \"" + name->s + "\" belum didukung di subset pembelajaran.");
  raise(Exc::NameError, "Nama \"" + name->s + "\" tidak terdefinisi.");
}

// ---------------------------------------------------------------- calls

namespace {

// `given` counts the object of a method call too. Calling `obj.f()` on a method written as `def
// f():` gives 0 parameters and 1 argument, which is the case where the hint about self is added.
[[noreturn]] void tooMany(FuncCode* c, int given, bool method) {
  std::string m = "Fungsi \"" + c->name + "\" menerima " + std::to_string(c->params.size()) + " argumen, diberikan " +
                  std::to_string(given);
  // The object itself is the first argument of a method.
  if (method && c->params.empty()) m += "; metode di dalam class memerlukan parameter self";
  raise(Exc::TypeError, m + ".");
}

// A lambda's body; an error in it names the lambda's line, as for a statement.
[[gnu::noinline]] Value evalLambda(FuncCode* c, Frame& fr) {
  try {
    return c->expr->eval(fr);
  } catch (PyThrow& t) {
    noteRaisedAt(t.exc, c->line, fr.mod);
    throw;
  }
}

}  // namespace

// General way into a defined function: it sorts positional, keyword, default, star and double-star
// arguments into a fresh run of slots, then hands them to invokePrepared. CallE and MethodCallE
// skip this when the argument count fits exactly and there are no keywords. `self`, when not null,
// is placed before the positional arguments.
Value callFunction(Interp& I, FuncObj* fn, Args& a, const Value* self) {
  FuncCode* c = fn->code;
  // At least one slot is requested even for a function with no locals, so `locals` marks a real
  // position that can be popped. Fresh slots are Undef, and the code below relies on that to tell
  // filled parameters from empty ones.
  Value* locals = I.stack.alloc(size_t(std::max(c->nslots, 1)));
  const int np = int(c->params.size());
  try {
    int k = 0;
    // Positional arguments beyond the named parameters gather here. They become the star tuple if
    // the function has one, and otherwise lead to tooMany.
    ValueArray extra;
    // The object of a method is its first positional argument, like any other.
    if (self) {
      if (k < np) locals[k++] = *self;
      else extra.push_back(*self);
    }
    for (int i = 0; i < a.n; ++i) {
      if (k < np) locals[k++] = a.v[i];
      else extra.push_back(a.v[i]);
    }
    // The object is counted here so that the error agrees with what the callee sees: `obj.f(1, 2)`
    // reports 3 given.
    const int positional = a.n + (self ? 1 : 0);
    Value kwDict;
    std::vector<std::string> unknown;
    // The dictionary is made only when the function has a double-star slot; otherwise kwDict stays
    // Undef and is not read.
    if (c->kwArgsSlot >= 0) kwDict = newDict();
    for (int i = 0; i < a.nk; ++i) {
      StrObj* kn = a.kn[i];
      int j = -1;
      // The pointer comparison settles the match cheaply when both names are the same StrObj; the
      // text comparison covers equal names held in different objects.
      for (int p = 0; p < np; ++p)
        if (c->params[size_t(p)] == kn || c->params[size_t(p)]->s == kn->s) j = p;
      // A keyword may fill a parameter only while its slot is Undef. For `def f(a)` called as
      // `f(1, a=2)` the slot is already taken, so the name lands in `unknown` and the call fails,
      // even if the function has a double-star slot.
      if (j >= 0 && locals[j].isUndef()) {
        locals[j] = a.kv[i];
      } else if (c->kwArgsSlot >= 0 && j < 0) {
        kwDict.as<DictObj>()->set(Value(kn), a.kv[i]);
      } else {
        unknown.push_back(kn->s);
      }
    }
    // Defaults fill what is left, then the checks in Python's order.
    const int nd = int(fn->defaults.size());
    for (int p = 0; p < np; ++p) {
      if (!locals[p].isUndef()) continue;
      // Defaults belong to the last parameters. With np = 3 and nd = 1, parameter 2 takes
      // defaults[2 - (3 - 1)] = defaults[0], while an empty parameter 0 or 1 is an error. The
      // value is copied from the function object, so a mutable default is shared between calls.
      if (p >= np - nd) {
        locals[p] = fn->defaults[size_t(p - (np - nd))];
      } else {
        raise(Exc::TypeError, "Fungsi \"" + c->name + "\" memerlukan argumen \"" + c->params[size_t(p)]->s + "\".");
      }
    }
    // The star slot is written even when nothing was left over, so the function sees an empty
    // tuple there and not an unbound name.
    if (c->varArgsSlot >= 0) locals[c->varArgsSlot] = mkTuple(std::move(extra));
    else if (!extra.empty()) tooMany(c, positional, self != nullptr);
    if (!unknown.empty()) {
      std::string names;
      for (auto& n : unknown) names += (names.empty() ? "" : ", ") + n;
      raise(Exc::TypeError, "Fungsi \"" + c->name + "\" menerima argumen kata kunci tak dikenal: " + names + ".");
    }
    if (c->kwArgsSlot >= 0) locals[c->kwArgsSlot] = std::move(kwDict);
  } catch (...) {
    // Until invokePrepared is reached this function owns the slots and must give them back on
    // failure. Afterwards the callee pops them, so the call below stays outside the try; inside
    // it, a failing body would pop the same slots twice.
    I.stack.pop(locals);
    throw;
  }
  return invokePrepared(I, fn, locals);
}

namespace {

// Calls a value with the arguments at `argv` (positional first, then keyword values).
Value callWith(Interp& I, const Value& callee, Value* argv, int npos, const std::vector<StrObj*>& kw) {
  // Args borrows its pointers: `argv` and `kw` must outlive the call. Keyword values start right
  // after the positional ones, so for `f(1, 2, k=3)` npos is 2 and kv points at argv[2].
  Args a;
  a.v = argv;
  a.n = npos;
  a.kv = argv + npos;
  a.kn = kw.data();
  a.nk = int(kw.size());
  return call(callee, a);
}

// ---------------------------------------------------------------- expressions

struct ConstE : XE {
  // The node keeps its own reference to the constant. That extra reference matters to inplace:
  // after `x = "ab"`, a later `x += "c"` finds one more holder than it expects and builds a new
  // text, so the literal stays unchanged for the next time the line runs.
  Value v;
  explicit ConstE(Value x) : v(std::move(x)) {}
  Value eval(Frame&) override { return v; }
};

// Reads a plain slot of the running frame. Variables shared with an inner function live in a
// CellObj and need CellE or FreeE, since here the cell itself would be returned as if it were the
// value.
struct LocalE : XE {
  int slot;
  StrObj* name;
  LocalE(int s, StrObj* n) : slot(s), name(n) {}
  Value eval(Frame& f) override {
    const Value& v = f.locals[slot];
    if (v.tag == Tag::Undef) raiseUnbound(name);
    return v;
  }
  // Conditions use test, which looks at the slot directly and avoids copying the value; a bool is
  // answered without calling truthy.
  bool test(Frame& f) override {
    const Value& v = f.locals[slot];
    if (v.tag == Tag::Undef) raiseUnbound(name);
    if (v.tag == Tag::Bool) return v.b;
    return truthy(v);
  }
};

// The slot holds a CellObj placed there by enterCall, not the value. Functions made in this frame
// hold the same cell, so an assignment on either side is seen by the other.
struct CellE : XE {
  int slot;
  StrObj* name;
  CellE(int s, StrObj* n) : slot(s), name(n) {}
  Value eval(Frame& f) override {
    const Value& v = f.locals[slot].as<CellObj>()->v;
    if (v.isUndef()) raiseUnbound(name);
    return v;
  }
};

// Reads a variable of an enclosing function through the running function's closure. `index` is the
// position in which makeFunction pushed the cell, so the capture order of the code must match the
// indexes given to these nodes.
struct FreeE : XE {
  int index;
  StrObj* name;
  FreeE(int i, StrObj* n) : index(i), name(n) {}
  Value eval(Frame& f) override {
    const Value& v = f.fn->closure[size_t(index)].as<CellObj>()->v;
    if (v.isUndef())
      raise(Exc::NameError, "Variabel \"" + name->s + "\" dipakai sebelum diberi nilai di fungsi luarnya.");
    return v;
  }
};

// Looks in the module first and falls back to the built-in, so a program that defines its own
// `len` hides the built-in one. The class is final and its eval is also called by qualified name
// from CallE and AugNameS, which avoids the virtual call.
struct GlobalE final : XE {
  ModuleObj* mod;
  int slot;
  StrObj* name;
  const Value* builtin;
  GlobalE(ModuleObj* m, int s, StrObj* n, const Value* b) : mod(m), slot(s), name(n), builtin(b) {}
  Value eval(Frame&) override {
    const Value& v = mod->globals[size_t(slot)];
    // Undef means the name has a slot but no value at this moment, for instance when a function
    // defined further down has not been reached yet.
    if (v.tag != Tag::Undef) return v;
    if (builtin) return *builtin;
    raiseNameError(name);
  }
};

// A name read inside a class body: first the attributes defined so far, then whatever the name
// means outside. classNs is null in the frame of a call, so there the read goes straight to the
// fallback.
struct ClassNsE : XE {
  StrObj* name;
  XEP fallback;
  ClassNsE(StrObj* n, XEP fb) : name(n), fallback(std::move(fb)) {}
  Value eval(Frame& f) override {
    if (f.classNs)
      if (Value* v = f.classNs->find(name)) return *v;
    return fallback->eval(f);
  }
};

// Integer fast paths; everything else goes to the operations of py_ops.cpp.
template <build::Bin OP>
inline Value binop(const Value& x, const Value& y) {
  using build::Bin;
  // Both tags must match exactly; a bool or a mixed int and float pair takes the general
  // operation. Overflow also drops through to it, so the wrapped value in `r` is not used.
  if (x.tag == Tag::Int && y.tag == Tag::Int) {
    int64_t r;
    if constexpr (OP == Bin::add) {
      if (!__builtin_add_overflow(x.i, y.i, &r)) return Value::integer(r);
    } else if constexpr (OP == Bin::sub) {
      if (!__builtin_sub_overflow(x.i, y.i, &r)) return Value::integer(r);
    } else if constexpr (OP == Bin::mul) {
      if (!__builtin_mul_overflow(x.i, y.i, &r)) return Value::integer(r);
    } else if constexpr (OP == Bin::floordiv) {
      // A zero divisor goes to opFloorDiv. INT64_MIN with a negative divisor does too, because
      // INT64_MIN / -1 does not fit in 64 bits and is undefined in C++.
      if (y.i > 0 || (y.i < 0 && x.i != INT64_MIN)) {
        int64_t q = x.i / y.i;
        // C++ division cuts towards zero while Python rounds down. For -7 // 2, q is -3 with
        // remainder -1 and the signs differ, so q becomes -4; for -8 // 2 the remainder is 0 and q
        // stays -4.
        if ((x.i % y.i != 0) && ((x.i < 0) != (y.i < 0))) --q;
        return Value::integer(q);
      }
    } else if constexpr (OP == Bin::mod) {
      // A divisor of -1 is left to opMod because INT64_MIN % -1 is undefined in C++; zero goes
      // there as well.
      if (y.i > 0 || (y.i < 0 && y.i != -1)) {
        int64_t m = x.i % y.i;
        // Python's remainder takes the sign of the divisor, C++'s that of the dividend. For -7 %
        // 3, m is -1 and becomes 2; for 7 % -3, m is 1 and becomes -2. This must stay in step with
        // the floor division above so that q * y + m gives x again.
        if (m != 0 && ((m < 0) != (y.i < 0))) m += y.i;
        return Value::integer(m);
      }
    }
  } else if (x.tag == Tag::Float && y.tag == Tag::Float) {
    if constexpr (OP == Bin::add) return Value::real(x.d + y.d);
    if constexpr (OP == Bin::sub) return Value::real(x.d - y.d);
    if constexpr (OP == Bin::mul) return Value::real(x.d * y.d);
    if constexpr (OP == Bin::truediv)
      if (y.d != 0) return Value::real(x.d / y.d);
  }
  switch (OP) {
    case Bin::add: return opAdd(x, y);
    case Bin::sub: return opSub(x, y);
    case Bin::mul: return opMul(x, y);
    case Bin::truediv: return opTrueDiv(x, y);
    case Bin::floordiv: return opFloorDiv(x, y);
    case Bin::mod: return opMod(x, y);
    case Bin::pow: return opPow(x, y);
    case Bin::bitand_: return opAnd(x, y);
    case Bin::bitor_: return opOr(x, y);
  }
  return Value::none();
}

// Turns an operator known only at run time into the matching binop instance, for augmented
// assignment, whose nodes keep the operator as a field. Power and the bit operators have no fast
// path in binop, so they go directly to their operations.
Value binDispatch(build::Bin op, const Value& x, const Value& y) {
  using build::Bin;
  switch (op) {
    case Bin::add: return binop<Bin::add>(x, y);
    case Bin::sub: return binop<Bin::sub>(x, y);
    case Bin::mul: return binop<Bin::mul>(x, y);
    case Bin::truediv: return binop<Bin::truediv>(x, y);
    case Bin::floordiv: return binop<Bin::floordiv>(x, y);
    case Bin::mod: return binop<Bin::mod>(x, y);
    case Bin::pow: return opPow(x, y);
    case Bin::bitand_: return opAnd(x, y);
    case Bin::bitor_: return opOr(x, y);
  }
  return Value::none();
}

// In-place forms of augmented assignment: a list extends itself for +=
// and repeats itself for *=, as Python does; other values compute anew.
// `owners`: how many references the caller's variable and copies hold.
Value inplace(build::Bin op, Value& target, const Value& y, uint32_t owners) {
  if (target.is(OK::Instance)) {
    // An instance's own in-place method, else the operator as usual.
    static const char* const names[] = {"__iadd__", "__isub__", "__imul__", "__itruediv__", "__ifloordiv__",
                                        "__imod__", "__ipow__", "__iand__", "__ior__"};
    Value out;
    Value arg = y;
    if (callSpecial(target, tInterp->names.get(names[int(op)]), &arg, 1, out)) return out;
    return binDispatch(op, target, y);
  }
  if (target.is(OK::List)) {
    auto* l = target.as<ListObj>();
    if (op == build::Bin::add) {
      if (y.is(OK::List) || y.is(OK::Tuple)) {
        // The source items are copied before the list grows. In `a += a` both sides are one
        // object, and walking it while pushing into it would not end properly; with the copy, [1,
        // 2] becomes [1, 2, 1, 2].
        ValueArray add = y.is(OK::List) ? y.as<ListObj>()->items : y.as<TupleObj>()->items;
        // The size is checked before the first push, so a list that would grow too long is left as
        // it was.
        checkItems(int64_t(l->items.size() + add.size()));
        for (auto& v : add) l->items.push_back(std::move(v));
      } else {
        ValueArray add = collect(y);
        checkItems(int64_t(l->items.size() + add.size()));
        for (auto& v : add) l->items.push_back(std::move(v));
      }
      return target;
    }
    if (op == build::Bin::mul && isIntLike(y)) {
      Value r = opMul(target, y);
      // The repeated items are built in a separate list and then moved into the original one, so
      // other variables that refer to this list see the new contents as well.
      l->items = std::move(r.as<ListObj>()->items);
      return target;
    }
  }
  // Python texts are immutable, so appending in place is allowed only while nobody else can see
  // the object; the reference count must equal exactly what the caller accounts for. The gain is
  // that a loop doing `s += "x"` need not copy the whole text on each pass. Interned texts are
  // shared by design and are excluded.
  if (op == build::Bin::add && target.is(OK::Str) && y.is(OK::Str) && target.o->rc == owners) {
    // Only the variable and this expression hold the text: append in place.
    auto* s = target.as<StrObj>();
    if (!s->interned) {
      const auto* t = y.as<StrObj>();
      if (s->s.size() + t->s.size() > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
      s->s += t->s;
      s->joinOf(s, t);
      return target;
    }
  }
  return binDispatch(op, target, y);
}

// The operands are put in named variables one after the other because Python demands left before
// right, while C++ leaves the order of function arguments open.
template <build::Bin OP>
struct BinE : XE {
  XEP a, b;
  BinE(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  Value eval(Frame& f) override {
    Value x = a->eval(f);
    Value y = b->eval(f);
    return binop<OP>(x, y);
  }
};

// `n - 1`, `i % 10`, `x * 31 + 17`: a number operand known when the program
// is built is kept in the node, and a local on the left is read in place,
// which saves the evaluation calls of the hot arithmetic of loops and calls.
template <build::Bin OP>
struct BinIntE : XE {
  XEP a;
  Value c;
  BinIntE(XEP x, Value k) : a(std::move(x)), c(std::move(k)) {}
  Value eval(Frame& f) override {
    Value x = a->eval(f);
    return binop<OP>(x, c);
  }
};

// Reads the slot by reference, so no copy of the local is made. It suits only plain locals, which
// is why binaryInt picks it when the left side is a LocalE.
template <build::Bin OP>
struct BinLocalIntE : XE {
  int slot;
  StrObj* name;
  Value c;
  BinLocalIntE(int s, StrObj* n, Value k) : slot(s), name(n), c(std::move(k)) {}
  Value eval(Frame& f) override {
    const Value& x = f.locals[slot];
    if (x.tag == Tag::Undef) raiseUnbound(name);
    return binop<OP>(x, c);
  }
};

// `not` works on the truth of the operand and yields a bool; the other operators need the value
// itself.
struct UnE : XE {
  build::Un op;
  XEP a;
  UnE(build::Un o, XEP x) : op(o), a(std::move(x)) {}
  Value eval(Frame& f) override {
    if (op == build::Un::not_) return Value::boolean(!a->test(f));
    Value v = a->eval(f);
    if (op == build::Un::neg) {
      // The negation of INT64_MIN does not fit in 64 bits, so that one value goes to opNeg along
      // with bools, big integers and instances.
      if (v.tag == Tag::Int && v.i != INT64_MIN) return Value::integer(-v.i);
      if (v.tag == Tag::Float) return Value::real(-v.d);
      return opNeg(v);
    }
    return opPos(v);
  }
  bool test(Frame& f) override {
    if (op == build::Un::not_) return !a->test(f);
    return truthy(eval(f));
  }
};

// eval returns one of the operands and not a bool: `0 and f()` is 0 and f is not called, `3 and 5`
// is 5. The left value is kept in x so that it is evaluated once. test needs the truth alone and
// passes the request down to both sides.
struct AndE : XE {
  XEP a, b;
  AndE(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  Value eval(Frame& f) override {
    Value x = a->eval(f);
    if (!truthy(x)) return x;
    return b->eval(f);
  }
  bool test(Frame& f) override { return a->test(f) && b->test(f); }
};

// Mirror of AndE: the first true operand is the result, else the right one whatever it is, so `""
// or 0` gives 0.
struct OrE : XE {
  XEP a, b;
  OrE(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  Value eval(Frame& f) override {
    Value x = a->eval(f);
    if (truthy(x)) return x;
    return b->eval(f);
  }
  bool test(Frame& f) override { return a->test(f) || b->test(f); }
};

struct TernaryE : XE {
  XEP cond, yes, no;
  TernaryE(XEP c, XEP y, XEP n) : cond(std::move(c)), yes(std::move(y)), no(std::move(n)) {}
  Value eval(Frame& f) override { return cond->test(f) ? yes->eval(f) : no->eval(f); }
};

// Gives the truth of a comparison. In the templates the operator is a constant, so after inlining
// the switches reduce to one branch. For two ints, `in` and `not in` leave the first switch and go
// to pyContains like other operands.
inline __attribute__((always_inline)) bool compareValues(build::Cmp op, const Value& x, const Value& y) {
  using build::Cmp;
  if (x.tag == Tag::Int && y.tag == Tag::Int) {
    switch (op) {
      case Cmp::lt: return x.i < y.i;
      case Cmp::le: return x.i <= y.i;
      case Cmp::gt: return x.i > y.i;
      case Cmp::ge: return x.i >= y.i;
      case Cmp::eq: return x.i == y.i;
      case Cmp::ne: return x.i != y.i;
      default: break;
    }
  }
  switch (op) {
    case Cmp::lt: return pyCompare(CmpOp::lt, x, y);
    case Cmp::le: return pyCompare(CmpOp::le, x, y);
    case Cmp::gt: return pyCompare(CmpOp::gt, x, y);
    case Cmp::ge: return pyCompare(CmpOp::ge, x, y);
    case Cmp::eq: return pyEq(x, y);
    case Cmp::ne: return pyNe(x, y);
    // The sides are swapped: in `x in y` the container is the right operand but the first
    // argument.
    case Cmp::in: return pyContains(y, x);
    case Cmp::notIn: return !pyContains(y, x);
  }
  return false;
}

// The value of a comparison: an instance's special method may return any value.
Value comparisonValue(build::Cmp op, const Value& x, const Value& y) {
  using build::Cmp;
  // `in` and `not in` are kept out because they yield a plain bool in Python even for instances.
  // The table below is indexed by the operator, so the first six entries of Cmp must keep this
  // order.
  if (op != Cmp::in && op != Cmp::notIn && (x.is(OK::Instance) || y.is(OK::Instance))) {
    static const CmpOp ops[] = {CmpOp::lt, CmpOp::le, CmpOp::gt, CmpOp::ge, CmpOp::eq, CmpOp::ne};
    Value out;
    if (instanceComparison(ops[int(op)], x, y, out)) return out;
  }
  return Value::boolean(compareValues(op, x, y));
}

// test serves conditions and gives a plain truth. eval must keep the object an instance's
// comparison method returned, so pairs with an object in them go through comparisonValue; numbers
// held in the Value itself skip that step.
template <build::Cmp OP>
struct Cmp2E : XE {
  XEP a, b;
  Cmp2E(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  bool test(Frame& f) override {
    Value x = a->eval(f);
    Value y = b->eval(f);
    return compareValues(OP, x, y);
  }
  Value eval(Frame& f) override {
    Value x = a->eval(f);
    Value y = b->eval(f);
    if (x.tag == Tag::Obj || y.tag == Tag::Obj) return comparisonValue(OP, x, y);
    return Value::boolean(compareValues(OP, x, y));
  }
};

// `n < 2`, `i == 0`: a local against a number known when the program is built.
template <build::Cmp OP>
struct CmpLocalIntE : XE {
  int slot;
  StrObj* name;
  Value c;
  CmpLocalIntE(int s, StrObj* n, Value k) : slot(s), name(n), c(std::move(k)) {}
  bool test(Frame& f) override {
    const Value& x = f.locals[slot];
    if (x.tag == Tag::Undef) raiseUnbound(name);
    return compareValues(OP, x, c);
  }
  Value eval(Frame& f) override {
    const Value& x = f.locals[slot];
    if (x.tag == Tag::Undef) raiseUnbound(name);
    if (x.tag == Tag::Obj) return comparisonValue(OP, x, c);
    return Value::boolean(compareValues(OP, x, c));
  }
};

// a < b < c: each operand evaluated once, stops at the first false link.
struct CmpChainE : XE {
  std::vector<XEP> items;
  std::vector<build::Cmp> ops;
  bool test(Frame& f) override {
    Value left = items[0]->eval(f);
    for (size_t k = 0; k < ops.size(); ++k) {
      Value right = items[k + 1]->eval(f);
      if (!compareValues(ops[k], left, right)) return false;
      left = std::move(right);
    }
    return true;
  }
  // a < b < c is (a < b) and (b < c): the first false link's value, else the last.
  Value eval(Frame& f) override {
    Value left = items[0]->eval(f);
    Value result;
    for (size_t k = 0; k < ops.size(); ++k) {
      Value right = items[k + 1]->eval(f);
      result = comparisonValue(ops[k], left, right);
      if (!truthy(result)) return result;
      left = std::move(right);
    }
    return result;
  }
};

// `args` holds the positional nodes first and the keyword ones after them, so args.size() is npos
// + kw.size(). `global` points into the node owned by `fn` and has no ownership of its own.
struct CallE : XE {
  XEP fn;
  std::vector<XEP> args;
  std::vector<StrObj*> kw;  // names of the trailing keyword arguments
  int npos = 0;
  GlobalE* global = nullptr;  // fn, when it is a global name (read without a dispatch)
  Value eval(Frame& f) override;  // after the statements: it runs a call in place
};

// obj.name(args) without making a bound method on the common paths.
struct MethodCallE : XE {
  XEP obj;
  StrObj* name;
  std::vector<XEP> args;
  std::vector<StrObj*> kw;
  int npos = 0;
  // A cache of one entry for the built-in type seen last at this place in the program. A null
  // cachedDef is remembered too, meaning that the type has no such method. cachedDirect depends on
  // the argument shape, which is fixed for the node, so it stays valid as long as the type does.
  BuiltinType cachedType = BuiltinType::none;
  const BuiltinDef* cachedDef = nullptr;
  bool cachedDirect = false;

  Value eval(Frame& f) override {
    Interp& I = *f.I;
    Value self = obj->eval(f);
    if (self.is(OK::Instance)) {
      InstObj* inst = self.as<InstObj>();
      // An attribute stored on the instance hides a method of the class with the same name, so the
      // class is searched only when the instance has none.
      if (!inst->attrs.find(name)) {
        Value* m = inst->klass()->lookup(name);
        if (m && m->is(OK::Func)) {
          FuncObj* fo = m->as<FuncObj>();
          FuncCode* c = fo->code;
          // The object fills one parameter, hence npos + 1: `p.move(1, 2)` needs a directArity of
          // 3. Arguments go straight into the callee's slots, and the default, star and keyword
          // work of callFunction is skipped.
          if (c->directArity == npos + 1 && kw.empty()) {
            Value keep = *m;  // the method stays alive while it runs
            Value* locals = I.stack.alloc(size_t(c->frameSize));
            try {
              locals[0] = self;
              for (int k = 0; k < npos; ++k) new (&locals[k + 1]) Value(args[size_t(k)]->eval(f));
            } catch (...) {
              I.stack.pop(locals);
              throw;
            }
            return invokePrepared(I, fo, locals);
          }
          Value keep = *m;
          StackMark mark(I.stack);
          Value* argv = I.stack.alloc(args.size());
          for (size_t k = 0; k < args.size(); ++k) argv[k] = args[k]->eval(f);
          Args a{argv, npos, argv + npos, kw.data(), int(kw.size())};
          return callFunction(I, fo, a, &self);
        }
      }
    } else {
      const BuiltinType bt = builtinTypeOf(self);
      if (bt != BuiltinType::none) {
        if (bt != cachedType) {
          cachedDef = findMethod(bt, name->s);
          cachedType = bt;
          // Positional arguments within the method's counts need no checks at each call.
          cachedDirect = cachedDef && kw.empty() && npos >= cachedDef->minArgs &&
                         (cachedDef->maxArgs < 0 || npos <= cachedDef->maxArgs);
        }
        if (cachedDef) {
          StackMark mark(I.stack);
          Value* argv = I.stack.alloc(args.size() + 1);
          // The object is moved into the first argument place, so `self` must not be used after
          // this line. The fallback at the end still needs it, which is why the move happens only
          // once a method has been found.
          new (&argv[0]) Value(std::move(self));
          for (size_t k = 0; k < args.size(); ++k) new (&argv[k + 1]) Value(args[k]->eval(f));
          Args a{argv, npos + 1, argv + npos + 1, kw.data(), int(kw.size())};
          return cachedDirect ? cachedDef->fn(I, a) : callBuiltin(I, cachedDef, a, true);
        }
      }
    }
    Value callee = getAttr(self, name);
    StackMark mark(I.stack);
    Value* argv = I.stack.alloc(args.size());
    for (size_t k = 0; k < args.size(); ++k) argv[k] = args[k]->eval(f);
    return callWith(I, callee, argv, npos, kw);
  }
};

// super() without arguments depends on two things: classCell, which DefS sets for functions
// defined directly in a class body, and the slot of the method's first parameter. If an inner
// function captured that parameter, its slot holds a cell that has to be opened first.
struct SuperE : XE {
  int selfSlot;
  bool selfIsCell;
  SuperE(int s, bool c) : selfSlot(s), selfIsCell(c) {}
  Value eval(Frame& f) override {
    if (!f.fn || f.fn->classCell.isUndef() || selfSlot < 0)
      raise(Exc::RuntimeError, "super() tanpa argumen hanya bisa dipakai di dalam metode class.");
    Value self = f.locals[selfSlot];
    if (selfIsCell) self = self.as<CellObj>()->v;
    return Value(new SuperObj(f.fn->classCell, self));
  }
};

struct AttrE : XE {
  XEP obj;
  StrObj* name;
  AttrE(XEP o, StrObj* n) : obj(std::move(o)), name(n) {}
  Value eval(Frame& f) override {
    Value o = obj->eval(f);
    if (o.is(OK::Instance)) {
      if (Value* v = o.as<InstObj>()->attrs.find(name)) return *v;
    }
    return getAttr(o, name);
  }
};

struct IndexE : XE {
  XEP obj, idx;
  IndexE(XEP o, XEP i) : obj(std::move(o)), idx(std::move(i)) {}
  Value eval(Frame& f) override {
    Value o = obj->eval(f);
    Value k = idx->eval(f);
    if (k.tag == Tag::Int && o.tag == Tag::Obj) {
      if (o.o->kind == OK::List) {
        auto& items = o.as<ListObj>()->items;
        int64_t i = k.i;
        // A negative index counts from the end: with 3 items, -1 becomes 2. -4 becomes -1, fails
        // the range test and goes on to getItem, which receives the original key.
        if (i < 0) i += int64_t(items.size());
        if (i >= 0 && i < int64_t(items.size())) return items[size_t(i)];
      } else if (o.o->kind == OK::Tuple) {
        auto& items = o.as<TupleObj>()->items;
        int64_t i = k.i;
        if (i < 0) i += int64_t(items.size());
        if (i >= 0 && i < int64_t(items.size())) return items[size_t(i)];
      }
    }
    return getItem(o, k);
  }
};

struct SliceE : XE {
  XEP obj, start, stop, step;
  Value eval(Frame& f) override {
    Value o = obj->eval(f);
    Value a = start ? start->eval(f) : Value::none();
    Value b = stop ? stop->eval(f) : Value::none();
    Value c = step ? step->eval(f) : Value::none();
    return getSlice(o, a, b, c);
  }
};

// A new list is made at each evaluation, so a literal inside a loop does not share its items array
// between passes.
struct ListE : XE {
  std::vector<XEP> items;
  Value eval(Frame& f) override {
    ValueArray v;
    v.reserve(items.size());
    for (auto& e : items) v.push_back(e->eval(f));
    return mkList(std::move(v));
  }
};

struct TupleE : XE {
  std::vector<XEP> items;
  Value eval(Frame& f) override {
    ValueArray v;
    v.reserve(items.size());
    for (auto& e : items) v.push_back(e->eval(f));
    return mkTuple(std::move(v));
  }
};

// All elements are evaluated before the first is added, as in Python; adding can run a program's
// own hash or equality methods, and these must not mix with the evaluation of later elements.
struct SetE : XE {
  std::vector<XEP> items;
  Value eval(Frame& f) override {
    ValueArray v;
    for (auto& e : items) v.push_back(e->eval(f));
    Value s = newSet();
    for (auto& x : v) s.as<SetObj>()->add(x);
    return s;
  }
};

struct ConstSetE : XE {
  ValueArray items;
  Value eval(Frame&) override { return setFromConstants(items); }
};

// Key and value of one pair are evaluated before the next pair and stored at once, so a repeated
// key ends with its last value: `{1: "a", 1: "b"}` is `{1: "b"}`. Both vectors must have the same
// length.
struct DictE : XE {
  std::vector<XEP> keys, values;
  Value eval(Frame& f) override {
    Value d = newDict();
    for (size_t k = 0; k < keys.size(); ++k) {
      Value key = keys[k]->eval(f);
      Value val = values[k]->eval(f);
      d.as<DictObj>()->set(key, std::move(val));
    }
    return d;
  }
};

// Each part is either literal text or an expression. For a field the order is value, conversion,
// then format spec, so `{x!r:>5}` with x = "a" pads the three characters of 'a' in quotes to five.
// The spec is itself a node because it may contain fields.
struct FStringE : XE {
  std::vector<build::FieldPart> parts;
  Value eval(Frame& f) override {
    std::string out;
    for (auto& p : parts) {
      if (!p.expr) {
        out += p.literal;
        continue;
      }
      Value v = p.expr->eval(f);
      if (p.conversion == 'r') v = mkStr(pyRepr(v));
      else if (p.conversion == 's') v = mkStr(pyStr(v));
      else if (p.conversion == 'a') v = mkStr(asciiRepr(v));
      std::string spec;
      if (p.spec) spec = strOf(p.spec->eval(f))->s;
      if (spec.empty() && v.is(OK::Str)) out += v.as<StrObj>()->s;
      else out += formatValue(v, spec);
    }
    if (out.size() > kMaxStrBytes) raise(Exc::MemoryError, "Memori habis: teks terlalu panjang.");
    return mkStr(std::move(out));
  }
};

// Makes a function object for one run of a def, lambda or class body. It captures cells and not
// values, so closures made in the same call share variables. A cell comes from the running
// function's closure or from a frame slot; a class body runs with null locals, so whatever is
// captured there must come from the closure.
Value makeFunction(Frame& f, FuncCode* code) {
  auto* fo = new FuncObj(code);
  Value v(fo);
  fo->module = Value(f.mod);
  for (const Capture& cap : code->captures)
    fo->closure.push_back(cap.fromFree ? f.fn->closure[size_t(cap.index)] : f.locals[cap.index]);
  return v;
}

struct LambdaE : XE {
  FuncCode* code;
  explicit LambdaE(FuncCode* c) : code(c) {}
  Value eval(Frame& f) override { return makeFunction(f, code); }
};

// ---------------------------------------------------------------- targets

struct LocalT : Target {
  int slot;
  explicit LocalT(int s) : slot(s) {}
  void store(Frame& f, Value v) override { f.locals[slot] = std::move(v); }
};

// Writes through the cell and leaves the cell in place. Replacing the slot itself would cut the
// link to inner functions that already captured it.
struct CellT : Target {
  int slot;
  explicit CellT(int s) : slot(s) {}
  void store(Frame& f, Value v) override { f.locals[slot].as<CellObj>()->v = std::move(v); }
};

struct FreeT : Target {
  int index;
  explicit FreeT(int i) : index(i) {}
  void store(Frame& f, Value v) override { f.fn->closure[size_t(index)].as<CellObj>()->v = std::move(v); }
};

struct GlobalT : Target {
  ModuleObj* mod;
  int slot;
  GlobalT(ModuleObj* m, int s) : mod(m), slot(s) {}
  void store(Frame&, Value v) override { mod->globals[size_t(slot)] = std::move(v); }
};

struct ClassNsT : Target {
  StrObj* name;
  explicit ClassNsT(StrObj* n) : name(n) {}
  // Undef stands for removal here: the name is erased from the class attributes, so a later read
  // goes to the fallback of ClassNsE.
  void store(Frame& f, Value v) override {
    if (v.isUndef()) f.classNs->erase(name);
    else f.classNs->set(name, std::move(v));
  }
};

struct AttrT : Target {
  XEP obj;
  StrObj* name;
  AttrT(XEP o, StrObj* n) : obj(std::move(o)), name(n) {}
  // The value has been computed before store is called, and the object expression runs now. That
  // is Python's order: right side first, then the parts of the target.
  void store(Frame& f, Value v) override {
    Value o = obj->eval(f);
    setAttr(o, name, std::move(v));
  }
};

struct IndexT : Target {
  XEP obj, idx;
  IndexT(XEP o, XEP i) : obj(std::move(o)), idx(std::move(i)) {}
  void store(Frame& f, Value v) override {
    Value o = obj->eval(f);
    Value k = idx->eval(f);
    if (k.tag == Tag::Int && o.is(OK::List)) {
      auto& items = o.as<ListObj>()->items;
      int64_t i = k.i;
      if (i < 0) i += int64_t(items.size());
      // Only an existing position of a list is replaced here. An index out of range, a bool or
      // slice key and other containers go to setItem, and `v` is still intact at that point.
      if (i >= 0 && i < int64_t(items.size())) {
        items[size_t(i)] = std::move(v);
        return;
      }
    }
    setItem(o, k, std::move(v));
  }
};

[[noreturn]] void unpackCount(size_t want, size_t got) {
  if (got > want)
    raise(Exc::ValueError, "Terlalu banyak nilai untuk dibongkar (diharapkan " + std::to_string(want) + ").");
  raise(Exc::ValueError, "Nilai tidak cukup untuk dibongkar (diharapkan " + std::to_string(want) + ", ada " +
                             std::to_string(got) + ").");
}

// Covers `a, b = ...`, and nested patterns because each item is again a Target. The count is
// checked before the first store, so a mismatch leaves the targets untouched.
struct UnpackT : Target {
  std::vector<TargetP> items;
  void store(Frame& f, Value v) override {
    const ValueArray* src = nullptr;
    ValueArray collected;
    if (v.is(OK::Tuple)) src = &v.as<TupleObj>()->items;
    else if (v.is(OK::List)) src = &v.as<ListObj>()->items;
    else {
      if (!isIterable(v))
        raise(Exc::TypeError, "Tidak bisa membongkar nilai " + typeName(v) + ": nilainya bukan kumpulan.");
      collected = collect(v);
      src = &collected;
    }
    if (src->size() != items.size()) unpackCount(items.size(), src->size());
    // A store can change the list being unpacked. With a = [1, 2], `a[1], a[0] = a` puts 1 in a[1]
    // and then 2 from the copy in a[0], giving [2, 1]; reading the live list would give 1 for the
    // second value too.
    ValueArray copy = *src;
    for (size_t k = 0; k < items.size(); ++k) items[k]->store(f, std::move(copy[k]));
  }
};

// ---------------------------------------------------------------- statements

struct BlockS final : XS {
  std::vector<XSP> stmts;
  Flow exec(Frame& f) override { return run(f); }
  Flow run(Frame& f) {
    // `s` is declared outside the try so that the handler still knows which statement was running.
    // A Flow other than normal leaves the block at once and is passed up for the enclosing loop or
    // call to consume.
    Interp& I = *f.I;
    const XSP* s = stmts.data();
    const XSP* const end = s + stmts.size();
    try {
      for (; s != end; ++s) {
        I.tick();
        const Flow fl = (*s)->exec(f);
        if (fl != Flow::normal) return fl;
      }
    } catch (PyThrow& t) {
      // The error line names the innermost statement, as a traceback ends.
      noteRaisedAt(t.exc, (*s)->line, f.mod);
      throw;
    }
    return Flow::normal;
  }
};

// A block of one statement (an if's `return n`): no loop.
struct Block1S final : XS {
  XSP s;
  explicit Block1S(XSP x) : s(std::move(x)) {}
  Flow exec(Frame& f) override {
    f.I->tick();
    try {
      return s->exec(f);
    } catch (PyThrow& t) {
      noteRaisedAt(t.exc, s->line, f.mod);
      throw;
    }
  }
};

struct ExprS : XS {
  XEP e;
  explicit ExprS(XEP x) : e(std::move(x)) {}
  Flow exec(Frame& f) override {
    e->eval(f);
    return Flow::normal;
  }
};

struct AssignS : XS {
  TargetP t;
  XEP v;
  AssignS(TargetP tt, XEP vv) : t(std::move(tt)), v(std::move(vv)) {}
  Flow exec(Frame& f) override {
    t->store(f, v->eval(f));
    return Flow::normal;
  }
};

// NAME = value at a module's top level.
struct AssignGlobalS : XS {
  ModuleObj* mod;
  int slot;
  XEP v;
  AssignGlobalS(ModuleObj* m, int s, XEP vv) : mod(m), slot(s), v(std::move(vv)) {}
  Flow exec(Frame& f) override {
    // The value first: its evaluation may add globals (and move the array).
    Value x = v->eval(f);
    mod->globals[size_t(slot)] = std::move(x);
    return Flow::normal;
  }
};

struct AssignLocalS : XS {
  int slot;
  XEP v;
  AssignLocalS(int s, XEP vv) : slot(s), v(std::move(vv)) {}
  Flow exec(Frame& f) override {
    f.locals[slot] = v->eval(f);
    return Flow::normal;
  }
};

// Augmented assignment to a plain local. The unbound check comes first, so `x += f()` with no x
// fails before f is called. Small integers are updated directly in the slot; on overflow the slot
// is still unchanged and inplace computes the result anew.
struct AugLocalS : XS {
  int slot;
  StrObj* name;
  build::Bin op;
  XEP v;
  AugLocalS(int s, StrObj* n, build::Bin o, XEP vv) : slot(s), name(n), op(o), v(std::move(vv)) {}
  Flow exec(Frame& f) override {
    Value& cur = f.locals[slot];
    if (cur.tag == Tag::Undef) raiseUnbound(name);
    Value y = v->eval(f);
    Value& target = f.locals[slot];
    if (target.tag == Tag::Int && y.tag == Tag::Int) {
      int64_t r;
      if (op == build::Bin::add && !__builtin_add_overflow(target.i, y.i, &r)) {
        target.i = r;
        return Flow::normal;
      }
      if (op == build::Bin::sub && !__builtin_sub_overflow(target.i, y.i, &r)) {
        target.i = r;
        return Flow::normal;
      }
    }
    if (target.tag == Tag::Undef) raiseUnbound(name);
    // The owner count is 1 because `target` refers to the slot itself and no copy has been taken.
    Value r = inplace(op, target, y, 1);
    f.locals[slot] = std::move(r);
    return Flow::normal;
  }
};

struct AugNameS : XS {
  XEP load;
  TargetP store;
  build::Bin op;
  XEP v;
  // A module's name (`total += i` at the top level): read and stored without a dispatch.
  GlobalE* globalLoad = nullptr;
  const GlobalT* globalStore = nullptr;
  AugNameS(XEP l, TargetP s, build::Bin o, XEP vv) : load(std::move(l)), store(std::move(s)), op(o), v(std::move(vv)) {
    // Both pointers look into nodes owned by `load` and `store`, whose addresses do not change
    // while this statement lives. They are null for cells, closure variables and class names,
    // which then use the virtual calls.
    globalLoad = dynamic_cast<GlobalE*>(load.get());
    globalStore = dynamic_cast<const GlobalT*>(store.get());
  }
  void put(Frame& f, Value r) {
    // The globals array is indexed anew at the moment of writing, since evaluating the right side
    // may have made it grow and move.
    if (globalStore) globalStore->mod->globals[size_t(globalStore->slot)] = std::move(r);
    else store->store(f, std::move(r));
  }
  Flow exec(Frame& f) override {
    Value cur = globalLoad ? globalLoad->GlobalE::eval(f) : load->eval(f);
    Value y = v->eval(f);
    if (cur.tag == Tag::Int && y.tag == Tag::Int && op == build::Bin::add) {
      int64_t r;
      if (!__builtin_add_overflow(cur.i, y.i, &r)) {
        put(f, Value::integer(r));
        return Flow::normal;
      }
    }
    Value r = inplace(op, cur, y, 2);
    cur.reset();
    put(f, std::move(r));
    return Flow::normal;
  }
};

// The object is evaluated once and used for both the read and the write, so `make().n += 1` calls
// make a single time. The result is stored even when a list was extended in place.
struct AugAttrS : XS {
  XEP obj;
  StrObj* name;
  build::Bin op;
  XEP v;
  AugAttrS(XEP o, StrObj* n, build::Bin p, XEP vv) : obj(std::move(o)), name(n), op(p), v(std::move(vv)) {}
  Flow exec(Frame& f) override {
    Value o = obj->eval(f);
    Value cur = getAttr(o, name);
    Value y = v->eval(f);
    Value r = inplace(op, cur, y, 2);
    cur.reset();
    setAttr(o, name, std::move(r));
    return Flow::normal;
  }
};

// As with attributes, object and key are evaluated once: in `d[next_key()] += 1` the same key
// serves the read and the write.
struct AugIndexS : XS {
  XEP obj, idx;
  build::Bin op;
  XEP v;
  AugIndexS(XEP o, XEP i, build::Bin p, XEP vv) : obj(std::move(o)), idx(std::move(i)), op(p), v(std::move(vv)) {}
  Flow exec(Frame& f) override {
    Value o = obj->eval(f);
    Value k = idx->eval(f);
    Value cur = getItem(o, k);
    Value y = v->eval(f);
    Value r = inplace(op, cur, y, 2);
    cur.reset();
    setItem(o, k, std::move(r));
    return Flow::normal;
  }
};

// if without elif: the common case, one test and no loop.
struct If1S : XS {
  XEP cond;
  XSP body, orElse;
  Flow exec(Frame& f) override {
    if (cond->test(f)) return body->exec(f);
    if (orElse) return orElse->exec(f);
    return Flow::normal;
  }
};

// The conditions and bodies run in parallel vectors. Conditions after the first true one are not
// evaluated.
struct IfS : XS {
  std::vector<XEP> conds;
  std::vector<XSP> bodies;
  XSP orElse;
  Flow exec(Frame& f) override {
    for (size_t k = 0; k < conds.size(); ++k)
      if (conds[k]->test(f)) return bodies[k]->exec(f);
    if (orElse) return orElse->exec(f);
    return Flow::normal;
  }
};

// Continue needs no case of its own: like a normal end of the body it returns to the test. Break
// skips the else branch, which runs only when the condition becomes false.
struct WhileS : XS {
  XEP cond;
  XSP body, orElse;
  Flow exec(Frame& f) override {
    Interp& I = *f.I;
    while (cond->test(f)) {
      I.tick();
      const Flow fl = body->exec(f);
      if (fl == Flow::brk) return Flow::normal;
      if (fl == Flow::ret) return fl;
    }
    if (orElse) return orElse->exec(f);
    return Flow::normal;
  }
};

// `seq` holds the collection for the whole loop, so the program may rebind or delete its name in
// the body. Other collections go through an iterator, where iterNext fills `item` anew after it
// was moved into the target.
struct ForS : XS {
  TargetP target;
  XEP iterable;
  XSP body, orElse;
  Flow exec(Frame& f) override {
    Interp& I = *f.I;
    Value seq = iterable->eval(f);
    if (seq.is(OK::List)) {
      // The live list: items appended during the loop are visited too.
      ListObj* l = seq.as<ListObj>();
      for (size_t k = 0; k < l->items.size(); ++k) {
        I.tick();
        target->store(f, l->items[k]);
        const Flow fl = body->exec(f);
        if (fl == Flow::brk) return Flow::normal;
        if (fl == Flow::ret) return fl;
      }
    } else {
      Value it = getIter(seq);
      Value item;
      while (iterNext(I, it, item)) {
        I.tick();
        target->store(f, std::move(item));
        const Flow fl = body->exec(f);
        if (fl == Flow::brk) return Flow::normal;
        if (fl == Flow::ret) return fl;
      }
    }
    if (orElse) return orElse->exec(f);
    return Flow::normal;
  }
};

// A loop over `range(...)` that counts in C++ without creating an iterator. The caller has to
// supply one to three arguments. `slot` is used when it is 0 or more, then `global`; `target` must
// be set in any case because loopOver stores through it.
struct ForRangeS : XS {
  int slot;
  TargetP target;
  const GlobalT* global = nullptr;  // target, when it is a module's name
  XEP callee;
  std::vector<XEP> args;
  XSP body, orElse;
  Flow exec(Frame& f) override {
    Interp& I = *f.I;
    Value fn = callee->eval(f);
    // The name `range` is looked up when the loop starts, since a program may have given it
    // another meaning. In that case it is called like any other value and its result is iterated.
    if (!isBuiltinRange(fn)) {
      StackMark mark(I.stack);
      Value* argv = I.stack.alloc(args.size());
      for (size_t k = 0; k < args.size(); ++k) argv[k] = args[k]->eval(f);
      Value seq = callWith(I, fn, argv, int(args.size()), {});
      return loopOver(f, seq);
    }
    // Start, stop and step, with the values that range(n) implies: range(5) gives 0, 5, 1.
    int64_t bounds[3] = {0, 0, 1};
    ValueArray vals;
    for (auto& a : args) vals.push_back(a->eval(f));
    for (size_t k = 0; k < vals.size(); ++k) {
      if (vals[k].tag != Tag::Int && vals[k].tag != Tag::Bool) {
        // Big integers and wrong types: the general range decides.
        StackMark mark(I.stack);
        Value* argv = I.stack.alloc(vals.size());
        // The values already computed are passed on. Evaluating the argument nodes again would
        // repeat their side effects.
        for (size_t j = 0; j < vals.size(); ++j) argv[j] = vals[j];
        Value seq = callWith(I, fn, argv, int(vals.size()), {});
        return loopOver(f, seq);
      }
    }
    if (vals.size() == 1) bounds[1] = vals[0].i;
    else {
      bounds[0] = vals[0].i;
      bounds[1] = vals[1].i;
      if (vals.size() == 3) bounds[2] = vals[2].i;
    }
    const int64_t step = bounds[2];
    if (step == 0) raise(Exc::ValueError, "Langkah range() tidak boleh nol.");
    // The counter is separate from the Python variable, so assigning to that variable in the body
    // does not change the number of passes. range(10, 0, -3) visits 10, 7, 4 and 1; the next
    // value, -2, fails i > 0.
    for (int64_t i = bounds[0]; step > 0 ? i < bounds[1] : i > bounds[1];) {
      I.tick();
      if (slot >= 0) f.locals[slot] = Value::integer(i);
      else if (global) global->mod->globals[size_t(global->slot)] = Value::integer(i);
      else target->store(f, Value::integer(i));
      const Flow fl = body->exec(f);
      if (fl == Flow::brk) return Flow::normal;
      if (fl == Flow::ret) return fl;
      // If the next value does not fit in 64 bits, it lies beyond any 64-bit stop, so the range is
      // finished. This leaves by a C++ break and therefore still runs the else branch, as a normal
      // end should.
      if (__builtin_add_overflow(i, step, &i)) break;
    }
    if (orElse) return orElse->exec(f);
    return Flow::normal;
  }
  Flow loopOver(Frame& f, const Value& seq) {
    Interp& I = *f.I;
    Value it = getIter(seq);
    Value item;
    while (iterNext(I, it, item)) {
      I.tick();
      target->store(f, std::move(item));
      const Flow fl = body->exec(f);
      if (fl == Flow::brk) return Flow::normal;
      if (fl == Flow::ret) return fl;
    }
    if (orElse) return orElse->exec(f);
    return Flow::normal;
  }
};

// The value travels in I.retval while Flow::ret climbs through the enclosing blocks. Setting
// isReturn promises runBody that it may cast the statement to this type, so no other statement
// class may set it.
struct ReturnS : XS {
  XEP v;
  explicit ReturnS(XEP x) : v(std::move(x)) { isReturn = true; }
  Flow exec(Frame& f) override {
    f.I->retval = v ? v->eval(f) : Value::none();
    return Flow::ret;
  }
};

struct SimpleS : XS {
  Flow flow;
  explicit SimpleS(Flow fl) : flow(fl) {}
  Flow exec(Frame&) override { return flow; }
};

// Tuples are searched in order and may be nested; the search stops at the first match. An entry
// that is not an exception class raises TypeError, but only when it is reached, as in Python.
bool exceptionMatches(const Value& exc, const Value& type) {
  if (type.is(OK::Tuple)) {
    for (const Value& t : type.as<TupleObj>()->items)
      if (exceptionMatches(exc, t)) return true;
    return false;
  }
  if (!type.is(OK::Class) || !type.as<ClassObj>()->isException)
    raise(Exc::TypeError, "except hanya bisa menangkap class exception (turunan Exception).");
  return isInstance(exc, type.as<ClassObj>());
}

struct TryS : XS {
  XSP body;
  std::vector<build::HandlerNode> handlers;
  XSP orElse, finally;

  // Runs body, handlers and else, without the finally part. The exception is moved out of the C++
  // catch first, so handlers run as ordinary code and what they raise leaves this function as a
  // new PyThrow. Undef in `exc` means that the body raised nothing.
  Flow attempt(Frame& f) {
    Interp& I = *f.I;
    Value exc;
    Flow fl = Flow::normal;
    try {
      fl = body->exec(f);
    } catch (PyThrow& t) {
      exc = std::move(t.exc);
    }
    if (exc.isUndef()) {
      // The else part runs after a normal end only, not after return, break or continue. It stands
      // outside the try, so the handlers beside it do not catch its errors.
      if (fl == Flow::normal && orElse) return orElse->exec(f);
      return fl;
    }
    // An exception marked as a refusal passes by every handler, even a bare `except:`, so a
    // program cannot swallow the notice. A finally part still runs for it.
    if (exc.as<InstObj>()->excView().refusal) throw PyThrow{exc};
    for (auto& h : handlers) {
      if (h.type && !exceptionMatches(exc, h.type->eval(f))) continue;
      // Keeps the stack of handled exceptions in balance however the handler ends. RaiseS reads
      // its top for a bare `raise`, so a nested handler that finishes must uncover the outer
      // exception again.
      struct Handling {
        Interp& I;
        ~Handling() { I.handling.pop_back(); }
      } handling{I};
      I.handling.push_back(exc);
      if (h.target) h.target->store(f, exc);
      const Flow hf = h.body->exec(f);
      // Python unbinds the `as` name after the handler. This line is also reached when the body
      // ended with return, break or continue, since those come back as a Flow.
      if (h.target) h.target->unbind(f);
      return hf;
    }
    throw PyThrow{exc};
  }

  Flow exec(Frame& f) override {
    if (!finally) return attempt(f);
    Interp& I = *f.I;
    Flow fl;
    try {
      fl = attempt(f);
    } catch (PyThrow&) {
      // The finally part may call functions that pass their own result through I.retval, so a
      // pending value is set aside and restored. In `try: return 1` with `finally: log()`, the 1
      // survives whatever log returns. A return inside finally leaves early, and its own value
      // stays in place.
      Value saved = std::move(I.retval);
      const Flow ff = finally->exec(f);
      if (ff != Flow::normal) return ff;  // return/break in finally drops the exception
      I.retval = std::move(saved);
      throw;
    }
    Value saved = std::move(I.retval);
    const Flow ff = finally->exec(f);
    if (ff != Flow::normal) return ff;
    I.retval = std::move(saved);
    return fl;
  }
};

// Bare `raise` throws the innermost exception being handled. `raise ValueError` with a class
// creates the instance first, by a call without arguments, so it acts like `raise ValueError()`.
struct RaiseS : XS {
  XEP exc;
  explicit RaiseS(XEP e) : exc(std::move(e)) {}
  Flow exec(Frame& f) override {
    Interp& I = *f.I;
    if (!exc) {
      if (I.handling.empty()) raise(Exc::RuntimeError, "Tidak ada exception yang sedang ditangani untuk di-raise ulang.");
      throw PyThrow{I.handling.back()};
    }
    Value v = exc->eval(f);
    if (v.is(OK::Class) && v.as<ClassObj>()->isException) {
      Value inst = call0(v);
      raiseValue(inst);
    }
    if (v.is(OK::Instance) && v.as<InstObj>()->klass()->isException) raiseValue(v);
    raise(Exc::TypeError, "raise hanya bisa dipakai untuk exception (turunan Exception).");
  }
};

// Defaults are evaluated once, when the def runs, in the enclosing frame. For `def f(x=[])` this
// means that calls without x receive the same list.
struct DefS : XS {
  FuncCode* code;
  std::vector<XEP> defaults;
  TargetP target;
  Flow exec(Frame& f) override {
    Value fn = makeFunction(f, code);
    auto* fo = fn.as<FuncObj>();
    for (auto& d : defaults) fo->defaults.push_back(d->eval(f));
    // `klass` is set only in the frame that ClassS makes, so the methods of a class body get their
    // classCell and functions nested inside those methods do not. SuperE depends on it.
    if (f.klass) fo->classCell = Value(f.klass);
    target->store(f, std::move(fn));
    return Flow::normal;
  }
};

struct ClassS : XS {
  StrObj* name;
  XEP base;
  FuncCode* body;
  TargetP target;
  // The base is checked before the class object exists. The body then runs as code whose names are
  // stored straight into cls->attrs, and the class is bound to its name last, so the name is not
  // yet available inside the body and a failing body binds nothing.
  Flow exec(Frame& f) override {
    Interp& I = *f.I;
    Value baseVal;
    if (base) {
      baseVal = base->eval(f);
      if (baseVal.is(OK::Builtin))
        refuse(Exc::TypeError, "Class turunan dari fungsi bawaan \"" + std::string(baseVal.as<BuiltinObj>()->def->name) +
                                   "\" belum didukung di subset pembelajaran.");
      if (!baseVal.is(OK::Class))
        raise(Exc::TypeError, "Class dasar harus berupa class, bukan " + pyStr(baseVal) + " (" + typeName(baseVal) + ").");
      ClassObj* b = baseVal.as<ClassObj>();
      if (b->bt != BuiltinType::none && b->bt != BuiltinType::object && b->bt != BuiltinType::exception)
        refuse(Exc::TypeError, "Class turunan dari tipe bawaan \"" + b->name->s + "\" belum didukung di subset pembelajaran.");
    }
    auto* cls = new ClassObj();
    Value clsVal(cls);
    cls->name = name;
    cls->moduleName = f.mod->name->s;
    if (baseVal.isObj()) {
      cls->base = baseVal;
      // The flag is inherited, which is what lets a program's own exception classes be raised and
      // named in an except clause.
      cls->isException = baseVal.as<ClassObj>()->isException;
    } else {
      cls->base = Value(I.cls[int(BuiltinType::object)]);
    }
    Value bodyFn = makeFunction(f, body);
    // Null locals, with classNs pointing at the attributes: names in the body must use the class,
    // closure or global nodes, not the slot ones.
    Frame cf{&I, nullptr, bodyFn.as<FuncObj>(), f.mod, &cls->attrs, cls};
    I.tick();
    body->body->exec(cf);
    target->store(f, std::move(clsVal));
    return Flow::normal;
  }
};

struct ImportS : XS {
  std::string module;
  TargetP target;
  Flow exec(Frame& f) override {
    target->store(f, importModuleValue(*f.I, module, line));
    return Flow::normal;
  }
};

struct ImportFromS : XS {
  std::string module;
  std::vector<StrObj*> names;
  std::vector<TargetP> targets;
  bool star = false;
  Flow exec(Frame& f) override {
    Value m = importModuleValue(*f.I, module, line);
    ModuleObj* mod = m.as<ModuleObj>();
    if (star) {
      for (size_t k = 0; k < mod->globalNames.size(); ++k) {
        StrObj* n = mod->globalNames[k];
        // A star import leaves out names starting with an underscore and slots without a value at
        // this moment.
        if (n->s.empty() || n->s[0] == '_' || mod->globals[k].isUndef()) continue;
        // The slot number is obtained before globals is indexed, because adding a name can move
        // the array.
        const int slot = f.mod->slot(n);
        f.mod->globals[size_t(slot)] = mod->globals[k];
      }
      return Flow::normal;
    }
    for (size_t k = 0; k < names.size(); ++k) {
      Value* v = mod->find(names[k]);
      // Names are bound one by one, so those before a missing name are already assigned when the
      // error is raised.
      if (!v) raise(Exc::ImportError, "Nama \"" + names[k]->s + "\" tidak ada di modul.");
      targets[k]->store(f, *v);
    }
    return Flow::normal;
  }
};

// ---------------------------------------------------------------- running a call

// A def's body, as BlockS::run runs it, except that a return at its top
// level gives its value straight back instead of through I.retval.
[[gnu::always_inline]] inline Value runBody(const BlockS* b, Frame& fr) {
  Interp& I = *fr.I;
  const XSP* s = b->stmts.data();
  const XSP* const end = s + b->stmts.size();
  try {
    for (; s != end; ++s) {
      I.tick();
      XS* st = s->get();
      if (st->isReturn) {
        XE* v = static_cast<ReturnS*>(st)->v.get();
        return v ? v->eval(fr) : Value::none();
      }
      const Flow fl = st->exec(fr);
      // A return nested in an if or loop arrives as Flow::ret with its value in I.retval, which is
      // moved out. Reaching the end of the body gives None, as Python does.
      if (fl != Flow::normal) return fl == Flow::ret ? std::move(I.retval) : Value::none();
    }
  } catch (PyThrow& t) {
    noteRaisedAt(t.exc, (*s)->line, fr.mod);
    throw;
  }
  return Value::none();
}

// Runs a function whose argument slots are filled. It takes over `locals` and pops them on each
// way out, so callers must not touch them afterwards. The depth counter goes up and down with the
// slots, also when the body throws.
[[gnu::always_inline]] inline Value enterCall(Interp& I, FuncObj* fn, Value* locals) {
  // The limit turns endless recursion into a Python RecursionError before the C++ stack runs out.
  // This exit lies before the try, so it has to undo the count and the slots itself.
  if (++I.depth > kMaxDepth) [[unlikely]] {
    --I.depth;
    I.stack.pop(locals);
    raise(Exc::RecursionError, "Rekursi terlalu dalam (kemungkinan tidak ada base case).");
  }
  FuncCode* c = fn->code;
  Value result;
  try {
    if (!c->simple) [[unlikely]] {
      // Parameters captured by inner functions arrive as plain values and are wrapped here: the
      // value moves into a new cell and the cell takes its slot. Captured locals get an empty
      // cell, whose Undef content makes an early read fail in CellE. This must precede the body,
      // whose nodes expect cells in those slots.
      for (int s : c->cellParams) {
        auto* cell = new CellObj();
        cell->v = std::move(locals[s]);
        locals[s] = Value(cell);
      }
      for (int s : c->cellLocals) locals[s] = Value(new CellObj());
    }
    Frame fr{&I, locals, fn, fn->module.as<ModuleObj>(), nullptr, nullptr};
    // A def's body is always a BlockS (build::functionBody). The result is
    // made in place of the Undef it replaces.
    if (c->isLambda) [[unlikely]] new (&result) Value(evalLambda(c, fr));
    else new (&result) Value(runBody(static_cast<const BlockS*>(c->body.get()), fr));
  } catch (...) {
    I.stack.pop(locals);
    --I.depth;
    throw;
  }
  I.stack.pop(locals);
  --I.depth;
  return result;
}

Value CallE::eval(Frame& f) {
  Interp& I = *f.I;
  // The callee is held by value during the call, so the function object survives even if its name
  // is rebound by an argument or by the body itself.
  Value callee = global ? global->GlobalE::eval(f) : fn->eval(f);
  if (callee.is(OK::Func)) {
    FuncObj* fo = callee.as<FuncObj>();
    FuncCode* c = fo->code;
    // With an exact positional fit, the arguments are evaluated directly into the slots of the new
    // frame: `f(a, b)` with directArity 2 fills slots 0 and 1. The cleanup covers only the
    // evaluation of arguments, because enterCall pops the slots after that.
    if (c->directArity == npos && kw.empty()) {
      Value* locals = I.stack.alloc(size_t(c->frameSize));
      try {
        // The slots are fresh (Undef): each argument is made in its slot.
        for (int k = 0; k < npos; ++k) new (&locals[k]) Value(args[size_t(k)]->eval(f));
      } catch (...) {
        I.stack.pop(locals);
        throw;
      }
      return enterCall(I, fo, locals);
    }
  }
  StackMark mark(I.stack);
  Value* argv = I.stack.alloc(args.size());
  for (size_t k = 0; k < args.size(); ++k) argv[k] = args[k]->eval(f);
  return callWith(I, callee, argv, npos, kw);
}

}  // namespace

// The entry for code outside the inlined path, such as callFunction and MethodCallE, which stand
// above enterCall in the file. `locals` must come from I.stack.alloc and be filled; ownership
// passes to the call.
Value invokePrepared(Interp& I, FuncObj* fn, Value* locals) { return enterCall(I, fn, locals); }

// ---------------------------------------------------------------- runModule

void runModule(Interp& I, Program* prog, ModuleObj* mod) {
  Value fnVal(new FuncObj(prog->top));
  fnVal.as<FuncObj>()->module = Value(mod);
  Frame fr{&I, nullptr, fnVal.as<FuncObj>(), mod, nullptr, nullptr};
  prog->top->body->exec(fr);
}

// ---------------------------------------------------------------- factories

namespace build {

template <class T, class... A>
std::unique_ptr<T> mk(A&&... a) {
  return std::make_unique<T>(std::forward<A>(a)...);
}

XEP constant(Value v) { return mk<ConstE>(std::move(v)); }
XEP local(int slot, StrObj* name) { return mk<LocalE>(slot, name); }
XEP cell(int slot, StrObj* name) { return mk<CellE>(slot, name); }
XEP freeVar(int index, StrObj* name) { return mk<FreeE>(index, name); }
XEP global(ModuleObj* mod, int slot, StrObj* name, const Value* builtin) {
  return mk<GlobalE>(mod, slot, name, builtin);
}
XEP classNs(StrObj* name, XEP fallback) { return mk<ClassNsE>(name, std::move(fallback)); }

namespace {

// The number a node stands for when it is an int constant, else null.
const Value* intConstant(const XEP& e) {
  const auto* k = dynamic_cast<const ConstE*>(e.get());
  return k && k->v.tag == Tag::Int ? &k->v : nullptr;
}

template <Bin OP>
XEP binaryInt(XEP a, const Value& k) {
  if (const auto* l = dynamic_cast<const LocalE*>(a.get())) return mk<BinLocalIntE<OP>>(l->slot, l->name, k);
  return mk<BinIntE<OP>>(std::move(a), k);
}

template <Cmp OP>
XEP compareLocalInt(const LocalE* l, const Value& k) {
  return mk<CmpLocalIntE<OP>>(l->slot, l->name, k);
}

}  // namespace

// Only a constant on the right is specialised, so `10 - n` becomes an ordinary BinE. Operators
// without an integer fast path in binop also fall to the second switch, with both operands still
// unmoved.
XEP binary(Bin op, XEP a, XEP b) {
  if (const Value* k = intConstant(b)) {
    switch (op) {
      case Bin::add: return binaryInt<Bin::add>(std::move(a), *k);
      case Bin::sub: return binaryInt<Bin::sub>(std::move(a), *k);
      case Bin::mul: return binaryInt<Bin::mul>(std::move(a), *k);
      case Bin::floordiv: return binaryInt<Bin::floordiv>(std::move(a), *k);
      case Bin::mod: return binaryInt<Bin::mod>(std::move(a), *k);
      default: break;
    }
  }
  switch (op) {
    case Bin::add: return mk<BinE<Bin::add>>(std::move(a), std::move(b));
    case Bin::sub: return mk<BinE<Bin::sub>>(std::move(a), std::move(b));
    case Bin::mul: return mk<BinE<Bin::mul>>(std::move(a), std::move(b));
    case Bin::truediv: return mk<BinE<Bin::truediv>>(std::move(a), std::move(b));
    case Bin::floordiv: return mk<BinE<Bin::floordiv>>(std::move(a), std::move(b));
    case Bin::mod: return mk<BinE<Bin::mod>>(std::move(a), std::move(b));
    case Bin::pow: return mk<BinE<Bin::pow>>(std::move(a), std::move(b));
    case Bin::bitand_: return mk<BinE<Bin::bitand_>>(std::move(a), std::move(b));
    case Bin::bitor_: return mk<BinE<Bin::bitor_>>(std::move(a), std::move(b));
  }
  return nullptr;
}

XEP unary(Un op, XEP a) { return mk<UnE>(op, std::move(a)); }
XEP boolAnd(XEP a, XEP b) { return mk<AndE>(std::move(a), std::move(b)); }
XEP boolOr(XEP a, XEP b) { return mk<OrE>(std::move(a), std::move(b)); }
XEP ternary(XEP cond, XEP ifTrue, XEP ifFalse) { return mk<TernaryE>(std::move(cond), std::move(ifTrue), std::move(ifFalse)); }

// A single comparison gets a node with the operator built in; two or more become a chain. The
// specialised form needs a local on the left and an int constant on the right, so `n < 2`
// qualifies and `2 > n` does not.
XEP compare(std::vector<XEP> items, std::vector<Cmp> ops) {
  if (ops.size() == 1) {
    XEP x = std::move(items[0]), y = std::move(items[1]);
    const auto* l = dynamic_cast<const LocalE*>(x.get());
    if (const Value* k = intConstant(y); l && k) {
      switch (ops[0]) {
        case Cmp::lt: return compareLocalInt<Cmp::lt>(l, *k);
        case Cmp::le: return compareLocalInt<Cmp::le>(l, *k);
        case Cmp::gt: return compareLocalInt<Cmp::gt>(l, *k);
        case Cmp::ge: return compareLocalInt<Cmp::ge>(l, *k);
        case Cmp::eq: return compareLocalInt<Cmp::eq>(l, *k);
        case Cmp::ne: return compareLocalInt<Cmp::ne>(l, *k);
        default: break;
      }
    }
    switch (ops[0]) {
      case Cmp::lt: return mk<Cmp2E<Cmp::lt>>(std::move(x), std::move(y));
      case Cmp::le: return mk<Cmp2E<Cmp::le>>(std::move(x), std::move(y));
      case Cmp::gt: return mk<Cmp2E<Cmp::gt>>(std::move(x), std::move(y));
      case Cmp::ge: return mk<Cmp2E<Cmp::ge>>(std::move(x), std::move(y));
      case Cmp::eq: return mk<Cmp2E<Cmp::eq>>(std::move(x), std::move(y));
      case Cmp::ne: return mk<Cmp2E<Cmp::ne>>(std::move(x), std::move(y));
      case Cmp::in: return mk<Cmp2E<Cmp::in>>(std::move(x), std::move(y));
      case Cmp::notIn: return mk<Cmp2E<Cmp::notIn>>(std::move(x), std::move(y));
    }
  }
  auto c = mk<CmpChainE>();
  c->items = std::move(items);
  c->ops = std::move(ops);
  return c;
}

XEP call(XEP fn, std::vector<XEP> args, std::vector<StrObj*> kwNames) {
  auto c = mk<CallE>();
  c->global = dynamic_cast<GlobalE*>(fn.get());
  // Keyword arguments stand at the end of `args`: for `f(1, 2, k=3)` there are 3 nodes and 1 name,
  // so npos is 2. Both this and the cast above must come before the moves, which empty their
  // sources.
  c->npos = int(args.size() - kwNames.size());
  c->fn = std::move(fn);
  c->args = std::move(args);
  c->kw = std::move(kwNames);
  return c;
}

XEP methodCall(XEP obj, StrObj* name, std::vector<XEP> args, std::vector<StrObj*> kwNames) {
  auto c = mk<MethodCallE>();
  c->npos = int(args.size() - kwNames.size());
  c->obj = std::move(obj);
  c->name = name;
  c->args = std::move(args);
  c->kw = std::move(kwNames);
  return c;
}

XEP superNoArgs(int selfSlot, bool selfIsCell) { return mk<SuperE>(selfSlot, selfIsCell); }
XEP attr(XEP obj, StrObj* name) { return mk<AttrE>(std::move(obj), name); }
XEP index(XEP obj, XEP idx) { return mk<IndexE>(std::move(obj), std::move(idx)); }
XEP slice(XEP obj, XEP start, XEP stop, XEP step) {
  auto s = mk<SliceE>();
  s->obj = std::move(obj);
  s->start = std::move(start);
  s->stop = std::move(stop);
  s->step = std::move(step);
  return s;
}
XEP list(std::vector<XEP> items) {
  auto l = mk<ListE>();
  l->items = std::move(items);
  return l;
}
XEP tuple(std::vector<XEP> items) {
  auto t = mk<TupleE>();
  t->items = std::move(items);
  return t;
}
XEP set(std::vector<XEP> items) {
  auto s = mk<SetE>();
  s->items = std::move(items);
  return s;
}
XEP constantSet(ValueArray items) {
  auto s = mk<ConstSetE>();
  s->items = std::move(items);
  return s;
}
XEP dict(std::vector<XEP> keys, std::vector<XEP> values) {
  auto d = mk<DictE>();
  d->keys = std::move(keys);
  d->values = std::move(values);
  return d;
}
XEP fstring(std::vector<FieldPart> parts) {
  auto s = mk<FStringE>();
  s->parts = std::move(parts);
  return s;
}
XEP lambda(FuncCode* code) { return mk<LambdaE>(code); }

TargetP tLocal(int slot) { return mk<LocalT>(slot); }
TargetP tCell(int slot) { return mk<CellT>(slot); }
TargetP tFree(int index) { return mk<FreeT>(index); }
TargetP tGlobal(ModuleObj* mod, int slot) { return mk<GlobalT>(mod, slot); }
TargetP tClassNs(StrObj* name) { return mk<ClassNsT>(name); }
TargetP tAttr(XEP obj, StrObj* name) { return mk<AttrT>(std::move(obj), name); }
TargetP tIndex(XEP obj, XEP idx) { return mk<IndexT>(std::move(obj), std::move(idx)); }
TargetP tUnpack(std::vector<TargetP> targets) {
  auto u = mk<UnpackT>();
  u->items = std::move(targets);
  return u;
}

XSP block(std::vector<XSP> stmts) {
  // A single statement gets the node without a loop. An empty list still becomes a BlockS, which
  // does nothing.
  if (stmts.size() == 1) return mk<Block1S>(std::move(stmts[0]));
  return functionBody(std::move(stmts));
}
// Keeps a BlockS even for one statement. enterCall casts a def's body to that type without a
// check, so using block() for it would break one-line functions.
XSP functionBody(std::vector<XSP> stmts) {
  auto b = mk<BlockS>();
  b->stmts = std::move(stmts);
  return b;
}
XSP exprStmt(XEP e) { return mk<ExprS>(std::move(e)); }
XSP assign(TargetP t, XEP value) {
  // The target node is used only to read the module and slot, and is dropped when this returns.
  if (const auto* g = dynamic_cast<const GlobalT*>(t.get())) return mk<AssignGlobalS>(g->mod, g->slot, std::move(value));
  return mk<AssignS>(std::move(t), std::move(value));
}
XSP assignLocal(int slot, XEP value) { return mk<AssignLocalS>(slot, std::move(value)); }
XSP augName(XEP load, TargetP store, Bin op, XEP value) {
  return mk<AugNameS>(std::move(load), std::move(store), op, std::move(value));
}
XSP augLocal(int slot, StrObj* name, Bin op, XEP value) { return mk<AugLocalS>(slot, name, op, std::move(value)); }
XSP augAttr(XEP obj, StrObj* name, Bin op, XEP value) { return mk<AugAttrS>(std::move(obj), name, op, std::move(value)); }
XSP augIndex(XEP obj, XEP idx, Bin op, XEP value) {
  return mk<AugIndexS>(std::move(obj), std::move(idx), op, std::move(value));
}
XSP ifStmt(std::vector<XEP> conds, std::vector<XSP> bodies, XSP orElse) {
  // An if with elif parts keeps the general node; one condition takes the shorter one. A null
  // orElse means there is no else branch.
  if (conds.size() == 1) {
    auto s = mk<If1S>();
    s->cond = std::move(conds[0]);
    s->body = std::move(bodies[0]);
    s->orElse = std::move(orElse);
    return s;
  }
  auto s = mk<IfS>();
  s->conds = std::move(conds);
  s->bodies = std::move(bodies);
  s->orElse = std::move(orElse);
  return s;
}
XSP whileStmt(XEP cond, XSP body, XSP orElse) {
  auto s = mk<WhileS>();
  s->cond = std::move(cond);
  s->body = std::move(body);
  s->orElse = std::move(orElse);
  return s;
}
XSP forStmt(TargetP target, XEP iterable, XSP body, XSP orElse) {
  auto s = mk<ForS>();
  s->target = std::move(target);
  s->iterable = std::move(iterable);
  s->body = std::move(body);
  s->orElse = std::move(orElse);
  return s;
}
XSP forRange(int slot, TargetP target, XEP callee, std::vector<XEP> args, XEP, XSP body, XSP orElse) {
  auto s = mk<ForRangeS>();
  s->slot = slot;
  // Must be read before `target` is moved on the next line. The pointer stays valid because the
  // node it refers to is then owned by the same statement.
  s->global = dynamic_cast<const GlobalT*>(target.get());
  s->target = std::move(target);
  s->callee = std::move(callee);
  s->args = std::move(args);
  s->body = std::move(body);
  s->orElse = std::move(orElse);
  return s;
}
XSP returnStmt(XEP value) { return mk<ReturnS>(std::move(value)); }
XSP breakStmt() { return mk<SimpleS>(Flow::brk); }
XSP continueStmt() { return mk<SimpleS>(Flow::cont); }
XSP pass() { return mk<SimpleS>(Flow::normal); }
// Null orElse or finally marks an absent part, and TryS tests for both. An empty handler list is
// fine as well: the exception is then thrown on after finally has run.
XSP tryStmt(XSP body, std::vector<HandlerNode> handlers, XSP orElse, XSP finally) {
  auto s = mk<TryS>();
  s->body = std::move(body);
  s->handlers = std::move(handlers);
  s->orElse = std::move(orElse);
  s->finally = std::move(finally);
  return s;
}
XSP raise(XEP exc) { return mk<RaiseS>(std::move(exc)); }
XSP def(FuncCode* code, std::vector<XEP> defaults, TargetP target) {
  auto s = mk<DefS>();
  s->code = code;
  s->defaults = std::move(defaults);
  s->target = std::move(target);
  return s;
}
XSP classDef(StrObj* name, XEP base, FuncCode* body, TargetP target) {
  auto s = mk<ClassS>();
  s->name = name;
  s->base = std::move(base);
  s->body = body;
  s->target = std::move(target);
  return s;
}
XSP importModule(std::string module, TargetP target) {
  auto s = mk<ImportS>();
  s->module = std::move(module);
  s->target = std::move(target);
  return s;
}
XSP importFrom(std::string module, std::vector<StrObj*> names, std::vector<TargetP> targets, bool star) {
  auto s = mk<ImportFromS>();
  s->module = std::move(module);
  s->names = std::move(names);
  s->targets = std::move(targets);
  s->star = star;
  return s;
}

}  // namespace build

}  // namespace pyinterp
