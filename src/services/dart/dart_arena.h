#pragma once
// Bump allocator for syntax-tree nodes. Nodes are trivially destructible, so
// the whole tree goes away with its arena in one step.
//
// Blocks come from a small process-wide pool and go back to it: the editor
// parses the same file again after every pause in typing, and fresh memory
// costs a page fault per page, which on some machines outweighs the parse.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <vector>

#include "services/dart/dart_token.h"

namespace dart {

class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  void* allocate(std::size_t size, std::size_t align) {
    std::uintptr_t p = (reinterpret_cast<std::uintptr_t>(cur_) + (align - 1)) & ~(std::uintptr_t(align) - 1);
    if (cur_ == nullptr || p + size > reinterpret_cast<std::uintptr_t>(end_)) {
      grow(size + align);
      p = (reinterpret_cast<std::uintptr_t>(cur_) + (align - 1)) & ~(std::uintptr_t(align) - 1);
    }
    cur_ = reinterpret_cast<std::byte*>(p + size);
    return reinterpret_cast<void*>(p);
  }

  template <class T>
  T* make() {
    static_assert(std::is_trivially_destructible_v<T>, "arena objects are never destroyed");
    return new (allocate(sizeof(T), alignof(T))) T();
  }

  template <class T>
  T* makeArray(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    if (n == 0) return nullptr;
    return static_cast<T*>(allocate(sizeof(T) * n, alignof(T)));
  }

  std::size_t bytesReserved() const { return reserved_; }

  static constexpr std::size_t kBlock = 64 * 1024;

 private:
  struct Block {
    std::byte* data;
    std::size_t size;
  };
  void grow(std::size_t atLeast);

  std::vector<Block> blocks_;
  std::byte* cur_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t reserved_ = 0;
};

// Token vectors are recycled the same way (their capacity is kept).
std::vector<Token> takeTokenVector();
void recycleTokenVector(std::vector<Token>&& tokens);

}  // namespace dart
