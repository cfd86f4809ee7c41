// The choice between the AVX-512, the AVX2 and the baseline build of the
// kernels.
#include "indicators/vector_paths.h"

#include <algorithm>
#include <atomic>

namespace tq {
namespace {

VectorPath processorBest() {
#if TQ_HAVE_WIDE_PATH
    // The compiler's processor check also asks whether the system saves the
    // AVX-512 registers.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f")) return VectorPath::Widest;
    if (__builtin_cpu_supports("avx2")) return VectorPath::Wide;
#endif
    return VectorPath::Base;
}

// -1: the processor decides; otherwise the build forced by a test.
std::atomic<int> forced{-1};

VectorPath chosen() {
    static const VectorPath best = processorBest();
    const int f = forced.load(std::memory_order_relaxed);
    return f < 0 ? best : std::min(best, static_cast<VectorPath>(f));
}

}  // namespace

bool widePath() { return chosen() != VectorPath::Base; }
bool widestPath() { return chosen() == VectorPath::Widest; }

namespace testing {
void forceWidePath(bool wide) { forceVectorPath(wide ? VectorPath::Wide : VectorPath::Base); }
void forceVectorPath(VectorPath path) { forced.store(static_cast<int>(path), std::memory_order_relaxed); }
void restoreVectorPath() { forced.store(-1, std::memory_order_relaxed); }
bool wideAvailable() { return processorBest() != VectorPath::Base; }
VectorPath bestAvailable() { return processorBest(); }
}  // namespace testing

}  // namespace tq
