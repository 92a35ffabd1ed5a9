#pragma once
// Dictionaries and sets. A dictionary keeps its keys in insertion order. A
// set lays out its elements as Python's own table does (open addressing with
// the same probe sequence and growth), so a set of numbers prints in the
// order Python prints it: {3, 1, 2} shows as {1, 2, 3}.

#include <cstdint>
#include <vector>

#include "services/runners/python/py_runtime.h"

namespace pyinterp {

// Key equality for dictionaries and sets (identity first, then ==).
bool keyEq(const Value& a, const Value& b);

struct DictObj : Obj {
  struct Entry {
    int64_t hash;
    Value key;  // Undef: deleted
    Value val;
  };
  std::vector<Entry> entries;
  std::vector<int32_t> index;  // -1 empty, -2 deleted, else a position in entries
  int64_t used = 0;
  uint64_t version = 0;  // changes whenever a key is added or removed

  DictObj() : Obj(OK::Dict) {}
  ~DictObj() override;
  Value* find(const Value& key, int64_t hash);
  Value* find(const Value& key) { return find(key, pyHash(key)); }
  void set(const Value& key, int64_t hash, Value v);
  void set(const Value& key, Value v) { set(key, pyHash(key), std::move(v)); }
  bool remove(const Value& key, int64_t hash, Value* removed = nullptr);
  void clear();
  void clearRefs() override { clear(); }

 private:
  int64_t lookupIndex(const Value& key, int64_t hash, int64_t* freeSlot) const;
  void rebuild(size_t minSize);
};

struct SetObj : Obj {
  struct Slot {
    int64_t hash = 0;
    Value key;  // Undef and state 0: empty
    uint8_t state = 0;  // 0 empty, 1 active, 2 deleted
  };
  std::vector<Slot> table;
  int64_t fill = 0;  // active + deleted
  int64_t used = 0;  // active
  size_t finger = 0;  // where pop() looks first
  uint64_t version = 0;

  SetObj();
  ~SetObj() override;
  size_t mask() const { return table.size() - 1; }
  bool contains(const Value& key, int64_t hash) const;
  bool contains(const Value& key) const { return contains(key, pyHash(key)); }
  void add(const Value& key, int64_t hash);
  void add(const Value& key) { add(key, pyHash(key)); }
  bool discard(const Value& key, int64_t hash);
  // Python's merge of another set into this one (fast paths included).
  void merge(const SetObj& other);
  // Adds every element of an iterable as Python's set.update does.
  void update(const Value& iterable);
  bool popAny(Value& out);
  void clear();
  void clearRefs() override { clear(); }
  // Active elements in table order.
  template <class F>
  void forEach(F f) const {
    for (const Slot& s : table)
      if (s.state == 1) f(s.key, s.hash);
  }

 private:
  void resize(int64_t minUsed);
  void insertClean(std::vector<Slot>& t, size_t m, const Value& key, int64_t hash);
};

Value newDict();
Value newSet();
Value setCopy(const SetObj& s);
Value setUnion(const SetObj& a, const SetObj& b);
Value setIntersection(const SetObj& a, const SetObj& b);
Value setDifference(const SetObj& a, const SetObj& b);
Value setSymmetricDifference(const SetObj& a, const SetObj& b);
// A set display whose elements are all constants, built as Python builds it.
Value setFromConstants(const ValueArray& items);

}  // namespace pyinterp
