#pragma once
// Answers of pure text functions of the code generator, kept per thread:
// the walk asks about the same node texts again in every copy of a merged
// tail, in the second walk and in every language. Internal to the
// translation engine.

#include <QHash>
#include <QString>
#include <utility>

namespace codegen {

template <typename T>
class TextMemo {
 public:
  // The kept answer for the key, else compute()'s, kept. Returned by value:
  // a later call may drop every kept answer.
  template <typename F>
  T get(const QString& key, F&& compute) {
    if (const auto it = answers_.constFind(key); it != answers_.constEnd()) return *it;
    T value = std::forward<F>(compute)();
    if (answers_.size() >= kLimit) answers_.clear();  // bounded: charts are small, edits many
    answers_.insert(key, value);
    return value;
  }

 private:
  static constexpr qsizetype kLimit = 8192;
  QHash<QString, T> answers_;
};

}  // namespace codegen
