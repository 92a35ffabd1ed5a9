// Running the executable nodes: calls and frames, the operators on values of
// kinds known only at run time, for loops over chars and mixed bounds, case.

#include <cmath>
#include <cstring>

#include "services/runners/pascal/pascal_nodes.h"
#include "services/runners/pascal/pascal_tokens.h"

namespace pascal {

// The PError travels up to runOnThisThread, which puts its message after the output written so
// far.
void raise(const QString& message) { throw PError{message}; }

void raiseDivZero() { raise(QStringLiteral("Pembagian dengan nol.")); }

void checkTextLength(const QString& s) {
  if (s.size() > kMaxText) raise(QStringLiteral("String terlalu panjang (lebih dari 16 MB)."));
}

namespace {
// Out of line, so the hot call path keeps no text of its own.
[[noreturn]] __attribute__((noinline)) void raiseTimeUp() { raise(runnerTimeoutMessage()); }
}  // namespace

// A for loop has no condition of its own, so its message leaves out the advice to check one.
void raiseLoopCap(const char* which) {
  if (qstrcmp(which, "for") == 0) raise(QStringLiteral("Perulangan for tidak pernah berhenti."));
  raise(QStringLiteral("Perulangan ") + QLatin1String(which) +
        QStringLiteral(" tidak pernah berhenti — periksa kondisinya."));
}

// The general way to a real: the node is evaluated as a Value first. Numbers and booleans convert
// directly, and toReal handles the other kinds.
double XE::evalReal(Ctx& c) {
  const Value v = eval(c);
  if (v.k == VK::real || v.k == VK::integer || v.k == VK::boolean) return v.asReal();
  return toReal(v);
}

// ------------------------------------------------------------ value stack

Value* ValueStack::pushSlow(size_t need) {
  // The chunk after the one in use (the first when none is); the chunk in
  // use is the one that ends at limit_.
  size_t next = 0;
  // A null limit_ means that no chunk is in use yet. The search below has no bound of its own: it
  // relies on limit_ being the exact end of one of the chunks.
  if (limit_) {
    while (chunks_[next].get() + sizes_[next] != limit_) ++next;
    ++next;
  }
  if (next == chunks_.size()) {
    // Small first: most programs never call deeper than a few frames, and a
    // fresh worker pays a page fault for every page a chunk's slots touch.
    const size_t size = std::max(std::min(kChunk, kFirstChunk << (3 * next)), need);
    // The size grows eightfold from chunk to chunk up to kChunk, but is never below need, so one
    // large frame still fits. Growing the vector moves only the owning pointers, so addresses of
    // slots in older chunks stay valid.
    chunks_.push_back(std::make_unique<Value[]>(size));
    sizes_.push_back(size);
  } else if (sizes_[next] < need) {
    chunks_[next] = std::make_unique<Value[]>(need);  // nothing lives above the top
    sizes_[next] = need;
  }
  // A frame has to lie in one piece, so whatever was left in the previous chunk is skipped.
  Value* p = chunks_[next].get();
  limit_ = p + sizes_[next];
  top_ = p + need;
  return p;
}

// Clears the frame's slots before the top moves back to m. This keeps the rule that slots above
// the top own no text, on which the integer stores in CallUser::call depend.
void ValueStack::release(Mark m, Value* frame, int n) {
  for (int i = 0; i < n; ++i) frame[i].release();
  reset(m);
}

// ------------------------------------------------------------ calls

CallUser::CallUser(FuncInfo* fn, std::vector<XEP> a, T t) : f(fn), args(std::move(a)), nargs(int(args.size())) {
  type = t;
  // An integer result counts as 32 bits wide; the built-ins abs and sqr read this mark from their
  // argument to wrap their own result.
  narrow = t == T::integer;
  // Settles before the run how each argument reaches its slot. By-reference parameters come first,
  // whatever the argument's type. Known types that fit get a direct read, so a boolean argument
  // may fill an integer parameter and an integer one a real parameter. The rest, such as a dyn
  // argument, is left to coerce during the call.
  for (size_t i = 0; i < args.size(); ++i) {
    const T at = args[i]->type;
    if (f->byRef[i]) pass.push_back(Pass::ref);
    else if (f->paramTypes[i] == DT::integer && (at == T::integer || at == T::boolean)) pass.push_back(Pass::integer);
    else if (f->paramTypes[i] == DT::real && (at == T::integer || at == T::real || at == T::boolean))
      pass.push_back(Pass::real);
    else if (f->paramTypes[i] == DT::boolean && at == T::boolean) pass.push_back(Pass::boolean);
    else pass.push_back(Pass::convert);
    // Arguments of the other ways get an entry too, so that index i means the same argument in
    // pass, args and intArgs.
    intArgs.emplace_back(pass.back() == Pass::integer ? args[i].get() : nullptr);
    if (pass.back() != Pass::integer) allInt = false;
  }
}

[[noreturn]] void raiseRecursion(const FuncInfo* f) {
  raise(QStringLiteral("Rekursi terlalu dalam saat memanggil '") + f->name +
        QStringLiteral("' (kemungkinan rekursi tak berujung — periksa kondisi berhentinya)."));
}

namespace {
[[noreturn]] __attribute__((noinline)) void raiseNoResult(const FuncInfo* f) {
  raise(QStringLiteral("Fungsi '") + f->name +
        QStringLiteral("' tidak mengembalikan nilai — beri assignment pada nama fungsinya (mis. ") + f->name +
        QStringLiteral(" := ...)."));
}
}  // namespace

// Runs the call and answers take(result slot), taken before the frame is
// given back.
template <class Take>
inline auto CallUser::call(Ctx& c, Take take) {
  // If anything below throws, the depth, the frame and c.vars are not put back. That holds because
  // such an error ends the run and its Ctx with it; code that caught one and went on would have to
  // restore all three.
  FuncInfo* const fn = f;
  const char probe = 0;
  if (c.outOfTime()) [[unlikely]] raiseTimeUp();
  // Recursion is stopped by two limits: the number of nested calls, and the address of a local
  // variable. The stack grows downwards, so an address below stackLimit means that the reserve has
  // been reached.
  if (++c.depth > kMaxCallDepth || &probe < c.stackLimit) [[unlikely]] raiseRecursion(fn);
  // The frame is taken first and the arguments land in it directly; calls
  // inside the arguments take frames above it and give them back.
  const ValueStack::Mark mark = c.stack.mark();
  Value* frame = c.stack.push(fn->nslots);
  const size_t n = size_t(nargs);
  if (allInt) {
    // A slot above the stack's top never owns a text (frames that can hold
    // one are cleared when given back), so no release is needed.
    const IntRead* read = intArgs.data();
    for (size_t i = 0; i < n; ++i) {
      // An integer parameter holds 32 bits, so 2147483648 arrives as -2147483648.
      const std::int64_t v = wrap32(read[i](c));
      frame[i].k = VK::integer;
      frame[i].i = v;
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      switch (pass[i]) {
        // The parameter holds the address of the caller's slot, which is why neither the globals
        // nor a stack chunk in use may move during a call.
        case Pass::ref: frame[i] = Value::ofRef(args[i]->slot(c)); break;
        case Pass::integer: {
          // A slot above the stack's top never owns a text (frames that can
          // hold one are cleared when given back), so no release is needed.
          const std::int64_t v = wrap32(intArgs[i](c));
          frame[i].k = VK::integer;
          frame[i].i = v;
          break;
        }
        case Pass::real: frame[i] = Value::ofReal(args[i]->evalReal(c)); break;
        case Pass::boolean: frame[i] = Value::ofBool(args[i]->evalBool(c)); break;
        case Pass::convert: frame[i] = coerce(fn->paramTypes[i], args[i]->eval(c)); break;
      }
    }
  }
  // The slots after the arguments start from init in each call. The stack memory is reused, so
  // without this a local would begin with what an earlier call left there.
  Value* rest = frame + n;
  if (fn->plainInit) {
    // Numbers and booleans only: copied as they lie, without counting (a
    // few slots: cheaper field by field than through memcpy).
    const Value* from = fn->init.data();
    for (Value* const end = frame + fn->nslots; rest != end; ++rest, ++from) {
      rest->k = from->k;
      rest->i = from->i;
    }
  } else {
    for (const Value& v : fn->init) *rest++ = v;
  }
  // Only now does the new frame become current. While the arguments were evaluated, c.vars still
  // pointed at the caller's frame, where their variables live.
  Value* const saved = c.vars[Ctx::kFrame];
  c.vars[Ctx::kFrame] = frame;
  // With a single statement its Flow can be ignored: an exit would end the body at the same point.
  if (XS* const only = fn->onlyStmt) {
    only->exec(c);
  } else {
    for (const XSP& s : fn->body)
      if (s->exec(c) == Flow::exit) break;
  }
  c.vars[Ctx::kFrame] = saved;
  if (fn->isFunction && !frame[fn->resultSetSlot].b) [[unlikely]] raiseNoResult(fn);
  // Procedures pass here too, so resultSlot must be a valid index for them as well.
  auto result = take(frame[fn->resultSlot]);
  if (fn->plainSlots) c.stack.reset(mark);  // nothing in the frame owns a text
  else c.stack.release(mark, frame, fn->nslots);
  --c.depth;
  return result;
}

// The result is moved out of its slot, so a text is handed on without a copy before the frame is
// cleared.
Value CallUser::eval(Ctx& c) {
  return call(c, [](Value& v) { return std::move(v); });
}

// Reads the field without looking at the value's kind, as evalBool does, so the caller must know
// the result type beforehand. evalReal goes through asReal and therefore also serves an integer
// result.
std::int64_t CallUser::evalInt(Ctx& c) {
  return call(c, [](Value& v) { return v.i; });
}

double CallUser::evalReal(Ctx& c) {
  return call(c, [](Value& v) { return v.asReal(); });
}

bool CallUser::evalBool(Ctx& c) {
  return call(c, [](Value& v) { return v.b; });
}

// exit(value) or an assignment to its name inside a procedure: kept as it is.
struct ProcedureResult : XS {
  int idx;
  XEP value;
  ProcedureResult(int s, XEP v) : idx(s), value(std::move(v)) {}
  Flow exec(Ctx& c) override {
    // Stored without coercion and without setting a flag; CallUser::call asks for a set result in
    // functions only.
    c.vars[Ctx::kFrame][idx] = value->eval(c);
    return Flow::normal;
  }
};

XSP makeProcedureResultStore(int slot, XEP value) { return std::make_unique<ProcedureResult>(slot, std::move(value)); }

// ------------------------------------------------------------ operators

namespace {

// The slot a variable node reads (local or global), or false.
bool varSlot(const XE* node, int& where, int& idx) {
  if (const auto* var = dynamic_cast<const VarNode<Loc::local>*>(node)) {
    where = Ctx::kFrame;
    idx = var->idx;
    return true;
  }
  if (const auto* var = dynamic_cast<const VarNode<Loc::global>*>(node)) {
    where = Ctx::kGlobals;
    idx = var->idx;
    return true;
  }
  // A by-reference variable ends here as well: its slot holds an address, not the number itself.
  return false;
}

}  // namespace

// Reduces a simple integer node to a slot plus a constant, with a null e as the sign that this
// worked. For x + 3 that is the slot of x with k = 3, for x - 3 the same slot with k = -3, and for
// the literal 7 kZero with k = 7. Any other node stays in e, which is a plain pointer: whoever
// holds the IntRead must keep the node alive.
IntRead::IntRead(XE* node) : e(node) {
  // CallUser passes null for an argument that is not read as an integer.
  if (!node) return;
  if (varSlot(node, where, idx)) {
    e = nullptr;
  } else if (const auto* konst = dynamic_cast<const ConstNode*>(node); konst && konst->v.k == VK::integer) {
    e = nullptr;
    where = Ctx::kZero;
    k = konst->v.i;
  } else if (const auto* plus = dynamic_cast<const IntBinConst<Op::add>*>(node); plus && varSlot(plus->a.get(), where, idx)) {
    e = nullptr;
    k = plus->k;
  } else if (const auto* minus = dynamic_cast<const IntBinConst<Op::sub>*>(node);
             minus && varSlot(minus->a.get(), where, idx)) {
    e = nullptr;
    k = qv::wrapNeg(minus->k);  // x - k wraps as x + (-k)
  }
}

namespace {

const ConstNode* asIntConst(const XEP& e) {
  const auto* k = dynamic_cast<const ConstNode*>(e.get());
  return k && k->v.k == VK::integer ? k : nullptr;
}

// Takes the constant form when the right operand is an integer literal, whose value is copied
// while its node is dropped. Only the right side is looked at: x < 3 gets the constant form, 3 < x
// the pair.
template <template <Op> class Pair, template <Op> class WithConst, Op O>
XEP pick(XEP x, XEP y) {
  if (const ConstNode* k = asIntConst(y)) return std::make_unique<WithConst<O>>(std::move(x), k->v.i);
  return std::make_unique<Pair<O>>(std::move(x), std::move(y));
}

// add, sub and mul of two operands read from slots take the node without
// branches.
template <Op O>
XEP pickArith(XEP x, XEP y) {
  // A literal on the right goes to pick even though both sides could be read from slots. The
  // resulting IntBinConst can be folded once more by IntRead when x + 3 is itself an operand,
  // which IntBinSlots cannot.
  if (!asIntConst(y)) {
    const IntRead rx(x.get()), ry(y.get());
    if (!rx.e && !ry.e) return std::make_unique<IntBinSlots<O>>(std::move(x), std::move(y), rx, ry);
  }
  return pick<IntBin, IntBinConst, O>(std::move(x), std::move(y));
}

}  // namespace

XEP makeIntBin(Op op, XEP x, XEP y) {
  switch (op) {
    case Op::add: return pickArith<Op::add>(std::move(x), std::move(y));
    case Op::sub: return pickArith<Op::sub>(std::move(x), std::move(y));
    case Op::mul: return pickArith<Op::mul>(std::move(x), std::move(y));
    case Op::idiv:
    case Op::mod:
      // IntDivConst gets only divisors other than 0 and -1. Division by 0 has to raise, and the
      // lowest 64-bit integer divided by -1 does not fit into 64 bits; both stay with the general
      // nodes.
      if (const ConstNode* k = asIntConst(y); k && k->v.i != 0 && k->v.i != -1) {
        if (op == Op::idiv) return std::make_unique<IntDivConst<Op::idiv>>(std::move(x), k->v.i);
        return std::make_unique<IntDivConst<Op::mod>>(std::move(x), k->v.i);
      }
      if (op == Op::idiv) return pick<IntBin, IntBinConst, Op::idiv>(std::move(x), std::move(y));
      return pick<IntBin, IntBinConst, Op::mod>(std::move(x), std::move(y));
    case Op::band: return pick<IntBin, IntBinConst, Op::band>(std::move(x), std::move(y));
    // Any operator not listed above would become bor, so callers must pass integer operators only.
    default: return pick<IntBin, IntBinConst, Op::bor>(std::move(x), std::move(y));
  }
}

namespace {

// Tries the cheapest form first: a literal such as 1, then an operand readable from a slot such as
// i or i + 1, then any integer node such as f(i).
template <Loc L, Op O>
XSP accum(int slot, XEP& right) {
  if (const ConstNode* k = asIntConst(right)) return std::make_unique<AccumIntConst<L, O>>(slot, k->v.i);
  if (const IntRead r(right.get()); !r.e) return std::make_unique<AccumIntSlot<L, O>>(slot, std::move(right), r);
  return std::make_unique<AccumInt<L, O>>(slot, std::move(right));
}

template <Loc L>
XSP accumAt(int slot, Op op, XEP& right) {
  switch (op) {
    case Op::add: return accum<L, Op::add>(slot, right);
    case Op::sub: return accum<L, Op::sub>(slot, right);
    case Op::mul: return accum<L, Op::mul>(slot, right);
    default: return nullptr;
  }
}

}  // namespace

namespace {

// Copies the operand readers out of an add, sub or mul node, so the store works on them directly.
// The node still moves into the result, because a reader may point at an operand inside it. On a
// mismatch value is left untouched, and makeResultInt can try the next operator. A sum with a
// literal, such as n + 1, is an IntBinConst and ends as a plain ResultInt.
template <Op O>
XSP resultBin(int slot, int flag, XEP& value) {
  IntRead ra, rb;
  if (const auto* bin = dynamic_cast<const IntBin<O>*>(value.get())) {
    ra = bin->ra;
    rb = bin->rb;
  } else if (const auto* inPlace = dynamic_cast<const IntBinSlots<O>*>(value.get())) {
    ra = inPlace->ra;
    rb = inPlace->rb;
  } else {
    return nullptr;
  }
  return std::make_unique<ResultIntBin<O>>(slot, flag, std::move(value), ra, rb);
}

}  // namespace

XSP makeResultInt(int slot, int flag, XEP value) {
  XSP n;
  if ((n = resultBin<Op::add>(slot, flag, value)) || (n = resultBin<Op::sub>(slot, flag, value)) ||
      (n = resultBin<Op::mul>(slot, flag, value)))
    return n;
  return std::make_unique<ResultInt>(slot, flag, std::move(value));
}

// Null means that there is no special node for this operator or type. The right side has not been
// moved from in that case, so the caller can still build an ordinary assignment with it.
XSP makeAccumInt(Loc loc, int slot, Op op, XEP& right) {
  if (right->type != T::integer && right->type != T::boolean) return nullptr;
  switch (loc) {
    case Loc::local: return accumAt<Loc::local>(slot, op, right);
    case Loc::global: return accumAt<Loc::global>(slot, op, right);
    case Loc::ref: return accumAt<Loc::ref>(slot, op, right);
  }
  return nullptr;
}

XEP makeCmpInt(Op op, XEP x, XEP y) {
  switch (op) {
    case Op::eq: return pick<CmpInt, CmpIntConst, Op::eq>(std::move(x), std::move(y));
    case Op::ne: return pick<CmpInt, CmpIntConst, Op::ne>(std::move(x), std::move(y));
    case Op::lt: return pick<CmpInt, CmpIntConst, Op::lt>(std::move(x), std::move(y));
    case Op::gt: return pick<CmpInt, CmpIntConst, Op::gt>(std::move(x), std::move(y));
    case Op::le: return pick<CmpInt, CmpIntConst, Op::le>(std::move(x), std::move(y));
    default: return pick<CmpInt, CmpIntConst, Op::ge>(std::move(x), std::move(y));
  }
}

namespace {

// Merges an integer comparison into the if itself. The three parts come by reference and are moved
// only after a match, since makeIf offers the same ones to each operator in turn.
template <Op O>
XSP ifInt(XEP& cond, XSP& thenS, XSP& elseS) {
  if (const auto* cmp = dynamic_cast<const CmpIntConst<O>*>(cond.get())) {
    auto n = std::make_unique<IfIntConst<O>>();
    n->ra = cmp->ra;
    n->k = cmp->k;
    // The node keeps the condition although its readers were copied: ra may point at an operand
    // inside it. Moving the owner does not move the operand.
    n->cond = std::move(cond);
    n->thenS = std::move(thenS);
    n->elseS = std::move(elseS);
    return n;
  }
  const auto* cmp = dynamic_cast<const CmpInt<O>*>(cond.get());
  if (!cmp) return nullptr;
  auto n = std::make_unique<IfInt<O>>();
  n->ra = cmp->ra;
  n->rb = cmp->rb;
  n->cond = std::move(cond);
  n->thenS = std::move(thenS);
  n->elseS = std::move(elseS);
  return n;
}

}  // namespace

XSP makeIf(XEP cond, XSP thenS, XSP elseS) {
  XSP n;
  if ((n = ifInt<Op::eq>(cond, thenS, elseS)) || (n = ifInt<Op::ne>(cond, thenS, elseS)) ||
      (n = ifInt<Op::lt>(cond, thenS, elseS)) || (n = ifInt<Op::gt>(cond, thenS, elseS)) ||
      (n = ifInt<Op::le>(cond, thenS, elseS)) || (n = ifInt<Op::ge>(cond, thenS, elseS)))
    return n;
  // Reached for conditions that are not an integer comparison, such as a boolean variable or an
  // and; all three parts are still intact here.
  auto plain = std::make_unique<IfStmt>();
  plain->cond = std::move(cond);
  plain->thenS = std::move(thenS);
  plain->elseS = std::move(elseS);
  return plain;
}

Value DynBin::eval(Ctx& c) {
  // The left operand alone decides where it can: in "false and f(x)" the function f is not called.
  if (op == Op::band || op == Op::bor) {
    const bool x = toBool(a->eval(c));
    if (op == Op::band ? !x : x) return Value::ofBool(x);
    return Value::ofBool(toBool(b->eval(c)));
  }
  const Value x = a->eval(c);
  const Value y = b->eval(c);
  // One text operand is enough to make + a join; the other one is turned into text.
  if (op == Op::add && (x.k == VK::text || y.k == VK::text)) {
    QString joined = strOf(x) + strOf(y);
    checkTextLength(joined);
    return Value::ofText(std::move(joined));
  }
  if (op == Op::rdiv || op == Op::idiv || op == Op::mod) {
    const Value divisor = toNum(y);  // tested before the dividend is read
    if (divisor.asReal() == 0) raiseDivZero();
    const Value n = toNum(x);
    if (op == Op::rdiv) return Value::ofReal(n.asReal() / divisor.asReal());
    if (n.k == VK::integer && divisor.k == VK::integer)
      return Value::ofInt(op == Op::idiv ? qv::truncDiv(n.i, divisor.i) : qv::truncRem(n.i, divisor.i));
    // With a real on either side, div cuts the quotient towards zero and mod keeps the fraction:
    // 7.5 div 2 is 3, and 7.5 mod 2 is 1.5.
    if (op == Op::idiv) return Value::ofInt(realToInt(std::trunc(n.asReal() / divisor.asReal())));
    return Value::ofReal(std::fmod(n.asReal(), divisor.asReal()));
  }
  const Value p = toNum(x);
  const Value q = toNum(y);
  // Two integers wrap at 64 bits instead of turning into a real. In both switches the default
  // stands for mul, so no comparison operator may reach this point.
  if (p.k == VK::integer && q.k == VK::integer) {
    switch (op) {
      case Op::add: return Value::ofInt(qv::wrapAdd(p.i, q.i));
      case Op::sub: return Value::ofInt(qv::wrapSub(p.i, q.i));
      default: return Value::ofInt(qv::wrapMul(p.i, q.i));
    }
  }
  switch (op) {
    case Op::add: return Value::ofReal(p.asReal() + q.asReal());
    case Op::sub: return Value::ofReal(p.asReal() - q.asReal());
    default: return Value::ofReal(p.asReal() * q.asReal());
  }
}

Value DynUnary::eval(Ctx& c) {
  const Value v = a->eval(c);
  if (isNot) return Value::ofBool(!toBool(v));
  const Value n = toNum(v);
  // Negating the lowest 64-bit integer wraps back to itself.
  if (n.k == VK::integer) return Value::ofInt(qv::wrapNeg(n.i));
  return Value::ofReal(-n.d);
}

// ------------------------------------------------------------ for

Flow ForGeneric::exec(Ctx& c) {
  // Chars and booleans count through their codes.
  auto ordinal = [&](const Value& v) -> Value {
    if (varType == DT::char_ && v.k == VK::text) return Value::ofInt(v.text().isEmpty() ? 0 : v.text()[0].unicode());
    if (v.k == VK::boolean) return Value::ofInt(v.b ? 1 : 0);
    return toNum(v);
  };
  // Both bounds are evaluated once, before the variable is first set, so a body that changes what
  // they were computed from does not change the number of rounds.
  const Value from = ordinal(start->eval(c));
  const Value to = ordinal(end->eval(c));
  // One real bound is enough to count in doubles: from 1 to 2.5 runs the body for 1 and 2.
  const bool whole = from.k == VK::integer && to.k == VK::integer;
  double counter = from.asReal();
  std::int64_t icounter = whole ? from.i : 0;
  const double limit = to.asReal();
  for (;;) {
    // Tested before the first round too, so 5 to 3 runs no body and leaves the variable as it was.
    if (whole ? (downto ? icounter < to.i : icounter > to.i) : (downto ? counter < limit : counter > limit)) break;
    if (c.outOfTime()) [[unlikely]] raiseLoopCap("for");
    Value v;
    if (varType == DT::char_) {
      const std::int64_t code = whole ? icounter : realToInt(counter);
      if (code < 0 || code > 0xFFFF)
        raise(QStringLiteral("Kode karakter ") + QString::number(code) + QStringLiteral(" di luar jangkauan (0..65535)."));
      v = Value::ofText(QString(QChar(char16_t(code))));
    } else if (varType == DT::boolean) {
      v = Value::ofBool(whole ? icounter != 0 : counter != 0);
    } else {
      // The variable is set afresh from the separate counter in each round; an assignment to it in
      // the body does not shift the loop.
      v = coerce(varType, whole ? Value::ofInt(icounter) : Value::ofReal(counter));
    }
    *slotOf(c, idx) = std::move(v);
    const Flow f = body->exec(c);
    // A break ends here and is not passed on, while an exit must travel up to the call that runs
    // the body.
    if (f == Flow::brk) break;
    if (f == Flow::exit) return f;
    if (whole) {
      // Leaves before the step, because a bound at the end of the 64-bit range would make the
      // counter overflow.
      if (icounter == to.i) break;
      icounter += downto ? -1 : 1;
    } else {
      counter += downto ? -1.0 : 1.0;
    }
  }
  return Flow::normal;
}

// ------------------------------------------------------------ case

namespace {

// A range label: texts (chars) compare as texts, everything else as numbers.
bool inRange(const Value& v, const Value& lo, const Value& hi) {
  // The kind of the selector alone decides how it is compared with both ends, which belong to the
  // range.
  if (v.k == VK::text) return compareValues(lo, v) <= 0 && compareValues(v, hi) <= 0;
  const double x = toNum(v).asReal();
  return toNum(lo).asReal() <= x && x <= toNum(hi).asReal();
}

// Labels are tried in written order and the first hit wins: with 1..5 ahead of 3, a selector of 3
// runs the arm of 1..5. Labels after the hit are not evaluated. elseBody is run without a null
// test, so a case without an else still needs an empty block.
struct CaseStmt : XS {
  XEP sel;
  std::vector<CaseArm> arms;
  std::unique_ptr<Block> elseBody;
  bool integers = false;  // selector and every label are integers

  Flow exec(Ctx& c) override {
    if (integers) {
      const std::int64_t v = sel->evalInt(c);
      for (CaseArm& arm : arms)
        for (CaseLabelNode& l : arm.labels) {
          // A label without a value is a range, and then both low and high must be set.
          const bool hit = l.value ? l.value->evalInt(c) == v : (l.low->evalInt(c) <= v && v <= l.high->evalInt(c));
          if (hit) return arm.body->exec(c);
        }
      return elseBody->exec(c);
    }
    const Value v = sel->eval(c);
    for (CaseArm& arm : arms)
      for (CaseLabelNode& l : arm.labels) {
        bool hit;
        if (l.value) {
          hit = valuesEqual(v, l.value->eval(c));
        } else {
          const Value lo = l.low->eval(c);
          const Value hi = l.high->eval(c);
          hit = inRange(v, lo, hi);
        }
        if (hit) return arm.body->exec(c);
      }
    return elseBody->exec(c);
  }
};

}  // namespace

XSP makeCase(XEP selector, std::vector<CaseArm> arms, std::unique_ptr<Block> elseBody) {
  auto n = std::make_unique<CaseStmt>();
  // Must be worked out before the moves below. A single label of another type sends the whole
  // statement down the Value path, since evalInt is used on the selector and on every label tried.
  n->integers = selector->type == T::integer;
  for (const CaseArm& arm : arms)
    for (const CaseLabelNode& l : arm.labels) {
      if (l.value && l.value->type != T::integer) n->integers = false;
      if (l.low && (l.low->type != T::integer || l.high->type != T::integer)) n->integers = false;
    }
  n->sel = std::move(selector);
  n->arms = std::move(arms);
  n->elseBody = std::move(elseBody);
  return n;
}

}  // namespace pascal
