#pragma once
// Executable nodes of the C/C++ interpreter. The compiler picks a node class
// per static type, so the hot paths (integer and real arithmetic, variable
// access, loops) run without lookups or allocation.

#include "services/runners/c/c_runtime.h"

#include <cmath>
#include <cstring>

namespace cinterp {

using XEP = std::unique_ptr<XE>;
using XSP = std::unique_ptr<XS>;

std::string fmtIndexError(const char* what, int64_t idx, size_t len);

// ------------------------------------------------------------ constants

struct IntConst : XE {
  int64_t v;
  explicit IntConst(int64_t x) : v(x) {}
  int64_t ei(Run&) override { return v; }
};

struct RealConst : XE {
  double v;
  explicit RealConst(double x) : v(x) {}
  double ed(Run&) override { return v; }
};

struct StrConst : XE {
  Value v;
  explicit StrConst(std::string s) : v(new StrObj(std::move(s))) {}
  Value ev(Run&) override { return v; }
  void es(Run&, std::string& out) override { out += static_cast<StrObj*>(v.o)->s; }
};

// ------------------------------------------------------------ variables

// Lvalue nodes derive every read from lv().
struct LVNode : XE {
  bool isLV() const override { return true; }
  int64_t ei(Run& r) override { return lv(r)->i; }
  double ed(Run& r) override { return lv(r)->d; }
  Value ev(Run& r) override { return *lv(r); }
};

struct LocalVar : LVNode {
  int slot;
  explicit LocalVar(int s) : slot(s) {}
  Value* lv(Run& r) override { return &r.fp[slot]; }
  int64_t ei(Run& r) override { return r.fp[slot].i; }
  double ed(Run& r) override { return r.fp[slot].d; }
};

struct LocalRef : LVNode {
  int slot;
  explicit LocalRef(int s) : slot(s) {}
  Value* lv(Run& r) override { return r.fp[slot].ref; }
};

struct GlobalVar : LVNode {
  int slot;
  explicit GlobalVar(int s) : slot(s) {}
  Value* lv(Run& r) override { return &r.globals[static_cast<size_t>(slot)]; }
};

struct SelfField : LVNode {
  int idx;
  explicit SelfField(int i) : idx(i) {}
  Value* lv(Run& r) override { return &static_cast<RecObj*>(r.self->o)->f[static_cast<size_t>(idx)]; }
};

struct ThisNode : LVNode {
  Value* lv(Run& r) override { return r.self; }
};

// ------------------------------------------------------------ conversions

struct CastInt : XE {  // integer -> integer of another width
  XEP a;
  K k;
  CastInt(XEP x, K kind) : a(std::move(x)), k(kind) {}
  int64_t ei(Run& r) override { return wrapInt(k, a->ei(r)); }
};

struct IntToReal : XE {
  XEP a;
  K from;
  bool toFloat;
  IntToReal(XEP x, K f, bool fl) : a(std::move(x)), from(f), toFloat(fl) {}
  double ed(Run& r) override {
    double d = toReal(from, a->ei(r));
    return toFloat ? static_cast<double>(static_cast<float>(d)) : d;
  }
};

struct RealToInt : XE {
  XEP a;
  K k;
  RealToInt(XEP x, K kind) : a(std::move(x)), k(kind) {}
  int64_t ei(Run& r) override { return realToInt(a->ed(r), k); }
};

struct RealToBool : XE {
  XEP a;
  explicit RealToBool(XEP x) : a(std::move(x)) {}
  int64_t ei(Run& r) override { return a->ed(r) != 0.0; }
};

struct RealToFloat : XE {
  XEP a;
  explicit RealToFloat(XEP x) : a(std::move(x)) {}
  double ed(Run& r) override { return static_cast<double>(static_cast<float>(a->ed(r))); }
};

// A char array or a char read as text (for string contexts).
struct ArrToStr : XE {
  XEP a;
  explicit ArrToStr(XEP x) : a(std::move(x)) {}
  Value ev(Run& r) override {
    std::string s;
    a->es(r, s);
    return Value(new StrObj(std::move(s)));
  }
  void es(Run& r, std::string& out) override { a->es(r, out); }
};

struct CharToStr : XE {
  XEP a;
  explicit CharToStr(XEP x) : a(std::move(x)) {}
  Value ev(Run& r) override { return Value(new StrObj(std::string(1, static_cast<char>(a->ei(r))))); }
  void es(Run& r, std::string& out) override { out += static_cast<char>(a->ei(r)); }
};

// ------------------------------------------------------------ arithmetic

enum class Op : uint8_t { Add, Sub, Mul, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Gt, Le, Ge };

int64_t intOp(Op op, K k, int64_t a, int64_t b);
double realOp(Op op, double a, double b);

struct BinI : XE {
  XEP a, b;
  Op op;
  K k;
  BinI(Op o, XEP x, XEP y, K kind) : a(std::move(x)), b(std::move(y)), op(o), k(kind) {}
  int64_t ei(Run& r) override {
    int64_t x = a->ei(r);
    int64_t y = b->ei(r);
    switch (op) {  // the common cases inline
      case Op::Add: return wrapInt(k, static_cast<int64_t>(static_cast<uint64_t>(x) + static_cast<uint64_t>(y)));
      case Op::Sub: return wrapInt(k, static_cast<int64_t>(static_cast<uint64_t>(x) - static_cast<uint64_t>(y)));
      case Op::Mul: return wrapInt(k, static_cast<int64_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(y)));
      default: return intOp(op, k, x, y);
    }
  }
};

// Comparison of two integers of kind k (signed or unsigned 64-bit view).
struct CmpI : XE {
  XEP a, b;
  Op op;
  bool uns;
  CmpI(Op o, XEP x, XEP y, bool u) : a(std::move(x)), b(std::move(y)), op(o), uns(u) {}
  int64_t ei(Run& r) override {
    int64_t x = a->ei(r);
    int64_t y = b->ei(r);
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

struct BinD : XE {
  XEP a, b;
  Op op;
  bool toFloat;
  BinD(Op o, XEP x, XEP y, bool f) : a(std::move(x)), b(std::move(y)), op(o), toFloat(f) {}
  double ed(Run& r) override {
    double x = a->ed(r);
    double y = b->ed(r);
    double v = realOp(op, x, y);
    return toFloat ? static_cast<double>(static_cast<float>(v)) : v;
  }
};

struct CmpD : XE {
  XEP a, b;
  Op op;
  CmpD(Op o, XEP x, XEP y) : a(std::move(x)), b(std::move(y)), op(o) {}
  int64_t ei(Run& r) override {
    double x = a->ed(r);
    double y = b->ed(r);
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

struct CmpS : XE {
  XEP a, b;
  Op op;
  CmpS(Op o, XEP x, XEP y) : a(std::move(x)), b(std::move(y)), op(o) {}
  int64_t ei(Run& r) override {
    std::string x, y;
    a->es(r, x);
    b->es(r, y);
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

struct Concat : XE {
  XEP a, b;
  Concat(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  void es(Run& r, std::string& out) override {
    a->es(r, out);
    b->es(r, out);
    if (out.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
  }
  Value ev(Run& r) override {
    auto* s = new StrObj();
    Value v(s);
    es(r, s->s);
    return v;
  }
};

struct AndNode : XE {
  XEP a, b;
  AndNode(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  int64_t ei(Run& r) override { return a->ei(r) != 0 && b->ei(r) != 0; }
};

struct OrNode : XE {
  XEP a, b;
  OrNode(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  int64_t ei(Run& r) override { return a->ei(r) != 0 || b->ei(r) != 0; }
};

struct NotNode : XE {
  XEP a;
  explicit NotNode(XEP x) : a(std::move(x)) {}
  int64_t ei(Run& r) override { return a->ei(r) == 0; }
};

struct NegI : XE {
  XEP a;
  K k;
  NegI(XEP x, K kind) : a(std::move(x)), k(kind) {}
  int64_t ei(Run& r) override { return wrapInt(k, static_cast<int64_t>(0 - static_cast<uint64_t>(a->ei(r)))); }
};

struct NegD : XE {
  XEP a;
  explicit NegD(XEP x) : a(std::move(x)) {}
  double ed(Run& r) override { return -a->ed(r); }
};

struct BitNot : XE {
  XEP a;
  K k;
  BitNot(XEP x, K kind) : a(std::move(x)), k(kind) {}
  int64_t ei(Run& r) override { return wrapInt(k, ~a->ei(r)); }
};

struct Ternary : XE {
  XEP c, a, b;
  Ternary(XEP x, XEP y, XEP z) : c(std::move(x)), a(std::move(y)), b(std::move(z)) {}
  int64_t ei(Run& r) override { return c->ei(r) ? a->ei(r) : b->ei(r); }
  double ed(Run& r) override { return c->ei(r) ? a->ed(r) : b->ed(r); }
  Value ev(Run& r) override { return c->ei(r) ? a->ev(r) : b->ev(r); }
  void es(Run& r, std::string& out) override { c->ei(r) ? a->es(r, out) : b->es(r, out); }
};

struct Comma : XE {
  XEP a, b;
  Comma(XEP x, XEP y) : a(std::move(x)), b(std::move(y)) {}
  void drop(Run& r);
  int64_t ei(Run& r) override { drop(r); return b->ei(r); }
  double ed(Run& r) override { drop(r); return b->ed(r); }
  Value ev(Run& r) override { drop(r); return b->ev(r); }
  void es(Run& r, std::string& out) override { drop(r); b->es(r, out); }
};

// Evaluates any node for its effects.
void evalDiscard(XE* e, Run& r);

// ------------------------------------------------------------ assignment

struct AssignI : XE {
  XEP target, value;
  AssignI(XEP t0, XEP v) : target(std::move(t0)), value(std::move(v)) {}
  int64_t ei(Run& r) override {
    int64_t v = value->ei(r);
    target->lv(r)->i = v;
    return v;
  }
};

struct AssignD : XE {
  XEP target, value;
  AssignD(XEP t0, XEP v) : target(std::move(t0)), value(std::move(v)) {}
  double ed(Run& r) override {
    double v = value->ed(r);
    target->lv(r)->d = v;
    return v;
  }
};

void storeString(Value* p, std::string&& s);

struct AssignS : XE {
  XEP target, value;
  AssignS(XEP t0, XEP v) : target(std::move(t0)), value(std::move(v)) {}
  Value ev(Run& r) override {
    std::string s;
    value->es(r, s);
    Value* p = target->lv(r);
    storeString(p, std::move(s));
    return *p;
  }
  void es(Run& r, std::string& out) override {
    Value v = ev(r);
    out += static_cast<StrObj*>(v.o)->s;
  }
};

Value deepCopy(const Value& v, const CType* t);

struct AssignRec : XE {
  XEP target, value;
  AssignRec(XEP t0, XEP v) : target(std::move(t0)), value(std::move(v)) {}
  Value ev(Run& r) override {
    Value v = deepCopy(value->ev(r), t);
    Value* p = target->lv(r);
    *p = v;
    return v;
  }
};

// a op= b for integer targets; the arithmetic runs in kind `ck`, then wraps to `tk`.
struct CompoundI : XE {
  XEP target, value;
  Op op;
  K ck, tk;
  CompoundI(Op o, XEP t0, XEP v, K c, K tkind) : target(std::move(t0)), value(std::move(v)), op(o), ck(c), tk(tkind) {}
  int64_t ei(Run& r) override {
    Value* p = target->lv(r);
    int64_t y = value->ei(r);
    int64_t x = wrapInt(ck, p->i);
    int64_t res = wrapInt(tk, intOp(op, ck, x, y));
    p->i = res;
    return res;
  }
};

// a op= b where the arithmetic is real (target int or real).
struct CompoundD : XE {
  XEP target, value;
  Op op;
  K tk;
  bool floatMath;
  CompoundD(Op o, XEP t0, XEP v, K tkind, bool f) : target(std::move(t0)), value(std::move(v)), op(o), tk(tkind), floatMath(f) {}
  double apply(Run& r, Value* p) {
    double x = isRealK(tk) ? p->d : toReal(tk, p->i);
    double y = value->ed(r);
    double v = realOp(op, x, y);
    if (floatMath || tk == K::Float) v = static_cast<double>(static_cast<float>(v));
    if (isRealK(tk)) {
      p->d = v;
    } else {
      p->i = realToInt(v, tk);
    }
    return v;
  }
  double ed(Run& r) override { return apply(r, target->lv(r)); }
  int64_t ei(Run& r) override {
    Value* p = target->lv(r);
    apply(r, p);
    return p->i;
  }
};

struct AppendS : XE {  // s += text
  XEP target, value;
  AppendS(XEP t0, XEP v) : target(std::move(t0)), value(std::move(v)) {}
  Value ev(Run& r) override {
    std::string s;
    value->es(r, s);
    Value* p = target->lv(r);
    auto* so = strOf(p);
    if (so->rc > 1) {
      auto* copy = new StrObj(so->s);
      *p = Value(copy);
      so = copy;
    }
    so->s += s;
    if (so->s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
    return *p;
  }
  void es(Run& r, std::string& out) override {
    Value v = ev(r);
    out += static_cast<StrObj*>(v.o)->s;
  }
};

struct IncDecI : XE {
  XEP target;
  int64_t delta;
  bool post;
  K k;
  IncDecI(XEP t0, int64_t d, bool p, K kind) : target(std::move(t0)), delta(d), post(p), k(kind) {}
  int64_t ei(Run& r) override {
    Value* p = target->lv(r);
    int64_t old = p->i;
    int64_t nv = wrapInt(k, static_cast<int64_t>(static_cast<uint64_t>(old) + static_cast<uint64_t>(delta)));
    p->i = nv;
    return post ? old : nv;
  }
};

struct IncDecD : XE {
  XEP target;
  double delta;
  bool post;
  bool isFloat;
  IncDecD(XEP t0, double d, bool p, bool f) : target(std::move(t0)), delta(d), post(p), isFloat(f) {}
  double ed(Run& r) override {
    Value* p = target->lv(r);
    double old = p->d;
    double nv = old + delta;
    if (isFloat) nv = static_cast<double>(static_cast<float>(nv));
    p->d = nv;
    return post ? old : nv;
  }
};

// ------------------------------------------------------------ indexing and members

struct IndexNode : LVNode {
  XEP base, index;
  IndexNode(XEP b, XEP i) : base(std::move(b)), index(std::move(i)) {}
  Value holder;  // keeps a temporary base alive (not re-entrant; only for non-lvalue bases)
  Value* lv(Run& r) override {
    ArrObj* a;
    if (base->isLV()) {
      a = static_cast<ArrObj*>(base->lv(r)->o);
    } else {
      holder = base->ev(r);
      a = static_cast<ArrObj*>(holder.o);
    }
    int64_t i = index->ei(r);
    if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
    if (i < 0 || static_cast<uint64_t>(i) >= a->v.size()) fail(fmtIndexError("array", i, a->v.size()));
    return &a->v[static_cast<size_t>(i)];
  }
  int64_t ei(Run& r) override { return lv(r)->i; }
  double ed(Run& r) override { return lv(r)->d; }
};

// a[i] where a is a local or global array variable: the hot path of loops.
struct VarIndex : LVNode {
  int slot;
  bool global;
  XEP index;
  VarIndex(int s, bool g, XEP i) : slot(s), global(g), index(std::move(i)) {}
  Value* lv(Run& r) override {
    auto* a = static_cast<ArrObj*>((global ? r.globals[static_cast<size_t>(slot)] : r.fp[slot]).o);
    int64_t i = index->ei(r);
    if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
    if (static_cast<uint64_t>(i) >= a->v.size()) fail(fmtIndexError("array", i, a->v.size()));
    return &a->v[static_cast<size_t>(i)];
  }
  int64_t ei(Run& r) override { return lv(r)->i; }
  double ed(Run& r) override { return lv(r)->d; }
};

struct StrIndex : XE {  // reading s[i]
  XEP base, index;
  StrIndex(XEP b, XEP i) : base(std::move(b)), index(std::move(i)) {}
  int64_t ei(Run& r) override {
    int64_t i;
    if (base->isLV()) {
      Value* p = base->lv(r);
      i = index->ei(r);
      const std::string& s = strOf(p)->s;
      if (i < 0 || static_cast<uint64_t>(i) > s.size()) fail(fmtIndexError("string", i, s.size()));
      return static_cast<uint64_t>(i) == s.size() ? 0 : static_cast<signed char>(s[static_cast<size_t>(i)]);
    }
    std::string s;
    base->es(r, s);
    i = index->ei(r);
    if (i < 0 || static_cast<uint64_t>(i) > s.size()) fail(fmtIndexError("string", i, s.size()));
    return static_cast<uint64_t>(i) == s.size() ? 0 : static_cast<signed char>(s[static_cast<size_t>(i)]);
  }
};

// s[i] = c, s[i] op= c, ++s[i] ...: modifies one character of a string variable.
struct StrCharStore : XE {
  XEP base, index, value;  // value may be null for ++/--
  Op op;
  bool plain;  // plain assignment
  int64_t delta = 0;
  bool post = false;
  StrCharStore(XEP b, XEP i, XEP v, Op o, bool p) : base(std::move(b)), index(std::move(i)), value(std::move(v)), op(o), plain(p) {}
  int64_t ei(Run& r) override {
    int64_t v = value ? value->ei(r) : 0;
    Value* p = base->lv(r);
    int64_t i = index->ei(r);
    auto* so = strOf(p);
    if (i < 0 || static_cast<uint64_t>(i) >= so->s.size()) fail(fmtIndexError("string", i, so->s.size()));
    if (so->rc > 1) {
      auto* copy = new StrObj(so->s);
      *p = Value(copy);
      so = copy;
    }
    char& c = so->s[static_cast<size_t>(i)];
    int64_t old = static_cast<signed char>(c);
    int64_t nv;
    if (!value) nv = wrapInt(K::Char, old + delta);
    else if (plain) nv = wrapInt(K::Char, v);
    else nv = wrapInt(K::Char, intOp(op, K::Int, old, v));
    c = static_cast<char>(nv);
    return (!value && post) ? old : nv;
  }
};

struct MemberNode : LVNode {
  XEP obj;
  int idx;
  MemberNode(XEP o, int i) : obj(std::move(o)), idx(i) {}
  Value holder;
  Value* lv(Run& r) override {
    RecObj* rec;
    if (obj->isLV()) {
      rec = static_cast<RecObj*>(obj->lv(r)->o);
    } else {
      holder = obj->ev(r);
      rec = static_cast<RecObj*>(holder.o);
    }
    if (!rec) fail("Nilai bukan struct, tidak punya field.");
    return &rec->f[static_cast<size_t>(idx)];
  }
};

// Reads the text of a char array (up to its NUL) or of a string value.
struct TextOf : XE {
  XEP a;
  explicit TextOf(XEP x) : a(std::move(x)) {}
  void es(Run& r, std::string& out) override { a->es(r, out); }
};


// ------------------------------------------------------------ initialisers

// A compiled initialiser: an expression already converted to the target type,
// or a brace list of initialisers.
struct InitNode {
  XEP e;
  std::vector<std::unique_ptr<InitNode>> items;
  bool isList = false;
};

// Builds the default value of a type (zeros, empty strings, records with their
// constructors when runCtor is set); `dims` gives run-time array lengths.
Value makeValue(Run& r, const CType* t, const int64_t* dims, int ndims, bool runCtor);
void applyInit(Run& r, Value& target, const CType* t, InitNode* init);

// ------------------------------------------------------------ calls

struct CallNode : XE {
  FuncInfo* f = nullptr;
  std::vector<XEP> args;
  XEP obj;            // methods: the object (null: the current object)
  bool selfCall = false;
  Value invoke(Run& r);
  int64_t ei(Run& r) override { return invoke(r).i; }
  double ed(Run& r) override { return invoke(r).d; }
  Value ev(Run& r) override { return invoke(r); }
};

// A C++ constructor call used as a value: Point(1, 2).
struct CtorNode : XE {
  FuncInfo* f = nullptr;  // null: no constructor
  std::vector<XEP> args;
  Value ev(Run& r) override;
};

Value callFunction(Run& r, FuncInfo* f, std::vector<XEP>& args, Value* self);

// ------------------------------------------------------------ statements

struct Block : XS {
  std::vector<XSP> s;
  Flow exec(Run& r) override {
    for (auto& st : s) {
      Flow f = st->exec(r);
      if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
  }
};

struct ExprStmt : XS {
  XEP e;
  Flow exec(Run& r) override {
    evalDiscard(e.get(), r);
    return Flow::Normal;
  }
};

struct IfS : XS {
  XEP c;
  XSP a, b;
  Flow exec(Run& r) override {
    if (c->ei(r)) return a->exec(r);
    if (b) return b->exec(r);
    return Flow::Normal;
  }
};

[[noreturn]] void loopTooLong();

struct WhileS : XS {
  XEP c;
  XSP body;
  Flow exec(Run& r) override {
    int64_t n = 0;
    while (c->ei(r)) {
      if (n > kMaxLoop) loopTooLong();
      ++n;
      Flow f = body->exec(r);
      if (f == Flow::Break) break;
      if (f == Flow::Return) return f;
    }
    return Flow::Normal;
  }
};

struct DoS : XS {
  XEP c;
  XSP body;
  Flow exec(Run& r) override {
    int64_t n = 0;
    do {
      if (n > kMaxLoop) loopTooLong();
      ++n;
      Flow f = body->exec(r);
      if (f == Flow::Break) break;
      if (f == Flow::Return) return f;
    } while (c->ei(r));
    return Flow::Normal;
  }
};

struct ForS : XS {
  XSP init;
  XEP c, step;
  XSP body;
  Flow exec(Run& r) override {
    if (init) init->exec(r);
    int64_t n = 0;
    while (!c || c->ei(r)) {
      if (n > kMaxLoop) loopTooLong();
      ++n;
      Flow f = body->exec(r);
      if (f == Flow::Break) break;
      if (f == Flow::Return) return f;
      if (step) evalDiscard(step.get(), r);
    }
    return Flow::Normal;
  }
};

struct SwitchS : XS {
  XEP subject;
  std::vector<XEP> values;     // per case; null for default
  std::vector<size_t> entry;   // first statement of each case
  std::vector<XSP> body;
  Flow exec(Run& r) override {
    int64_t v = subject->ei(r);
    size_t start = body.size() + 1;
    for (size_t k = 0; k < values.size(); ++k)
      if (values[k] && values[k]->ei(r) == v) {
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

struct BreakS : XS {
  Flow exec(Run&) override { return Flow::Break; }
};
struct ContinueS : XS {
  Flow exec(Run&) override { return Flow::Continue; }
};

struct ReturnS : XS {
  XEP v;
  K k = K::Void;
  const CType* t = nullptr;
  Flow exec(Run& r) override;
};

struct DeclS : XS {
  bool global = false;
  int slot = 0;
  const CType* t = nullptr;
  bool isRef = false;
  std::vector<XEP> dims;          // run-time lengths (null: taken from the type)
  std::unique_ptr<InitNode> init;
  bool ctorCall = false;
  bool share = false;  // a pointer initialised from an array shares it
  FuncInfo* ctor = nullptr;
  std::vector<XEP> ctorArgs;
  XEP refTarget;
  Flow exec(Run& r) override;
};

// ------------------------------------------------------------ input and output

struct PrintfNode : XE {
  std::vector<XEP> args;
  int64_t ei(Run& r) override;
};

struct ScanfNode : XE {
  std::vector<XEP> args;  // [0] format, then targets (lvalues)
  int64_t ei(Run& r) override;
};

struct CoutNode : XE {  // stream << value
  XEP left, right;
  int manip = 0;  // 0 value, 1 endl, 2 fixed, 3 setprecision, 4 setw, 5 left, 6 right, 7 boolalpha, 8 noboolalpha, 9 flush, 10 scientific/defaultfloat, 11 setfill
  Value ev(Run& r) override;
  int64_t ei(Run& r) override {
    ev(r);
    return 1;
  }
};

struct CinNode : XE {  // stream >> target
  XEP left, target;
  Value ev(Run& r) override;
  int64_t ei(Run& r) override {
    ev(r);
    return !r.cinFail;
  }
};

struct StreamNode : XE {  // cout, cin as values
  Value ev(Run&) override { return Value(); }
  int64_t ei(Run& r) override { return t->k == K::IStream ? !r.cinFail : 1; }
};

// Other built-in functions, by number.
enum class BI : uint8_t {
  Puts, Putchar, Getchar, Strlen, Strcpy, Strcmp, Strcat, Strncpy, Pow, Sqrt, AbsI, AbsD,
  Floor, Ceil, Round, Trunc, Min, Max, Atoi, Atof, Exit, ToUpper, ToLower, IsDigit, IsAlpha,
  IsAlnum, IsSpace, IsUpper, IsLower, IsPunct, Sin, Cos, Tan, Log, Log10, Exp, Swap, Getline, Rand,
  Srand, NoOp, StrLen, StrEmpty, StrSubstr, StrPushBack, StrPopBack, StrAt, StrFind, StrAppend,
  StrClear, CinIgnore, Gets, Fgets, Fmod, Atan, Asin, Acos, Atan2, Cbrt, Hypot, Time,
  ToStringI, ToStringD, Stoi, Stod, Sort
};

struct BuiltinNode : XE {
  BI id;
  std::vector<XEP> args;
  Value call(Run& r);
  int64_t ei(Run& r) override;
  double ed(Run& r) override;
  Value ev(Run& r) override { return call(r); }
  void es(Run& r, std::string& out) override;
};

}  // namespace cinterp
