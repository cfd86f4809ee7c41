// Herrick payoff index: the mid price's move weighted by volume and by the
// relative change of open interest, smoothed exponentially.
#include "indicators/volume_series.h"

#include <cmath>

namespace {

float midPrice(const tq::BarView &b, int i) { return (b.high[i] + b.low[i]) / 2.0f; }

}  // namespace

extern "C" int16_t tqHerrickPayoffIndex(const TqBars *bars, TqArray *result, float multiplier,
                                        float smoothing, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkStart(start)) return status;
    const BarView b = barView(bars);
    const FloatView volume = volumeOf(bars), openInterest = openInterestOf(bars), out = floats(result);
    const int end = barLoopEnd(b, volume, openInterest, out);
    if (start >= end) return TQ_OK;
    float index = 0.0f;
    out[start] = index;
    for (int i = start + 1; i < end; ++i) {
        const float change = std::fabs(openInterest[i] - openInterest[i - 1]);
        const float smaller = std::min(openInterest[i], openInterest[i - 1]);
        // Without open interest the change has nothing to be relative to: the
        // bar brings the previous value.
        float k = index;
        if (smaller != 0.0f)
            k = (midPrice(b, i) - midPrice(b, i - 1)) * multiplier * volume[i] *
                (2.0f * change / smaller + 1.0f);
        index = i == start + 1 ? k : index + (k - index) * smoothing;
        out[i] = index;
    }
    return TQ_OK;
}
