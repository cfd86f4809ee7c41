// Linearly weighted moving average.
//
// Each item's weighted sum is accumulated in single precision in the order
// j = 1 … period (the oldest item first, weighing 1) and divided by the
// integer period × (period + 1) / 2; the kernel computes kWindowLanes items at
// once to let the compiler vectorise across items.
#include "indicators/window_blocks.h"

namespace tq {
namespace {

template <class X, class D>
void weightedRun(X x, D d, int count, int period, float divisor) {
    int k0 = 0;
    for (; k0 + kWindowLanes <= count; k0 += kWindowLanes) {
        float acc[kWindowLanes] = {};
        for (int j = 1; j <= period; ++j) {
            const float weight = static_cast<float>(j);
            const X xj = x + (k0 + j - 1);
            for (int k = 0; k < kWindowLanes; ++k) acc[k] = acc[k] + weight * xj[k];
        }
        for (int k = 0; k < kWindowLanes; ++k) d[k0 + k] = acc[k] / divisor;
    }
    for (; k0 < count; ++k0) {
        float acc = 0.0f;
        for (int j = 1; j <= period; ++j) acc = acc + static_cast<float>(j) * x[k0 + j - 1];
        d[k0] = acc / divisor;
    }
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
