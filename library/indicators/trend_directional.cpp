// Welles Wilder's directional movement system: +DM/-DM, +DI/-DI, DX, ADX and
// ADXR.
#include "indicators/bar_view.h"

#include <cmath>

namespace {

// +DI and -DI from start + period: 100 x the Wilder sums of +DM and -DM over
// the Wilder sum of the true range, handed to emit(i, plusDI, minusDI) for
// every i below end (and below the bar count). Where the summed true range is
// 0 both are 0.
template <class Emit>
int16_t directionalIndicators(const TqBars *bars, int period, int start, int end, Emit emit) {
    const auto n = static_cast<uint16_t>(tq::barView(bars).count);
    tq::ScratchArray plusDM(n), minusDM(n), range(n), plusSum(n), minusSum(n), rangeSum(n);
    for (tq::ScratchArray *a : {&plusDM, &minusDM, &range, &plusSum, &minusSum, &rangeSum})
        if (!a->ok()) return a->status();

    const auto p = static_cast<int16_t>(period), s = static_cast<int16_t>(start);
    tqDMI(bars, plusDM.get(), minusDM.get(), s);
    tqTR(bars, range.get(), s);
    // The first bar has no movement, so it counts no range either.
    if (start < n) range.view()[start] = 0.0f;
    tqWellesSum(plusDM.get(), plusSum.get(), p, s);
    tqWellesSum(minusDM.get(), minusSum.get(), p, s);
    tqWellesSum(range.get(), rangeSum.get(), p, s);

    const tq::FloatView ps = plusSum.view(), ms = minusSum.view(), rs = rangeSum.view();
    const int stop = std::min<int>(n, end);
    for (int i = start + period; i < stop; ++i) {
        if (rs[i] == 0.0f) {  // no range at all: no direction either
            emit(i, 0.0f, 0.0f);
            continue;
        }
        emit(i, 100.0f * ps[i] / rs[i], 100.0f * ms[i] / rs[i]);
    }
    return TQ_OK;
}

}  // namespace

extern "C" {

int16_t tqDMI(const TqBars *bars, TqArray *plusDM, TqArray *minusDM, int16_t start) {
    if (tq::checkStart(start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView plus = tq::floats(plusDM), minus = tq::floats(minusDM);
    const int end = std::min(b.count, tq::loopEnd(plus, minus));
    for (int i = start + 1; i < end; ++i) {
        const float up = b.high[i] - b.high[i - 1];
        const float down = b.low[i - 1] - b.low[i];
        if ((up < 0.0f && down < 0.0f) || up == down) {
            plus[i] = 0.0f;
            minus[i] = 0.0f;
        } else if (up > down) {
            plus[i] = up;
            minus[i] = 0.0f;
        } else {
            plus[i] = 0.0f;
            minus[i] = down;
        }
    }
    return TQ_OK;
}

int16_t tqDI(const TqBars *bars, TqArray *plusDI, TqArray *minusDI, int16_t period,
             int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView plus = tq::floats(plusDI), minus = tq::floats(minusDI);
    return directionalIndicators(bars, period, start, tq::loopEnd(plus, minus),
                                 [&](int i, float plusValue, float minusValue) {
                                     plus[i] = plusValue;
                                     minus[i] = minusValue;
                                 });
}

int16_t tqDX(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    return directionalIndicators(bars, period, start, tq::loopEnd(out),
                                 [&](int i, float plus, float minus) {
                                     const float sum = plus + minus;
                                     out[i] = sum == 0.0f ? 0.0f
                                                          : 100.0f * std::fabs(plus - minus) / sum;
                                 });
}

int16_t tqADX(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
              int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK || smoothing < 1) return TQ_ERR_PARM;
    const auto n = static_cast<uint16_t>(tq::barView(bars).count);
    tq::ScratchArray dx(n);
    if (!dx.ok()) return dx.status();
    const int16_t status = tqDX(bars, dx.get(), period, start);
    if (status != TQ_OK) return status;
    const int from = start + period;
    if (from > INT16_MAX) return TQ_OK;  // nothing of DX lies within reach
    return tqWellesMA(dx.get(), result, smoothing, static_cast<int16_t>(from));
}

int16_t tqADXR(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
               int16_t lag, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK || smoothing < 1 || lag < 0)
        return TQ_ERR_PARM;
    const auto n = static_cast<uint16_t>(tq::barView(bars).count);
    tq::ScratchArray adx(n);
    if (!adx.ok()) return adx.status();
    const int16_t status = tqADX(bars, adx.get(), period, smoothing, start);
    if (status != TQ_OK) return status;

    const tq::FloatView a = adx.view(), out = tq::floats(result);
    const int first = start + period + smoothing + lag - 1;
    tq::zeroItems(out, start, first);
    const int end = std::min<int>(n, tq::loopEnd(out));
    for (int i = first; i < end; ++i) out[i] = (a[i] + a[i - lag]) / 2.0f;
    return TQ_OK;
}

}  // extern "C"
