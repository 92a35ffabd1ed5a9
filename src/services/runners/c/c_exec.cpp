// The executor's run-time rules that do not fit in a node's few lines:
// default reads between value forms, integer arithmetic as gcc wraps it,
// building and initialising values, calls, declarations and return.
// Built-ins run from their table (c_builtins.cpp), formatted input and output
// in c_stdio.cpp.

#include "services/runners/c/c_nodes.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "services/runners/runner_job.h"

namespace cinterp {

// Array units in use on this thread, which makeValue adds to a new array's size and compares with
// kMaxElements before it allocates. Being thread_local, programs on different threads do not use
// up each other's limit.
thread_local int64_t gLiveElements = 0;

void fail(const std::string& msg) { throw CError{msg}; }

void loopTooLong() { fail("Loop terlalu lama \xE2\x80\x94 kemungkinan loop tak berujung."); }

namespace {
// Out of line, so the hot call path keeps no text of its own.
[[noreturn]] __attribute__((noinline)) void timeUp() { fail(runnerTimeoutMessage().toStdString()); }
}  // namespace

// With what = "array", idx = 5 and len = 3 the text is "Indeks array 5 di luar jangkauan (panjang
// 3)."
std::string fmtIndexError(const char* what, int64_t idx, size_t len) {
  return std::string("Indeks ") + what + " " + std::to_string(idx) + " di luar jangkauan (panjang " +
         std::to_string(len) + ").";
}

// The text goes in before the size test, so the piece that crosses the cap is still in r.out when
// OutputFlood leaves. It is a different type from CError, so a catcher can tell a flood from a
// failure of the program.
void appendOut(Run& r, const char* s, size_t n) {
  r.out.append(s, n);
  if (r.out.size() > size_t(kRunnerOutputCap)) throw OutputFlood{};
}

void appendOut(Run& r, const std::string& s) { appendOut(r, s.data(), s.size()); }

// Stops at the first zero element, or at the end of the array when there is none; a null array
// gives empty text. One Value holds one character, of which the low byte is kept.
std::string arrText(const ArrObj* a) {
  std::string s;
  if (!a) return s;
  for (const Value& v : a->v) {
    if (v.i == 0) break;
    s += static_cast<char>(v.i);
  }
  return s;
}

// A ULong travels as the bits of a signed 64-bit number, so it must be viewed as unsigned first:
// the stored -1 gives about 1.8e19, not -1.0.
double toReal(Kind k, int64_t v) {
  return k == Kind::ULong ? static_cast<double>(static_cast<uint64_t>(v)) : static_cast<double>(v);
}

int64_t realToInt(double d, Kind k) {
  if (std::isnan(d) || std::isinf(d))
    fail("Nilai real NaN atau tak hingga tidak bisa diubah ke bilangan bulat.");
  // Must come before the truncation: 0.5 is true, but truncated it would be 0.
  if (k == Kind::Bool) return d != 0.0;
  double t = std::trunc(d);
  // Values from 2^63 up to 2^64 fit an unsigned long but not int64_t, so they are cast through
  // uint64_t and kept as bits; the signed range test below would refuse them.
  if (k == Kind::ULong && t >= 9223372036854775808.0 && t < 18446744073709551616.0)
    return static_cast<int64_t>(static_cast<uint64_t>(t));
  // Casting a double outside int64_t is undefined in C++, hence the test before the cast. The
  // upper bound is 2^63 with >=, because INT64_MAX has no exact double.
  if (t >= 9223372036854775808.0 || t < -9223372036854775808.0)
    fail("Nilai real di luar jangkauan bilangan bulat.");
  // Narrower kinds wrap after the cast: 3000000000.0 read as Int becomes -1294967296.
  return wrapInt(k, static_cast<int64_t>(t));
}

// ------------------------------------------------------------ default reads

int64_t ExprNode::evalInt(Run& r) {
  // The default reads fall back on one another, so a node class must override the read of its own
  // type. An integer node without evalInt would go from here to evalValue and back here without
  // end.
  if (t && isRealKind(t->k)) return realToInt(evalReal(r), Kind::Long);
  return evalValue(r).i;
}

// Converts with the node's own kind, so that a large unsigned long stays positive.
double ExprNode::evalReal(Run& r) {
  if (t && isIntKind(t->k)) return toReal(t->k, evalInt(r));
  return evalValue(r).d;
}

Value ExprNode::evalValue(Run& r) {
  if (t && isIntKind(t->k)) return Value::ofInt(evalInt(r));
  if (t && isRealKind(t->k)) return Value::ofReal(evalReal(r));
  if (t && (t->k == Kind::Str)) {
    // The Value owns the new string before appendText runs, so a failure during the read releases
    // it.
    auto* s = new StrObj();
    Value v(s);
    appendText(r, s->s);
    return v;
  }
  return Value();
}

// The default for nodes that name no storage; those that do override it.
Value* ExprNode::lvalue(Run&) { fail("Target assignment tidak valid."); }

void ExprNode::appendText(Run& r, std::string& out) {
  if (t && t->k == Kind::Arr) {
    Value v = isLvalue() ? *lvalue(r) : evalValue(r);
    out += arrText(static_cast<ArrObj*>(v.o));
    return;
  }
  // One char adds its byte whatever it is, a NUL included, unlike a char array, whose text ends at
  // the NUL.
  if (t && (t->k == Kind::Char || t->k == Kind::UChar)) {
    out += static_cast<char>(evalInt(r));
    return;
  }
  if (t && isArithKind(t->k)) {  // a number has no text here; it is still evaluated
    isRealKind(t->k) ? static_cast<void>(evalReal(r)) : static_cast<void>(evalInt(r));
    return;
  }
  // The cast below is unchecked: what reaches this point has to be a string or a value without an
  // object, which adds nothing.
  Value v = isLvalue() ? *lvalue(r) : evalValue(r);
  if (v.o) out += static_cast<StrObj*>(v.o)->s;
}

// Uses the read that matches the static type, so a number is not wrapped in a Value only to be
// dropped. It decides on each run, where Discard decides once when it is built.
void evalDiscard(ExprNode* e, Run& r) {
  if (!e->t) {
    e->evalValue(r);
    return;
  }
  switch (e->t->k) {
    case Kind::Void: e->evalValue(r); break;
    case Kind::Float:
    case Kind::Double: e->evalReal(r); break;
    default:
      if (isIntKind(e->t->k)) e->evalInt(r);
      else e->evalValue(r);
  }
}

void Comma::drop(Run& r) { evalDiscard(a.get(), r); }

namespace {
// Compares the exact class, which makes the static_cast valid. The node is released only after a
// match; on nullptr `e` still owns it and exprStatement can try the next class.
template <class N>
StmtNodeP directIf(ExprNodeP& e) {
  if (!e || typeid(*e) != typeid(N)) return nullptr;
  return std::make_unique<DirectStmt<N>>(std::unique_ptr<N>(static_cast<N*>(e.release())));
}
}  // namespace

// Each class tried here is final and has an apply() that DirectStmt can call without a virtual
// dispatch; a class added to the list needs both. Whatever matches none becomes an ExprStmt.
StmtNodeP exprStatement(ExprNodeP e) {
  if (e && e->t && isIntKind(e->t->k)) {
    if (auto s = directIf<IncDecInt>(e)) return s;
    if (auto s = directIf<CompoundInt>(e)) return s;
    if (auto s = directIf<AssignInt>(e)) return s;
    if (auto s = directIf<AssignIntPacked>(e)) return s;
    if (auto s = directIf<CompoundIntPacked>(e)) return s;
    if (auto s = directIf<IncDecIntPacked>(e)) return s;
  }
  return std::make_unique<ExprStmt>(std::move(e));
}

// ------------------------------------------------------------ arithmetic

namespace {
// Turns the run-time kind into a template argument. The default branch means ULong, so the caller
// must let through just the four kinds named here.
template <Op O>
ExprNodeP binIntOf(ExprNodeP a, ExprNodeP b, Kind k) {
  switch (k) {
    case Kind::Int: return std::make_unique<BinIntT<O, Kind::Int>>(std::move(a), std::move(b));
    case Kind::UInt: return std::make_unique<BinIntT<O, Kind::UInt>>(std::move(a), std::move(b));
    case Kind::Long: return std::make_unique<BinIntT<O, Kind::Long>>(std::move(a), std::move(b));
    default: return std::make_unique<BinIntT<O, Kind::ULong>>(std::move(a), std::move(b));
  }
}
}  // namespace

ExprNodeP makeBinInt(Op o, ExprNodeP a, ExprNodeP b, Kind k) {
  // A narrower kind must not reach binIntOf, where it would be taken for ULong and its result left
  // unwrapped.
  const bool fixedWidth = k == Kind::Int || k == Kind::UInt || k == Kind::Long || k == Kind::ULong;
  if (fixedWidth) {
    switch (o) {
      case Op::Add: return binIntOf<Op::Add>(std::move(a), std::move(b), k);
      case Op::Sub: return binIntOf<Op::Sub>(std::move(a), std::move(b), k);
      case Op::Mul: return binIntOf<Op::Mul>(std::move(a), std::move(b), k);
      default: break;
    }
  }
  // Reached by the other operations and widths; `a` and `b` have not been moved from on this path.
  return std::make_unique<BinInt>(o, std::move(a), std::move(b), k);
}

// Operands come as 64-bit values and the result is wrapped to kind k: Int 2147483647 + 1 gives
// -2147483648. Unsigned division, modulo and right shift work on the uint64_t views, because their
// results differ from the signed ones.
int64_t intOp(Op op, Kind k, int64_t x, int64_t y) {
  bool uns = isUnsignedKind(k) && k != Kind::Bool;
  uint64_t ux = static_cast<uint64_t>(x), uy = static_cast<uint64_t>(y);
  switch (op) {
    case Op::Add: return wrapInt(k, qv::wrapAdd(x, y));
    case Op::Sub: return wrapInt(k, qv::wrapSub(x, y));
    case Op::Mul: return wrapInt(k, qv::wrapMul(x, y));
    case Op::Div:
    case Op::Mod: {
      if (y == 0) fail(op == Op::Div ? "Pembagian dengan nol (division by zero)." : "Modulo dengan nol.");
      // Has to precede the overflow test: for an unsigned long, y == -1 is the largest value and
      // an ordinary divisor.
      if (uns) return wrapInt(k, static_cast<int64_t>(op == Op::Div ? ux / uy : ux % uy));
      // The smallest value divided by -1 has no result in its type: -2147483648 / -1 would be
      // 2147483648. For INT64_MIN the division and the remainder are undefined in the host's C++
      // too, so both operations are refused.
      bool minVal = (k == Kind::Int && x == INT32_MIN) || x == INT64_MIN;
      if (y == -1 && minVal) fail("Hasil aritmetika bilangan bulat di luar jangkauan (overflow).");
      return wrapInt(k, op == Op::Div ? x / y : x % y);
    }
    case Op::And: return wrapInt(k, x & y);
    case Op::Or: return wrapInt(k, x | y);
    case Op::Xor: return wrapInt(k, x ^ y);
    case Op::Shl:
    case Op::Shr: {
      // Kinds below long shift as 32-bit numbers. Counts outside 0 to width - 1 are refused, since
      // a host shift by 64 or more is undefined.
      int width = (k == Kind::Long || k == Kind::ULong) ? 64 : 32;
      if (y < 0) fail("Jumlah geser (shift) negatif tidak valid.");
      if (y >= width) fail("Jumlah geser (shift) " + std::to_string(y) + " terlalu besar untuk tipe ini.");
      // Shifts the unsigned view and then wraps: for Int, 1 << 31 gives -2147483648.
      if (op == Op::Shl) return wrapInt(k, static_cast<int64_t>(ux << y));
      if (uns) return wrapInt(k, static_cast<int64_t>(ux >> y));
      // Keeps the sign: -8 >> 1 is -4.
      return wrapInt(k, x >> y);
    }
    // Comparisons are not handled here; CmpInt evaluates them itself.
    default: return 0;
  }
}

// Division by zero is not refused, unlike in intOp: it gives infinity or NaN, which realToInt
// rejects if the result is later turned into an integer.
double realOp(Op op, double x, double y) {
  switch (op) {
    case Op::Add: return x + y;
    case Op::Sub: return x - y;
    case Op::Mul: return x * y;
    case Op::Div: return x / y;
    default: return 0;
  }
}

// ------------------------------------------------------------ values

void storeString(Value* p, std::string&& s) {
  if (s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
  auto* so = static_cast<StrObj*>(p->o);
  // With a single holder the object is reused. A shared one is left alone and replaced in this
  // variable, so the other holders keep their old text.
  if (so && so->rc == 1) {
    so->s = std::move(s);
  } else {
    *p = Value(new StrObj(std::move(s)));
  }
}

// Both sides may name the same cells, as in a[i] = a[i], hence memmove. Both must be records of
// type t, because the whole stride is copied without looking at the fields.
void copyFlat(const Value& to, const Value& from, const CType* t) {
  if (!to.o || !from.o) fail("Nilai bukan struct, tidak punya field.");
  std::memmove(to.cell, from.cell, t->rec->stride);
}

// Copying a Value shares its object, so passing, returning or assigning a struct by value needs
// this to get storage of its own. A value without an object is returned as it is.
Value deepCopy(const Value& v, const CType* t) {
  if (!v.o) return v;
  switch (t->k) {
    case Kind::Str: return Value(new StrObj(static_cast<StrObj*>(v.o)->s));
    case Kind::Arr: {
      auto* src = static_cast<ArrObj*>(v.o);
      // Flat records lie side by side in `bytes`, so one memcpy of count * stride bytes copies
      // them all: 10 records of stride 12 are 120 bytes.
      if (src->bytes) {
        auto* a = new ArrObj(src->count, src->stride, src->units);
        Value out(a);
        std::memcpy(a->bytes, src->bytes, src->count * src->stride);
        return out;
      }
      auto* a = new ArrObj(src->v.size());
      Value out(a);
      for (size_t k = 0; k < src->v.size(); ++k) a->v[k] = deepCopy(src->v[k], t->elem);
      return out;
    }
    case Kind::Rec: {
      // `v` may be just a view of one element of an array; the copy gets one-record storage of its
      // own.
      if (t->rec->flat) {
        Value out = makeFlatRecord(t);
        copyFlat(out, v, t);
        return out;
      }
      auto* src = static_cast<RecObj*>(v.o);
      auto* rec = new RecObj();
      Value out(rec);
      rec->info = src->info;
      rec->f.resize(src->f.size());
      for (size_t k = 0; k < src->f.size(); ++k) rec->f[k] = deepCopy(src->f[k], t->rec->fieldTypes[k]);
      return out;
    }
    // Other kinds, such as pointers, go on sharing the object they refer to.
    default: return v;
  }
}

// A lone flat record is stored as an array of one and named by a view of element 0, so the code
// for a[i] and for a single variable is the same.
Value makeFlatRecord(const CType* t) {
  return flatRecord(new ArrObj(1, t->rec->stride, flatUnits(1, t->rec->fieldTypes.size())), 0);
}

static FuncInfo* defaultCtor(RecInfo* info) {
  for (FuncInfo* f : info->ctors)
    if (f->paramTypes.empty()) return f;
  return nullptr;
}

// Takes its own length from dims[0] and hands dims + 1 to its elements: lengths {3, 4} give 3
// arrays of 4. Once `dims` runs out, the lengths come from the type.
Value makeValue(Run& r, const CType* t, const int64_t* dims, int ndims, bool runCtor) {
  switch (t->k) {
    case Kind::Str: return Value(new StrObj());
    case Kind::Arr: {
      int64_t n = ndims > 0 ? dims[0] : t->len;
      // A type without a known length carries a negative one; it gives an empty array here.
      if (n < 0) n = 0;
      const bool flat = isFlatRec(t->elem);
      const int64_t units = flat ? flatUnits(static_cast<size_t>(n), t->elem->rec->fieldTypes.size()) : n;
      // Tested before allocating, so an oversized array ends as an error message of the program
      // instead of a huge allocation.
      if (n > kMaxElements || units > kMaxElements || gLiveElements + units > kMaxElements)
        fail("Array terlalu besar: total elemen array melebihi batas " + std::to_string(kMaxElements) + ".");
      if (flat) return Value(new ArrObj(static_cast<size_t>(n), t->elem->rec->stride, units));
      auto* a = new ArrObj(static_cast<size_t>(n));
      Value v(a);
      Kind ek = t->elem->k;
      // Only these kinds need an object in each element; numbers are left as the array created
      // them. The elements are built with runCtor true, so an array of class objects runs the
      // default constructor for each.
      if (ek == Kind::Str || ek == Kind::Arr || ek == Kind::Rec)
        for (auto& e : a->v) e = makeValue(r, t->elem, ndims > 0 ? dims + 1 : nullptr, ndims > 0 ? ndims - 1 : 0, true);
      return v;
    }
    case Kind::Rec: {
      if (t->rec->flat) return makeFlatRecord(t);
      auto* rec = new RecObj();
      Value v(rec);
      rec->info = t->rec;
      rec->f.resize(t->rec->fieldTypes.size());
      for (size_t k = 0; k < rec->f.size(); ++k) {
        const CType* ft = t->rec->fieldTypes[k];
        if (ft->k == Kind::Str || ft->k == Kind::Arr || ft->k == Kind::Rec) rec->f[k] = makeValue(r, ft, nullptr, 0, true);
      }
      // Runs after the fields have been built, since the constructor's body may use them. A class
      // with constructors but none without parameters is an error here, so callers about to run a
      // chosen constructor pass runCtor as false.
      if (runCtor && t->rec->isClass && !t->rec->ctors.empty()) {
        FuncInfo* c = defaultCtor(t->rec);
        if (!c) fail("Class " + t->rec->name + " tidak punya konstruktor tanpa argumen.");
        std::vector<ExprNodeP> none;
        callFunction(r, c, none, &v);
      }
      return v;
    }
    default: return Value();
  }
}

static void storeScalar(Run& r, Value& target, const CType* t, ExprNode* e) {
  switch (t->k) {
    case Kind::Float:
    case Kind::Double: target.d = e->evalReal(r); break;
    case Kind::Str: {
      std::string s;
      e->appendText(r, s);
      storeString(&target, std::move(s));
      break;
    }
    case Kind::Rec:
      if (t->rec->flat) copyFlat(target, e->evalValue(r), t);  // the target may be a record of flat storage
      else target = deepCopy(e->evalValue(r), t);
      break;
    default:
      if (isIntKind(t->k)) target.i = e->evalInt(r);
      else target = e->evalValue(r);
  }
}

// A field of a flat record from its initialiser, as applyInit stores a number.
static void initPacked(Run& r, const NumPlace& field, const CType* t, InitNode* init) {
  if (!init) return;
  // A number in braces takes the first item, and {} leaves the field as it was built.
  if (init->isList) {
    if (!init->items.empty()) initPacked(r, field, t, init->items[0].get());
    return;
  }
  if (isRealKind(t->k)) storeReal(field, init->e->evalReal(r));
  else storeInt(field, init->e->evalInt(r));
}

// The target must already be built, as by makeValue. Only the items given are written, so int a[5]
// = {1, 2} leaves the last three elements zero.
void applyInit(Run& r, Value& target, const CType* t, InitNode* init) {
  if (!init) return;
  if (!init->isList) {
    if (t->k == Kind::Arr) {
      // char array from a string
      std::string s;
      init->e->appendText(r, s);
      auto* a = static_cast<ArrObj*>(target.o);
      // A text exactly as long as the array is accepted without its NUL: "abc" fits char[3], and
      // arrText then stops at the array's end.
      if (s.size() > a->v.size()) fail("Teks awal terlalu panjang untuk array char.");
      // Goes through signed char so that bytes above 127 become negative: 0xC3 is stored as -61.
      for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
      return;
    }
    storeScalar(r, target, t, init->e.get());
    return;
  }
  // Must be tested before the general array case, because flat records live in `bytes` and not in
  // `v`.
  if (t->k == Kind::Arr && isFlatRec(t->elem)) {
    auto* a = static_cast<ArrObj*>(target.o);
    if (init->items.size() > a->count) fail("Terlalu banyak nilai awal untuk array.");
    for (size_t k = 0; k < init->items.size(); ++k) {
      // A view of record k, so what applyInit writes lands in the array itself.
      Value element = flatRecord(a, k);
      applyInit(r, element, t->elem, init->items[k].get());
    }
    return;
  }
  if (t->k == Kind::Arr) {
    auto* a = static_cast<ArrObj*>(target.o);
    if (init->items.size() > a->v.size()) fail("Terlalu banyak nilai awal untuk array.");
    for (size_t k = 0; k < init->items.size(); ++k) applyInit(r, a->v[k], t->elem, init->items[k].get());
    return;
  }
  if (t->k == Kind::Rec && t->rec->flat) {
    if (init->items.size() > t->rec->fieldTypes.size()) fail("Terlalu banyak nilai awal untuk struct.");
    for (size_t k = 0; k < init->items.size(); ++k) {
      const CType* ft = t->rec->fieldTypes[k];
      initPacked(r, NumPlace{target.cell + t->rec->fieldOffsets[k], target.o, ft->k}, ft, init->items[k].get());
    }
    return;
  }
  if (t->k == Kind::Rec) {
    auto* rec = static_cast<RecObj*>(target.o);
    if (init->items.size() > rec->f.size()) fail("Terlalu banyak nilai awal untuk struct.");
    for (size_t k = 0; k < init->items.size(); ++k)
      applyInit(r, rec->f[k], t->rec->fieldTypes[k], init->items[k].get());
    return;
  }
  // A scalar in braces: int x = {5} uses the first item, and {} keeps the default.
  if (!init->items.empty()) applyInit(r, target, t, init->items[0].get());
}

// ------------------------------------------------------------ calls

namespace {

// The locals of one call: on the native stack when they are few (most
// functions), else on the heap.
class Frame {
 public:
  explicit Frame(size_t n) : n_(n) {
    if (n_ <= kInPlace) {
      p_ = reinterpret_cast<Value*>(inPlace_);
      // The buffer is raw bytes, so just the n_ slots in use are constructed, and the destructor
      // must end exactly those. Heap slots are destroyed by heap_ itself.
      for (size_t k = 0; k < n_; ++k) new (p_ + k) Value();
    } else {
      heap_.reset(new Value[n_]);
      p_ = heap_.get();
    }
  }
  ~Frame() {
    if (!heap_)
      for (size_t k = 0; k < n_; ++k) p_[k].~Value();
  }
  // p_ may point into the object's own buffer, so a copied frame would refer to the wrong one.
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  Value& operator[](size_t k) { return p_[k]; }
  Value* get() { return p_; }

 private:
  static constexpr size_t kInPlace = 8;
  size_t n_;
  Value* p_;
  std::unique_ptr<Value[]> heap_;
  alignas(Value) unsigned char inPlace_[kInPlace * sizeof(Value)];
};

}  // namespace

// Makes `dst` a reference to what `target` names (see LocalRef).
static void bindReference(Value& dst, ExprNode* target, Run& r) {
  const NumPlace pl = target->place(r);
  // Void marks a target that is a whole Value, kept in `ref`. Otherwise it is a packed field: `o`
  // holds its storage and `cell` its address. LocalRef tells the two apart by whether `o` is set,
  // so a plain reference must leave it null.
  if (pl.k == Kind::Void) {
    dst = Value();
    dst.ref = static_cast<Value*>(pl.p);
  } else {
    dst = Value(pl.owner);
    dst.cell = static_cast<uint8_t*>(pl.p);
  }
}

// Evaluates the arguments into a new frame, runs a base constructor if there is one, then switches
// r.fp and r.self for the body and restores them. The arguments are read while r.fp still points
// to the caller's locals, so the switch must not move up.
Value callFunction(Run& r, FuncInfo* f, std::vector<ExprNodeP>& args, Value* self) {
  if (r.depth > kMaxDepth) fail("Rekursi terlalu dalam (kemungkinan rekursi tak berujung).");
  // Recursion without any loop never meets the time test of the loop nodes, so each call makes one
  // too.
  if (r.outOfTime()) [[unlikely]] timeUp();
  Frame frame(static_cast<size_t>(std::max(f->nslots, 1)));
  size_t n = f->paramTypes.size();
  for (size_t k = 0; k < n && k < args.size(); ++k) {
    int slot = f->paramSlots[k];
    ExprNode* a = args[k].get();
    // A parameter without a slot still has its argument evaluated, for its effects.
    if (slot < 0) {
      evalDiscard(a, r);
      continue;
    }
    Value& dst = frame[static_cast<size_t>(slot)];
    if (f->paramRef[k]) {
      if (isFlatRec(f->paramTypes[k])) dst = *a->lvalue(r);  // names the argument's storage
      else bindReference(dst, a, r);
      continue;
    }
    const CType* pt = f->paramTypes[k];
    switch (pt->k) {
      case Kind::Arr: dst = a->evalValue(r); break;  // arrays are passed as pointers
      case Kind::Rec: dst = deepCopy(a->evalValue(r), pt); break;
      case Kind::Str: {
        std::string s;
        a->appendText(r, s);
        dst = Value(new StrObj(std::move(s)));
        break;
      }
      case Kind::Float:
      case Kind::Double: dst.d = a->evalReal(r); break;
      default: dst.i = a->evalInt(r);
    }
  }
  // The base part is set up first, on the same object and without arguments, so the derived body
  // finds it ready.
  if (f->baseCtor && self) {
    std::vector<ExprNodeP> none;
    callFunction(r, f->baseCtor, none, self);
  }
  Value* savedFp = r.fp;
  Value* savedSelf = r.self;
  r.fp = frame.get();
  if (self) r.self = self;
  ++r.depth;
  Flow fl = f->body->exec(r);
  --r.depth;
  r.fp = savedFp;
  r.self = savedSelf;
  if (fl == Flow::Return) return std::move(r.ret);
  // The body ended without a return: a string or struct still gets a default object, because
  // callers use the result as one.
  if (f->ret->k == Kind::Str || f->ret->k == Kind::Rec) return makeValue(r, f->ret, nullptr, 0, false);
  return Value();
}

// Runs once: `direct` goes from -1 to 1 or 0, and directArgs is filled just that time. Every
// parameter needs a slot here, since callDirect stores each argument without testing for one.
bool CallNode::callsDirect() {
  bool ok = !f->owner && !f->isCtor && !f->baseCtor && f->body && args.size() == f->paramTypes.size() &&
            (f->ret->k == Kind::Void || isArithKind(f->ret->k));
  for (size_t k = 0; ok && k < args.size(); ++k)
    ok = !f->paramRef[k] && f->paramSlots[k] >= 0 && isArithKind(f->paramTypes[k]->k);
  direct = ok ? 1 : 0;
  if (ok)
    for (size_t k = 0; k < args.size(); ++k)
      directArgs.push_back({IntOperand(args[k].get()), f->paramSlots[k], isRealKind(f->paramTypes[k]->k)});
  return ok;
}

namespace {
// The locals of a direct call: few, on the native stack.
struct DirectFrame {
  static constexpr int kSlots = 8;
  alignas(Value) unsigned char raw[kSlots * sizeof(Value)];
  int n;
  explicit DirectFrame(int count) : n(count) {
    for (int k = 0; k < n; ++k) new (values() + k) Value();
  }
  ~DirectFrame() {
    for (int k = 0; k < n; ++k) values()[k].~Value();
  }
  DirectFrame(const DirectFrame&) = delete;
  DirectFrame& operator=(const DirectFrame&) = delete;
  Value* values() { return reinterpret_cast<Value*>(raw); }
};
}  // namespace

// Both ways through leave the result in r.ret, where evalInt, evalReal and evalValue pick it up.
void CallNode::callDirect(Run& r) {
  const int n = std::max(f->nslots, 1);
  if (n > DirectFrame::kSlots) {  // a function of many locals takes the general path
    Value v = invoke(r);
    r.ret = std::move(v);
    return;
  }
  if (r.depth > kMaxDepth) fail("Rekursi terlalu dalam (kemungkinan rekursi tak berujung).");
  if (r.outOfTime()) [[unlikely]] timeUp();
  DirectFrame frame(n);
  Value* locals = frame.values();
  // Evaluated before r.fp changes, as in callFunction. A nested call among the arguments may
  // overwrite r.ret, which is harmless because its value is stored in its slot at once.
  for (const DirectArg& a : directArgs) {
    Value& dst = locals[a.slot];
    if (a.real) dst.d = a.op.node->evalReal(r);
    else dst.i = a.op.get(r);
  }
  Value* savedFp = r.fp;
  r.fp = locals;
  ++r.depth;
  const Flow fl = f->body->exec(r);
  --r.depth;
  r.fp = savedFp;
  // Without a return, r.ret could still hold the result of an earlier call.
  if (fl != Flow::Return) r.ret = Value();
}

Value CallNode::invoke(Run& r) {
  if (!f->owner || f->isCtor) return callFunction(r, f, args, nullptr);
  if (selfCall) return callFunction(r, f, args, r.self);
  // Passes the object's own storage, so changes made by the method stay. A temporary is held in
  // `tmp` below until the call has ended.
  if (obj->isLvalue()) return callFunction(r, f, args, obj->lvalue(r));
  Value tmp = obj->evalValue(r);
  return callFunction(r, f, args, &tmp);
}

Value CtorNode::evalValue(Run& r) {
  // runCtor is false so that only the chosen constructor runs, not the default one before it.
  Value v = makeValue(r, t, nullptr, 0, false);
  if (f) callFunction(r, f, args, &v);
  return v;
}

Flow ReturnStmt::exec(Run& r) {
  if (v && isIntKind(k)) {  // the commonest: a number into the held result, in place
    // Evaluated before r.ret is touched, because the expression may itself make calls that write
    // there.
    const int64_t x = v->evalInt(r);
    if (r.ret.o) r.ret = Value();
    r.ret.i = x;
    return Flow::Return;
  }
  if (v) {
    switch (k) {
      case Kind::Float:
      case Kind::Double: r.ret = Value::ofReal(v->evalReal(r)); break;
      case Kind::Void: evalDiscard(v.get(), r); r.ret = Value(); break;
      case Kind::Str: {
        std::string s;
        v->appendText(r, s);
        r.ret = Value(new StrObj(std::move(s)));
        break;
      }
      // Copied, so the result does not share storage with a variable that others may still change.
      case Kind::Rec: r.ret = deepCopy(v->evalValue(r), t); break;
      default:
        if (isIntKind(k)) r.ret = Value::ofInt(v->evalInt(r));
        else r.ret = v->evalValue(r);
    }
  } else {
    r.ret = Value();
  }
  return Flow::Return;
}

Flow DeclStmt::exec(Run& r) {
  Value& dst = global ? r.globals[static_cast<size_t>(slot)] : r.fp[slot];
  if (scalarInt) {  // int t = expression;
    // On a second pass through a loop body the slot still holds the previous value, so it is
    // cleared first.
    dst = Value();
    dst.i = initOp.get(r);
    return Flow::Normal;
  }
  if (isRef) {
    if (isFlatRec(t)) {  // names the target's storage
      dst = *refTarget->lvalue(r);
      return Flow::Normal;
    }
    bindReference(dst, refTarget.get(), r);
    return Flow::Normal;
  }
  // A pointer takes the same object as the array it is initialised from, so writes through either
  // are seen by both.
  if (share) {
    dst = init->e->evalValue(r);
    return Flow::Normal;
  }
  if (t->k == Kind::Arr && t->len < 0 && dims.empty()) {
    // char *s = "...": an array holding the text and its NUL
    std::string s;
    if (init && !init->isList) init->e->appendText(r, s);
    // One element more than the text, for the NUL: "abc" gives 4, and the last stays zero.
    int64_t n = static_cast<int64_t>(s.size()) + 1;
    dst = makeValue(r, t, &n, 1, true);
    auto* a = static_cast<ArrObj*>(dst.o);
    for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
    return Flow::Normal;
  }
  if (t->k == Kind::Arr) {
    // At most eight lengths are evaluated; deeper levels use the length in their type, as
    // makeValue does when `dims` runs out.
    int64_t lens[8];
    int nd = 0;
    const CType* at = t;
    for (size_t k = 0; k < dims.size() && nd < 8; ++k, at = at->elem) {
      int64_t n = dims[k] ? dims[k]->evalInt(r) : at->len;
      if (n < 0) fail("Ukuran array tidak boleh negatif.");
      lens[nd++] = n;
    }
    dst = makeValue(r, t, lens, nd, true);
    applyInit(r, dst, t, init.get());
    return Flow::Normal;
  }
  if (t->k == Kind::Rec) {
    if (ctorCall) {
      dst = makeValue(r, t, nullptr, 0, false);
      if (ctor) callFunction(r, ctor, ctorArgs, &dst);
      return Flow::Normal;
    }
    if (init && !init->isList) {
      dst = deepCopy(init->e->evalValue(r), t);
      return Flow::Normal;
    }
    // The default constructor runs only when there is no initialiser; with a brace list the fields
    // are filled directly.
    dst = makeValue(r, t, nullptr, 0, init == nullptr);
    applyInit(r, dst, t, init.get());
    return Flow::Normal;
  }
  if (t->k == Kind::Str) {
    std::string s;
    if (init) {
      // A string in braces uses the first item, and {} gives empty text.
      ExprNode* e = init->isList ? (init->items.empty() ? nullptr : init->items[0]->e.get()) : init->e.get();
      if (e) e->appendText(r, s);
    }
    dst = Value(new StrObj(std::move(s)));
    return Flow::Normal;
  }
  // Starts as zero, so a scalar without an initialiser has a defined value.
  dst = Value();
  if (init) applyInit(r, dst, t, init.get());
  return Flow::Normal;
}

}  // namespace cinterp
