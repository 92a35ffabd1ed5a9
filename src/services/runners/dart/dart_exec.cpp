// The executor's slow paths: calls and argument binding, members, operators
// on every kind of value, text forms, type tests, errors, and the statements
// that need more than a few lines.

#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <cmath>

#include "services/dart/dart_unit.h"
#include "services/runners/dart/dart_compile.h"
#include "services/runners/dart/dart_interp.h"
#include "services/runners/dart/dart_nodes.h"
#include "services/runners/engine_contract.h"

namespace dartrun {

// ---- Names --------------------------------------------------------------------------
namespace {
// Maps names to ids both ways: an id is the name's index in names, and ids holds the reverse
// lookup. The constructor takes DART_KNOWN_NAMES in list order, so the first known name gets 0,
// the second 1, and so on. Reordering that list changes the numbers.
struct SymTable {
  QHash<QString, Sym> ids;
  std::vector<QString> names;
  SymTable() {
    static const char* known[] = {
#define DART_SYM_TEXT(n) #n,
        DART_KNOWN_NAMES(DART_SYM_TEXT)
#undef DART_SYM_TEXT
    };
    for (const char* k : known) {
      QString n = QString::fromLatin1(k);
      if (n == u"value_") n = QStringLiteral("value ");  // placeholder, never a Dart name
      ids.insert(n, static_cast<Sym>(names.size()));
      names.push_back(n);
    }
  }
};
// Built on the first call rather than at program start, so other static objects may intern names
// while they are being constructed.
SymTable& symTable() {
  static SymTable t;
  return t;
}
}  // namespace

// Equal text gives an equal Sym, so the rest of the executor compares names as integers. An unseen
// name takes the current size of names as its id, which is the index it is then stored at. Both
// containers have to grow together or symName returns the wrong text.
Sym intern(QStringView name) {
  SymTable& t = symTable();
  const QString key = name.toString();
  auto it = t.ids.constFind(key);
  if (it != t.ids.constEnd()) return it.value();
  const Sym s = static_cast<Sym>(t.names.size());
  t.ids.insert(key, s);
  t.names.push_back(key);
  return s;
}

// The reference points into the names vector, so interning a new name can move the storage and
// leave it dangling. Copy the text first if anything might call intern while it is in use, as
// throwNoSuchMethod does. The Sym has to come from intern, since there is no bounds check.
const QString& symName(Sym s) { return symTable().names[static_cast<std::size_t>(s)]; }

// Returns a reference so that callers can assign through it. DartProgram sets it for the calling
// thread before compiling, before running and around its own destruction.
Interp*& currentInterp() {
  static thread_local Interp* in = nullptr;
  return in;
}

namespace {

// One thread's count, written by that thread alone; the others only read it.
struct FrameCount {
  std::atomic<std::int64_t> n{0};
  FrameCount();
  ~FrameCount();
};

// Never destroyed: threads may end after the static objects are gone.
std::mutex& frameCountLock() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<const FrameCount*>& frameCounts() {
  static auto* v = new std::vector<const FrameCount*>;
  return *v;
}
std::int64_t gEndedThreadFrames = 0;  // counts of threads that have ended, under the lock

// A plain bool has no destructor, so countFrame can still read it after tFrameCount has been
// destroyed during thread exit.
thread_local bool tFrameCountGone = false;
thread_local FrameCount tFrameCount;

// Runs when a thread first touches tFrameCount, so a thread that has counted no frame does not
// appear in the list.
FrameCount::FrameCount() {
  std::lock_guard<std::mutex> hold(frameCountLock());
  frameCounts().push_back(this);
}

// The flag goes up first, so a frame dropped from here on is counted under the lock instead of in
// this dying object. Adding the count to gEndedThreadFrames and leaving the list happen under one
// lock hold, so liveFrameCount can't see the thread twice or miss it. With 5 ended frames and 3
// here, the total stays 8 before and after.
FrameCount::~FrameCount() {
  tFrameCountGone = true;
  std::lock_guard<std::mutex> hold(frameCountLock());
  gEndedThreadFrames += n.load(std::memory_order_relaxed);
  auto& all = frameCounts();
  all.erase(std::find(all.begin(), all.end(), this));
}

}  // namespace

// A load and a store are enough, without an atomic add, because one thread alone writes its
// counter. A thread that drops frames made by another may go below zero; the sum over all threads
// still comes out right.
void countFrame(std::int64_t delta) {
  if (tFrameCountGone) {
    // A frame dropped while its thread's own objects go.
    std::lock_guard<std::mutex> hold(frameCountLock());
    gEndedThreadFrames += delta;
    return;
  }
  std::atomic<std::int64_t>& n = tFrameCount.n;
  n.store(n.load(std::memory_order_relaxed) + delta, std::memory_order_relaxed);
}

// The lock keeps the list of counters steady, but the counters themselves are read relaxed. While
// other threads are running, the result is a moment's estimate rather than an exact figure.
std::int64_t liveFrameCount() {
  std::lock_guard<std::mutex> hold(frameCountLock());
  std::int64_t total = gEndedThreadFrames;
  for (const FrameCount* c : frameCounts()) total += c->n.load(std::memory_order_relaxed);
  return total;
}

namespace {

// A per-thread list of raw blocks of sizeof(Frame) bytes. The Frame destructor has already run on
// each block, so nothing in it may be read until a new Frame is constructed there.
struct FramePool {
  std::vector<void*> free;
  ~FramePool();
};
// Frames freed after the pool went (other per-thread lists emptied as the
// thread ends) go straight back to the allocator.
thread_local bool tFramePoolGone = false;
thread_local FramePool tFramePool;
FramePool::~FramePool() {
  tFramePoolGone = true;
  for (void* p : free) ::operator delete(p);
}
// Upper limit for each thread's list: with 512 blocks waiting, the next freed frame goes back to
// the allocator.
constexpr std::size_t kPooledFrames = 512;

}  // namespace

// Reuses the block freed last, if there is one. The exact size test sends a larger derived type to
// the allocator, since pooled blocks have room for a plain Frame and no more.
void* Frame::operator new(std::size_t size) {
  if (size == sizeof(Frame) && !tFramePoolGone) {
    std::vector<void*>& free = tFramePool.free;
    if (!free.empty()) {
      void* p = free.back();
      free.pop_back();
      return p;
    }
  }
  return ::operator new(size);
}

// Has the same size test as operator new, which is what guarantees that each pooled block is large
// enough for a Frame.
void Frame::operator delete(void* p, std::size_t size) {
  if (size == sizeof(Frame) && !tFramePoolGone) {
    std::vector<void*>& free = tFramePool.free;
    if (free.size() < kPooledFrames) {
      free.push_back(p);
      return;
    }
  }
  ::operator delete(p);
}

Frame* newFrame(std::size_t cells) { return new Frame(cells); }

namespace {
// Follows parent links and counts the root itself as its own descendant. It looks at no more than
// 256 frames; a deeper one is reported as unrelated, which makes breakFrameCycle treat it as
// outside and keep things alive.
bool descendsFrom(const Frame* x, const Frame* root) {
  for (int d = 0; x && d < 256; x = x->parent, ++d)
    if (x == root) return true;
  return false;
}

// Local trial deletion over a small graph: the frame, the frames below it
// (loop passes, calls of its closures that are still referenced), and the
// closures held directly in their cells. A reference from anything else
// (a list, an object, a global, the executor) counts as outside, so the
// result errs only towards keeping a frame.
bool gCollecting = false;  // no look while one frees what it found

// The held argument is the number of references the caller itself owns, which must not count as
// outside use. Take a frame with a closure in one cell, where that closure's env is the frame: the
// frame's rc is 2 and held is 1, so it starts at 1, and the closure starts at 1. Taking off the
// two references between them leaves 0 and 0, so nothing outside needs either and the cells are
// emptied.
void breakFrameCycle(Frame* root, std::int64_t held) {
  constexpr std::size_t kMaxNodes = 256;
  constexpr std::size_t kMaxEdges = 4096;  // a frame holding a big list is left as it is
  std::vector<Obj*> nodes{root};
  std::unordered_map<Obj*, std::int64_t> count{{root, static_cast<std::int64_t>(root->rc) - held}};  // minus the caller's
  // Frames are admitted just when they lie below the root, closures and lists wherever they are
  // found. An instance or a map is not followed, so a reference it holds stays in the count and
  // keeps its target alive.
  auto inGraph = [&](Obj* t) {
    if (t->kind == ObjKind::Frame) return descendsFrom(static_cast<Frame*>(t), root);
    return t->kind == ObjKind::Function || t->kind == ObjKind::List;
  };
  // The references a node holds: frames their values and parent, closures
  // their frame, lists their elements (a list of closures made in a loop).
  auto edges = [&](Obj* o, auto&& fn) {
    if (o->kind == ObjKind::Frame) {
      auto* fr = static_cast<Frame*>(o);
      for (const Value& v : fr->cells)
        if (v.tag == Tag::Obj) fn(v.o);
      // The root's parent lies outside the graph, so that link is left out. For frames further
      // down, the parent link is a reference the trial has to take off.
      if (fr != root && fr->parent) fn(fr->parent);
    } else if (o->kind == ObjKind::List) {
      for (const Value& v : static_cast<ListObj*>(o)->v)
        if (v.tag == Tag::Obj) fn(v.o);
    } else if (auto* fo = static_cast<FuncObj*>(o); fo->env) {
      fn(fo->env);
    }
  };
  // Adds up cells and list elements before they are walked, so a huge list is given up on without
  // being scanned. Giving up is harmless to the program: the frame simply stays.
  std::size_t seen = 0;
  // Goes by index because edges appends to nodes during the loop, which may reallocate the vector
  // and would invalidate iterators.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i]->kind == ObjKind::List) seen += static_cast<ListObj*>(nodes[i])->v.size();
    else if (nodes[i]->kind == ObjKind::Frame) seen += static_cast<Frame*>(nodes[i])->cells.size();
    if (seen > kMaxEdges) return;
    bool full = false;
    edges(nodes[i], [&](Obj* t) {
      if (full || !inGraph(t)) return;
      // An object enters with its whole reference count, once, however many paths lead to it. The
      // root is already present with the caller's share taken off, so it isn't reset here.
      if (count.try_emplace(t, static_cast<std::int64_t>(t->rc)).second) {
        if (nodes.size() >= kMaxNodes) full = true;
        nodes.push_back(t);
      }
    });
    if (full) return;
  }
  // Takes off one for each reference found inside the graph. A closure stored in two cells is
  // visited twice and loses two, which matches the two it has in rc. What remains is the number of
  // references from outside.
  for (Obj* o : nodes)
    edges(o, [&](Obj* t) {
      if (auto it = count.find(t); it != count.end()) --it->second;
    });
  // What is still referenced from outside lives, and so does all it reaches.
  std::vector<Obj*> todo;
  std::unordered_set<Obj*> live;
  for (Obj* o : nodes)
    if (count[o] > 0 && live.insert(o).second) todo.push_back(o);
  while (!todo.empty()) {
    Obj* o = todo.back();
    todo.pop_back();
    edges(o, [&](Obj* t) {
      if (count.count(t) && live.insert(t).second) todo.push_back(t);
    });
  }
  // If the root is still in use, nothing is dropped, even where some frame below it turned out to
  // be dead.
  if (live.count(root)) return;
  std::vector<Value> dropped;  // released after the walk, when nothing is being read
  // Emptying the cells of the dead frames is enough to undo the cycle: the closures lose their
  // last references, and in going they release the frames they point to.
  for (Obj* o : nodes)
    if (o->kind == ObjKind::Frame && !live.count(o))
      for (Value& v : static_cast<Frame*>(o)->cells) dropped.push_back(std::move(v));
  // Releasing these values can end scopes and drop more closures. The flag keeps endFrameScope and
  // the other callers from starting a second search inside this one; closures dropped meanwhile
  // are still queued.
  gCollecting = true;
  dropped.clear();
  gCollecting = false;
}

// Frames whose scope is over and one of whose closures was let go since
// (a plain pointer and flag: no guard on every access).
thread_local std::vector<Value>* tQueued = nullptr;
// Frees the thread's queue when the thread ends. It is empty after every run;
// one left full by an abandoned run is not destroyed that late.
struct QueueRelease {
  ~QueueRelease() {
    if (tQueued && tQueued->empty()) delete tQueued;
    tQueued = nullptr;
  }
};
thread_local QueueRelease tQueueRelease;
thread_local bool tAnyQueued = false;

// Works on a swapped-out batch, because releasing a frame can queue further ones; the outer loop
// picks those up. The flag is cleared before the batch is handled, so that a new arrival can set
// it again.
void lookAtQueued() {
  while (tQueued && !tQueued->empty()) {
    std::vector<Value> batch;
    batch.swap(*tQueued);
    tAnyQueued = false;
    for (Value& v : batch) {
      auto* f = v.as<Frame>();
      // Cleared before the search, so the frame can be queued again if another of its closures
      // goes later.
      f->queued = false;
      // The queue's own Value is one reference, hence the 1. If it is the last one, no search is
      // needed and the assignment below frees the frame.
      if (f->rc > 1) breakFrameCycle(f, 1);
      v = Value();
    }
  }
}
}  // namespace

// Just records the frame; the search waits for lookAtQueued, since this is called while an object
// is being let go. A frame whose scope is still running is skipped because endFrameScope will look
// at it anyway. The queued flag keeps a frame from being entered twice, and the queue's Value
// keeps it alive until then. The object passed must be a FuncObj.
void closureDropped(Obj* o) {
  Frame* env = static_cast<FuncObj*>(o)->env;
  if (!env || !env->ended || env->queued) return;
  env->queued = true;
  if (!tQueued) {
    tQueued = new std::vector<Value>();  // one per engine thread, kept for its life
    (void)&tQueueRelease;                // makes sure the thread frees it
  }
  tQueued->push_back(makeValue(env));
  tAnyQueued = true;
}

// Takes over one reference from the caller and gives it up at the end. The ended mark is set
// first, so that closures dropped from now on put this frame in the queue. A count above 1 means
// something else still points to the frame, perhaps just its own closures, and that is what the
// search finds out.
void endFrameScope(Frame* f) {
  f->ended = true;
  if (!gCollecting) {
    if (tAnyQueued) [[unlikely]] lookAtQueued();
    if (f->rc > 1) breakFrameCycle(f, 1);
  }
  decref(f);
}

// Gives queued frames a last look, then empties the queue in any case, so no value of this run is
// left for the next run on the same thread.
void endOfRunFrames() {
  if (!gCollecting) lookAtQueued();
  if (tQueued) tQueued->clear();
  tAnyQueued = false;
}

Interp::Interp() {
  startMs = QDateTime::currentMSecsSinceEpoch();
  seedGen.seed(static_cast<std::uint64_t>(startMs) ^ 0x9E3779B97F4A7C15ull);
}
// Keeps one ready string for each integer from 0 up to kSmallIntTexts, made on first use and
// indexed by the number itself. A null entry means not made yet. Other integers, negative ones
// included, get a new string each time.
Value Interp::intText(std::int64_t v) {
  if (v < 0 || v >= kSmallIntTexts) return str(intToText(v));
  if (smallIntTexts.empty()) smallIntTexts.resize(static_cast<std::size_t>(kSmallIntTexts));
  Value& t = smallIntTexts[static_cast<std::size_t>(v)];
  if (t.isNull()) t = str(intToText(v));
  return t;
}

Interp::~Interp() {
  // Values first: they may point into classes and functions.
  globals.clear();
  // Every class gives up its enum constants before any class goes away, because an instance refers
  // to its class through a plain pointer.
  for (auto& c : classes) c->enumValues.clear();
  exprPool.clear();
}

// ---- Time budget ------------------------------------------------------------------------
// The worker kills a run after 8 seconds and everything it printed is lost;
// stopping a little earlier keeps the output above the time-out line.
struct DartTimeout {};
// Throws a type that STry does not catch, so a Dart catch block can't swallow the time-out and
// Dart finally blocks don't run for it. DartProgram::run turns it into a DartRunFailure.
void Interp::timeUp() { throw DartTimeout{}; }

// ---- Calls --------------------------------------------------------------------------------

namespace {
// Undoes an increment of depth that the caller has already made, and holds a reference to the
// frame for the length of the call. Creating one without raising depth first would unbalance the
// count.
struct DepthGuard {
  Interp& in;
  Frame* f;
  DepthGuard(Interp& i, Frame* fr) : in(i), f(fr) { incref(f); }
  ~DepthGuard() {
    --in.depth;
    decref(f);
  }
};
}  // namespace

bool XExpr::test(Ctx& c) { return truthy(c.in, eval(c)); }

namespace {
// Falling off the end of a block body leaves the result null; a returned value arrives in c.ret.
// An int from a function declared double is widened, so `double f() => 1` yields 1.0. The async
// step comes last and leaves an existing Future alone, so futures are not nested.
[[gnu::always_inline]] inline Value runBody(Interp& in, FuncCode* code, Frame* frame) {
  Ctx c{in, frame};
  Value result;
  if (code->exprBody) {
    result = code->exprBody->eval(c);
  } else if (code->body) {
    if (code->body->exec(c) == Flow::Return) result = std::move(c.ret);
  }
  if (code->returnType == TypeKind::Double && result.tag == Tag::Int) result = Value::real(static_cast<double>(result.i));
  if (code->isAsync && !result.isObj(ObjKind::Future)) return makeValue(new FutureObj(std::move(result)));
  return result;
}
}  // namespace

// The limit is tested before the guard exists, so the failing branch has to lower depth by itself.
// The short-lived Value takes and releases a reference there, which frees a frame that has no
// other owner as the error leaves.
Value Interp::invoke(FuncCode* code, Frame* frame) {
  if (++depth > maxDepth) {
    --depth;
    Value hold(frame);
    throwStackOverflow();
  }
  DepthGuard guard(*this, frame);
  return runBody(*this, code, frame);
}

// For a frame that is a local variable in call(). It does not touch the reference count as invoke
// does, because a count falling to zero must not delete an object on the C++ stack.
Value Interp::invokeOnStack(FuncCode* code, Frame* frame) {
  if (++depth > maxDepth) {
    --depth;
    throwStackOverflow();
  }
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } guard{depth};
  Value result = runBody(*this, code, frame);
  // what a heap frame's end of scope would look at (endFrameScope)
  if (tAnyQueued && !gCollecting) [[unlikely]] lookAtQueued();
  return result;
}

Frame* Interp::bindArgs(FuncCode* code, Frame* env, const Value& self, const Args& args) {
  Frame* f = newFrame(static_cast<std::size_t>(code->slotCount));
  Value hold(f);  // freed if binding fails
  bindArgsInto(f, code, env, self, args);
  // The reference in hold is dropped on return, so this extra one is what the caller receives.
  incref(f);
  return f;  // the caller owns one reference
}

// Fills a fresh frame: parent is overwritten without releasing an older one. With one required and
// two positional parameters in total, 0 or 3 arguments are refused, and 1 argument makes the
// second parameter take its default, or null if it has none. On a mismatch it throws and leaves
// the frame for its owner to clean up.
void Interp::bindArgsInto(Frame* f, FuncCode* code, Frame* env, const Value& self, const Args& args) {
  f->parent = env;
  if (env) incref(env);
  f->self = self;
  const std::size_t npos = args.pos.size();
  if (static_cast<int>(npos) > code->positionalCount || static_cast<int>(npos) < code->requiredPositional)
    throwArgumentMismatch(code);
  // Counts positional parameters alone, so named ones in the list do not shift which argument is
  // taken.
  std::size_t pi = 0;
  for (const ParamInfo& p : code->params) {
    Value v;
    if (!p.named) {
      if (pi < npos) v = args.pos[pi];
      else if (p.defaultValue) {
        // Defaults are evaluated inside the new frame at the time of the call, once the parameters
        // before them are in their cells.
        Ctx c{*this, f};
        v = p.defaultValue->eval(c);
      }
      ++pi;
    } else {
      const Value* a = args.namedArg(p.name);
      if (a) v = *a;
      else if (p.required) throwArgumentMismatch(code);
      else if (p.defaultValue) {
        Ctx c{*this, f};
        v = p.defaultValue->eval(c);
      }
    }
    // An int argument becomes a double here, once, so the body can rely on the declared type:
    // passing 3 to a double parameter stores 3.0.
    if (p.type == TypeKind::Double && v.tag == Tag::Int) v = Value::real(static_cast<double>(v.i));
    f->cells[static_cast<std::size_t>(p.slot)] = std::move(v);
  }
  // The loop above looks up the names the function declares. This one goes the other way and
  // refuses a name the caller passed that no parameter has.
  for (const auto& n : args.named) {
    bool known = false;
    for (const ParamInfo& p : code->params)
      if (p.named && p.name == n.first) known = true;
    if (!known) throwArgumentMismatch(code);
  }
}

// Code that no closure captures gets its frame on the C++ stack, which saves the allocation and
// the cycle search, since nothing can refer to the frame after the call. Otherwise the frame lives
// on the heap. If the captured flag were wrongly false, a closure would be left pointing at a dead
// stack frame.
Value Interp::call(FuncCode* code, Frame* env, const Value& self, const Args& args) {
  if (!code->captured) {
    Frame f(static_cast<std::size_t>(code->slotCount), Frame::OnStack{});
    bindArgsInto(&f, code, env, self, args);
    return invokeOnStack(code, &f);
  }
  Frame* f = bindArgs(code, env, self, args);
  // The scope takes hold of the frame before the reference from bindArgs is dropped. In the other
  // order the count could reach zero before the body runs.
  FrameScope scope(f);
  decref(f);
  return invoke(code, f);
}

// Closures and native functions are called directly, and an instance is called through its `call`
// method. Null gives the null check error; any other value has no such method.
Value Interp::callValue(const Value& fn, const Args& args) {
  if (fn.isObj(ObjKind::Function)) {
    auto* fo = fn.as<FuncObj>();
    return call(fo->code, fo->env, fo->self, args);
  }
  if (fn.isObj(ObjKind::Native)) {
    auto* n = fn.as<NativeObj>();
    return n->fn(*this, n->self, args, n->data);
  }
  if (fn.isObj(ObjKind::Instance)) return invokeMethod(fn, S_call, args);
  if (fn.isNull()) throwNullCheck();
  throwNoSuchMethod(fn, S_call, false);
}

Value Interp::callValue1(const Value& fn, const Value& a) {
  Args args;
  args.pos.push_back(a);
  return callValue(fn, args);
}

Value Interp::callValue2(const Value& fn, const Value& a, const Value& b) {
  Args args;
  args.pos.push_back(a);
  args.pos.push_back(b);
  return callValue(fn, args);
}

Value XCallMethod::eval(Ctx& c) {
  Value t = target->eval(c);
  // Tested before the arguments, so in `a?.f(g())` a null a means that g is not called.
  if (nullAware && t.isNull()) return Value();
  Args a;
  args.eval(c, a);
  if (t.isObj(ObjKind::Instance)) {
    Instance* inst = t.as<Instance>();
    // Remembers the last class seen at this call site and skips the name lookup when the next
    // receiver has the same class. The test comes after the arguments are evaluated, since they
    // may run this same node again and change the cache. Just real methods are cached; fields and
    // getters that hold functions take the slow path through invokeMethod.
    if (inst->cls == cacheCls) return c.in.call(cacheFn, nullptr, t, a);
    const Member* m = inst->cls->member(name);
    if (m && m->method) {
      cacheCls = inst->cls;
      cacheFn = m->method;
      return c.in.call(m->method, nullptr, t, a);
    }
  }
  return c.in.invokeMethod(t, name, a);
}

// The order of the search decides what wins: the class's own members, then built-in methods, then
// extensions, then a built-in property that holds a function. An extension therefore can't replace
// a member the class has. A field or getter found by name is read first and its value is then
// called.
Value Interp::invokeMethod(const Value& target, Sym name, const Args& args) {
  if (target.isObj(ObjKind::Instance)) {
    Instance* inst = target.as<Instance>();
    if (const Member* m = inst->cls->member(name)) {
      if (m->method) return call(m->method, nullptr, target, args);
      if (m->field >= 0)
        return callValue(m->late ? readLateField(inst, target, m, name) : inst->fields[static_cast<std::size_t>(m->field)], args);
      if (m->getter) return callValue(call(m->getter, nullptr, target, Args()), args);
    }
    // Reached when the class has no toString member, so toText gives the default text.
    if (name == S_toString && args.pos.empty()) return str(toText(target));
    if (name == S_noSuchMethod) throwNoSuchMethod(target, name, false);
  } else if (target.isObj(ObjKind::Type)) {
    auto* t = target.as<TypeObj>();
    if (ClassInfo* cls = t->cls) {
      auto it = cls->statics.find(name);
      if (it != cls->statics.end() && it->second.method) return call(it->second.method, nullptr, Value(), args);
      // After the static methods, a named constructor reached through the type, as in
      // `Point.origin()`.
      if (cls->ctors.count(name)) return construct(cls, name, args);
    }
  } else if (target.isObj(ObjKind::Function) || target.isObj(ObjKind::Native)) {
    if (name == S_call) return callValue(target, args);
  }
  Value out;
  if (builtinMethod(target, name, args, &out)) return out;
  if (const Member* m = findExtension(target, name)) {
    if (m->method) return call(m->method, nullptr, target, args);
    if (m->getter) return callValue(call(m->getter, nullptr, target, Args()), args);
  }
  // a getter holding a function: `obj.callback(x)`
  if (!target.isNull()) {
    Value prop;
    if (builtinProperty(target, name, &prop) && (prop.isObj(ObjKind::Function) || prop.isObj(ObjKind::Native)))
      return callValue(prop, args);
  }
  throwNoSuchMethod(target, name, false);
}

// Looks in the same order as invokeMethod, but a method found here is not called: it becomes a
// closure bound to the target. A static one is bound to null. When everything fails,
// throwNoSuchMethod words the error for a getter.
Value Interp::getProperty(const Value& target, Sym name) {
  if (target.isObj(ObjKind::Instance)) {
    Instance* inst = target.as<Instance>();
    if (const Member* m = inst->cls->member(name)) {
      if (m->field >= 0) {
        if (m->late) return readLateField(inst, target, m, name);
        return inst->fields[static_cast<std::size_t>(m->field)];
      }
      if (m->getter) return call(m->getter, nullptr, target, Args());
      if (m->method) return makeValue(new FuncObj(m->method, nullptr, target));
    }
    // The mask keeps the lowest 30 bits, so the result is never negative.
    if (name == S_hashCode) return Value::integer(static_cast<std::int64_t>(hash(target) & 0x3FFFFFFF));
    if (name == S_runtimeType) return makeValue(new TypeObj(inst->cls->name, inst->cls));
  } else if (target.isObj(ObjKind::Record)) {
    // $1, $2 ... and the named fields
    auto* r = target.as<RecordObj>();
    const QString& n = symName(name);
    // `$1` is the first positional field: the text after the dollar sign gives 1, and index 0 is
    // returned. `$0`, or `$3` on a pair, fails the range test and goes on to the named fields.
    if (n.startsWith(u'$')) {
      bool ok = false;
      const qsizetype k = n.mid(1).toLongLong(&ok);
      if (ok && k >= 1 && static_cast<std::size_t>(k) <= r->positional.size()) return r->positional[static_cast<std::size_t>(k - 1)];
    }
    for (const auto& [fieldName, value] : r->named)
      if (fieldName == n) return value;
  } else if (target.isObj(ObjKind::Type)) {
    auto* t = target.as<TypeObj>();
    if (ClassInfo* cls = t->cls) {
      if (cls->isEnum && name == S_values) {
        // Each read builds a new list with its own copy of the constants, so changing that list
        // leaves the class's enumValues as they are.
        auto* l = new ListObj();
        l->v = cls->enumValues;
        return makeValue(l);
      }
      auto it = cls->statics.find(name);
      if (it != cls->statics.end()) {
        // Goes through readGlobal, because a static field is initialised on its first read.
        if (it->second.staticSlot >= 0) return readGlobal(it->second.staticSlot);
        if (it->second.getter) return call(it->second.getter, nullptr, Value(), Args());
        if (it->second.method) return makeValue(new FuncObj(it->second.method, nullptr, Value()));
      }
    }
  }
  Value out;
  if (builtinProperty(target, name, &out)) return out;
  if (const Member* m = findExtension(target, name)) {
    if (m->getter) return call(m->getter, nullptr, target, Args());
    if (m->method) return makeValue(new FuncObj(m->method, nullptr, target));
  }
  Value tear = builtinTearOff(target, name);
  if (!tear.isNull()) return tear;
  throwNoSuchMethod(target, name, true);
}

// A setter is preferred over a field of the same name. Fields declared double widen an int on the
// way in, and a late final field refuses a second assignment. If nothing takes the value, the
// error names the setter with a trailing equals sign, such as `size=`.
void Interp::setProperty(const Value& target, Sym name, const Value& v) {
  if (target.isObj(ObjKind::Instance)) {
    Instance* inst = target.as<Instance>();
    if (const Member* m = inst->cls->member(name)) {
      if (m->setter) {
        Args a;
        a.pos.push_back(v);
        call(m->setter, nullptr, target, a);
        return;
      }
      if (m->field >= 0) {
        if (m->late && m->finalField && !isLateUnset(inst->fields[static_cast<std::size_t>(m->field)]))
          throwLate(QStringLiteral("Field"), symName(name), true);
        Value x = v;
        if (inst->cls->fieldTypes[static_cast<std::size_t>(m->field)] == TypeKind::Double && x.tag == Tag::Int)
          x = Value::real(static_cast<double>(x.i));
        inst->fields[static_cast<std::size_t>(m->field)] = std::move(x);
        return;
      }
    }
  } else if (target.isObj(ObjKind::Type)) {
    auto* t = target.as<TypeObj>();
    if (ClassInfo* cls = t->cls) {
      auto it = cls->statics.find(name);
      if (it != cls->statics.end() && it->second.staticSlot >= 0) {
        globals[static_cast<std::size_t>(it->second.staticSlot)] = v;
        // Marks the slot as ready, so a static assigned before its first read does not run its
        // initialiser later and lose the value.
        globalInfo[static_cast<std::size_t>(it->second.staticSlot)].state = 2;
        return;
      }
    }
  } else if (target.isObj(ObjKind::List) && name == S_length) {
    // Shrinking drops elements from the end and growing appends nulls. The size check comes before
    // the resize, so an absurd length becomes a Dart error instead of a huge allocation.
    auto* l = target.as<ListObj>();
    if (!v.isInt() || v.i < 0) throwArgument(QStringLiteral("Invalid length"));
    if (!l->growable) throwUnsupported(QStringLiteral("Cannot change the length of a fixed-length list"));
    checkSize(static_cast<std::size_t>(v.i));
    l->v.resize(static_cast<std::size_t>(v.i));
    return;
  }
  if (const Member* m = findExtension(target, name); m && m->setter) {
    Args a;
    a.pos.push_back(v);
    call(m->setter, nullptr, target, a);
    return;
  }
  throwNoSuchMethod(target, intern(QString(symName(name) + u'=')), false);
}

// Returns the first entry whose declared type fits, so the order of registration decides between
// overlapping extensions. A declared type of `T` or `dynamic` fits every target, null included.
const Member* Interp::findExtension(const Value& target, Sym name) {
  auto it = extensionMembers.find(name);
  if (it == extensionMembers.end()) return nullptr;
  for (const auto& [onType, m] : it->second)
    if (isType(target, onType, nullptr, false) || onType == u"T" || onType == u"dynamic") return m;
  return nullptr;
}

// The member is already settled in the node, and no lookup is made on the object's own class. That
// is what lets `super.x` reach the inherited member when a subclass overrides it.
Value XSuperProp::eval(Ctx& c) {
  if (m->field >= 0) return c.f->self.as<Instance>()->fields[static_cast<std::size_t>(m->field)];
  if (m->getter) return c.in.call(m->getter, nullptr, c.f->self, Args());
  return makeValue(new FuncObj(m->method, nullptr, c.f->self));
}

// State 0 means not initialised, 1 being initialised, 2 ready. With `var a = b; var b = a;`,
// reading a sets it to 1 and starts b, which reads a again, finds 1 and throws the cyclic error.
Value Interp::readGlobal(int slot) {
  GlobalInfo& g = globalInfo[static_cast<std::size_t>(slot)];
  if (g.state == 2) return globals[static_cast<std::size_t>(slot)];
  if (g.state == 1) {
    Args a;
    a.pos.push_back(str(QStringLiteral("Reading static variable '") + g.name + QStringLiteral("' during its initialization")));
    throwError(QStringLiteral("_CyclicInitializationError"), a);
  }
  g.state = 1;
  Value v;
  try {
    Frame* f = newFrame(static_cast<std::size_t>(g.init->slotCount));
    FrameScope scope(f);
    v = invoke(g.init, f);
  } catch (...) {
    // A failed initialiser puts the state back to 0, so the next read tries again instead of
    // reporting a cycle.
    globalInfo[static_cast<std::size_t>(slot)].state = 0;
    throw;
  }
  if (g.type == TypeKind::Double && v.isInt()) v = Value::real(static_cast<double>(v.i));
  globals[static_cast<std::size_t>(slot)] = v;
  globalInfo[static_cast<std::size_t>(slot)].state = 2;
  return v;
}

// ---- Construction -----------------------------------------------------------------------

Value Interp::construct(ClassInfo* cls, Sym ctorName, const Args& args) {
  // Sym 0 stands for the unnamed constructor. A class that declares no constructor gets an
  // implicit one, with ctor left null; a class that has just named ones refuses the unnamed call.
  auto it = cls->ctors.find(ctorName);
  CtorInfo* ctor = it == cls->ctors.end() ? nullptr : it->second;
  if (!ctor && (ctorName != 0 || !cls->ctors.empty())) {
    if (ctorName == 0 && cls->ctors.empty()) {
    } else {
      throwNoSuchMethod(makeValue(new TypeObj(cls->name, cls)), ctorName ? ctorName : intern(cls->name), false);
    }
  }
  if (cls->isEnum) throwUnsupported(QStringLiteral("Enums can't be instantiated"));
  // Handled before the abstract test, so an abstract class may offer a factory that returns one of
  // its subclasses. A redirecting factory starts over with the other class and the same arguments.
  if (ctor && ctor->isFactory) {
    if (ctor->redirects && ctor->redirectClass) return construct(ctor->redirectClass, ctor->redirectName, args);
    return call(ctor->fn, nullptr, Value(), args);
  }
  if (cls->isAbstract) throwError(QStringLiteral("_AbstractClassInstantiationError"), Args());
  if (cls->isCore && cls->name == u"Exception") {
    // Exception(message) is a plain core class here
  }
  auto* inst = new Instance(cls, static_cast<std::size_t>(cls->fieldCount));
  // Takes ownership before any constructor code runs, so the instance is freed if that code
  // throws.
  Value obj = makeValue(inst);
  runCtor(cls, ctor, inst, args);
  return obj;
}

// Fills the instance in a fixed order: field initialisers, `this.` parameters, the initialiser
// list, the super constructor, then the body. It calls itself up the superclass chain, so a
// superclass's body finishes before the subclass's body starts. Each level counts towards the
// depth limit.
void Interp::runCtor(ClassInfo* cls, CtorInfo* ctor, Instance* self, const Args& args) {
  if (++depth > maxDepth) {
    --depth;
    throwStackOverflow();
  }
  struct Dec {
    int& d;
    ~Dec() { --d; }
  } dec{depth};
  Value selfValue = makeValue(self);
  // Field initialisers of the class's own declarations come first.
  for (const FieldInit& fi : cls->fieldInits) {
    Value v;
    if (fi.init) {
      // Each initialiser gets a frame of its own with self set, so no locals are shared between
      // fields.
      Frame* f = newFrame(static_cast<std::size_t>(fi.init->slotCount));
      FrameScope scope(f);
      f->self = selfValue;
      v = invoke(fi.init, f);
    } else {
      v = fi.constant;
    }
    if (fi.type == TypeKind::Double && v.isInt()) v = Value::real(static_cast<double>(v.i));
    self->fields[static_cast<std::size_t>(fi.field)] = std::move(v);
  }
  // Without a declared constructor, the superclass's unnamed one runs with no arguments. Enums
  // stop here and do not run their superclass.
  if (!ctor) {
    if (cls->super && !cls->isEnum) {
      auto it = cls->super->ctors.find(0);
      runCtor(cls->super, it == cls->super->ctors.end() ? nullptr : it->second, self, Args());
    }
    return;
  }
  // One frame serves the initialiser list and the body, so both see the same parameters, and a
  // parameter changed in the list keeps its new value in the body.
  Frame* f = bindArgs(ctor->fn, nullptr, selfValue, args);
  FrameScope scope(f);
  decref(f);
  Ctx c{*this, f};
  Args superArgs;
  for (const ParamInfo& p : ctor->fn->params) {
    // A parameter bound to a field of this class is stored at once. One that has thisName set but
    // no such field is gathered for the superclass, by name or by position, and goes with
    // whichever super call is made below.
    if (p.thisField >= 0) {
      Value v = f->cells[static_cast<std::size_t>(p.slot)];
      if (cls->fieldTypes[static_cast<std::size_t>(p.thisField)] == TypeKind::Double && v.isInt())
        v = Value::real(static_cast<double>(v.i));
      self->fields[static_cast<std::size_t>(p.thisField)] = std::move(v);
    } else if (p.thisName) {
      if (p.named) superArgs.named.emplace_back(p.name, f->cells[static_cast<std::size_t>(p.slot)]);
      else superArgs.pos.push_back(f->cells[static_cast<std::size_t>(p.slot)]);
    }
  }
  bool superDone = false;
  for (const CtorInit& init : ctor->inits) {
    if (init.kind == CtorInit::Field) {
      Value v = init.value->eval(c);
      if (init.doubleField && v.isInt()) v = Value::real(static_cast<double>(v.i));
      self->fields[static_cast<std::size_t>(init.field)] = std::move(v);
      continue;
    }
    // The gathered parameters come first and the arguments written in the super call follow, so
    // positional ones line up in that order.
    Args a = superArgs;
    for (XExpr* e : init.args) a.pos.push_back(e->eval(c));
    for (const auto& n : init.named) a.named.emplace_back(n.first, n.second->eval(c));
    ClassInfo* target = init.kind == CtorInit::Redirect ? cls : cls->super;
    if (!target) continue;
    auto it = target->ctors.find(init.ctorName);
    if (it == target->ctors.end() && (init.ctorName != 0 || !target->ctors.empty()))
      throwNoSuchMethod(makeValue(new TypeObj(target->name, target)), init.ctorName, false);
    CtorInfo* tc = it == target->ctors.end() ? nullptr : it->second;
    if (init.kind == CtorInit::Redirect) {
      // the target constructor runs the field initialisers again: harmless, same values
      runCtor(target, tc, self, a);
      // A redirecting constructor ends here: the target has run the super constructor and its own
      // body, and doing either again would repeat their effects.
      return;
    }
    runCtor(target, tc, self, a);
    superDone = true;
  }
  // No super call was written, so the superclass's unnamed constructor runs now, after the whole
  // initialiser list and with the gathered parameters.
  if (!superDone && cls->super && !cls->isEnum) {
    auto it = cls->super->ctors.find(0);
    runCtor(cls->super, it == cls->super->ctors.end() ? nullptr : it->second, self, superArgs);
  }
  if (ctor->fn->body || ctor->fn->exprBody) invoke(ctor->fn, f);
}

// ---- Values ---------------------------------------------------------------------------

void notABool(Interp& in, const Value& v) {
  if (v.isNull()) in.throwTypeError(QStringLiteral("type 'Null' is not a subtype of type 'bool'"));
  in.throwTypeError(QStringLiteral("type '") + in.typeName(v) + QStringLiteral("' is not a subtype of type 'bool'"));
}

// Collections are named with dynamic arguments, since their element types are not recorded here. A
// record is spelled out from its fields: `(1, 'a', x: 2.5)` gives `(int, String, {double x})`.
QString Interp::typeName(const Value& v) {
  switch (v.tag) {
    case Tag::Null: return QStringLiteral("Null");
    case Tag::Bool: return QStringLiteral("bool");
    case Tag::Int: return QStringLiteral("int");
    case Tag::Double: return QStringLiteral("double");
    case Tag::Obj: break;
  }
  switch (v.o->kind) {
    case ObjKind::String: return QStringLiteral("String");
    case ObjKind::List: return v.as<ListObj>()->iterable ? QStringLiteral("Iterable<dynamic>") : QStringLiteral("List<dynamic>");
    case ObjKind::Map: return QStringLiteral("_Map<dynamic, dynamic>");
    case ObjKind::Set: return QStringLiteral("_Set<dynamic>");
    case ObjKind::Instance: return v.as<Instance>()->cls->name;
    case ObjKind::Function:
    case ObjKind::Native: return QStringLiteral("Closure");
    case ObjKind::Type: return QStringLiteral("Type");
    case ObjKind::StringBuffer: return QStringLiteral("StringBuffer");
    case ObjKind::Random: return QStringLiteral("_Random");
    case ObjKind::Future: return QStringLiteral("Future<dynamic>");
    case ObjKind::Record: {
      // (int, String) and ({int a}) as Dart writes a record's type
      auto* r = v.as<RecordObj>();
      QStringList parts;
      for (const Value& x : r->positional) parts << typeName(x);
      QStringList named;
      for (const auto& [n, x] : r->named) named << typeName(x) + u' ' + n;
      if (!named.isEmpty()) parts << u'{' + named.join(QStringLiteral(", ")) + u'}';
      return u'(' + parts.join(QStringLiteral(", ")) + u')';
    }
    default: return QStringLiteral("Object");
  }
}

// Null is settled first, because the `Object` test below would otherwise accept it. When cls is
// given, just instances can match and the name is not looked at. Otherwise the bare name is
// compared, with the supertypes a kind has: an int passes as int, num and Comparable. Element
// types are not checked.
bool Interp::isType(const Value& v, const QString& t, ClassInfo* cls, bool nullable) {
  if (v.isNull()) return nullable || t == u"dynamic" || t == u"Null" || t == u"Object?" || t == u"void";
  if (cls) return v.isObj(ObjKind::Instance) && v.as<Instance>()->cls->isSubtypeOf(cls);
  if (t == u"dynamic" || t == u"Object" || t == u"void") return true;
  switch (v.tag) {
    case Tag::Bool: return t == u"bool" || t == u"Comparable";
    case Tag::Int: return t == u"int" || t == u"num" || t == u"Comparable";
    case Tag::Double: return t == u"double" || t == u"num" || t == u"Comparable";
    default: break;
  }
  switch (v.o->kind) {
    case ObjKind::String: return t == u"String" || t == u"Comparable" || t == u"Pattern";
    case ObjKind::List: {
      const bool it = v.as<ListObj>()->iterable;
      return t == u"Iterable" || (!it && t == u"List");
    }
    case ObjKind::Map: return t == u"Map";
    case ObjKind::Set: return t == u"Set" || t == u"Iterable";
    case ObjKind::Function:
    case ObjKind::Native: return t == u"Function";
    case ObjKind::Type: return t == u"Type";
    case ObjKind::StringBuffer: return t == u"StringBuffer" || t == u"StringSink";
    case ObjKind::Random: return t == u"Random";
    case ObjKind::Future: return t == u"Future" || t == u"FutureOr";
    case ObjKind::Record: return t == u"Record";
    case ObjKind::Instance: {
      // A name that belongs to a core class is tested through that class; other names are searched
      // for among the supertypes of the instance's class.
      auto it = coreClasses.find(t);
      if (it != coreClasses.end()) return v.as<Instance>()->cls->isSubtypeOf(it->second);
      for (const ClassInfo* c : v.as<Instance>()->cls->supertypes)
        if (c->name == t) return true;
      return false;
    }
    default: return false;
  }
}

// Returns the value unchanged when it fits. `null as int` fails isType, since nullable is false,
// and the message says that type 'Null' is not a subtype of type 'int' in type cast.
Value XAs::eval(Ctx& c) {
  Value v = e->eval(c);
  if (!c.in.isType(v, t.name, t.cls, t.nullable))
    c.in.throwTypeError(QStringLiteral("type '") + c.in.typeName(v) + QStringLiteral("' is not a subtype of type '") + t.name +
                        (t.nullable ? QStringLiteral("?") : QString()) + QStringLiteral("' in type cast"));
  return v;
}

namespace {
// The list of collections being printed is checked for each element, so a list that holds the
// number 1 and itself prints as `[1, [...]]` and the recursion stops there.
void appendCollection(Interp& in, QString& out, const std::vector<Value>& items, QChar open, QChar close,
                      std::vector<const Obj*>& seen) {
  out += open;
  bool first = true;
  for (const Value& x : items) {
    if (!first) out += QStringLiteral(", ");
    first = false;
    if (x.tag == Tag::Obj && std::find(seen.begin(), seen.end(), x.o) != seen.end()) {
      out += open == u'[' ? QStringLiteral("[...]") : QStringLiteral("{...}");
      continue;
    }
    out += in.toText(x);
  }
  out += close;
}
}  // namespace

// The seen list belongs to the thread, not to one call, so a cycle that runs through a user's
// toString is still noticed when printing comes back to the same collection.
QString Interp::toText(const Value& v) {
  static thread_local std::vector<const Obj*> seen;  // collections being printed (self-containing lists)
  switch (v.tag) {
    case Tag::Null: return QStringLiteral("null");
    case Tag::Bool: return v.b ? QStringLiteral("true") : QStringLiteral("false");
    case Tag::Int:
      if (v.i >= 0 && v.i < kSmallIntTexts) return intText(v.i).as<StrObj>()->s;
      return intToText(v.i);
    case Tag::Double: return doubleToString(v.d);
    case Tag::Obj: break;
  }
  switch (v.o->kind) {
    case ObjKind::String: return v.as<StrObj>()->s;
    case ObjKind::List:
    case ObjKind::Set:
    case ObjKind::Map: {
      if (std::find(seen.begin(), seen.end(), v.o) != seen.end()) return v.isObj(ObjKind::List) ? QStringLiteral("[...]") : QStringLiteral("{...}");
      // Catches very deep nesting that is no cycle: past 200 open collections a Dart error is
      // thrown, before the C++ stack runs out.
      if (seen.size() > 200) throwStackOverflow();
      seen.push_back(v.o);
      QString out;
      try {
        if (v.isObj(ObjKind::List)) {
          auto* l = v.as<ListObj>();
          appendCollection(*this, out, l->v, l->iterable ? u'(' : u'[', l->iterable ? u')' : u']', seen);
        } else if (v.isObj(ObjKind::Set)) {
          std::vector<Value> keys;
          for (const auto& e : v.as<SetObj>()->t.entries)
            if (e.live) keys.push_back(e.key);
          appendCollection(*this, out, keys, u'{', u'}', seen);
        } else {
          out += u'{';
          bool first = true;
          for (const auto& e : v.as<MapObj>()->t.entries) {
            if (!e.live) continue;
            if (!first) out += QStringLiteral(", ");
            first = false;
            out += toText(e.key);
            out += QStringLiteral(": ");
            out += toText(e.value);
          }
          out += u'}';
        }
      } catch (...) {
        seen.pop_back();
        throw;
      }
      seen.pop_back();
      return out;
    }
    case ObjKind::Instance: {
      Instance* inst = v.as<Instance>();
      if (inst->cls->userToString) {
        Value r = call(inst->cls->userToString->method, nullptr, v, Args());
        if (r.isString()) return r.as<StrObj>()->s;
        throwTypeError(QStringLiteral("type '") + typeName(r) + QStringLiteral("' is not a subtype of type 'String'"));
      }
      // Field 1 of an enum instance holds the constant's name, giving text such as `Color.red`.
      // This layout has to match the code that creates enum values.
      if (inst->cls->isEnum) return inst->cls->name + u'.' + inst->fields[1].as<StrObj>()->s;
      return QStringLiteral("Instance of '") + inst->cls->name + u'\'';
    }
    case ObjKind::Function: return QStringLiteral("Closure: ") + v.as<FuncObj>()->code->name;
    case ObjKind::Native: return QStringLiteral("Closure: ") + v.as<NativeObj>()->name;
    case ObjKind::Type: return v.as<TypeObj>()->name;
    case ObjKind::StringBuffer: return v.as<StringBufferObj>()->s;
    case ObjKind::Random: return QStringLiteral("Instance of '_Random'");
    case ObjKind::Future: return QStringLiteral("Instance of 'Future<dynamic>'");
    case ObjKind::Record: {
      auto* r = v.as<RecordObj>();
      QStringList parts;
      for (const Value& x : r->positional) parts << toText(x);
      for (const auto& [n, x] : r->named) parts << n + QStringLiteral(": ") + toText(x);
      return u'(' + parts.join(QStringLiteral(", ")) + u')';
    }
    default: return QStringLiteral("Instance of 'Object'");
  }
}

// Two ints are compared exactly, since going through double would lose low bits of large ones.
// Mixed numbers are compared by value, so 1 equals 1.0. Null never reaches a user's operator,
// because differing tags have already given false.
bool Interp::equals(const Value& a, const Value& b) {
  if (a.tag == Tag::Int && b.tag == Tag::Int) return a.i == b.i;
  if (a.isNum() && b.isNum()) return a.num() == b.num();
  if (a.tag != b.tag) return false;
  switch (a.tag) {
    case Tag::Null: return true;
    case Tag::Bool: return a.b == b.b;
    default: break;
  }
  // The same object equals itself without its own operator being asked. Lists, maps and sets have
  // no further test below, so for them this identity is the whole of equality.
  if (a.o == b.o) return true;
  if (a.o->kind == ObjKind::String && b.o->kind == ObjKind::String) return a.as<StrObj>()->s == b.as<StrObj>()->s;
  if (a.o->kind == ObjKind::Instance) {
    Instance* inst = a.as<Instance>();
    // Just the left operand's operator is consulted, and a result that is not a bool counts as
    // false.
    if (inst->cls->userEq) {
      Args args;
      args.pos.push_back(b);
      Value r = call(inst->cls->userEq->method, nullptr, a, args);
      return r.isBool() && r.b;
    }
  }
  if (a.o->kind == ObjKind::Type && b.o->kind == ObjKind::Type) return a.as<TypeObj>()->name == b.as<TypeObj>()->name;
  if (a.o->kind == ObjKind::Record && b.o->kind == ObjKind::Record) {
    // equal shapes with equal fields
    auto* x = a.as<RecordObj>();
    auto* y = b.as<RecordObj>();
    if (x->positional.size() != y->positional.size() || x->named.size() != y->named.size()) return false;
    for (std::size_t i = 0; i < x->positional.size(); ++i)
      if (!equals(x->positional[i], y->positional[i])) return false;
    for (std::size_t i = 0; i < x->named.size(); ++i)
      if (x->named[i].first != y->named[i].first || !equals(x->named[i].second, y->named[i].second)) return false;
    return true;
  }
  if (a.o->kind == ObjKind::Function && b.o->kind == ObjKind::Function) {
    auto* x = a.as<FuncObj>();
    auto* y = b.as<FuncObj>();
    // Each read of a method builds a new FuncObj, so `a.f == a.f` fails the identity test above
    // and is settled here by the same code on the same object.
    return x->code == y->code && x->env == y->env && x->self.tag == Tag::Obj && y->self.tag == Tag::Obj && x->self.o == y->self.o;
  }
  return false;
}

// Has to agree with equals: values that are equal need the same hash, or maps and sets would miss
// entries. A change to one function usually calls for a change to the other.
std::uint64_t Interp::hash(const Value& v) {
  auto mix = [](std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    return x;
  };
  switch (v.tag) {
    case Tag::Null: return 0x1234;
    case Tag::Bool: return v.b ? 0x4d5 : 0x4d7;
    case Tag::Int: return mix(static_cast<std::uint64_t>(v.i));
    case Tag::Double: {
      // 2.0 equals 2, so a whole double is hashed as the integer it stands for, and -0.0 lands
      // with 0. The limit of 9.2e18 keeps the cast inside the 64-bit range; larger values,
      // fractions and NaN use their bits.
      if (v.d == std::floor(v.d) && std::fabs(v.d) < 9.2e18) return mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(v.d)));
      std::uint64_t bits;
      std::memcpy(&bits, &v.d, sizeof bits);
      return mix(bits);
    }
    case Tag::Obj: break;
  }
  if (v.isString()) return qHash(v.as<StrObj>()->s, 7);
  if (v.isObj(ObjKind::Instance)) {
    Instance* inst = v.as<Instance>();
    // The user's hashCode may be a getter or a plain field. A result that is not an int is passed
    // over and the object's address is used.
    if (inst->cls->userHash) {
      Value h = inst->cls->userHash->getter ? call(inst->cls->userHash->getter, nullptr, v, Args())
                                            : inst->fields[static_cast<std::size_t>(inst->cls->userHash->field)];
      if (h.isInt()) return mix(static_cast<std::uint64_t>(h.i));
    }
  }
  if (v.isObj(ObjKind::Type)) return qHash(v.as<TypeObj>()->name, 3);
  if (v.isObj(ObjKind::Record)) {
    std::uint64_t h = 0x5eed;
    for (const Value& x : v.as<RecordObj>()->positional) h = mix(h * 31 + hash(x));
    for (const auto& [n, x] : v.as<RecordObj>()->named) h = mix(h * 31 + qHash(n, 5) + hash(x));
    return h;
  }
  // Uses the code rather than the address, because two bound closures of one method are equal and
  // must share a hash.
  if (v.isObj(ObjKind::Function)) return mix(reinterpret_cast<std::uintptr_t>(v.as<FuncObj>()->code));
  return mix(reinterpret_cast<std::uintptr_t>(v.o));
}

// Gives a total order for numbers, which sorting needs: -0.0 comes before 0.0, and NaN comes after
// everything and equals itself. Strings go by UTF-16 code units and false comes before true.
// Anything else is asked through compareTo, and its answer is reduced to -1, 0 or 1.
int Interp::compare(const Value& a, const Value& b) {
  if (a.isNum() && b.isNum()) {
    if (a.isInt() && b.isInt()) return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
    const double x = a.num(), y = b.num();
    if (x < y) return -1;
    if (x > y) return 1;
    if (x == y) {
      if (x == 0) {
        const bool nx = std::signbit(x), ny = std::signbit(y);
        if (nx != ny) return nx ? -1 : 1;
      }
      return 0;
    }
    if (std::isnan(x)) return std::isnan(y) ? 0 : 1;
    return -1;
  }
  if (a.isString() && b.isString()) {
    const int r = QString::compare(a.as<StrObj>()->s, b.as<StrObj>()->s, Qt::CaseSensitive);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
  }
  if (a.isBool() && b.isBool()) return a.b == b.b ? 0 : a.b ? 1 : -1;
  Args args;
  args.pos.push_back(b);
  Value r = invokeMethod(a, S_compareTo, args);
  if (!r.isInt()) throwTypeError(QStringLiteral("type '") + typeName(r) + QStringLiteral("' is not a subtype of type 'int'"));
  return r.i < 0 ? -1 : r.i > 0 ? 1 : 0;
}

Value binarySlow(Ctx& c, BOp op, const Value& a, const Value& b) { return c.in.binary(static_cast<int>(op), a, b); }

// Equality comes first because it works for every pair of values, null included. The other
// operators are tried by operand kind, and a pair that no branch accepts ends in an error at the
// bottom. Doubles with a bit operator take that way out too.
Value Interp::binary(int opCode, const Value& a, const Value& b) {
  const auto op = static_cast<BOp>(opCode);
  if (op == BOp::Eq) return Value::boolean(equals(a, b));
  if (op == BOp::Ne) return Value::boolean(!equals(a, b));
  if (a.isNum() && b.isNum()) {
    if (a.isInt() && b.isInt()) {
      const std::int64_t x = a.i, y = b.i;
      switch (op) {
        case BOp::Add: return Value::integer(wrapAdd(x, y));
        case BOp::Sub: return Value::integer(wrapSub(x, y));
        case BOp::Mul: return Value::integer(wrapMul(x, y));
        // Plain division of ints gives a double, so 7 / 2 is 3.5 and 1 / 0 is infinity rather than
        // an error.
        case BOp::Div: return Value::real(static_cast<double>(x) / static_cast<double>(y));
        case BOp::IntDiv:
          if (y == 0) throwUnsupported(QStringLiteral("Integer division by zero"));
          // The smallest 64-bit integer divided by -1 does not fit, and C++ leaves that case
          // undefined. Subtracting from 0 with wraparound gives the smallest integer again.
          if (y == -1) return Value::integer(wrapSub(0, x));
          return Value::integer(x / y);
        case BOp::Mod:
          if (y == 0) throwUnsupported(QStringLiteral("Integer division by zero"));
          return Value::integer(dartMod(x, y));
        case BOp::Lt: return Value::boolean(x < y);
        case BOp::Gt: return Value::boolean(x > y);
        case BOp::Le: return Value::boolean(x <= y);
        case BOp::Ge: return Value::boolean(x >= y);
        case BOp::BitAnd: return Value::integer(x & y);
        case BOp::BitOr: return Value::integer(x | y);
        case BOp::BitXor: return Value::integer(x ^ y);
        case BOp::Shl:
          if (y < 0) throwArgument(QString::number(y));
          // C++ does not define a shift by 64 or more, so those counts are answered by hand. The
          // unsigned cast lets bits fall off the top without signed overflow.
          return Value::integer(y >= 64 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << y));
        case BOp::Shr:
          if (y < 0) throwArgument(QString::number(y));
          // A large count leaves nothing but copies of the sign, so -5 >> 70 is -1 and 5 >> 70 is
          // 0.
          return Value::integer(y >= 64 ? (x < 0 ? -1 : 0) : (x >> y));
        case BOp::UShr:
          if (y < 0) throwArgument(QString::number(y));
          return Value::integer(y >= 64 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) >> y));
        default: break;
      }
    } else {
      const double x = a.num(), y = b.num();
      switch (op) {
        case BOp::Add: return Value::real(x + y);
        case BOp::Sub: return Value::real(x - y);
        case BOp::Mul: return Value::real(x * y);
        case BOp::Div: return Value::real(x / y);
        case BOp::IntDiv: {
          const double q = x / y;
          // Division by zero and NaN have no integer result and are refused before the cast. For
          // an ordinary case, 7.5 ~/ 2 is 3.75 and truncates to 3.
          if (!std::isfinite(q)) throwUnsupported(QStringLiteral("Infinity or NaN toInt"));
          return Value::integer(static_cast<std::int64_t>(std::trunc(q)));
        }
        case BOp::Mod: return Value::real(dartModReal(x, y));
        case BOp::Lt: return Value::boolean(x < y);
        case BOp::Gt: return Value::boolean(x > y);
        case BOp::Le: return Value::boolean(x <= y);
        case BOp::Ge: return Value::boolean(x >= y);
        default: break;
      }
    }
  }
  if (a.isBool() && b.isBool()) {
    if (op == BOp::BitAnd) return Value::boolean(a.b && b.b);
    if (op == BOp::BitOr) return Value::boolean(a.b || b.b);
    if (op == BOp::BitXor) return Value::boolean(a.b != b.b);
  }
  if (a.isString()) {
    const QString& s = a.as<StrObj>()->s;
    if (op == BOp::Add) {
      if (!b.isString())
        throwTypeError(QStringLiteral("type '") + typeName(b) + QStringLiteral("' is not a subtype of type 'String'"));
      checkSize(static_cast<std::size_t>(s.size() + b.as<StrObj>()->s.size()));
      return str(s + b.as<StrObj>()->s);
    }
    if (op == BOp::Mul && b.isInt()) {
      // A zero or negative count gives the empty string; `'ab' * 3` goes on to the size check with
      // 6.
      if (b.i <= 0) return str(QString());
      checkSize(static_cast<std::size_t>(s.size()) * static_cast<std::size_t>(b.i));
      return str(s.repeated(static_cast<qsizetype>(b.i)));
    }
    if (op == BOp::Lt || op == BOp::Gt || op == BOp::Le || op == BOp::Ge) {
      // Strings have no relational operators in Dart
      throwNoSuchMethod(a, intern(QLatin1String(dart::binaryOpText(op))), false);
    }
  }
  if (a.isObj(ObjKind::List) && op == BOp::Add && b.isObj(ObjKind::List)) {
    // Starts from a copy of the left list, so neither operand is changed.
    std::vector<Value> v = a.as<ListObj>()->v;
    for (const Value& x : b.as<ListObj>()->v) v.push_back(x);
    return makeList(std::move(v));
  }
  // User operators are ordinary methods whose name is the operator's text, such as `+`.
  if (a.isObj(ObjKind::Instance)) {
    Args args;
    args.pos.push_back(b);
    return invokeMethod(a, intern(QLatin1String(dart::binaryOpText(op))), args);
  }
  if (a.isNull()) throwNoSuchMethod(a, intern(QLatin1String(dart::binaryOpText(op))), false);
  if (a.isNum() && !b.isNum())
    throwTypeError(QStringLiteral("type '") + typeName(b) + QStringLiteral("' is not a subtype of type 'num'"));
  throwNoSuchMethod(a, intern(QLatin1String(dart::binaryOpText(op))), false);
}

Value XNeg::eval(Ctx& c) {
  Value v = a->eval(c);
  // Subtracting from 0 with wraparound gives the smallest integer back unchanged instead of
  // overflowing.
  if (v.isInt()) return Value::integer(wrapSub(0, v.i));
  if (v.isDouble()) return Value::real(-v.d);
  // Unary minus has a name of its own, so a class can define it apart from binary `-`.
  if (v.isObj(ObjKind::Instance)) return c.in.invokeMethod(v, intern(u"unary-"), Args());
  c.in.throwNoSuchMethod(v, intern(u"unary-"), false);
}

Value XBitNot::eval(Ctx& c) {
  Value v = a->eval(c);
  if (v.isInt()) return Value::integer(~v.i);
  if (v.isObj(ObjKind::Instance)) return c.in.invokeMethod(v, intern(u"~"), Args());
  c.in.throwNoSuchMethod(v, intern(u"~"), false);
}

// There is one more text than there are parts, and they alternate, beginning and ending with a
// text. For `'a${1}b'` the texts are a and b, the piece is 1, and total is 3. The buffer starts
// uninitialised, so the copies have to add up to exactly total.
Value XInterp::eval(Ctx& c) {
  // The parts' texts first (each made right after its value, as before),
  // then the whole text in one block.
  QVarLengthArray<QString, 8> pieces;
  qsizetype total = 0;
  for (const QString& t : texts) total += t.size();
  for (XExpr* p : parts) {
    Value v = p->eval(c);
    pieces.push_back(v.isString() ? v.as<StrObj>()->s : c.in.toText(v));
    total += pieces.back().size();
  }
  if (total == 0) return str(texts[0]);
  QString out(total, Qt::Uninitialized);
  QChar* w = out.data();
  auto put = [&w](const QString& t) {
    std::memcpy(w, t.constData(), static_cast<std::size_t>(t.size()) * sizeof(QChar));
    w += t.size();
  };
  put(texts[0]);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    put(pieces[static_cast<qsizetype>(i)]);
    put(texts[i + 1]);
  }
  return str(std::move(out));
}

Value XList::eval(Ctx& c) {
  auto* l = new ListObj();
  // Owns the list while the elements are evaluated, so it is freed if one of them throws.
  Value hold = makeValue(l);
  l->v.reserve(elems.size());
  for (XElem* e : elems) e->emitList(c, l->v);
  // Widened after all elements are in, which also covers values that came from a spread or a loop
  // inside the literal: `[1, 2.5]` as a double list holds 1.0 and 2.5.
  if (elemType == TypeKind::Double)
    for (Value& x : l->v)
      if (x.isInt()) x = Value::real(static_cast<double>(x.i));
  if (isConst) l->unmodifiable = true;
  return hold;
}

Value XSet::eval(Ctx& c) {
  std::vector<Value> items;
  for (XElem* e : elems) e->emitList(c, items);
  auto* s = new SetObj();
  // Inserting may run a user's hashCode or operator ==, which can throw, so the set is owned
  // before the first insert.
  Value hold = makeValue(s);
  for (const Value& x : items) s->t.insert(x);
  s->unmodifiable = isConst;
  return hold;
}

Value XMap::eval(Ctx& c) {
  auto* m = new MapObj();
  Value hold = makeValue(m);
  for (XElem* e : elems) e->emitMap(c, m);
  m->unmodifiable = isConst;
  return hold;
}

// ---- Indexing ---------------------------------------------------------------------------

namespace {
// A missing map key gives null, while a bad list or string index throws. A string index picks one
// UTF-16 code unit, so a character outside the basic plane comes back as half a pair. Other
// targets go to their `[]` operator.
Value indexGet(Interp& in, const Value& t, const Value& i) {
  if (t.isObj(ObjKind::List)) {
    auto* l = t.as<ListObj>();
    if (!i.isInt()) in.throwTypeError(QStringLiteral("type '") + in.typeName(i) + QStringLiteral("' is not a subtype of type 'int'"));
    if (i.i < 0 || static_cast<std::size_t>(i.i) >= l->v.size()) in.throwRange(i.i, static_cast<std::int64_t>(l->v.size()));
    return l->v[static_cast<std::size_t>(i.i)];
  }
  if (t.isObj(ObjKind::Map)) {
    auto* m = t.as<MapObj>();
    const std::int64_t at = m->t.find(i);
    return at < 0 ? Value() : m->t.entries[static_cast<std::size_t>(at)].value;
  }
  if (t.isString()) {
    const QString& s = t.as<StrObj>()->s;
    if (!i.isInt()) in.throwTypeError(QStringLiteral("type '") + in.typeName(i) + QStringLiteral("' is not a subtype of type 'int'"));
    if (i.i < 0 || i.i >= s.size()) in.throwRange(i.i, s.size());
    return str(QString(s[static_cast<qsizetype>(i.i)]));
  }
  Args a;
  a.pos.push_back(i);
  return in.invokeMethod(t, intern(u"[]"), a);
}
void indexSet(Interp& in, const Value& t, const Value& i, const Value& v) {
  if (t.isObj(ObjKind::List)) {
    auto* l = t.as<ListObj>();
    if (l->unmodifiable) in.throwUnsupported(QStringLiteral("Cannot modify an unmodifiable list"));
    if (!i.isInt()) in.throwTypeError(QStringLiteral("type '") + in.typeName(i) + QStringLiteral("' is not a subtype of type 'int'"));
    if (i.i < 0 || static_cast<std::size_t>(i.i) >= l->v.size()) in.throwRange(i.i, static_cast<std::int64_t>(l->v.size()));
    l->v[static_cast<std::size_t>(i.i)] = v;
    return;
  }
  if (t.isObj(ObjKind::Map)) {
    auto* m = t.as<MapObj>();
    if (m->unmodifiable) in.throwUnsupported(QStringLiteral("Cannot modify unmodifiable map"));
    // The insert returns the position of the key's entry, whether it was there before or is new,
    // so one line both adds and overwrites.
    m->t.entries[m->t.insert(i)].value = v;
    return;
  }
  Args a;
  a.pos.push_back(i);
  a.pos.push_back(v);
  in.invokeMethod(t, intern(u"[]="), a);
}
}  // namespace

Value XIndex::eval(Ctx& c) {
  Value t = target->eval(c);
  // Tested before the index is evaluated, so `a?[f()]` does not call f when a is null.
  if (nullAware && t.isNull()) return Value();
  Value i = index->eval(c);
  // The common case of a valid list index is answered here. Anything else, an index out of range
  // included, goes to indexGet, which raises the proper error.
  if (t.isObj(ObjKind::List) && i.isInt()) {
    auto* l = t.as<ListObj>();
    if (i.i >= 0 && static_cast<std::size_t>(i.i) < l->v.size()) return l->v[static_cast<std::size_t>(i.i)];
  }
  if (t.isNull()) c.in.throwNoSuchMethod(t, intern(u"[]"), false);
  return indexGet(c.in, t, i);
}
// Target and index come from the stored State, so reading and then writing one place does not
// evaluate their expressions again.
Value PlaceIndex::get(Ctx& c, State& s) { return indexGet(c.in, s.t, s.i); }
void PlaceIndex::set(Ctx& c, State& s, Value v) { indexSet(c.in, s.t, s.i, v); }

// ---- Statements ---------------------------------------------------------------------------

Flow SForIn::exec(Ctx& c) {
  Value it = iterable->eval(c);
  std::vector<Value> items = c.in.iterate(it);
  for (Value& x : items) {
    c.in.tick();
    c.f->cells[static_cast<std::size_t>(tmp)] = std::move(x);
    bind->exec(c);
    const Flow f = body->exec(c);
    if (f == Flow::Break) {
      // A break or continue may name an outer loop. If this loop doesn't own it, the flow is
      // handed up unchanged until the right one is reached.
      if (loopOwns(c, label)) break;
      return f;
    }
    if (f == Flow::Continue) {
      if (!loopOwns(c, label)) return f;
    } else if (f == Flow::Return) {
      return f;
    }
  }
  return Flow::Normal;
}

// Takes the first case whose pattern matches and whose guard holds; a case with no pattern matches
// everything. The case stores an index into bodies, so several cases can share one. If none fits,
// the statement does nothing.
Flow SSwitch::exec(Ctx& c) {
  Value v = subject->eval(c);
  int start = -1;
  for (const Case& k : cases) {
    if (k.pat && !k.pat->match(c, v)) continue;
    if (k.guard && !truthy(c.in, k.guard->eval(c))) continue;
    start = k.body;
    break;
  }
  if (start < 0) return Flow::Normal;
  const Flow f = bodies[static_cast<std::size_t>(start)]->exec(c);
  if (f == Flow::Break) {
    // An unlabelled break ends the switch and goes no further. A break with this switch's own
    // label does the same once the label is cleared; other labels, and continue, travel up to the
    // loop they belong to.
    if (c.label == nullptr) return Flow::Normal;
    if (c.label == label && label) {
      c.label = nullptr;
      return Flow::Normal;
    }
  }
  return f;
}

Value XThrow::eval(Ctx& c) {
  Value v = e->eval(c);
  if (v.isNull()) c.in.throwTypeError(QStringLiteral("Throw of null."));
  throw DartThrow{v};
}

Value XRethrow::eval(Ctx& c) {
  // The last entry belongs to the innermost catch block still running, since STry pushes before
  // each catch body and pops after it.
  if (c.in.caught.empty()) c.in.throwState(QStringLiteral("No active exception to rethrow"));
  throw DartThrow{c.in.caught.back()};
}

// Dart errors travel as C++ DartThrow exceptions. The first catch clause that fits runs; an error
// with no match, or one raised inside a catch body, is held in pending until the finally block has
// run. Without a finally block it is simply rethrown.
Flow STry::exec(Ctx& c) {
  Flow result = Flow::Normal;
  bool pendingThrow = false;
  DartThrow pending;
  try {
    result = body->exec(c);
  } catch (DartThrow& t) {
    bool handled = false;
    for (const Catch& k : catches) {
      if (!k.any && !c.in.isType(t.value, k.type.name, k.type.cls, k.type.nullable)) continue;
      handled = true;
      if (k.exSlot >= 0) c.f->cells[static_cast<std::size_t>(k.exSlot)] = t.value;
      if (k.stackSlot >= 0) c.f->cells[static_cast<std::size_t>(k.stackSlot)] = str(QString());
      c.in.caught.push_back(t.value);
      try {
        result = k.body->exec(c);
      } catch (DartThrow& inner) {
        // Popped before anything leaves, so an enclosing catch block finds its own error at the
        // end of the list when it rethrows.
        c.in.caught.pop_back();
        if (!finally) throw;
        pendingThrow = true;
        pending = inner;
        break;
      }
      c.in.caught.pop_back();
      break;
    }
    if (!handled) {
      if (!finally) throw;
      pendingThrow = true;
      pending = t;
    }
  }
  if (finally) {
    // The finally block runs in the same context and may overwrite the return value or the label.
    // In `try { return 1; } finally { f(); }` the saved 1 is put back afterwards.
    const Value savedRet = c.ret;
    const void* savedLabel = c.label;
    const Flow f = finally->exec(c);
    // A return, break or continue inside finally wins: it replaces the earlier result and drops a
    // pending error.
    if (f != Flow::Normal) return f;
    c.ret = savedRet;
    c.label = savedLabel;
    if (pendingThrow) throw pending;
  }
  return result;
}

// ---- Errors -------------------------------------------------------------------------------

void Interp::throwError(const QString& clsName, const Args& args, Sym ctor) {
  auto it = coreClasses.find(clsName);
  if (it == coreClasses.end()) throw DartThrow{str(clsName)};
  throw DartThrow{construct(it->second, ctor, args)};
}
void Interp::throwTypeError(const QString& message) {
  Args a;
  a.pos.push_back(str(message));
  throwError(QStringLiteral("TypeError"), a);
}
void Interp::throwRange(std::int64_t index, std::int64_t length) {
  Args a;
  a.pos.push_back(Value::integer(index));
  a.pos.push_back(Value::integer(length));
  throwError(QStringLiteral("IndexError"), a, intern(u"withLength"));
}
void Interp::throwLate(const QString& what, const QString& name, bool assigned) {
  Args a;
  a.pos.push_back(str(what + QStringLiteral(" '") + name +
                      (assigned ? QStringLiteral("' has already been initialized.") : QStringLiteral("' has not been initialized."))));
  throwError(QStringLiteral("LateInitializationError"), a);
}

// An unset marker in the field tells a late field from one that holds null. The first read runs
// the initialiser and stores its value; later reads return what is stored. If the initialiser
// throws, the field stays unset and the next read runs it again.
Value Interp::readLateField(Instance* inst, const Value& self, const Member* m, Sym name) {
  Value& slot = inst->fields[static_cast<std::size_t>(m->field)];
  if (!isLateUnset(slot)) return slot;
  if (!m->lateInit) throwLate(QStringLiteral("Field"), symName(name), false);
  Frame* f = newFrame(static_cast<std::size_t>(m->lateInit->slotCount));
  FrameScope scope(f);
  f->self = self;
  Value v = invoke(m->lateInit, f);
  if (inst->cls->fieldTypes[static_cast<std::size_t>(m->field)] == TypeKind::Double && v.isInt())
    v = Value::real(static_cast<double>(v.i));
  Value& again = inst->fields[static_cast<std::size_t>(m->field)];
  // a late final whose initialiser assigned it already: Dart's error too
  if (m->finalField && !isLateUnset(again)) throwLate(QStringLiteral("Field"), symName(name), true);
  again = v;
  return v;
}

void Interp::throwState(const QString& message) {
  Args a;
  a.pos.push_back(str(message));
  throwError(QStringLiteral("StateError"), a);
}
void Interp::throwArgument(const QString& message) {
  Args a;
  a.pos.push_back(str(message));
  throwError(QStringLiteral("ArgumentError"), a);
}
void Interp::throwUnsupported(const QString& message) {
  Args a;
  a.pos.push_back(str(message));
  throwError(QStringLiteral("UnsupportedError"), a);
}
void Interp::throwFormat(const QString& message, const Value& source, std::int64_t offset) {
  Args a;
  a.pos.push_back(str(message));
  a.pos.push_back(source);
  // A negative offset means that the position is unknown, and the argument is left out.
  if (offset >= 0) a.pos.push_back(Value::integer(offset));
  throwError(QStringLiteral("FormatException"), a);
}
// The getter flag changes just the wording. Reading length on null gives "The getter 'length' was
// called on null."
void Interp::throwNoSuchMethod(const Value& target, Sym name, bool getter) {
  QString m;
  const QString n = symName(name);
  if (target.isNull()) {
    m = QStringLiteral("NoSuchMethodError: The ") + (getter ? QStringLiteral("getter '") : QStringLiteral("method '")) + n +
        QStringLiteral("' was called on null.");
  } else {
    m = QStringLiteral("NoSuchMethodError: Class '") + typeName(target) + QStringLiteral("' has no instance ") +
        (getter ? QStringLiteral("getter '") : QStringLiteral("method '")) + n + QStringLiteral("'.");
  }
  Args a;
  a.pos.push_back(str(m));
  throwError(QStringLiteral("NoSuchMethodError"), a);
}
void Interp::throwArgumentMismatch(FuncCode* code) {
  Args a;
  a.pos.push_back(str(QStringLiteral("NoSuchMethodError: Closure call with mismatched arguments: function '") + code->name + u'\''));
  throwError(QStringLiteral("NoSuchMethodError"), a);
}
void Interp::throwNullCheck() { throwTypeError(QStringLiteral("Null check operator used on a null value")); }
void Interp::throwStackOverflow() {
  // Leave room for the error object's own construction.
  const int saved = maxDepth;
  // Constructing the error runs runCtor, which tests the same limit. At the old limit it would
  // fail and come back here without end. The throw is certain, so the catch below is where the
  // limit is restored.
  maxDepth += 200;
  try {
    throwError(QStringLiteral("StackOverflowError"), Args());
  } catch (...) {
    maxDepth = saved;
    throw;
  }
}

// Called before large strings and lists are built, with the planned number of characters or
// elements. Exactly 50 million is still allowed; one more raises a Dart error.
void Interp::checkSize(std::size_t n) {
  if (n > 50'000'000) throwError(QStringLiteral("OutOfMemoryError"), Args());
}

// ---- The program --------------------------------------------------------------------------

DartProgram::DartProgram() : interp_(std::make_unique<Interp>()) {}
// The interpreter stays current while its values are destroyed, and the pointer is cleared
// afterwards so the thread does not keep a dangling one.
DartProgram::~DartProgram() {
  currentInterp() = interp_.get();
  interp_.reset();
  currentInterp() = nullptr;
}

// A package path loses its scheme and package name: `package:app/main.dart` becomes
// `app/main.dart` and then `main.dart`. Without a slash, the rest is kept whole. A Dart error
// raised while compiling is turned into text and leaves as DartCompileFailure.
void DartProgram::compile(const QList<std::pair<QString, QString>>& files, const QString& entryLibrary) {
  currentInterp() = interp_.get();
  QString path = entryLibrary;
  if (path.startsWith(u"package:")) {
    path = path.mid(8);
    const int slash = path.indexOf(u'/');
    path = slash < 0 ? path : path.mid(slash + 1);
  }
  try {
    interp_->entry = compileProgram(*interp_, files, path, QStringLiteral("main"));
  } catch (DartThrow& t) {
    throw DartCompileFailure{QStringLiteral("CompileError: ") + interp_->toText(t.value)};
  }
}

void DartProgram::setMainFile(const QString& path) { interp_->mainPath = path; }

void DartProgram::setTimeBudget(int ms) { interp_->timeBudgetMs = ms; }
void DartProgram::setCallDepthLimit(int depth) { interp_->maxDepth = depth; }

void DartProgram::setPrintHook(std::function<void(const QString&)> hook) { interp_->printHook = std::move(hook); }

// Runs the entry that compile stored, so compile has to succeed first; the name argument is not
// used. Dart errors and time-outs both leave as DartRunFailure.
void DartProgram::run(const QString& name) {
  (void)name;
  Interp& in = *interp_;
  currentInterp() = &in;
  RunWatchdog watchdog(in.outOfTime, in.timeBudgetMs);
  // Declared outside the try, so the queued frames are cleaned up after the error text has been
  // made, on success and on failure alike.
  struct LastLook {
    ~LastLook() { endOfRunFrames(); }
  } lastLook;
  try {
    Args none;
    FuncCode* entry = in.entry;
    Value r = in.call(entry, nullptr, Value(), none);
    (void)r;
  } catch (DartThrow& t) {
    QString text;
    // Making the text can run the program's own toString, which may throw as well. In that case
    // the type name alone is reported.
    try {
      text = in.toText(t.value);
    } catch (DartThrow&) {
      text = QStringLiteral("Instance of '") + in.typeName(t.value) + u'\'';
    }
    throw DartRunFailure{text};
  } catch (DartTimeout&) {
    throw DartRunFailure{QStringLiteral("\x01timeout")};
  }
}

}  // namespace dartrun
