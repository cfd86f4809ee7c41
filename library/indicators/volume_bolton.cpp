// Bolton-Tremblay line: the square root of net advances per unchanged issue,
// added up with its sign.
#include "indicators/volume_series.h"

#include <cmath>

extern "C" int16_t tqBoltonTremblay(const TqArray *advances, const TqArray *declines,
                                    const TqArray *unchanged, TqArray *result, int16_t start) {
    using namespace tq;
    if (const int16_t status = checkStart(start)) return status;
    const FloatView up = floats(advances), down = floats(declines), flat = floats(unchanged),
                    out = floats(result);
    const int end = loopEnd(up, down, flat, out);
    if (start >= end) return TQ_OK;
    float line = 0.0f;
    out[start] = line;
    for (int i = start + 1; i < end; ++i) {
        // Without unchanged issues there is nothing to relate the day to.
        if (flat[i] != 0.0f) {
            const float net = up[i] / flat[i] - down[i] / flat[i];
            const float step = std::sqrt(std::fabs(net));
            line = net >= 0.0f ? line + step : line - step;
        }
        out[i] = line;
    }
    return TQ_OK;
}
