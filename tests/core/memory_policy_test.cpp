#include "services/core/memory_policy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

// A block of several megabytes, freed and asked for again, comes from the heap
// instead of a fresh mapping whose pages fault in one by one.
TEST(MemoryPolicy, LargeBlocksComeFromTheHeap) {
#if defined(M_MMAP_THRESHOLD) && defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  qv::keepFreedMemory();
  const size_t mappedBefore = mallinfo2().hblkhd;
  void* block = std::malloc(24u << 20);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
  std::free(block);
#else
  GTEST_SKIP() << "no tunable allocator here";
#endif
}
