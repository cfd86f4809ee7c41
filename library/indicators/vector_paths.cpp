// The choice between the AVX2 and the baseline build of the kernels.
#include "indicators/vector_paths.h"

#include <atomic>

namespace tq {
namespace {

bool processorHasWide() {
#if TQ_HAVE_WIDE_PATH
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

// -1: the processor decides; 0 or 1: forced by a test.
std::atomic<int> forced{-1};

}  // namespace

bool widePath() {
    static const bool available = processorHasWide();
    const int f = forced.load(std::memory_order_relaxed);
    return f < 0 ? available : (f == 1 && available);
}

namespace testing {
void forceWidePath(bool wide) { forced.store(wide ? 1 : 0, std::memory_order_relaxed); }
void restoreVectorPath() { forced.store(-1, std::memory_order_relaxed); }
bool wideAvailable() { return processorHasWide(); }
}  // namespace testing

}  // namespace tq
