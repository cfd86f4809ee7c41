#include "core/internal.h"

#include <cstdlib>

namespace tq {
namespace {
// Allocations left before requests start failing; negative: never fail.
thread_local int allocsBeforeFailure = -1;

bool injectedFailure() {
    if (allocsBeforeFailure < 0) return false;
    if (allocsBeforeFailure == 0) {
        allocsBeforeFailure = -1;
        return true;
    }
    --allocsBeforeFailure;
    return false;
}
}  // namespace

void *memAlloc(std::size_t count, std::size_t size) {
    if (injectedFailure()) return nullptr;
    // A request for nothing still yields a distinct block, so that an empty
    // array is told apart from an unallocated one.
    if (count == 0 || size == 0) return std::calloc(1, 1);
    return std::calloc(count, size);
}

void *memRealloc(void *block, std::size_t bytes) {
    if (injectedFailure()) return nullptr;
    return std::realloc(block, bytes == 0 ? 1 : bytes);
}

void memFree(void *block) { std::free(block); }

void *scratchAlloc(uint16_t bytes) { return memAlloc(bytes, 1); }
void scratchFree(void *block) { memFree(block); }

namespace testing {
void failAllocAfter(int okCount) { allocsBeforeFailure = okCount; }
}  // namespace testing

}  // namespace tq
