// Chaikin money flow: a moving sum of each bar's volume weighted by where the
// close sits inside the bar's range.
#include "indicators/bar_view.h"

namespace tq {
namespace {

// The money-flow multiplier: +1 for a close at the high, -1 at the low.
float flowMultiplier(float high, float low, float close) {
    return ((close - low) - (high - close)) / (high - low);
}

}  // namespace
}  // namespace tq

extern "C" int16_t tqChaikinMoneyFlow(const TqBars *bars, TqArray *result, int16_t period,
                                      int16_t start) {
    using namespace tq;
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const BarView b = barView(bars);
    const int end = std::min(b.count, loopEnd(b.volume));
    ScratchArray flow(static_cast<uint16_t>(std::max(end, 0)));
    if (!flow.ok()) return flow.status();
    const FloatView f = flow.view();
    for (int i = start; i < end; ++i) {
        if (b.high[i] != b.low[i])
            f[i] = flowMultiplier(b.high[i], b.low[i], b.close[i]) * b.volume[i];
        else  // a bar without range counts only its direction
            f[i] = (i == start || b.close[i] >= b.close[i - 1]) ? 1.0f : -1.0f;
    }
    return tqMovingSum(flow.get(), result, period, 0);
}
