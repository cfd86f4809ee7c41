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
    for (int i = start + 1; i < end; ++i) {
        const double h = b.high[i], l = b.low[i], pc = b.close[i - 1];
        const double range = std::max({std::fabs(h - l), std::fabs(h - pc), std::fabs(l - pc)});
        out[i] = static_cast<float>(range);
    }
    return TQ_OK;
}

int16_t tqATR(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    tq::ScratchArray range(static_cast<uint16_t>(tq::barView(bars).count));
    if (!range.ok()) return range.status();
    tqTR(bars, range.get(), start);
    return tqWellesMA(range.get(), result, period, start);
}

}  // extern "C"
