// The built-ins table: every built-in function and method of the C/C++
// interpreter, its signature (or compile hook) beside the code that runs it.
// printf and scanf run in nodes of their own (c_stdio.cpp); their rows here
// only type the call.

#include "services/runners/c/c_builtins.h"

#include "services/runners/c/c_compiler_p.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace cinterp {

namespace {

// ---------------------------------------------------------------- run-time helpers

double num(Run& r, ExprNode* e) { return e->evalReal(r); }

// Works for a string and a char array alike, since the node itself appends its characters. The
// result is a separate copy, so a runner may overwrite the variable it came from afterwards;
// strcpy and strcat depend on this.
std::string text(Run& r, ExprNode* e) {
  std::string s;
  e->appendText(r, s);
  return s;
}

// Expects an argument that compileFunction accepted under the CharArrayOut rule, an array-typed
// lvalue; only then is the cast of the object valid. A variable with no array object behind it
// stops the program with a message.
ArrObj* charArray(Run& r, ExprNode* e) {
  Value* p = e->lvalue(r);
  auto* a = static_cast<ArrObj*>(p->o);
  if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
  return a;
}

// Stores the text and its terminating zero, so "halo" needs an array of at least 5 elements. The
// size is checked before the first write, which leaves the array as it was when the text does not
// fit.
void writeCharArray(ArrObj* a, const std::string& s) {
  if (s.size() + 1 > a->v.size())
    fail("Teks terlalu panjang untuk array char (" + std::to_string(s.size() + 1) + " > " +
         std::to_string(a->v.size()) + ").");
  // Elements hold signed char values, so a byte such as 0xE9 is stored as -23, the way a signed
  // char variable would hold it. Elements past the terminator keep their old values.
  for (size_t k = 0; k < s.size(); ++k) a->v[k].i = static_cast<signed char>(s[k]);
  a->v[s.size()].i = 0;
}

// The rest of the current input line, without its line break; the read
// position moves past the break.
std::string takeLine(Run& r, bool* hadBreak = nullptr) {
  // The last line may have no break: e is then npos, the rest of the input is taken and the read
  // position goes to the end. An empty line gives "" but still moves the position by one, so
  // callers must test for the end of input themselves, before calling.
  size_t e = r.in.find('\n', r.inPos);
  std::string line = r.in.substr(r.inPos, e == std::string::npos ? std::string::npos : e - r.inPos);
  r.inPos = e == std::string::npos ? r.in.size() : e + 1;
  // Input with CR LF line ends would otherwise leave a carriage return at the end of the text.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Lets fgets put back the break that was removed here, and only when there really was one.
  if (hadBreak) *hadBreak = e != std::string::npos;
  return line;
}

Value charClass(BuiltinNode& c, Run& r, int (*test)(int)) {
  // The C character tests are defined only for EOF and values of an unsigned char, so the mask
  // turns a negative char such as -23 into 233. They may return any nonzero number for true;
  // learners see 1.
  return Value::ofInt(test(static_cast<int>(c.arg(0)->evalInt(r)) & 0xff) ? 1 : 0);
}

// The parameter type also picks the overload: std::sqrt and its siblings exist for several types,
// and passing the name here selects the double version.
Value real1(BuiltinNode& c, Run& r, double (*f)(double)) { return Value::ofReal(f(num(r, c.arg(0)))); }

Value real2(BuiltinNode& c, Run& r, double (*f)(double, double)) {
  return Value::ofReal(f(num(r, c.arg(0)), num(r, c.arg(1))));
}

// ---------------------------------------------------------------- compile helpers

// A call of `run` with the given arguments, giving a value of kind `result`.
template <class... Args>
ExprNodeP node(CompilerState& c, BuiltinRun run, Kind result, Args&&... args) {
  // The arguments are pushed in the order written, so the k-th one passed here is what the runner
  // reads as arg(k). The caller must already have converted each to the type its runner evaluates.
  auto b = std::make_unique<BuiltinNode>();
  b->run = run;
  b->t = c.prim(result);
  (b->args.push_back(std::forward<Args>(args)), ...);
  return b;
}

// Valid only for a node built by node() above, since the cast is unchecked.
BuiltinNode& asCall(ExprNodeP& n) { return static_cast<BuiltinNode&>(*n); }

// Sets a lower bound only; surplus arguments pass. Hooks that need an exact count compare
// call.count() themselves.
void needArgs(const BuiltinCall& call, size_t count) {
  if (call.count() < count)
    failAt("Fungsi \"" + call.e.name + "\" membutuhkan " + std::to_string(count) + " argumen", call.e.line);
}

// ---------------------------------------------------------------- runners shared by rows

Value runGetchar(BuiltinNode&, Run& r) { return Value::ofInt(readChar(r)); }

Value runStrlen(BuiltinNode& c, Run& r) { return Value::ofInt(static_cast<int64_t>(text(r, c.arg(0)).size())); }

// Takes the way of comparing from the call's own type, which compileMinMax or the table row has
// set and to which both arguments were converted. On a tie the first argument wins, because the
// second is picked only when strictly smaller or larger.
Value runMinMax(BuiltinNode& c, Run& r, bool min) {
  const Kind k = c.t->k;
  if (isRealKind(k)) {
    double a = c.arg(0)->evalReal(r), b = c.arg(1)->evalReal(r);
    bool pickB = min ? (b < a) : (a < b);
    return Value::ofReal(pickB ? b : a);
  }
  if (k == Kind::Str) {
    std::string a = text(r, c.arg(0)), b = text(r, c.arg(1));
    bool pickB = min ? (b < a) : (a < b);
    return Value(new StrObj(pickB ? b : a));
  }
  int64_t a = c.arg(0)->evalInt(r), b = c.arg(1)->evalInt(r);
  // Integers travel as int64_t, so the largest unsigned long is held as -1. Compared as signed,
  // max of that value and 1 would give 1; the casts restore the unsigned order.
  bool lt = isUnsignedKind(k) ? static_cast<uint64_t>(b) < static_cast<uint64_t>(a) : b < a;
  bool gt = isUnsignedKind(k) ? static_cast<uint64_t>(a) < static_cast<uint64_t>(b) : a < b;
  return Value::ofInt(min ? (lt ? b : a) : (gt ? b : a));
}

Value runMin(BuiltinNode& c, Run& r) { return runMinMax(c, r, true); }
Value runMax(BuiltinNode& c, Run& r) { return runMinMax(c, r, false); }

Value runAbsReal(BuiltinNode& c, Run& r) { return Value::ofReal(std::fabs(num(r, c.arg(0)))); }

// Arguments the row does not look at (fflush(stdout), system("pause")).
Value runNothing(BuiltinNode& c, Run& r) {
  for (auto& a : c.args) evalDiscard(a.get(), r);
  return Value::ofInt(0);
}

// ---------------------------------------------------------------- irregular built-ins

// printf(format, values...): the arguments keep their own types.
ExprNodeP compilePrintf(CompilerState& c, const Builtin&, BuiltinCall& call) {
  const Expr& e = call.e;
  auto p = std::make_unique<PrintfNode>();
  // The format is the first of these arguments and goes through the same loop, so args[0] of the
  // node is the format and the values follow it.
  for (auto& a : e.kids) {
    ExprNodeP x = c.expr(*a);
    if (c.isAddr(x.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
    if (x->t->k == Kind::Rec || x->t->k == Kind::Void)
      failAt("Nilai bertipe " + c.typeName(x->t) + " tidak bisa dicetak dengan printf", e.line);
    p->args.push_back(std::move(x));
  }
  p->t = c.prim(Kind::Int);
  return p;
}

// sprintf(buffer, format, values...) and snprintf(buffer, size, format,
// values...): printf's formatting into a char array variable.
ExprNodeP compileSprintf(CompilerState& c, const Builtin&, BuiltinCall& call) {
  const Expr& e = call.e;
  const bool bounded = e.name == "snprintf";
  needArgs(call, bounded ? 3 : 2);
  auto p = std::make_unique<SprintfNode>();
  p->dest = c.expr(call.arg(0));
  // The destination has to be a char array that can be written to; a string variable is text as
  // well but has no elements to store into, hence the test on the array kind.
  if (!(p->dest->t->k == Kind::Arr && c.isStrLike(p->dest->t) && p->dest->isLvalue()))
    failAt("Fungsi \"" + e.name + "\" membutuhkan array char sebagai tujuan", e.line);
  // k steps over the buffer and, for snprintf, over the size too, so args[0] is the format in both
  // forms. For sprintf the node's size stays null, which marks the call as unbounded.
  size_t k = 1;
  if (bounded) p->size = c.conv(c.expr(call.arg(k++)), c.prim(Kind::Long), e.line);
  for (; k < call.count(); ++k) {
    ExprNodeP x = c.expr(call.arg(k));
    if (c.isAddr(x.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
    if (x->t->k == Kind::Rec || x->t->k == Kind::Void)
      failAt("Nilai bertipe " + c.typeName(x->t) + " tidak bisa dicetak dengan " + e.name, e.line);
    p->args.push_back(std::move(x));
  }
  // args[0] exists here because needArgs has already demanded the format: a count of 2 for sprintf
  // and 3 for snprintf.
  if (!c.isStrLike(p->args[0]->t)) failAt("Fungsi \"" + e.name + "\" membutuhkan teks format", e.line);
  p->t = c.prim(Kind::Int);
  return p;
}

// memset and memcpy work on the bytes of an array; here an array holds
// values, so they count whole elements of its innermost type, in the order
// of their bytes (a matrix row by row).

// The innermost element type of `t`, and how deep its arrays nest.
const CType* leafOf(const CType* t, int& depth) {
  // For int m[2][3] this gives int and a depth of 2; a type that is no array comes back unchanged
  // with depth 0.
  depth = 0;
  while (t->k == Kind::Arr) {
    t = t->elem;
    ++depth;
  }
  return t;
}

// Gathers pointers to at most `count` innermost elements, row by row: with int m[2][3] and a count
// of 4 these are m[0][0], m[0][1], m[0][2] and m[1][0]. It may deliver fewer, as when an array
// object is null, so the caller has to compare out.size() with count. The depth must be the one
// leafOf reported, at least 1.
void collectLeaves(Value& v, int depth, std::vector<Value*>& out, size_t count) {
  auto* a = static_cast<ArrObj*>(v.o);
  if (!a) return;
  for (Value& e : a->v) {
    if (out.size() >= count) return;
    if (depth > 1) collectLeaves(e, depth - 1, out, count);
    else out.push_back(&e);
  }
}

// The value of an element of kind `k` whose `size` bytes all hold `byte`.
Value byteFilled(Kind k, int64_t size, unsigned char byte) {
  // Repeats the byte `size` times: memset(a, 1, n) on 4-byte ints builds 0x01010101, so each
  // element becomes 16843009, not 1. As all bytes are equal, the byte order of the machine makes
  // no difference.
  uint64_t bits = 0;
  for (int64_t b = 0; b < size; ++b) bits = bits << 8 | byte;
  switch (k) {
    case Kind::Float: {
      float f;
      const uint32_t b32 = static_cast<uint32_t>(bits);
      // The bit pattern is copied rather than converted, because memset sets the bytes of a real
      // number and not its value.
      std::memcpy(&f, &b32, sizeof f);
      return Value::ofReal(f);
    }
    case Kind::Double: {
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return Value::ofReal(d);
    }
    default: return Value::ofInt(wrapInt(k, static_cast<int64_t>(bits)));
  }
}

// One node for both calls: memset sets `fill` and leaves `src` null, memcpy does the reverse, and
// evalValue tells them apart by `fill`. The depths say how many array levels lie above the numbers
// on each side, and leafSize translates the byte count into elements.
struct MemNode : ExprNode {
  ExprNodeP dest, src, fill, bytes;
  int depthDest = 1, depthSrc = 1;
  Kind leaf = Kind::Int;
  int64_t leafSize = 4;
  const char* name = "memset";

  Value evalValue(Run& r) override {
    const int64_t n = bytes->evalInt(r);
    // Elements cannot be written in part, so with 4-byte ints 40 bytes mean 10 elements while 10
    // bytes end the program with a message. A count of 0 is allowed and touches nothing.
    if (n < 0 || n % leafSize != 0)
      fail(std::string(name) + ": jumlah byte " + std::to_string(n) + " bukan kelipatan ukuran elemen (" +
           std::to_string(leafSize) + ").");
    const size_t count = static_cast<size_t>(n / leafSize);
    std::vector<Value*> to;
    collectLeaves(*dest->lvalue(r), depthDest, to, count);
    // Checked before anything is written, so a count that runs past the array changes no element.
    if (to.size() < count) fail(std::string(name) + ": " + std::to_string(n) + " byte melewati ukuran array tujuan.");
    if (fill) {
      const Value v = byteFilled(leaf, leafSize, static_cast<unsigned char>(fill->evalInt(r)));
      for (Value* p : to) *p = v;
      return Value();
    }
    Value source = src->evalValue(r);
    std::vector<Value*> from;
    collectLeaves(source, depthSrc, from, count);
    if (from.size() < count) fail(std::string(name) + ": " + std::to_string(n) + " byte melewati ukuran array sumber.");
    // All source values are copied out before the first write, so when both arguments name the
    // same array no element is read after it has been overwritten.
    std::vector<Value> copy;
    copy.reserve(count);
    for (Value* p : from) copy.push_back(*p);
    for (size_t k = 0; k < count; ++k) *to[k] = copy[k];
    return Value();
  }
};

ExprNodeP compileMem(CompilerState& c, const Builtin&, BuiltinCall& call) {
  const Expr& e = call.e;
  needArgs(call, 3);
  auto m = std::make_unique<MemNode>();
  const bool isSet = e.name == "memset";
  // Points at a literal and not into e.name, so the node does not depend on the syntax tree
  // staying alive.
  m->name = isSet ? "memset" : "memcpy";
  // Accepts an array variable whose innermost elements are numbers, and reports its nesting depth.
  // Strings and structs are refused because their elements are objects, which cannot be filled or
  // copied as plain bytes.
  auto arrayArg = [&](size_t k, int& depth) -> ExprNodeP {
    ExprNodeP x = c.expr(call.arg(k));
    if (x->t->k != Kind::Arr || !x->isLvalue())
      failAt("Fungsi pustaka \"" + e.name + "\" belum didukung untuk nilai selain array", e.line);
    const CType* leaf = leafOf(x->t, depth);
    if (!isArithKind(leaf->k))
      failAt("Fungsi pustaka \"" + e.name + "\" belum didukung untuk array " + c.typeName(leaf), e.line);
    return x;
  };
  m->dest = arrayArg(0, m->depthDest);
  int depth = 0;
  const CType* leaf = leafOf(m->dest->t, depth);
  // Kind and size come from the destination; the source only has to agree with it, which is
  // checked below.
  m->leaf = leaf->k;
  m->leafSize = c.sizeOf(leaf);
  if (isSet) {
    m->fill = c.conv(c.expr(call.arg(1)), c.prim(Kind::Int), e.line);
  } else {
    m->src = arrayArg(1, m->depthSrc);
    int d2 = 0;
    // Only the innermost kinds must match, since whole values are copied one by one. The depths
    // may differ, so an int[6] can be copied into an int[2][3].
    if (leafOf(m->src->t, d2)->k != leaf->k) failAt("memcpy membutuhkan dua array dengan tipe elemen yang sama", e.line);
  }
  m->bytes = c.conv(c.expr(call.arg(2)), c.prim(Kind::Long), e.line);
  m->t = c.prim(Kind::Void);
  return m;
}

// scanf(format, &targets...): each target is a variable, given by its address
// (a char array and a pointer parameter used as a reference stand for one).
ExprNodeP compileScanf(CompilerState& c, const Builtin&, BuiltinCall& call) {
  const Expr& e = call.e;
  auto p = std::make_unique<ScanfNode>();
  // The format at k = 0 is compiled like the rest but skips the target checks, which apply to the
  // arguments after it.
  for (size_t k = 0; k < e.kids.size(); ++k) {
    ExprNodeP x = c.expr(*e.kids[k]);
    if (k > 0) {
      // &x is reduced to the variable x itself: the scanning node stores through the lvalue and
      // needs no pointer.
      if (auto* ad = dynamic_cast<AddrOfNode*>(x.get())) {
        // Taken out of the address node first, because assigning to x destroys that node, which
        // owned it.
        ExprNodeP inner = std::move(ad->inner);
        x = std::move(inner);
      } else if (!(x->t->k == Kind::Arr && c.isStrLike(x->t))) {
        if (!(e.kids[k]->kind == ExprKind::Ident && c.findVar(e.kids[k]->name) && c.findVar(e.kids[k]->name)->ptrRef))
          failAt("scanf membutuhkan alamat variabel (tambahkan & di depan nama variabel)", e.line);
      }
      // Storing needs a place to write to, so a target that is only a computed value is refused at
      // compile time.
      if (!x->isLvalue()) failAt("scanf membutuhkan variabel", e.line);
      Kind tk = x->t->k;
      if (!(isArithKind(tk) || c.isStrLike(x->t)))
        failAt("Nilai bertipe " + c.typeName(x->t) + " tidak bisa dibaca dengan scanf", e.line);
    }
    p->args.push_back(std::move(x));
  }
  p->t = c.prim(Kind::Int);
  return p;
}

// abs keeps the promoted integer type of its argument (labs, llabs: long
// long); a real argument is truncated in C and gives fabs in C++.
Value runAbsInt(BuiltinNode& c, Run& r) {
  // The negation goes through wrapNeg because the smallest int64_t has no positive counterpart and
  // a plain minus would overflow. wrapInt then brings the result back to the kind of the call.
  int64_t v = c.arg(0)->evalInt(r);
  return Value::ofInt(wrapInt(c.t->k, v < 0 ? qv::wrapNeg(v) : v));
}

ExprNodeP compileAbs(CompilerState& c, const Builtin&, BuiltinCall& call) {
  const Expr& e = call.e;
  needArgs(call, 1);
  ExprNodeP a = c.expr(call.arg(0));
  // abs(-2.7) takes this way in C++ and gives 2.7. In C it falls through, is converted to int
  // first (-2) and gives 2.
  if (isRealKind(a->t->k) && c.cpp) {
    return node(c, runAbsReal, Kind::Double, c.conv(std::move(a), c.prim(Kind::Double), e.line));
  }
  Kind k = e.name == "abs" ? (isRealKind(a->t->k) ? Kind::Int : c.promote(a->t->k)) : Kind::Long;
  if (!isArithKind(a->t->k)) failAt("abs membutuhkan bilangan", e.line);
  return node(c, runAbsInt, k, c.conv(std::move(a), c.prim(k), e.line));
}

// std::min and std::max of two numbers (of their common type) or two texts.
ExprNodeP compileMinMax(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  // Null is returned before any argument is compiled, so the call is left whole for the caller to
  // deal with.
  if (call.count() != 2) return nullptr;
  ExprNodeP x = c.expr(call.arg(0));
  ExprNodeP y = c.expr(call.arg(1));
  const CType* t;
  if (isArithKind(x->t->k) && isArithKind(y->t->k))
    t = x->t->k == y->t->k ? x->t : c.prim(c.common(x->t->k, y->t->k));
  else if (c.isStrLike(x->t) && c.isStrLike(y->t))
    t = c.prim(Kind::Str);
  else
    failAt("min/max membutuhkan dua bilangan", e.line);
  // The node keeps the row's runner, which is what separates min from max, and both arguments are
  // converted to t beforehand. runMinMax reads t again as the node's type, so the two must stay
  // the same.
  auto n = std::make_unique<BuiltinNode>();
  n->run = b.run;
  n->args.push_back(c.conv(std::move(x), t, e.line));
  n->args.push_back(c.conv(std::move(y), t, e.line));
  n->t = t;
  return n;
}

// Swaps in one of three ways depending on the type: numbers by value, flat structs cell by cell,
// and other types by exchanging the whole Value. compileSwap has already made sure that both sides
// are lvalues of matching type.
Value runSwap(BuiltinNode& c, Run& r) {
  const CType* t = c.arg(0)->t;
  if (isArithKind(t->k)) {  // either may be a packed field: the numbers alone
    const NumPlace a = c.arg(0)->place(r);
    const NumPlace b = c.arg(1)->place(r);
    if (isRealKind(t->k)) {
      const double x = loadReal(a);
      storeReal(a, loadReal(b));
      storeReal(b, x);
    } else {
      const int64_t x = loadInt(a);
      storeInt(a, loadInt(b));
      storeInt(b, x);
    }
    return Value();
  }
  // Numbers never get this far; they use place() above, as a number in a packed field has no Value
  // of its own to point to.
  Value* a = c.arg(0)->lvalue(r);
  if (isFlatRec(t)) {  // the fields trade places; the values naming them stay
    const Value x = *a;
    const Value y = *c.arg(1)->lvalue(r);
    if (!x.o || !y.o) fail("Nilai bukan struct, tidak punya field.");
    // x and y are copies of the Values, but their cell pointers still lead to the original
    // storage, so the exchange reaches both variables. The stride is the number of cells one
    // record takes.
    std::swap_ranges(x.cell, x.cell + t->rec->stride, y.cell);
    return Value();
  }
  Value* b = c.arg(1)->lvalue(r);
  std::swap(*a, *b);
  return Value();
}

ExprNodeP compileSwap(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  if (call.count() != 2) return nullptr;
  ExprNodeP x = c.expr(call.arg(0));
  ExprNodeP y = c.expr(call.arg(1));
  // The runner decides how to swap from the type of the first argument alone, so mismatched types
  // have to be stopped here.
  if (!x->isLvalue() || !y->isLvalue() || !c.sameElemOrKind(x->t, y->t))
    failAt("swap membutuhkan dua variabel bertipe sama", e.line);
  return node(c, b.run, Kind::Void, std::move(x), std::move(y));
}

Value runToStringInt(BuiltinNode& c, Run& r) {
  int64_t v = c.arg(0)->evalInt(r);
  // An unsigned long above the signed range is held as a negative number and is cast back before
  // printing; the held value -1 then reads 18446744073709551615. The kind is taken from the
  // argument, which is why compileToString passes integers on unconverted.
  return Value(new StrObj(c.arg(0)->t->k == Kind::ULong ? std::to_string(static_cast<uint64_t>(v)) : std::to_string(v)));
}

Value runToStringReal(BuiltinNode& c, Run& r) {
  // "%f" writes the largest double with 309 digits, and sign, point, six decimals and the
  // terminator make 318 characters at most, so 400 is enough. 3.5 becomes "3.500000", as
  // std::to_string gives.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%f", c.arg(0)->evalReal(r));
  return Value(new StrObj(buf));
}

ExprNodeP compileToString(CompilerState& c, const Builtin&, BuiltinCall& call) {
  const Expr& e = call.e;
  needArgs(call, 1);
  ExprNodeP a = c.expr(call.arg(0));
  if (!isArithKind(a->t->k)) failAt("to_string membutuhkan bilangan", e.line);
  const bool real = isRealKind(a->t->k);
  return node(c, real ? runToStringReal : runToStringInt, Kind::Str,
              real ? c.conv(std::move(a), c.prim(Kind::Double), e.line) : std::move(a));
}

// Leading white space is skipped and reading stops at the first character that does not fit, so
// "42abc" gives 42. Only text without a number at its start, or a number outside 32 bits, ends the
// program.
Value runStoi(BuiltinNode& c, Run& r) {
  std::string s = text(r, c.arg(0));
  const char* b = s.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a value left by an earlier call would
  // look like a range error.
  errno = 0;
  long long x = std::strtoll(b, &end, 10);
  if (end == b) fail("stoi: teks \"" + s + "\" bukan bilangan bulat.");
  if (errno == ERANGE || x > INT32_MAX || x < INT32_MIN) fail("stoi: bilangan \"" + s + "\" di luar jangkauan int.");
  return Value::ofInt(x);
}

Value runStod(BuiltinNode& c, Run& r) {
  std::string s = text(r, c.arg(0));
  const char* b = s.c_str();
  char* end = nullptr;
  errno = 0;
  double x = std::strtod(b, &end);
  // end stays at the start only when nothing could be read: "3.5kg" gives 3.5, while "kg" is an
  // error.
  if (end == b) fail("stod: teks \"" + s + "\" bukan bilangan.");
  return Value::ofReal(x);
}

// stoi, stol, stoll read an int; stod and stof a double.
ExprNodeP compileStringToNumber(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  needArgs(call, 1);
  ExprNodeP a = c.expr(call.arg(0));
  if (!c.isStrLike(a->t)) failAt("Fungsi \"" + e.name + "\" membutuhkan teks", e.line);
  // Runner and result kind both come from the table row, so this one hook serves the integer and
  // the real conversions.
  return node(c, b.run, b.result, std::move(a));
}

// Sorts the first n elements in ascending order and leaves the rest alone: sort(a, a + 3) on five
// elements does not move the last two. The comparison is chosen once from the element kind,
// because each kind keeps its value in a different member of Value.
Value runSort(BuiltinNode& c, Run& r) {
  Value* p = c.arg(0)->lvalue(r);
  auto* a = static_cast<ArrObj*>(p->o);
  int64_t n = c.arg(1)->evalInt(r);
  if (!a) fail("Nilai bukan array, tidak bisa diindeks.");
  // n comes from the learner's expression. Equal to the array size it means the whole array, and 0
  // sorts nothing; anything outside would put `last` beyond the vector.
  if (n < 0 || static_cast<uint64_t>(n) > a->v.size()) fail(fmtIndexError("array", n, a->v.size()));
  Kind ek = c.arg(0)->t->elem->k;
  auto first = a->v.begin(), last = a->v.begin() + n;
  if (isRealKind(ek))
    std::stable_sort(first, last, [](const Value& x, const Value& y) { return x.d < y.d; });
  else if (ek == Kind::Str)
    std::stable_sort(first, last, [](const Value& x, const Value& y) {
      return static_cast<StrObj*>(x.o)->s < static_cast<StrObj*>(y.o)->s;
    });
  else if (ek == Kind::ULong)
    std::stable_sort(first, last, [](const Value& x, const Value& y) {
      // Large unsigned long values are held as negative int64_t and would sort before 0 without
      // the casts.
      return static_cast<uint64_t>(x.i) < static_cast<uint64_t>(y.i);
    });
  else
    std::stable_sort(first, last, [](const Value& x, const Value& y) { return x.i < y.i; });
  return Value();
}

// sort(a, a + n) on an array: the array and the element count.
ExprNodeP compileSort(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  if (call.count() != 2) return nullptr;
  const Expr& first = call.arg(0);
  // Recognised by its shape in the syntax tree and never compiled as a whole, because a + n would
  // be a pointer. Only the right operand of "+" becomes code, so the array must stand on the left
  // and carry the same name as the first argument; n + a is refused.
  const Expr& last = call.arg(1);
  ExprNodeP arr = c.expr(first);
  if (arr->t->k != Kind::Arr || !arr->isLvalue() || first.kind != ExprKind::Ident)
    failAt("sort hanya didukung dalam bentuk sort(a, a + n) untuk array", e.line);
  ExprNodeP count;
  if (last.kind == ExprKind::Bin && last.name == "+" && last.kids[0]->kind == ExprKind::Ident &&
      last.kids[0]->name == first.name)
    count = c.conv(c.expr(*last.kids[1]), c.prim(Kind::Long), e.line);
  else if (last.kind == ExprKind::Ident && last.name == first.name)
    count = c.intConst(0, Kind::Long, e.line);
  else
    failAt("sort hanya didukung dalam bentuk sort(a, a + n) untuk array", e.line);
  Kind ek = arr->t->elem->k;
  // These are the kinds runSort has an ordering for; structs and nested arrays have none.
  if (!(isArithKind(ek) || ek == Kind::Str)) failAt("sort hanya untuk array bilangan atau string", e.line);
  return node(c, b.run, Kind::Void, std::move(arr), std::move(count));
}

// getline(cin, s): the rest of the line into a string variable.
Value runGetline(BuiltinNode& c, Run& r) {
  // The stream argument runs first: getline(cin >> ws, s) skips the white
  // space (and any earlier line break) before the line is taken.
  c.arg(0)->evalValue(r);
  // Once cin has failed, nothing more is read and the target keeps its value. The 0 or 1 returned
  // tells whether a line was read, which is what ends a loop over getline.
  if (r.cinFail) return Value::ofInt(0);
  if (r.inPos >= r.in.size()) {
    r.exhausted = true;
    r.cinFail = true;
    return Value::ofInt(0);
  }
  std::string line = takeLine(r);
  storeString(c.arg(1)->lvalue(r), std::move(line));
  return Value::ofInt(1);
}

ExprNodeP compileGetline(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  needArgs(call, 2);
  ExprNodeP s = c.expr(call.arg(0));
  ExprNodeP target = c.expr(call.arg(1));
  // The target must be a string lvalue, because storeString writes through its address; a char
  // array is refused here and has to use fgets.
  if (s->t->k != Kind::IStream || target->t->k != Kind::Str || !target->isLvalue())
    failAt("getline membutuhkan cin dan variabel string", e.line);
  return node(c, b.run, Kind::IStream, std::move(s), std::move(target));
}

// exit(status): the program ends normally with what it has written.
Value runExit(BuiltinNode& c, Run& r) {
  // The status is evaluated for its side effects only and then dropped. The exception unwinds out
  // of all running nodes, so nothing after the call is executed.
  if (!c.args.empty()) evalDiscard(c.arg(0), r);
  throw ExitSignal{};
}

ExprNodeP compileExit(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  needArgs(call, 1);
  return node(c, b.run, Kind::Void, c.conv(c.expr(call.arg(0)), c.prim(Kind::Int), call.e.line));
}

// gets(buf), fgets(buf, n, stdin): a line into a char array; fgets keeps the
// line break and reads at most n - 1 characters.
Value runGets(BuiltinNode& c, Run& r, bool fgets) {
  // At the end of input the array stays untouched and the result is 0, standing for the null
  // pointer of the C functions. Otherwise the result is 1.
  if (r.inPos >= r.in.size()) {
    r.exhausted = true;
    return Value::ofInt(0);
  }
  bool hadBreak = false;
  std::string line = takeLine(r, &hadBreak);
  ArrObj* a = charArray(r, c.arg(0));
  if (fgets) {
    int64_t n = c.arg(1)->evalInt(r);
    if (hadBreak) line += '\n';
    if (n > 0 && line.size() > static_cast<size_t>(n - 1)) {
      // Whatever does not fit goes back to the input. With "hello\n" and n = 4, line holds 6
      // characters, "hel" is kept and the position moves back by 3, so the next read starts at
      // "lo\n".
      r.inPos -= line.size() - static_cast<size_t>(n - 1);
      line.resize(static_cast<size_t>(n - 1));
    }
  }
  writeCharArray(a, line);
  return Value::ofInt(1);
}

// s.length(), s.size(): a string variable is measured in place.
Value runStringLengthInPlace(BuiltinNode& c, Run& r) {
  // Avoids the copy that runStrlen makes through text(), which counts in a loop that asks for the
  // length on each round.
  Value* p = c.arg(0)->lvalue(r);
  return Value::ofInt(static_cast<int64_t>(strOf(p)->s.size()));
}

ExprNodeP compileLength(CompilerState& c, const Builtin&, BuiltinCall& call) {
  if (call.count() != 0) failAt("Method \"" + call.e.name + "\" menerima 0 argumen", call.e.line);
  // A variable is measured in place; a computed string has no address and goes through runStrlen.
  // Reading call.object and moving it in the same call is fine, as std::move is only a cast and
  // the pointer is taken over inside node().
  return node(c, call.object->isLvalue() ? runStringLengthInPlace : runStrlen, Kind::ULong, std::move(call.object));
}

// s.c_str() is the string itself.
ExprNodeP compileCStr(CompilerState&, const Builtin&, BuiltinCall& call) {
  if (call.count() != 0) failAt("Method \"" + call.e.name + "\" menerima 0 argumen", call.e.line);
  // No node is added: the object takes the place of the call, so it is used directly wherever text
  // is expected.
  return std::move(call.object);
}

// cin.ignore(n, delim): skips up to n characters, through delim.
Value runCinIgnore(BuiltinNode& c, Run& r) {
  // Without arguments one character is skipped. A delim of -1 means there is none, so only the
  // count and the end of input stop the loop.
  int64_t n = c.args.empty() ? 1 : c.arg(0)->evalInt(r);
  int64_t delim = c.args.size() > 1 ? c.arg(1)->evalInt(r) : -1;
  for (int64_t k = 0; k < n && r.inPos < r.in.size(); ++k) {
    char ch = r.in[r.inPos++];
    // The delimiter is consumed as well: with " abc\nxy" ahead, ignore(100, '\n') leaves the
    // position at 'x'.
    if (delim >= 0 && ch == static_cast<char>(delim)) break;
  }
  return Value();
}

ExprNodeP compileCinIgnore(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  // The stream object is left out of the arguments, so the runner finds the count at arg(0),
  // unlike plain method rows, where arg(0) is the object. Arguments after the second are not
  // looked at.
  ExprNodeP n = node(c, b.run, Kind::Void);
  for (size_t k = 0; k < call.count() && k < 2; ++k)
    asCall(n).args.push_back(c.conv(c.expr(call.arg(k)), c.prim(Kind::Long), call.e.line));
  return n;
}

// cin.get() reads one character, as getchar does.
ExprNodeP compileCinGet(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  // The forms of get that take arguments yield null here. The plain form needs nothing from its
  // object, so the runner of getchar serves it.
  if (call.count() != 0) return nullptr;
  return node(c, b.run, Kind::Int);
}

// cout.precision(n) is the setprecision manipulator.
ExprNodeP compileCoutPrecision(CompilerState& c, const Builtin&, BuiltinCall& call) {
  if (call.count() != 1) return nullptr;
  // Built as the same node that cout << setprecision(n) would be, with the object as its left
  // side, so there is no runner of its own.
  auto n = std::make_unique<CoutNode>();
  n->left = std::move(call.object);
  n->manip = StreamManip::SetPrecision;
  n->right = c.conv(c.expr(call.arg(0)), c.prim(Kind::Long), call.e.line);
  n->t = c.prim(Kind::OStream);
  return n;
}

// A string method that changes its string works on the variable's own copy.
StrObj* ownedString(BuiltinNode& c, Run& r) { return ownString(c.arg(0)->lvalue(r)); }

// Called after push_back and append, the two methods that can make a string longer.
void checkLength(const StrObj* so) {
  if (so->s.size() > kMaxString) fail("String terlalu panjang (lebih dari 16 MB).");
}

// ---------------------------------------------------------------- the table

using R = ArgRule;
constexpr Receiver kFn = Receiver::None;

// A row described by its signature alone; the null compile hook sends it to compileFunction. The
// initialiser is positional and must follow the field order of Builtin, and the copy checks no
// bound, so a row may not list more rules than `args` can hold.
Builtin fn(const char* name, Kind result, std::initializer_list<ArgRule> args, BuiltinRun run) {
  Builtin b{name, false, kFn, result, static_cast<uint8_t>(args.size()), {}, 0, false, nullptr, run};
  std::copy(args.begin(), args.end(), b.args);
  return b;
}

// A row whose hook checks and types the call itself, hence no argument rules. `run` may be null
// when the hook picks the runner or builds a different node.
Builtin hooked(const char* name, bool cppOnly, Kind result, BuiltinCompile compile, BuiltinRun run) {
  return Builtin{name, cppOnly, kFn, result, 0, {}, 0, false, compile, run};
}

// `args` leaves out the object, and `optional` counts how many of them, from the end, may be
// missing. `mutates` makes compileMethod insist on a variable as the object.
Builtin method(Receiver on, const char* name, Kind result, std::initializer_list<ArgRule> args, uint8_t optional,
               bool mutates, BuiltinRun run) {
  Builtin b{name, false, on, result, static_cast<uint8_t>(args.size()), {}, optional, mutates, nullptr, run};
  std::copy(args.begin(), args.end(), b.args);
  return b;
}

// The Void result is not used for typing: each of these hooks sets the type of the node it
// returns.
Builtin hookedMethod(Receiver on, const char* name, BuiltinCompile compile, BuiltinRun run) {
  return Builtin{name, false, on, Kind::Void, 0, {}, 0, false, compile, run};
}

// Built on the first call and never changed afterwards, so the row pointers that findBuiltin hands
// out stay valid for the rest of the run.
const std::vector<Builtin>& table() {
  static const std::vector<Builtin> rows = {
      // ------------------------------------------------ <stdio.h>
      hooked("printf", false, Kind::Int, compilePrintf, nullptr),
      hooked("scanf", false, Kind::Int, compileScanf, nullptr),
      fn("puts", Kind::Int, {R::Text},
         [](BuiltinNode& c, Run& r) {
           std::string s = text(r, c.arg(0));
           // The break is added before writing, so text and line end go out in a single append.
           s += '\n';
           appendOut(r, s);
           return Value::ofInt(1);
         }),
      fn("putchar", Kind::Int, {R::Int},
         [](BuiltinNode& c, Run& r) {
           char ch = static_cast<char>(c.arg(0)->evalInt(r));
           appendOut(r, &ch, 1);
           // Returned as an unsigned char, as in C, so putchar(-1) gives 255.
           return Value::ofInt(static_cast<unsigned char>(ch));
         }),
      fn("getchar", Kind::Int, {}, runGetchar),
      fn("getch", Kind::Int, {}, runGetchar),
      fn("gets", Kind::Int, {R::CharArrayOut}, [](BuiltinNode& c, Run& r) { return runGets(c, r, false); }),
      fn("fgets", Kind::Int, {R::CharArrayOut, R::Size, R::Stream},
         [](BuiltinNode& c, Run& r) { return runGets(c, r, true); }),
      fn("fflush", Kind::Int, {}, runNothing),  // its stream is not looked at

      // ------------------------------------------------ <string.h>
      fn("strlen", Kind::ULong, {R::Text}, runStrlen),
      fn("strcpy", Kind::Void, {R::CharArrayOut, R::Text},
         [](BuiltinNode& c, Run& r) {
           // The source is copied before the array is written, so overlapping source and
           // destination do no harm to the text.
           std::string s = text(r, c.arg(1));
           writeCharArray(charArray(r, c.arg(0)), s);
           return Value();
         }),
      fn("strncpy", Kind::Void, {R::CharArrayOut, R::Text, R::Size},
         [](BuiltinNode& c, Run& r) {
           std::string s = text(r, c.arg(1));
           int64_t n = c.arg(2)->evalInt(r);
           ArrObj* a = charArray(r, c.arg(0));
           // n may reach the full array size. A shorter source is padded with zeros up to n,
           // whereas a source of n or more characters gets no terminator, as in C: strncpy(b,
           // "halo", 2) changes just two elements.
           if (n < 0 || static_cast<uint64_t>(n) > a->v.size()) fail("strncpy: panjang di luar jangkauan array.");
           for (int64_t k = 0; k < n; ++k)
             a->v[static_cast<size_t>(k)].i =
                 static_cast<size_t>(k) < s.size() ? static_cast<signed char>(s[static_cast<size_t>(k)]) : 0;
           return Value();
         }),
      fn("strcat", Kind::Void, {R::CharArrayOut, R::Text},
         [](BuiltinNode& c, Run& r) {
           // The joined text is complete before the array is written again from its start, so
           // strcat(a, a) works and the length check covers the whole result.
           std::string s = text(r, c.arg(0)) + text(r, c.arg(1));
           writeCharArray(charArray(r, c.arg(0)), s);
           return Value();
         }),
      fn("strcmp", Kind::Int, {R::Text, R::Text},
         [](BuiltinNode& c, Run& r) {
           std::string a = text(r, c.arg(0)), b = text(r, c.arg(1));
           int cmp = std::strcmp(a.c_str(), b.c_str());
           // The library promises only the sign, so the result is reduced to -1, 0 or 1 and looks
           // the same on each platform.
           return Value::ofInt(cmp < 0 ? -1 : cmp > 0 ? 1 : 0);
         }),
      fn("strncmp", Kind::Int, {R::Text, R::Text, R::Size},
         [](BuiltinNode& c, Run& r) {
           std::string a = text(r, c.arg(0)), b = text(r, c.arg(1));
           const int64_t n = c.arg(2)->evalInt(r);
           // A count of 0 or less compares nothing and gives 0; cast to size_t, a negative one
           // would turn into a huge count.
           int cmp = n <= 0 ? 0 : std::strncmp(a.c_str(), b.c_str(), static_cast<size_t>(n));
           return Value::ofInt(cmp < 0 ? -1 : cmp > 0 ? 1 : 0);
         }),
      fn("strncat", Kind::Void, {R::CharArrayOut, R::Text, R::Size},
         [](BuiltinNode& c, Run& r) {
           std::string add = text(r, c.arg(1));
           const int64_t n = c.arg(2)->evalInt(r);
           // Cuts the added text to n characters; writeCharArray supplies the terminator, so the
           // array needs room for the old text, the part added and one more.
           if (n >= 0 && static_cast<uint64_t>(n) < add.size()) add.resize(static_cast<size_t>(n));
           writeCharArray(charArray(r, c.arg(0)), text(r, c.arg(0)) + add);
           return Value();
         }),
      hooked("sprintf", false, Kind::Int, compileSprintf, nullptr),
      hooked("snprintf", false, Kind::Int, compileSprintf, nullptr),
      hooked("memset", false, Kind::Void, compileMem, nullptr),
      hooked("memcpy", false, Kind::Void, compileMem, nullptr),

      // ------------------------------------------------ <math.h>
      fn("pow", Kind::Double, {R::Real, R::Real}, [](BuiltinNode& c, Run& r) { return real2(c, r, std::pow); }),
      fn("sqrt", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::sqrt); }),
      fn("fabs", Kind::Double, {R::Real}, runAbsReal),
      fn("floor", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::floor); }),
      fn("ceil", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::ceil); }),
      fn("round", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::round); }),
      fn("trunc", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::trunc); }),
      fn("fmod", Kind::Double, {R::Real, R::Real}, [](BuiltinNode& c, Run& r) { return real2(c, r, std::fmod); }),
      fn("fmin", Kind::Double, {R::Real, R::Real}, runMin),
      fn("fmax", Kind::Double, {R::Real, R::Real}, runMax),
      fn("sin", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::sin); }),
      fn("cos", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::cos); }),
      fn("tan", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::tan); }),
      fn("asin", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::asin); }),
      fn("acos", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::acos); }),
      fn("atan", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::atan); }),
      fn("atan2", Kind::Double, {R::Real, R::Real}, [](BuiltinNode& c, Run& r) { return real2(c, r, std::atan2); }),
      fn("cbrt", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::cbrt); }),
      fn("hypot", Kind::Double, {R::Real, R::Real}, [](BuiltinNode& c, Run& r) { return real2(c, r, std::hypot); }),
      fn("log", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::log); }),
      fn("log10", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::log10); }),
      fn("exp", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::exp); }),
      fn("sinh", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::sinh); }),
      fn("cosh", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::cosh); }),
      fn("tanh", Kind::Double, {R::Real}, [](BuiltinNode& c, Run& r) { return real1(c, r, std::tanh); }),

      // ------------------------------------------------ <stdlib.h>, <time.h>
      hooked("abs", false, Kind::Int, compileAbs, nullptr),
      hooked("labs", false, Kind::Long, compileAbs, nullptr),
      hooked("llabs", false, Kind::Long, compileAbs, nullptr),
      fn("atoi", Kind::Int, {R::Text},
         [](BuiltinNode& c, Run& r) {
           // Unlike stoi this never ends the program: "12x" gives 12 and "abc" gives 0.
           std::string s = text(r, c.arg(0));
           return Value::ofInt(static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 10)));
         }),
      fn("atof", Kind::Double, {R::Text},
         [](BuiltinNode& c, Run& r) {
           std::string s = text(r, c.arg(0));
           return Value::ofReal(std::strtod(s.c_str(), nullptr));
         }),
      hooked("exit", false, Kind::Void, compileExit, runExit),
      // a fixed-seed linear congruential generator: runs repeat exactly
      fn("rand", Kind::Int, {},
         [](BuiltinNode&, Run& r) {
           // With a state of 1 the new state is 1103527590, and divided by 65536 that gives 16838.
           // The division drops the low bits, which repeat after short cycles in such a generator,
           // and the remainder keeps the result within 0 to 2147483647.
           r.randState = r.randState * 1103515245ULL + 12345ULL;
           return Value::ofInt(static_cast<int64_t>((r.randState / 65536ULL) % 2147483648ULL));
         }),
      fn("srand", Kind::Void, {R::Long},
         [](BuiltinNode& c, Run& r) {
           // As time() gives 0 in this table, srand(time(0)) equals srand(0) and yields the same
           // numbers in each run.
           r.randState = static_cast<uint64_t>(c.arg(0)->evalInt(r));
           return Value();
         }),
      fn("time", Kind::Long, {}, [](BuiltinNode&, Run&) { return Value::ofInt(0); }),  // the clock stands still
      fn("system", Kind::Int, {}, runNothing),  // learner code runs no commands

      // ------------------------------------------------ <ctype.h>
      fn("toupper", Kind::Int, {R::Int},
         [](BuiltinNode& c, Run& r) { return Value::ofInt(std::toupper(static_cast<int>(c.arg(0)->evalInt(r)) & 0xff)); }),
      fn("tolower", Kind::Int, {R::Int},
         [](BuiltinNode& c, Run& r) { return Value::ofInt(std::tolower(static_cast<int>(c.arg(0)->evalInt(r)) & 0xff)); }),
      fn("isdigit", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, isdigit); }),
      fn("isalpha", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, isalpha); }),
      fn("isalnum", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, isalnum); }),
      fn("isspace", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, isspace); }),
      fn("isupper", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, isupper); }),
      fn("islower", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, islower); }),
      fn("ispunct", Kind::Int, {R::Int}, [](BuiltinNode& c, Run& r) { return charClass(c, r, ispunct); }),

      // ------------------------------------------------ C++ functions
      hooked("min", true, Kind::Void, compileMinMax, runMin),
      hooked("max", true, Kind::Void, compileMinMax, runMax),
      hooked("swap", true, Kind::Void, compileSwap, runSwap),
      hooked("to_string", true, Kind::Str, compileToString, nullptr),
      hooked("stoi", true, Kind::Int, compileStringToNumber, runStoi),
      hooked("stol", true, Kind::Int, compileStringToNumber, runStoi),
      hooked("stoll", true, Kind::Int, compileStringToNumber, runStoi),
      hooked("stod", true, Kind::Double, compileStringToNumber, runStod),
      hooked("stof", true, Kind::Double, compileStringToNumber, runStod),
      hooked("sort", true, Kind::Void, compileSort, runSort),
      hooked("getline", true, Kind::IStream, compileGetline, runGetline),

      // ------------------------------------------------ string methods
      hookedMethod(Receiver::String, "length", compileLength, nullptr),
      hookedMethod(Receiver::String, "size", compileLength, nullptr),
      hookedMethod(Receiver::String, "c_str", compileCStr, nullptr),
      method(Receiver::String, "empty", Kind::Bool, {}, 0, false,
             [](BuiltinNode& c, Run& r) { return Value::ofInt(text(r, c.arg(0)).empty() ? 1 : 0); }),
      method(Receiver::String, "substr", Kind::Str, {R::Size, R::Size}, 1, false,
             [](BuiltinNode& c, Run& r) {
               std::string s = text(r, c.arg(0));
               int64_t p = c.arg(1)->evalInt(r);
               // A missing count becomes the largest value, meaning the rest of the string. A
               // negative one turns into a huge number through the cast and has the same effect.
               uint64_t n = c.args.size() > 2 ? static_cast<uint64_t>(c.arg(2)->evalInt(r)) : UINT64_MAX;
               // A position equal to the length is allowed and gives "", as in C++. For "merdeka",
               // substr(3, 2) gives "de".
               if (p < 0 || static_cast<uint64_t>(p) > s.size())
                 fail("substr: posisi " + std::to_string(p) + " di luar jangkauan (panjang " +
                      std::to_string(s.size()) + ").");
               return Value(new StrObj(
                   s.substr(static_cast<size_t>(p), static_cast<size_t>(std::min<uint64_t>(n, s.size())))));
             }),
      method(Receiver::String, "at", Kind::Char, {R::Size}, 0, false,
             [](BuiltinNode& c, Run& r) {
               std::string s = text(r, c.arg(0));
               int64_t i = c.arg(1)->evalInt(r);
               // Stricter than substr: the index must name an existing character, so the length
               // itself is refused.
               if (i < 0 || static_cast<uint64_t>(i) >= s.size()) fail(fmtIndexError("string", i, s.size()));
               return Value::ofInt(static_cast<signed char>(s[static_cast<size_t>(i)]));
             }),
      method(Receiver::String, "find", Kind::ULong, {R::TextOrChar, R::Size}, 1, false,
             [](BuiltinNode& c, Run& r) {
               std::string s = text(r, c.arg(0));
               std::string what;
               // compileMethod passes a TextOrChar argument on unconverted, so its type decides
               // here whether one character or a text is searched for.
               if (c.arg(1)->t->k == Kind::Char || c.arg(1)->t->k == Kind::UChar)
                 what = std::string(1, static_cast<char>(c.arg(1)->evalInt(r)));
               else
                 what = text(r, c.arg(1));
               size_t from = c.args.size() > 2 ? static_cast<size_t>(c.arg(2)->evalInt(r)) : 0;
               size_t f = s.find(what, from);
               // The call has type unsigned long, where -1 is the pattern with all bits set, the
               // 64-bit value of string::npos.
               return Value::ofInt(f == std::string::npos ? -1 : static_cast<int64_t>(f));
             }),
      method(Receiver::String, "push_back", Kind::Void, {R::Char}, 0, true,
             [](BuiltinNode& c, Run& r) {
               // Evaluated before the string is fetched, so an argument expression that changes
               // the same variable cannot leave `so` pointing at an outdated object.
               int64_t ch = c.arg(1)->evalInt(r);
               StrObj* so = ownedString(c, r);
               so->s += static_cast<char>(ch);
               checkLength(so);
               return Value();
             }),
      method(Receiver::String, "pop_back", Kind::Void, {}, 0, true,
             [](BuiltinNode& c, Run& r) {
               StrObj* so = ownedString(c, r);
               // std::string leaves pop_back on an empty string undefined, so it has to be stopped
               // here.
               if (so->s.empty()) fail("pop_back pada string kosong.");
               so->s.pop_back();
               return Value();
             }),
      method(Receiver::String, "append", Kind::Void, {R::TextOrChar}, 0, true,
             [](BuiltinNode& c, Run& r) {
               // A copy is taken first, so s.append(s) doubles the string correctly.
               std::string add = text(r, c.arg(1));
               StrObj* so = ownedString(c, r);
               so->s += add;
               checkLength(so);
               return Value();
             }),
      method(Receiver::String, "clear", Kind::Void, {}, 0, true,
             [](BuiltinNode& c, Run& r) {
               ownedString(c, r)->s.clear();
               return Value();
             }),

      // ------------------------------------------------ stream methods
      hookedMethod(Receiver::InStream, "ignore", compileCinIgnore, runCinIgnore),
      hookedMethod(Receiver::InStream, "get", compileCinGet, runGetchar),
      hookedMethod(Receiver::OutStream, "precision", compileCoutPrecision, nullptr),
  };
  return rows;
}

// Types a plain function row's call by its signature. Arguments beyond the
// signature are not looked at.
ExprNodeP compileFunction(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  const std::string& n = e.name;
  // Only a minimum: the loop below stops after the row's own rules, and surplus arguments are not
  // even compiled, which is how time(0) and fflush(stdout) get through.
  needArgs(call, b.argc);
  auto out = std::make_unique<BuiltinNode>();
  out->run = b.run;
  for (size_t k = 0; k < b.argc; ++k) {
    ExprNodeP a = c.expr(call.arg(k));
    if (c.isAddr(a.get())) failAt("Pointer belum didukung di subset pembelajaran", e.line);
    switch (b.args[k]) {
      case ArgRule::Text:
      case ArgRule::CharArrayOut:
        if (!c.isStrLike(a->t)) failAt("Fungsi \"" + n + "\" membutuhkan teks", e.line);
        // charArray() asks the argument for its address at run time, so a destination has to be an
        // array lvalue and not merely text.
        if (b.args[k] == ArgRule::CharArrayOut && !(a->t->k == Kind::Arr && a->isLvalue()))
          failAt("Fungsi \"" + n + "\" membutuhkan array char sebagai tujuan", e.line);
        out->args.push_back(std::move(a));
        break;
      // Compiled above, so mistakes in it are still reported, but not kept. The runner's arg(k)
      // would shift for anything after it, so a stream rule belongs at the end of a signature.
      case ArgRule::Stream: break;
      case ArgRule::Size: out->args.push_back(c.conv(std::move(a), c.prim(Kind::Long), e.line)); break;
      case ArgRule::Int:
      case ArgRule::Long:
      case ArgRule::Real: {
        if (!isArithKind(a->t->k)) failAt("Fungsi \"" + n + "\" membutuhkan bilangan", e.line);
        // The conversion happens at compile time, so a runner can call evalInt or evalReal without
        // looking at the type the learner passed.
        const Kind to = b.args[k] == ArgRule::Int ? Kind::Int : b.args[k] == ArgRule::Long ? Kind::Long : Kind::Double;
        out->args.push_back(c.conv(std::move(a), c.prim(to), e.line));
        break;
      }
      case ArgRule::Char:
      case ArgRule::TextOrChar: out->args.push_back(std::move(a)); break;  // method rules
    }
  }
  out->t = c.prim(b.result);
  return out;
}

// Types a plain method row's call: the object first, then the arguments.
ExprNodeP compileMethod(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  const Expr& e = call.e;
  const std::string& m = e.name;
  // ownString works through the object's address, so a method that changes its string cannot be
  // called on a temporary.
  if (b.mutates && !call.object->isLvalue()) failAt("Method \"" + m + "\" membutuhkan variabel string", e.line);
  // substr has 2 rules of which 1 is optional, so lo is 1 and the call may have 1 or 2 arguments.
  const size_t lo = b.argc - b.optional;
  if (call.count() < lo || call.count() > b.argc)
    failAt("Method \"" + m + "\" menerima " + std::to_string(lo) + " argumen", e.line);
  auto out = std::make_unique<BuiltinNode>();
  out->run = b.run;
  // Shifts the written arguments by one: the first is arg(1) in the runner. Optional ones left out
  // are not filled in, so runners such as substr and find test c.args.size().
  out->args.push_back(std::move(call.object));
  for (size_t k = 0; k < call.count(); ++k) {
    switch (b.args[k]) {
      case ArgRule::Char: out->args.push_back(c.conv(c.expr(call.arg(k)), c.prim(Kind::Char), e.line)); break;
      case ArgRule::TextOrChar: {
        ExprNodeP a = c.expr(call.arg(k));
        if (!(c.isStrLike(a->t) || a->t->k == Kind::Char)) failAt(m + " membutuhkan teks", e.line);
        out->args.push_back(std::move(a));
        break;
      }
      // The remaining rules used by method rows are positions and counts, which the runners read
      // as 64-bit integers.
      default: out->args.push_back(c.conv(c.expr(call.arg(k)), c.prim(Kind::Long), e.line));
    }
  }
  out->t = c.prim(b.result);
  return out;
}

}  // namespace

// The receiver is part of the key, so a string method is not found as a plain function. In C the
// C++ rows stay hidden, which leaves names such as min or swap to the learner's own functions.
// Null means there is no such row.
const Builtin* findBuiltin(std::string_view name, Receiver on, bool cpp) {
  for (const Builtin& b : table())
    if (b.receiver == on && name == b.name && (cpp || !b.cppOnly)) return &b;
  return nullptr;
}

// Knows names of real library functions without running them, so a caller can tell an unsupported
// function from a misspelt one. getline is here as well as in the table: its row is for C++ only,
// so in C just this list recognises it.
bool isLibraryFunction(std::string_view name, bool cpp) {
  static const char* const names[] = {
      // <stdio.h>
      "fopen", "fclose", "fprintf", "fscanf", "fgetc", "fputc", "fputs", "fread", "fwrite", "fseek", "ftell",
      "rewind", "feof", "ferror", "clearerr", "remove", "rename", "tmpfile", "tmpnam", "perror", "sscanf",
      "vprintf", "vfprintf", "vsprintf", "vsnprintf", "setbuf", "setvbuf", "ungetc", "getc", "putc", "freopen",
      "fgetpos", "fsetpos", "getline",
      // <stdlib.h>
      "malloc", "calloc", "realloc", "free", "abort", "atexit", "getenv", "qsort", "bsearch", "strtol",
      "strtoul", "strtod", "strtof", "strtoll", "strtoull", "div", "ldiv", "lldiv", "atol", "atoll", "itoa",
      // <string.h>
      "strchr", "strrchr", "strstr", "strtok", "strspn", "strcspn", "strpbrk", "memmove", "memcmp", "memchr",
      "strerror", "strcoll", "strxfrm", "strdup", "strrev", "strupr", "strlwr",
      // <math.h>
      "asinh", "acosh", "atanh", "exp2", "expm1", "log2", "log1p", "logb", "ldexp", "frexp", "modf", "fdim",
      "fma", "nearbyint", "rint", "lround", "llround", "lrint", "remainder", "copysign", "nan", "erf", "erfc",
      "tgamma", "lgamma", "isnan", "isinf", "isfinite", "signbit", "powf", "sqrtf", "fabsf",
      // <ctype.h>
      "iscntrl", "isgraph", "isprint", "isxdigit", "isblank",
      // <time.h>, and the console and sleep functions of older compilers
      "clock", "difftime", "mktime", "localtime", "gmtime", "strftime", "ctime", "asctime", "sleep", "usleep",
      "Sleep", "delay", "clrscr", "gotoxy", "getche", "kbhit", "textcolor", "textbackground"};
  // C++ <algorithm>, <numeric>, <string>: in C these are the learner's own names
  static const char* const cppNames[] = {
      "reverse", "find", "count", "max_element", "min_element", "accumulate", "fill", "copy", "binary_search",
      "lower_bound", "upper_bound", "unique", "next_permutation", "stoul", "stoull", "stold", "gcd", "lcm",
      "make_pair"};
  for (const char* n : names)
    if (name == n) return true;
  if (cpp)
    for (const char* n : cppNames)
      if (name == n) return true;
  return false;
}

ExprNodeP compileBuiltin(CompilerState& c, const Builtin& b, BuiltinCall& call) {
  // A hook takes precedence over the signature. Its result may be null, as from min, swap or sort
  // with a count of arguments other than two, so callers have to check for that.
  if (b.compile) return b.compile(c, b, call);
  return b.receiver == Receiver::None ? compileFunction(c, b, call) : compileMethod(c, b, call);
}

// ---------------------------------------------------------------- the call node

int64_t BuiltinNode::evalInt(Run& r) {
  // A runner fills only the member of Value that fits its result type, so a real result has to be
  // converted from d; reading i directly would miss the number that sqrt, for example, returned.
  Value v = run(*this, r);
  if (t && isRealKind(t->k)) return realToInt(v.d, Kind::Long);
  return v.i;
}

double BuiltinNode::evalReal(Run& r) {
  Value v = run(*this, r);
  // The kind goes along with the number because a large unsigned long is held as a negative
  // int64_t and must not become a negative double.
  if (t && isIntKind(t->k)) return toReal(t->k, v.i);
  return v.d;
}

void BuiltinNode::appendText(Run& r, std::string& out) {
  Value v = run(*this, r);
  // A string result without an object adds nothing, the same as an empty string. Results that are
  // neither string nor char add nothing either; numbers are not turned into digits here.
  if (t->k == Kind::Str && v.o) out += static_cast<StrObj*>(v.o)->s;
  else if (t->k == Kind::Char) out += static_cast<char>(v.i);
}

}  // namespace cinterp
