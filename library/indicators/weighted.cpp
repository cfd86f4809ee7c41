// Linearly weighted moving average.
//
// Each item's weighted sum is accumulated in single precision in the order
// j = 1 … period (the oldest item first, weighing 1) and divided by the
// integer period × (period + 1) / 2. The kernel computes neighbouring items
// in vector lanes, each lane with the same operations in the same order.
#include "indicators/window_blocks.h"

namespace tq {
namespace {

// Items out[0 … 8·groups − 1] from the windows starting at x[0 …].
template <int groups>
TQ_INLINE void weightedLanes(const float *x, float *out, int period, float divisor) {
    Floats8 acc[groups] = {};
    for (int j = 1; j <= period; ++j) {
        const float weight = static_cast<float>(j);
        const float *xj = x + j - 1;
        for (int g = 0; g < groups; ++g) acc[g] = acc[g] + weight * load8(xj + g * kFloats8);
    }
    for (int g = 0; g < groups; ++g) store8(out + g * kFloats8, acc[g] / divisor);
}

TQ_INLINE void weightedKernel(const float *x, float *out, int count, int period, float divisor) {
    int k = 0;
    for (; k + 4 * kFloats8 <= count; k += 4 * kFloats8) weightedLanes<4>(x + k, out + k, period, divisor);
    for (; k + kFloats8 <= count; k += kFloats8) weightedLanes<1>(x + k, out + k, period, divisor);
    for (; k < count; ++k) {
        float acc = 0.0f;
        for (int j = 1; j <= period; ++j) acc = acc + static_cast<float>(j) * x[k + j - 1];
        out[k] = acc / divisor;
    }
}

TQ_WIDE_PATH void weightedWide(const float *x, float *out, int count, int period, float divisor) {
    weightedKernel(x, out, count, period, divisor);
}
TQ_BASE_PATH void weightedBase(const float *x, float *out, int count, int period, float divisor) {
    weightedKernel(x, out, count, period, divisor);
}

}  // namespace
}  // namespace tq

using namespace tq;

extern "C" int16_t tqWeightedMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    zeroItems(dst, start, start + period);
    const int end = loopEnd(src, dst);
    const auto divisor = static_cast<float>(int32_t(period) * (int32_t(period) + 1) / 2);
    const bool wide = widePath();
    return forEachWindowRun(src, period, start + period - 1, end, [&](const float *x, int i0, int count) {
        float buffer[kWindowRun];
        float *out = dst.stride == 1 ? dst.base + i0 : buffer;
        (wide ? weightedWide : weightedBase)(x, out, count, period, divisor);
        if (out == buffer) storeRun(dst, i0, buffer, count, end);
    });
}
