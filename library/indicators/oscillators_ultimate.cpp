// Ultimate oscillator: buying pressure over true range, averaged over three
// periods and weighted 4, 2 and 1.
#include "indicators/bar_view.h"

extern "C" {

int16_t tqUltimateOsc(const TqBars *bars, TqArray *result, int16_t period1, int16_t period2,
                      int16_t period3, int16_t start) {
    if (tq::checkPeriodAndStart(std::min({period1, period2, period3}), start) != TQ_OK)
        return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const auto n = static_cast<uint16_t>(b.count);
    tq::ScratchArray pressureArray(n), pressureAverageArray(n), rangeArray(n), rangeAverageArray(n);
    for (tq::ScratchArray *a : {&pressureArray, &pressureAverageArray, &rangeArray, &rangeAverageArray})
        if (!a->ok()) return a->status();
    const tq::FloatView pressure = pressureArray.view(), range = rangeArray.view();
    const tq::FloatView pressureAverage = pressureAverageArray.view(),
                        rangeAverage = rangeAverageArray.view();
    const tq::FloatView out = tq::floats(result);
    const int end = std::min<int>(n, tq::loopEnd(out));

    for (int i = start; i < n; ++i) {
        const float low = tq::trueLow(b, i);
        pressure[i] = b.close[i] - low;
        range[i] = tq::trueHigh(b, i) - low;
    }
    struct Term {
        int16_t period;
        float weight;
    };
    const Term terms[] = {{period1, 4.0f}, {period2, 2.0f}, {period3, 1.0f}};
    bool firstTerm = true;
    for (const Term &t : terms) {
        tqSimpleMA(pressureArray.get(), pressureAverageArray.get(), t.period, start);
        tqSimpleMA(rangeArray.get(), rangeAverageArray.get(), t.period, start);
        const float p = static_cast<float>(t.period);
        for (int i = start; i < end; ++i) {
            const bool defined = rangeAverage[i] != 0.0f && (firstTerm || out[i] != 0.0f);
            if (!defined) {
                out[i] = 0.0f;
                continue;
            }
            const float term = t.weight * (p * pressureAverage[i]) / (p * rangeAverage[i]);
            out[i] = firstTerm ? term : out[i] + term;
        }
        firstTerm = false;
    }
    for (int i = start; i < end; ++i)
        if (out[i] != 0.0f) out[i] = out[i] / 7.0f;
    tq::zeroItems(out, start, std::max({period1, period2, period3}));
    return TQ_OK;
}

}  // extern "C"
