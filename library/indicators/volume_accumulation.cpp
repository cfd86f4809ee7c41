// Williams accumulation/distribution: each bar's close measured from its true
// low on a rise, or from its true high on a fall, added up from the start.
#include "indicators/volume_series.h"

extern "C" int16_t tqWilliamsAD(const TqBars *bars, TqArray *result, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkStart(start)) return status;
    const BarView b = barView(bars);
    const FloatView out = floats(result);
    const int end = barLoopEnd(b, out);
    if (start >= end) return TQ_OK;
    float total = 0.0f;
    out[start] = total;
    for (int i = start + 1; i < end; ++i) {
        const float close = b.close[i], previous = b.close[i - 1];
        if (close > previous)
            total = total + (close - std::min(b.low[i], previous));
        else if (close < previous)
            total = total - (std::max(b.high[i], previous) - close);
        out[i] = total;
    }
    return TQ_OK;
}
