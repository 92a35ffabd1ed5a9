#pragma once
// Run-time values of the Dart interpreter.
//
// A Value is 16 bytes: null, a bool, a 64-bit int, a double, or a counted
// reference to a heap object (string, list, map, set, instance, function,
// ...). Objects are freed when their last reference goes; a chain of objects
// is freed without recursion (a list of a million nested lists is fine).
// Cycles are left for the end of the run: the worker exits after one run.

#include <QString>
#include <atomic>
#include <cstdint>
#include <new>
#include <random>
#include <vector>

#include "services/core/numbers.h"

namespace dartrun {

struct Obj;
struct ClassInfo;
struct FuncCode;
struct Frame;

enum class Tag : std::uint8_t { Null, Bool, Int, Double, Obj };
enum class ObjKind : std::uint8_t {
  String, List, Map, Set, Instance, Function, Native, Type, Frame, StringBuffer, Random, Future, Record
};

struct Obj {
  std::uint32_t rc = 0;
  ObjKind kind;
  explicit Obj(ObjKind k) : kind(k) {}
  virtual ~Obj() = default;
};

void releaseObj(Obj* o);
// A closure left with one reference may be the last link of a cycle with the
// frame it was made in: its frame, when that frame's scope is over, is looked
// at by the next end of a scope (dart_exec.cpp), never in the middle of a
// change to a container.
void closureDropped(Obj* o);
inline void closureLetGo(Obj* o);  // below, once closures and frames are known
inline void incref(Obj* o) { ++o->rc; }
inline void decref(Obj* o) {
  // The count is taken from the decrement, not read back: a read of the count
  // and the kind together, just after the count was written, waits for the
  // write to reach the cache (on every call's frame).
  const std::uint32_t left = --o->rc;
  if (left == 0) releaseObj(o);
  else if (left == 1 && o->kind == ObjKind::Function) [[unlikely]] closureLetGo(o);
}

struct Value {
  Tag tag = Tag::Null;
  union {
    bool b;
    std::int64_t i;
    double d;
    Obj* o;
  };

  Value() : i(0) {}
  static Value boolean(bool v) { Value r; r.tag = Tag::Bool; r.b = v; return r; }
  static Value integer(std::int64_t v) { Value r; r.tag = Tag::Int; r.i = v; return r; }
  static Value real(double v) { Value r; r.tag = Tag::Double; r.d = v; return r; }
  explicit Value(Obj* obj) : tag(Tag::Obj), o(obj) { incref(o); }
  Value(const Value& v) : tag(v.tag), i(v.i) {
    if (tag == Tag::Obj) incref(o);
  }
  Value(Value&& v) noexcept : tag(v.tag), i(v.i) { v.tag = Tag::Null; }
  Value& operator=(const Value& v) {
    if (v.tag == Tag::Obj) incref(v.o);
    if (tag == Tag::Obj) decref(o);
    tag = v.tag;
    i = v.i;
    return *this;
  }
  Value& operator=(Value&& v) noexcept {
    if (this != &v) {
      if (tag == Tag::Obj) decref(o);
      tag = v.tag;
      i = v.i;
      v.tag = Tag::Null;
    }
    return *this;
  }
  ~Value() {
    if (tag == Tag::Obj) decref(o);
  }

  bool isNull() const { return tag == Tag::Null; }
  bool isInt() const { return tag == Tag::Int; }
  bool isDouble() const { return tag == Tag::Double; }
  bool isNum() const { return tag == Tag::Int || tag == Tag::Double; }
  bool isBool() const { return tag == Tag::Bool; }
  bool isObj(ObjKind k) const { return tag == Tag::Obj && o->kind == k; }
  bool isString() const { return isObj(ObjKind::String); }
  double num() const { return tag == Tag::Int ? static_cast<double>(i) : d; }
  template <class T>
  T* as() const { return static_cast<T*>(o); }
};

template <class T>
Value makeValue(T* obj) { return Value(static_cast<Obj*>(obj)); }

// What a `late` variable or field holds before its first assignment: a null
// with a payload no other null carries (the executor's nulls have 0, a
// moved-from value keeps its old bits, hence the unlikely pattern).
constexpr std::int64_t kLateUnsetBits = 0x4C61746555736574;  // "LateUset"
inline Value lateUnset() {
  Value v;
  v.i = kLateUnsetBits;
  return v;
}
inline bool isLateUnset(const Value& v) { return v.tag == Tag::Null && v.i == kLateUnsetBits; }

struct StrObj : Obj {
  QString s;
  explicit StrObj(QString text) : Obj(ObjKind::String), s(std::move(text)) {}
};
Value str(QString s);
Value str(const char* s);

struct ListObj : Obj {
  std::vector<Value> v;
  bool growable = true;
  bool unmodifiable = false;
  bool iterable = false;  // a lazy result (map, where, reversed): prints as (a, b)
  ListObj() : Obj(ObjKind::List) {}
};

// Insertion-ordered hash table behind Map and Set.
struct OrderedTable {
  struct Entry {
    Value key;
    Value value;
    bool live = false;
  };
  std::vector<Entry> entries;
  std::vector<std::int32_t> cells;  // index + 1, 0 free, -1 removed
  std::size_t liveCount = 0;

  std::int64_t find(const Value& key) const;  // entry index or -1
  // Entry index for key, adding an entry with a null value when missing.
  std::size_t insert(const Value& key, bool* added = nullptr);
  bool remove(const Value& key);
  void clear();
  std::size_t size() const { return liveCount; }

 private:
  void rehash(std::size_t capacity);
  void compact();
};

struct MapObj : Obj {
  OrderedTable t;
  bool unmodifiable = false;
  MapObj() : Obj(ObjKind::Map) {}
};

struct SetObj : Obj {
  OrderedTable t;
  bool unmodifiable = false;
  SetObj() : Obj(ObjKind::Set) {}
};

struct Instance : Obj {
  ClassInfo* cls;
  std::vector<Value> fields;
  Instance(ClassInfo* c, std::size_t n) : Obj(ObjKind::Instance), cls(c), fields(n) {}
};

// Frames alive in this process, for the tests that a run leaves none behind:
// counted per thread, without a locked instruction, as every call and loop
// pass makes a frame and drops it (liveFrameCount() adds the threads up).
void countFrame(std::int64_t delta);

// The cells of a frame: a few inline (most calls and loop passes have no
// more), more in a block of their own. Only the cells in use are made and
// destroyed.
class FrameCells {
 public:
  explicit FrameCells(std::size_t n) : n_(n) {
    if (n <= kInline) {
      p_ = reinterpret_cast<Value*>(inline_);
      for (std::size_t i = 0; i < n; ++i) new (p_ + i) Value();
    } else {
      p_ = new Value[n];
    }
  }
  [[gnu::always_inline]] ~FrameCells() {
    if (p_ != reinterpret_cast<Value*>(inline_)) {
      delete[] p_;
      return;
    }
    for (std::size_t i = 0; i < n_; ++i) p_[i].~Value();
  }
  FrameCells(const FrameCells&) = delete;
  FrameCells& operator=(const FrameCells&) = delete;
  Value& operator[](std::size_t i) { return p_[i]; }
  const Value& operator[](std::size_t i) const { return p_[i]; }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  Value* begin() { return p_; }
  Value* end() { return p_ + n_; }
  const Value* begin() const { return p_; }
  const Value* end() const { return p_ + n_; }

 private:
  static constexpr std::size_t kInline = 4;
  std::size_t n_;
  Value* p_;
  alignas(Value) unsigned char inline_[kInline * sizeof(Value)];
};

struct Frame : Obj {
  Frame* parent = nullptr;  // counted
  bool ended = false;       // its call or loop pass is over
  bool queued = false;      // waits to be looked at (closureDropped)
  bool onStack = false;
  Value self;
  FrameCells cells;
  explicit Frame(std::size_t n) : Obj(ObjKind::Frame), cells(n) { countFrame(1); }
  // The frame of a call that makes no closure (FuncCode::captured false), on
  // the machine stack: nothing can hold it past the call, so it is neither
  // allocated nor counted. Its own reference keeps the count above zero.
  struct OnStack {};
  Frame(std::size_t n, OnStack) : Obj(ObjKind::Frame), onStack(true), cells(n) { rc = 1; }
  // inline: a call's frame on the machine stack is destroyed in place
  [[gnu::always_inline]] ~Frame() override {
    if (!onStack) countFrame(-1);
    if (parent) decref(parent);
  }
  // Every call and loop pass makes a frame and drops it: freed frames wait in
  // a short list of their thread for the next one instead of going back to
  // the general allocator (which recursion deeper than its own caches makes slow).
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
};

// A closure or a bound method.
struct FuncObj : Obj {
  FuncCode* code;
  Frame* env;  // counted, may be null
  Value self;
  FuncObj(FuncCode* c, Frame* e, Value s) : Obj(ObjKind::Function), code(c), env(e), self(std::move(s)) {
    if (env) incref(env);
  }
  ~FuncObj() override {
    if (env) decref(env);
  }
};

// Only a closure whose frame's scope is over is worth a look.
inline void closureLetGo(Obj* o) {
  const Frame* env = static_cast<FuncObj*>(o)->env;
  if (env && env->ended && !env->queued) closureDropped(o);
}

class Interp;
struct Args;
// A built-in function used as a value (`print`, `list.add` torn off).
struct NativeObj : Obj {
  using Fn = Value (*)(Interp&, const Value& self, const Args& args, const void* data);
  Fn fn;
  Value self;
  const void* data;
  QString name;
  NativeObj(Fn f, Value s, const void* d, QString n)
      : Obj(ObjKind::Native), fn(f), self(std::move(s)), data(d), name(std::move(n)) {}
};

// A type used as a value (`runtimeType`, a class name).
struct TypeObj : Obj {
  QString name;
  ClassInfo* cls = nullptr;
  explicit TypeObj(QString n, ClassInfo* c = nullptr) : Obj(ObjKind::Type), name(std::move(n)), cls(c) {}
};

struct StringBufferObj : Obj {
  QString s;
  StringBufferObj() : Obj(ObjKind::StringBuffer) {}
};

struct RandomObj : Obj {
  std::mt19937_64 gen;
  explicit RandomObj(std::uint64_t seed) : Obj(ObjKind::Random), gen(seed) {}
};

struct FutureObj : Obj {
  Value value;
  explicit FutureObj(Value v) : Obj(ObjKind::Future), value(std::move(v)) {}
};

struct RecordObj : Obj {
  std::vector<Value> positional;
  std::vector<std::pair<QString, Value>> named;
  RecordObj() : Obj(ObjKind::Record) {}
};

// ---- Numbers --------------------------------------------------------------

// dst += src, written straight into the room dst already has when nothing
// else shares its characters (the growth itself is QString's).
void appendText(QString& dst, const QString& src);
// int.toString: the decimal digits, '-' before a negative number.
QString intToText(std::int64_t v);
// Dart's double.toString: shortest round-trip digits, "1e+21", "1.0", "NaN".
QString doubleToString(double v);
// double.toStringAsFixed, rounding the exact binary value half away from zero.
QString doubleToStringAsFixed(double v, int digits);
// digits < 0: the shortest round-trip digits (toStringAsExponential()).
QString doubleToStringAsExponential(double v, int digits);
QString doubleToStringAsPrecision(double v, int digits);
// int.parse / tryParse (radix 10 unless 2..36 is given; "0x" allowed for 10).
bool parseDartInt(const QString& text, int radix, std::int64_t* out);
bool parseDartDouble(const QString& text, double* out);

// Dart's int + - * wrap as every engine's do.
using qv::wrapAdd;
using qv::wrapMul;
using qv::wrapSub;
// Dart's %: never negative for a non-zero divisor.
inline std::int64_t dartMod(std::int64_t a, std::int64_t b) {
  if (b == -1) return 0;
  std::int64_t r = a % b;
  if (r < 0) r += b < 0 ? -b : b;
  return r;
}
double dartModReal(double a, double b);

}  // namespace dartrun
