// Arms' ease of movement (how far the mid price moves per box of volume) and
// Arms' short-term trading index (issues ratio over volume ratio).
#include "indicators/volume_series.h"

namespace tq {
namespace {

float midPrice(const BarView &b, int i) { return (b.high[i] + b.low[i]) / 2.0f; }

// a / b, or 1 when either is 0.
float ratioOrOne(float a, float b) { return a != 0.0f && b != 0.0f ? a / b : 1.0f; }

}  // namespace
}  // namespace tq

using namespace tq;

extern "C" {

int16_t tqArmsEMV(const TqBars *bars, TqArray *result, int16_t divisor, int16_t start) {
    if (const int16_t status = checkStart(start)) return status;
    const BarView b = barView(bars);
    const FloatView volume = volumeOf(bars), out = floats(result);
    const int end = barLoopEnd(b, volume, out);
    if (start >= end) return TQ_OK;
    const float perBox = static_cast<float>(divisor);
    out[start] = 0.0f;
    for (int i = start + 1; i < end; ++i) {
        float ease = 0.0f;
        // A divisor of 0 makes the box unbounded and the move per box 0; so
        // does a box ratio that rounds to 0 (the move per box has no size).
        if (volume[i] > 0.0f && b.high[i] != b.low[i] && divisor != 0) {
            const float boxes = volume[i] / perBox;
            const float range = (b.high[i] - b.low[i]) * 8.0f;
            const float box = boxes / range;
            if (box != 0.0f) ease = (midPrice(b, i) - midPrice(b, i - 1)) / box;
        }
        out[i] = ease;
    }
    return TQ_OK;
}

int16_t tqArmsIdx(const TqArray *advancingIssues, const TqArray *decliningIssues,
                  const TqArray *advancingVolume, const TqArray *decliningVolume, TqArray *result,
                  uint16_t first, uint16_t last) {
    const FloatView ai = floats(advancingIssues), di = floats(decliningIssues),
                    av = floats(advancingVolume), dv = floats(decliningVolume), out = floats(result);
    const int end = std::min(loopEnd(ai, out), int(last) + 1);
    for (int i = first; i < end; ++i) {
        const float issues = ratioOrOne(ai[i], itemOrZero(di, i));
        const float volumes = ratioOrOne(itemOrZero(av, i), itemOrZero(dv, i));
        // Volumes so lopsided that their ratio rounds to 0 count as balanced.
        out[i] = volumes != 0.0f ? issues / volumes : issues;
    }
    return TQ_OK;
}

}  // extern "C"
