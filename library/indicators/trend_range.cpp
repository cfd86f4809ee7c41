// True high, true low and true range of a bar, the true range series and its
// Wilder average.
#include "indicators/bar_view.h"

#include <cmath>

extern "C" {

float tqTrueHigh(const TqBars *bars, int16_t i) { return tq::trueHigh(tq::barView(bars), i); }

float tqTrueLow(const TqBars *bars, int16_t i) { return tq::trueLow(tq::barView(bars), i); }

float tqTrueRange(const TqBars *bars, int16_t i) {
    const tq::BarView b = tq::barView(bars);
    return tq::trueHigh(b, i) - tq::trueLow(b, i);
}

int16_t tqTR(const TqBars *bars, TqArray *result, int16_t start) {
    if (tq::checkStart(start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView out = tq::floats(result);
    const int end = std::min(b.count, tq::loopEnd(out));
    if (start >= end) return TQ_OK;
    out[start] = std::fabs(b.high[start] - b.low[start]);
    // Written out rather than through trueRangeItem: in this form the
    // compiler computes neighbouring items side by side.
    for (int i = start + 1; i < end; ++i) {
        const double h = b.high[i], l = b.low[i], pc = b.close[i - 1];
        out[i] = static_cast<float>(std::max({std::fabs(h - l), std::fabs(h - pc), std::fabs(l - pc)}));
    }
    return TQ_OK;
}

// The Welles Wilder average of the true range, each range made as it is
// consumed: the warm-up sums the first period ranges (zeros in the result),
// the seed sum / period stands at the last item the warm-up reached, and
// then each item is ((period - 1) x previous + range) / period.
int16_t tqATR(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView out = tq::floats(result);
    const int end = std::min(b.count, tq::loopEnd(out));
    if (start >= end) return TQ_OK;
    const float divisor = static_cast<float>(period), keep = static_cast<float>(period - 1);
    float sum = std::fabs(b.high[start] - b.low[start]);
    out[start] = 0.0f;
    const int warmEnd = start + period;
    int i = start + 1;
    for (; i < warmEnd && i < end; ++i) {
        sum = sum + tq::trueRangeItem(b, i);
        out[i] = 0.0f;
    }
    float previous = sum / divisor;
    out[i - 1] = previous;
    if (i != warmEnd) return TQ_OK;
    for (; i < end; ++i) {
        previous = (keep * previous + tq::trueRangeItem(b, i)) / divisor;
        out[i] = previous;
    }
    return TQ_OK;
}

}  // extern "C"
