// Differences and ratios of series: momentum, rate of change, the plain and
// line oscillators, ratios, the trend score and the detrended series.
#include "indicators/loops.h"

namespace {

// Momentum warm-up: zeros at start ... start + period - 2, item
// start + period - 1 left as it is; then value(i) from start + period.
template <class Value>
void overPeriod(const tq::FloatView &in, const tq::FloatView &out, int period, int start,
                Value value) {
    // Items from start up to, but not including, start + period - 1 are set to zero.
    tq::zeroItems(out, start, start + period - 1);
    const int end = tq::loopEnd(in, out);
    // Each item is compared with the one a period back: with period 3 and start 0, out[3] =
    // value(in[3], in[0]).
    for (int i = start + period; i < end; ++i) out[i] = value(in[i], in[i - period]);
}

}  // namespace

extern "C" {

// Momentum is now minus a period back: for in = 10, 12, 15, 11 and period 2, out[2] = 5 and out[3]
// = -1.
int16_t tqMomentum(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    overPeriod(tq::floats(source), tq::floats(result), period, start,
               [](float now, float before) { return now - before; });
    return TQ_OK;
}

int16_t tqRateOfChange(const TqArray *source, TqArray *result, int16_t scale, int16_t period,
                       int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const float factor = static_cast<float>(scale);
    overPeriod(tq::floats(source), tq::floats(result), period, start,
               [factor](float now, float before) { return before == 0.0f ? 0.0f : now / before * factor; });
    return TQ_OK;
}

int16_t tqOscillator(const TqArray *a, const TqArray *b, TqArray *result, int16_t start) {
    if (tq::checkStart(start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView x = tq::floats(a), y = tq::floats(b), out = tq::floats(result);
    // The loop stops at the shortest of the three arrays.
    const int end = tq::loopEnd(x, y, out);
    for (int i = start; i < end; ++i) out[i] = x[i] - y[i];
    return TQ_OK;
}

int16_t tqRatio(const TqArray *numerator, const TqArray *denominator, TqArray *result,
                int16_t start) {
    if (tq::checkStart(start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView x = tq::floats(numerator), y = tq::floats(denominator),
                        out = tq::floats(result);
    const int end = tq::loopEnd(x, y, out);
    // A zero denominator gives 0 for that item.
    for (int i = start; i < end; ++i) out[i] = y[i] == 0.0f ? 0.0f : x[i] / y[i];
    return TQ_OK;
}

int16_t tqLineOsc(const TqArray *a, const TqArray *b, TqArray *result, int16_t period,
                  int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    // Both scratch averages are sized from a's length only.
    const auto n = static_cast<uint16_t>(tq::loopEnd(tq::floats(a)));
    tq::ScratchArray averageA(n), averageB(n);
    if (!averageA.ok()) return averageA.status();
    if (!averageB.ok()) return averageB.status();
    // Both series are averaged with the same period and start, and the differences of the two
    // averages are written from start.
    tqSimpleMA(a, averageA.get(), period, start);
    tqSimpleMA(b, averageB.get(), period, start);
    const tq::FloatView x = averageA.view(), y = averageB.view(), out = tq::floats(result);
    // The end is also capped by b's own length, because averageB was sized from a.
    const int end = std::min(tq::loopEnd(x, y, out), tq::loopEnd(tq::floats(b)));
    for (int i = start; i < end; ++i) out[i] = x[i] - y[i];
    return TQ_OK;
}

int16_t tqTrendScore(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    if (tq::checkPeriodAndStart(period, start) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    const int end = tq::loopEnd(in, out);
    if (start >= end) return TQ_OK;
    // +1 for a rising or unchanged step into i, -1 for a falling one.
    auto step = [&](int i) { return in[i] >= in[i - 1] ? 1 : -1; };
    // Items from start through start + period are 0 while the first window of period steps fills.
    // The item at start + period is then overwritten with the full score when it lies below end.
    out[start] = 0.0f;
    int score = 0;
    const int first = start + period;
    for (int i = start + 1; i <= first && i < end; ++i) {
        out[i] = 0.0f;
        score += step(i);
    }
    if (first < end) out[first] = static_cast<float>(score);
    for (int i = first + 1; i < end; ++i) {
        // The window holds the steps into i - period + 1 … i. Period 3 with steps +1, +1, -1 gives
        // a score of 1. The next step adds in while the oldest drops out.
        score += step(i) - step(i - period);
        out[i] = static_cast<float>(score);
    }
    return TQ_OK;
}

int16_t tqDeTrend(const TqArray *source, TqArray *result, int16_t first, int16_t last) {
    if (tq::checkStart(first) != TQ_OK) return TQ_ERR_PARM;
    const tq::FloatView in = tq::floats(source), out = tq::floats(result);
    // The range is inclusive, clipped to last and to the final valid index of both arrays.
    const int end = std::min<int>(last, tq::loopEnd(in, out) - 1);
    if (end < first) return TQ_OK;
    float slope = 0.0f, intercept = 0.0f;
    const int16_t status = tqRegressionLine(source, &slope, &intercept, first, static_cast<int16_t>(end));
    if (status != TQ_OK) return status;
    for (int i = first; i <= end; ++i)
        out[i] = in[i] - (static_cast<float>(i - first + 1) * slope + intercept);
    return TQ_OK;
}

}  // extern "C"
