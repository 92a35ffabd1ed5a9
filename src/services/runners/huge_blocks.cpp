#include "services/runners/huge_blocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace runmem {

namespace {

size_t wholeBlocks(size_t bytes) { return (bytes + kBlockBytes - 1) & ~(kBlockBytes - 1); }

// `bytes` (whole blocks) starting on a block boundary, which a huge page
// needs: one block more is mapped and the unaligned ends go back.
char* mapAligned(size_t bytes) {
  const size_t mapped = bytes + kBlockBytes;
  void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) throw std::bad_alloc();
  const uintptr_t start = uintptr_t(raw);
  const uintptr_t aligned = (start + kBlockBytes - 1) & ~uintptr_t(kBlockBytes - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const uintptr_t tail = aligned + bytes;
  if (start + mapped > tail) munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
  char* p = reinterpret_cast<char*>(aligned);
  madvise(p, bytes, MADV_HUGEPAGE);  // a hint: without huge pages the memory still works
  return p;
}

}  // namespace

void* allocateLarge(size_t bytes) { return mapAligned(wholeBlocks(bytes)); }

void freeLarge(void* p, size_t bytes) { munmap(p, wholeBlocks(bytes)); }

ChunkSource::~ChunkSource() {
  for (char* b : blocks_) munmap(b, kBlockBytes);
}

size_t ChunkSource::bytesTaken() const {
  return blocks_.empty() ? 0 : (blocks_.size() - 1) * kBlockBytes + size_t(cur_ - blocks_.back());
}

void ChunkSource::newBlock() {
  char* block = mapAligned(kBlockBytes);
  blocks_.push_back(block);
  cur_ = block;
  end_ = block + kBlockBytes;
}

}  // namespace runmem
