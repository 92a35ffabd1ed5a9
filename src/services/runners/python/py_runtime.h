#pragma once
// Run-time model of the Python interpreter: the object kinds beyond the basic
// values, the state of one run (`Interp`), errors, and the operations on
// values that the executor, the built-ins and the methods share.
//
// Errors of the learner's program are Python exceptions: a C++ `PyThrow`
// carrying the exception instance. Messages the engine raises itself are the
// Indonesian texts of the runner; the instance remembers that it came from
// the engine so the final error line shows the message alone. Limits that a
// program must not catch (output cap, time budget) are `RunStop`.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/runners/python/py_bigint.h"
#include "services/runners/python/py_value.h"
#include "services/runners/runner_job.h"

namespace pyinterp {

struct Interp;
struct ClassObj;
struct ModuleObj;
struct FuncCode;
struct XS;
struct XE;

// ---------------------------------------------------------------- limits

constexpr int kMaxDepth = 500;
constexpr int64_t kMaxItems = 20000000;                 // elements of one list, dict, set or tuple
constexpr size_t kMaxStrBytes = 200u * 1024 * 1024;     // one text
constexpr int64_t kMaxIntBits = 4000000;                // one integer

// ---------------------------------------------------------------- errors

// Built-in exception classes, in the order of their table (py_classes.cpp).
enum class Exc : uint8_t {
  BaseException, Exception, ArithmeticError, ZeroDivisionError, OverflowError, LookupError,
  IndexError, KeyError, ValueError, TypeError, NameError, UnboundLocalError, AttributeError,
  RuntimeError, RecursionError, NotImplementedError, EOFError, ImportError, ModuleNotFoundError,
  StopIteration, AssertionError, MemoryError, KeyboardInterrupt, SystemExit, Count
};

struct PyThrow {
  Value exc;  // an instance of an exception class
};

// Ends the run; no try statement catches it.
struct RunStop {
  enum class Kind { output, time } kind;
};

[[noreturn]] void raise(Exc kind, std::string message);
// Python the subset does not run yet: an error no except clause catches, so a
// program that would go on in its handler ends with the refusal instead of
// printing what CPython would not.
[[noreturn]] void refuse(Exc kind, std::string message);
// A KeyError whose args are the missing key, as Python's are (a handler that
// prints it shows the key); the error line keeps the runner's message.
[[noreturn]] void raiseKeyError(const Value& key, std::string message);
[[noreturn]] void raiseValue(const Value& excInstance);

// ---------------------------------------------------------------- names

// Identifiers and attribute names, interned per run: one StrObj per text, so
// attribute maps compare pointers.
class InternTable {
 public:
  StrObj* get(std::string_view text);
  void releaseAll();
  ~InternTable();

 private:
  std::unordered_map<std::string_view, StrObj*> map_;
};

// A small insertion-ordered map from interned names to values. The first two
// entries live in the map itself, so an object of a few attributes needs no
// allocation of its own; more move to a block on the heap.
class AttrMap {
 public:
  AttrMap() = default;
  ~AttrMap() { clear(); }
  AttrMap(const AttrMap&) = delete;
  AttrMap& operator=(const AttrMap&) = delete;
  Value* find(const StrObj* key);
  const Value* find(const StrObj* key) const { return const_cast<AttrMap*>(this)->find(key); }
  void set(StrObj* key, Value v);
  bool erase(const StrObj* key);
  size_t size() const { return size_; }
  void clear();

 private:
  struct Entry {
    StrObj* key;
    Value value;
  };
  static constexpr uint32_t kInline = 2;
  Entry* entries() { return heap_ ? heap_ : reinterpret_cast<Entry*>(inline_); }
  void grow();
  void rebuildIndex();
  Entry* heap_ = nullptr;  // null while the entries are inline
  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
  // Open addressing over the entries, once the map is large; most maps (an
  // object's few attributes) have none, so it costs them one pointer.
  std::unique_ptr<std::vector<int32_t>> index_;
  alignas(Entry) unsigned char inline_[kInline * sizeof(Entry)];
};

// ---------------------------------------------------------------- objects

struct BigIntObj : Obj {
  bigint::Big b;
  explicit BigIntObj(bigint::Big v) : Obj(OK::BigInt), b(std::move(v)) {}
};

// Arguments of a call: positional values, then keyword values with names.
struct Args {
  Value* v = nullptr;
  int n = 0;
  Value* kv = nullptr;
  StrObj* const* kn = nullptr;
  int nk = 0;
};

using BuiltinFn = Value (*)(Interp&, Args&);

// A built-in function or method. The signature text names the parameters
// ("sorted(iterable, key=None, reverse=False)") for argument errors.
struct BuiltinDef {
  const char* name;
  BuiltinFn fn;
  int minArgs;
  int maxArgs;          // -1: any number
  const char* keywords; // accepted keyword names, comma separated ("" none, "*" any)
  const char* params;   // positional parameter names, comma separated (for messages)
};

// What kind of values a built-in class describes.
enum class BuiltinType : uint8_t {
  none, object, int_, float_, bool_, str, list, tuple, dict, set, range, noneType, function,
  builtinFunction, method, module, type, exception, iterator, dictView
};

struct BuiltinObj : Obj {
  const BuiltinDef* def;
  Value self;  // the object of a bound built-in method (Undef otherwise)
  // A method of a built-in type: called unbound, its first argument is the object.
  BuiltinType owner = BuiltinType::none;
  explicit BuiltinObj(const BuiltinDef* d) : Obj(OK::Builtin), def(d) {}
  BuiltinObj(const BuiltinDef* d, Value s, BuiltinType o) : Obj(OK::Builtin), def(d), self(std::move(s)), owner(o) {}
  void clearRefs() override { self.reset(); }
};

struct FuncObj : Obj {
  FuncCode* code;                // owned by the compiled program
  ValueArray defaults;   // values of the last parameters' defaults
  ValueArray closure;    // cells of the free variables
  Value module;                  // the module whose globals the body uses
  Value classCell;               // cell holding the class a method belongs to (super())
  explicit FuncObj(FuncCode* c) : Obj(OK::Func), code(c) {}
  void clearRefs() override {
    defaults.clear();
    closure.clear();
    module.reset();
    classCell.reset();
  }
};

struct BoundMethodObj : Obj {
  Value self;
  Value func;
  BoundMethodObj(Value s, Value f) : Obj(OK::BoundMethod), self(std::move(s)), func(std::move(f)) {}
  void clearRefs() override {
    self.reset();
    func.reset();
  }
};

struct ClassObj : Obj {
  StrObj* name = nullptr;
  std::string moduleName;        // "__main__", a project module, "builtins"
  Value base;                    // a ClassObj, or Undef
  AttrMap attrs;
  BuiltinType bt = BuiltinType::none;  // for built-in classes
  Exc exc = Exc::Count;          // for built-in exception classes
  bool isException = false;      // this class or a base is an exception class
  ClassObj() : Obj(OK::Class) {}
  ClassObj* baseClass() const { return base.isObj() ? base.as<ClassObj>() : nullptr; }
  // The attribute along the class chain, or nullptr.
  Value* lookup(const StrObj* key);
  bool isSubclassOf(const ClassObj* other) const;
  void clearRefs() override {
    base.reset();
    attrs.clear();
  }
};

// What only an exception carries: the arguments and whether the engine raised
// it (its message is then an Indonesian text shown alone).
struct ExcState {
  Value args;
  bool engineRaised = false;
  bool inputExhausted = false;  // the EOFError of input() past the end of the input
  bool refusal = false;         // raised by refuse(): no handler takes it
  std::string lineMessage;      // the error line's message where args hold Python's values
  // Where it was raised: the line of the innermost statement it left, and
  // the project file of that statement ("" for the main program).
  int line = 0;
  std::string file;
};

struct InstObj : Obj {
  Value cls;  // ClassObj
  AttrMap attrs;
  explicit InstObj(Value c) : Obj(OK::Instance), cls(std::move(c)) {}
  ClassObj* klass() const { return cls.as<ClassObj>(); }
  // An instance carries the exception's state only once it is given some:
  // a program's many plain objects stay small.
  ExcState& exc() {
    if (!excState_) excState_ = std::make_unique<ExcState>();
    return *excState_;
  }
  const ExcState& excView() const {
    static const ExcState none;
    return excState_ ? *excState_ : none;
  }
  void clearRefs() override {
    cls.reset();
    attrs.clear();
    if (excState_) excState_->args.reset();
  }

 private:
  std::unique_ptr<ExcState> excState_;
};

struct ModuleObj : Obj {
  StrObj* name = nullptr;
  ValueArray globals;
  std::vector<StrObj*> globalNames;
  std::unordered_map<const StrObj*, int> slotOf;
  bool builtin = false;  // math, random
  std::string path;      // the project file of a module the program imported
  ModuleObj() : Obj(OK::Module) {}
  int slot(StrObj* name);  // the slot of a name, made when missing
  Value* find(const StrObj* name);  // bound value or nullptr
  void clearRefs() override { globals.clear(); }
};

struct SuperObj : Obj {
  Value cls;   // the class whose bases are searched
  Value self;
  SuperObj(Value c, Value s) : Obj(OK::Super), cls(std::move(c)), self(std::move(s)) {}
  void clearRefs() override {
    cls.reset();
    self.reset();
  }
};

// Iterators: one object kind, one class per way of producing values.
struct IterObj : Obj {
  const char* typeName;  // "list_iterator", "map", ... for printing
  explicit IterObj(const char* t) : Obj(OK::Iter), typeName(t) {}
  // The next value, or false when exhausted.
  virtual bool next(Interp& I, Value& out) = 0;
};

struct DictObj;
struct SetObj;

struct DictViewObj : Obj {
  enum class Which : uint8_t { keys, values, items } which;
  Value dict;
  DictViewObj(Which w, Value d) : Obj(OK::DictView), which(w), dict(std::move(d)) {}
  void clearRefs() override { dict.reset(); }
};

// ---------------------------------------------------------------- run state

// The value stack holds the local locals of active calls; it never moves.
class ValueStack {
 public:
  ValueStack();
  ~ValueStack();
  // Undef slots; raises RecursionError when the stack is full.
  Value* alloc(size_t n) {
    if (size_t(end_ - top_) < n) overflow();
    Value* p = top_;
    top_ += n;
    return p;
  }
  // Releases everything from `to` up.
  void pop(Value* to) {
    while (top_ > to) {
      --top_;
      top_->reset();
    }
  }
  Value* top() const { return top_; }

 private:
  [[noreturn]] static void overflow();
  Value* base_;
  Value* top_;
  Value* end_;
};

struct Frame {
  Interp* I;
  Value* locals;           // locals; cells live in their locals as CellObj
  FuncObj* fn;            // null for module and class bodies
  ModuleObj* mod;         // globals
  AttrMap* classNs;       // the namespace of a class body being run
  ClassObj* klass;        // the class whose body is being run
};

struct ProjectFile {
  std::string path;
  std::string text;
};

struct Interp {
  Heap heap;
  std::string out;
  std::vector<std::string> input;
  size_t inputPos = 0;
  bool exhausted = false;
  bool stdinClosed = false;
  // Raised by the run's watchdog when the time budget is spent.
  std::atomic<bool> outOfTime{false};
  int depth = 0;
  int nativeDepth = 0;  // repr, comparison and hashing of nested values
  ValueStack stack;
  Value retval;
  ValueArray handling;  // exceptions whose handlers are running (bare raise)
  InternTable names;
  std::vector<ProjectFile> files;
  std::string entryDir;  // "" or "folder/" of the entry file
  std::unordered_map<std::string, Value> modules;
  std::vector<std::unique_ptr<struct Program>> programs;  // compiled code, alive for the run
  std::unique_ptr<struct Rng> rng;  // made by the first import of random
  std::unordered_map<std::string, Value> builtins;

  Value charCache[128];  // one-character ASCII texts

  // Built-in classes.
  ClassObj* cls[int(BuiltinType::dictView) + 1] = {};
  ClassObj* exc[int(Exc::Count)] = {};
  ClassObj* viewCls[3] = {};  // dict_keys, dict_values, dict_items
  Value classValues;  // keeps the built-in classes alive (a list)

  // Frequently used names.
  StrObj* s_init;
  StrObj* s_str;
  StrObj* s_repr;
  StrObj* s_name;
  StrObj* s_main;
  StrObj* s_eq;
  StrObj* s_ne;
  StrObj* s_lt;
  StrObj* s_le;
  StrObj* s_gt;
  StrObj* s_ge;
  StrObj* s_hash;
  StrObj* s_len;
  StrObj* s_bool;
  StrObj* s_iter;
  StrObj* s_next;
  StrObj* s_getitem;
  StrObj* s_setitem;
  StrObj* s_contains;
  StrObj* s_call;
  StrObj* s_args;
  StrObj* s_class;
  StrObj* s_dict;

  Interp();
  ~Interp();

  // At every statement and loop pass: ends the run once its time is up.
  void tick() {
    if (outOfTime.load(std::memory_order_relaxed)) [[unlikely]] throw RunStop{RunStop::Kind::time};
  }
  // For native loops that run no statements (sum over a huge range).
  void checkTime() const {
    if (outOfTime.load(std::memory_order_relaxed)) throw RunStop{RunStop::Kind::time};
  }
  void write(std::string_view text) {
    out.append(text);
    if (out.size() > size_t(kRunnerOutputCap)) throw RunStop{RunStop::Kind::output};
  }
  ClassObj* typeOf(const Value& v);
};

extern thread_local Interp* tInterp;

// ---------------------------------------------------------------- operations

bool truthySlow(const Value& v);
inline bool truthy(const Value& v) {
  switch (v.tag) {
    case Tag::Bool:
    case Tag::Int: return v.i != 0;
    case Tag::None:
    case Tag::Undef: return false;
    case Tag::Float: return v.d != 0.0;
    case Tag::Obj: return truthySlow(v);
  }
  return false;
}

Value opAdd(const Value& a, const Value& b);
Value opSub(const Value& a, const Value& b);
Value opMul(const Value& a, const Value& b);
Value opTrueDiv(const Value& a, const Value& b);
Value opFloorDiv(const Value& a, const Value& b);
Value opMod(const Value& a, const Value& b);
Value opPow(const Value& a, const Value& b);
Value opAnd(const Value& a, const Value& b);
Value opOr(const Value& a, const Value& b);
Value opXor(const Value& a, const Value& b);
Value opNeg(const Value& a);
Value opPos(const Value& a);

enum class CmpOp : uint8_t { lt, le, gt, ge, eq, ne };
bool pyEq(const Value& a, const Value& b);
bool pyNe(const Value& a, const Value& b);  // !=: an instance's __ne__ first
// A comparison an instance's special method answers: its result as it
// returned it (Python's == may give any value); false when none applies.
bool instanceComparison(CmpOp op, const Value& a, const Value& b, Value& out);
bool pyCompare(CmpOp op, const Value& a, const Value& b);  // <, <=, >, >=
bool pyContains(const Value& container, const Value& item);
int64_t pyHash(const Value& v);

// Integers.
Value intFromBig(bigint::Big b);
// Decimal digits of a big integer; Python refuses more than 4300 digits.
std::string bigDecimal(const bigint::Big& b);
constexpr int64_t kMaxIntDigits = 4300;
bigint::Big bigOf(const Value& v);  // an int or bool value as a Big
bool isIntLike(const Value& v);     // int, bool or big int

// Texts.
std::string pyStr(const Value& v);
std::string pyRepr(const Value& v);
void reprInto(std::string& out, const Value& v);
void strInto(std::string& out, const Value& v);
std::string reprFloat(double d);
std::string reprStrLiteral(std::string_view s);
std::string plainForm(const Value& v);  // operands in the operator messages
std::string typeName(const Value& v);
// A message that names the type of `v` before its final full stop: "... (int)."
std::string withType(std::string message, const Value& v);

// Attributes, items, calls.
Value getAttr(const Value& obj, StrObj* name);
bool getAttrOpt(const Value& obj, StrObj* name, Value& out);
void setAttr(const Value& obj, StrObj* name, Value v);
Value getItem(const Value& obj, const Value& key);
void setItem(const Value& obj, const Value& key, Value v);
Value getSlice(const Value& obj, const Value& start, const Value& stop, const Value& step);
Value call(const Value& callee, Args& args);
Value call0(const Value& callee);
Value call1(const Value& callee, const Value& a);
Value call2(const Value& callee, const Value& a, const Value& b);
// A special method of an instance's class, called with the instance first;
// false when the class has none.
bool callSpecial(const Value& inst, StrObj* name, Value* args, int n, Value& out);

// A one-character text of `s` at byte `b` (shared for ASCII).
Value oneChar(Interp& I, const std::string& s, size_t b, size_t len);

// Iteration.
Value getIter(const Value& v);
bool iterNext(Interp& I, const Value& it, Value& out);
// Every value an iterable yields, in order.
ValueArray collect(const Value& iterable);
bool isIterable(const Value& v);
int64_t pyLen(const Value& v);

// Conversions used across built-ins.
int64_t indexValue(const Value& v);  // an index: int or bool... as Python allows
bool isInstance(const Value& v, const ClassObj* cls);
Value newInstance(ClassObj* cls);
Value makeException(Exc kind, std::string message, bool engine);
std::string exceptionLine(const Value& exc);  // the text of an uncaught exception's error line
// Notes on an exception the line (and file) of the statement it is leaving,
// unless an inner statement already did.
void noteRaisedAt(const Value& exc, int line, const ModuleObj* mod);

// Raises MemoryError when a container would hold more than kMaxItems.
void checkItems(int64_t count);

}  // namespace pyinterp
