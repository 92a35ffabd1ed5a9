// The interpreters' block memory: chunks never overlap and stay aligned
// across block ends, and long arrays start on a block boundary (which a huge
// page needs) whatever their size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "services/runners/huge_blocks.h"

namespace {

TEST(HugeBlocks, ChunksAndLongArrays) {
  std::vector<char*> chunks;
  {
    runmem::ChunkSource source;
    const size_t sizes[] = {256 * 1024, 64 * 1024, 256 * 1024};
    for (int k = 0; k < 30; ++k) {
      const size_t bytes = sizes[k % 3];
      char* p = source.take(bytes);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
      // Each chunk lies within one block, and after every earlier chunk of that block.
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) / runmem::kBlockBytes,
                (reinterpret_cast<uintptr_t>(p) + bytes - 1) / runmem::kBlockBytes);
      std::memset(p, k, bytes);
      chunks.push_back(p);
    }
    for (int k = 0; k < 30; ++k) EXPECT_EQ(chunks[size_t(k)][sizes[k % 3] - 1], char(k)) << k;
  }
  runmem::LargeArrayAllocator<uint64_t> alloc;
  for (size_t n : {size_t(100), runmem::kBlockBytes / 8, runmem::kBlockBytes / 8 + 1, 3 * runmem::kBlockBytes / 8}) {
    uint64_t* a = alloc.allocate(n);
    if (n * 8 >= runmem::kBlockBytes) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % runmem::kBlockBytes, 0u) << n;
    }
    a[0] = 1;
    a[n - 1] = 2;
    EXPECT_EQ(a[0] + a[n - 1], 3u);
    alloc.deallocate(a, n);
  }
}

}  // namespace
