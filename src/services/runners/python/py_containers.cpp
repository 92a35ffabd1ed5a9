/*
 * Implements Python's dict and set on hash tables whose sizes are powers of two, so a hash is
 * masked to a slot and collisions follow a perturbed probe sequence. DictObj keeps entries in
 * insertion order plus an index of positions into them; SetObj stores elements in the table
 * itself, so its iteration order depends on table size and history. A match compares stored hashes
 * before calling keyEq. The set operators build new sets through merge, add and discard, reusing
 * stored hashes.
 */
#include "services/runners/python/py_containers.h"

namespace pyinterp {

// Settles scalars of the same tag, and pairs of strings, without pyEq. Mixed tags, such as Int 1
// against Float 1.0, and distinct objects that are not both strings fall through to it.
bool keyEq(const Value& a, const Value& b) {
  if (a.tag == b.tag) {
    switch (a.tag) {
      case Tag::None: return true;
      case Tag::Bool:
      case Tag::Int: return a.i == b.i;
      case Tag::Float: return a.d == b.d;
      case Tag::Obj:
        if (a.o == b.o) return true;
        if (a.o->kind == OK::Str && b.o->kind == OK::Str) return a.as<StrObj>()->s == b.as<StrObj>()->s;
        break;
      default: break;
    }
  }
  return pyEq(a, b);
}

// ---------------------------------------------------------------- dict

DictObj::~DictObj() = default;

// Returns a position in entries, or -1 when the key is absent, while freeSlot receives a position
// in index: the first deleted slot passed, or else the empty slot that ended the search. With no
// index yet it returns before touching freeSlot, so set() must build one first.
int64_t DictObj::lookupIndex(const Value& key, int64_t hash, int64_t* freeSlot) const {
  if (index.empty()) return -1;
  const size_t mask = index.size() - 1;
  size_t i = size_t(hash) & mask;
  // Unsigned, so the shifts bring in zeros even for a negative hash and perturb reaches 0; from
  // then on i * 5 + 1 cycles through every slot of a power-of-two table.
  uint64_t perturb = uint64_t(hash);
  if (freeSlot) *freeSlot = -1;
  for (;;) {
    const int32_t ix = index[i];
    if (ix == -1) {
      if (freeSlot && *freeSlot < 0) *freeSlot = int64_t(i);
      return -1;
    }
    if (ix == -2) {
      if (freeSlot && *freeSlot < 0) *freeSlot = int64_t(i);
    } else {
      const Entry& e = entries[size_t(ix)];
      if (e.hash == hash && keyEq(e.key, key)) return ix;
    }
    perturb >>= 5;
    i = (i * 5 + perturb + 1) & mask;
  }
}

Value* DictObj::find(const Value& key, int64_t hash) {
  const int64_t ix = lookupIndex(key, hash, nullptr);
  return ix < 0 ? nullptr : &entries[size_t(ix)].val;
}

void DictObj::rebuild(size_t minSize) {
  // Compact the entries (drop deleted ones) and rebuild the index.
  std::vector<Entry> kept;
  kept.reserve(size_t(used) + 1);
  for (Entry& e : entries)
    if (!e.key.isUndef()) kept.push_back(std::move(e));
  entries = std::move(kept);
  size_t size = 8;
  while (size < minSize) size <<= 1;
  index.assign(size, -1);
  const size_t mask = size - 1;
  for (size_t k = 0; k < entries.size(); ++k) {
    size_t i = size_t(entries[k].hash) & mask;
    uint64_t perturb = uint64_t(entries[k].hash);
    while (index[i] != -1) {
      perturb >>= 5;
      i = (i * 5 + perturb + 1) & mask;
    }
    index[i] = int32_t(k);
  }
}

void DictObj::set(const Value& key, int64_t hash, Value v) {
  int64_t freeSlot = -1;
  const int64_t ix = lookupIndex(key, hash, &freeSlot);
  if (ix >= 0) {
    entries[size_t(ix)].val = std::move(v);
    return;
  }
  // Deleted entries count too, since they still occupy positions. With 8 slots the sixth entry
  // triggers a rebuild (18 >= 16), and a minimum of 18 becomes 32 slots. After many removals the
  // index can shrink, as the new size comes from used.
  if (index.empty() || (entries.size() + 1) * 3 >= index.size() * 2) {
    checkItems(used + 1);
    rebuild((size_t(used) + 1) * 3);
    // The rebuild reassigned the slots, so the earlier freeSlot is stale.
    lookupIndex(key, hash, &freeSlot);
  }
  entries.push_back({hash, key, std::move(v)});
  index[size_t(freeSlot)] = int32_t(entries.size() - 1);
  ++used;
  ++version;
}

bool DictObj::remove(const Value& key, int64_t hash, Value* removed) {
  if (index.empty()) return false;
  const size_t mask = index.size() - 1;
  size_t i = size_t(hash) & mask;
  uint64_t perturb = uint64_t(hash);
  for (;;) {
    const int32_t ix = index[i];
    if (ix == -1) return false;
    if (ix >= 0) {
      Entry& e = entries[size_t(ix)];
      if (e.hash == hash && keyEq(e.key, key)) {
        if (removed) *removed = std::move(e.val);
        // An Undef key marks the entry as deleted. It stays in place because index refers to later
        // entries by position.
        e.key.reset();
        e.val.reset();
        index[i] = -2;
        --used;
        ++version;
        // Trailing deleted entries can go at once; keeps append cheap.
        while (!entries.empty() && entries.back().key.isUndef()) {
          entries.pop_back();
          // Index slots that pointed at popped entries are already -2.
        }
        return true;
      }
    }
    perturb >>= 5;
    i = (i * 5 + perturb + 1) & mask;
  }
}

void DictObj::clear() {
  std::vector<Entry> old;
  old.swap(entries);
  index.clear();
  used = 0;
  ++version;
}

// ---------------------------------------------------------------- set

namespace {
// Extra neighbours checked after each probe position, provided all of them fit in the table: with
// mask 31, position 22 scans 22 to 31, while position 23 checks just itself. An 8-slot table has
// no such scans.
constexpr size_t kLinearProbes = 9;
constexpr int kPerturbShift = 5;
}  // namespace

SetObj::SetObj() : Obj(OK::Set) { table.resize(8); }

SetObj::~SetObj() = default;

// The search ends at an empty slot, which exists because add and merge grow the table once fill
// reaches three fifths of mask.
bool SetObj::contains(const Value& key, int64_t hash) const {
  const size_t m = mask();
  size_t i = size_t(hash) & m;
  uint64_t perturb = uint64_t(hash);
  for (;;) {
    size_t probes = (i + kLinearProbes <= m) ? kLinearProbes : 0;
    size_t j = i;
    for (;;) {
      const Slot& s = table[j];
      if (s.state == 0) return false;
      if (s.state == 1 && s.hash == hash && keyEq(s.key, key)) return true;
      if (probes-- == 0) break;
      ++j;
    }
    perturb >>= kPerturbShift;
    i = (i * 5 + 1 + perturb) & m;
  }
}

// Places a key without comparing it to others, so the caller must guarantee that t holds no equal
// key and no deleted slots. The probe order matches that of add().
void SetObj::insertClean(std::vector<Slot>& t, size_t m, const Value& key, int64_t hash) {
  size_t i = size_t(hash) & m;
  uint64_t perturb = uint64_t(hash);
  for (;;) {
    if (t[i].state == 0) break;
    bool found = false;
    if (i + kLinearProbes <= m) {
      for (size_t j = 1; j <= kLinearProbes; ++j) {
        if (t[i + j].state == 0) {
          i += j;
          found = true;
          break;
        }
      }
    }
    if (found) break;
    perturb >>= kPerturbShift;
    i = (i * 5 + 1 + perturb) & m;
  }
  t[i].state = 1;
  t[i].hash = hash;
  t[i].key = key;
}

void SetObj::resize(int64_t minUsed) {
  size_t newSize = 8;
  while (newSize <= size_t(minUsed)) newSize <<= 1;
  checkItems(minUsed / 2);
  std::vector<Slot> fresh(newSize);
  for (const Slot& s : table)
    if (s.state == 1) insertClean(fresh, newSize - 1, s.key, s.hash);
  table.swap(fresh);
  fill = used;
}

void SetObj::add(const Value& key, int64_t hash) {
  const size_t m = mask();
  size_t i = size_t(hash) & m;
  uint64_t perturb = uint64_t(hash);
  int64_t freeSlot = -1;
  for (;;) {
    size_t probes = (i + kLinearProbes <= m) ? kLinearProbes : 0;
    size_t j = i;
    for (;;) {
      Slot& s = table[j];
      if (s.state == 0) {
        // A deleted slot is reused only once an empty slot proves the key absent. fill already
        // counts the reused slot, so it stays as is and no growth check is needed.
        if (freeSlot >= 0) {
          Slot& f = table[size_t(freeSlot)];
          f.state = 1;
          f.hash = hash;
          f.key = key;
          ++used;
          ++version;
          return;
        }
        s.state = 1;
        s.hash = hash;
        s.key = key;
        ++used;
        ++fill;
        ++version;
        // In an 8-slot table four filled slots pass (20 < 21); the fifth fails and, with nothing
        // deleted, resize(20) gives 32 slots.
        if (size_t(fill) * 5 < m * 3) return;
        resize(used > 50000 ? used * 2 : used * 4);
        return;
      }
      if (s.state == 1) {
        if (s.hash == hash && keyEq(s.key, key)) return;
      } else if (freeSlot < 0) {
        freeSlot = int64_t(j);
      }
      if (probes-- == 0) break;
      ++j;
    }
    perturb >>= kPerturbShift;
    i = (i * 5 + 1 + perturb) & m;
  }
}

bool SetObj::discard(const Value& key, int64_t hash) {
  const size_t m = mask();
  size_t i = size_t(hash) & m;
  uint64_t perturb = uint64_t(hash);
  for (;;) {
    size_t probes = (i + kLinearProbes <= m) ? kLinearProbes : 0;
    size_t j = i;
    for (;;) {
      Slot& s = table[j];
      if (s.state == 0) return false;
      if (s.state == 1 && s.hash == hash && keyEq(s.key, key)) {
        s.state = 2;
        s.key.reset();
        s.hash = -1;
        --used;
        ++version;
        return true;
      }
      if (probes-- == 0) break;
      ++j;
    }
    perturb >>= kPerturbShift;
    i = (i * 5 + 1 + perturb) & m;
  }
}

void SetObj::merge(const SetObj& other) {
  if (&other == this || other.used == 0) return;
  // Copying a five-element set into a new one gives 25 >= 21, so resize(10) makes 16 slots even if
  // the source has 32. A copy can therefore iterate in another order than its source.
  if ((fill + other.used) * 5 >= int64_t(mask()) * 3) resize((used + other.used) * 2);
  if (fill == 0 && mask() == other.mask() && other.fill == other.used) {
    for (size_t k = 0; k < table.size(); ++k) table[k] = other.table[k];
    fill = other.fill;
    used = other.used;
    ++version;
    return;
  }
  if (fill == 0) {
    for (const Slot& s : other.table)
      if (s.state == 1) insertClean(table, mask(), s.key, s.hash);
    fill = used = other.used;
    ++version;
    return;
  }
  std::vector<std::pair<Value, int64_t>> items;
  other.forEach([&](const Value& k, int64_t h) { items.emplace_back(k, h); });
  for (auto& [k, h] : items) add(k, h);
}

void SetObj::update(const Value& iterable) {
  if (iterable.is(OK::Set)) {
    merge(*iterable.as<SetObj>());
    return;
  }
  if (iterable.is(OK::Dict)) {
    auto* d = iterable.as<DictObj>();
    std::vector<std::pair<Value, int64_t>> keys;
    for (auto& e : d->entries)
      if (!e.key.isUndef()) keys.emplace_back(e.key, e.hash);
    for (auto& [k, h] : keys) add(k, h);
    return;
  }
  Value it = getIter(iterable);
  Value item;
  while (iterNext(*tInterp, it, item)) add(item);
}

bool SetObj::popAny(Value& out) {
  if (used == 0) return false;
  // finger can equal the table size after a pop from the last slot, or exceed it after clear(),
  // hence the mask. used > 0 guarantees that the loop meets an active slot.
  size_t i = finger & mask();
  while (table[i].state != 1) {
    ++i;
    if (i > mask()) i = 0;
  }
  out = std::move(table[i].key);
  table[i].key.reset();
  table[i].state = 2;
  table[i].hash = -1;
  --used;
  ++version;
  finger = i + 1;
  return true;
}

void SetObj::clear() {
  std::vector<Slot> fresh(8);
  table.swap(fresh);
  fill = used = 0;
  ++version;
}

Value newDict() { return Value(new DictObj()); }
Value newSet() { return Value(new SetObj()); }

Value setCopy(const SetObj& s) {
  Value r = newSet();
  r.as<SetObj>()->merge(s);
  return r;
}

Value setUnion(const SetObj& a, const SetObj& b) {
  Value r = setCopy(a);
  r.as<SetObj>()->merge(b);
  return r;
}

Value setIntersection(const SetObj& a, const SetObj& b) {
  Value r = newSet();
  // Python walks the smaller set (the left one when the right is larger).
  const SetObj* small = &a;
  const SetObj* large = &b;
  // Equal sizes swap too, so b is walked and the result holds b's key objects.
  if (!(b.used > a.used)) std::swap(small, large);
  std::vector<std::pair<Value, int64_t>> items;
  small->forEach([&](const Value& k, int64_t h) { items.emplace_back(k, h); });
  for (auto& [k, h] : items)
    if (large->contains(k, h)) r.as<SetObj>()->add(k, h);
  return r;
}

Value setDifference(const SetObj& a, const SetObj& b) {
  if ((a.used >> 2) > b.used) {
    Value r = setCopy(a);
    std::vector<std::pair<Value, int64_t>> items;
    b.forEach([&](const Value& k, int64_t h) { items.emplace_back(k, h); });
    for (auto& [k, h] : items) r.as<SetObj>()->discard(k, h);
    return r;
  }
  Value r = newSet();
  std::vector<std::pair<Value, int64_t>> items;
  a.forEach([&](const Value& k, int64_t h) { items.emplace_back(k, h); });
  for (auto& [k, h] : items)
    if (!b.contains(k, h)) r.as<SetObj>()->add(k, h);
  return r;
}

Value setSymmetricDifference(const SetObj& a, const SetObj& b) {
  Value r = setCopy(b);
  auto* rs = r.as<SetObj>();
  std::vector<std::pair<Value, int64_t>> items;
  a.forEach([&](const Value& k, int64_t h) { items.emplace_back(k, h); });
  for (auto& [k, h] : items) {
    // With b = {3, 4} and a = {1, 2, 3}, 1 and 2 are added and 3 is discarded, leaving 1, 2 and 4.
    // The keys of a are distinct, so a discarded key does not come back.
    if (!rs->discard(k, h)) rs->add(k, h);
  }
  return r;
}

Value setFromConstants(const ValueArray& items) {
  // Python folds such a display into a constant set first and copies it.
  SetObj constant;
  for (const Value& v : items) constant.add(v);
  Value r = newSet();
  // The merge picks its own table size: five distinct constants leave 32 slots in constant but 16
  // in r, so the order can differ from adding them to r directly.
  r.as<SetObj>()->merge(constant);
  constant.clear();
  return r;
}

}  // namespace pyinterp
