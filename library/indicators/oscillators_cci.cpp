// Commodity channel index: how far the typical price of the window lies from
// its average, in units of its mean deviation.
#include "indicators/bar_view.h"
#include "indicators/window.h"

#include <cmath>

extern "C" {

int16_t tqCCI(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const auto n = static_cast<uint16_t>(b.count);
    tq::ScratchArray typicalArray(n), averageArray(n), deviationArray(n), meanDeviationArray(n);
    for (tq::ScratchArray *a : {&typicalArray, &averageArray, &deviationArray, &meanDeviationArray})
        if (!a->ok()) return a->status();
    const tq::FloatView typical = typicalArray.view(), average = averageArray.view(),
                        deviation = deviationArray.view(), meanDeviation = meanDeviationArray.view();

    // The typical price takes the window's highest high and lowest low, not
    // the bar's own.
    const int16_t status = tq::forEachWindow(b.high, b.low, period, start, n,
                                             [&](int i, float h, float l) {
                                                 typical[i] = (h + l + b.close[i]) / 3.0f;
                                             });
    if (status != TQ_OK) return status;
    tqSimpleMA(typicalArray.get(), averageArray.get(), period, start);
    for (int i = start; i < n; ++i) deviation[i] = std::fabs(typical[i] - average[i]);
    tqSimpleMA(deviationArray.get(), meanDeviationArray.get(), period, start);

    const tq::FloatView out = tq::floats(result);
    const int end = std::min<int>(n, tq::loopEnd(out));
    // A mean deviation within a few units of the last place of the average is
    // the rounding left by the running sums on a flat window, not a spread.
    constexpr float kFlat = 1.0f / (1 << 20);
    for (int i = start + 3 * period - 3; i < end; ++i) {
        if (meanDeviation[i] <= std::fabs(average[i]) * kFlat) {
            out[i] = 0.0f;
            continue;
        }
        out[i] = static_cast<float>((typical[i] - average[i]) / (0.015 * meanDeviation[i]));
    }
    return TQ_OK;
}

}  // extern "C"
