// Types of the compiler: the type words of a declaration become a type, and a
// value of one type becomes a value of another as gcc converts it.

#include "services/runners/c/c_compiler_p.h"

#include <algorithm>
#include <cstring>

namespace cinterp {

namespace {

// A string literal bound to a char array: a fresh array holding its characters.
struct StrToCharArr : ExprNode {
  ExprNodeP a;
  explicit StrToCharArr(ExprNodeP x) : a(std::move(x)) {}
  Value evalValue(Run& r) override {
    // The array is sized from the evaluated text plus one more element for the terminator: "abc"
    // gives 4 elements, of which the loop fills 0 to 2.
    std::string s;
    a->appendText(r, s);
    auto* arr = new ArrObj(s.size() + 1);
    Value v(arr);
    for (size_t k = 0; k < s.size(); ++k) arr->v[k].i = static_cast<signed char>(s[k]);
    return v;
  }
  void appendText(Run& r, std::string& out) override { a->appendText(r, out); }
};

}  // namespace

// Builds each simple kind once, on first use, and hands out the same object afterwards. conv()
// relies on this when it compares type pointers. typeStore owns the object; prims keeps only a raw
// pointer to it.
const CType* CompilerState::prim(Kind k) {
  int i = static_cast<int>(k);
  if (!prims[i]) {
    auto t = std::make_unique<CType>();
    t->k = k;
    prims[i] = t.get();
    typeStore.push_back(std::move(t));
  }
  return prims[i];
}

// Nothing is cached here: two calls with the same element and length give two objects, so array
// types must be compared by content, with sameElem() or sameType(), not by pointer. A length of -1
// means the length is not known, as for an array parameter.
const CType* CompilerState::arrayOf(const CType* elem, int64_t len) {
  auto t = std::make_unique<CType>();
  t->k = Kind::Arr;
  t->elem = elem;
  t->len = len;
  const CType* p = t.get();
  typeStore.push_back(std::move(t));
  return p;
}

// One type per RecInfo, found by its address. The type only points to the record, so it may be
// made while the fields are still being filled in and sees those added later.
const CType* CompilerState::recOf(RecInfo* info) {
  auto it = recTypes.find(info);
  if (it != recTypes.end()) return it->second;
  auto t = std::make_unique<CType>();
  t->k = Kind::Rec;
  t->rec = info;
  const CType* p = t.get();
  typeStore.push_back(std::move(t));
  recTypes[info] = p;
  return p;
}

namespace {

// The next white-space separated word of `words` from `at` into `w`; false
// at the end. (A string stream would do the same, but its first use wakes the
// locale machinery: pages of the worker's memory on every run.)
bool nextWord(const std::string& words, size_t& at, std::string& w) {
  const char* space = " \t\n\v\f\r";
  const size_t from = words.find_first_not_of(space, at);
  if (from == std::string::npos) {
    at = words.size();
    return false;
  }
  // With no space left, find_first_of gives npos, the largest size_t, and min turns it into the
  // end of the text. For "long int" the first call gives "long" and leaves at = 4; the second
  // skips the space and gives "int".
  const size_t to = std::min(words.find_first_of(space, from), words.size());
  w.assign(words, from, to - from);
  at = to;
  return true;
}

}  // namespace

// Base type of the words (no pointers, no arrays). Returns null for "auto".
const CType* CompilerState::baseType(const std::string& words, int line) {
  size_t at = 0;
  std::string w;
  bool uns = false, sgn = false, shrt = false;
  int longs = 0;
  std::string base;
  while (nextWord(words, at, w)) {
    if (w == "unsigned") uns = true;
    else if (w == "signed") sgn = true;
    else if (w == "long") ++longs;
    else if (w == "short") shrt = true;
    else if (w == "const" || w == "static" || w == "volatile") continue;
    else if (w == "struct" || w == "union") {
      // The tag after the keyword becomes the base, so "struct Point" and "Point" look up the same
      // record.
      if (nextWord(words, at, w)) base = w;
    } else base = w;
  }
  (void)sgn;
  // Modifiers alone imply int: "unsigned long" and "unsigned long int" both end here as ULong. One
  // long or two give the same 64-bit kind.
  if (base.empty() || base == "int") {
    if (shrt) return prim(uns ? Kind::UShort : Kind::Short);
    if (longs > 0) return prim(uns ? Kind::ULong : Kind::Long);
    return prim(uns ? Kind::UInt : Kind::Int);
  }
  if (base == "char") return prim(uns ? Kind::UChar : Kind::Char);
  if (base == "double") return prim(Kind::Double);
  if (base == "float") return prim(Kind::Float);
  if (base == "bool" || base == "_Bool") return prim(Kind::Bool);
  if (base == "void") return prim(Kind::Void);
  if (base == "size_t") return prim(Kind::ULong);
  // These two words are types only in C++ mode; in C they go on to the record lookup, where a
  // struct may bear such a name.
  if (cpp && base == "string") return prim(Kind::Str);
  if (cpp && base == "auto") return nullptr;
  auto it = records.find(base);
  if (it != records.end()) return recOf(it->second);
  failAt("Tipe \"" + base + "\" tidak dikenal", line);
}

// Returns the type pointed to and drops the pointer level, so the caller must look at the pointer
// count itself. An unknown name behind a pointer, as in FILE *f, is reported as an unsupported
// pointer rather than as an unknown type.
const CType* CompilerState::baseTypeOf(const std::string& words, int pointers, int line) {
  if (pointers == 0) return baseType(words, line);
  try {
    return baseType(words, line);
  } catch (const CError&) {
    failAt("Pointer belum didukung di subset pembelajaran", line);
  }
}

std::string CompilerState::typeName(const CType* t) {
  switch (t->k) {
    case Kind::Void: return "void";
    case Kind::Bool: return "bool";
    case Kind::Char: return "char";
    case Kind::UChar: return "unsigned char";
    case Kind::Short: return "short";
    case Kind::UShort: return "unsigned short";
    case Kind::Int: return "int";
    case Kind::UInt: return "unsigned int";
    case Kind::Long: return "long long";
    case Kind::ULong: return "unsigned long long";
    case Kind::Float: return "float";
    case Kind::Double: return "double";
    case Kind::Str: return "string";
    case Kind::Arr: return typeName(t->elem) + "[]";
    case Kind::Rec: return t->rec->name;
    case Kind::OStream: return "ostream";
    case Kind::IStream: return "istream";
  }
  return "?";
}

int64_t CompilerState::sizeOf(const CType* t) {
  // A null type counts as 8 bytes.
  if (!t) return 8;
  switch (t->k) {
    case Kind::Bool:
    case Kind::Char:
    case Kind::UChar: return 1;
    case Kind::Short:
    case Kind::UShort: return 2;
    case Kind::Int:
    case Kind::UInt:
    case Kind::Float: return 4;
    case Kind::Long:
    case Kind::ULong:
    case Kind::Double: return 8;
    case Kind::Str: return 32;
    // An array of unknown length has the size of a pointer. Otherwise the sizes multiply:
    // int[3][4] is 3 * (4 * 4) = 48.
    case Kind::Arr: return t->len < 0 ? 8 : t->len * sizeOf(t->elem);
    case Kind::Rec: {
      // Each field starts at the next multiple of its alignment, and the total is rounded up to
      // the largest one. For char, int, char: the first ends at 1, the int moves to 4 and ends at
      // 8, the last ends at 9, and the size becomes 12.
      int64_t size = 0, align = 1;
      for (const CType* ft : t->rec->fieldTypes) {
        int64_t a = alignOf(ft);
        align = std::max(align, a);
        size = (size + a - 1) / a * a + sizeOf(ft);
      }
      return (size + align - 1) / align * align;
    }
    default: return 1;
  }
}

int64_t CompilerState::alignOf(const CType* t) {
  if (t->k == Kind::Arr) return t->len < 0 ? 8 : alignOf(t->elem);
  if (t->k == Kind::Rec) {
    int64_t a = 1;
    for (const CType* ft : t->rec->fieldTypes) a = std::max(a, alignOf(ft));
    return a;
  }
  // The size of a string, 32, is not its alignment, so it needs its own case before the rule that
  // a simple type is aligned to its size.
  if (t->k == Kind::Str) return 8;
  return std::max<int64_t>(1, sizeOf(t));
}

// An int holds every value of these kinds, so even unsigned short becomes a signed Int.
Kind CompilerState::promote(Kind k) {
  switch (k) {
    case Kind::Bool:
    case Kind::Char:
    case Kind::UChar:
    case Kind::Short:
    case Kind::UShort: return Kind::Int;
    default: return k;
  }
}

// Tells 64-bit integers from the rest; it is meant for kinds that went through promote(), where
// only 32-bit ones remain beside them.
int CompilerState::rank(Kind k) { return (k == Kind::Long || k == Kind::ULong) ? 2 : 1; }

// The type in which a binary operator works on its operands. Reals are settled first; integers are
// promoted before they are compared, so Char with UShort gives Int.
Kind CompilerState::common(Kind a, Kind b) {
  if (a == Kind::Double || b == Kind::Double) return Kind::Double;
  if (a == Kind::Float || b == Kind::Float) return Kind::Float;
  a = promote(a);
  b = promote(b);
  if (a == b) return a;
  if (rank(a) != rank(b)) {
    Kind hi = rank(a) > rank(b) ? a : b;
    Kind lo = hi == a ? b : a;
    // a 64-bit signed type holds every 32-bit unsigned value
    if (hi == Kind::Long && lo == Kind::UInt) return Kind::Long;
    return hi;
  }
  // Int with UInt gives UInt, so -1 < 1u is false, as in C.
  return isUnsignedKind(a) ? a : b;  // same rank, one unsigned
}

bool CompilerState::isAddr(ExprNode* e) { return dynamic_cast<AddrOfNode*>(e) != nullptr; }

bool CompilerState::isStrLike(const CType* t) {
  return t->k == Kind::Str || (t->k == Kind::Arr && (t->elem->k == Kind::Char || t->elem->k == Kind::UChar));
}

// Array lengths are ignored at every depth: int[3] and int[5] match, int[3] and long[3] do not.
bool CompilerState::sameElem(const CType* a, const CType* b) {
  if (a->k != b->k) return false;
  if (a->k == Kind::Arr) return sameElem(a->elem, b->elem);
  if (a->k == Kind::Rec) return a->rec == b->rec;
  return true;
}

bool CompilerState::sameElemOrKind(const CType* a, const CType* b) {
  if (a->k != b->k) return false;
  if (a->k == Kind::Arr) return sameElem(a->elem, b->elem);
  if (a->k == Kind::Rec) return a->rec == b->rec;
  return true;
}

// Stricter than sameElem(): the lengths must agree at every level too.
bool CompilerState::sameType(const CType* a, const CType* b) {
  if (a->k != b->k) return false;
  if (a->k == Kind::Arr) return a->len == b->len && sameType(a->elem, b->elem);
  if (a->k == Kind::Rec) return a->rec == b->rec;
  return true;
}

// Reference flags count, so f(int) and f(int&) are different; names and return types do not.
bool CompilerState::sameParams(const FuncInfo* a, const FuncInfo* b) {
  if (a->paramTypes.size() != b->paramTypes.size()) return false;
  for (size_t k = 0; k < a->paramTypes.size(); ++k)
    if (!sameElemOrKind(a->paramTypes[k], b->paramTypes[k]) || a->paramRef[k] != b->paramRef[k]) return false;
  return true;
}

bool CompilerState::wrapNeeded(Kind from, Kind to) {
  // true when a value of `from` may not be representable in `to`
  auto bits = [](Kind k) {
    switch (k) {
      case Kind::Bool: return 1;
      case Kind::Char:
      case Kind::UChar: return 8;
      case Kind::Short:
      case Kind::UShort: return 16;
      case Kind::Int:
      case Kind::UInt: return 32;
      default: return 64;
    }
  };
  bool fu = isUnsignedKind(from), tu = isUnsignedKind(to);
  int fb = bits(from), tb = bits(to);
  // With equal signedness only a narrower target loses values: Long to Int does, Short to Int does
  // not.
  if (fu == tu) return fb > tb;
  // UInt to Int is 32 >= 32 and needs wrapping; UChar to Short is 8 >= 16, false, and fits.
  if (fu && !tu) return fb >= tb;  // unsigned into signed needs one more bit
  return true;                      // signed into unsigned
}

// Takes over the node and gives back the same node, the node with a new type, or a node wrapped
// around it that converts at run time. A pair of types that no branch accepts ends in the error at
// the bottom.
ExprNodeP CompilerState::conv(ExprNodeP e, const CType* to, int line) {
  if (isAddr(e.get())) failAt("Pointer belum didukung di subset pembelajaran", line);
  const CType* from = e->t;
  if (from == to) return e;
  Kind f = from->k, k = to->k;
  if (isIntKind(f) && isIntKind(k)) {
    if (f == k) return e;
    // widening between types that keep the value needs no node
    if (k == Kind::Bool || wrapNeeded(f, k)) {
      // Bool is sent here whatever the widths, because conversion to bool tests for nonzero and
      // does not cut off bits: 256 must become true.
      ExprNodeP c = std::make_unique<CastInt>(std::move(e), k);
      c->t = to;
      c->line = line;
      return c;
    }
    e->t = e->t;  // value already fits
    return retag(std::move(e), to);
  }
  if (isIntKind(f) && isRealKind(k)) {
    ExprNodeP c = std::make_unique<IntToReal>(std::move(e), f, k == Kind::Float);
    c->t = to;
    return c;
  }
  if (isRealKind(f) && isIntKind(k)) {
    // Bool must not go through an integer: 0.5 is true, yet truncates to 0.
    ExprNodeP c = k == Kind::Bool ? ExprNodeP(std::make_unique<RealToBool>(std::move(e))) : ExprNodeP(std::make_unique<RealToInt>(std::move(e), k));
    c->t = to;
    c->line = line;
    return c;
  }
  if (isRealKind(f) && isRealKind(k)) {
    // A double holds every float exactly, so only the opposite direction has to round.
    if (k == Kind::Double) return retag(std::move(e), to);
    ExprNodeP c = std::make_unique<RealToFloat>(std::move(e));
    c->t = to;
    return c;
  }
  if (k == Kind::Str) {
    if (f == Kind::Str) return e;
    if (f == Kind::Arr && (from->elem->k == Kind::Char || from->elem->k == Kind::UChar)) {
      ExprNodeP c = std::make_unique<ArrToStr>(std::move(e));
      c->t = to;
      return c;
    }
    if (f == Kind::Char) {
      ExprNodeP c = std::make_unique<CharToStr>(std::move(e));
      c->t = to;
      return c;
    }
  }
  // The node keeps its own type, so a known length is not lost when an int[5] is passed as int[].
  if (k == Kind::Arr && f == Kind::Arr && sameElem(from->elem, to->elem)) return e;
  if (k == Kind::Arr && f == Kind::Str && (to->elem->k == Kind::Char || to->elem->k == Kind::UChar)) {
    ExprNodeP c = std::make_unique<StrToCharArr>(std::move(e));
    // The length stays -1, since the size of the new array follows from the text when the node is
    // evaluated.
    c->t = arrayOf(to->elem, -1);
    return c;
  }
  if (k == Kind::Rec && f == Kind::Rec && from->rec == to->rec) return e;
  failAt("Tipe tidak cocok: " + typeName(from) + " tidak bisa dipakai sebagai " + typeName(to), line);
}

// Gives a node another static type of the same representation (a wider
// integer that holds every value, double for float): no conversion node.
ExprNodeP CompilerState::retag(ExprNodeP e, const CType* to) {
  e->t = to;
  return e;
}

ExprNodeP CompilerState::cond(ExprNodeP e, int line) {
  Kind k = e->t->k;
  // Integers serve as they are, nonzero being true; streams pass so that a loop can run on while
  // (cin >> x).
  if (isIntKind(k) || k == Kind::IStream || k == Kind::OStream) return e;
  if (isRealKind(k)) {
    ExprNodeP c = std::make_unique<RealToBool>(std::move(e));
    c->t = prim(Kind::Bool);
    return c;
  }
  failAt("Kondisi harus berupa bilangan atau bool", line);
}

}  // namespace cinterp
