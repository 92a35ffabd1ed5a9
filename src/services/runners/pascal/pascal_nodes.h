#pragma once
// Executable nodes of the Pascal interpreter. The resolver picks a node class
// per static type, so the hot paths (integer and real arithmetic, variables,
// loops, calls) run without lookups, conversions or allocation.

#include <cmath>

#include "services/core/numbers.h"
#include "services/runners/pascal/pascal_runtime.h"

namespace pascal {

// ------------------------------------------------------------ constants

struct ConstNode : XE {
  Value v;
  explicit ConstNode(Value x) : v(std::move(x)) {
    switch (v.k) {
      case VK::integer: type = T::integer; break;
      case VK::real: type = T::real; break;
      case VK::boolean: type = T::boolean; break;
      case VK::text: type = T::text; break;
      default: type = T::none; break;
    }
  }
  Value eval(Ctx&) override { return v; }
  std::int64_t evalInt(Ctx&) override { return v.i; }
  double evalReal(Ctx&) override { return v.asReal(); }
  bool evalBool(Ctx&) override { return v.b; }
  void appendText(Ctx&, QString& out) override { appendStrOf(v, out); }
};

// Raises its message when evaluated: a name the resolver could not bind, a
// call with the wrong number of arguments. The run fails only if it gets here.
struct ErrorExpr : XE {
  QString message;
  explicit ErrorExpr(QString m) : message(std::move(m)) {}
  Value eval(Ctx&) override { raise(message); }
};

// ------------------------------------------------------------ variables

enum class Loc : std::uint8_t { local, global, ref };

template <Loc L>
inline Value& slotAt(Ctx& c, int slot) {
  if constexpr (L == Loc::local) return c.vars[Ctx::kFrame][slot];
  else if constexpr (L == Loc::global) return c.vars[Ctx::kGlobals][slot];
  else return *c.vars[Ctx::kFrame][slot].ref;
}

template <Loc L>
struct VarNode : XE {
  int idx;
  VarNode(int s, T t) : idx(s) {
    type = t;
    narrow = t == T::integer;
  }
  Value eval(Ctx& c) override { return slotAt<L>(c, idx); }
  std::int64_t evalInt(Ctx& c) override { return slotAt<L>(c, idx).i; }
  double evalReal(Ctx& c) override { return slotAt<L>(c, idx).asReal(); }
  bool evalBool(Ctx& c) override { return slotAt<L>(c, idx).b; }
  void appendText(Ctx& c, QString& out) override { appendStrOf(slotAt<L>(c, idx), out); }
  Value* slot(Ctx& c) override { return &slotAt<L>(c, idx); }
};

// An integer operand as its parent node reads it: a local or global
// variable, a variable plus or minus a constant (n - 1) or a constant, straight
// from its slot plus an offset (no branch taken, two loads and an add), and
// anything else through its node. Saves the virtual call for the commonest
// operands (i, s, n, n - 1, 2) of the hot nodes. The node stays owned by its
// parent.
struct IntRead {
  XE* e = nullptr;  // null: a slot plus k
  int where = 0;    // Ctx::kFrame, Ctx::kGlobals or Ctx::kZero
  int idx = 0;
  std::int64_t k = 0;
  IntRead() = default;
  explicit IntRead(XE* node);
  [[gnu::always_inline]] std::int64_t operator()(Ctx& c) const {
    if (!e) [[likely]] return qv::wrapAdd(c.vars[where][idx].i, k);
    return e->evalInt(c);
  }
};

// ------------------------------------------------------------ arithmetic

enum class Op : std::uint8_t { add, sub, mul, rdiv, idiv, mod, band, bor, eq, ne, lt, gt, le, ge };

[[noreturn]] void raiseDivZero();

template <Op O>
inline std::int64_t intOp(std::int64_t x, std::int64_t y) {
  if constexpr (O == Op::add) return qv::wrapAdd(x, y);
  else if constexpr (O == Op::sub) return qv::wrapSub(x, y);
  else if constexpr (O == Op::mul) return qv::wrapMul(x, y);
  else if constexpr (O == Op::idiv) {
    if (y == 0) raiseDivZero();
    return y == -1 ? qv::wrapNeg(x) : x / y;  // as qv::truncDiv, inline
  } else if constexpr (O == Op::mod) {
    if (y == 0) raiseDivZero();
    return y == -1 ? 0 : x % y;  // as qv::truncRem, inline
  } else if constexpr (O == Op::band) return x & y;
  else return x | y;
}

// Integer arithmetic (booleans count as 0 and 1), one class per operator.
template <Op O>
struct IntBin final : XE {
  XEP a, b;
  IntRead ra, rb;
  IntBin(XEP x, XEP y) : a(std::move(x)), b(std::move(y)), ra(a.get()), rb(b.get()) { type = T::integer; }
  std::int64_t evalInt(Ctx& c) override {
    const std::int64_t x = ra(c);
    return intOp<O>(x, rb(c));
  }
  double evalReal(Ctx& c) override { return double(evalInt(c)); }
  Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
  void appendText(Ctx& c, QString& out) override { out += QString::number(evalInt(c)); }
};

// The same when both operands are read from slots (i * j, 2 * n): no
// operand through a node, so no branch and no call on the way.
template <Op O>
struct IntBinSlots final : XE {
  XEP a, b;  // the operands' nodes, read through ra and rb, never called
  IntRead ra, rb;
  IntBinSlots(XEP x, XEP y, IntRead rx, IntRead ry) : a(std::move(x)), b(std::move(y)), ra(rx), rb(ry) {
    type = T::integer;
  }
  std::int64_t evalInt(Ctx& c) override {
    const std::int64_t x = qv::wrapAdd(c.vars[ra.where][ra.idx].i, ra.k);
    return intOp<O>(x, qv::wrapAdd(c.vars[rb.where][rb.idx].i, rb.k));
  }
  double evalReal(Ctx& c) override { return double(evalInt(c)); }
  Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
  void appendText(Ctx& c, QString& out) override { out += QString::number(evalInt(c)); }
};

// The same with a constant right operand (n - 1, i mod 2).
template <Op O>
struct IntBinConst final : XE {
  XEP a;
  IntRead ra;
  std::int64_t k;
  IntBinConst(XEP x, std::int64_t y) : a(std::move(x)), ra(a.get()), k(y) { type = T::integer; }
  std::int64_t evalInt(Ctx& c) override { return intOp<O>(ra(c), k); }
  double evalReal(Ctx& c) override { return double(evalInt(c)); }
  Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
  void appendText(Ctx& c, QString& out) override { out += QString::number(evalInt(c)); }
};

// div and mod by a constant other than 0 and -1: nothing to test.
template <Op O>
struct IntDivConst final : XE {
  XEP a;
  IntRead ra;
  std::int64_t k;
  IntDivConst(XEP x, std::int64_t y) : a(std::move(x)), ra(a.get()), k(y) { type = T::integer; }
  std::int64_t evalInt(Ctx& c) override {
    if constexpr (O == Op::idiv) return ra(c) / k;
    else return ra(c) % k;
  }
  double evalReal(Ctx& c) override { return double(evalInt(c)); }
  Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
  void appendText(Ctx& c, QString& out) override { out += QString::number(evalInt(c)); }
};

XEP makeIntBin(Op op, XEP x, XEP y);

struct RealBin : XE {
  XEP a, b;  // both evaluated with evalReal
  Op op;
  RealBin(Op o, XEP x, XEP y) : a(std::move(x)), b(std::move(y)), op(o) { type = T::real; }
  double evalReal(Ctx& c) override {
    const double x = a->evalReal(c);
    const double y = b->evalReal(c);
    switch (op) {
      case Op::add: return x + y;
      case Op::sub: return x - y;
      case Op::mul: return x * y;
      default:
        if (y == 0) raiseDivZero();
        return x / y;
    }
  }
  Value eval(Ctx& c) override { return Value::ofReal(evalReal(c)); }
  void appendText(Ctx& c, QString& out) override { out += fmtReal(evalReal(c)); }
};

// "/" of two operands the divisor of which is tested first.
struct RealDivide : XE {
  XEP a, b;
  RealDivide(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) { type = T::real; }
  double evalReal(Ctx& c) override {
    const double x = a->evalReal(c);
    const double y = b->evalReal(c);
    if (y == 0) raiseDivZero();
    return x / y;
  }
  Value eval(Ctx& c) override { return Value::ofReal(evalReal(c)); }
  void appendText(Ctx& c, QString& out) override { out += fmtReal(evalReal(c)); }
};

struct NegInt : XE {
  XEP a;
  explicit NegInt(XEP x) : a(std::move(x)) { type = T::integer; }
  std::int64_t evalInt(Ctx& c) override { return qv::wrapNeg(a->evalInt(c)); }
  double evalReal(Ctx& c) override { return double(evalInt(c)); }
  Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
};

struct NegReal : XE {
  XEP a;
  explicit NegReal(XEP x) : a(std::move(x)) { type = T::real; }
  double evalReal(Ctx& c) override { return -a->evalReal(c); }
  Value eval(Ctx& c) override { return Value::ofReal(evalReal(c)); }
};

struct NotBool : XE {
  XEP a;
  explicit NotBool(XEP x) : a(std::move(x)) { type = T::boolean; }
  bool evalBool(Ctx& c) override { return !a->evalBool(c); }
  Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};

// Bitwise not of an integer, as Pascal's not on integers.
struct NotInt : XE {
  XEP a;
  explicit NotInt(XEP x) : a(std::move(x)) { type = T::integer; }
  std::int64_t evalInt(Ctx& c) override { return ~a->evalInt(c); }
  double evalReal(Ctx& c) override { return double(evalInt(c)); }
  Value eval(Ctx& c) override { return Value::ofInt(evalInt(c)); }
};

// Short-circuit and/or of two conditions.
struct AndOr : XE {
  XEP a, b;
  bool isAnd;
  AndOr(bool andOp, XEP x, XEP y) : a(std::move(x)), b(std::move(y)), isAnd(andOp) { type = T::boolean; }
  bool evalBool(Ctx& c) override {
    const bool x = a->evalBool(c);
    if (isAnd ? !x : x) return x;
    return b->evalBool(c);
  }
  Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};

inline bool cmpResult(Op op, int c) {
  switch (op) {
    case Op::eq: return c == 0;
    case Op::ne: return c != 0;
    case Op::lt: return c < 0;
    case Op::gt: return c > 0;
    case Op::le: return c <= 0;
    default: return c >= 0;
  }
}

template <Op O>
inline bool cmpOp(std::int64_t x, std::int64_t y) {
  if constexpr (O == Op::eq) return x == y;
  else if constexpr (O == Op::ne) return x != y;
  else if constexpr (O == Op::lt) return x < y;
  else if constexpr (O == Op::gt) return x > y;
  else if constexpr (O == Op::le) return x <= y;
  else return x >= y;
}

template <Op O>
struct CmpInt final : XE {
  XEP a, b;
  IntRead ra, rb;
  CmpInt(XEP x, XEP y) : a(std::move(x)), b(std::move(y)), ra(a.get()), rb(b.get()) { type = T::boolean; }
  bool evalBool(Ctx& c) override {
    const std::int64_t x = ra(c);
    return cmpOp<O>(x, rb(c));
  }
  Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};

template <Op O>
struct CmpIntConst final : XE {
  XEP a;
  IntRead ra;
  std::int64_t k;
  CmpIntConst(XEP x, std::int64_t y) : a(std::move(x)), ra(a.get()), k(y) { type = T::boolean; }
  bool evalBool(Ctx& c) override { return cmpOp<O>(ra(c), k); }
  Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};

XEP makeCmpInt(Op op, XEP x, XEP y);

struct CmpReal : XE {
  XEP a, b;
  Op op;
  CmpReal(Op o, XEP x, XEP y) : a(std::move(x)), b(std::move(y)), op(o) { type = T::boolean; }
  bool evalBool(Ctx& c) override {
    const double x = a->evalReal(c);
    const double y = b->evalReal(c);
    return cmpResult(op, x < y ? -1 : (x > y ? 1 : 0));
  }
  Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};

// Comparison through the general rules (texts, booleans, mixed operands).
struct CmpValues : XE {
  XEP a, b;
  Op op;
  CmpValues(Op o, XEP x, XEP y) : a(std::move(x)), b(std::move(y)), op(o) { type = T::boolean; }
  bool evalBool(Ctx& c) override {
    const Value x = a->eval(c);
    const Value y = b->eval(c);
    if (op == Op::eq) return valuesEqual(x, y);
    if (op == Op::ne) return !valuesEqual(x, y);
    return cmpResult(op, compareValues(x, y));
  }
  Value eval(Ctx& c) override { return Value::ofBool(evalBool(c)); }
};

// The longest text a value may hold (16 MB), so that a text doubled in a
// loop ends with a message long before it exhausts the worker's memory.
inline constexpr qsizetype kMaxText = 8 * 1024 * 1024;
void checkTextLength(const QString& s);

// "+" when either side is a text: both text forms joined.
struct Concat : XE {
  XEP a, b;
  Concat(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) { type = T::text; }
  Value eval(Ctx& c) override {
    QString s;
    a->appendText(c, s);
    b->appendText(c, s);
    checkTextLength(s);
    return Value::ofText(std::move(s));
  }
  void appendText(Ctx& c, QString& out) override {
    a->appendText(c, out);
    b->appendText(c, out);
  }
};

// Any operator on operands whose kinds are known only when they run.
struct DynBin : XE {
  XEP a, b;
  Op op;
  DynBin(Op o, XEP x, XEP y, T t) : a(std::move(x)), b(std::move(y)), op(o) { type = t; }
  Value eval(Ctx& c) override;
  std::int64_t evalInt(Ctx& c) override { return toInt64(eval(c)); }
  double evalReal(Ctx& c) override { return toReal(eval(c)); }
};

// Unary minus or not of an operand known only at run time.
struct DynUnary : XE {
  XEP a;
  bool isNot;
  DynUnary(bool notOp, XEP x) : a(std::move(x)), isNot(notOp) { type = notOp ? T::boolean : T::dyn; }
  Value eval(Ctx& c) override;
};

// A number as a real (integer operands of real arithmetic need no node:
// evalReal of an integer node already converts).
struct ToNumber : XE {  // _toNum of an operand of unknown kind
  XEP a;
  explicit ToNumber(XEP x) : a(std::move(x)) { type = T::dyn; }
  Value eval(Ctx& c) override { return toNum(a->eval(c)); }
};

// ------------------------------------------------------------ calls

struct CallUser final : XE {
  FuncInfo* f;
  std::vector<XEP> args;  // value arguments, or the variable for a var parameter
  int nargs;
  enum class Pass : std::uint8_t { ref, integer, real, boolean, convert };
  std::vector<Pass> pass;
  std::vector<IntRead> intArgs;  // how each integer argument is read
  bool allInt = true;            // every argument passes as an integer
  CallUser(FuncInfo* fn, std::vector<XEP> a, T t);
  Value eval(Ctx& c) override;
  // The typed forms read the result where the call left it, without a Value
  // travelling back (a frame of numbers only; others go through eval).
  std::int64_t evalInt(Ctx& c) override;
  double evalReal(Ctx& c) override;
  bool evalBool(Ctx& c) override;

 private:
  template <class Take>
  auto call(Ctx& c, Take take);
};

// ------------------------------------------------------------ statements

struct ErrorStmt : XS {
  QString message;
  explicit ErrorStmt(QString m) : message(std::move(m)) {}
  Flow exec(Ctx&) override { raise(message); }
};

struct ExprStmt : XS {  // a call whose result is dropped
  XEP e;
  explicit ExprStmt(XEP x) : e(std::move(x)) {}
  Flow exec(Ctx& c) override {
    e->eval(c);
    return Flow::normal;
  }
};

// Assignment of an integer, real or boolean expression of the variable's own
// type: no conversion beyond keeping an integer in 32 bits.
template <Loc L>
struct StoreInt final : XS {
  int idx;
  XEP e;
  IntRead re;
  StoreInt(int s, XEP x) : idx(s), e(std::move(x)), re(e.get()) {}
  Flow exec(Ctx& c) override {
    slotAt<L>(c, idx).i = wrap32(re(c));
    return Flow::normal;
  }
};

// x := x + e, x := x - e, x := x * e on an integer variable: one node.
template <Loc L, Op O>
struct AccumInt final : XS {
  int idx;
  XEP e;
  IntRead re;
  AccumInt(int s, XEP x) : idx(s), e(std::move(x)), re(e.get()) {}
  Flow exec(Ctx& c) override {
    const std::int64_t y = re(c);
    Value& v = slotAt<L>(c, idx);
    v.i = wrap32(intOp<O>(v.i, y));
    return Flow::normal;
  }
};

// The same with the right operand read from a slot (s := s + i).
template <Loc L, Op O>
struct AccumIntSlot final : XS {
  int idx;
  XEP e;
  IntRead re;  // a slot read (re.e is null)
  AccumIntSlot(int s, XEP x, IntRead r) : idx(s), e(std::move(x)), re(r) {}
  Flow exec(Ctx& c) override {
    const std::int64_t y = qv::wrapAdd(c.vars[re.where][re.idx].i, re.k);
    Value& v = slotAt<L>(c, idx);
    v.i = wrap32(intOp<O>(v.i, y));
    return Flow::normal;
  }
};

template <Loc L, Op O>
struct AccumIntConst final : XS {
  int idx;
  std::int64_t k;
  AccumIntConst(int s, std::int64_t y) : idx(s), k(y) {}
  Flow exec(Ctx& c) override {
    Value& v = slotAt<L>(c, idx);
    v.i = wrap32(intOp<O>(v.i, k));
    return Flow::normal;
  }
};

// The accumulating store for `x := x op right`, or null when none fits.
XSP makeAccumInt(Loc loc, int slot, Op op, XEP& right);

template <Loc L>
struct StoreReal : XS {
  int idx;
  XEP e;
  StoreReal(int s, XEP x) : idx(s), e(std::move(x)) {}
  Flow exec(Ctx& c) override {
    slotAt<L>(c, idx).d = e->evalReal(c);
    return Flow::normal;
  }
};

template <Loc L>
struct StoreBool : XS {
  int idx;
  XEP e;
  StoreBool(int s, XEP x) : idx(s), e(std::move(x)) {}
  Flow exec(Ctx& c) override {
    slotAt<L>(c, idx).b = e->evalBool(c);
    return Flow::normal;
  }
};

// Any other assignment: the value converted to the variable's type.
template <Loc L>
struct StoreValue : XS {
  int idx;
  DT t;
  XEP e;
  StoreValue(int s, DT type, XEP x) : idx(s), t(type), e(std::move(x)) {}
  Flow exec(Ctx& c) override {
    Value v = coerce(t, e->eval(c));
    slotAt<L>(c, idx) = std::move(v);
    return Flow::normal;
  }
};

// The result of an integer function set from an integer expression, marked
// as assigned in the same node (the commonest last statement of a function).
struct ResultInt final : XS {
  int idx, flag;
  XEP e;
  IntRead re;
  ResultInt(int s, int f, XEP x) : idx(s), flag(f), e(std::move(x)), re(e.get()) {}
  Flow exec(Ctx& c) override {
    Value* const frame = c.vars[Ctx::kFrame];
    frame[idx].i = wrap32(re(c));
    frame[flag].b = true;
    return Flow::normal;
  }
};

// The same for f := a + b, a - b, a * b (fib(n - 1) + fib(n - 2)): the
// operands read in place, no node for the operator.
template <Op O>
struct ResultIntBin final : XS {
  int idx, flag;
  XEP e;  // owns what ra and rb read
  IntRead ra, rb;
  ResultIntBin(int s, int f, XEP x, IntRead a, IntRead b) : idx(s), flag(f), e(std::move(x)), ra(a), rb(b) {}
  Flow exec(Ctx& c) override {
    const std::int64_t x = ra(c);
    const std::int64_t v = wrap32(intOp<O>(x, rb(c)));
    Value* const frame = c.vars[Ctx::kFrame];
    frame[idx].i = v;
    frame[flag].b = true;
    return Flow::normal;
  }
};

// The result store for `f := value` of an integer function.
XSP makeResultInt(int slot, int flag, XEP value);

// Marks a function's result as assigned, after the store it wraps.
struct ResultSet : XS {
  XSP store;
  int flag;
  ResultSet(XSP s, int f) : store(std::move(s)), flag(f) {}
  Flow exec(Ctx& c) override {
    store->exec(c);
    c.vars[Ctx::kFrame][flag].b = true;
    return Flow::normal;
  }
};

struct Block : XS {
  std::vector<XSP> stmts;
  Flow exec(Ctx& c) override {
    for (const XSP& s : stmts) {
      const Flow f = s->exec(c);
      if (f != Flow::normal) return f;
    }
    return Flow::normal;
  }
};

struct IfStmt : XS {
  XEP cond;
  XSP thenS, elseS;
  Flow exec(Ctx& c) override {
    if (cond->evalBool(c)) return thenS ? thenS->exec(c) : Flow::normal;
    return elseS ? elseS->exec(c) : Flow::normal;
  }
};

// if on a comparison of integers: the operands read in place, no node for
// the test.
template <Op O>
struct IfInt final : XS {
  XEP cond;  // owns what ra and rb read
  IntRead ra, rb;
  XSP thenS, elseS;
  Flow exec(Ctx& c) override {
    const std::int64_t x = ra(c);
    if (cmpOp<O>(x, rb(c))) return thenS ? thenS->exec(c) : Flow::normal;
    return elseS ? elseS->exec(c) : Flow::normal;
  }
};

// The same with a constant right operand (n < 2).
template <Op O>
struct IfIntConst final : XS {
  XEP cond;  // owns what ra reads
  IntRead ra;
  std::int64_t k;
  XSP thenS, elseS;
  Flow exec(Ctx& c) override {
    if (cmpOp<O>(ra(c), k)) return thenS ? thenS->exec(c) : Flow::normal;
    return elseS ? elseS->exec(c) : Flow::normal;
  }
};

XSP makeIf(XEP cond, XSP thenS, XSP elseS);

struct FlowStmt : XS {  // break, continue
  Flow f;
  explicit FlowStmt(Flow x) : f(x) {}
  Flow exec(Ctx&) override { return f; }
};

// exit, exit(value): the value becomes the running routine's result.
struct ExitStmt : XS {
  XSP store;  // null for a bare exit
  Flow exec(Ctx& c) override {
    if (store) store->exec(c);
    return Flow::exit;
  }
};

struct HaltStmt : XS {
  Flow exec(Ctx&) override { throw HaltSignal{}; }
};

[[noreturn]] void raiseLoopCap(const char* which);

struct WhileStmt : XS {
  XEP cond;
  XSP body;
  Flow exec(Ctx& c) override {
    while (cond->evalBool(c)) {
      if (c.outOfTime()) [[unlikely]] raiseLoopCap("while");
      const Flow f = body->exec(c);
      if (f == Flow::brk) break;
      if (f == Flow::exit) return f;
    }
    return Flow::normal;
  }
};

struct RepeatStmt : XS {
  Block body;
  XEP cond;
  Flow exec(Ctx& c) override {
    for (;;) {
      if (c.outOfTime()) [[unlikely]] raiseLoopCap("repeat");
      const Flow f = body.exec(c);
      if (f == Flow::brk) break;
      if (f == Flow::exit) return f;
      if (cond->evalBool(c)) break;
    }
    return Flow::normal;
  }
};

// for over an integer variable with integer bounds.
template <Loc L>
struct ForInt final : XS {
  int idx;
  bool downto;
  XEP start, end;
  XSP body;
  Flow exec(Ctx& c) override {
    const std::int64_t from = start->evalInt(c);
    const std::int64_t to = end->evalInt(c);
    // The variable stays where it is while the loop runs: the frame is the
    // same on every pass and the globals never move.
    Value& var = slotAt<L>(c, idx);
    // The bounds are tested once; after that the pass at `to` is the last
    // (no overflow past the end).
    if (downto ? from < to : from > to) return Flow::normal;
    const std::int64_t step = downto ? -1 : 1;
    for (std::int64_t i = from;; i += step) {
      if (c.outOfTime()) [[unlikely]] raiseLoopCap("for");
      var.i = wrap32(i);
      const Flow f = body->exec(c);
      if (f != Flow::normal) [[unlikely]] {
        if (f == Flow::brk) break;
        if (f == Flow::exit) return f;
      }
      if (i == to) break;
    }
    return Flow::normal;
  }
};

// for over any other variable: chars and booleans step through their codes,
// numbers through the numbers between the bounds.
struct ForGeneric : XS {
  Value* (*slotOf)(Ctx&, int) = nullptr;
  int idx = 0;
  DT varType = DT::integer;
  bool downto = false;
  XEP start, end;
  XSP body;
  Flow exec(Ctx& c) override;
};

// case: each label is tested in order (single labels by equality, ranges
// inclusive); the first match runs its branch, no match runs the else part.
struct CaseLabelNode {
  XEP value, low, high;
};
struct CaseArm {
  std::vector<CaseLabelNode> labels;
  XSP body;
};
XSP makeCase(XEP selector, std::vector<CaseArm> arms, std::unique_ptr<Block> elseBody);

// The store of exit(value) inside a procedure: the value as it is.
XSP makeProcedureResultStore(int slot, XEP value);

}  // namespace pascal
