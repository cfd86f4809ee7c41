// Trend filters: the vertical horizontal filter and the random walk index.
#include "indicators/bar_view.h"
#include "indicators/window.h"

#include <cmath>

namespace {

// Size of the relative change into item i; a change from a zero price has no
// relative size and counts 0.
float relativeChange(const tq::FloatView &v, int i) {
    const float previous = v[i - 1];
    if (previous == 0.0f) return 0.0f;
    const float change = std::fabs((v[i] - previous) / previous);
    // A ratio that overflows to infinity or comes out NaN counts 0 as well; for example, 50 then
    // 51 gives 0.02.
    return std::isfinite(change) ? change : 0.0f;
}

}  // namespace

extern "C" {

int16_t tqVHF(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const int end = tq::loopEnd(in, out);
    // Without this check, out[start] would be written past the end of the data.
    if (start >= end) return TQ_OK;
    tq::WindowHighest highest(period);
    tq::WindowLowest lowest(period);
    if (!highest.ok() || !lowest.ok()) return TQ_ERR_MALLOC;

    out[start] = 0.0f;
    float sum = 0.0f;
    const int first = start + period;
    float high = 0.0f, low = 0.0f;
    // Item start has no change into it, so it gets 0 and stays out of the windows. The warm-up
    // pushes start + 1 through start + period: period items and period changes.
    for (int i = start + 1; i <= first && i < end; ++i) {
        sum += relativeChange(in, i);
        out[i] = 0.0f;
        high = highest.push(i, in[i]);
        low = lowest.push(i, in[i]);
    }
    // This is reached only when the data goes past the warm-up; otherwise every written item stays
    // 0. A zero sum, as from a flat series, gives 0 instead of a division.
    if (first < end) out[first] = sum > 0.0f ? (high - low) / sum : 0.0f;
    for (int i = first + 1; i < end; ++i) {
        const float range = highest.push(i, in[i]) - lowest.push(i, in[i]);
        // The sum drops the change into i - period and adds the one into i, so it covers the
        // changes into i - period + 1 through i.
        sum = tq::slideSum(sum, relativeChange(in, i), relativeChange(in, i - period));
        out[i] = sum > 0.0f ? range / sum : 0.0f;
    }
    return TQ_OK;
}

int16_t tqRWI(const TqBars *bars, TqArray *rwiHigh, TqArray *rwiLow, int16_t period,
              int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const auto n = static_cast<uint16_t>(b.count);
    // These arrays hold n floats each and live only for this call; a failed allocation returns its
    // status before any output is written.
    tq::ScratchArray rangeArray(n), highRatioArray(n), lowRatioArray(n);
    for (tq::ScratchArray *a : {&rangeArray, &highRatioArray, &lowRatioArray})
        if (!a->ok()) return a->status();
    const tq::FloatView range = rangeArray.view(), highRatio = highRatioArray.view(),
                        lowRatio = lowRatioArray.view();
    const tq::FloatView outHigh = tq::floats(rwiHigh), outLow = tq::floats(rwiLow);

    tq::zeroItems(outHigh, 0, start);
    tq::zeroItems(outLow, 0, start);
    if (start >= n) return TQ_OK;

    // The first bar has no earlier close, so its range is its own high minus low.
    range[start] = b.high[start] - b.low[start];
    for (int i = start + 1; i < n; ++i)
        range[i] = std::max(b.close[i - 1] - b.low[i], b.high[i] - b.low[i]);

    const int end = std::min<int>(n, tq::loopEnd(outHigh, outLow));
    // The first output is start + period; its deepest read, range[i - period], is range[start].
    for (int i = start + period; i < end; ++i) {
        // The average range of the k + 2 bars before i grows one bar back
        // at a time as k rises.
        float rangeSum = range[i - 1];
        for (int k = 0; k <= period - 2; ++k) {
            rangeSum += range[i - k - 2];
            const float average = rangeSum / static_cast<float>(k + 2);
            if (average == 0.0f) continue;  // keep the earlier ratios
            // For example, k = 1 averages the ranges of bars i - 1 to i - 3, scales by sqrt(3),
            // and compares bar i with bar i - 2.
            const double scale = std::sqrt(static_cast<double>(k + 2)) * average;
            lowRatio[k] = static_cast<float>((b.high[i - k - 1] - b.low[i]) / scale);
            highRatio[k] = static_cast<float>((b.high[i] - b.low[i - k - 1]) / scale);
        }
        // Each output is the largest ratio over the lookbacks of its window.
        float bestHigh = highRatio[0], bestLow = lowRatio[0];
        for (int k = 1; k < period; ++k) {
            bestHigh = std::max(bestHigh, highRatio[k]);
            bestLow = std::max(bestLow, lowRatio[k]);
        }
        outHigh[i] = bestHigh;
        outLow[i] = bestLow;
    }
    return TQ_OK;
}

}  // extern "C"
