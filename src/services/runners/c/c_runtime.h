#pragma once
// Run-time model of the C/C++ interpreter: static types, values and the
// per-run state. Names are resolved to slots before the program runs; a value
// is 16 bytes (a number, or a reference-counted string/array/record).

#include "services/runners/c/c_ast.h"

#include <atomic>
#include <cstdlib>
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
    int64_t* cell;  // a flat record: its first field (the owner is `o`)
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

// What flat storage of `cells` 8-byte cells counts against the element limit:
// a cell is half a Value.
inline int64_t flatUnits(size_t cells) { return static_cast<int64_t>((cells + 1) / 2); }

// An array of values, or the flat storage of plain records: `count` records
// of `width` fields, each field one 8-byte cell that reads like a Value's
// number (Value::i or Value::d; never its `o`), with no object per record. A
// single plain record is such storage with a count of one. One zero cell
// follows the last.
struct ArrObj : Obj {
  std::vector<Value> v;
  int64_t* cells = nullptr;
  size_t count = 0;
  uint32_t width = 0;
  explicit ArrObj(size_t n) : v(n) { gLiveElements += static_cast<int64_t>(n); }
  ArrObj(size_t n, uint32_t w) : count(n), width(w) {
    cells = static_cast<int64_t*>(std::calloc(n * w + 1, sizeof(int64_t)));
    if (!cells) throw std::bad_alloc();
    gLiveElements += flatUnits(n * w);
  }
  ~ArrObj() override {
    if (cells) {
      gLiveElements -= flatUnits(count * width);
      std::free(cells);
    } else {
      gLiveElements -= static_cast<int64_t>(v.size());
    }
  }
  ArrObj(const ArrObj&) = delete;
  ArrObj& operator=(const ArrObj&) = delete;
};

// Field `idx` of the flat record whose first field is `first`, as the storage
// an assignable node answers (only its number is ever read or written).
inline Value* flatField(int64_t* first, int idx) { return reinterpret_cast<Value*>(first + idx); }

// A value naming record `k` of flat storage `a` (shares it, as a reference does).
inline Value flatRecord(ArrObj* a, size_t k) {
  Value v(a);
  v.cell = a->cells + k * a->width;
  return v;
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
