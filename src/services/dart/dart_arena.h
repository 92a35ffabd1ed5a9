#pragma once
// Bump allocator for syntax-tree nodes. Nodes are trivially destructible, so
// the whole tree goes away with its arena in one step.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace dart {

class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;
  Arena(Arena&&) noexcept = default;
  Arena& operator=(Arena&&) noexcept = default;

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

 private:
  void grow(std::size_t atLeast) {
    std::size_t size = blocks_.empty() ? kFirstBlock : kBlock;
    if (size < atLeast) size = atLeast;
    blocks_.push_back(std::make_unique<std::byte[]>(size));
    cur_ = blocks_.back().get();
    end_ = cur_ + size;
    reserved_ += size;
  }

  static constexpr std::size_t kFirstBlock = 16 * 1024;
  static constexpr std::size_t kBlock = 256 * 1024;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* cur_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t reserved_ = 0;
};

}  // namespace dart
