/*
 * Supplies the memory behind Arena and keeps it for reuse in a process-wide pool guarded by one
 * mutex. A standard-size block belongs either to one arena or to the pool: grow() takes it out and
 * the destructor puts it back. Token vectors circulate the same way through takeTokenVector and
 * recycleTokenVector.
 */
#include "services/dart/dart_arena.h"

#include <mutex>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace dart {

namespace {

// Never destroyed, so that units freed during shutdown still find it.
struct Pool {
  std::mutex mutex;
  std::vector<std::byte*> blocks;             // each Arena::kBlock bytes
  std::vector<std::vector<Token>> tokenVectors;
};

Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

constexpr std::size_t kMaxPooledBlocks = 96;        // 6 MB
constexpr std::size_t kMaxPooledTokenVectors = 4;
constexpr std::size_t kMaxPooledTokenCapacity = 1 << 20;

}  // namespace

void Arena::grow(std::size_t atLeast) {
  Block b{nullptr, kBlock};
  // The request includes room for alignment: 65530 bytes aligned to 8 ask for 65538, more than
  // kBlock, so they get a block of exactly that size, which the destructor frees instead of
  // pooling.
  if (atLeast <= kBlock) {
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (!p.blocks.empty()) {
      b.data = p.blocks.back();
      p.blocks.pop_back();
      // The destructor poisoned this block, so using it without this call would be reported as an
      // error.
      ASAN_UNPOISON_MEMORY_REGION(b.data, kBlock);
    }
  } else {
    b.size = atLeast;
  }
  if (b.data == nullptr) b.data = new std::byte[b.size];  // not zeroed: nodes initialise themselves
  blocks_.push_back(b);
  cur_ = b.data;
  end_ = b.data + b.size;
  reserved_ += b.size;
}

Arena::~Arena() {
  Pool& p = pool();
  std::lock_guard<std::mutex> lock(p.mutex);
  for (const Block& b : blocks_) {
    if (b.size == kBlock && p.blocks.size() < kMaxPooledBlocks) {
      // Under the address sanitizer a node used after its unit died still faults.
      ASAN_POISON_MEMORY_REGION(b.data, kBlock);
      p.blocks.push_back(b.data);
    }
    else
      delete[] b.data;
  }
}

std::vector<Token> takeTokenVector() {
  Pool& p = pool();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.tokenVectors.empty()) return {};
  std::vector<Token> v = std::move(p.tokenVectors.back());
  p.tokenVectors.pop_back();
  return v;
}

void recycleTokenVector(std::vector<Token>&& tokens) {
  // The limit is in tokens, not bytes. A vector turned away here is left untouched with the
  // caller, who still owns its memory.
  if (tokens.capacity() == 0 || tokens.capacity() > kMaxPooledTokenCapacity) return;
  tokens.clear();
  Pool& p = pool();
  std::lock_guard<std::mutex> lock(p.mutex);
  if (p.tokenVectors.size() < kMaxPooledTokenVectors) p.tokenVectors.push_back(std::move(tokens));
}

}  // namespace dart
