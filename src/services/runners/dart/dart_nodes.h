#pragma once
// Executable nodes of the Dart interpreter. The compiler (dart_compile.cpp)
// builds them with every name already resolved: a local is a frame slot
// (`hops` frames out for a closure's captured variable), a top-level
// variable a global slot, a member access a name with a one-entry cache of
// the class it last saw. The hot paths (ints, locals, calls of known
// functions) run inline here; the rest lives in dart_exec.cpp.

#include <cmath>

#include "services/dart/dart_ast.h"
#include "services/runners/dart/dart_rt.h"

namespace dartrun {

using BOp = dart::BinaryOp;

inline Frame* frameAt(Ctx& c, int hops) {
  Frame* f = c.f;
  while (hops-- > 0) f = f->parent;
  return f;
}

// A condition: must be a bool. The check is inline, as every `if` and loop
// pass makes it; anything else is a type error.
[[noreturn]] void notABool(Interp& in, const Value& v);
inline bool truthy(Interp& in, const Value& v) {
  if (v.tag == Tag::Bool) [[likely]] return v.b;
  notABool(in, v);
}

// A value stored into a place declared `double`: an int becomes a double.
inline void coerceInPlace(TypeKind t, Value& v) {
  if (t == TypeKind::Double && v.tag == Tag::Int) [[unlikely]] v = Value::real(static_cast<double>(v.i));
}

// A type written in the source, checked at run time.
struct TypeRef {
  QString name;  // "int", "String", a class name, "dynamic" ...
  ClassInfo* cls = nullptr;
  bool nullable = false;
};

// ---- Arguments -------------------------------------------------------------------
struct ArgList {
  std::vector<XExpr*> pos;
  std::vector<std::pair<Sym, XExpr*>> named;
  void eval(Ctx& c, Args& out) const {
    out.pos.reserve(pos.size());
    for (XExpr* e : pos) out.pos.push_back(e->eval(c));
    for (const auto& n : named) out.named.emplace_back(n.first, n.second->eval(c));
  }
};

// ---- Expressions -------------------------------------------------------------------
struct XConst : XExpr {
  Value v;
  explicit XConst(Value val) : v(std::move(val)) {}
  Value eval(Ctx&) override { return v; }
};

struct XLocal : XExpr {
  int slot;
  explicit XLocal(int s) : slot(s) {}
  Value eval(Ctx& c) override { return c.f->cells[slot]; }
};

struct XLocalOuter : XExpr {
  int hops, slot;
  XLocalOuter(int h, int s) : hops(h), slot(s) {}
  Value eval(Ctx& c) override { return frameAt(c, hops)->cells[slot]; }
};

struct XGlobal : XExpr {
  int slot;
  explicit XGlobal(int s) : slot(s) {}
  Value eval(Ctx& c) override {
    if (c.in.globalInfo[slot].state != 2) return c.in.readGlobal(slot);
    return c.in.globals[slot];
  }
};

struct XThis : XExpr {
  Value eval(Ctx& c) override { return c.f->self; }
};

struct XInterp : XExpr {  // string interpolation
  std::vector<XExpr*> parts;
  std::vector<QString> texts;  // texts[i] before parts[i]; one more at the end
  Value eval(Ctx& c) override;
};

struct XElem {  // a collection element
  virtual ~XElem() = default;
  virtual void emitList(Ctx& c, std::vector<Value>& out) = 0;                // list / set
  virtual void emitMap(Ctx& c, MapObj* out) = 0;                         // map
};

struct XList : XExpr {
  std::vector<XElem*> elems;
  TypeKind elemType = TypeKind::Any;
  bool isConst = false;
  Value eval(Ctx& c) override;
};
struct XSet : XExpr {
  std::vector<XElem*> elems;
  bool isConst = false;
  Value eval(Ctx& c) override;
};
struct XMap : XExpr {
  std::vector<XElem*> elems;
  bool isConst = false;
  Value eval(Ctx& c) override;
};

Value binarySlow(Ctx& c, BOp op, const Value& a, const Value& b);

template <BOp OP>
inline Value binValues(Ctx& c, const Value& x, const Value& y) {
  if (x.tag == Tag::Int && y.tag == Tag::Int) {
    const std::int64_t p = x.i, q = y.i;
    if constexpr (OP == BOp::Add) return Value::integer(wrapAdd(p, q));
    if constexpr (OP == BOp::Sub) return Value::integer(wrapSub(p, q));
    if constexpr (OP == BOp::Mul) return Value::integer(wrapMul(p, q));
    if constexpr (OP == BOp::Lt) return Value::boolean(p < q);
    if constexpr (OP == BOp::Gt) return Value::boolean(p > q);
    if constexpr (OP == BOp::Le) return Value::boolean(p <= q);
    if constexpr (OP == BOp::Ge) return Value::boolean(p >= q);
    if constexpr (OP == BOp::Eq) return Value::boolean(p == q);
    if constexpr (OP == BOp::Ne) return Value::boolean(p != q);
    if constexpr (OP == BOp::Mod) {
      if (q != 0) return Value::integer(dartMod(p, q));
    }
    if constexpr (OP == BOp::IntDiv) {
      if (q != 0 && !(q == -1 && p == INT64_MIN)) return Value::integer(p / q);
    }
    if constexpr (OP == BOp::Div) return Value::real(static_cast<double>(p) / static_cast<double>(q));
  } else if (x.tag == Tag::Double && y.tag == Tag::Double) {
    const double p = x.d, q = y.d;
    if constexpr (OP == BOp::Add) return Value::real(p + q);
    if constexpr (OP == BOp::Sub) return Value::real(p - q);
    if constexpr (OP == BOp::Mul) return Value::real(p * q);
    if constexpr (OP == BOp::Div) return Value::real(p / q);
    if constexpr (OP == BOp::Lt) return Value::boolean(p < q);
    if constexpr (OP == BOp::Gt) return Value::boolean(p > q);
    if constexpr (OP == BOp::Le) return Value::boolean(p <= q);
    if constexpr (OP == BOp::Ge) return Value::boolean(p >= q);
  }
  return binarySlow(c, OP, x, y);
}

constexpr bool isIntComparison(BOp op) {
  return op == BOp::Lt || op == BOp::Gt || op == BOp::Le || op == BOp::Ge || op == BOp::Eq || op == BOp::Ne;
}
template <BOp OP>
inline bool compareInts(std::int64_t p, std::int64_t q) {
  if constexpr (OP == BOp::Lt) return p < q;
  if constexpr (OP == BOp::Gt) return p > q;
  if constexpr (OP == BOp::Le) return p <= q;
  if constexpr (OP == BOp::Ge) return p >= q;
  if constexpr (OP == BOp::Eq) return p == q;
  if constexpr (OP == BOp::Ne) return p != q;
  return false;
}

template <BOp OP>
struct XBin : XExpr {
  XExpr* a;
  XExpr* b;
  XBin(XExpr* l, XExpr* r) : a(l), b(r) {}
  Value eval(Ctx& c) override {
    Value x = a->eval(c);
    Value y = b->eval(c);
    return binValues<OP>(c, x, y);
  }
  bool test(Ctx& c) override {
    Value x = a->eval(c);
    Value y = b->eval(c);
    if constexpr (isIntComparison(OP)) {
      if (x.tag == Tag::Int && y.tag == Tag::Int) return compareInts<OP>(x.i, y.i);
    }
    return truthy(c.in, binValues<OP>(c, x, y));
  }
};

// `n - 1`, `i < 10`: a local against an int known when the program is
// built, read in place (two evaluation calls fewer on the hottest
// arithmetic of loops and recursive calls).
template <BOp OP>
struct XBinLocalInt : XExpr {
  int slot;
  Value k;
  XBinLocalInt(int s, Value v) : slot(s), k(std::move(v)) {}
  Value eval(Ctx& c) override {
    Value x = c.f->cells[slot];
    return binValues<OP>(c, x, k);
  }
  bool test(Ctx& c) override {
    if constexpr (isIntComparison(OP)) {
      const Value& x = c.f->cells[slot];
      if (x.tag == Tag::Int && k.tag == Tag::Int) return compareInts<OP>(x.i, k.i);
    }
    return truthy(c.in, eval(c));
  }
};

// `i < n`, `a + b`: two locals read in place.
template <BOp OP>
struct XBinLocals : XExpr {
  int slotA, slotB;
  XBinLocals(int a, int b) : slotA(a), slotB(b) {}
  Value eval(Ctx& c) override {
    Value x = c.f->cells[slotA];  // copies: an operator of the program's own may change the locals
    Value y = c.f->cells[slotB];
    return binValues<OP>(c, x, y);
  }
  bool test(Ctx& c) override {
    if constexpr (isIntComparison(OP)) {
      const Value& x = c.f->cells[slotA];
      const Value& y = c.f->cells[slotB];
      if (x.tag == Tag::Int && y.tag == Tag::Int) return compareInts<OP>(x.i, y.i);
    }
    return truthy(c.in, eval(c));
  }
};

struct XAnd : XExpr {
  XExpr *a, *b;
  XAnd(XExpr* l, XExpr* r) : a(l), b(r) {}
  Value eval(Ctx& c) override { return Value::boolean(a->test(c) && b->test(c)); }
  bool test(Ctx& c) override { return a->test(c) && b->test(c); }
};
struct XOr : XExpr {
  XExpr *a, *b;
  XOr(XExpr* l, XExpr* r) : a(l), b(r) {}
  Value eval(Ctx& c) override { return Value::boolean(a->test(c) || b->test(c)); }
  bool test(Ctx& c) override { return a->test(c) || b->test(c); }
};
struct XIfNull : XExpr {
  XExpr *a, *b;
  XIfNull(XExpr* l, XExpr* r) : a(l), b(r) {}
  Value eval(Ctx& c) override {
    Value v = a->eval(c);
    return v.isNull() ? b->eval(c) : v;
  }
};
struct XNot : XExpr {
  XExpr* a;
  explicit XNot(XExpr* e) : a(e) {}
  Value eval(Ctx& c) override { return Value::boolean(!a->test(c)); }
  bool test(Ctx& c) override { return !a->test(c); }
};
struct XNeg : XExpr {
  XExpr* a;
  explicit XNeg(XExpr* e) : a(e) {}
  Value eval(Ctx& c) override;
};
struct XBitNot : XExpr {
  XExpr* a;
  explicit XBitNot(XExpr* e) : a(e) {}
  Value eval(Ctx& c) override;
};
struct XCond : XExpr {
  XExpr *cond, *a, *b;
  XCond(XExpr* k, XExpr* t, XExpr* e) : cond(k), a(t), b(e) {}
  Value eval(Ctx& c) override { return cond->test(c) ? a->eval(c) : b->eval(c); }
};
struct XIs : XExpr {
  XExpr* e;
  TypeRef t;
  bool negated = false;
  Value eval(Ctx& c) override {
    Value v = e->eval(c);
    return Value::boolean(c.in.isType(v, t.name, t.cls, t.nullable) != negated);
  }
};
struct XAs : XExpr {
  XExpr* e;
  TypeRef t;
  Value eval(Ctx& c) override;
};
struct XNullAssert : XExpr {
  XExpr* e;
  explicit XNullAssert(XExpr* x) : e(x) {}
  Value eval(Ctx& c) override {
    Value v = e->eval(c);
    if (v.isNull()) c.in.throwNullCheck();
    return v;
  }
};
struct XAwait : XExpr {
  XExpr* e;
  explicit XAwait(XExpr* x) : e(x) {}
  Value eval(Ctx& c) override {
    Value v = e->eval(c);
    if (v.isObj(ObjKind::Future)) return v.as<FutureObj>()->value;
    return v;
  }
};
struct XThrow : XExpr {
  XExpr* e;
  explicit XThrow(XExpr* x) : e(x) {}
  Value eval(Ctx& c) override;
};
struct XRethrow : XExpr {
  Value eval(Ctx& c) override;
};

// Member access with a cache of the class last seen.
struct XProp : XExpr {
  XExpr* target;
  Sym name;
  bool nullAware = false;
  ClassInfo* cacheCls = nullptr;
  int cacheField = -1;
  XProp(XExpr* t, Sym n) : target(t), name(n) {}
  Value eval(Ctx& c) override {
    Value t = target->eval(c);
    if (nullAware && t.isNull()) return Value();
    if (t.isObj(ObjKind::Instance)) {
      Instance* inst = t.as<Instance>();
      if (inst->cls == cacheCls) return inst->fields[static_cast<std::size_t>(cacheField)];
      const Member* m = inst->cls->member(name);
      if (m && m->field >= 0 && !m->late) {
        cacheCls = inst->cls;
        cacheField = m->field;
        return inst->fields[static_cast<std::size_t>(m->field)];
      }
    }
    return c.in.getProperty(t, name);
  }
};

struct XCallMethod : XExpr {
  XExpr* target;
  Sym name;
  ArgList args;
  bool nullAware = false;
  ClassInfo* cacheCls = nullptr;
  FuncCode* cacheFn = nullptr;
  Value eval(Ctx& c) override;
};

struct XCallStatic : XExpr {  // a known function, no `this`
  FuncCode* fn;
  ArgList args;
  bool simple = false;  // positional arguments only, exactly the parameters
  Value eval(Ctx& c) override {
    if (simple && !fn->captured) {
      Frame f(static_cast<std::size_t>(fn->slotCount), Frame::OnStack{});
      const std::size_t n = args.pos.size();
      if (!fn->doubleParams) [[likely]] {
        for (std::size_t i = 0; i < n; ++i) f.cells[i] = args.pos[i]->eval(c);
      } else {
        for (std::size_t i = 0; i < n; ++i) {
          Value v = args.pos[i]->eval(c);
          coerceInPlace(fn->params[i].type, v);
          f.cells[i] = std::move(v);
        }
      }
      return c.in.invokeOnStack(fn, &f);
    }
    if (simple) {
      Frame* f = newFrame(static_cast<std::size_t>(fn->slotCount));
      FrameScope scope(f);
      for (std::size_t i = 0; i < args.pos.size(); ++i) {
        Value v = args.pos[i]->eval(c);
        const TypeKind tk = fn->params[i].type;
        if (tk != TypeKind::Any && v.tag == Tag::Int && tk == TypeKind::Double) v = Value::real(static_cast<double>(v.i));
        f->cells[i] = std::move(v);
      }
      return c.in.invoke(fn, f);
    }
    Args a;
    args.eval(c, a);
    return c.in.call(fn, nullptr, Value(), a);
  }
};

struct XCallThisMethod : XExpr {  // `m(args)` inside a class: this.m(args), resolved at run time
  Sym name;
  ArgList args;
  Value eval(Ctx& c) override {
    Args a;
    args.eval(c, a);
    return c.in.invokeMethod(c.f->self, name, a);
  }
};

struct XCallSuper : XExpr {
  FuncCode* fn;
  ArgList args;
  Value eval(Ctx& c) override {
    Args a;
    args.eval(c, a);
    return c.in.call(fn, nullptr, c.f->self, a);
  }
};

struct XCallValue : XExpr {
  XExpr* fn;
  ArgList args;
  Value eval(Ctx& c) override {
    Value f = fn->eval(c);
    Args a;
    args.eval(c, a);
    return c.in.callValue(f, a);
  }
};

struct XNew : XExpr {
  ClassInfo* cls;
  Sym ctor = 0;
  ArgList args;
  Value eval(Ctx& c) override {
    Args a;
    args.eval(c, a);
    return c.in.construct(cls, ctor, a);
  }
};

// A built-in: `print(x)`, `int.parse(s)`, `List.filled(n, 0)`, `sqrt(x)`.
using BuiltinFn = BuiltinFnPtr;
struct XBuiltin : XExpr {
  BuiltinFn fn;
  ArgList args;
  Value eval(Ctx& c) override {
    Args a;
    args.eval(c, a);
    return fn(c.in, a);
  }
};

struct XIndex : XExpr {
  XExpr *target, *index;
  bool nullAware = false;
  Value eval(Ctx& c) override;
};

struct XClosure : XExpr {
  FuncCode* fn;
  explicit XClosure(FuncCode* f) : fn(f) {}
  Value eval(Ctx& c) override { return makeValue(new FuncObj(fn, c.f, c.f->self)); }
};

struct XSuperProp : XExpr {
  const Member* m;
  Value eval(Ctx& c) override;
};

struct XCascade : XExpr {
  XExpr* target;
  int slot;
  std::vector<XExpr*> sections;
  bool nullAware = false;
  Value eval(Ctx& c) override {
    Value t = target->eval(c);
    if (nullAware && t.isNull()) return t;
    c.f->cells[slot] = t;
    for (XExpr* s : sections) s->eval(c);
    return t;
  }
};

// ---- Assignable places ----------------------------------------------------------
// Each place evaluates its parts once (prepare), then reads and writes.
struct PlaceLocal {
  int slot;
  TypeKind type = TypeKind::Any;
  struct State {};
  State prepare(Ctx&) { return {}; }
  Value get(Ctx& c, State&) { return c.f->cells[slot]; }
  void set(Ctx& c, State&, Value v) { c.f->cells[slot] = std::move(v); }
};
struct PlaceOuter {
  int hops, slot;
  TypeKind type = TypeKind::Any;
  struct State {
    Frame* f;
  };
  State prepare(Ctx& c) { return {frameAt(c, hops)}; }
  Value get(Ctx&, State& s) { return s.f->cells[slot]; }
  void set(Ctx&, State& s, Value v) { s.f->cells[slot] = std::move(v); }
};
struct PlaceGlobal {
  int slot;
  TypeKind type = TypeKind::Any;
  struct State {};
  State prepare(Ctx&) { return {}; }
  Value get(Ctx& c, State&) {
    if (c.in.globalInfo[slot].state != 2) return c.in.readGlobal(slot);
    return c.in.globals[slot];
  }
  void set(Ctx& c, State&, Value v) {
    c.in.globalInfo[slot].state = 2;
    c.in.globals[slot] = std::move(v);
  }
};
struct PlaceProp {
  XExpr* target;
  Sym name;
  bool nullAware = false;
  TypeKind type = TypeKind::Any;
  struct State {
    Value t;
  };
  State prepare(Ctx& c) { return {target->eval(c)}; }
  Value get(Ctx& c, State& s) { return c.in.getProperty(s.t, name); }
  void set(Ctx& c, State& s, Value v) { c.in.setProperty(s.t, name, v); }
};
struct PlaceIndex {
  XExpr *target, *index;
  TypeKind type = TypeKind::Any;
  struct State {
    Value t, i;
  };
  State prepare(Ctx& c) {
    State s{target->eval(c), Value()};
    s.i = index->eval(c);
    return s;
  }
  Value get(Ctx& c, State& s);
  void set(Ctx& c, State& s, Value v);
};


template <class P>
struct XAssign : XExpr {
  P place;
  int op = -1;  // -1 plain, -2 ??=, else a BinaryOp
  XExpr* value;
  Value eval(Ctx& c) override {
    if constexpr (std::is_same_v<P, PlaceLocal>) {
      // `x += e`, `x -= e`, `x *= e` on an int local (the body of most summing
      // loops): the cell is read and written in place.
      if ((op == static_cast<int>(BOp::Add) || op == static_cast<int>(BOp::Sub) || op == static_cast<int>(BOp::Mul)) &&
          c.f->cells[place.slot].tag == Tag::Int && place.type != TypeKind::Double) {
        const std::int64_t old = c.f->cells[place.slot].i;
        Value rhs = value->eval(c);
        Value v;
        if (rhs.tag == Tag::Int) {
          v = Value::integer(op == static_cast<int>(BOp::Add)   ? wrapAdd(old, rhs.i)
                             : op == static_cast<int>(BOp::Sub) ? wrapSub(old, rhs.i)
                                                                : wrapMul(old, rhs.i));
        } else {
          v = binarySlow(c, static_cast<BOp>(op), Value::integer(old), rhs);
        }
        c.f->cells[place.slot] = v;
        return v;
      }
    }
    auto s = place.prepare(c);
    if (op == -1) {
      Value v = value->eval(c);
      coerceInPlace(place.type, v);
      place.set(c, s, v);
      return v;
    }
    Value old = place.get(c, s);
    if (op == -2) {
      if (!old.isNull()) return old;
      Value v = value->eval(c);
      place.set(c, s, v);
      return v;
    }
    Value rhs = value->eval(c);
    Value v;
    if (old.tag == Tag::Int && rhs.tag == Tag::Int && op == static_cast<int>(BOp::Add)) {
      v = Value::integer(wrapAdd(old.i, rhs.i));
    } else if (op == static_cast<int>(BOp::Add) && old.isString() && rhs.isString() && old.o->rc == 2) {
      // `s += t` on a text nothing else holds: append in place instead of copying
      QString& text = old.as<StrObj>()->s;
      c.in.checkSize(static_cast<std::size_t>(text.size() + rhs.as<StrObj>()->s.size()));
      appendText(text, rhs.as<StrObj>()->s);
      v = old;
    } else {
      v = binarySlow(c, static_cast<BOp>(op), old, rhs);
    }
    coerceInPlace(place.type, v);
    place.set(c, s, v);
    return v;
  }
};

template <class P>
struct XIncDec : XExpr {
  P place;
  bool prefix = true;
  int delta = 1;
  Value eval(Ctx& c) override {
    auto s = place.prepare(c);
    Value old = place.get(c, s);
    Value v;
    if (old.tag == Tag::Int) v = Value::integer(wrapAdd(old.i, delta));
    else v = binarySlow(c, BOp::Add, old, Value::integer(delta));
    place.set(c, s, v);
    return prefix ? v : old;
  }
};

// Fast `i++` / `i += k` on a local int, the body of most counting loops.
struct XLocalIncInt : XExpr {
  int slot;
  std::int64_t delta;
  bool prefix;
  Value eval(Ctx& c) override {
    Value& v = c.f->cells[slot];
    if (v.tag == Tag::Int) {
      const std::int64_t old = v.i;
      v.i = wrapAdd(old, delta);
      return Value::integer(prefix ? v.i : old);
    }
    Value old = v;
    v = binarySlow(c, BOp::Add, old, Value::integer(delta));
    return prefix ? v : old;
  }
};

// ---- Patterns --------------------------------------------------------------------
struct XPat {
  virtual ~XPat() = default;
  virtual bool match(Ctx& c, const Value& v) = 0;
};

// ---- Statements ----------------------------------------------------------------------
struct SBlock : XStmt {
  std::vector<XStmt*> body;
  Flow exec(Ctx& c) override {
    for (XStmt* s : body) {
      const Flow f = s->exec(c);
      if (f != Flow::Normal) return f;
    }
    return Flow::Normal;
  }
};
struct SExpr : XStmt {
  XExpr* e;
  explicit SExpr(XExpr* x) : e(x) {}
  Flow exec(Ctx& c) override {
    e->eval(c);
    return Flow::Normal;
  }
};
struct SVar : XStmt {
  int slot;
  XExpr* init = nullptr;
  TypeKind type = TypeKind::Any;
  Flow exec(Ctx& c) override {
    if (!init) {
      c.f->cells[slot] = Value();
      return Flow::Normal;
    }
    Value v = init->eval(c);
    coerceInPlace(type, v);
    c.f->cells[slot] = std::move(v);
    return Flow::Normal;
  }
};
struct SIf : XStmt {
  XExpr* cond;
  XStmt* then = nullptr;
  XStmt* otherwise = nullptr;
  Flow exec(Ctx& c) override {
    if (cond->test(c)) return then ? then->exec(c) : Flow::Normal;
    return otherwise ? otherwise->exec(c) : Flow::Normal;
  }
};
struct SIfCase : XStmt {
  XExpr* subject;
  XPat* pat;
  XExpr* guard = nullptr;
  XStmt* then = nullptr;
  XStmt* otherwise = nullptr;
  Flow exec(Ctx& c) override {
    Value v = subject->eval(c);
    if (pat->match(c, v) && (!guard || truthy(c.in, guard->eval(c)))) return then ? then->exec(c) : Flow::Normal;
    return otherwise ? otherwise->exec(c) : Flow::Normal;
  }
};

// Loop bookkeeping: the label it answers to, and what a break/continue means.
inline bool loopOwns(Ctx& c, const void* label) {
  if (c.label == nullptr) return true;
  if (c.label == label && label != nullptr) {
    c.label = nullptr;
    return true;
  }
  return false;
}

struct SWhile : XStmt {
  XExpr* cond;
  XStmt* body;
  const void* label = nullptr;
  Flow exec(Ctx& c) override {
    while (cond->test(c)) {
      c.in.tick();
      const Flow f = body->exec(c);
      if (f == Flow::Break) {
        if (loopOwns(c, label)) break;
        return f;
      }
      if (f == Flow::Continue) {
        if (loopOwns(c, label)) continue;
        return f;
      }
      if (f == Flow::Return) return f;
    }
    return Flow::Normal;
  }
};
struct SDo : XStmt {
  XExpr* cond;
  XStmt* body;
  const void* label = nullptr;
  Flow exec(Ctx& c) override {
    do {
      c.in.tick();
      const Flow f = body->exec(c);
      if (f == Flow::Break) {
        if (loopOwns(c, label)) break;
        return f;
      }
      if (f == Flow::Continue) {
        if (!loopOwns(c, label)) return f;
      } else if (f == Flow::Return) {
        return f;
      }
    } while (cond->test(c));
    return Flow::Normal;
  }
};
struct SFor : XStmt {
  std::vector<XStmt*> init;
  XExpr* cond = nullptr;
  std::vector<XExpr*> update;
  XStmt* body;
  const void* label = nullptr;
  Flow exec(Ctx& c) override {
    for (XStmt* s : init) s->exec(c);
    for (;;) {
      if (cond && !cond->test(c)) break;
      c.in.tick();
      const Flow f = body->exec(c);
      if (f == Flow::Break) {
        if (loopOwns(c, label)) break;
        return f;
      }
      if (f == Flow::Continue) {
        if (!loopOwns(c, label)) return f;
      } else if (f == Flow::Return) {
        return f;
      }
      for (XExpr* u : update) u->eval(c);
    }
    return Flow::Normal;
  }
};
// A loop pass whose variables closures capture runs in a frame of its own,
// below the function's: each pass's closures keep that pass's values.
inline Frame* passFrame(Ctx& c, int cells) {
  Frame* f = newFrame(static_cast<std::size_t>(cells));
  f->parent = c.f;
  incref(c.f);
  f->self = c.f->self;
  return f;
}
inline Flow leavePass(Ctx& outer, Ctx& inner, Flow f) {
  outer.label = inner.label;
  if (f == Flow::Return) outer.ret = std::move(inner.ret);
  return f;
}
// The body of a while, do or for-in loop in a fresh frame per pass.
struct SPassFrame : XStmt {
  int cells = 0;
  XStmt* body;
  Flow exec(Ctx& c) override {
    FrameScope scope(passFrame(c, cells));
    Ctx inner{c.in, scope.f};
    inner.label = c.label;
    return leavePass(c, inner, body->exec(inner));
  }
};
// for (var i = 0; ...; i++) with closures inside: every pass has its own
// copy of the loop's variables, made before the update runs, as in Dart.
struct SForFresh : XStmt {
  int cells = 0;
  int loopVars = 0;  // the first cells: the variables of the loop's head
  std::vector<XStmt*> init;
  XExpr* cond = nullptr;
  std::vector<XExpr*> update;
  XStmt* body;
  const void* label = nullptr;
  Flow exec(Ctx& c) override {
    FrameScope scope(passFrame(c, cells));
    Ctx in{c.in, scope.f};
    for (XStmt* s : init) s->exec(in);
    for (;;) {
      if (cond && !cond->test(in)) break;
      c.in.tick();
      const Flow f = body->exec(in);
      if (f == Flow::Break) {
        if (loopOwns(in, label)) break;
        return leavePass(c, in, f);
      }
      if (f == Flow::Continue) {
        if (!loopOwns(in, label)) return leavePass(c, in, f);
      } else if (f == Flow::Return) {
        return leavePass(c, in, f);
      }
      Frame* next = passFrame(c, cells);
      for (int k = 0; k < loopVars; ++k) next->cells[static_cast<std::size_t>(k)] = scope.f->cells[static_cast<std::size_t>(k)];
      scope.reset(next);
      in.f = next;
      for (XExpr* u : update) u->eval(in);
    }
    return Flow::Normal;
  }
};

struct SForIn : XStmt {
  XExpr* iterable;
  XStmt* bind;  // assigns the current element (from slot `tmp`)
  int tmp;
  XStmt* body;
  const void* label = nullptr;
  Flow exec(Ctx& c) override;
};
struct SSwitch : XStmt {
  XExpr* subject;
  struct Case {
    XPat* pat = nullptr;  // null for default
    XExpr* guard = nullptr;
    int body = -1;        // index of the statement list it falls into
  };
  std::vector<Case> cases;
  std::vector<SBlock*> bodies;
  const void* label = nullptr;
  Flow exec(Ctx& c) override;
};
struct SBreak : XStmt {
  const void* label = nullptr;
  Flow exec(Ctx& c) override {
    c.label = label;
    return Flow::Break;
  }
};
struct SContinue : XStmt {
  const void* label = nullptr;
  Flow exec(Ctx& c) override {
    c.label = label;
    return Flow::Continue;
  }
};
struct SReturn : XStmt {
  XExpr* e = nullptr;
  Flow exec(Ctx& c) override {
    c.ret = e ? e->eval(c) : Value();
    return Flow::Return;
  }
};
struct SLabeled : XStmt {  // a labelled statement that is not a loop
  XStmt* body;
  const void* label;
  Flow exec(Ctx& c) override {
    const Flow f = body->exec(c);
    if (f == Flow::Break && c.label == label) {
      c.label = nullptr;
      return Flow::Normal;
    }
    return f;
  }
};
struct STry : XStmt {
  XStmt* body;
  struct Catch {
    bool any = true;
    TypeRef type;
    int exSlot = -1;
    int stackSlot = -1;
    XStmt* body = nullptr;
  };
  std::vector<Catch> catches;
  XStmt* finally = nullptr;
  Flow exec(Ctx& c) override;
};

}  // namespace dartrun
