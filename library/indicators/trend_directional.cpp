// Welles Wilder's directional movement system: +DM/-DM, +DI/-DI, DX, ADX and
// ADXR.
#include "indicators/bar_view.h"
#include "indicators/vector_paths.h"

#include <cmath>

namespace {

// Directional movement into bar i ≥ 1: the rise of the high as +DM or the
// fall of the low as -DM, whichever is larger; neither when both are
// negative or they are equal. Written as selections rather than branches:
// on real bars the outcome changes unpredictably from bar to bar.
template <class Items>
TQ_INLINE void movement(Items high, Items low, int i, float &plus, float &minus) {
    const float up = high[i] - high[i - 1];
    const float down = low[i - 1] - low[i];
    const bool some = !((up < 0.0f && down < 0.0f) || up == down);
    const bool rising = up > down;
    plus = some && rising ? up : 0.0f;
    minus = some && !rising ? down : 0.0f;
}

// +DI and -DI from start + period, in one pass over the bars: +DM, -DM and
// the true range of each bar (the first bar counts neither movement nor
// range), their Welles Wilder sums (the plain sum of the first period items,
// then sum - sum / period + item), and 100 x each movement sum over the range
// sum, handed to emit(i, plusDI, minusDI) for every i below stop (and below
// the bar count). Where the summed range is 0 both are 0.
template <class Items, class Emit>
TQ_INLINE void directionalPass(Items high, Items low, Items close, int period, int start, int stop, Emit &emit) {
    const float divisor = static_cast<float>(period);
    float plusSum = 0.0f, minusSum = 0.0f, rangeSum = 0.0f;
    const int warmEnd = std::min(start + period, stop);
    for (int i = start; i < warmEnd; ++i) {
        float plus = 0.0f, minus = 0.0f, range = 0.0f;
        if (i > start) {
            movement(high, low, i, plus, minus);
            range = tq::trueRangeOf(high, low, close, i);
        }
        plusSum = plusSum + plus;
        minusSum = minusSum + minus;
        rangeSum = rangeSum + range;
    }
    for (int i = start + period; i < stop; ++i) {
        float plus, minus;
        movement(high, low, i, plus, minus);
        const float range = tq::trueRangeOf(high, low, close, i);
        plusSum = plusSum - plusSum / divisor;
        plusSum = plusSum + plus;
        minusSum = minusSum - minusSum / divisor;
        minusSum = minusSum + minus;
        rangeSum = rangeSum - rangeSum / divisor;
        rangeSum = rangeSum + range;
        if (rangeSum == 0.0f) {  // no range at all: no direction either
            emit(i, 0.0f, 0.0f);
            continue;
        }
        emit(i, 100.0f * plusSum / rangeSum, 100.0f * minusSum / rangeSum);
    }
}

template <class Emit>
void directionalIndicators(const tq::BarView &b, int period, int start, int stop, Emit emit) {
    stop = std::min(stop, b.count);
    tq::withItemAccess([&](auto high, auto low, auto close) { directionalPass(high, low, close, period, start, stop, emit); },
                       b.high, b.low, b.close);
}

float directionalIndex(float plus, float minus) {
    const float sum = plus + minus;
    return sum == 0.0f ? 0.0f : 100.0f * std::fabs(plus - minus) / sum;
}

}  // namespace

extern "C" {

int16_t tqDMI(const TqBars *bars, TqArray *plusDM, TqArray *minusDM, int16_t start) {
    if (tq::checkStart(start) != TQ_OK) return TQ_ERR_PARM;
    const tq::BarView b = tq::barView(bars);
    const tq::FloatView plus = tq::floats(plusDM), minus = tq::floats(minusDM);
    const int end = std::min(b.count, tq::loopEnd(plus, minus));
    for (int i = start + 1; i < end; ++i) movement(b.high, b.low, i, plus[i], minus[i]);
    return TQ_OK;
}

int16_t tqDI(const TqBars *bars, TqArray *plusDI, TqArray *minusDI, int16_t period,
             int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView plus = tq::floats(plusDI), minus = tq::floats(minusDI);
    directionalIndicators(tq::barView(bars), period, start, tq::loopEnd(plus, minus),
                          [&](int i, float plusValue, float minusValue) {
                              plus[i] = plusValue;
                              minus[i] = minusValue;
                          });
    return TQ_OK;
}

int16_t tqDX(const TqBars *bars, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    directionalIndicators(tq::barView(bars), period, start, tq::loopEnd(out),
                          [&](int i, float plus, float minus) { out[i] = directionalIndex(plus, minus); });
    return TQ_OK;
}

// The Welles Wilder average (smoothing items) of DX from start + period, made
// in the same pass as DX: the warm-up sums the first smoothing items (zeros in
// the result), the seed sum / smoothing stands at the last item the warm-up
// reached, then ((smoothing - 1) x previous + DX) / smoothing.
int16_t tqADX(const TqBars *bars, TqArray *result, int16_t period, int16_t smoothing,
              int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK || smoothing < 1) return TQ_ERR_PARM;
    const tq::FloatView out = tq::floats(result);
    const float divisor = static_cast<float>(smoothing), keep = static_cast<float>(smoothing - 1);
    const int warmEnd = start + period + smoothing;
    float sum = 0.0f, previous = 0.0f;
    int reached = -1;  // the last warm-up item
    directionalIndicators(tq::barView(bars), period, start, tq::loopEnd(out),
                          [&](int i, float plus, float minus) {
                              const float dx = directionalIndex(plus, minus);
                              if (i >= warmEnd) {
                                  previous = (keep * previous + dx) / divisor;
                                  out[i] = previous;
                                  return;
                              }
                              sum = sum + dx;
                              out[i] = 0.0f;
                              reached = i;
                              if (i == warmEnd - 1) {
                                  previous = sum / divisor;
                                  out[i] = previous;
                              }
                          });
    if (reached >= 0 && reached < warmEnd - 1) out[reached] = sum / divisor;
    return TQ_OK;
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
