// Memory of the Python interpreter: objects and their freeing, interned
// names, attribute maps, the value stack and the basic object kinds.

#include <cstdlib>
#include <cstring>
#include <new>

#include "services/runners/python/py_containers.h"
#include "services/runners/python/py_engine.h"
#include "services/runners/python/py_runtime.h"
#include "services/runners/python/py_utf8.h"
#include "services/runners/huge_blocks.h"

namespace pyinterp {

thread_local Heap* tHeap = nullptr;
thread_local Interp* tInterp = nullptr;

namespace {
// Lists of objects to free: long at the end of a run that keeps many objects.
using ObjPtrs = std::vector<Obj*, runmem::LargeArrayAllocator<Obj*>>;
thread_local bool tDestroying = false;
thread_local int tNested = 0;
thread_local ObjPtrs* tPending = nullptr;
thread_local bool tTeardown = false;
}  // namespace

namespace {

constexpr size_t kSmallLimit = 256;
constexpr size_t kChunkBytes = 256 * 1024;
constexpr size_t kClasses = kSmallLimit / 16 + 1;

// One size class: its free slots and the chunk being carved. A chunk holds
// slots of one class only, so the heap can walk them. A free slot's first word
// is the next free slot with its lowest bit set; a live object's is its vtable
// pointer, which is even: that tells the two apart.
struct SizeClass {
  void* free = nullptr;
  char* cur = nullptr;
  char* end = nullptr;
  std::vector<char*> chunks;
};

// The chunks come from huge-page blocks and go when the thread ends (a
// run's objects are all freed by then).
struct SmallAlloc {
  SizeClass classes[kClasses];
  runmem::ChunkSource source;
};
thread_local SmallAlloc tSmall;

}  // namespace

size_t allocatorBytes() {
  size_t chunks = 0;
  for (const SizeClass& c : tSmall.classes) chunks += c.chunks.size();
  return chunks * kChunkBytes;
}

void* Obj::operator new(size_t size) {
  if (size > kSmallLimit) {
    void* p = ::operator new(size);
    if (Heap* h = tHeap) h->large.insert(static_cast<Obj*>(p));
    return p;
  }
  const size_t cls = (size + 15) / 16;
  SizeClass& c = tSmall.classes[cls];
  if (void* p = c.free) {
    uintptr_t next;
    std::memcpy(&next, p, sizeof next);
    c.free = reinterpret_cast<void*>(next & ~uintptr_t(1));
    return p;
  }
  const size_t bytes = cls * 16;
  if (size_t(c.end - c.cur) < bytes) {
    c.cur = tSmall.source.take(kChunkBytes);
    c.end = c.cur + kChunkBytes;
    c.chunks.push_back(c.cur);
  }
  void* p = c.cur;
  c.cur += bytes;
  return p;
}

void Obj::operator delete(void* p, size_t size) {
  if (size > kSmallLimit) {
    if (Heap* h = tHeap) h->large.erase(static_cast<Obj*>(p));
    ::operator delete(p);
    return;
  }
  SizeClass& c = tSmall.classes[(size + 15) / 16];
  const uintptr_t next = reinterpret_cast<uintptr_t>(c.free) | 1;
  std::memcpy(p, &next, sizeof next);
  c.free = p;
}

Obj::Obj(OK k) : kind(k), tracked(tHeap != nullptr) {}

Obj::~Obj() = default;

// Frees iteratively: objects released while another is being freed are freed
// at once a few levels deep (texts and numbers, which hold no references, at
// any level), deeper ones wait in a list, so a long chain never recurses far
// on the native stack and the items of a long list need no list of their own.
void destroyObj(Obj* o) {
  if (tTeardown) return;
  if (tDestroying) {
    if (o->kind == OK::Str || o->kind == OK::BigInt || o->kind == OK::Range) {
      delete o;
      return;
    }
    constexpr int kNestedFrees = 16;
    if (tNested < kNestedFrees) {
      ++tNested;
      delete o;
      --tNested;
      return;
    }
    tPending->push_back(o);
    return;
  }
  ObjPtrs pending;
  tPending = &pending;
  tDestroying = true;
  delete o;
  while (!pending.empty()) {
    Obj* p = pending.back();
    pending.pop_back();
    delete p;
  }
  tDestroying = false;
  tPending = nullptr;
}

Heap::Heap() = default;

Heap::~Heap() { freeAll(); }

void Heap::freeAll() {
  // Every live object the run made: the slots of the size classes that hold
  // an object (not a free-list link) made during a run, and the large ones.
  ObjPtrs all;
  for (size_t cls = 1; cls < kClasses; ++cls) {
    const SizeClass& c = tSmall.classes[cls];
    const size_t bytes = cls * 16;
    for (char* chunk : c.chunks) {
      const char* stop = chunk == c.chunks.back() ? c.cur : chunk + kChunkBytes / bytes * bytes;
      for (char* p = chunk; p < stop; p += bytes) {
        uintptr_t first;
        std::memcpy(&first, p, sizeof first);
        if (first & 1) continue;
        Obj* o = reinterpret_cast<Obj*>(p);
        if (o->tracked) all.push_back(o);
      }
    }
  }
  for (Obj* o : large)
    if (o->tracked) all.push_back(o);
  // Pin everything, drop every reference, then delete: cycles go too.
  for (Obj* o : all) ++o->rc;
  for (Obj* o : all) o->clearRefs();
  tTeardown = true;
  for (Obj* o : all) delete o;
  tTeardown = false;
  large.clear();
}

// ---------------------------------------------------------------- objects

int64_t StrObj::length() const {
  if (ascii_ == kAscii) return int64_t(s.size());
  const int64_t n = utf8::count(s);
  ascii_ = n == int64_t(s.size()) ? kAscii : kNotAscii;
  return n;
}

int64_t RangeObj::length() const {
  __int128 n = 0;
  if (step > 0 && start < stop) n = ((__int128)stop - start - 1) / step + 1;
  else if (step < 0 && start > stop) n = ((__int128)start - stop - 1) / (-(__int128)step) + 1;
  return n > INT64_MAX ? INT64_MAX : int64_t(n);
}

Value mkList(ValueArray v) {
  checkItems(int64_t(v.size()));
  return Value(new ListObj(std::move(v)));
}

Value mkTuple(ValueArray v) {
  checkItems(int64_t(v.size()));
  return Value(new TupleObj(std::move(v)));
}

StrObj* strOf(const Value& v) { return v.as<StrObj>(); }

int64_t strHash(const StrObj* s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s->s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  const int64_t r = int64_t(h);
  return r == -1 ? -2 : r;
}

void checkItems(int64_t count) {
  if (count > kMaxItems)
    raise(Exc::MemoryError, "Memori habis: list, dict atau set terlalu besar (lebih dari " +
                                std::to_string(kMaxItems) + " elemen).");
}

// ---------------------------------------------------------------- names

StrObj* InternTable::get(std::string_view text) {
  auto it = map_.find(text);
  if (it != map_.end()) return it->second;
  auto* s = new StrObj(std::string(text));
  s->interned = true;
  ++s->rc;  // held by the table
  map_.emplace(std::string_view(s->s), s);
  return s;
}

InternTable::~InternTable() = default;

void InternTable::releaseAll() {
  std::vector<StrObj*> all;
  for (auto& [k, v] : map_) all.push_back(v);
  map_.clear();
  for (StrObj* s : all) Value::release(s);
}

Value* AttrMap::find(const StrObj* key) {
  Entry* e = entries();
  if (!index_) {
    for (uint32_t k = 0; k < size_; ++k)
      if (e[k].key == key) return &e[k].value;
    return nullptr;
  }
  const std::vector<int32_t>& index = *index_;
  const size_t mask = index.size() - 1;
  size_t i = (reinterpret_cast<uintptr_t>(key) >> 4) & mask;
  for (;;) {
    const int32_t ix = index[i];
    if (ix < 0) return nullptr;
    if (e[ix].key == key) return &e[ix].value;
    i = (i + 1) & mask;
  }
}

void AttrMap::grow() {
  const uint32_t capacity = capacity_ * 2;
  auto* block = static_cast<Entry*>(::operator new(capacity * sizeof(Entry)));
  Entry* old = entries();
  for (uint32_t k = 0; k < size_; ++k) {
    new (block + k) Entry{old[k].key, std::move(old[k].value)};
    old[k].~Entry();
  }
  if (heap_) ::operator delete(heap_);
  heap_ = block;
  capacity_ = capacity;
}

void AttrMap::clear() {
  Entry* e = entries();
  const uint32_t n = size_;
  size_ = 0;
  for (uint32_t k = 0; k < n; ++k) e[k].~Entry();
  if (heap_) ::operator delete(heap_);
  heap_ = nullptr;
  capacity_ = kInline;
  index_.reset();
}

void AttrMap::rebuildIndex() {
  if (size_ <= 8) {
    index_.reset();
    return;
  }
  size_t size = 16;
  while (size < size_t(size_) * 2) size <<= 1;
  if (!index_) index_ = std::make_unique<std::vector<int32_t>>();
  std::vector<int32_t>& index = *index_;
  index.assign(size, -1);
  const size_t mask = size - 1;
  const Entry* e = entries();
  for (uint32_t k = 0; k < size_; ++k) {
    size_t i = (reinterpret_cast<uintptr_t>(e[k].key) >> 4) & mask;
    while (index[i] >= 0) i = (i + 1) & mask;
    index[i] = int32_t(k);
  }
}

void AttrMap::set(StrObj* key, Value v) {
  if (Value* cur = find(key)) {
    *cur = std::move(v);
    return;
  }
  if (size_ == capacity_) grow();
  new (entries() + size_) Entry{key, std::move(v)};
  ++size_;
  if (size_ > 8 && (!index_ || size_t(size_) * 2 > index_->size())) rebuildIndex();
  else if (index_) {
    std::vector<int32_t>& index = *index_;
    const size_t mask = index.size() - 1;
    size_t i = (reinterpret_cast<uintptr_t>(key) >> 4) & mask;
    while (index[i] >= 0) i = (i + 1) & mask;
    index[i] = int32_t(size_ - 1);
  }
}

bool AttrMap::erase(const StrObj* key) {
  Entry* e = entries();
  for (uint32_t k = 0; k < size_; ++k) {
    if (e[k].key == key) {
      Value gone = std::move(e[k].value);  // released once the map is whole again
      for (uint32_t j = k; j + 1 < size_; ++j) {
        e[j].key = e[j + 1].key;
        e[j].value = std::move(e[j + 1].value);
      }
      e[size_ - 1].~Entry();
      --size_;
      rebuildIndex();
      return true;
    }
  }
  return false;
}

int ModuleObj::slot(StrObj* n) {
  auto it = slotOf.find(n);
  if (it != slotOf.end()) return it->second;
  const int s = int(globals.size());
  globals.emplace_back();
  globalNames.push_back(n);
  slotOf.emplace(n, s);
  return s;
}

Value* ModuleObj::find(const StrObj* n) {
  auto it = slotOf.find(n);
  if (it == slotOf.end()) return nullptr;
  Value& v = globals[size_t(it->second)];
  return v.isUndef() ? nullptr : &v;
}

Value* ClassObj::lookup(const StrObj* key) {
  for (ClassObj* c = this; c; c = c->baseClass())
    if (Value* v = c->attrs.find(key)) return v;
  return nullptr;
}

bool ClassObj::isSubclassOf(const ClassObj* other) const {
  for (const ClassObj* c = this; c; c = c->baseClass())
    if (c == other) return true;
  return false;
}

// ---------------------------------------------------------------- value stack

namespace {
constexpr size_t kStackValues = 1u << 20;
}

ValueStack::ValueStack() {
  base_ = static_cast<Value*>(std::calloc(kStackValues, sizeof(Value)));
  top_ = base_;
  end_ = base_ + (base_ ? kStackValues : 0);
}

ValueStack::~ValueStack() {
  pop(base_);
  std::free(base_);
}

void ValueStack::overflow() {
  raise(Exc::RecursionError, "Rekursi terlalu dalam (kemungkinan tidak ada base case).");
}

}  // namespace pyinterp
