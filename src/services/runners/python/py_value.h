#pragma once
// Values of the Python interpreter. A value is 16 bytes: a tag and either an
// unboxed payload (None, bool, a 64-bit int, a float) or a reference-counted
// object. Integers that leave the 64-bit range become BigIntObj and come back
// unboxed as soon as a result fits again, so an Int tag always means "fits".
//
// Objects are freed when their count drops to zero; freeing is iterative (a
// long chain of nodes does not recurse on the native stack). The heap finds
// every object a run made among the slots of its allocator, so cycles are
// freed when the run ends, with no list through the objects.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "services/runners/huge_blocks.h"

namespace pyinterp {

enum class Tag : uint8_t { Undef = 0, None, Bool, Int, Float, Obj };

enum class OK : uint8_t {
  Str, BigInt, List, Tuple, Dict, Set, Range, Func, Builtin, BoundMethod, Class, Instance, Module,
  Cell, Iter, DictView, Super, Code
};

struct Heap;

struct Obj {
  uint32_t rc = 0;
  OK kind;
  // Made during a run: the run's heap finds it among its allocator's slots
  // and frees it at the end, cycles included (objects made outside a run
  // belong to whoever made them).
  bool tracked;
  explicit Obj(OK k);
  virtual ~Obj();
  // Objects come from size-class free lists: a run makes and drops many
  // small objects, and the general allocator costs more than the work.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  // Drops every reference this object holds (used to break cycles at the end of a run).
  virtual void clearRefs() {}
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
};

void destroyObj(Obj* o);

struct Value {
  Tag tag = Tag::Undef;
  union {
    int64_t i;
    double d;
    Obj* o;
    bool b;
  };

  Value() : i(0) {}
  static Value none() {
    Value v;
    v.tag = Tag::None;
    return v;
  }
  static Value boolean(bool x) {
    Value v;
    v.tag = Tag::Bool;
    v.i = x ? 1 : 0;
    return v;
  }
  static Value integer(int64_t x) {
    Value v;
    v.tag = Tag::Int;
    v.i = x;
    return v;
  }
  static Value real(double x) {
    Value v;
    v.tag = Tag::Float;
    v.d = x;
    return v;
  }
  // Takes a new reference to `obj` (which may be freshly made with rc 0).
  explicit Value(Obj* obj) : tag(Tag::Obj), o(obj) { ++o->rc; }

  Value(const Value& x) : tag(x.tag), i(x.i) {
    if (tag == Tag::Obj) ++o->rc;
  }
  Value(Value&& x) noexcept : tag(x.tag), i(x.i) { x.tag = Tag::Undef; }
  Value& operator=(const Value& x) {
    if (x.tag == Tag::Obj) ++x.o->rc;
    const Tag oldTag = tag;
    Obj* old = o;
    tag = x.tag;
    i = x.i;
    if (oldTag == Tag::Obj) release(old);
    return *this;
  }
  Value& operator=(Value&& x) noexcept {
    if (this != &x) {
      const Tag oldTag = tag;
      Obj* old = o;
      tag = x.tag;
      i = x.i;
      x.tag = Tag::Undef;
      if (oldTag == Tag::Obj) release(old);
    }
    return *this;
  }
  ~Value() {
    if (tag == Tag::Obj) release(o);
  }
  static void release(Obj* p) {
    if (--p->rc == 0) destroyObj(p);
  }
  void reset() {
    if (tag == Tag::Obj) release(o);
    tag = Tag::Undef;
  }

  bool isUndef() const { return tag == Tag::Undef; }
  bool isNone() const { return tag == Tag::None; }
  bool isBool() const { return tag == Tag::Bool; }
  bool isInt() const { return tag == Tag::Int; }
  bool isFloat() const { return tag == Tag::Float; }
  bool isObj() const { return tag == Tag::Obj; }
  bool is(OK k) const { return tag == Tag::Obj && o->kind == k; }
  template <class T>
  T* as() const {
    return static_cast<T*>(o);
  }
};

// Arrays of values (list and tuple items, arguments, globals): a long one
// takes whole huge-page blocks, so filling it costs a few page faults.
using ValueArray = std::vector<Value, runmem::LargeArrayAllocator<Value>>;

// ---------------------------------------------------------------- heap

// Per-run bookkeeping of objects. One per thread at a time (the current run).
struct Heap {
  // The run's objects too large for the allocator's size classes.
  std::unordered_set<Obj*> large;
  Heap();
  ~Heap();
  void freeAll();  // frees every object still alive (cycles included)
};

extern thread_local Heap* tHeap;

// ---------------------------------------------------------------- objects

// A text's object is 48 bytes: the header, whose padding holds the two
// flags, and the std::string, which keeps up to 15 bytes inline. A program
// holding a million short texts pays that much a text, as CPython does; so
// nothing else is cached in it: the hash is computed when asked for (a short
// text hashes in a few nanoseconds) and the length in code points is known
// at once for ASCII texts and counted for the others.
struct StrObj : Obj {
  bool interned = false;
 private:
  enum : uint8_t { kUnknown, kAscii, kNotAscii };
  mutable uint8_t ascii_ = kUnknown;

 public:
  std::string s;
  StrObj() : Obj(OK::Str) {}
  explicit StrObj(std::string v) : Obj(OK::Str), s(std::move(v)) {}
  int64_t length() const;  // in code points
  bool isAscii() const { return length() == int64_t(s.size()); }
  // What the maker of a text already knows of its length in code points.
  void knowLength(int64_t codePoints) const { ascii_ = codePoints == int64_t(s.size()) ? kAscii : kNotAscii; }
  // This text is a and b joined (or repeated): ASCII stays ASCII, anything
  // else is found again when asked for.
  void joinOf(const StrObj* a, const StrObj* b) const {
    ascii_ = a->ascii_ == kAscii && b->ascii_ == kAscii ? kAscii : kUnknown;
  }
};
static_assert(sizeof(StrObj) == 48, "a short text's object is 48 bytes");

struct BigIntObj;  // py_bigint.h

struct ListObj : Obj {
  ValueArray items;
  ListObj() : Obj(OK::List) {}
  explicit ListObj(ValueArray v) : Obj(OK::List), items(std::move(v)) {}
  void clearRefs() override { items.clear(); }
};

struct TupleObj : Obj {
  ValueArray items;
  mutable int64_t hash = -1;
  TupleObj() : Obj(OK::Tuple) {}
  explicit TupleObj(ValueArray v) : Obj(OK::Tuple), items(std::move(v)) {}
  void clearRefs() override { items.clear(); }
};

struct CellObj : Obj {
  Value v;
  CellObj() : Obj(OK::Cell) {}
  void clearRefs() override { v.reset(); }
};

// A range keeps its three numbers; iteration produces them lazily.
struct RangeObj : Obj {
  int64_t start = 0, stop = 0, step = 1;
  RangeObj() : Obj(OK::Range) {}
  int64_t length() const;
  int64_t at(int64_t k) const { return start + k * step; }
};

// ---------------------------------------------------------------- helpers

inline Value mkStr(std::string s) { return Value(new StrObj(std::move(s))); }
Value mkList(ValueArray v = {});
Value mkTuple(ValueArray v);
StrObj* strOf(const Value& v);  // the StrObj of a str value (caller checked)

// Hash and equality as Python defines them for dictionary keys and sets.
// They raise for unhashable values (see py_ops.h); these are the hot paths.
int64_t strHash(const StrObj* s);

}  // namespace pyinterp
