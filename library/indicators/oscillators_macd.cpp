// MACD and the true strength index: differences and ratios of exponential
// averages.
#include "indicators/loops.h"

#include <cmath>

extern "C" {

int16_t tqMACD(const TqArray *source, TqArray *fast, TqArray *slow, TqArray *macd, TqArray *signal,
               TqArray *crossings, int16_t period1, int16_t period2, int16_t signalPeriod,
               int16_t start) {
    if (tq::checkPeriodAndStart(std::min(period1, period2), start) != TQ_OK || signalPeriod < 1)
        return TQ_ERR_PARM;
    tqExpMA(source, fast, std::min(period1, period2), start);
    tqExpMA(source, slow, std::max(period1, period2), start);
    tqOscillator(fast, slow, macd, start);
    tqExpMA(macd, signal, signalPeriod, start);
    const int last = tq::loopEnd(tq::floats(source)) - 1;
    return tqCrossOverFill(macd, signal, crossings, start, static_cast<int16_t>(last));
}

int16_t tqTSI(const TqArray *source, TqArray *result, int16_t period1, int16_t period2,
              int16_t start) {
    if (tq::checkPeriodAndStart(std::min(period1, period2), start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source);
    const auto n = static_cast<uint16_t>(tq::loopEnd(in));
    tq::ScratchArray change(n), size(n), change1(n), change2(n), size1(n), size2(n);
    for (tq::ScratchArray *a : {&change, &size, &change1, &change2, &size1, &size2})
        if (!a->ok()) return a->status();
    const int from = start + 1;
    if (from >= n) return TQ_OK;
    const tq::FloatView c = change.view(), s = size.view();
    for (int i = from; i < n; ++i) {
        c[i] = in[i] - in[i - 1];
        s[i] = std::fabs(c[i]);
    }
    const auto first = static_cast<int16_t>(from);
    tqExpMA(change.get(), change1.get(), period1, first);
    tqExpMA(change1.get(), change2.get(), period2, first);
    tqExpMA(size.get(), size1.get(), period1, first);
    tqExpMA(size1.get(), size2.get(), period2, first);
    return tqRatio(change2.get(), size2.get(), result, first);
}

}  // extern "C"
