// Drives the averages whose every item is a fresh sum over its own window
// (weighted and least-squares). Each item keeps its own addition order, but
// items are independent, so the kernels compute neighbouring items side by
// side in vector lanes without reordering any one sum.
#pragma once

#include "indicators/loops.h"
#include "indicators/vector_paths.h"

#include <algorithm>
#include <cstring>

namespace tq {

// Output items handed to a window kernel at a time.
constexpr int kWindowRun = 1024;

// Stores count values as items i0 … i0 + count − 1 of dst, stopping at the
// item limit (items from limit on are not written).
inline void storeRun(const FloatView &dst, int i0, const float *values, int count, int limit) {
    count = std::min(count, limit - i0);
    if (count <= 0) return;
    if (dst.stride == 1) {
        std::memcpy(dst.base + i0, values, std::size_t(count) * sizeof(float));
        return;
    }
    for (int k = 0; k < count; ++k) dst[i0 + k] = values[k];
}

// Calls kernel(x, i0, count) for runs of output items i0 … i0 + count − 1
// covering first … end − 1, at most kWindowRun at a time. x is contiguous:
// x[m] is source item i0 − period + 1 + m, so the window of item i0 + k is
// x[k] … x[k + period − 1]. A strided source is copied into a contiguous
// buffer first: run by run on the stack, or at once into a scratch array for
// very long periods (TQ_ERR_MALLOC when that cannot be had). Requires
// first ≥ period − 1.
template <class Kernel>
int16_t forEachWindowRun(const FloatView &src, int period, int first, int end, Kernel &&kernel) {
    if (first >= end) return TQ_OK;
    const auto runs = [&](const float *whole) {
        for (int i0 = first; i0 < end; i0 += kWindowRun)
            kernel(whole + (i0 - period + 1), i0, std::min(kWindowRun, end - i0));
    };
    if (const float *x = contiguous(src)) {
        runs(x);
        return TQ_OK;
    }
    constexpr int kBuffer = 4096;
    if (period > kBuffer - kWindowRun) {
        ScratchArray copy(static_cast<uint16_t>(end));
        if (!copy.ok()) return copy.status();
        float *c = copy.view().base;
        for (int m = first - period + 1; m < end; ++m) c[m] = src[m];
        runs(c);
        return TQ_OK;
    }
    float buffer[kBuffer];
    for (int i0 = first; i0 < end; i0 += kWindowRun) {
        const int count = std::min(kWindowRun, end - i0);
        const int from = i0 - period + 1;
        for (int m = 0; m < count + period - 1; ++m) buffer[m] = src[from + m];
        kernel(static_cast<const float *>(buffer), i0, count);
    }
    return TQ_OK;
}

}  // namespace tq
