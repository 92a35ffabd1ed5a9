#pragma once
// Executable nodes of the C/C++ interpreter. The compiler picks a node class
// per static type, so the hot paths (integer and real arithmetic, variable
// access, loops) run without lookups or allocation. Names: an `Int` or `Real`
// suffix is the integer or floating-point form of an operation, `Text` the
// string form, `Stmt` a statement; the reads are explained at ExprNode.

#include "services/core/numbers.h"
#include "services/runners/c/c_runtime.h"

#include <cmath>
#include <cstring>
#include <typeinfo>

namespace cinterp {

using ExprNodeP = std::unique_ptr<ExprNode>;
using StmtNodeP = std::unique_ptr<StmtNode>;

std::string fmtIndexError(const char* what, int64_t idx, size_t len);

// ------------------------------------------------------------ constants

struct IntConst : ExprNode {
  int64_t v;
  explicit IntConst(int64_t x) : v(x) {}
  int64_t evalInt(Run&) override { return v; }
};

struct RealConst : ExprNode {
  double v;
  explicit RealConst(double x) : v(x) {}
  double evalReal(Run&) override { return v; }
};

struct StrConst : ExprNode {
  Value v;
  explicit StrConst(std::string s) : v(new StrObj(std::move(s))) {}
  Value evalValue(Run&) override { return v; }
  void appendText(Run&, std::string& out) override { out += static_cast<StrObj*>(v.o)->s; }
};

// ------------------------------------------------------------ variables

// Lvalue nodes derive every read from lvalue().
struct LvalueNode : ExprNode {
  bool isLvalue() const override { return true; }
  int64_t evalInt(Run& r) override { return lvalue(r)->i; }
  double evalReal(Run& r) override { return lvalue(r)->d; }
  Value evalValue(Run& r) override {
    Value* p = lvalue(r);
    if (t && isArithKind(t->k)) return Value::ofInt(p->i);  // a number's storage may be a flat cell
    return *p;
  }
};

struct LocalVar : LvalueNode {
  int slot;
  explicit LocalVar(int s) : slot(s) {}
  Value* lvalue(Run& r) override { return &r.fp[slot]; }
  int64_t evalInt(Run& r) override { return r.fp[slot].i; }
  double evalReal(Run& r) override { return r.fp[slot].d; }
};

// A reference variable: its slot holds the target's Value in `ref`, or, for
// a packed field of flat storage, the field in `cell` and the storage in `o`.
struct LocalRef final : LvalueNode {
  int slot;
  Kind k;  // the referenced type's
  LocalRef(int s, Kind kind) : slot(s), k(kind) {}
  Value* lvalue(Run& r) override {
    const Value& s = r.fp[slot];
    if (s.o) fail("Target assignment tidak valid.");  // a packed number is reached through place()
    return s.ref;
  }
  bool packs() const override { return isArithKind(k); }
  NumPlace place(Run& r) override {
    const Value& s = r.fp[slot];
    if (s.o) return NumPlace{s.cell, s.o, k};
    return NumPlace{s.ref};
  }
  int64_t evalInt(Run& r) override { return loadInt(place(r)); }
  double evalReal(Run& r) override { return loadReal(place(r)); }
  Value evalValue(Run& r) override {
    if (isRealKind(k)) return Value::ofReal(loadReal(place(r)));
    if (isArithKind(k)) return Value::ofInt(loadInt(place(r)));
    return *r.fp[slot].ref;
  }
};

struct GlobalVar : LvalueNode {
  int slot;
  explicit GlobalVar(int s) : slot(s) {}
  Value* lvalue(Run& r) override { return &r.globals[static_cast<size_t>(slot)]; }
};

struct SelfField : LvalueNode {
  int idx;
  explicit SelfField(int i) : idx(i) {}
  Value* lvalue(Run& r) override { return &static_cast<RecObj*>(r.self->o)->f[static_cast<size_t>(idx)]; }
};

struct ThisNode : LvalueNode {
  Value* lvalue(Run& r) override { return r.self; }
};

struct VarIndex;

// An integer operand of a hot node: a local variable, a constant, a local plus
// or minus a constant (j + 1, n - 1) or an element of an array variable
// (a[j], a[j + 1]) is read in place, anything else through its node. Saves
// the calls of the commonest leaves of loop conditions, indices and
// arithmetic.
struct IntOperand {
  enum class Mode : uint8_t { Local, Const, LocalAdd32, LocalAdd64, Elem, Node };
  Mode mode = Mode::Node;
  int slot = 0;
  int64_t v = 0;
  ExprNode* node = nullptr;  // always the operand's node (the other modes are shortcuts)
  IntOperand() = default;
  explicit IntOperand(ExprNode* e);  // defined after the nodes it recognises
  [[gnu::always_inline]] int64_t get(Run& r) const {
    if (mode == Mode::Elem) return element(r);
    return leaf(r);
  }
  // The operand without the element shortcut: an element's index is read
  // through this, so the inlined reads never nest.
  [[gnu::always_inline]] int64_t leaf(Run& r) const {
    switch (mode) {
      case Mode::Local: return r.fp[slot].i;
      case Mode::Const: return v;
      // the sum wraps as the node's would: to 32 bits for int, else to 64
      case Mode::LocalAdd32: return static_cast<int32_t>(static_cast<uint64_t>(r.fp[slot].i) + static_cast<uint64_t>(v));
      case Mode::LocalAdd64: return static_cast<int64_t>(static_cast<uint64_t>(r.fp[slot].i) + static_cast<uint64_t>(v));
      default: return node->evalInt(r);
    }
  }
  [[gnu::always_inline]] inline int64_t element(Run& r) const;
};

// The storage of an assignment's target: a local variable's slot or an
// element of an array variable directly, anything else through its node.
struct LvalueOperand {
  int slot = -1;
  ExprNode* node = nullptr;
  VarIndex* elem = nullptr;
  LvalueOperand() = default;
  explicit LvalueOperand(ExprNode* e);  // defined after VarIndex
  [[gnu::always_inline]] inline Value* get(Run& r) const;
};

// ------------------------------------------------------------ conversions

struct CastInt : ExprNode {  // integer -> integer of another width
  ExprNodeP a;
  Kind k;
  CastInt(ExprNodeP x, Kind kind) : a(std::move(x)), k(kind) {}
  int64_t evalInt(Run& r) override { return wrapInt(k, a->evalInt(r)); }
};

struct IntToReal : ExprNode {
  ExprNodeP a;
  Kind from;
  bool toFloat;
  IntToReal(ExprNodeP x, Kind f, bool fl) : a(std::move(x)), from(f), toFloat(fl) {}
  double evalReal(Run& r) override {
    double d = toReal(from, a->evalInt(r));
    return toFloat ? static_cast<double>(static_cast<float>(d)) : d;
  }
};

struct RealToInt : ExprNode {
  ExprNodeP a;
  Kind k;
  RealToInt(ExprNodeP x, Kind kind) : a(std::move(x)), k(kind) {}
  int64_t evalInt(Run& r) override { return realToInt(a->evalReal(r), k); }
};

struct RealToBool : ExprNode {
  ExprNodeP a;
  explicit RealToBool(ExprNodeP x) : a(std::move(x)) {}
  int64_t evalInt(Run& r) override { return a->evalReal(r) != 0.0; }
};

struct RealToFloat : ExprNode {
  ExprNodeP a;
  explicit RealToFloat(ExprNodeP x) : a(std::move(x)) {}
  double evalReal(Run& r) override { return static_cast<double>(static_cast<float>(a->evalReal(r))); }
};

// A char array or a char read as text (for string contexts).
struct ArrToStr : ExprNode {
  ExprNodeP a;
  explicit ArrToStr(ExprNodeP x) : a(std::move(x)) {}
  Value evalValue(Run& r) override {
    std::string s;
    a->appendText(r, s);
    return Value(new StrObj(std::move(s)));
  }
  void appendText(Run& r, std::string& out) override { a->appendText(r, out); }
};

struct CharToStr : ExprNode {
  ExprNodeP a;
  explicit CharToStr(ExprNodeP x) : a(std::move(x)) {}
  Value evalValue(Run& r) override { return Value(new StrObj(std::string(1, static_cast<char>(a->evalInt(r))))); }
  void appendText(Run& r, std::string& out) override { out += static_cast<char>(a->evalInt(r)); }
};

// ------------------------------------------------------------ arithmetic

enum class Op : uint8_t { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Gt, Le, Ge };

int64_t intOp(Op op, Kind k, int64_t a, int64_t b);
double realOp(Op op, double a, double b);

struct BinInt final : ExprNode {
  ExprNodeP a, b;
  IntOperand oa, ob;
  Op op;
  Kind k;
  BinInt(Op o, ExprNodeP x, ExprNodeP y, Kind kind) : a(std::move(x)), b(std::move(y)), oa(a.get()), ob(b.get()), op(o), k(kind) {}
  int64_t evalInt(Run& r) override {
    int64_t x = oa.get(r);
    int64_t y = ob.get(r);
    switch (op) {  // the common cases inline
      case Op::Add: return wrapInt(k, qv::wrapAdd(x, y));
      case Op::Sub: return wrapInt(k, qv::wrapSub(x, y));
      case Op::Mul: return wrapInt(k, qv::wrapMul(x, y));
      default: return intOp(op, k, x, y);
    }
  }
};

// The commonest integer operations with their operation and width fixed:
// + - * on int, unsigned, long and unsigned long.
template <Op O, Kind K>
struct BinIntT final : ExprNode {
  ExprNodeP a, b;
  IntOperand oa, ob;
  BinIntT(ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)), oa(a.get()), ob(b.get()) {}
  int64_t evalInt(Run& r) override {
    const int64_t x = oa.get(r);
    const int64_t y = ob.get(r);
    int64_t v;
    if constexpr (O == Op::Add) v = qv::wrapAdd(x, y);
    else if constexpr (O == Op::Sub) v = qv::wrapSub(x, y);
    else v = qv::wrapMul(x, y);
    if constexpr (K == Kind::Int) return static_cast<int32_t>(v);
    else if constexpr (K == Kind::UInt) return static_cast<uint32_t>(v);
    else return v;
  }
};

// BinInt, or its fixed form when there is one.
ExprNodeP makeBinInt(Op o, ExprNodeP a, ExprNodeP b, Kind k);

// Comparison of two integers of kind k (signed or unsigned 64-bit view).
struct CmpInt final : ExprNode {
  ExprNodeP a, b;
  IntOperand oa, ob;
  Op op;
  bool uns;
  CmpInt(Op o, ExprNodeP x, ExprNodeP y, bool u) : a(std::move(x)), b(std::move(y)), oa(a.get()), ob(b.get()), op(o), uns(u) {}
  int64_t evalInt(Run& r) override { return test(r); }
  [[gnu::always_inline]] bool test(Run& r) const {
    int64_t x = oa.get(r);
    int64_t y = ob.get(r);
    if (uns) {
      uint64_t ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y);
      switch (op) {
        case Op::Eq: return ux == uy;
        case Op::Ne: return ux != uy;
        case Op::Lt: return ux < uy;
        case Op::Gt: return ux > uy;
        case Op::Le: return ux <= uy;
        default: return ux >= uy;
      }
    }
    switch (op) {
      case Op::Eq: return x == y;
      case Op::Ne: return x != y;
      case Op::Lt: return x < y;
      case Op::Gt: return x > y;
      case Op::Le: return x <= y;
      default: return x >= y;
    }
  }
};

struct BinReal : ExprNode {
  ExprNodeP a, b;
  Op op;
  bool toFloat;
  BinReal(Op o, ExprNodeP x, ExprNodeP y, bool f) : a(std::move(x)), b(std::move(y)), op(o), toFloat(f) {}
  double evalReal(Run& r) override {
    double x = a->evalReal(r);
    double y = b->evalReal(r);
    double v = realOp(op, x, y);
    return toFloat ? static_cast<double>(static_cast<float>(v)) : v;
  }
};

struct CmpReal : ExprNode {
  ExprNodeP a, b;
  Op op;
  CmpReal(Op o, ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)), op(o) {}
  int64_t evalInt(Run& r) override {
    double x = a->evalReal(r);
    double y = b->evalReal(r);
    switch (op) {
      case Op::Eq: return x == y;
      case Op::Ne: return x != y;
      case Op::Lt: return x < y;
      case Op::Gt: return x > y;
      case Op::Le: return x <= y;
      default: return x >= y;
    }
  }
};

struct CmpText : ExprNode {
  ExprNodeP a, b;
  Op op;
  CmpText(Op o, ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)), op(o) {}
  int64_t evalInt(Run& r) override {
    std::string x, y;
    a->appendText(r, x);
    b->appendText(r, y);
    int c = x.compare(y);
    switch (op) {
      case Op::Eq: return c == 0;
      case Op::Ne: return c != 0;
      case Op::Lt: return c < 0;
      case Op::Gt: return c > 0;
      case Op::Le: return c <= 0;
      default: return c >= 0;
    }
  }
};

struct Concat : ExprNode {
  ExprNodeP a, b;
  Concat(ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)) {}
  void appendText(Run& r, std::string& out) override {
    a->appendText(r, out);
    b->appendText(r, out);
    if (out.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
  }
  Value evalValue(Run& r) override {
    auto* s = new StrObj();
    Value v(s);
    appendText(r, s->s);
    return v;
  }
};

struct AndNode : ExprNode {
  ExprNodeP a, b;
  AndNode(ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)) {}
  int64_t evalInt(Run& r) override { return a->evalInt(r) != 0 && b->evalInt(r) != 0; }
};

struct OrNode : ExprNode {
  ExprNodeP a, b;
  OrNode(ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)) {}
  int64_t evalInt(Run& r) override { return a->evalInt(r) != 0 || b->evalInt(r) != 0; }
};

struct NotNode : ExprNode {
  ExprNodeP a;
  explicit NotNode(ExprNodeP x) : a(std::move(x)) {}
  int64_t evalInt(Run& r) override { return a->evalInt(r) == 0; }
};

struct NegInt : ExprNode {
  ExprNodeP a;
  Kind k;
  NegInt(ExprNodeP x, Kind kind) : a(std::move(x)), k(kind) {}
  int64_t evalInt(Run& r) override { return wrapInt(k, qv::wrapNeg(a->evalInt(r))); }
};

struct NegReal : ExprNode {
  ExprNodeP a;
  explicit NegReal(ExprNodeP x) : a(std::move(x)) {}
  double evalReal(Run& r) override { return -a->evalReal(r); }
};

struct BitNot : ExprNode {
  ExprNodeP a;
  Kind k;
  BitNot(ExprNodeP x, Kind kind) : a(std::move(x)), k(kind) {}
  int64_t evalInt(Run& r) override { return wrapInt(k, ~a->evalInt(r)); }
};

struct Ternary : ExprNode {
  ExprNodeP c, a, b;
  Ternary(ExprNodeP x, ExprNodeP y, ExprNodeP z) : c(std::move(x)), a(std::move(y)), b(std::move(z)) {}
  int64_t evalInt(Run& r) override { return c->evalInt(r) ? a->evalInt(r) : b->evalInt(r); }
  double evalReal(Run& r) override { return c->evalInt(r) ? a->evalReal(r) : b->evalReal(r); }
  Value evalValue(Run& r) override { return c->evalInt(r) ? a->evalValue(r) : b->evalValue(r); }
  void appendText(Run& r, std::string& out) override { c->evalInt(r) ? a->appendText(r, out) : b->appendText(r, out); }
};

struct Comma : ExprNode {
  ExprNodeP a, b;
  Comma(ExprNodeP x, ExprNodeP y) : a(std::move(x)), b(std::move(y)) {}
  void drop(Run& r);
  int64_t evalInt(Run& r) override { drop(r); return b->evalInt(r); }
  double evalReal(Run& r) override { drop(r); return b->evalReal(r); }
  Value evalValue(Run& r) override { drop(r); return b->evalValue(r); }
  void appendText(Run& r, std::string& out) override { drop(r); b->appendText(r, out); }
};

// Evaluates any node for its effects.
void evalDiscard(ExprNode* e, Run& r);

// An expression evaluated for its effects only, with the read that fits its
// type chosen once (a statement, a for loop's step).
struct Discard {
  enum class Mode : uint8_t { Int, Real, Value };
  ExprNodeP e;
  Mode mode = Mode::Value;
  Discard() = default;
  explicit Discard(ExprNodeP x) : e(std::move(x)) {
    if (e && e->t) {
      if (e->t->k == Kind::Float || e->t->k == Kind::Double) mode = Mode::Real;
      else if (isIntKind(e->t->k)) mode = Mode::Int;
    }
  }
  explicit operator bool() const { return e != nullptr; }
  void run(Run& r) const {
    switch (mode) {
      case Mode::Int: e->evalInt(r); break;
      case Mode::Real: e->evalReal(r); break;
      default: e->evalValue(r);
    }
  }
};

// ------------------------------------------------------------ assignment

struct AssignInt final : ExprNode {
  ExprNodeP target, value;
  LvalueOperand ot;
  IntOperand ov;
  AssignInt(ExprNodeP t0, ExprNodeP v) : target(std::move(t0)), value(std::move(v)), ot(target.get()), ov(value.get()) {}
  int64_t evalInt(Run& r) override { return apply(r); }
  [[gnu::always_inline]] int64_t apply(Run& r) {
    int64_t v = ov.get(r);
    ot.get(r)->i = v;
    return v;
  }
};

struct AssignReal : ExprNode {
  ExprNodeP target, value;
  AssignReal(ExprNodeP t0, ExprNodeP v) : target(std::move(t0)), value(std::move(v)) {}
  double evalReal(Run& r) override {
    double v = value->evalReal(r);
    storeReal(target->place(r), v);
    return v;
  }
};

void storeString(Value* p, std::string&& s);

struct AssignText : ExprNode {
  ExprNodeP target, value;
  AssignText(ExprNodeP t0, ExprNodeP v) : target(std::move(t0)), value(std::move(v)) {}
  Value evalValue(Run& r) override {
    std::string s;
    value->appendText(r, s);
    Value* p = target->lvalue(r);
    storeString(p, std::move(s));
    return *p;
  }
  void appendText(Run& r, std::string& out) override {
    Value v = evalValue(r);
    out += static_cast<StrObj*>(v.o)->s;
  }
};

Value deepCopy(const Value& v, const CType* t);

// Copies the fields of flat record `from` into the storage `to` names.
void copyFlat(const Value& to, const Value& from, const CType* t);

struct AssignRec : ExprNode {
  ExprNodeP target, value;
  AssignRec(ExprNodeP t0, ExprNodeP v) : target(std::move(t0)), value(std::move(v)) {}
  Value evalValue(Run& r) override {
    if (t->rec->flat) {  // the fields are copied into the target's storage, which others may name
      Value v = value->evalValue(r);
      Value* p = target->lvalue(r);
      copyFlat(*p, v, t);
      return *p;
    }
    Value v = deepCopy(value->evalValue(r), t);
    Value* p = target->lvalue(r);
    *p = v;
    return v;
  }
};

// a op= b for integer targets; the arithmetic runs in kind `ck`, then wraps to `tk`.
struct CompoundInt final : ExprNode {
  ExprNodeP target, value;
  LvalueOperand ot;
  IntOperand ov;
  Op op;
  Kind ck, tk;
  CompoundInt(Op o, ExprNodeP t0, ExprNodeP v, Kind c, Kind tkind)
      : target(std::move(t0)), value(std::move(v)), ot(target.get()), ov(value.get()), op(o), ck(c), tk(tkind) {}
  int64_t evalInt(Run& r) override { return apply(r); }
  [[gnu::always_inline]] int64_t apply(Run& r) {
    Value* p = ot.get(r);
    int64_t y = ov.get(r);
    int64_t x = wrapInt(ck, p->i);
    int64_t res;
    switch (op) {  // the common cases inline
      case Op::Add: res = wrapInt(tk, wrapInt(ck, qv::wrapAdd(x, y))); break;
      case Op::Sub: res = wrapInt(tk, wrapInt(ck, qv::wrapSub(x, y))); break;
      default: res = wrapInt(tk, intOp(op, ck, x, y));
    }
    p->i = res;
    return res;
  }
};

// a op= b where the arithmetic is real (target int or real).
struct CompoundReal : ExprNode {
  ExprNodeP target, value;
  Op op;
  Kind tk;
  bool floatMath;
  CompoundReal(Op o, ExprNodeP t0, ExprNodeP v, Kind tkind, bool f) : target(std::move(t0)), value(std::move(v)), op(o), tk(tkind), floatMath(f) {}
  double apply(Run& r, const NumPlace& p) {
    double x = isRealKind(tk) ? loadReal(p) : toReal(tk, loadInt(p));
    double y = value->evalReal(r);
    double v = realOp(op, x, y);
    if (floatMath || tk == Kind::Float) v = static_cast<double>(static_cast<float>(v));
    if (isRealKind(tk)) {
      storeReal(p, v);
    } else {
      storeInt(p, realToInt(v, tk));
    }
    return v;
  }
  double evalReal(Run& r) override { return apply(r, target->place(r)); }
  int64_t evalInt(Run& r) override {
    const NumPlace p = target->place(r);
    apply(r, p);
    return loadInt(p);
  }
};

struct AppendText : ExprNode {  // s += text
  ExprNodeP target, value;
  AppendText(ExprNodeP t0, ExprNodeP v) : target(std::move(t0)), value(std::move(v)) {}
  Value evalValue(Run& r) override {
    std::string s;
    value->appendText(r, s);
    Value* p = target->lvalue(r);
    auto* so = ownString(p);
    so->s += s;
    if (so->s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
    return *p;
  }
  void appendText(Run& r, std::string& out) override {
    Value v = evalValue(r);
    out += static_cast<StrObj*>(v.o)->s;
  }
};

struct IncDecInt final : ExprNode {
  ExprNodeP target;
  LvalueOperand ot;
  int64_t delta;
  bool post;
  Kind k;
  IncDecInt(ExprNodeP t0, int64_t d, bool p, Kind kind) : target(std::move(t0)), ot(target.get()), delta(d), post(p), k(kind) {}
  int64_t evalInt(Run& r) override { return apply(r); }
  [[gnu::always_inline]] int64_t apply(Run& r) {
    Value* p = ot.get(r);
    int64_t old = p->i;
    int64_t nv = wrapInt(k, qv::wrapAdd(old, delta));
    p->i = nv;
    return post ? old : nv;
  }
};

// The integer stores above for a target that may be a packed field (a field
// of a flat record, a reference to one), reached through place(); separate
// nodes, so the stores into variables and array elements test nothing more.
struct FlatVarField;

struct AssignIntPacked final : ExprNode {
  ExprNodeP target, value;
  IntOperand ov;
  FlatVarField* field = nullptr;  // the target when it is a[i].x: stored in place
  AssignIntPacked(ExprNodeP t0, ExprNodeP v);  // defined after FlatVarField
  int64_t evalInt(Run& r) override { return apply(r); }
  [[gnu::always_inline]] inline int64_t apply(Run& r);
};

struct CompoundIntPacked final : ExprNode {
  ExprNodeP target, value;
  IntOperand ov;
  Op op;
  Kind ck, tk;
  CompoundIntPacked(Op o, ExprNodeP t0, ExprNodeP v, Kind c, Kind tkind)
      : target(std::move(t0)), value(std::move(v)), ov(value.get()), op(o), ck(c), tk(tkind) {}
  int64_t evalInt(Run& r) override { return apply(r); }
  int64_t apply(Run& r) {
    const NumPlace p = target->place(r);
    const int64_t y = ov.get(r);
    const int64_t x = wrapInt(ck, loadInt(p));
    const int64_t res = wrapInt(tk, op == Op::Add   ? wrapInt(ck, qv::wrapAdd(x, y))
                                    : op == Op::Sub ? wrapInt(ck, qv::wrapSub(x, y))
                                                    : intOp(op, ck, x, y));
    storeInt(p, res);
    return res;
  }
};

struct IncDecIntPacked final : ExprNode {
  ExprNodeP target;
  int64_t delta;
  bool post;
  Kind k;
  IncDecIntPacked(ExprNodeP t0, int64_t d, bool p, Kind kind) : target(std::move(t0)), delta(d), post(p), k(kind) {}
  int64_t evalInt(Run& r) override { return apply(r); }
  int64_t apply(Run& r) {
    const NumPlace p = target->place(r);
    const int64_t old = loadInt(p);
    const int64_t nv = wrapInt(k, qv::wrapAdd(old, delta));
    storeInt(p, nv);
    return post ? old : nv;
  }
};

struct IncDecReal : ExprNode {
  ExprNodeP target;
  double delta;
  bool post;
  bool isFloat;
  IncDecReal(ExprNodeP t0, double d, bool p, bool f) : target(std::move(t0)), delta(d), post(p), isFloat(f) {}
  double evalReal(Run& r) override {
    const NumPlace p = target->place(r);
    double old = loadReal(p);
    double nv = old + delta;
    if (isFloat) nv = static_cast<double>(static_cast<float>(nv));
    storeReal(p, nv);
    return post ? old : nv;
  }
};

// ------------------------------------------------------------ indexing and members

struct IndexNode : LvalueNode {
  ExprNodeP base, index;
  IndexNode(ExprNodeP b, ExprNodeP i) : base(std::move(b)), index(std::move(i)) {}
  Value holder;  // keeps a temporary base alive (not re-entrant; only for non-lvalue bases)
  Value* lvalue(Run& r) override {
    ArrObj* a;
    if (base->isLvalue()) {
      a = static_cast<ArrObj*>(base->lvalue(r)->o);
    } else {
      holder = base->evalValue(r);
      a = static_cast<ArrObj*>(holder.o);
    }
    int64_t i = index->evalInt(r);
    if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
    if (i < 0 || static_cast<uint64_t>(i) >= a->v.size()) fail(fmtIndexError("array", i, a->v.size()));
    return &a->v[static_cast<size_t>(i)];
  }
  int64_t evalInt(Run& r) override { return lvalue(r)->i; }
  double evalReal(Run& r) override { return lvalue(r)->d; }
};

// a[i] where a is a local or global array variable: the hot path of loops.
struct VarIndex final : LvalueNode {
  int slot;
  bool global;
  ExprNodeP index;
  IntOperand oi;
  VarIndex(int s, bool g, ExprNodeP i) : slot(s), global(g), index(std::move(i)), oi(index.get()) {}
  [[gnu::always_inline]] Value* element(Run& r) {
    auto* a = static_cast<ArrObj*>((global ? r.globals[static_cast<size_t>(slot)] : r.fp[slot]).o);
    return checked(a, oi.get(r));
  }
  // The same, its index read without the element shortcut (for the operands
  // that read this node in place).
  [[gnu::always_inline]] Value* elementLeaf(Run& r) {
    auto* a = static_cast<ArrObj*>((global ? r.globals[static_cast<size_t>(slot)] : r.fp[slot]).o);
    return checked(a, oi.leaf(r));
  }
  [[gnu::always_inline]] static Value* checked(ArrObj* a, int64_t i) {
    if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
    if (static_cast<uint64_t>(i) >= a->v.size()) fail(fmtIndexError("array", i, a->v.size()));
    return &a->v[static_cast<size_t>(i)];
  }
  Value* lvalue(Run& r) override { return element(r); }
  int64_t evalInt(Run& r) override { return element(r)->i; }
  double evalReal(Run& r) override { return element(r)->d; }
};

// The shortcuts of IntOperand and LvalueOperand, once VarIndex and the fixed
// arithmetic nodes are known.
inline IntOperand::IntOperand(ExprNode* e) : node(e) {
  if (!e) return;
  const std::type_info& type = typeid(*e);
  if (type == typeid(LocalVar)) {
    mode = Mode::Local;
    slot = static_cast<LocalVar*>(e)->slot;
  } else if (type == typeid(IntConst)) {
    mode = Mode::Const;
    v = static_cast<IntConst*>(e)->v;
  } else if (type == typeid(VarIndex)) {
    mode = Mode::Elem;
  } else {
    // local +- constant in int or long arithmetic (unsigned int keeps its node)
    ExprNode *x = nullptr, *y = nullptr;
    bool sub = false, wide = false;
    if (type == typeid(BinIntT<Op::Add, Kind::Int>)) {
      auto* n = static_cast<BinIntT<Op::Add, Kind::Int>*>(e);
      x = n->a.get(), y = n->b.get();
    } else if (type == typeid(BinIntT<Op::Sub, Kind::Int>)) {
      auto* n = static_cast<BinIntT<Op::Sub, Kind::Int>*>(e);
      x = n->a.get(), y = n->b.get(), sub = true;
    } else if (type == typeid(BinIntT<Op::Add, Kind::Long>)) {
      auto* n = static_cast<BinIntT<Op::Add, Kind::Long>*>(e);
      x = n->a.get(), y = n->b.get(), wide = true;
    } else if (type == typeid(BinIntT<Op::Sub, Kind::Long>)) {
      auto* n = static_cast<BinIntT<Op::Sub, Kind::Long>*>(e);
      x = n->a.get(), y = n->b.get(), sub = true, wide = true;
    }
    if (x && y && typeid(*x) == typeid(LocalVar) && typeid(*y) == typeid(IntConst)) {
      mode = wide ? Mode::LocalAdd64 : Mode::LocalAdd32;
      slot = static_cast<LocalVar*>(x)->slot;
      const uint64_t c = static_cast<uint64_t>(static_cast<IntConst*>(y)->v);
      v = static_cast<int64_t>(sub ? 0 - c : c);  // x - c is x + (-c) modulo 2^64
    }
  }
}

inline int64_t IntOperand::element(Run& r) const { return static_cast<VarIndex*>(node)->elementLeaf(r)->i; }

inline LvalueOperand::LvalueOperand(ExprNode* e) : node(e) {
  if (!e) return;
  if (typeid(*e) == typeid(LocalVar)) slot = static_cast<LocalVar*>(e)->slot;
  else if (typeid(*e) == typeid(VarIndex)) elem = static_cast<VarIndex*>(e);
}

inline Value* LvalueOperand::get(Run& r) const {
  if (slot >= 0) return &r.fp[slot];
  if (elem) return elem->elementLeaf(r);
  return node->lvalue(r);
}

struct StrIndex : ExprNode {  // reading s[i]
  ExprNodeP base, index;
  StrIndex(ExprNodeP b, ExprNodeP i) : base(std::move(b)), index(std::move(i)) {}
  int64_t evalInt(Run& r) override {
    int64_t i;
    if (base->isLvalue()) {
      Value* p = base->lvalue(r);
      i = index->evalInt(r);
      const std::string& s = strOf(p)->s;
      if (i < 0 || static_cast<uint64_t>(i) > s.size()) fail(fmtIndexError("string", i, s.size()));
      return static_cast<uint64_t>(i) == s.size() ? 0 : static_cast<signed char>(s[static_cast<size_t>(i)]);
    }
    std::string s;
    base->appendText(r, s);
    i = index->evalInt(r);
    if (i < 0 || static_cast<uint64_t>(i) > s.size()) fail(fmtIndexError("string", i, s.size()));
    return static_cast<uint64_t>(i) == s.size() ? 0 : static_cast<signed char>(s[static_cast<size_t>(i)]);
  }
};

// s[i] = c, s[i] op= c, ++s[i] ...: modifies one character of a string variable.
struct StrCharStore : ExprNode {
  ExprNodeP base, index, value;  // value may be null for ++/--
  Op op;
  bool plain;  // plain assignment
  int64_t delta = 0;
  bool post = false;
  StrCharStore(ExprNodeP b, ExprNodeP i, ExprNodeP v, Op o, bool p) : base(std::move(b)), index(std::move(i)), value(std::move(v)), op(o), plain(p) {}
  int64_t evalInt(Run& r) override {
    int64_t v = value ? value->evalInt(r) : 0;
    Value* p = base->lvalue(r);
    int64_t i = index->evalInt(r);
    if (i < 0 || static_cast<uint64_t>(i) >= strOf(p)->s.size()) fail(fmtIndexError("string", i, strOf(p)->s.size()));
    auto* so = ownString(p);
    char& c = so->s[static_cast<size_t>(i)];
    int64_t old = static_cast<signed char>(c);
    int64_t nv;
    if (!value) nv = wrapInt(Kind::Char, old + delta);
    else if (plain) nv = wrapInt(Kind::Char, v);
    else nv = wrapInt(Kind::Char, intOp(op, Kind::Int, old, v));
    c = static_cast<char>(nv);
    return (!value && post) ? old : nv;
  }
};

struct MemberNode : LvalueNode {
  ExprNodeP obj;
  int idx;
  MemberNode(ExprNodeP o, int i) : obj(std::move(o)), idx(i) {}
  Value holder;
  Value* lvalue(Run& r) override {
    RecObj* rec;
    if (obj->isLvalue()) {
      rec = static_cast<RecObj*>(obj->lvalue(r)->o);
    } else {
      holder = obj->evalValue(r);
      rec = static_cast<RecObj*>(holder.o);
    }
    if (!rec) fail("Nilai bukan struct, tidak punya field.");
    return &rec->f[static_cast<size_t>(idx)];
  }
};

// a[i] on an array of flat records: a value naming the record's cells, kept
// in the node and used at once (a field access, a copy, an assignment). The
// view does not own the array, so a finished function's array is freed when
// its variable goes, not when this node next runs.
struct FlatIndex : LvalueNode {
  ExprNodeP base, index;
  FlatIndex(ExprNodeP b, ExprNodeP i) : base(std::move(b)), index(std::move(i)) {}
  ~FlatIndex() override { view.o = nullptr; }
  FlatIndex(const FlatIndex&) = delete;
  FlatIndex& operator=(const FlatIndex&) = delete;
  Value holder, view;
  Value* lvalue(Run& r) override {
    ArrObj* a;
    if (base->isLvalue()) {
      a = static_cast<ArrObj*>(base->lvalue(r)->o);
    } else {
      holder = base->evalValue(r);
      a = static_cast<ArrObj*>(holder.o);
    }
    int64_t i = index->evalInt(r);
    if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
    if (i < 0 || static_cast<uint64_t>(i) >= a->count) fail(fmtIndexError("array", i, a->count));
    view.o = a;
    view.cell = a->bytes + static_cast<size_t>(i) * a->stride;
    return &view;
  }
};

// The reads of a packed field, for the nodes that name one.
struct PackedFieldNode : LvalueNode {
  Kind k;  // the field's (the node's type may be retagged wider)
  explicit PackedFieldNode(Kind kind) : k(kind) {}
  bool packs() const override { return true; }
  int64_t evalInt(Run& r) override { return loadInt(place(r)); }
  double evalReal(Run& r) override { return loadReal(place(r)); }
  Value evalValue(Run& r) override {
    if (isRealKind(k)) return Value::ofReal(evalReal(r));
    return Value::ofInt(evalInt(r));
  }
};

// A field of a flat record.
struct FlatField : PackedFieldNode {
  ExprNodeP obj;
  uint32_t offset;
  FlatField(ExprNodeP o, uint32_t off, Kind kind) : PackedFieldNode(kind), obj(std::move(o)), offset(off) {}
  Value holder;
  NumPlace place(Run& r) override {
    Value* rec;
    if (obj->isLvalue()) {
      rec = obj->lvalue(r);
    } else {
      holder = obj->evalValue(r);
      rec = &holder;
    }
    if (!rec->o) fail("Nilai bukan struct, tidak punya field.");
    return NumPlace{rec->cell + offset, rec->o, k};
  }
};

// a[i].x where a is a local or global array of flat records: the hot path.
struct FlatVarField final : PackedFieldNode {
  int slot;
  bool global;
  uint32_t offset;
  ExprNodeP index;
  IntOperand oi;
  FlatVarField(int s, bool g, uint32_t off, Kind kind, ExprNodeP i)
      : PackedFieldNode(kind), slot(s), global(g), offset(off), index(std::move(i)), oi(index.get()) {}
  [[gnu::always_inline]] uint8_t* field(Run& r, ArrObj*& a) {
    a = static_cast<ArrObj*>((global ? r.globals[static_cast<size_t>(slot)] : r.fp[slot]).o);
    int64_t i = oi.get(r);
    if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
    if (static_cast<uint64_t>(i) >= a->count) fail(fmtIndexError("array", i, a->count));
    return a->bytes + static_cast<size_t>(i) * a->stride + offset;
  }
  NumPlace place(Run& r) override {
    ArrObj* a;
    uint8_t* p = field(r, a);
    return NumPlace{p, a, k};
  }
  int64_t evalInt(Run& r) override {
    ArrObj* a;
    return loadPackedInt(field(r, a), k);
  }
  double evalReal(Run& r) override {
    ArrObj* a;
    return loadPackedReal(field(r, a), k);
  }
};

inline AssignIntPacked::AssignIntPacked(ExprNodeP t0, ExprNodeP v) : target(std::move(t0)), value(std::move(v)), ov(value.get()) {
  if (typeid(*target) == typeid(FlatVarField)) field = static_cast<FlatVarField*>(target.get());
}

inline int64_t AssignIntPacked::apply(Run& r) {
  const int64_t v = ov.get(r);
  if (field) {
    ArrObj* a;
    storePackedInt(field->field(r, a), field->k, v);
  } else {
    storeInt(target->place(r), v);
  }
  return v;
}

// Reads the text of a char array (up to its NUL) or of a string value.
struct TextOf : ExprNode {
  ExprNodeP a;
  explicit TextOf(ExprNodeP x) : a(std::move(x)) {}
  void appendText(Run& r, std::string& out) override { a->appendText(r, out); }
};


// ------------------------------------------------------------ initialisers

// A compiled initialiser: an expression already converted to the target type,
// or a brace list of initialisers.
struct InitNode {
  ExprNodeP e;
  std::vector<std::unique_ptr<InitNode>> items;
  bool isList = false;
};

// Builds the default value of a type (zeros, empty strings, records with their
// constructors when runCtor is set); `dims` gives run-time array lengths.
Value makeValue(Run& r, const CType* t, const int64_t* dims, int ndims, bool runCtor);
// A new flat record of type t, its fields zero.
Value makeFlatRecord(const CType* t);
void applyInit(Run& r, Value& target, const CType* t, InitNode* init);

// ------------------------------------------------------------ calls

struct CallNode : ExprNode {
  FuncInfo* f = nullptr;
  std::vector<ExprNodeP> args;
  ExprNodeP obj;            // methods: the object (null: the current object)
  bool selfCall = false;
  // A plain function of numbers (no object, every parameter a number passed
  // by value, a number or nothing returned) is called directly with its
  // frame on the native stack; decided at the first call, once every
  // function's parameters have their slots.
  int8_t direct = -1;
  // The arguments of a direct call: where each goes and how it is read.
  struct DirectArg {
    IntOperand op;
    int slot;
    bool real;
  };
  std::vector<DirectArg> directArgs;
  Value invoke(Run& r);
  bool callsDirect();
  // Runs the call directly; its result (a number) is left in r.ret.
  void callDirect(Run& r);
  int64_t evalInt(Run& r) override {
    if (direct > 0 || (direct < 0 && callsDirect())) {
      callDirect(r);
      return r.ret.i;
    }
    return invoke(r).i;
  }
  double evalReal(Run& r) override {
    if (direct > 0 || (direct < 0 && callsDirect())) {
      callDirect(r);
      return r.ret.d;
    }
    return invoke(r).d;
  }
  Value evalValue(Run& r) override {
    if (direct > 0 || (direct < 0 && callsDirect())) {
      callDirect(r);
      Value v;
      v.i = r.ret.i;
      return v;
    }
    return invoke(r);
  }
};

// A C++ constructor call used as a value: Point(1, 2).
struct CtorNode : ExprNode {
  FuncInfo* f = nullptr;  // null: no constructor
  std::vector<ExprNodeP> args;
  Value evalValue(Run& r) override;
};

Value callFunction(Run& r, FuncInfo* f, std::vector<ExprNodeP>& args, Value* self);

// ------------------------------------------------------------ statements

struct Block : StmtNode {
  std::vector<StmtNodeP> s;
  Flow exec(Run& r) override {
    for (auto& st : s) {
      Flow f = st->exec(r);
      if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
  }
};

struct ExprStmt final : StmtNode {
  Discard e;
  explicit ExprStmt(ExprNodeP x) : e(std::move(x)) {}
  Flow exec(Run& r) override {
    e.run(r);
    return Flow::Normal;
  }
};

// A statement of one integer node of a known (final) class, called without
// a second dispatch: i++, s += i, x = y.
template <class N>
struct DirectStmt final : StmtNode {
  std::unique_ptr<N> n;
  explicit DirectStmt(std::unique_ptr<N> x) : n(std::move(x)) {}
  Flow exec(Run& r) override {
    n->apply(r);
    return Flow::Normal;
  }
};

// The statement evaluating `e` for its effects.
StmtNodeP exprStatement(ExprNodeP e);

// A loop or branch condition: an integer comparison is called without a dispatch.
struct Condition {
  ExprNodeP e;
  CmpInt* cmp = nullptr;
  Condition() = default;
  explicit Condition(ExprNodeP x) : e(std::move(x)) {
    if (e && typeid(*e) == typeid(CmpInt)) cmp = static_cast<CmpInt*>(e.get());
  }
  explicit operator bool() const { return e != nullptr; }
  [[gnu::always_inline]] bool holds(Run& r) const { return cmp ? cmp->test(r) : e->evalInt(r) != 0; }
};

struct IfStmt final : StmtNode {
  Condition c;
  StmtNodeP a, b;
  Flow exec(Run& r) override {
    if (c.holds(r)) return a->exec(r);
    if (b) return b->exec(r);
    return Flow::Normal;
  }
};

[[noreturn]] void loopTooLong();

struct WhileStmt final : StmtNode {
  Condition c;
  StmtNodeP body;
  Flow exec(Run& r) override {
    while (c.holds(r)) {
      if (r.outOfTime()) [[unlikely]] loopTooLong();
      Flow f = body->exec(r);
      if (f == Flow::Break) break;
      if (f == Flow::Return) return f;
    }
    return Flow::Normal;
  }
};

struct DoWhileStmt : StmtNode {
  ExprNodeP c;
  StmtNodeP body;
  Flow exec(Run& r) override {
    do {
      if (r.outOfTime()) [[unlikely]] loopTooLong();
      Flow f = body->exec(r);
      if (f == Flow::Break) break;
      if (f == Flow::Return) return f;
    } while (c->evalInt(r));
    return Flow::Normal;
  }
};

struct ForStmt final : StmtNode {
  StmtNodeP init;
  Condition c;
  StmtNodeP step;
  StmtNodeP body;
  Flow exec(Run& r) override {
    if (init) init->exec(r);
    while (!c || c.holds(r)) {
      if (r.outOfTime()) [[unlikely]] loopTooLong();
      Flow f = body->exec(r);
      if (f == Flow::Break) break;
      if (f == Flow::Return) return f;
      if (step) step->exec(r);
    }
    return Flow::Normal;
  }
};

struct SwitchStmt : StmtNode {
  ExprNodeP subject;
  std::vector<ExprNodeP> values;     // per case; null for default
  std::vector<size_t> entry;   // first statement of each case
  std::vector<StmtNodeP> body;
  Flow exec(Run& r) override {
    int64_t v = subject->evalInt(r);
    size_t start = body.size() + 1;
    for (size_t k = 0; k < values.size(); ++k)
      if (values[k] && values[k]->evalInt(r) == v) {
        start = entry[k];
        break;
      }
    if (start > body.size())
      for (size_t k = 0; k < values.size(); ++k)
        if (!values[k]) {
          start = entry[k];
          break;
        }
    if (start > body.size()) return Flow::Normal;
    for (size_t k = start; k < body.size(); ++k) {
      Flow f = body[k]->exec(r);
      if (f == Flow::Break) break;
      if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
  }
};

struct BreakStmt : StmtNode {
  Flow exec(Run&) override { return Flow::Break; }
};
struct ContinueStmt : StmtNode {
  Flow exec(Run&) override { return Flow::Continue; }
};

struct ReturnStmt : StmtNode {
  ExprNodeP v;
  Kind k = Kind::Void;
  const CType* t = nullptr;
  Flow exec(Run& r) override;
};

struct DeclStmt : StmtNode {
  bool global = false;
  int slot = 0;
  const CType* t = nullptr;
  bool isRef = false;
  std::vector<ExprNodeP> dims;          // run-time lengths (null: taken from the type)
  std::unique_ptr<InitNode> init;
  bool ctorCall = false;
  bool share = false;  // a pointer initialised from an array shares it
  bool scalarInt = false;  // a local integer with an initialising expression
  IntOperand initOp;       // that expression
  FuncInfo* ctor = nullptr;
  std::vector<ExprNodeP> ctorArgs;
  ExprNodeP refTarget;
  Flow exec(Run& r) override;
};

// ------------------------------------------------------------ input and output (c_stdio.cpp)

// The next character of the standard input, or -1 (and the input marked as
// exhausted) at its end.
int readChar(Run& r);

// The text printf writes for args[first] (the format) and the values after it.
std::string formatPrintf(Run& r, const std::vector<ExprNodeP>& args, size_t first);

struct PrintfNode : ExprNode {
  std::vector<ExprNodeP> args;
  int64_t evalInt(Run& r) override;
};

// sprintf(buffer, format, ...) and snprintf(buffer, size, format, ...): the
// text goes into a char array; the value is the length of the whole text.
struct SprintfNode : ExprNode {
  ExprNodeP dest;               // a char array variable
  ExprNodeP size;               // snprintf's size; null for sprintf
  std::vector<ExprNodeP> args;  // [0] the format, then the values
  int64_t evalInt(Run& r) override;
};

struct ScanfNode : ExprNode {
  std::vector<ExprNodeP> args;  // [0] format, then targets (lvalues)
  int64_t evalInt(Run& r) override;
};

// What one `<<` of an output stream writes or sets.
enum class StreamManip : uint8_t {
  None,  // a value: `right` is written
  Endl, Fixed, SetPrecision, SetWidth, Left, Right, BoolAlpha, NoBoolAlpha, Flush, DefaultFloat, SetFill
};

struct CoutNode : ExprNode {  // stream << value
  ExprNodeP left, right;  // right: the value, or the manipulator's argument
  StreamManip manip = StreamManip::None;
  Value evalValue(Run& r) override;
  int64_t evalInt(Run& r) override {
    evalValue(r);
    return 1;
  }
};

struct CinNode : ExprNode {  // stream >> target
  ExprNodeP left, target;
  Value evalValue(Run& r) override;
  int64_t evalInt(Run& r) override {
    evalValue(r);
    return !r.cinFail;
  }
};

struct StreamNode : ExprNode {  // cout, cin as values
  Value evalValue(Run&) override { return Value(); }
  int64_t evalInt(Run& r) override { return t->k == Kind::IStream ? !r.cinFail : 1; }
};

// A call of a built-in function or method (c_builtins.h): its arguments,
// already typed, and the function of its row that runs it.
struct BuiltinNode;
using BuiltinRun = Value (*)(BuiltinNode& call, Run& r);

struct BuiltinNode : ExprNode {
  BuiltinRun run = nullptr;
  std::vector<ExprNodeP> args;
  ExprNode* arg(size_t k) const { return args[k].get(); }
  int64_t evalInt(Run& r) override;
  double evalReal(Run& r) override;
  Value evalValue(Run& r) override { return run(*this, r); }
  void appendText(Run& r, std::string& out) override;
};

}  // namespace cinterp
