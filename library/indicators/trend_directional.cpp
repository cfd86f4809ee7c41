// Welles Wilder's directional movement system: +DM/-DM, +DI/-DI, DX, ADX and
// ADXR.
#include "indicators/bar_view.h"

#include <cmath>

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
    const tq::BarView b = tq::barView(bars);
    const auto n = static_cast<uint16_t>(b.count);
    tq::ScratchArray plusDM(n), minusDM(n), range(n), plusSum(n), minusSum(n), rangeSum(n);
    for (tq::ScratchArray *a : {&plusDM, &minusDM, &range, &plusSum, &minusSum, &rangeSum})
        if (!a->ok()) return a->status();

    tqDMI(bars, plusDM.get(), minusDM.get(), start);
    tqTR(bars, range.get(), start);
    // The first bar has no movement, so it counts no range either.
    if (start < n) range.view()[start] = 0.0f;
    tqWellesSum(plusDM.get(), plusSum.get(), period, start);
    tqWellesSum(minusDM.get(), minusSum.get(), period, start);
    tqWellesSum(range.get(), rangeSum.get(), period, start);

    const tq::FloatView ps = plusSum.view(), ms = minusSum.view(), rs = rangeSum.view();
    const tq::FloatView plus = tq::floats(plusDI), minus = tq::floats(minusDI);
    const int end = std::min<int>(n, tq::loopEnd(plus, minus));
    for (int i = start + period; i < end; ++i) {
        if (rs[i] == 0.0f) {  // no range at all: no direction either
            plus[i] = 0.0f;
            minus[i] = 0.0f;
            continue;
        }
        plus[i] = 100.0f * ps[i] / rs[i];
        minus[i] = 100.0f * ms[i] / rs[i];
    }
    return TQ_OK;
}

int16_t tqDX(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const auto n = static_cast<uint16_t>(tq::barView(bars).count);
    tq::ScratchArray plusDI(n), minusDI(n);
    if (!plusDI.ok()) return plusDI.status();
    if (!minusDI.ok()) return minusDI.status();
    const int16_t status = tqDI(bars, plusDI.get(), minusDI.get(), period, start);
    if (status != TQ_OK) return status;

    const tq::FloatView p = plusDI.view(), m = minusDI.view(), out = tq::floats(result);
    const int end = std::min<int>(n, tq::loopEnd(out));
    for (int i = start + period; i < end; ++i) {
        const float sum = p[i] + m[i];
        out[i] = sum == 0.0f ? 0.0f : 100.0f * std::fabs(p[i] - m[i]) / sum;
    }
    return TQ_OK;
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
