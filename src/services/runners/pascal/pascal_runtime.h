#pragma once
// Run-time state of one Pascal run and the base classes of executable nodes.
//
// The resolver (pascal_resolve.h) turns the syntax tree into these nodes with
// every name already bound to a slot: a global, a slot of the running call's
// frame, or the caller's variable behind a var parameter. Each expression node
// knows its static type and offers a typed evaluation for it, so integer and
// real arithmetic never touches a text or a map.

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

#include "services/runners/pascal/pascal_values.h"
#include "services/runners/runner_job.h"

namespace pascal {

struct Ctx;

// ------------------------------------------------------------ signals

// How a statement ended: normally, or by break, continue or exit travelling
// out to the loop or call that takes it.
enum class Flow : std::uint8_t { normal, brk, cont, exit };

struct HaltSignal {};       // halt: the program ends normally
struct InputExhausted {};   // a read found no input left
struct OutputFlood {};      // the output passed the cap

// ------------------------------------------------------------ nodes

struct XE {
  T type = T::dyn;
  // An integer of 32 bits as Free Pascal types it (a variable or a function
  // result rather than arithmetic, which runs in 64): sqr and abs keep 32 bits.
  bool narrow = false;
  virtual ~XE() = default;
  virtual Value eval(Ctx& c) = 0;
  // Typed evaluations; each is called only when `type` says so (evalReal
  // also for integer-typed nodes: the number as a real).
  virtual std::int64_t evalInt(Ctx& c) { return eval(c).i; }
  virtual double evalReal(Ctx& c);
  virtual bool evalBool(Ctx& c) { return toBool(eval(c)); }
  // Appends the value's text form.
  virtual void appendText(Ctx& c, QString& out) { appendStrOf(eval(c), out); }
  // The variable this node reads, when it is one (for var arguments).
  virtual Value* slot(Ctx&) { return nullptr; }
};
using XEP = std::unique_ptr<XE>;

struct XS {
  virtual ~XS() = default;
  virtual Flow exec(Ctx& c) = 0;
};
using XSP = std::unique_ptr<XS>;

// ------------------------------------------------------------ routines

struct FuncInfo {
  QString name;
  bool isFunction = false;
  DT returnType = DT::integer;
  std::vector<DT> paramTypes;
  std::vector<bool> byRef;
  int nslots = 0;            // params, then locals, then result and its flag
  std::vector<Value> init;   // initial value of every slot past the params
  int resultSlot = -1;       // the function's result (any routine: exit(value))
  int resultSetSlot = -1;    // boolean: the result was assigned
  bool plainInit = true;     // no initial value is a text (copied without counting)
  bool plainSlots = true;    // no slot can ever hold a text (frames need no clean-up)
  std::vector<XSP> body;
  XS* onlyStmt = nullptr;   // the body's statement when it has exactly one
  bool resolved = false;
};

// ------------------------------------------------------------ value stack

// Frames of calls, in chunks that never move: a var parameter keeps a pointer
// to its caller's slot.
class ValueStack {
 public:
  // The top and the end of the chunk in use: taking a frame is a compare and
  // an add, giving it back two stores.
  struct Mark {
    Value* top;
    Value* limit;
  };
  Mark mark() const { return {top_, limit_}; }
  // n > 0: a frame holds at least the result and its flag.
  Value* push(int n) {
    const size_t need = size_t(n);
    if (size_t(limit_ - top_) >= need) [[likely]] {
      Value* p = top_;
      top_ += need;
      return p;
    }
    return pushSlow(need);
  }
  // Gives back everything above the mark, releasing the texts of the frame.
  void release(Mark m, Value* frame, int n);
  // The same for a frame whose slots hold no texts.
  void reset(Mark m) {
    top_ = m.top;
    limit_ = m.limit;
  }

 private:
  Value* pushSlow(size_t need);
  static constexpr size_t kChunk = 1 << 15;
  static constexpr size_t kFirstChunk = 1 << 9;
  std::vector<std::unique_ptr<Value[]>> chunks_;
  std::vector<size_t> sizes_;
  Value* top_ = nullptr;    // null before the first frame
  Value* limit_ = nullptr;  // the end of the chunk top_ is in
};

// ------------------------------------------------------------ the run

inline constexpr int kMaxCallDepth = 10000;

struct Ctx {
  std::vector<Value> globals;
  // Where variables live: the running call's frame (vars[kFrame], the frame
  // pointer) and the globals (vars[kGlobals], set once they exist). Side by
  // side, so that a read of either kind is one indexed load. vars[kZero] is a
  // single integer 0: an integer constant reads as it plus the constant.
  static constexpr int kFrame = 0, kGlobals = 1, kZero = 2;
  Value zero = Value::ofInt(0);
  Value* vars[3] = {nullptr, nullptr, &zero};
  ValueStack stack;
  int depth = 0;
  const char* stackLimit = nullptr;  // below this address the C++ stack is nearly used up

  QString out;

  // Standard input: whole lines, and the rest of a line that read() began.
  QStringList inputLines;
  qsizetype inputPos = 0;
  bool inLine = false;  // a read left the rest of a line in `rest`
  QString rest;
  bool stdinClosed = false;

  // Raised by the run's watchdog once the time budget is spent; read at
  // every loop pass and call.
  std::atomic<bool> timeUp{false};
  bool outOfTime() const { return timeUp.load(std::memory_order_relaxed); }

  void checkOutput() {
    if (out.size() > kRunnerOutputCap) throw OutputFlood{};
  }
};

[[noreturn]] void raise(const QString& message);

}  // namespace pascal
