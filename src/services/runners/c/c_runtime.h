#pragma once
// Run-time model of the C/C++ interpreter: static types, values and the
// per-run state. Names are resolved to slots before the program runs; a value
// is 16 bytes (a number, or a reference-counted string/array/record).

#include "services/runners/c/c_front.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cinterp {

enum class K : uint8_t {
  Void, Bool, Char, UChar, Short, UShort, Int, UInt, Long, ULong, Float, Double,
  Str, Arr, Rec, OStream, IStream
};

inline bool isIntK(K k) { return k >= K::Bool && k <= K::ULong; }
inline bool isRealK(K k) { return k == K::Float || k == K::Double; }
inline bool isArithK(K k) { return k >= K::Bool && k <= K::Double; }
inline bool isUnsignedK(K k) { return k == K::UChar || k == K::UShort || k == K::UInt || k == K::ULong || k == K::Bool; }

struct RecInfo;
struct FuncInfo;

struct CType {
  K k = K::Void;
  const CType* elem = nullptr;  // arrays
  int64_t len = -1;             // arrays: -1 when unknown (parameters, pointers)
  RecInfo* rec = nullptr;       // records
};

// Wraps an integer to the width of its type (two's complement, as gcc does).
inline int64_t wrapInt(K k, int64_t v) {
  switch (k) {
    case K::Bool: return v != 0;
    case K::Char: return static_cast<int8_t>(v);
    case K::UChar: return static_cast<uint8_t>(v);
    case K::Short: return static_cast<int16_t>(v);
    case K::UShort: return static_cast<uint16_t>(v);
    case K::Int: return static_cast<int32_t>(v);
    case K::UInt: return static_cast<uint32_t>(v);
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

// Live element count of all arrays of the run, to refuse huge allocations.
extern thread_local int64_t gLiveElements;

struct ArrObj : Obj {
  std::vector<Value> v;
  explicit ArrObj(size_t n) : v(n) { gLiveElements += static_cast<int64_t>(n); }
  ~ArrObj() override { gLiveElements -= static_cast<int64_t>(v.size()); }
};

struct RecObj : Obj {
  std::vector<Value> f;
  RecInfo* info = nullptr;
};

struct XS;
struct XE;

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
  XS* body = nullptr;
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
  int fieldIndex(const std::string& n) const {
    for (size_t k = 0; k < fieldNames.size(); ++k)
      if (fieldNames[k] == n) return static_cast<int>(k);
    return -1;
  }
};

enum class Flow : uint8_t { Normal, Break, Continue, Return };

// Thrown by exit(): the program ends normally with what it has written.
struct ExitSignal {};

// Thrown when the output passes the cap.
struct OutputFlood {};

struct Run {
  std::string out;
  std::string in;
  size_t inPos = 0;
  bool exhausted = false;
  bool cinFail = false;
  bool cpp = false;
  int depth = 0;
  Value* fp = nullptr;
  std::vector<Value> globals;
  Value* self = nullptr;  // the object a method runs on
  Value ret;
  // stream formatting state (C++)
  bool fixed = false;
  bool boolAlpha = false;
  int precision = 6;
  int width = 0;
  bool left = false;
  char fill = ' ';
  uint64_t randState = 1;
};

struct XE {
  const CType* t = nullptr;
  int line = 0;
  virtual ~XE() = default;
  virtual int64_t ei(Run& r);
  virtual double ed(Run& r);
  virtual Value ev(Run& r);
  virtual Value* lv(Run& r);
  virtual void es(Run& r, std::string& out);  // appends the text of a string-like value
  virtual bool isLV() const { return false; }
};

struct XS {
  int line = 0;
  virtual ~XS() = default;
  virtual Flow exec(Run& r) = 0;
};

[[noreturn]] void fail(const std::string& msg);

constexpr int64_t kMaxLoop = 10000000;
constexpr int kMaxDepth = 500;
constexpr size_t kMaxOutput = 2u * 1024 * 1024;
constexpr int64_t kMaxElements = 16000000;
constexpr size_t kMaxString = 16u << 20;

void appendOut(Run& r, const std::string& s);
void appendOut(Run& r, const char* s, size_t n);
std::string arrText(const ArrObj* a);
double toReal(K k, int64_t v);
int64_t realToInt(double d, K k);

}  // namespace cinterp
