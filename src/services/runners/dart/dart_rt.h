#pragma once
// The Dart interpreter's run-time model: names, classes, functions, the
// executable node interfaces and the run's state. Private to dart/.

#include <QHash>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "services/runners/dart/dart_values.h"
#include "services/runners/runner_job.h"

namespace dart {
class ParsedUnit;
}

namespace dartrun {

// ---- Names -----------------------------------------------------------------
// Every name is interned once per process; the names the built-ins know are
// interned first, in the order of this list, so they are constants.
using Sym = std::int32_t;
#define DART_KNOWN_NAMES(X)                                                                                     \
  X(length) X(add) X(addAll) X(insert) X(insertAll) X(removeAt) X(remove) X(removeLast) X(removeWhere)          \
  X(retainWhere) X(clear) X(contains) X(indexOf) X(lastIndexOf) X(sublist) X(sort) X(shuffle) X(reversed)       \
  X(join) X(map) X(where) X(whereType) X(forEach) X(reduce) X(fold) X(any) X(every) X(toList) X(toSet)          \
  X(first) X(last) X(single) X(isEmpty) X(isNotEmpty) X(take) X(skip) X(takeWhile) X(skipWhile)                \
  X(firstWhere) X(lastWhere) X(indexWhere) X(expand) X(fillRange) X(getRange) X(asMap) X(followedBy)            \
  X(elementAt) X(cast) X(union) X(intersection) X(difference) X(containsKey) X(containsValue) X(keys)           \
  X(values) X(entries) X(putIfAbsent) X(update) X(updateAll) X(addEntries) X(key) X(value)                      \
  X(toUpperCase) X(toLowerCase) X(trim) X(trimLeft) X(trimRight) X(split) X(substring) X(startsWith)            \
  X(endsWith) X(replaceAll) X(replaceFirst) X(padLeft) X(padRight) X(codeUnitAt) X(codeUnits) X(runes)          \
  X(compareTo) X(toString) X(abs) X(round) X(floor) X(ceil) X(truncate) X(toInt) X(toDouble)                   \
  X(toStringAsFixed) X(toStringAsPrecision) X(toStringAsExponential) X(isEven) X(isOdd) X(isNegative)           \
  X(isNaN) X(isInfinite) X(isFinite) X(sign) X(clamp) X(remainder) X(gcd) X(toRadixString) X(hashCode)          \
  X(roundToDouble) X(floorToDouble) X(ceilToDouble) X(truncateToDouble) X(runtimeType) X(write) X(writeln)      \
  X(writeAll) X(nextInt) X(nextDouble) X(nextBool) X(parse) X(tryParse) X(filled) X(generate) X(from) X(of)     \
  X(empty) X(unmodifiable) X(fromCharCode) X(fromCharCodes) X(delayed) X(wait) X(value_) X(then) X(index)       \
  X(name) X(print) X(identical) X(main) X(call) X(noSuchMethod) X(message) X(fromIterable) X(fromEntries)        \
  X(sqrt) X(pow) X(max) X(min) X(sin) X(cos) X(tan) X(asin) X(acos) X(atan) X(atan2) X(exp) X(log) X(pi) X(e)  \
  X(Random) X(infinity) X(nan) X(negativeInfinity) X(maxFinite) X(minPositive) X(bitLength) X(lastIndexWhere)  \
  X(sync) X(microtask) X(keysList) X(setAll) X(setRange) X(removeRange) X(replaceRange) X(toStringShort)       \
  X(allMatches) X(hasMatch) X(isUpperCase) X(iterator) X(moveNext) X(current) X(sum) X(entry) X(ln10) X(ln2)   \
  X(log10e) X(log2e) X(sqrt2) X(sqrt1_2) X(nonNulls) X(indexed) X(singleWhere) X(lines) X(isBroadcast)   \
  X(containsAll) X(byName) X(asNameMap) X(lookup) X(firstOrNull) X(lastOrNull) X(removeAll) X(retainAll)     \
  X(modPow) X(fromIterables)

enum KnownSym : Sym {
#define DART_SYM_ENUM(n) S_##n,
  DART_KNOWN_NAMES(DART_SYM_ENUM)
#undef DART_SYM_ENUM
  S_count_
};

Sym intern(QStringView name);
inline Sym intern(QLatin1String name) { return intern(QStringView(QString(name))); }
const QString& symName(Sym s);

// ---- Arguments ---------------------------------------------------------------
// Positional argument values: up to four inline (nearly every call), more in a
// block of their own, so a call allocates nothing for its arguments.
class ArgValues {
 public:
  ArgValues() = default;
  ArgValues(const ArgValues& o) {
    reserve(o.n_);
    for (std::size_t i = 0; i < o.n_; ++i) push_back(o.p_[i]);
  }
  ArgValues& operator=(const ArgValues& o) {
    if (this != &o) {
      clear();
      reserve(o.n_);
      for (std::size_t i = 0; i < o.n_; ++i) push_back(o.p_[i]);
    }
    return *this;
  }
  ArgValues& operator=(std::initializer_list<Value> values) {
    clear();
    reserve(values.size());
    for (const Value& v : values) push_back(v);
    return *this;
  }
  ~ArgValues() {
    clear();
    if (p_ != inlineCells()) ::operator delete(p_);
  }
  void push_back(Value v) {
    if (n_ == cap_) reserve(cap_ * 2);
    new (p_ + n_) Value(std::move(v));
    ++n_;
  }
  void reserve(std::size_t n) {
    if (n <= cap_) return;
    auto* q = static_cast<Value*>(::operator new(n * sizeof(Value)));
    for (std::size_t i = 0; i < n_; ++i) {
      new (q + i) Value(std::move(p_[i]));
      p_[i].~Value();
    }
    if (p_ != inlineCells()) ::operator delete(p_);
    p_ = q;
    cap_ = n;
  }
  void clear() {
    for (std::size_t i = 0; i < n_; ++i) p_[i].~Value();
    n_ = 0;
  }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  Value& operator[](std::size_t i) { return p_[i]; }
  const Value& operator[](std::size_t i) const { return p_[i]; }
  const Value* begin() const { return p_; }
  const Value* end() const { return p_ + n_; }

 private:
  static constexpr std::size_t kInline = 4;
  Value* inlineCells() { return reinterpret_cast<Value*>(inline_); }
  Value* p_ = inlineCells();
  std::size_t n_ = 0;
  std::size_t cap_ = kInline;
  alignas(Value) unsigned char inline_[kInline * sizeof(Value)];
};

struct Args {
  ArgValues pos;
  std::vector<std::pair<Sym, Value>> named;
  const Value* namedArg(Sym s) const {
    for (const auto& n : named)
      if (n.first == s) return &n.second;
    return nullptr;
  }
  Value at(std::size_t i) const { return i < pos.size() ? pos[i] : Value(); }
};

// ---- Executable nodes --------------------------------------------------------
struct Ctx;
struct XElem;
struct XPat;
enum class Flow : std::uint8_t { Normal, Break, Continue, Return };

using BuiltinFnPtr = Value (*)(Interp& in, const Args& args);

struct XExpr {
  int line = 0;
  virtual ~XExpr() = default;
  virtual Value eval(Ctx& c) = 0;
  // The expression as a condition: must be a bool. Comparisons answer
  // without making a value.
  virtual bool test(Ctx& c);
};
struct XStmt {
  int line = 0;
  virtual ~XStmt() = default;
  virtual Flow exec(Ctx& c) = 0;
};

// ---- Functions -----------------------------------------------------------------
enum class TypeKind : std::uint8_t { Any, Int, Double, Num, String, Bool };

struct ParamInfo {
  Sym name = 0;
  int slot = 0;
  bool named = false;
  bool optional = false;
  bool required = false;
  XExpr* defaultValue = nullptr;
  int thisField = -1;  // `this.x` in a constructor: the field's index
  Sym thisName = 0;
  TypeKind type = TypeKind::Any;
};

struct FuncCode {
  QString name;
  std::vector<ParamInfo> params;
  int positionalCount = 0;      // required + optional positional
  int requiredPositional = 0;
  int slotCount = 0;
  XStmt* body = nullptr;        // block body
  XExpr* exprBody = nullptr;    // `=> e`
  bool isAsync = false;
  bool isGenerator = false;
  bool hasNamed = false;
  bool doubleParams = false;  // a parameter declared double (an int argument becomes one)
  TypeKind returnType = TypeKind::Any;
  ClassInfo* owner = nullptr;
  bool isStatic = true;  // no `this`
  // Frames may outlive the call: a closure, local function or late
  // initialiser is made inside it (the compiler clears it for bodies without).
  bool captured = true;
};

// ---- Classes -------------------------------------------------------------------
struct Member {
  int field = -1;  // instance field index
  bool finalField = false;
  bool late = false;              // read and written through the checked paths
  FuncCode* lateInit = nullptr;   // `late T x = e;`: run with the object on first read
  FuncCode* getter = nullptr;
  FuncCode* setter = nullptr;
  FuncCode* method = nullptr;
  int staticSlot = -1;  // static field: its global slot
};

struct CtorInit {
  enum Kind : std::uint8_t { Field, Super, Redirect } kind = Field;
  int field = -1;
  bool doubleField = false;
  XExpr* value = nullptr;
  Sym ctorName = 0;  // Super / Redirect: constructor name ("" = 0 means unnamed)
  std::vector<XExpr*> args;
  std::vector<std::pair<Sym, XExpr*>> named;
};

struct CtorInfo {
  FuncCode* fn = nullptr;
  std::vector<CtorInit> inits;
  bool isFactory = false;
  bool explicitSuper = false;
  bool redirects = false;
  ClassInfo* redirectClass = nullptr;  // `factory A() = B;`
  Sym redirectName = 0;
};

struct FieldInit {
  int field;
  FuncCode* init;  // run with the new object as `this`; null when constant
  Value constant;
  TypeKind type;
};

struct ClassInfo {
  QString name;
  ClassInfo* super = nullptr;
  std::vector<ClassInfo*> supertypes;  // itself, superclasses, mixins, interfaces (transitively)
  bool isAbstract = false;
  bool isEnum = false;
  bool isMixin = false;
  bool isExtension = false;
  bool isCore = false;
  std::unordered_map<Sym, Member> members;  // instance members, inherited included
  std::unordered_map<Sym, Member> statics;
  std::vector<FieldInit> fieldInits;         // own and mixed-in fields with initialisers
  std::vector<TypeKind> fieldTypes;
  int fieldCount = 0;
  std::unordered_map<Sym, CtorInfo*> ctors;  // by name, 0 for the unnamed one
  std::vector<Value> enumValues;
  const Member* userEq = nullptr;
  const Member* userHash = nullptr;
  const Member* userToString = nullptr;
  bool isSubtypeOf(const ClassInfo* other) const {
    for (const ClassInfo* c : supertypes)
      if (c == other) return true;
    return false;
  }
  const Member* member(Sym s) const {
    auto it = members.find(s);
    return it == members.end() ? nullptr : &it->second;
  }
};

// ---- Errors travelling through the executor -----------------------------------
struct DartThrow {
  Value value;
};

struct GlobalInfo {
  FuncCode* init = nullptr;  // a top-level or static variable's initialiser, run on first read
  std::uint8_t state = 0;  // 0 not initialised, 1 initialising, 2 ready
  TypeKind type = TypeKind::Any;
  QString name;
};

// ---- The run ----------------------------------------------------------------------
struct Ctx {
  Interp& in;
  Frame* f = nullptr;
  Value ret;
  const void* label = nullptr;  // target of a labelled break/continue
};

class Interp {
 public:
  Interp();
  ~Interp();

  std::vector<Value> globals;
  std::vector<GlobalInfo> globalInfo;
  std::function<void(const QString&)> printHook;
  std::vector<std::unique_ptr<XExpr>> exprPool;
  std::vector<std::unique_ptr<XStmt>> stmtPool;
  std::vector<std::unique_ptr<FuncCode>> funcs;
  std::vector<std::unique_ptr<ClassInfo>> classes;
  std::vector<std::unique_ptr<CtorInfo>> ctorPool;
  std::vector<std::unique_ptr<XElem>> elemPool;
  std::vector<std::unique_ptr<XPat>> patPool;
  std::vector<std::unique_ptr<dart::ParsedUnit>> units;
  std::unordered_map<QString, ClassInfo*> coreClasses;
  int depth = 0;
  int maxDepth = 6000;
  std::int64_t startMs = 0;
  int timeBudgetMs = kEngineTimeBudgetMs;
  std::atomic<bool> outOfTime{false};  // raised by the run's watchdog
  std::mt19937_64 seedGen;
  std::vector<Value> caught;  // exceptions being handled (for rethrow)
  FuncCode* entry = nullptr;
  QString mainPath;  // compile errors in other files name their file

  template <class T, class... A>
  T* expr(A&&... a) {
    auto* n = new T(std::forward<A>(a)...);
    exprPool.emplace_back(n);
    return n;
  }
  template <class T, class... A>
  T* stmt(A&&... a) {
    auto* n = new T(std::forward<A>(a)...);
    stmtPool.emplace_back(n);
    return n;
  }

  // Calls.
  Value invoke(FuncCode* code, Frame* frame);  // frame holds the arguments in their cells
  // invoke for a frame on the machine stack (Frame::OnStack), which no one
  // holds after the call.
  Value invokeOnStack(FuncCode* code, Frame* frame);
  Value call(FuncCode* code, Frame* env, const Value& self, const Args& args);
  Value callValue(const Value& fn, const Args& args);
  Value callValue1(const Value& fn, const Value& a);
  Value callValue2(const Value& fn, const Value& a, const Value& b);
  Frame* bindArgs(FuncCode* code, Frame* env, const Value& self, const Args& args);
  void bindArgsInto(Frame* f, FuncCode* code, Frame* env, const Value& self, const Args& args);

  // Members.
  Value getProperty(const Value& target, Sym name);
  void setProperty(const Value& target, Sym name, const Value& v);
  Value invokeMethod(const Value& target, Sym name, const Args& args);
  Value construct(ClassInfo* cls, Sym ctorName, const Args& args);
  void runCtor(ClassInfo* cls, CtorInfo* ctor, Instance* self, const Args& args);
  Value readGlobal(int slot);

  // Operators and conversions.
  QString toText(const Value& v);  // the value's toString()
  // int.toString(): the texts of 0..kSmallIntTexts-1 are made once per run and
  // shared (strings compare by their characters, identical() included).
  Value intText(std::int64_t v);
  static constexpr std::int64_t kSmallIntTexts = 1024;
  std::vector<Value> smallIntTexts;
  bool equals(const Value& a, const Value& b);
  std::uint64_t hash(const Value& v);
  Value binary(int op, const Value& a, const Value& b);  // op: dart::BinaryOp
  int compare(const Value& a, const Value& b);          // Comparable.compareTo
  QString typeName(const Value& v);
  bool isType(const Value& v, const QString& typeName, ClassInfo* cls, bool nullable);

  // Errors, thrown as Dart objects of dart:core.
  [[noreturn]] void throwError(const QString& cls, const Args& args, Sym ctor = 0);
  [[noreturn]] void throwTypeError(const QString& message);
  [[noreturn]] void throwRange(std::int64_t index, std::int64_t length);
  [[noreturn]] void throwState(const QString& message);
  [[noreturn]] void throwArgument(const QString& message);
  [[noreturn]] void throwUnsupported(const QString& message);
  [[noreturn]] void throwFormat(const QString& message, const Value& source, std::int64_t offset = -1);
  [[noreturn]] void throwNoSuchMethod(const Value& target, Sym name, bool getter);
  [[noreturn]] void throwNullCheck();
  [[noreturn]] void throwArgumentMismatch(FuncCode* code);
  [[noreturn]] void throwStackOverflow();
  // "LateInitializationError: Field 'x' has not been initialized." and kin.
  [[noreturn]] void throwLate(const QString& what, const QString& name, bool assigned);
  // A late field's value, its initialiser run on the first read.
  Value readLateField(Instance* inst, const Value& self, const Member* m, Sym name);
  // Read at every loop pass and call: ends the run once its time is up.
  void tick() {
    if (outOfTime.load(std::memory_order_relaxed)) [[unlikely]] timeUp();
  }
  [[noreturn]] void timeUp();

  // Built-ins (dart_core.cpp).
  bool builtinProperty(const Value& target, Sym name, Value* out);
  bool builtinMethod(const Value& target, Sym name, const Args& args, Value* out);
  Value builtinTearOff(const Value& target, Sym name);
  void print(const QString& line) {
    if (printHook) printHook(line);
  }
  std::vector<Value> iterate(const Value& v);  // elements of a List/Set/Iterable
  Value makeList(std::vector<Value> v, bool iterable = false);
  void checkSize(std::size_t n);

  // Extensions: members by name, tried when nothing else has one.
  std::unordered_map<Sym, std::vector<std::pair<QString, const Member*>>> extensionMembers;
  std::vector<std::pair<QString, ClassInfo*>> extensions;  // on-type name, members
  const Member* findExtension(const Value& target, Sym name);
};

Interp*& currentInterp();
Frame* newFrame(std::size_t cells);

// The end of a frame's scope (a call returned, a loop pass ended), with one
// reference held by the caller, which this drops. A closure kept in the
// frame's own cells (`var f = () => ...;`, a local function) points back at
// the frame: when nothing from outside reaches the frame or those closures any
// more, the cells are emptied so the cycle is freed at once, and a program
// that makes closures in a loop runs in bounded memory.
void endFrameScope(Frame* f);
// The frames still waiting to be looked at, when a run ends.
void endOfRunFrames();
struct FrameScope {
  Frame* f;
  explicit FrameScope(Frame* fr) : f(fr) { incref(f); }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
  ~FrameScope() { endFrameScope(f); }
  // Moves on to the next pass's frame, ending the scope of the current one.
  void reset(Frame* next) {
    incref(next);
    Frame* old = f;
    f = next;
    endFrameScope(old);
  }
};

}  // namespace dartrun
