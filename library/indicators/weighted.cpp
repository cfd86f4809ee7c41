// Linearly weighted moving average.
//
// Each item's weighted sum is accumulated in single precision in the order
// j = 1 … period (the oldest item first, weighing 1) and divided by the
// integer period × (period + 1) / 2. Over plain items the kernel computes
// kWindowLanes items at once, lane by lane with the same operations.
#include "indicators/window_blocks.h"

#include <type_traits>

namespace tq {
namespace {

template <class X, class D>
float weightedItem(X x, int k, int period, float divisor) {
    float acc = 0.0f;
    for (int j = 1; j <= period; ++j) acc = acc + static_cast<float>(j) * x[k + j - 1];
    return acc / divisor;
}

template <class X, class D>
void weightedRun(X x, D d, int count, int period, float divisor) {
    int k0 = 0;
    if constexpr (std::is_same_v<X, PlainItems>) {
        const FloatLanes div = splatLanes(divisor);
        for (; k0 + kWindowLanes <= count; k0 += kWindowLanes) {
            FloatLanes acc[kLaneGroups] = {};
            for (int j = 1; j <= period; ++j) {
                const FloatLanes weight = splatLanes(static_cast<float>(j));
                const float *xj = x.p + k0 + j - 1;
                for (int g = 0; g < kLaneGroups; ++g) acc[g] = acc[g] + weight * loadLanes(xj + g * kLaneWidth);
            }
            for (int g = 0; g < kLaneGroups; ++g) {
                const FloatLanes value = acc[g] / div;
                for (int l = 0; l < kLaneWidth; ++l) d[k0 + g * kLaneWidth + l] = value[l];
            }
        }
    }
    for (; k0 < count; ++k0) d[k0] = weightedItem<X, D>(x, k0, period, divisor);
}

}  // namespace
}  // namespace tq

using namespace tq;

extern "C" int16_t tqWeightedMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    zeroItems(dst, start, start + period);
    const int first = start + period - 1;
    const int end = loopEnd(src, dst);
    const auto divisor = static_cast<float>(int32_t(period) * (int32_t(period) + 1) / 2);
    forEachWindowRun(src, period, first, end, [&](auto x, int i0, int count) {
        if (dst.stride == 1)
            weightedRun(x, PlainItems{dst.base + i0}, count, period, divisor);
        else
            weightedRun(x, StridedItems{&dst[i0], dst.stride}, count, period, divisor);
    });
    return TQ_OK;
}
