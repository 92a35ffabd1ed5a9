#pragma once
// A small map that lists its entries in insertion order (route maps, lane maps
// and layer maps are read in the order their entries were made) with hashed
// lookup by key.

#include <QHash>
#include <QList>
#include <utility>

template <typename K, typename V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  // Replaces the value in place when the key exists, else appends.
  void insert(const K& key, V value) {
    if (auto it = index_.constFind(key); it != index_.constEnd()) {
      entries_[*it].second = std::move(value);
      return;
    }
    index_.insert(key, entries_.size());
    entries_.append({key, std::move(value)});
  }
  bool contains(const K& key) const { return index_.contains(key); }
  const V* find(const K& key) const {
    auto it = index_.constFind(key);
    return it == index_.constEnd() ? nullptr : &entries_[*it].second;
  }
  V value(const K& key, const V& fallback = V()) const {
    const V* v = find(key);
    return v ? *v : fallback;
  }
  QList<K> keys() const {
    QList<K> list;
    list.reserve(entries_.size());
    for (const auto& e : entries_) list.append(e.first);
    return list;
  }
  void reserve(qsizetype n) {
    entries_.reserve(n);
    index_.reserve(n);
  }
  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  const QList<Entry>& entries() const { return entries_; }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

 private:
  QList<Entry> entries_;
  QHash<K, qsizetype> index_;
};
