// Demand index: buying and selling pressure from the weighted price's moves
// and the relative volume, smoothed by 0.9, compared as a ratio folded into
// -1 ... 1 (positive when buying dominates).
//
// Intermediates are single floats; the 0.1 and 0.9 smoothing steps are
// computed in double precision and rounded to single when stored.
#include "indicators/volume_series.h"

#include <cmath>

namespace tq {
namespace {

float weightedPrice(const BarView &b, int i) {
    return (b.high[i] + b.low[i] + 2.0f * b.close[i]) / 4.0f;
}

float smooth(float previous, double weightPrevious, float incoming, double weightIncoming) {
    return static_cast<float>(weightPrevious * previous + weightIncoming * incoming);
}

// The pressure ratio folded into -1 ... 1: below 1 negated, above 1 inverted.
// Without selling pressure, or with pressures that cannot be compared (both
// grown beyond single range), the result is 0.
float foldRatio(float buying, float selling) {
    if (selling == 0.0f) return 0.0f;
    const float ratio = buying / selling;
    if (std::isnan(ratio)) return 0.0f;
    if (ratio < 1.0f) return -ratio;
    if (ratio > 1.0f) return 1.0f / ratio;
    return ratio;
}

}  // namespace
}  // namespace tq

extern "C" int16_t tqDemandIdx(const TqBars *bars, TqArray *result, int16_t period, int16_t root,
                               int16_t start) {
    using namespace tq;
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const BarView b = barView(bars);
    const FloatView volume = volumeOf(bars), out = floats(result);
    const int end = barLoopEnd(b, volume, out);
    const int first = start + period - 1;
    for (int i = start; i < first && i < end; ++i) out[i] = 0.0f;
    if (first >= end) return TQ_OK;

    // Volumes below 0 are not real volumes; they count as 0 (and so have a
    // square root).
    const auto amount = [&](int i) {
        const float v = std::max(volume[i], 0.0f);
        return root != 0 ? std::sqrt(v) : v;
    };
    const float divisor = static_cast<float>(period);
    float rangeSum = 0.0f, volumeSum = 0.0f;
    for (int i = start + 1; i <= first; ++i) {
        rangeSum = rangeSum + (b.high[i] - b.low[i]);
        volumeSum = volumeSum + amount(i);
    }
    float averageVolume = volumeSum / divisor, averageRange = rangeSum / divisor;
    float buying = 8.0f, selling = 8.0f;
    float previousStep = weightedPrice(b, start);
    for (int i = first; i < end; ++i) {
        const int before = i > 0 ? i - 1 : i;  // the first bar is its own previous bar
        const float price = weightedPrice(b, i);
        const float change = price - previousStep;
        const float span = std::max(b.high[i], b.high[before]) - std::min(b.low[i], b.low[before]);
        averageRange = smooth(averageRange, 0.9, span, 0.1);
        // A change measured from a zero price has no relative size.
        const float base = change >= 0.0f ? weightedPrice(b, before) : price;
        const float pct = base != 0.0f ? change / base : 0.0f;
        // No change gives e = 1 whatever the range; a change against a range
        // of 0 gives an infinite e and so no q.
        const float move = pct * 3.0f * price;
        const float e = move == 0.0f ? 1.0f : std::exp(std::fabs(move / averageRange));
        const float v = amount(i);
        // Until there is an average volume a volume counts as average.
        const float r = v == 0.0f ? 0.0f : averageVolume != 0.0f ? v / averageVolume : 1.0f;
        const float q = r / e;
        if (change >= 0.0f) {
            buying = smooth(buying, 0.9, r, 1.0);
            selling = smooth(selling, 0.9, q, 1.0);
        } else {
            buying = smooth(buying, 0.9, q, 1.0);
            selling = smooth(selling, 0.9, r, 1.0);
        }
        out[i] = foldRatio(buying, selling);
        averageVolume = smooth(averageVolume, 0.9, v, 0.1);
        previousStep = price;
    }
    return TQ_OK;
}
