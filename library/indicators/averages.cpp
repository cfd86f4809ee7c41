// Running-sum averages: simple, moving sum, exponential, Welles Wilder,
// running totals and the exponential factor conversions.
//
// Every running sum is a float rounded after each addition and subtraction,
// carried along the whole series; results depend on that rounding, so the
// sums are never recomputed per window.
#include "indicators/loops.h"

#include <cmath>

namespace tq {
namespace {

enum class SumOutput { Sum, Average };

// The sliding window of tqSimpleMA and tqMovingSum. The warm-up adds the first
// `period` items and zeroes their results; when it completes, the window's sum
// (or average) is written at its last item and then slid one item at a time.
template <SumOutput kind, class Src, class Dst>
void slidingSum(Src src, Dst dst, int period, int start, int end) {
    const float divisor = static_cast<float>(period);
    const auto value = [divisor](float sum) { return kind == SumOutput::Average ? sum / divisor : sum; };
    float sum = 0.0f;
    const int warmEnd = start + period;
    int i = start;
    for (; i < warmEnd && i < end; ++i) {
        sum = sum + src[i];
        dst[i] = 0.0f;
    }
    if (i != warmEnd) return;
    dst[i - 1] = value(sum);
    for (; i < end; ++i) {
        sum = slideSum(sum, src[i], src[i - period]);
        dst[i] = value(sum);
    }
}

// The Welles Wilder warm-up: the plain sum of the first `period` items with
// zeros in the result, the seed written at the last item reached even when the
// arrays end early. Returns the position after the warm-up, or -1 when the
// loop did not complete.
template <class Src, class Dst, class Seed>
int wellesWarmUp(Src src, Dst dst, int period, int start, int end, float &sum, Seed seed) {
    sum = 0.0f;
    const int warmEnd = start + period;
    int i = start;
    for (; i < warmEnd && i < end; ++i) {
        sum = sum + src[i];
        dst[i] = 0.0f;
    }
    if (i > start) dst[i - 1] = seed(sum);
    return i == warmEnd ? i : -1;
}

template <class Src, class Dst>
void wellesAverage(Src src, Dst dst, int period, int start, int end) {
    const float divisor = static_cast<float>(period);
    const float keep = static_cast<float>(period - 1);
    float sum;
    int i = wellesWarmUp(src, dst, period, start, end, sum, [divisor](float s) { return s / divisor; });
    if (i < 0) return;
    float previous = dst[i - 1];
    for (; i < end; ++i) {
        previous = (keep * previous + src[i]) / divisor;
        dst[i] = previous;
    }
}

template <class Src, class Dst>
void wellesSum(Src src, Dst dst, int period, int start, int end) {
    const float divisor = static_cast<float>(period);
    float sum;
    int i = wellesWarmUp(src, dst, period, start, end, sum, [](float s) { return s; });
    if (i < 0) return;
    for (; i < end; ++i) {
        sum = sum - sum / divisor;
        sum = sum + src[i];
        dst[i] = sum;
    }
}

template <class Src, class Dst>
void exponential(Src src, Dst dst, int period, int start, int end) {
    const float k = 2.0f / static_cast<float>(period + 1);
    const float keep = 1.0f - k;
    float previous = src[start];
    dst[start] = previous;
    for (int i = start + 1; i < end; ++i) {
        previous = k * src[i] + keep * previous;
        dst[i] = previous;
    }
}

// Runs one of the templated loops above over plain or strided arrays after the
// common argument checks.
template <class Loop>
int16_t runAverage(const TqArray *source, TqArray *result, int16_t period, int16_t start, Loop loop) {
    if (const int16_t status = checkPeriodAndStart(period, start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    const int end = loopEnd(src, dst);
    if (start >= end) return TQ_OK;
    withItemAccess([&](auto s, auto d) { loop(s, d, int(period), int(start), end); }, src, dst);
    return TQ_OK;
}

// A non-finite conversion result (a zero or overflowing divisor) becomes 0.
float finiteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

}  // namespace
}  // namespace tq

using namespace tq;

extern "C" {

int16_t tqSimpleMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    return runAverage(source, result, period, start, [](auto s, auto d, int p, int st, int end) {
        slidingSum<SumOutput::Average>(s, d, p, st, end);
    });
}

int16_t tqMovingSum(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    return runAverage(source, result, period, start, [](auto s, auto d, int p, int st, int end) {
        slidingSum<SumOutput::Sum>(s, d, p, st, end);
    });
}

int16_t tqExpMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    return runAverage(source, result, period, start,
                      [](auto s, auto d, int p, int st, int end) { exponential(s, d, p, st, end); });
}

int16_t tqWellesMA(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    return runAverage(source, result, period, start,
                      [](auto s, auto d, int p, int st, int end) { wellesAverage(s, d, p, st, end); });
}

int16_t tqWellesSum(const TqArray *source, TqArray *result, int16_t period, int16_t start) {
    return runAverage(source, result, period, start,
                      [](auto s, auto d, int p, int st, int end) { wellesSum(s, d, p, st, end); });
}

int16_t tqAccumulate(const TqArray *source, TqArray *result, int16_t start) {
    if (const int16_t status = checkStart(start)) return status;
    const FloatView src = floats(source), dst = floats(result);
    const int end = loopEnd(src, dst);
    if (start >= end) return TQ_OK;
    float total = src[start];
    dst[start] = total;
    for (int i = start + 1; i < end; ++i) {
        total = total + src[i];
        dst[i] = total;
    }
    return TQ_OK;
}

float tqSumPrev(const TqArray *source, int16_t n, uint16_t position) {
    const FloatView src = floats(source);
    float sum = 0.0f;
    if (n < 1) return sum;
    const int stop = std::max(int(position) - n + 1, 0);
    for (int i = position; i >= stop; --i)
        if (i < loopEnd(src)) sum = sum + src[i];
    return sum;
}

float tqExpToPeriod(float k) { return finiteOrZero((2.0f - k) / k); }

float tqPeriodToExp(float period) { return finiteOrZero(2.0f / (period + 1.0f)); }

}  // extern "C"
