#pragma once
// Memory for an interpreter's many small objects, handed out in chunks cut
// from blocks of 2 MiB aligned to 2 MiB that the kernel may back with one
// huge page each; and for its large arrays (the storage of a long list),
// in whole aligned blocks. Filling memory page by page costs a page fault per 4 KiB,
// and on a virtual machine those faults cost more than the program's own
// work: a run that makes a million objects then takes a few dozen faults
// instead of tens of thousands. Blocks are cut one after the other, so at
// most the last block is partly used.

#include <cstddef>
#include <new>
#include <vector>

namespace runmem {

constexpr size_t kBlockBytes = size_t(2) << 20;

class ChunkSource {
 public:
  ChunkSource() = default;
  ~ChunkSource();
  ChunkSource(const ChunkSource&) = delete;
  ChunkSource& operator=(const ChunkSource&) = delete;
  // A chunk of `bytes` (a divisor of kBlockBytes), 16-byte aligned; throws
  // std::bad_alloc when the address space is spent. Chunks live as long as
  // the source.
  char* take(size_t bytes) {
    if (size_t(end_ - cur_) < bytes) newBlock();
    char* p = cur_;
    cur_ += bytes;
    return p;
  }
  size_t bytesTaken() const;

 private:
  void newBlock();
  std::vector<char*> blocks_;
  char* cur_ = nullptr;
  char* end_ = nullptr;
};

// Arrays of kBlockBytes and more get blocks of their own (their size rounded
// up to whole blocks; a growing vector's sizes are powers of two, so nothing
// is lost there); smaller ones come from the general allocator.
void* allocateLarge(size_t bytes);
void freeLarge(void* p, size_t bytes);

template <class T>
struct LargeArrayAllocator {
  using value_type = T;
  LargeArrayAllocator() = default;
  template <class U>
  LargeArrayAllocator(const LargeArrayAllocator<U>&) {}
  T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kBlockBytes) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(allocateLarge(bytes));
  }
  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kBlockBytes) ::operator delete(p);
    else freeLarge(p, bytes);
  }
  template <class U>
  bool operator==(const LargeArrayAllocator<U>&) const {
    return true;
  }
};

}  // namespace runmem
