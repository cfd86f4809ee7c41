// Market facilitation index: each bar's range per unit of volume, scaled by
// the average volume so that the result is in price units.
#include "indicators/volume_series.h"

extern "C" int16_t tqMFI(const TqBars *bars, TqArray *result, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkStart(start)) return status;
    const BarView b = barView(bars);
    const FloatView volume = volumeOf(bars), out = floats(result);
    const int barsEnd = barLoopEnd(b, volume);
    // Average of the non-zero volumes from start to the last bar; 0 when no
    // bar has volume (every result is then 0 anyway).
    float total = 0.0f;
    int counted = 0;
    for (int i = start; i < barsEnd; ++i) {
        if (volume[i] == 0.0f) continue;
        total = total + volume[i];
        ++counted;
    }
    const float average = counted > 0 ? total / static_cast<float>(counted) : 0.0f;
    const int end = std::min(barsEnd, loopEnd(out));
    for (int i = start; i < end; ++i)
        out[i] = volume[i] != 0.0f ? (b.high[i] - b.low[i]) * average / volume[i] : 0.0f;
    return TQ_OK;
}
