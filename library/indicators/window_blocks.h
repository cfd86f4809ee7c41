// Drives the averages whose every item is a fresh sum over its own window
// (weighted and least-squares). Each item keeps its own addition order, but
// items are independent, so the kernels compute kLanes items side by side and
// the compiler can vectorise across them without reordering any one sum.
#pragma once

#include "indicators/loops.h"

#include <algorithm>
#include <cstring>

namespace tq {

inline FloatLanes splatLanes(float x) { return FloatLanes{x, x, x, x}; }

// Items computed side by side by a window kernel: eight lane groups, enough
// independent sums to keep the adders busy while each sum waits on its last
// addition.
constexpr int kWindowLanes = 32;
constexpr int kLaneGroups = kWindowLanes / kLaneWidth;

// Calls kernel(x, i0, count) for runs of output items i0 … i0 + count − 1
// covering first … end − 1, where x[m] reads source item i0 − period + 1 + m
// (so the window of item i0 + k is x[k] … x[k + period − 1]). A strided source
// is copied run by run into a contiguous stack buffer so that the kernels see
// plain items; very long periods read the strided items directly.
// Requires first ≥ period − 1.
template <class Kernel>
void forEachWindowRun(const FloatView &src, int period, int first, int end, Kernel &&kernel) {
    if (first >= end) return;
    if (src.stride == 1) {
        kernel(PlainItems{src.base + (first - period + 1)}, first, end - first);
        return;
    }
    constexpr int kBuffer = 4096;
    if (period <= kBuffer / 2) {
        float buffer[kBuffer];
        const int perRun = kBuffer - (period - 1);
        for (int i0 = first; i0 < end; i0 += perRun) {
            const int count = std::min(perRun, end - i0);
            const int from = i0 - period + 1;
            for (int m = 0; m < count + period - 1; ++m) buffer[m] = src[from + m];
            kernel(PlainItems{buffer}, i0, count);
        }
        return;
    }
    kernel(StridedItems{&src[first - period + 1], src.stride}, first, end - first);
}

}  // namespace tq
