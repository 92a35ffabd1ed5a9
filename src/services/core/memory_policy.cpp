#include "services/core/memory_policy.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace qv {

void keepFreedMemory() {
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
  // Blocks under 32 MiB come from the heap and are reused after a free; the
  // heap top is given back only once 128 MiB lie unused there.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
}

}  // namespace qv
