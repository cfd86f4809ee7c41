// Bollinger bands around the simple average of the typical price.
#include "indicators/bar_view.h"

extern "C" {

int16_t tqBollinger(const TqBars *bars, TqArray *upper, TqArray *middle, TqArray *lower,
                    float factor, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const auto n = static_cast<uint16_t>(b.count);
    tq::ScratchArray typicalArray(n), deviationArray(n);
    if (!typicalArray.ok()) return typicalArray.status();
    if (!deviationArray.ok()) return deviationArray.status();
    const tq::FloatView typical = typicalArray.view(), deviation = deviationArray.view();
    const tq::FloatView up = tq::floats(upper), mid = tq::floats(middle), low = tq::floats(lower);

    const int first = start + period - 1;
    for (const tq::FloatView &v : {deviation, up, mid, low}) tq::zeroItems(v, start, first + 1);
    for (int i = start; i < n; ++i) typical[i] = (b.high[i] + b.low[i] + b.close[i]) / 3.0f;
    tqSimpleMA(typicalArray.get(), middle, period, start);
    tqStdDevMv(typicalArray.get(), deviationArray.get(), 0, period, start);

    const int end = std::min<int>(n, tq::loopEnd(up, mid, low));
    for (int i = first; i < end; ++i) {
        const float width = factor * deviation[i];
        up[i] = mid[i] + width;
        low[i] = mid[i] - width;
    }
    return TQ_OK;
}

}  // extern "C"
