#pragma once
// Run-time model of the C/C++ interpreter: static types, values and the
// per-run state. Names are resolved to slots before the program runs; a value
// is 16 bytes (a number, or a reference-counted string/array/record). Records
// of numbers only are packed as C lays them out (see ArrObj).

#include "services/runners/c/c_ast.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cinterp {

// The kind of a static type. Str is the C++ string (and a string literal),
// Arr an array of any element type, Rec a struct or class.
enum class Kind : uint8_t {
  Void, Bool, Char, UChar, Short, UShort, Int, UInt, Long, ULong, Float, Double,
  Str, Arr, Rec, OStream, IStream
};

inline bool isIntKind(Kind k) { return k >= Kind::Bool && k <= Kind::ULong; }
inline bool isRealKind(Kind k) { return k == Kind::Float || k == Kind::Double; }
inline bool isArithKind(Kind k) { return k >= Kind::Bool && k <= Kind::Double; }
inline bool isUnsignedKind(Kind k) { return k == Kind::UChar || k == Kind::UShort || k == Kind::UInt || k == Kind::ULong || k == Kind::Bool; }

struct RecInfo;
struct FuncInfo;

struct CType {
  Kind k = Kind::Void;
  const CType* elem = nullptr;  // arrays
  int64_t len = -1;             // arrays: -1 when unknown (parameters, pointers)
  RecInfo* rec = nullptr;       // records
};

// Wraps an integer to the width of its type (two's complement, as gcc does).
inline int64_t wrapInt(Kind k, int64_t v) {
  switch (k) {
    case Kind::Bool: return v != 0;
    case Kind::Char: return static_cast<int8_t>(v);
    case Kind::UChar: return static_cast<uint8_t>(v);
    case Kind::Short: return static_cast<int16_t>(v);
    case Kind::UShort: return static_cast<uint16_t>(v);
    case Kind::Int: return static_cast<int32_t>(v);
    case Kind::UInt: return static_cast<uint32_t>(v);
    default: return v;
  }
}

struct Obj {
  int32_t rc = 0;
  virtual ~Obj() = default;
};

struct Value {
  union {
    int64_t i;
    double d;
    Value* ref;
    uint8_t* cell;  // a flat record: its first byte; a reference to a packed field: the field (the owner is `o`)
  };
  Obj* o = nullptr;

  Value() : i(0) {}
  static Value ofInt(int64_t v) {
    Value x;
    x.i = v;
    return x;
  }
  static Value ofReal(double v) {
    Value x;
    x.d = v;
    return x;
  }
  explicit Value(Obj* obj) : i(0), o(obj) {
    if (o) ++o->rc;
  }
  Value(const Value& x) : i(x.i), o(x.o) {
    if (o) ++o->rc;
  }
  Value(Value&& x) noexcept : i(x.i), o(x.o) { x.o = nullptr; }
  Value& operator=(const Value& x) {
    if (x.o) ++x.o->rc;
    Obj* old = o;
    i = x.i;
    o = x.o;
    release(old);
    return *this;
  }
  Value& operator=(Value&& x) noexcept {
    if (this != &x) {
      Obj* old = o;
      i = x.i;
      o = x.o;
      x.o = nullptr;
      release(old);
    }
    return *this;
  }
  ~Value() { release(o); }
  static void release(Obj* p) {
    if (p && --p->rc == 0) delete p;
  }
};

struct StrObj : Obj {
  std::string s;
  StrObj() = default;
  explicit StrObj(std::string v) : s(std::move(v)) {}
};

// The string held by a string variable (an empty one when it has none yet,
// as a global read before its declaration ran).
inline StrObj* strOf(Value* p) {
  if (!p->o) *p = Value(new StrObj());
  return static_cast<StrObj*>(p->o);
}

// The string of a variable about to be changed: copied first when another
// value shares it.
inline StrObj* ownString(Value* p) {
  auto* so = strOf(p);
  if (so->rc > 1) {
    auto* copy = new StrObj(so->s);
    *p = Value(copy);
    so = copy;
  }
  return so;
}

// Live element count of all arrays of the run, to refuse huge allocations.
extern thread_local int64_t gLiveElements;

// What flat storage of `count` records of `fields` numbers counts against
// the element limit: two numbers count as one Value, whatever their size.
inline int64_t flatUnits(size_t count, size_t fields) { return static_cast<int64_t>((count * fields + 1) / 2); }

// An array of values, or the flat storage of plain records: `count` records
// of `stride` bytes each, their fields packed as C lays them out (an int in
// 4 bytes, a char in 1, aligned to their size; RecInfo::fieldOffsets), with no
// object per record. A single plain record is such storage with a count of
// one. Eight zero bytes follow the last record.
struct ArrObj : Obj {
  std::vector<Value> v;
  uint8_t* bytes = nullptr;
  size_t count = 0;
  uint32_t stride = 0;
  int64_t units = 0;  // what it counts against the element limit
  explicit ArrObj(size_t n) : v(n) { gLiveElements += static_cast<int64_t>(n); }
  ArrObj(size_t n, uint32_t recordBytes, int64_t limitUnits) : count(n), stride(recordBytes), units(limitUnits) {
    bytes = static_cast<uint8_t*>(std::calloc(n * recordBytes + 8, 1));
    if (!bytes) throw std::bad_alloc();
    gLiveElements += units;
  }
  ~ArrObj() override {
    if (bytes) {
      gLiveElements -= units;
      std::free(bytes);
    } else {
      gLiveElements -= static_cast<int64_t>(v.size());
    }
  }
  ArrObj(const ArrObj&) = delete;
  ArrObj& operator=(const ArrObj&) = delete;
};

// A value naming record `k` of flat storage `a` (shares it, as a reference does).
inline Value flatRecord(ArrObj* a, size_t k) {
  Value v(a);
  v.cell = a->bytes + k * a->stride;
  return v;
}

// A packed field of kind `k` at `p`. Every writer has already wrapped the
// number to its kind (and rounded a float), so the narrow store keeps it whole.
inline int64_t loadPackedInt(const uint8_t* p, Kind k) {
  if (k == Kind::Int) {  // the commonest field, ahead of the table
    int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  switch (k) {
    case Kind::Bool:
    case Kind::UChar: return *p;
    case Kind::Char: return static_cast<int8_t>(*p);
    case Kind::Short: {
      int16_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    case Kind::UShort: {
      uint16_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    case Kind::Int: {
      int32_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    case Kind::UInt: {
      uint32_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
    default: {
      int64_t v;
      std::memcpy(&v, p, sizeof v);
      return v;
    }
  }
}

inline void storePackedInt(uint8_t* p, Kind k, int64_t v) {
  if (k == Kind::Int) {
    const int32_t x = static_cast<int32_t>(v);
    std::memcpy(p, &x, sizeof x);
    return;
  }
  switch (k) {
    case Kind::Bool:
    case Kind::Char:
    case Kind::UChar: *p = static_cast<uint8_t>(v); return;
    case Kind::Short:
    case Kind::UShort: {
      const uint16_t x = static_cast<uint16_t>(v);
      std::memcpy(p, &x, sizeof x);
      return;
    }
    case Kind::Int:
    case Kind::UInt: {
      const uint32_t x = static_cast<uint32_t>(v);
      std::memcpy(p, &x, sizeof x);
      return;
    }
    default: std::memcpy(p, &v, sizeof v);
  }
}

inline double loadPackedReal(const uint8_t* p, Kind k) {
  if (k == Kind::Float) {
    float f;
    std::memcpy(&f, p, sizeof f);
    return static_cast<double>(f);
  }
  double d;
  std::memcpy(&d, p, sizeof d);
  return d;
}

inline void storePackedReal(uint8_t* p, Kind k, double v) {
  if (k == Kind::Float) {
    const float f = static_cast<float>(v);
    std::memcpy(p, &f, sizeof f);
    return;
  }
  std::memcpy(p, &v, sizeof v);
}

// Where a number lives: a Value (its i or d) when `k` is Void, else a packed
// field of kind `k` inside the flat storage `owner`.
struct NumPlace {
  void* p = nullptr;
  Obj* owner = nullptr;
  Kind k = Kind::Void;
};

inline int64_t loadInt(const NumPlace& pl) {
  if (pl.k == Kind::Void) return static_cast<Value*>(pl.p)->i;
  return loadPackedInt(static_cast<uint8_t*>(pl.p), pl.k);
}

inline void storeInt(const NumPlace& pl, int64_t v) {
  if (pl.k == Kind::Void) static_cast<Value*>(pl.p)->i = v;
  else storePackedInt(static_cast<uint8_t*>(pl.p), pl.k, v);
}

inline double loadReal(const NumPlace& pl) {
  if (pl.k == Kind::Void) return static_cast<Value*>(pl.p)->d;
  return loadPackedReal(static_cast<uint8_t*>(pl.p), pl.k);
}

inline void storeReal(const NumPlace& pl, double v) {
  if (pl.k == Kind::Void) static_cast<Value*>(pl.p)->d = v;
  else storePackedReal(static_cast<uint8_t*>(pl.p), pl.k, v);
}

struct RecObj : Obj {
  std::vector<Value> f;
  RecInfo* info = nullptr;
};

struct StmtNode;
struct ExprNode;

struct FuncInfo {
  std::string name;
  const FuncDecl* decl = nullptr;
  const CType* ret = nullptr;
  std::vector<const CType*> paramTypes;
  std::vector<bool> paramRef;
  std::vector<int> paramSlots;  // -1 for an unnamed parameter
  std::vector<const Expr*> paramDefaults;  // null: the argument is required
  size_t required = 0;                     // parameters without a default value
  RecInfo* owner = nullptr;     // methods and constructors
  bool isCtor = false;
  FuncInfo* baseCtor = nullptr;  // the base's default constructor, run first
  int nslots = 0;
  StmtNode* body = nullptr;
  bool compiled = false;
};

struct RecInfo {
  std::string name;
  bool isClass = false;
  RecInfo* base = nullptr;  // fields of the base come first, at the same places
  std::vector<std::string> fieldNames;
  std::vector<const CType*> fieldTypes;
  std::map<std::string, std::vector<FuncInfo*>> methods;
  std::vector<FuncInfo*> ctors;
  // Only number fields, no base, methods or constructors: stored flat (see
  // ArrObj), a value of it names its storage.
  bool flat = false;
  std::vector<uint32_t> fieldOffsets;  // flat: where each field starts in a record
  uint32_t stride = 0;                 // flat: the bytes of one record (sizeof)
  int fieldIndex(const std::string& n) const {
    for (size_t k = 0; k < fieldNames.size(); ++k)
      if (fieldNames[k] == n) return static_cast<int>(k);
    return -1;
  }
};

inline bool isFlatRec(const CType* t) { return t && t->k == Kind::Rec && t->rec->flat; }
inline bool isFlatArr(const CType* t) { return t && t->k == Kind::Arr && isFlatRec(t->elem); }

enum class Flow : uint8_t { Normal, Break, Continue, Return };

// Thrown by exit(): the program ends normally with what it has written.
struct ExitSignal {};

// Thrown when the output passes the cap.
struct OutputFlood {};

// The state of one run, passed to every node as `r`.
struct Run {
  std::string out;        // what the program printed
  std::string in;         // the whole standard input
  size_t inPos = 0;       // read position in `in`
  bool exhausted = false; // a read wanted more input than there was
  bool cinFail = false;   // cin's fail state
  bool cpp = false;
  int depth = 0;          // calls in progress
  Value* fp = nullptr;    // the current function's frame: locals by slot
  std::vector<Value> globals;
  Value* self = nullptr;  // the object a method runs on
  Value ret;              // the value a return statement hands to its call
  // stream formatting state (C++)
  bool fixed = false;
  bool boolAlpha = false;
  int precision = 6;
  int width = 0;
  bool left = false;
  char fill = ' ';
  uint64_t randState = 1;
  // Raised by the run's watchdog once the time budget is spent; read at every
  // loop pass and call.
  std::atomic<bool> timeUp{false};
  bool outOfTime() const { return timeUp.load(std::memory_order_relaxed); }
};

// An executable expression. The compiler knows each node's static type `t`
// and calls the read that fits it, so a number never passes through a Value:
//   evalInt    an integer (also bool and char)     evalReal    a float or double
//   evalValue  any value as a Value (strings, arrays, records)
//   appendText the text of a string, char array or char, appended to `out`
//   lvalue     the storage an assignable node denotes (isLvalue() tells which nodes have one)
//   place      the same for a number, which may be a packed field
// The base versions convert between these forms; hot nodes override the one they serve.
struct ExprNode {
  const CType* t = nullptr;
  int line = 0;
  virtual ~ExprNode() = default;
  virtual int64_t evalInt(Run& r);
  virtual double evalReal(Run& r);
  virtual Value evalValue(Run& r);
  virtual Value* lvalue(Run& r);
  virtual void appendText(Run& r, std::string& out);
  virtual bool isLvalue() const { return false; }
  // The storage of an assignable number: its Value (lvalue()), or a packed
  // field for the nodes whose packs() is true, which have no Value to give.
  virtual NumPlace place(Run& r) { return NumPlace{lvalue(r)}; }
  virtual bool packs() const { return false; }
};

// An executable statement; `exec` says how control leaves it.
struct StmtNode {
  int line = 0;
  virtual ~StmtNode() = default;
  virtual Flow exec(Run& r) = 0;
};

[[noreturn]] void fail(const std::string& msg);

constexpr int kMaxDepth = 500;
constexpr int64_t kMaxElements = 16000000;
constexpr size_t kMaxString = 16u << 20;

void appendOut(Run& r, const std::string& s);
void appendOut(Run& r, const char* s, size_t n);
std::string arrText(const ArrObj* a);
double toReal(Kind k, int64_t v);
int64_t realToInt(double d, Kind k);

}  // namespace cinterp
