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
    // equal: how many typical prices up to i are the same as the one at i.
    // A window of period equal prices is flat: its value is 0, whatever the
    // running sums have left over from earlier windows.
    const int first = start + 3 * period - 3;
    int equal = 0;
    for (int i = start + period - 1; i < end; ++i) {
        equal = i > start + period - 1 && typical[i] == typical[i - 1] ? equal + 1 : 1;
        if (i < first) continue;
        if (equal >= period || meanDeviation[i] == 0.0f) {
            out[i] = 0.0f;
            continue;
        }
        out[i] = static_cast<float>((typical[i] - average[i]) / (0.015 * meanDeviation[i]));
    }
    return TQ_OK;
}

}  // extern "C"
